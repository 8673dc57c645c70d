// The players' files against crashes, links, unreadable and damaged tables,
// and two copies of the game saving on one folder.
#include "allegro_env.h"
#include "shell/bytes.h"
#include "shell/folders.h"
#include "shell/replace_file.h"
#include "shell/settings.h"
#include "textfct/hiscores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Follows links, since stat does. A missing file, a directory or a file that cannot be opened all
// give an empty string, so callers can compare contents without handling errors.
std::string contents(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of the statement, so the bytes can be read back as
// soon as this returns. Through a link it writes the target.
void put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh folder of that name.
std::string folder(const std::string& name)
{
    // The name goes to the shell between single quotes, so it must not hold one itself. It is
    // relative to the current folder, and whatever it held before is deleted.
    std::string cmd = "rm -rf '" + name + "' && mkdir -p '" + name + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return name;
}

// The names in a folder but the lock of the players' folder, sorted.
std::vector<std::string> names_in(const std::string& dir)
{
    // A folder that cannot be opened gives an empty list. Sorting makes the result comparable, as
    // readdir promises no order.
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.' && std::strcmp(e->d_name, "catwing.lock") != 0) names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Entry {
    std::string name;
    int32_t score;
};

// A 250-byte table of those entries, the defaults' names after them.
std::string table_of(std::vector<Entry> entries)
{
    // Ten records of 25 bytes: the name from offset 0, the score as 32 little-endian bits at
    // offset 21. The zero fill ends the names, which must therefore have at most 20 characters.
    std::string bytes(250, '\0');
    for (int i = 0; i < 10; i++) {
        const int n = static_cast<int>(entries.size());
        // With two entries given, place 2 gets the name D0 and the score 98. With none, the table
        // runs from D0 at 100 down to D9 at 91.
        Entry e = i < n ? entries[i] : Entry{"D" + std::to_string(i - n), 100 - i};
        std::memcpy(&bytes[25 * i], e.name.c_str(), e.name.size());
        ecrit_le32(reinterpret_cast<unsigned char*>(&bytes[25 * i + 21]), static_cast<uint32_t>(e.score));
    }
    return bytes;
}

std::vector<Entry> entries_of(const std::string& bytes)
{
    std::vector<Entry> entries;
    // A last record shorter than 25 bytes is left out, so an empty or missing file gives no
    // entries.
    for (size_t i = 0; i + 25 <= bytes.size(); i += 25)
        entries.push_back({std::string(bytes.c_str() + i), static_cast<int32_t>(lit_le32(reinterpret_cast<const unsigned char*>(bytes.data() + i + 21)))});
    return entries;
}

bool holds(const std::string& path, const std::string& name)
{
    for (const Entry& e : entries_of(contents(path)))
        if (e.name == name) return true;
    return false;
}

// What a player's entry does: the name at its place, noted, saved.
void enter(const char* name, int32_t score)
{
    // A negative place means that the score does not enter the table; the helper then fails and
    // returns before anything is inserted or saved.
    int i = place_dans_table(Hs_list, score);
    ASSERT_GE(i, 0) << name;
    insere_dans_table(Hs_list, i, score, name);
    // Called after the insertion, because i is the entry's place in Hs_list as it now stands.
    retient_entree(i);
    save_hiscore_list();
}

bool table_sound(const std::string& path)
{
    std::string bytes = contents(path);
    // The size is tested first, so that table_valide never reads ten records out of a shorter
    // file.
    return bytes.size() == 250 && table_valide(reinterpret_cast<const unsigned char*>(bytes.data()), 10);
}

}  // namespace

TEST(ReplaceFile, TheTargetOfALinkIsReplacedAndNoTemporaryFileStays)
{
    struct Case {
        const char* what;
        void (*make)();       // in folder "r", where "r/f" is written
        const char* target;   // the file that must hold the new bytes
        bool written;
    } cases[] = {
        {"no file yet", [] {}, "r/f", true},
        {"a plain file", [] { put("r/f", "old"); }, "r/f", true},
        {"a link beside it", [] { put("r/real", "old"); symlink("real", "r/f"); }, "r/real", true},
        {"a link to another folder", [] { mkdir("r/sub", 0755); put("r/sub/real", "old"); symlink("sub/real", "r/f"); }, "r/sub/real", true},
        {"a chain of links", [] { put("r/c", "old"); symlink("c", "r/b"); symlink("b", "r/f"); }, "r/c", true},
        {"a link to no file yet", [] { symlink("later", "r/f"); }, "r/later", true},
        {"a directory in its place", [] { mkdir("r/f", 0755); }, "r/f", false},
    };
    for (const Case& c : cases) {
        folder("r");
        c.make();
        // Listed after the case has been set up, so that only names added by the replacement
        // itself show as a difference.
        const std::vector<std::string> before = names_in("r");
        // Cleared so that the EISDIR expected below can only come from this call and not from an
        // earlier one.
        errno = 0;
        EXPECT_EQ(remplace_fichier("r/f", "new bytes", 9), c.written) << c.what;
        if (c.written) {
            EXPECT_EQ(contents(c.target), "new bytes") << c.what;
        } else {
            EXPECT_EQ(errno, EISDIR) << c.what;
        }
        // the link stays a link, and nothing but the target is added
        std::vector<std::string> after = names_in("r");
        std::vector<std::string> expected = before;
        const std::string target_name = std::string(c.target).substr(2);
        // A new name is expected only when the target lies directly in "r" and was not there:
        // "r/later" adds "later". For "r/sub/real" nothing is added, as names_in does not go down
        // into folders.
        if (c.written && target_name.find('/') == std::string::npos && !std::count(before.begin(), before.end(), target_name))
            expected.push_back(target_name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(after, expected) << c.what;
    }
    // the file keeps its mode
    folder("r");
    put("r/f", "old");
    chmod("r/f", 0640);
    ASSERT_TRUE(remplace_fichier("r/f", "x", 1));
    struct stat st;
    ASSERT_EQ(stat("r/f", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(ReplaceFile, TwoWritersAtOnceNeverLeaveAShortOrMissingFile)
{
    folder("w");
    // Each version is one letter repeated 4000 times, so a short file or a mixture equals neither.
    const std::string a(4000, 'a'), b(4000, 'b');
    put("w/f", a);
    pid_t writers[2];
    for (int k = 0; k < 2; k++) {
        writers[k] = fork();
        ASSERT_GE(writers[k], 0);
        if (writers[k] == 0) {
            bool ok = true;
            // The call stands before "&& ok", so one failed replacement does not cut the remaining
            // ones short.
            for (int i = 0; i < 300; i++) ok = remplace_fichier("w/f", (k ? b : a).data(), 4000) && ok;
            // _exit leaves the child without running the exit handlers or flushing the buffers it
            // inherited from the test program.
            _exit(ok ? 0 : 1);
        }
    }
    int seen_bad = 0;
    for (int alive = 2; alive > 0;) {
        std::string now = contents("w/f");
        if (now != a && now != b) seen_bad++;
        alive = 0;
        // With WNOHANG, waitpid gives 0 only for a child still running, then its pid once, then
        // -1. The sum thus counts the writers at work, and reading goes on until both are gone.
        for (pid_t w : writers) alive += waitpid(w, nullptr, WNOHANG) == 0;
    }
    for (pid_t w : writers) waitpid(w, nullptr, 0);
    EXPECT_EQ(seen_bad, 0) << "a reader found the file short, mixed or missing";
    EXPECT_EQ(names_in("w"), std::vector<std::string>{"f"});
}

TEST(ReplaceFile, TheLockIsHeldByOneHolderAtATime)
{
    folder("l");
    int first = prend_verrou("l/f");
    ASSERT_GE(first, 0);
    auto t0 = std::chrono::steady_clock::now();
    // The lock is refused even to the process that already holds it, which lets these tests play
    // the other copy without a second process.
    EXPECT_EQ(prend_verrou("l/f"), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20)) << "the wait is bounded";
    rend_verrou(first);
    int again = prend_verrou("l/f");
    EXPECT_GE(again, 0);
    rend_verrou(again);
}

TEST(ReplaceFile, ACopyThatWritesSlowlyIsWaitedFor)
{
    folder("l");
    // Taken here and released from the thread, so the main thread's own request below meets a held
    // lock. It has to wait longer than 3 seconds, while the test before this one caps the wait at
    // 20.
    const int slow = prend_verrou("l/f");
    ASSERT_GE(slow, 0);
    std::thread writer([slow] {
        std::this_thread::sleep_for(std::chrono::seconds(3));  // a sync on a loaded disk
        rend_verrou(slow);
    });
    const int mine = prend_verrou("l/f");
    // Joined before the expectation, so that the thread has ended and released the lock whatever
    // the outcome.
    writer.join();
    EXPECT_GE(mine, 0) << "gave up while the other copy was still writing";
    rend_verrou(mine);
}

// A table the game cannot read, one it cannot set aside, and a run of damaged
// ones: the defaults are played, and what is on disk is never written over.
TEST(HiscoreFiles, UnreadableAndDamagedTablesAreNeverWrittenOver)
{
    start_allegro_headless();
    const std::string damaged(250, 'Z');
    struct Case {
        const char* what;
        void (*make)(const std::string& damaged);  // in folder "t", the table "t/datas.sdt"
        bool root_reads_it;                          // true: not a real case for root
    } cases[] = {
        {"a directory in its place", [](const std::string&) { mkdir("t/datas.sdt", 0755); put("t/datas.sdt/inside", "x"); }, false},
        {"mode 000", [](const std::string&) { put("t/datas.sdt", table_of({{"OWNER", 99999}})); chmod("t/datas.sdt", 0); }, true},
        {"a damaged table whose every set-aside name is taken by a folder", [](const std::string& d) {
             put("t/datas.sdt", d);
             for (const char* bad : {"t/datas.sdt.bad", "t/datas.sdt.bad.1", "t/datas.sdt.bad.2", "t/datas.sdt.bad.3", "t/datas.sdt.bad.4"}) {
                 mkdir(bad, 0755);
                 put(std::string(bad) + "/kept", "x");
             }
         }, false},
    };
    for (const Case& c : cases) {
        // Permission bits do not stop root from reading, so under root the file would simply be a
        // good table.
        if (c.root_reads_it && geteuid() == 0) {
            std::printf("skipped \"%s\": run as root, which reads it anyway\n", c.what);
            continue;
        }
        folder("t");
        c.make(damaged);
        struct stat before;
        // lstat looks at the name itself, so a table renamed away and written anew would show
        // another inode.
        ASSERT_EQ(lstat("t/datas.sdt", &before), 0) << c.what;
        // For a directory or an unreadable file this is empty both before and after; there the
        // inode, the mode and the list of names carry the check.
        const std::string bytes_before = contents("t/datas.sdt");
        const std::vector<std::string> names_before = names_in("t");

        open_hiscore_list("t/datas.sdt");
        EXPECT_EQ(get_top_score(), 10000) << c.what << ": the defaults are played";
        // 20000 beats the defaults' best of 10000, so the run has an entry to save and the game
        // has a reason to write.
        enter("ACE", 20000);
        save_hiscore_list();
        close_hiscore_list();

        struct stat after;
        ASSERT_EQ(lstat("t/datas.sdt", &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what << ": the same file stays";
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        EXPECT_EQ(contents("t/datas.sdt"), bytes_before) << c.what;
        EXPECT_EQ(names_in("t"), names_before) << c.what << ": nothing written beside it";
        chmod("t/datas.sdt", 0644);
    }
}

TEST(HiscoreFiles, DamagedTablesKeepAHistoryOfTheLastFive)
{
    start_allegro_headless();
    folder("h");
    // the seventh damaged table: the first two are gone, the last five kept in order
    for (char k = '1'; k <= '7'; k++) {
        put("h/datas.sdt", std::string(250, k));
        open_hiscore_list("h/datas.sdt");
        close_hiscore_list();
        if (k == '2') {
            EXPECT_EQ(contents("h/datas.sdt.bad"), std::string(250, '1'));
            EXPECT_EQ(contents("h/datas.sdt.bad.1"), std::string(250, '2')) << "the first one is not written over";
        }
    }
    EXPECT_EQ(contents("h/datas.sdt.bad"), std::string(250, '3'));
    EXPECT_EQ(contents("h/datas.sdt.bad.1"), std::string(250, '4'));
    EXPECT_EQ(contents("h/datas.sdt.bad.4"), std::string(250, '7'));
    // datas.sdt itself is absent: no score was entered, and closing does not write the defaults
    // out.
    EXPECT_EQ(names_in("h"), (std::vector<std::string>{"datas.sdt.bad", "datas.sdt.bad.1", "datas.sdt.bad.2", "datas.sdt.bad.3",
                                                       "datas.sdt.bad.4"}));

    // a damaged table behind a link: its target is set aside, the link stays
    folder("h");
    put("h/real.sdt", std::string(250, 'Q'));
    symlink("real.sdt", "h/datas.sdt");
    open_hiscore_list("h/datas.sdt");
    enter("NEW", 20000);
    close_hiscore_list();
    // The set-aside name is built from the link's target, real.sdt, and not from the link.
    EXPECT_EQ(contents("h/real.sdt.bad"), std::string(250, 'Q'));
    char link[64] = {};
    // readlink fails on anything but a link, so a positive length shows that the save did not put
    // a plain file in its place.
    EXPECT_GT(readlink("h/datas.sdt", link, sizeof link - 1), 0) << "still a link";
    EXPECT_TRUE(holds("h/real.sdt", "NEW"));
}

// What another copy wrote meanwhile and what this run entered, merged by the
// game's rule: higher first, equal scores already there ahead.
TEST(HiscoreFiles, ASaveMergesThisRunsEntriesIntoWhatIsOnDisk)
{
    start_allegro_headless();
    struct Case {
        const char* what;
        std::vector<Entry> meanwhile;  // written by another copy after this one started
        std::vector<Entry> entered;    // this run's, in order
        std::vector<std::string> top;  // the table's first names afterwards
    } cases[] = {
        {"nobody else wrote", {}, {{"ME", 150}}, {"ME", "D0"}},
        {"the other above", {{"ACE", 145}}, {{"ME", 120}}, {"ACE", "ME", "D0"}},
        {"the other below", {{"ACE", 145}}, {{"ME", 200}}, {"ME", "ACE", "D0"}},
        {"equal scores: the one on disk stays ahead", {{"ACE", 145}}, {{"ME", 145}}, {"ACE", "ME", "D0"}},
        {"two entries of this run around the other's", {{"ACE", 145}}, {{"ME1", 300}, {"ME2", 140}}, {"ME1", "ACE", "ME2", "D0"}},
        {"an entry below place 10 on disk is dropped", {{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500},
                                                        {"F", 400}, {"G", 300}, {"H", 200}, {"I", 150}, {"J", 140}},
         {{"ME", 120}}, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
    };
    for (const Case& c : cases) {
        folder("m");
        put("m/datas.sdt", table_of({}));
        // Opened before the other copy's table is put down, so this run still holds the defaults
        // D0 to D9 in memory and learns of the other entries only when it saves.
        open_hiscore_list("m/datas.sdt");
        if (!c.meanwhile.empty()) put("m/datas.sdt", table_of(c.meanwhile));
        // Each entry is saved on its own. With ACE at 145 on disk, ME1 at 300 goes in and the
        // merged table comes back into Hs_list; ME2 at 140 is then placed below ACE. In the last
        // case 120 beats the defaults in memory, but not the 140 at place 10 on disk.
        for (const Entry& e : c.entered) enter(e.name.c_str(), e.score);
        const std::vector<Entry> on_disk = entries_of(contents("m/datas.sdt"));
        ASSERT_EQ(on_disk.size(), 10u) << c.what;
        for (size_t i = 0; i < c.top.size(); i++) EXPECT_EQ(on_disk[i].name, c.top[i]) << c.what << " place " << i + 1;
        for (int i = 0; i < 10; i++) EXPECT_EQ(Hs_list->nom[i], on_disk[i].name) << c.what << ": the table in use is the merged one";
        // the exit adds nothing twice
        save_hiscore_list();
        // table_of given ten entries adds no defaults, so this compares the whole file byte for
        // byte with what the first save left.
        EXPECT_EQ(contents("m/datas.sdt"), table_of(on_disk)) << c.what;
        close_hiscore_list();
    }
}

TEST(HiscoreFiles, ACopyThatCannotTakeTheLockKeepsItsEntryForLater)
{
    start_allegro_headless();
    folder("k");
    put("k/datas.sdt", table_of({}));
    open_hiscore_list("k/datas.sdt");
    const int other = prend_verrou("k/datas.sdt");
    ASSERT_GE(other, 0);
    // The save inside has to wait for the lock and give up. The entry must remain noted, or the
    // later save would have nothing to write.
    enter("LATE", 20000);
    EXPECT_EQ(contents("k/datas.sdt"), table_of({})) << "not written while another copy holds the folder";
    rend_verrou(other);
    save_hiscore_list();
    EXPECT_TRUE(holds("k/datas.sdt", "LATE")) << "saved at the next save";
    close_hiscore_list();
}

namespace {

// A copy of the game in a child process: opens the table, waits for the go,
// plays on a while, enters its names one by one, and quits. Returns the pid.
pid_t copy_of_the_game(const std::vector<Entry>& entries, int go_fd, int played_us)
{
    // The parent leaves at once with the pid; everything below runs in the child, which never
    // returns to the test.
    pid_t pid = fork();
    if (pid != 0) return pid;
    open_hiscore_list("two/datas.sdt");
    char go;
    // The child blocks here until the test writes its byte, so both copies have opened the old
    // table before either saves. A pipe closed without a byte ends it with status 2.
    if (read(go_fd, &go, 1) != 1) _exit(2);
    usleep(static_cast<useconds_t>(played_us));
    for (const Entry& e : entries) {
        // The place is used unchecked, so each score passed must find one: the lowest, 120, is
        // above the defaults' best, 100.
        int i = place_dans_table(Hs_list, e.score);
        insere_dans_table(Hs_list, i, e.score, e.name.c_str());
        retient_entree(i);
        save_hiscore_list();
    }
    save_hiscore_list();  // the exit
    _exit(0);
}

}  // namespace

TEST(HiscoreFiles, TwoCopiesOnOneFolderLoseNoEntry)
{
    start_allegro_headless();
    struct Case {
        const char* what;
        int a_plays_us, b_plays_us;  // how long each plays on after the go
        int kill_a_us;               // > 0: A is killed that long after the go
    } cases[] = {
        {"both quit at once", 0, 0, 0},
        {"A enters a name while B plays on", 0, 300000, 0},
        {"B enters a name while A plays on", 300000, 0, 0},
        {"A killed at once, B saves", 0, 0, 1},
        {"A killed mid-save", 0, 0, 2000},
        {"A killed later", 0, 0, 8000},
    };
    // The rounds move the kill by 700 microseconds each, so the case at 2000 also strikes at 2700,
    // 3400, 4100 and 4800 and meets different points of the save.
    for (int round = 0; round < 5; round++) {
        for (const Case& c : cases) {
            folder("two");
            put("two/datas.sdt", table_of({}));
            // Six names for ten places, all above the defaults, so there is room for every one and
            // a missing name can only be a lost entry.
            const std::vector<Entry> a = {{"ACE", 145}, {"AX1", 300}, {"AX2", 120}};
            const std::vector<Entry> b = {{"BOB", 146}, {"BX1", 301}, {"BX2", 121}};
            int go[2];
            ASSERT_EQ(pipe(go), 0);
            pid_t pa = copy_of_the_game(a, go[0], c.a_plays_us);
            pid_t pb = copy_of_the_game(b, go[0], c.b_plays_us);
            // Gives both children time to open the table and reach their read.
            usleep(20000);
            // One byte for each child, as each reads exactly one.
            ASSERT_EQ(write(go[1], "gg", 2), 2);
            if (c.kill_a_us > 0) {
                usleep(static_cast<useconds_t>(c.kill_a_us + round * 700));
                kill(pa, SIGKILL);
            }
            int sa = 0, sb = 0;
            waitpid(pa, &sa, 0);
            waitpid(pb, &sb, 0);
            close(go[0]);
            close(go[1]);
            // Only B's end is checked, since A may have been killed. B must also get through when
            // A dies while saving.
            EXPECT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0) << c.what;
            EXPECT_TRUE(table_sound("two/datas.sdt")) << c.what << ", round " << round;
            for (const Entry& e : b) EXPECT_TRUE(holds("two/datas.sdt", e.name)) << c.what << ": " << e.name << ", round " << round;
            if (c.kill_a_us == 0) {
                for (const Entry& e : a) EXPECT_TRUE(holds("two/datas.sdt", e.name)) << c.what << ": " << e.name << ", round " << round;
            } else {
                // what A saved before its end is there, in the order it entered
                bool later_missing = false;
                // A saves in the order ACE, AX1, AX2, so what survives must be a beginning of that
                // list. ACE and AX2 without AX1 would set later_missing at AX1 and fail at AX2.
                for (const Entry& e : a) {
                    bool there = holds("two/datas.sdt", e.name);
                    EXPECT_FALSE(there && later_missing) << c.what << ": " << e.name << " saved after a lost one";
                    later_missing = later_missing || !there;
                }
            }
        }
    }
}

// The library's calibration, rewritten again and again by a child that is
// killed at a random moment: the file is always the old one or a new one,
// never short.
TEST(Calibration, AKillDuringTheWriteLeavesAWholeFile)
{
    start_allegro_headless();
    folder("j");
    std::string fake = "[joystick]\njoytype = 0\n\n[joystick_fake]\n";
    // Three thousand lines make the file long, which gives the kills a longer write to fall into.
    // The last one, axis2999, holds 2999 * 7 = 20993.
    for (int i = 0; i < 3000; i++) fake += "axis" + std::to_string(i) + " = " + std::to_string(i * 7) + "\n";
    put("j/joydata.cfg", fake);
    // The first write, made undisturbed, sets the reference. The children rewrite the same state,
    // so every complete file must equal it, whether old or new.
    ASSERT_TRUE(ecrire_calibration("j/joydata.cfg"));
    const std::string first = contents("j/joydata.cfg");
    ASSERT_NE(first.find("axis2999 = 20993"), std::string::npos) << "the library's bytes keep what the file held";
    ASSERT_NE(first.find("joytype"), std::string::npos);

    for (int k = 0; k < 30; k++) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Never ends by itself; only the kill below stops it.
            for (;;) ecrire_calibration("j/joydata.cfg");
        }
        // The delay runs from 1000 microseconds in steps of 997, and the remainder brings it back:
        // 20940 for k = 20, then 1937 for k = 21.
        usleep(static_cast<useconds_t>(1000 + 997 * k % 20000));
        kill(child, SIGKILL);
        // The child must be gone before the file is read, and reaping it leaves no zombie behind.
        waitpid(child, nullptr, 0);
        EXPECT_EQ(contents("j/joydata.cfg"), first) << "kill " << k;
    }
}

// Two copies quitting from the options at once: the settings are the whole
// record of one of them; a copy that finds the folder held leaves the file.
TEST(SettingsFiles, TwoCopiesQuittingAtOnceLeaveTheSettingsOfOne)
{
    start_allegro_headless();
    folder("s");
    place_fichiers_joueurs("s");
    Joystick_actif = 0;
    Game_settings_Struct mine[2];
    std::string bytes[2];
    for (int k = 0; k < 2; k++) {
        settings_par_defaut(&mine[k]);
        mine[k].modifie = 1;
        // The two records differ in two fields, so a file made of parts of both would match
        // neither reference.
        mine[k].vol_musique = 10 + k;
        mine[k].nb_joueurs = 1 + k;
        // Written once undisturbed to learn the exact bytes of each record; the file is removed
        // afterwards so that it does not appear in the list of names at the end.
        ASSERT_TRUE(ecrire_settings("s/one.sgd", &mine[k]));
        bytes[k] = contents("s/one.sgd");
    }
    std::remove("s/one.sgd");
    for (int round = 0; round < 20; round++) {
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t copies[2];
        for (int k = 0; k < 2; k++) {
            copies[k] = fork();
            ASSERT_GE(copies[k], 0);
            if (copies[k] == 0) {
                // After the fork each child has its own Game_settings, so this does not touch the
                // other copy or the test.
                Game_settings = mine[k];
                char c;
                if (read(go[0], &c, 1) != 1) _exit(2);
                sauve_settings();
                _exit(0);
            }
        }
        // Both children wait on the same pipe, and the two bytes release them together, to make
        // their saves overlap.
        ASSERT_EQ(write(go[1], "gg", 2), 2);
        for (pid_t p : copies) waitpid(p, nullptr, 0);
        close(go[0]);
        close(go[1]);
        const std::string now = contents(fichier_settings());
        EXPECT_TRUE(now == bytes[0] || now == bytes[1]) << "round " << round << ": " << now.size() << " bytes";
    }
    EXPECT_EQ(names_in("s"), (std::vector<std::string>{"options.cfg", "settings.sgd"})) << "no temporary file left";

    const std::string before = contents(fichier_settings());
    // The test now plays the copy that holds the folder. The changed vol_sons gives sauve_settings
    // something new to write, so an unchanged file shows that it held back.
    const int other = prend_verrou(fichier_settings());
    ASSERT_GE(other, 0);
    Game_settings = mine[0];
    Game_settings.vol_sons = 3;
    sauve_settings();
    rend_verrou(other);
    EXPECT_EQ(contents(fichier_settings()), before) << "written while another copy held the folder";
    place_fichiers_joueurs("files");
}
