// A large project made the way the user makes one: grid storey plans (rooms of 4 x 4 m
// with a window on every façade edge) written as DXF files, one per storey, and Trazor
// run on them in a folder of their own, writing the project file "proyecto.xml".
// Used by the benchmarks and the on-screen test of large buildings.
#pragma once

#include "edificio_rejilla.h"

#include "dxf/dxfInput.h"
#include "dxf/dxfOutput.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace proyecto_grande {

namespace fs = std::filesystem;

// Writes the plans and the control file into `carpeta`.
inline bool EscribePlanos(const REJILLA& r, const std::string& plantilla, const fs::path& carpeta) {
  std::ofstream control(carpeta / "CAD_TREL.txt", std::ios::binary);
  for (int s = 0; s < r.plantas; ++s) {
    auto m = std::make_unique<dxfModel>(false);
    dxfInput entrada;
    if (!entrada.openFile(plantilla.c_str()) || !m->read(entrada)) return false;
    for (const CAPA_COLOR& c : CAPAS_INICIALES) AseguraCapa(m.get(), c.nombre, c.color);
    DibujaPlanta(m.get(), r, s, 0.0);
    const std::string nombre = "planta_" + std::to_string(s) + ".dxf";
    dxfOutput salida;
    if (!salida.openFile((carpeta / nombre).string().c_str()) || !m->write(salida) || !salida.close())
      return false;
    control << "PLANTA\n" << nombre << "," << s * r.altura << "\n";
  }
  control << "ALTURA_ULTIMA_PLANTA," << r.altura
          << "\nOUT_FILE,Resultado.dxf\nESCRIBE_VORLANT,proyecto.xml\n";
  return static_cast<bool>(control);
}

// Runs the Trazor at `trazor`, with the template `plantilla`, in `carpeta`, which holds its
// plans and control file "CAD_TREL.txt" asking for "proyecto.xml": the path of the project
// file, or "" when it could not be made.
inline std::string EjecutaTrazor(const fs::path& carpeta, const std::string& trazor,
                                 const std::string& plantilla) {
  std::error_code ec;
  fs::copy_file(trazor, carpeta / "Trazor", fs::copy_options::overwrite_existing, ec);
  fs::copy_file(plantilla, carpeta / "vacio.dxf", fs::copy_options::overwrite_existing, ec);
  if (ec) return "";
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t hijo = fork();
  if (hijo == 0) {
    if (chdir(carpeta.c_str()) != 0) _exit(127);
    if (!std::freopen("salida.txt", "w", stdout)) _exit(127);
    execl((carpeta / "Trazor").c_str(), "Trazor", static_cast<char*>(nullptr));
    _exit(127);
  }
  int estado = 0;
  if (hijo < 0 || waitpid(hijo, &estado, 0) < 0 || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return "";
  const fs::path xml = carpeta / "proyecto.xml";
  return fs::exists(xml) ? xml.string() : "";
}

// Makes the project of `plantas` storeys of nx x ny rooms in `carpeta` (emptied first) with
// the Trazor at `trazor`; the path of the project file, or "" when it could not be made.
inline std::string Genera(const fs::path& carpeta, int plantas, int nx, int ny, const std::string& trazor,
                          const std::string& plantilla) {
  REJILLA r;
  r.plantas = plantas;
  r.nx = nx;
  r.ny = ny;
  std::error_code ec;
  fs::remove_all(carpeta, ec);
  fs::create_directories(carpeta, ec);
  if (ec || !EscribePlanos(r, plantilla, carpeta)) return "";
  return EjecutaTrazor(carpeta, trazor, plantilla);
}

}  // namespace proyecto_grande
