/*
 * Maps Windows-1252 letters with marks to plain ASCII through a 256-entry table built at compile
 * time from a short list. It uses that table to clean names for EnergyPlus IDF text. It also
 * composes the fixed IDF objects for a double height's open boundary and air mixing, and copies
 * template lines with uniform line ends. LetraPlana, SinAcentos and NombreIdfLimpio all read the
 * same table, so every writer flattens a given letter the same way.
 */
#include "os/nombres_idf.h"

#include "os/texto.h"

namespace plataforma {

namespace {

// LetraPlana's table: each marked letter's byte, then its plain letters.
struct LETRA_CON_MARCA {
  unsigned char byte;
  const char* plana;
};
constexpr LETRA_CON_MARCA LETRAS_CON_MARCA[] = {
    {0x8A, "S"}, {0x8C, "OE"}, {0x8E, "Z"}, {0x9A, "s"},  {0x9C, "oe"}, {0x9E, "z"}, {0x9F, "Y"},
    {0xAA, "a"}, {0xBA, "o"},  {0xC0, "A"}, {0xC1, "A"},  {0xC2, "A"},  {0xC3, "A"}, {0xC4, "A"},
    {0xC5, "A"}, {0xC6, "AE"}, {0xC7, "C"}, {0xC8, "E"},  {0xC9, "E"},  {0xCA, "E"}, {0xCB, "E"},
    {0xCC, "I"}, {0xCD, "I"},  {0xCE, "I"}, {0xCF, "I"},  {0xD0, "D"},  {0xD1, "N"}, {0xD2, "O"},
    {0xD3, "O"}, {0xD4, "O"},  {0xD5, "O"}, {0xD6, "O"},  {0xD8, "O"},  {0xD9, "U"}, {0xDA, "U"},
    {0xDB, "U"}, {0xDC, "U"},  {0xDD, "Y"}, {0xDE, "TH"}, {0xDF, "ss"}, {0xE0, "a"}, {0xE1, "a"},
    {0xE2, "a"}, {0xE3, "a"},  {0xE4, "a"}, {0xE5, "a"},  {0xE6, "ae"}, {0xE7, "c"}, {0xE8, "e"},
    {0xE9, "e"}, {0xEA, "e"},  {0xEB, "e"}, {0xEC, "i"},  {0xED, "i"},  {0xEE, "i"}, {0xEF, "i"},
    {0xF0, "d"}, {0xF1, "n"},  {0xF2, "o"}, {0xF3, "o"},  {0xF4, "o"},  {0xF5, "o"}, {0xF6, "o"},
    {0xF8, "o"}, {0xF9, "u"},  {0xFA, "u"}, {0xFB, "u"},  {0xFC, "u"},  {0xFD, "y"}, {0xFE, "th"},
    {0xFF, "y"},
};

struct TABLA_PLANAS {
  std::string_view v[256] = {};
  // The constexpr constructor fills the table at compile time; unlisted bytes keep an empty view,
  // meaning they have no plain form.
  constexpr TABLA_PLANAS() {
    for (const auto& l : LETRAS_CON_MARCA) v[l.byte] = l.plana;
  }
};
constexpr TABLA_PLANAS PLANAS;

}  // namespace

// Indexing by an unsigned char covers all 256 entries, so no bounds check is needed.
std::string_view LetraPlana(unsigned char c) { return PLANAS.v[c]; }

std::string SinAcentos(std::string_view texto) {
  std::string s;
  s.reserve(texto.size());
  size_t desde = 0;
  for (size_t i = 0; i < texto.size(); ++i) {
    // Runs of unchanged bytes are appended all at once. For example, with "Año", i = 1 appends "A"
    // then "n", sets desde = 2, and the tail "o" is added after the loop.
    const std::string_view p = PLANAS.v[static_cast<unsigned char>(texto[i])];
    if (p.empty()) continue;
    s.append(texto.data() + desde, i - desde).append(p);
    desde = i + 1;
  }
  return s.append(texto.data() + desde, texto.size() - desde);
}

std::string NombreIdfLimpio(std::string_view nombre) {
  // Flattening comes first, so a marked letter becomes its letter; only bytes still at 0x7F or
  // above become '_'.
  std::string s = SinAcentos(nombre);
  for (char& c : s)
    if (c == ',' || c == ';' || c == '!' || static_cast<unsigned char>(c) < 0x20 ||
        static_cast<unsigned char>(c) >= 0x7F)
      c = '_';
  const size_t i = s.find_first_not_of(' ');
  // An empty name, or one made only of blanks, gives "".
  if (i == std::string::npos) return "";
  s = s.substr(i, s.find_last_not_of(' ') - i + 1);
  // Trimming happens before the cut, so leading blanks do not use up the 100 bytes.
  return s.substr(0, LARGO_NOMBRE_IDF);
}

std::string TextoFronteraAbiertaIdf() {
  // The layer's name is the construction's name plus "_IR", so both objects share one root.
  const std::string capa = std::string(FRONTERA_ABIERTA_IDF) + "_IR";
  return "Material:InfraredTransparent,\n" + capa + ";\nConstruction,\n" + FRONTERA_ABIERTA_IDF + ",\n" +
         capa + ";\n";
}

std::string TextoMezclaDobleAlturaIdf(int n, std::string_view arriba, std::string_view abajo,
                                      std::string_view horario) {
  // Numbering the object's name by n gives each pair of pieces its own mixing object.
  return "ZoneCrossMixing,\nMEZCLA_DOBLE_ALTURA_" + std::to_string(n) + ",\n" + std::string(arriba) + ",\n" +
         std::string(horario) + ",\nAirChanges/Hour,\n,\n,\n,\n0.5,\n" + std::string(abajo) + ";\n";
}

std::string CopiaLineasIdf(std::string_view datos) {
  std::string r;
  // The extra byte covers the line feed that an unended last line gains.
  r.reserve(datos.size() + 1);
  for (size_t i = 0; i < datos.size();) {
    // An empty input never enters the loop and gives "".
    r.append(SiguienteLinea(datos, i));
    r += '\n';
  }
  return r;
}

}  // namespace plataforma
