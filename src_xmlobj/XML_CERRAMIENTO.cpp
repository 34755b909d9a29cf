#include "XML_CERRAMIENTO.h"

#include <algorithm>
#include <charconv>

#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_DECLARA_VBLE.h"
#include "XML_FABRICA.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"

namespace {
constexpr int V = VBLE_VISIBLE;
constexpr int E = VBLE_EDITABLE;
constexpr int O = VBLE_OPCIONES;

const std::string& L_ADYACENTE() {
  static const std::string t = Utf8AAnsi("Superfície adyacente");
  return t;
}
const std::string& L_COMPOSICION() {
  static const std::string t = Utf8AAnsi("Composición");
  return t;
}
const std::string& L_ORIENTACION() {
  static const std::string t = Utf8AAnsi("Orientación");
  return t;
}
// Appends the text of an element's variables, "hash" left out, and the variable `clave`
// too when `sin_hermano`; in its place, when not left out, the sibling's own text hashed.
void TextoDeId(const XML_BASE& e, const TEXTO_COMUN& clave, bool sin_hermano, std::string& t,
               XML_CALCULO calculo = XML_CALCULO::RAPIDO) {
  static const TEXTO_COMUN clave_hash("hash");
  e.cada_variable([&](const VISTA_VBLE& v) {
    if (v.name() == clave_hash) return;
    if (!(v.name() == clave)) {
      v.anadir_valor(t, calculo);
    } else if (!sin_hermano) {
      if (const XML_BASE* hermano = v.referencia()) {
        std::string h;
        TextoDeId(*hermano, clave, true, h, calculo);
        t += HashTexto(h);
      }
    }
  });
}

// The parts of the element's text around the variable `clave`, as TextoDeId walks it.
PASADA_IDS_CON_HERMANO::Partes Parte(const XML_BASE& e, const TEXTO_COMUN& clave, std::string_view etiqueta) {
  static const TEXTO_COMUN clave_hash("hash");
  PASADA_IDS_CON_HERMANO::Partes p;
  bool despues = false;
  size_t largo_despues = 0;
  e.cada_variable([&](const VISTA_VBLE& v) {
    if (!p.partible || v.name() == clave_hash) return;
    if (v.name() == clave) {
      if (despues) {
        p.partible = false;
        return;
      }
      despues = true;
      p.hermano = v.referencia();
      return;
    }
    if (const XML_BASE* o = v.referencia(); o && o->tipo == etiqueta) {
      p.partible = false;
      return;
    }
    size_t largo = 0;
    if (!despues) {
      p.antes = v.seguir_hash(p.antes, largo);
      return;
    }
    p.despues = v.seguir_hash(p.despues, largo);
    largo_despues += largo;
  });
  if (!p.partible) return PASADA_IDS_CON_HERMANO::Partes{0, 0, 1, nullptr, false};
  p.potencia = PotenciaHash(largo_despues);
  return p;
}

const TEXTO_COMUN& ClaveHermano() {
  static const TEXTO_COMUN clave("suphermano");
  return clave;
}

// The id of a surface or opening; within a pass over the ids of its tag (`pasada`), with
// what the pass kept of its sibling.
std::string IdConHermano(const XML_BASE& e, PASADA_IDS_CON_HERMANO* pasada) {
  const TEXTO_COMUN& clave = ClaveHermano();
  if (pasada) {
    // The first of a pair that names each other walks the texts of both and leaves the
    // second what it needs: its parts and its sibling's text.
    PASADA_IDS_CON_HERMANO::Partes propias;
    // The hash state of the sibling's text without its own sibling: its id is what goes
    // where the variable is.
    uint32_t estado_hermano = 0;
    if (!pasada->tomar(&e, propias, estado_hermano)) {
      propias = Parte(e, clave, pasada->etiqueta());
      if (propias.partible && propias.hermano) {
        const XML_BASE& hermano = *propias.hermano;
        const PASADA_IDS_CON_HERMANO::Partes suyas = Parte(hermano, clave, pasada->etiqueta());
        if (suyas.partible) {
          estado_hermano = suyas.antes * suyas.potencia + suyas.despues;
          // The sibling, when it names this one back, finds its share when its turn
          // comes (it comes later: an earlier one would have left this one its share).
          if (suyas.hermano == &e && &hermano != &e)
            pasada->dejar(&hermano, suyas, propias.antes * propias.potencia + propias.despues);
        } else {
          std::string t;
          TextoDeId(hermano, clave, true, t);
          estado_hermano = SigueHash(0, t);
        }
      }
    }
    if (propias.partible) {
      uint32_t h = propias.antes;
      if (propias.hermano) h = SigueHashDeId(h, estado_hermano);
      return IdDeEstadoHash(h * propias.potencia + propias.despues);
    }
  }
  std::string t;
  TextoDeId(e, clave, false, t);
  return HashTexto(t);
}

std::string IdExacto(const XML_BASE& e) {
  (void)e.variables.size();  // its list made: what the text is walked through
  std::string t;
  TextoDeId(e, ClaveHermano(), false, t, XML_CALCULO::EXACTO);
  return HashTexto(t);
}
}  // namespace

void PASADA_IDS_CON_HERMANO::dejar(const XML_BASE* e, const Partes& partes, uint32_t estado_hermano) {
  dejadas_[e] = Dejada{partes, estado_hermano};
}

bool PASADA_IDS_CON_HERMANO::tomar(const XML_BASE* e, Partes& partes, uint32_t& estado_hermano) {
  const auto it = dejadas_.find(e);
  if (it == dejadas_.end()) return false;
  partes = it->second.partes;
  estado_hermano = it->second.estado_hermano;
  dejadas_.erase(it);
  return true;
}

// ---- XML_CERRAMIENTO ---------------------------------------------------------------

XML_CERRAMIENTO::XML_CERRAMIENTO(VARIABLES como) : XML_BASE(como) {
  // Display texts converted once, not for every element made.
  static const std::string absortancia = Utf8AAnsi("Coef.absorción");
  tipo = "CERRAMIENTO";
  if (XML_VBLE* s = buscar_variable("subtipo", 0)) {
    s->flags = V | E | O;
    s->opciones = &LISTAS_OPCIONES[2];
  }
  DeclaraVariable(this, "Superficie", &Superficie, "XML_DOUBLE", V | VBLE_SOLO_EPLUS, "Superficie [m2]");
  DeclaraVariable(this, "composicion", &composicion, "COMPOSICION_CERRAMIENTO", V | E, L_COMPOSICION());
  // 1 / the layers' resistances, without the surface resistances: said so where shown.
  DeclaraVariable(this, "U", &U, "XML_DOUBLE", V | VBLE_SOLO_EPLUS, "U capas sin Rsi/Rse [W/m2K]");
  DeclaraVariable(this, "PESO", &PESO, "XML_DOUBLE", V | VBLE_SOLO_EPLUS, "Peso [kg/m2]");
  DeclaraVariable(this, "color", &color, "XML_STRING", V | E | O, "Color", 30);
  DeclaraVariable(this, "ABSORPTANCE", &ABSORPTANCE, "XML_DOUBLE", V | E, absortancia);
  DeclaraVariable(this, "local", &local, "LOCAL", 0);
  DeclaraVariable(this, "suphermano", &suphermano, "CERRAMIENTO", V, L_ADYACENTE());
  DeclaraVariable(this, "poligono", &poligono, "POLYGON", 0);
  DeclaraVariable(this, "orientacion", &orientacion, "XML_STRING", V | O, L_ORIENTACION(), 37);
}

// Each of a pair names the other: counting the sibling's id would make each id depend on
// the previous value of the other, and they would change on every recomputation.
std::string XML_CERRAMIENTO::calcular_hash() const { return IdConHermano(*this, nullptr); }
std::string XML_CERRAMIENTO::calcular_hash_exacto() const { return IdExacto(*this); }
std::string XML_CERRAMIENTO::calcular_hash_en(PASADA_IDS_CON_HERMANO& pasada) const {
  return IdConHermano(*this, &pasada);
}
const TEXTO_COMUN* XML_CERRAMIENTO::clave_hermano() const { return &ClaveHermano(); }

void XML_CERRAMIENTO::actualizar() {
  // A composition given to one face since it was last brought up to date is the element's:
  // the sibling takes it. What a file holds is kept as it is, each face's own.
  if (actualizado_ && composicion != composicion_vista_ && suphermano && suphermano != this) {
    suphermano->composicion = composicion;
    suphermano->composicion_vista_ = composicion;
  }
  actualizado_ = true;
  composicion_vista_ = composicion;

  static const CLAVE_VBLE clave_hermano("suphermano"), clave_absortancia("ABSORPTANCE"),
      clave_orientacion("orientacion"), clave_u("U"), clave_peso("PESO");
  MuestraVariable(this, clave_hermano, subtipo.find("_Interior") != std::string::npos);

  if (color == "Usuario") {
    ajustar_flags(clave_absortancia, V | E, 0);
  } else if (ajustar_flags(clave_absortancia, 0, V | E)) {
    if (color == "Claro") ABSORPTANCE = 0.2;
    else if (color == "Medio") ABSORPTANCE = 0.6;
    else if (color == "Oscuro") ABSORPTANCE = 0.8;
  }

  if (subtipo == "Muro_Exterior" && poligono) {
    MuestraVariable(this, clave_orientacion, true);
    orientacion = NombreOrientacion(poligono->azimut());
  } else {
    MuestraVariable(this, clave_orientacion, false);
  }

  if (poligono) Superficie = poligono->area();

  MuestraVariable(this, clave_u, composicion != nullptr);
  MuestraVariable(this, clave_peso, composicion != nullptr);
  U = composicion ? composicion->calcular_U() : 0.0;
  PESO = composicion ? composicion->calcular_peso() : 0.0;
}

XML_BASE* XML_CERRAMIENTO::clonar() const {
  auto* copia = new XML_CERRAMIENTO();
  copiar_variables(copia);
  return copia;
}

void XML_CERRAMIENTO::enlazar_referencias(XML_GESTOR*) {
  if (suphermano) suphermano->suphermano = this;
}

void XML_CERRAMIENTO::volcar_referencias() {}

// ---- XML_HUECO ---------------------------------------------------------------------

XML_HUECO::XML_HUECO(VARIABLES como) : XML_BASE(como) {
  // Display texts converted once, not for every element made.
  static const std::string angulo = Utf8AAnsi("Angulo[º]");
  tipo = "HUECO";
  const int VEH = V | E | VBLE_SOLO_HULC;
  DeclaraVariable(this, "Superficie", &Superficie, "XML_DOUBLE", V | VBLE_SOLO_EPLUS, "Superficie [m2]");
  DeclaraVariable(this, "composicion", &composicion, "COMPOSICION_HUECO", V | E, L_COMPOSICION());
  DeclaraVariable(this, "U", &U, "XML_DOUBLE", V | VBLE_SOLO_EPLUS, "Transmitancia [W/m2K]");
  DeclaraVariable(this, "FS", &FS, "XML_DOUBLE", V | VBLE_SOLO_EPLUS, "Factor Solar");
  DeclaraVariable(this, "SETBACK", &SETBACK, "XML_DOUBLE", V | E, "Retranqueo[m]");
  DeclaraVariable(this, "OVERHANG_A", &OVERHANG_A, "XML_DOUBLE", V | E, "Longitud OA[m]");
  DeclaraVariable(this, "OVERHANG_B", &OVERHANG_B, "XML_DOUBLE", V | E, "Longitud OB[m]");
  DeclaraVariable(this, "OVERHANG_W", &OVERHANG_W, "XML_DOUBLE", V | E, "Longitud OW[m]");
  DeclaraVariable(this, "OVERHANG_D", &OVERHANG_D, "XML_DOUBLE", V | E, "Longitud OD[m]");
  DeclaraVariable(this, "OVERHANG_ANGLE", &OVERHANG_ANGLE, "XML_DOUBLE", V | E, angulo);
  DeclaraVariable(this, "LEFT_FIN_A", &LEFT_FIN_A, "XML_DOUBLE", VEH, "Aleta izquierda A [m]");
  DeclaraVariable(this, "LEFT_FIN_B", &LEFT_FIN_B, "XML_DOUBLE", VEH, "Aleta izquierda B [m]");
  DeclaraVariable(this, "LEFT_FIN_H", &LEFT_FIN_H, "XML_DOUBLE", VEH, "Aleta izquierda H [m]");
  DeclaraVariable(this, "LEFT_FIN_D", &LEFT_FIN_D, "XML_DOUBLE", VEH, "Aleta izquierda D [m]");
  DeclaraVariable(this, "RIGHT_FIN_A", &RIGHT_FIN_A, "XML_DOUBLE", VEH, "Aleta derecha A [m]");
  DeclaraVariable(this, "RIGHT_FIN_B", &RIGHT_FIN_B, "XML_DOUBLE", VEH, "Aleta derecha B [m]");
  DeclaraVariable(this, "RIGHT_FIN_H", &RIGHT_FIN_H, "XML_DOUBLE", VEH, "Aleta derecha H [m]");
  DeclaraVariable(this, "RIGHT_FIN_D", &RIGHT_FIN_D, "XML_DOUBLE", VEH, "Aleta derecha D [m]");
  DeclaraVariable(this, "COEF1", &COEF1, "XML_DOUBLE", VEH, "Corrector FS No Instalado");
  DeclaraVariable(this, "COEF2", &COEF2, "XML_DOUBLE", VEH, "Corrector FS Instalado");
  DeclaraVariable(this, "COEF3", &COEF3, "XML_DOUBLE", VEH, "Corrector U No Instalado");
  DeclaraVariable(this, "COEF4", &COEF4, "XML_DOUBLE", VEH, "Corrector U Instalado");
  DeclaraVariable(this, "espesor_marco", &espesor_marco, "XML_DOUBLE", E, "Espesor marco[m]");
  DeclaraVariable(this, "suphermano", &suphermano, "CERRAMIENTO", V, L_ADYACENTE());
  DeclaraVariable(this, "cerramiento", &cerramiento, "CERRAMIENTO", 0);
  DeclaraVariable(this, "local", &local, "LOCAL", 0);
  DeclaraVariable(this, "poligono", &poligono, "POLYGON", 0);
  DeclaraVariable(this, "orientacion", &orientacion, "XML_STRING", V | O, L_ORIENTACION(), 37);
}

double CorrectorAdmitido(double valor) {
  if (!(valor > 0.0)) return 0.01;
  return valor > 1.0 ? 1.0 : valor;
}

std::string XML_HUECO::calcular_hash() const { return IdConHermano(*this, nullptr); }
std::string XML_HUECO::calcular_hash_exacto() const { return IdExacto(*this); }
std::string XML_HUECO::calcular_hash_en(PASADA_IDS_CON_HERMANO& pasada) const {
  return IdConHermano(*this, &pasada);
}
const TEXTO_COMUN* XML_HUECO::clave_hermano() const { return &ClaveHermano(); }

void XML_HUECO::actualizar() {
  static const CLAVE_VBLE clave_hermano("suphermano"), clave_orientacion("orientacion"), clave_u("U"),
      clave_fs("FS");
  MuestraVariable(this, clave_hermano, subtipo.find("_Interior") != std::string::npos);

  for (double* c : {&COEF1, &COEF2, &COEF3, &COEF4}) *c = CorrectorAdmitido(*c);

  if (subtipo == "Ventana_Exterior" && poligono) {
    MuestraVariable(this, clave_orientacion, true);
    orientacion = NombreOrientacion(poligono->azimut());
  } else {
    MuestraVariable(this, clave_orientacion, false);
  }

  if (poligono) Superficie = poligono->area();

  MuestraVariable(this, clave_u, composicion != nullptr);
  MuestraVariable(this, clave_fs, composicion != nullptr);
  U = composicion ? composicion->calcular_U() : 0.0;
  FS = composicion ? composicion->calcular_FS() : 0.0;
}

XML_BASE* XML_HUECO::clonar() const {
  auto* copia = new XML_HUECO();
  copiar_variables(copia);
  return copia;
}

void XML_HUECO::enlazar_referencias(XML_GESTOR*) {
  // The overhang width stays as stored: it is the user's value once the file holds it.
  if (suphermano) suphermano->suphermano = this;
}

void XML_HUECO::volcar_referencias() {}

void registrar_cerramientos() {
  registrar_etiqueta("CERRAMIENTO", Crea<XML_CERRAMIENTO>, CreaDescrito<XML_CERRAMIENTO>);
  registrar_etiqueta("HUECO", Crea<XML_HUECO>, CreaDescrito<XML_HUECO>);
}
