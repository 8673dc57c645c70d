/*
 * Ties replay files to the places of a high-score table by comparing the score and name stored in
 * each file with those of the entry. Reading one replay hands it over only when both agree.
 * Keeping a new one takes the lock, reads the table and its files back from disk, works out which
 * file belongs to which place, then renames, deletes and finally writes, so the new replay lands
 * on a place already cleared.
 */
#include "game/entry_replays.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/messages.h"
#include "shell/replace_file.h"
#include "shell/replay_file.h"
#include "textfct/hiscores.h"

namespace {

bool de_l_entree(const Replay& r, int32_t score, const char* nom)
{
    // the table keeps a score beyond its field at the field's largest
    const int32_t borne = r.score > INT32_MAX ? INT32_MAX : static_cast<int32_t>(r.score);
    return borne == score && std::strncmp(r.nom, nom, HISCORE_NOM) == 0;
}

// Places count from 0 here but from 1 in the file names: place 0 is read from the file of rank 1.
bool lit_place(const char* table, int i, Replay* r)
{
    std::string why;
    return lit_replay(fichier_replay_entree(table, i + 1).c_str(), r, &why);
}

void deplace(const char* table, int de, int vers)
{
    const std::string a = fichier_replay_entree(table, de + 1), b = fichier_replay_entree(table, vers + 1);
    if (std::rename(a.c_str(), b.c_str()) != 0) signale_fichier(a.c_str(), std::strerror(errno));
}

}  // namespace

bool lit_replay_entree(const HISCORE_LIST* t, int i, Replay* r)
{
    // Read into a local first, so r stays untouched when the file is unreadable or belongs to
    // another entry.
    Replay lu;
    if (i < 0 || i >= NB_HISCORES || !t->fichier[0] || !lit_place(t->fichier, i, &lu) ||
        !de_l_entree(lu, t->score[i], t->nom[i]))
        return false;
    *r = std::move(lu);
    return true;
}

void garde_replay_entree(const char* table, const Replay& r, int32_t score, const char* nom)
{
    const int verrou = prend_verrou(table);
    if (verrou < 0) {
        signale_fichier(table, "the players' folder is held: the entry's replay is not kept");
        return;
    }
    HISCORE_LIST* disque = new HISCORE_LIST();
    if (!lit_table(table, disque)) {
        signale_fichier(table, "the table cannot be read back: the entry's replay is not kept");
        delete disque;
        rend_verrou(verrou);
        return;
    }
    // Where the replay of each place comes from: entries only go down the
    // table, so the file of place k is at k or above it.
    Replay fichiers[NB_HISCORES];
    bool lisible[NB_HISCORES];
    for (int j = 0; j < NB_HISCORES; j++) {
        lisible[j] = lit_place(table, j, &fichiers[j]);
        // Only the score and name serve the matching below, so the bulk of each replay is dropped
        // at once.
        fichiers[j].segments.clear();
    }
    int source[NB_HISCORES];
    bool prise[NB_HISCORES] = {};
    // With a new entry at place 2, place 4 finds its file at 3, place 3 at 2, and place 2 finds
    // none. prise keeps two identical entries from claiming the same file.
    for (int k = NB_HISCORES - 1; k >= 0; k--) {
        source[k] = -1;
        for (int j = k; j >= 0 && source[k] < 0; j--) {
            if (lisible[j] && !prise[j] && de_l_entree(fichiers[j], disque->score[k], disque->nom[k])) {
                source[k] = j;
                prise[j] = true;
            }
        }
    }
    // Stays -1 when no unmatched place holds this score and name; nothing is written then.
    int nouvelle = -1;
    for (int k = 0; k < NB_HISCORES && nouvelle < 0; k++)
        if (source[k] < 0 && disque->score[k] == score && std::strncmp(disque->nom[k], nom, HISCORE_NOM) == 0)
            nouvelle = k;
    // from the bottom up, so that a file moves only over one that has gone
    // or is no entry's
    for (int k = NB_HISCORES - 1; k >= 0; k--)
        if (source[k] >= 0 && source[k] != k) deplace(table, source[k], k);
    for (int k = 0; k < NB_HISCORES; k++) {
        if (source[k] >= 0) continue;
        const std::string f = fichier_replay_entree(table, k + 1);
        // ENOENT is expected here: the file may just have moved down.
        if (std::remove(f.c_str()) != 0 && errno != ENOENT) signale_fichier(f.c_str(), std::strerror(errno));
    }
    if (nouvelle >= 0) {
        Replay garde = r;
        std::memset(garde.nom, 0, sizeof garde.nom);
        std::strncpy(garde.nom, nom, HISCORE_NOM - 1);
        const std::string f = fichier_replay_entree(table, nouvelle + 1);
        if (!ecrit_replay(f.c_str(), garde)) signale_fichier(f.c_str(), std::strerror(errno));
    }
    delete disque;
    rend_verrou(verrou);
}
