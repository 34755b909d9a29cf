// The user catalogue of a program folder saved as Vorlant saves it on closing in editor
// mode (basedatosHU::Guarda), with 10,000 to 80,000 user elements: layer materials, and a
// wall composition for every ten of them naming three. Each size is read as at start and
// saved three times; the median save, and the time per element, which must stay about
// the same as the elements grow.
//   bench_catalogo [ELEMENTS...]     (default 10000 20000 40000 80000)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basedatos_hu.h"
#include "XML_PROYECTO.h"

namespace fs = std::filesystem;

namespace {

// The user catalogue file: `n` elements in all.
std::string Catalogo(int n) {
  std::string t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO_VORLANT>\n";
  const int composiciones = n / 11, capas = n - composiciones;
  for (int i = 0; i < capas; ++i)
    t += "\t<CAPA_MATERIAL hash=\"c" + std::to_string(i) + "\" name=\"Capa " + std::to_string(i) +
         "\" basedatos=\"No\" usuario=\"1\" THICKNESS=\"0." + std::to_string(10 + i % 80) + "\"/>\n";
  for (int i = 0; i < composiciones; ++i) {
    t += "\t<COMPOSICION_CERRAMIENTO hash=\"m" + std::to_string(i) + "\" name=\"Muro " + std::to_string(i) +
         "\" basedatos=\"No\"";
    for (int k = 0; k < 3; ++k)
      t += " ref_capa_material" + std::to_string(k) + "=\"c" + std::to_string((i * 7 + k) % capas) + "\"";
    t += "/>\n";
  }
  return t + "</PROYECTO_VORLANT>\n";
}

double Segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> tamanos;
  for (int i = 1; i < argc; ++i) tamanos.push_back(std::atoi(argv[i]));
  if (tamanos.empty()) tamanos = {10000, 20000, 40000, 80000};
  std::printf("The user catalogue saved as on closing in editor mode (median of 3 saves)\n");
  bool bien = true;
  for (const int n : tamanos) {
    const fs::path carpeta =
        fs::temp_directory_path() / ("bench_catalogo_" + std::to_string(n) + "_" + std::to_string(getpid()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta / "database");
    std::ofstream(carpeta / "database/bd_user.xml", std::ios::binary) << Catalogo(n);
    basedatosHU bd;
    auto inicio = std::chrono::steady_clock::now();
    (void)bd.Carga(carpeta.string());
    const double carga = Segundos(inicio);
    std::vector<double> guardas;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
      inicio = std::chrono::steady_clock::now();
      bien = bd.Guarda(carpeta.string(), true).correcto && bien;
      guardas.push_back(Segundos(inicio));
    }
    std::sort(guardas.begin(), guardas.end());
    std::printf("  %6d elements (%zu read): read %.3f s, save %.3f s (%.1f us per element)\n", n,
                bd.proyecto->objetos.size(), carga, guardas[1], guardas[1] * 1e6 / n);
    fs::remove_all(carpeta);
  }
  return bien ? 0 : 1;
}
