/*
 * Lists the enclosures and openings that the exports cannot write as they stand, and joins them
 * into the message that stops an export. Enclosures with no space are listed first. The rest are
 * then checked against their twin: an interior one with none, one that is its own twin, a twin
 * with no space, or a twin that points elsewhere. Openings on any enclosure listed by either pass
 * follow. NombreEnArbol names each element with its type and where it stands, and QueReferencia
 * words a reference key.
 */
#include "elementos_sueltos.h"

#include <set>

#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GESTOR.h"
#include "XML_PLANTA_LOCAL.h"

namespace {

// Gives " (Aula, planta P1)", or " (Aula)" when the space has no storey, and "" with no space.
std::string DondeEsta(const XML_LOCAL* local) {
  if (!local) return "";
  return " (" + local->name + (local->planta ? ", planta " + local->planta->name : std::string()) + ")";
}

// A wall, floor or ceiling between two spaces: written against its twin, in each export.
bool EsInterior(const XML_CERRAMIENTO& c) {
  return c.subtipo == "Muro_Interior" || c.subtipo == "Suelo_Interior" || c.subtipo == "Techo_Interior";
}

// A subtype that is empty or a single space falls back to the type.
std::string Tipo(const XML_BASE& e) { return e.subtipo.empty() || e.subtipo == " " ? e.tipo : e.subtipo; }

}  // namespace

std::string NombreEnArbol(const XML_BASE& e) {
  if (auto* c = dynamic_cast<const XML_CERRAMIENTO*>(&e))
    return Tipo(e) + "::" + e.name + DondeEsta(c->local);
  if (auto* h = dynamic_cast<const XML_HUECO*>(&e)) return Tipo(e) + "::" + e.name + DondeEsta(h->local);
  if (auto* l = dynamic_cast<const XML_LOCAL*>(&e))
    return Utf8AAnsi("espacio ") + e.name + (l->planta ? " (planta " + l->planta->name + ")" : std::string());
  if (e.tipo == "PLANTA") return "planta " + e.name;
  return e.tipo + " " + e.name;
}

std::string QueReferencia(const std::string& clave) {
  struct Palabras {
    const char* clave;
    const char* texto;
  };
  static const Palabras palabras[] = {
      {"local", "su espacio"},           {"planta", "su planta"},
      {"cerramiento", "su cerramiento"}, {"suphermano", "su cerramiento gemelo"},
      {"poligono", "su polígono"},       {"ref_poligono", "su polígono"},
      {"composicion", "su composición"}};
  for (const Palabras& p : palabras)
    if (clave == p.clave) return Utf8AAnsi(p.texto);
  // A key not in the table is named as it stands: "su referencia <key>".
  return Utf8AAnsi("su referencia ") + clave;
}

std::vector<std::string> ElementosSueltos(const XML_GESTOR& registro) {
  std::vector<std::string> lineas;
  std::set<const XML_CERRAMIENTO*> sueltos;
  std::vector<XML_BASE*> lista;
  registro.objetos_de_tipo("CERRAMIENTO", lista);
  for (const XML_BASE* e : lista)
    if (auto* c = dynamic_cast<const XML_CERRAMIENTO*>(e); c && !c->local) {
      sueltos.insert(c);
      lineas.push_back(NombreEnArbol(*c) + Utf8AAnsi(": no tiene espacio"));
    }
  for (const XML_BASE* e : lista) {
    auto* c = dynamic_cast<const XML_CERRAMIENTO*>(e);
    if (!c || sueltos.count(c)) continue;
    const XML_CERRAMIENTO* gemelo = c->suphermano;
    std::string motivo;
    if (!gemelo) {
      // A missing twin matters only for interior enclosures; an exterior one is written without
      // one.
      if (EsInterior(*c)) motivo = ": es interior y no tiene cerramiento gemelo";
    } else if (gemelo == c) {
      motivo = ": es su propio cerramiento gemelo";
    } else if (!gemelo->local) {
      motivo = ": su cerramiento gemelo " + gemelo->name + " no tiene espacio";
    } else if (gemelo->suphermano != c) {
      motivo = ": su cerramiento gemelo " + gemelo->name + " tiene otro gemelo" +
               (gemelo->suphermano ? ", " + gemelo->suphermano->name : std::string());
    }
    if (motivo.empty()) continue;
    lineas.push_back(NombreEnArbol(*c) + motivo);  // the words are ASCII
    // Inserted so that openings on this enclosure are listed below.
    sueltos.insert(c);
  }
  registro.objetos_de_tipo("HUECO", lista);
  for (const XML_BASE* e : lista) {
    auto* h = dynamic_cast<const XML_HUECO*>(e);
    // An opening on no wall is written by neither export, as it always was.
    if (h && sueltos.count(h->cerramiento))
      lineas.push_back(NombreEnArbol(*h) + Utf8AAnsi(": su cerramiento ") + h->cerramiento->name +
                       Utf8AAnsi(" no se puede escribir"));
  }
  return lineas;
}

std::string ExportacionConElementosSueltos(const XML_GESTOR& registro) {
  const std::vector<std::string> lineas = ElementosSueltos(registro);
  // An empty string when nothing is loose, so the caller can go on with the export.
  if (lineas.empty()) return "";
  std::string texto = Utf8AAnsi(
      "No se exporta: estos cerramientos y huecos del proyecto no se pueden escribir como están (falta en el "
      "archivo el elemento del que dependen, o su cerramiento gemelo no es el suyo):");
  for (const std::string& l : lineas) texto += "\n" + l;
  return texto;
}
