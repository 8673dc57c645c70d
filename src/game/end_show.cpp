#include "game/end_show.h"

#include <allegro.h>

#include "combat/fireworks.h"
#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/screen.h"
#include "game/view.h"
#include "shell/quit_request.h"
#include "shell/fades.h"
#include "shell/timers.h"
#include "textfct/fonts.h"
#include "textfct/hiscores.h"

#include <cstdlib>

namespace {

constexpr int ATTENTE_TIR = 10;        // a rocket once the counter passes it
constexpr int DERNIER_TIR = 999;       // no launch after this frame
constexpr int DUREE_MIN = 1000;        // the show ends only past this frame
constexpr int TIR_Y = 445;
// The show's explosions change frame every 3 frames and start opaque.
constexpr int PERIODE_EXPLOSION = 2;
constexpr int ALPHA_EXPLOSION = 255;
constexpr int COLONNE_ECRAN = 32;      // the buffer column shown at the left of the screen

void lance_fusee()
{
    // Three draws in this order: the place, the kind, the heading.
    int x = std::rand() % 440 + 132;
    int kind = std::rand() % 32 < 16 ? 1 : 3;
    int angle = (std::rand() % 160) / 16 + 85;
    creation_artifice(kind, x, TIR_Y, angle);
}

}  // namespace

Spectacle debut_spectacle()
{
    pos_tilex = COLONNE_ECRAN / 32;
    pos_ecranx = 0;
    pos_mondex = COLONNE_ECRAN;
    Spectacle s{};
    s.high_score = Score > static_cast<unsigned int>(get_top_score());
    return s;
}

void image_du_spectacle(Spectacle* s)
{
    s->compteur_tir++;
    s->nb_frames++;
    blit(second_buffer, main_buffer, 0, 0, 0, 0, 672, 448);

    if (s->compteur_tir > ATTENTE_TIR && s->nb_frames <= DERNIER_TIR) {
        s->compteur_tir = 0;
        lance_fusee();
    }
    pour_chaque(ennemi_list, [](Ennemi_Struct* e) { e->fct_act(e); });
    anime_explosions(PERIODE_EXPLOSION, ALPHA_EXPLOSION, 0, 0);

    // Over the explosions: the fireworks pass behind the texts.
    ecrit_texte(PLACEMENT_POS, STYLE_LITE | CERNE, main_buffer, "C O N G R A T U L A T I O N ! !", 180, 150);
    if (s->high_score)
        ecrit_texte(PLACEMENT_POS, STYLE_LITE | CERNE, main_buffer, "Y O U   G E T   T H E   H I G H   S C O R E !", 90, 250);
    else
        ecrit_texte(PLACEMENT_POS, STYLE_LITE | CERNE, main_buffer, "Y O U   F I N I S H   T H E   G A M E  !", 130, 250);

    blit(statut_buffer, main_buffer, 0, 0, COLONNE_ECRAN, STATUT_Y, 640, 32);
}

bool spectacle_termine(const Spectacle& s)
{
    return s.nb_frames > DUREE_MIN && !ennemi_list && !explo_list;
}

void fin_du_jeu()
{
    Spectacle s = debut_spectacle();
    while (!spectacle_termine(s) && !arret_demande()) {
        if (Game_time > TICKS_PAR_IMAGE) {
            Game_time = 0;
            image_du_spectacle(&s);
            attente_retrace_reelle();
            acquire_screen();
            blit(main_buffer, screen, COLONNE_ECRAN, 0, 0, 0, 640, 480);
            release_screen();
        } else {
            laisse_ticks(TICKS_PAR_IMAGE + 1 - Game_time);
        }
    }
}
