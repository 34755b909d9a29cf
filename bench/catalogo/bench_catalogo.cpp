// The user catalogue of a program folder saved as Vorlant saves it on closing in editor
// mode (basedatosHU::Guarda), with 10,000 to 80,000 user elements: layer materials, and a
// wall composition for every ten of them naming three. Each size is read as at start and
// saved three times; the median save, and the time per element, which must stay about
// the same as the elements grow. Then the join of a save after another window's: 1,000 to
// 10,000 user layers of one name (each its own values), read by two holders; one changes
// one layer and saves, the other changes another and saves, joining the first's save.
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
#include "XML_CATALOGO.h"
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

// `n` user layers all named "Capa", each its own thickness.
std::string Homonimos(int n) {
  std::string t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO_VORLANT>\n";
  for (int i = 0; i < n; ++i)
    t += "\t<CAPA_MATERIAL hash=\"h" + std::to_string(i) +
         "\" name=\"Capa\" basedatos=\"No\" usuario=\"1\" THICKNESS=\"" + std::to_string(i / 100) + "." +
         std::to_string(100 + i % 100).substr(1) + "\"/>\n";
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
  std::printf("The join of a save after another window's, layers of one name (best of 3)\n");
  for (const int n : {1000, 10000}) {
    const fs::path carpeta = fs::temp_directory_path() / ("bench_catalogo_homonimos_" + std::to_string(n) +
                                                          "_" + std::to_string(getpid()));
    double mejor = 1e30;
    size_t tras = 0;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
      fs::remove_all(carpeta);
      fs::create_directories(carpeta / "database");
      std::ofstream(carpeta / "database/bd_user.xml", std::ios::binary) << Homonimos(n);
      basedatosHU una, otra;
      (void)una.Carga(carpeta.string());
      (void)otra.Carga(carpeta.string());
      auto cambia = [](basedatosHU& bd, size_t i) {
        std::vector<XML_BASE*> capas;
        bd.proyecto->objetos_de_tipo("CAPA_MATERIAL", capas);
        if (auto* c = dynamic_cast<XML_CAPAMATERIAL*>(capas.at(i))) c->THICKNESS += 100;  // no other's value
      };
      cambia(otra, 1);
      bien = otra.Guarda(carpeta.string(), true).correcto && bien;
      cambia(una, static_cast<size_t>(n) - 2);
      const auto inicio = std::chrono::steady_clock::now();
      const plataforma::Resultado r = una.Guarda(carpeta.string(), true);
      mejor = std::min(mejor, Segundos(inicio));
      bien = r.correcto && r.mensaje.empty() && bien;
      tras = una.proyecto->objetos.size();
    }
    std::printf("  %6d namesakes: save with the join %.3f s (%zu after it)\n", n, mejor, tras);
    bien = tras == static_cast<size_t>(n) && bien;
    fs::remove_all(carpeta);
  }
  return bien ? 0 : 1;
}
