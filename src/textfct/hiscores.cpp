#include "textfct/hiscores.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "shell/folders.h"
#include "shell/messages.h"
#include "shell/regular_file.h"
#include "shell/bytes.h"
#include "shell/replace_file.h"

HISCORE_LIST* Hs_list = nullptr;

namespace {

constexpr const char* default_names[NB_HISCORES] = {
    "MISTY", "TIGER", "SOOTY", "PIXEL", "COMET", "BUBBLE", "ZIGZAG", "SHADOW", "KITTY", "TOM"};

constexpr int TAILLE_ENREG_HISCORE = HISCORE_NOM + 4;
constexpr int TAILLE_TABLE = TAILLE_ENREG_HISCORE * NB_HISCORES;
constexpr int CAR_NOM_MIN = 32;    // space
constexpr int CAR_NOM_MAX = 126;

bool nom_valide(const char* nom)
{
    const char* fin = static_cast<const char*>(std::memchr(nom, '\0', HISCORE_NOM));
    if (!fin) return false;
    for (const char* c = nom; c < fin; c++)
        if (*c < CAR_NOM_MIN || *c > CAR_NOM_MAX) return false;
    return true;
}

constexpr int NB_ECARTEES = 5;  // damaged tables kept beside: .bad, .bad.1 ... .bad.4

// Why the file of the table in use must not be written (a table there that
// cannot be read, or a damaged one that could not be set aside); empty when
// it may.
std::string garde;

// The entries this run added that are not on disk yet: a save merges them
// into whatever another copy of the game wrote meanwhile.
struct Entree {
    char nom[HISCORE_NOM];
    int32_t score;
};
std::vector<Entree> nouvelles;
Entree derniere;
bool derniere_gardee = false;

// The table as its file holds it.
void octets_de_la_table(const HISCORE_LIST* t, unsigned char* table)
{
    for (int i = 0; i < NB_HISCORES; i++) {
        std::memcpy(table + TAILLE_ENREG_HISCORE * i, t->nom[i], HISCORE_NOM);
        ecrit_le32(table + TAILLE_ENREG_HISCORE * i + HISCORE_NOM, static_cast<uint32_t>(t->score[i]));
    }
}

bool valide(const HISCORE_LIST* t)
{
    unsigned char table[TAILLE_TABLE];
    octets_de_la_table(t, table);
    return table_valide(table, NB_HISCORES);
}

void remplit_par_defaut(HISCORE_LIST* t)
{
    for (int i = 0; i < NB_HISCORES; i++) {
        std::memset(t->nom[i], 0, HISCORE_NOM);
        std::snprintf(t->nom[i], HISCORE_NOM, "%s", default_names[i]);
        t->score[i] = 10000 - 500 * i;
    }
}

enum Lecture { LUE, ABSENTE, ILLISIBLE };

// The file's records over t's: a short file leaves the following places as they were.
Lecture lit_fichier(const char* path, HISCORE_LIST* t, std::string* why)
{
    // a folder, a FIFO or a device in its place is a table that cannot be read
    errno = 0;
    FILE* f = ouvre_fichier_regulier(path, FICHIER_TABLE, why);
    if (!f) {
        if (errno) *why = std::strerror(errno);
        return errno == ENOENT ? ABSENTE : ILLISIBLE;
    }
    unsigned char bytes[TAILLE_TABLE];
    int nb = static_cast<int>(std::fread(bytes, 1, sizeof bytes, f)) / TAILLE_ENREG_HISCORE;
    const int err = errno;
    const bool erreur = std::ferror(f);
    std::fclose(f);
    if (erreur) {
        *why = std::strerror(err);
        return ILLISIBLE;
    }
    for (int i = 0; i < nb; i++) {
        std::memcpy(t->nom[i], bytes + TAILLE_ENREG_HISCORE * i, HISCORE_NOM);
        t->score[i] = static_cast<int32_t>(lit_le32(bytes + TAILLE_ENREG_HISCORE * i + HISCORE_NOM));
    }
    return LUE;
}

std::string nom_ecartee(const std::string& target, int k)
{
    return target + ".bad" + (k == 0 ? std::string() : "." + std::to_string(k));
}

// The first free name of the history, or the oldest one dropped for the newest.
std::string place_ecartee(const std::string& target)
{
    struct stat st;
    for (int k = 0; k < NB_ECARTEES; k++)
        if (lstat(nom_ecartee(target, k).c_str(), &st) != 0 && errno == ENOENT) return nom_ecartee(target, k);
    std::remove(nom_ecartee(target, 0).c_str());
    for (int k = 1; k < NB_ECARTEES; k++)
        std::rename(nom_ecartee(target, k).c_str(), nom_ecartee(target, k - 1).c_str());
    return nom_ecartee(target, NB_ECARTEES - 1);
}

// A damaged table is kept beside for whoever wants it back, never over an
// older one, and the defaults take its place (written at exit); one that
// cannot be set aside stays where it is, and nothing is written over it.
void ecarte_fichier(const char* path)
{
    signale_fichier(path, "damaged high-score table: the default table is used");
    init_hiscore_list(path);
    const int verrou = prend_verrou(path);
    int err = errno;
    const std::string target = cible_fichier(path);
    const std::string bad = verrou < 0 ? target + ".bad" : place_ecartee(target);
    if (verrou >= 0 && std::rename(target.c_str(), bad.c_str()) == 0) {
        signale_fichier(path, ("set aside as " + bad).c_str());
    } else if (verrou < 0 || (err = errno) != ENOENT) {
        // no file left means another copy of the game set it aside first
        garde = std::string("a damaged table that could not be set aside as ") + bad + " (" +
                std::strerror(err) + ")";
        signale_fichier(path, ("left where it is: " + garde).c_str());
    }
    rend_verrou(verrou);
}

}  // namespace

bool table_valide(const unsigned char* bytes, int nb_records)
{
    for (int i = 0; i < nb_records; i++)
        if (!nom_valide(reinterpret_cast<const char*>(bytes + TAILLE_ENREG_HISCORE * i))) return false;
    return true;
}

void set_hiscore_list()
{
    if (!Hs_list) return;
    for (int i = 0; i < NB_HISCORES; i++) Hs_list->score[i] = 10000 - 500 * i;
}

int place_dans_table(const HISCORE_LIST* t, long score)
{
    for (int i = 0; i < NB_HISCORES; i++)
        if (t->score[i] < score) return i;
    return -1;
}

void insere_dans_table(HISCORE_LIST* t, int i, int32_t score, const char* nom)
{
    for (int j = NB_HISCORES - 2; j >= i; j--) {
        std::memcpy(t->nom[j + 1], t->nom[j], HISCORE_NOM);
        t->score[j + 1] = t->score[j];
    }
    t->score[i] = score;
    std::memset(t->nom[i], 0, HISCORE_NOM);
    std::strncpy(t->nom[i], nom, HISCORE_NOM - 1);
}

void retient_entree(int i)
{
    if (!Hs_list || i < 0 || i >= NB_HISCORES) return;
    Entree e;
    std::memcpy(e.nom, Hs_list->nom[i], HISCORE_NOM);
    e.score = Hs_list->score[i];
    nouvelles.push_back(e);
    derniere = e;
    derniere_gardee = true;
}

bool prend_derniere_entree(int32_t* score, char nom[HISCORE_NOM])
{
    if (!derniere_gardee) return false;
    derniere_gardee = false;
    *score = derniere.score;
    std::memcpy(nom, derniere.nom, HISCORE_NOM);
    return true;
}

bool lit_table(const char* path, HISCORE_LIST* t)
{
    remplit_par_defaut(t);
    std::string why;
    return lit_fichier(path, t, &why) == LUE && valide(t);
}

namespace {
bool chemin_tient(const char* path) { return std::strlen(path) < HISCORE_FICHIER; }
}  // namespace

void init_hiscore_list(const char* path)
{
    if (!Hs_list) Hs_list = new HISCORE_LIST();
    // a path cut to the field would name another file: no path at all then
    std::memset(Hs_list->fichier, 0, sizeof Hs_list->fichier);
    if (chemin_tient(path)) std::memcpy(Hs_list->fichier, path, std::strlen(path));
    remplit_par_defaut(Hs_list);
    garde.clear();
    nouvelles.clear();
    derniere_gardee = false;
}

void open_hiscore_list(const char* path)
{
    init_hiscore_list(path);
    std::string why = "path too long";
    const Lecture lu = chemin_tient(path) ? lit_fichier(path, Hs_list, &why) : ABSENTE;
    if (lu == ILLISIBLE) {
        // another user's file, a folder in its place: the players' scores may be in it
        garde = "a table that cannot be read (" + why + ")";
        signale_fichier(path, ("cannot be read (" + why + "): the default table is used, and nothing is saved over it").c_str());
        message_attente("Hi-score liste illisible : elle ne sera pas r\xe9\xe9" "crite !", 50, 50, couleur_message());
        return;
    }
    if (lu == ABSENTE) {
        signale_fichier(path, why.c_str());
        message_attente("Pas de lecture de la hi-score liste !", 50, 50, couleur_message());
        return;
    }
    if (!valide(Hs_list)) ecarte_fichier(path);
}

namespace {

// Under the lock: the table on disk again, with this run's entries put in by
// the game's rule, written and taken as the table in use. False with why.
bool ecrit_fusion(const char* path, std::string* why)
{
    HISCORE_LIST* disque = new HISCORE_LIST();
    remplit_par_defaut(disque);
    const Lecture lu = lit_fichier(path, disque, why);
    bool ok = false;
    if (lu == ILLISIBLE) {
        *why = "the table there cannot be read now (" + *why + "): left as it was";
    } else if (lu == LUE && !valide(disque)) {
        *why = "the table there is damaged now: left as it was";
    } else {
        if (lu == LUE) {
            for (const Entree& e : nouvelles) {
                const int i = place_dans_table(disque, e.score);
                if (i >= 0) insere_dans_table(disque, i, e.score, e.nom);
            }
            std::memcpy(Hs_list->nom, disque->nom, sizeof disque->nom);
            std::memcpy(Hs_list->score, disque->score, sizeof disque->score);
        }
        unsigned char table[TAILLE_TABLE];
        octets_de_la_table(Hs_list, table);
        ok = remplace_fichier(path, table, sizeof table);
        *why = ok ? "" : std::strerror(errno);
        if (ok) nouvelles.clear();
    }
    delete disque;
    return ok;
}

}  // namespace

void save_hiscore_list()
{
    if (!Hs_list || !fichiers_joueurs_gardes()) return;
    const char* path = Hs_list->fichier;
    if (!path[0]) {
        signale_fichier("high-score table", std::strerror(ENOENT));
        message_attente("Pas d'ecriture de la hi-score liste !", 50, 50, couleur_message());
        return;
    }
    if (!garde.empty()) {
        signale_fichier(path, ("not saved, " + garde + " is kept").c_str());
        return;
    }
    std::string why;
    const int verrou = prend_verrou(path);
    if (verrou < 0)
        why = errno == EWOULDBLOCK ? "another copy of the game holds the players' folder: not saved"
                                   : std::string("no lock of the players' folder: ") + std::strerror(errno);
    else if (!ecrit_fusion(path, &why))
        why.insert(0, "not saved: ");
    rend_verrou(verrou);
    if (why.empty()) return;
    signale_fichier(path, why.c_str());
    message_attente("Pas d'ecriture de la hi-score liste !", 50, 50, couleur_message());
}

void close_hiscore_list()
{
    delete Hs_list;
    Hs_list = nullptr;
}

void change_hiscore_list(const char* path)
{
    if (Hs_list && std::strcmp(Hs_list->fichier, path) == 0) return;
    if (Hs_list && !nouvelles.empty()) save_hiscore_list();
    struct stat st;
    if (lstat(path, &st) != 0 && errno == ENOENT) init_hiscore_list(path);
    else open_hiscore_list(path);
}

int get_top_score() { return Hs_list ? Hs_list->score[0] : 0; }
