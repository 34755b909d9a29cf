// The building attributes straight from a group stream: read, written, read back and
// written again, also through copies (atributos_ida_y_vuelta.h).
#include "atributos_ida_y_vuelta.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  static const std::string entrada = fuzz::ruta("atributos.dxf");
  static const std::string uno = fuzz::ruta("atributos_uno.dxf");
  static const std::string dos = fuzz::ruta("atributos_dos.dxf");
  fuzz::escribe(entrada, datos, n);
  // Both ways of holding the memory: a model's pool, or the heap.
  const std::string falla = atributos_fuzz::IdaYVuelta(entrada, uno, dos, n % 2 == 0);
  if (!falla.empty()) {
    std::fprintf(stderr, "%s\n", falla.c_str());
    fuzz::falla("the building attributes do not read back as written");
  }
  return 0;
}
