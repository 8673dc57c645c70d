// A pad made with SDL's virtual joysticks, which SDL maps as a game
// controller with the standard layout (buttons and axes in SDL's order), or
// a device of another type that it leaves unmapped. Detached when it goes.
#pragma once

#include <SDL.h>

struct VirtualPad {
    int device = -1;  // the device index it was attached at, -1 when SDL refused
    SDL_Joystick* handle = nullptr;

    explicit VirtualPad(const char* name, SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    void unplug();
    // Taken by SDL at its next update of the joysticks.
    void button(int b, bool down);
    void stick(int x, int y);
    // Down, 30 ms, up, 30 ms: long enough for a menu's poll to see both.
    void press(int b);
};
