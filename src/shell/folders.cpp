/*
 * Settles the working folder, then the paths of the player's files. entre_dossier_jeu has to come
 * first, because the relative paths used afterwards resolve in the folder it enters.
 * prepare_fichiers_joueurs then keeps files/ or points the shared path strings at a per-user
 * folder, and the fichier_ getters answer from those strings.
 */
#include "shell/folders.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "shell/options_file.h"
#include "shell/replace_file.h"

namespace {

constexpr const char* NOM_SETTINGS = "settings.sgd";
constexpr const char* NOM_JOYSTICK = "joydata.cfg";
constexpr const char* NOM_MANETTES = "pads.cfg";
constexpr const char* NOM_HISCORES = "datas.sdt";
constexpr const char* NOM_CHOIX = "options.cfg";
constexpr const char* DOSSIER_JEU = "files";
constexpr const char* REPLAY_DERNIER = "replays/last.cwr";

constexpr const char* data_folders[] = {"Datas", "stages", "sons", "files"};

// These paths change together in place_fichiers_joueurs, so that they name one folder.
std::string settings = SETTINGS_FILE;
std::string joystick = JOYSTICK_FILE;
std::string manettes = PADS_FILE;
std::string hiscores = HISCORE_FILE;
std::string choix = OPTIONS_FILE;
std::string dossier_joueurs = "./files";
bool gardes = true;

// stat follows symbolic links, so a link to a folder counts as one.
bool est_dossier(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool absolu(const char* path) { return path && path[0] == '/'; }

// The default table beside the game, copied on the first start only: an
// existing table holds the players' scores.
void seme_table(const std::string& folder)
{
    std::string table = folder + "/" + NOM_HISCORES;
    if (access(table.c_str(), F_OK) == 0) return;
    std::FILE* in = std::fopen(HISCORE_FILE, "rb");
    if (!in) return;
    std::vector<char> bytes;
    char bloc[4096];
    size_t n;
    while ((n = std::fread(bloc, 1, sizeof bloc, in)) > 0) bytes.insert(bytes.end(), bloc, bloc + n);
    // fread returns 0 both at the end and on an error. A table cut short by an error must not be
    // written: the next start would find the file there and never seed it again.
    const bool lu = !std::ferror(in);
    std::fclose(in);
    if (lu) remplace_fichier(table.c_str(), bytes.data(), bytes.size());
}

}  // namespace

// mkdir -p: every missing folder of the path.
bool cree_dossiers(const std::string& path)
{
    // The search starts at 1 so that the leading slash of an absolute path does not give an empty
    // part: /home/a/b makes /home, /home/a, then /home/a/b. The last part is the whole path, when
    // find gives npos.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // EEXIST also comes back for a plain file of that name, so the result is checked to be a
    // folder.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool entre_dossier_jeu(const char* argv0, std::string* why, bool* installe)
{
    char exe[PATH_MAX];
    // readlink writes no terminating null; one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string folder;
    if (n > 0) {
        exe[n] = '\0';
        folder = exe;
    } else if (argv0) {
        folder = argv0;
    }
    // The binary's name is cut off: /opt/jeu/bin gives /opt/jeu, /bin keeps the root slash, and a
    // name without a slash gives the current folder.
    size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? "." : folder.substr(0, slash == 0 ? 1 : slash);
    // an installed binary finds its data in the share folder of its prefix
    std::string shared = folder + "/" CATWING_DONNEES_DEPUIS_BIN;
    // Data beside the binary wins over the share folder, so a build run in place uses its own.
    bool from_share = !est_dossier(folder + "/Datas") && est_dossier(shared + "/Datas");
    if (from_share) folder = shared;
    if (installe) *installe = from_share;
    if (chdir(folder.c_str()) != 0) {
        *why = "Catwing cannot enter its folder " + folder;
        return false;
    }
    // The names are relative and so are looked up in the folder just entered.
    for (const char* sub : data_folders) {
        if (!est_dossier(sub)) {
            *why = "Catwing cannot find its data folder " + folder + "/" + sub +
                   " (Datas/, stages/, sons/ and files/ belong beside the game binary)";
            return false;
        }
    }
    return true;
}

std::string dossier_donnees_joueur(const char* xdg_data_home, const char* home)
{
    if (absolu(xdg_data_home)) return std::string(xdg_data_home) + "/catwing";
    // A relative or unset home is replaced by the one in the password database, which may have no
    // entry for this user.
    if (!absolu(home)) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (absolu(home)) return std::string(home) + "/.local/share/catwing";
    return "";
}

void place_fichiers_joueurs(const std::string& folder)
{
    settings = folder + "/" + NOM_SETTINGS;
    joystick = folder + "/" + NOM_JOYSTICK;
    manettes = folder + "/" + NOM_MANETTES;
    hiscores = folder + "/" + NOM_HISCORES;
    choix = folder + "/" + NOM_CHOIX;
    dossier_joueurs = folder;
}

bool prepare_fichiers_joueurs(bool installe, std::string* why)
{
    // The access test fails for an absent files/ as well as for a read-only one; both lead to the
    // player's folder.
    if (!installe && access(DOSSIER_JEU, W_OK) == 0) {
        place_fichiers_joueurs(std::string("./") + DOSSIER_JEU);
        return true;
    }
    std::string folder = dossier_donnees_joueur(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const bool fait = !folder.empty() && cree_dossiers(folder) && access(folder.c_str(), W_OK) == 0;
    // The path strings are left as they were, so reads still go to the game folder while gardes
    // tells the writers to skip. The error text is taken first, since building the message could
    // change errno.
    if (!fait) {
        // the game folder's files then give the defaults; nothing is written
        const std::string cause = std::strerror(errno);
        *why = "Nothing will be saved: Catwing cannot make the folder for the players' files " +
               (folder.empty() ? std::string("(no home folder)") : folder + " (" + cause + ")");
        gardes = false;
        return false;
    }
    gardes = true;
    place_fichiers_joueurs(folder);
    seme_table(folder);
    return true;
}

bool fichiers_joueurs_gardes() { return gardes; }

// The pointer belongs to the shared string: a later place_fichiers_joueurs can invalidate it, so
// ask again rather than keep it.
const char* fichier_settings() { return settings.c_str(); }
const char* fichier_joystick() { return joystick.c_str(); }
const char* fichier_manettes() { return manettes.c_str(); }
const char* fichier_hiscores() { return hiscores.c_str(); }
const char* fichier_choix() { return choix.c_str(); }

std::string table_de_difficulte(const std::string& table_normale, int difficulte)
{
    // Indexed by the difficulty. The assertion checks the count only, so the order has to follow
    // the difficulty values.
    constexpr const char* suffixes[] = {"_easy", "", "_hard"};
    static_assert(sizeof suffixes / sizeof suffixes[0] == NB_DIFFICULTES, "one a difficulty");
    if (difficulte < 0 || difficulte >= NB_DIFFICULTES) difficulte = NORMAL;
    const size_t slash = table_normale.rfind('/');
    size_t point = table_normale.rfind('.');
    // A dot before the last slash belongs to a folder, as in ./files/datas, and the suffix then
    // goes at the end. With ./files/datas.sdt and index 2 the result is ./files/datas_hard.sdt.
    if (point == std::string::npos || (slash != std::string::npos && point < slash)) point = table_normale.size();
    return table_normale.substr(0, point) + suffixes[difficulte] + table_normale.substr(point);
}

std::string fichier_hiscores_de(int difficulte) { return table_de_difficulte(hiscores, difficulte); }

std::string dossier_captures_pour(const char* xdg_pictures_dir, const std::string& xdg_user_dir, const char* home)
{
    if (absolu(xdg_pictures_dir)) return std::string(xdg_pictures_dir) + "/Catwing";
    // xdg-user-dir answers the home folder itself when no pictures folder is set
    if (absolu(xdg_user_dir.c_str()) && !(home && xdg_user_dir == home)) return xdg_user_dir + "/Catwing";
    if (absolu(home)) return std::string(home) + "/Pictures/Catwing";
    return "";
}

std::string dossier_captures()
{
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    std::string reponse;
    if (!absolu(xdg))
        if (std::FILE* p = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
            char ligne[PATH_MAX];
            // Without the tool the shell's complaint is discarded and reponse stays empty, which
            // leads to the Pictures folder under home. The newline has to go before the answer is
            // compared with home.
            if (std::fgets(ligne, sizeof ligne, p)) reponse = ligne;
            pclose(p);
            while (!reponse.empty() && reponse.back() == '\n') reponse.pop_back();
        }
    return dossier_captures_pour(xdg, reponse, std::getenv("HOME"));
}
// Only the path is built here; the replays folder is not created.
std::string fichier_replay_dernier() { return dossier_joueurs + "/" + REPLAY_DERNIER; }
