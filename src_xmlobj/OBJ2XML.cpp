#include "OBJ2XML.h"

#include <cstdint>
#include <functional>
#include <string_view>

#include "XML_GEOMETRIA.h"
#include "XML_TEXTO_REAL.h"
#include "XML_PROYECTO.h"
#include "os/texto.h"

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

// The fingerprint of what the file holds, from the ids: an element's id is taken from the
// text of every other variable it has, so the tags and ids of the written elements, in
// file order, stand for the text without composing it. `id_proyecto` is the root's.
size_t HuellaDeIds(const XML_PROYECTO& proyecto, std::string_view id_proyecto) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  auto sigue = [&h](std::string_view t) {
    for (const unsigned char c : t) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xFFu) * 1099511628211ull;  // a separator no text holds
  };
  sigue(id_proyecto);
  for (const XML_BASE* o : proyecto.objetos) {
    const int i = IndiceEtiqueta(o->tipo);
    if (i < PRIMERA_ETIQUETA_FICHERO || i > ULTIMA_ETIQUETA_FICHERO) continue;
    sigue(o->tipo);
    sigue(o->hash);
  }
  return static_cast<size_t>(h);
}

}  // namespace

size_t OBJ2XML::MemoriaParaEscribir(const XML_PROYECTO* proyecto) {
  // The document tree: a few hundred bytes for each element.
  return proyecto ? proyecto->objetos.size() * 512 : 0;
}

plataforma::Resultado OBJ2XML::escribir() {
  escribir_fichero(ruta_);
  return resultado_;
}

void OBJ2XML::escribir_fichero(const std::string& ruta) {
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
  if (const plataforma::Resultado guardado = raiz_.saveFile(ruta.c_str()); !guardado) {
    // The old file, if any, is as it was: the document goes to a temporary file that
    // only replaces it once completely written.
    resultado_ =
        plataforma::Resultado::Fallo("No se ha podido guardar el fichero " + ruta + ": " + guardado.mensaje);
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

size_t OBJ2XML::huella(XML_PROYECTO* proyecto) {
  if (!proyecto) return 0;
  // What the writer puts in the variables first, then the ids, as a save makes them.
  proyecto->volcar_referencias();
  for (XML_BASE* o : proyecto->objetos) {
    const int i = IndiceEtiqueta(o->tipo);
    if (i >= PRIMERA_ETIQUETA_FICHERO && i <= ULTIMA_ETIQUETA_FICHERO) o->volcar_referencias();
  }
  proyecto->recalcular_hashes_unicos();
  proyecto->actualizar_hash();
  return HuellaDeIds(*proyecto, proyecto->hash);
}

size_t OBJ2XML::huella() const {
  if (!proyecto_ || raiz_.isEmpty()) return 0;
  // The project's own name is the one variable a save changes after writing (and with
  // it the project's id); the other ids are the ones just written.
  return HuellaDeIds(*proyecto_, proyecto_->calcular_hash());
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
  auto escribe = [&](const std::string& clave, const std::string& texto) {
    if (!ClaveEscribible(clave) && ilegible_.empty())
      ilegible_ = "la variable \"" + clave + "\" de " + objeto->tipo + " \"" + objeto->name + "\"";
    escribir_atributo(elemento, clave, texto);
  };
  if (!objeto->diferido()) {
    for (const XML_VBLE* v : objeto->variables) escribe(v->name, v->valor_a_texto());
    return;
  }
  // An element whose variable list is not made is written from its class's description
  // (the list would be made for nothing): the same keys and texts in the same order, a
  // polygon's vertices after them.
  std::string texto;
  objeto->cada_variable([&](const VISTA_VBLE& v) {
    texto.clear();
    v.anadir_valor(texto);
    escribe(v.name().str(), texto);
  });
  if (const auto* poligono = dynamic_cast<const XML_POLYGON*>(objeto)) {
    std::string clave;
    for (size_t k = 0; k < poligono->vertices.size(); ++k) {
      const XML_PUNTO& p = *poligono->vertices[k];
      const std::string n = std::to_string(k);
      for (const auto& [letra, valor] : {std::pair{"x_", p.x}, std::pair{"y_", p.y}, std::pair{"z_", p.z}})
        escribe(clave.assign(letra).append(n), TextoRealModelo(valor, 2));
    }
  }
}

void OBJ2XML::escribir_atributo(XMLNode& elemento, const std::string& clave, const std::string& texto) {
  elemento.appendAttribute(clave.c_str(), texto.empty() ? " " : texto.c_str());
}
