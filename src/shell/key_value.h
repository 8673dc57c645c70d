// The players' small text files: one "key = value" a line.
#pragma once

#include <functional>
#include <string>

// Calls ligne(key, value, text) for every line of the file, in order: key
// lower-case letters, digits and underscores, value the rest of the line
// without its surrounding blanks; key empty for a line not of that form.
// False when the file does not open.
bool lit_cles_valeurs(const char* path,
                      const std::function<void(const std::string& cle, const std::string& valeur,
                                               const std::string& texte)>& ligne);
