// The fireworks show that rewards a won game or a best score, over the dark
// end background with its congratulation texts.
#pragma once

#include <vector>

#include "game/screen.h"

// What the show keeps from one frame to the next.
struct Spectacle {
    int compteur_tir;   // frames since the last rocket
    int nb_frames;      // frames since the start
    int high_score;     // the score beats the best of the table
    // main_buffer holds the last frame: the next is drawn again only where
    // an explosion shows otherwise than in that frame
    bool compose;
    std::vector<Vue_explosion> vues;      // the last frame's explosions
    std::vector<Zone_image> changes;      // what the last frame changed in main_buffer, apart
};

// Puts the view where a buffer x shows at its screen x (so that the bursts'
// sounds pan by their place on the screen) and starts the counters.
Spectacle debut_spectacle();
// One frame of the show composed in main_buffer, without pacing: the
// background, a rocket every 11th frame up to frame 999, the fireworks, the
// explosions, the texts and the status bar of the finished game. After the
// first frame of a Spectacle the frame is drawn again only where an
// explosion came, went or changed its picture: the picture is the same.
void image_du_spectacle(Spectacle* s);
// What the last frame changed, from main_buffer to the screen.
void montre_spectacle(const Spectacle& s);
// Past frame 1000 with every firework and explosion gone.
bool spectacle_termine(const Spectacle& s);

// The whole show at the pace of play; returns once it has run out. The
// object lists are empty, second_buffer holds the end colour and the
// background colour is set before the call.
void fin_du_jeu();
