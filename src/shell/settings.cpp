#include "shell/settings.h"

#include <allegro.h>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdint>
#include <string>

#include "shell/folders.h"
#include "shell/messages.h"
#include "shell/regular_file.h"
#include "shell/bytes.h"
#include "shell/replace_file.h"

Game_settings_Struct Game_settings;
int Joystick_actif = 0;

namespace {

constexpr Game_settings_Struct valeurs_defaut = {
    0, 125, 125, 1, {1, 1},
    {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_SPACE, KEY_DEL, KEY_BACKSLASH2,
     KEY_T, KEY_V, KEY_G, KEY_F, KEY_D, KEY_C, KEY_X},
    1, 2, {1, 2}};

static_assert(KEY_UP == 84 && KEY_SPACE == 75 && KEY_DEL == 77 && KEY_BACKSLASH2 == 71,
              "the settings file stores the library's key codes");

constexpr int MAX_JOY_BUTTONS = 32;

int* champ_de(Game_settings_Struct* s, int index)
{
    // fields 1..23 are consecutive ints of the record
    return reinterpret_cast<int*>(s) + index;
}

// The stored fields 1..23 in groups, with their valid range; a value outside
// it keeps the default.
struct Bornes { int first, count, min, max; };
constexpr Bornes bornes[] = {
    {1, 2, 0, 255},                  // vol_musique, vol_sons
    {3, 1, 1, 2},                    // nb_joueurs
    {4, 2, 1, 3},                    // controle
    {6, 14, 1, KEY_MAX - 1},         // touches
    {20, 2, 0, MAX_JOY_BUTTONS - 1}, // bouton_tir, bouton_special
    {22, 2, INT32_MIN, INT32_MAX},   // reserve: never read
};

}  // namespace

void settings_par_defaut(Game_settings_Struct* s) { *s = valeurs_defaut; }

bool lire_settings(const char* path, Game_settings_Struct* s)
{
    FILE* f = ouvre_fichier_regulier(path, FICHIER_SETTINGS, nullptr);
    if (!f) return false;
    unsigned char bytes[23 * 4];
    size_t got = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    int whole = static_cast<int>(got / 4);
    for (const Bornes& r : bornes) {
        for (int i = r.first; i < r.first + r.count; i++) {
            if (i - 1 >= whole) continue;
            int v = static_cast<int32_t>(lit_le32(bytes + 4 * (i - 1)));
            if (v >= r.min && v <= r.max) *champ_de(s, i) = v;
        }
    }
    return true;
}

bool ecrire_settings(const char* path, const Game_settings_Struct* s)
{
    unsigned char bytes[23 * 4];
    const int* v = reinterpret_cast<const int*>(s) + 1;
    for (int i = 0; i < 23; i++) ecrit_le32(bytes + 4 * i, static_cast<uint32_t>(v[i]));
    return remplace_fichier(path, bytes, sizeof bytes);
}

void charge_settings()
{
    settings_par_defaut(&Game_settings);
    lire_settings(fichier_settings(), &Game_settings);
    Game_settings.modifie = 0;
    // the library's reader takes a path: the file is checked before
    if (verifie_fichier_regulier(fichier_joystick(), FICHIER_JOYSTICK, nullptr) &&
        load_joystick_data(fichier_joystick()) == 0) {
        Joystick_actif = 1;
    } else {
        Joystick_actif = 0;
        Game_settings.controle[0] = 1;
        Game_settings.controle[1] = 1;
    }
}

void sauve_settings()
{
    if (!Game_settings.modifie || !fichiers_joueurs_gardes()) return;
    if (Joystick_actif) save_joystick_data(fichier_joystick());
    if (!ecrire_settings(fichier_settings(), &Game_settings)) {
        signale_fichier(fichier_settings(), std::strerror(errno));
        message_attente("Pas d'ecriture des param\xe8tres !", 50, 50, couleur_message());
    }
}
