/*
 * Records a game as one command word per frame, or plays such a record back; the pointer lecture,
 * set only by rejoue() while sub_game() runs, decides which. The start fixes the choices and the
 * seed, commandes_image() then appends or reads a word per frame, and termine_stage_replay()
 * closes the stage's segment or checks it against the recorded one. The end of the game stores the
 * score and writes the file, or compares the score. The steps must come in that order, since they
 * share the current segment, its frame position and the interrompu flag.
 */
#include "game/replay.h"

#include <allegro.h>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/difficulty.h"
#include "game/entry_replays.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/net_play.h"
#include "game/progress.h"
#include "game/sequence.h"
#include "game/view.h"
#include "players/commands.h"
#include "players/player.h"
#include "shell/folders.h"
#include "shell/messages.h"
#include "shell/quit_request.h"
#include "shell/replay_file.h"
#include "shell/settings.h"
#include "shell/timers.h"
#include "textfct/hiscores.h"
#include "world/stage.h"

// The memcpy calls between memoire_stage and a record's memoire take the size of the stage's
// array, so the two must match.
static_assert(REPLAY_MEMOIRE == NB_MEMOIRE_STAGE, "the file holds the whole stage memory");

int ticks_attente_lecture = 218;   // 1.5 s

namespace {

// Kept after the game's end for garde_replay_de_l_entree() and dernier_enregistrement(); the next
// recorded game empties it.
Replay enregistrement;
Replay_segment en_cours;
bool enregistre = false;

// Not owned: it points at rejoue()'s argument, which must live until sub_game() returns.
const Replay* lecture = nullptr;
size_t segment_lu = 0;
size_t image_lue = 0;
// Set by a key, a click, a quit request, a divergence or a record with no stage left; it stays set
// until the next rejoue().
bool interrompu = false;
std::string divergence;

constexpr int BITS_JOUEUR = 6;
// The order is part of the file and network format: haut is bit 0, special bit 5, and the second
// player's six follow. Reordering would make existing replays play other commands.
constexpr bool Commandes::*membres[BITS_JOUEUR] = {&Commandes::haut,   &Commandes::bas, &Commandes::droite,
                                                   &Commandes::gauche, &Commandes::tir, &Commandes::special};
static_assert(2 * BITS_JOUEUR == 12 && REPLAY_BITS_COMMANDES == 0x0fff, "the word holds both players");

// A stage of the recorded game long enough for hours of play needs no
// growing during the frames.
constexpr size_t IMAGES_RESERVEES = 1 << 17;

// The plain fields of a record: from its position to its first picture
// pointer (links, pictures and routines differ from run to run).
template <typename T>
uint32_t melange(uint32_t h, const T* r, size_t fin)
{
    // Raw bytes are hashed, so where a field is declared decides whether it counts: one placed
    // before posx or from the first picture on is left out.
    const size_t debut = offsetof(T, posx);
    return fnv(h, reinterpret_cast<const unsigned char*>(r) + debut, fin - debut);
}

template <typename T>
uint32_t melange_liste(uint32_t h, const T* tete, size_t fin)
{
    // The count marks where a list ends. Without it, the last player shot moving to the head of
    // the enemy shots would give the same bytes in the same order.
    uint32_t n = 0;
    for (const T* r = tete; r; r = r->next, n++) h = melange(h, r, fin);
    return fnv(h, &n, sizeof n);
}

// A replayed game, or a joiner's, is played with the choices of its start.
void prend_choix_du_depart(const Replay& r)
{
    Choix_partie.difficulte = static_cast<int>(r.difficulte);
    Choix_partie.tir_auto = static_cast<int>(r.tir_auto);
    Choix_partie.joueur2_sur_touche = static_cast<int>(r.joueur2_sur_touche);
}

}  // namespace

uint32_t empreinte_jeu()
{
    // Adding, dropping or reordering a counter changes every digest, and replays already written
    // would then fail their check at the stage's end.
    const int compteurs[] = {Stage,     Niveau,     static_cast<int>(Score), Life,       Vie,         Level,
                             Nb_special, Boss_actif, Exit_stage,             Blink,      pos_mondex,  pos_tilex,
                             pos_ecranx, pos_arrplanx, Ennemi_pos};
    uint32_t h = fnv(FNV_DEBUT, compteurs, sizeof compteurs);
    h = fnv(h, &Move_delta, sizeof Move_delta);
    h = melange_liste(h, Players, offsetof(Player_Struct, sprite));
    h = melange_liste(h, ennemi_list, offsetof(Ennemi_Struct, sprite));
    h = melange_liste(h, haut_list_tir_play, offsetof(Shoot_struct, sprite));
    h = melange_liste(h, haut_list_tir_ennemi, offsetof(Shoot_struct, sprite));
    return melange_liste(h, explo_list, offsetof(Explo_Struct, sprite));
}

uint16_t mot_commandes(const Commandes commandes[2])
{
    unsigned mot = 0;
    // For example, haut of player 0 sets bit 0 and tir of player 1 sets bit 6 + 4 = 10, which
    // gives 0x401.
    for (int n = 0; n < 2; n++)
        for (int b = 0; b < BITS_JOUEUR; b++)
            if (commandes[n].*membres[b]) mot |= 1u << (BITS_JOUEUR * n + b);
    return static_cast<uint16_t>(mot);
}

void commandes_du_mot(uint16_t mot, Commandes commandes[2])
{
    for (int n = 0; n < 2; n++)
        for (int b = 0; b < BITS_JOUEUR; b++) commandes[n].*membres[b] = (mot >> (BITS_JOUEUR * n + b)) & 1;
}

void commence_partie_replay()
{
    // A replay returns before enregistrement is touched, so the last recorded game can itself be
    // the one replayed.
    if (lecture) {
        prend_choix_du_depart(*lecture);
        std::srand(lecture->graine);
        segment_lu = image_lue = 0;
        return;
    }
    // The generator ran since the program seeded it from the clock; a
    // seed drawn from it starts this game afresh, and the replay with it.
    enregistrement = Replay{};
    enregistrement.graine = static_cast<uint32_t>(std::rand());
    enregistrement.joueurs = Game_settings.nb_joueurs == 2 ? 2 : 1;
    Choix_partie = Choix;
    enregistrement.difficulte = static_cast<uint32_t>(Choix_partie.difficulte);
    enregistrement.tir_auto = static_cast<uint32_t>(Choix_partie.tir_auto);
    enregistrement.joueur2_sur_touche = static_cast<uint32_t>(Choix_partie.joueur2_sur_touche);
    std::memcpy(enregistrement.memoire, memoire_stage, sizeof memoire_stage);
    // Must stand between filling the record and using it: on the joiner it replaces the whole
    // record, seed included, so the choices and srand() below take the host's values. Outside a
    // network game it returns with the record unchanged.
    commence_partie_reseau(&enregistrement);   // the host sends this start, the joiner takes the host's
    prend_choix_du_depart(enregistrement);
    std::srand(enregistrement.graine);
    en_cours = Replay_segment{};
    en_cours.commandes.reserve(IMAGES_RESERVEES);
    enregistre = true;
}

int premier_stage_replay() { return lecture ? static_cast<int>(lecture->premier_stage) : 1; }

bool commandes_image(Commandes commandes[2])
{
    if (!lecture) {
        // A network game that lost its link still goes through commandes_reseau(), which returns
        // false and ends the stage instead of falling back to the local controls.
        if (!partie_reseau_commencee()) lit_commandes(commandes);
        else if (!commandes_reseau(commandes)) return false;
        if (enregistre) en_cours.commandes.push_back(mot_commandes(commandes));
        return true;
    }
    if (lecture_interrompue() || segment_lu >= lecture->segments.size()) return false;
    const Replay_segment& s = lecture->segments[segment_lu];
    if (image_lue >= s.commandes.size()) return false;
    commandes_du_mot(s.commandes[image_lue++], commandes);
    return true;
}

int termine_stage_replay(int resultat)
{
    if (!lecture) {
        if (!enregistre) return resultat;
        en_cours.stage = static_cast<uint32_t>(Stage);
        en_cours.resultat = static_cast<uint32_t>(resultat);
        // The digest is taken at the same point as in a replay, right after the stage's loop, or
        // the two could not be compared.
        en_cours.empreinte = empreinte_jeu();
        enregistrement.segments.push_back(std::move(en_cours));
        en_cours = Replay_segment{};
        en_cours.commandes.reserve(IMAGES_RESERVEES);
        return resultat;
    }
    // Leaving here keeps a replay ended by a key from being reported as a divergence.
    if (interrompu || segment_lu >= lecture->segments.size()) {
        interrompu = true;
        return RESULTAT_QUITTE;
    }
    // Moves on to the next segment before the check, so attente_lecture() can tell whether another
    // stage follows.
    const Replay_segment& s = lecture->segments[segment_lu++];
    const size_t images = image_lue;
    image_lue = 0;
    // A stage that ends early fails as well: 480 frames read out of 500 recorded is a divergence
    // even with the same result.
    if (images != s.commandes.size() || static_cast<uint32_t>(resultat) != s.resultat ||
        static_cast<uint32_t>(Stage) != s.stage || empreinte_jeu() != s.empreinte) {
        divergence = "the replay went otherwise than the recorded game at stage " + std::to_string(s.stage) +
                     " (frame " + std::to_string(images) + " of " + std::to_string(s.commandes.size()) + ")";
        interrompu = true;
        return RESULTAT_QUITTE;
    }
    return resultat;
}

void termine_partie_replay()
{
    if (lecture) {
        // The score is compared only when every recorded stage was played; a replay cut short has
        // a partial one.
        if (!interrompu && segment_lu == lecture->segments.size() && Score != lecture->score)
            divergence = "the replay ended with another score than the recorded game";
        return;
    }
    if (!enregistre) return;
    enregistre = false;
    en_cours = Replay_segment{};
    enregistrement.score = Score;
    const bool desaccord = desaccord_reseau();
    // joueur_local() asks the session for its role, so it is read before termine_partie_reseau()
    // closes that session.
    const bool hote = joueur_local() == 0;
    // Comes before the early return below, so the session is closed and the settings restored even
    // when nothing is written.
    termine_partie_reseau();
    // with nowhere to keep the players' files the game said once that nothing is saved
    if (enregistrement.segments.empty() || !fichiers_joueurs_gardes()) return;
    const std::string path = fichier_replay_dernier();
    if (!ecrit_replay(path.c_str(), enregistrement)) signale_fichier(path.c_str(), std::strerror(errno));
    if (!desaccord) return;
    // kept apart from the next game's, for a report with the other machine's
    const std::string rapport = path.substr(0, path.rfind('/') + 1) + (hote ? "desync-host.cwr" : "desync-join.cwr");
    if (ecrit_replay(rapport.c_str(), enregistrement)) std::fprintf(stderr, "catwing: this game's replay is %s\n", rapport.c_str());
    else signale_fichier(rapport.c_str(), std::strerror(errno));
}

void garde_replay_de_l_entree()
{
    int32_t score = 0;
    char nom[HISCORE_NOM];
    // The entry is asked for first, so that call is made even when one of the other tests then
    // refuses the replay.
    if (!prend_derniere_entree(&score, nom) || lecture || enregistrement.segments.empty() || !Hs_list ||
        !Hs_list->fichier[0] || !fichiers_joueurs_gardes())
        return;
    garde_replay_entree(Hs_list->fichier, enregistrement, score, nom);
}

bool lecture_en_cours() { return lecture != nullptr; }

bool lecture_interrompue()
{
    if (!lecture) return false;
    // keypressed() leaves the key in the buffer; rejoue() empties it afterwards.
    if (!interrompu && (keypressed() || clic_btg() || arret_demande())) interrompu = true;
    return interrompu;
}

int attente_lecture()
{
    // Waits one tick at a time so that a key ends the pause at once. Call it only while replaying,
    // as lecture is read below without a test.
    for (int t = 0; t < ticks_attente_lecture && !lecture_interrompue(); t++) attente_ticks(1);
    return lecture_interrompue() || segment_lu >= lecture->segments.size() ? KEY_ESC : KEY_ENTER;
}

const Replay& dernier_enregistrement() { return enregistrement; }

bool rejoue(const Replay& r, std::string* why)
{
    const int joueurs = Game_settings.nb_joueurs;
    int memoire[NB_MEMOIRE_STAGE];
    std::memcpy(memoire, memoire_stage, sizeof memoire);
    std::memcpy(memoire_stage, r.memoire, sizeof memoire_stage);
    Game_settings.nb_joueurs = static_cast<int>(r.joueurs);
    lecture = &r;
    interrompu = false;
    divergence.clear();
    // A key or click left from the menu would otherwise end the replay at its first frame.
    clear_keybuf();
    reset_btg();

    sub_game();

    lecture = nullptr;
    Game_settings.nb_joueurs = joueurs;
    std::memcpy(memoire_stage, memoire, sizeof memoire);
    // The key that ended the replay is still waiting and would reach the next screen.
    clear_keybuf();
    reset_btg();
    *why = divergence;
    return divergence.empty();
}
