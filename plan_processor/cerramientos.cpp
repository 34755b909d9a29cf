#include "cerramientos.h"
#include "contexto_ejecucion.h"

#include "colectores.h"
#include "espacios.h"
#include "opciones_proceso.h"
#include "polilinea_dxf.h"
#include "texto_cte.h"

#include "os/nombres_bloques.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

const char* const CAPA_ERROR = "ERROR_V_LIDER";
constexpr short COLOR_ERROR = 255;
constexpr double CERCA = 0.01;         // levels, axis-parallel lines, paired wall ends
constexpr double CERCA_GENERAL = 0.1;  // a window line's distance from its wall's line
// A window line lies within this of the walls that can carry it.
constexpr double MARGEN_HUECO = 1.0;
// Stretches along a window line shorter than this are none: the ends of two walls, or of
// a window and a wall, meet within it.
constexpr double JUNTO = 1e-4;
// A window line is taken as drawn along a wall when their directions differ by less than
// this sine (about 5.7 degrees).
constexpr double SENO_PARALELO = 0.1;
// A cut of this or more of a window line, along it or at its wall's top, is named; a
// shorter one is made unsaid.
constexpr double RECORTE_NOMBRADO = 0.001;
// Walls whose distances from a window line differ by less than this are as near.
constexpr double EMPATE = 1e-6;

PUNTO3 Punto(const dxfVec3f& v) { return {v.x, v.y, v.z}; }
dxfVec3f Vec(const PUNTO3& p) { return dxfVec3f(p.x, p.y, p.z); }
double DistanciaXY(const PUNTO3& a, const PUNTO3& b) { return std::hypot(a.x - b.x, a.y - b.y); }
std::string Metros(double m) { return plataforma::FormateaReal3(m) + " m"; }

double AnguloGrados(const PUNTO3& a, const PUNTO3& b) {
  const double la = Longitud(a), lb = Longitud(b);
  if (la == 0 || lb == 0) return 0.0;
  return std::acos(std::clamp(Escalar(a, b) / (la * lb), -1.0, 1.0)) * 180.0 / M_PI;
}

CAJA CajaDeLinea(dxfLine* l) {
  const dxfVec3f& a = l->getCoords(0);
  const dxfVec3f& b = l->getCoords(1);
  return {std::min(a.x, b.x), std::min(a.y, b.y), 0, std::max(a.x, b.x), std::max(a.y, b.y), 0};
}

PUNTO3 Extrusion(ESPACIO* e) {
  const dxfVec3f& v = e->contorno->getExtrusionDir();
  return {v.x, v.y, v.z};
}

// The point at `t` metres along the wall from its start, at level z.
PUNTO3 PuntoDelMuro(const CERRAMIENTO* c, double t, double z) {
  const PUNTO3 w0 = Punto(c->linea->getCoords(0)), w1 = Punto(c->linea->getCoords(1));
  const double largo = DistanciaXY(w0, w1);
  return {w0.x + t * (w1.x - w0.x) / largo, w0.y + t * (w1.y - w0.y) / largo, z};
}

// A wall that carries a stretch of the window line in hand.
struct CANDIDATO {
  int espacio;  // in the storey's list
  int muro;     // in its space's list
  CERRAMIENTO* c;
  TRAMO_EN_MURO tramo;
};

// A window on a wall, from one window line: `t0` < `t1` along the wall.
struct PIEZA {
  size_t linea;  // in the storey's window lines
  int espacio, muro;
  CERRAMIENTO* c;
  double t0, t1;
  long unidaA = -1;  // the piece whose window it joins (a line over another)
};

// What became of a window line of the storey.
struct DESTINO {
  dxfLine* l;
  std::vector<size_t> piezas;  // its windows, in order along it
  double cortado = 0;          // metres of it on no wall
};

// Splits the window line among the walls it runs along: at every point of it, the
// nearest wall that carries it there (of walls as near, the first space's, then the first
// wall). Gives the pieces in order along the line and the length on no wall; false when
// no wall carries it, or a part of 0.1 m or more is on none.
bool RepartoEnMuros(const std::vector<CANDIDATO>& candidatos, double largo, std::vector<PIEZA>& piezas,
                    size_t linea, double& cortado) {
  std::vector<double> cortes{0.0, largo};
  for (const CANDIDATO& k : candidatos) cortes.push_back(k.tramo.s0), cortes.push_back(k.tramo.s1);
  std::sort(cortes.begin(), cortes.end());
  cortado = 0;
  const size_t antes = piezas.size();
  const CANDIDATO* ultimo = nullptr;
  double fuera = 0;  // the run of the line on no wall up to here
  for (size_t i = 0; i + 1 < cortes.size(); ++i) {
    const double a = cortes[i], b = cortes[i + 1];
    if (b - a <= JUNTO) continue;
    const CANDIDATO* mejor = nullptr;
    for (const CANDIDATO& k : candidatos)
      if (k.tramo.s0 <= a + JUNTO && k.tramo.s1 >= b - JUNTO &&
          (!mejor || k.tramo.distancia < mejor->tramo.distancia - EMPATE))
        mejor = &k;
    if (!mejor) {
      fuera += b - a;
      if (fuera >= CERCA_GENERAL) return false;
      cortado += b - a;
      ultimo = nullptr;
      continue;
    }
    fuera = 0;
    // The stretch on the wall: the line's places carried over to the wall's, which run
    // the other way when the wall does.
    const TRAMO_EN_MURO& t = mejor->tramo;
    const double escala = (t.t1 - t.t0) / (t.s1 - t.s0);
    auto enMuro = [&](double sl) {
      const double d = (sl - t.s0) * escala;
      return std::clamp(t.invertido ? t.t1 - d : t.t0 + d, t.t0, t.t1);
    };
    const double t0 = std::min(enMuro(a), enMuro(b)), t1 = std::max(enMuro(a), enMuro(b));
    if (mejor == ultimo) {
      piezas.back().t0 = std::min(piezas.back().t0, t0);
      piezas.back().t1 = std::max(piezas.back().t1, t1);
    } else {
      piezas.push_back({linea, mejor->espacio, mejor->muro, mejor->c, t0, t1});
    }
    ultimo = mejor;
  }
  return piezas.size() > antes;
}

// The exterior walls of a space against the ground: a wall whose top lies at or below
// level 0 becomes a wall against the ground ("MT_OSTREL"), unless it holds a window, which
// keeps it exterior (the window is named); the walls across level 0 stay exterior, named.
void ClasificaMurosEnterrados(EJECUCION& ejecucion, dxfModel* modelo, ESPACIO* espacio, double altura) {
  std::string enParte;
  int cruzan = 0;
  double desde = 0, hasta = 0;
  for (CERRAMIENTO* c : espacio->cerramientos) {
    if (c->tipo != TIPO_MURO_EXTERIOR || !c->poligono) continue;
    const double base = std::min(c->linea->getCoords(0).z, c->linea->getCoords(1).z), cima = base + altura;
    if (base >= 0.0) continue;
    const std::string handle = HandleDe(*modelo, c->poligono);
    if (cima > 0.0) {
      enParte += (cruzan++ ? ", " : "") + handle, desde = base, hasta = cima;
      continue;
    }
    const bool conVentana = std::any_of(espacio->huecos.begin(), espacio->huecos.end(),
                                        [c](const HUECO* h) { return h->cerramiento == c; });
    if (!conVentana) {
      c->tipo = TIPO_MURO_TERRENO;
      c->poligono->setLayer(modelo->layerByName(CapaDeTipo(TIPO_MURO_TERRENO)));
      continue;
    }
    for (const HUECO* h : espacio->huecos)
      if (h->cerramiento == c)
        ejecucion.Informa(INCIDENCIA::VENTANA_BAJO_TERRENO, modelo, h->dibujada,
                          "LA VENTANA ESTA EN EL MURO " + handle + " DEL ESPACIO " +
                              plataforma::NombreVisible(espacio->nombre) + ", BAJO EL TERRENO (DE " +
                              Metros(base) + " A " + Metros(cima) + "): EL MURO SE ESCRIBE COMO EXTERIOR");
  }
  if (!cruzan) return;
  const bool uno = cruzan == 1;
  ejecucion.InformaLinea(INCIDENCIA::MURO_EN_PARTE_ENTERRADO,
                         "AVISO: " + ejecucion.informe.Situacion(modelo, espacio->contorno) + ": " +
                             (uno ? "EL MURO " : "LOS MUROS ") + enParte + " DEL ESPACIO " +
                             plataforma::NombreVisible(espacio->nombre) + (uno ? " QUEDA" : " QUEDAN") +
                             " EN PARTE BAJO EL TERRENO (DE " + Metros(desde) + " A " + Metros(hasta) +
                             "): SE ESCRIBE" + (uno ? "" : "N") + " COMO EXTERIOR" + (uno ? "" : "ES"),
                         cruzan);
}

}  // namespace

void CreaCerramientosEspacio(ESPACIO* espacio) {
  std::vector<PUNTO3> puntos;
  PuntosDePolilinea(espacio->contorno, puntos);
  const size_t n = puntos.size();
  for (size_t k = 0; k < n; ++k) {
    auto* linea = new dxfLine();
    linea->setCoords(0, Vec(puntos[k]));
    linea->setCoords(1, Vec(puntos[(k + 1) % n]));
    CERRAMIENTO* c = espacio->cerramientos.Anade(std::make_unique<CERRAMIENTO>(linea));
    c->espacio = espacio->nombre;
  }
}

bool TramoEnMuro(const PUNTO3& w0, const PUNTO3& w1, const PUNTO3& h0, const PUNTO3& h1,
                 TRAMO_EN_MURO& tramo) {
  if (std::fabs(w0.z - h0.z) > CERCA) return false;
  const double largo = DistanciaXY(h0, h1), muro = DistanciaXY(w0, w1);
  if (!(largo > 0) || !(muro > 0)) return false;
  const double vx = (h1.x - h0.x) / largo, vy = (h1.y - h0.y) / largo;
  const double ux = (w1.x - w0.x) / muro, uy = (w1.y - w0.y) / muro;
  if (!(std::fabs(vx * uy - vy * ux) < SENO_PARALELO)) return false;
  // The wall's ends along the line: the line's stretch between them.
  const double a = (w0.x - h0.x) * vx + (w0.y - h0.y) * vy, b = (w1.x - h0.x) * vx + (w1.y - h0.y) * vy;
  const double s0 = std::max(0.0, std::min(a, b)), s1 = std::min(largo, std::max(a, b));
  if (!(s1 - s0 > JUNTO)) return false;
  auto punto = [&](double s) { return PUNTO3{h0.x + s * vx, h0.y + s * vy, h0.z}; };
  auto aparte = [&](const PUNTO3& p) { return std::fabs((p.x - w0.x) * uy - (p.y - w0.y) * ux); };
  auto aLoLargo = [&](const PUNTO3& p) {
    return std::clamp((p.x - w0.x) * ux + (p.y - w0.y) * uy, 0.0, muro);
  };
  const PUNTO3 p0 = punto(s0), p1 = punto(s1);
  const double d0 = aparte(p0), d1 = aparte(p1);
  if (!(d0 < CERCA_GENERAL && d1 < CERCA_GENERAL)) return false;
  const double t0 = aLoLargo(p0), t1 = aLoLargo(p1);
  tramo.s0 = s0, tramo.s1 = s1;
  tramo.invertido = t1 < t0;
  tramo.t0 = std::min(t0, t1), tramo.t1 = std::max(t0, t1);
  tramo.distancia = std::max(d0, d1);
  return true;
}

void CreaHuecos(EJECUCION& ejecucion, dxfModel* modelo, PLANTA* planta, BUSQUEDA busqueda) {
  if (!planta) return;
  std::vector<dxfLine*> lineas;
  RecogeLineas(modelo, CAPAS_ENTRADA::V_LIDER, lineas);
  CreaHuecos(ejecucion, modelo, planta, lineas, busqueda);
}

void CreaHuecos(EJECUCION& ejecucion, dxfModel* modelo, PLANTA* planta, const std::vector<dxfLine*>& lineas,
                BUSQUEDA busqueda) {
  std::vector<const dxfLine*> unidas;
  CreaHuecos(ejecucion, modelo, planta, lineas, {}, unidas, busqueda);
}

std::vector<dxfLWPolyline*> ContornosSinEspacio(dxfModel* modelo, const std::vector<ESPACIO*>& espacios) {
  std::vector<dxfLWPolyline*> rechazados;
  RecogePolilineas(modelo, "ERROR_LIDER", rechazados);
  if (rechazados.empty()) return rechazados;
  std::unordered_set<const dxfLWPolyline*> contornos;
  for (ESPACIO* e : espacios) contornos.insert(e->contorno);
  std::erase_if(rechazados, [&](dxfLWPolyline* c) { return contornos.count(c) > 0; });
  return rechazados;
}

namespace {

// The outlines that made no space, at the storey's level, as world points.
using RECHAZADOS = std::vector<std::pair<dxfLWPolyline*, std::vector<PUNTO3>>>;

RECHAZADOS RechazadosDePlanta(PLANTA* planta, const std::vector<dxfLWPolyline*>& rechazados) {
  RECHAZADOS r;
  for (dxfLWPolyline* c : rechazados) {
    std::vector<PUNTO3> puntos;
    PuntosDePolilinea(c, puntos);
    if (puntos.size() < 2 || std::fabs(puntos[0].z - planta->cota) > CERCA) continue;
    r.emplace_back(c, std::move(puntos));
  }
  return r;
}

// The outline that made no space the window line is drawn along (half its length or
// more on its edges), or none.
dxfLWPolyline* SobreRechazado(dxfLine* l, const RECHAZADOS& rechazados) {
  const PUNTO3 h0 = Punto(l->getCoords(0)), h1 = Punto(l->getCoords(1));
  const double largo = DistanciaXY(h0, h1);
  for (const auto& [c, v] : rechazados) {
    double sobre = 0;
    TRAMO_EN_MURO t;
    for (size_t k = 0; k < v.size(); ++k)
      if (TramoEnMuro(v[k], v[(k + 1) % v.size()], h0, h1, t)) sobre += t.s1 - t.s0;
    if (sobre >= 0.5 * largo) return c;
  }
  return nullptr;
}

// Whether a window line is one to place on the storey's walls: a line at another level,
// or of no length, is passed over; one with coordinates no plan has is named and set
// apart.
bool LineaAColocar(EJECUCION& ejecucion, dxfModel* modelo, const PLANTA* planta, dxfLine* l) {
  const dxfVec3f& p0 = l->getCoords(0);
  const dxfVec3f& p1 = l->getCoords(1);
  if (std::fabs(p0.z - planta->cota) > CERCA) return false;
  if (!CoordenadaPosible(p0.x) || !CoordenadaPosible(p0.y) || !CoordenadaPosible(p1.x) ||
      !CoordenadaPosible(p1.y) || !CoordenadaPosible(p1.z)) {
    ejecucion.InformaLinea(
        INCIDENCIA::VENTANA_FUERA_DE_MURO,
        "AVISO: UNA LINEA DE VENTANA TIENE COORDENADAS QUE NINGUN PLANO TIENE: NO SE CREA HUECO");
    MueveACapa(modelo, l, CAPA_ERROR, COLOR_ERROR);
    return false;
  }
  return !(std::fabs(p0.x - p1.x) < CERCA && std::fabs(p0.y - p1.y) < CERCA &&
           std::fabs(p0.z - p1.z) < CERCA);
}

// The walls of the spaces near the window line that carry a stretch of it, in space
// order and wall order (`espaciosCerca` is room for the search).
void MurosQueLaLlevan(const PLANTA* planta, const INDICE_ESPACIAL& indice, dxfLine* l,
                      std::vector<int>& espaciosCerca, std::vector<CANDIDATO>& candidatos) {
  const PUNTO3 h0 = Punto(l->getCoords(0)), h1 = Punto(l->getCoords(1));
  indice.Busca(CajaDeLinea(l).AmpliadaXY(MARGEN_HUECO), espaciosCerca);
  std::sort(espaciosCerca.begin(), espaciosCerca.end());
  candidatos.clear();
  for (int i : espaciosCerca) {
    int k = 0;
    for (CERRAMIENTO* c : planta->espacios[i]->cerramientos) {
      TRAMO_EN_MURO t;
      if (TramoEnMuro(Punto(c->linea->getCoords(0)), Punto(c->linea->getCoords(1)), h0, h1, t))
        candidatos.push_back({i, k, c, t});
      ++k;
    }
  }
}

// Splits the window line among the walls that carry it, adding its pieces and what
// became of it; a line on no wall is named (with the outline that made no space it is
// drawn along, if any) and set apart.
void ColocaLinea(EJECUCION& ejecucion, dxfModel* modelo, dxfLine* l, const std::vector<CANDIDATO>& candidatos,
                 const RECHAZADOS& sinEspacio, std::vector<PIEZA>& piezas, std::vector<DESTINO>& destinos) {
  DESTINO d{l, {}, 0};
  const size_t antes = piezas.size();
  if (!RepartoEnMuros(candidatos, DistanciaXY(Punto(l->getCoords(0)), Punto(l->getCoords(1))), piezas,
                      destinos.size(), d.cortado)) {
    piezas.resize(antes);
    dxfLWPolyline* contorno = SobreRechazado(l, sinEspacio);
    ejecucion.Informa(
        INCIDENCIA::VENTANA_FUERA_DE_MURO, modelo, l,
        "LA LINEA DE VENTANA NO ESTA SOBRE NINGUN LADO DE UN ESPACIO DE SU PLANTA (A MENOS DE 0.1 m DE SU "
        "LINEA Y ENTRE SUS EXTREMOS)" +
            (contorno ? ", SINO SOBRE EL CONTORNO " + ejecucion.informe.SituacionBreve(modelo, contorno) +
                            ", QUE NO CREA ESPACIO"
                      : std::string()) +
            ": PASA A LA CAPA ERROR_V_LIDER Y NO CREA HUECO");
    MueveACapa(modelo, l, CAPA_ERROR, COLOR_ERROR);
    return;
  }
  for (size_t k = antes; k < piezas.size(); ++k) d.piezas.push_back(k);
  destinos.push_back(std::move(d));
}

// Windows of one wall over one another make one: the first along the wall takes the
// others' stretch. Windows that only meet are left side by side.
void UneVentanasSuperpuestas(std::vector<PIEZA>& piezas) {
  std::vector<size_t> orden(piezas.size());
  for (size_t k = 0; k < orden.size(); ++k) orden[k] = k;
  std::sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
    const PIEZA &x = piezas[a], &y = piezas[b];
    if (x.espacio != y.espacio) return x.espacio < y.espacio;
    if (x.muro != y.muro) return x.muro < y.muro;
    if (x.t0 != y.t0) return x.t0 < y.t0;
    return a < b;
  });
  for (size_t k = 1, actual = orden.empty() ? 0 : orden[0]; k < orden.size(); ++k) {
    PIEZA& p = piezas[orden[k]];
    PIEZA& q = piezas[actual];
    if (p.c != q.c) {
      actual = orden[k];
      continue;
    }
    if (p.t0 < q.t1 - JUNTO) {
      q.t1 = std::max(q.t1, p.t1);
      p.unidaA = static_cast<long>(actual);
      continue;
    }
    p.t0 = std::max(p.t0, q.t1);
    actual = orden[k];
  }
}

// Names what became of a placed window line: cut where it ran past its walls, joined to
// the window of another line, drawn along an outline that made no space. A line that
// makes no window of its own is added to `unidas`. Gives its own pieces, in order.
std::vector<size_t> InformaDestino(EJECUCION& ejecucion, dxfModel* modelo, const PLANTA* planta,
                                   const DESTINO& d, const std::vector<DESTINO>& destinos,
                                   const std::vector<PIEZA>& piezas, const RECHAZADOS& sinEspacio,
                                   std::vector<const dxfLine*>& unidas) {
  dxfLine* l = d.l;
  const double largo = DistanciaXY(Punto(l->getCoords(0)), Punto(l->getCoords(1)));
  std::vector<size_t> propias;
  const PIEZA* unida = nullptr;
  for (size_t k : d.piezas)
    if (piezas[k].unidaA < 0) propias.push_back(k);
    else if (!unida) unida = &piezas[k];
  if (d.cortado >= RECORTE_NOMBRADO)
    ejecucion.Informa(INCIDENCIA::VENTANA_RECORTADA, modelo, l,
                      "LA LINEA DE VENTANA SE SALE " + Metros(d.cortado) +
                          " DE LOS MUROS QUE LA LLEVAN: SE RECORTA DE " + Metros(largo) + " A " +
                          Metros(largo - d.cortado));
  if (unida) {
    const PIEZA& con = piezas[static_cast<size_t>(unida->unidaA)];
    ejecucion.Informa(INCIDENCIA::VENTANAS_SUPERPUESTAS, modelo, l,
                      "LA LINEA DE VENTANA ESTA SOBRE LA LINEA " +
                          ejecucion.informe.SituacionBreve(modelo, destinos[con.linea].l) +
                          " EN EL MURO DEL ESPACIO " +
                          plataforma::NombreVisible(planta->espacios[con.espacio]->nombre) +
                          ": LAS DOS FORMAN UNA SOLA VENTANA DE " + Metros(con.t1 - con.t0));
    if (propias.empty()) unidas.push_back(l);
  }
  if (dxfLWPolyline* contorno = sinEspacio.empty() ? nullptr : SobreRechazado(l, sinEspacio)) {
    const PIEZA& p = piezas[d.piezas.front()];
    ejecucion.Informa(
        INCIDENCIA::VENTANA_DE_CONTORNO_RECHAZADO, modelo, l,
        "LA LINEA DE VENTANA ESTA SOBRE EL CONTORNO " + ejecucion.informe.SituacionBreve(modelo, contorno) +
            ", QUE NO CREA ESPACIO: " +
            (propias.empty() ? std::string("NO CREA VENTANA PROPIA")
                             : "SU VENTANA VA AL MURO DEL ESPACIO " +
                                   plataforma::NombreVisible(planta->espacios[p.espacio]->nombre)));
  }
  return propias;
}

// The window line's own windows, each on its wall: a line on one wall is moved onto it;
// a line split between walls stays as drawn, and each of its windows gets a line of its
// own.
void CreaVentanasDeLinea(const PLANTA* planta, const DESTINO& d, const std::vector<PIEZA>& piezas,
                         const std::vector<size_t>& propias) {
  dxfLine* l = d.l;
  const double z = l->getCoords(0).z;
  for (size_t k : propias) {
    const PIEZA& p = piezas[k];
    ESPACIO* e = planta->espacios[p.espacio];
    HUECO* h;
    if (d.piezas.size() == 1) {
      l->setCoords(0, Vec(PuntoDelMuro(p.c, p.t0, z)));
      l->setCoords(1, Vec(PuntoDelMuro(p.c, p.t1, z)));
      h = e->huecos.Anade(std::make_unique<HUECO>(l));
    } else {
      auto tramo = std::make_unique<dxfLine>();
      tramo->setCoords(0, Vec(PuntoDelMuro(p.c, p.t0, z)));
      tramo->setCoords(1, Vec(PuntoDelMuro(p.c, p.t1, z)));
      h = e->huecos.Anade(std::make_unique<HUECO>(std::move(tramo), l));
    }
    h->cerramiento = p.c;
    h->espacio = e->nombre;
  }
}

}  // namespace

void CreaHuecos(EJECUCION& ejecucion, dxfModel* modelo, PLANTA* planta, const std::vector<dxfLine*>& lineas,
                const std::vector<dxfLWPolyline*>& rechazados, std::vector<const dxfLine*>& unidas,
                BUSQUEDA busqueda) {
  if (!planta) return;
  for (ESPACIO* e : planta->espacios) CreaCerramientosEspacio(e);

  std::vector<CAJA> cajas;
  for (ESPACIO* e : planta->espacios) cajas.push_back(CajaDePolilinea(e->contorno));
  for (CAJA& c : cajas) c.z0 = c.z1 = 0;
  const INDICE_ESPACIAL indice(cajas, busqueda);
  const RECHAZADOS sinEspacio = RechazadosDePlanta(planta, rechazados);
  std::vector<int> espaciosCerca;
  std::vector<CANDIDATO> candidatos;
  std::vector<DESTINO> destinos;
  std::vector<PIEZA> piezas;
  for (dxfLine* l : lineas) {
    if (!LineaAColocar(ejecucion, modelo, planta, l)) continue;
    MurosQueLaLlevan(planta, indice, l, espaciosCerca, candidatos);
    ColocaLinea(ejecucion, modelo, l, candidatos, sinEspacio, piezas, destinos);
  }
  UneVentanasSuperpuestas(piezas);
  for (const DESTINO& d : destinos)
    CreaVentanasDeLinea(planta, d, piezas,
                        InformaDestino(ejecucion, modelo, planta, d, destinos, piezas, sinEspacio, unidas));
}

void BuscaCerramientosVecinos(PLANTA* planta, BUSQUEDA busqueda) {
  if (!planta) return;
  // Every wall of the storey, in space order and wall order, with its space's position.
  struct MURO {
    CERRAMIENTO* c;
    int espacio;
  };
  std::vector<MURO> muros;
  std::vector<CAJA> inicios;
  for (int i = 0; i < static_cast<int>(planta->espacios.size()); ++i)
    for (CERRAMIENTO* c : planta->espacios[i]->cerramientos) {
      muros.push_back({c, i});
      const dxfVec3f& p = c->linea->getCoords(0);
      inicios.push_back({p.x, p.y, p.z, p.x, p.y, p.z});
    }
  INDICE_ESPACIAL indice(inicios, busqueda);
  std::vector<int> candidatos;
  for (const MURO& a : muros) {
    if (a.c->tipo != TIPO_SIN_CLASIFICAR) continue;
    const dxfVec3f& a0 = a.c->linea->getCoords(0);
    const dxfVec3f& a1 = a.c->linea->getCoords(1);
    const CAJA zona{a1.x - CERCA, a1.y - CERCA, a1.z - CERCA, a1.x + CERCA, a1.y + CERCA, a1.z + CERCA};
    indice.Busca(zona, candidatos);
    // The wall of the last space (then the first wall of it) that runs back along A.
    int elegido = -1;
    for (int k : candidatos) {
      const MURO& b = muros[k];
      if (b.espacio <= a.espacio || b.c->tipo != TIPO_SIN_CLASIFICAR) continue;
      if (elegido >= 0 && b.espacio <= muros[elegido].espacio) continue;
      const dxfVec3f& b0 = b.c->linea->getCoords(0);
      const dxfVec3f& b1 = b.c->linea->getCoords(1);
      if ((a1 - b0).length() < CERCA && (a0 - b1).length() < CERCA) elegido = k;
    }
    if (elegido < 0) {
      a.c->tipo = TIPO_MURO_EXTERIOR;
      continue;
    }
    const MURO& b = muros[elegido];
    a.c->tipo = b.c->tipo = TIPO_MURO_INTERIOR;
    a.c->hermano = b.c;
    b.c->hermano = a.c;
    a.c->espacioVecino = planta->espacios[b.espacio]->nombre;
    b.c->espacioVecino = planta->espacios[a.espacio]->nombre;
  }
}

void CreaCerramientosVerticales(EJECUCION& ejecucion, dxfModel* modelo, ESPACIO* espacio, int, int,
                                double altura, double elevacionHuecos, double alturaHuecos) {
  if (!espacio) return;
  const PUNTO3 direccion = Extrusion(espacio);
  // Walls without area (a storey of height 0) are left out, and so are their openings.
  std::unordered_set<CERRAMIENTO*> sinSuperficie;
  HALLAZGOS hallazgos;
  for (CERRAMIENTO* c : espacio->cerramientos) {
    POLIGONO rectangulo;
    if (!RectanguloVertical(Punto(c->linea->getCoords(0)), Punto(c->linea->getCoords(1)), direccion, 0.0,
                            altura, rectangulo, &hallazgos)) {
      ejecucion.Dice(hallazgos);
      ejecucion.Informa(INCIDENCIA::MURO_SIN_SUPERFICIE, modelo, espacio->contorno,
                        "CERRAMIENTO SIN SUPERFICIE EN EL ESPACIO " + espacio->nombre + ": NO SE CREA");
      sinSuperficie.insert(c);
      continue;
    }
    c->poligono = PolilineaDePoligono(rectangulo);
    AnadeAlModelo(modelo, c->poligono,
                  CapaDeTipo(c->tipo == TIPO_MURO_INTERIOR ? TIPO_MURO_INTERIOR : TIPO_MURO_EXTERIOR));
  }

  // The openings that get no polygon go.
  espacio->huecos.QuitaSi([&](HUECO* h) {
    // Openings in interior walls are not modelled.
    if (h->cerramiento->tipo != TIPO_MURO_EXTERIOR || sinSuperficie.count(h->cerramiento)) {
      if (h->cerramiento->tipo == TIPO_MURO_INTERIOR)
        ejecucion.Informa(INCIDENCIA::VENTANA_EN_MURO_INTERIOR, modelo, h->dibujada,
                          "LA VENTANA ESTA EN EL MURO INTERIOR ENTRE " +
                              plataforma::NombreVisible(espacio->nombre) + " Y " +
                              plataforma::NombreVisible(h->cerramiento->espacioVecino) +
                              ": LOS HUECOS INTERIORES NO SE MODELAN");
      return true;
    }
    double alto = alturaHuecos, elevacion = elevacionHuecos;
    LeeCorchetes(h->dibujada->getLayerName(), alto, elevacion);
    if (!MedidaPosible(alto) || !MedidaPosible(elevacion)) {
      ejecucion.InformaLinea(INCIDENCIA::VENTANA_NO_USADA,
                             "AVISO: LA CAPA " + std::string(h->dibujada->getLayerName()) +
                                 " DA AL HUECO DEL ESPACIO " + espacio->nombre +
                                 " UNA MEDIDA QUE NINGUN EDIFICIO TIENE: NO SE CREA");
      return true;
    }
    if (!(alto > 0)) alto = alturaHuecos;
    if (elevacion < 0) elevacion = elevacionHuecos;
    // A window stays inside its wall: one whose sill is at the wall's top or above is left
    // out, one that runs past the top is cut there.
    if (altura - elevacion < CERCA) {
      ejecucion.Informa(INCIDENCIA::VENTANA_SOBRE_SU_MURO, modelo, h->dibujada,
                        "LA VENTANA DEL ESPACIO " + plataforma::NombreVisible(espacio->nombre) +
                            " EMPIEZA A " + Metros(elevacion) + " DEL SUELO Y SU MURO MIDE " +
                            Metros(altura) + " DE ALTO: NO SE CREA");
      return true;
    }
    // A top past the wall's by less than a named cut (the rounding of the levels' difference)
    // fits: the window ends at the wall's top, unsaid.
    if (elevacion + alto > altura && elevacion + alto - altura < RECORTE_NOMBRADO) {
      alto = altura - elevacion;
    } else if (elevacion + alto > altura) {
      ejecucion.Informa(INCIDENCIA::VENTANA_RECORTADA_EN_ALTURA, modelo, h->dibujada,
                        "LA VENTANA DEL ESPACIO " + plataforma::NombreVisible(espacio->nombre) + " DE " +
                            Metros(alto) + " DE ALTO DESDE " + Metros(elevacion) +
                            " DEL SUELO SE SALE POR ENCIMA DE SU MURO DE " + Metros(altura) +
                            ": SE RECORTA A " + Metros(altura - elevacion) + " DE ALTO");
      alto = altura - elevacion;
    }
    POLIGONO rectangulo;
    if (!RectanguloVertical(Punto(h->linea->getCoords(0)), Punto(h->linea->getCoords(1)), direccion,
                            elevacion, alto, rectangulo, &hallazgos)) {
      ejecucion.Dice(hallazgos);
      ejecucion.Informa(INCIDENCIA::HUECO_SIN_SUPERFICIE, modelo, h->dibujada,
                        "HUECO SIN SUPERFICIE EN EL ESPACIO " + espacio->nombre + ": NO SE CREA");
      return true;
    }
    const dxfVec3f& n = h->cerramiento->poligono->getExtrusionDir();
    if (AnguloGrados(rectangulo.extrusion, {n.x, n.y, n.z}) >= 5.0) {
      InviertePolilinea(rectangulo, &hallazgos);
      ejecucion.Dice(hallazgos);
    }
    h->poligono = PolilineaDePoligono(rectangulo);
    AnadeAlModelo(modelo, h->poligono, "V_OSTREL");
    return false;
  });

  ClasificaMurosEnterrados(ejecucion, modelo, espacio, altura);

  espacio->cerramientos.QuitaSi([&](CERRAMIENTO* c) {
    if (!sinSuperficie.count(c)) return false;
    if (c->hermano && c->hermano->hermano == c) c->hermano->hermano = nullptr;
    return true;
  });
}
