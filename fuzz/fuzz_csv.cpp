// The EnergyPlus results reader: any bytes as a CSV file; every column it gives is
// looked up by its name.
#include "CSV_DOCUMENT.h"
#include "fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  static const std::string ruta = fuzz::ruta("resultados.csv");
  fuzz::escribe(ruta, datos, n);
  CSV_DOCUMENT documento;
  if (!documento.cargar(ruta)) return 0;
  for (size_t i = 0; i < documento.numero_variables(); ++i) {
    const CSV_VBLE& v = documento.variable(i);
    if (documento.obtener_variable(v.nombre).nombre != v.nombre)
      fuzz::falla("a column is not found by its name");
  }
  return 0;
}
