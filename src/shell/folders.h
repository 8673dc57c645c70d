// The game folder, and where the players' files live: the settings, the
// joystick calibration, the pad buttons and the high-score table. A game run
// from a folder it may write keeps them in its files/ folder; an installed game, or one whose folder is read-only,
// keeps them in the player's data folder, $XDG_DATA_HOME/catwing
// (~/.local/share/catwing when the variable is unset). Their layouts are the same.
#pragma once

#include <string>

// Moves to the folder of the game binary so that every "./..." path of the
// game resolves there, or to the share folder of an installed binary's prefix
// (installe then says so); false (with a message naming the folder) when the
// data folders are not there.
bool entre_dossier_jeu(const char* argv0, std::string* why, bool* installe = nullptr);

// The players' files in the game folder.
constexpr const char* SETTINGS_FILE = "./files/settings.sgd";
constexpr const char* JOYSTICK_FILE = "./files/joydata.cfg";
constexpr const char* HISCORE_FILE = "./files/datas.sdt";
// The buttons chosen for a pad, beside the calibration.
constexpr const char* PADS_FILE = "./files/pads.cfg";
// The choices beyond the game's own rules.
constexpr const char* OPTIONS_FILE = "./files/options.cfg";

// The player's data folder for those two variables (null when unset); empty
// when neither gives an absolute path.
std::string dossier_donnees_joueur(const char* xdg_data_home, const char* home);

// From the game folder (the working folder): picks the place, creates it on
// the first start and seeds it with the game's default table. False, with
// the reason naming the folder tried, when the player's folder cannot be made
// or written: the game then plays on with the defaults and saves nothing.
bool prepare_fichiers_joueurs(bool installe, std::string* why);
// False once prepare_fichiers_joueurs found nowhere: the writers then skip.
bool fichiers_joueurs_gardes();

// The players' files in folder from now on.
void place_fichiers_joueurs(const std::string& folder);

// The paths in use; the game folder's files/ until a place is chosen.
const char* fichier_settings();
const char* fichier_joystick();
const char* fichier_manettes();
const char* fichier_hiscores();
const char* fichier_choix();
// The table of a difficulty: the one of fichier_hiscores for Normal, and
// beside it the same name with _easy or _hard added to its stem.
std::string fichier_hiscores_de(int difficulte);
std::string table_de_difficulte(const std::string& table_normale, int difficulte);

// mkdir -p: every missing folder of the path; true when it is a folder then.
bool cree_dossiers(const std::string& path);

// Where the screenshots go: $XDG_PICTURES_DIR/Catwing, else the pictures
// folder xdg-user-dir answers (xdg_user_dir, empty when it gave nothing),
// else ~/Pictures/Catwing; empty when none of them is an absolute path.
std::string dossier_captures_pour(const char* xdg_pictures_dir, const std::string& xdg_user_dir, const char* home);
// The same from the environment, asking xdg-user-dir when the variable is unset.
std::string dossier_captures();
// The replay of the last game, in the replays/ folder beside them.
std::string fichier_replay_dernier();
