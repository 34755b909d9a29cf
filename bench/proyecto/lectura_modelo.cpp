// The model's read of given project files, alone, for profiling (make bench does not run
// it): for each file, pugixml's parse and the model's read, best of `BENCH_VECES` runs
// (5 by default), alone and with the destruction of what they made, with their page
// faults, and the heap the model holds.
// BENCH_ESCRIBE=FOLDER also writes each model read there (to compare the files written);
// BENCH_SOLO_MODELO=1 skips pugixml's rounds (a profile of the model's read alone);
// BENCH_EXACTA=1 reads the exact way (XML2OBJ::Modo::EXACTA: what the shortcuts save).
//   lectura_modelo FILE...
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <system_error>

#include "OBJ2XML.h"
#include "cronometro.h"
#include "XML2OBJ.h"
#include "XML_PROYECTO.h"
#include "os/memoria.h"

namespace {

using namespace cronometro;

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_NUMERIC, "C");
  const char* v = std::getenv("BENCH_VECES");
  const int veces = v ? std::max(1, std::atoi(v)) : 5;
  MemoriaQueSeQueda();
  if (argc < 2) {
    std::fprintf(stderr, "usage: lectura_modelo PROJECT.xml...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::error_code error;
    const auto tamano = std::filesystem::file_size(argv[i], error);
    if (error) {
      std::fprintf(stderr, "lectura_modelo: %s: %s\n", argv[i], error.message().c_str());
      return 1;
    }
    const double megas = static_cast<double>(tamano) / 1e6;
    // As bench_proyecto: both in a long-lived process that keeps what it frees, then with
    // the heap trimmed before every round on both sides (BENCH_RECORTE=1).
    const bool recortar = std::getenv("BENCH_RECORTE") != nullptr;
    pugi::xml_document* d = nullptr;
    const bool solo_modelo = std::getenv("BENCH_SOLO_MODELO") != nullptr;
    const XML2OBJ::Modo modo =
        std::getenv("BENCH_EXACTA") != nullptr ? XML2OBJ::Modo::EXACTA : XML2OBJ::Modo::RAPIDA;
    const Tiempos pugi = MejorLectura(
        solo_modelo ? 1 : veces,
        [&] {
          if (recortar) malloc_trim(0);
          d = new pugi::xml_document();
        },
        [&] { d->load_file(argv[i]); }, [] {}, [&] { delete d; });
    size_t antes = 0, ocupado = 0, elementos = 0;
    XML_PROYECTO* p = nullptr;
    const Tiempos lectura = MejorLectura(
        veces,
        [&] {
          if (recortar) malloc_trim(0);
          antes = mallinfo2().uordblks;
          p = new XML_PROYECTO();
        },
        [&] {
          plataforma::PreparaMemoria(XML2OBJ::MemoriaParaLeer(argv[i]));
          (void)XML2OBJ(argv[i], p, true, modo).leer();
        },
        [&] {
          ocupado = mallinfo2().uordblks - antes;
          elementos = p->objetos.size();
        },
        [&] { delete p; });
    if (const char* carpeta = std::getenv("BENCH_ESCRIBE")) {
      XML_PROYECTO p;
      plataforma::PreparaMemoria(XML2OBJ::MemoriaParaLeer(argv[i]));
      (void)XML2OBJ(argv[i], &p, true, modo).leer();
      plataforma::PreparaMemoria(OBJ2XML::MemoriaParaEscribir(&p));
      OBJ2XML w((std::filesystem::path(carpeta) / std::filesystem::path(argv[i]).filename()).string(), &p);
      const plataforma::Resultado escrito = w.escribir();
      if (!escrito.correcto) std::printf("not written: %s\n", escrito.mensaje.c_str());
    }
    std::printf(
        "%s: %.1f MB, %zu elements; pugixml %.4f s (%ld page faults), model %.4f s (%ld) (%.2fx); with "
        "destruction %.4f s, %.4f s (%.2fx); heap %.2fx the file\n",
        argv[i], megas, elementos, pugi.lectura, pugi.fallos, lectura.lectura, lectura.fallos,
        lectura.lectura / pugi.lectura, pugi.con_destruccion, lectura.con_destruccion,
        lectura.con_destruccion / pugi.con_destruccion, static_cast<double>(ocupado) / 1e6 / megas);
  }
  return 0;
}
