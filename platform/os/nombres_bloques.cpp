/*
 * Rewrites names byte by byte for the block language, XML and messages, and recognises namesake
 * pieces by their "[[k]]" ending. NOMBRES_ESCRITOS pairs a cleaning rule with a NOMBRES_PROPIOS
 * registry. It registers every given name first, then keeps the names the rule leaves alone, and
 * only then gives each changed name the rule's form, numbered when that form is already taken.
 * Escrito answers from the map the constructor built.
 */
#include "os/nombres_bloques.h"

#include "os/codepage.h"
#include "os/nombres_propios.h"

#include <array>
#include <cstdio>

namespace plataforma {

std::string NombreBloquesLimpio(std::string_view nombre) {
  std::string s(nombre);
  for (char& c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"') c = '\'';
    else if (b < 0x20 || b == 0x7F) c = '_';
  }
  // Resuming the search at the replaced byte still finds back-to-back cases: "]]>]]>" becomes
  // "]]_]]_".
  for (size_t i = s.find("]]>"); i != std::string::npos; i = s.find("]]>", i + 2)) s[i + 2] = '_';
  return s;
}

const char* ReferenciaFueraDeLatin1(unsigned char c) {
  // The table is built once, on the first call, with one "&#N;" entry for each byte from 0x80 to
  // 0x9F.
  static const auto referencias = [] {
    std::array<std::array<char, 12>, 32> r{};
    for (unsigned i = 0; i < 32; ++i)
      std::snprintf(r[i].data(), r[i].size(), "&#%u;", static_cast<unsigned>(Cp1252ACodigo(0x80 + i)));
    return r;
  }();
  // For example, 0x96 reads entry 22.
  return c >= 0x80 && c < 0xA0 ? referencias[c - 0x80].data() : nullptr;
}

std::string TextoXmlAdmitido(std::string_view texto) {
  std::string s(texto);
  for (char& c : s)
    if (!CaracterXmlAdmitido(static_cast<unsigned char>(c))) c = '_';
  return s;
}

std::string NombreVisible(std::string_view texto) {
  std::string s = "\"";
  for (char c : texto) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes at 0x80 and above pass through unchanged; a tab becomes "\U+0009".
    if (b >= 0x20 && b != 0x7F) {
      s += c;
      continue;
    }
    char u[12];
    std::snprintf(u, sizeof u, "\\U+%04X", b);
    s += u;
  }
  return s + "\"";
}

bool BaseDeHomonimo(std::string_view nombre, std::string& base) {
  // Five bytes is the shortest name that can match, "[[1]]", whose base is empty.
  if (nombre.size() < 5 || nombre.substr(nombre.size() - 2) != "]]") return false;
  size_t i = nombre.size() - 2;
  while (i > 0 && nombre[i - 1] >= '0' && nombre[i - 1] <= '9') --i;
  // Requires at least one digit, so "x[[]]" is refused. For example, "Sala[[2]]" stops at i = 6,
  // finds "[[" at 4 and gives "Sala".
  if (i == nombre.size() - 2 || i < 2 || nombre.substr(i - 2, 2) != "[[") return false;
  base = std::string(nombre.substr(0, i - 2));
  return true;
}

bool SonHomonimos(std::string_view a, std::string_view b) {
  std::string baseA, baseB;
  // A name is never its own namesake.
  return a != b && BaseDeHomonimo(a, baseA) && BaseDeHomonimo(b, baseB) && baseA == baseB;
}

NOMBRES_ESCRITOS::NOMBRES_ESCRITOS(const std::vector<std::string>& nombres,
                                   std::string (*regla)(std::string_view))
    : regla_(regla) {
  // Every name as given is taken: a changed name never becomes another's.
  NOMBRES_PROPIOS tomados(REGLA_PIEZA, nombres);
  for (const std::string& n : nombres)
    if (regla(n) == n) escritos_.emplace(n, n);
  for (const std::string& n : nombres) {
    // A second copy of a name already has an entry, so both copies map to one written name.
    if (escritos_.count(n)) continue;
    // With NombreBloquesLimpio as the rule, given "a\"b" and "a'b", the first cleans to "a'b",
    // which is taken, so it becomes "a'b[[1]]".
    const std::string escrito = tomados.Propio(regla(n));
    escritos_.emplace(n, escrito);
    cambiados_.emplace_back(n, escrito);
  }
}

const std::string& NOMBRES_ESCRITOS::Escrito(const std::string& nombre) const {
  if (const auto it = escritos_.find(nombre); it != escritos_.end()) return it->second;
  // otro_ is overwritten on each call for an outside name, so a reference returned for such a name
  // lasts only until the next such call.
  otro_ = regla_(nombre);
  return otro_;
}

bool NombreDefinidoEnLinea(std::string_view linea, std::string_view& nombre) {
  const size_t a = linea.find_first_not_of(" \t");
  if (a == std::string_view::npos || linea[a] != '"') return false;
  const size_t b = linea.find('"', a + 1);
  if (b == std::string_view::npos) return false;
  const size_t c = linea.find_first_not_of(" \t", b + 1);
  if (c == std::string_view::npos || linea[c] != '=') return false;
  // The name ends at the next double quote. For example, `  "Sala" = X` gives a = 2, b = 7 and c =
  // 9, so the name is "Sala".
  nombre = linea.substr(a + 1, b - a - 1);
  return true;
}

}  // namespace plataforma
