#include "cerramientos.h"

#include "colectores.h"
#include "informe.h"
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

PUNTO3 Punto(const dxfVec3f& v) { return {v.x, v.y, v.z}; }
dxfVec3f Vec(const PUNTO3& p) { return dxfVec3f(p.x, p.y, p.z); }
double DistanciaXY(const PUNTO3& a, const PUNTO3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Dentro(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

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
    auto* c = new CERRAMIENTO(linea);
    c->espacio = espacio->nombre;
    espacio->cerramientos.push_back(c);
  }
}

void RectaPorDosPuntos(double x1, double y1, double x2, double y2, double& m, double& b) {
  if (std::fabs(y1 - y2) < CERCA) {
    m = 0, b = y1;
  } else if (std::fabs(x1 - x2) < CERCA) {
    m = 1e6, b = -x1 * 1e6;
  } else {
    m = (y2 - y1) / (x2 - x1);
    b = y1 - m * x1;
  }
}

CERRAMIENTO* BuscaCerramientoDeHueco(ESPACIO* espacio, dxfLine* linea) {
  PUNTO3 h0 = Punto(linea->getCoords(0)), h1 = Punto(linea->getCoords(1));
  for (CERRAMIENTO* c : espacio->cerramientos) {
    const PUNTO3 w0 = Punto(c->linea->getCoords(0)), w1 = Punto(c->linea->getCoords(1));
    if (std::fabs(w0.z - h0.z) > CERCA) return nullptr;
    // Along a line of constant x, or of constant y.
    if (std::fabs(h0.x - h1.x) < CERCA && std::fabs(w0.x - w1.x) < CERCA && std::fabs(h0.x - w0.x) < CERCA &&
        Dentro(h0.y, w0.y, w1.y) && Dentro(h1.y, w0.y, w1.y))
      return c;
    if (std::fabs(h0.y - h1.y) < CERCA && std::fabs(w0.y - w1.y) < CERCA && std::fabs(h0.y - w0.y) < CERCA &&
        Dentro(h0.x, w0.x, w1.x) && Dentro(h1.x, w0.x, w1.x))
      return c;
    // Any other direction: near the wall's line, ends snapped or projected onto it.
    double m, b;
    RectaPorDosPuntos(w0.x, w0.y, w1.x, w1.y, m, b);
    const double raiz = std::sqrt(m * m + 1);
    const double d0 = (m * h0.x - h0.y + b) / raiz;
    const double d1 = (m * h1.x - h1.y + b) / raiz;
    if (std::fabs(d0) >= CERCA_GENERAL || std::fabs(d1) >= CERCA_GENERAL) continue;
    bool ajustado0 = false, ajustado1 = false;
    if (DistanciaXY(h0, w0) < CERCA_GENERAL) h0 = w0, ajustado0 = true;
    if (DistanciaXY(h0, w1) < CERCA_GENERAL) h0 = w1, ajustado0 = true;
    if (DistanciaXY(h1, w0) < CERCA_GENERAL) h1 = w0, ajustado1 = true;
    if (DistanciaXY(h1, w1) < CERCA_GENERAL) h1 = w1, ajustado1 = true;
    auto proyecta = [&](PUNTO3& h, double d, const PUNTO3& w) {
      if (d == 0) return;
      if (std::fabs(m) > CERCA) {
        const double t = h.x / m + h.y - b;
        h = {m / (m * m + 1) * t, m * m / (m * m + 1) * t + b, h.z};
      } else {
        h.y = w.y;
      }
    };
    if (!ajustado0) proyecta(h0, d0, w0);
    if (!ajustado1) proyecta(h1, d1, w1);
    if (std::min(w0.x, w1.x) <= std::min(h0.x, h1.x) && std::max(h0.x, h1.x) <= std::max(w0.x, w1.x) &&
        std::min(w0.y, w1.y) <= std::min(h0.y, h1.y) && std::max(h0.y, h1.y) <= std::max(w0.y, w1.y)) {
      linea->setCoords(0, Vec(h0));
      linea->setCoords(1, Vec(h1));
      return c;
    }
  }
  return nullptr;
}

void CreaHuecos(dxfModel* modelo, PLANTA* planta, BUSQUEDA busqueda) {
  if (!planta) return;
  for (ESPACIO* e : planta->espacios) CreaCerramientosEspacio(e);
  std::vector<dxfLine*> lineas;
  RecogeLineas(modelo, CAPAS_ENTRADA::V_LIDER, lineas);

  std::vector<CAJA> cajas;
  for (ESPACIO* e : planta->espacios) cajas.push_back(CajaDePolilinea(e->contorno));
  for (CAJA& c : cajas) c.z0 = c.z1 = 0;
  INDICE_ESPACIAL indice(cajas, busqueda);
  std::vector<int> candidatos;

  for (dxfLine* l : lineas) {
    const dxfVec3f& p0 = l->getCoords(0);
    const dxfVec3f& p1 = l->getCoords(1);
    if (std::fabs(p0.z - planta->cota) > CERCA) continue;
    if (std::fabs(p0.x - p1.x) < CERCA && std::fabs(p0.y - p1.y) < CERCA && std::fabs(p0.z - p1.z) < CERCA)
      continue;
    indice.Busca(CajaDeLinea(l).AmpliadaXY(MARGEN_HUECO), candidatos);
    bool colocada = false;
    for (int i : candidatos) {
      ESPACIO* e = planta->espacios[i];
      CERRAMIENTO* muro = BuscaCerramientoDeHueco(e, l);
      if (!muro) continue;
      // The opening runs in its wall's direction.
      const PUNTO3 a = Punto(l->getCoords(0)), b = Punto(l->getCoords(1));
      const PUNTO3 w0 = Punto(muro->linea->getCoords(0));
      if (Longitud(b - w0) < Longitud(a - w0)) {
        l->setCoords(0, Vec(b));
        l->setCoords(1, Vec(a));
      }
      auto* h = new HUECO(l);
      h->cerramiento = muro;
      h->espacio = e->nombre;
      e->huecos.push_back(h);
      colocada = true;
      break;
    }
    if (colocada) continue;
    Informa(
        INCIDENCIA::VENTANA_FUERA_DE_MURO, modelo, l,
        "LA LINEA DE VENTANA NO ESTA SOBRE NINGUN LADO DE UN ESPACIO DE SU PLANTA (A MENOS DE 0.1 m DE SU "
        "LINEA Y ENTRE SUS EXTREMOS): PASA A LA CAPA ERROR_V_LIDER Y NO CREA HUECO");
    MueveACapa(modelo, l, CAPA_ERROR, COLOR_ERROR);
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
  std::vector<CERRAMIENTO*> muros;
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
    muros.push_back(c);
  }

  std::vector<HUECO*> huecos;
  for (HUECO* h : espacio->huecos) {
    // Openings in interior walls are not modelled.
    if (h->cerramiento->tipo != TIPO_MURO_EXTERIOR || sinSuperficie.count(h->cerramiento)) {
      if (h->cerramiento->tipo == TIPO_MURO_INTERIOR)
        Informa(INCIDENCIA::VENTANA_EN_MURO_INTERIOR, modelo, h->linea,
                "LA VENTANA ESTA EN EL MURO INTERIOR ENTRE " + plataforma::Entrecomilla(espacio->nombre) +
                    " Y " + plataforma::Entrecomilla(h->cerramiento->espacioVecino) +
                    ": LOS HUECOS INTERIORES NO SE MODELAN");
      delete h;
      continue;
    }
    double alto = alturaHuecos, elevacion = elevacionHuecos;
    LeeCorchetes(h->linea->getLayerName(), alto, elevacion);
    if (!(alto > 0)) alto = alturaHuecos;
    if (elevacion < 0) elevacion = elevacionHuecos;
    POLIGONO rectangulo;
    if (!RectanguloVertical(Punto(h->linea->getCoords(0)), Punto(h->linea->getCoords(1)), direccion,
                            elevacion, alto, rectangulo)) {
      Informa(INCIDENCIA::HUECO_SIN_SUPERFICIE, modelo, h->linea,
              "HUECO SIN SUPERFICIE EN EL ESPACIO " + espacio->nombre + ": NO SE CREA");
      delete h;
      continue;
    }
    const dxfVec3f& n = h->cerramiento->poligono->getExtrusionDir();
    if (AnguloGrados(rectangulo.extrusion, {n.x, n.y, n.z}) >= 5.0) InviertePolilinea(rectangulo);
    h->poligono = PolilineaDePoligono(rectangulo);
    AnadeAlModelo(modelo, h->poligono, "V_OSTREL");
    huecos.push_back(h);
  }
  espacio->huecos.swap(huecos);

  for (CERRAMIENTO* c : sinSuperficie) {
    if (c->hermano && c->hermano->hermano == c) c->hermano->hermano = nullptr;
    delete c;
  }
  espacio->cerramientos.swap(muros);
}
