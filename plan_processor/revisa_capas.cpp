#include "revisa_capas.h"
#include "colectores.h"
#include "contexto_ejecucion.h"

#include "edificio.h"

#include "os/nombres_bloques.h"
#include "os/texto.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfBlock.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/sections/dxfSection.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// What each plan layer takes: an entity belongs to a layer name when its layer's name
// contains it, and is read when its kind is the one given.
struct LECTURA {
  const char* capa;
  const char* tipo;
};
constexpr LECTURA LECTURAS[] = {
    {CAPAS_ENTRADA::LIDER, "LWPOLYLINE"},       {CAPAS_ENTRADA::V_LIDER, "LINE"},
    {CAPAS_ENTRADA::TEXTO_LIDER, "MTEXT"},      {CAPAS_ENTRADA::TEXTO_LIDER, "TEXT"},
    {CAPAS_ENTRADA::TEXTO_LIDER, "ATTRIB"},  // a block insertion's attribute (colectores.h)
    {CAPAS_ENTRADA::COND_LIDER, "LINE"},        {CAPAS_ENTRADA::CONDR_LIDER, "LINE"},
    {CAPAS_ENTRADA::COND_VENTILADOR, "CIRCLE"}, {CAPAS_ENTRADA::SISMO_PILARES, "LWPOLYLINE"},
    {CAPAS_ENTRADA::SISMO_MUROSCARGA, "LINE"},  {CAPAS_ENTRADA::SISMO_VIGAS, "LINE"},
    {CAPAS_ENTRADA::SOMBRAS, "LWPOLYLINE"},
};

// Layers whose polylines are outlines although the name says something else.
constexpr const char* OTRAS_CAPAS_LIDER[] = {"V_LIDER", "TEXTO_LIDER", "COND_LIDER", "CONDR_LIDER",
                                             "ERROR_LIDER"};

// A gap between an open outline's ends below this is no gap.
constexpr double HUECO_CIERRE = 0.01;

bool Contiene(const char* capa, const char* nombre) { return capa && std::strstr(capa, nombre); }

// The kinds the layer takes ("LWPOLYLINE, LINE"), or "" when it is no plan layer.
std::string TiposDeCapa(const char* capa) {
  std::vector<std::string> vistos;
  std::string tipos;
  for (const LECTURA& l : LECTURAS)
    if (Contiene(capa, l.capa) && std::find(vistos.begin(), vistos.end(), l.tipo) == vistos.end()) {
      vistos.emplace_back(l.tipo);
      tipos += (tipos.empty() ? "" : ", ") + std::string(l.tipo);
    }
  return tipos;
}

std::string Mayusculas(const char* texto) {
  std::string r = texto ? texto : "";
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// The longest plan layer name the layer's name holds only when case is not told apart
// ("TEXTO_LIDER" for "texto_lider"); "" for a plan layer or no plan layer at all.
std::string CapaSalvoMayusculas(const char* capa) {
  if (!TiposDeCapa(capa).empty()) return std::string();
  const std::string mayusculas = Mayusculas(capa);
  std::string nombre;
  for (const LECTURA& l : LECTURAS)
    if (mayusculas.find(l.capa) != std::string::npos && std::strlen(l.capa) > nombre.size()) nombre = l.capa;
  return nombre;
}

// The first plan layer an entity of the block (or of a block inserted in it) lies on:
// "" when none. Nested blocks are followed a few levels down, and a block inserted in
// itself once. Without `definiciones`, the attribute definitions (ATTDEF) do not count:
// the insertion's attributes that stand for them are read themselves. Each block is looked
// into once at each level (`vistos`): a block inserted many times in blocks inserted many
// times is not walked again for each insertion.
using BLOQUES_VISTOS = std::map<std::pair<const dxfBlock*, int>, std::string>;
std::string CapaLiderEnBloque(const dxfBlock* bloque, BLOQUES_VISTOS& vistos, int nivel, bool definiciones) {
  if (!bloque || nivel > 8) return std::string();
  const auto clave = std::make_pair(bloque, nivel);
  if (definiciones)
    if (const auto visto = vistos.find(clave); visto != vistos.end()) return visto->second;
  std::string capa;
  for (int i = 0; i < bloque->getNumEntities() && capa.empty(); ++i) {
    const dxfEntity* e = bloque->getEntity(i);
    if (!e || (!definiciones && nivel == 0 && std::strcmp(e->getEntityName(), "ATTDEF") == 0)) continue;
    if (!TiposDeCapa(e->getLayerName()).empty()) capa = e->getLayerName();
    else if (e->isOfType(dxfInsertType)) {
      const dxfBlock* dentro = static_cast<const dxfInsert*>(e)->getBlock();
      if (dentro != bloque) capa = CapaLiderEnBloque(dentro, vistos, nivel + 1, true);
    }
  }
  if (definiciones) vistos[clave] = capa;
  return capa;
}

std::string CapaLiderEnBloque(const dxfBlock* bloque, bool definiciones = true) {
  BLOQUES_VISTOS vistos;
  return CapaLiderEnBloque(bloque, vistos, 0, definiciones);
}

// Whether some attribute of the block insertion is read as a room's name.
bool ConAtributoLeido(const dxfEntity* e) {
  if (!e->isOfType(dxfInsertType)) return false;
  const auto* insercion = static_cast<const dxfInsert*>(e);
  for (int k = 0; k < insercion->getNumAttributes(); ++k)
    if (AtributoEnCapa(insercion, insercion->getAttribute(k), CAPAS_ENTRADA::TEXTO_LIDER)) return true;
  return false;
}

// Why an entity of a layer that is no plan layer is left out although it looks meant for
// the building: its layer's name holds a plan layer's name in other letter case, or it
// inserts a block that draws on a plan layer. "" when it is not.
std::string MotivoFueraDeCapa(const dxfEntity* e) {
  const char* capa = e->getLayerName();
  if (const std::string nombre = CapaSalvoMayusculas(capa); !nombre.empty())
    return "EL NOMBRE DE LA CAPA LLEVA \"" + nombre +
           "\" CON OTRAS MAYUSCULAS Y MINUSCULAS Y SOLO SE LEEN LAS CAPAS QUE LO LLEVAN EN MAYUSCULAS "
           "(RENOMBRE LA CAPA)";
  if (!e->isOfType(dxfInsertType)) return std::string();
  const auto* insercion = static_cast<const dxfInsert*>(e);
  const std::string dentro = CapaLiderEnBloque(insercion->getBlock(), !ConAtributoLeido(e));
  if (dentro.empty()) return std::string();
  return "EL BLOQUE " +
         plataforma::NombreVisible(insercion->getBlockName() ? insercion->getBlockName() : "") +
         " TIENE ENTIDADES EN LA CAPA " + plataforma::NombreVisible(dentro) +
         ", QUE NO SE LEEN (LOS BLOQUES NO SE DESCOMPONEN: EXPLOTELOS)";
}

bool SeLee(const char* capa, const char* tipo) {
  for (const LECTURA& l : LECTURAS)
    if (Contiene(capa, l.capa) && std::strcmp(tipo, l.tipo) == 0) return true;
  return false;
}

std::string Consejo(const std::string& tipo) {
  if (tipo == "POLYLINE") return " (DIBUJE LOS CONTORNOS COMO POLILINEAS LIGERAS, LWPOLYLINE)";
  if (tipo == "INSERT") return " (LOS BLOQUES NO SE DESCOMPONEN: EXPLOTELOS)";
  if (tipo == "LINE" || tipo == "ARC") return " (LOS ESPACIOS SE DIBUJAN COMO POLILINEAS CERRADAS)";
  return "";
}

// The invisible attributes of a block insertion that would name a room: not read, said.
template <class ANOTA>
void AnotaAtributosInvisibles(dxfEntity* e, ANOTA& anota) {
  if (!e->isOfType(dxfInsertType)) return;
  const auto* insercion = static_cast<const dxfInsert*>(e);
  for (int k = 0; k < insercion->getNumAttributes(); ++k) {
    dxfEntity* a = insercion->getAttribute(k);
    dxfRecordValue banderas;
    if (!a || std::strcmp(a->getEntityName(), "ATTRIB") != 0 || !a->getLayerName() ||
        !a->getRecord(70, banderas) || !(banderas.i16 & 1))
      continue;
    const bool enCapa =
        Contiene(a->getLayerName(), CAPAS_ENTRADA::TEXTO_LIDER) ||
        (std::strcmp(a->getLayerName(), "0") == 0 && Contiene(e->getLayerName(), CAPAS_ENTRADA::TEXTO_LIDER));
    if (enCapa) anota(a, std::string("ES UN ATRIBUTO INVISIBLE: SOLO SE LEEN LOS VISIBLES"));
  }
}

void RevisaContorno(EJECUCION& ejecucion, dxfModel* plano, dxfLWPolyline* p) {
  const char* capa = p->getLayerName();
  for (const char* otra : OTRAS_CAPAS_LIDER)
    if (Contiene(capa, otra)) {
      ejecucion.Informa(
          INCIDENCIA::CONTORNO_EN_OTRA_CAPA, plano, p,
          std::string("UNA POLILINEA EN UNA CAPA CUYO NOMBRE CONTIENE \"LIDER\" ES EL CONTORNO DE UN ") +
              "ESPACIO, AUNQUE LA CAPA SEA " + otra + ": SE TOMA COMO ESPACIO",
          true);
      break;
    }
  const int n = p->getNumVertices();
  const double* x = p->getXCoords();
  const double* y = p->getYCoords();
  if (p->isClosed() || n < 2 || !x || !y) return;
  const double hueco = std::hypot(x[n - 1] - x[0], y[n - 1] - y[0]);
  if (!(hueco >= HUECO_CIERRE)) return;
  ejecucion.Informa(INCIDENCIA::CONTORNO_ABIERTO, plano, p,
                    "POLILINEA ABIERTA: SE CIERRA CON UN LADO DE " + plataforma::FormateaReal3(hueco) +
                        " m DE SU ULTIMO VERTICE AL PRIMERO",
                    true);
}

}  // namespace

void RevisaCapas(EJECUCION& ejecucion, dxfModel* plano) {
  if (!plano) return;
  dxfSection* seccion = plano->sectionByName("ENTITIES");
  if (!seccion || !seccion->isOfType(dxfEntitiesSectionType)) return;
  auto* entidades = static_cast<dxfEntitiesSection*>(seccion);
  // The entities not read, by layer, kind and reason, in the order they first appear.
  using CLAVE = std::tuple<std::string, std::string, std::string>;
  std::vector<CLAVE> orden;
  std::map<CLAVE, std::vector<dxfEntity*>> noLeidas;
  const auto anota = [&](dxfEntity* e, const std::string& motivo) {
    if (motivo.empty()) return;
    const CLAVE clave{e->getLayerName(), e->getEntityName(), motivo};
    std::vector<dxfEntity*>& lista = noLeidas[clave];
    if (lista.empty()) orden.push_back(clave);
    lista.push_back(e);
  };
  for (int i = 0; i < entidades->getNumEntities(); ++i) {
    dxfEntity* e = entidades->getEntity(i);
    if (!e || !e->getLayerName()) continue;
    const char* capa = e->getLayerName();
    const char* tipo = e->getEntityName();
    if (SeLee(capa, tipo)) {
      if (e->isOfType(dxfLWPolylineType) && Contiene(capa, CAPAS_ENTRADA::LIDER))
        RevisaContorno(ejecucion, plano, static_cast<dxfLWPolyline*>(e));
      continue;
    }
    AnotaAtributosInvisibles(e, anota);
    std::string motivo;
    // A room tag on a name layer: its name is read from its attribute, its drawing is none.
    if (const std::string tipos = TiposDeCapa(capa); !tipos.empty())
      motivo = ConAtributoLeido(e) && Contiene(capa, CAPAS_ENTRADA::TEXTO_LIDER)
                   ? std::string()
                   : "EN ESTA CAPA SOLO SE LEEN " + tipos + Consejo(tipo);
    else motivo = MotivoFueraDeCapa(e);
    anota(e, motivo);
  }
  for (const CLAVE& clave : orden) {
    const auto& [capa, tipo, motivo] = clave;
    const std::vector<dxfEntity*>& lista = noLeidas[clave];
    const int n = static_cast<int>(lista.size());
    if (n == 1) {
      ejecucion.Informa(INCIDENCIA::ENTIDAD_NO_LEIDA, plano, lista[0], tipo + " NO SE LEE: " + motivo, true);
      continue;
    }
    std::string nombradas;
    for (int k = 0; k < n && k < ENTIDADES_NOMBRADAS; ++k) {
      nombradas +=
          (k ? ", " : "") + ejecucion.informe.SituacionBreve(plano, lista[static_cast<size_t>(k)], true);
    }
    if (n > ENTIDADES_NOMBRADAS)
      nombradas += " Y " + plataforma::FormateaEntero(n - ENTIDADES_NOMBRADAS) + " MAS";
    ejecucion.InformaLinea(INCIDENCIA::ENTIDAD_NO_LEIDA,
                           "AVISO: " + ejecucion.informe.PlanoYCapaDe(plano, lista[0], true) + ": " +
                               plataforma::FormateaEntero(n) + " " + tipo + " NO SE LEEN (" + nombradas +
                               "): " + motivo,
                           n);
  }
}

std::string MotivoPlanoSinEspacios(dxfModel* plano) {
  dxfSection* seccion = plano ? plano->sectionByName("ENTITIES") : nullptr;
  std::vector<std::string> capasSalvoMayusculas;
  std::string bloques;
  int numBloques = 0;
  bool conLider = false;
  if (seccion && seccion->isOfType(dxfEntitiesSectionType)) {
    auto* entidades = static_cast<dxfEntitiesSection*>(seccion);
    for (int i = 0; i < entidades->getNumEntities(); ++i) {
      const dxfEntity* e = entidades->getEntity(i);
      if (!e || !e->getLayerName()) continue;
      const char* capa = e->getLayerName();
      conLider = conLider || Contiene(capa, CAPAS_ENTRADA::LIDER);
      if (!CapaSalvoMayusculas(capa).empty() &&
          std::find(capasSalvoMayusculas.begin(), capasSalvoMayusculas.end(), capa) ==
              capasSalvoMayusculas.end())
        capasSalvoMayusculas.push_back(capa);
      if (!e->isOfType(dxfInsertType) || !TiposDeCapa(capa).empty() ||
          CapaLiderEnBloque(static_cast<const dxfInsert*>(e)->getBlock()).empty())
        continue;
      if (++numBloques <= ENTIDADES_NOMBRADAS) {
        const char* handle = plano->handleOfElement(e);
        bloques += std::string(numBloques > 1 ? ", " : "") + "INSERT " + (handle && *handle ? handle : "?") +
                   " EN LA CAPA " + plataforma::NombreVisible(capa);
      }
    }
  }
  if (numBloques > ENTIDADES_NOMBRADAS)
    bloques += " Y " + plataforma::FormateaEntero(numBloques - ENTIDADES_NOMBRADAS) + " MAS";
  // Entities on "LIDER" layers inside blocks are on such layers all the same: what keeps
  // them out is the block, and that is what is said.
  std::string motivo =
      conLider     ? "NINGUN CONTORNO DE SUS CAPAS CON \"LIDER\" FORMA UN ESPACIO"
      : numBloques ? "SUS ENTIDADES EN CAPAS CON \"LIDER\" ESTAN DENTRO DE BLOQUES INSERTADOS, QUE NO "
                     "SE DESCOMPONEN (" +
                         bloques + "): EXPLOTELOS"
                   : "NINGUNA DE SUS CAPAS TIENE \"LIDER\" EN SU NOMBRE";
  if (!capasSalvoMayusculas.empty()) {
    std::string capas;
    for (const std::string& c : capasSalvoMayusculas)
      capas += (capas.empty() ? "" : ", ") + plataforma::NombreVisible(c);
    motivo += std::string("; ") + (capasSalvoMayusculas.size() > 1 ? "LAS CAPAS " : "LA CAPA ") + capas +
              " SOLO SE DISTINGUEN DE LAS DEL PROGRAMA EN MAYUSCULAS Y MINUSCULAS Y NO SE LEEN";
  }
  if (numBloques && conLider)
    motivo += "; LOS BLOQUES INSERTADOS FUERA DE ESAS CAPAS CON ENTIDADES EN ELLAS NO SE DESCOMPONEN (" +
              bloques + ")";
  return motivo;
}
