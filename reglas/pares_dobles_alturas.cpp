#include "pares_dobles_alturas.h"

#include <algorithm>
#include <map>

namespace plataforma {

namespace {

// What the rule would tell deciding alone, of the pairs still a room per storey.
std::vector<REPETIDO_DICHO> DichosDeLaRegla(const std::vector<double>& alturas,
                                            const std::vector<PIEZA_REPETIDA>& piezas,
                                            std::vector<PAR_REPETIDO> pares,
                                            const std::vector<CASO_REPETIDO>& casos) {
  for (PAR_REPETIDO& p : pares) p.eleccion = ELECCION_REPETIDO::NINGUNA;
  std::vector<REPETIDO_DICHO> dichos;
  for (REPETIDO_DICHO& d : DecideRepetidas(alturas, piezas, pares).dichos) {
    REPETIDO_DICHO queda{d.nombre, 0, 0, 0.0, {}};
    for (const size_t k : d.pares) {
      if (EsUnaSala(casos[k])) continue;
      const size_t abajo = piezas[pares[k].abajo].planta, arriba = piezas[pares[k].arriba].planta;
      queda.desde = queda.pares.empty() ? abajo : std::min(queda.desde, abajo);
      queda.hasta = std::max(queda.hasta, arriba);
      queda.suelo += pares[k].suelo;
      queda.pares.push_back(k);
    }
    if (!queda.pares.empty()) dichos.push_back(std::move(queda));
  }
  return dichos;
}

ELECCION_REPETIDO Eleccion(char c) {
  return c == '1'   ? ELECCION_REPETIDO::UNA_SALA
         : c == '0' ? ELECCION_REPETIDO::POR_PLANTA
                    : ELECCION_REPETIDO::NINGUNA;
}

}  // namespace

DOBLES_ALTURAS_EDIFICIO DecideDoblesAlturasEdificio(
    const EDIFICIO_DOBLES_ALTURAS& edificio,
    const std::function<ELECCION_REPETIDO(size_t abajo, size_t arriba)>& registro) {
  DOBLES_ALTURAS_EDIFICIO r;
  // The storeys in level order, each as high as the distance to the next level.
  std::vector<double> cotas, propias;
  for (const PLANTA_DOBLES_ALTURAS& p : edificio.plantas) {
    cotas.push_back(p.cota);
    propias.push_back(p.altura);
  }
  const std::vector<double> enLista = AlturasHastaLaSiguiente(cotas, propias);
  r.orden = OrdenDeNiveles(cotas);
  std::vector<size_t> posicion(r.orden.size());
  std::vector<double> alturas;
  for (size_t k = 0; k < r.orden.size(); ++k) {
    posicion[r.orden[k]] = k;
    alturas.push_back(enLista[r.orden[k]]);
  }
  std::vector<PIEZA_REPETIDA> piezas;
  std::vector<bool> valida(edificio.salas.size());
  for (size_t i = 0; i < edificio.salas.size(); ++i) {
    const SALA_DOBLES_ALTURAS& s = edificio.salas[i];
    valida[i] = s.planta < posicion.size();
    piezas.push_back({valida[i] ? posicion[s.planta] : 0, s.nombre, s.suelo});
  }
  // The pairs, in the order their floors come.
  std::vector<PAR_REPETIDO> pares;
  std::map<std::pair<size_t, size_t>, size_t> par;
  for (const SUELO_DOBLES_ALTURAS& f : edificio.suelos) {
    if (f.abajo >= piezas.size() || f.arriba >= piezas.size() || !valida[f.abajo] || !valida[f.arriba] ||
        piezas[f.abajo].planta + 1 != piezas[f.arriba].planta)
      continue;
    // Two pieces the office numbered apart ("0.01" under "1.01") are two rooms, never one.
    const std::string& codigoAbajo = edificio.salas[f.abajo].codigo;
    const std::string& codigoArriba = edificio.salas[f.arriba].codigo;
    if (!codigoAbajo.empty() && !codigoArriba.empty() && codigoAbajo != codigoArriba) continue;
    const auto [it, nuevo] = par.emplace(std::make_pair(f.abajo, f.arriba), pares.size());
    if (nuevo) {
      pares.push_back({f.abajo, f.arriba, 0.0,
                       DesvioContornos(edificio.salas[f.abajo].contorno, edificio.salas[f.arriba].contorno),
                       registro ? registro(f.abajo, f.arriba) : ELECCION_REPETIDO::NINGUNA});
      r.pares.emplace_back(f.abajo, f.arriba);
    }
    pares[it->second].suelo += f.area;
  }
  r.decision = DecideRepetidas(alturas, piezas, pares);
  r.decision.dichos = DichosDeLaRegla(alturas, piezas, pares, r.decision.casos);
  for (const PAR_REPETIDO& p : pares) r.suelos.push_back(p.suelo);
  return r;
}

ELECCION_REPETIDO REGISTRO_DOBLE_ALTURA::De(std::string_view abajo) const {
  if (!leido) return ELECCION_REPETIDO::NINGUNA;
  if (porPieza.empty()) return todas;
  for (const auto& [nombre, eleccion] : porPieza)
    if (nombre == abajo) return eleccion;
  return ELECCION_REPETIDO::NINGUNA;
}

// The record per piece: "d:name;d:name...", where every name below is a namesake's piece,
// ending in "]]". A backslash or a semicolon of a name is written after a backslash, so an
// item ends at the first ";" that is neither escaped nor inside the name: one after "]]".
// A record written before names were escaped reads the same (a ";" not after "]]" is the
// name's own, a backslash before anything but those two is itself).
REGISTRO_DOBLE_ALTURA LeeRegistroDobleAltura(std::string_view texto) {
  REGISTRO_DOBLE_ALTURA r;
  if (texto.size() == 1) {
    r.todas = Eleccion(texto[0]);
    r.leido = r.todas != ELECCION_REPETIDO::NINGUNA;
    return r;
  }
  for (size_t i = 0; i < texto.size();) {
    if (i + 2 >= texto.size() || texto[i + 1] != ':') return {};
    const ELECCION_REPETIDO e = Eleccion(texto[i]);
    if (e == ELECCION_REPETIDO::NINGUNA) return {};
    std::string nombre;
    size_t j = i + 2;
    bool sigue = false;
    for (; j < texto.size(); ++j) {
      const char c = texto[j];
      if (c == '\\' && j + 1 < texto.size() && (texto[j + 1] == '\\' || texto[j + 1] == ';')) {
        nombre += texto[++j];
      } else if (c == ';' && nombre.size() >= 2 && nombre.compare(nombre.size() - 2, 2, "]]") == 0) {
        sigue = true;
        break;
      } else {
        nombre += c;
      }
    }
    if (nombre.size() < 2 || nombre.compare(nombre.size() - 2, 2, "]]") != 0) return {};
    // Two decisions for one pair (a record edited by hand): neither is the user's.
    for (const auto& [otro, eleccion] : r.porPieza)
      if (otro == nombre) return {};
    r.porPieza.emplace_back(std::move(nombre), e);
    if (!sigue) break;
    i = j + 1;
    if (i == texto.size()) return {};  // a ";" with nothing after it
  }
  r.leido = !r.porPieza.empty();
  return r;
}

std::string TextoRegistroDobleAltura(const std::vector<std::pair<std::string, bool>>& pares) {
  if (pares.empty()) return std::string();
  const bool todas = std::all_of(pares.begin(), pares.end(),
                                 [&](const auto& p) { return p.second == pares.front().second; });
  if (todas) return pares.front().second ? "1" : "0";
  std::string r;
  for (const auto& [nombre, una] : pares) {
    r += (r.empty() ? "" : ";") + std::string(una ? "1:" : "0:");
    for (const char c : nombre) {
      if (c == '\\' || c == ';') r += '\\';
      r += c;
    }
  }
  return r;
}

}  // namespace plataforma
