/*
 * Tests the seismic elements: the variables and defaults each new element gets, their types,
 * flags, labels and option lists, the visibility and zeroing that actualizar applies, and the slab
 * level taken from the storey. It also reads, nests and rewrites a file whose polygon and stratum
 * references arrive as numbered attributes. Ficha, ClavesDesde and Nombres turn an element's
 * variables or reference list into text for comparison, and CarpetaTemporal gives each file test a
 * fresh directory that TearDown removes. The last test checks that volcar_referencias keeps the
 * numbered reference variables in step with the lists and that clonar gives the copy lists of its
 * own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "OBJ2XML.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SISMO_DATOS.h"
#include "XML_SISMO_ELEMENTOS.h"
#include "ayuda.h"
#include "comun/ficheros.h"

namespace {

// "key=value" of every variable after the five base ones, in list order.
std::string Ficha(const XML_BASE& e) {
  std::string r;
  // Starting at index 5 skips the five base variables; an element with no more variables gives an
  // empty text.
  for (size_t i = 5; i < e.variables.size(); ++i) {
    if (!r.empty()) r += ' ';
    r += e.variables[i]->name + "=" + e.variables[i]->valor_a_texto();
  }
  return r;
}

std::vector<std::string> ClavesDesde(const XML_BASE& e, const std::string& primera) {
  std::vector<std::string> c = Claves(e);
  // If primera is absent, find returns end and the result is empty, so a failed lookup shows up as
  // an empty list in the comparison.
  const auto it = std::find(c.begin(), c.end(), primera);
  return std::vector<std::string>(it, c.end());
}

std::vector<std::string> Nombres(const LISTA_REFERENCIAS<XML_POLYGON>& l) {
  std::vector<std::string> r;
  // A null entry shows as "<null>" instead of being dereferenced.
  for (XML_POLYGON* p : l) r.push_back(p ? p->name : "<null>");
  return r;
}

using comun::Lee;

class CarpetaTemporal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (std::filesystem::temp_directory_path() / "vorlant_sismo_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so plantilla then holds the directory actually
    // created; a null return fails the setup.
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    carpeta_ = plantilla;
  }
  void TearDown() override { std::filesystem::remove_all(carpeta_); }
  std::string ruta(const std::string& nombre) const {
    return (std::filesystem::path(carpeta_) / nombre).string();
  }
  std::string carpeta_;
};

}  // namespace

// What a new element of each class holds, in file order: the file format and the
// defaults ("%.2f" for doubles, "%i" for the year).
TEST(Sismo, VariablesYValoresIniciales) {
  XML_PROYECTO p;
  const struct {
    const char* tag;
    const char* ficha;
  } casos[] = {
      {"SISMO_PLANTA", "planta= zr_m=0.00 canto_m=0.25 pp_kN_m2=6.25 cp_kN_m2=1.50 su_kN_m2=2.00"},
      {"SISMO_PILAR", "tipo_definicion=Automatica material=HA area_cm2=0.00 ia_cm4=0.00 ic_cm4=0.00 planta="},
      {"SISMO_MUROCARGA", "tipomurocarga=muro_mamp espesor_m=0.20 planta= ref_poligono3D= ref_linea="},
      {"SISMO_VIGA",
       "tipo_definicion=Automatica material=HA ancho_m=0.30 canto_m=0.30 area_cm2=0.00 ih_cm4=0.00 "
       "iv_cm4=0.00 "
       "planta= ref_poligono3D= ref_linea="},
      {"SISMO_DATOS_GENERALES",
       "orig_esp_cap=auto prof_cimen_m=1.50 long_fachada_libre_m=5.50 "
       "posicion_manzana_riskue=entre_medianeras "
       "dif_alt_edif_izq=vecino_igual dif_alt_edif_der=vecino_igual normativa=global "
       "norm_japonesa=seguro_vidas "
       "estado_conservacion_riskue=intermedio categoria_edificio=II tipo_estructural=ha_port_pil_vig "
       "anyo_contruccion=2005 aceleracion_basica=0.10 longitud_und=m longitud_precision=mm PCSd=0.50 "
       "PCSa=0.35 "
       "PCUSd=3.60 PCUSa=0.95 Sd1=0.40 Sd2=0.80 Sd3=1.50 Sd4=3.00"},
      {"SISMO_DEFICIENCIAS",
       "golpeteo_edificios=forjados_vecinos_no_casan piso_blando=si columna_corta=corto planta_irregular=si "
       "ductilidad_union=baja anclaje_armada_chimenea=no anclaje_arriostrado_parapeto=no "
       "anclaje_revestimiento_pesado_fachada=no anclaje_gran_acristalamiento=no "
       "anclaje_marquesina=no_aplicable "
       "estado_muro_mamposteria=no_aplicable estado_muros_ha=bueno estado_elementos_acero=no_aplicable "
       "estado_elementos_ha=bueno estado_elementos_madera=no_aplicable atado_cimentacion=ningun "
       "riesgo_ladera=no "
       "aperturas_muros_mamposteria=no_aplicable enlace_forjado_muro_mamposteria=no_aplicable"},
      {"SISMO_ESTRATO",
       "tipo_definicion=Automatica espesor=0.00 tipoestrato=blando pesoespap_kN_m3=0.00 vs_m_s=0.00 "
       "nspt=0.00 "
       "cu_kN_m2=0.00 amortiguacion_x100=0.00"},
      {"SISMO_TERRENO", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tag);
    // SISMO_TERRENO gets no variables beyond the base ones, so its expected ficha is empty.
    std::unique_ptr<XML_BASE> e(p.crear_objeto(c.tag, ""));
    EXPECT_EQ(e->tipo, c.tag);
    EXPECT_EQ(Ficha(*e), c.ficha);
  }
}

// Type codes, flags, labels and option lists where they matter to the grid and to
// the look-ups of the rest of the program.
TEST(Sismo, TiposEtiquetasYListas) {
  XML_PROYECTO p;
  const struct {
    const char* tag;
    const char* clave;
    const char* tipo;
    int flags;
    const char* etiqueta1;  // UTF-8; "" for none (the grid shows the key)
    int lista;              // -1: none
  } casos[] = {
      {"SISMO_PLANTA", "planta", "PLANTA", 0, "", -1},
      {"SISMO_PLANTA", "zr_m", "XML_DOUBLE", 3, "", -1},
      {"SISMO_PILAR", "planta", "SISM0_PLANTA", 1, "", -1},
      {"SISMO_PILAR", "tipo_definicion", "XML_STRING", 7, "", 29},
      {"SISMO_PILAR", "material", "XML_STRING", 7, "", 23},
      {"SISMO_MUROCARGA", "tipomurocarga", "XML_STRING", 7, "Tipo muro", 24},
      {"SISMO_MUROCARGA", "planta", "SISM0_PLANTA", 1, "Planta", -1},
      {"SISMO_MUROCARGA", "ref_linea", "XML_LINEA", 0, "Linea", -1},
      {"SISMO_VIGA", "material", "XML_STRING", 7, "material", 25},
      {"SISMO_VIGA", "planta", "SISM0_PLANTA", 1, "", -1},
      {"SISMO_VIGA", "ref_poligono3D", "XML_POLYGON", 0, "Poligono", -1},
      {"SISMO_DATOS_GENERALES", "name", "XML_STRING", 0, "Nombre", -1},
      {"SISMO_DATOS_GENERALES", "prof_cimen_m", "XML_DOUBLE", 3, "Prof cimentación [m]", -1},
      {"SISMO_DATOS_GENERALES", "tipo_estructural", "XML_STRING", 7, "Tipo estructural", 27},
      {"SISMO_DATOS_GENERALES", "anyo_contruccion", "XML_INT", 3, "Año de contrucción", -1},
      {"SISMO_DATOS_GENERALES", "norm_japonesa", "XML_STRING", 7, "Norm. Japonesa", 9},
      {"SISMO_DATOS_GENERALES", "longitud_precision", "XML_STRING", 1, "longitud_precision", -1},
      {"SISMO_DEFICIENCIAS", "name", "XML_STRING", 0, "Nombre", -1},
      {"SISMO_DEFICIENCIAS", "columna_corta", "XML_STRING", 7, "columna_corta", 28},
      {"SISMO_DEFICIENCIAS", "estado_elementos_acero", "XML_STRING", 7, "estado_elementos_acero", 19},
      {"SISMO_DEFICIENCIAS", "estado_elementos_ha", "XML_STRING", 7, "estado_elementos_ha", 18},
      {"SISMO_ESTRATO", "tipo_definicion", "XML_STRING", 7, "", 29},
      {"SISMO_ESTRATO", "tipoestrato", "XML_STRING", 7, "Tipo de estrato", 26},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tag) + "." + c.clave);
    std::unique_ptr<XML_BASE> e(p.crear_objeto(c.tag, ""));
    const XML_VBLE* v = e->buscar_variable(c.clave, 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->tipo, c.tipo);
    EXPECT_EQ(v->flags, c.flags);
    // An empty expected label means etiqueta(1) returns the key itself. Labels are compared after
    // conversion to UTF-8.
    EXPECT_EQ(AnsiAUtf8(v->etiqueta(1)), *c.etiqueta1 ? c.etiqueta1 : c.clave);
    EXPECT_EQ(v->opciones, c.lista < 0 ? nullptr : &LISTAS_OPCIONES[static_cast<size_t>(c.lista)]);
  }
  // The third label of the soil type is found by label number 2.
  XML_SISMO_ESTRATO estrato;
  EXPECT_EQ(estrato.buscar_variable("Tipo", 2), estrato.buscar_variable("tipoestrato", 0));
  // List 23, used for the column material, holds exactly these three codes.
  EXPECT_EQ(LISTAS_OPCIONES[23], (std::vector<std::string>{"HA", "ACE", "MAD"}));
}

// Visibility of the general data follows three choices; no value ever changes.
TEST(Sismo, DatosGeneralesVisibilidad) {
  XML_PROYECTO p;
  const struct {
    const char* origen;
    const char* normativa;
    const char* estructura;
    bool pc, sd, japonesa, fachada;
  } casos[] = {
      {"auto", "global", "ha_port_pil_vig", false, false, true, false},
      {"usuarcap", "SDCB_(JP)", "mamp_adobe", true, false, true, true},
      {"usuario", "EC-8_(EU)", "mamp_piedra", true, true, false, true},
      {"auto", "NCSE-02_(ES)", "ha_muros_horm", false, false, false, false},
      // Texts outside the lists fail every comparison: all capacity values shown.
      {"Auto", "Global", "ace_port_mom", true, true, false, false},
      {"", "", "", true, true, false, false},
  };
  XML_SISMO_DATOSGENERALES d;  // one element through every case: flags are set and cleared
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.origen) + "/" + c.normativa + "/" + c.estructura);
    d.orig_esp_cap = c.origen;
    d.normativa = c.normativa;
    d.tipo_estructural = c.estructura;
    // Comparing Ficha before and after actualizar shows that no value text changes; only
    // visibility may change.
    const std::string antes = Ficha(d);
    d.actualizar();
    EXPECT_EQ(Ficha(d), antes);
    for (const char* k : {"PCSd", "PCSa", "PCUSd", "PCUSa"}) EXPECT_EQ(Visible(d, k), c.pc) << k;
    for (const char* k : {"Sd1", "Sd2", "Sd3", "Sd4"}) EXPECT_EQ(Visible(d, k), c.sd) << k;
    EXPECT_EQ(Visible(d, "norm_japonesa"), c.japonesa);
    EXPECT_EQ(Visible(d, "long_fachada_libre_m"), c.fachada);
    EXPECT_TRUE(Visible(d, "prof_cimen_m"));
  }
}

// "Automatica" zeroes and hides a section's (or a stratum's) values; any other mode
// shows them as they are, and does not bring back what "Automatica" cleared.
TEST(Sismo, DefinicionAutomaticaDeSecciones) {
  XML_PROYECTO p;
  const struct {
    const char* tag;
    std::vector<const char*> valores;
    std::vector<const char*> intactas;
  } casos[] = {
      {"SISMO_PILAR", {"area_cm2", "ia_cm4", "ic_cm4"}, {"material"}},
      {"SISMO_VIGA", {"area_cm2", "ih_cm4", "iv_cm4"}, {"ancho_m", "canto_m"}},
      {"SISMO_ESTRATO",
       {"pesoespap_kN_m3", "vs_m_s", "nspt", "cu_kN_m2", "amortiguacion_x100"},
       {"espesor", "tipoestrato"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tag);
    std::unique_ptr<XML_BASE> e(p.crear_objeto(c.tag, ""));
    XML_VBLE* modo = e->buscar_variable("tipo_definicion", 0);
    ASSERT_NE(modo, nullptr);
    // Each key is looked up and set from text. The intactas loop then records their formatted
    // values so they can be checked after every mode change.
    auto pon = [&](const char* k, const char* t) { e->buscar_variable(k, 0)->asignar_texto(t); };
    for (const char* k : c.valores) pon(k, "900");
    for (const char* k : c.intactas) pon(k, "7");
    std::vector<std::string> intactas;
    for (const char* k : c.intactas) intactas.push_back(Valor(*e, k));

    // Any mode other than the exact text "Automatica" keeps the user values shown and unchanged.
    modo->asignar_texto("Usuario");
    e->actualizar();
    for (const char* k : c.valores) {
      EXPECT_EQ(Valor(*e, k), "900.00") << k;
      EXPECT_TRUE(Visible(*e, k)) << k;
    }
    modo->asignar_texto("automatica");  // not the exact text: a user definition
    e->actualizar();
    for (const char* k : c.valores) EXPECT_EQ(Valor(*e, k), "900.00") << k;

    modo->asignar_texto("Automatica");
    e->actualizar();
    for (const char* k : c.valores) {
      EXPECT_EQ(Valor(*e, k), "0.00") << k;
      EXPECT_FALSE(Visible(*e, k)) << k;
    }
    // Going back to a user mode shows the fields again, but they keep the zeros that "Automatica"
    // wrote.
    modo->asignar_texto("Usuario");
    e->actualizar();
    for (const char* k : c.valores) {
      EXPECT_EQ(Valor(*e, k), "0.00") << k;
      EXPECT_TRUE(Visible(*e, k)) << k;
    }
    // Fields outside the section's values never change, whatever the mode.
    for (size_t i = 0; i < c.intactas.size(); ++i) EXPECT_EQ(Valor(*e, c.intactas[i]), intactas[i]);
  }
}

// The slab on top of a storey lies at the storey's level plus its height.
TEST(Sismo, NivelDeLaPlantaSismica) {
  XML_PLANTA planta;
  planta.cota = 3.0;
  planta.altura = 3.0;
  XML_SISMO_PLANTA s;
  s.zr_m = 1.25;
  s.actualizar();  // no storey: unchanged
  EXPECT_EQ(s.zr_m, 1.25);
  s.planta = &planta;
  s.actualizar();
  // Worked value: cota 3.0 plus altura 3.0 gives 6.00; with cota -3.0 the level is 0.
  EXPECT_EQ(Valor(s, "zr_m"), "6.00");
  planta.cota = -3.0;
  s.actualizar();
  EXPECT_EQ(s.zr_m, 0.0);
}

namespace {

std::string PoligonoXml(const std::string& id, std::initializer_list<std::array<double, 3>> puntos) {
  // Builds a POLYGON line whose hash and name are both the id, with x_k, y_k and z_k for vertex k,
  // each formatted by FormateaReal3.
  std::string t = "\t<POLYGON hash=\"" + id + "\" name=\"" + id + "\"";
  int k = 0;
  for (const auto& v : puntos) {
    const std::string n = std::to_string(k++);
    t += " x_" + n + "=\"" + FormateaReal3(v[0]) + "\" y_" + n + "=\"" + FormateaReal3(v[1]) + "\" z_" + n +
         "=\"" + FormateaReal3(v[2]) + "\"";
  }
  return t + "/>\n";
}

// A file as the plan processor writes its seismic blocks (bare handles as polygon
// ids, numbered attributes in its own numbering), with ids that name nothing or name
// an element of another kind mixed in.
std::string FicheroSismico() {
  // Planta_1 has cota 3 and altura 3. The ids "nada", "falta" and "nadie" name no element, and the
  // slab's "Planta_1" names a storey, not a polygon.
  return std::string("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<PROYECTO_VORLANT>\n") +
         "\t<PLANTA name=\"Planta_1\" hash=\"Planta_1\" cota=\"3.000\" altura=\"3.000\" dxfFile=\"\"/>\n"
         "\t<SISMO_PLANTA hash=\"SISMO_PLANTA_0\" name=\"SISMO_PLANTA_0\" planta=\"Planta_1\" "
         "ref_poligono=\"2A0\" "
         "ref_poligonoX=\"2A1\" ref_poligono_viejo=\"nada\" ref_poligono_planta=\"Planta_1\" "
         "ref_poligono3D4=\"2A2\"/>\n" +
         PoligonoXml("2A0", {{0, 0, 6}, {10, 0, 6}, {10, 10, 6}, {0, 10, 6}}) +
         PoligonoXml("2A1", {{2, 2, 6}, {4, 2, 6}, {4, 4, 6}, {2, 4, 6}}) +
         PoligonoXml("2A2", {{20, 0, 6}, {25, 0, 6}, {25, 5, 6}, {20, 5, 6}}) +
         "\t<SISMO_PILAR hash=\"SISMO_PILAR_0\" name=\"SISMO_PILAR_0\" planta=\"SISMO_PLANTA_0\" "
         "ref_poligono=\"2B0\" "
         "ref_poligono3D7=\"2C0\" ref_poligono3D2=\"falta\" ref_poligono3D9=\"2C1\"/>\n" +
         PoligonoXml("2B0", {{1, 1, 3}, {1.3, 1, 3}, {1.3, 1.3, 3}, {1, 1.3, 3}}) +
         PoligonoXml("2C0", {{1, 1, 3}, {1.3, 1, 3}, {1.3, 1, 6}, {1, 1, 6}}) +
         PoligonoXml("2C1", {{1.3, 1, 3}, {1.3, 1.3, 3}, {1.3, 1.3, 6}, {1.3, 1, 6}}) +
         "\t<SISMO_MUROCARGA hash=\"SISMO_MUROCARGA_0\" name=\"SISMO_MUROCARGA_0\" planta=\"SISMO_PLANTA_0\" "
         "ref_linea=\"2D0\" ref_poligono3D=\"2E0\"/>\n"
         "\t<LINEA hash=\"2D0\" name=\"2D0\" x_0=\"1.500\" y_0=\"2.250\" z_0=\"-0.000\" x_1=\"4.000\" "
         "y_1=\"2.250\" "
         "z_1=\"3.000\"/>\n" +
         PoligonoXml("2E0", {{1.5, 2.25, 3}, {4, 2.25, 3}, {4, 2.25, 6}, {1.5, 2.25, 6}}) +
         "\t<SISMO_VIGA hash=\"SISMO_VIGA_0\" name=\"SISMO_VIGA_0\" planta=\"SISMO_PLANTA_0\" "
         "ref_linea=\"2D0\" "
         "ref_poligono3D=\"nada\"/>\n"
         "\t<SISMO_ESTRATO hash=\"A\" name=\"arcilla\" tipo_definicion=\"Usuario\" espesor=\"2.5\" "
         "vs_m_s=\"180\"/>\n"
         "\t<SISMO_ESTRATO hash=\"B\" name=\"roca\" tipoestrato=\"roca\" vs_m_s=\"900\"/>\n"
         "\t<SISMO_TERRENO hash=\"T\" name=\"terreno\" ref_estrato3=\"B\" ref_estrato0=\"nadie\" "
         "ref_estrato8=\"A\"/>\n"
         "\t<SISMO_DATOS_GENERALES hash=\"D\" orig_esp_cap=\"usuarcap\" anyo_contruccion=\"1975\"/>\n"
         "\t<SISMO_DEFICIENCIAS hash=\"F\" piso_blando=\"no\" inventada=\"x\"/>\n"
         "</PROYECTO_VORLANT>\n";
}

template <class T>
T* Unico(const XML_PROYECTO& p, const char* tag) {
  std::vector<XML_BASE*> l;
  p.objetos_de_tipo(tag, l);
  // Returns null when the tag has no object, has several, or has one of another class.
  return l.size() == 1 ? dynamic_cast<T*>(l[0]) : nullptr;
}

}  // namespace

using SismoFichero = CarpetaTemporal;

TEST_F(SismoFichero, LecturaReferenciasNumeradasYAnidado) {
  // f1 holds the text written here. f2 is written from what f1 reads, f3 from what f2 reads, and
  // f4 from what f3 reads.
  const std::string f1 = ruta("sismo.xml"), f2 = ruta("2.xml"), f3 = ruta("3.xml");
  std::ofstream(f1, std::ios::binary) << FicheroSismico();
  XML_PROYECTO p;
  XML2OBJ lector(f1, &p, true);
  const plataforma::Resultado leido = lector.leer();
  ASSERT_TRUE(leido.correcto) << leido.mensaje;
  // Eighteen objects: the storey, the slab, column, wall and beam, seven polygons, one line, two
  // strata, the ground profile, the general data and the deficiencies (1+4+7+1+2+1+1+1).
  EXPECT_EQ(p.objetos.size(), 18u);

  auto* planta = Unico<XML_PLANTA>(p, "PLANTA");
  auto* sp = Unico<XML_SISMO_PLANTA>(p, "SISMO_PLANTA");
  auto* pilar = Unico<XML_SISMO_PILAR>(p, "SISMO_PILAR");
  auto* muro = Unico<XML_SISMO_MUROCARGA>(p, "SISMO_MUROCARGA");
  auto* viga = Unico<XML_SISMO_VIGA>(p, "SISMO_VIGA");
  auto* terreno = Unico<XML_SISMO_ESTRATOS>(p, "SISMO_TERRENO");
  auto* datos = Unico<XML_SISMO_DATOSGENERALES>(p, "SISMO_DATOS_GENERALES");
  auto* deficiencias = Unico<XML_SISMO_DEFICIENCIAS>(p, "SISMO_DEFICIENCIAS");
  ASSERT_TRUE(planta && sp && pilar && muro && viga && terreno && datos && deficiencias);

  // Slab polygons in attribute order (a key holding "ref_poligono3D" counts too); the
  // ids naming nothing, or naming a storey, stay text ahead of the renumbered ones.
  EXPECT_EQ(sp->planta, planta);
  // 6.00 is Planta_1's cota 3.000 plus its altura 3.000.
  EXPECT_EQ(Valor(*sp, "zr_m"), "6.00");
  // 2A0 comes from ref_poligono, 2A1 from ref_poligonoX and 2A2 from ref_poligono3D4, in the order
  // they appear in the file.
  EXPECT_EQ(Nombres(sp->poligonos), (std::vector<std::string>{"2A0", "2A1", "2A2"}));
  EXPECT_EQ(ClavesDesde(*sp, "ref_poligono_viejo"),
            (std::vector<std::string>{"ref_poligono_viejo", "ref_poligono_planta", "ref_poligono0",
                                      "ref_poligono1", "ref_poligono2"}));
  EXPECT_EQ(Valor(*sp, "ref_poligono_viejo"), "nada");
  // Each renumbered key holds the hash of the polygon at the same list position.
  EXPECT_EQ(Valor(*sp, "ref_poligono1"), sp->poligonos[1]->hash);

  // Column: its outline by the exact key, its faces renumbered from 0.
  EXPECT_EQ(pilar->planta, sp);
  ASSERT_NE(pilar->poligono, nullptr);
  // The outline comes from the key that is exactly ref_poligono, which names 2B0.
  EXPECT_EQ(pilar->poligono->name, "2B0");
  EXPECT_EQ(Nombres(pilar->poligonos3D), (std::vector<std::string>{"2C0", "2C1"}));
  // The unresolved "falta" keeps its key in first place and the exact-key outline follows. The
  // faces from ref_poligono3D7 and ref_poligono3D9 become ref_poligono3D0 and ref_poligono3D1.
  EXPECT_EQ(
      ClavesDesde(*pilar, "ref_poligono3D2"),
      (std::vector<std::string>{"ref_poligono3D2", "ref_poligono", "ref_poligono3D0", "ref_poligono3D1"}));
  // The file gives no tipo_definicion, so the default "Automatica" zeroes the area and hides the
  // inertias.
  EXPECT_EQ(pilar->area_cm2, 0.0);
  EXPECT_FALSE(Visible(*pilar, "ia_cm4"));

  // Declared references resolve on their own; one naming nothing stays empty.
  EXPECT_EQ(muro->planta, sp);
  ASSERT_TRUE(muro->linea && muro->poligono3D);
  // The line start is read from x_0="1.500" of LINEA 2D0.
  EXPECT_EQ(muro->linea->inicio->x, 1.5);
  EXPECT_EQ(muro->poligono3D->name, "2E0");
  // The beam and the wall resolve ref_linea to the same LINEA object.
  EXPECT_EQ(viga->linea, muro->linea);
  EXPECT_EQ(viga->poligono3D, nullptr);

  // Ground profile: strata in attribute order; the number held by the id that names
  // nothing is passed over, so no key is written twice.
  ASSERT_EQ(terreno->estratos.size(), 2u);
  EXPECT_EQ(terreno->estratos[0]->name, "roca");
  EXPECT_EQ(terreno->estratos[1]->name, "arcilla");
  // ref_estrato3 (roca) comes first in the file and ref_estrato8 (arcilla) last. "nadie" keeps
  // number 0, so the two resolved strata are renumbered 1 and 2.
  EXPECT_EQ(ClavesDesde(*terreno, "ref_estrato0"),
            (std::vector<std::string>{"ref_estrato0", "ref_estrato1", "ref_estrato2"}));
  EXPECT_EQ(Valor(*terreno, "ref_estrato0"), "nadie");
  // The renumbered variable is typed with the stratum tag.
  EXPECT_EQ(terreno->buscar_variable("ref_estrato1", 0)->tipo, "SISMO_ESTRATO");
  // roca's vs_m_s of 900 from the file is zeroed because it has no tipo_definicion; arcilla's
  // "Usuario" keeps 180.
  EXPECT_EQ(terreno->estratos[0]->vs_m_s, 0.0);  // "Automatica"
  EXPECT_EQ(terreno->estratos[1]->vs_m_s, 180.0);

  EXPECT_EQ(datos->anyo_contruccion, 1975);
  // orig_esp_cap "usuarcap" with the default normativa shows the capacity values and hides Sd1 to
  // Sd4, as in the visibility test.
  EXPECT_TRUE(Visible(*datos, "PCSd"));
  EXPECT_FALSE(Visible(*datos, "Sd1"));
  EXPECT_EQ(deficiencias->piso_blando, "no");
  // An attribute that no variable declares is kept as a variable holding its text.
  EXPECT_EQ(Valor(*deficiencias, "inventada"), "x");

  // The slab polygons nest on the real seismic storey: the small square becomes a
  // hole of the large one.
  std::vector<XML_POLYGON*> exteriores;
  // exteriores receives the outer polygons in list order. 2A1 lies inside 2A0, so it is attached
  // as 2A0's hole instead of appearing in exteriores.
  p.anidar_poligonos(sp, exteriores);
  ASSERT_EQ(exteriores.size(), 2u);
  EXPECT_EQ(exteriores[0]->name, "2A0");
  EXPECT_EQ(exteriores[1]->name, "2A2");
  EXPECT_EQ(exteriores[0]->poligonos_interiores, std::vector<XML_POLYGON*>{sp->poligonos[1]});
  EXPECT_EQ(sp->poligonos.size(), 3u);  // the storey's own list is not changed

  // Written, read and written again: the same lists, and from the second write on the
  // same bytes (an empty text is written " ", which changes ids once).
  ASSERT_TRUE(OBJ2XML(f2, &p).escribir());
  XML_PROYECTO q;
  ASSERT_TRUE(XML2OBJ(f2, &q, true).leer());
  ASSERT_TRUE(OBJ2XML(f3, &q).escribir());
  XML_PROYECTO r;
  ASSERT_TRUE(XML2OBJ(f3, &r, true).leer());
  const std::string f4 = ruta("4.xml");
  // q was read from f2, so its name is f2. r, read from f3, needs that same name for its write to
  // match q's.
  r.name = f2;  // the project's own name is the path it was read from
  ASSERT_TRUE(OBJ2XML(f4, &r).escribir());
  // f3 and f4 both come after a first write, so they must match byte for byte. f2 is left out
  // because the first write changes the ids of empty texts.
  EXPECT_TRUE(Lee(f3) == Lee(f4));
  auto* sq = Unico<XML_SISMO_PLANTA>(q, "SISMO_PLANTA");
  auto* tq = Unico<XML_SISMO_ESTRATOS>(q, "SISMO_TERRENO");
  auto* pq = Unico<XML_SISMO_PILAR>(q, "SISMO_PILAR");
  ASSERT_TRUE(sq && tq && pq);
  EXPECT_EQ(Nombres(sq->poligonos), Nombres(sp->poligonos));
  // Keys and polygon names survive the round trip, and the column still points at the re-read
  // slab.
  EXPECT_EQ(Claves(*sq), Claves(*sp));
  EXPECT_EQ(Claves(*tq), Claves(*terreno));
  EXPECT_EQ(tq->estratos[1]->name, "arcilla");
  EXPECT_EQ(Claves(*pq), Claves(*pilar));
  EXPECT_EQ(pq->planta, sq);
}

// Lists changed in memory are what the file holds; a copy has lists of its own.
TEST(Sismo, ListasEnMemoriaYCopias) {
  XML_PROYECTO p;
  XML_POLYGON* a = Poligono({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  XML_POLYGON* b = Poligono({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  XML_POLYGON* c = Poligono({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}});
  for (XML_POLYGON* x : {a, b, c}) {
    x->actualizar_hash();
    ASSERT_TRUE(p.agregar_objeto(x, false));
  }
  auto Atributos = [](const XML_BASE& e, const std::string& prefijo) {
    std::vector<std::string> r;
    for (const XML_VBLE* v : e.variables)
      if (v->name.rfind(prefijo, 0) == 0) r.push_back(v->name + "=" + v->valor_a_texto());
    return r;
  };

  XML_SISMO_PLANTA s;
  s.poligonos.push_back(a);
  s.poligonos.push_back(b);
  // volcar_referencias writes the list as ref_poligono0, ref_poligono1 and so on, each holding its
  // polygon's hash.
  s.volcar_referencias();
  EXPECT_EQ(Atributos(s, "ref_poligono"),
            (std::vector<std::string>{"ref_poligono0=" + a->hash, "ref_poligono1=" + b->hash}));
  const XML_VBLE* primera = s.buscar_variable("ref_poligono0", 0);
  s.volcar_referencias();  // in step: nothing is rebuilt
  // Same pointer: when the variables already match the list, the variable objects are kept, not
  // recreated.
  EXPECT_EQ(s.buscar_variable("ref_poligono0", 0), primera);

  std::unique_ptr<XML_BASE> k(s.clonar());
  auto* ks = dynamic_cast<XML_SISMO_PLANTA*>(k.get());
  ASSERT_NE(ks, nullptr);
  EXPECT_EQ(Claves(*ks), Claves(s));
  // Right after cloning, the copy has the same keys and hash as the original.
  EXPECT_EQ(ks->calcular_hash(), s.calcular_hash());
  ks->poligonos[0] = c;  // the copy's variables follow the copy's list only
  // The copy's variable reads the new hash with no dump call, while the original still reads a's.
  EXPECT_EQ(Valor(*ks, "ref_poligono0"), c->hash);
  EXPECT_EQ(Valor(s, "ref_poligono0"), a->hash);

  s.poligonos.erase(0);
  s.volcar_referencias();
  // After removing the first polygon and dumping again, b takes number 0 and ref_poligono1 is
  // gone.
  EXPECT_EQ(Atributos(s, "ref_poligono"), std::vector<std::string>{"ref_poligono0=" + b->hash});

  XML_SISMO_PILAR pilar;
  pilar.volcar_referencias();  // nothing to write: no polygon variables
  EXPECT_TRUE(Atributos(pilar, "ref_poligono").empty());
  pilar.poligono = a;
  pilar.poligonos3D.push_back(b);
  pilar.poligonos3D.push_back(c);
  pilar.volcar_referencias();
  // Column: the outline goes under the exact key ref_poligono, and the faces are numbered from 0
  // under ref_poligono3D.
  EXPECT_EQ(Atributos(pilar, "ref_poligono"),
            (std::vector<std::string>{"ref_poligono=" + a->hash, "ref_poligono3D0=" + b->hash,
                                      "ref_poligono3D1=" + c->hash}));
  std::unique_ptr<XML_BASE> kp(pilar.clonar());
  auto* kpi = dynamic_cast<XML_SISMO_PILAR*>(kp.get());
  ASSERT_NE(kpi, nullptr);
  EXPECT_EQ(kpi->poligono, a);
  EXPECT_EQ(kpi->poligonos3D.size(), 2u);
  kpi->poligono = c;
  // Changing the copy's outline leaves the original's variable as it was.
  EXPECT_EQ(Valor(*kpi, "ref_poligono"), c->hash);
  EXPECT_EQ(Valor(pilar, "ref_poligono"), a->hash);

  XML_SISMO_ESTRATO e1, e2;
  e1.name = "e1";
  e2.name = "e2";
  e1.actualizar_hash();
  e2.actualizar_hash();
  XML_SISMO_ESTRATOS t;
  // Added before the list is filled, this variable holds a text that names no stratum.
  t.agregar_variable(new XML_VBLE("ref_estrato1", "perdido", VBLE_EDITABLE));
  t.estratos.push_back(&e1);
  t.estratos.push_back(&e2);
  t.volcar_referencias();
  // The existing ref_estrato1 keeps its place and number, and the two strata fill the free numbers
  // 0 and 2 after it.
  EXPECT_EQ(Atributos(t, "ref_estrato"),
            (std::vector<std::string>{"ref_estrato1=perdido", "ref_estrato0=" + e1.hash,
                                      "ref_estrato2=" + e2.hash}));
  std::unique_ptr<XML_BASE> kt(t.clonar());
  auto* kte = dynamic_cast<XML_SISMO_ESTRATOS*>(kt.get());
  ASSERT_NE(kte, nullptr);
  EXPECT_EQ(Atributos(*kte, "ref_estrato"), Atributos(t, "ref_estrato"));
  ASSERT_EQ(kte->estratos.size(), 2u);
  // The copy's stratum list points at the same stratum objects as the original's.
  EXPECT_EQ(kte->estratos[1], &e2);
}
