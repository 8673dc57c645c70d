// The line-up of a stage: every kind is drawn along the map, fitted into the
// scenery by a template record, and the kind lists are merged by x into
// tab_ennemis, with the stage's boss group last.
#pragma once

#include "enemies/enemy.h"

constexpr int NB_LISTES_ENNEMIS = 16;
constexpr int NB_ENTREES_LISTE = 64;
constexpr int NB_MODELES = 11;

// Heads of the merge beyond X_CHOIX_MAX are taken only from the list taken
// last; nothing beyond X_GARDE_MAX is kept. A search that finds nothing before
// X_RECHERCHE_MAX leaves its template at X_ABANDON, y Y_ABANDON.
constexpr int X_CHOIX_MAX = 13009;
constexpr int X_GARDE_MAX = 13300;
constexpr int X_RECHERCHE_MAX = 13664;
constexpr int X_ABANDON = 13728;
constexpr int Y_ABANDON = 256;

// The byte every entry is filled with before the draw: an entry never written
// has x = 0x20202020, beyond any place the view reaches, so the table needs
// neither a count nor a terminator.
constexpr unsigned char OCTET_VIDE = 0x20;
constexpr int X_VIDE = 0x20202020;

// One kind's entries while the line-up is drawn, then merged from curseur on.
struct Liste_ennemis {
    Entree_ennemi entree[NB_ENTREES_LISTE];
    int nombre;       // entries the list should hold
    int espacement;   // pixels between one entry and the next main one
    int curseur;
};
extern Liste_ennemis listes_ennemis[NB_LISTES_ENNEMIS];

// Fills tab_ennemis for Stage and the map just loaded.
void create_ennemis();

// Copies the lists into table by x (ties to the lower list) until more than
// total entries are taken or one lies beyond X_GARDE_MAX; an entry at y 0 is
// skipped and lowers total. Reads and moves the lists' cursors. Returns the
// number of entries written.
int fusion_listes(Liste_ennemis* listes, int total, Entree_ennemi* table);

// Puts e, its posx preset, into free air as near as possible to height y,
// moving right 8 pixels at a time when a column has no room; returns 1.
int positionnement_ennemi_vol(Ennemi_Struct* e, int y);
// Hangs e under a solid tile at or after its posx.
void positionnement_ennemi_haut(Ennemi_Struct* e);
// Stands e on a ground tile at or after its posx.
void positionnement_ennemi_sol(Ennemi_Struct* e);
// Moves e's posx past the middle block of the stage when it lies in it.
void correc_bloc_mil(Ennemi_Struct* e);
void valide_ennemi(Entree_ennemi* entree, int x, int y, int type, int p1, int p2, int p3);
// The NB_MODELES templates: each its box, zero speeds.
void remplissage_ennemi(Ennemi_Struct* templates);
