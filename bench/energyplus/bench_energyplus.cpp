// Reads a generated year of hourly EnergyPlus results (a date column and 199 value
// columns, 8,760 rows, about 16 MB) with CSV_DOCUMENT and prints the time of the best of
// five loads. The bar: well under a second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "CSV_DOCUMENT.h"
#include "os/files.h"

int main() {
  namespace fs = std::filesystem;
  constexpr int FILAS = 8760, COLUMNAS = 200;
  std::string texto = "Date/Time";
  for (int c = 1; c < COLUMNAS; ++c)
    texto += ",ZONA " + std::to_string(c / 4) + ":Zone Variable " + std::to_string(c) + " [C](Hourly)";
  texto += "\n";
  std::mt19937 azar(7);
  std::uniform_real_distribution<double> valor(-20.0, 4000.0);
  char b[64];
  for (int f = 0; f < FILAS; ++f) {
    const int dia = f / 24;
    std::snprintf(b, sizeof b, " %02d/%02d  %02d:00:00", dia / 31 % 12 + 1, dia % 31 + 1, f % 24 + 1);
    texto += b;
    for (int c = 1; c < COLUMNAS; ++c) {
      std::snprintf(b, sizeof b, ",%.*f", c % 3 == 0 ? 2 : 6, valor(azar));
      texto += b;
    }
    texto += "\n";
  }
  const fs::path ruta = fs::temp_directory_path() / ("bench_eplus_" + std::to_string(FILAS) + ".csv");
  if (!plataforma::EscribeFicheroAtomico(ruta.string(), texto)) {
    std::fprintf(stderr, "cannot write %s\n", ruta.c_str());
    return 1;
  }

  double mejor = 1e9;
  size_t valores = 0;
  for (int i = 0; i < 5; ++i) {
    CSV_DOCUMENT d;
    const auto t0 = std::chrono::steady_clock::now();
    if (!d.cargar(ruta.string())) return 1;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    mejor = std::min(mejor, s);
    valores = 0;
    for (size_t c = 0; c < d.numero_variables(); ++c) valores += d.variable(c).valores.size();
  }
  std::printf("CSV_DOCUMENT::cargar: %d rows x %d columns (%.1f MB, %zu values): best of 5 %.3f s\n", FILAS,
              COLUMNAS, texto.size() / 1e6, valores, mejor);
  if (!std::getenv("BENCH_KEEP")) fs::remove(ruta);
  return 0;
}
