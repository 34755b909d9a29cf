#include "forjados.h"

#include "importa_planta.h"
#include "polilinea_dxf.h"
#include "recortador.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfMtext.h"
#include "dxf/objects/dxfDictionary.h"
#include "dxf/objects/dxfGroup.h"

#include <algorithm>
#include <cmath>

namespace {

// The relative tolerance of an area comparison.
constexpr double TOLERANCIA_AREA = 1e-6;
// A slab piece is part of its space's envelope, so every piece is kept whatever its size;
// vertices closer than a millimetre (plans are floored to it) are one, and a sliver
// narrower than that keeps the vertices the clipper gave it.
constexpr double VERTICES_UNO = 0.001;

FORJADO* NuevoForjado(dxfModel* modelo, ESPACIO* espacio, const POLIGONO& p, unsigned char tipo) {
  dxfLWPolyline* l = PolilineaDePoligono(p);
  AnadeAlModelo(modelo, l, CapaDeTipo(tipo));
  FORJADO* f = espacio->forjados.Anade(std::make_unique<FORJADO>(l, tipo));
  f->espacio = espacio->nombre;
  return f;
}

// A copy of every space's outline at `cota`, of type `alto` above level 0 and `bajo`
// otherwise.
void CopiaContornos(dxfModel* modelo, PLANTA* planta, double cota, unsigned char alto, unsigned char bajo) {
  for (ESPACIO* e : planta->espacios) {
    e->contorno->setElevation(planta->cota);
    POLIGONO p = PoligonoDePolilinea(e->contorno);
    p.elevacion = cota;
    NuevoForjado(modelo, e, p, cota > 0.0 ? alto : bajo);
  }
}

// Where a space's name label goes: inside its outline, at its level, in the world (an
// outline mirrored in its own coordinates still gets its point). The middle of the widest
// stretch of the outline along the horizontal through the middle of its box: inside
// whatever its shape.
dxfVec3f PuntoDeEtiqueta(const dxfLWPolyline* contorno) {
  std::vector<PUNTO3> puntos;
  PuntosDePolilinea(contorno, puntos);
  if (puntos.empty()) return dxfVec3f(0, 0, 0);
  double y0 = puntos[0].y, y1 = y0;
  for (const PUNTO3& p : puntos) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  const double y = (y0 + y1) / 2;
  std::vector<double> cortes;
  for (size_t k = 0; k < puntos.size(); ++k) {
    const PUNTO3& a = puntos[k];
    const PUNTO3& b = puntos[(k + 1) % puntos.size()];
    if ((a.y > y) != (b.y > y)) cortes.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
  }
  std::sort(cortes.begin(), cortes.end());
  double x = puntos[0].x, ancho = -1;
  for (size_t k = 0; k + 1 < cortes.size(); k += 2)
    if (cortes[k + 1] - cortes[k] > ancho)
      ancho = cortes[k + 1] - cortes[k], x = (cortes[k] + cortes[k + 1]) / 2;
  const dxfVec3f& n = contorno->getExtrusionDir();
  const PUNTO3 w = PuntoOcsAlMundo({x, y, contorno->getElevation()}, {n.x, n.y, n.z});
  return dxfVec3f(static_cast<float>(w.x), static_cast<float>(w.y), static_cast<float>(w.z));
}

}  // namespace

void CreaForjadosSuelo(dxfModel* modelo, PLANTA* planta) {
  if (!planta) return;
  CopiaContornos(modelo, planta, planta->cota, TIPO_SUELO_EXTERIOR, TIPO_SUELO_TERRENO);
}

void CreaForjadosCubierta(dxfModel* modelo, PLANTA* planta) {
  if (!planta) return;
  CopiaContornos(modelo, planta, planta->cota + planta->altura, TIPO_TECHO_EXTERIOR, TIPO_TECHO_TERRENO);
}

void CreaForjadosEntrePlantas(dxfModel* modelo, PLANTA* inferior, PLANTA* superior, BUSQUEDA busqueda,
                              HALLAZGOS* hallazgos) {
  if (!inferior || !superior || superior->espacios.empty()) return;
  std::vector<ESPACIO*>& arriba = superior->espacios;
  std::vector<ESPACIO*>& abajo = inferior->espacios;
  const double cotaArriba = arriba[0]->contorno->getElevation();

  // The outlines of both storeys, the lower ones lifted to the upper level.
  std::vector<POLIGONO> sup, inf;
  std::vector<CAJA> cajasSup, cajasInf;
  for (ESPACIO* e : arriba) {
    sup.push_back(PoligonoDePolilinea(e->contorno));
    cajasSup.push_back(CajaDePolilinea(e->contorno));
  }
  for (ESPACIO* e : abajo) {
    inf.push_back(PoligonoDePolilinea(e->contorno));
    inf.back().elevacion = cotaArriba;
    cajasInf.push_back(CajaDePolilinea(e->contorno));
  }
  for (CAJA& c : cajasSup) c.z0 = c.z1 = 0;
  for (CAJA& c : cajasInf) c.z0 = c.z1 = 0;
  INDICE_ESPACIAL indiceSup(cajasSup, busqueda), indiceInf(cajasInf, busqueda);
  std::vector<int> candidatos;
  // The outlines of the other storey that may touch the box: the others cut nothing.
  auto cercanos = [&](const INDICE_ESPACIAL& indice, const std::vector<POLIGONO>& todos, const CAJA& caja) {
    indice.Busca(caja, candidatos);
    std::vector<POLIGONO> lista;
    for (int i : candidatos) lista.push_back(todos[i]);
    return lista;
  };

  // Floors over nothing: over outside air, or, at or below level 0 (the ground the plans
  // are drawn to), on the ground; then roofs under nothing.
  const bool sobreTerreno = !(superior->cota > 0.0);
  for (size_t k = 0; k < arriba.size(); ++k) {
    std::vector<POLIGONO> piezas;
    OperaPoligonos(RECORTE_DIFERENCIA, {sup[k]}, cercanos(indiceInf, inf, cajasSup[k]), piezas, true, 0.0,
                   VERTICES_UNO, hallazgos);
    for (POLIGONO& p : piezas) {
      if (sobreTerreno) {
        // Facing up, as the floors of the lowest storey on the ground.
        InviertePolilinea(p, hallazgos);
        NuevoForjado(modelo, arriba[k], p, TIPO_SUELO_TERRENO);
      } else {
        NuevoForjado(modelo, arriba[k], p, TIPO_SUELO_EXTERIOR);
      }
    }
  }
  for (size_t k = 0; k < abajo.size(); ++k) {
    std::vector<POLIGONO> piezas;
    OperaPoligonos(RECORTE_DIFERENCIA, {inf[k]}, cercanos(indiceSup, sup, cajasInf[k]), piezas, true, 0.0,
                   VERTICES_UNO, hallazgos);
    for (POLIGONO& p : piezas) {
      InviertePolilinea(p, hallazgos);
      NuevoForjado(modelo, abajo[k], p, TIPO_TECHO_EXTERIOR);
    }
  }

  // Floors over a lower space, each over a ceiling of that space.
  for (size_t k = 0; k < arriba.size(); ++k) {
    const double areaK = AreaPolilinea(sup[k]);
    indiceInf.Busca(cajasSup[k], candidatos);
    const std::vector<int> debajo = candidatos;
    for (int l : debajo) {
      // Boxes that only touch share no area.
      if (busqueda == BUSQUEDA::INDICE && cajasSup[k].AreaComunXY(cajasInf[l]) <= 0) continue;
      std::vector<POLIGONO> piezas;
      OperaPoligonos(RECORTE_INTERSECCION, {sup[k]}, {inf[l]}, piezas, true, 0.0, VERTICES_UNO, hallazgos);
      std::vector<POLIGONO> usadas;
      for (POLIGONO& p : piezas)
        if (AreaPolilinea(p) <= areaK + TOLERANCIA_AREA * std::max(1.0, std::fabs(areaK)))
          usadas.push_back(std::move(p));
      std::vector<FORJADO*> suelos;
      for (const POLIGONO& p : usadas)
        suelos.push_back(NuevoForjado(modelo, arriba[k], p, TIPO_SUELO_INTERIOR));
      for (size_t i = 0; i < usadas.size(); ++i) {
        POLIGONO techo = usadas[i];
        InviertePolilinea(techo, hallazgos);
        FORJADO* t = NuevoForjado(modelo, abajo[l], techo, TIPO_TECHO_INTERIOR);
        FORJADO* s = suelos[i];
        s->hermano = t;
        t->hermano = s;
        s->espacioVecino = abajo[l]->nombre;
        t->espacioVecino = arriba[k]->nombre;
      }
    }
  }

  for (ESPACIO* e : abajo) e->contorno->setElevation(inferior->cota);
}

void CreaGrupos(dxfModel* modelo, ESPACIO* espacio) {
  if (!modelo || !espacio) return;
  // The group dictionary of the drawing: without it there is nowhere to file a group.
  dxfObject* raiz = modelo->rootDictionary();
  const char* handleGrupos = nullptr;
  if (!raiz || !modelo->findInDictionary(raiz, "ACAD_GROUP", handleGrupos) || !handleGrupos) return;
  dxfBase* objeto = modelo->findByHandle(handleGrupos);
  if (!objeto || !objeto->isOfType(dxfDictionaryType)) return;
  auto* diccionario = static_cast<dxfDictionary*>(objeto);

  auto* grupo = new dxfGroup();
  char handle[32];
  modelo->giveHandle(grupo, handle);
  auto* etiqueta = new dxfMtext();
  // The room's name, under its code when it has one, as offices stamp rooms.
  const std::string rotulo =
      espacio->codigo.empty() ? espacio->nombre : TextoComoMtext(espacio->codigo) + "\\P" + espacio->nombre;
  etiqueta->setText(rotulo.c_str());
  etiqueta->setCoords(
      0, new dxfVec3f(espacio->contorno ? PuntoDeEtiqueta(espacio->contorno) : dxfVec3f(0, 0, 0)));
  AseguraCapa(modelo, CAPA_NOMBRES_ESPACIOS, 7);
  etiqueta->setLayer(modelo->layerByName(CAPA_NOMBRES_ESPACIOS));
  char handleEtiqueta[32];
  modelo->giveHandle(etiqueta, handleEtiqueta);
  if (const char* h = modelo->handleOfElement(etiqueta)) grupo->addHandle(h);

  const char* propio = modelo->handleOfElement(grupo);
  if (!propio || diccionario->addEntry(espacio->nombre.c_str(), propio, 350)) {
    modelo->removeElement(grupo);
    return;
  }
  auto anade = [&](dxfLWPolyline* p) {
    if (!p) return;
    if (const char* h = modelo->handleOfElement(p)) grupo->addHandle(h);
  };
  for (FORJADO* f : espacio->forjados) anade(f->poligono);
  for (CERRAMIENTO* c : espacio->cerramientos) anade(c->poligono);
  for (HUECO* h : espacio->huecos) anade(h->poligono);
}
