/*
 * Classifies each pair of same-named pieces on consecutive storeys in two passes over the pairs,
 * sorted by the lower piece's storey. The first pass marks the pairs whose lower room, stacked
 * with rooms already joined below it, is under a full storey's height. The second pass classifies
 * the rest by whole-storey repetition or by how many storeys the name stands on, gathering the
 * latter per name. DecideCaidas only sequences the caller's callbacks, which hold all the state.
 */
#include "regla_dobles_alturas.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <utility>

namespace plataforma {

DECISION_REPETIDAS DecideRepetidas(const std::vector<double>& alturas,
                                   const std::vector<PIEZA_REPETIDA>& piezas,
                                   const std::vector<PAR_REPETIDO>& pares) {
  DECISION_REPETIDAS r;
  // Pairs left untouched by both passes keep DOBLE_ALTURA.
  r.casos.assign(pares.size(), CASO_REPETIDO::DOBLE_ALTURA);
  const auto altura = [&](size_t pieza) {
    const size_t p = piezas[pieza].planta;
    // A storey beyond `alturas` has height 0, so it counts as low.
    return p < alturas.size() ? alturas[p] : 0.0;
  };
  // From the lowest storey up: how high each piece's room is to its top so far.
  std::vector<size_t> orden(pares.size());
  std::iota(orden.begin(), orden.end(), size_t{0});
  // Lower storeys go first so a chain's height builds upward. For heights 1.2, 1.2 and 3, the
  // first pair gives its upper piece 2.4, still under 2.5, so the next pair also joins, at 5.4.
  std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
    return piezas[pares[a].abajo].planta < piezas[pares[b].abajo].planta;
  });
  std::vector<double> alto(piezas.size());
  for (size_t i = 0; i < piezas.size(); ++i) alto[i] = altura(i);
  std::vector<bool> bajo(pares.size()), deSalaBaja(piezas.size());
  // A hair under the limit still counts as full: heights are differences of levels.
  constexpr double kHolgura = 1e-6;
  for (size_t k : orden) {
    const PAR_REPETIDO& par = pares[k];
    if (alto[par.abajo] >= ALTURA_PLANTA_COMPLETA - kHolgura) continue;
    bajo[k] = true;
    r.casos[k] = CASO_REPETIDO::SALA_BAJA;
    // max because an upper piece may sit over several lower ones.
    alto[par.arriba] = std::max(alto[par.arriba], alto[par.abajo] + altura(par.arriba));
    deSalaBaja[par.arriba] = true;
  }

  // The storeys each name stands on (a sub-storey room's upper pieces not counted), and
  // per storey its rooms and those over a namesake.
  std::map<std::string, std::set<size_t>> plantasDe;
  std::map<size_t, size_t> enPlanta, repiten;
  std::set<size_t> sobreHomonimo;
  for (const PAR_REPETIDO& par : pares) sobreHomonimo.insert(par.arriba);
  for (size_t i = 0; i < piezas.size(); ++i) {
    if (!deSalaBaja[i]) plantasDe[piezas[i].nombre].insert(piezas[i].planta);
    ++enPlanta[piezas[i].planta];
    if (sobreHomonimo.count(i)) ++repiten[piezas[i].planta];
  }

  std::map<std::string, size_t> dicho;
  for (size_t k : orden) {
    if (bajo[k]) continue;
    const PAR_REPETIDO& par = pares[k];
    const PIEZA_REPETIDA& arriba = piezas[par.arriba];
    const size_t todas = enPlanta[arriba.planta];
    CASO_REPETIDO& caso = r.casos[k];
    // Needs two or more pieces on the upper storey, each the upper piece of some pair; otherwise
    // three or more storeys for the name, else the default.
    if (todas >= 2 && repiten[arriba.planta] == todas) caso = CASO_REPETIDO::PLANTA_REPETIDA;
    else if (plantasDe[arriba.nombre].size() >= 3) caso = CASO_REPETIDO::NOMBRE_REPETIDO;
    if (caso != CASO_REPETIDO::NOMBRE_REPETIDO) continue;
    const size_t desde = piezas[par.abajo].planta;
    // One entry per name, its storey range widened and floors summed across pairs.
    const auto [it, nuevo] = dicho.emplace(arriba.nombre, r.dichos.size());
    if (nuevo) r.dichos.push_back({arriba.nombre, desde, arriba.planta, 0.0});
    REPETIDO_DICHO& d = r.dichos[it->second];
    d.desde = std::min(d.desde, desde);
    d.hasta = std::max(d.hasta, arriba.planta);
    d.suelo += par.suelo;
  }
  // A stable sort keeps equal keys in pair order.
  std::stable_sort(r.dichos.begin(), r.dichos.end(), [](const REPETIDO_DICHO& a, const REPETIDO_DICHO& b) {
    return std::tie(a.desde, a.nombre) < std::tie(b.desde, b.nombre);
  });
  return r;
}

void DecideCaidas(size_t candidatas, const std::function<bool(size_t)>& enPie,
                  const std::function<std::string(size_t, bool&)>& falla,
                  const std::function<void(size_t, std::string)>& cae,
                  const std::function<void()>& empiezaRonda) {
  // Rounds repeat until one drops nothing; the loop ends only if `cae` makes `enPie` false for
  // what it drops.
  for (bool cambia = true; cambia;) {
    if (empiezaRonda) empiezaRonda();
    std::vector<std::pair<size_t, std::string>> caen, porOtras;
    for (size_t i = 0; i < candidatas; ++i) {
      if (!enPie(i)) continue;
      bool porOtra = false;
      if (std::string motivo = falla(i, porOtra); !motivo.empty())
        (porOtra ? porOtras : caen).emplace_back(i, std::move(motivo));
    }
    // Pieces kept up only by another fall one at a time, the first alone, since its fall may let
    // the other stand.
    if (caen.empty() && !porOtras.empty()) caen.push_back(std::move(porOtras.front()));
    for (auto& [i, motivo] : caen) cae(i, std::move(motivo));
    cambia = !caen.empty();
  }
}

}  // namespace plataforma
