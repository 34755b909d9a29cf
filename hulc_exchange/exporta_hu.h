// What the export of a project to the unified certification tool needs besides the
// writer: the geometry check that comes before a full export, the tool project's name
// and folders, and the command that starts the tool.
#pragma once

#include <string>
#include <vector>

#include "os/limites.h"

class XML_PROYECTO;

// Vertices of one polygon closer than this (m) are the same vertex repeated.
inline constexpr double DISTANCIA_VERTICES_REPETIDOS = plataforma::DISTANCIA_VERTICES_HU;

// The problems that keep a project's full geometry from the tool, one Windows-1252
// message each, naming the element (never a bare polygon):
//  - a polygon with two vertices closer than DISTANCIA_VERTICES_REPETIDOS, once per
//    wall, opening and space that uses it (walls first, then openings, then spaces),
//    with the first such pair and their distance;
//  - a wall whose openings' areas add up to more than its own area (a wall without
//    polygon is left out; an opening without polygon adds nothing).
// Empty when the geometry can be written.
std::vector<std::string> ProblemasGeometriaHU(const XML_PROYECTO& proyecto);

// The tool project's name for a project file: its file name without folder and
// without extension ("C:/obras/Casa.v2.xml" gives "Casa.v2").
std::string NombreProyectoHU(const std::string& ruta_proyecto);

// The subfolders of a tool project, in the order they are made.
inline constexpr const char* SUBCARPETAS_PROYECTO_HU[] = {"Resultados", "Documentacion", "Planos",
                                                          "Temporales"};

// The command that starts the tool, from the configuration's setting: the whole text
// when it names a program (a path, or a name found in PATH, blanks included);
// otherwise its words (separated by blanks; a part in double quotes keeps its blanks,
// without the quotes), the first naming the program (a launcher such as "wine") and
// the rest its first arguments (such as the tool's own path). The project file is
// added as the last argument when the tool is started.
struct ORDEN_HERRAMIENTA_HU {
  std::string programa;                 // the program found (full path)
  std::vector<std::string> argumentos;  // what goes before the project file
};
// False when the setting is empty or its program cannot be found.
bool ResuelveHerramientaHU(const std::string& ajuste, ORDEN_HERRAMIENTA_HU& orden);
// The setting's words, as above.
std::vector<std::string> PalabrasOrdenHU(const std::string& ajuste);
