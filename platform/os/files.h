// Files and folders: what the programs need of the operating system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plataforma {

// Full path of the running executable ("" when it cannot be read).
std::string RutaEjecutable();

// True when the path exists (file or folder).
bool ExisteRuta(const std::string& ruta);

// True when `nombre` matches the wildcard `patron` ('*' any run, '?' one character),
// compared case-insensitively as the Windows file system does.
bool CoincideComodin(std::string_view patron, std::string_view nombre);

// Appends to `salida` the names (without folder) of the entries of the pattern's folder
// that match its last component, sorted by name case-insensitively. Either '/' or '\'
// separates folders. Nothing is appended when nothing matches or the folder is missing.
void ListaPorComodin(const std::string& patron, std::vector<std::string>& salida);

// Writes `datos` to `ruta` through a temporary file in the same folder, flushed and
// renamed over the target, so a failed write leaves any old file as it was.
// Returns false (with the reason in `error` when given) on any failure.
bool EscribeFicheroAtomico(const std::string& ruta, std::string_view datos,
                           std::string* error = nullptr);

// Reads a whole file; false when it cannot be opened or read.
bool LeeFichero(const std::string& ruta, std::string& datos);

// Creates the folder and its missing parents; true when it exists afterwards.
bool CreaCarpeta(const std::string& ruta);

// A path with Windows separators ('\') turned into '/'.
std::string RutaLocal(std::string_view ruta);

}  // namespace plataforma
