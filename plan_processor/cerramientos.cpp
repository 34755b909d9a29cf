#include "cerramientos.h"

#include "colectores.h"
#include "espacios.h"
#include "informe.h"
#include "opciones_proceso.h"
#include "polilinea_dxf.h"
#include "registro.h"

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
constexpr double CERCA_GENERAL = 0.1;  // the general test: distance to the wall's line
// A window line lies within this of the walls that can carry it (the general test moves
// its ends by less than 0.1 per wall).
constexpr double MARGEN_HUECO = 1.0;
// A window end this little beyond its wall's end is taken as on it.
constexpr double DENTRO_MURO = 1e-4;
// Walls whose distances from a window line differ by less than this are as near.
constexpr double EMPATE = 1e-6;

PUNTO3 Punto(const dxfVec3f& v) { return {v.x, v.y, v.z}; }
dxfVec3f Vec(const PUNTO3& p) { return dxfVec3f(p.x, p.y, p.z); }
double DistanciaXY(const PUNTO3& a, const PUNTO3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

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

bool ColocaHuecoEnMuro(CERRAMIENTO* muro, dxfLine* linea, HUECO_EN_MURO& colocado) {
  const PUNTO3 h0 = Punto(linea->getCoords(0)), h1 = Punto(linea->getCoords(1));
  const PUNTO3 w0 = Punto(muro->linea->getCoords(0)), w1 = Punto(muro->linea->getCoords(1));
  if (std::fabs(w0.z - h0.z) > CERCA) return false;
  const double largo = DistanciaXY(w0, w1);
  if (!(largo > 0)) return false;
  // The wall's direction and its normal in plan; a window end's place along the wall and
  // its distance from the wall's line.
  const double ux = (w1.x - w0.x) / largo, uy = (w1.y - w0.y) / largo;
  auto a_lo_largo = [&](const PUNTO3& h) { return (h.x - w0.x) * ux + (h.y - w0.y) * uy; };
  auto aparte = [&](const PUNTO3& h) { return std::fabs((h.x - w0.x) * uy - (h.y - w0.y) * ux); };
  const double d0 = aparte(h0), d1 = aparte(h1);
  if (!(d0 < CERCA_GENERAL && d1 < CERCA_GENERAL)) return false;
  // An end near an end of the wall takes that end.
  auto sitio = [&](const PUNTO3& h) {
    if (DistanciaXY(h, w1) < CERCA_GENERAL) return largo;
    if (DistanciaXY(h, w0) < CERCA_GENERAL) return 0.0;
    return a_lo_largo(h);
  };
  double t0 = sitio(h0), t1 = sitio(h1);
  if (std::min(t0, t1) < -DENTRO_MURO || std::max(t0, t1) > largo + DENTRO_MURO) return false;
  t0 = std::clamp(t0, 0.0, largo), t1 = std::clamp(t1, 0.0, largo);
  // The window runs as its wall does.
  if (t1 < t0) std::swap(t0, t1);
  auto punto = [&](double t) { return PUNTO3{w0.x + t * ux, w0.y + t * uy, h0.z}; };
  colocado.muro = muro;
  colocado.distancia = std::max(d0, d1);
  colocado.p0 = punto(t0);
  colocado.p1 = punto(t1);
  return true;
}

void CreaHuecos(dxfModel* modelo, PLANTA* planta, BUSQUEDA busqueda) {
  if (!planta) return;
  std::vector<dxfLine*> lineas;
  RecogeLineas(modelo, CAPAS_ENTRADA::V_LIDER, lineas);
  CreaHuecos(modelo, planta, lineas, busqueda);
}

void CreaHuecos(dxfModel* modelo, PLANTA* planta, const std::vector<dxfLine*>& lineas, BUSQUEDA busqueda) {
  if (!planta) return;
  for (ESPACIO* e : planta->espacios) CreaCerramientosEspacio(e);

  std::vector<CAJA> cajas;
  for (ESPACIO* e : planta->espacios) cajas.push_back(CajaDePolilinea(e->contorno));
  for (CAJA& c : cajas) c.z0 = c.z1 = 0;
  INDICE_ESPACIAL indice(cajas, busqueda);
  std::vector<int> candidatos;

  for (dxfLine* l : lineas) {
    const dxfVec3f& p0 = l->getCoords(0);
    const dxfVec3f& p1 = l->getCoords(1);
    if (std::fabs(p0.z - planta->cota) > CERCA) continue;
    if (!CoordenadaPosible(p0.x) || !CoordenadaPosible(p0.y) || !CoordenadaPosible(p1.x) ||
        !CoordenadaPosible(p1.y) || !CoordenadaPosible(p1.z)) {
      InformaLinea(INCIDENCIA::VENTANA_FUERA_DE_MURO,
                   "AVISO: UNA LINEA DE VENTANA TIENE COORDENADAS QUE NINGUN PLANO TIENE: NO SE CREA HUECO");
      MueveACapa(modelo, l, CAPA_ERROR, COLOR_ERROR);
      continue;
    }
    if (std::fabs(p0.x - p1.x) < CERCA && std::fabs(p0.y - p1.y) < CERCA && std::fabs(p0.z - p1.z) < CERCA)
      continue;
    indice.Busca(CajaDeLinea(l).AmpliadaXY(MARGEN_HUECO), candidatos);
    std::sort(candidatos.begin(), candidatos.end());
    // The wall the line is drawn on: the nearest of all that can carry it; of walls
    // equally near, the first space's.
    HUECO_EN_MURO mejor, intento;
    ESPACIO* de = nullptr;
    for (int i : candidatos) {
      ESPACIO* e = planta->espacios[i];
      for (CERRAMIENTO* c : e->cerramientos)
        if (ColocaHuecoEnMuro(c, l, intento) && (!de || intento.distancia < mejor.distancia - EMPATE)) {
          mejor = intento;
          de = e;
        }
    }
    if (!de) {
      Informa(
          INCIDENCIA::VENTANA_FUERA_DE_MURO, modelo, l,
          "LA LINEA DE VENTANA NO ESTA SOBRE NINGUN LADO DE UN ESPACIO DE SU PLANTA (A MENOS DE 0.1 m DE SU "
          "LINEA Y ENTRE SUS EXTREMOS): PASA A LA CAPA ERROR_V_LIDER Y NO CREA HUECO");
      MueveACapa(modelo, l, CAPA_ERROR, COLOR_ERROR);
      continue;
    }
    // On the wall's line, whatever its angle.
    l->setCoords(0, Vec(mejor.p0));
    l->setCoords(1, Vec(mejor.p1));
    HUECO* h = de->huecos.Anade(std::make_unique<HUECO>(l));
    h->cerramiento = mejor.muro;
    h->espacio = de->nombre;
  }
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

void CreaCerramientosVerticales(dxfModel* modelo, ESPACIO* espacio, int, int, double altura,
                                double elevacionHuecos, double alturaHuecos) {
  if (!espacio) return;
  const PUNTO3 direccion = Extrusion(espacio);
  // Walls without area (a storey of height 0) are left out, and so are their openings.
  std::unordered_set<CERRAMIENTO*> sinSuperficie;
  for (CERRAMIENTO* c : espacio->cerramientos) {
    POLIGONO rectangulo;
    if (!RectanguloVertical(Punto(c->linea->getCoords(0)), Punto(c->linea->getCoords(1)), direccion, 0.0,
                            altura, rectangulo)) {
      Informa(INCIDENCIA::MURO_SIN_SUPERFICIE, modelo, espacio->contorno,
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
        Informa(INCIDENCIA::VENTANA_EN_MURO_INTERIOR, modelo, h->linea,
                "LA VENTANA ESTA EN EL MURO INTERIOR ENTRE " + plataforma::Entrecomilla(espacio->nombre) +
                    " Y " + plataforma::Entrecomilla(h->cerramiento->espacioVecino) +
                    ": LOS HUECOS INTERIORES NO SE MODELAN");
      return true;
    }
    double alto = alturaHuecos, elevacion = elevacionHuecos;
    LeeCorchetes(h->linea->getLayerName(), alto, elevacion);
    if (!MedidaPosible(alto) || !MedidaPosible(elevacion)) {
      InformaLinea(INCIDENCIA::VENTANA_NO_USADA, "AVISO: LA CAPA " + std::string(h->linea->getLayerName()) +
                                                     " DA AL HUECO DEL ESPACIO " + espacio->nombre +
                                                     " UNA MEDIDA QUE NINGUN EDIFICIO TIENE: NO SE CREA");
      return true;
    }
    if (!(alto > 0)) alto = alturaHuecos;
    if (elevacion < 0) elevacion = elevacionHuecos;
    POLIGONO rectangulo;
    if (!RectanguloVertical(Punto(h->linea->getCoords(0)), Punto(h->linea->getCoords(1)), direccion,
                            elevacion, alto, rectangulo)) {
      Informa(INCIDENCIA::HUECO_SIN_SUPERFICIE, modelo, h->linea,
              "HUECO SIN SUPERFICIE EN EL ESPACIO " + espacio->nombre + ": NO SE CREA");
      return true;
    }
    const dxfVec3f& n = h->cerramiento->poligono->getExtrusionDir();
    if (AnguloGrados(rectangulo.extrusion, {n.x, n.y, n.z}) >= 5.0) InviertePolilinea(rectangulo);
    h->poligono = PolilineaDePoligono(rectangulo);
    AnadeAlModelo(modelo, h->poligono, "V_OSTREL");
    return false;
  });

  espacio->cerramientos.QuitaSi([&](CERRAMIENTO* c) {
    if (!sinSuperficie.count(c)) return false;
    if (c->hermano && c->hermano->hermano == c) c->hermano->hermano = nullptr;
    return true;
  });
}
