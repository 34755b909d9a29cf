/*
 * Holds the layer tables that mark and colour the generated building, and the small helpers the
 * stages share over the records: the upper-piece test, a space's own floor area, the
 * type-code-to-layer map, storey heights and layer creation. The constructors set only the entity
 * pointers; the rest of each record is filled in by the stages.
 */
#include "edificio.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/tables/dxfTable.h"
#include "polilinea_dxf.h"

#include "reglas/regla_dobles_alturas.h"

#include <cmath>

const char* const CAPAS_EDIFICIO[10] = {"ME_OSTREL", "MI_OSTREL", "MT_OSTREL", "SE_OSTREL", "SI_OSTREL",
                                        "ST_OSTREL", "TE_OSTREL", "TI_OSTREL", "TT_OSTREL", "V_OSTREL"};

const CAPA_COLOR CAPAS_INICIALES[4] = {{"LIDER", 1}, {"V_LIDER", 4}, {"TEXTO_LIDER", 255}, {"SOMBRAS", 255}};

const CAPA_COLOR CAPAS_SALIDA[11] = {{"ME_OSTREL", 3}, {"MI_OSTREL", 2},  {"MT_OSTREL", 36},
                                     {"SE_OSTREL", 3}, {"SI_OSTREL", 30}, {"ST_OSTREL", 36},
                                     {"TE_OSTREL", 3}, {"TI_OSTREL", 30}, {"TT_OSTREL", 36},
                                     {"V_OSTREL", 4},  {"COND_LIDER", 8}};

// A single inactive interior floor slab is enough to make the space an upper piece; none of its
// other slabs are checked.
bool EsPiezaAltaDeDobleAltura(const ESPACIO& e) {
  for (const FORJADO* f : e.forjados)
    if (f->tipo == TIPO_SUELO_INTERIOR && !f->activo) return true;
  return false;
}

// Only active floor slabs with a polygon count, and each is taken as an absolute area so winding
// does not matter. For example, an upper piece whose only floor is the inactive slab gives 0.
double SueloPropio(const ESPACIO& e) {
  double area = 0.0;
  for (const FORJADO* f : e.forjados) {
    const bool suelo =
        f->tipo == TIPO_SUELO_EXTERIOR || f->tipo == TIPO_SUELO_TERRENO || f->tipo == TIPO_SUELO_INTERIOR;
    if (suelo && f->activo && f->poligono) area += std::fabs(AreaPolilinea(f->poligono));
  }
  // A total below the threshold is reported as no floor at all rather than as a tiny area.
  return area < plataforma::SUELO_DESPRECIABLE ? 0.0 : area;
}

const char* CapaDeTipo(unsigned char tipo) {
  switch (tipo) {
    case TIPO_MURO_EXTERIOR: return "ME_OSTREL";
    case TIPO_MURO_INTERIOR: return "MI_OSTREL";
    case TIPO_MURO_TERRENO: return "MT_OSTREL";
    case TIPO_SUELO_EXTERIOR: return "SE_OSTREL";
    case TIPO_SUELO_INTERIOR: return "SI_OSTREL";
    case TIPO_SUELO_TERRENO: return "ST_OSTREL";
    case TIPO_TECHO_EXTERIOR: return "TE_OSTREL";
    case TIPO_TECHO_INTERIOR: return "TI_OSTREL";
    case TIPO_TECHO_TERRENO: return "TT_OSTREL";
    default: return "";
  }
}

void AsignaAlturas(const std::vector<PLANTA*>& plantas, double alturaUltimaPlanta) {
  std::vector<double> cotas;
  for (const PLANTA* p : plantas) cotas.push_back(p->cota);
  // Every storey gets the same fallback height, passed in the storey list's order, so heights come
  // back index by index.
  const std::vector<double> alturas =
      plataforma::AlturasHastaLaSiguiente(cotas, std::vector<double>(plantas.size(), alturaUltimaPlanta));
  for (size_t i = 0; i < plantas.size(); ++i) plantas[i]->altura = alturas[i];
}

bool AseguraCapa(dxfModel* modelo, const char* nombre, short color) {
  if (!modelo) return false;
  dxfTable* tabla = modelo->tableByName("LAYER");
  if (!tabla) return false;
  // An entry already there is left as it is, so its colour is kept.
  if (modelo->layerEntryByName(nombre)) return true;
  auto* entrada = new dxfLayerTable();
  entrada->setLayerName(nombre);
  entrada->setColorNumber(color);
  char buffer[50];
  modelo->addTableEntryWithHandle(entrada, buffer, tabla);
  entrada->setColorNumber(color);  // the model's layer was made with its default colour
  return true;
}

CERRAMIENTO::CERRAMIENTO(dxfLine* linea_) : linea(linea_) {}
CERRAMIENTO::~CERRAMIENTO() = default;

// A plain window's wall line and drawn line are the same plan line, and no piece is owned.
HUECO::HUECO(dxfLine* linea_) : linea(linea_), dibujada(linea_) {}
HUECO::HUECO(std::unique_ptr<dxfLine> tramo_, dxfLine* dibujada_)
    : linea(tramo_.get()), dibujada(dibujada_), tramo(std::move(tramo_)) {}
HUECO::~HUECO() = default;

// The outline starts as the only entry of contornos, so it stays first when others are joined in.
ESPACIO::ESPACIO(dxfLWPolyline* contorno_) : contorno(contorno_), contornos{contorno_} {}
// Out of line: the records' types are whole here.
ESPACIO::~ESPACIO() = default;
