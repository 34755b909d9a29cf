// Runs Trazor in a folder of its own, as the program folder lays it out (the program, the
// template, the EnergyPlus geometry template, then the control file and the plans the
// test puts there); and on the example plans, giving back the path of the project file it
// wrote, or "" when Trazor is not built.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

// Trazor, "vacio.dxf" and "EPLUS/PLANTILLA.idf" copied into `carpeta`. False when Trazor
// is not built.
inline bool PreparaCarpetaTrazor(const std::filesystem::path& carpeta) {
  namespace fs = std::filesystem;
  const fs::path trazor = fs::path(PROGRAM_DIR) / "recursos" / "Trazor";
  if (!fs::exists(trazor)) return false;
  const std::string fuente = SOURCE_DIR;
  fs::create_directories(carpeta / "EPLUS");
  std::error_code ec;
  fs::remove(carpeta / "Trazor", ec);
  fs::create_hard_link(trazor, carpeta / "Trazor", ec);
  if (ec) fs::copy_file(trazor, carpeta / "Trazor");
  fs::copy_file(fuente + "/data/recursos/vacio.dxf", carpeta / "vacio.dxf",
                fs::copy_options::overwrite_existing);
  fs::copy_file(fuente + "/data/recursos/EPLUS/PLANTILLA.idf", carpeta / "EPLUS" / "PLANTILLA.idf",
                fs::copy_options::overwrite_existing);
  return true;
}

// Runs the Trazor of `carpeta` on its "CAD_TREL.txt", started from another folder. Gives
// the exit code (-1 when it did not end by itself) and, when asked, what it printed.
inline int EjecutaTrazorEn(const std::filesystem::path& carpeta, std::string* salida = nullptr) {
  const std::string impreso = (carpeta / ".salida").string();
  const std::string orden = "cd / && '" + (carpeta / "Trazor").string() + "' > '" + impreso + "' 2>&1";
  const int estado = std::system(orden.c_str());
  if (salida) {
    std::ifstream f(impreso, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    *salida = s.str();
  }
  std::filesystem::remove(impreso);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

inline std::string EjecutaTrazorEnElEjemplo(const std::filesystem::path& carpeta) {
  namespace fs = std::filesystem;
  if (!PreparaCarpetaTrazor(carpeta)) return "";
  for (const char* f : {"CAD_TREL.txt", "planta_baja.dxf", "planta_primera.dxf"})
    fs::copy_file(std::string(SOURCE_DIR "/data/examples/") + f, carpeta / f);
  const int codigo = EjecutaTrazorEn(carpeta);
  EXPECT_EQ(codigo, 0) << "Trazor's exit code";
  const fs::path xml = carpeta / "Ejemplo.xml";
  EXPECT_TRUE(fs::exists(xml) && fs::file_size(xml) > 0) << "Trazor wrote no project file";
  return xml.string();
}
