#include "game/sequence.h"

#include <allegro.h>

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "enemies/placement.h"
#include "game/buffers.h"
#include "game/end_show.h"
#include "game/frame.h"
#include "game/net_play.h"
#include "game/progress.h"
#include "game/replay.h"
#include "game/resources.h"
#include "game/screen.h"
#include "game/sprites.h"
#include "game/view.h"
#include "players/commands.h"
#include "players/players.h"
#include "shell/quit_request.h"
#include "shell/settings.h"
#include "shell/fades.h"
#include "shell/timers.h"
#include "textfct/fonts.h"
#include "textfct/hiscore_screens.h"
#include "textfct/hiscores.h"
#include "world/stage.h"

int (*joue_stage)() = game;
void (*spectacle_fin)() = fin_du_jeu;
int (*place_score_fin)(BITMAP*, int, int, long) = get_placed_hiscore;

namespace {

// What the end of the game does once the stages are over.
constexpr int FIN_AUCUNE = 0;      // the stages go on
constexpr int FIN_PARTIE = 1;      // straight to the end steps
constexpr int FIN_SPECTACLE = 10;  // the end steps with the end-of-game show

constexpr int NORMALE = 0;
constexpr int LITE = 2;

constexpr int LEVEL_APRES_PERTE = 12;  // a restarted ship gets at least this power

void texte(int style, const char* text, int x, int y)
{
    ecrit_texte(PLACEMENT_POS, style | CERNE, screen, text, x, y);
}

void numero_stage(int y) { ecrit_long(LITE | CERNE, screen, Stage, 2, 410, y); }

// A stuck button must not hold the game: Escape ends the wait too.
void attente_relache_bouton(bool Commandes::*bouton)
{
    for (;;) {
        lit_clavier();
        if (!(commandes_joystick().*bouton) || key[KEY_ESC] || arret_demande()) return;
        laisse_processeur();
    }
}

// A stage built behind its text screen: the rows of each line, and the two
// halves of the work, each false when it failed.
struct Preparation {
    int y_titre, y_monde, y_ennemis, y_pret, y_touche;
    bool (*prepare_monde)();
    bool (*place_ennemis)();
};

bool ecran_preparation(const Preparation& p)
{
    texte(LITE, "Preparing stage N'", 220, p.y_titre);
    numero_stage(p.y_titre);
    texte(NORMALE, "Preparing the world", 160, p.y_monde);
    if (!p.prepare_monde()) return false;
    texte(NORMALE, "Done", 430, p.y_monde);
    texte(NORMALE, "Placing ennemies", 160, p.y_ennemis);
    if (!p.place_ennemis()) return false;
    texte(NORMALE, "Done", 430, p.y_ennemis);
    texte(NORMALE, "Game ready", 260, p.y_pret);
    texte(LITE, "Hit a key", 270, p.y_touche);
    attente_frappe();
    return true;
}

// The first stage brings the sprites and the ships along.
bool place_premiers_ennemis()
{
    if (!load_sprites()) return false;
    create_ennemis();
    return create_players();
}

bool place_ennemis_suivants()
{
    create_ennemis();
    return true;
}

bool prepare_monde_suivant() { return MaJ_Boss() && load_stage(); }

constexpr Preparation premier_stage = {200, 270, 320, 400, 430, load_stage, place_premiers_ennemis};
// below the "G O O D   W O R K" line
constexpr Preparation stage_apres_boss = {140, 210, 270, 340, 370, prepare_monde_suivant,
                                          place_ennemis_suivants};

// Every ship lost: the stage restarts where it stood, or the game is over.
int perte_vaisseau()
{
    int fin = FIN_AUCUNE;
    if (Vie <= 0) {
        texte(NORMALE, "G A M E   F I N I S H E D  ! !", 180, 200);
        texte(NORMALE, "H I T   A   K E Y", 222, 260);
        attente_frappe();
        return FIN_PARTIE;
    }
    texte(NORMALE, "B A D   L U C K   !  !  !", 200, 200);
    texte(NORMALE, "H I T   A   K E Y", 222, 260);
    if (attente_frappe() == KEY_ESC) fin = FIN_PARTIE;

    Vie--;
    Exit_stage = RESULTAT_EN_COURS;
    delete_list_explosion();
    // Once a boss has come, the fight goes on where it stood.
    if (Boss_actif == 0) {
        delete_list_ennemi();
        pos_tilex--;
    }
    delete_list_tir();
    if (pos_tilex < 0) pos_tilex = 0;
    pos_mondex = 32 * pos_tilex;
    pos_ecranx = 0;
    pos_arrplanx = 0;
    reinit_players();
    if (Level < LEVEL_APRES_PERTE) Level = LEVEL_APRES_PERTE;
    return fin;
}

// A boss of stage 1 or 2 fell: the next stage is built behind a text screen.
int stage_suivant()
{
    if (arret_demande()) return FIN_PARTIE;
    Stage++;
    pos_tilex = pos_ecranx = pos_arrplanx = pos_mondex = 0;
    Ennemi_pos = 0;
    Exit_stage = RESULTAT_EN_COURS;
    Boss_actif = 0;
    delete_list_explosion();
    delete_list_ennemi();
    delete_list_tir();
    reinit_players();
    vide_clavier();

    texte(NORMALE, "G O O D   W O R K ! !", 220, 90);
    return ecran_preparation(stage_apres_boss) ? FIN_AUCUNE : FIN_PARTIE;
}

int jeu_gagne()
{
    Boss_actif = 0;
    texte(NORMALE, "G O O D   W O R K !", 220, 150);
    texte(LITE, "E N D   O F   G A M E !", 190, 240);
    attente_frappe();
    return FIN_SPECTACLE;
}

int sortie_anormale()
{
    texte(NORMALE, "S O R T I E   A N O R M A L E ! !", 180, 200);
    texte(NORMALE, "P R E S S   S P A C E", 210, 260);
    attente_touche({KEY_SPACE});
    return FIN_PARTIE;
}

int suite_du_stage(int resultat)
{
    switch (resultat) {
    case RESULTAT_QUITTE: return FIN_PARTIE;
    case RESULTAT_PERDU: return perte_vaisseau();
    case RESULTAT_BOSS_STAGE1:
    case RESULTAT_BOSS_STAGE2: return stage_suivant();
    case RESULTAT_BOSS_STAGE3: return jeu_gagne();
    default: return sortie_anormale();
    }
}

void fond(int r, int g, int b)
{
    fondr = r;
    fondg = g;
    fondb = b;
}

void fin_de_partie(int fin)
{
    fond(0, 5, 20);
    clear_to_color(second_buffer, makecol(fondr, fondg, fondb));
    highcolor_fade_out(6);

    if (Score > static_cast<unsigned int>(get_top_score())) fin = FIN_SPECTACLE;
    if (fin == FIN_SPECTACLE && !lecture_interrompue()) {
        delete_list_explosion();
        delete_list_ennemi();
        delete_list_tir();
        spectacle_fin();
    }

    vide_clavier();
    blit(second_buffer, main_buffer, 0, 0, 32, 0, 640, 448);
    blit(statut_buffer, main_buffer, 0, 0, 32, 448, 640, 32);
    attente_retrace();
    blit(main_buffer, screen, 32, 0, 0, 0, 640, 480);
    if (lecture_en_cours()) {
        // a replay never enters the table
        texte(NORMALE, "E N D   O F   R E P L A Y", 196, 200);
        attente_lecture();
    } else if (place_score_fin(screen, 320, 50, Score) == 0) {
        show_hiscore_list(screen, 320, 50);
        attente_frappe();
    } else {
        garde_replay_de_l_entree();
    }

    fond(143, 88, 89);
    highcolor_fade_out(10);
    libere_partie();
}

}  // namespace

int attente_frappe()
{
    if (lecture_en_cours()) return attente_lecture();
    if (partie_reseau()) return attente_reseau({});
    int result = 0;
    vide_clavier();
    while (result < 1) {
        // a quit request answers as Escape does
        if (arret_demande()) return KEY_ESC;
        if (joystick_pret()) {
            if (commandes_joystick().tir) {
                attente_relache_bouton(&Commandes::tir);
                result = KEY_ENTER;
            }
            if (commandes_joystick().special) {
                attente_relache_bouton(&Commandes::special);
                result = KEY_ESC;
            }
        }
        if (keypressed()) result = readkey() >> 8;
        if (result < 1) laisse_processeur();
    }
    return result;
}

void sub_game()
{
    commence_partie_replay();
    if (!init_jeu()) return;
    Stage = premier_stage_replay();
    if (!ecran_preparation(premier_stage)) {
        libere_partie();
        return;
    }
    int fin = FIN_AUCUNE;
    while (fin == FIN_AUCUNE && !arret_demande() && !lecture_interrompue()) {
        highcolor_fade_out(12);
        refresh_screen();
        highcolor_fade_in(main_buffer, 12);
        fin = suite_du_stage(joue_stage());
    }
    termine_partie_replay();
    fin_de_partie(fin);
}

void libere_partie()
{
    destroy_players();
    delete_list_explosion();
    delete_list_ennemi();
    delete_list_tir();
    destroy_sprites();
    quit_jeu();
}
