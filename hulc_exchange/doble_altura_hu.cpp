#include "doble_altura_hu.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "doble_altura.h"
#include "reglas/lados_plano.h"
#include "os/nombres_bloques.h"
#include "reglas/regla_dobles_alturas.h"
#include "os/texto.h"

namespace {

// How far a vertex may lie from where it should (m).
constexpr double kCerca = plataforma::TOLERANCIA_LADO;

const std::vector<XML_CERRAMIENTO*> kNinguna;
const std::vector<XML_HUECO*> kNinguno;

using plataforma::LADO_PLANO;
using plataforma::PUNTO_PLANO;

PUNTO_PLANO Plano(const XML_PUNTO& p) { return {p.x, p.y}; }

std::vector<PUNTO_PLANO> Plano(const XML_POLYGON& contorno) {
  std::vector<PUNTO_PLANO> v;
  for (const XML_PUNTO* p : contorno.vertices) v.push_back(Plano(*p));
  return v;
}

// The base of a wall: its first edge whose ends lie at its lowest level.
std::optional<std::pair<XML_PUNTO, XML_PUNTO>> Base(const XML_CERRAMIENTO* muro) {
  const XML_POLYGON* p = muro->poligono;
  if (!p || p->vertices.size() < 3) return std::nullopt;
  double z = p->vertices[0]->z;
  for (const XML_PUNTO* v : p->vertices) z = std::min(z, v->z);
  const size_t n = p->vertices.size();
  for (size_t k = 0; k < n; ++k) {
    const XML_PUNTO& a = *p->vertices[k];
    const XML_PUNTO& b = *p->vertices[(k + 1) % n];
    if (std::fabs(a.z - z) < kCerca && std::fabs(b.z - z) < kCerca &&
        std::hypot(b.x - a.x, b.y - a.y) > kCerca)
      return std::make_pair(a, b);
  }
  return std::nullopt;
}

// A room before it is decided: its pieces and what the tool would count twice of it.
struct CANDIDATA {
  std::vector<const XML_LOCAL*> piezas;
  size_t planta = 0;
  double doble = 0;    // the upper pieces' floors over their namesakes (m2)
  std::string motivo;  // why it is not written as one space ("" while it may be)
  SALA_UNIDA sala;
};

std::string M2(double v) { return plataforma::FormateaReal(v, 2); }

class DECISION {
 public:
  DECISION(const XML_PROYECTO& p, const std::vector<XML_PLANTA*>& plantas, const std::vector<double>& alturas,
           const std::map<const XML_BASE*, std::vector<XML_CERRAMIENTO*>>& superficies,
           const std::map<const XML_BASE*, std::vector<XML_HUECO*>>& huecos)
      : proyecto_(p),
        plantas_(plantas),
        alturas_(alturas),
        superficies_(superficies),
        huecos_(huecos),
        dobles_(DoblesAlturasDeProyecto(p)) {
    for (size_t i = 0; i < plantas.size(); ++i) indice_planta_[plantas[i]] = i;
  }

  DOBLES_ALTURAS_HU Decide() {
    Cadenas();
    for (CANDIDATA& c : candidatas_) c.motivo = Piezas(c);
    // The rooms fall in the order every writer of double heights follows; each round
    // weighs the rooms standing at its start.
    std::map<const XML_LOCAL*, size_t> sala_de;
    plataforma::DecideCaidas(
        candidatas_.size(), [this](size_t i) { return candidatas_[i].motivo.empty(); },
        [&](size_t i, bool& por_otra) { return LadosDe(i, sala_de, por_otra); },
        [this](size_t i, std::string motivo) { candidatas_[i].motivo = std::move(motivo); },
        [&] {
          sala_de.clear();
          for (size_t k = 0; k < candidatas_.size(); ++k)
            if (candidatas_[k].motivo.empty())
              for (const XML_LOCAL* l : candidatas_[k].piezas) sala_de[l] = k;
        });
    DOBLES_ALTURAS_HU r;
    for (CANDIDATA& c : candidatas_) {
      if (!c.motivo.empty()) {
        std::string piezas;
        for (const XML_LOCAL* l : c.piezas) piezas += (piezas.empty() ? "" : ", ") + l->name;
        r.avisos.push_back(Utf8AAnsi("La doble altura \"") + NombreSinNumero(c.piezas[0]->name) + "\" (" +
                           piezas + Utf8AAnsi(") se escribe como un espacio por planta: ") + c.motivo +
                           Utf8AAnsi("; la Herramienta Unificada contará dos veces ") + M2(c.doble) +
                           " m2 de su suelo");
        continue;
      }
      for (const XML_LOCAL* l : c.piezas) r.sala_de_pieza[l] = r.salas.size();
      r.salas.push_back(std::move(c.sala));
    }
    return r;
  }

 private:
  const std::vector<XML_CERRAMIENTO*>& SuperficiesDe(const XML_LOCAL* l) const {
    const auto it = superficies_.find(l);
    return it == superficies_.end() ? kNinguna : it->second;
  }
  const std::vector<XML_HUECO*>& HuecosDe(const XML_CERRAMIENTO* m) const {
    const auto it = huecos_.find(m);
    return it == huecos_.end() ? kNinguno : it->second;
  }
  static bool EsMuro(const XML_CERRAMIENTO* s) {
    return s->subtipo == "Muro_Exterior" || s->subtipo == "Muro_Interior" || s->subtipo == "Muro_Terreno";
  }
  // The interior floor of an upper piece over the piece below of its room: that piece,
  // else null.
  const XML_LOCAL* HomonimoDebajo(const XML_CERRAMIENTO* s) const { return dobles_.Debajo(s); }

  // The chains of pieces, each from a piece that stands over no namesake up.
  void Cadenas() {
    const std::map<const XML_LOCAL*, double>& altas = dobles_.altas;
    std::map<const XML_LOCAL*, std::set<const XML_LOCAL*>> debajo;
    std::map<const XML_LOCAL*, std::vector<const XML_LOCAL*>> encima;
    std::map<const XML_LOCAL*, double> sobre_homonimo;
    for (const auto& [alta, propio] : altas)
      for (const XML_CERRAMIENTO* s : SuperficiesDe(alta))
        if (const XML_LOCAL* abajo = HomonimoDebajo(s)) {
          if (debajo[alta].insert(abajo).second) encima[abajo].push_back(alta);
          if (s->poligono) sobre_homonimo[alta] += s->poligono->area();
        }
    for (const auto& par : encima) {
      const XML_LOCAL* baja = par.first;
      if (debajo.count(baja)) continue;  // not the lowest piece
      CANDIDATA c;
      std::set<const XML_LOCAL*> vistas;
      for (const XML_LOCAL* l = baja; l && vistas.insert(l).second;) {
        c.piezas.push_back(l);
        const auto e = encima.find(l);
        if (e == encima.end()) break;
        if (e->second.size() > 1 && c.motivo.empty())
          c.motivo = Utf8AAnsi("hay más de una pieza sobre ") + l->name;
        l = e->second.front();
      }
      for (size_t i = 1; i < c.piezas.size(); ++i) {
        c.doble += sobre_homonimo[c.piezas[i]];
        const double propio = altas.at(c.piezas[i]);
        if (c.motivo.empty() && debajo[c.piezas[i]].size() > 1)
          c.motivo = c.piezas[i]->name + Utf8AAnsi(" está sobre más de una pieza");
        if (c.motivo.empty() && propio > 0.0)
          c.motivo = c.piezas[i]->name + " tiene " + M2(propio) + " m2 de suelo propio";
      }
      candidatas_.push_back(std::move(c));
    }
    // In the registry's order, as the file lists its spaces.
    std::map<const XML_BASE*, size_t> orden;
    for (const CANDIDATA& c : candidatas_) orden[c.piezas[0]] = 0;
    size_t n = 0;
    for (const XML_BASE* o : proyecto_.objetos)
      if (const auto it = orden.find(o); it != orden.end()) it->second = ++n;
    std::sort(candidatas_.begin(), candidatas_.end(), [&orden](const CANDIDATA& a, const CANDIDATA& b) {
      return orden[a.piezas[0]] < orden[b.piezas[0]];
    });
  }

  // What the pieces alone decide: storeys, outlines, roofs and floors.
  std::string Piezas(CANDIDATA& c) {
    if (!c.motivo.empty()) return c.motivo;
    std::vector<size_t> indices;
    for (const XML_LOCAL* l : c.piezas) {
      const auto i = indice_planta_.find(l->planta);
      if (i == indice_planta_.end()) return l->name + " no tiene planta";
      if (!l->poligono || l->poligono->vertices.size() < 3) return l->name + Utf8AAnsi(" no tiene polígono");
      indices.push_back(i->second);
    }
    c.planta = indices[0];
    for (size_t i = 1; i < c.piezas.size(); ++i) {
      const XML_LOCAL* l = c.piezas[i];
      if (indices[i] != indices[i - 1] + 1) return l->name + Utf8AAnsi(" no está en la planta siguiente");
      if (!plataforma::MismoContornoPlano(Plano(*l->poligono), Plano(*c.piezas[i - 1]->poligono)))
        return l->name + Utf8AAnsi(" no tiene el contorno de ") + c.piezas[i - 1]->name;
    }
    // As Trazor's texts weigh them: a floor or a ceiling smaller than a double height's
    // pieces leave between outlines that are one does not count.
    for (size_t i = 0; i < c.piezas.size(); ++i)
      for (const XML_CERRAMIENTO* s : SuperficiesDe(c.piezas[i])) {
        const bool suelo = s->subtipo.rfind("Suelo_", 0) == 0, techo = s->subtipo.rfind("Techo_", 0) == 0;
        if ((suelo || techo) && s->poligono && s->poligono->area() < plataforma::SUELO_DESPRECIABLE) continue;
        if (i > 0 && suelo && HomonimoDebajo(s) != c.piezas[i - 1])
          return c.piezas[i]->name + " tiene un suelo propio (" + s->name + ")";
        const XML_LOCAL* encima = s->suphermano ? s->suphermano->local : nullptr;
        if (i + 1 < c.piezas.size() && techo && (s->subtipo != "Techo_Interior" || encima != c.piezas[i + 1]))
          return c.piezas[i]->name + " tiene un techo propio (" + s->name + ")";
      }
    c.sala.piezas = c.piezas;
    c.sala.planta = c.planta;
    c.sala.altura = 0;
    for (size_t i : indices) c.sala.altura += alturas_[i];
    return {};
  }

  // A wall of room c on the sides of its outline: which piece it belongs to and whether
  // it covers the whole side.
  struct EN_LADO {
    const XML_CERRAMIENTO* muro;
    size_t pieza;
    bool entero;  // covers the whole side
  };

  // The sides of room i, with the rooms written as one today (sala_de): "" when each side
  // can be written as one wall or left to its neighbours; por_otra when what keeps it
  // from being written as one is another such room.
  std::string LadosDe(size_t i, const std::map<const XML_LOCAL*, size_t>& sala_de, bool& por_otra) {
    CANDIDATA& c = candidatas_[i];
    const std::vector<LADO_PLANO> lados = plataforma::LadosDeContorno(Plano(*c.piezas[0]->poligono));
    std::vector<std::vector<EN_LADO>> en(lados.size());
    std::vector<std::vector<VENTANA_UNIDA>> ventanas(lados.size());
    if (std::string motivo = MurosSobreLados(c, lados, en, ventanas); !motivo.empty()) return motivo;
    c.sala.lados.assign(lados.size(), {});
    for (size_t k = 0; k < lados.size(); ++k)
      if (std::string motivo = UneLado(i, k, en[k], ventanas[k], sala_de, por_otra); !motivo.empty())
        return motivo;
    return {};
  }

  // Every wall of room c on the sides of its outline (en), and the windows of its exterior
  // walls by side (ventanas): "" when each wall stands wholly on the outline and each
  // window on one side.
  std::string MurosSobreLados(const CANDIDATA& c, const std::vector<LADO_PLANO>& lados,
                              std::vector<std::vector<EN_LADO>>& en,
                              std::vector<std::vector<VENTANA_UNIDA>>& ventanas) {
    for (size_t p = 0; p < c.piezas.size(); ++p)
      for (const XML_CERRAMIENTO* s : SuperficiesDe(c.piezas[p])) {
        if (!EsMuro(s)) continue;
        const auto base = Base(s);
        if (!base) return Utf8AAnsi("el muro ") + s->name + Utf8AAnsi(" no tiene polígono");
        const auto& [a, b] = *base;
        // The sides the wall stands on, and how much of it stands on each.
        std::vector<size_t> suyos;
        double sobre = 0;
        for (size_t k = 0; k < lados.size(); ++k) {
          const auto tramo = plataforma::TramoSobreLado(lados[k], Plano(a), Plano(b));
          if (!tramo) continue;
          suyos.push_back(k);
          sobre += tramo->hasta - tramo->desde;
          en[k].push_back({s, p, tramo->desde < kCerca && tramo->hasta > lados[k].largo - kCerca});
        }
        if (suyos.empty() || std::fabs(sobre - std::hypot(b.x - a.x, b.y - a.y)) > 2 * kCerca)
          return Utf8AAnsi("el muro ") + s->name + Utf8AAnsi(" no está sobre el contorno de ") +
                 c.piezas[0]->name;
        if (s->subtipo != "Muro_Exterior") continue;
        if (std::string motivo = VentanasSobreLados(c, s, lados, suyos, ventanas); !motivo.empty())
          return motivo;
      }
    return {};
  }

  // Each window of exterior wall s on the one of the wall's sides (suyos) it lies within.
  std::string VentanasSobreLados(const CANDIDATA& c, const XML_CERRAMIENTO* s,
                                 const std::vector<LADO_PLANO>& lados, const std::vector<size_t>& suyos,
                                 std::vector<std::vector<VENTANA_UNIDA>>& ventanas) {
    const double cota = plantas_[c.planta]->cota;
    for (const XML_HUECO* h : HuecosDe(s)) {
      const XML_POLYGON* v = h->poligono;
      if (!v || v->vertices.size() < 3)
        return Utf8AAnsi("el hueco ") + h->name + Utf8AAnsi(" no tiene polígono");
      bool puesta = false;
      for (size_t k : suyos) {
        const LADO_PLANO& l = lados[k];
        double desde = 1e300, hasta = -1e300, zmin = 1e300;
        for (const XML_PUNTO* q : v->vertices) {
          desde = std::min(desde, l.ALoLargo(Plano(*q)));
          hasta = std::max(hasta, l.ALoLargo(Plano(*q)));
          zmin = std::min(zmin, q->z);
        }
        if (desde < -kCerca || hasta > l.largo + kCerca) continue;
        ventanas[k].push_back({h, std::max(0.0, l.ALoLargo(Plano(*v->vertices[0]))), zmin - cota});
        puesta = true;
        break;
      }
      if (!puesta)
        return Utf8AAnsi("el hueco ") + h->name + Utf8AAnsi(" pasa por un vértice del contorno de ") +
               c.piezas[0]->name;
    }
    return {};
  }

  // Side k of room i as one wall (c.sala.lados[k]) from the walls on it (en_k): "" when it
  // can be written as one or left to its neighbours.
  std::string UneLado(size_t i, size_t k, const std::vector<EN_LADO>& en_k,
                      std::vector<VENTANA_UNIDA>& ventanas_k,
                      const std::map<const XML_LOCAL*, size_t>& sala_de, bool& por_otra) {
    CANDIDATA& c = candidatas_[i];
    const std::string lado = " en su lado " + std::to_string(k + 1);
    LADO_UNIDO& u = c.sala.lados[k];
    if (en_k.empty()) return Utf8AAnsi("no hay muro") + lado;
    const std::string subtipo = en_k[0].muro->subtipo;
    for (const EN_LADO& e : en_k) {
      u.muros.push_back(e.muro);
      if (e.pieza == 0 && e.entero && !u.muro) u.muro = e.muro;
      if (e.muro->subtipo != subtipo) return Utf8AAnsi("hay muros de distinto tipo") + lado;
    }
    auto misma_composicion = [&] {
      for (const EN_LADO& e : en_k)
        if (e.muro->composicion != en_k[0].muro->composicion) return false;
      return true;
    };
    if (subtipo == "Muro_Exterior" || subtipo == "Muro_Terreno") {
      u.tipo = subtipo == "Muro_Exterior" ? LADO_UNIDO::Tipo::Exterior : LADO_UNIDO::Tipo::Terreno;
      if (!u.muro)
        return c.piezas[0]->name + Utf8AAnsi(" no tiene un muro en todo su lado ") + std::to_string(k + 1);
      if (!misma_composicion()) return Utf8AAnsi("hay muros de distinta composición") + lado;
      u.ventanas = std::move(ventanas_k);
      return {};
    }
    // Interior: to spaces written alone, or to the pieces of one other room written as
    // one over the same storeys, storey by storey.
    size_t solos = 0;
    std::optional<size_t> otra;
    bool alineada = true;
    for (const EN_LADO& e : en_k) {
      const XML_LOCAL* vecino = e.muro->suphermano ? e.muro->suphermano->local : nullptr;
      if (!vecino) return Utf8AAnsi("el muro ") + e.muro->name + Utf8AAnsi(" no tiene gemelo en otro local");
      const auto s = sala_de.find(vecino);
      if (s == sala_de.end()) {
        ++solos;
        continue;
      }
      if (otra && *otra != s->second) alineada = false;
      otra = s->second;
      const CANDIDATA& o = candidatas_[s->second];
      alineada = alineada && s->second != i && o.planta == c.planta && o.piezas.size() == c.piezas.size() &&
                 o.piezas[e.pieza] == vecino;
    }
    if (solos == en_k.size()) {
      u.tipo = LADO_UNIDO::Tipo::Vecinos;
      return {};
    }
    por_otra = solos > 0 || !alineada;
    if (por_otra)
      return Utf8AAnsi("linda") + lado +
             Utf8AAnsi(" con piezas de otra doble altura que no cubren sus plantas");
    u.tipo = LADO_UNIDO::Tipo::Interior;
    u.junto_a = candidatas_[*otra].piezas[0];
    if (!u.muro)
      return c.piezas[0]->name + Utf8AAnsi(" no tiene un muro en todo su lado ") + std::to_string(k + 1);
    if (!misma_composicion()) return Utf8AAnsi("hay muros de distinta composición") + lado;
    return {};
  }

  const XML_PROYECTO& proyecto_;
  const std::vector<XML_PLANTA*>& plantas_;
  const std::vector<double>& alturas_;
  const std::map<const XML_BASE*, std::vector<XML_CERRAMIENTO*>>& superficies_;
  const std::map<const XML_BASE*, std::vector<XML_HUECO*>>& huecos_;
  const DOBLES_ALTURAS_PROYECTO dobles_;
  std::map<const XML_PLANTA*, size_t> indice_planta_;
  std::vector<CANDIDATA> candidatas_;
};

}  // namespace

const SALA_UNIDA* DOBLES_ALTURAS_HU::sala(const XML_LOCAL* local) const {
  const auto it = sala_de_pieza.find(local);
  return it == sala_de_pieza.end() ? nullptr : &salas[it->second];
}

const XML_LOCAL* DOBLES_ALTURAS_HU::escrito(const XML_LOCAL* local) const {
  const SALA_UNIDA* s = sala(local);
  return s ? s->piezas.front() : local;
}

DOBLES_ALTURAS_HU DecideDoblesAlturasHU(
    const XML_PROYECTO& proyecto, const std::vector<XML_PLANTA*>& plantas, const std::vector<double>& alturas,
    const std::map<const XML_BASE*, std::vector<XML_CERRAMIENTO*>>& superficies,
    const std::map<const XML_BASE*, std::vector<XML_HUECO*>>& huecos) {
  return DECISION(proyecto, plantas, alturas, superficies, huecos).Decide();
}
