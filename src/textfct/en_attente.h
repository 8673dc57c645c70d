// Two calls whose screens are being written beside the menus: the names of the
// keys and the high-score screen of the main menu. Until they are merged these
// stand-ins answer; each body then becomes the one call named beside it.
#pragma once

// key_convert(out, code): the name of a key code, at most 14 characters.
void nom_de_touche(char* out, int code);
// affichage_hiscore_liste(): the sliding high-score panel, closed by the player.
void ecran_des_hiscores();
