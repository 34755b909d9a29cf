// Small helpers shared by the XML document library tests.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "xmlParser.h"
#include "comun/ficheros.h"

namespace xmltest {

// A fresh folder for one test's files, removed when the test program ends.
inline std::string CarpetaTemporal() {
  struct Carpetas {
    std::vector<std::string> lista;
    ~Carpetas() {
      std::error_code ec;
      for (const auto& c : lista) std::filesystem::remove_all(c, ec);
    }
  };
  static Carpetas carpetas;
  std::string plantilla = "/tmp/xmlparser_testXXXXXX";
  if (!mkdtemp(plantilla.data())) return "/tmp";
  carpetas.lista.push_back(plantilla);
  return plantilla;
}

using comun::Escribe;

using comun::Lee;

// The library's settings as the programs run it, with the given character mode.
inline void Modo(XMLCharEncoding modo) { XMLNode::setGlobalOptions(modo, 1, 1, 1); }

}  // namespace xmltest
