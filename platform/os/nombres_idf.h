// What the two EnergyPlus writers (Trazor's geometry file and the IDF composed from a
// project) share: the rule that turns a name of the building into an IDF name, the table
// that keeps those names unique, and the copy of a template's lines.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace plataforma {

// EnergyPlus keeps names up to this length; a longer one could make two objects one.
inline constexpr size_t LARGO_NOMBRE_IDF = 100;

// The Windows-1252 letters that the project file writes plain (ñ á é í ó ú Ñ Á É Í Ó Ú as
// n a e i o u N A E I O U), so that one building has one set of names in every file.
std::string SinAcentos(std::string_view texto);

// A name as an IDF holds it: accents folded as above; the field and object separators,
// the comment mark and control characters (',', ';', '!', below 0x20) turned into '_';
// blanks around it dropped (the reader drops them); at most LARGO_NOMBRE_IDF bytes.
std::string NombreIdfLimpio(std::string_view nombre);

// The IDF names given so far, compared without letter case as EnergyPlus compares them.
class NOMBRES_IDF {
 public:
  // True, and the name taken, when no name given before equals it.
  bool Reserva(const std::string& nombre);
  // `base` when free, else the first free of base_2, base_3... (cut to fit); taken.
  std::string Libre(const std::string& base);

 private:
  std::set<std::string> usados_;  // lower case
};

// The template's lines, each ended by a line feed (a CR LF counts as one; a last line
// without its line end gets one).
std::string CopiaLineasIdf(std::string_view datos);

}  // namespace plataforma
