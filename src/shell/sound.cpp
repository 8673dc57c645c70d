// The sound layer over SDL2_mixer (effects) and libopenmpt (tracker music).
// Effects play on SDL_mixer channels; the playing module is rendered by
// libopenmpt inside SDL_mixer's music hook, so it mixes under the effects at
// the device's own rate. The hook is swapped with Mix_HookMusic, which takes
// the mixer's lock: once it returns, the audio thread no longer touches the
// module that was playing.
#include "shell/sound.h"


#include <SDL.h>
#include <SDL_mixer.h>
#include <libopenmpt/libopenmpt.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "shell/messages.h"
#include "shell/regular_file.h"

struct FSOUND_SAMPLE {
    Mix_Chunk* chunk;
    int volume;    // 0..255
    int pan;       // 0..255, 128 centre
    bool managed;  // released by FSOUND_Close
    FSOUND_SAMPLE* next;
};

struct FMUSIC_MODULE {
    openmpt_module* player;
    std::atomic<int> volume;  // 0..256, read by the audio thread
    float gain;               // the gain last applied; audio thread only while hooked
};

namespace {

constexpr int MAX_VOLUME = 256;
constexpr int FRAMES_PAR_BLOC = 1024;  // about 23 ms at 44.1 kHz, 32 ms at 32 kHz

bool audio_open = false;
int output_rate = 0;
FSOUND_SAMPLE* managed = nullptr;  // the samples FSOUND_Close releases
FMUSIC_MODULE* playing = nullptr;  // the module in the hook, as the game thread sees it

void unlink(FSOUND_SAMPLE* item)
{
    for (FSOUND_SAMPLE** p = &managed; *p; p = &(*p)->next) {
        if (*p == item) {
            *p = item->next;
            return;
        }
    }
}

// Renders the hooked module over the (silent) stream. The gain glides from
// the last value to the wanted one across the buffer, so a fade has no steps.
void crochet_musique(void* udata, Uint8* stream, int len)
{
    FMUSIC_MODULE* m = static_cast<FMUSIC_MODULE*>(udata);
    if (!m || output_rate <= 0) return;
    static float buffer[FRAMES_PAR_BLOC * 2];
    Sint16* out = reinterpret_cast<Sint16*>(stream);
    int frames = len / 4;
    float target = m->volume.load(std::memory_order_relaxed) / float(MAX_VOLUME);
    float step = (target - m->gain) / float(std::max(frames, 1));
    while (frames > 0) {
        int n = std::min(frames, FRAMES_PAR_BLOC);
        size_t got = openmpt_module_read_interleaved_float_stereo(m->player, output_rate, n, buffer);
        for (size_t i = got * 2; i < size_t(n) * 2; i++) buffer[i] = 0.0f;
        for (int i = 0; i < n; i++) {
            m->gain += step;
            for (int c = 0; c < 2; c++) {
                float v = buffer[2 * i + c] * m->gain * 32767.0f;
                out[2 * i + c] = Sint16(std::clamp(v, -32768.0f, 32767.0f));
            }
        }
        out += 2 * n;
        frames -= n;
    }
    m->gain = target;
}

void accroche_module(FMUSIC_MODULE* m)
{
    if (m)
        Mix_HookMusic(crochet_musique, m);
    else
        Mix_HookMusic(nullptr, nullptr);
    playing = m;
}

// Balance law: the centre keeps both sides at full level, a side pan silences
// the other side, so unpanned effects lose nothing.
void applique_pan(int channel, int pan)
{
    pan = std::clamp(pan, 0, 255);
    int left = pan <= 128 ? 255 : (255 - pan) * 255 / 127;
    int right = pan >= 128 ? 255 : pan * 255 / 128;
    Mix_SetPanning(channel, Uint8(left), Uint8(right));
}

// Without a device the game plays on silently: every operation below is then
// a no-op, and the volumes the player sets are only stored.
bool sans_son(const char* why)
{
    static bool dit = false;
    if (!dit) std::fprintf(stderr, "sound: no audio device (%s): the game plays without sound\n", why);
    dit = true;
    return false;
}

}  // namespace

bool FSOUND_Init(int mixrate, int maxchannels, int /*flags*/)
{
    if (audio_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return sans_son(SDL_GetError());
    // Stereo 16-bit always (the hook writes that); the device may choose its rate.
    if (Mix_OpenAudioDevice(mixrate, AUDIO_S16SYS, 2, FRAMES_PAR_BLOC, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        sans_son(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&output_rate, &format, &channels);
    Mix_AllocateChannels(maxchannels);
    audio_open = true;
    return true;
}

bool son_disponible() { return audio_open; }

void FSOUND_Close()
{
    if (!audio_open) return;
    accroche_module(nullptr);
    Mix_HaltChannel(-1);
    while (managed) FSOUND_Sample_Free(managed);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_open = false;
    output_rate = 0;
}

namespace {

// The game plays on without a sound it cannot read; the console names it,
// once however often it is loaded again.
std::nullptr_t son_absent(const char* name, const char* why)
{
    static std::set<std::string> deja_signales;
    if (deja_signales.insert(name).second) signale_fichier(name, why);
    return nullptr;
}

bool est_riff_wave(const std::vector<unsigned char>& octets)
{
    return octets.size() >= 12 && std::memcmp(octets.data(), "RIFF", 4) == 0 &&
           std::memcmp(octets.data() + 8, "WAVE", 4) == 0;
}

}  // namespace

FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, int /*mode*/, int /*length*/)
{
    if (!audio_open || !name) return nullptr;
    std::vector<unsigned char> octets;
    std::string why;
    if (!lit_fichier_regulier(name, FICHIER_SON, &octets, &why)) return son_absent(name, why.c_str());
    // The mixer would decode any music format into an effect, a whole
    // looping tune included: effects are WAV files only.
    if (!est_riff_wave(octets)) return son_absent(name, "not a RIFF/WAVE file");
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(octets.data(), int(octets.size())), 1);
    if (!chunk) return son_absent(name, Mix_GetError());
    // The mixer keeps the whole buffer its conversion worked in, several
    // times the sound's length: the sound keeps its own bytes, and the
    // pages of the rest go back to the system.
    if (chunk->allocated && chunk->alen > 0)
        if (auto* b = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = b;
    malloc_trim(0);
    bool is_managed = index != FSOUND_UNMANAGED;
    FSOUND_SAMPLE* s = new FSOUND_SAMPLE{chunk, 255, 128, is_managed, is_managed ? managed : nullptr};
    if (is_managed) managed = s;
    return s;
}

void FSOUND_Sample_SetDefaults(FSOUND_SAMPLE* sptr, int /*freq*/, int vol, int pan, int /*pri*/)
{
    if (!sptr) return;
    if (vol >= 0) sptr->volume = std::min(vol, 255);
    if (pan >= 0) sptr->pan = std::min(pan, 255);
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sptr)
{
    if (!sptr) return;
    if (sptr->managed) unlink(sptr);
    Mix_FreeChunk(sptr->chunk);  // halts every channel still playing it
    delete sptr;
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sptr)
{
    if (!sptr || !audio_open) return -1;
    int count = Mix_AllocateChannels(-1);
    int ch = channel;
    if (ch < 0 || ch >= count) {
        ch = Mix_GroupAvailable(-1);
        if (ch < 0) ch = Mix_GroupOldest(-1);  // all busy: the newest event wins
        if (ch < 0) return -1;
    }
    // Halting first clears the channel's effects, so the pan set below stays.
    Mix_HaltChannel(ch);
    Mix_Volume(ch, (sptr->volume * MIX_MAX_VOLUME + 127) / 255);
    applique_pan(ch, sptr->pan);
    return Mix_PlayChannel(ch, sptr->chunk, 0);
}

void FSOUND_SetPan(int channel, int pan)
{
    if (!audio_open || channel < 0 || channel >= Mix_AllocateChannels(-1)) return;
    applique_pan(channel, pan);
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name)
{
    if (!audio_open || !name) return nullptr;
    std::vector<unsigned char> data;
    std::string why;
    if (!lit_fichier_regulier(name, FICHIER_MUSIQUE, &data, &why)) return son_absent(name, why.c_str());
    openmpt_module* player = openmpt_module_create_from_memory2(
        data.data(), data.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, nullptr, nullptr, nullptr);
    if (!player) return son_absent(name, "not a tracker module");
    openmpt_module_set_repeat_count(player, -1);  // stage music loops until stopped
    // cubic interpolation: the default eight-tap filter costs twice the time
    // for a difference no one hears in the game's synthesised instruments
    openmpt_module_set_render_param(player, OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH, 4);
    return new FMUSIC_MODULE{player, {MAX_VOLUME}, 1.0f};
}

void FMUSIC_SetMasterVolume(FMUSIC_MODULE* module, int volume)
{
    if (!module) return;
    module->volume.store(std::clamp(volume, 0, MAX_VOLUME), std::memory_order_relaxed);
}

void FMUSIC_PlaySong(FMUSIC_MODULE* module)
{
    if (!module) return;
    accroche_module(nullptr);
    openmpt_module_set_position_order_row(module->player, 0, 0);
    module->gain = module->volume.load(std::memory_order_relaxed) / float(MAX_VOLUME);
    accroche_module(module);
}

void FMUSIC_StopSong(FMUSIC_MODULE* module)
{
    if (!module || playing != module) return;
    accroche_module(nullptr);
}

void FMUSIC_FreeSong(FMUSIC_MODULE* module)
{
    if (!module) return;
    FMUSIC_StopSong(module);
    openmpt_module_destroy(module->player);
    delete module;
}

void joue_son_pan(FSOUND_SAMPLE* sptr, int pan)
{
    int channel = FSOUND_PlaySound(FSOUND_FREE, sptr);
    if (channel >= 0) FSOUND_SetPan(channel, pan);
}
