// The notice shown for a moment over the picture after F12 (shell/screenshot).
#pragma once

#include <allegro.h>

constexpr const char* NOTICE_CAPTURE = "SCREENSHOT SAVED";
constexpr const char* NOTICE_CAPTURE_RATEE = "SCREENSHOT NOT SAVED";

// The notice in the normal font with its outline, on the mask colour; null
// before the fonts are loaded. The fonts' shared pen is left where it was.
BITMAP* cree_notice_capture(bool saved);
