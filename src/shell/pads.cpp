#include "shell/pads.h"

#include <SDL.h>
#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <vector>

static_assert(int(BOUTON_SUD) == SDL_CONTROLLER_BUTTON_A && int(BOUTON_OUEST) == SDL_CONTROLLER_BUTTON_X &&
                  int(BOUTON_START) == SDL_CONTROLLER_BUTTON_START &&
                  int(BOUTON_DROITE) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
              "our buttons are SDL's numbers");

namespace {

bool ouvert = false;
std::vector<SDL_GameController*> manettes;  // in the order found
bool start_tenu = false;                    // Escape is held down for it

SDL_GameController* manette(int rang)
{
    return rang >= 0 && rang < int(manettes.size()) ? manettes[rang] : nullptr;
}

int id_de(SDL_GameController* m) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m)); }

void ajoute(int index_appareil)
{
    if (!SDL_IsGameController(index_appareil)) return;
    int id = SDL_JoystickGetDeviceInstanceID(index_appareil);
    for (SDL_GameController* m : manettes)
        if (id_de(m) == id) return;  // opened at start-up, then announced
    SDL_GameController* m = SDL_GameControllerOpen(index_appareil);
    if (m) manettes.push_back(m);
}

void retire(int id)
{
    for (auto it = manettes.begin(); it != manettes.end(); ++it) {
        if (id_de(*it) == id) {
            SDL_GameControllerClose(*it);
            manettes.erase(it);
            return;
        }
    }
}

// Start stands for Escape: the key is down from Start's press to its
// release, and one Escape goes in the keyboard buffer for the waits that read it.
void start_comme_echap()
{
    bool tenu = false;
    for (SDL_GameController* m : manettes)
        tenu = tenu || SDL_GameControllerGetButton(m, SDL_CONTROLLER_BUTTON_START);
    if (tenu && !start_tenu) {
        key[KEY_ESC] = 1;
        if (keyboard_driver) simulate_keypress((KEY_ESC << 8) | 27);
    } else if (!tenu && start_tenu) {
        key[KEY_ESC] = 0;
    }
    start_tenu = tenu;
}

}  // namespace

bool ouvre_manettes()
{
    if (ouvert) return true;
    // The window is the library's, not SDL's: SDL must not wait for a focus it never sees.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The game's own handlers take SIGINT and SIGTERM for its orderly quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "pads: %s\n", SDL_GetError());
        return false;
    }
    ouvert = true;
    for (int i = 0; i < SDL_NumJoysticks(); i++) ajoute(i);
    return true;
}

void ferme_manettes()
{
    if (!ouvert) return;
    for (SDL_GameController* m : manettes) SDL_GameControllerClose(m);
    manettes.clear();
    if (start_tenu) key[KEY_ESC] = 0;
    start_tenu = false;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    ouvert = false;
}

void lit_manettes()
{
    if (!ouvert) return;
    SDL_PumpEvents();
    SDL_Event e[16];
    int n;
    while ((n = SDL_PeepEvents(e, 16, SDL_GETEVENT, SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED)) > 0) {
        for (int i = 0; i < n; i++) {
            if (e[i].type == SDL_CONTROLLERDEVICEADDED) ajoute(e[i].cdevice.which);
            if (e[i].type == SDL_CONTROLLERDEVICEREMOVED) retire(e[i].cdevice.which);
        }
    }
    // Nobody reads the rest of SDL's queue (joystick, audio): it must not grow.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    start_comme_echap();
}

int nb_manettes() { return int(manettes.size()); }

bool etat_manette(int rang, EtatManette* etat)
{
    *etat = EtatManette{};
    SDL_GameController* m = manette(rang);
    if (!m) return false;
    etat->x = SDL_GameControllerGetAxis(m, SDL_CONTROLLER_AXIS_LEFTX);
    etat->y = SDL_GameControllerGetAxis(m, SDL_CONTROLLER_AXIS_LEFTY);
    for (int b = 0; b < NB_BOUTONS_MANETTE; b++)
        etat->boutons[b] = SDL_GameControllerGetButton(m, SDL_GameControllerButton(b)) != 0;
    return true;
}

int id_manette(int rang)
{
    SDL_GameController* m = manette(rang);
    return m ? id_de(m) : -1;
}

const char* nom_manette(int rang)
{
    SDL_GameController* m = manette(rang);
    const char* nom = m ? SDL_GameControllerName(m) : nullptr;
    return nom ? nom : "";
}

const char* nom_bouton_manette(int bouton)
{
    if (bouton < 0 || bouton >= NB_BOUTONS_MANETTE) return "";
    const char* nom = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(bouton));
    return nom ? nom : "";
}

int bouton_manette_de(const char* nom)
{
    int b = SDL_GameControllerGetButtonFromString(nom);
    return b >= 0 && b < NB_BOUTONS_MANETTE ? b : -1;
}
