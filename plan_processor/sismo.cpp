#include "sismo.h"

#include "colectores.h"
#include "polilinea_dxf.h"
#include "recortador.h"

#include "os/texto.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"

#include <cmath>
#include <set>

namespace {

PUNTO3 Punto(const dxfVec3f& v) { return {v.x, v.y, v.z}; }

// Height of a horizontal slab polygon: its elevation along its extrusion direction.
double AlturaDe(dxfLWPolyline* l) { return l->getElevation() * l->getExtrusionDir().z; }

bool EnCota(dxfLWPolyline* l, double cota) { return std::fabs(AlturaDe(l) - cota) < TOLERANCIA_COTA_SISMO; }

bool EsTecho(const FORJADO* f) {
  return f->tipo == TIPO_TECHO_EXTERIOR || (f->tipo == TIPO_TECHO_INTERIOR && f->activo);
}

bool EsSuelo(const FORJADO* f) {
  return f->tipo == TIPO_SUELO_EXTERIOR || (f->tipo == TIPO_SUELO_INTERIOR && f->activo);
}

// The plan polygons of one plan: the union of the floors at its level (reversed in place
// so that they face up) and the ceilings there. A slab already reversed for an earlier
// plan is not turned back.
void PoligonosDePlanta(dxfModel* modelo, const std::vector<PLANTA*>& plantas, SISMO_PLANTA* p,
                       std::set<const FORJADO*>& invertidos, HALLAZGOS* hallazgos) {
  const double cota = p->cota;
  std::vector<POLIGONO> suelos, techos, union_;
  for (size_t j = 0; j < plantas.size(); ++j) {
    for (ESPACIO* e : plantas[j]->espacios)
      for (FORJADO* f : e->forjados)
        if (f->poligono && EsTecho(f) && EnCota(f->poligono, cota))
          techos.push_back(PoligonoDePolilinea(f->poligono));
    if (j + 1 < plantas.size()) {
      for (ESPACIO* e : plantas[j + 1]->espacios)
        for (FORJADO* f : e->forjados) {
          if (!f->poligono || !EsSuelo(f) || !EnCota(f->poligono, cota)) continue;
          if (invertidos.insert(f).second) InviertePolilinea(f->poligono, hallazgos);
          suelos.push_back(PoligonoDePolilinea(f->poligono));
        }
    } else if (!techos.empty() && suelos.empty()) {
      suelos.push_back(techos.front());
    }
  }
  if (suelos.empty()) return;
  // Thousands of rooms a storey: the union of regions merges them a few at a time.
  OperaPoligonos(RECORTE_UNION_REGIONES, suelos, techos, union_, false, 1.0, 0.01, hallazgos);
  for (const POLIGONO& c : union_) {
    dxfLWPolyline* l = PolilineaDePoligono(c);
    AnadeAlModelo(modelo, l, CAPA_SISMO_PLANTA);
    std::vector<PUNTO3> puntos;
    PuntosDePolilinea(l, puntos);
    if (NormalPoligono(puntos, hallazgos).z < 0) InviertePolilinea(l, hallazgos);
    l->setElevation(cota * l->getExtrusionDir().z);
    p->poligonos.push_back(l);
  }
}

// Notes an element drawn at `cota` that no plan takes, with the storey at that level.
void SinPlanta(std::vector<SISMO_SIN_PLANTA>* sinPlanta, const std::vector<PLANTA*>& plantas,
               const dxfEntity* entidad, const char* clase, double cota) {
  if (!sinPlanta) return;
  const PLANTA* planta = nullptr;
  for (const PLANTA* p : plantas)
    if (p->cota == cota) {
      planta = p;
      break;
    }
  sinPlanta->push_back({entidad, clase, cota, planta});
}

// The direction along which a plan's walls and beams rise: that of its first polygon.
PUNTO3 DireccionDePlanta(const SISMO_PLANTA* p) {
  if (p->poligonos.empty()) return {0, 0, 1};
  return Punto(p->poligonos.front()->getExtrusionDir());
}

// The lines on `capa` drawn at the level of a plan's storey, one element per line and
// plan. A wall's rectangle rises from its line by the storey height; a beam's band runs
// from one storey height above its line down by the beam depth; both along the plan's
// direction, on the layer named `capa`. Lines that span no rectangle are dropped.
template <class T>
void ElementosLineales(dxfModel* modelo, const std::vector<PLANTA*>& plantas,
                       const LISTA_PROPIA<SISMO_PLANTA>& planos, const char* capa, bool esViga,
                       LISTA_PROPIA<T>& lista, HALLAZGOS* hallazgos,
                       std::vector<SISMO_SIN_PLANTA>* sinPlanta) {
  std::vector<dxfLine*> lineas;
  RecogeLineas(modelo, capa, lineas);
  for (dxfLine* l : lineas) {
    bool tomada = false;
    for (SISMO_PLANTA* p : planos)
      if (p->planta->cota == l->getCoords(0).z) {
        T* e = lista.Anade(std::make_unique<T>());
        e->linea = l;
        e->planta = p;
        tomada = true;
      }
    if (!tomada) SinPlanta(sinPlanta, plantas, l, esViga ? "VIGA" : "MURO DE CARGA", l->getCoords(0).z);
  }
  lista.QuitaSi([&](T* e) {
    const PUNTO3 d = DireccionDePlanta(e->planta);
    const double altura = e->planta->planta->altura * d.z;
    POLIGONO r;
    const bool hecho = esViga
                           ? RectanguloVertical(Punto(e->linea->getCoords(0)), Punto(e->linea->getCoords(1)),
                                                d, altura, -CANTO_VIGA_SISMO, r, hallazgos)
                           : RectanguloVertical(Punto(e->linea->getCoords(0)), Punto(e->linea->getCoords(1)),
                                                d, 0.0, altura, r, hallazgos);
    if (!hecho) return true;
    e->poligono3D = PolilineaDePoligono(r);
    AnadeAlModelo(modelo, e->poligono3D, capa);
    return false;
  });
}

}  // namespace

std::string NombrePlantaSismo(double cota) {
  return "Sismo_Planta_" + plataforma::FormateaReal1(cota) + "m.";
}

void DibujaPilarSismo(dxfModel* modelo, SISMO_PILAR* pilar, HALLAZGOS* hallazgos) {
  if (!modelo || !pilar || !pilar->poligono || !pilar->planta || !pilar->planta->planta) return;
  const POLIGONO contorno = PoligonoDePolilinea(pilar->poligono);
  std::vector<PUNTO3> w;
  PuntosDePolilinea(contorno, w);
  const double altura = pilar->planta->planta->altura;
  for (size_t k = 0; k < w.size(); ++k) {
    POLIGONO cara;
    if (!RectanguloVertical(w[k], w[(k + 1) % w.size()], contorno.extrusion, 0.0, altura, cara, hallazgos))
      continue;  // a side of zero length
    dxfLWPolyline* l = PolilineaDePoligono(cara);
    AnadeAlModelo(modelo, l, CAPAS_ENTRADA::SISMO_PILARES);
    pilar->poligonos.push_back(l);
  }
}

void CreaElementosSismo(dxfModel* modelo, std::vector<PLANTA*>& plantas,
                        LISTA_PROPIA<SISMO_PLANTA>& plantasSismo, LISTA_PROPIA<SISMO_PILAR>& pilares,
                        LISTA_PROPIA<SISMO_MUROCARGA>& muros, LISTA_PROPIA<SISMO_VIGA>& vigas,
                        HALLAZGOS* hallazgos, std::vector<SISMO_SIN_PLANTA>* sinPlanta) {
  if (!modelo) return;
  AseguraCapa(modelo, CAPA_SISMO_PLANTA, COLOR_SISMO_PLANTA);

  // One plan per storey whose top lies above level 0.
  LISTA_PROPIA<SISMO_PLANTA> nuevas;
  for (PLANTA* planta : plantas) {
    const double cota = planta->cota + planta->altura;
    if (!(cota > 0)) continue;
    SISMO_PLANTA* p = nuevas.Anade(std::make_unique<SISMO_PLANTA>());
    p->cota = cota;
    p->planta = planta;
    p->nombre = NombrePlantaSismo(cota);
  }
  std::set<const FORJADO*> invertidos;
  for (SISMO_PLANTA* p : nuevas) PoligonosDePlanta(modelo, plantas, p, invertidos, hallazgos);

  std::vector<dxfLWPolyline*> contornos;
  RecogePolilineas(modelo, CAPAS_ENTRADA::SISMO_PILARES, contornos);
  LISTA_PROPIA<SISMO_PILAR> nuevos;
  for (dxfLWPolyline* c : contornos) {
    bool tomado = false;
    for (SISMO_PLANTA* p : nuevas)
      if (p->planta->cota == c->getElevation()) {
        SISMO_PILAR* pilar = nuevos.Anade(std::make_unique<SISMO_PILAR>());
        pilar->poligono = c;
        pilar->planta = p;
        tomado = true;
      }
    if (!tomado) SinPlanta(sinPlanta, plantas, c, "PILAR", c->getElevation());
  }
  for (SISMO_PILAR* pilar : nuevos) DibujaPilarSismo(modelo, pilar, hallazgos);

  LISTA_PROPIA<SISMO_MUROCARGA> nuevosMuros;
  ElementosLineales(modelo, plantas, nuevas, CAPAS_ENTRADA::SISMO_MUROSCARGA, false, nuevosMuros, hallazgos,
                    sinPlanta);
  LISTA_PROPIA<SISMO_VIGA> nuevasVigas;
  ElementosLineales(modelo, plantas, nuevas, CAPAS_ENTRADA::SISMO_VIGAS, true, nuevasVigas, hallazgos,
                    sinPlanta);

  plantasSismo.Toma(nuevas);
  pilares.Toma(nuevos);
  muros.Toma(nuevosMuros);
  vigas.Toma(nuevasVigas);
}
