// Reads generated EnergyPlus results with CSV_DOCUMENT and prints, for each shape, the
// time of the best of five loads and the memory its values take:
//  - horario: a year of hourly results (a date column and 199 value columns, 8,760 rows,
//    about 16 MB), as a run with many output variables writes them. The bar: well under
//    a second.
//  - mensual: the same year with 40 hourly columns and 160 monthly ones (filled on each
//    month's last hour only), as a run with monthly meters writes them.
//  - vacio: 200,000 empty columns over 200,000 empty lines (400 KB of commas and line
//    ends): nothing to hold, so it reads at the speed of the other shapes per byte.
//   bench_energyplus [SHAPE...]     (default: all three)
// BENCH_KEEP=1 keeps the files.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "CSV_DOCUMENT.h"
#include "os/files.h"

namespace {

constexpr int FILAS = 8760, COLUMNAS = 200;

// A year of hourly rows; the columns from `horarias` on are monthly.
std::string Anual(int horarias) {
  std::string texto = "Date/Time";
  for (int c = 1; c < COLUMNAS; ++c)
    texto += ",ZONA " + std::to_string(c / 4) + ":Zone Variable " + std::to_string(c) +
             (c < horarias ? " [C](Hourly)" : " [J](Monthly)");
  texto += "\n";
  std::mt19937 azar(7);
  std::uniform_real_distribution<double> valor(-20.0, 4000.0);
  char b[64];
  for (int f = 0; f < FILAS; ++f) {
    const int dia = f / 24;
    const bool fin_mes = f % 730 == 729;  // twelve months of 730 hours
    std::snprintf(b, sizeof b, " %02d/%02d  %02d:00:00", dia / 31 % 12 + 1, dia % 31 + 1, f % 24 + 1);
    texto += b;
    for (int c = 1; c < COLUMNAS; ++c) {
      if (c < horarias || fin_mes) std::snprintf(b, sizeof b, ",%.*f", c % 3 == 0 ? 2 : 6, valor(azar));
      else std::strcpy(b, ",");
      texto += b;
    }
    texto += "\n";
  }
  return texto;
}

std::string Vacio(size_t n) { return std::string(n, ',') + "\n" + std::string(n, '\n'); }

bool Mide(const char* forma, const std::string& texto) {
  namespace fs = std::filesystem;
  const fs::path ruta = fs::temp_directory_path() / (std::string("bench_eplus_") + forma + ".csv");
  if (!plataforma::EscribeFicheroAtomico(ruta.string(), texto)) {
    std::fprintf(stderr, "cannot write %s\n", ruta.c_str());
    return false;
  }
  double mejor = 1e9;
  size_t valores = 0, capacidad = 0, columnas = 0;
  for (int i = 0; i < 5; ++i) {
    CSV_DOCUMENT d;
    const auto t0 = std::chrono::steady_clock::now();
    if (!d.cargar(ruta.string())) return false;
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    mejor = std::min(mejor, s);
    valores = capacidad = 0;
    columnas = d.numero_variables();
    for (size_t c = 0; c < columnas; ++c) {
      valores += d.variable(c).valores.size();
      capacidad += d.variable(c).valores.capacity();
    }
  }
  std::printf(
      "CSV_DOCUMENT::cargar %-8s %7zu columns (%5.1f MB, %8zu values, %6.1f MB of values): "
      "best of 5 %.3f s\n",
      forma, columnas, texto.size() / 1e6, valores, capacidad * 8 / 1e6, mejor);
  if (!std::getenv("BENCH_KEEP")) fs::remove(ruta);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> formas(argv + 1, argv + argc);
  if (formas.empty()) formas = {"horario", "mensual", "vacio"};
  for (const std::string& f : formas) {
    bool bien = false;
    if (f == "horario") bien = Mide("horario", Anual(COLUMNAS));
    else if (f == "mensual") bien = Mide("mensual", Anual(40));
    else if (f == "vacio") bien = Mide("vacio", Vacio(200000));
    else std::fprintf(stderr, "unknown shape %s (horario, mensual, vacio)\n", f.c_str());
    if (!bien) return 1;
  }
  return 0;
}
