/*
 * Draws the text for a saved or failed screenshot into a new bitmap sized to fit it, which the
 * caller has to destroy.
 */
#include "textfct/screenshot_notice.h"

#include "textfct/fonts.h"

BITMAP* cree_notice_capture(bool saved)
{
    if (!Normal_police || !Lite_police) return nullptr;
    const char* text = saved ? NOTICE_CAPTURE : NOTICE_CAPTURE_RATEE;
    constexpr int style = STYLE_NORMAL | CERNE;
    // The margin is added on both sides and the text starts one margin in, which leaves the
    // outline room all round.
    BITMAP* b = create_bitmap(longueur_texte(style, text) + 2 * MARGE_CERNE, hauteur_char(style) + 2 * MARGE_CERNE);
    if (!b) return nullptr;
    clear_to_color(b, bitmap_mask_color(b));
    // a screenshot may come between two texts that follow one another
    const int x = Normal_police->pos_x, y = Normal_police->pos_y;
    const int lite_x = Lite_police->pos_x, lite_y = Lite_police->pos_y;
    ecrit_texte(PLACEMENT_POS, style, b, text, MARGE_CERNE, MARGE_CERNE);
    Normal_police->pos_x = x;
    Normal_police->pos_y = y;
    Lite_police->pos_x = lite_x;
    Lite_police->pos_y = lite_y;
    return b;
}
