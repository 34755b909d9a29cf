// The project file: whatever reads is written, read again and written again; the two
// saves must hold the same model, variable by variable and in order (ids aside, which
// every read recomputes).
#include <cstring>
#include <map>

#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_PROYECTO.h"
#include "fuzz_util.h"

namespace {

// The saved text with every id replaced by its number in order of appearance: ids are
// recomputed on every read, so two saves of the same model may differ in them only.
std::string sinIds(const std::string& texto) {
  std::map<std::string, std::string> numeros;
  const std::string marca = " hash=\"";
  for (size_t i = texto.find(marca); i != std::string::npos; i = texto.find(marca, i + 1)) {
    const size_t desde = i + marca.size(), hasta = texto.find('"', desde);
    if (hasta == std::string::npos) break;
    numeros.emplace(texto.substr(desde, hasta - desde), "#" + std::to_string(numeros.size()));
  }
  std::string salida;
  for (size_t i = 0; i < texto.size();) {
    const size_t comilla = texto.find('"', i);
    if (comilla == std::string::npos) {
      salida += texto.substr(i);
      break;
    }
    const size_t fin = texto.find('"', comilla + 1);
    if (fin == std::string::npos) {
      salida += texto.substr(i);
      break;
    }
    const std::string valor = texto.substr(comilla + 1, fin - comilla - 1);
    const auto n = numeros.find(valor);
    salida += texto.substr(i, comilla + 1 - i) + (n == numeros.end() ? valor : n->second) + '"';
    i = fin + 1;
  }
  return salida;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  static const std::string entrada = fuzz::ruta("proyecto.xml");
  static const std::string salida = fuzz::ruta("guardado.xml");
  fuzz::escribe(entrada, datos, n);

  XML_PROYECTO p;
  XML2OBJ lector(entrada, &p, true);
  const plataforma::Resultado leido = lector.leer();
  if (!leido.correcto) return 0;
  p.name = salida;
  OBJ2XML escritor(salida, &p);
  const plataforma::Resultado escrito = escritor.escribir();
  if (!escrito.correcto) return 0;  // reported, and nothing was written over
  const std::string primero = fuzz::lee(salida);

  XML_PROYECTO q;
  XML2OBJ relector(salida, &q, true);
  const plataforma::Resultado releido = relector.leer();
  if (!releido.correcto) fuzz::falla("a saved project does not open again");
  OBJ2XML reescritor(salida, &q);
  const plataforma::Resultado reescrito = reescritor.escribir();
  if (!reescrito.correcto) fuzz::falla("a re-read project cannot be saved");
  const std::string segundo = fuzz::lee(salida);
  if (sinIds(segundo) != sinIds(primero))
    fuzz::fallaTextos("a saved project reads back to another model", sinIds(primero), sinIds(segundo));
  return 0;
}
