// Runs Trazor on the example plans in a folder of its own, as the program folder lays it
// out (the template, the EnergyPlus geometry template, the control file and the plans),
// and gives back the path of the project file it wrote, or "" when Trazor is not built.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

inline std::string EjecutaTrazorEnElEjemplo(const std::filesystem::path& carpeta) {
  namespace fs = std::filesystem;
  const fs::path trazor = fs::path(PROGRAM_DIR) / "recursos" / "Trazor";
  if (!fs::exists(trazor)) return "";
  const std::string fuente = SOURCE_DIR;
  fs::create_directories(carpeta / "EPLUS");
  fs::copy_file(trazor, carpeta / "Trazor");
  fs::copy_file(fuente + "/data/recursos/vacio.dxf", carpeta / "vacio.dxf");
  fs::copy_file(fuente + "/data/recursos/EPLUS/PLANTILLA.idf", carpeta / "EPLUS" / "PLANTILLA.idf");
  for (const char* f : {"CAD_TREL.txt", "planta_baja.dxf", "planta_primera.dxf"})
    fs::copy_file(fuente + "/data/examples/" + f, carpeta / f);
  const std::string orden = "cd / && '" + (carpeta / "Trazor").string() + "' > /dev/null 2>&1";
  const int estado = std::system(orden.c_str());
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "Trazor's exit status " << estado;
  const fs::path xml = carpeta / "Ejemplo.xml";
  EXPECT_TRUE(fs::exists(xml) && fs::file_size(xml) > 0) << "Trazor wrote no project file";
  return xml.string();
}
