// The sound layer: a small mixer of our own on SDL's audio device (effects)
// and libopenmpt (tracker music). Each buffer starts silent, takes the playing
// module rendered at the device's own rate, then every playing effect added
// over it with its volume and pan. The game thread changes channels and swaps
// the module under the device's lock: once a call returns, the audio thread no
// longer touches what it replaced.
#include "shell/sound.h"

#include <SDL.h>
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
    Sint16* samples;  // 16-bit at the device's rate, one or two sides a frame
    int sides;
    Uint32 frames;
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
constexpr int OCTETS_PAR_TRAME = 4;    // 16-bit stereo, as the device plays

// One effect playing. `reste` is zero on a free channel.
struct Canal {
    const FSOUND_SAMPLE* son = nullptr;
    const Sint16* lu = nullptr;          // the next frame to mix
    Uint32 reste = 0;                    // frames still to mix
    int volume = 0;                      // 0..VOLUME_CANAL_MAX
    float gauche = 1.0f, droite = 1.0f;  // pan gains, 1 at the centre
    unsigned long ordre = 0;             // when it started: the oldest gives way when all are busy
};

bool audio_open = false;
SDL_AudioDeviceID device = 0;
int output_rate = 0;
std::vector<Canal> canaux;                // audio thread, or under the lock
unsigned long departs = 0;                // sounds started so far
FMUSIC_MODULE* hooked = nullptr;          // written by the game thread under the lock
EcouteMixage ecouteur = nullptr;          // audio thread, or under the lock
void* ecouteur_data = nullptr;
FSOUND_SAMPLE* managed = nullptr;  // the samples FSOUND_Close releases

// Holds the audio thread off for the life of the object.
struct Verrou {
    Verrou() { SDL_LockAudioDevice(device); }
    ~Verrou() { SDL_UnlockAudioDevice(device); }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
};

void unlink(FSOUND_SAMPLE* item)
{
    for (FSOUND_SAMPLE** p = &managed; *p; p = &(*p)->next) {
        if (*p == item) {
            *p = item->next;
            return;
        }
    }
}

// Renders the module into the stream. The gain glides from the last value to
// the wanted one across the buffer, so a fade has no steps.
void rend_musique(FMUSIC_MODULE* m, Uint8* stream, int len)
{
    static float buffer[FRAMES_PAR_BLOC * 2];
    Sint16* out = reinterpret_cast<Sint16*>(stream);
    int frames = len / OCTETS_PAR_TRAME;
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

// A sample's side, panned then at the channel's volume, added to what the
// stream holds, which stays within 16 bits.
Sint16 ajoute(Sint16 sous, Sint16 son, float pan, int volume)
{
    const int v = sous + Sint16(float(son) * pan) * volume / VOLUME_CANAL_MAX;
    return Sint16(std::clamp(v, -32768, 32767));
}

// A channel's n frames added to the stream, from a sample of S sides a
// frame (a mono one plays its one side on both): a loop the compiler makes
// vector code of. Built into the function below.
template <int S>
inline __attribute__((always_inline)) void ajoute_trames(const Sint16* __restrict lu, Sint16* __restrict out,
                                                         size_t n, float gauche, float droite, int volume)
{
    for (size_t i = 0; i < n; i++) {
        out[2 * i] = ajoute(out[2 * i], lu[S * i], gauche, volume);
        out[2 * i + 1] = ajoute(out[2 * i + 1], lu[S * i + S - 1], droite, volume);
    }
}

// In the processor's widest vectors: the effects' mixing spends its time here.
__attribute__((target_clones("avx2", "default"))) void ajoute_canal(const Canal& c, Sint16* out, size_t n)
{
    if (c.son->sides == 1) ajoute_trames<1>(c.lu, out, n, c.gauche, c.droite, c.volume);
    else ajoute_trames<2>(c.lu, out, n, c.gauche, c.droite, c.volume);
}

// Adds the channel's next frames to the stream, at most `frames` of them.
void mixe_canal(Canal& c, Sint16* out, Uint32 frames)
{
    const Uint32 n = std::min(c.reste, frames);
    ajoute_canal(c, out, n);
    c.lu += size_t(n) * size_t(c.son->sides);
    c.reste -= n;
}

// The device's callback: silence, the music, the effects over it.
void mixe(void*, Uint8* stream, int len)
{
    std::memset(stream, 0, size_t(len));
    if (hooked) rend_musique(hooked, stream, len);
    for (Canal& c : canaux)
        if (c.reste > 0) mixe_canal(c, reinterpret_cast<Sint16*>(stream), Uint32(len / OCTETS_PAR_TRAME));
    if (ecouteur) ecouteur(ecouteur_data, stream, len);
}

void accroche_module(FMUSIC_MODULE* m)
{
    Verrou v;
    hooked = m;
}

// Balance law: the centre keeps both sides at full level, a side pan silences
// the other side, so unpanned effects lose nothing. Audio thread held off.
void applique_pan(Canal& c, int pan)
{
    pan = std::clamp(pan, 0, 255);
    int left = pan <= 128 ? 255 : (255 - pan) * 255 / 127;
    int right = pan >= 128 ? 255 : pan * 255 / 128;
    c.gauche = float(left) / 255.0f;
    c.droite = float(right) / 255.0f;
}

// A free channel, the first one; with all busy, the one playing longest, so
// the newest event wins.
int canal_libre()
{
    int oldest = 0;
    for (int i = 0; i < int(canaux.size()); i++) {
        if (canaux[size_t(i)].reste == 0) return i;
        if (canaux[size_t(i)].ordre < canaux[size_t(oldest)].ordre) oldest = i;
    }
    return canaux.empty() ? -1 : oldest;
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
    // Stereo 16-bit always (the mixer adds that); the device may choose its rate.
    SDL_AudioSpec want{};
    want.freq = mixrate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = FRAMES_PAR_BLOC;
    want.callback = mixe;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        sans_son(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    output_rate = have.freq;
    canaux.assign(size_t(std::max(maxchannels, 0)), Canal{});
    audio_open = true;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool son_disponible() { return audio_open; }

void FSOUND_Close()
{
    if (!audio_open) return;
    accroche_module(nullptr);
    arrete_canaux();
    while (managed) FSOUND_Sample_Free(managed);
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = 0;
    audio_open = false;
    output_rate = 0;
    canaux.clear();
    ecouteur = nullptr;
    ecouteur_data = nullptr;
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

// Decodes a WAV file and converts it to 16 bits at the device's rate, mono
// kept mono (the mixer pans it), in a buffer of exactly its length; false with
// SDL's error.
bool convertit_wav(const std::vector<unsigned char>& octets, FSOUND_SAMPLE* s)
{
    SDL_AudioSpec spec{};
    Uint8* wav = nullptr;
    Uint32 wav_len = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(octets.data(), int(octets.size())), 1, &spec, &wav, &wav_len))
        return false;
    SDL_AudioCVT cvt{};
    s->sides = spec.channels == 1 ? 1 : 2;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, Uint8(s->sides),
                          output_rate) < 0) {
        SDL_FreeWAV(wav);
        return false;
    }
    cvt.len = int(wav_len);
    cvt.buf = static_cast<Uint8*>(SDL_malloc(size_t(wav_len) * size_t(std::max(cvt.len_mult, 1))));
    if (!cvt.buf) {
        SDL_FreeWAV(wav);
        SDL_OutOfMemory();
        return false;
    }
    std::memcpy(cvt.buf, wav, wav_len);
    SDL_FreeWAV(wav);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(cvt.buf);
        return false;
    }
    // The conversion worked in a buffer several times the sound's length: the
    // sound keeps its own whole frames, and the pages of the rest go back.
    const size_t frame_bytes = sizeof(Sint16) * size_t(s->sides);
    s->frames = Uint32(size_t(cvt.needed ? cvt.len_cvt : cvt.len) / frame_bytes);
    s->samples = reinterpret_cast<Sint16*>(cvt.buf);
    if (void* b = SDL_realloc(cvt.buf, std::max<size_t>(s->frames * frame_bytes, 1)))
        s->samples = static_cast<Sint16*>(b);
    malloc_trim(0);
    return true;
}

}  // namespace

FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, int /*mode*/, int /*length*/)
{
    if (!audio_open || !name) return nullptr;
    std::vector<unsigned char> octets;
    std::string why;
    if (!lit_fichier_regulier(name, FICHIER_SON, &octets, &why)) return son_absent(name, why.c_str());
    // Effects are WAV files only: anything else is refused, not guessed at.
    if (!est_riff_wave(octets)) return son_absent(name, "not a RIFF/WAVE file");
    bool is_managed = index != FSOUND_UNMANAGED;
    FSOUND_SAMPLE* s = new FSOUND_SAMPLE{nullptr, 1, 0, 255, 128, is_managed, is_managed ? managed : nullptr};
    if (!convertit_wav(octets, s)) {
        delete s;
        return son_absent(name, SDL_GetError());
    }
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
    if (audio_open) {
        Verrou v;
        for (Canal& c : canaux)
            if (c.son == sptr) c.reste = 0;
    }
    SDL_free(sptr->samples);
    delete sptr;
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sptr)
{
    if (!sptr || !audio_open) return -1;
    Verrou v;
    int ch = channel >= 0 && channel < nombre_canaux() ? channel : canal_libre();
    if (ch < 0) return -1;
    Canal& c = canaux[size_t(ch)];
    c = Canal{sptr, sptr->samples, sptr->frames, (sptr->volume * VOLUME_CANAL_MAX + 127) / 255, 1.0f, 1.0f, ++departs};
    applique_pan(c, sptr->pan);
    return ch;
}

void FSOUND_SetPan(int channel, int pan)
{
    if (!audio_open || channel < 0 || channel >= nombre_canaux()) return;
    Verrou v;
    applique_pan(canaux[size_t(channel)], pan);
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
    if (!module || hooked != module) return;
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

int nombre_canaux() { return int(canaux.size()); }

int canaux_en_jeu(int channel)
{
    if (!audio_open) return 0;
    Verrou v;
    if (channel >= 0) return channel < nombre_canaux() && canaux[size_t(channel)].reste > 0;
    return int(std::count_if(canaux.begin(), canaux.end(), [](const Canal& c) { return c.reste > 0; }));
}

int volume_canal(int channel)
{
    if (channel < 0 || channel >= nombre_canaux()) return 0;
    Verrou v;
    return canaux[size_t(channel)].volume;
}

void arrete_canaux()
{
    if (!audio_open) return;
    Verrou v;
    for (Canal& c : canaux) c.reste = 0;
}

int frequence_sortie() { return output_rate; }

void ecoute_mixage(EcouteMixage f, void* udata)
{
    if (!audio_open) return;
    Verrou v;
    ecouteur = f;
    ecouteur_data = udata;
}
