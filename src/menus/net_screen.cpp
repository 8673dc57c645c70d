#include "menus/net_screen.h"

#include <allegro.h>
#include <cstdio>
#include <string>

#include "game/buffers.h"
#include "game/net_play.h"
#include "game/sequence.h"
#include "menus/principal.h"
#include "shell/arguments.h"
#include "shell/net_session.h"
#include "shell/quit_request.h"
#include "shell/timers.h"
#include "textfct/fonts.h"

namespace {

constexpr int LITE = 2;

// The menu's backdrop with up to three lines in the middle.
void montre(const std::string& l1, const std::string& l2 = "", const std::string& l3 = "")
{
    if (init_menu() != 0) return;
    int y = 200;
    for (const std::string* l : {&l1, &l2, &l3}) {
        if (!l->empty())
            ecrit_texte(PLACEMENT_POS, LITE | CERNE, main_buffer, l->c_str(),
                        (640 - longueur_texte(LITE, l->c_str())) / 2, y);
        y += 40;
    }
    quit_menu();
}

// Waits for the session to leave SESSION_ATTENTE; Escape gives up.
bool attend_session()
{
    for (;;) {
        // 20 ms a look: Escape still answers at once, and the wait stays light
        const Etat_session e = avance_session(20);
        if (e == SESSION_PRETE) return true;
        if (e != SESSION_ATTENTE) return false;
        lit_clavier();
        if (key[KEY_ESC] || arret_demande()) {
            attente_relache(KEY_ESC);
            coupe_session("");
            return false;
        }
    }
}

void echec(const std::string& why)
{
    if (!why.empty()) std::fprintf(stderr, "catwing: %s\n", why.c_str());
    montre(why.empty() ? "Network game abandoned" : why, "", "Hit a key");
    vide_clavier();
    attente_readkey();
    ferme_session();
}

}  // namespace

void connexion_reseau(const Choix_reseau& choix)
{
    std::string why;
    if (choix.mode == RESEAU_HOTE) {
        if (!ouvre_session_hote(choix.port, &why)) return echec(why);
        // the whole command is wider than the menu's box: it goes to the console
        montre("Waiting for player 2", "on port " + std::to_string(port_session()), "ESC : stop waiting");
        std::fprintf(stderr, "catwing: waiting for player 2 on port %u (they start: catwing --join THIS-MACHINE:%u)\n",
                     port_session(), port_session());
        if (!attend_session()) return echec(message_session());
        std::fprintf(stderr, "catwing: player 2 is there\n");
        return;   // the menus choose the game
    }
    if (!ouvre_session_invite(choix.hote.c_str(), choix.port, &why)) return echec(why);
    montre("Connecting to " + choix.hote + ":" + std::to_string(choix.port), "", "ESC : give up");
    if (!attend_session()) return echec(message_session());
    std::fprintf(stderr, "catwing: connected to %s:%u as player 2\n", choix.hote.c_str(), choix.port);
    montre("Connected: you are player 2", "The host starts the game", "ESC : leave");
    if (!attend_depart_reseau()) return echec(message_session());
    montre("");   // the stage's preparation writes over the bare backdrop, as after the menu
    sub_game();
    ferme_session();
}
