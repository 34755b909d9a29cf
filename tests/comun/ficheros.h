// Whole files for the tests: the one helper that reads a file and the one that writes it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace comun {

// The file's bytes; "" when it cannot be read. The path may be UTF-8 or Windows-1252, as
// the programs hold paths.
std::string Lee(const std::filesystem::path& ruta);

// Writes the bytes as the whole file, making its folder first; a file that cannot be
// written fails the test.
void Escribe(const std::filesystem::path& ruta, std::string_view datos);

}  // namespace comun
