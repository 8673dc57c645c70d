/*
 * Hooks a callback into the mixer that adds up absolute sample values per side, in atomics shared
 * with the test that waits for them.
 */
#include "stereo_meter.h"

#include "shell/sound.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr long long ENOUGH = 20000000;   // about a tenth of a second of a loud tone

std::atomic<long long> energy_left{0}, energy_right{0};

void measure(void*, unsigned char* stream, int len)
{
    const short* s = reinterpret_cast<const short*>(stream);
    long long l = 0, r = 0;
    // Samples alternate left and right; len counts bytes, hence len / 2 shorts.
    for (int i = 0; i + 1 < len / 2; i += 2) {
        l += std::llabs(s[i]);
        r += std::llabs(s[i + 1]);
    }
    energy_left += l;
    energy_right += r;
}

}  // namespace

void start_listening()
{
    // Unhooked first, so that an earlier measure is not left adding while the sums are cleared.
    ecoute_mixage(nullptr, nullptr);
    energy_left = energy_right = 0;
    ecoute_mixage(measure, nullptr);
}

Stereo stop_listening()
{
    for (int i = 0; i < 100 && energy_left + energy_right < ENOUGH; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ecoute_mixage(nullptr, nullptr);
    return {static_cast<double>(energy_left), static_cast<double>(energy_right)};
}
