#include "game/frame.h"

#include <allegro.h>

#include <utility>

#include "combat/collisions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/lists.h"
#include "game/net_play.h"
#include "game/progress.h"
#include "game/replay.h"
#include "game/resources.h"
#include "game/screen.h"
#include "game/status_bar.h"
#include "game/view.h"
#include "players/commands.h"
#include "players/player.h"
#include "players/players.h"
#include "shell/display.h"
#include "shell/fades.h"
#include "shell/pause_request.h"
#include "shell/quit_request.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/timers.h"
#include "shell/window.h"
#include "textfct/fonts.h"
#include "world/scroll.h"

namespace {

constexpr const char* musiques[] = {"./sons/music1.it", "./sons/music2.it", "./sons/music2.it"};
static_assert(sizeof(musiques) / sizeof(musiques[0]) == NB_RANGS_STAGE, "one song per stage row");

constexpr int TICKS_PAR_PAS_FONDU = 2;   // the music fades one volume step per 2 ticks

// Where the window is made from main_buffer straight, the picture may still
// be copied from the frame shown last (shell/display): the next frame is
// composed in the other buffer, which holds nothing a frame reads (each
// frame draws the whole of its view again).
void prend_tampon_libre()
{
    if (!main_buffer || image_en_retard() != main_buffer) return;
    if (!autre_buffer) autre_buffer = create_bitmap(main_buffer->w, main_buffer->h);
    if (autre_buffer) std::swap(main_buffer, autre_buffer);
    else met_image_a_jour();
}

void fondu_musique()
{
    for (int v = Game_settings.vol_musique; v > 1;) {
        attente_ticks(TICKS_PAR_PAS_FONDU);
        FMUSIC_SetMasterVolume(mod, --v);
    }
}

}  // namespace

int demande_quitter()
{
    ecrit_texte(PLACEMENT_POS, STYLE_NORMAL | CERNE, screen, "Q U I T  ?", 280, 200);
    ecrit_texte(PLACEMENT_POS, STYLE_NORMAL | CERNE, screen, "ESC : YES   SPACE : NO", 210, 260);
    attente_relache(KEY_ESC);
    int k = partie_reseau() ? attente_reseau({KEY_ESC, KEY_SPACE}) : attente_touche({KEY_ESC, KEY_SPACE});
    attente_relache(k);
    return k == KEY_ESC ? RESULTAT_QUITTE : RESULTAT_EN_COURS;
}

void pause_de_jeu()
{
    FMUSIC_SetMasterVolume(mod, 0);
    const char* texte = "P A U S E";
    int x = (IMAGE_L - longueur_texte(STYLE_NORMAL, texte)) / 2;
    ecrit_texte(PLACEMENT_POS, STYLE_NORMAL | CERNE, screen, texte, x, 220);
    vide_clavier();
    // a key typed while the window is elsewhere, or the click that brings it
    // back, does not resume
    bool reprise = false;
    while (!reprise && !arret_demande()) {
        laisse_ticks(TICKS_PAR_IMAGE);
        lit_clavier();
        if (keypressed()) {
            readkey();
            reprise = fenetre_active();
        }
    }
    vide_clavier();
    prend_pause_demandee();   // each focus change comes as two events, and they asked for this pause
    FMUSIC_SetMasterVolume(mod, Game_settings.vol_musique);
    Game_time = 0;
}

void vol_des_joueurs()
{
    pour_chaque(Players, [](Player_Struct* p) { p->fct_vol(p); });
}

void action_des_ennemis()
{
    pour_chaque(ennemi_list, [](Ennemi_Struct* e) { e->fct_act(e); });
}

void mouvement_des_tirs(Shoot_struct* head)
{
    pour_chaque(head, [](Shoot_struct* s) { s->fct_mvmt(s); });
}

void image_de_jeu(const Commandes commandes[2], int scroll_step)
{
    commandes_joueurs[0] = commandes[0];
    commandes_joueurs[1] = commandes[1];
    avance_monde(scroll_step);
    arrivee_joueur2(commandes[1]);
    vol_des_joueurs();
    action_des_ennemis();
    mouvement_des_tirs(haut_list_tir_play);
    mouvement_des_tirs(haut_list_tir_ennemi);
    pour_chaque(haut_list_tir_play, collision_tir_joueur);
    pour_chaque(haut_list_tir_ennemi, collision_tir_ennemi);
    pour_chaque(ennemi_list, [](Ennemi_Struct* e) {
        if (e->type_coll == COLL_ENNEMI) collision_vaisseaux(e);
    });
    regle_energie();
    entree_ennemi();
    refresh_screen();
}

void montre_image()
{
    if (!main_buffer) return;
    acquire_screen();
    blit(main_buffer, screen, pos_ecranx + 16, 0, 0, 0, 640, 480);
    release_screen();
}

int game()
{
    int result = RESULTAT_EN_COURS;
    int scroll_step = 1;
    int frames = 0;
    Exit_stage = RESULTAT_EN_COURS;

    mod = FMUSIC_LoadSong(musiques[rang_stage()]);
    FMUSIC_SetMasterVolume(mod, Game_settings.vol_musique);
    FMUSIC_PlaySong(mod);

    oublie_manettes_lues();
    // a request from before the stage is stale, an absence still going on is not
    prend_pause_demandee();
    if (!fenetre_active()) fenetre_perd_focus();
    while (result == RESULTAT_EN_COURS) {
        if (Game_time > TICKS_PAR_IMAGE) {
            Top_game_time = Game_time;
            Game_time = 0;
            Commandes commandes[2];
            if (commandes_image(commandes)) {
                prend_tampon_libre();
                image_de_jeu(commandes, scroll_step);
                attente_retrace_reelle();
                montre_tampon(main_buffer, pos_ecranx + 16);
                frames++;
            } else {
                result = RESULTAT_QUITTE;
            }
            if (fps_count > 60) {
                fps_count = 0;
                nb_fps = frames;
                frames = 0;
            }
        } else {
            laisse_ticks(TICKS_PAR_IMAGE + 1 - Game_time);
        }

        lit_clavier();
        if (lecture_interrompue()) result = RESULTAT_QUITTE;
        // the other machine's game would not wait
        if (prend_pause_demandee() && !partie_reseau()) pause_de_jeu();
        if (key[KEY_F1]) {
            attente_relache(KEY_F1);
            Affiche_fps ^= 1;
        }
        if (partie_reseau()) {
            // Escape travels with the frame's record: both machines ask at that frame
            if (quitter_demande_reseau() && result == RESULTAT_EN_COURS) result = demande_quitter();
        } else if (key[KEY_ESC] && result == RESULTAT_EN_COURS) {
            int saved_time = Game_time;
            result = demande_quitter();
            Game_time = saved_time;
        }
        if (defilement_fini()) scroll_step = 0;
        if (Exit_stage != RESULTAT_EN_COURS) result = Exit_stage;
        if (arret_demande() && result == RESULTAT_EN_COURS) result = RESULTAT_QUITTE;   // as from the prompt
    }
    result = termine_stage_replay(result);
    met_image_a_jour();   // what follows draws on main_buffer

    fondu_musique();
    FMUSIC_StopSong(mod);
    FMUSIC_FreeSong(mod);
    mod = nullptr;
    return result;
}
