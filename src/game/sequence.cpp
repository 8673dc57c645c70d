#include "game/sequence.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "enemies/placement.h"
#include "game/frame.h"
#include "game/resources.h"
#include "game/screen.h"
#include "game/sprites.h"
#include "game/state.h"
#include "players/players.h"
#include "shell/fades.h"
#include "world/stage.h"

// Until the stage sequence exists, a game is the first stage run to its end;
// a stage lost with every ship ends it as a quit does.
void sub_game()
{
    init_attributs();   // the main menu does this once it exists
    if (!init_jeu()) return;
    bool pret = load_stage() && load_sprites();
    if (pret) create_ennemis();
    if (pret && create_players()) {
        highcolor_fade_out(12);
        refresh_screen();
        highcolor_fade_in(main_buffer, 12);
        game();
    }
    libere_partie();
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
