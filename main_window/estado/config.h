// The program's configuration: "database/config.txt" in the program folder, read once
// while the main window is built. The file holds pairs of lines, a key line and its
// value line; keys are the field names below. Nothing writes the file. It may be UTF-8 or
// Windows-1252; its values are held in the program's Windows-1252 either way (see
// LeeTexto).
#pragma once

#include <string>
#include <string_view>

#include "os/resultado.h"

class config {
 public:
  bool MODO_EDITOR = true;          // editor (developer) mode
  bool MODO_HULC = false;           // tree and grid show the unified tool's data
  bool MODO_DESARROLLADOR = false;  // developer layout of the catalogue browser
  bool MODO_EPLUS = true;           // tree and grid show the EnergyPlus data
  bool F_ZONALIST_LOCALES = false;  // the EnergyPlus export writes a zone list per space
  std::string F_VERSION_EPLUS = "7.1";
  std::string F_TIPOSISTEMA = "IdealLoadsAirSystem";
  std::string VERSION;
  // The unified certification tool: the command that starts it and its projects folder.
  // The command is a program (a path, or a name looked up in PATH), or a launcher and
  // its first arguments separated by blanks ("wine" and the tool's path; a part in
  // double quotes keeps its blanks); the export adds the project file as the last
  // argument. Empty until the user's configuration names them; the export then says
  // the tool or its folder is missing.
  std::string EJECUTABLE_HULC;
  std::string CARPETA_PROYECTOS_HULC;
  // The start page's host: a host name or "host:port" that serves "web_inicio.html" at
  // its root. Empty: the local copy of the page is shown and the host is not asked.
  std::string SERVIDOR_INICIO;

  // The defaults.
  config() = default;

  // Reads the file over the current values. A missing file changes nothing and is no
  // failure; one that is there but cannot be read (a folder, no permission, too large)
  // changes nothing and gives a failure saying why. No line of the file makes the read
  // fail. Lines end in LF or CR LF.
  plataforma::Resultado Lee(const std::string& ruta);
  // The same over the file's contents.
  void LeeTexto(std::string_view texto);

  // The version message (Windows-1252): "Versión " and the `VERSION` text, or the
  // program's built-in version text when the file gives none.
  std::string TextoVersion() const;
};
