// A player ship. One or two of them live in the list headed by Players for a
// whole game; the record changes state by storing another flight routine.
#pragma once

struct Sprite_Struct;

struct Player_Struct {
    Player_Struct* next;
    Player_Struct* prev;
    float posx;        // world position of the hot spot
    float posy;
    int vitx;          // speed steps, -16..16; the ship moves vitx * Move_delta px a frame
    int vity;
    int cpt_fumee;     // frames since the last smoke puff while energy is low
    int demi_larg;     // half extents of the scenery hit box
    int demi_haut;
    int cpt_anim;
    int cpt_mort;      // frames spent dying
    int cpt_tir;       // frames since the last shot; 16 while fire is released
    int cpt_special;   // frames since the last special shot; 16 while released
    int vit_anim;      // animation period
    int cpt_blink;     // blinking frames left
    int num_joueur;    // 0 or 1: the key block and controller of the settings
    int bouclier;      // 1 while the shield is on
    int cpt_bouclier;  // shield frames left
    int rayon2;        // squared radius against shots and ships; 0 is untouchable
    Sprite_Struct* sprite[4];  // owned by the record, unlike every other object's frames
    int anim;
    void (*fct_vol)(Player_Struct*);
    void (*fct_tir)(Player_Struct*);
};
