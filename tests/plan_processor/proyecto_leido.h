// A project file written by Trazor read back as Vorlant reads it (the project model's
// reader), with the checks every such file must pass.
#pragma once

#include <string>
#include <vector>

struct PLANTA;
class XML_PROYECTO;

struct CUENTAS_PROYECTO {
  int plantas = 0, espacios = 0, muros = 0, huecos = 0, forjados = 0, sombras = 0;
  bool operator==(const CUENTAS_PROYECTO&) const = default;
};

// What the building records hold: storeys, spaces, walls and openings with a polygon,
// slabs.
CUENTAS_PROYECTO CuentasDeEdificio(const std::vector<PLANTA*>& plantas, int sombras);

// Reads the file through the project model and checks (with gtest expectations): it
// reads; every element but the two zone elements is of a class the model knows; every
// reference it writes resolves; interior walls and paired slabs name each other both
// ways; written by the model, read and written again, the bytes stay the same (unless
// `guardaDeNuevo` is false: a large building takes long to save three times under the
// sanitizers). Gives what it holds, and the project read when `leido` is given.
CUENTAS_PROYECTO CompruebaProyectoLeido(const std::string& ruta, bool guardaDeNuevo = true,
                                        XML_PROYECTO* leido = nullptr);
