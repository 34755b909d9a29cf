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

// What another program may do to a file a program has read, which a save over it must
// tell apart: a change made in place at the same size with the file's time of change put
// back (as "cp -p" and "rsync --inplace -t" leave it), one made within the two-second
// time step of a FAT or exFAT medium, and a copy of the same bytes renamed into place a
// minute later.
enum class CAMBIO_EN_DISCO { EN_SU_SITIO_HORA_DEVUELTA, EN_UN_PASO_DE_2_S, COPIA_IDENTICA };
struct CASO_CAMBIO_EN_DISCO {
  const char* que;
  CAMBIO_EN_DISCO como;
  bool cambia;  // whether the contents differ afterwards
};
inline constexpr CASO_CAMBIO_EN_DISCO CASOS_CAMBIO_EN_DISCO[] = {
    {"in place, same size, time put back", CAMBIO_EN_DISCO::EN_SU_SITIO_HORA_DEVUELTA, true},
    {"in place, same size, within a 2 s step", CAMBIO_EN_DISCO::EN_UN_PASO_DE_2_S, true},
    {"an identical copy renamed into place", CAMBIO_EN_DISCO::COPIA_IDENTICA, false},
};
// Before the program reads the file: on a medium of two-second steps the file's time is
// one of them.
void PreparaCambioEnDisco(const std::filesystem::path& ruta, CAMBIO_EN_DISCO como);
// The change: the first `de` of the file's bytes written over with `a` (of its size), or
// the identical copy.
void CambiaEnDisco(const std::filesystem::path& ruta, CAMBIO_EN_DISCO como, std::string_view de,
                   std::string_view a);

}  // namespace comun
