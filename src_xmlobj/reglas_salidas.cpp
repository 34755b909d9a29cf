#include "reglas_salidas.h"

#include <algorithm>
#include <map>
#include <set>

#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "doble_altura.h"
#include "os/nombres_bloques.h"
#include "reglas/construcciones_defecto.h"

double AnchoVoladizo(const XML_HUECO& h) {
  if (h.OVERHANG_W > 0) return h.OVERHANG_W;
  return (h.poligono ? h.poligono->longitud_base() : 0.0) + 2 * h.OVERHANG_A;
}

double AnchoPuestoEnMarco(const XML_MARCO* marco) {
  return marco && marco->usuario != 0 && marco->FRAME_WIDTH > 0 ? marco->FRAME_WIDTH : 0.0;
}

HUECO_POR_DEFECTO HuecoPorDefecto(const XML_GESTOR& proyecto) {
  HUECO_POR_DEFECTO d;
  std::vector<XML_BASE*> composiciones;
  proyecto.objetos_de_tipo("COMPOSICION_HUECO", composiciones);
  for (const XML_BASE* e : composiciones) {
    const auto* c = dynamic_cast<const XML_COMPOSICION_HUECO*>(e);
    if (!c || c->name != d.composicion || !c->VIDRIO || !c->MARCO) continue;
    d.vidrio = c->VIDRIO->name;
    d.u_vidrio = c->VIDRIO->GLASS_CONDUCTANCE;
    d.factor_solar = c->VIDRIO->SHADING_COEF;
    d.porcentaje_marco = c->PORCENTAGE;
    d.u_marco = c->MARCO->FRAME_CONDUCT;
    d.absortividad_marco = c->MARCO->FRAME_ABS;
    d.infiltracion = c->INF_COEF;
    d.propia = c;
    break;
  }
  return d;
}

std::string SubtipoEscrito(const XML_CERRAMIENTO& c, bool con_huecos) {
  return c.subtipo == "Muro_Terreno" && con_huecos ? std::string("Muro_Exterior") : c.subtipo;
}

bool CapaPorResistencia(const XML_CAPAMATERIAL& capa) { return capa.TYPE != "PROPERTIES"; }

const XML_COMPOSICION_CERRAMIENTO* ComposicionDelPar(const XML_CERRAMIENTO& primera,
                                                     const XML_CERRAMIENTO& segunda) {
  if (!primera.composicion || !segunda.composicion)
    return primera.composicion ? primera.composicion : segunda.composicion;
  const bool suelo_primera = primera.subtipo.rfind("Suelo", 0) == 0;
  const bool suelo_segunda = segunda.subtipo.rfind("Suelo", 0) == 0;
  return suelo_segunda && !suelo_primera ? segunda.composicion : primera.composicion;
}

bool MismasCapas(const XML_COMPOSICION_CERRAMIENTO& a, const XML_COMPOSICION_CERRAMIENTO& b) {
  if (&a == &b) return true;
  std::vector<std::pair<std::string, double>> ca, cb;
  for (const XML_CAPAMATERIAL* c : a.capas)
    if (c) ca.emplace_back(c->name, c->THICKNESS);
  for (const XML_CAPAMATERIAL* c : b.capas)
    if (c) cb.emplace_back(c->name, c->THICKNESS);
  return ca == cb;
}

std::string AvisoComposicionDelGemelo(const XML_CERRAMIENTO& cara, const XML_CERRAMIENTO& guia, bool idf) {
  const std::string propia = cara.composicion ? cara.composicion->name : std::string();
  const std::string suya = guia.composicion ? guia.composicion->name : std::string();
  return Utf8AAnsi("El cerramiento ") + cara.name + Utf8AAnsi(" se escribe con la composición ") + suya +
         Utf8AAnsi(" de su gemelo ") + guia.name +
         Utf8AAnsi(idf ? ", al revés, y no con la suya, " : " y no con la suya, ") + propia +
         Utf8AAnsi(
             idf ? ": EnergyPlus da las mismas capas a las dos caras de un cerramiento interior"
                 : ": la Herramienta Unificada escribe un cerramiento interior una sola vez, con las capas "
                   "del suelo");
}

namespace {

// How many elements of each kind take their kind's default construction, as both exports
// write them: an element between two rooms once (by its floor, or its first wall), and
// only when neither face has a composition; a slab open between a double height's pieces
// takes none.
std::string NotaDefectos(const std::vector<XML_BASE*>& cerramientos,
                         const std::set<const XML_CERRAMIENTO*>& con_huecos,
                         const DOBLES_ALTURAS_PROYECTO& dobles) {
  std::map<std::string, int> cuantos;
  std::set<const XML_CERRAMIENTO*> contados;
  for (const XML_BASE* e : cerramientos) {
    const auto* c = dynamic_cast<const XML_CERRAMIENTO*>(e);
    if (!c || c->composicion || !c->local || contados.count(c)) continue;
    const XML_CERRAMIENTO* otra = c->suphermano && c->suphermano != c ? c->suphermano : nullptr;
    if (otra && otra->composicion) continue;
    if (dobles.Debajo(c) || (otra && dobles.Debajo(otra))) continue;
    // Of a floor and its ceiling, the floor; of two walls, the first.
    const XML_CERRAMIENTO* cuenta = c;
    if (otra && otra->subtipo.rfind("Suelo", 0) == 0 && c->subtipo.rfind("Suelo", 0) != 0) cuenta = otra;
    contados.insert(c);
    if (otra) contados.insert(otra);
    ++cuantos[SubtipoEscrito(*cuenta, con_huecos.count(cuenta) > 0)];
  }
  std::string partes;
  for (const plataforma::DEFECTO_DE_TIPO& d : plataforma::DefectosDeTipos()) {
    const auto n = cuantos.find(d.subtipo);
    if (n == cuantos.end()) continue;
    partes += (partes.empty() ? "" : "; ") + std::to_string(n->second) + " " + d.elementos + " (\"" +
              d.construccion->nombre + "\")";
  }
  if (partes.empty()) return std::string();
  return Utf8AAnsi(
      "Sin composición propia, estos cerramientos llevan la construcción por defecto de su tipo en "
      "los archivos de la Herramienta Unificada y de EnergyPlus: " +
      partes);
}

// A note per room kept a room per storey that might be one room, with its storeys by level,
// the floor at stake and how to make it one room.
std::vector<std::string> NotasDoblesAlturas(const DOBLES_ALTURAS_PROYECTO& dobles) {
  std::vector<std::string> notas;
  const auto numero = [](size_t k) { return plataforma::FormateaEntero(static_cast<long long>(k + 1)); };
  for (const DICHO_DOBLE_ALTURA& d : DichosDobleAltura(dobles))
    notas.push_back(
        Utf8AAnsi("Los locales ") + PiezasDichoDobleAltura(d) + Utf8AAnsi(" de las plantas ") +
        numero(d.base) + " a " + numero(d.hasta) +
        (d.base < d.desde ? " (de la " + numero(d.base) + " a la " + numero(d.desde) + " un solo local)"
                          : std::string()) +
        Utf8AAnsi(" se escriben como un local por planta, cada uno con su suelo, y podrían ser un "
                  "solo local de doble altura (") +
        FormateaReal2(d.suelo) + Utf8AAnsi(" m2 que una doble altura contaría una sola vez). ") +
        ConsejoDobleAltura());
  return notas;
}

}  // namespace

std::vector<std::string> NotasDeLasSalidas(const XML_PROYECTO& proyecto) {
  std::vector<std::string> notas;
  std::vector<XML_BASE*> huecos, muros, capas;
  proyecto.objetos_de_tipo("HUECO", huecos);
  std::set<const XML_CERRAMIENTO*> con_huecos;
  for (const XML_BASE* e : huecos)
    if (const auto* h = dynamic_cast<const XML_HUECO*>(e); h && h->cerramiento)
      con_huecos.insert(h->cerramiento);
  proyecto.objetos_de_tipo("CERRAMIENTO", muros);
  for (const XML_BASE* e : muros)
    if (const auto* c = dynamic_cast<const XML_CERRAMIENTO*>(e);
        c && SubtipoEscrito(*c, con_huecos.count(c) > 0) != c->subtipo)
      notas.push_back(Utf8AAnsi("El cerramiento ") + c->name +
                      Utf8AAnsi(" es un muro en contacto con el terreno con huecos: se escribe como muro "
                                "exterior, con sus huecos"));
  proyecto.objetos_de_tipo("CAPA_MATERIAL", capas);
  for (const XML_BASE* e : capas)
    if (const auto* c = dynamic_cast<const XML_CAPAMATERIAL*>(e);
        c && !CapaPorResistencia(*c) && c->RESISTANCE > 0 && c->tipo_definicion_eplus != "resistencia" &&
        c->tipo_definicion_eplus != "camara_aire")
      notas.push_back(Utf8AAnsi("El material ") + c->name +
                      Utf8AAnsi(" se define por su espesor y su conductividad: su resistencia (") +
                      FormateaReal3(c->RESISTANCE) + Utf8AAnsi(" m2K/W) no se usa"));
  // The rooms kept a room per storey, each with its floor, that might be one room; from
  // the lowest storey of the room their lowest piece belongs to, when that piece is the
  // top of a room taken as one with the pieces under it. Storeys are numbered by level,
  // whatever order the project lists them in.
  const DOBLES_ALTURAS_PROYECTO dobles = DoblesAlturasDeProyecto(proyecto);
  for (const std::string& nota : NotasDoblesAlturas(dobles)) notas.push_back(nota);
  if (std::string defectos = NotaDefectos(muros, con_huecos, dobles); !defectos.empty())
    notas.push_back(std::move(defectos));
  return notas;
}
