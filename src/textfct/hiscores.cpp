#include "textfct/hiscores.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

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

// The table as its file holds it.
void octets_de_la_table(unsigned char* table)
{
    for (int i = 0; i < NB_HISCORES; i++) {
        std::memcpy(table + TAILLE_ENREG_HISCORE * i, Hs_list->nom[i], HISCORE_NOM);
        ecrit_le32(table + TAILLE_ENREG_HISCORE * i + HISCORE_NOM, static_cast<uint32_t>(Hs_list->score[i]));
    }
}

// A damaged table is kept beside for whoever wants it back, and the
// defaults take its place (written at exit).
void ecarte_fichier(const char* path, const char* why)
{
    signale_fichier(path, why);
    std::string bad = std::string(path) + ".bad";
    if (std::rename(path, bad.c_str()) != 0) signale_fichier(bad.c_str(), std::strerror(errno));
    init_hiscore_list(path);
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

namespace {
bool chemin_tient(const char* path) { return std::strlen(path) < HISCORE_FICHIER; }
}  // namespace

void init_hiscore_list(const char* path)
{
    if (!Hs_list) Hs_list = new HISCORE_LIST();
    // a path cut to the field would name another file: no path at all then
    std::memset(Hs_list->fichier, 0, sizeof Hs_list->fichier);
    if (chemin_tient(path)) std::memcpy(Hs_list->fichier, path, std::strlen(path));
    for (int i = 0; i < NB_HISCORES; i++)
        std::snprintf(Hs_list->nom[i], HISCORE_NOM, "%s", default_names[i]);
    set_hiscore_list();
}

void open_hiscore_list(const char* path)
{
    init_hiscore_list(path);
    std::string why = "path too long";
    FILE* f = chemin_tient(path) ? ouvre_fichier_regulier(path, FICHIER_TABLE, &why) : nullptr;
    if (!f) {
        signale_fichier(path, why.c_str());
        message_attente("Pas de lecture de la hi-score liste !", 50, 50, couleur_message());
        return;
    }
    unsigned char bytes[TAILLE_TABLE];
    int nb = static_cast<int>(std::fread(bytes, 1, sizeof bytes, f)) / TAILLE_ENREG_HISCORE;
    std::fclose(f);
    // a short file leaves the following places at their defaults
    for (int i = 0; i < nb; i++) {
        std::memcpy(Hs_list->nom[i], bytes + TAILLE_ENREG_HISCORE * i, HISCORE_NOM);
        Hs_list->score[i] = static_cast<int32_t>(lit_le32(bytes + TAILLE_ENREG_HISCORE * i + HISCORE_NOM));
    }
    unsigned char table[TAILLE_TABLE];
    octets_de_la_table(table);
    if (!table_valide(table, NB_HISCORES))
        ecarte_fichier(path, "damaged high-score table (kept as .bad, the default table used)");
}

void save_hiscore_list()
{
    if (!Hs_list || !fichiers_joueurs_gardes()) return;
    unsigned char table[TAILLE_TABLE];
    octets_de_la_table(table);
    const bool a_un_fichier = Hs_list->fichier[0] != '\0';
    if (a_un_fichier && remplace_fichier(Hs_list->fichier, table, sizeof table)) return;
    signale_fichier(a_un_fichier ? fichier_provisoire(Hs_list->fichier).c_str() : "high-score table",
                    std::strerror(a_un_fichier ? errno : ENOENT));
    message_attente("Pas d'ecriture de la hi-score liste !", 50, 50, couleur_message());
}

void close_hiscore_list()
{
    delete Hs_list;
    Hs_list = nullptr;
}

int get_top_score() { return Hs_list ? Hs_list->score[0] : 0; }
