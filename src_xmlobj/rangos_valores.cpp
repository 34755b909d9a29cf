// The table of ranges: one row per bounded number, the element's tipo and the variable's
// key, a reader of the element's member (so that a check of a whole project makes no
// element's variable list) and the interval. The ends follow what the quantity is (no
// negative load, an absorptance between 0 and 1) and what the outputs' readers take
// (EnergyPlus: a layer up to 3 m thick, a glazing U up to 7 W/m2K, an overhang tilted up
// to 180 degrees, a wall's absorptance, which is its outer layer's thermal absorptance
// too, above 0 and up to 0.99999). Every output writes a value the user typed so that it
// reads back as that value (its fixed decimals when they hold it, else the shortest text
// that does: plataforma::FormateaNumeroExacto, TextoRealModelo), so a value within its
// range reaches every reader as it was typed, and within what that reader takes.
#include "rangos_valores.h"

#include <cmath>

#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_GEOMETRIA.h"
#include "XML_GESTOR.h"
#include "XML_PLANTA_LOCAL.h"
#include "ancho_marco.h"
#include "reglas_salidas.h"
#include "os/texto.h"

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// [a, ...), (a, ...), [a, b], [a, b), (a, b), (a, b].
constexpr RANGO_VALOR DesdeIncluido(double a) { return {a, INF, true, true}; }
constexpr RANGO_VALOR MayorQue(double a) { return {a, INF, false, true}; }
constexpr RANGO_VALOR Entre(double a, double b) { return {a, b, true, true}; }
constexpr RANGO_VALOR DesdeHastaSin(double a, double b) { return {a, b, true, false}; }
constexpr RANGO_VALOR Abierto(double a, double b) { return {a, b, false, false}; }
constexpr RANGO_VALOR MayorQueHasta(double a, double b) { return {a, b, false, true}; }

template <class T, class V, V T::*M>
double Lee(const XML_BASE& e) {
  return static_cast<double>(static_cast<const T&>(e).*M);
}
// The reader of the member `miembro` of the class `clase`.
#define LEE(clase, miembro) Lee<clase, decltype(clase::miembro), &clase::miembro>

// A wall's absorptance is its outer layer's thermal absorptance too, which EnergyPlus
// takes up to 0.99999.
constexpr double ABSORTIVIDAD_MAXIMA = 0.99999;
// EnergyPlus counts a zone's people as its area over the area per person: below a
// hundredth of a square metre each, no room holds them (and a tiny one counts infinitely
// many).
constexpr double M2_PERSONA_MINIMO = 0.01;

// A layer written by its resistance is EnergyPlus's Material:NoMass or Material:AirGap,
// which take one of 0.001 m2K/W or more.
constexpr double RESISTENCIA_MINIMA = 0.001;

struct FILA_RANGO {
  const char* tipo;
  const char* clave;
  const char* nombre;  // UTF-8: what the grid calls the field
  double (*lee)(const XML_BASE&);
  RANGO_VALOR rango;
  // A value outside the range that the outputs take, written as `escrito` (NaN: none).
  double ajustable = std::numeric_limits<double>::quiet_NaN();
  double escrito = std::numeric_limits<double>::quiet_NaN();
};

// clang-format off
const FILA_RANGO TABLA[] = {
  {"LOCAL", "m2_per", "Ratio personas [m2/per]", LEE(XML_LOCAL, m2_per), DesdeIncluido(M2_PERSONA_MINIMO)},
  {"LOCAL", "w_per", "Actividad [W/persona]", LEE(XML_LOCAL, w_per), MayorQue(0)},
  {"LOCAL", "ilu_wm2", "Ratio iluminación [W/m2]", LEE(XML_LOCAL, ilu_wm2), DesdeIncluido(0)},
  {"LOCAL", "equ_sen_wm2", "Ratio equipos sensible [W/m2]", LEE(XML_LOCAL, equ_sen_wm2), DesdeIncluido(0)},
  {"LOCAL", "equ_lat_wm2", "Ratio equipos latente [W/m2]", LEE(XML_LOCAL, equ_lat_wm2), DesdeIncluido(0)},
  {"LOCAL", "vent_renh", "Ventilación", LEE(XML_LOCAL, vent_renh), DesdeIncluido(0)},
  {"CERRAMIENTO", "ABSORPTANCE", "Absortividad", LEE(XML_CERRAMIENTO, ABSORPTANCE), MayorQueHasta(0, ABSORTIVIDAD_MAXIMA)},
  {"HUECO", "SETBACK", "Retranqueo [m]", LEE(XML_HUECO, SETBACK), DesdeIncluido(0)},
  {"HUECO", "OVERHANG_A", "Longitud OA [m]", LEE(XML_HUECO, OVERHANG_A), DesdeIncluido(0)},
  {"HUECO", "OVERHANG_B", "Longitud OB [m]", LEE(XML_HUECO, OVERHANG_B), DesdeIncluido(0)},
  {"HUECO", "OVERHANG_W", "Longitud OW [m]", LEE(XML_HUECO, OVERHANG_W), DesdeIncluido(0)},
  {"HUECO", "OVERHANG_D", "Longitud OD [m]", LEE(XML_HUECO, OVERHANG_D), DesdeIncluido(0)},
  {"HUECO", "OVERHANG_ANGLE", "Ángulo del voladizo", LEE(XML_HUECO, OVERHANG_ANGLE), Entre(0, 180)},
  {"HUECO", "LEFT_FIN_A", "Aleta izquierda A [m]", LEE(XML_HUECO, LEFT_FIN_A), DesdeIncluido(0)},
  {"HUECO", "LEFT_FIN_B", "Aleta izquierda B [m]", LEE(XML_HUECO, LEFT_FIN_B), DesdeIncluido(0)},
  {"HUECO", "LEFT_FIN_H", "Aleta izquierda H [m]", LEE(XML_HUECO, LEFT_FIN_H), DesdeIncluido(0)},
  {"HUECO", "LEFT_FIN_D", "Aleta izquierda D [m]", LEE(XML_HUECO, LEFT_FIN_D), DesdeIncluido(0)},
  {"HUECO", "RIGHT_FIN_A", "Aleta derecha A [m]", LEE(XML_HUECO, RIGHT_FIN_A), DesdeIncluido(0)},
  {"HUECO", "RIGHT_FIN_B", "Aleta derecha B [m]", LEE(XML_HUECO, RIGHT_FIN_B), DesdeIncluido(0)},
  {"HUECO", "RIGHT_FIN_H", "Aleta derecha H [m]", LEE(XML_HUECO, RIGHT_FIN_H), DesdeIncluido(0)},
  {"HUECO", "RIGHT_FIN_D", "Aleta derecha D [m]", LEE(XML_HUECO, RIGHT_FIN_D), DesdeIncluido(0)},
  {"HUECO", "COEF1", "Corrector FS No Instalado", LEE(XML_HUECO, COEF1), Entre(0.01, 1)},
  {"HUECO", "COEF2", "Corrector FS Instalado", LEE(XML_HUECO, COEF2), Entre(0.01, 1)},
  {"HUECO", "COEF3", "Corrector U No Instalado", LEE(XML_HUECO, COEF3), Entre(0.01, 1)},
  {"HUECO", "COEF4", "Corrector U Instalado", LEE(XML_HUECO, COEF4), Entre(0.01, 1)},
  {"HUECO", "espesor_marco", "Espesor marco [m]", LEE(XML_HUECO, espesor_marco), Entre(0, ANCHO_MARCO_MAXIMO)},
  {"CAPA_MATERIAL", "THICKNESS", "Espesor [m]", LEE(XML_CAPAMATERIAL, THICKNESS), MayorQueHasta(0, 3), 0, 0.001},
  {"CAPA_MATERIAL", "CONDUCTIVITY", "Conductividad [W/(mK)]", LEE(XML_CAPAMATERIAL, CONDUCTIVITY), MayorQue(0)},
  {"CAPA_MATERIAL", "DENSITY", "Densidad [kg/m3]", LEE(XML_CAPAMATERIAL, DENSITY), MayorQue(0)},
  {"CAPA_MATERIAL", "SPECIFIC-HEAT", "Calor específico [J/(kgK)]", LEE(XML_CAPAMATERIAL, SPECIFIC_HEAT), DesdeIncluido(100)},
  {"CAPA_MATERIAL", "RESISTANCE", "Resistencia [m2K/W]", LEE(XML_CAPAMATERIAL, RESISTANCE), DesdeIncluido(0)},
  {"VIDRIO", "GLASS-CONDUCTANCE", "U del vidrio [W/m2K]", LEE(XML_VIDRIO, GLASS_CONDUCTANCE), MayorQueHasta(0, 7)},
  {"VIDRIO", "SHADING-COEF", "Factor solar", LEE(XML_VIDRIO, SHADING_COEF), Abierto(0, 1), 1, 0.99},
  {"MARCO", "FRAME-WIDTH", "Espesor del marco [m]", LEE(XML_MARCO, FRAME_WIDTH), Entre(0, ANCHO_MARCO_MAXIMO)},
  {"MARCO", "FRAME-CONDUCT", "U del marco [W/m2K]", LEE(XML_MARCO, FRAME_CONDUCT), Entre(0, U_MARCO_MAXIMA)},
  {"MARCO", "FRAME-ABS", "Absortividad del marco", LEE(XML_MARCO, FRAME_ABS), Entre(0, 1)},
  {"COMPOSICION_HUECO", "PORCENTAGE", "Porcentaje de marco", LEE(XML_COMPOSICION_HUECO, PORCENTAGE), DesdeHastaSin(0, 100)},
  {"COMPOSICION_HUECO", "INF-COEF", "Infiltraciones", LEE(XML_COMPOSICION_HUECO, INF_COEF), DesdeIncluido(0)},
  {"DATOS_HU", "angulo_edificio", "Ángulo orientación edificio", LEE(XML_DATOSHU, angulo_edificio), Entre(-360, 360)},
  {"DATOS_HU", "numRenovacionesHS3", "Renovaciones/h", LEE(XML_DATOSHU, numRenovacionesHS3), DesdeIncluido(0)},
  {"DATOS_HU", "numViviendasBloque", "Num. viviendas bloque", LEE(XML_DATOSHU, numViviendasBloque), DesdeIncluido(1)},
  {"SISTEMA_ACS", "NumViviendas", "Número de viviendas", LEE(XML_SIST_ACS, NumViviendas), DesdeIncluido(0)},
  {"SISTEMA_ACS", "porcentajeES", "Porcentaje Solar", LEE(XML_SIST_ACS, porcentajeES), Entre(0, 100)},
  {"SISTEMA_ACS", "contribucionSolarMinima", "Contribución solar mínima", LEE(XML_SIST_ACS, contribucionSolarMinima), Entre(0, 100)},
  {"SISTEMA_ACS", "rendCaldera", "Rendimiento caldera", LEE(XML_SIST_ACS, rendCaldera), MayorQue(0)},
};
// clang-format on

bool EsPuerta(const XML_COMPOSICION_HUECO& c) { return c.ISDOOR == "YES"; }

// A layer written by its resistance (EnergyPlus's Material:NoMass or Material:AirGap)
// has no thickness of its own to bound, and needs a resistance of 0.001 or more.
bool EscritaPorResistencia(const XML_CAPAMATERIAL& c) {
  return c.TYPE == "RESISTANCE" || c.tipo_definicion_eplus == "resistencia" ||
         c.tipo_definicion_eplus == "camara_aire";
}

// The thickness of a wall's composition (m); 0 when it has none.
double EspesorMuro(const XML_CERRAMIENTO* muro) {
  double espesor = 0;
  if (muro && muro->composicion)
    for (const XML_CAPAMATERIAL* capa : muro->composicion->capas)
      if (capa) espesor += capa->THICKNESS;
  return espesor;
}

const FILA_RANGO* FilaDe(const XML_BASE& e, std::string_view clave) {
  for (const FILA_RANGO& fila : TABLA)
    if (e.tipo == fila.tipo && clave == fila.clave) return &fila;
  return nullptr;
}

// Whether the element's value counts: a field the element hides by its kind (the
// dwellings of a block for a single house, a boiler's efficiency for an electric
// accumulator) reaches no output as the user's, and cannot be mended where it is hidden;
// nor do the properties of a layer given by its resistance.
bool Vigente(const FILA_RANGO& fila, const XML_BASE& e) {
  const std::string_view clave = fila.clave;
  if (const auto* d = dynamic_cast<const XML_DATOSHU*>(&e); d && clave == "numViviendasBloque")
    return d->tipoVivienda == "Bloque";
  if (const auto* a = dynamic_cast<const XML_SIST_ACS*>(&e); a && clave == "rendCaldera")
    return a->tipoSistema != "Acumulador_electrico";
  // A layer given by its resistance writes none of its properties.
  if (const auto* c = dynamic_cast<const XML_CAPAMATERIAL*>(&e); c && EscritaPorResistencia(*c))
    return clave != "CONDUCTIVITY" && clave != "DENSITY" && clave != "SPECIFIC-HEAT";
  return true;
}

// Whether the outputs take `valor` of the row, adjusted (a resistance layer's thickness
// is not written: it needs none).
bool Ajustable(const FILA_RANGO& fila, const XML_BASE& e, double valor) {
  if (!(valor == fila.ajustable)) return false;
  const auto* capa = dynamic_cast<const XML_CAPAMATERIAL*>(&e);
  return !capa || !EscritaPorResistencia(*capa);
}

// The row's interval, with the ends that depend on the element.
RANGO_VALOR RangoDeFila(const FILA_RANGO& fila, const XML_BASE& e) {
  RANGO_VALOR r = fila.rango;
  const std::string_view clave = fila.clave;
  if (const auto* capa = dynamic_cast<const XML_CAPAMATERIAL*>(&e); capa && EscritaPorResistencia(*capa)) {
    if (clave == "THICKNESS") r = Entre(0, 3);
    if (clave == "RESISTANCE") r = DesdeIncluido(RESISTENCIA_MINIMA);
  }
  if (const auto* c = dynamic_cast<const XML_COMPOSICION_HUECO*>(&e);
      c && clave == "PORCENTAGE" && EsPuerta(*c))
    r = Entre(0, 100);  // a door may be all frame
  if (const auto* h = dynamic_cast<const XML_HUECO*>(&e); h && clave == "SETBACK") {
    // Within its wall: a window set back further would stand inside its room. A wall
    // without a composition is as thick as the outputs write it.
    const double espesor = EspesorMuro(h->cerramiento);
    r.maximo = espesor > 0 ? espesor : ESPESOR_MURO_SIN_COMPOSICION;
  }
  return r;
}

std::string Numero(double v) { return plataforma::FormateaRealCorto(v); }

// The area (m2) and perimeter (m) of the opening's polygon; both 0 without one.
void AreaYPerimetro(const XML_HUECO& h, double& area, double& perimetro) {
  area = perimetro = 0;
  if (!h.poligono || h.poligono->vertices.size() < 3) return;
  const LISTA_PUNTOS& v = h.poligono->vertices;
  for (size_t i = 0; i < v.size(); ++i) {
    const XML_PUNTO& p = *v[i];
    const XML_PUNTO& q = *v[(i + 1) % v.size()];
    perimetro += std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
  }
  area = h.poligono->area();
}

// The frame of a window that leaves it no glazing, or is wider than any frame: said
// with its width and where that width comes from. Empty when the frame fits.
std::string MarcoFueraDeRango(const XML_HUECO& h) {
  if (!h.poligono || h.poligono->vertices.size() < 3) return "";
  const XML_COMPOSICION_HUECO* c = h.composicion;
  // A door's composition may be all frame; its frame is no wider than any frame all the same.
  const bool puerta = c && EsPuerta(*c);
  double area, perimetro;
  AreaYPerimetro(h, area, perimetro);
  const double porcentaje = c ? c->PORCENTAGE : -1.0;
  const double puesto = AnchoPuestoEnMarco(c ? c->MARCO : nullptr);
  const double ancho = AnchoMarcoHueco(h.espesor_marco, puesto, porcentaje, area, perimetro);
  if (!(ancho > 0)) return "";
  // The band that covers the whole opening: a frame as wide leaves no glass.
  const double todo = AnchoMarcoPorFraccion(100, area, perimetro);
  if ((puerta || ancho < todo) && ancho <= ANCHO_MARCO_MAXIMO) return "";
  const std::string origen =
      h.espesor_marco > 0 ? Utf8AAnsi("su espesor de marco")
      : puesto > 0        ? Utf8AAnsi("el espesor del marco de ") + c->name
                          : Utf8AAnsi("el ") + Numero(porcentaje) + Utf8AAnsi(" % de marco de ") + c->name;
  const std::string inicio = Utf8AAnsi("Hueco ") + h.name + Utf8AAnsi(": el marco tendría ") +
                             FormateaReal3(ancho) + Utf8AAnsi(" m de ancho (por ") + origen + ")";
  if (puerta) return inicio + Utf8AAnsi("; no debe pasar de ") + Numero(ANCHO_MARCO_MAXIMO) + " m";
  return inicio + Utf8AAnsi("; debe ser menor que ") + FormateaReal3(todo) +
         Utf8AAnsi(" m, para que quede vidrio, y no pasar de ") + Numero(ANCHO_MARCO_MAXIMO) + " m";
}

}  // namespace

bool RANGO_VALOR::contiene(double v) const {
  if (std::isnan(v)) return false;
  if (minimo_incluido ? v < minimo : v <= minimo) return false;
  if (maximo_incluido ? v > maximo : v >= maximo) return false;
  return true;
}

std::string RANGO_VALOR::texto() const {
  const bool con_minimo = std::isfinite(minimo), con_maximo = std::isfinite(maximo);
  const std::string a = Numero(minimo), b = Numero(maximo);
  if (con_minimo && !con_maximo) return (minimo_incluido ? "mayor o igual que " : "mayor que ") + a;
  if (!con_minimo && con_maximo) return (maximo_incluido ? "menor o igual que " : "menor que ") + b;
  if (!con_minimo) return "cualquier número";
  if (minimo_incluido && maximo_incluido) return "de " + a + " a " + b;
  return (minimo_incluido ? "mayor o igual que " : "mayor que ") + a +
         (maximo_incluido ? " y menor o igual que " : " y menor que ") + b;
}

std::optional<RANGO_VALOR> RangoDeValor(const XML_BASE& elemento, std::string_view clave) {
  if (const FILA_RANGO* fila = FilaDe(elemento, clave); fila && Vigente(*fila, elemento))
    return RangoDeFila(*fila, elemento);
  return std::nullopt;
}

double ValorExportado(const XML_BASE& elemento, std::string_view clave, double valor) {
  const FILA_RANGO* fila = FilaDe(elemento, clave);
  return fila && Ajustable(*fila, elemento, valor) ? fila->escrito : valor;
}

std::vector<std::string> ValoresAjustados(const XML_GESTOR& registro) {
  std::vector<std::string> avisos;
  for (const XML_BASE* e : registro.objetos)
    for (const FILA_RANGO& fila : TABLA)
      if (e && e->tipo == fila.tipo && Ajustable(fila, *e, fila.lee(*e)))
        avisos.push_back(e->tipo + " " + e->name + ", " + Utf8AAnsi(fila.nombre) + " = " +
                         Numero(fila.ajustable) + Utf8AAnsi(": cada archivo exportado lleva ") +
                         Numero(fila.escrito) + Utf8AAnsi(" (debe ser ") + RangoDeFila(fila, *e).texto() +
                         ")");
  return avisos;
}

std::string AvisoFueraDeRango(const std::string& texto, const std::string& etiqueta,
                              const RANGO_VALOR& rango) {
  return Utf8AAnsi("El valor \"") + texto + Utf8AAnsi("\" de ") + etiqueta + Utf8AAnsi(" debe ser ") +
         rango.texto() + Utf8AAnsi(". No se ha cambiado.");
}

std::vector<std::string> ValoresFueraDeRango(const XML_GESTOR& registro) {
  std::vector<std::string> avisos;
  for (const XML_BASE* e : registro.objetos) {
    if (!e) continue;
    for (const FILA_RANGO& fila : TABLA) {
      if (e->tipo != fila.tipo || !Vigente(fila, *e)) continue;
      const double valor = fila.lee(*e);
      const RANGO_VALOR r = RangoDeFila(fila, *e);
      if (r.contiene(valor) || Ajustable(fila, *e, valor)) continue;
      avisos.push_back(e->tipo + " " + e->name + ", " + Utf8AAnsi(fila.nombre) + " = " + Numero(valor) +
                       Utf8AAnsi(": debe ser ") + r.texto());
    }
    if (const auto* h = dynamic_cast<const XML_HUECO*>(e))
      if (std::string marco = MarcoFueraDeRango(*h); !marco.empty()) avisos.push_back(std::move(marco));
  }
  return avisos;
}

std::vector<std::string> ValoresCambiadosAlLeer(const XML_GESTOR& registro) {
  std::vector<std::string> avisos;
  for (const XML_BASE* e : registro.objetos) {
    if (!e || e->tipo != "HUECO") continue;
    for (const FILA_RANGO& fila : TABLA) {
      if (e->tipo != fila.tipo || std::string_view(fila.clave).rfind("COEF", 0) != 0) continue;
      const double valor = fila.lee(*e), tomado = CorrectorAdmitido(valor);
      if (valor == tomado) continue;
      avisos.push_back(e->tipo + " " + e->name + ", " + Utf8AAnsi(fila.nombre) + " = " + Numero(valor) +
                       Utf8AAnsi(": se toma ") + Numero(tomado) + Utf8AAnsi(" (debe ser ") +
                       RangoDeFila(fila, *e).texto() + ")");
    }
  }
  return avisos;
}

std::vector<std::pair<std::string, std::string>> CamposConRango() {
  std::vector<std::pair<std::string, std::string>> campos;
  for (const FILA_RANGO& fila : TABLA) campos.emplace_back(fila.tipo, fila.clave);
  return campos;
}

std::string ExportacionFueraDeRango(const XML_GESTOR& registro) {
  const std::vector<std::string> avisos = ValoresFueraDeRango(registro);
  if (avisos.empty()) return "";
  std::string texto = Utf8AAnsi(
      "No se exporta: estos valores del proyecto están fuera de su rango (corríjalos en el editor):");
  for (const std::string& a : avisos) texto += "\n" + a;
  return texto;
}

double PorcentajeMarcoMaximo(const XML_HUECO& h, const XML_COMPOSICION_HUECO& c) {
  if (h.espesor_marco > 0 || AnchoPuestoEnMarco(c.MARCO) > 0) return INF;
  double area, perimetro;
  AreaYPerimetro(h, area, perimetro);
  const double w = ANCHO_MARCO_MAXIMO;
  if (!(area > 0) || !(perimetro > 0) || w >= AnchoMarcoPorFraccion(100, area, perimetro)) return INF;
  // The fraction f of the band w wide: f A = P w - 4 w^2 (AnchoMarcoPorFraccion).
  return std::floor((perimetro * w - 4 * w * w) / area * 10000) / 100;
}
