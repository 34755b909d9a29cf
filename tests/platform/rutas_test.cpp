// Paths between the file system and the program's own text: RutaDelSistema gives the
// Windows-1252 text where the code page holds the name, the bytes as they are otherwise,
// and RutaLocal takes either back to the same file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "os/files.h"

namespace fs = std::filesystem;

TEST(Rutas, DelSistemaAlTextoDelProgramaYDeVuelta) {
  const fs::path carpeta = fs::temp_directory_path() / ("rutas_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  const std::string base = carpeta.string() + "/";
  for (const char* nombre : {"A\xC3\xB1o", "B\xF1o", "\xE4\xB8\xAD"}) fs::create_directories(base + nombre);
  const struct {
    const char* que;
    std::string sistema;   // as the file system gives it
    std::string programa;  // as the program holds it
  } casos[] = {
      {"ASCII", base + "x/y.xml", base + "x/y.xml"},
      {"UTF-8 que el codigo guarda", base + "A\xC3\xB1o/p.xml", base + "A\xF1o/p.xml"},
      {"UTF-8 de un nombre que no existe",
       base + "C\xC3\xAD"
              "a",
       base + "C\xED"
              "a"},
      {"bytes Latin-1", base + "B\xF1o/p.xml", base + "B\xF1o/p.xml"},
      {"letra que el codigo no tiene", base + "\xE4\xB8\xAD/p.xml", base + "\xE4\xB8\xAD/p.xml"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(plataforma::RutaDelSistema(c.sistema), c.programa);
    EXPECT_EQ(plataforma::RutaLocal(c.programa), c.sistema);
  }
  fs::remove_all(carpeta);
}
