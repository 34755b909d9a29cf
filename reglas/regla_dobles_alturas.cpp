#include "regla_dobles_alturas.h"

#include "os/nombres_idf.h"
#include "os/texto.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <utility>

namespace plataforma {

namespace {

// The words of a name folded as names are made plain (letters without marks, small).
std::vector<std::string> Palabras(std::string_view nombre) {
  const std::string plano = Minusculas(SinAcentos(nombre));
  std::vector<std::string> r;
  std::string w;
  for (const char c : plano) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
      w += c;
    } else if (!w.empty()) {
      r.push_back(std::move(w));
      w.clear();
    }
  }
  if (!w.empty()) r.push_back(std::move(w));
  return r;
}

bool EnLista(const std::string& w, std::initializer_list<std::string_view> lista) {
  return std::find(lista.begin(), lista.end(), w) != lista.end();
}

double DistanciaASegmento(PUNTO_PLANO p, PUNTO_PLANO a, PUNTO_PLANO b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The farthest a vertex or a side's midpoint of a lies from b's boundary.
double DesvioDesde(const std::vector<PUNTO_PLANO>& a, const std::vector<PUNTO_PLANO>& b) {
  const auto aBorde = [&](PUNTO_PLANO p) {
    double d = std::numeric_limits<double>::max();
    for (size_t k = 0; k < b.size(); ++k) d = std::min(d, DistanciaASegmento(p, b[k], b[(k + 1) % b.size()]));
    return d;
  };
  double r = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    const PUNTO_PLANO& p = a[k];
    const PUNTO_PLANO& q = a[(k + 1) % a.size()];
    r = std::max({r, aBorde(p), aBorde({(p.x + q.x) / 2, (p.y + q.y) / 2})});
  }
  return r;
}

// The pieces taken as one room, each known by the room's lowest piece.
struct GRUPOS {
  std::vector<size_t> padre;
  explicit GRUPOS(size_t n) : padre(n) { std::iota(padre.begin(), padre.end(), size_t{0}); }
  size_t Raiz(size_t i) {
    while (padre[i] != i) i = padre[i] = padre[padre[i]];
    return i;
  }
  void Une(size_t a, size_t b) { padre[Raiz(b)] = Raiz(a); }
};

}  // namespace

bool EsUsoDeDobleAltura(std::string_view nombre) {
  const std::vector<std::string> w = Palabras(nombre);
  if (w.empty()) return false;
  size_t uso = 0;
  // "Sala de X" is judged by X.
  if (w[0] == "sala" && w.size() > 2 && (w[1] == "de" || w[1] == "del")) uso = 2;
  return EnLista(w[uso], {"hall",      "vestibulo", "recibidor",     "salon",   "sala",       "estar",
                          "comedor",   "living",    "gimnasio",      "piscina", "biblioteca", "atrio",
                          "auditorio", "local",     "recepcion",     "nave",    "lobby",      "foyer",
                          "zaguan",    "actos",     "polideportivo", "pabellon"});
}

bool EsUsoDeServicio(std::string_view nombre) {
  const std::vector<std::string> w = Palabras(nombre);
  return !w.empty() &&
         EnLista(w[0], {"escalera",  "escaleras",    "ascensor",      "ascensores", "montacargas", "hueco",
                        "patinillo", "shunt",        "instalaciones", "conducto",   "caja",        "pasillo",
                        "pasillos",  "distribuidor", "corredor",      "rellano",    "descansillo", "meseta",
                        "bano",      "banos",        "aseo",          "aseos",      "wc",          "servicio",
                        "servicios", "lavabo",       "lavabos",       "vestuario",  "vestuarios",  "ducha",
                        "duchas"});
}

namespace {

// The word a use is judged by: the first, or X of "Sala de X".
std::string Uso(const std::vector<std::string>& w) {
  if (w.empty()) return std::string();
  if (w[0] == "sala" && w.size() > 2 && (w[1] == "de" || w[1] == "del")) return w[2];
  return w[0];
}

}  // namespace

bool EsUsoQueSeApila(std::string_view nombre) {
  if (EsUsoDeServicio(nombre)) return true;
  return EnLista(Uso(Palabras(nombre)),
                 {"dormitorio", "dormitorios", "habitacion", "habitaciones", "alcoba",      "aula",
                  "aulas",      "despacho",    "despachos",  "oficina",      "oficinas",    "consulta",
                  "consultas",  "consultorio", "cocina",     "cocinas",      "estudio",     "reuniones",
                  "juntas",     "trastero",    "trasteros",  "almacen",      "archivo",     "vestidor",
                  "lavadero",   "tendedero",   "seminario",  "tutoria",      "laboratorio", "office"});
}

bool EsEstanciaDeVivienda(std::string_view nombre) {
  return EnLista(Uso(Palabras(nombre)), {"salon", "estar", "comedor", "living"});
}

double DesvioContornos(const std::vector<PUNTO_PLANO>& a, const std::vector<PUNTO_PLANO>& b) {
  if (a.size() < 3 || b.size() < 3) return std::numeric_limits<double>::max();
  return std::max(DesvioDesde(a, b), DesvioDesde(b, a));
}

std::vector<size_t> OrdenDeNiveles(const std::vector<double>& cotas) {
  std::vector<size_t> orden(cotas.size());
  std::iota(orden.begin(), orden.end(), size_t{0});
  std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return cotas[a] < cotas[b]; });
  return orden;
}

std::vector<double> AlturasHastaLaSiguiente(const std::vector<double>& cotas,
                                            const std::vector<double>& propias) {
  std::vector<double> r(cotas.size());
  for (size_t i = 0; i < cotas.size(); ++i) {
    double siguiente = std::numeric_limits<double>::max();
    for (const double c : cotas)
      if (c > cotas[i] && c < siguiente) siguiente = c;
    r[i] = siguiente < std::numeric_limits<double>::max() ? siguiente - cotas[i]
           : i < propias.size()                           ? propias[i]
                                                          : 0.0;
  }
  return r;
}

DECISION_REPETIDAS DecideRepetidas(const std::vector<double>& alturas,
                                   const std::vector<PIEZA_REPETIDA>& piezas,
                                   const std::vector<PAR_REPETIDO>& pares) {
  DECISION_REPETIDAS r;
  r.casos.assign(pares.size(), CASO_REPETIDO::USO_POR_PLANTA);
  const auto altura = [&](size_t pieza) {
    const size_t p = piezas[pieza].planta;
    return p < alturas.size() ? alturas[p] : 0.0;
  };
  size_t plantas = 0;
  for (const PIEZA_REPETIDA& p : piezas) plantas = std::max(plantas, p.planta + 1);
  std::vector<std::vector<size_t>> dePlanta(plantas);
  for (size_t i = 0; i < piezas.size(); ++i) dePlanta[piezas[i].planta].push_back(i);
  std::vector<bool> sube(piezas.size());
  for (const PAR_REPETIDO& par : pares) sube[par.abajo] = true;

  // From the lowest storey up: the user's word, then the sub-storey plans, each piece's
  // room as high as it is to its top so far.
  std::vector<size_t> orden(pares.size());
  std::iota(orden.begin(), orden.end(), size_t{0});
  std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
    return piezas[pares[a].abajo].planta < piezas[pares[b].abajo].planta;
  });
  std::vector<double> alto(piezas.size());
  for (size_t i = 0; i < piezas.size(); ++i) alto[i] = altura(i);
  std::vector<bool> decidido(pares.size()), unida(piezas.size());
  GRUPOS grupos(piezas.size());
  // The share of a storey's floor (its pieces not already part of the room below) that
  // goes on up under the same names; pieces are counted when no floor is known.
  const auto parteQueSube = [&](size_t planta) {
    double todo = 0, arriba = 0, n = 0, nArriba = 0;
    for (size_t i : dePlanta[planta]) {
      if (unida[i]) continue;
      todo += piezas[i].suelo;
      ++n;
      if (sube[i]) arriba += piezas[i].suelo, ++nArriba;
    }
    if (todo > 0) return arriba / todo;
    return n > 0 ? nArriba / n : 0.0;
  };
  // A hair under the limit still counts as full: heights are differences of levels.
  constexpr double kHolgura = 1e-6;
  for (size_t k : orden) {
    const PAR_REPETIDO& par = pares[k];
    CASO_REPETIDO& caso = r.casos[k];
    if (par.eleccion == ELECCION_REPETIDO::POR_PLANTA) {
      caso = CASO_REPETIDO::ELEGIDA_POR_PLANTA;
    } else if (par.eleccion == ELECCION_REPETIDO::UNA_SALA) {
      caso = CASO_REPETIDO::ELEGIDA_UNA_SALA;
    } else if (alto[par.abajo] < ALTURA_PLANTA_COMPLETA - kHolgura &&
               parteQueSube(piezas[par.abajo].planta) >= PARTE_SUBE_PLANTA_BAJA - kHolgura) {
      caso = CASO_REPETIDO::SALA_BAJA;
    } else {
      continue;
    }
    decidido[k] = true;
    if (!EsUnaSala(caso)) continue;
    alto[par.arriba] = std::max(alto[par.arriba], alto[par.abajo] + altura(par.arriba));
    unida[par.arriba] = true;
    grupos.Une(par.abajo, par.arriba);
  }

  // Per storey: whether it repeats the storey below. Its rooms (services and the pieces
  // of a room below aside), and those over a namesake of equal outline.
  std::vector<bool> sobreIgual(piezas.size());
  for (const PAR_REPETIDO& par : pares)
    if (par.desvio <= DESVIO_MISMO_CONTORNO) sobreIgual[par.arriba] = true;
  std::vector<bool> repetida(plantas);
  for (size_t p = 0; p < plantas; ++p) {
    size_t n = 0, iguales = 0;
    bool todasSalas = true;
    for (size_t i : dePlanta[p]) {
      if (unida[i] || EsUsoDeServicio(piezas[i].nombre)) continue;
      ++n;
      if (sobreIgual[i]) ++iguales;
      todasSalas = todasSalas && EsUsoDeDobleAltura(piezas[i].nombre);
    }
    repetida[p] = n >= 2 &&
                  static_cast<double>(iguales) >= PARTE_PLANTA_REPETIDA * static_cast<double>(n) - kHolgura &&
                  !todasSalas;
  }
  // The full storeys each stack of equal outlines stands on (a room of sub-storey plans
  // counted once).
  GRUPOS pilas = grupos;
  for (const PAR_REPETIDO& par : pares)
    if (par.desvio <= DESVIO_MISMO_CONTORNO) pilas.Une(par.abajo, par.arriba);
  std::map<size_t, size_t> plantasDePila;
  for (size_t i = 0; i < piezas.size(); ++i)
    if (!unida[i]) ++plantasDePila[pilas.Raiz(i)];

  for (size_t k : orden) {
    if (decidido[k]) continue;
    const PAR_REPETIDO& par = pares[k];
    const PIEZA_REPETIDA& arriba = piezas[par.arriba];
    CASO_REPETIDO& caso = r.casos[k];
    if (repetida[arriba.planta]) caso = CASO_REPETIDO::PLANTA_REPETIDA;
    else if (par.desvio > DESVIO_MISMO_CONTORNO) caso = CASO_REPETIDO::OTRO_CONTORNO;
    else if (!EsUsoDeDobleAltura(arriba.nombre)) caso = CASO_REPETIDO::USO_POR_PLANTA;
    else if (plantasDePila[pilas.Raiz(par.abajo)] >= 3) caso = CASO_REPETIDO::NOMBRE_REPETIDO;
    else caso = CASO_REPETIDO::DOBLE_ALTURA;
  }

  // What is told: the rooms joined, and the rooms kept that might be one, each stack of
  // linked pairs once. Kept with equal outlines: every use but those that stack; on a
  // storey that repeats the one below (whose rooms stack with it), the hall-like uses but
  // a dwelling's living room (a typical floor of flats). Outlines nearly equal, or a
  // hall-like name over another outline: unless the storey repeats.
  const auto dicho = [&](size_t k) {
    const CASO_REPETIDO c = r.casos[k];
    if (EsUnaSala(c) || c == CASO_REPETIDO::ELEGIDA_POR_PLANTA) return false;
    const std::string& nombre = piezas[pares[k].arriba].nombre;
    const double d = pares[k].desvio;
    if (c == CASO_REPETIDO::PLANTA_REPETIDA)
      return d <= DESVIO_MISMO_CONTORNO && EsUsoDeDobleAltura(nombre) && !EsEstanciaDeVivienda(nombre);
    if (d <= DESVIO_MISMO_CONTORNO) return !EsUsoQueSeApila(nombre);
    return EsUsoDeDobleAltura(nombre) || d <= DESVIO_CASI_MISMO_CONTORNO;
  };
  const auto agrupa = [&](const std::function<bool(size_t)>& entra, std::vector<REPETIDO_DICHO>& lista) {
    std::map<size_t, size_t> dePiezaAlta;  // upper piece -> its entry
    for (size_t k : orden) {
      if (!entra(k)) continue;
      const PAR_REPETIDO& par = pares[k];
      const auto debajo = dePiezaAlta.find(par.abajo);
      size_t e = 0;
      if (debajo != dePiezaAlta.end()) {
        e = debajo->second;
      } else {
        e = lista.size();
        lista.push_back({piezas[par.arriba].nombre, piezas[par.abajo].planta, 0, 0.0, {}});
      }
      REPETIDO_DICHO& d = lista[e];
      d.hasta = std::max(d.hasta, piezas[par.arriba].planta);
      d.suelo += par.suelo;
      d.pares.push_back(k);
      dePiezaAlta[par.arriba] = e;
    }
    std::stable_sort(lista.begin(), lista.end(), [](const REPETIDO_DICHO& a, const REPETIDO_DICHO& b) {
      return std::tie(a.desde, a.nombre) < std::tie(b.desde, b.nombre);
    });
  };
  agrupa(dicho, r.dichos);
  agrupa([&](size_t k) { return EsUnaSala(r.casos[k]); }, r.unidas);
  return r;
}

void DecideCaidas(size_t candidatas, const std::function<bool(size_t)>& enPie,
                  const std::function<std::string(size_t, bool&)>& falla,
                  const std::function<void(size_t, std::string)>& cae,
                  const std::function<void()>& empiezaRonda) {
  for (bool cambia = true; cambia;) {
    if (empiezaRonda) empiezaRonda();
    std::vector<std::pair<size_t, std::string>> caen, porOtras;
    for (size_t i = 0; i < candidatas; ++i) {
      if (!enPie(i)) continue;
      bool porOtra = false;
      if (std::string motivo = falla(i, porOtra); !motivo.empty())
        (porOtra ? porOtras : caen).emplace_back(i, std::move(motivo));
    }
    if (caen.empty() && !porOtras.empty()) caen.push_back(std::move(porOtras.front()));
    for (auto& [i, motivo] : caen) cae(i, std::move(motivo));
    cambia = !caen.empty();
  }
}

}  // namespace plataforma
