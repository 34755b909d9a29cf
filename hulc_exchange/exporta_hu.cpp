#include "exporta_hu.h"

#include <map>

#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "os/procesos.h"
#include "os/texto.h"

namespace {

// Areas are sums of products of coordinates: an opening that fills its wall exactly may
// come out a rounding error larger, which is no fault of the drawing.
constexpr double HOLGURA_AREA = 1e-9;

template <class T>
std::vector<T*> DeTipo(const XML_PROYECTO& p, const char* tipo) {
  std::vector<XML_BASE*> todos;
  p.objetos_de_tipo(tipo, todos);
  std::vector<T*> r;
  for (XML_BASE* e : todos)
    if (T* t = dynamic_cast<T*>(e)) r.push_back(t);
  return r;
}

// The first pair of vertices closer than the tool takes, as the message gives them:
// ": (x, y, z) y (x, y, z), a d m"; empty when there is none.
std::string VerticesRepetidos(const XML_POLYGON& p) {
  const size_t n = p.vertices.size();
  auto punto = [](const XML_PUNTO& v) {
    return "(" + plataforma::FormateaReal3(v.x) + ", " + plataforma::FormateaReal3(v.y) + ", " +
           plataforma::FormateaReal3(v.z) + ")";
  };
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      const double d = XML_VERTEX::distancia(*p.vertices[i], *p.vertices[j]);
      if (d < DISTANCIA_VERTICES_REPETIDOS)
        return ": " + punto(*p.vertices[i]) + " y " + punto(*p.vertices[j]) + ", a " +
               plataforma::FormateaReal3(d) + " m";
    }
  return {};
}

}  // namespace

std::vector<std::string> ProblemasGeometriaHU(const XML_PROYECTO& proyecto) {
  std::vector<std::string> problemas;
  const auto cerramientos = DeTipo<XML_CERRAMIENTO>(proyecto, "CERRAMIENTO");
  const auto huecos = DeTipo<XML_HUECO>(proyecto, "HUECO");
  const auto locales = DeTipo<XML_LOCAL>(proyecto, "LOCAL");

  // Marked polygons in the order they were found; for each, the elements that use it.
  std::vector<std::pair<const XML_POLYGON*, std::string>> marcados;
  for (const XML_POLYGON* p : DeTipo<XML_POLYGON>(proyecto, "POLYGON"))
    if (std::string vertices = VerticesRepetidos(*p); !vertices.empty()) marcados.emplace_back(p, vertices);
  const std::string repetidos = Utf8AAnsi(" tiene vértices repetidos");
  for (const auto& [p, vertices] : marcados) {
    for (const XML_CERRAMIENTO* c : cerramientos)
      if (c->poligono == p)
        problemas.push_back(Utf8AAnsi("El polígono del cerramiento ") + c->name + repetidos + vertices);
    for (const XML_HUECO* h : huecos)
      if (h->poligono == p)
        problemas.push_back(Utf8AAnsi("El polígono del hueco ") + h->name + repetidos + vertices);
    for (const XML_LOCAL* l : locales)
      if (l->poligono == p)
        problemas.push_back(Utf8AAnsi("El polígono del local ") + l->name + repetidos + vertices);
  }

  // The openings' area of each wall, gathered in one walk.
  std::map<const XML_CERRAMIENTO*, double> area_huecos;
  for (const XML_HUECO* h : huecos)
    if (h->cerramiento && h->poligono) area_huecos[h->cerramiento] += h->poligono->area();
  for (const XML_CERRAMIENTO* c : cerramientos) {
    if (!c->poligono) continue;
    const auto it = area_huecos.find(c);
    if (it == area_huecos.end()) continue;
    if (c->poligono->area() - it->second < -HOLGURA_AREA)
      problemas.push_back("El cerramiento " + c->name + " tiene menor superficies que sus huecos");
  }
  return problemas;
}

std::string NombreProyectoHU(const std::string& ruta_proyecto) {
  return SinExtension(NombreFicheroDe(ruta_proyecto));
}

std::vector<std::string> PalabrasOrdenHU(const std::string& ajuste) {
  std::vector<std::string> palabras;
  std::string actual;
  bool en_palabra = false, entre_comillas = false;
  for (char c : ajuste) {
    if (c == '"') {
      entre_comillas = !entre_comillas;
      en_palabra = true;
    } else if (!entre_comillas && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
      if (en_palabra) palabras.push_back(actual);
      actual.clear();
      en_palabra = false;
    } else {
      actual += c;
      en_palabra = true;
    }
  }
  if (en_palabra) palabras.push_back(actual);
  return palabras;
}

bool ResuelveHerramientaHU(const std::string& ajuste, ORDEN_HERRAMIENTA_HU& orden) {
  orden = {};
  if (ajuste.empty()) return false;
  // A path with blanks in it, written without quotes, is still the program.
  if (std::string programa = plataforma::BuscaPrograma(ajuste); !programa.empty()) {
    orden.programa = programa;
    return true;
  }
  std::vector<std::string> palabras = PalabrasOrdenHU(ajuste);
  if (palabras.empty()) return false;
  orden.programa = plataforma::BuscaPrograma(palabras.front());
  if (orden.programa.empty()) return false;
  orden.argumentos.assign(palabras.begin() + 1, palabras.end());
  return true;
}
