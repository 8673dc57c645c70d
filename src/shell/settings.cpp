#include "shell/settings.h"

#include <allegro.h>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdint>
#include <string>
#include <sys/stat.h>

#include "shell/folders.h"
#include "shell/key_value.h"
#include "shell/messages.h"
#include "shell/options_file.h"
#include "shell/pads.h"
#include "shell/regular_file.h"
#include "shell/bytes.h"
#include "shell/replace_file.h"

Game_settings_Struct Game_settings;
int Joystick_actif = 0;
Boutons_manette Boutons_manettes = boutons_manette_par_defaut();
bool Boutons_manettes_choisis = false;

namespace {

constexpr Game_settings_Struct valeurs_defaut = {
    0, 125, 125, 1, {1, 1},
    {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_SPACE, KEY_DEL, KEY_BACKSLASH2,
     KEY_T, KEY_V, KEY_G, KEY_F, KEY_D, KEY_C, KEY_X},
    1, 2, {1, 2}};

static_assert(KEY_UP == 84 && KEY_SPACE == 75 && KEY_DEL == 77 && KEY_BACKSLASH2 == 71,
              "the settings file stores the library's key codes");

constexpr int MAX_JOY_BUTTONS = 32;

int* champ_de(Game_settings_Struct* s, int index)
{
    // fields 1..23 are consecutive ints of the record
    return reinterpret_cast<int*>(s) + index;
}

// The stored fields 1..23 in groups, with their valid range; a value outside
// it keeps the default.
struct Bornes { int first, count, min, max; };
constexpr Bornes bornes[] = {
    {1, 2, 0, 255},                  // vol_musique, vol_sons
    {3, 1, 1, 2},                    // nb_joueurs
    {4, 2, 1, 3},                    // controle
    {6, 14, 1, KEY_MAX - 1},         // touches
    {20, 2, 0, MAX_JOY_BUTTONS - 1}, // bouton_tir, bouton_special
    {22, 2, INT32_MIN, INT32_MAX},   // reserve: never read
};

}  // namespace

void settings_par_defaut(Game_settings_Struct* s) { *s = valeurs_defaut; }

bool lire_settings(const char* path, Game_settings_Struct* s)
{
    FILE* f = ouvre_fichier_regulier(path, FICHIER_SETTINGS, nullptr);
    if (!f) return false;
    unsigned char bytes[23 * 4];
    size_t got = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    int whole = static_cast<int>(got / 4);
    for (const Bornes& r : bornes) {
        for (int i = r.first; i < r.first + r.count; i++) {
            if (i - 1 >= whole) continue;
            int v = static_cast<int32_t>(lit_le32(bytes + 4 * (i - 1)));
            if (v >= r.min && v <= r.max) *champ_de(s, i) = v;
        }
    }
    return true;
}

bool ecrire_settings(const char* path, const Game_settings_Struct* s)
{
    unsigned char bytes[23 * 4];
    const int* v = reinterpret_cast<const int*>(s) + 1;
    for (int i = 0; i < 23; i++) ecrit_le32(bytes + 4 * i, static_cast<uint32_t>(v[i]));
    return remplace_fichier(path, bytes, sizeof bytes);
}

Boutons_manette boutons_manette_par_defaut()
{
    return {1u << BOUTON_SUD, (1u << BOUTON_OUEST) | (1u << BOUTON_EST)};
}

namespace {

struct LigneManette {
    const char* nom;
    unsigned Boutons_manette::*masque;
};
constexpr LigneManette lignes_manette[] = {{"fire", &Boutons_manette::tir},
                                           {"special", &Boutons_manette::special}};

// Start is Escape, never a control.
unsigned masque_de(const char* noms)
{
    unsigned m = 0;
    char nom[32];
    int lu = 0;
    while (std::sscanf(noms, " %31[a-z] %n", nom, &lu) == 1) {
        int b = bouton_manette_de(nom);
        if (b < 0 || b == BOUTON_START) return 0;
        m |= 1u << b;
        noms += lu;
    }
    return *noms ? 0 : m;
}

}  // namespace

bool lire_boutons_manette(const char* path, Boutons_manette* b)
{
    return lit_cles_valeurs(path, [b](const std::string& cle, const std::string& valeur, const std::string&) {
        for (const LigneManette& l : lignes_manette) {
            unsigned m = cle == l.nom ? masque_de(valeur.c_str()) : 0;
            if (m) b->*l.masque = m;
        }
    });
}

bool ecrire_boutons_manette(const char* path, const Boutons_manette& b)
{
    std::string texte;
    for (const LigneManette& l : lignes_manette) {
        texte += std::string(l.nom) + " =";
        for (int n = 0; n < NB_BOUTONS_MANETTE; n++)
            if (b.*l.masque & (1u << n)) texte += std::string(" ") + nom_bouton_manette(n);
        texte += "\n";
    }
    return remplace_fichier(path, texte.data(), texte.size());
}

void charge_settings()
{
    charge_choix();
    settings_par_defaut(&Game_settings);
    lire_settings(fichier_settings(), &Game_settings);
    Game_settings.modifie = 0;
    Boutons_manettes = boutons_manette_par_defaut();
    // A pad needs no calibration: its buttons file alone keeps the joystick choice.
    bool manette = lire_boutons_manette(fichier_manettes(), &Boutons_manettes);
    // the library's reader takes a path: the file is checked before
    if (verifie_fichier_regulier(fichier_joystick(), FICHIER_JOYSTICK, nullptr) &&
        load_joystick_data(fichier_joystick()) == 0) {
        Joystick_actif = 1;
    } else {
        Joystick_actif = 0;
        if (!manette) Game_settings.controle[0] = Game_settings.controle[1] = 1;
    }
}

namespace {

// The library writes its calibration by name, in place: it is given the
// temporary file instead, and says nothing of a failed write but an empty file.
bool ecrit_calibration(const char* provisoire)
{
    save_joystick_data(provisoire);
    struct stat st;
    return stat(provisoire, &st) == 0 && st.st_size > 0;
}

}  // namespace

bool ecrire_calibration(const char* path) { return remplace_fichier_par(path, ecrit_calibration); }

void sauve_settings()
{
    if (!Game_settings.modifie || !fichiers_joueurs_gardes()) return;
    // the last copy of the game to quit leaves its choices, never half of them
    const int verrou = prend_verrou(fichier_settings());
    if (verrou < 0) {
        signale_fichier(fichier_settings(), errno == EWOULDBLOCK
                                                ? "another copy of the game holds the players' folder: not saved"
                                                : std::strerror(errno));
        message_attente("Pas d'ecriture des param\xe8tres !", 50, 50, couleur_message());
        return;
    }
    if (Joystick_actif && !ecrire_calibration(fichier_joystick()))
        signale_fichier(fichier_joystick(), std::strerror(errno));
    // A joystick player without a calibration plays with a pad: its file keeps that choice.
    bool manette = !Joystick_actif && (Game_settings.controle[0] == 2 || Game_settings.controle[1] == 2);
    if ((Boutons_manettes_choisis || manette) && !ecrire_boutons_manette(fichier_manettes(), Boutons_manettes))
        signale_fichier(fichier_manettes(), std::strerror(errno));
    if (!sauve_choix()) signale_fichier(fichier_choix(), std::strerror(errno));
    const bool ecrit = ecrire_settings(fichier_settings(), &Game_settings);
    const int err = errno;
    // released before the message waits for its key: the other copy may be quitting too
    rend_verrou(verrou);
    if (!ecrit) {
        signale_fichier(fichier_settings(), std::strerror(err));
        message_attente("Pas d'ecriture des param\xe8tres !", 50, 50, couleur_message());
    }
}
