// What the fuzz targets share: a file of their own to hand the readers (they all read
// paths), and a stop that libFuzzer reports as a finding with its input.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

// A path under the temporary folder, unique to this process; the file goes when the
// process ends normally (one stopped by a finding leaves it, to be looked at).
inline std::string ruta(const char* nombre) {
  static std::vector<std::string> rutas;
  if (rutas.empty())
    std::atexit([] {
      for (const auto& r : rutas) std::remove(r.c_str());
    });
  const char* base = std::getenv("TMPDIR");
  rutas.push_back(std::string(base && *base ? base : "/tmp") + "/fuzz_" + std::to_string(getpid()) + "_" +
                  nombre);
  return rutas.back();
}

inline void escribe(const std::string& ruta, const uint8_t* datos, size_t n) {
  std::FILE* f = std::fopen(ruta.c_str(), "wb");
  if (!f) std::abort();
  if (n && std::fwrite(datos, 1, n, f) != n) std::abort();
  std::fclose(f);
}

inline std::string lee(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The text with the blanks at the start of each line dropped. The ASCII reader drops
// them from string values, as it always has (a text " Sala" of a binary drawing is
// written as it is and reads back as "Sala"), so two writes are compared without them;
// every other difference is a finding.
inline std::string sinBlancosIniciales(const std::string& texto) {
  std::string salida;
  salida.reserve(texto.size());
  bool inicio = true;
  for (char c : texto) {
    if (inicio && (c == ' ' || c == '\t' || c == '\v' || c == '\f')) continue;
    inicio = c == '\n';
    salida += c;
  }
  return salida;
}

// A broken invariant: said on the report descriptor libFuzzer keeps open, then a crash
// so that the input is saved.
[[noreturn]] inline void falla(const char* que) {
  std::fprintf(stderr, "FUZZ FINDING: %s\n", que);
  std::fflush(stderr);
  std::abort();
}

// The same with the two texts that should have been equal, first where they part.
[[noreturn]] inline void fallaTextos(const char* que, const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const size_t desde = i > 200 ? i - 200 : 0;
  std::fprintf(stderr, "FUZZ FINDING: %s\n--- first, from byte %zu:\n%s\n--- then:\n%s\n", que, desde,
               a.substr(desde, 600).c_str(), b.substr(desde, 600).c_str());
  falla(que);
}

}  // namespace fuzz
