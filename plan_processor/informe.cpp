/*
 * Keeps the report of one run, which is made of the plan in course, the origin of each copy in the
 * merged model, and a count per kind of incidence, and turns these into location texts and summary
 * lines. PlanoEnCurso must come before AnotaOrigen, which files a copy under the index of the plan
 * in course. Situacion, SituacionBreve and PlanoYCapaDe all go through Busca, which chooses the
 * plan, layer, kind and handles for an entity, and then add the position Punto reads. Cuenta feeds
 * the counts that TotalIncidencias and Resumen read, and the kinds DejaFueraOCambia rejects are
 * kept apart.
 */
#include "informe.h"

#include "geometria.h"
#include "importa_planta.h"

#include "os/texto.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/entities/dxfMtext.h"
#include "dxf/entities/dxfPolyline.h"

#include <cmath>
#include <cstring>

namespace {

// Empty when there is no model or it gives no handle for the entity; HandleYPunto then shows "(SIN
// HANDLE)".
std::string Handle(const dxfModel* modelo, const dxfEntity* e) {
  const char* h = modelo ? modelo->handleOfElement(e) : nullptr;
  return h ? h : "";
}

// A point of the entity, as the user finds it in the drawing: the first vertex of a
// polyline, the start of a line, the insertion point of a text or of anything else that
// has one (group 10). False when it has none.
bool Punto(const dxfEntity* e, double& x, double& y) {
  if (e->isOfType(dxfLWPolylineType)) {
    auto* p = static_cast<const dxfLWPolyline*>(e);
    if (p->getNumVertices() < 1 || !p->getXCoords() || !p->getYCoords()) return false;
    x = p->getXCoords()[0], y = p->getYCoords()[0];
    // Its vertices lie in its own coordinate system (a mirrored outline's x runs the
    // other way).
    const dxfVec3f& n = p->getExtrusionDir();
    const PUNTO3 w = PuntoOcsAlMundo({x, y, 0}, {n.x, n.y, n.z});
    x = w.x, y = w.y;
    return true;
  }
  if (e->isOfType(dxfLineType)) {
    const dxfVec3f& a = const_cast<dxfLine*>(static_cast<const dxfLine*>(e))->getCoords(0);
    x = a.x, y = a.y;
    return true;
  }
  // An old-style polyline's own point is a placeholder: its first vertex is where it is.
  if (e->isOfType(dxfPolylineType)) {
    auto* p = static_cast<const dxfPolyline*>(e);
    if (p->numCoordVertices() < 1 || !p->getCoordVertex(0)) return false;
    const dxfVec3f& v = p->getCoordVertex(0)->getCoords();
    PUNTO3 w{v.x, v.y, v.z};
    const dxfVec3f& n = p->getExtrusionDir();
    // Only a polyline with an extrusion other than +z and none of the 3D, mesh or polyface flags
    // is moved from its own coordinate system. Flagged ones have vertices already in world
    // coordinates and are read as they stand.
    if (!(n.x == 0 && n.y == 0 && n.z == 1) &&
        !(p->getFlags() & (dxfPolyline::polyline3DFlag | dxfPolyline::meshFlag | dxfPolyline::polyfaceFlag)))
      w = OcsAWcs(w, {n.x, n.y, n.z});
    x = w.x, y = w.y;
    return std::isfinite(x) && std::isfinite(y);
  }
  if (e->isOfType(dxfMtextType)) {
    const dxfVec3f* a = static_cast<const dxfMtext*>(e)->getCoords(0);
    if (!a) return false;
    x = a->x, y = a->y;
    return true;
  }
  // A single-line text or an attribute where it is read (its alignment, in the world).
  if (std::strcmp(e->getEntityName(), "TEXT") == 0 || std::strcmp(e->getEntityName(), "ATTRIB") == 0)
    return PuntoDeTextoSimple(e, x, y) && std::isfinite(x) && std::isfinite(y);
  // Any other entity falls back to DXF group codes 10 and 20, the x and y of its point. A missing
  // record or a non-finite value gives false, and the message then carries no position.
  dxfRecordValue vx, vy;
  if (!e->getRecord(10, vx) || !e->getRecord(20, vy)) return false;
  x = vx.f, y = vy.f;
  return std::isfinite(x) && std::isfinite(y);
}

// One name per INCIDENCIA, in the enum's order. NombreIncidencia and Resumen index this array by
// the kind's number, so a kind added to the enum needs its name at the same position.
constexpr const char* NOMBRES[NUM_INCIDENCIAS] = {
    "ENTIDADES QUE SU CAPA NO LEE",
    "POLILINEAS DE OTRAS CAPAS TOMADAS COMO CONTORNOS DE ESPACIO",
    "CONTORNOS ABIERTOS QUE SE CIERRAN",
    "CONTORNOS CON ARCOS TOMADOS COMO RECTAS",
    "PLANOS EN MILIMETROS O CENTIMETROS",
    "PLANOS QUE NO DAN NINGUN ESPACIO",
    "CONTORNOS CON VERTICES A MENOS DE 0.1 m REDUCIDOS",
    "CONTORNOS QUE SE CORTABAN O TOCABAN ENTRE VERTICES A MENOS DE 0.1 m (REPARADOS)",
    "CONTORNOS SIN SUPERFICIE (A ERROR_LIDER)",
    "CONTORNOS SOLAPADOS CON OTRO (A ERROR_LIDER)",
    "CONTORNOS RECORTADOS POR SOLAPAR A OTRO",
    "CONTORNOS RECHAZADOS POR SU FORMA (A ERROR_LIDER)",
    "TEXTOS DE ZONA FUERA DE TODO ESPACIO",
    "TEXTOS DE ZONA EN UN ESPACIO YA NOMBRADO",
    "ESPACIOS SIN NOMBRE (P<PLANTA>_E<ESPACIO>)",
    "LINEAS DE VENTANA FUERA DE LOS MUROS (A ERROR_V_LIDER)",
    "VENTANAS EN MUROS INTERIORES (NO SE MODELAN)",
    "LINEAS DE VENTANA SOBRE OTRA (UNA SOLA VENTANA)",
    "LINEAS DE VENTANA QUE SE SALEN DE SUS MUROS (RECORTADAS)",
    "LINEAS DE VENTANA SOBRE CONTORNOS QUE NO CREAN ESPACIO",
    "LINEAS DE VENTANA SIN USAR",
    "VENTANAS MAS ALTAS QUE SU MURO (RECORTADAS)",
    "VENTANAS POR ENCIMA DE SU MURO (NO SE CREAN)",
    "HUECOS SIN SUPERFICIE",
    "CERRAMIENTOS SIN SUPERFICIE",
    "MUROS EN PARTE BAJO EL TERRENO (SE ESCRIBEN COMO EXTERIORES)",
    "VENTANAS BAJO EL TERRENO (SU MURO SE ESCRIBE COMO EXTERIOR)",
    "PARES DE PLANTAS Y NOMBRES TOMADOS COMO UN ESPACIO DE DOBLE ALTURA",
    "PLANTAS QUE ACABAN EN UN PLANO QUE SOLO CUBRE PARTE DE ELLAS (ENTREPLANTAS)",
    "ELEMENTOS ESTRUCTURALES SIN PLANTA SISMICA (NO SE CREAN)",
    "CONTORNOS CON VERTICES A MENOS DE 0.3 m (NO PASAN A HULC CON LA GEOMETRIA COMPLETA)",
    "FORJADOS ENTRE PLANTAS CON VERTICES A MENOS DE 0.3 m (NO PASAN A HULC CON LA GEOMETRIA COMPLETA)",
    "MUROS CONTRA EL TERRENO POR SU COTA, NO POR EL TERRENO (SE PUEDEN PASAR A EXTERIOR EN VORLANT)",
    "ESPACIOS DE UNA POSIBLE PLANTA PARTIDA (SU ALTURA ES LA DISTANCIA AL PLANO SIGUIENTE)",
    "ESPACIOS CON FACHADA FRENTE A OTRO ESPACIO A MENOS DE 1 m (UN MURO GRUESO DIBUJADO COMO HUECO)",
    "HUECOS DE DOBLE ALTURA QUE NO ESTAN SOBRE UN SOLO ESPACIO (CON SUELO PROPIO)",
    "PLANTAS EN LAS QUE NADIE CABE DE PIE (CREADAS COMO ESPACIOS CON SUELO Y CARGAS)",
    "DOBLES ALTURAS CON UN ESPACIO POR PLANTA EN LOS TEXTOS LIDER Y CE3 (SU SUELO CUENTA DE MAS)",
    "ESPACIOS CON OTRO NOMBRE EN EL PROYECTO",
    "ESPACIOS CON OTRO NOMBRE EN EL TEXTO LIDER",
    "ESPACIOS CON OTRO NOMBRE EN EL ARCHIVO DE ENERGYPLUS",
};

}  // namespace

const char* NombreIncidencia(INCIDENCIA tipo) { return NOMBRES[static_cast<int>(tipo)]; }

void INFORME::PlanoEnCurso(const std::string& ruta) {
  // A plan is added only when it differs from the last one, so naming the same plan twice in a row
  // keeps the index its copies were filed under. A plan named again after another one gets a new
  // entry.
  if (planos_.empty() || planos_.back() != ruta) planos_.push_back(ruta);
}

void INFORME::AnotaOrigen(const dxfEntity* copia, dxfModel* plano, const dxfEntity* fuente) {
  // With no plan in course nothing is recorded, and the copy is later named by its own layer and
  // handle. A second call for the same copy replaces its record.
  if (planos_.empty()) return;
  origenes_[copia] = {static_cast<int>(planos_.size()) - 1, Handle(plano, fuente),
                      fuente->getLayerName() ? fuente->getLayerName() : "", fuente->getEntityName()};
}

struct INFORME::SITUACION {
  std::string plano, capa, tipo, handle, enResultados;
};

INFORME::SITUACION INFORME::Busca(dxfModel* modelo, const dxfEntity* e, bool enPlano) const {
  SITUACION s;
  s.capa = e->getLayerName() ? e->getLayerName() : "";
  s.tipo = e->getEntityName();
  // There are three cases. A plan entity is named by the plan in course and its own handle. A copy
  // with a recorded origin is named by its plan entity, with its own handle kept as enResultados;
  // planos_ only grows, so the stored index still names the same plan. Anything else gets its own
  // layer, kind and handle, with no plan.
  if (enPlano) {
    if (!planos_.empty()) s.plano = planos_.back();
    s.handle = Handle(modelo, e);
  } else if (auto o = origenes_.find(e); o != origenes_.end()) {
    s.plano = planos_[static_cast<size_t>(o->second.plano)];
    s.capa = o->second.capa;
    s.tipo = o->second.tipo;
    s.handle = o->second.handle;
    s.enResultados = Handle(modelo, e);
  } else {
    s.handle = Handle(modelo, e);
  }
  return s;
}

namespace {

std::string HandleYPunto(const std::string& handle, const std::string& enResultados, const dxfEntity* e) {
  // For example "2F EN (x, y) [A3 EN EL DXF DE RESULTADOS]". The position is read from e itself,
  // which is the copy for a merged entity, and is left out when Punto finds none. The bracket is
  // left out when enResultados is empty.
  std::string texto = handle.empty() ? "(SIN HANDLE)" : handle;
  double x = 0, y = 0;
  if (Punto(e, x, y))
    texto += " EN (" + plataforma::FormateaReal3(x) + ", " + plataforma::FormateaReal3(y) + ")";
  if (!enResultados.empty()) texto += " [" + enResultados + " EN EL DXF DE RESULTADOS]";
  return texto;
}

std::string PlanoYCapa(const std::string& plano, const std::string& capa) {
  // Without a plan the text starts at the layer: CAPA "c".
  return (plano.empty() ? "" : "PLANO " + plataforma::Entrecomilla(plano) + ", ") + "CAPA " +
         plataforma::Entrecomilla(capa);
}

}  // namespace

std::string INFORME::Situacion(dxfModel* modelo, const dxfEntity* e, bool enPlano) const {
  const SITUACION s = Busca(modelo, e, enPlano);
  return PlanoYCapa(s.plano, s.capa) + ", " + s.tipo + " " + HandleYPunto(s.handle, s.enResultados, e);
}

std::string INFORME::SituacionBreve(dxfModel* modelo, const dxfEntity* e, bool enPlano) const {
  const SITUACION s = Busca(modelo, e, enPlano);
  return HandleYPunto(s.handle, s.enResultados, e);
}

std::string INFORME::PlanoYCapaDe(dxfModel* modelo, const dxfEntity* e, bool enPlano) const {
  const SITUACION s = Busca(modelo, e, enPlano);
  return PlanoYCapa(s.plano, s.capa);
}

bool DejaFueraOCambia(INCIDENCIA tipo) {
  // Walls the run makes, written under the ground as the rule on levels says: nothing
  // the plans hold.
  return tipo != INCIDENCIA::ESPACIO_DOBLE_ALTURA && tipo != INCIDENCIA::MURO_EN_PARTE_ENTERRADO &&
         tipo != INCIDENCIA::MURO_CONTRA_TERRENO_POR_COTA;
}

// Only the kinds that leave out or change something are summed, so a run that counted only double
// heights has a total of 0.
int INFORME::TotalIncidencias() const {
  int total = 0;
  for (int i = 0; i < NUM_INCIDENCIAS; ++i)
    if (DejaFueraOCambia(static_cast<INCIDENCIA>(i))) total += cuentas_[static_cast<size_t>(i)];
  return total;
}

std::vector<std::string> INFORME::Resumen() const {
  const int total = TotalIncidencias();
  // NINGUNA when that total is 0, even when kinds that change nothing were counted.
  std::vector<std::string> lineas{"ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: " +
                                  (total ? plataforma::FormateaEntero(total) : std::string("NINGUNA"))};
  std::vector<std::string> dichas;
  // Kinds with a count of 0 give no line. Counted kinds that change something are indented under
  // the total line, and the others are gathered in dichas and appended after them, unindented. For
  // example, two open outlines and one double height give the total line with 2, then "  CONTORNOS
  // ABIERTOS QUE SE CIERRAN: 2", then the double-height line ending in "(NADA SE DEJA FUERA NI SE
  // CAMBIA): 1".
  for (int i = 0; i < NUM_INCIDENCIAS; ++i)
    if (const int n = cuentas_[static_cast<size_t>(i)]) {
      if (DejaFueraOCambia(static_cast<INCIDENCIA>(i)))
        lineas.push_back("  " + std::string(NOMBRES[i]) + ": " + plataforma::FormateaEntero(n));
      else
        dichas.push_back(std::string(NOMBRES[i]) +
                         " (NADA SE DEJA FUERA NI SE CAMBIA): " + plataforma::FormateaEntero(n));
    }
  lineas.insert(lineas.end(), dichas.begin(), dichas.end());
  return lineas;
}
