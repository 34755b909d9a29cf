// Trazor run on generated plans in a folder of the test's own, and the project it wrote
// read as Vorlant reads it: the start of the tests that follow a building from its plans
// to the project and the files written from it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../ejemplo_trazor.h"
#include "XML2OBJ.h"
#include "XML_PROYECTO.h"
#include "comun/ficheros.h"
#include "os/texto.h"
#include "planos_generados.h"

// A terraced house over a 2.45 m garage basement: a living room over the garage and a
// bedroom over it, with a window; the toilet and the stair go on up, a room per storey.
inline std::vector<PLANTA_DIBUJADA> CasaSobreGaraje() {
  return {Planta(-2.45, {Rectangulo(0, 0, 8, 10, "Garaje"), Rectangulo(8, 0, 10, 4, "Aseo"),
                         Rectangulo(8, 4, 10, 10, "Escalera")}),
          Planta(0,
                 {Rectangulo(0, 0, 8, 10, "Sal\xF3n"), Rectangulo(8, 0, 10, 4, "Aseo"),
                  Rectangulo(8, 4, 10, 10, "Escalera")},
                 {{1, 0, 3, 0}}),
          Planta(3, {Rectangulo(0, 0, 8, 10, "Dormitorio"), Rectangulo(8, 0, 10, 4, "Aseo"),
                     Rectangulo(8, 4, 10, 10, "Escalera")})};
}

// The folder (made anew) gets the plans, one per storey at its level, and a control file
// of their lines followed by `resto` (heights and outputs); Trazor must end with 0.
// `salida` takes what it says.
inline bool ConstruyeConTrazor(const std::filesystem::path& carpeta,
                               const std::vector<PLANTA_DIBUJADA>& plantas, const std::string& resto,
                               XML_PROYECTO& p, std::string* salida = nullptr) {
  std::filesystem::remove_all(carpeta);
  if (!PreparaCarpetaTrazor(carpeta)) return false;
  std::string control;
  for (size_t i = 0; i < plantas.size(); ++i) {
    const std::string plano = "p" + std::to_string(i) + ".dxf";
    EXPECT_TRUE(EscribePlano(plantas[i], {"AC1015"}, (carpeta / plano).string()));
    control += "PLANTA\n" + plano + "," + plataforma::FormateaNumero(plantas[i].cota) + "\n";
  }
  comun::Escribe(carpeta / "CAD_TREL.txt", control + resto);
  EXPECT_EQ(EjecutaTrazorEn(carpeta, salida), 0);
  return static_cast<bool>(XML2OBJ((carpeta / "Edificio.xml").string(), &p, true).leer());
}
