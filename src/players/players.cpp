#include "players/players.h"

#include <string>

#include "combat/explosions.h"
#include "game/difficulty.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprites.h"
#include "game/status_bar.h"
#include "game/view.h"
#include "players/commands.h"
#include "players/flight.h"
#include "players/player.h"
#include "players/weapons.h"
#include "shell/datafile.h"
#include "shell/messages.h"
#include "shell/settings.h"

#include <allegro.h>
#include <cstdlib>

namespace {

constexpr int GENIMG_BANDE_JOUEUR0 = 2;   // player 1's strip follows

constexpr int LARGEUR_FRAME = LARGEUR_BANDE_VAISSEAU / NB_FRAMES_VAISSEAU;
constexpr int DEMI_LARG = 14;
constexpr int DEMI_HAUT = 12;
constexpr int DUREE_BLINK = 150;
constexpr int ECART_JOUEURS = 35;
constexpr int MILIEU_ECRAN = 224;
constexpr int HAUT_RECHERCHE = 57;   // the placement search stays inside 57..455
constexpr int BAS_RECHERCHE = 456;

constexpr int PERIODE_EXPLOSIONS_MORT = 10;   // a dying ship bursts every 11 frames
constexpr int DUREE_MORT = 50;
// The energy once every ship is dying: above the rule's limit, so that it
// strikes once.
constexpr int ENERGIE_MORTS = 10;

struct Depart {
    float posx;
    float posy;
};
// By number of players, then player number.
constexpr Depart departs[2][2] = {
    {{50.0f, 256.0f}, {50.0f, 256.0f}},
    {{50.0f, 206.0f}, {50.0f, 306.0f}},
};

// Player 2's ship while it waits for a first control.
Player_Struct* en_attente = nullptr;

// Four frames of the ship of one player, owned by its record.
void decoupe_vaisseau(Player_Struct* p, BITMAP* strip)
{
    BITMAP* copie = create_bitmap(LARGEUR_BANDE_VAISSEAU, HAUTEUR_VAISSEAU);
    if (copie) {
        clear_to_color(copie, makecol(255, 0, 255));
        blit(strip, copie, 0, 0, 0, 0, LARGEUR_BANDE_VAISSEAU, HAUTEUR_VAISSEAU);
    }
    for (int i = 0; i < NB_FRAMES_VAISSEAU; i++) {
        BITMAP* b = create_bitmap(LARGEUR_FRAME, HAUTEUR_VAISSEAU);
        if (b && copie) blit(copie, b, LARGEUR_FRAME * i, 0, 0, 0, LARGEUR_FRAME, HAUTEUR_VAISSEAU);
        p->sprite[i] = cree_sprite(b, HOT_X_VAISSEAU, HOT_Y_VAISSEAU);
    }
    if (copie) destroy_bitmap(copie);
}

}  // namespace

Player_Struct* cree_joueur(int num_joueur, int nb_joueurs, BITMAP* strip)
{
    Player_Struct* p = static_cast<Player_Struct*>(std::calloc(1, sizeof(Player_Struct)));
    if (!p) return nullptr;
    const Depart& d = departs[nb_joueurs == 2 ? 1 : 0][num_joueur == 1 ? 1 : 0];
    p->posx = d.posx;
    p->posy = d.posy;
    p->demi_larg = DEMI_LARG;
    p->demi_haut = DEMI_HAUT;
    p->cpt_mort = 1;
    p->num_joueur = num_joueur;
    p->rayon2 = RAYON2_VAISSEAU;
    p->fct_vol = famille_vol(num_joueur).normal;
    p->fct_tir = Tir_player_type1;
    decoupe_vaisseau(p, strip);
    insere_en_tete(Players, p);
    return p;
}

bool create_players()
{
    std::string why;
    DATAFILE* data = charge_datafile(GENIMG_FILE, genimg_attendus, &why);
    if (!data) {
        message_fichier(GENIMG_FILE, why.c_str());
        return false;
    }
    BITMAP* strips[2] = {bitmap_du_datafile(data, GENIMG_BANDE_JOUEUR0),
                         bitmap_du_datafile(data, GENIMG_BANDE_JOUEUR0 + 1)};
    // The settings only hold 1 or 2; anything else flies one ship.
    int nb = Game_settings.nb_joueurs == 2 ? 2 : 1;
    for (int num = 0; num < nb; num++) cree_joueur(num, nb, strips[num]);
    unload_datafile(data);
    if (nb == 2 && Choix_partie.joueur2_sur_touche) {
        en_attente = Players;   // player 2, made last
        retire_de_liste(Players, en_attente);
    }
    return true;
}

void reinit_players()
{
    Blink = 1;
    int y = 256;
    pour_chaque(Players, [&y](Player_Struct* p) {
        p->vitx = 0;
        p->vity = 0;
        p->posx = static_cast<float>(pos_mondex + 50);
        // Placed with room to spare around the ship.
        p->demi_larg = 18;
        p->demi_haut = 16;
        positionnement_player(p, y);
        p->demi_larg = DEMI_LARG;
        p->demi_haut = DEMI_HAUT;

        p->cpt_anim = 0;
        p->anim = 0;
        p->cpt_fumee = 0;
        p->cpt_mort = 1;
        p->cpt_tir = 0;
        p->cpt_special = 0;
        p->vit_anim = 0;
        // a zero radius lets every shot through; the blink's end gives it back
        p->rayon2 = regles_difficulte().depart_protege ? 0 : RAYON2_VAISSEAU;
        p->cpt_blink = DUREE_BLINK;
        p->fct_vol = famille_vol(p->num_joueur).blink;

        if (p->next) {
            int placed = static_cast<int>(p->posy);
            y = placed > MILIEU_ECRAN ? placed + ECART_JOUEURS : placed - ECART_JOUEURS;
        }
    });
    Life = ENERGIE_DEPART;
    Last_Life = JAUGE_A_REDESSINER;
}

// Tries y, y - 1, y + 1, y - 2, y + 2 ... inside 57..455; once both ends are
// reached, y + 32, then the whole sweep once more before the fallback.
void positionnement_player(Player_Struct* p, int y)
{
    p->posy = static_cast<float>(y);
    int d = 0;
    int toggle = 0;
    int sweeps = 0;
    while (test_collision(p)) {
        toggle = 1 - toggle;
        if (toggle == 1) {
            d++;
            p->posy = static_cast<float>(y - d < HAUT_RECHERCHE ? HAUT_RECHERCHE : y - d);
        } else {
            p->posy = static_cast<float>(y + d >= BAS_RECHERCHE ? BAS_RECHERCHE - 1 : y + d);
        }
        if (y - d < HAUT_RECHERCHE && y + d >= BAS_RECHERCHE) {
            if (++sweeps == 2) {
                p->posy = static_cast<float>(HAUTEUR_SECOURS);
                return;
            }
            p->posy = static_cast<float>(y + 32);
            d = 0;
            toggle = 0;
        }
    }
}

Player_Struct* joueur2_en_attente() { return en_attente; }

void arrivee_joueur2(const Commandes& c)
{
    if (!en_attente || !(c.haut || c.bas || c.droite || c.gauche || c.tir || c.special)) return;
    Player_Struct* p = en_attente;
    en_attente = nullptr;
    p->vitx = 0;
    p->vity = 0;
    p->posx = static_cast<float>(pos_mondex + 50);
    const int y = Players ? static_cast<int>(Players->posy) : MILIEU_ECRAN;
    positionnement_player(p, y > MILIEU_ECRAN ? y - ECART_JOUEURS : y + ECART_JOUEURS);
    p->cpt_tir = 0;
    p->cpt_special = 0;
    p->cpt_blink = DUREE_BLINK;
    p->fct_vol = famille_vol(p->num_joueur).blink;
    Blink = 1;
    insere_en_tete(Players, p);
}

void destroy_players()
{
    if (en_attente) insere_en_tete(Players, en_attente);
    en_attente = nullptr;
    pour_chaque(Players, [](Player_Struct* p) {
        for (int i = NB_FRAMES_VAISSEAU - 1; i >= 0; i--) libere_sprite(p->sprite[i]);
        std::free(p);
    });
    // Cleared, so that nothing can reach the freed records.
    Players = nullptr;
}

void Player_touche(Player_Struct* p)
{
    if (++p->cpt_tir > PERIODE_EXPLOSIONS_MORT) {
        p->cpt_tir = 0;
        creation_explosion(EXPLOSION_GROSSE, p->posx, p->posy);
    }
    if (++p->cpt_mort > DUREE_MORT) Exit_stage = RESULTAT_PERDU;
}

bool vaisseau_mourant(const Player_Struct* p) { return p->fct_vol == Player_touche; }

// A ship already dying keeps its count, or contacts would restart its death forever.
void regle_energie()
{
    if (Life > 1) return;
    pour_chaque(Players, [](Player_Struct* p) {
        if (vaisseau_mourant(p)) return;
        creation_explosion(EXPLOSION_GROSSE, p->posx, p->posy);
        p->rayon2 = 0;
        p->cpt_mort = 0;
        p->cpt_tir = 0;
        p->fct_vol = Player_touche;
    });
    Life = ENERGIE_MORTS;
}
