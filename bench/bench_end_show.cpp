// The busiest frame of the end show: every rocket, burst and explosion alive
// at its peak, with the background, the texts and the status bar.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "combat/explosions.h"
#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/end_show.h"
#include "game/lists.h"
#include "game/resources.h"
#include "shell/fades.h"

#include <cstdlib>
#include <vector>

namespace {

// The same seed starts the search for the peak and each timed frame, so every iteration replays
// one sequence of random draws.
constexpr unsigned SEED = 21;

// A snapshot by value of the show and its two lists. The link fields inside the copied records
// still point into the old lists and must not be followed; restore links fresh copies anew.
struct Moment {
    Spectacle show;
    std::vector<Ennemi_Struct> fireworks;   // in list order
    std::vector<Explo_Struct> explosions;
};

template <typename T>
std::vector<T> copy_of(T* head)
{
    std::vector<T> v;
    for (T* r = head; r; r = r->next) v.push_back(*r);
    return v;
}

// Inserting at the head reverses the order, so the vector is walked from its end: A, B, C goes in
// as C, B, A and the list reads A, B, C again. The list must be empty beforehand, or the old
// records stay behind the new ones. The links are set after the copy, which would otherwise
// overwrite them.
template <typename T>
void restore(T*& head, const std::vector<T>& v)
{
    for (auto it = v.rbegin(); it != v.rend(); ++it) {
        T* r = static_cast<T*>(std::calloc(1, sizeof(T)));
        *r = *it;
        insere_en_tete(head, r);
    }
}

int records()
{
    int n = 0;
    for (Ennemi_Struct* e = ennemi_list; e; e = e->next) n++;
    for (Explo_Struct* e = explo_list; e; e = e->next) n++;
    return n;
}

void start_show()
{
    // The background colour is set first because the clear on the next line is made from it.
    fondr = 0, fondg = 5, fondb = 20;
    clear_to_color(second_buffer, makecol(fondr, fondg, fondb));
    // Records left by an earlier benchmark or an unfinished show would otherwise count towards the
    // load.
    delete_list_ennemi();
    delete_list_explosion();
    std::srand(SEED);
}

bool game_ready()
{
    static bool ok = start_bench_game(0, SEED);
    return ok;
}

// The state just before the frame with the most records alive.
bool find_peak(Moment* peak, int* peak_records)
{
    if (!game_ready()) return false;
    start_show();
    Spectacle s = debut_spectacle();
    Moment before{s, {}, {}};
    *peak_records = 0;
    while (!spectacle_termine(s)) {
        // Copied before the frame is played, since the frame changes both lists and the show; the
        // count that decides is taken after it. Only a strictly higher count replaces the
        // snapshot, so the first of several equal peaks is kept.
        Moment now{s, copy_of(ennemi_list), copy_of(explo_list)};
        image_du_spectacle(&s);
        if (records() > *peak_records) {
            *peak_records = records();
            before = now;
        }
    }
    *peak = before;
    return true;
}

void BM_BusiestFrameOfTheShow(benchmark::State& state)
{
    static Moment peak;
    static int peak_records = 0;
    static bool ok = find_peak(&peak, &peak_records);
    if (!ok) {
        state.SkipWithError("no game folder or no assets");
        return;
    }
    for (auto _ : state) {
        // Playing the frame alters the lists, so the peak is rebuilt for each iteration with the
        // clock stopped.
        state.PauseTiming();
        delete_list_ennemi();
        delete_list_explosion();
        restore(ennemi_list, peak.fireworks);
        restore(explo_list, peak.explosions);
        Spectacle s = peak.show;
        std::srand(SEED);
        state.ResumeTiming();
        image_du_spectacle(&s);
        benchmark::ClobberMemory();
    }
    state.counters["fireworks"] = static_cast<double>(peak.fireworks.size());
    state.counters["explosions"] = static_cast<double>(peak.explosions.size());
    // The snapshot precedes the measured frame: with 99 frames already played, the busiest one is
    // number 100.
    state.counters["frame"] = peak.show.nb_frames + 1;
}
BENCHMARK(BM_BusiestFrameOfTheShow)->Unit(benchmark::kMicrosecond);

// The whole show from its first frame to its last.
void BM_WholeShow(benchmark::State& state)
{
    if (!game_ready()) {
        state.SkipWithError("no game folder or no assets");
        return;
    }
    long frames = 0;
    for (auto _ : state) {
        start_show();
        Spectacle s = debut_spectacle();
        while (!spectacle_termine(s)) image_du_spectacle(&s);
        frames += s.nb_frames;
    }
    // The sum over all iterations is divided by their number, giving the length of one show.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeShow)->Unit(benchmark::kMillisecond);

}  // namespace
