// The building attributes straight from a group stream: read, written, read back and
// written again, also through copies; a short stream also as the extended data and
// XRECORD items of a small drawing that is read, written and read again
// (atributos_ida_y_vuelta.h).
#include "atributos_ida_y_vuelta.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  static const std::string entrada = fuzz::ruta("atributos.dxf");
  static const std::string uno = fuzz::ruta("atributos_uno.dxf");
  static const std::string dos = fuzz::ruta("atributos_dos.dxf");
  fuzz::escribe(entrada, datos, n);
  // Both ways of holding the memory: a model's pool, or the heap.
  const bool conPool = n % 2 == 0;
  std::string falla = atributos_fuzz::IdaYVuelta(entrada, uno, dos, conPool);
  if (falla.empty() && n <= atributos_fuzz::largoEnDibujo)
    falla = atributos_fuzz::EnDibujo(entrada, uno, dos, conPool);
  if (!falla.empty()) {
    std::fprintf(stderr, "%s\n", falla.c_str());
    fuzz::falla("the building attributes do not read back as written");
  }
  return 0;
}
