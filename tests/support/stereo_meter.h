// Listens to what the mixer plays and sums the loudness of each side, so a
// test can tell where a sound was panned.
#pragma once

struct Stereo {
    double left;
    double right;
};

// Starts from silence and hooks the mixer's output.
void start_listening();
// Waits until a sound's worth has been mixed (at most a second), unhooks the
// mixer and returns what each side heard.
Stereo stop_listening();
