#include "OBJ2XML.h"

#include <functional>

#include "XML_PROYECTO.h"

namespace {

// A key the reader takes back as the same attribute name: not empty, not opening with a
// quote, and without white space or a character that ends a name.
bool ClaveEscribible(const std::string& clave) {
  if (clave.empty() || clave[0] == '"' || clave[0] == '\'') return false;
  for (const char c : clave) {
    switch (c) {
      case ' ':
      case '\t':
      case '\r':
      case '\n':
      case '<':
      case '>':
      case '=':
      case '\0': return false;
      default: break;
    }
  }
  return clave.find("/>") == std::string::npos;
}

}  // namespace

OBJ2XML::OBJ2XML(const std::string& ruta, XML_PROYECTO* proyecto) : proyecto_(proyecto) {
  if (!proyecto_) {
    resultado_ = plataforma::Resultado::Fallo("No hay proyecto que guardar en " + ruta);
    return;
  }
  proyecto_->recalcular_hashes_unicos();
  proyecto_->actualizar_hash();
  escribir_documento();
  if (!ilegible_.empty()) {
    // Such a file could not be opened again: the old file stays as it was.
    resultado_ = plataforma::Resultado::Fallo("No se ha podido guardar el fichero " + ruta + ": " +
                                              ilegible_ + " no se puede escribir como atributo");
    return;
  }
  std::string motivo;
  const XMLError e = raiz_.saveFile(ruta.c_str(), nullptr, true, XMLEscaping::Entities, &motivo);
  if (e != eXMLErrorNone) {
    // The old file, if any, is as it was: the document goes to a temporary file that
    // only replaces it once completely written.
    resultado_ = plataforma::Resultado::Fallo("No se ha podido guardar el fichero " + ruta + ": " +
                                              (motivo.empty() ? XMLNode::errorText(e) : motivo));
    return;
  }
  proyecto_->name = ruta;
}

std::string OBJ2XML::texto(XML_PROYECTO* proyecto) {
  if (!proyecto) return "";
  OBJ2XML documento;
  documento.proyecto_ = proyecto;
  proyecto->recalcular_hashes_unicos();
  proyecto->actualizar_hash();
  documento.escribir_documento();
  return documento.raiz_.createText(true);
}

size_t OBJ2XML::huella(XML_PROYECTO* proyecto) { return std::hash<std::string>{}(texto(proyecto)); }

size_t OBJ2XML::huella() const {
  if (!proyecto_ || raiz_.isEmpty()) return 0;
  // The project's own name is the one variable a save changes after writing (and with
  // it the project's id).
  XMLNode raiz = raiz_;
  raiz.updateAttribute("name", proyecto_->name.empty() ? " " : proyecto_->name.c_str());
  const std::string id = proyecto_->calcular_hash();
  raiz.updateAttribute("hash", id.empty() ? " " : id.c_str());
  return std::hash<std::string>{}(raiz.createText(true));
}

void OBJ2XML::escribir_documento() {
  XMLNode declaracion = XMLNode::topNode("xml", true);
  declaracion.appendAttribute("version", "1.0");
  raiz_ = declaracion.appendChild(ETIQUETA_PROYECTO.c_str());
  escribir_objeto(raiz_, proyecto_);
  for (XML_BASE* o : proyecto_->objetos) {
    const int i = IndiceEtiqueta(o->tipo);
    if (i < PRIMERA_ETIQUETA_FICHERO || i > ULTIMA_ETIQUETA_FICHERO) continue;
    XMLNode elemento = raiz_.appendChild(o->tipo.c_str());
    escribir_objeto(elemento, o);
  }
}

void OBJ2XML::escribir_objeto(XMLNode& elemento, XML_BASE* objeto) {
  objeto->volcar_referencias();
  for (const XML_VBLE* v : objeto->variables) {
    if (!ClaveEscribible(v->name) && ilegible_.empty())
      ilegible_ = "la variable \"" + v->name + "\" de " + objeto->tipo + " \"" + objeto->name + "\"";
    escribir_atributo(elemento, v->name, v->valor_a_texto());
  }
}

void OBJ2XML::escribir_atributo(XMLNode& elemento, const std::string& clave, const std::string& texto) {
  elemento.appendAttribute(clave.c_str(), texto.empty() ? " " : texto.c_str());
}
