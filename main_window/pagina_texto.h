// What the start page's texts share: sizes and host texts as messages say them.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace pagina_inicio {

inline std::string Kb(unsigned long long bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

inline std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

inline std::string Recorta(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// What a host sent, cut for a message: printable ASCII only, at most 80 characters.
inline std::string Muestra(std::string_view s) {
  std::string r;
  for (const char c : s.substr(0, 80)) r += (c >= 0x20 && c < 0x7F) ? c : '?';
  return s.size() > 80 ? r + "..." : r;
}

}  // namespace pagina_inicio
