/*
 * Keeps the player's choices in Choix and carries them to and from a text file. The table
 * lignes_choix serves both directions: a row ties a key to a field and to the names of its values,
 * and a name's position is the number stored. Unrecognised lines wait in lignes_autres between
 * charge_choix and sauve_choix, so a save without a load first would drop them.
 */
#include "shell/options_file.h"

#include <cstdio>

#include "shell/folders.h"
#include "shell/key_value.h"
#include "shell/replace_file.h"

Choix_jeu Choix = CHOIX_DEFAUT;

namespace {

// One key of the file: its field and the names of its values 0, 1, 2.
struct Ligne_choix {
    const char* cle;
    int Choix_jeu::*champ;
    const char* valeurs[NB_DIFFICULTES];
};
// A null name marks a number the field cannot take. Difficulty has to stay the first row, as
// nom_difficulte reads row 0.
constexpr Ligne_choix lignes_choix[] = {
    {"difficulty", &Choix_jeu::difficulte, {"easy", "normal", "hard"}},
    {"auto_fire", &Choix_jeu::tir_auto, {"off", "on", nullptr}},
    {"player2_joins", &Choix_jeu::joueur2_sur_touche, {"at_start", "on_key", nullptr}},
    {"pause_on_focus_loss", &Choix_jeu::pause_perte_focus, {"off", "on", nullptr}},
};

// Kept from the file read at start-up for the write at exit.
std::vector<std::string> lignes_autres;

}  // namespace

const char* nom_difficulte(int difficulte)
{
    return difficulte >= 0 && difficulte < NB_DIFFICULTES ? lignes_choix[0].valeurs[difficulte] : "normal";
}

const char* titre_difficulte(int difficulte)
{
    constexpr const char* titres[] = {"EASY", "NORMAL", "HARD"};
    static_assert(sizeof titres / sizeof titres[0] == NB_DIFFICULTES, "one a difficulty");
    return titres[difficulte >= 0 && difficulte < NB_DIFFICULTES ? difficulte : NORMAL];
}

bool lire_choix(const char* path, Choix_jeu* c, std::vector<std::string>* autres)
{
    return lit_cles_valeurs(path, [&](const std::string& cle, const std::string& valeur, const std::string& texte) {
        for (const Ligne_choix& l : lignes_choix) {
            if (cle != l.cle) continue;
            for (int v = 0; v < NB_DIFFICULTES; v++) {
                if (l.valeurs[v] && valeur == l.valeurs[v]) {
                    c->*l.champ = v;
                    return;
                }
            }
            c->*l.champ = CHOIX_DEFAUT.*l.champ;
            std::fprintf(stderr, "catwing: %s: '%s' is no value of %s: %s kept\n", path, valeur.c_str(),
                         l.cle, l.valeurs[CHOIX_DEFAUT.*l.champ]);
            return;
        }
        // A line without a key arrives with cle empty and matches no row, so blank lines end up
        // here too.
        autres->push_back(texte);
    });
}

bool ecrire_choix(const char* path, const Choix_jeu& c, const std::vector<std::string>& autres)
{
    std::string texte;
    for (const Ligne_choix& l : lignes_choix) {
        int v = c.*l.champ;
        // The range is tested before the name is looked up. A tir_auto of 2 finds a null name and
        // is written as "off".
        if (v < 0 || v >= NB_DIFFICULTES || !l.valeurs[v]) v = CHOIX_DEFAUT.*l.champ;
        texte += std::string(l.cle) + " = " + l.valeurs[v] + "\n";
    }
    for (const std::string& a : autres) texte += a + "\n";
    return remplace_fichier(path, texte.data(), texte.size());
}

void charge_choix()
{
    // Set first, because reading changes only the fields whose keys it meets.
    Choix = CHOIX_DEFAUT;
    lignes_autres.clear();
    lire_choix(fichier_choix(), &Choix, &lignes_autres);
}

bool sauve_choix() { return ecrire_choix(fichier_choix(), Choix, lignes_autres); }
