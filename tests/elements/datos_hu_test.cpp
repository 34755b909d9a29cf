/*
 * Checks the housing-data (DATOS_HU) and hot-water system (SISTEMA_ACS) elements. It verifies the
 * variables each constructor adds after the five leading ones, in order, with label, type, flags,
 * default text and option list. It also checks how actualizar toggles only the visible bit of
 * dependent fields from the chosen type, which locals the project adds up as conditioned area, and
 * how values read from an XML file land in the fields. Checks on option lists need an XML_PROYECTO
 * alive first, because the variables point into LISTAS_OPCIONES.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "OBJ2XML.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_DATOSHU.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "ayuda.h"

namespace {

// Expected description of one variable, matched by position; lista is an index into
// LISTAS_OPCIONES.
struct Fila {
  const char* clave;
  const char* etiqueta;  // label 1, "" when the grid shows the key
  const char* tipo;
  int flags;
  const char* texto;  // the default as written
  int lista;          // option list, -1 for none
};

// Skips the five variables every element starts with and checks the rest in order, so a field
// added, dropped or moved in the constructor fails here; the size check runs first so the loop
// never indexes past the end. An empty label expects the key itself, e.g. {"x", "", ...} expects
// etiqueta(1) == "x"; otherwise the expected label is passed through Utf8AAnsi before comparing.
void CompruebaVariables(const XML_BASE& e, std::initializer_list<Fila> filas) {
  ASSERT_EQ(e.variables.size(), 5 + filas.size());
  size_t i = 5;
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.clave);
    const XML_VBLE* v = e.variables[i++];
    EXPECT_EQ(v->name, f.clave);
    EXPECT_EQ(v->etiqueta(1), *f.etiqueta ? Utf8AAnsi(f.etiqueta) : std::string(f.clave));
    EXPECT_EQ(v->tipo, f.tipo);
    EXPECT_EQ(v->flags, f.flags);
    EXPECT_EQ(v->valor_a_texto(), f.texto);
    if (f.lista < 0) {
      EXPECT_EQ(v->opciones, nullptr);
    } else {
      // Compared by address: the variable must point at the shared list entry, so a copy of the
      // same strings would fail.
      EXPECT_EQ(v->opciones, &LISTAS_OPCIONES[static_cast<size_t>(f.lista)]);
    }
  }
}

// Flag sets used in the tables: shown only, shown and editable, and shown and editable with an
// option list.
constexpr int V = VBLE_VISIBLE, VE = VBLE_VISIBLE | VBLE_EDITABLE, VEO = VE | VBLE_OPCIONES;

TEST(DatosHU, VariablesEnOrdenConSusValoresIniciales) {
  XML_PROYECTO p;  // fills the option lists
  XML_DATOSHU d;
  EXPECT_EQ(d.tipo, "DATOS_HU");
  // The name variable carries no flags on this element, unlike the fields listed below.
  EXPECT_EQ(d.buscar_variable("name", 0)->flags, 0);
  CompruebaVariables(d, {
                            {"nomPro", "Nombre del proyecto", "XML_STRING", VE, "", -1},
                            {"refCatastral", "Ref.Catastral", "XML_STRING", VE, "", -1},
                            {"tipoVivienda", "Tipo de vivienda", "XML_STRING", VEO, "Unifamiliar", 33},
                            {"numViviendasBloque", "Num. viviendas bloque", "XML_INT", VE, "1", -1},
                            {"anio", "Año construcción", "XML_STRING", VE, "", -1},
                            {"comunidad", "Comunidad Autónoma", "XML_STRING", VEO, "", -1},
                            {"provincia", "Provincia", "XML_STRING", VEO, "", -1},
                            {"poblacion", "Población", "XML_STRING", VEO, "", -1},
                            {"zonaClimatica", "Zona Climática", "XML_STRING", V, "", -1},
                            {"altitud", "Altitud", "XML_STRING", V, "", -1},
                            {"numRenovacionesHS3", "Renovaciones/h", "XML_DOUBLE", VE, "0.50", -1},
                            {"imgEdif", "Imagen edificio", "XML_STRING", VE, "", -1},
                            {"imgPlano", "Plano situación", "XML_STRING", VE, "", -1},
                            {"angulo_edificio", "Angulo orientación edificio", "XML_DOUBLE", VE, "0.00", -1},
                        });
  // tipoUso is a plain field: it starts empty and buscar_variable finds no variable for it.
  EXPECT_TRUE(d.tipoUso.empty());
  EXPECT_EQ(d.buscar_variable("tipoUso", 0), nullptr);
  // The default tipoVivienda, Unifamiliar, is the first entry of list 33.
  EXPECT_EQ(LISTAS_OPCIONES[33], (std::vector<std::string>{"Unifamiliar", "Bloque"}));
}

TEST(SistemaACS, VariablesEnOrdenConSusValoresIniciales) {
  XML_PROYECTO p;
  XML_SIST_ACS s;
  EXPECT_EQ(s.tipo, "SISTEMA_ACS");
  CompruebaVariables(
      s, {
             {"tipoSistema", "Tipo sistema ACS", "XML_STRING", VEO, "Acumulador_electrico", 32},
             {"NumViviendas", "Número de viviendas", "XML_INT", VE, "1", -1},
             {"porcentajeES", "Porcentaje Solar", "XML_DOUBLE", VE, "50.00", -1},
             {"contribucionSolarMinima", "Porcentaje Solar mínimo", "XML_DOUBLE", VE, "50.00", -1},
             {"rendCaldera", "Rendimiento caldera", "XML_DOUBLE", VE, "0.90", -1},
             {"tipoEnergia", "Tipo energía", "XML_STRING", VEO, "Gas Natural", 31},
         });
  // The default tipoEnergia is the first entry of list 31.
  EXPECT_EQ(LISTAS_OPCIONES[31].front(), "Gas Natural");
}

// Only the exact word "Bloque" shows the number of dwellings; the other flag bits and
// the value stay as they were.
TEST(DatosHU, ActualizarMuestraViviendasSoloParaBloque) {
  const struct {
    const char* tipo;
    bool visible;
  } casos[] = {{"Bloque", true},   {"bloque", false},      {" Bloque", false},
               {"Bloque ", false}, {"Unifamiliar", false}, {"", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    XML_DATOSHU d;
    // A non-default count checks that actualizar leaves the value alone whichever way the bit
    // goes.
    d.numViviendasBloque = 12;
    d.tipoVivienda = c.tipo;
    d.actualizar();
    EXPECT_EQ(Visible(d, "numViviendasBloque"), c.visible);
    // Masking out the visible bit must leave just VBLE_EDITABLE: actualizar touches no other flag.
    EXPECT_EQ(d.buscar_variable("numViviendasBloque", 0)->flags & ~VBLE_VISIBLE, VBLE_EDITABLE);
    EXPECT_EQ(d.numViviendasBloque, 12);
    // Back and forth: the bit follows the current choice.
    d.tipoVivienda = c.visible ? "Unifamiliar" : "Bloque";
    d.actualizar();
    EXPECT_EQ(Visible(d, "numViviendasBloque"), !c.visible);
  }
}

// Any text containing "Acumulador_electrico" hides the boiler's data.
TEST(SistemaACS, ActualizarOcultaCalderaParaAcumuladorElectrico) {
  const struct {
    const char* tipo;
    bool caldera;
  } casos[] = {{"Acumulador_electrico", false},
               {"xAcumulador_electrico 2", false},
               {"Calentador", true},
               {"acumulador_electrico", true},
               {"", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    XML_SIST_ACS s;
    s.tipoSistema = c.tipo;
    s.actualizar();
    // Both boiler fields go together: hidden for any tipoSistema containing the text with this
    // exact case, so "acumulador_electrico" and "" keep them shown.
    EXPECT_EQ(Visible(s, "rendCaldera"), c.caldera);
    EXPECT_EQ(Visible(s, "tipoEnergia"), c.caldera);
    EXPECT_EQ(s.buscar_variable("tipoEnergia", 0)->flags & ~VBLE_VISIBLE, VBLE_EDITABLE | VBLE_OPCIONES);
    // porcentajeES never depends on tipoSistema, and rendCaldera keeps its 0.9 default while
    // hidden.
    EXPECT_TRUE(Visible(s, "porcentajeES"));
    EXPECT_EQ(s.rendCaldera, 0.9);
  }
}

TEST(Proyecto, SuperficieAcondicionada) {
  XML_PROYECTO vacio;
  EXPECT_EQ(vacio.superficie_acondicionada(), 0.0);

  // Only XML_LOCAL elements whose TipoAcondicionado is exactly Acondicionado count: 20.5 + 30.0 =
  // 50.5. The trailing-space spelling (7.0), the lowercase one (3.0) and No habitable (15.0) are
  // left out.
  XML_PROYECTO p;
  const struct {
    const char* nombre;
    const char* tipo;
    double superficie;
  } locales[] = {{"a", "Acondicionado", 20.5},
                 {"b", "Acondicionado", 30.0},
                 {"c", "No habitable", 15.0},
                 {"d", "Acondicionado ", 7.0},
                 {"e", "acondicionado", 3.0}};
  for (const auto& l : locales) {
    auto* e = new XML_LOCAL();
    e->name = l.nombre;
    e->TipoAcondicionado = l.tipo;
    e->Superficie = l.superficie;
    e->actualizar_hash();
    ASSERT_TRUE(p.agregar_objeto(e, false));
  }
  // A plain element of tag LOCAL (no class of its own) counts for nothing.
  auto* suelto = new XML_BASE();
  suelto->tipo = "LOCAL";
  // Same variables and values an XML_LOCAL would count; if the tag alone decided, its 99 would
  // push the total to 149.5.
  suelto->agregar_variable(new XML_VBLE("TipoAcondicionado", "Acondicionado", VBLE_EDITABLE));
  suelto->agregar_variable(new XML_VBLE("Superficie", "99", VBLE_EDITABLE));
  suelto->actualizar_hash();
  ASSERT_TRUE(p.agregar_objeto(suelto, false));
  EXPECT_DOUBLE_EQ(p.superficie_acondicionada(), 50.5);
}

// Read from a file: the visibility follows the values read; numbers that are not
// numbers read as 0; the use type is not read from the file.
TEST(DatosHU, LeidosDeFichero) {
  // A per-process folder under the system temp directory, so concurrent test runs do not share the
  // file.
  const auto carpeta =
      std::filesystem::temp_directory_path() / ("vorlant_datoshu_" + std::to_string(getpid()));
  std::filesystem::create_directories(carpeta);
  const std::string ruta = (carpeta / "p.xml").string();
  // Written in binary so the text reaches disk byte for byte. numViviendasBloque holds a
  // non-number to check it reads as 0, and tipoUso is present to check it is ignored.
  std::ofstream(ruta, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO_VORLANT>\n"
         "\t<DATOS_HU hash=\"1\" name=\"d\" tipoVivienda=\"Bloque\" numViviendasBloque=\"muchas\" "
         "numRenovacionesHS3=\"0.63\" tipoUso=\"Vivienda\"/>\n"
         "\t<SISTEMA_ACS hash=\"2\" name=\"s\" tipoSistema=\"Calentador\" rendCaldera=\"0.85\"/>\n"
         "</PROYECTO_VORLANT>\n";
  XML_PROYECTO p;
  XML2OBJ lector(ruta, &p, true);
  const plataforma::Resultado leido = lector.leer();
  // The folder is removed before any ASSERT can return early, so a failed read still leaves
  // nothing behind.
  std::filesystem::remove_all(carpeta);
  ASSERT_TRUE(leido.correcto) << leido.mensaje;
  // objeto_de_tipo(tag, 0) gives the first element of that tag; the dynamic_cast checks that the
  // reader built the specific class rather than a plain XML_BASE.
  auto* d = dynamic_cast<XML_DATOSHU*>(p.objeto_de_tipo("DATOS_HU", 0));
  auto* s = dynamic_cast<XML_SIST_ACS*>(p.objeto_de_tipo("SISTEMA_ACS", 0));
  ASSERT_TRUE(d && s);
  // Shown because the file chose Bloque, even though its count reads as 0.
  EXPECT_TRUE(Visible(*d, "numViviendasBloque"));
  EXPECT_EQ(d->numViviendasBloque, 0);
  EXPECT_EQ(d->numRenovacionesHS3, 0.63);
  EXPECT_TRUE(d->tipoUso.empty());
  // Calentador does not contain Acumulador_electrico, so the boiler data stays shown, and the
  // file's 0.85 replaces the 0.9 default.
  EXPECT_TRUE(Visible(*s, "rendCaldera"));
  EXPECT_EQ(s->rendCaldera, 0.85);
}

}  // namespace
