// What the catalogue sections of the ".ctehexml" decide beyond writing each entry: one
// block per name (the tool's block reader refuses a name given twice), and the frame
// fraction of the template's default opening construction, which the windows without a
// composition of their own take.
#pragma once

#include <map>
#include <string>
#include <utility>

// The catalogue's blocks as written, by kind ("GLASS-TYPE", "GAP"...) and name.
class BLOQUES_CATALOGO_HU {
 public:
  enum class Anotado {
    Nuevo,   // write it
    Igual,   // a block of this kind and name, the same text, was written: not again
    Choque,  // another block of this kind and name, with other values: choque() says so
  };
  // `escrito` is the name as the file writes it (UTF-8), `texto` the block's lines; the
  // message names both elements by their written names.
  Anotado anotar(const std::string& clase, const std::string& escrito, const std::string& texto);
  const std::string& choque() const { return choque_; }

 private:
  std::map<std::pair<std::string, std::string>, std::string> vistos_;
  std::string choque_;
};

// The PORCENTAGE of the GAP block named `nombre` (UTF-8, without quotes) in a template's
// text; -1 when the template has no such block or the block no such number.
double PorcentajeMarcoEnPlantilla(const std::string& plantilla, const std::string& nombre);
