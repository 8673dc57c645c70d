// The two stage tunes: composed from their plans, written as Impulse Tracker
// modules, and read back by libopenmpt, the player the game uses.
#include "mkassets.h"
#include "it_writer.h"
#include "songs.h"
#include "wav_writer.h"

#include <libopenmpt/libopenmpt.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace audio;

namespace {

// The preview's name is cut from the path, so file must begin with "sons/" and end in ".it".
struct Tune {
    const char* file;
    const SongPlan* plan;
};

constexpr Tune tunes[] = {
    {"sons/music1.it", &stage1_plan},
    {"sons/music2.it", &stage2_plan},
};

// A tune that plays for less than this fails the build.
constexpr double MIN_LOOP_SECONDS = 60.0;

// A whole loop of the tune at 44.1 kHz, for listening to the preview.
bool write_preview(const std::string& path, openmpt_module* player)
{
    constexpr int rate = 44100;
    std::vector<int16_t> pcm;
    // Stereo frames hold two samples, so 4096 frames need twice that many.
    std::vector<int16_t> block(2 * 4096);
    size_t got;
    // The return value counts frames and is 0 at the end. A libopenmpt module doesn't repeat by
    // default, so the jump back to the loop point ends the reading.
    while ((got = openmpt_module_read_interleaved_stereo(player, rate, 4096, block.data())) > 0)
        pcm.insert(pcm.end(), block.begin(), block.begin() + long(2 * got));
    return write_wav(path, rate, 2, pcm);
}

}  // namespace

// Returns 0 on success and 1 at the first tune that fails. Each module is written before it is
// checked, so a rejected one stays on disk for inspection.
int make_music(const BuildContext& ctx)
{
    for (const Tune& tune : tunes) {
        std::vector<uint8_t> bytes = write_it(compose(*tune.plan));
        std::string path = path_in(ctx, tune.file);
        if (!write_file(path, bytes)) {
            std::fprintf(stderr, "mkassets: cannot write %s\n", path.c_str());
            return 1;
        }
        int error = 0;
        const char* message = nullptr;
        openmpt_module* player = openmpt_module_create_from_memory2(
            bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
            nullptr, &error, &message, nullptr);
        if (!player) {
            std::fprintf(stderr, "mkassets: libopenmpt cannot read %s: %s\n", path.c_str(),
                         message ? message : "unknown error");
            openmpt_free_string(message);
            return 1;
        }
        // Strings handed out by libopenmpt must be released by its own function; type is kept
        // until after the report that prints it.
        openmpt_free_string(message);
        const char* type = openmpt_module_get_metadata(player, "type");
        double seconds = openmpt_module_get_duration_seconds(player);
        bool ok = std::strcmp(type, "it") == 0 && seconds >= MIN_LOOP_SECONDS;
        if (!ok)
            std::fprintf(stderr, "mkassets: %s reads as type '%s', %.1f s long\n", path.c_str(), type, seconds);
        openmpt_free_string(type);
        // Failures from here on only clear ok, so the player is destroyed on every path.
        if (ok && !ctx.preview_dir.empty()) {
            std::string name = tune.file + std::strlen("sons/");
            // Swaps the last three characters: music1.it becomes music1.wav.
            name.replace(name.size() - 3, 3, ".wav");
            ok = write_preview(ctx.preview_dir + "/" + name, player);
        }
        openmpt_module_destroy(player);
        if (!ok) return 1;
    }
    return 0;
}
