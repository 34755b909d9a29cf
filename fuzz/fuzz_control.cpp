// Trazor's control file: any bytes read as its lines; the names derived from whatever
// results path it names.
#include "fuzz_util.h"
#include "opciones_proceso.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  OPCIONES_PROCESO opciones;
  const bool seguir =
      LeeArchivoControl(std::string_view(reinterpret_cast<const char*>(datos), n), opciones).correcto;
  if (opciones.archivos.size() != opciones.cotas.size() && seguir)
    fuzz::falla("plans and levels do not pair");
  for (size_t i = 1; seguir && i < opciones.cotas.size(); ++i)
    if (!(opciones.cotas[i] > opciones.cotas[i - 1])) fuzz::falla("levels accepted out of order");
  for (int s = 0; s <= static_cast<int>(SALIDA_DERIVADA::VORLANT); ++s) {
    std::string nombre;
    NombreDerivado(opciones.archivoSalida, static_cast<SALIDA_DERIVADA>(s), nombre);
    if (!opciones.archivos.empty())
      NombreDerivado(opciones.archivos[0], static_cast<SALIDA_DERIVADA>(s), nombre);
  }
  return 0;
}
