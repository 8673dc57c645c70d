#include "textfct/dialogue.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "shell/pointer.h"
#include "shell/quit_request.h"
#include "shell/fades.h"
#include "shell/sound.h"
#include "shell/timers.h"
#include "textfct/fonts.h"
#include "textfct/keynames.h"

namespace {

constexpr int LARGEUR_BARRE = 100;
constexpr int NOM_TOUCHE = 15;        // a key name and its NUL
constexpr int CHAMP_NOMBRE = 6;       // characters of a kind-10 number
constexpr int BAS_ECRAN = 480;        // every menu box reaches it
constexpr int DEPART_MONTEE = 478;    // a slide-in starts with the box's top here
constexpr int FIN_DESCENTE = 476;     // a slide-out moves on while t is at most this
constexpr int TICKS_PAR_PASSE = 2;    // a slide moves once Game_time exceeds this
constexpr char MARQUE_TOUCHE[] = "\x7f";  // the "press a key" glyph

// Drawing of each kind, all on the box's bitmap.
void dessine_label(DIALOGUE* d, DBOUTON* b) { ecrit_texte(PLACEMENT_POS, STYLE_NORMAL, d->bmp, b->texte, b->x, b->y); }
// The lite font is the highlight's: a title is underlined in its ink instead,
// so that it never looks like a button under the pointer.
void dessine_titre(DIALOGUE* d, DBOUTON* b)
{
    ecrit_texte(PLACEMENT_POS, STYLE_NORMAL, d->bmp, b->texte, b->x, b->y);
    int w = longueur_texte(STYLE_NORMAL, b->texte);
    if (w > 0) hline(d->bmp, b->x, b->y + hauteur_char(STYLE_NORMAL), b->x + w - 1, get_lite_color());
}

void dessine_touche(DIALOGUE* d, DBOUTON* b)
{
    char nom[NOM_TOUCHE];
    key_convert(nom, b->valeur ? *b->valeur : 0);
    dessine_label(d, b);
    ecrit_texte(PLACEMENT_SUITE, STYLE_NORMAL, d->bmp, nom, 0, b->y);
}

void dessine_mot(DIALOGUE* d, DBOUTON* b)
{
    dessine_label(d, b);
    ecrit_texte(PLACEMENT_SUITE, STYLE_NORMAL, d->bmp, b->mot ? b->mot : "", 0, b->y);
}

// The number follows its label by one space, at creation and at every redraw alike.
void dessine_nombre(DIALOGUE* d, DBOUTON* b)
{
    int fin = ecrit_texte(PLACEMENT_POS, STYLE_NORMAL, d->bmp, b->texte, b->x, b->y);
    ecrit_long(STYLE_NORMAL, d->bmp, b->valeur ? *b->valeur : 0, CHAMP_NOMBRE,
               fin + longueur_texte(STYLE_NORMAL, " "), b->y);
}

// rectfill includes both corners: 255 lights columns x to x + 99, 0 still lights x.
void dessine_barre(DIALOGUE* d, DBOUTON* b)
{
    int h = hauteur_char(STYLE_NORMAL);
    int v = b->valeur ? *b->valeur : 0;
    rectfill(d->bmp, b->x, b->y, b->x + LARGEUR_BARRE, b->y + h, get_normal_color());
    rectfill(d->bmp, b->x, b->y, b->x + static_cast<int>(v * 0.39), b->y + h, get_lite_color());
}

// The text a redraw gives a controller button for each value; other values keep theirs.
constexpr int CONTROLE_CLAVIER = 1;
constexpr int CONTROLE_JOYSTICK = 2;
constexpr const char* textes_controle[] = {nullptr, "Keyboard", "Joystick", " Mouse"};
constexpr int NB_TEXTES_CONTROLE = sizeof textes_controle / sizeof textes_controle[0];

struct GenreBouton {
    void (*dessin)(DIALOGUE*, DBOUTON*);
    bool survolable;          // takes part in the hit test
    ActionBouton action;
    bool garde_valeur;
    bool garde_mot;
    int largeur_fixe;         // hit width when not the label's (0: the label's)
    const char* gabarit;      // the hit box is at least this text's width, about the label
    const char* const* textes_par_valeur;  // set from *valeur before a redraw
    int nb_textes;
};

constexpr GenreBouton genres[] = {
    // dessin        survol action           valeur mot    largeur        gabarit  textes
    {dessine_label,  true,  nullptr,         false, false, 0,             nullptr, nullptr, 0},  // 5 label
    {dessine_titre,  false, nullptr,         false, false, 0,             nullptr, nullptr, 0},  // 6 title
    {dessine_label,  true,  bt_p_bouton,     false, false, 0,             nullptr, nullptr, 0},  // 7 button
    {dessine_touche, true,  bt_p_getkey,     true,  false, 0,             nullptr, nullptr, 0},  // 8 key
    {dessine_mot,    true,  bt_p_getmot,     false, true,  0,             nullptr, nullptr, 0},  // 9 text
    {dessine_nombre, true,  bt_p_getint,     true,  false, 0,             nullptr, nullptr, 0},  // 10 number
    {dessine_label,  true,  bt_p_flip_12p,   true,  false, 0,             nullptr, nullptr, 0},  // 11 players
    {dessine_label,  true,  bt_p_flip_contp, true,  false, 0,             nullptr, textes_controle,
     NB_TEXTES_CONTROLE},                                                                        // 12 controller
    {dessine_barre,  false, nullptr,         true,  false, LARGEUR_BARRE, nullptr, nullptr, 0},  // 13 level bar
    // "-" is a narrow glyph: its target is made as wide as its neighbour's
    {dessine_label,  true,  bt_p_level_d,    true,  false, 0,             "+",     nullptr, 0},  // 14 minus
    {dessine_label,  true,  bt_p_level_u,    true,  false, 0,             nullptr, nullptr, 0},  // 15 plus
};
static_assert(sizeof genres / sizeof genres[0] == NB_TYPES_BOUTON, "one row per button kind");

const GenreBouton& genre(const DBOUTON* b) { return genres[b->type - BT_LABEL]; }

void copie_texte(char* dst, const char* src)
{
    std::strncpy(dst, src ? src : "", TEXTE_BOUTON - 1);
    dst[TEXTE_BOUTON - 1] = '\0';
}

DBOUTON* bouton_en(DIALOGUE* d, int i) { return i >= 0 && i < NB_SLOTS_BOUTON ? d->bouton[i] : nullptr; }

void montre_cible(BITMAP* cible)
{
    if (screen) blit(cible, screen, 0, 0, 0, 0, screen->w, screen->h);
}

void montre_boite(DIALOGUE* d) { blit(d->bmp, d->cible, 0, 0, d->x, d->y, d->largeur, d->hauteur); }

// The last button in slot order that holds the pointer, edges excluded.
int bouton_sous_pointeur(const DIALOGUE* d)
{
    int trouve = AUCUN_BOUTON;
    for (int i = 0; i < NB_SLOTS_BOUTON; i++) {
        const DBOUTON* b = d->bouton[i];
        if (!b || !genre(b).survolable) continue;
        if (d->x + b->gauche < mouse_x && mouse_x < d->x + b->droite &&
            d->y + b->haut < mouse_y && mouse_y < d->y + b->bas)
            trouve = i;
    }
    return trouve;
}

void dessine_survol(DIALOGUE* d, DBOUTON* b, int style)
{
    rectfill(d->bmp, b->gauche, b->haut, b->droite, b->bas, d->couleur);
    ecrit_texte(PLACEMENT_POS, style, d->bmp, b->texte, b->x, b->y);
}

// What a changed button asks for: the next poll redraws the box and highlights afresh.
int redessine_au_retour(DIALOGUE* d, int resultat)
{
    d->ancien = AUCUN_BOUTON;
    d->redessine = 1;
    return resultat;
}

int change_niveau(DIALOGUE* d, DBOUTON* b, int delta)
{
    if (b->valeur) *b->valeur = std::clamp(*b->valeur + delta, 0, 255);
    return redessine_au_retour(d, 0);
}

void montre_apres_retrace(BITMAP* cible)
{
    attente_retrace();
    montre_cible(cible);
}

Glissement glissement_de(DIALOGUE* d)
{
    return {d->bmp, d->cible, d->x, d->y, d->largeur, d->hauteur, montre_apres_retrace, false};
}

// One pass of a slide: the picture with its top at t.
void passe_glissement(const Glissement& g, int t)
{
    montre_pointeur(nullptr);
    int h = std::min(BAS_ECRAN - t, g.hauteur);
    if (h > 0) blit(g.image, g.cible, 0, 0, g.x, t, g.largeur, h);
    montre_pointeur(g.cible);
    g.montre(g.cible);
}

// sens -1 up until the top rests at g.y, +1 down until it has passed FIN_DESCENTE.
void glisse(const Glissement& g, int t, int sens)
{
    Game_time = 0;
    while (sens < 0 ? t > g.y : t <= FIN_DESCENTE) {
        if (Game_time > TICKS_PAR_PASSE) {
            Game_time = 0;
            t += sens * pas_glissement(t, g.y);
        } else if (!g.a_chaque_tour) {
            laisse_processeur();
            continue;
        }
        passe_glissement(g, t);
        if (sens > 0) t += g.elan;
    }
}

}  // namespace

DIALOGUE* start_dialogue(int largeur, int hauteur, int x, int y, int couleur, BITMAP* cible,
                         FSOUND_SAMPLE* son_survol, FSOUND_SAMPLE* son_clic)
{
    DIALOGUE* d = new (std::nothrow) DIALOGUE{};
    if (!d) return nullptr;
    d->bmp = create_bitmap(largeur, hauteur);
    if (!d->bmp) {
        delete d;
        return nullptr;
    }
    clear_to_color(d->bmp, couleur);
    d->redessine = 0;
    d->x = x;
    d->y = y;
    d->largeur = largeur;
    d->hauteur = hauteur;
    d->couleur = couleur;
    d->nb_bouton = 0;
    d->ancien = AUCUN_BOUTON;
    d->actuel = PAS_ENCORE_SONDE;
    d->cible = cible;
    d->son_survol = son_survol;
    d->son_clic = son_clic;
    return d;
}

void add_texte_bouton(DIALOGUE* d, const char* texte, int alignement, int x, int y, int type,
                      int code, int* valeur, char* mot)
{
    if (!d || d->nb_bouton + 1 > MAX_BOUTONS) return;
    if (type < BT_LABEL || type >= BT_FIN) return;
    DBOUTON* b = new (std::nothrow) DBOUTON{};
    if (!b) return;
    const GenreBouton& g = genres[type - BT_LABEL];
    b->type = type;
    copie_texte(b->texte, texte);
    int w = longueur_texte(STYLE_LITE, b->texte);
    int largeur = g.largeur_fixe ? g.largeur_fixe : w;
    switch (alignement) {
    case ALIGNE_CENTRE: b->x = d->largeur / 2 - w / 2; break;
    case ALIGNE_GAUCHE: b->x = 5; break;
    case ALIGNE_DROITE: b->x = d->largeur - w - 5; break;
    default: b->x = x; break;
    }
    b->y = y;
    b->valeur = g.garde_valeur ? valeur : nullptr;
    b->mot = g.garde_mot ? mot : nullptr;
    b->code = code;
    b->action = g.action;
    int marge = g.gabarit ? std::max(0, longueur_texte(STYLE_LITE, g.gabarit) - largeur) : 0;
    b->gauche = b->x - marge / 2;
    b->droite = b->x + largeur + (marge - marge / 2);
    b->haut = b->y;
    b->bas = b->y + hauteur_char(STYLE_NORMAL);
    g.dessin(d, b);
    d->bouton[d->nb_bouton++] = b;
}

int dialogue(DIALOGUE* d)
{
    if (!d) return DIALOGUE_ESCAPE;
    // A click latched before this box was polled belongs to another screen.
    if (d->actuel == PAS_ENCORE_SONDE) reset_btg();
    if (d->redessine) {
        redraw_dial(d);
        d->redessine = 0;
    }
    lit_clavier();
    bool clic = clic_btg();
    // Enter and Escape are taken here once let go; their characters are
    // taken out of the keyboard buffer too, so that the next screen that
    // waits for a key does not take them as its own.
    if (key[KEY_ENTER]) {
        attente_relache(KEY_ENTER);
        vide_clavier();
        clic = true;
    }
    d->actuel = bouton_sous_pointeur(d);
    DBOUTON* sous = bouton_en(d, d->actuel);
    if (!sous) clic = false;

    int resultat = 0;
    if (key[KEY_ESC]) {
        attente_relache(KEY_ESC);
        vide_clavier();
        resultat = DIALOGUE_ESCAPE;
    }
    if (arret_demande()) resultat = DIALOGUE_ESCAPE;   // every box is left as by Escape
    if (d->actuel != d->ancien) {
        if (DBOUTON* avant = bouton_en(d, d->ancien)) dessine_survol(d, avant, STYLE_NORMAL);
        if (sous) {
            dessine_survol(d, sous, STYLE_LITE);
            if (d->son_survol) FSOUND_PlaySound(FSOUND_FREE, d->son_survol);
        }
        d->ancien = d->actuel;
        montre_boite(d);
    }
    if (clic && sous->action) {
        resultat = sous->action(d, sous);
        if (d->son_clic) FSOUND_PlaySound(FSOUND_FREE, d->son_clic);
    }
    return resultat;
}

void redraw_dial(DIALOGUE* d)
{
    if (!d) return;
    rectfill(d->bmp, 0, 0, d->largeur - 1, d->hauteur - 1, d->couleur);
    for (DBOUTON* b : d->bouton) {
        if (!b) continue;
        const GenreBouton& g = genre(b);
        if (g.textes_par_valeur && b->valeur && *b->valeur > 0 && *b->valeur < g.nb_textes)
            copie_texte(b->texte, g.textes_par_valeur[*b->valeur]);
        g.dessin(d, b);
    }
    montre_boite(d);
}

void close_dialogue(DIALOGUE* d)
{
    if (!d) return;
    for (int i = NB_SLOTS_BOUTON - 1; i >= 0; i--) delete d->bouton[i];
    montre_pointeur(nullptr);
    destroy_bitmap(d->bmp);
    delete d;
}

void ouverture_dialogue(DIALOGUE* d)
{
    if (d) montre_boite(d);
}

void fermeture_dialogue(DIALOGUE* d)
{
    if (d) rectfill(d->cible, d->x, d->y, d->x + d->largeur, d->y + d->hauteur, d->couleur);
}

int pas_glissement(int t, int y)
{
    if (t < y + 4) return 1;
    if (t < y + 16) return 2;
    if (t < y + 32) return 4;
    return 8;
}

void glisse_vers_le_haut(const Glissement& g) { glisse(g, DEPART_MONTEE, -1); }
void glisse_vers_le_bas(const Glissement& g) { glisse(g, g.y, +1); }

void ouverture_dialogue_scroll_up(DIALOGUE* d)
{
    if (!d) return;
    glisse_vers_le_haut(glissement_de(d));
    montre_pointeur(nullptr);
}

void fermeture_dialogue_scroll_down(DIALOGUE* d)
{
    if (!d) return;
    // The box leaves looking exactly as shown, highlight included.
    montre_pointeur(nullptr);
    blit(d->cible, d->bmp, d->x, d->y, 0, 0, d->largeur, d->hauteur);
    glisse_vers_le_bas(glissement_de(d));
    montre_apres_retrace(d->cible);
    montre_pointeur(nullptr);
}

int get_all_key()
{
    for (;;) {
        if (arret_demande()) return 0;
        lit_clavier();
        int trouve = 0;
        for (int k = 1; k < KEY_MAX; k++)
            if (key[k]) trouve = k;
        if (trouve) {
            // Held on, Enter or Escape would act on the menu at its next poll.
            attente_relache(trouve);
            vide_clavier();
            return trouve;
        }
        laisse_processeur();
    }
}

int bt_p_bouton(DIALOGUE*, DBOUTON* b) { return b->code; }
int bt_p_getmot(DIALOGUE*, DBOUTON* b) { return b->code; }
int bt_p_getint(DIALOGUE*, DBOUTON* b) { return b->code; }

int bt_p_getkey(DIALOGUE* d, DBOUTON* b)
{
    char nom[NOM_TOUCHE];
    key_convert(nom, b->valeur ? *b->valeur : 0);
    int kx = b->x + longueur_texte(STYLE_NORMAL, b->texte) + longueur_texte(STYLE_NORMAL, " ");
    rectfill(d->bmp, kx, b->y, kx + longueur_texte(STYLE_NORMAL, nom), b->bas, d->couleur);
    ecrit_uncar(PLACEMENT_POS, STYLE_LITE, d->bmp, MARQUE_TOUCHE, kx, b->y);
    montre_pointeur(nullptr);
    montre_boite(d);
    montre_cible(d->cible);
    int touche = get_all_key();
    if (b->valeur && touche) *b->valeur = touche;
    montre_pointeur(d->cible);
    return redessine_au_retour(d, b->code);
}

const char* texte_joueurs(int nb_joueurs) { return nb_joueurs == 1 ? "1 Player " : "2 Players"; }

const char* texte_controle(int controle)
{
    return textes_controle[controle == CONTROLE_CLAVIER ? CONTROLE_CLAVIER : CONTROLE_JOYSTICK];
}

int bt_p_flip_12p(DIALOGUE* d, DBOUTON* b)
{
    int nb = b->valeur && *b->valeur == 1 ? 2 : 1;
    if (b->valeur) *b->valeur = nb;
    copie_texte(b->texte, texte_joueurs(nb));
    return redessine_au_retour(d, b->code);
}

// Only the keyboard and the joystick change places.
int bt_p_flip_contp(DIALOGUE* d, DBOUTON* b)
{
    if (b->valeur && (*b->valeur == CONTROLE_CLAVIER || *b->valeur == CONTROLE_JOYSTICK)) {
        *b->valeur = *b->valeur == CONTROLE_CLAVIER ? CONTROLE_JOYSTICK : CONTROLE_CLAVIER;
        copie_texte(b->texte, texte_controle(*b->valeur));
    }
    return redessine_au_retour(d, b->code);
}

int bt_p_level_d(DIALOGUE* d, DBOUTON* b) { return change_niveau(d, b, -10); }
int bt_p_level_u(DIALOGUE* d, DBOUTON* b) { return change_niveau(d, b, +10); }
