#include "shell/key_value.h"

#include <cstdio>
#include <cstring>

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
    FILE* f = ouvre_fichier_regulier(path, FICHIER_OPTIONS, nullptr);
    if (!f) return false;
    char tampon[256];
    std::string texte;
    while (std::fgets(tampon, sizeof tampon, f)) {
        texte += tampon;
        // a line longer than the buffer comes in pieces
        if (texte.back() != '\n' && !std::feof(f)) continue;
        texte.erase(texte.find_last_not_of("\r\n") + 1);
        const std::string propre = sans_blancs(texte);
        size_t fin = 0;
        while (fin < propre.size() && caractere_de_cle(propre[fin])) fin++;
        const std::string reste = sans_blancs(propre.substr(fin));
        if (fin > 0 && !reste.empty() && reste[0] == '=')
            ligne(propre.substr(0, fin), sans_blancs(reste.substr(1)), texte);
        else
            ligne("", "", texte);
        texte.clear();
    }
    std::fclose(f);
    return true;
}
