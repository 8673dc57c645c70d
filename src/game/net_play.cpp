#include "game/net_play.h"

#include <allegro.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

#include "game/frame.h"
#include "game/replay.h"
#include "game/sequence.h"
#include "players/commands.h"
#include "shell/net_session.h"
#include "shell/quit_request.h"
#include "shell/replay_file.h"
#include "shell/settings.h"
#include "shell/timers.h"
#include "textfct/fonts.h"
#include "world/stage.h"

namespace {

constexpr uint32_t ANNEAU = 64;   // records kept: more than the 2 x RETARD_IMAGES a side can be ahead
static_assert(ANNEAU > 2 * RETARD_IMAGES + 1, "the ring holds every record in flight");
constexpr int EMPREINTES_EN_VOL = 4;
constexpr uint32_t MS_AVANT_AVIS = 1000;   // a wait this long says what it waits for

bool en_partie = false;
bool perdue = false;        // the link went during the game: it only ends now
bool desaccord = false;
std::string fin;

uint32_t image = 0;                 // the next frame to run, counted over the whole game
uint8_t locales[ANNEAU], distantes[ANNEAU];
uint32_t prochaine_distante = 0;    // the next frame the other machine's record is for
bool echap_tenu = false;
bool quitter = false;
uint32_t attendues = 0;

struct Empreinte {
    uint32_t image, valeur;
};
Empreinte miennes[EMPREINTES_EN_VOL], siennes[EMPREINTES_EN_VOL];
int nb_miennes = 0, nb_siennes = 0;
uint32_t derniere_sienne = 0;

uint32_t attentes = 0;              // key waits ended
// The other machine's answers by wait: the host may settle a few waits in a
// row before the joiner reaches the first of them.
constexpr size_t REPONSES_EN_VOL = 8;
std::map<uint32_t, uint8_t> reponses;

Replay depart;                      // the joiner's: the start the host sent
bool depart_recu = false;
int joueurs_avant = 1;
int memoire_avant[NB_MEMOIRE_STAGE];

void ecrit(const char* text, int y)
{
    ecrit_texte(PLACEMENT_POS, 2 | CERNE, screen, text, (640 - longueur_texte(2, text)) / 2, y);
}

// The session is over: the game goes on only to its end, here alone.
void perd(const std::string& why)
{
    if (perdue) return;
    perdue = true;
    fin = why;
    std::fprintf(stderr, "catwing: %s\n", why.c_str());
}

void annonce_fin()
{
    montre_image();   // the last frame, without the texts of a wait
    ecrit(fin.c_str(), 200);
    ecrit("Hit a key", 260);
    attente_frappe();   // the link is gone: this machine's keys alone
}

void hostile(const std::string& why)
{
    coupe_session("the other machine sent " + why);
}

void compare_empreintes()
{
    for (int i = 0; i < nb_miennes; i++)
        for (int j = 0; j < nb_siennes; j++) {
            if (miennes[i].image != siennes[j].image) continue;
            if (miennes[i].valeur != siennes[j].valeur) {
                Paquet p;
                p.genre = PAQUET_DESACCORD;
                p.image = miennes[i].image;
                envoie_paquet(p);
                desaccord = true;
                coupe_session("the two machines' games went apart at frame " + std::to_string(p.image));
                return;
            }
            miennes[i--] = miennes[--nb_miennes];
            siennes[j] = siennes[--nb_siennes];
            break;
        }
}

void prend(const Paquet& p)
{
    switch (p.genre) {
    case PAQUET_COMMANDES:
        // the other machine has run at most RETARD_IMAGES + 1 frames past this
        // one, and reads its record RETARD_IMAGES ahead of the frame it runs
        if (p.image != prochaine_distante || p.image > image + 2 * RETARD_IMAGES + 1)
            return hostile("a record for frame " + std::to_string(p.image) + " out of its window (frame " +
                           std::to_string(prochaine_distante) + " was due, " + std::to_string(image) + " is played)");
        distantes[p.image % ANNEAU] = p.commande;
        prochaine_distante++;
        break;
    case PAQUET_EMPREINTE:
        if (p.image % IMAGES_ENTRE_EMPREINTES != 0 || p.image <= derniere_sienne ||
            p.image > image + 2 * RETARD_IMAGES + IMAGES_ENTRE_EMPREINTES || nb_siennes == EMPREINTES_EN_VOL)
            return hostile("a digest out of its window");
        derniere_sienne = p.image;
        siennes[nb_siennes++] = {p.image, p.empreinte};
        compare_empreintes();
        break;
    case PAQUET_REPONSE:
        // the host's answer settles a wait; the joiner's only proposes one,
        // perhaps for a wait the host has settled already
        if (session_hote() ? p.attente > attentes + 1
                           : p.attente <= attentes || reponses.count(p.attente) || reponses.size() == REPONSES_EN_VOL)
            return hostile("an answer out of its window");
        if (p.attente > attentes) reponses[p.attente] = p.touche;
        break;
    case PAQUET_DESACCORD:
        desaccord = true;
        coupe_session("the two machines' games went apart at frame " + std::to_string(p.image));
        break;
    case PAQUET_DEPART:
        if (en_partie) return hostile("a game's start in the middle of a game");
        {
            std::string why;
            Replay r;
            if (!lit_replay_octets(p.depart.data(), p.depart.size(), &r, &why) || r.joueurs != 2)
                return coupe_session("the host's game start is " + (why.empty() ? std::string("not for two") : why));
            depart = r;
            depart_recu = true;
        }
        break;
    default: return hostile("a packet out of place");
    }
}

// Serves the network for at most ms and takes what came; false once the
// session is over (and the game with it).
bool ecoute(int ms)
{
    if (avance_session(ms) == SESSION_PRETE) {
        // what comes after a game's start is that game's: it waits until the game begins here
        Paquet p;
        while (etat_session() == SESSION_PRETE && (en_partie || !depart_recu) && paquet_recu(&p)) prend(p);
    }
    if (etat_session() == SESSION_PRETE) return true;
    if (en_partie) perd(message_session());
    return false;
}

int touche_locale(std::initializer_list<int> touches)
{
    lit_clavier();
    if (touches.size() == 0) return keypressed() ? readkey() >> 8 : 0;
    for (int code : touches)
        if (key[code]) return code;
    while (keypressed()) {
        const int k = readkey() >> 8;
        for (int code : touches)
            if (k == code) return k;
    }
    return 0;
}

void envoie_reponse(uint32_t numero, int k)
{
    Paquet p;
    p.genre = PAQUET_REPONSE;
    p.attente = numero;
    p.touche = static_cast<uint8_t>(k);
    envoie_paquet(p);
}

}  // namespace

bool partie_reseau() { return en_partie && !perdue; }
int joueur_local() { return session_hote() ? 0 : 1; }
bool partie_reseau_commencee() { return en_partie; }

void commence_partie_reseau(Replay* r)
{
    en_partie = perdue = desaccord = quitter = echap_tenu = false;
    fin.clear();
    if (etat_session() != SESSION_PRETE) return;
    if (!session_hote() && !depart_recu) return;
    en_partie = true;
    image = 0;
    prochaine_distante = RETARD_IMAGES;   // the first frames are empty on both machines
    std::memset(locales, 0, sizeof locales);
    std::memset(distantes, 0, sizeof distantes);
    nb_miennes = nb_siennes = 0;
    derniere_sienne = 0;
    attentes = 0;
    reponses.clear();
    attendues = 0;
    joueurs_avant = Game_settings.nb_joueurs;
    std::memcpy(memoire_avant, memoire_stage, sizeof memoire_avant);
    if (session_hote()) {
        r->joueurs = 2;
        Replay envoi = *r;
        envoi.segments.resize(1);   // a whole file reads with one stage at least
        Paquet p;
        p.genre = PAQUET_DEPART;
        p.depart = octets_replay(envoi);
        envoie_paquet(p);
    } else {
        *r = depart;
        r->segments.clear();
        r->score = 0;
        depart_recu = false;
        std::memcpy(memoire_stage, r->memoire, sizeof memoire_stage);
    }
    Game_settings.nb_joueurs = 2;
}

bool attend_depart_reseau()
{
    while (!depart_recu) {
        if (!ecoute(1) || arret_demande()) return false;
        lit_clavier();
        if (key[KEY_ESC]) {
            coupe_session("you left before the game started");
            return false;
        }
    }
    return true;
}

bool commandes_reseau(Commandes commandes[2])
{
    if (perdue) return false;
    if (!ecoute(0)) {
        annonce_fin();
        return false;
    }
    Commandes lues[2];
    lit_commandes(lues);
    Commandes ici[2] = {lues[0], lues[0]};
    uint8_t bits = static_cast<uint8_t>(mot_commandes(ici) & COMMANDE_BITS);
    if (key[KEY_ESC] && !echap_tenu) bits |= COMMANDE_ECHAP;
    echap_tenu = key[KEY_ESC];
    const uint32_t due = image + RETARD_IMAGES;
    locales[due % ANNEAU] = bits;
    Paquet p;
    p.genre = PAQUET_COMMANDES;
    p.image = due;
    p.commande = bits;
    envoie_paquet(p);
    if (image % IMAGES_ENTRE_EMPREINTES == 0 && image > 0) {
        // the state before this frame: both machines are there at the same point
        p.genre = PAQUET_EMPREINTE;
        p.image = image;
        p.empreinte = empreinte_jeu();
        envoie_paquet(p);
        if (nb_miennes == EMPREINTES_EN_VOL) hostile("no digests");
        else miennes[nb_miennes++] = {p.image, p.empreinte};
        compare_empreintes();
    }

    bool attendu = false, avis = false;
    const auto debut = std::chrono::steady_clock::now();
    while (prochaine_distante <= image) {
        attendu = true;
        if (!ecoute(1)) break;
        lit_clavier();
        if (arret_demande()) coupe_session("this machine was asked to quit");
        if (std::chrono::steady_clock::now() - debut < std::chrono::milliseconds(MS_AVANT_AVIS)) continue;
        if (!avis) ecrit("Waiting for the other player  -  ESC leaves", 420);
        avis = true;
        if (key[KEY_ESC]) coupe_session("you left the game");
    }
    if (prochaine_distante <= image) {
        perd(message_session());
        annonce_fin();
        return false;
    }
    if (attendu) attendues++;

    uint8_t de[2];
    de[joueur_local()] = locales[image % ANNEAU];
    de[1 - joueur_local()] = distantes[image % ANNEAU];
    quitter = ((de[0] | de[1]) & COMMANDE_ECHAP) != 0;
    Commandes deux[2], autre[2];
    commandes_du_mot(de[0] & COMMANDE_BITS, deux);
    commandes_du_mot(de[1] & COMMANDE_BITS, autre);
    commandes[0] = deux[0];
    commandes[1] = autre[0];
    image++;
    return true;
}

bool quitter_demande_reseau()
{
    const bool q = partie_reseau() && quitter;
    quitter = false;
    return q;
}

int attente_reseau(std::initializer_list<int> touches)
{
    const uint32_t numero = attentes + 1;
    bool propose = false;
    vide_clavier();
    for (;;) {
        if (!ecoute(1)) break;
        if (arret_demande()) {
            coupe_session("this machine was asked to quit");
            break;
        }
        const auto reponse = reponses.find(numero);
        if (reponse != reponses.end() && !session_hote()) {
            attentes = numero;
            const int k = reponse->second;
            reponses.erase(reponse);
            return k;
        }
        int k = touche_locale(touches);
        if (session_hote()) {
            if (!k && reponse != reponses.end()) k = reponse->second;
            if (k) {
                reponses.clear();
                envoie_reponse(numero, k);
                attentes = numero;
                return k;
            }
        } else if (k && !propose) {
            envoie_reponse(numero, k);
            propose = true;
        }
    }
    perd(message_session());
    annonce_fin();
    return KEY_ESC;
}

void termine_partie_reseau()
{
    if (!en_partie) return;
    for (int i = 0; i < 20 && etat_session() == SESSION_PRETE; i++) avance_session(1);   // the last packets go out
    ferme_session();
    en_partie = false;
    Game_settings.nb_joueurs = joueurs_avant;
    std::memcpy(memoire_stage, memoire_avant, sizeof memoire_stage);
}

bool desaccord_reseau() { return desaccord; }
uint32_t images_reseau() { return image; }
uint32_t images_attendues_reseau() { return attendues; }
const std::string& fin_reseau() { return fin; }
