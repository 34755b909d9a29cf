// Running the writer in a scratch folder of its own, for the tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OBJ2CTEHEXML.h"
#include "os/files.h"
#include "comun/ficheros.h"

namespace prueba {

// The scratch folders of this run live under one folder, removed when the run ends.
inline std::filesystem::path RaizTemporal() {
  return std::filesystem::temp_directory_path() / ("hulc_exchange_" + std::to_string(getpid()));
}

// A fresh folder for the running test.
inline std::string Carpeta() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string nombre = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : nombre)
    if (c == '/') c = '_';
  const auto ruta = RaizTemporal() / nombre;
  std::filesystem::remove_all(ruta);
  std::filesystem::create_directories(ruta);
  return ruta.string();
}

using comun::Lee;

inline void Escribe(const std::string& ruta, const std::string& datos) {
  ASSERT_TRUE(plataforma::EscribeFicheroAtomico(ruta, datos));
}

// Lines joined with LF (templates) or CR LF (what the writer writes).
inline std::string Lineas(const std::vector<std::string>& l, const char* fin = "\n") {
  std::string r;
  for (const auto& s : l) r += s + fin;
  return r;
}

struct Resultado {
  bool correcto = false;
  std::string error;
  std::vector<std::string> avisos;
  std::string salida;  // the written file ("" when none)
  bool existe = false;
  std::string defectos[9];
  std::string nota_defectos;  // the note on the elements that took their kind's default, kept off avisos
};

// Writes `plantilla` to a scratch folder and runs the writer on it.
inline Resultado Ejecuta(const std::string& plantilla, XML_PROYECTO* p, bool completa = true) {
  const std::string carpeta = Carpeta();
  const std::string ruta_p = carpeta + "/plantilla.ctehexml";
  const std::string ruta_s = carpeta + "/salida.ctehexml";
  EXPECT_TRUE(plataforma::EscribeFicheroAtomico(ruta_p, plantilla));
  OBJ2CTEHEXML w(ruta_p, p, ruta_s, completa);
  const plataforma::Resultado escrito = w.escribir();
  Resultado r;
  r.correcto = escrito.correcto;
  r.error = escrito.mensaje;
  for (const std::string& a : w.avisos())
    (a.find("llevan la construcci\xC3\xB3n por defecto") != std::string::npos ? r.nota_defectos
                                                                              : r.avisos.emplace_back()) = a;
  r.existe = std::filesystem::exists(ruta_s);
  r.salida = Lee(ruta_s);
  for (int i = 0; i < 9; ++i) r.defectos[i] = w.construcciones_defecto[i];
  return r;
}

}  // namespace prueba
