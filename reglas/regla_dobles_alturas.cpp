#include "regla_dobles_alturas.h"

#include "palabras_nombre.h"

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

namespace {

// A flat's letter or a room's number ("A", "2", "1a").
bool EsCodigo(const std::string& w) {
  return w.size() == 1 || std::any_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Where a name's use begins: after a house's or a flat's own name ("Casa 1 - Escalera",
// "Vivienda B Salón"), which names the unit and not the room.
size_t Inicio(const std::vector<std::string>& w) {
  if (w.size() > 2 && EnLista(w[0], {"casa", "casas", "vivienda", "viv", "piso", "apartamento", "apto",
                                     "duplex", "chalet", "portal", "bloque", "modulo", "unidad"})) {
    if (EsCodigo(w[1])) return 2;
  }
  return 0;
}

// The word a use is judged by: the first of the room's own words, or X of "Sala (de) X"
// and "Cuarto (de) X".
std::string Uso(const std::vector<std::string>& w) {
  const size_t i = Inicio(w);
  if (i >= w.size()) return std::string();
  if ((w[i] == "sala" || w[i] == "cuarto") && i + 1 < w.size() && !EsCodigo(w[i + 1])) return w[i + 1];
  return w[i];
}

bool EsPalabraDeDobleAltura(const std::string& uso) {
  return EnLista(
      uso, {"hall",     "vestibulo", "recibidor",  "salon", "sala",          "estar",   "comedor",   "living",
            "gimnasio", "piscina",   "biblioteca", "atrio", "auditorio",     "local",   "recepcion", "nave",
            "lobby",    "foyer",     "zaguan",     "actos", "polideportivo", "pabellon"});
}

}  // namespace

bool EsUsoDeDobleAltura(std::string_view nombre) {
  return EsPalabraDeDobleAltura(Uso(PalabrasDeNombre(nombre)));
}

bool EsUsoDeServicio(std::string_view nombre) {
  const std::vector<std::string> w = PalabrasDeNombre(nombre);
  const size_t i = Inicio(w);
  return i < w.size() &&
         EnLista(w[i], {"escalera",  "escaleras",    "ascensor",      "ascensores", "montacargas", "hueco",
                        "patinillo", "shunt",        "instalaciones", "conducto",   "caja",        "pasillo",
                        "pasillos",  "distribuidor", "corredor",      "rellano",    "descansillo", "meseta",
                        "bano",      "banos",        "aseo",          "aseos",      "wc",          "servicio",
                        "servicios", "lavabo",       "lavabos",       "vestuario",  "vestuarios",  "ducha",
                        "duchas"});
}

bool EsUsoQueSeApila(std::string_view nombre) {
  if (EsUsoDeServicio(nombre)) return true;
  const std::vector<std::string> w = PalabrasDeNombre(nombre);
  const std::string uso = Uso(w);
  // A "cuarto" is a room of its storey (a store, a plant room), but for a "cuarto de estar".
  const size_t i = Inicio(w);
  if (i < w.size() && w[i] == "cuarto" && !EsPalabraDeDobleAltura(uso)) return true;
  // A library's "Sala de consulta" is its reading room, not a doctor's.
  if (i + 1 < w.size() && w[i] == "sala" && uso == "consulta") return false;
  return EnLista(
      uso,
      {"dormitorio", "dormitorios", "dorm",           "dormit",      "habitacion", "habitaciones", "hab",
       "habs",       "alcoba",      "aula",           "aulas",       "despacho",   "despachos",    "oficina",
       "oficinas",   "consulta",    "consultas",      "consultorio", "cocina",     "cocinas",      "estudio",
       "reuniones",  "reunion",     "juntas",         "trastero",    "trasteros",  "almacen",      "archivo",
       "vestidor",   "lavadero",    "tendedero",      "seminario",   "tutoria",    "laboratorio",  "office",
       "secretaria", "direccion",   "administracion", "enfermeria"});
}

bool EsEstanciaDeVivienda(std::string_view nombre) {
  return EnLista(Uso(PalabrasDeNombre(nombre)), {"salon", "estar", "comedor", "living"});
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
  // A storey that repeats only thanks to the rooms at stake (over a namesake, equal or
  // within it, of a use that neither stacks nor is a dwelling's living room), and is no
  // whole copy of the one below, is still decided as a repeated one, which loses no floor,
  // but those rooms are told: they do not make it a repeated one.
  const auto dentro = [&](const PAR_REPETIDO& par) {
    const double propio = piezas[par.arriba].suelo;
    return propio > 0 && par.suelo >= propio - std::max(SUELO_DESPRECIABLE, PARTE_SUELO_DENTRO * propio);
  };
  std::vector<bool> enJuego(piezas.size());
  for (const PAR_REPETIDO& par : pares) {
    const std::string& nombre = piezas[par.arriba].nombre;
    if ((par.desvio <= DESVIO_MISMO_CONTORNO || dentro(par)) && !EsUsoQueSeApila(nombre) &&
        !EsEstanciaDeVivienda(nombre))
      enJuego[par.arriba] = true;
  }
  std::vector<bool> repetida(plantas), repetidaPorDudosas(plantas);
  for (size_t p = 0; p < plantas; ++p) {
    size_t n = 0, iguales = 0, igualesSeguras = 0;
    bool todasSalas = true;
    for (size_t i : dePlanta[p]) {
      if (unida[i] || EsUsoDeServicio(piezas[i].nombre)) continue;
      ++n;
      if (sobreIgual[i]) ++iguales;
      if (sobreIgual[i] && !enJuego[i]) ++igualesSeguras;
      todasSalas = todasSalas && EsUsoDeDobleAltura(piezas[i].nombre);
    }
    const auto repite = [&](size_t k) {
      return n >= 2 && static_cast<double>(k) >= PARTE_PLANTA_REPETIDA * static_cast<double>(n) - kHolgura &&
             !todasSalas;
    };
    repetida[p] = repite(iguales);
    // A storey that is its lower one's copy whole (a typical floor) stays a repeated one.
    repetidaPorDudosas[p] = repetida[p] && iguales < n && !repite(igualesSeguras);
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
  // linked pairs once. Kept with the upper piece over its namesake (equal outlines, or the
  // upper one within the lower, as a gallery over a reading room): every use but those that
  // stack; on a storey that repeats the one below (whose rooms stack with it), the
  // hall-like uses but a dwelling's living room (a typical floor of flats), and all the
  // rooms at stake where only they make it repeat. Outlines nearly equal, or a hall-like
  // name over another outline: unless the storey repeats.
  const auto dicho = [&](size_t k) {
    const CASO_REPETIDO c = r.casos[k];
    if (EsUnaSala(c) || c == CASO_REPETIDO::ELEGIDA_POR_PLANTA) return false;
    const PAR_REPETIDO& par = pares[k];
    const std::string& nombre = piezas[par.arriba].nombre;
    const double d = par.desvio;
    const bool encima = d <= DESVIO_MISMO_CONTORNO || dentro(par);
    if (c == CASO_REPETIDO::PLANTA_REPETIDA)
      return (encima && EsUsoDeDobleAltura(nombre) && !EsEstanciaDeVivienda(nombre)) ||
             (repetidaPorDudosas[piezas[par.arriba].planta] && enJuego[par.arriba]);
    if (encima) return !EsUsoQueSeApila(nombre);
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
