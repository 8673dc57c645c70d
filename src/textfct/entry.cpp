#include "textfct/entry.h"

#include <climits>
#include <cstring>

#include "shell/quit_request.h"
#include "shell/drawing.h"
#include "shell/timers.h"
#include "textfct/fonts.h"

namespace {

constexpr int COTE_PIECE = 32;  // the largest glyph
constexpr int CURSEUR = 127;
constexpr int PREMIER_CODE = 32;
constexpr int CAR_MIN = 32;     // space
constexpr int CAR_MAX = 125;    // '}'; '~' is not taken
constexpr int TOUCHE_EFFACE = 8;
constexpr int TOUCHE_ENTREE = 13;
constexpr int TOUCHE_ECHAP = 27;
constexpr const char* MARQUE_TROP_LONG = "X";

// One entry in progress: the characters typed, where each cell starts, and
// what lay under each cell before anything was drawn there.
struct Saisie {
    int style;
    POLICE* police;
    BITMAP* bmp;
    int y;
    int nb_pieces;
    int n;  // characters typed, which is the cursor's position
    int x[TEXTE_MAX + 2];
    BITMAP* piece[TEXTE_MAX + 1];
    char texte[TEXTE_MAX + 1];
};

BITMAP* glyphe(const Saisie& s, int code) { return s.police->glyphe[code - PREMIER_CODE]; }

void sauve_piece(Saisie& s, int p)
{
    if (s.piece[p]) blit(s.bmp, s.piece[p], s.x[p], s.y, 0, 0, COTE_PIECE, COTE_PIECE);
}

void remet_piece(Saisie& s, int p)
{
    if (s.piece[p]) blit(s.piece[p], s.bmp, 0, 0, s.x[p], s.y, COTE_PIECE, COTE_PIECE);
}

// The pen follows the cursor, so that a cancel marker lands just after it.
void pose_curseur(Saisie& s)
{
    sauve_piece(s, s.n);
    copie_masquee(glyphe(s, CURSEUR), s.bmp, s.x[s.n], s.y);
    pose_plume(s.x[s.n], s.y);
}

void commence(Saisie& s, int style, BITMAP* bmp, int nb_pieces, int x, int y)
{
    std::memset(&s, 0, sizeof s);
    s.style = style;
    s.police = police_du_style(style);
    s.bmp = bmp;
    s.y = y;
    s.nb_pieces = nb_pieces;
    s.x[0] = x;
    for (int p = 0; p < nb_pieces; p++) {
        s.piece[p] = create_bitmap(COTE_PIECE, COTE_PIECE);
        if (s.piece[p]) clear_to_color(s.piece[p], bitmap_mask_color(s.piece[p]));
    }
    pose_curseur(s);
}

void ajoute(Saisie& s, int c)
{
    s.texte[s.n] = static_cast<char>(c);
    remet_piece(s, s.n);
    BITMAP* g = glyphe(s, c);
    copie_masquee(g, s.bmp, s.x[s.n], s.y);
    s.x[s.n + 1] = s.x[s.n] + g->w;
    s.n++;
    pose_curseur(s);
}

void retire(Saisie& s)
{
    remet_piece(s, s.n);
    s.n--;
    remet_piece(s, s.n);
    s.texte[s.n] = '\0';
    pose_curseur(s);
}

// The cursor is erased in every ending; Escape puts back what lay under
// every cell, and a marker lands one space after the cursor.
void termine(Saisie& s, bool echap, const char* marque)
{
    remet_piece(s, s.n);
    for (int p = 0; echap && p < s.n; p++) remet_piece(s, p);
    if (marque) ecrit_uncar(PLACEMENT_SUITE, s.style, s.bmp, marque, 0, s.y);
    vide_clavier();
    for (int p = 0; p < s.nb_pieces; p++)
        if (s.piece[p]) destroy_bitmap(s.piece[p]);
}

int touche_suivante()
{
    while (!keypressed()) {
        if (arret_demande()) return TOUCHE_ECHAP;
        lit_clavier();
        laisse_processeur();
    }
    return ureadkey(nullptr);
}

enum Fin { EN_COURS, CONFIRMEE, ANNULEE };

// Backspace, Enter and Escape are common to both entries; the rest is left
// to the caller.
Fin touche_commune(Saisie& s, int c)
{
    if (c == TOUCHE_ECHAP) {
        termine(s, true, nullptr);
        return ANNULEE;
    }
    if (c == TOUCHE_ENTREE) {
        termine(s, false, nullptr);
        return CONFIRMEE;
    }
    if (c == TOUCHE_EFFACE && s.n > 0) retire(s);
    return EN_COURS;
}

// At most n characters of text, zero-filled to n and always terminated.
void copie_bornee(char* out, const char* text, int n)
{
    size_t taille = static_cast<size_t>(n);
    std::memset(out, 0, taille + 1);
    std::memcpy(out, text, strnlen(text, taille));
}

}  // namespace

int get_texte(int style, BITMAP* bmp, char* out, int maxlen, int x, int y)
{
    if (maxlen > TEXTE_MAX) maxlen = TEXTE_MAX;
    if (maxlen < 0) maxlen = 0;
    Saisie s;
    commence(s, style, bmp, TEXTE_MAX + 1, x, y);
    Fin fin = EN_COURS;
    while (fin == EN_COURS) {
        int c = touche_suivante();
        fin = touche_commune(s, c);
        if (fin == EN_COURS && c >= CAR_MIN && c <= CAR_MAX && s.n < maxlen) ajoute(s, c);
    }
    if (fin == ANNULEE) {
        copie_bornee(out, " ", maxlen);
        return 0;
    }
    copie_bornee(out, s.n == 0 ? "nobody" : s.texte, maxlen);
    return 1;
}

int get_int(int style, BITMAP* bmp, int x, int y)
{
    Saisie s;
    commence(s, style, bmp, CHIFFRES_MAX + 2, x, y);
    Fin fin = EN_COURS;
    while (fin == EN_COURS) {
        int c = touche_suivante();
        fin = touche_commune(s, c);
        if (fin != EN_COURS || c < '0' || c > '9') continue;
        if (s.n < CHIFFRES_MAX) {
            ajoute(s, c);
        } else {
            termine(s, false, MARQUE_TROP_LONG);
            fin = ANNULEE;
        }
    }
    if (fin == ANNULEE) return 0;
    int valeur = 0;
    for (int p = 0; p < s.n; p++) {
        int chiffre = s.texte[p] - '0';
        valeur = valeur > (INT_MAX - chiffre) / 10 ? INT_MAX : valeur * 10 + chiffre;
    }
    return valeur;
}
