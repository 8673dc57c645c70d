#include "textfct/hiscores.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "shell/messages.h"
#include "shell/octets.h"

HISCORE_LIST* Hs_list = nullptr;

namespace {

constexpr const char* default_names[NB_HISCORES] = {
    "MISTY", "TIGER", "SOOTY", "PIXEL", "COMET", "BUBBLE", "ZIGZAG", "SHADOW", "KITTY", "TOM"};

constexpr int RECORD_SIZE = HISCORE_NOM + 4;

}  // namespace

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
    FILE* f = chemin_tient(path) ? std::fopen(path, "rb") : nullptr;
    if (!f) {
        message_attente("Pas de lecture de la hi-score liste !", 50, 50, 4);
        return;
    }
    unsigned char record[RECORD_SIZE];
    // a short file leaves the following places at their defaults
    for (int i = 0; i < NB_HISCORES && std::fread(record, 1, RECORD_SIZE, f) == RECORD_SIZE; i++) {
        std::memcpy(Hs_list->nom[i], record, HISCORE_NOM);
        Hs_list->nom[i][HISCORE_NOM - 1] = '\0';
        Hs_list->score[i] = static_cast<int32_t>(lit_le32(record + HISCORE_NOM));
    }
    std::fclose(f);
}

void save_hiscore_list()
{
    if (!Hs_list) return;
    std::string fresh = std::string(Hs_list->fichier) + ".new";
    FILE* f = Hs_list->fichier[0] ? std::fopen(fresh.c_str(), "wb") : nullptr;
    bool ok = f != nullptr;
    for (int i = 0; ok && i < NB_HISCORES; i++) {
        unsigned char record[RECORD_SIZE];
        std::memcpy(record, Hs_list->nom[i], HISCORE_NOM);
        ecrit_le32(record + HISCORE_NOM, static_cast<uint32_t>(Hs_list->score[i]));
        ok = std::fwrite(record, 1, RECORD_SIZE, f) == RECORD_SIZE;
    }
    // on the disk before it replaces the old table
    if (ok) ok = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    if (f && std::fclose(f) != 0) ok = false;
    if (ok) ok = std::rename(fresh.c_str(), Hs_list->fichier) == 0;
    if (!ok) {
        if (f) std::remove(fresh.c_str());
        message_attente("Pas d'ecriture de la hi-score liste !", 50, 50, 4);
    }
}

void close_hiscore_list()
{
    delete Hs_list;
    Hs_list = nullptr;
}

int get_top_score() { return Hs_list ? Hs_list->score[0] : 0; }
