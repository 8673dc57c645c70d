// The sound operations the game calls: effects on free channels with a pan,
// and one tracker module for the stage music. Every operation on a null
// handle does nothing.
#pragma once

struct FSOUND_SAMPLE;
struct FMUSIC_MODULE;

constexpr int FSOUND_FREE = -1;
constexpr int FSOUND_UNMANAGED = -2;
constexpr int FSOUND_LOOP_OFF = 1;

// False when no audio device opens: the console says so once, and every
// operation below then does nothing, so the game plays on silently.
bool FSOUND_Init(int mixrate, int maxchannels, int flags);
bool son_disponible();
// Also releases the samples loaded into a slot other than FSOUND_UNMANAGED
// (their handles are then invalid); unmanaged samples and songs stay the
// caller's to free, before or after the close.
void FSOUND_Close();

// mode and length are accepted for the callers' sake; samples never loop.
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, int mode, int length);
// freq and pri are not used; -1 leaves the volume or pan as it was.
void FSOUND_Sample_SetDefaults(FSOUND_SAMPLE* sptr, int freq, int vol, int pan, int pri);
void FSOUND_Sample_Free(FSOUND_SAMPLE* sptr);
// Returns the channel the sample started on, or -1.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sptr);
void FSOUND_SetPan(int channel, int pan);

FMUSIC_MODULE* FMUSIC_LoadSong(const char* name);
void FMUSIC_SetMasterVolume(FMUSIC_MODULE* module, int volume);
void FMUSIC_PlaySong(FMUSIC_MODULE* module);
void FMUSIC_StopSong(FMUSIC_MODULE* module);
void FMUSIC_FreeSong(FMUSIC_MODULE* module);

// Plays a sample on a free channel with the pan (0 left, 128 centre, 255 right).
void joue_son_pan(FSOUND_SAMPLE* sptr, int pan);

// What the mixer is doing, for tests and tools. A channel's volume runs from 0
// to VOLUME_CANAL_MAX; a sample's 0..255 maps onto it.
constexpr int VOLUME_CANAL_MAX = 128;
int nombre_canaux();
// 1 or 0 for one channel; with -1, how many channels play.
int canaux_en_jeu(int channel);
int volume_canal(int channel);
void arrete_canaux();
int frequence_sortie();  // the device's rate, 0 while closed
// Sees every mixed buffer (16-bit stereo) on the audio thread; null stops.
using EcouteMixage = void (*)(void* udata, unsigned char* stream, int len);
void ecoute_mixage(EcouteMixage f, void* udata);
