/*
 * Attaches a virtual joystick on construction, feeds it buttons and axes through handle, and
 * detaches it in unplug, which the destructor calls too.
 */
#include "virtual_pad.h"

#include <chrono>
#include <thread>

VirtualPad::VirtualPad(const char* name, SDL_JoystickType type)
{
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = Uint16(type);
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    // Button numbers start at 0, so the count is the last number plus one.
    d.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    d.name = name;
    device = SDL_JoystickAttachVirtualEx(&d);
    handle = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
}

VirtualPad::~VirtualPad() { unplug(); }

void VirtualPad::unplug()
{
    // handle is null after a refused attach or an earlier unplug, so there is nothing to detach.
    // The instance id has to be read before the handle is closed, and it finds the present index.
    if (!handle) return;
    // device indexes shift as devices come and go
    SDL_JoystickID id = SDL_JoystickInstanceID(handle);
    int index = -1;
    for (int i = 0; i < SDL_NumJoysticks(); i++)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) index = i;
    SDL_JoystickClose(handle);
    handle = nullptr;
    SDL_JoystickDetachVirtual(index);
}

void VirtualPad::button(int b, bool down) { SDL_JoystickSetVirtualButton(handle, b, down); }

void VirtualPad::stick(int x, int y)
{
    SDL_JoystickSetVirtualAxis(handle, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x));
    SDL_JoystickSetVirtualAxis(handle, SDL_CONTROLLER_AXIS_LEFTY, Sint16(y));
}

void VirtualPad::press(int b)
{
    using std::chrono::milliseconds;
    button(b, true);
    std::this_thread::sleep_for(milliseconds(30));
    button(b, false);
    std::this_thread::sleep_for(milliseconds(30));
}
