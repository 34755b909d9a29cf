// The catalogue sections of the ".ctehexml": one block for each material, wall
// composition, glass, frame and opening composition of the project, and the default
// constructions read from the template's defaults block (escribir_bloque, in
// catalogo_hu.cpp, keeps each name to one block).
#include "OBJ2CTEHEXML.h"
#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "ctehexml_interno.h"
#include "rangos_valores.h"
#include "reglas_salidas.h"

using namespace ctehexml;

namespace {

// The double quote that encloses a default construction's name in the template's defaults lines
// (escribir_defectos).
const char kComillas = '"';

// The template lines that end the materials, compositions and glass sections, and the openings
// section; each section copies the template through its marker once its blocks are written, and a
// template ending before the marker is reported by falta_final.
const char kFinBaseDatos[] = "$ ++++++++++++++++++++++++++++++";
const char kFinHuecos[] = "$ -------------------------";

}  // namespace

// ---- Materials, compositions, defaults -----------------------------------------------

plataforma::Resultado OBJ2CTEHEXML::escribir_materiales() {
  // The line after the section's marker is copied before any block; a template that ends there is
  // reported as missing the section's end.
  if (!copiar_linea()) return falta_final(kFinBaseDatos, "materiales");
  for (auto* m : DeTipo<XML_CAPAMATERIAL>(proyecto, "CAPA_MATERIAL")) {
    std::vector<std::string> b;
    // Only materials with a nonzero usuario get a block; those with 0 are skipped before any line
    // is built.
    if (m->usuario == 0) continue;
    b.push_back(nombre_catalogo(m->name) + " = MATERIAL");
    b.push_back("TYPE              = " + U(m->TYPE));
    // A material of TYPE "PROPERTIES" is written by its thickness and thermal properties; any
    // other type is written by its resistance.
    if (m->TYPE == "PROPERTIES") {
      b.push_back("THICKNESS         =           " + NE(ValorExportado(*m, "THICKNESS", m->THICKNESS)));
      b.push_back("THICKNESS_CHANGE         = " + U(m->THICKNESS_CHANGE));
      b.push_back("THICKNESS_MAX         =              " + NE(m->THICKNESS_MAX));
      b.push_back("THICKNESS_MIN         =          " + NE(m->THICKNESS_MIN));
      b.push_back("CONDUCTIVITY      =      " + NE(m->CONDUCTIVITY));
      b.push_back("DENSITY           =           " + NE(m->DENSITY));
      b.push_back("SPECIFIC-HEAT     =           " + NE(m->SPECIFIC_HEAT));
    } else {
      b.push_back("RESISTANCE         =           " + NE(m->RESISTANCE));
      b.push_back("VAPOUR-RESISTIVITY =             " + NE(m->VAPOUR_DIFFUSIVITY_FACTOR));
    }
    b.push_back("VAPOUR-DIFFUSIVITY-FACTOR =             " + NE(m->VAPOUR_DIFFUSIVITY_FACTOR));
    b.push_back("NAME          = " + nombre_catalogo(m->name));
    b.push_back("GROUP         = " + QB(m->GROUP));
    b.push_back("IMAGE          = " + QB(m->IMAGE));
    b.push_back("NAME_CALENER   = " + QB(m->NAME_CALENER));
    b.push_back("LIBRARY       = " + U(m->LIBRARY));
    b.push_back("UTIL          = " + U(m->UTIL));
    b.push_back("OBSOLETE      = " + U(m->OBSOLETE));
    b.push_back("..");
    // A failing result from escribir_bloque is returned as it is, so the materials after it are
    // not written and the section's end is not copied.
    if (plataforma::Resultado r = escribir_bloque("MATERIAL", nombre_catalogo(m->name), b); !r) return r;
  }
  return copiar_hasta(kFinBaseDatos, "materiales");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_cerramientos() {
  if (!copiar_linea()) return falta_final(kFinBaseDatos, "cerramientos");
  for (auto* c : DeTipo<XML_COMPOSICION_CERRAMIENTO>(proyecto, "COMPOSICION_CERRAMIENTO")) {
    std::vector<std::string> b;
    std::string materiales, espesores;
    // Layers are joined in their order into two parallel comma lists; the separator goes before
    // every layer but the first, so the names and thicknesses stay paired one to one.
    for (const XML_CAPAMATERIAL* capa : c->capas) {
      // A null layer adds nothing to either list.
      if (!capa) continue;
      // A layer given by its resistance is in the composition whatever its thickness (a
      // thickness of 0 takes no room), as the IDF and the composition's U count it.
      const double espesor = ValorExportado(*capa, "THICKNESS", capa->THICKNESS);
      // A layer is kept when its thickness is above 0, or when it is 0 and the layer is given by
      // its resistance; a negative thickness (or one that is not a number) is always left out.
      // Example: a properties layer of thickness 0 is dropped, a resistance layer of thickness 0
      // is kept.
      if (!(espesor > 0) && !(CapaPorResistencia(*capa) && espesor == 0)) continue;
      if (!materiales.empty()) {
        materiales += ",";
        espesores += ",";
      }
      materiales += nombre_catalogo(capa->name);
      espesores += NE(espesor);
    }
    // With no layer kept, both lists are written empty, as "()".
    b.push_back(nombre_catalogo(c->name) + " = LAYERS");
    b.push_back("GROUP         = " + QB(c->GROUP));
    b.push_back("NAME_CALENER   = " + QB(c->NAME_CALENER));
    b.push_back("NAME          = " + nombre_catalogo(c->name));
    b.push_back("TYPE-DEFINITION = " + I(c->TYPE_DEFINITION));
    b.push_back("MATERIAL     = (" + materiales + ")");
    b.push_back("THICKNESS         = (" + espesores + ")");
    b.push_back("LIBRARY       = " + U(c->LIBRARY));
    b.push_back("UTIL          = " + U(c->UTIL));
    b.push_back("IMAGE          = " + QB(c->IMAGE));
    b.push_back("DEFAULT      = " + U(c->DEFAULT));
    b.push_back("..");
    if (plataforma::Resultado r = escribir_bloque("LAYERS", nombre_catalogo(c->name), b); !r) return r;
  }
  return copiar_hasta(kFinBaseDatos, "cerramientos");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_defectos() {
  // The defaults block is copied line by line into the output while the names of the nine default
  // constructions (CLAVES_DEFECTO) are taken from it for construccion() to use.
  const char* const* claves = CLAVES_DEFECTO;
  std::string linea;
  // linea starts empty, so the first line is always read; the block's own "  .." line is copied
  // and then ends the loop.
  while (!Contiene(linea, "  ..")) {
    // A template that ends before the "  .." line stops the section with falta_final.
    if (!copiar_linea(&linea)) return falta_final("  ..", "construcciones por defecto");
    // Only the first key the line holds is taken (break); a line holding none is copied without
    // being kept, and a later line with the same key replaces the earlier value.
    for (int i = 0; i < 9; ++i) {
      if (!Contiene(linea, claves[i])) continue;
      // The text between the line's first and last double quote (the whole line
      // without any; the text after a single one).
      const size_t a = linea.find(kComillas), b = linea.rfind(kComillas);
      // Example: from KEY = "Wall A" the value is Wall A; from KEY = "Wall it is Wall; from a line
      // without quotes it is the whole line.
      if (a == std::string::npos) construcciones_defecto[i] = linea;
      else if (a == b) construcciones_defecto[i] = linea.substr(a + 1);
      else construcciones_defecto[i] = linea.substr(a + 1, b - a - 1);
      break;
    }
  }
  // A key the block never names leaves its construcciones_defecto entry unchanged.
  return plataforma::Resultado::Bien();
}

// ---- Glazing, frames, opening constructions ------------------------------------------

plataforma::Resultado OBJ2CTEHEXML::escribir_vidrios() {
  if (!copiar_linea()) return falta_final(kFinBaseDatos, "vidrios");
  // Every glass of the project is written, with no usuario check as the materials have.
  for (auto* v : DeTipo<XML_VIDRIO>(proyecto, "VIDRIO")) {
    std::vector<std::string> b;
    b.push_back(nombre_catalogo(v->name) + " = GLASS-TYPE");
    b.push_back("GROUP         = " + QB(v->GROUP));
    b.push_back("TYPE              = SHADING-COEF");
    b.push_back("SHADING-COEF              = " + NE(ValorExportado(*v, "SHADING-COEF", v->SHADING_COEF)));
    b.push_back("GLASS-CONDUCTANCE              = " + NE(v->GLASS_CONDUCTANCE));
    b.push_back("NAME_CALENER   = " + QB(v->NAME_CALENER));
    b.push_back("LIBRARY       = " + U(v->LIBRARY));
    b.push_back("UTIL          = " + U(v->UTIL));
    b.push_back("CHANGE      = " + U(v->CHANGE));
    b.push_back("..");
    if (plataforma::Resultado r = escribir_bloque("GLASS-TYPE", nombre_catalogo(v->name), b); !r) return r;
  }
  return copiar_hasta(kFinBaseDatos, "vidrios");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_marcos() {
  // The frames section ends at a plain "$" line, not at the catalogue's marker.
  if (!copiar_linea()) return falta_final("$", "marcos");
  for (auto* m : DeTipo<XML_MARCO>(proyecto, "MARCO")) {
    std::vector<std::string> b;
    b.push_back(nombre_catalogo(m->name) + " = NAME-FRAME");
    b.push_back("GROUP         = " + QB(m->GROUP));
    b.push_back("FRAME-WIDTH              = " + NE(m->FRAME_WIDTH));
    b.push_back("FRAME-CONDUCT              = " + NE(m->FRAME_CONDUCT));
    b.push_back("FRAME-ABS              = " + NE(m->FRAME_ABS));
    b.push_back("LIBRARY       = " + U(m->LIBRARY));
    b.push_back("SOURCE       = " + U(m->SOURCE));
    b.push_back("..");
    if (plataforma::Resultado r = escribir_bloque("NAME-FRAME", nombre_catalogo(m->name), b); !r) return r;
  }
  return copiar_hasta("$", "marcos");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_huecos() {
  if (!copiar_linea()) return falta_final(kFinHuecos, "huecos");
  for (auto* h : DeTipo<XML_COMPOSICION_HUECO>(proyecto, "COMPOSICION_HUECO")) {
    std::vector<std::string> b;
    b.push_back(nombre_catalogo(h->name) + " = GAP");
    b.push_back("NAME          = " + nombre_catalogo(h->name));
    b.push_back("TYPE              = " + I(h->TYPE));
    b.push_back("GROUP         = " + QB(h->GROUP));
    // A composition without glass or without frame still writes the group and name lines, with
    // empty values, so every GAP block has the same lines.
    if (h->VIDRIO) {
      b.push_back("GROUP-GLASS         = " + QB(h->VIDRIO->GROUP));
      b.push_back("GLASS-TYPE         = " + nombre_catalogo(h->VIDRIO->name));
    } else {
      b.push_back("GROUP-GLASS         = ");
      b.push_back("GLASS-TYPE         = ");
    }
    if (h->MARCO) {
      b.push_back("GROUP-FRAME         = " + QB(h->MARCO->GROUP));
      b.push_back("NAME-FRAME         = " + nombre_catalogo(h->MARCO->name));
    } else {
      b.push_back("GROUP-FRAME         = ");
      b.push_back("NAME-FRAME         = ");
    }
    b.push_back("PORCENTAGE         =           " + NE(h->PORCENTAGE));
    b.push_back("INF-COEF         =           " + NE(h->INF_COEF));
    b.push_back("NAME_CALENER   = " + QB(h->NAME_CALENER));
    b.push_back("IMAGE          = " + QB(h->IMAGE));
    b.push_back("TRANSMITANCIA         =           " + NE(h->TRANSMITANCIA));
    b.push_back("SHADING-COEF         =           " + NE(h->SHADING_COEF));
    b.push_back("SHADE-COEF-SUMMER         =           " + NE(h->SHADE_COEF_SUMMER));
    b.push_back("SHADE-COEF-WINTER         =           " + NE(h->SHADE_COEF_WINTER));
    b.push_back("MARKER-SUMMER         =           " + NE(h->MARKER_SUMMER));
    b.push_back("MARKER-WINTER         =           " + NE(h->MARKER_WINTER));
    b.push_back("LIBRARY       = " + U(h->LIBRARY));
    b.push_back("UTIL          = " + U(h->UTIL));
    b.push_back("ISDOOR          = " + U(h->ISDOOR));
    b.push_back("DEFAULT          = " + U(h->DEFAULT));
    b.push_back("..");
    // As in the other sections, a failing block ends the section here and its result is returned.
    if (plataforma::Resultado r = escribir_bloque("GAP", nombre_catalogo(h->name), b); !r) return r;
  }
  return copiar_hasta(kFinHuecos, "huecos");
}
