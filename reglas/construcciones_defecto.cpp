/*
 * Builds each default construction once, as a function-local static, out of material helpers that
 * take only a thickness, and lists them in a table. The table maps each subtipo to the template's
 * key, to its construction and to the text of the export note. DefectoDeTipo searches that table,
 * and UCapas turns a construction's layers into U.
 */
#include "reglas/construcciones_defecto.h"

namespace plataforma {

namespace {

// The materials of the unified tool's template, with the properties it gives them.
CAPA_DEFECTO Yeso(double e) { return {"Enlucido de yeso 1000 < d < 1300", e, 0.57, 1150, 1000}; }
CAPA_DEFECTO Tabicon(double e) { return {"Tabicón de LH doble [60 mm < E < 90 mm]", e, 0.432, 930, 1000}; }
CAPA_DEFECTO MedioPie(double e) {
  return {"1/2 pie LP métrico o catalán 40 mm < G < 60 mm", e, 0.667, 1140, 1000};
}
CAPA_DEFECTO Lana(double e) { return {"MW Lana mineral [0.04 W/[mK]]", e, 0.04, 40, 1000}; }
CAPA_DEFECTO Hormigon(double e) { return {"Hormigón armado d > 2500", e, 2.5, 2600, 1000}; }
CAPA_DEFECTO Mortero(double e) {
  return {"Mortero de cemento o cal para albañilería y para revoco/enlucido d > 2000", e, 1.8, 2100, 1000};
}
CAPA_DEFECTO Baldosa(double e) { return {"Plaqueta o baldosa cerámica", e, 1, 2000, 800}; }

// Built on first call and kept until the program ends, so the pointers the table stores stay
// valid.
const CONSTRUCCION_DEFECTO& Fachada() {
  static const CONSTRUCCION_DEFECTO c{
      "Fachada por defecto", {MedioPie(0.115), Mortero(0.015), Lana(0.06), Tabicon(0.07), Yeso(0.015)}};
  return c;
}
const CONSTRUCCION_DEFECTO& Medianera() {
  static const CONSTRUCCION_DEFECTO c{"Medianera por defecto",
                                      {Yeso(0.015), Tabicon(0.07), Lana(0.04), Tabicon(0.07), Yeso(0.015)}};
  return c;
}
const CONSTRUCCION_DEFECTO& Tabique() {
  static const CONSTRUCCION_DEFECTO c{"Tabique por defecto", {Yeso(0.015), Tabicon(0.07), Yeso(0.015)}};
  return c;
}
const CONSTRUCCION_DEFECTO& ForjadoInterior() {
  static const CONSTRUCCION_DEFECTO c{"Forjado interior por defecto",
                                      {Baldosa(0.02), Mortero(0.02), Hormigon(0.25), Yeso(0.015)}};
  return c;
}
const CONSTRUCCION_DEFECTO& Cubierta() {
  static const CONSTRUCCION_DEFECTO c{"Cubierta por defecto",
                                      {Baldosa(0.02), Mortero(0.02), Lana(0.1), Hormigon(0.25), Yeso(0.015)}};
  return c;
}
const CONSTRUCCION_DEFECTO& ForjadoExterior() {
  static const CONSTRUCCION_DEFECTO c{"Forjado exterior por defecto",
                                      {Baldosa(0.02), Mortero(0.02), Hormigon(0.25), Lana(0.08)}};
  return c;
}
const CONSTRUCCION_DEFECTO& Solera() {
  static const CONSTRUCCION_DEFECTO c{"Solera por defecto", {Baldosa(0.02), Mortero(0.02), Hormigon(0.15)}};
  return c;
}

}  // namespace

// Several subtipos point to one shared object (Muro_Exterior and Muro_Terreno to the facade,
// Techo_Exterior and Techo_Terreno to the roof), so a change to one construction reaches every
// subtipo that uses it.
const std::vector<DEFECTO_DE_TIPO>& DefectosDeTipos() {
  // A wall towards an unheated space is the tool's adiabatic wall, whose default is the
  // party wall's; a ceiling under an unheated attic and a floor over an unheated garage
  // are horizontal partitions; a floor over a ventilated crawl space lies over the
  // outside air, as a floor over a porch.
  static const std::vector<DEFECTO_DE_TIPO> tabla = {
      {"Muro_Exterior", "PEConstruccionV", &Fachada(), "muros exteriores"},
      {"Muro_Interior", "ParticionesInterioresConstruccion", &Tabique(), "muros interiores"},
      {"Muro_Terreno", "TEConstruccion", &Fachada(), "muros en contacto con el terreno"},
      {"Muro_Otro", "MedianerasConstruccion", &Medianera(), "muros hacia espacios no calefactados"},
      {"Techo_Exterior", "CUConstruccion", &Cubierta(), "cubiertas"},
      {"Techo_Interior", "PEConstruccionH", &ForjadoInterior(), "techos interiores"},
      {"Techo_Terreno", "CUConstruccion", &Cubierta(), "techos en contacto con el terreno"},
      {"Techo_Otro", "PEConstruccionH", &ForjadoInterior(), "techos bajo espacios no calefactados"},
      {"Suelo_Exterior", "ForjadosExteriores", &ForjadoExterior(), "suelos sobre el aire exterior"},
      {"Suelo_Interior", "PEConstruccionH", &ForjadoInterior(), "suelos interiores"},
      {"Suelo_Terreno", "ForjadosTerreno", &Solera(), "suelos en contacto con el terreno"},
      {"Suelo_Otro", "PEConstruccionH", &ForjadoInterior(), "suelos sobre espacios no calefactados"},
      {"Suelo_Vacio", "ForjadosExteriores", &ForjadoExterior(), "suelos sobre cámara sanitaria ventilada"},
  };
  return tabla;
}

const DEFECTO_DE_TIPO* DefectoDeTipo(std::string_view subtipo) {
  // An exact, case-sensitive match; the pointer returned points into the static table and stays
  // valid.
  for (const DEFECTO_DE_TIPO& d : DefectosDeTipos())
    if (subtipo == d.subtipo) return &d;
  return nullptr;
}

double UCapas(const CONSTRUCCION_DEFECTO& c) {
  double r = 0;
  // Resistance is thickness over conductivity for each layer. For the partition: 0.015/0.57 +
  // 0.07/0.432 + 0.015/0.57 ≈ 0.2147 m²K/W, so U ≈ 4.66. For the facade the sum is ≈ 1.869, giving
  // U ≈ 0.535.
  for (const CAPA_DEFECTO& capa : c.capas) r += capa.espesor / capa.conductividad;
  // A construction with no layers gives 0 instead of dividing by zero.
  return r > 0 ? 1 / r : 0;
}

}  // namespace plataforma
