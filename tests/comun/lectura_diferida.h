// A project file read by the model in its two ways: the exact one (XML2OBJ::Modo::EXACTA:
// every element making its variable list as its constructor does, every attribute and
// reference looked up by name and id, every number read from its text and every id hashed
// whole, nothing remembered of the values read, written or hashed before), and the usual one, with its shortcuts (among them the elements whose class allows
// it keeping their variables described by the class until something asks for the list).
// Both must give the same project: ids, children, reference counts, every variable (key,
// type, flags, labels, options, value, storage) and the file written. Needs the project
// model (xmlobj).
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_PROYECTO.h"
#include "comun/ficheros.h"

namespace comun {

struct LECTURA_DIFERIDA {
  std::string diferencia;  // "" when both ways agree
  size_t diferidos = 0;    // elements read with their variables left to their class
};

namespace detalle_diferida {

inline std::unique_ptr<XML_PROYECTO> Lee(const std::string& ruta, XML2OBJ::Modo modo, std::string& error) {
  auto p = std::make_unique<XML_PROYECTO>();
  XML2OBJ lector(ruta, p.get(), true, modo);
  const plataforma::Resultado leido = lector.leer();
  if (!leido.correcto) error = leido.mensaje;
  // What each read named as lost goes with its message.
  for (const std::string& t : lector.numeros_no_leidos()) error += "\nnumber: " + t;
  for (const std::string& t : lector.referencias_perdidas()) error += "\nreference: " + t;
  return p;
}

// Where a variable's storage lies: its offset in the element when it is a member of one
// whose class may describe its variables, else only that it lies elsewhere (a vertex, a
// text of its own) or is a member of another class.
inline std::string Almacen(const XML_BASE& e, const XML_VBLE& v) {
  const auto p = reinterpret_cast<uintptr_t>(v.valor()), b = reinterpret_cast<uintptr_t>(&e);
  if (!p) return "none";
  if (p >= b && p < b + e.tamano_diferible()) return "+" + std::to_string(p - b);
  return "elsewhere";
}

// Each value's text made as `calculo` says: afresh for the exact read's project, through
// the texts remembered for the usual one's.
inline std::string Variables(const XML_BASE& e, XML_CALCULO calculo) {
  std::ostringstream o;
  for (const XML_VBLE* v : e.variables) {
    o << v->name.str() << " " << v->tipo.str() << " f" << v->flags << " [";
    for (const std::string& l : v->etiquetas) o << l << "|";
    o << "] o" << static_cast<const void*>(v->opciones) << " =" << v->valor_a_texto(calculo) << " @"
      << Almacen(e, *v) << "\n";
  }
  return o.str();
}

}  // namespace detalle_diferida

// Reads `ruta` both ways and compares; the files written go into `carpeta`.
inline LECTURA_DIFERIDA ComparaLecturaDiferida(const std::string& ruta,
                                               const std::filesystem::path& carpeta) {
  using namespace detalle_diferida;
  LECTURA_DIFERIDA r;
  std::string error_a, error_b;
  // A class is described from the first element made of it: read once before, so that
  // even the first element of each class of the file is read by its description.
  Lee(ruta, XML2OBJ::Modo::RAPIDA, error_b);
  error_b.clear();
  const auto a = Lee(ruta, XML2OBJ::Modo::EXACTA, error_a);
  const auto b = Lee(ruta, XML2OBJ::Modo::RAPIDA, error_b);
  if (error_a != error_b) {
    r.diferencia = "read: \"" + error_a + "\" / \"" + error_b + "\"";
    return r;
  }
  if (a->objetos.size() != b->objetos.size()) {
    r.diferencia =
        "element counts " + std::to_string(a->objetos.size()) + " / " + std::to_string(b->objetos.size());
    return r;
  }
  for (const XML_BASE* o : b->objetos) r.diferidos += o->diferido();
  const size_t n = a->objetos.size();
  auto posicion = [](const XML_PROYECTO& p, const XML_BASE* o) {
    for (size_t i = 0; i < p.objetos.size(); ++i)
      if (p.objetos[i] == o) return static_cast<long>(i);
    return -1L;
  };
  // Ids, children and reference counts before any list is made.
  for (size_t i = 0; i < n; ++i) {
    const XML_BASE& x = *a->objetos[i];
    const XML_BASE& y = *b->objetos[i];
    const std::string donde = "element " + std::to_string(i) + " (" + x.tipo + " " + x.hash + "): ";
    if (x.tipo != y.tipo || x.name != y.name || x.hash != y.hash || x.subtipo != y.subtipo) {
      r.diferencia = donde + "tag, name, id or subtag differ (" + y.tipo + " " + y.name + " " + y.hash + ")";
      return r;
    }
    if (a->contar_referencias(&x) != b->contar_referencias(&y)) {
      r.diferencia = donde + "reference counts differ";
      return r;
    }
    for (const auto& [tipo, clave] : {std::pair<const char*, const char*>{"CERRAMIENTO", "local"},
                                      {"HUECO", "cerramiento"},
                                      {"LOCAL", "planta"},
                                      {"CERRAMIENTO", "suphermano"}}) {
      std::vector<XML_BASE*> hx, hy;
      a->hijos_de(&x, tipo, clave, hx);
      b->hijos_de(&y, tipo, clave, hy);
      bool igual = hx.size() == hy.size();
      for (size_t k = 0; igual && k < hx.size(); ++k) igual = posicion(*a, hx[k]) == posicion(*b, hy[k]);
      if (!igual) {
        r.diferencia = donde + "children by " + clave + " differ";
        return r;
      }
    }
  }
  size_t siguen = 0;
  for (const XML_BASE* o : b->objetos) siguen += o->diferido();
  if (siguen != r.diferidos) {
    r.diferencia = "looking up ids, children and references made " + std::to_string(r.diferidos - siguen) +
                   " variable lists";
    return r;
  }
  // Every variable, each list made now.
  for (size_t i = 0; i < n; ++i) {
    const std::string vx = Variables(*a->objetos[i], XML_CALCULO::EXACTO),
                      vy = Variables(*b->objetos[i], XML_CALCULO::RAPIDO);
    if (vx != vy) {
      r.diferencia = "element " + std::to_string(i) + " (" + a->objetos[i]->tipo + " " + a->objetos[i]->hash +
                     ") variables:\n" + vx + "---\n" + vy;
      return r;
    }
  }
  const std::filesystem::path fa = carpeta / "lectura_exacta.xml", fb = carpeta / "lectura_rapida.xml";
  if (!OBJ2XML(fa.string(), a.get()).escribir() || !OBJ2XML(fb.string(), b.get()).escribir()) {
    r.diferencia = "not written";
    return r;
  }
  if (comun::Lee(fa) != comun::Lee(fb)) r.diferencia = "the files written differ";
  return r;
}

}  // namespace comun
