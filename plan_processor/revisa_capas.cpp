#include "revisa_capas.h"
#include "contexto_ejecucion.h"

#include "edificio.h"

#include "os/texto.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/sections/dxfSection.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>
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
  std::string tipos;
  for (const LECTURA& l : LECTURAS)
    if (Contiene(capa, l.capa) && tipos.find(l.tipo) == std::string::npos)
      tipos += (tipos.empty() ? "" : ", ") + std::string(l.tipo);
  return tipos;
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
  // The entities not read, by layer and kind, in the order they first appear.
  std::vector<std::pair<std::string, std::string>> orden;
  std::map<std::pair<std::string, std::string>, std::vector<dxfEntity*>> noLeidas;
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
    if (TiposDeCapa(capa).empty()) continue;
    const std::pair<std::string, std::string> clave{capa, tipo};
    std::vector<dxfEntity*>& lista = noLeidas[clave];
    if (lista.empty()) orden.push_back(clave);
    lista.push_back(e);
  }
  for (const auto& clave : orden) {
    const std::vector<dxfEntity*>& lista = noLeidas[clave];
    const int n = static_cast<int>(lista.size());
    if (n == 1) {
      ejecucion.Informa(INCIDENCIA::ENTIDAD_NO_LEIDA, plano, lista[0],
                        clave.second + " NO SE LEE: EN ESTA CAPA SOLO SE LEEN " +
                            TiposDeCapa(clave.first.c_str()) + Consejo(clave.second),
                        true);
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
                               plataforma::FormateaEntero(n) + " " + clave.second + " NO SE LEEN (" +
                               nombradas + "): EN ESTA CAPA SOLO SE LEEN " +
                               TiposDeCapa(clave.first.c_str()) + Consejo(clave.second),
                           n);
  }
}
