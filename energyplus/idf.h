// The EnergyPlus input file (IDF) composed from a project: the version template, the
// output variables and the zones, loads, schedules, HVAC objects, envelope, windows and
// shading of the project, for EnergyPlus 7.1, 8.6 and 9.0.
//
// Text conventions of every writer: one field or comment per line, each line ended by a
// line feed; reals in the general form with six significant digits ("%g", '.' as the
// decimal point), coordinates to the micrometre; every name taken from the model made
// safe once (NombreIdf) and written the same wherever it is named.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "os/resultado.h"

class XML_PROYECTO;
class XML_BASE;
class XML_LOCAL;
class XML_DISTRIBUCION;
class XML_POLYGON;
class XML_CAPAMATERIAL;
class XML_BD_LOCALIDADES;

// The building's site as the IDF's Site:Location gives it.
struct SITIO_IDF {
  bool conocido = false;  // false: the template's Site:Location stays
  std::string nombre;     // the town (Windows-1252)
  double latitud = 0.0;   // degrees, north positive
  double longitud = 0.0;  // degrees, east positive
  double huso = 0.0;      // standard time, hours east of UTC
  double altitud = 0.0;   // metres
  std::string motivo;     // why it is not known, for the user ("" when known)
};

// The site of the project's locality (its general data's region, province and town, as
// the localities library holds them): the town's position and time zone, and the
// altitude the project holds (the library's when the project's is not a number). Not
// known, with the reason, when the project has no town, the library lacks the town, or
// the library's entry has no position or time zone.
SITIO_IDF SitioDelProyecto(const XML_PROYECTO& proyecto, const XML_BD_LOCALIDADES* localidades);

// What the user is told of the template's design days (SizingPeriod:DesignDay) for a
// known site that is not the template's own (the Site:Location the template names): the
// program holds no design days of its localities, so the file keeps the template's. ""
// when the template has none, or the site is unknown (the template's then stands whole)
// or is the template's.
std::string AvisoDiasDeDiseno(const std::string& plantilla, const SITIO_IDF& sitio);

// The text of `idf` with its first Site:Location object (the template's) replaced by
// the site's, or the site's added at the end when there is none.
std::string ConSitio(std::string idf, const SITIO_IDF& sitio);

// What the composition reads of the program's configuration (the main window fills it
// from its own record before every export).
struct CONFIG_IDF {
  std::string F_VERSION_EPLUS = "7.1";                // "7.1", "8.6" or "9.0"
  std::string F_TIPOSISTEMA = "IdealLoadsAirSystem";  // or "FanCoil"
  bool F_ZONALIST_LOCALES = false;                    // one zone list per space too
};

// The fan-coil plant objects, beside the version templates.
inline constexpr const char* FICHERO_FANCOIL = "fancoil_system_elements_E+7.idf";
// The schedule that stands for a distribution the model lacks (the templates define it).
inline constexpr const char* HORARIO_SIEMPRE = "Always On";
// The day schedule of the days a distribution leaves without a day type (all hours 0).
inline constexpr const char* DIA_SIN_TIPO = "Dia_sin_tipo";

// ---- Text of the file ---------------------------------------------------------------

// A model name as the IDF holds it, by the rule Trazor's geometry file follows
// (plataforma::NombreIdfLimpio): marked letters plain, as the project file writes them;
// the characters that would end a field, an object or a line (',', ';', '!', control
// characters) and every other byte above 0x7F as '_', so every version holds the same
// ASCII name; blanks around it dropped; at most 100 bytes.
std::string NombreIdf(std::string_view nombre);
// A real in the general form with six significant digits ("%g", C locale).
std::string NumeroIdf(double valor);
// A value the user typed: NumeroIdf's text when it reads back as the value, else the
// shortest text that does (a solar factor of 0.9999996 is not written 1).
std::string ValorIdf(double valor);
// A coordinate: fixed to the micrometre, trailing zeros dropped ("12.35", "-3", "0").
std::string CoordenadaIdf(double valor);

// ---- What is named after a space -----------------------------------------------------

// The objects the IDF names after a space, whose IDF name is `n`: the zone is `n`
// itself, and these are `n` with a prefix (or, a zone list of its own, a suffix).
enum class ObjetoDeEspacio {
  Actividad,     // "Activity_": its occupants' activity schedule
  Ocupantes,     // "Ocupantes_": People
  Luces,         // "Luces_": Lights
  Equipos,       // "Equipos_": ElectricEquipment
  Ventilacion,   // "Vent_": ZoneVentilation:DesignFlowRate
  AireExterior,  // "Ventilacion_": DesignSpecification:OutdoorAir
  Termostato,    // "Termostato_": HVACTemplate:Thermostat
  ListaZonas,    // "_list": a ZoneList of the space alone
};
std::string NombreDeEspacio(ObjetoDeEspacio objeto, std::string_view n);

// Whether a name EnergyPlus gives in its results (`clave`, which it writes in capitals)
// is of the space whose IDF name is `n`: its zone, an object named after it above, or an
// object EnergyPlus makes of the space's HVAC template and names after the zone (its
// ideal loads air system, "<n> Ideal Loads Air System"; its fan coil unit, fan and
// coils). Letter case aside, the name must be one of those whole: "<n> 2" and
// "<n> 2 Ideal Loads Air System" are another space's.
bool EsObjetoDeEspacio(std::string_view clave, std::string_view n);

// ---- The composition ----------------------------------------------------------------

// Whether an output variable's text goes into "Output:Variable,*," + text + "Always On;"
// as the fields of that one object: its name and, optionally, its reporting frequency,
// each followed by a comma ("Zone Mean Air Temperature,Hourly,"). A character the IDF
// gives a meaning to (';' ends an object, '!' starts a comment, a line end or another
// control character splits it) or a third field (a comma in the name) is refused: the
// failure names the variable (VariableVisible) and why.
plataforma::Resultado RevisaVariableSalida(std::string_view texto);
// A variable's text as a message shows it: each control character (a line end, a tab)
// as "\x" and its two hexadecimal digits, so the text stays on its line.
std::string VariableVisible(std::string_view texto);

// Writes the output-variable file: one line "Output:Variable,*," + text + "Always On;"
// per selected variable, in order (each text carries its own field separators). An
// empty list gives an empty file. A variable RevisaVariableSalida refuses, or a file that
// cannot be written, gives a failure that says why, and an old file stays as it was.
plataforma::Resultado escribir_variables_salida(const std::string& ruta,
                                                const std::vector<std::string>& variables);

// Composes the IDF at `ruta_salida`: the version line, the template, the output
// variables (when `ruta_variables` exists) and the project's objects. The file is
// written whole or not at all (an old file stays as it was); the 9.0 file is UTF-8,
// the others Windows-1252. A null project, two elements whose IDF names are one
// (ChoqueDeNombresIdf), a composition of more layers than EnergyPlus takes, a missing or
// unreadable template, or a file that cannot be written give a
// failure whose message says why. Surfaces left out (escribir_superficies) are listed in
// `avisos` when given. A known `sitio` takes the place of the template's Site:Location.
// A surface named like a zone is written under another name (SuperficiesConNombreDeZona),
// told in `renombradas` (AvisoSuperficieRenombrada) when given.
// EnergyPlus takes no more layers than these in a construction.
inline constexpr size_t MAX_CAPAS_IDF = 10;
// The compositions of the written surfaces whose construction would hold more layers
// than EnergyPlus takes (its layers, and the colour layer on a face the outside air
// reaches), in a message that names each once with its layers; "" when none does. The
// IDF is not written with them.
std::string ComposicionesConDemasiadasCapas(const XML_PROYECTO& proyecto);

plataforma::Resultado escribir_idf(const XML_PROYECTO* proyecto, const std::string& ruta_plantilla,
                                   const std::string& ruta_salida, const std::string& ruta_variables,
                                   const CONFIG_IDF& configuracion,
                                   std::vector<std::string>* avisos = nullptr, const SITIO_IDF& sitio = {},
                                   std::vector<std::string>* renombradas = nullptr);

// Zones, HVAC objects (through escribir_climatizacion), zone lists, loads and every
// schedule the loads, HVAC objects and shading name.
void escribir_zonas(std::ostream& o, const XML_PROYECTO& proyecto, const CONFIG_IDF& configuracion,
                    const std::string& ruta_plantilla);
// The week schedules and the year schedule of one distribution, over a year whose
// 1 January is a Monday.
void escribir_horarios(std::ostream& o, const XML_DISTRIBUCION& distribucion);

// Thermostats, ventilation, outdoor air and the HVAC template of every space, then a
// blank line and, for fan-coils, the plant file found beside the template.
void escribir_climatizacion(std::ostream& o, const XML_PROYECTO& proyecto, const CONFIG_IDF& configuracion,
                            const std::string& ruta_plantilla);
void escribir_ventilacion(std::ostream& o, const XML_LOCAL& local);
void escribir_aire_exterior(std::ostream& o, const XML_LOCAL& local);

// A wall (CERRAMIENTO), window (HUECO) or shading surface (SOMBRA) the composed IDF
// writes under another name than its own, because its own is a zone's: every object that
// names the surface names it so.
struct SUPERFICIE_RENOMBRADA {
  const XML_BASE* elemento;
  const char* tipo;    // "CERRAMIENTO", "HUECO" or "SOMBRA"
  std::string nombre;  // the name in the IDF
};
// The IDF name a surface is written under: the one `otros` gives it, else its own.
std::string NombreSuperficieIdf(const XML_BASE& superficie, const std::vector<SUPERFICIE_RENOMBRADA>& otros);
// What the export tells the user of one: the element's kind and name, and the IDF's name
// ('El cerramiento "a1" se escribe como a1_S').
std::string AvisoSuperficieRenombrada(const SUPERFICIE_RENOMBRADA& s);

// Building surfaces, their materials and constructions, windows with frames and
// overhangs, window constructions and glazing, and the shading surfaces. Every vertex is
// turned by the building's orientation (the general data's angulo_edificio, clockwise
// from north); a wall against the ground with windows is an exterior wall, and a layer
// of properties is its thickness and conductivity (reglas_salidas.h).
// A wall, window or shading whose polygon has fewer than 3 vertices or a coordinate that
// is not a number is left out, with a warning in `avisos` (when given); so are the
// windows of a wall left out, and the sister of one faces the outside. A surface in
// `otros` is written, and named by its sister, its windows and their overhangs, under the
// name given there; its window frames and overhangs keep names made of its own.
void escribir_superficies(std::ostream& o, const XML_PROYECTO& proyecto, const CONFIG_IDF& configuracion,
                          std::vector<std::string>* avisos = nullptr,
                          const std::vector<SUPERFICIE_RENOMBRADA>& otros = {});
// Three lines per vertex (x, y, z), the last ended by ';'; reversed on request.
void escribir_vertices(std::ostream& o, const XML_POLYGON& poligono, bool invertido);
// How a layer's material is written: Material:NoMass (its kind for EnergyPlus is
// "resistencia"), Material:AirGap (an air gap, or a layer given by its resistance, above 0)
// or Material (its thickness and properties).
enum class MATERIAL_IDF { SinMasa, CamaraAire, Propiedades };
MATERIAL_IDF MaterialIdfDe(const XML_CAPAMATERIAL& capa);
// The thickness a Material is written with: the layer's, or 0.001 m for one of none.
double EspesorIdf(const XML_CAPAMATERIAL& capa);
// The material name of a layer: its name, "_" and the resistance (NoMass, AirGap) or the
// thickness its material is written with, to three decimals, more when it has them; ""
// for no layer.
std::string nombre_idf(const XML_CAPAMATERIAL* capa);
