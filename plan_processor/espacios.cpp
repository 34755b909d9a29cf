#include "espacios.h"
#include "contexto_ejecucion.h"

#include "colectores.h"
#include "nombres_zona.h"
#include "polilinea_dxf.h"
#include "recortador.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/entities/dxfMtext.h"
#include "os/limites.h"
#include "os/nombres_idf.h"
#include "reglas/palabras_nombre.h"
#include "reglas/pares_dobles_alturas.h"
#include "reglas/regla_dobles_alturas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace {

const char* const CAPA_ERROR = "ERROR_LIDER";
constexpr short COLOR_ERROR = 255;

constexpr double TOLERANCIA_COTA = 0.1;
// m² of overlap with an earlier outline of its level that a later outline may lose and
// still make its space.
constexpr double SOLAPE_MAXIMO = 2.0;
// An overlap within this of the limit is at the limit: what the sums' last figures hold
// (0.2 m by 10 m worked out from coordinates such as 4 and 4.2) is no overlap beyond it.
constexpr double HOLGURA_SOLAPE = 1e-9;

// An outline with less area than this encloses nothing.
constexpr double AREA_MINIMA = 1e-6;

// The meeting of two edges of an outline, exactly as drawn (SeEncuentran):
// - edges whose cross product is below this share of their squared length run parallel;
constexpr double SENO_PARALELAS = 1e-12;
// - a crossing this near an end of an edge (as a share of its length) is at that end;
constexpr double FRACCION_EN_EXTREMO = 1e-9;
// - parallel edges further apart than this (m) lie on two lines;
constexpr double DISTANCIA_MISMA_RECTA = 1e-6;
// - and overlap along their line when they share more than this (m).
constexpr double SOLAPE_A_LO_LARGO = 1e-3;

double Grados(double radianes) { return std::fabs(radianes) * 180.0 / M_PI; }

// Whether the two outlines lie on one level and face alike, so their overlap counts.
bool MismoNivel(dxfLWPolyline* a, dxfLWPolyline* b) {
  if (std::fabs(a->getElevation() - b->getElevation()) >= TOLERANCIA_COTA) return false;
  return Grados(a->getExtrusionDir().angle(b->getExtrusionDir())) < 5.0;
}

// The outline's world points in plan, and their level.
CONTORNO ContornoEnPlanta(const dxfLWPolyline* c, double* z = nullptr) {
  std::vector<PUNTO3> w;
  PuntosDePolilinea(c, w);
  CONTORNO k;
  for (const PUNTO3& q : w) k.x.push_back(q.x), k.y.push_back(q.y);
  if (z) *z = w.empty() ? 0.0 : w[0].z;
  return k;
}

double AreaContorno(const CONTORNO& c) {
  return std::fabs(AreaPoligonoXY(static_cast<int>(c.x.size()), c.x.data(), c.y.data()));
}

double PerimetroContorno(const CONTORNO& c) {
  double p = 0;
  for (size_t i = 0, j = c.x.size() - 1; i < c.x.size(); j = i++)
    p += std::hypot(c.x[i] - c.x[j], c.y[i] - c.y[j]);
  return p;
}

// The area two outlines share, leaving out the slivers narrower than ANCHO_DESLIZ (on
// average: twice a piece's area over its perimeter) that outlines drawn to meet leave
// where their corners were rounded apart; the shared-vertex stage makes those meet.
constexpr double ANCHO_DESLIZ = 0.002;
double AreaComun(const CONTORNO& a, const CONTORNO& b) {
  std::vector<CONTORNO> piezas;
  if (!RecortaPoligonos(RECORTE_INTERSECCION, {a}, {b}, piezas)) return 0.0;
  double suma = 0.0;
  for (const CONTORNO& p : piezas) {
    const double area = AreaContorno(p);
    if (!p.agujero && 2 * area >= ANCHO_DESLIZ * PerimetroContorno(p)) suma += area;
  }
  return suma;
}

// Why a later outline cannot lose what it shares with an earlier one.
enum class SIN_RECORTE {
  NINGUNO,  // it can: it has lost it
  ENTERO,   // the overlap is the whole outline
  AGUJERO,  // the overlap lies inside it: what remains would have a hole
  PIEZAS,   // what remains falls into pieces
  MITAD,    // what remains holds half of it or less
};

// The later outline less what it shares with the earlier one, when that leaves one piece
// without holes holding more than half of it: it then takes that piece (running
// counter-clockwise in its own coordinate system, at its level). Otherwise it stays as it
// is, and the result says why; `piezas` the pieces it would fall into.
SIN_RECORTE QuitaSolape(dxfLWPolyline* posterior, const CONTORNO& anterior, size_t& piezas) {
  double z = 0;
  const CONTORNO propio = ContornoEnPlanta(posterior, &z);
  std::vector<CONTORNO> resto;
  if (!RecortaPoligonos(RECORTE_DIFERENCIA, {propio}, {anterior}, resto)) return SIN_RECORTE::ENTERO;
  piezas = 0;
  bool agujero = false;
  for (const CONTORNO& c : resto) {
    if (c.agujero) agujero = true;
    else if (c.x.size() >= 3) ++piezas;
  }
  if (agujero) return SIN_RECORTE::AGUJERO;
  if (piezas == 0) return SIN_RECORTE::ENTERO;
  if (resto.size() != 1) return SIN_RECORTE::PIEZAS;
  if (2 * AreaContorno(resto[0]) <= AreaContorno(propio)) return SIN_RECORTE::MITAD;
  POLIGONO p = PoligonoDePolilinea(posterior);
  p.x.clear(), p.y.clear();
  for (size_t i = 0; i < resto[0].x.size(); ++i) {
    const PUNTO3 q = WcsAOcs({resto[0].x[i], resto[0].y[i], z}, p.extrusion, p.elevacion);
    p.x.push_back(q.x), p.y.push_back(q.y);
  }
  if (AreaPolilinea(p) < 0) {
    std::reverse(p.x.begin(), p.x.end());
    std::reverse(p.y.begin(), p.y.end());
  }
  AsignaPoligono(posterior, p);
  return SIN_RECORTE::NINGUNO;
}

// The reason, in the words of the message.
std::string TextoSinRecorte(SIN_RECORTE motivo, size_t piezas) {
  switch (motivo) {
    case SIN_RECORTE::ENTERO: return "TODO ESTE CONTORNO";
    case SIN_RECORTE::AGUJERO:
      return "DENTRO DE ESTE CONTORNO: SIN ESA PARTE TENDRIA UN AGUJERO, Y UN ESPACIO NO PUEDE TENERLO";
    case SIN_RECORTE::PIEZAS:
      return "SIN ESA PARTE QUEDARIA PARTIDO EN " + std::to_string(piezas) + " PIEZAS";
    case SIN_RECORTE::MITAD: return "SIN ESA PARTE LE QUEDARIA LA MITAD O MENOS";
    case SIN_RECORTE::NINGUNO: break;
  }
  return "";
}

// Two points of an outline closer than this are one: the outline touches itself there.
constexpr double TOQUE = 0.002;

double Cruz(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Whether segments AB and CD cross (each one's ends strictly on both sides of the other).
bool SeCruzan(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  const double c1 = Cruz(bx - ax, by - ay, cx - ax, cy - ay), c2 = Cruz(bx - ax, by - ay, dx - ax, dy - ay);
  const double c3 = Cruz(dx - cx, dy - cy, ax - cx, ay - cy), c4 = Cruz(dx - cx, dy - cy, bx - cx, by - cy);
  return ((c1 > 0 && c2 < 0) || (c1 < 0 && c2 > 0)) && ((c3 > 0 && c4 < 0) || (c3 < 0 && c4 > 0));
}

// Whether segments AB and CD meet other than end to end, exactly as drawn: a crossing, an
// end of one inside the other, or an overlap along one line of more than a millimetre.
bool SeEncuentran(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  const double dax = bx - ax, day = by - ay, dcx = dx - cx, dcy = dy - cy;
  const double d = Cruz(dax, day, dcx, dcy);
  const double escala =
      std::max({std::fabs(dax), std::fabs(day), std::fabs(dcx), std::fabs(dcy), SENO_PARALELAS});
  if (std::fabs(d) > SENO_PARALELAS * escala * escala) {
    const double t = Cruz(cx - ax, cy - ay, dcx, dcy) / d;
    const double u = Cruz(cx - ax, cy - ay, dax, day) / d;
    const double e = FRACCION_EN_EXTREMO;
    const bool dentroAB = t > e && t<1 - e, dentroCD = u> e && u < 1 - e;
    return (dentroAB && u >= -e && u <= 1 + e) || (dentroCD && t >= -e && t <= 1 + e);
  }
  const double largo = std::hypot(dax, day);
  if (largo == 0 || std::fabs(Cruz(dax, day, cx - ax, cy - ay)) / largo > DISTANCIA_MISMA_RECTA) return false;
  const double s0 = ((cx - ax) * dax + (cy - ay) * day) / largo;
  const double s1 = ((dx - ax) * dax + (dy - ay) * day) / largo;
  return std::min(largo, std::max(s0, s1)) - std::max(0.0, std::min(s0, s1)) > SOLAPE_A_LO_LARGO;
}

template <class T>
void Quita(std::vector<T*>& lista, T* elemento) {
  auto it = std::find(lista.begin(), lista.end(), elemento);
  if (it != lista.end()) lista.erase(it);
}

}  // namespace

bool CoordenadaPosible(double v) {
  return std::isfinite(v) && std::fabs(v) <= plataforma::COORDENADA_MAXIMA_PLANO;
}

const char* TextoMotivoContorno(MOTIVO_CONTORNO motivo) {
  switch (motivo) {
    case MOTIVO_CONTORNO::SIN_SUPERFICIE: return "NO ENCIERRA SUPERFICIE";
    case MOTIVO_CONTORNO::SE_CORTA: return "SE CORTA A SI MISMO";
    case MOTIVO_CONTORNO::SE_TOCA:
      return "SE TOCA A SI MISMO (UNA PUNTA QUE VUELVE SOBRE SI MISMA O UN PATIO DIBUJADO CON UNA RANURA)";
    case MOTIVO_CONTORNO::SOLAPA: return "SE SOLAPA CON OTRO CONTORNO DE SU PLANTA";
    case MOTIVO_CONTORNO::FUERA:
      return "TIENE COORDENADAS QUE NINGUN PLANO TIENE (MAS DE 1E9 m O NO NUMEROS)";
  }
  return "";
}

std::string AvisoContornoRechazado(const std::string& handle, MOTIVO_CONTORNO motivo) {
  return "AVISO: EL CONTORNO " + handle + " " + TextoMotivoContorno(motivo) + ": NO SE CREA ESPACIO";
}

namespace {

// The pairs of edges (i to i1, j to j1) of the outline whose boxes meet within `margen`,
// found by sweeping the edges along x by their lowest x; `par` is handed each pair and
// ends the sweep by giving true. True when it was ended so.
template <class PAR>
bool BarreLados(const POLIGONO& p, double margen, PAR par) {
  const int n = p.numVertices();
  const std::vector<double>&x = p.x, &y = p.y;
  std::vector<int> orden(n);
  for (int i = 0; i < n; ++i) orden[i] = i;
  auto xmin = [&](int i) { return std::min(x[i], x[(i + 1) % n]); };
  auto xmax = [&](int i) { return std::max(x[i], x[(i + 1) % n]); };
  std::sort(orden.begin(), orden.end(), [&](int a, int b) { return xmin(a) < xmin(b); });
  for (int k = 0; k < n; ++k) {
    const int i = orden[k], i1 = (i + 1) % n;
    for (int m = k + 1; m < n && xmin(orden[m]) <= xmax(i) + margen; ++m) {
      const int j = orden[m], j1 = (j + 1) % n;
      if (std::min(y[i], y[i1]) > std::max(y[j], y[j1]) + margen ||
          std::min(y[j], y[j1]) > std::max(y[i], y[i1]) + margen)
        continue;
      if (par(i, i1, j, j1)) return true;
    }
  }
  return false;
}

}  // namespace

bool ContornoSeToca(const POLIGONO& p, MOTIVO_CONTORNO& motivo) {
  if (p.numVertices() < 3) return false;
  const std::vector<double>&x = p.x, &y = p.y;
  bool toca = false;
  const bool corta = BarreLados(p, TOQUE, [&](int i, int i1, int j, int j1) {
    if (j1 == i || i1 == j) {
      // Neighbouring edges: the far end of one on the other is a spike turning back.
      const int lejosI = j1 == i ? i1 : i, lejosJ = j1 == i ? j : j1;
      if (DistanciaPuntoTramo(x[lejosI], y[lejosI], x[j], y[j], x[j1], y[j1]) < TOQUE ||
          DistanciaPuntoTramo(x[lejosJ], y[lejosJ], x[i], y[i], x[i1], y[i1]) < TOQUE)
        toca = true;
      return false;
    }
    if (SeCruzan(x[i], y[i], x[i1], y[i1], x[j], y[j], x[j1], y[j1])) return true;
    if (DistanciaPuntoTramo(x[i], y[i], x[j], y[j], x[j1], y[j1]) < TOQUE ||
        DistanciaPuntoTramo(x[i1], y[i1], x[j], y[j], x[j1], y[j1]) < TOQUE ||
        DistanciaPuntoTramo(x[j], y[j], x[i], y[i], x[i1], y[i1]) < TOQUE ||
        DistanciaPuntoTramo(x[j1], y[j1], x[i], y[i], x[i1], y[i1]) < TOQUE)
      toca = true;
    return false;
  });
  if (corta) motivo = MOTIVO_CONTORNO::SE_CORTA;
  else if (toca) motivo = MOTIVO_CONTORNO::SE_TOCA;
  return corta || toca;
}

bool ContornoSeCruza(const POLIGONO& p) {
  if (p.numVertices() < 4) return false;
  const std::vector<double>&x = p.x, &y = p.y;
  return BarreLados(p, 0.0, [&](int i, int i1, int j, int j1) {
    // Neighbours meet at their common end.
    return j1 != i && i1 != j && SeEncuentran(x[i], y[i], x[i1], y[i1], x[j], y[j], x[j1], y[j1]);
  });
}

void CompruebaSolapes(EJECUCION& ejecucion, dxfModel* modelo, std::vector<dxfLWPolyline*>& contornos,
                      BUSQUEDA busqueda) {
  const int n = static_cast<int>(contornos.size());
  std::vector<CAJA> cajas;
  cajas.reserve(n);
  for (dxfLWPolyline* c : contornos) cajas.push_back(CajaDePolilinea(c));
  INDICE_ESPACIAL indice(cajas, busqueda);
  std::vector<bool> rechazado(n, false);
  std::vector<int> candidatos;
  for (int i = 0; i < n; ++i) {
    if (rechazado[i]) continue;
    CAJA zona = cajas[i];
    zona.z0 -= TOLERANCIA_COTA, zona.z1 += TOLERANCIA_COTA;
    indice.Busca(zona, candidatos);
    std::optional<CONTORNO> propio;
    for (int j : candidatos) {
      if (j <= i || rechazado[j]) continue;
      if (!MismoNivel(contornos[i], contornos[j])) continue;
      // Boxes that only touch share no area.
      if (busqueda == BUSQUEDA::INDICE && cajas[i].AreaComunXY(cajas[j]) <= 0) continue;
      if (!propio) propio = ContornoEnPlanta(contornos[i]);
      const double comun = AreaComun(*propio, ContornoEnPlanta(contornos[j]));
      if (comun <= 0) continue;
      // Two spaces never share volume: a small overlap, a slip of the drawing, is taken
      // out of the later outline; a larger one, or one the later outline would not
      // survive whole, refuses it.
      const std::string cuanto = "SE SOLAPA " + plataforma::FormateaReal2(comun) + " m2";
      size_t piezas = 0;
      const bool pequeno = comun <= SOLAPE_MAXIMO + HOLGURA_SOLAPE;
      const SIN_RECORTE motivo = pequeno ? QuitaSolape(contornos[j], *propio, piezas) : SIN_RECORTE::NINGUNO;
      if (pequeno && motivo == SIN_RECORTE::NINGUNO) {
        ejecucion.Informa(INCIDENCIA::CONTORNO_RECORTADO, modelo, contornos[j],
                          cuanto + " CON EL CONTORNO ANTERIOR (" +
                              ejecucion.informe.Situacion(modelo, contornos[i]) +
                              "): SE QUITA ESA PARTE DE ESTE CONTORNO");
        continue;
      }
      ejecucion.Informa(
          INCIDENCIA::CONTORNO_SOLAPADO, modelo, contornos[j],
          cuanto + " (" + (!pequeno ? std::string("MAS DE 2 m2") : TextoSinRecorte(motivo, piezas)) +
              ") CON EL CONTORNO ANTERIOR (" + ejecucion.informe.Situacion(modelo, contornos[i]) +
              "): PASA A LA CAPA ERROR_LIDER Y NO CREA ESPACIO");
      MueveACapa(modelo, contornos[j], CAPA_ERROR, COLOR_ERROR);
      rechazado[j] = true;
    }
  }
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (!rechazado[i]) contornos[k++] = contornos[i];
  contornos.resize(k);
}

std::vector<std::unique_ptr<ESPACIO>> CreaEspacios(EJECUCION& ejecucion, dxfModel* modelo,
                                                   BUSQUEDA busqueda) {
  std::vector<std::unique_ptr<ESPACIO>> espacios;
  std::vector<dxfLWPolyline*> contornos;
  RecogePolilineas(modelo, CAPAS_ENTRADA::LIDER, contornos);
  // Outlines with coordinates no plan has are set apart before anything computes with them.
  size_t k = 0;
  for (dxfLWPolyline* c : contornos) {
    const POLIGONO p = PoligonoDePolilinea(c);
    bool posible = CoordenadaPosible(c->getElevation());
    for (int i = 0; i < p.numVertices() && posible; ++i)
      posible = CoordenadaPosible(p.x[i]) && CoordenadaPosible(p.y[i]);
    if (posible) {
      contornos[k++] = c;
      continue;
    }
    const char* handle = modelo->handleOfElement(c);
    ejecucion.InformaLinea(INCIDENCIA::CONTORNO_RECHAZADO,
                           AvisoContornoRechazado(handle ? handle : "", MOTIVO_CONTORNO::FUERA));
    MueveACapa(modelo, c, CAPA_ERROR, COLOR_ERROR);
  }
  contornos.resize(k);
  for (dxfLWPolyline* c : contornos) {
    const POLIGONO dibujado = PoligonoDePolilinea(c);
    POLIGONO p = dibujado;
    if (!EliminaVerticesCercanos(p)) continue;
    // Runs of close vertices that took the shape with them (a densified edge, an arc of
    // thousands of points) are collapsed to the vertices that keep it instead.
    const double area = AreaPolilinea(dibujado);
    bool colapsado = false;
    if (p.numVertices() < 3 || std::fabs(AreaPolilinea(p) - area) > std::max(0.01, 0.001 * std::fabs(area))) {
      POLIGONO q = dibujado;
      ColapsaVerticesCercanos(q);
      if (q.numVertices() >= 3) {
        p = std::move(q);
        colapsado = true;
      }
    }
    const std::string quedan =
        "DE " + std::to_string(dibujado.numVertices()) + " QUEDAN " + std::to_string(p.numVertices());
    // An outline drawn crossing or touching itself only where vertices went (a spike of a
    // few centimetres back along its own edge) is mended by their going, and said so with
    // its area as drawn and as kept; one that still does is refused below.
    MOTIVO_CONTORNO forma = MOTIVO_CONTORNO::SIN_SUPERFICIE;
    if (p.numVertices() >= 3 && std::fabs(AreaPolilinea(p)) >= AREA_MINIMA && ContornoSeCruza(dibujado) &&
        !ContornoSeToca(p, forma)) {
      ejecucion.Informa(INCIDENCIA::CONTORNO_REPARADO, modelo, c,
                        "EL CONTORNO SE CORTA O SE TOCA A SI MISMO SOLO ENTRE VERTICES A MENOS DE 0.1 m (UNA "
                        "PUNTA QUE VUELVE SOBRE SU LADO): SE QUITAN ESOS VERTICES (" +
                            quedan + ") Y SU AREA PASA DE " + plataforma::FormateaReal2(std::fabs(area)) +
                            " m2 A " + plataforma::FormateaReal2(std::fabs(AreaPolilinea(p))) + " m2");
    } else if (colapsado) {
      ejecucion.Informa(INCIDENCIA::CONTORNO_VERTICES_CERCANOS, modelo, c,
                        "EL CONTORNO TIENE VERTICES A MENOS DE 0.1 m: " + quedan);
    }
    AsignaPoligono(c, p);
  }
  CompruebaSolapes(ejecucion, modelo, contornos, busqueda);
  for (dxfLWPolyline* c : contornos) {
    if (std::strstr(c->getLayerName(), CAPAS_ENTRADA::V_LIDER)) continue;
    MOTIVO_CONTORNO motivo = MOTIVO_CONTORNO::SIN_SUPERFICIE;
    bool rechazado = c->getNumVertices() <= 2;
    if (!rechazado && std::fabs(AreaPolilinea(c)) < AREA_MINIMA) {
      // No net area: a bow tie whose halves cancel is refused for its crossing (as the
      // plan review named it), anything else for enclosing nothing.
      rechazado = true;
      MOTIVO_CONTORNO forma = MOTIVO_CONTORNO::SIN_SUPERFICIE;
      if (ContornoSeToca(PoligonoDePolilinea(c), forma) && forma == MOTIVO_CONTORNO::SE_CORTA) motivo = forma;
    } else if (!rechazado) {
      rechazado = ContornoSeToca(PoligonoDePolilinea(c), motivo);
    }
    if (rechazado) {
      // An outline that touches or crosses itself would make a zone that is not closed.
      ejecucion.Informa(motivo == MOTIVO_CONTORNO::SIN_SUPERFICIE ? INCIDENCIA::CONTORNO_SIN_SUPERFICIE
                                                                  : INCIDENCIA::CONTORNO_RECHAZADO,
                        modelo, c,
                        std::string("EL CONTORNO ") + TextoMotivoContorno(motivo) +
                            ": PASA A LA CAPA ERROR_LIDER Y NO SE CREA ESPACIO");
      MueveACapa(modelo, c, CAPA_ERROR, COLOR_ERROR);
      continue;
    }
    espacios.push_back(std::make_unique<ESPACIO>(c));
  }
  return espacios;
}

std::vector<std::unique_ptr<PLANTA>> BuscaPlantas(const std::vector<ESPACIO*>& espacios) {
  std::vector<std::unique_ptr<PLANTA>> plantas;
  for (ESPACIO* e : espacios) {
    const double cota = e->contorno->getElevation();
    PLANTA* destino = nullptr;
    for (const std::unique_ptr<PLANTA>& p : plantas)
      if (std::fabs(cota - p->cota) < TOLERANCIA_COTA) {
        destino = p.get();
        break;
      }
    if (!destino) {
      destino = plantas.emplace_back(std::make_unique<PLANTA>()).get();
      destino->cota = cota;
    }
    destino->espacios.push_back(e);
  }
  return plantas;
}

namespace {

// Whether the zone text lies at the outline's level and inside it (crossings of a ray
// towards +x).
bool TextoEnContorno(dxfLWPolyline* contorno, dxfMtext* t) {
  const int n = contorno->getNumVertices();
  const double* x = contorno->getXCoords();
  const double* y = contorno->getYCoords();
  const dxfVec3f* p = t->getCoords(0);
  if (n <= 0 || !x || !y || !p || std::fabs(p->z - contorno->getElevation()) >= TOLERANCIA_COTA) return false;
  const double px = p->x, py = p->y;
  int cruces = 0;
  for (int k = 0; k < n; ++k) {
    const double x1 = x[k], y1 = y[k];
    const double x2 = x[(k + 1) % n], y2 = y[(k + 1) % n];
    if (std::min(y1, y2) < py && py <= std::max(y1, y2) && px <= std::max(x1, x2) && y1 != y2 &&
        (x1 == x2 || px <= (py - y1) * (x2 - x1) / (y2 - y1) + x1))
      ++cruces;
  }
  return cruces % 2 == 1;
}

}  // namespace

dxfMtext* IdentificaNombreZona(dxfModel*, ESPACIO* espacio, std::vector<dxfMtext*>& textos) {
  for (dxfMtext* t : textos)
    if (TextoEnContorno(espacio->contorno, t)) return t;
  return nullptr;
}

INDICE_ESPACIAL IndiceDeTextos(const std::vector<dxfMtext*>& textos) {
  std::vector<CAJA> cajas;
  cajas.reserve(textos.size());
  for (dxfMtext* t : textos) {
    const dxfVec3f* p = t->getCoords(0);
    CAJA c;
    if (p) c = {p->x, p->y, p->z, p->x, p->y, p->z};
    cajas.push_back(c);
  }
  return INDICE_ESPACIAL(std::move(cajas));
}

namespace {

// The zone texts inside the space, in list order: all of them, or only the first.
void BuscaTextosDeZona(ESPACIO* espacio, const std::vector<dxfMtext*>& textos, const INDICE_ESPACIAL& indice,
                       std::vector<int>& candidatos, std::vector<int>& dentro, bool soloElPrimero) {
  dentro.clear();
  CAJA zona = CajaDePolilinea(espacio->contorno);
  // The texts are compared with the outline's elevation, whatever its box says.
  const double e = espacio->contorno->getElevation();
  zona.z0 = e - TOLERANCIA_COTA;
  zona.z1 = e + TOLERANCIA_COTA;
  indice.Busca(zona, candidatos);
  // Ascending: the first inside is the first of the list inside.
  for (int i : candidatos)
    if (TextoEnContorno(espacio->contorno, textos[static_cast<size_t>(i)])) {
      dentro.push_back(i);
      if (soloElPrimero) return;
    }
}

}  // namespace

dxfMtext* IdentificaNombreZona(ESPACIO* espacio, const std::vector<dxfMtext*>& textos,
                               const INDICE_ESPACIAL& indice, std::vector<int>& candidatos) {
  std::vector<int> dentro;
  BuscaTextosDeZona(espacio, textos, indice, candidatos, dentro, true);
  return dentro.empty() ? nullptr : textos[static_cast<size_t>(dentro[0])];
}

void TextosDeZona(ESPACIO* espacio, const std::vector<dxfMtext*>& textos, const INDICE_ESPACIAL& indice,
                  std::vector<int>& candidatos, std::vector<int>& dentro) {
  BuscaTextosDeZona(espacio, textos, indice, candidatos, dentro, false);
}

namespace {

// Whether a room's name is an architect's label of a void over the room below.
bool EsEtiquetaDeVacio(const std::string& nombre) { return EsNombreDeVacio(nombre); }

// A space labelled as a void takes the name of the room of the storey below that most of
// its floor stands over (in its walls', openings' and slabs' copies and its neighbours'
// too): the user's word that the two are one room. A piece of the same label below is
// such a room too: a shaft labelled on every plan is one shaft through its storeys. Its
// floor over other rooms or over the open air stays floor of its own, and is told; so is
// a label with no room under it, which stays a room as drawn (unless it is the foot of a
// shaft: a piece of its label stands over it). Returns each space renamed with the one
// room below it was joined to, and what is told in `dichos`.
std::map<const ESPACIO*, const ESPACIO*> NombraVacios(
    std::vector<PLANTA*>& plantas, const std::unordered_map<const FORJADO*, ESPACIO*>& deForjado,
    const std::unordered_map<const ESPACIO*, size_t>& plantaDe, std::vector<VACIO_DICHO>* dichos) {
  std::map<const ESPACIO*, const ESPACIO*> r;
  std::set<const ESPACIO*> pies;  // the pieces a piece of their label was joined to
  std::vector<VACIO_DICHO> dicen;
  for (size_t i = 0; i < plantas.size(); ++i)
    for (ESPACIO* e : plantas[i]->espacios) {
      if (!EsEtiquetaDeVacio(e->nombre)) continue;
      VACIO_DICHO dicho;
      dicho.espacio = e;
      dicho.planta = i;
      dicho.etiqueta = e->nombre;
      // The floor over each room of the storey below, in the order the floors come.
      std::vector<std::pair<ESPACIO*, double>> debajo;
      for (const FORJADO* f : e->forjados) {
        const bool suelo =
            f->tipo == TIPO_SUELO_EXTERIOR || f->tipo == TIPO_SUELO_TERRENO || f->tipo == TIPO_SUELO_INTERIOR;
        if (!suelo || !f->poligono) continue;
        const double area = std::fabs(AreaPolilinea(f->poligono));
        if (area < plataforma::SUELO_DESPRECIABLE) continue;
        const auto d =
            f->tipo == TIPO_SUELO_INTERIOR && f->hermano ? deForjado.find(f->hermano) : deForjado.end();
        ESPACIO* abajo = d == deForjado.end() ? nullptr : d->second;
        // A void over another void is over no room, but over a piece of its own label.
        if (!abajo || i == 0 || plantaDe.at(abajo) + 1 != i ||
            (EsEtiquetaDeVacio(abajo->nombre) && !plataforma::MismaEtiqueta(abajo->nombre, e->nombre))) {
          dicho.alAire += area;  // over the open air, the ground, or no room of the storey below
          continue;
        }
        auto it = std::find_if(debajo.begin(), debajo.end(), [&](const auto& p) { return p.first == abajo; });
        if (it == debajo.end()) it = debajo.insert(debajo.end(), {abajo, 0.0});
        it->second += area;
      }
      const auto mayor = std::max_element(debajo.begin(), debajo.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
      if (mayor != debajo.end()) {
        ESPACIO* abajo = mayor->first;
        if (EsEtiquetaDeVacio(abajo->nombre)) pies.insert(abajo);
        dicho.unido = abajo->nombre;
        dicho.sueloUnido = mayor->second;
        dicho.desvio =
            plataforma::DesvioContornos(VerticesPlano(e->contorno), VerticesPlano(abajo->contorno));
        for (const auto& [otro, area] : debajo)
          if (otro != abajo) dicho.otros.emplace_back(otro->nombre, area);
        e->nombre = abajo->nombre;
        for (CERRAMIENTO* c : e->cerramientos) {
          c->espacio = e->nombre;
          if (c->hermano) c->hermano->espacioVecino = e->nombre;
        }
        for (HUECO* h : e->huecos) h->espacio = e->nombre;
        for (FORJADO* f : e->forjados) {
          f->espacio = e->nombre;
          if (f->hermano) f->hermano->espacioVecino = e->nombre;
        }
        r.emplace(e, abajo);
      }
      if (dicho.unido.empty() || !dicho.otros.empty() || dicho.alAire > 0) dicen.push_back(std::move(dicho));
    }
  if (dichos)
    for (VACIO_DICHO& d : dicen)
      if (!(d.unido.empty() && pies.count(d.espacio))) dichos->push_back(std::move(d));
  return r;
}

}  // namespace

plataforma::DECISION_REPETIDAS LimpiaForjadosMismoEspacio(std::vector<PLANTA*>& plantas,
                                                          std::vector<VACIO_DICHO>* vacios,
                                                          std::vector<std::vector<const ESPACIO*>>* piezas) {
  // The building as the rule takes it: the storeys, the rooms and each interior floor over
  // a namesake of the storey below.
  plataforma::EDIFICIO_DOBLES_ALTURAS edificio;
  std::vector<ESPACIO*> salas;
  std::unordered_map<const ESPACIO*, size_t> sala, plantaDe;
  std::unordered_map<const FORJADO*, ESPACIO*> deForjado;
  for (size_t i = 0; i < plantas.size(); ++i) {
    edificio.plantas.push_back({plantas[i]->cota, plantas[i]->altura});
    for (ESPACIO* e : plantas[i]->espacios) {
      plantaDe[e] = i;
      for (FORJADO* f : e->forjados) deForjado[f] = e;
    }
  }
  const std::map<const ESPACIO*, const ESPACIO*> etiquetados =
      NombraVacios(plantas, deForjado, plantaDe, vacios);
  for (size_t i = 0; i < plantas.size(); ++i)
    for (ESPACIO* e : plantas[i]->espacios) {
      sala[e] = salas.size();
      salas.push_back(e);
      edificio.salas.push_back(
          {i, e->nombre, VerticesPlano(e->contorno), std::fabs(AreaPolilinea(e->contorno)), e->codigo});
    }
  for (size_t i = 1; i < plantas.size(); ++i)
    for (ESPACIO* e : plantas[i]->espacios)
      for (FORJADO* f : e->forjados) {
        if (f->tipo != TIPO_SUELO_INTERIOR || f->espacioVecino != e->nombre || !f->hermano) continue;
        const auto d = deForjado.find(f->hermano);
        if (d == deForjado.end()) continue;
        edificio.suelos.push_back(
            {sala[d->second], sala[e], f->poligono ? std::fabs(AreaPolilinea(f->poligono)) : 0.0});
      }
  // A void's label is the user's word that it is one room with the room it was named
  // after; every other pair of that piece is decided as any other.
  const plataforma::DOBLES_ALTURAS_EDIFICIO decidido =
      plataforma::DecideDoblesAlturasEdificio(edificio, [&](size_t abajo, size_t arriba) {
        const auto e = etiquetados.find(salas[arriba]);
        return e != etiquetados.end() && e->second == salas[abajo] ? plataforma::ELECCION_REPETIDO::UNA_SALA
                                                                   : plataforma::ELECCION_REPETIDO::NINGUNA;
      });
  for (size_t k = 0; k < decidido.pares.size(); ++k) {
    ESPACIO* abajo = salas[decidido.pares[k].first];
    ESPACIO* arriba = salas[decidido.pares[k].second];
    const bool una = plataforma::EsUnaSala(decidido.decision.casos[k]);
    arriba->dobleAltura.emplace_back(abajo, una);
    if (!una) continue;
    for (FORJADO* f : arriba->forjados)
      if (f->tipo == TIPO_SUELO_INTERIOR && f->hermano && deForjado[f->hermano] == abajo) f->activo = false;
    for (FORJADO* f : abajo->forjados)
      if (f->tipo == TIPO_TECHO_INTERIOR && f->hermano && deForjado[f->hermano] == arriba) f->activo = false;
  }
  if (piezas)
    for (const plataforma::REPETIDO_DICHO& d : decidido.decision.dichos) {
      std::vector<const ESPACIO*>& lista = piezas->emplace_back();
      for (const size_t k : d.pares)
        for (const size_t i : {decidido.pares[k].first, decidido.pares[k].second})
          if (std::find(lista.begin(), lista.end(), salas[i]) == lista.end()) lista.push_back(salas[i]);
    }
  return decidido.decision;
}

void UneEspacios(ESPACIO* a, ESPACIO* b, std::vector<PLANTA*>& plantas, dxfModel* modelo) {
  if (!a || !b || a == b) return;
  dxfLayer* capa0 = modelo ? modelo->layerByName("0") : nullptr;
  const std::string& nombre = a->nombre;
  // The walls and slabs that face a space of the same name go: they lie inside the
  // joined space.
  for (ESPACIO* e : {a, b}) {
    e->cerramientos.QuitaSi([&](CERRAMIENTO* c) {
      if (c->tipo != TIPO_MURO_INTERIOR || c->espacioVecino != nombre) return false;
      if (c->poligono) c->poligono->setLayer(capa0);
      return true;
    });
    e->forjados.QuitaSi([&](FORJADO* f) {
      if ((f->tipo != TIPO_SUELO_INTERIOR && f->tipo != TIPO_TECHO_INTERIOR) || f->espacioVecino != nombre)
        return false;
      if (f->poligono) f->poligono->setLayer(capa0);
      return true;
    });
  }
  a->cerramientos.Toma(b->cerramientos);
  a->huecos.Toma(b->huecos);
  a->forjados.Toma(b->forjados);
  a->contornos.insert(a->contornos.end(), b->contornos.begin(), b->contornos.end());
  for (PLANTA* p : plantas) {
    auto it = std::find(p->espacios.begin(), p->espacios.end(), b);
    if (it != p->espacios.end()) {
      p->espacios.erase(it);
      break;
    }
  }
}

void UneEspaciosIguales(std::vector<ESPACIO*>& espacios, std::vector<PLANTA*>& plantas, dxfModel* modelo,
                        std::vector<ESPACIO*>& unidos) {
  // The later spaces of each name, in list order, go into the first of that name.
  std::unordered_map<std::string, ESPACIO*> primero;
  std::vector<ESPACIO*> quedan;
  for (ESPACIO* e : espacios) {
    auto [it, nuevo] = primero.emplace(e->nombre, e);
    if (nuevo) {
      quedan.push_back(e);
    } else {
      UneEspacios(it->second, e, plantas, modelo);
      unidos.push_back(e);
    }
  }
  espacios.swap(quedan);
}
