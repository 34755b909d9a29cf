// What each number a user may set on an element may hold: one table of ranges, which
// the grids, the element panel and the composition editors consult when a value is
// typed, the project's opening when it names values it cannot take, and every export
// (EnergyPlus, the unified tool) before it writes anything.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class XML_BASE;
class XML_GESTOR;

// An interval of reals; each end may be open, closed or absent (infinite).
struct RANGO_VALOR {
  double minimo = -std::numeric_limits<double>::infinity();
  double maximo = std::numeric_limits<double>::infinity();
  bool minimo_incluido = true;
  bool maximo_incluido = true;

  bool contiene(double valor) const;
  // "mayor o igual que 0", "de 0 a 1", "mayor que 0 y menor que 100"... (Windows-1252).
  std::string texto() const;
};

// The range of the variable `clave` of `elemento` (its tipo's row of the table, with the
// ends that depend on the element: a window's setback goes up to its wall's thickness).
// Empty for a variable the table does not bound.
std::optional<RANGO_VALOR> RangoDeValor(const XML_BASE& elemento, std::string_view clave);

// The refusal of a typed value outside its range (Windows-1252), naming the field by
// `etiqueta`: "El valor "-3" de Ratio iluminación [W/m2] debe ser mayor o igual que 0.
// No se ha cambiado."
std::string AvisoFueraDeRango(const std::string& texto, const std::string& etiqueta,
                              const RANGO_VALOR& rango);

// Every value of the registry's elements outside its range, one line each naming the
// element, the field, the value and the range; and each window whose frame (its own
// width, or its composition's frame fraction of its area) leaves no glazing or is wider
// than a frame can be.
std::vector<std::string> ValoresFueraDeRango(const XML_GESTOR& registro);

// The value every export writes for the variable `clave` of `elemento` holding `valor`:
// the value itself, or the one the outputs take in its place where the table says so (a
// layer of no thickness is written 0.001 m thick, a glazing's solar factor of 1 as 0.99,
// as EnergyPlus takes neither).
double ValorExportado(const XML_BASE& elemento, std::string_view clave, double valor);

// One line for each value of the registry that the exports write as another
// (ValorExportado), naming the element, the field and both values.
std::vector<std::string> ValoresAjustados(const XML_GESTOR& registro);

// The values of the registry's elements that the model does not keep as a file gave them:
// a window's correction factor above 1, taken as 1, or of 0 or less, taken as 0.01
// (CorrectorAdmitido). One line each naming the element, the field, the value and the
// one taken; asked before the elements are brought up to date, which changes them.
std::vector<std::string> ValoresCambiadosAlLeer(const XML_GESTOR& registro);

// What an export says when the registry holds values outside their range, ready to be
// its refusal (the lines of ValoresFueraDeRango after a heading); empty when none is.
std::string ExportacionFueraDeRango(const XML_GESTOR& registro);

// Each row of the table: the element's tipo and the variable's key.
std::vector<std::pair<std::string, std::string>> CamposConRango();

// The widest frame an opening may have (m): EnergyPlus takes none wider.
inline constexpr double ANCHO_MARCO_MAXIMO = 1.0;
// The largest U of a frame (W/m2K): the catalogue's U holds the films of an opening in a
// façade (0.17 m2K/W), and a frame or a door's leaf with no resistance of its own is 5.88.
inline constexpr double U_MARCO_MAXIMA = 5.8;
// The thickness (m) of an exterior wall without a composition as the outputs write it: its
// kind's default, "Fachada por defecto" (plataforma::DefectoDeTipo). A window's setback in
// such a wall goes up to it.
inline constexpr double ESPESOR_MURO_SIN_COMPOSICION = 0.275;

class XML_HUECO;
class XML_COMPOSICION_HUECO;
// The largest frame fraction (%, to two decimals, down) of `composicion` that gives the
// window `hueco` a frame no wider than ANCHO_MARCO_MAXIMO when the window takes it; +inf
// when the window's frame width does not come from the fraction (set on the window or on
// the frame), or when no fraction below 100 makes it that wide.
double PorcentajeMarcoMaximo(const XML_HUECO& hueco, const XML_COMPOSICION_HUECO& composicion);
