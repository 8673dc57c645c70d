// The replays the high-score table's entries keep beside it: an entry keeps
// its game's file, the files below a new entry move down with their entries,
// one pushed off the table loses its file, and only a file that matches the
// table's entry at its place counts as that entry's replay.
#include "game/entry_replays.h"
#include "shell/replay_file.h"
#include "textfct/hiscores.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>

namespace {

constexpr const char* TABLE = "players/datas.sdt";

Replay game_of(int32_t score, uint32_t seed)
{
    Replay r;
    r.graine = seed;
    r.score = static_cast<uint32_t>(score);
    r.segments.push_back(Replay_segment{1, 1, seed, {1, 2, 3}});
    return r;
}

// A game's end: the score enters the table as the name screen puts it
// there, the table is saved, then the entry keeps its replay.
void enter(int32_t score, const char* name)
{
    const int i = place_dans_table(Hs_list, score);
    ASSERT_GE(i, 0);
    insere_dans_table(Hs_list, i, score, name);
    retient_entree(i);
    save_hiscore_list();
    garde_replay_entree(TABLE, game_of(score, static_cast<uint32_t>(score)), score, name);
}

// The first letter of the entry whose replay each place shows, '.' for none;
// the file must be that entry's game.
std::string marks()
{
    std::string m;
    for (int i = 0; i < NB_HISCORES; i++) {
        Replay r;
        const bool marked = lit_replay_entree(Hs_list, i, &r);
        if (marked) {
            EXPECT_EQ(r.graine, static_cast<uint32_t>(Hs_list->score[i])) << "place " << i;
        }
        m += marked ? r.nom[0] : '.';
    }
    return m;
}

std::set<std::string> files_in(const char* folder)
{
    std::set<std::string> names;
    if (DIR* d = opendir(folder)) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

void copy_file(const std::string& from, const std::string& to)
{
    Replay r;
    std::string why;
    ASSERT_TRUE(lit_replay(from.c_str(), &r, &why)) << why;
    ASSERT_TRUE(ecrit_replay(to.c_str(), r));
}

class EntryReplays : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::system("rm -rf players");
        mkdir("players", 0755);
        init_hiscore_list(TABLE);   // MISTY 10000, TIGER 9500 ... TOM 5500
        save_hiscore_list();
    }
    void TearDown() override { close_hiscore_list(); }
};

TEST_F(EntryReplays, TheFilesFollowTheirEntriesDownAndOffTheTable)
{
    struct Step {
        int32_t score;
        const char* name;
        const char* marks;
    } steps[] = {
        {9700, "ANN", ".A........"},
        {20000, "BOB", "B.A......."},
        {7000, "CID", "B.A......C"},   // after ZIGZAG's equal score
        {7600, "DAN", "B.A....D.."},   // CID is pushed off
        {30000, "EVE", "EB.A....D."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        enter(s.score, s.name);
        EXPECT_EQ(marks(), s.marks);
    }
    // the folder holds the entries' files and nothing else
    EXPECT_EQ(files_in("players/replays"),
              (std::set<std::string>{"datas-1.cwr", "datas-2.cwr", "datas-4.cwr", "datas-9.cwr"}));
}

TEST_F(EntryReplays, AFileThatIsNotItsEntrysIsNotMarked)
{
    enter(9700, "ANN");
    enter(9600, "BEA");
    ASSERT_EQ(marks(), ".AB.......");
    const std::string ann = fichier_replay_entree(TABLE, 2);
    struct Case {
        const char* what;
        int place;   // 1 to 10
        void (*make)(const std::string& ann, const std::string& file);
    } cases[] = {
        // a crash between two moves: ANN's file at the place below too
        {"another entry's file", 4, [](const std::string& a, const std::string& f) { copy_file(a, f); }},
        {"the name right, the score not", 1,
         [](const std::string&, const std::string& f) {
             Replay r = game_of(9999, 1);
             std::strcpy(r.nom, "MISTY");
             ASSERT_TRUE(ecrit_replay(f.c_str(), r));
         }},
        {"a game that entered no table", 5,
         [](const std::string&, const std::string& f) { ASSERT_TRUE(ecrit_replay(f.c_str(), game_of(9500, 1))); }},
        {"no replay", 6,
         [](const std::string&, const std::string& f) {
             std::FILE* out = std::fopen(f.c_str(), "wb");
             std::fputs("CWRP and then some", out);
             std::fclose(out);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(ann, fichier_replay_entree(TABLE, c.place));
        EXPECT_EQ(marks(), ".AB.......");
    }
    // the next entry's shift clears them away and keeps the true ones
    enter(50000, "CAL");
    EXPECT_EQ(marks(), "C.AB......");
    EXPECT_EQ(files_in("players/replays"), (std::set<std::string>{"datas-1.cwr", "datas-3.cwr", "datas-4.cwr"}));
}

TEST_F(EntryReplays, AFailedWriteCostsAConsoleLineAndKeepsTheTable)
{
    // a file where the replays' folder should be
    std::FILE* f = std::fopen("players/replays", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    ::testing::internal::CaptureStderr();
    enter(9700, "ANN");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("datas-2.cwr"), std::string::npos) << console;
    EXPECT_EQ(marks(), "..........");
    HISCORE_LIST on_disk;
    ASSERT_TRUE(lit_table(TABLE, &on_disk));
    EXPECT_STREQ(on_disk.nom[1], "ANN");
    EXPECT_EQ(on_disk.score[1], 9700);
}

}  // namespace
