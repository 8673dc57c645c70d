/*
 * Splits a regular file into lines and passes each one to a callback as key, trimmed value and raw
 * text. The file is loaded whole, then cut at its newlines. A line without a valid key followed by
 * '=' still reaches the callback, with key and value empty.
 */
#include "shell/key_value.h"

#include <vector>

#include "shell/regular_file.h"

namespace {

constexpr const char* BLANCS = " \t\r\n";

std::string sans_blancs(const std::string& s)
{
    size_t debut = s.find_first_not_of(BLANCS);
    if (debut == std::string::npos) return "";
    return s.substr(debut, s.find_last_not_of(BLANCS) - debut + 1);
}

bool caractere_de_cle(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

bool lit_cles_valeurs(const char* path,
                      const std::function<void(const std::string&, const std::string&, const std::string&)>& ligne)
{
    // read whole, so that a stray byte (a NUL, a line of any length) is only
    // part of its line's text
    std::vector<unsigned char> octets;
    if (!lit_fichier_regulier(path, FICHIER_OPTIONS, &octets, nullptr)) return false;
    const std::string contenu(octets.begin(), octets.end());
    size_t debut = 0;
    while (debut < contenu.size()) {
        size_t fin_ligne = contenu.find('\n', debut);
        if (fin_ligne == std::string::npos) fin_ligne = contenu.size();
        std::string texte = contenu.substr(debut, fin_ligne - debut);
        debut = fin_ligne + 1;
        // With no other character in the line, npos + 1 wraps to 0 and the whole text is erased.
        texte.erase(texte.find_last_not_of('\r') + 1);
        const std::string propre = sans_blancs(texte);
        // For "auto_fire = on", fin stops at 9 and reste is "= on".
        size_t fin = 0;
        while (fin < propre.size() && caractere_de_cle(propre[fin])) fin++;
        const std::string reste = sans_blancs(propre.substr(fin));
        if (fin > 0 && !reste.empty() && reste[0] == '=')
            ligne(propre.substr(0, fin), sans_blancs(reste.substr(1)), texte);
        else
            ligne("", "", texte);
    }
    return true;
}
