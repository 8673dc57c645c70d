/*
 * Turns the command line into a display choice, a replay file and a network choice, or into a
 * message for the console. One pass over the words fills local variables, with helpers that match
 * an option's name and fetch its value. Conflicts between options are judged after the pass, so
 * their order does not matter. The replay and network results are handed out only on success;
 * choix is reset at the start and may already hold a scale when an error is returned.
 */
#include "shell/arguments.h"

#include <cstdlib>
#include <cstring>

#include "shell/net_packets.h"
#include "shell/net_session.h"

namespace {

// %PORT% is a placeholder that texte_aide fills in.
constexpr const char* aide =
    "Usage: catwing [OPTION]...\n"
    "A horizontally scrolling shoot'em-up for one or two players.\n"
    "\n"
    "  --fullscreen   full screen at 640 x 480 only\n"
    "  --window       in a window (the largest scale that fits the desktop)\n"
    "  --scale N      in a window N times larger, N from 1 to 4\n"
    "  --replay FILE  watch a recorded game (the last one is\n"
    "                 replays/last.cwr in the players' folder); a key ends it\n"
    "  --host [PORT]  wait for a second player on another machine (on port\n"
    "                 %PORT% by default), then choose the game in the menus\n"
    "  --join HOST[:PORT]\n"
    "                 play as the second player of the game of HOST\n"
    "  --help         show this help and leave\n"
    "\n"
    "Without an option the game tries full screen, then a window.\n";

// "--scale N" or "--scale=N": the value's text, advancing i past it; null when missing.
const char* valeur(int argc, char** argv, int* i, const char* nom)
{
    // Relies on est_option having matched, so a[n] is either '=' or the end. "--scale=3" gives
    // "3", and "--scale=" an empty text rather than null. A separate word is taken even when it
    // starts with a dash.
    const char* a = argv[*i];
    size_t n = std::strlen(nom);
    if (a[n] == '=') return a + n + 1;
    if (*i + 1 >= argc) return nullptr;
    return argv[++*i];
}

bool echelle_valide(const char* texte, int* echelle)
{
    if (!texte || !*texte) return false;
    char* fin = nullptr;
    long v = std::strtol(texte, &fin, 10);
    // "3x" fails because fin stops on the x. A number too big for long comes back as the largest
    // or smallest long, which the range refuses.
    if (*fin != '\0' || v < 1 || v > ECHELLE_MAX) return false;
    *echelle = static_cast<int>(v);
    return true;
}

bool est_option(const char* a, const char* nom)
{
    size_t n = std::strlen(nom);
    // The character after the name decides: "--scale" and "--scale=2" match, "--scaled" does not.
    return std::strncmp(a, nom, n) == 0 && (a[n] == '\0' || a[n] == '=');
}

}  // namespace

const char* texte_aide()
{
    // Built on the first call and unchanged afterwards, so the returned pointer stays valid for
    // later callers.
    static std::string texte;
    if (texte.empty()) {
        texte = aide;
        texte.replace(texte.find("%PORT%"), 6, std::to_string(RESEAU_PORT_DEFAUT));
    }
    return texte.c_str();
}

Issue_arguments lit_arguments(int argc, char** argv, Choix_affichage* choix, std::string* message,
                              std::string* replay, Choix_reseau* reseau)
{
    Choix_reseau lu;
    *choix = {MODE_AUTO, 0};
    std::string fichier;
    bool plein_ecran = false, fenetre = false;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        // Returns at once: wrong words after it are not looked at, while one before it has already
        // ended in an error.
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) return ARGS_AIDE;
        if (std::strcmp(a, "--fullscreen") == 0) {
            plein_ecran = true;
        } else if (std::strcmp(a, "--window") == 0) {
            fenetre = true;
        } else if (est_option(a, "--scale")) {
            const char* v = valeur(argc, argv, &i, "--scale");
            if (!echelle_valide(v, &choix->echelle)) {
                *message = v ? std::string("catwing: --scale takes a whole number from 1 to 4, not '") + v + "'"
                             : std::string("catwing: --scale needs a number from 1 to 4");
                return ARGS_ERREUR;
            }
        } else if (est_option(a, "--replay")) {
            const char* v = valeur(argc, argv, &i, "--replay");
            if (!v || !*v) {
                *message = "catwing: --replay needs a replay file";
                return ARGS_ERREUR;
            }
            // When the option is repeated, the last file wins.
            fichier = v;
        } else if (est_option(a, "--host")) {
            lu.mode = RESEAU_HOTE;
            lu.port = RESEAU_PORT_DEFAUT;
            // the port is optional: a next word that is no option is it
            const char* v = a[6] == '=' ? a + 7 : i + 1 < argc && argv[i + 1][0] != '-' ? argv[++i] : nullptr;
            // 0: one the system picks, shown on the waiting screen
            if (v && std::strcmp(v, "0") == 0) lu.port = 0;
            else if (v && !lit_adresse(std::string("h:") + v, &lu.hote, &lu.port)) {
                *message = std::string("catwing: --host takes a port from 1 to 65535, not '") + v + "'";
                return ARGS_ERREUR;
            }
            // The port was read as the address "h:PORT" to reuse the parser; this drops the
            // made-up host, and one left by an earlier --join.
            lu.hote.clear();
        } else if (est_option(a, "--join")) {
            const char* v = valeur(argc, argv, &i, "--join");
            // --host and --join share one mode, so the later of the two decides.
            lu.mode = RESEAU_INVITE;
            if (!v || !lit_adresse(v, &lu.hote, &lu.port)) {
                *message = v ? std::string("catwing: --join takes HOST or HOST:PORT, not '") + v + "'"
                             : std::string("catwing: --join needs the host's address");
                return ARGS_ERREUR;
            }
        } else {
            *message = std::string("catwing: unknown option '") + a + "'";
            return ARGS_ERREUR;
        }
    }
    // A valid scale is at least 1, so any value above 0 means --scale was given.
    if (plein_ecran && (fenetre || choix->echelle > 0)) {
        *message = "catwing: --fullscreen goes with neither --window nor --scale";
        return ARGS_ERREUR;
    }
    if (lu.mode != RESEAU_AUCUN && !fichier.empty()) {
        *message = "catwing: --replay goes with neither --host nor --join";
        return ARGS_ERREUR;
    }
    if (replay) *replay = fichier;
    if (reseau) *reseau = lu;
    // --scale alone is enough to ask for a window; with none of the three options the mode stays
    // MODE_AUTO.
    if (plein_ecran) choix->mode = MODE_PLEIN_ECRAN;
    else if (fenetre || choix->echelle > 0) choix->mode = MODE_FENETRE;
    return ARGS_JOUE;
}
