// The DXF reader, ASCII and binary, into the whole model (building attributes included);
// a drawing that reads is written, and what was written must read again and write the
// same bytes.
#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "fuzz_util.h"

namespace {

bool leer(const std::string& ruta, dxfModel& modelo) {
  dxfInput entrada;
  if (!entrada.openFile(ruta.c_str())) return false;
  return modelo.read(entrada).correcto;
}

bool escribir(dxfModel& modelo, const std::string& ruta) {
  dxfOutput salida;
  if (!salida.openFile(ruta.c_str())) fuzz::falla("cannot create the output");
  return modelo.write(salida) && salida.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  static const std::string plano = fuzz::ruta("plano.dxf");
  static const std::string uno = fuzz::ruta("uno.dxf");
  static const std::string dos = fuzz::ruta("dos.dxf");
  fuzz::escribe(plano, datos, n);
  // Both ways of holding the drawing's memory.
  dxfModel modelo(n % 2 == 0);
  if (!leer(plano, modelo)) return 0;
  if (!escribir(modelo, uno)) fuzz::falla("a drawing that was read could not be written");
  dxfModel otra(false);
  if (!leer(uno, otra)) fuzz::falla("a written drawing does not read again");
  if (!escribir(otra, dos)) fuzz::falla("a re-read drawing could not be written");
  const std::string primero = fuzz::lee(uno), segundo = fuzz::lee(dos);
  if (primero != segundo)
    fuzz::fallaTextos("a written drawing changes when read and written again", primero, segundo);
  return 0;
}
