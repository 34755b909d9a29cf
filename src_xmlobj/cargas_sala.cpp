/*
 * Labels each space's load lines by the double-height record. RotuloPropio builds once the label
 * that the space class gives each of the eight load keys. PiezaDeCargas walks down the joined
 * pairs from an upper piece with no floor of its own to the lowest piece of its room.
 * RotulaCargasDeSalas puts either that piece's name or the class's plain label on each load line.
 * RegistraDoblesAlturasYCargas writes the record first and then rebuilds the double heights from
 * the project, so the labels follow the record just written.
 */
#include "cargas_sala.h"

#include <array>
#include <set>

#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"

namespace {

constexpr std::array<const char*, 8> CARGAS = {"m2_per",     "w_per",       "distri_ocu",  "ilu_wm2",
                                               "distri_ilu", "equ_sen_wm2", "equ_lat_wm2", "distri_equ"};

// The label a space's class gives each load.
const std::string& RotuloPropio(const char* clave) {
  // Built on the first call from a default-constructed space, so the labels are the class's own
  // and never ones changed on a project's spaces; a key with no variable, or with no second label,
  // falls back to the key itself.
  static const std::array<std::string, CARGAS.size()> rotulos = [] {
    std::array<std::string, CARGAS.size()> r;
    const XML_LOCAL modelo;
    for (size_t k = 0; k < CARGAS.size(); ++k) {
      const XML_VBLE* v = modelo.buscar_variable(CARGAS[k], 0);
      r[k] = v && v->etiquetas.size() > 1 ? v->etiquetas[1] : std::string(CARGAS[k]);
    }
    return r;
  }();
  for (size_t k = 0; k < CARGAS.size(); ++k)
    if (std::string_view(CARGAS[k]) == clave) return rotulos[k];
  // An unknown key gets a static empty string, so the returned reference stays valid.
  static const std::string ninguno;
  return ninguno;
}

}  // namespace

bool EsCargaDeLocal(const std::string& clave) {
  for (const char* c : CARGAS)
    if (clave == c) return true;
  return false;
}

XML_LOCAL* PiezaDeCargas(const DOBLES_ALTURAS_PROYECTO& dobles, const XML_LOCAL& local) {
  const auto alta = dobles.altas.find(&local);
  // Only an upper piece whose own floor came out as 0 takes its room's loads; a space that is no
  // upper piece, or that keeps a floor of its own, gets null.
  if (alta == dobles.altas.end() || alta->second > 0.0) return nullptr;
  // Down the room, pair by pair, to the piece that stands over none of it.
  const XML_LOCAL* pieza = &local;
  // A piece already reached is never followed again, so pairs that lead back to a seen piece
  // cannot keep the loop running forever.
  std::set<const XML_LOCAL*> vistas{pieza};
  for (bool baja = true; baja;) {
    baja = false;
    for (const PAR_DOBLE_ALTURA& p : dobles.pares)
      if (p.arriba == pieza && p.una() && vistas.insert(p.abajo).second) {
        pieza = p.abajo;
        baja = true;
        break;
      }
  }
  // Still `local` means no joined pair led down from it.
  return pieza == &local ? nullptr : const_cast<XML_LOCAL*>(pieza);
}

void RotulaCargasDeSalas(XML_PROYECTO& proyecto, const DOBLES_ALTURAS_PROYECTO& dobles, bool todos) {
  auto rotula = [&](XML_LOCAL& l) {
    const XML_LOCAL* sala = PiezaDeCargas(dobles, l);
    for (const char* clave : CARGAS) {
      const std::string& propio = RotuloPropio(clave);
      // Writing the plain label as well clears the "(doble altura…)" suffix from a piece that is
      // no longer joined.
      l.cambiar_etiqueta(clave, 1, sala ? propio + " (doble altura: se toma de " + sala->name + ")" : propio);
    }
  };
  if (!todos) {
    for (const PAR_DOBLE_ALTURA& p : dobles.pares) rotula(const_cast<XML_LOCAL&>(*p.arriba));
    return;
  }
  for (XML_BASE* o : proyecto.objetos)
    if (auto* l = dynamic_cast<XML_LOCAL*>(o)) rotula(*l);
}

size_t RegistraDoblesAlturasYCargas(XML_PROYECTO& proyecto, bool todos) {
  // The count comes from RegistraDoblesAlturas, which counted before it wrote the record; the
  // project is read again so the labels see the new record.
  const size_t sin = RegistraDoblesAlturas(proyecto);
  RotulaCargasDeSalas(proyecto, DoblesAlturasDeProyecto(proyecto), todos);
  return sin;
}
