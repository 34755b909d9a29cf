/*
 * Decides which stacks of spaces on consecutive storeys form one double-height room written as a
 * single space, and why the others cannot. DecideDoblesAlturas runs DECISION once over all
 * storeys. DECISION pairs each space with the one space below it that its inactive interior floors
 * point to, chains those pairs upward into CADENA rooms, and rejects rooms whose lower pieces have
 * a roof of their own or whose walls leave the lowest outline. plataforma::DecideCaidas then drops
 * rooms whose sides mix wall kinds. Standing rooms become DOBLE_ALTURA_CTE with sides, walls and
 * windows; the rest, together with the refused pairs, become DOBLE_ALTURA_NO_UNIDA_CTE, which
 * AvisoDoblesAlturasNoUnidas turns into warning lines.
 */
#include "dobles_alturas_cte.h"

#include "polilinea_dxf.h"

#include "reglas/lados_plano.h"
#include "reglas/regla_dobles_alturas.h"
#include "os/nombres_bloques.h"
#include "os/texto.h"

#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using plataforma::LADO_PLANO;
using plataforma::PUNTO_PLANO;
// A window may overrun either end of a side by this much and still be placed on it.
constexpr double TOLERANCIA = plataforma::TOLERANCIA_LADO;

bool EsSuelo(unsigned char tipo) {
  return tipo == TIPO_SUELO_EXTERIOR || tipo == TIPO_SUELO_TERRENO || tipo == TIPO_SUELO_INTERIOR;
}

// Storeys are numbered from 1 in messages: index 0 prints "PLANTA 1".
std::string Planta(size_t i) { return "PLANTA " + plataforma::FormateaEntero(static_cast<long long>(i + 1)); }

// A room of pieces one over the other as found, before its walls are weighed.
struct CADENA {
  // From the lowest storey up, one piece per consecutive storey. A refused pair may hold only its
  // upper piece.
  std::vector<ESPACIO*> piezas;
  // The index, in the storey list, of the lowest piece's storey.
  size_t planta = 0;
  // The first non-empty `espacioVecino` among the inactive interior floors of the second piece;
  // empty when none has one.
  std::string nombreDibujado;
  // The summed absolute area of the inactive interior floors of every piece above the lowest.
  double sueloDeMas = 0;
  std::string motivo;             // why it is no room of one SPACE; "" while it may be
  std::vector<LADO_PLANO> lados;  // of the lowest piece's outline
  // Per side, the walls on it with their piece's position in the room.
  std::vector<std::vector<std::pair<size_t, CERRAMIENTO*>>> muros;
  std::vector<std::vector<VENTANA_LADO_CTE>> ventanas;
};

class DECISION {
 public:
  // Indexes every space by storey and position, and every floor and wall by its owning space, so
  // that `hermano` links can be resolved to spaces. The storey list is held by reference and must
  // outlive the object.
  explicit DECISION(const std::vector<PLANTA*>& plantas) : plantas_(plantas) {
    for (size_t i = 0; i < plantas.size(); ++i)
      for (size_t j = 0; j < plantas[i]->espacios.size(); ++j) {
        ESPACIO* e = plantas[i]->espacios[j];
        plantaDe_[e] = i;
        posicionDe_[e] = j;
        for (FORJADO* f : e->forjados) deForjado_[f] = e;
        for (CERRAMIENTO* c : e->cerramientos) deMuro_[c] = e;
      }
  }

  // What DOBLES_ALTURAS_CTE holds.
  struct PARTES {
    std::vector<std::unique_ptr<DOBLE_ALTURA_CTE>> unidas;
    std::vector<DOBLE_ALTURA_NO_UNIDA_CTE> noUnidas;
    std::map<const ESPACIO*, const DOBLE_ALTURA_CTE*> deEspacio;
  };

  // The order is needed. Pairs must exist before chains. Each chain's own checks fill `motivo`
  // before its sides are weighed, and a room already refused is not split by sides. DecideCaidas
  // comes last because a side's class (Clase) depends on whether the neighbouring room still
  // stands.
  PARTES Decide() {
    BuscaPares();
    FormaCadenas();
    for (CADENA& c : cadenas_) {
      CompruebaForjados(c);
      if (c.motivo.empty()) RepartePorLados(c);
    }
    plataforma::DecideCaidas(
        cadenas_.size(), [this](size_t k) { return cadenas_[k].motivo.empty(); },
        [this](size_t k, bool& porOtra) { return MotivoLados(k, porOtra); },
        [this](size_t k, std::string motivo) { cadenas_[k].motivo = std::move(motivo); });
    return Resultado();
  }

 private:
  // Each space over a namesake below (its inactive interior floor), and whether it fits
  // as an upper piece of it.
  void BuscaPares() {
    // Starts at index 1 because the lowest storey has nothing below it.
    for (size_t i = 1; i < plantas_.size(); ++i)
      for (ESPACIO* e : plantas_[i]->espacios) {
        std::set<ESPACIO*> debajo;
        bool desconocido = false, propio = false;
        double area = 0;
        std::string dibujado;
        for (const FORJADO* f : e->forjados) {
          if (!EsSuelo(f->tipo)) continue;
          // Any other floor that is not a negligible sliver gives the space floor of its own; a
          // floor with no polygon counts as not negligible.
          if (f->tipo != TIPO_SUELO_INTERIOR || f->activo) {
            propio = propio || !f->poligono ||
                     std::fabs(AreaPolilinea(f->poligono)) >= plataforma::SUELO_DESPRECIABLE;
            continue;
          }
          if (f->poligono) area += std::fabs(AreaPolilinea(f->poligono));
          if (dibujado.empty()) dibujado = f->espacioVecino;
          const auto it = f->hermano ? deForjado_.find(f->hermano) : deForjado_.end();
          // A floor whose sibling is unknown, or belongs to a space not exactly one storey down,
          // spoils the pairing even when the other floors agree on one space.
          if (it == deForjado_.end() || plantaDe_[it->second] + 1 != i) desconocido = true;
          else debajo.insert(it->second);
        }
        // A space with no inactive interior floor is no upper piece and is skipped without a
        // reason.
        if (debajo.empty() && !desconocido) continue;
        ESPACIO* b = debajo.size() == 1 ? *debajo.begin() : nullptr;
        std::string motivo;
        // The first failing check gives the reason. Spaces are visited storey by storey in list
        // order, so when two spaces sit over the same lower one, the first keeps it and the second
        // is refused.
        if (!b || desconocido)
          motivo = "SU PIEZA DE LA " + Planta(i) + " NO ESTA SOBRE UNA SOLA PIEZA DE LA PLANTA DE DEBAJO";
        else if (propio)
          motivo =
              "SU PIEZA DE LA " + Planta(i) +
              " NO ESTA ENTERA SOBRE LA DE DEBAJO: TIENE SUELO PROPIO (EXTERIOR, SOBRE EL TERRENO O SOBRE "
              "OTRO ESPACIO)";
        else if (!plataforma::MismoContornoPlano(VerticesPlano(e->contorno), VerticesPlano(b->contorno)))
          motivo = "SUS PIEZAS DE LAS PLANTAS " + plataforma::FormateaEntero(static_cast<long long>(i)) +
                   " Y " + plataforma::FormateaEntero(static_cast<long long>(i + 1)) +
                   " NO TIENEN EL MISMO CONTORNO";
        else if (arriba_.count(b))
          motivo = "SU PIEZA DE LA " + Planta(i - 1) + " TIENE MAS DE UNA PIEZA ENCIMA";
        if (motivo.empty()) {
          arriba_[b] = e;
          debajo_[e] = b;
          dibujado_[e] = dibujado;
          sueloDeMas_[e] = area;
          continue;
        }
        // A refused pair keeps both pieces whenever exactly one space lies below (even when an
        // unknown floor spoils it), otherwise only the upper piece. Its storey is that of its
        // lowest kept piece.
        CADENA par;
        par.piezas = {b ? b : e, e};
        if (!b) par.piezas = {e};
        par.planta = b ? i - 1 : i;
        par.nombreDibujado = dibujado;
        par.sueloDeMas = area;
        par.motivo = motivo;
        pares_.push_back(par);
      }
  }

  void FormaCadenas() {
    for (size_t i = 0; i < plantas_.size(); ++i)
      for (ESPACIO* e : plantas_[i]->espacios) {
        // A chain starts only at a space that has one above and none below, so each chain is built
        // once, from its bottom.
        if (debajo_.count(e) || !arriba_.count(e)) continue;
        CADENA c;
        c.planta = i;
        for (ESPACIO* p = e; p; p = arriba_.count(p) ? arriba_[p] : nullptr) {
          c.piezas.push_back(p);
          if (p != e) c.sueloDeMas += sueloDeMas_[p];
        }
        // The second piece always exists, since the bottom has one above; its recorded name stands
        // for the room.
        c.nombreDibujado = dibujado_[c.piezas[1]];
        for (size_t s = 0; s < c.piezas.size(); ++s) cadenaDe_[c.piezas[s]] = cadenas_.size();
        cadenas_.push_back(std::move(c));
      }
  }

  // No piece but the top one has a roof or a ceiling of its own (one smaller than
  // plataforma::SUELO_DESPRECIABLE is none, as Vorlant's file for the unified tool weighs it).
  void CompruebaForjados(CADENA& c) {
    // The top piece is left out, since only it may close the room. Stops at the first reason
    // found.
    for (size_t s = 0; s + 1 < c.piezas.size() && c.motivo.empty(); ++s)
      for (const FORJADO* f : c.piezas[s]->forjados)
        if ((f->tipo == TIPO_TECHO_EXTERIOR || f->tipo == TIPO_TECHO_TERRENO ||
             (f->tipo == TIPO_TECHO_INTERIOR && f->activo)) &&
            (!f->poligono || std::fabs(AreaPolilinea(f->poligono)) >= plataforma::SUELO_DESPRECIABLE)) {
          c.motivo = "SU PIEZA DE LA " + Planta(c.planta + s) + " TIENE CUBIERTA O TECHO PROPIO";
          break;
        }
  }

  // The walls of every piece by the sides of the lowest piece's outline they stand on, and
  // the windows of each by the side that holds it whole.
  void RepartePorLados(CADENA& c) {
    c.lados = plataforma::LadosDeContorno(VerticesPlano(c.piezas.front()->contorno));
    c.muros.assign(c.lados.size(), {});
    c.ventanas.assign(c.lados.size(), {});
    for (size_t s = 0; s < c.piezas.size() && c.motivo.empty(); ++s) {
      ESPACIO* pieza = c.piezas[s];
      for (CERRAMIENTO* m : pieza->cerramientos) {
        if (!m->linea) continue;
        const PUNTO_PLANO a{m->linea->getCoords(0).x, m->linea->getCoords(0).y};
        const PUNTO_PLANO b{m->linea->getCoords(1).x, m->linea->getCoords(1).y};
        std::vector<size_t> suyos;
        // A wall that TramoSobreLado places on several sides is listed under each of them.
        for (size_t k = 0; k < c.lados.size(); ++k)
          if (plataforma::TramoSobreLado(c.lados[k], a, b)) suyos.push_back(k);
        if (suyos.empty()) {
          c.motivo = "UN MURO DE SU PIEZA DE LA " + Planta(c.planta + s) +
                     " NO ESTA SOBRE EL CONTORNO DE LA PIEZA MAS BAJA";
          return;
        }
        for (size_t k : suyos) c.muros[k].push_back({s, m});
        // Only exterior walls with a polygon place windows. Openings on other walls are left out
        // of `ventanas`.
        if (m->tipo != TIPO_MURO_EXTERIOR || !m->poligono || m->poligono->getNumVertices() < 1) continue;
        for (HUECO* h : pieza->huecos) {
          if (h->cerramiento != m || !h->poligono || h->poligono->getNumVertices() < 3) continue;
          // Along the wall from its start, as the text places a window on its own wall.
          const double* vx = h->poligono->getXCoords();
          // Worked example: a wall polygon starting at x 10 and a window at x 11.2 to 12.4 give x
          // = 1.2 and ancho = 1.2. If the wall starts 2 along a 5 m side, enLado = 3.2 and the
          // window ends at 4.4 ≤ 5, so it goes to that side.
          const double x = std::fabs(m->poligono->getXCoords()[0] - vx[0]);
          const double ancho = std::fabs(vx[1] - vx[0]);
          bool puesta = false;
          for (size_t k : suyos) {
            const double enLado = c.lados[k].ALoLargo(a) + x;
            if (enLado < -TOLERANCIA || enLado + ancho > c.lados[k].largo + TOLERANCIA) continue;
            // A start slightly before the side, within tolerance, is clamped to 0.
            c.ventanas[k].push_back({h, std::max(0.0, enLado)});
            puesta = true;
            break;
          }
          // The window fits on none of the wall's sides, so it straddles a vertex of the lowest
          // outline.
          if (!puesta) {
            c.motivo = "UNA VENTANA DE SU PIEZA DE LA " + Planta(c.planta + s) +
                       " CRUZA UN VERTICE DEL CONTORNO DE LA PIEZA MAS BAJA";
            return;
          }
        }
      }
    }
  }

  // A side's kind of wall: exterior, against the ground, interior to a space written one
  // storey high, interior to another room of one SPACE; or none of these.
  struct CLASE {
    LADO_CTE tipo = LADO_CTE::EXTERIOR;
    long otra = -1;  // DOBLE: the other room
    bool valida = true;
    bool operator==(const CLASE& o) const { return tipo == o.tipo && otra == o.otra && valida == o.valida; }
  };
  // Exterior and ground walls are classed by their type alone. Any other wall is VECINOS, and
  // invalid unless it is interior with a sibling in a known space. Beside a space in no standing
  // room, the wall is a plain valid interior one. Beside a standing room it is DOBLE, valid only
  // when that room is a different room starting on the same storey with as many pieces, and the
  // sibling belongs to the piece at the same position. Because `motivo` changes during
  // DecideCaidas, the class can change between calls.
  CLASE Clase(size_t cadena, size_t pieza, const CERRAMIENTO* m) const {
    CLASE r;
    if (m->tipo == TIPO_MURO_EXTERIOR) return r;
    if (m->tipo == TIPO_MURO_TERRENO) {
      r.tipo = LADO_CTE::TERRENO;
      return r;
    }
    r.tipo = LADO_CTE::VECINOS;
    const auto vecino = m->hermano ? deMuro_.find(m->hermano) : deMuro_.end();
    if (m->tipo != TIPO_MURO_INTERIOR || vecino == deMuro_.end()) {
      r.valida = false;
      return r;
    }
    const auto otra = cadenaDe_.find(vecino->second);
    if (otra == cadenaDe_.end() || !cadenas_[otra->second].motivo.empty()) return r;
    const CADENA& o = cadenas_[otra->second];
    const CADENA& c = cadenas_[cadena];
    r.tipo = LADO_CTE::DOBLE;
    r.otra = static_cast<long>(otra->second);
    r.valida = otra->second != cadena && o.planta == c.planta && o.piezas.size() == c.piezas.size() &&
               o.piezas[pieza] == vecino->second;
    return r;
  }

  // Why the room's walls keep it from being one SPACE while the rooms still standing
  // stand; "" when they do not. `porOtra`: only another standing room keeps it (every
  // wall of the failing side is interior, beside a room written alone or another room).
  std::string MotivoLados(size_t k, bool& porOtra) const {
    const CADENA& c = cadenas_[k];
    for (size_t l = 0; l < c.muros.size(); ++l) {
      std::vector<CLASE> clases;
      for (const auto& [pieza, m] : c.muros[l]) clases.push_back(Clase(k, pieza, m));
      // A side passes only when every wall on it, across all pieces, has one and the same valid
      // class. A side with no walls fails.
      const bool una =
          std::all_of(clases.begin(), clases.end(), [&](const CLASE& x) { return x == clases[0]; });
      if (!clases.empty() && una && clases[0].valida) continue;
      porOtra = std::any_of(clases.begin(), clases.end(),
                            [](const CLASE& x) { return x.tipo == LADO_CTE::DOBLE; }) &&
                std::all_of(clases.begin(), clases.end(), [](const CLASE& x) {
                  return x.tipo == LADO_CTE::DOBLE || (x.tipo == LADO_CTE::VECINOS && x.valida);
                });
      const LADO_PLANO& lado = c.lados[l];
      // Sides are numbered from 1 (V1) and printed with their endpoints to three decimals.
      return "SU LADO V" + plataforma::FormateaEntero(static_cast<long long>(l + 1)) + ", DE (" +
             plataforma::FormateaReal3(lado.a.x) + ", " + plataforma::FormateaReal3(lado.a.y) + ") A (" +
             plataforma::FormateaReal3(lado.b.x) + ", " + plataforma::FormateaReal3(lado.b.y) +
             "), NO ES EN TODAS SUS PLANTAS EXTERIOR, CONTRA EL TERRENO O INTERIOR A ESPACIOS DE UNA PLANTA "
             "(O A "
             "OTRA DOBLE ALTURA DE SUS MISMAS PLANTAS)";
    }
    return std::string();
  }

  // The room's SPACE name: as drawn when no other space bears it or a namesake of it.
  std::string Nombre(const CADENA& c) const {
    // The drawn name gives way to the lowest piece's name when a space outside the room bears it,
    // or bears it followed by "[[".
    const std::string& d = c.nombreDibujado;
    if (d.empty()) return c.piezas.front()->nombre;
    for (const PLANTA* p : plantas_)
      for (const ESPACIO* e : p->espacios) {
        if (std::find(c.piezas.begin(), c.piezas.end(), e) != c.piezas.end()) continue;
        if (e->nombre == d || e->nombre.rfind(d + "[[", 0) == 0) return c.piezas.front()->nombre;
      }
    return d;
  }

  // Standing rooms are all created first, so that `unida` holds every room before sides link to
  // neighbours. A room's height is the sum of its storeys' heights; for example, pieces on two
  // storeys of 3.0 each give 6.0.
  PARTES Resultado() {
    PARTES r;
    std::map<size_t, DOBLE_ALTURA_CTE*> unida;
    for (size_t k = 0; k < cadenas_.size(); ++k) {
      const CADENA& c = cadenas_[k];
      if (!c.motivo.empty()) continue;
      auto d = std::make_unique<DOBLE_ALTURA_CTE>();
      d->piezas = c.piezas;
      d->planta = c.planta;
      for (size_t s = 0; s < c.piezas.size(); ++s) d->altura += plantas_[c.planta + s]->altura;
      d->nombre = Nombre(c);
      unida[k] = d.get();
      for (ESPACIO* e : c.piezas) r.deEspacio[e] = d.get();
      r.unidas.push_back(std::move(d));
    }
    for (const auto& [k, d] : unida) {
      const CADENA& c = cadenas_[k];
      for (size_t l = 0; l < c.muros.size(); ++l) {
        LADO_DOBLE_CTE lado;
        // The first wall's class stands for the whole side, since MotivoLados passes a side only
        // when all its walls share one valid class.
        const auto& [pieza, m] = c.muros[l].front();
        const CLASE clase = Clase(k, pieza, m);
        lado.tipo = clase.tipo;
        // A DOBLE class names only a room whose `motivo` is empty, which is therefore in `unida`.
        if (clase.otra >= 0) lado.vecino = unida.at(static_cast<size_t>(clase.otra));
        for (const auto& pm : c.muros[l]) lado.muros.push_back(pm.second);
        lado.ventanas = c.ventanas[l];
        d->lados.push_back(std::move(lado));
      }
    }
    std::vector<const CADENA*> fallidas;
    for (const CADENA& c : cadenas_)
      if (!c.motivo.empty()) fallidas.push_back(&c);
    for (const CADENA& c : pares_) fallidas.push_back(&c);
    // Ordered by the storey and list position of the lowest piece. Being stable, ties keep failed
    // chains before refused pairs.
    std::stable_sort(fallidas.begin(), fallidas.end(), [this](const CADENA* a, const CADENA* b) {
      return std::make_pair(a->planta, posicionDe_.at(a->piezas.front())) <
             std::make_pair(b->planta, posicionDe_.at(b->piezas.front()));
    });
    for (const CADENA* c : fallidas)
      r.noUnidas.push_back({c->piezas, c->planta, c->nombreDibujado, c->motivo, c->sueloDeMas});
    return r;
  }

  const std::vector<PLANTA*>& plantas_;
  std::map<const ESPACIO*, size_t> plantaDe_, posicionDe_;
  std::map<const FORJADO*, ESPACIO*> deForjado_;
  std::map<const CERRAMIENTO*, ESPACIO*> deMuro_;
  std::map<ESPACIO*, ESPACIO*> arriba_, debajo_;
  std::map<ESPACIO*, std::string> dibujado_;
  std::map<ESPACIO*, double> sueloDeMas_;
  std::vector<CADENA> cadenas_;
  std::map<const ESPACIO*, size_t> cadenaDe_;
  std::vector<CADENA> pares_;  // pieces over a namesake that do not fit as an upper piece
};

}  // namespace

DOBLES_ALTURAS_CTE DecideDoblesAlturas(const std::vector<PLANTA*>& plantas) {
  DECISION::PARTES partes = DECISION(plantas).Decide();
  DOBLES_ALTURAS_CTE r;
  r.unidas_ = std::move(partes.unidas);
  r.noUnidas_ = std::move(partes.noUnidas);
  r.deEspacio_ = std::move(partes.deEspacio);
  return r;
}

// Empty when every room was joined. Otherwise one heading line with the count and the summed extra
// floor, then one line per unjoined room with storeys numbered from 1 and their elevations; a
// storey index past the list prints "?".
std::vector<std::string> AvisoDoblesAlturasNoUnidas(const DOBLES_ALTURAS_CTE& dobles,
                                                    const std::vector<PLANTA*>& plantas) {
  std::vector<std::string> lineas;
  const std::vector<DOBLE_ALTURA_NO_UNIDA_CTE>& no = dobles.NoUnidas();
  if (no.empty()) return lineas;
  double total = 0;
  for (const DOBLE_ALTURA_NO_UNIDA_CTE& d : no) total += d.sueloDeMas;
  const bool una = no.size() == 1;
  lineas.push_back("AVISO: " + plataforma::FormateaEntero(static_cast<long long>(no.size())) +
                   (una ? " ESPACIO DE DOBLE ALTURA NO CABE" : " ESPACIOS DE DOBLE ALTURA NO CABEN") +
                   " EN UN SOLO ESPACIO DE LOS TEXTOS LIDER Y CE3: SE ESCRIBE" + (una ? "" : "N") +
                   " CON UN ESPACIO POR PLANTA, Y LA HERRAMIENTA UNIFICADA CUENTA " +
                   plataforma::FormateaReal2(total) + " m2 DE SUELO DE MAS");
  for (const DOBLE_ALTURA_NO_UNIDA_CTE& d : no) {
    const size_t ultima = d.planta + d.piezas.size() - 1;
    const auto cota = [&](size_t i) {
      return i < plantas.size() ? plataforma::FormateaReal3(plantas[i]->cota) : std::string("?");
    };
    lineas.push_back("  ESPACIO " + plataforma::NombreVisible(d.nombre) + " DE LAS PLANTAS " +
                     plataforma::FormateaEntero(static_cast<long long>(d.planta + 1)) + " A " +
                     plataforma::FormateaEntero(static_cast<long long>(ultima + 1)) + " (COTAS " +
                     cota(d.planta) + " A " + cota(ultima) + "): " + d.motivo + "; SU SUELO CUENTA " +
                     plataforma::FormateaReal2(d.sueloDeMas) + " m2 DE MAS");
  }
  return lineas;
}
