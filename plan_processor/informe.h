// What the run leaves out of the plans, or changes in them: every such entity is named
// where the user finds it in the drawing (the plan, the layer, the entity's kind, its
// handle in that plan and a position) with the reason, on standard output and in the log,
// and counted per kind for the summary the run prints once the building is made.
//
// The report belongs to the run object (EJECUCION), which says each entity (Informa) and
// the summary; every stage that refuses or changes an entity of the plans reports it
// there, and only there: an outline or a window line moved to an error layer, a text that names nothing,
// an entity of a kind its layer does not take. The copies the plan import makes remember
// the plan entity they come from (AnotaOrigen), so a refusal in the merged model still
// names the plan, the layer and the handle the user drew, and the handle in the results
// DXF where the entity now lies.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

class dxfModel;
class dxfEntity;

enum class INCIDENCIA {
  // Found in a plan as drawn, before it is merged.
  ENTIDAD_NO_LEIDA,       // a kind of entity its layer does not take
  CONTORNO_EN_OTRA_CAPA,  // a polyline on a window, text or duct layer, taken as an outline
  CONTORNO_ABIERTO,       // an open outline, closed by the run
  CONTORNO_CON_ARCOS,     // arcs taken as straight edges
  PLANO_EN_MILIMETROS,    // a plan in millimetres or centimetres read as metres
  PLANO_SIN_ESPACIOS,     // a plan of the list that gives no space (with why)
  // Found in the merged building.
  CONTORNO_VERTICES_CERCANOS,     // vertices closer than 0.1 m collapsed
  CONTORNO_REPARADO,              // crossed or touched itself only between vertices under 0.1 m apart
  CONTORNO_SIN_SUPERFICIE,        // to "ERROR_LIDER"
  CONTORNO_SOLAPADO,              // to "ERROR_LIDER"
  CONTORNO_RECORTADO,             // overlapped an earlier outline a little: that part taken out
  CONTORNO_RECHAZADO,             // to "ERROR_LIDER" for its shape (the reason says which)
  TEXTO_FUERA_DE_ESPACIO,         // a zone text inside no space: names nothing
  TEXTO_REPETIDO,                 // a second zone text in a space: left aside
  ESPACIO_SIN_NOMBRE,             // a space no zone text names: given P<storey>_E<space>
  VENTANA_FUERA_DE_MURO,          // to "ERROR_V_LIDER"
  VENTANA_EN_MURO_INTERIOR,       // an opening of an interior wall: not modelled
  VENTANAS_SUPERPUESTAS,          // a window line over another: one window of both
  VENTANA_RECORTADA,              // a window line past the walls that carry it: cut
  VENTANA_DE_CONTORNO_RECHAZADO,  // a window line along an outline that made no space
  VENTANA_NO_USADA,               // too short, or on a storey without spaces
  VENTANA_RECORTADA_EN_ALTURA,    // a window past the top of its wall: cut there
  VENTANA_SOBRE_SU_MURO,          // a window whose sill is at or above its wall's top
  HUECO_SIN_SUPERFICIE,
  MURO_SIN_SUPERFICIE,
  MURO_EN_PARTE_ENTERRADO,   // an exterior wall across level 0: written as exterior
  VENTANA_BAJO_TERRENO,      // a window in a wall wholly below level 0: the wall stays exterior
  ESPACIO_DOBLE_ALTURA,      // namesakes on consecutive storeys taken as one space
  ENTREPLANTA,               // a storey whose top is a plan covering part of it, its windows cut
  SISMO_SIN_PLANTA_SISMICA,  // a pillar, load-bearing wall or beam with no seismic storey plan
  CONTORNO_VERTICES_HULC,    // vertices closer than the unified tool's full geometry takes

  // A slab piece where storeys meet, with such vertices.
  FORJADO_VERTICES_HULC,
  // A wall set against the ground by its level alone.
  MURO_CONTRA_TERRENO_POR_COTA,
  // A space as high as the distance to the next plan: a split level, perhaps.
  PLANTA_PARTIDA,
  // A space whose exterior walls face another space of its storey across a gap narrower
  // than a room: a thick wall drawn as the gap between two outlines, perhaps.
  MURO_FRENTE_A_ESPACIO,
  // A room labelled as a void that does not stand over exactly one room of the storey
  // below: joined to the room under most of it, or kept as drawn over nothing.
  VACIO_SIN_UN_ESPACIO_DEBAJO,
  // A storey lower than anyone can stand in (a crawl space drawn as a plan) whose rooms are
  // no part of a room above: built as rooms, with floor and loads.
  PLANTA_SIN_ALTURA_DE_ESTANCIA,
  // Found by the writers.
  // A double height the LIDER and CE3 texts write as a space per storey.
  DOBLE_ALTURA_POR_PIEZAS_CTE,
  NOMBRE_ESPACIO_CAMBIADO,        // written otherwise in the project file (NombresEscritos)
  NOMBRE_ESPACIO_CAMBIADO_LIDER,  // written otherwise in the LIDER text (NombresLider)
  NOMBRE_ZONA_CAMBIADO_EPLUS,     // its zone named otherwise in the EnergyPlus file (NombresZonasEplus)
};
constexpr int NUM_INCIDENCIAS = static_cast<int>(INCIDENCIA::NOMBRE_ZONA_CAMBIADO_EPLUS) + 1;

// The summary's words for a kind ("CONTORNOS SOLAPADOS (A ERROR_LIDER)").
const char* NombreIncidencia(INCIDENCIA tipo);
// Whether the kind leaves out or changes something the plans hold; a kind that does not
// (a double height taken as drawn) is told, and counted apart from what is.
bool DejaFueraOCambia(INCIDENCIA tipo);

// The report of one run: the plans in course, where the copies of the merged model come
// from, and the count of each kind.
class INFORME {
 public:
  // The plan whose entities are reviewed and imported from now on.
  void PlanoEnCurso(const std::string& ruta);
  // The copy `copia` of the merged model comes from `fuente` of the plan model `plano`
  // (the plan in course): its handle and layer there are kept for the messages.
  void AnotaOrigen(const dxfEntity* copia, dxfModel* plano, const dxfEntity* fuente);
  // The merged model is about to go: no copy is named by its origin any more.
  void OlvidaOrigenes() { origenes_.clear(); }

  // Where an entity is: "PLANO "p", CAPA "c", LWPOLYLINE 2F EN (x, y)". An entity of the
  // merged model is named by the plan entity it comes from, followed by its handle in the
  // results DXF; one of a plan model (`enPlano`) by the plan in course.
  std::string Situacion(dxfModel* modelo, const dxfEntity* entidad, bool enPlano = false) const;
  // Its parts: the plan and the layer ("PLANO "p", CAPA "c""), and the handle with the
  // position ("2F EN (x, y)"), for a line that names several entities of one layer.
  std::string PlanoYCapaDe(dxfModel* modelo, const dxfEntity* entidad, bool enPlano = false) const;
  std::string SituacionBreve(dxfModel* modelo, const dxfEntity* entidad, bool enPlano = false) const;

  // Counts `entidades` entities of the kind.
  void Cuenta(INCIDENCIA tipo, int entidades) { cuentas_[static_cast<size_t>(tipo)] += entidades; }
  // The entities counted under one kind so far.
  int Incidencias(INCIDENCIA tipo) const { return cuentas_[static_cast<size_t>(tipo)]; }
  // The entities left out or changed (DejaFueraOCambia), every kind's count summed.
  int TotalIncidencias() const;
  // The lines of the summary: the count of every kind reported; "NINGUNA" when nothing
  // was left out or changed. The kinds that change nothing follow, each on a line of its own.
  std::vector<std::string> Resumen() const;

 private:
  // Where a copy of the merged model comes from.
  struct ORIGEN {
    int plano;           // position in `planos_`
    std::string handle;  // in the plan ("" when the plan has no handles)
    std::string capa;    // the layer it was drawn on
    std::string tipo;    // its kind there (a TEXT is copied as an MTEXT)
  };
  struct SITUACION;
  SITUACION Busca(dxfModel* modelo, const dxfEntity* e, bool enPlano) const;

  std::vector<std::string> planos_;
  // Keyed by the copy's address, which names that copy for as long as the report may ask:
  // the merged model frees no entity before it goes (what leaves a section is kept until
  // then), and the run forgets the origins (OlvidaOrigenes) before it frees the model.
  std::unordered_map<const dxfEntity*, ORIGEN> origenes_;
  std::array<int, NUM_INCIDENCIAS> cuentas_{};
};
