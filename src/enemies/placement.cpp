#include "enemies/placement.h"

#include "game/progress.h"
#include "world/scroll.h"
#include "world/stage.h"

#include <cstdlib>
#include <cstring>

Liste_ennemis listes_ennemis[NB_LISTES_ENNEMIS];

namespace {

// ---- templates

struct Boite {
    int bord_g, bord_d, bord_h, bord_b;
};

// Template t serves list t.
constexpr Boite boites_modeles[] = {
    {24, 24, 15, 15},   // 0: kind 1
    {12, 36, 15, 15},   // 1: kind 2
    {18, 18, 20, 20},   // 2: kind 3
    {17, 17, 24, 24},   // 3: kind 4
    {12, 12, 15, 20},   // 4: kind 5
    {19, 19, 9, 20},    // 5: kind 6
    {17, 17, 20, 20},   // 6: kind 7
    {15, 15, 15, 15},   // 7: kind 8, and the drifters among the mines
    {16, 16, 16, 16},   // 8: kind 9
    {23, 23, 26, 26},   // 9: kind 10
    {20, 20, 20, 20},   // 10: kind 22
};
static_assert(sizeof(boites_modeles) / sizeof(boites_modeles[0]) == NB_MODELES, "one box per template");

Ennemi_Struct modeles[NB_MODELES];

// ---- counts

struct Nombre_liste {
    int nombre[NB_RANGS_STAGE];
    bool moins_r[NB_RANGS_STAGE];   // less a fresh (rand() % 160) / 32, 0 to 4
    int etendue;               // the list's spacing is this over its count
};

// R: less r; F: fixed.
constexpr bool R = true;
constexpr bool F = false;

// By list number.
constexpr Nombre_liste nombres[] = {
    {{31, 34, 40}, {R, R, R}, 18200},
    {{25, 29, 33}, {R, R, R}, 18000},
    {{29, 37, 41}, {R, R, R}, 18500},
    {{28, 33, 35}, {R, R, R}, 17800},
    {{25, 30, 32}, {R, R, R}, 17600},
    {{19, 25, 30}, {R, R, R}, 18100},
    {{22, 30, 37}, {R, R, R}, 17900},
    {{0, 9, 25}, {F, R, R}, 18000},
    {{4, 15, 23}, {F, R, R}, 18200},
    {{45, 50, 55}, {F, F, F}, 1480},
    {{15, 20, 25}, {F, F, F}, 18000},
    {{12, 11, 13}, {F, F, F}, 18000},
    {{15, 12, 15}, {F, F, F}, 18000},
    {{3, 3, 5}, {F, F, F}, 9000},
    {{25, 30, 35}, {F, F, F}, 18000},
    {{3, 5, 7}, {F, F, F}, 18000},
};
static_assert(sizeof(nombres) / sizeof(nombres[0]) == NB_LISTES_ENNEMIS, "one count row per list");

// ---- first x and extras

enum Recherche {
    AUCUNE,       // bonuses: y drawn, x kept
    AIR,
    SOL,
    PLAFOND,
    FORMATIONS,   // missiles: from the middle block on, in formations led by an air search
};

// p1 = p1 + rand() % p1_alea; p3 = p3 + (rand() % p3_alea) / 16; an alea of 0 draws nothing.
struct Params {
    int p1 = 0, p1_alea = 0;
    int p2 = 0;
    int p3 = 0, p3_alea = 0;
};

// Members written after a main entry when the group draw lies in de..a and
// the list still has room for all of them after it.
struct Groupe {
    int de, a;
    int membres;
    int type = 0;                // kind of the members; 0 for the list's own
    int dx = 0, dx_alea = 0;     // a member's x: the last entry's x + dx + rand() % dx_alea
    bool y_du_dernier = false;   // air search asked at the last entry's y
    int p1_chef = 0;             // when set, the leader turns to it and the members take
    int p1_membre[2] = {};       // these angles with p3 = 1, instead of drawn parameters
};
constexpr int NB_GROUPES = 2;

// A row names the fields it sets; those without a start value here it must set.
struct Liste_def {
    int type;
    int x0 = 0, x0_alea = 0;     // first x; the missiles start at the middle block instead
    bool hors_mil = false;       // kept out of the middle block
    Recherche recherche;
    int y = 0, y_alea = 0;       // height asked of the air search, or the y of a bonus
    Params params = {};
    int tirage = 0, tirage_base = 0;   // group draw: tirage_base + (rand() % tirage) / 16; 0 for no groups
    Groupe groupes[NB_GROUPES] = {};
};

constexpr Liste_def listes_def[] = {
    // 0: wave flyers
    {.type = 1, .x0 = 640, .x0_alea = 500, .hors_mil = true, .recherche = AIR, .y = 44, .y_alea = 435,
     .params = {.p1 = 112, .p1_alea = 136, .p2 = 15, .p3 = 1, .p3_alea = 48},
     .tirage = 160, .tirage_base = 1,
     .groupes = {{.de = 1, .a = 2, .membres = 2, .dx = 16, .y_du_dernier = true,
                  .p1_chef = 180, .p1_membre = {159, 138}},
                 {.de = 3, .a = 4, .membres = 1, .dx = 15, .dx_alea = 35}}},
    // 1: interceptors
    {.type = 2, .x0 = 640, .x0_alea = 700, .hors_mil = true, .recherche = AIR, .y = 45, .y_alea = 430,
     .params = {.p1 = 180, .p2 = 10, .p3 = 1},
     .tirage = 160, .tirage_base = 1,
     .groupes = {{.de = 1, .a = 3, .membres = 1, .dx = 16, .dx_alea = 40}}},
    // 2: drifters
    {.type = 3, .x0 = 640, .x0_alea = 600, .hors_mil = true, .recherche = AIR, .y = 45, .y_alea = 430,
     .params = {.p1 = 225, .p2 = 25, .p3 = 1},
     .tirage = 160, .tirage_base = 1,
     .groupes = {{.de = 1, .a = 1, .membres = 2, .dx = 10, .dx_alea = 50},
                 {.de = 2, .a = 3, .membres = 1, .dx = 10, .dx_alea = 50}}},
    // 3: hunters
    {.type = 4, .x0 = 640, .x0_alea = 600, .hors_mil = true, .recherche = AIR, .y = 55, .y_alea = 402,
     .params = {.p1 = 180, .p2 = 15, .p3 = 1}},
    // 4: fan turrets
    {.type = 5, .x0 = 640, .x0_alea = 700, .recherche = SOL,
     .params = {.p1 = 180, .p2 = 15, .p3 = 1},
     .tirage = 160, .tirage_base = 1,
     .groupes = {{.de = 1, .a = 2, .membres = 1, .dx = 96, .dx_alea = 160}}},
    // 5: walkers
    {.type = 6, .x0 = 640, .x0_alea = 600, .recherche = SOL,
     .params = {.p3 = 1}},
    // 6: ceiling turrets
    {.type = 7, .x0 = 640, .x0_alea = 600, .recherche = PLAFOND,
     .params = {.p2 = 15, .p3 = 1},
     .tirage = 160, .tirage_base = 1,
     .groupes = {{.de = 1, .a = 2, .membres = 1, .dx = 96, .dx_alea = 160}}},
    // 7: mines; a draw of 2 or 3 adds a drifter of kind 3
    {.type = 8, .x0 = 640, .x0_alea = 600, .hors_mil = true, .recherche = AIR, .y = 50, .y_alea = 430,
     .params = {.p3 = 1},
     .tirage = 80,
     .groupes = {{.de = 1, .a = 1, .membres = 2, .dx = 10, .dx_alea = 50},
                 {.de = 2, .a = 3, .membres = 1, .type = 3, .dx = 10, .dx_alea = 50}}},
    // 8: columns
    {.type = 9, .x0 = 1000, .x0_alea = 1000, .recherche = SOL,
     .tirage = 160, .tirage_base = 1,
     .groupes = {{.de = 1, .a = 2, .membres = 1, .dx = 120, .dx_alea = 300}}},
    // 9: missiles
    {.type = 10, .recherche = FORMATIONS,
     .params = {.p3 = 1}},
    // 10: cages
    {.type = 22, .x0 = 1500, .x0_alea = 1000, .recherche = AIR, .y = 45, .y_alea = 430,
     .params = {.p1 = 180, .p2 = 2, .p3 = 1}},
    // 11: power bonuses
    {.type = 11, .x0 = 1000, .x0_alea = 500, .recherche = AUCUNE, .y = 57, .y_alea = 397,
     .params = {.p1 = 180, .p2 = 2, .p3 = 1}},
    // 12: energy bonuses
    {.type = 12, .x0 = 1500, .x0_alea = 500, .recherche = AUCUNE, .y = 57, .y_alea = 397,
     .params = {.p1 = 180, .p2 = 2, .p3 = 2}},
    // 13: extra ships
    {.type = 13, .x0 = 1000, .x0_alea = 500, .recherche = AUCUNE, .y = 57, .y_alea = 397,
     .params = {.p1 = 180, .p2 = 2, .p3 = 3}},
    // 14: weapon or shield bonuses
    {.type = 14, .x0 = 1000, .x0_alea = 500, .recherche = AUCUNE, .y = 57, .y_alea = 397,
     .params = {.p1 = 180, .p2 = 2, .p3 = 1, .p3_alea = 80}},
    // 15: special shots
    {.type = 21, .x0 = 1000, .x0_alea = 500, .recherche = AUCUNE, .y = 57, .y_alea = 397,
     .params = {.p1 = 180, .p2 = 2, .p3 = 1, .p3_alea = 80}},
};
static_assert(sizeof(listes_def) / sizeof(listes_def[0]) == NB_LISTES_ENNEMIS, "one row per list");

// ---- missile formations

constexpr int NB_MEMBRES_FORMATION = 5;

struct Decalage {
    int dx, dy;
};

struct Formation {
    int y0, y0_alea;   // height asked of the air search for the first missile
    int nb;
    Decalage membres[NB_MEMBRES_FORMATION];
    int p3;
};

// Drawn by (rand() % 96) / 16.
constexpr Formation formations[] = {
    {157, 298, 3, {{0, 0}, {10, -50}, {20, -100}}, 1},
    {207, 248, 4, {{0, 0}, {10, -50}, {20, -100}, {30, -150}}, 1},
    {57, 398, 1, {{0, 0}}, 2},   // the lone launcher, which starts at a ship's height
    {107, 298, 3, {{0, 0}, {5, -50}, {10, 50}}, 1},
    {157, 198, 5, {{0, 0}, {5, -50}, {10, 50}, {15, -100}, {20, 100}}, 1},
    {57, 298, 3, {{0, 0}, {10, 50}, {20, 100}}, 1},
};
constexpr int NB_FORMATIONS = sizeof(formations) / sizeof(formations[0]);
static_assert(NB_FORMATIONS == 96 / 16, "one formation per draw");

// ---- boss groups

struct Entree_boss {
    int x, y, y_alea;
    int type, p1, p2, p3;
};

struct Groupe_boss {
    int nb;
    Entree_boss entrees[4];
};

constexpr Groupe_boss groupes_boss[] = {
    {4,
     {{13375, 67, 378, 15, 29, 0, 1},
      {13415, 67, 378, 15, 33, 0, 1},
      {13455, 67, 378, 15, 37, 0, 1},
      {13525, 100, 308, 16, 25, 0, 1}}},
    {1, {{13525, 256, 0, 20, 0, 0, 0}}},
    {4,
     {{13357, 256, 0, 17, 2, 2617, 2},
      {13422, 256, 0, 17, 2, 4886, 1},
      {13487, 256, 0, 17, 2, 7154, 2},
      {13552, 256, 0, 18, 2, 9422, 1}}},
};
static_assert(sizeof(groupes_boss) / sizeof(groupes_boss[0]) == NB_RANGS_STAGE,
              "one boss group per stage row");

// ---- room in the tables

constexpr int debordement_formation()
{
    int nb = 0;
    for (const Formation& f : formations) nb = f.nb > nb ? f.nb : nb;
    return nb - 1;
}

// Largest count of list t, the last formation written whole included.
constexpr int nombre_max(int t, int s)
{
    return nombres[t].nombre[s] + (listes_def[t].recherche == FORMATIONS ? debordement_formation() : 0);
}

constexpr bool place_suffisante()
{
    for (int s = 0; s < NB_RANGS_STAGE; s++) {
        int total = 0;
        for (int t = 0; t < NB_LISTES_ENNEMIS; t++) {
            // The merge may read one entry past the last one written.
            if (nombre_max(t, s) + 1 > NB_ENTREES_LISTE) return false;
            total += nombre_max(t, s);
        }
        // The merge takes at most total + 1 entries before the boss group.
        if (total + 1 + groupes_boss[s].nb > NB_ENTREES_ENNEMIS) return false;
    }
    return true;
}
static_assert(place_suffisante(), "the lists and the spawn table hold the largest line-up");

constexpr bool modeles_suffisants()
{
    for (int t = 0; t < NB_LISTES_ENNEMIS; t++)
        if (listes_def[t].recherche != AUCUNE && t >= NB_MODELES) return false;
    return true;
}
static_assert(modeles_suffisants(), "every list that searches has its template");

// ---- filling the lists

int tire(int base, int alea)
{
    return alea ? base + std::rand() % alea : base;
}

struct Place {
    int x, y;
};

// The list's search run on its template from candidate x; y is the height
// asked of the air search, or a bonus's own y.
Place place(int t, int x, int y, bool hors_mil)
{
    const Liste_def& d = listes_def[t];
    if (d.recherche == AUCUNE) return {x, y};
    Ennemi_Struct* m = &modeles[t];
    m->posx = static_cast<float>(x);
    if (hors_mil) correc_bloc_mil(m);
    if (d.recherche == AIR || d.recherche == FORMATIONS) positionnement_ennemi_vol(m, y);
    else if (d.recherche == SOL) positionnement_ennemi_sol(m);
    else positionnement_ennemi_haut(m);
    return {static_cast<int>(m->posx), static_cast<int>(m->posy)};
}

int hauteur(const Liste_def& d)
{
    return d.recherche == AIR || d.recherche == AUCUNE ? tire(d.y, d.y_alea) : 0;
}

void ecrit(Liste_ennemis& l, int& j, const Liste_def& d, Place p, int type)
{
    int p1 = tire(d.params.p1, d.params.p1_alea);
    int p3 = d.params.p3 + (d.params.p3_alea ? std::rand() % d.params.p3_alea / 16 : 0);
    valide_ennemi(&l.entree[j++], p.x, p.y, type, p1, d.params.p2, p3);
}

// A whole formation even past the count; create_ennemis raises the count after.
void ecrit_formation(int t, Liste_ennemis& l, int& j, int x)
{
    const Liste_def& d = listes_def[t];
    const Formation& f = formations[std::rand() % 96 / 16];
    Place p = place(t, x, tire(f.y0, f.y0_alea), false);
    for (int i = 0; i < f.nb; i++)
        valide_ennemi(&l.entree[j++], p.x + f.membres[i].dx, p.y + f.membres[i].dy, d.type, d.params.p1,
                      d.params.p2, f.p3);
}

void ecrit_groupe(int t, Liste_ennemis& l, int& j)
{
    const Liste_def& d = listes_def[t];
    if (!d.tirage) return;
    int g = d.tirage_base + std::rand() % d.tirage / 16;
    for (const Groupe& gr : d.groupes) {
        if (gr.membres == 0 || g < gr.de || g > gr.a) continue;
        if (j >= l.nombre - gr.membres) return;
        if (gr.p1_chef) {
            l.entree[j - 1].p1 = gr.p1_chef;
            l.entree[j - 1].p3 = 1;
        }
        for (int i = 0; i < gr.membres; i++) {
            const Entree_ennemi& der = l.entree[j - 1];
            int x = der.x + tire(gr.dx, gr.dx_alea);
            Place p = place(t, x, gr.y_du_dernier ? der.y : hauteur(d), false);
            if (gr.p1_chef) valide_ennemi(&l.entree[j++], p.x, p.y, d.type, gr.p1_membre[i], d.params.p2, 1);
            else ecrit(l, j, d, p, gr.type ? gr.type : d.type);
        }
        return;
    }
}

// Returns the number of entries written.
int remplit_liste(int t)
{
    const Liste_def& d = listes_def[t];
    Liste_ennemis& l = listes_ennemis[t];
    int j = 0;
    while (j < l.nombre) {
        int x;
        if (j == 0) x = d.recherche == FORMATIONS ? debut_mil * TAILLE_TILE : tire(d.x0, d.x0_alea);
        else x = l.entree[j - 1].x + l.espacement - (d.recherche == FORMATIONS ? 0 : std::rand() % 200);
        if (d.recherche == FORMATIONS) {
            ecrit_formation(t, l, j, x);
            continue;
        }
        int y = hauteur(d);
        ecrit(l, j, d, place(t, x, y, d.hors_mil), d.type);
        ecrit_groupe(t, l, j);
    }
    return j;
}

// Scans the rows of one column after another from xs on for a cell that
// suits; false when it gave up at the end of the map.
template <typename Convient>
bool cherche_cellule(int& xs, int& ligne, int premiere, int derniere, Convient convient)
{
    int pas = premiere <= derniere ? 1 : -1;
    for (;;) {
        for (ligne = premiere; ligne != derniere + pas; ligne += pas) {
            if (xs > X_RECHERCHE_MAX) return false;
            if (convient(xs >> 5, ligne)) return true;
        }
        xs += TAILLE_TILE;
    }
}

unsigned char attribut(int col, int ligne)
{
    return tile_attribut[monde[col * MONDE_LIGNES + ligne]];
}

void abandonne(Ennemi_Struct* e)
{
    e->posx = X_ABANDON;
    e->posy = Y_ABANDON;
}

}  // namespace

void valide_ennemi(Entree_ennemi* entree, int x, int y, int type, int p1, int p2, int p3)
{
    *entree = {x, y, type, p1, p2, p3};
}

void remplissage_ennemi(Ennemi_Struct* templates)
{
    for (int i = 0; i < NB_MODELES; i++) {
        Ennemi_Struct& m = templates[i];
        m.vitx = m.vity = 0;
        m.bord_g = boites_modeles[i].bord_g;
        m.bord_d = boites_modeles[i].bord_d;
        m.bord_h = boites_modeles[i].bord_h;
        m.bord_b = boites_modeles[i].bord_b;
    }
}

void correc_bloc_mil(Ennemi_Struct* e)
{
    if (e->posx > (debut_mil - 2) * TAILLE_TILE && e->posx < fin_mil * TAILLE_TILE) e->posx += 900;
}

// Ends because x grows by 8 each time both ends of a column have been tried.
int positionnement_ennemi_vol(Ennemi_Struct* e, int y0)
{
    e->posy = static_cast<float>(y0);
    int k = 0;
    int cote = 0;
    bool haut_fini = false;
    bool bas_fini = false;
    for (;;) {
        cote = 1 - cote;
        if (cote == 1) {
            k++;
            if (y0 - k - e->bord_h < 32) {
                e->posy = static_cast<float>(e->bord_h + 32);
                haut_fini = true;
            } else {
                e->posy = static_cast<float>(y0 - k);
            }
        } else {
            if (y0 + k + e->bord_b > 479) {
                e->posy = static_cast<float>(479 - e->bord_b);
                bas_fini = true;
            } else {
                e->posy = static_cast<float>(y0 + k);
            }
        }
        if (haut_fini && bas_fini) {
            e->posy = static_cast<float>(y0);
            e->posx += 8;
            k = 0;
            cote = 0;
            haut_fini = bas_fini = false;
        } else if (static_cast<int>(e->posx) > X_RECHERCHE_MAX) {
            abandonne(e);
            break;
        } else if (collision_monde_ennemi(e, 0, 0) == 0) {
            break;
        }
    }
    return 1;
}

void positionnement_ennemi_sol(Ennemi_Struct* e)
{
    int xs = static_cast<int>(e->posx);
    bool montant = std::rand() % 100 < 25;
    int ligne;
    bool trouve = cherche_cellule(xs, ligne, montant ? 14 : 2, montant ? 2 : 14, [](int col, int r) {
        return (attribut(col, r) & ATT_SOL) && !(attribut(col, r - 1) & ATT_BLOQUE);
    });
    if (!trouve) {
        abandonne(e);
        return;
    }
    e->posx = static_cast<float>(xs);
    e->posy = static_cast<float>(ligne * TAILLE_TILE - e->bord_b);
}

void positionnement_ennemi_haut(Ennemi_Struct* e)
{
    int xs = static_cast<int>(e->posx);
    bool montant = std::rand() % 100 < 50;
    int ligne;
    bool trouve = cherche_cellule(xs, ligne, montant ? 13 : 1, montant ? 1 : 13, [](int col, int r) {
        return (attribut(col, r) & ATT_PLEIN) && attribut(col, r + 1) == 0;
    });
    if (!trouve) {
        abandonne(e);
        return;
    }
    e->posx = static_cast<float>(xs);
    e->posy = static_cast<float>((ligne + 1) * TAILLE_TILE + e->bord_h);
}

int fusion_listes(Liste_ennemis* listes, int total, Entree_ennemi* table)
{
    // Every list is sorted by x and ends in never-written entries, which
    // neither lie at y 0 nor qualify: a cursor never passes one past the last
    // entry written.
    int n = 0;
    int choisie = 0;
    for (;;) {
        int meilleur = X_ABANDON;
        for (int t = 0; t < NB_LISTES_ENNEMIS; t++) {
            Liste_ennemis& l = listes[t];
            if (l.entree[l.curseur].y == 0) {
                l.curseur++;
                total--;
            }
            int x = l.entree[l.curseur].x;
            if (x <= X_CHOIX_MAX && x < meilleur) {
                meilleur = x;
                choisie = t;
            }
        }
        Liste_ennemis& l = listes[choisie];
        table[n++] = l.entree[l.curseur++];
        if (table[n - 1].x > X_GARDE_MAX) return n - 1;
        if (n > total) return n;
    }
}

void create_ennemis()
{
    std::memset(tab_ennemis, OCTET_VIDE, sizeof tab_ennemis);
    std::memset(listes_ennemis, OCTET_VIDE, sizeof listes_ennemis);
    remplissage_ennemi(modeles);

    int s = rang_stage();
    int total = 0;
    for (int t = 0; t < NB_LISTES_ENNEMIS; t++) {
        Liste_ennemis& l = listes_ennemis[t];
        l.nombre = nombres[t].nombre[s] - (nombres[t].moins_r[s] ? std::rand() % 160 / 32 : 0);
        l.espacement = l.nombre ? nombres[t].etendue / l.nombre : 0;
        l.curseur = 0;
        total += l.nombre;
    }
    for (int t = 0; t < NB_LISTES_ENNEMIS; t++) {
        Liste_ennemis& l = listes_ennemis[t];
        int ecrites = remplit_liste(t);
        if (ecrites > l.nombre) {
            total += ecrites - l.nombre;
            l.nombre = ecrites;
        }
    }

    int n = fusion_listes(listes_ennemis, total, tab_ennemis);
    const Groupe_boss& boss = groupes_boss[s];
    for (int i = 0; i < boss.nb; i++) {
        const Entree_boss& b = boss.entrees[i];
        valide_ennemi(&tab_ennemis[n++], b.x, tire(b.y, b.y_alea), b.type, b.p1, b.p2, b.p3);
    }
}
