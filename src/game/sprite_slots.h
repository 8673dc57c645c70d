// The 143 slots of Tab_sprite by name. A name marks the first slot of a run of
// frames; the frames of a run are consecutive slots.
#pragma once

constexpr int NB_SPRITE_SLOTS = 143;

// Explosions and effects.
constexpr int SLOT_GROSSE_EXPLOSION = 0;    // six frames, each its own size
constexpr int SLOT_EXPLOSION = 30;          // six frames: bonus and cat effects, rocket bursts
constexpr int SLOT_PETITE_EXPLOSION = 88;   // six frames
constexpr int SLOT_EXPLOSION_TOUCHE = 106;  // six frames, each its own size
constexpr int SLOT_FUMEE = 121;             // six frames

// Bonuses, four frames each.
constexpr int SLOT_BONUS_VIE = 6;
constexpr int SLOT_BONUS_ARME3 = 10;
constexpr int SLOT_BONUS_ARME1 = 14;
constexpr int SLOT_BONUS_ARME4 = 18;
constexpr int SLOT_BONUS_ARME2 = 22;
constexpr int SLOT_INUTILISE_1 = 26;        // four frames no kind shows
constexpr int SLOT_BONUS_PUISSANCE = 80;
constexpr int SLOT_BONUS_ENERGIE = 84;
constexpr int SLOT_BONUS_SPECIAL = 117;
constexpr int SLOT_BONUS_BOUCLIER = 127;

// Enemies, four frames each. Kind 9 stands after kind 10.
constexpr int SLOT_ENNEMI1 = 36;
constexpr int SLOT_ENNEMI2 = 40;
constexpr int SLOT_ENNEMI3 = 44;
constexpr int SLOT_ENNEMI4 = 48;
constexpr int SLOT_ENNEMI5 = 52;
constexpr int SLOT_ENNEMI6 = 56;
constexpr int SLOT_ENNEMI7 = 60;
constexpr int SLOT_ENNEMI8 = 64;
constexpr int SLOT_INUTILISE_2 = 68;        // four frames no kind shows
constexpr int SLOT_ENNEMI10 = 72;
constexpr int SLOT_ENNEMI9 = 76;
constexpr int SLOT_CAGE = 135;
constexpr int SLOT_CHAT = 139;

// Shots, one frame each.
constexpr int SLOT_TIR_ARME1 = 94;
constexpr int SLOT_TIR_ARME2 = 95;
constexpr int SLOT_TIR_ARME4 = 96;
constexpr int SLOT_TIR_ARME3_BAS = 97;
constexpr int SLOT_TIR_ARME3_AVANT = 98;
constexpr int SLOT_TIR_ARME3_ARRIERE = 99;
constexpr int SLOT_TIR_ARME3_HAUT = 100;
constexpr int SLOT_TIR_ENNEMI1 = 101;       // five enemy shot pictures, 101 to 105
constexpr int SLOT_TIR_ENNEMI2 = 102;
constexpr int SLOT_TIR_ENNEMI3 = 103;
constexpr int SLOT_TIR_ENNEMI4 = 104;
constexpr int SLOT_TIR_ENNEMI5 = 105;
constexpr int SLOT_BALLE_SPECIALE = 116;

// Made per stage or at run time rather than read from sprites.dat.
constexpr int SLOT_BOSS = 112;
constexpr int SLOT_SOUS_BOSS = 113;
constexpr int SLOT_TIR_BOSS = 114;
constexpr int SLOT_INVISIBLE = 115;

constexpr int SLOT_BOUCLIER = 131;          // four frames, one per ship frame
