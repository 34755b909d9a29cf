/*
 * Reads the help file into a tree of elements, variables and value entries, appended in file
 * order. A lookup finds one entry's text by walking the three levels in that order.
 */
#include "help_vorlant.h"

#include "Utiles.h"
#include "os/files.h"
#include "os/texto.h"
#include "xmlParser.h"

plataforma::Resultado help_vorlant::leer_ayuda(const std::string& ruta) {
  XMLResults resultado;
  const XMLNode raiz = XMLNode::parseFile(plataforma::RutaLocal(ruta).c_str(), "help_vorlant", &resultado);
  if (raiz.isEmpty() || !raiz.name()) {
    // A parse that gives no root, or does not find the help_vorlant tag, means the file is not a
    // help file; any other parser error gives its text, with line and column when known.
    if (resultado.error == eXMLErrorFirstTagNotFound || resultado.error == eXMLErrorNone)
      return plataforma::Resultado::Fallo("El fichero " + ruta +
                                          " no es un fichero de ayuda (falta el elemento help_vorlant)");
    std::string mensaje = "No se puede leer el fichero " + ruta + ": " + XMLNode::errorText(resultado.error);
    if (resultado.nLine > 0)
      mensaje += " (linea " + plataforma::FormateaEntero(resultado.nLine) + ", columna " +
                 plataforma::FormateaEntero(resultado.nColumn) + ")";
    // The line also goes into the failure itself.
    return plataforma::Resultado::Fallo(mensaje, resultado.nLine);
  }
  for (int i = 0; i < raiz.childCount(); ++i) {
    const XMLNode o = raiz.child(i);
    // Empty children are skipped at each level; a node with no name is kept under "".
    if (o.isEmpty()) continue;
    help_obj& obj = objetos.emplace_back();
    obj.nombre = o.name() ? o.name() : "";
    for (int j = 0; j < o.childCount(); ++j) {
      const XMLNode v = o.child(j);
      if (v.isEmpty()) continue;
      help_vble& vble = obj.variables.emplace_back();
      vble.nombre = v.name() ? v.name() : "";
      for (int k = 0; k < v.childCount(); ++k) {
        const XMLNode e = v.child(k);
        if (e.isEmpty()) continue;
        val_img& entrada = vble.valores.emplace_back();
        // The value key is turned from UTF-8 to Windows-1252; the text stays as in the file.
        entrada.valor = Utf8AAnsi(e.name() ? e.name() : "");
        entrada.texto = e.textContent();
      }
    }
  }
  return plataforma::Resultado::Bien();
}

std::string help_vorlant::buscar_ayuda(const std::string& tipo, const std::string& clave,
                                       const std::string& valor) const {
  // Repeated tipos and keys are all searched in order, so a later block can answer when an earlier
  // one has no such value.
  for (const help_obj& o : objetos) {
    if (o.nombre != tipo) continue;
    for (const help_vble& v : o.variables) {
      if (v.nombre != clave) continue;
      for (const val_img& e : v.valores)
        if (e.valor == valor) return e.texto;
    }
  }
  return "";
}
