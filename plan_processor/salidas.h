// The files one run of Trazor writes: their paths, each derived once from the control
// file's options before anything is written, and the files no output may replace (the
// plans, and the program's own files).
#pragma once

#include "opciones_proceso.h"

#include <string>
#include <vector>

#include "os/resultado.h"

// The template every run starts from, in the program folder.
constexpr const char* PLANTILLA_DXF = "vacio.dxf";

// The paths of the outputs of one run. An empty path: that output is not asked for. Each
// project XML has a path of its own.
struct SALIDAS {
  std::string resultados;  // the results DXF, always written
  std::string definicion;
  std::string lider;
  std::string ce3;
  std::string eplus;
  std::string xmlBasico;
  std::string xmlDormiket;
  std::string xmlVorlant;
};

// Every output of `salidas` with the control file's key that asks for it (a derived one,
// GEOMETRIA_EPLUS and DXF_INTERMEDIO, by its switch), in the order of the run's writers;
// an output not asked for has an empty path.
struct SALIDA_CON_CLAVE {
  const char* clave;
  const std::string* ruta;
};
std::vector<SALIDA_CON_CLAVE> SalidasConClave(const SALIDAS& salidas);

// Whether the file at `ruta` holds a project, whichever output names it: a run's record
// lies beside it ("<file>.trazor"), or it is a project file as Vorlant and Trazor write it
// (its root element "PROYECTO_VORLANT"). A run replaces such a file only while it is as its
// record says (plataforma::ProyectoComoRegistrado), as it does its project output.
bool ContieneProyecto(const std::string& ruta);

// True when the two paths name the same file: compared as the writer opens them
// (Windows separators and Windows-1252 names turned into the file system's own), and,
// where both exist, as files (the same device and inode: links, "..", another case).
bool MismoArchivo(const std::string& a, const std::string& b);

// Why an output may not be written at `salida`: with `planos`, it names one of the plans
// of `op`; without, a file of the program: the executable, the templates ("vacio.dxf",
// every file of "EPLUS") and the files the run reads (the control file `archivoControl`,
// the LIDER and CE3 templates, and the log, for an output other than the log itself).
// Either in whatever spelling. "" when it may.
std::string ArchivoProtegido(const OPCIONES_PROCESO& op, const std::string& archivoControl,
                             const std::string& salida, bool planos);

// Derives the path of every output `op` asks for into `salidas`: the results DXF from the
// first plan when no OUT_FILE names it, each other output from its own key's path or else
// from the results DXF (NombreDerivado). Fails, with the message to show, when a name
// cannot be derived, when two outputs name one file (the later would replace the earlier),
// or when an output names a plan or a file of the program (ArchivoProtegido). `op` holds
// at least one plan.
plataforma::Resultado DerivaSalidas(const OPCIONES_PROCESO& op, const std::string& archivoControl,
                                    SALIDAS& salidas);
