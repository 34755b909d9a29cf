// The values a user sets that both building outputs carry: the unified tool's ".ctehexml"
// and the composed IDF of each version describe one building, and say the same of what
// they write otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "OBJ2CTEHEXML.h"
#include "Utiles.h"
#include "ancho_marco.h"
#include "catalogo_hu.h"
#include "comun/ficheros.h"
#include "comprobador_idf.h"
#include "comun/proyecto_prueba.h"
#include "idf.h"
#include "idf_prueba.h"
#include "os/files.h"
#include "reglas_salidas.h"

namespace fs = std::filesystem;
using namespace prueba;

namespace {

std::string Carpeta() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path p = fs::temp_directory_path() / ("vorlant_ambas_" + std::to_string(::getpid())) /
                     (std::string(info->test_suite_name()) + "_" + info->name());
  fs::create_directories(p);
  return p.string();
}

struct Hulc {
  plataforma::Resultado resultado;
  std::vector<std::string> avisos;
  std::string texto;
};

Hulc EscribeHulc(XML_PROYECTO& p) {
  const std::string ruta = Carpeta() + "/casa.ctehexml";
  OBJ2CTEHEXML w(PlantillaDatos("plantilla.ctehexml"), &p, ruta, true);
  Hulc h;
  h.resultado = w.escribir();
  h.avisos = w.avisos();
  if (!plataforma::LeeFichero(ruta, h.texto)) h.texto.clear();
  return h;
}

// The IDF of `version`, checked by the outside checker when it is here.
std::string EscribeIdf(XML_PROYECTO& p, const std::string& version,
                       plataforma::Resultado* resultado = nullptr) {
  CONFIG_IDF cfg;
  cfg.F_VERSION_EPLUS = version;
  const std::string ruta = Carpeta() + "/casa_" + version + ".idf";
  const plataforma::Resultado r = escribir_idf(
      &p, std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_" + version + ".idf", ruta, "", cfg);
  if (resultado) *resultado = r;
  else EXPECT_TRUE(r) << r.mensaje;
  std::string texto;
  if (!r || !plataforma::LeeFichero(ruta, texto)) return "";
  if (HayComprobadorIdf()) {
    std::string salida;
    EXPECT_EQ(ComprobadorIdf(version, ruta, salida), 0) << version << "\n" << salida;
  }
  return texto;
}

// The block of `texto` that starts with the line `cabeza`, up to its ".." (or ';').
std::string Bloque(const std::string& texto, const std::string& cabeza, const char* fin = "..") {
  const size_t i = texto.find(cabeza);
  if (i == std::string::npos) return "";
  return texto.substr(i, texto.find(fin, i) - i);
}

// The notes but the one on the elements that take their kind's default construction.
std::vector<std::string> SinDefectos(std::vector<std::string> notas) {
  notas.erase(std::remove_if(
                  notas.begin(), notas.end(),
                  [](const std::string& n) { return n.find("llevan la construcci") != std::string::npos; }),
              notas.end());
  return notas;
}

XML_DATOSHU* Datos(XML_PROYECTO& p) { return Elemento<XML_DATOSHU>(p, "DATOS_HU", "Datos generales"); }

const char* const kVersiones[] = {"7.1", "8.6", "9.0"};

}  // namespace

// The building's orientation is the .ctehexml's AZIMUTH and, in the IDF (whose vertices are
// world coordinates), the building turned clockwise by it: turned 90 degrees, the south
// front's corner (6, 0) lies at (0, -6), its x axis pointing south.
TEST(AmbasSalidas, OrientacionDelEdificio) {
  auto p = CasaDosPlantas();
  Datos(*p)->angulo_edificio = 90;
  const Hulc h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  EXPECT_NE(h.texto.find("AZIMUTH   =90.00\r\n"), std::string::npos);
  for (const char* version : kVersiones) {
    SCOPED_TRACE(version);
    const std::string idf = EscribeIdf(*p, version);
    const std::string sur = Bloque(idf, "BuildingSurface:Detailed,\nS_sur,", ";");
    EXPECT_NE(sur.find("\n0,\n0,\n0,\n0,\n-6,\n0,\n0,\n-6,\n3,\n0,\n0,\n3"), std::string::npos) << sur;
    EXPECT_NE(idf.find("    0,                       !- North Axis {deg}"), std::string::npos);
  }
}

// An overhang starts OVERHANG_A left of its window and is OVERHANG_W wide: the IDF stands
// it out W - A - the window's width on the right. Without a width it spans the window and
// A on each side, and the .ctehexml says so.
TEST(AmbasSalidas, AnchoDelVoladizo) {
  struct Caso {
    double ancho;
    const char* derecha;
    const char* w;
  };
  for (const Caso& c : {Caso{2.3, "0.6", "2.300"}, Caso{0, "0.2", "1.900"}}) {
    SCOPED_TRACE(c.ancho);
    auto p = CasaDosPlantas();
    XML_HUECO* v = Elemento<XML_HUECO>(*p, "HUECO", "V_salon_sur");  // 1.5 m wide
    v->OVERHANG_A = 0.2;
    v->OVERHANG_W = c.ancho;
    v->OVERHANG_B = 0.1;
    v->OVERHANG_D = 0.6;
    const Hulc h = EscribeHulc(*p);
    ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
    EXPECT_NE(h.texto.find(std::string("OVERHANG-W     =              ") + c.w + "\r\n"), std::string::npos);
    for (const char* version : kVersiones)
      EXPECT_NE(
          EscribeIdf(*p, version)
              .find(std::string("Shading:Overhang,\noverhang_V_salon_sur,\nV_salon_sur,\n0.1,\n90,\n0.2,\n") +
                    c.derecha + ",\n0.6;\n"),
          std::string::npos)
          << version;
  }
}

// A "Resistencia" typed on a layer of thickness and conductivity is used by no output: the
// IDF writes the layer from its properties, as the .ctehexml and the composition's U do,
// and both exports say so.
TEST(AmbasSalidas, ResistenciaDeUnaCapaDePropiedades) {
  auto p = CasaDosPlantas();
  auto* yeso = Elemento<XML_CAPAMATERIAL>(*p, "CAPA_MATERIAL", "Enlucido de yeso");
  auto* muro = Elemento<XML_COMPOSICION_CERRAMIENTO>(*p, "COMPOSICION_CERRAMIENTO", "Muro de ladrillo");
  const double u = muro->calcular_U();
  yeso->tipo_definicion_eplus = "propiedades";
  yeso->RESISTANCE = 0.5;
  EXPECT_EQ(muro->calcular_U(), u);
  const Hulc h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  EXPECT_NE(h.texto.find("THICKNESS         = (0.115,0,0.015)"), std::string::npos);
  const std::string nota =
      "El material Enlucido de yeso se define por su espesor y su conductividad: su "
      "resistencia (0.500 m2K/W) no se usa";
  EXPECT_EQ(SinDefectos(h.avisos), std::vector<std::string>{nota});
  EXPECT_EQ(SinDefectos(NotasDeLasSalidas(*p)), std::vector<std::string>{nota});
  for (const char* version : kVersiones) {
    const std::string idf = EscribeIdf(*p, version);
    EXPECT_NE(idf.find("Material,\nEnlucido de yeso_0.015,\nMediumRough,\n0.015,\n0.57,\n1150,\n1000;"),
              std::string::npos)
        << version;
    EXPECT_EQ(idf.find("Material:AirGap,\nEnlucido"), std::string::npos) << version;
  }
}

// The block language's GENERAL-DATA says what the XML header says: the user's dwelling
// type, year, dwellings and project name. An unedited project (its name the file's path,
// as the program gives a new one) sends the file's name, in both.
TEST(AmbasSalidas, DatosGeneralesIgualesEnLaCabeceraYEnElBloque) {
  auto p = CasaDosPlantas();
  XML_DATOSHU* d = Datos(*p);
  d->tipoVivienda = "Bloque";
  d->anio = "1975";
  d->numViviendasBloque = 12;
  Hulc h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  for (const char* linea : {"<tipoVivienda>Bloque</tipoVivienda>", "<anio>1975</anio>",
                            "<numViviendasBloque>12</numViviendasBloque>",
                            "<nomPro>Casa &amp; jard\xC3\xADn &lt;dos plantas&gt;</nomPro>",
                            "     TYPE-HOUSING        = \"Bloque\"", "     YEAR                = \"1975\"",
                            "     NUM-VIVIENDAS       = 12",
                            "     NAME-PROJECT        \t= \"Casa & jard\xC3\xADn <dos plantas>\""})
    EXPECT_NE(h.texto.find(std::string(linea) + "\r\n"), std::string::npos) << linea;

  d->name = p->name;
  d->nomPro = p->name;
  h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  EXPECT_NE(h.texto.find("<nomPro>Casa</nomPro>\r\n"), std::string::npos);
  EXPECT_NE(h.texto.find("     NAME-PROJECT        \t= \"Casa\"\r\n"), std::string::npos);
  EXPECT_EQ(h.texto.find("/proyectos"), std::string::npos);
}

// A storey's own name is its FLOOR in the .ctehexml, as it is its zone list in the IDF.
TEST(AmbasSalidas, NombresDePlanta) {
  auto p = CasaDosPlantas();
  Elemento<XML_PLANTA>(*p, "PLANTA", "Planta primera")->name = "Nivel 1";
  const Hulc h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  EXPECT_NE(h.texto.find("\"Planta baja\" = FLOOR\r\n"), std::string::npos);
  EXPECT_NE(h.texto.find("\"Nivel 1\" = FLOOR\r\nZ = 3\r\n"), std::string::npos);
  EXPECT_NE(h.texto.find("PREVIOUS  = \"Planta baja\"\r\n"), std::string::npos);
  EXPECT_EQ(h.texto.find("\"PLANTA_"), std::string::npos);
  for (const char* version : kVersiones) {
    const std::string idf = EscribeIdf(*p, version);
    EXPECT_NE(idf.find("ZoneList,\nNivel 1,"), std::string::npos) << version;
  }
}

// A wall against the ground cannot carry windows in either file: one that has them is
// written as an exterior wall, with them, in both, and both exports say so.
TEST(AmbasSalidas, MuroContraElTerrenoConVentana) {
  auto p = CasaDosPlantas();
  Elemento<XML_CERRAMIENTO>(*p, "CERRAMIENTO", "D_sur")->subtipo = "Muro_Terreno";   // upstairs, a window
  Elemento<XML_CERRAMIENTO>(*p, "CERRAMIENTO", "G_este")->subtipo = "Muro_Terreno";  // no window
  const std::string nota =
      "El cerramiento D_sur es un muro en contacto con el terreno con huecos: se escribe como muro exterior, "
      "con sus huecos";
  EXPECT_EQ(SinDefectos(NotasDeLasSalidas(*p)), std::vector<std::string>{nota});
  const Hulc h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  EXPECT_EQ(SinDefectos(h.avisos), std::vector<std::string>{nota});
  EXPECT_NE(h.texto.find("\"Dormitorio_1\" = EXTERIOR-WALL\r\n"), std::string::npos);
  EXPECT_NE(h.texto.find("\"Dormitorio_1_1\" = WINDOW\r\n"), std::string::npos);
  EXPECT_NE(h.texto.find("\"Garaje_2\" = UNDERGROUND-WALL\r\n"), std::string::npos);
  for (const char* version : kVersiones) {
    SCOPED_TRACE(version);
    const std::string idf = EscribeIdf(*p, version);
    EXPECT_NE(Bloque(idf, "BuildingSurface:Detailed,\nD_sur,", ";").find("Outdoors,\n,\nSunExposed,"),
              std::string::npos);
    EXPECT_NE(Bloque(idf, "BuildingSurface:Detailed,\nG_este,", ";").find("Ground,\n,\nNoSun,"),
              std::string::npos);
    EXPECT_NE(idf.find("FenestrationSurface:Detailed,\nV_dormitorio,"), std::string::npos);
  }
}

// The design days are the template's: a project elsewhere is told so, as the program holds
// no design days of its localities; the template's own place is not.
TEST(AmbasSalidas, DiasDeDisenoDeLaPlantilla) {
  std::string plantilla;
  ASSERT_TRUE(
      plataforma::LeeFichero(std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_9.0.idf", plantilla));
  SITIO_IDF sitio;
  sitio.conocido = true;
  sitio.nombre = "Santa Cruz de Tenerife";
  EXPECT_EQ(AvisoDiasDeDiseno(plantilla, sitio),
            Utf8AAnsi("Los días de diseño (SizingPeriod:DesignDay) son los de la plantilla (Madrid): el "
                      "programa no tiene días de diseño de Santa Cruz de Tenerife"));
  sitio.nombre = "MADRID";
  EXPECT_EQ(AvisoDiasDeDiseno(plantilla, sitio), "");
  sitio.conocido = false;
  sitio.nombre = "Jaca";
  EXPECT_EQ(AvisoDiasDeDiseno(plantilla, sitio), "");  // the template's site and days stand together
  sitio.conocido = true;
  EXPECT_EQ(AvisoDiasDeDiseno("Version,9.0;\n", sitio), "");
}

// The frame's width: one set on a frame of the user's (the frame editor offers it there, and
// a project of the previous version keeps it so) is every window's with that frame, in both
// files; a library frame's leaves the composition's frame fraction to give it. A window
// without a composition takes the fraction of the template's default GAP (10 %).
TEST(AmbasSalidas, AnchoDeMarco) {
  for (const int usuario : {1, 0}) {
    SCOPED_TRACE(usuario);
    auto p = CasaDosPlantas();
    auto* marco = Elemento<XML_MARCO>(*p, "MARCO", Utf8AAnsi("Aluminio con rotura de puente térmico"));
    marco->usuario = usuario;
    marco->FRAME_WIDTH = 0.06;
    // The ground floor's 1.5 x 1.2 m window at 20 %; the 2 x 1.2 m one without composition.
    const double ancho = usuario ? 0.06 : AnchoMarcoPorFraccion(20, 1.8, 5.4);
    const Hulc h = EscribeHulc(*p);
    ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
    const std::string v1 = Bloque(h.texto, "\"Sal\xC3\xB3n_1_1\" = WINDOW");
    EXPECT_NE(v1.find("FRAME-WIDTH   = " + plataforma::FormateaNumero(ancho) + "\r\n"), std::string::npos)
        << v1;
    const std::string v2 = Bloque(h.texto, "\"Sal\xC3\xB3n_3_1\" = WINDOW");
    EXPECT_NE(v2.find("FRAME-WIDTH   = " + plataforma::FormateaNumero(AnchoMarcoPorFraccion(10, 2.4, 6.4)) +
                      "\r\n"),
              std::string::npos)
        << v2;
    for (const char* version : kVersiones)
      EXPECT_NE(EscribeIdf(*p, version)
                    .find("marco_V_salon_sur,                   !- Name\n" + NumeroIdf(ancho) + ",   "),
                std::string::npos)
          << version;
  }
}

// A project of the previous version holding two glasses and two window compositions under
// one name with other values: neither export writes them, both name them.
TEST(AmbasSalidas, HomonimosDeUnProyectoAnterior) {
  auto p = CasaDosPlantas();
  auto* vidrio = new XML_VIDRIO();
  vidrio->GLASS_CONDUCTANCE = 2.9;
  vidrio->SHADING_COEF = 0.7;
  Agrega(*p, vidrio, "otro");
  vidrio->name = "Doble bajo emisivo 4-12-4";
  const std::string carpeta = Carpeta();
  const Hulc h = EscribeHulc(*p);
  EXPECT_FALSE(h.resultado);
  EXPECT_NE(
      h.resultado.mensaje.find("Los vidrios \"Doble bajo emisivo 4-12-4\" y \"Doble bajo emisivo 4-12-4\" "
                               "tienen el mismo nombre en el archivo de la Herramienta Unificada"),
      std::string::npos)
      << h.resultado.mensaje;
  EXPECT_FALSE(fs::exists(carpeta + "/casa.ctehexml"));

  auto* ventana = new XML_COMPOSICION_HUECO();
  ventana->VIDRIO = vidrio;
  ventana->PORCENTAGE = 30;
  Agrega(*p, ventana, "otra");
  ventana->name = "Ventana RPT";
  Elemento<XML_HUECO>(*p, "HUECO", "V_dormitorio")->composicion = ventana;
  vidrio->name = "otro";
  const Hulc g = EscribeHulc(*p);
  EXPECT_FALSE(g.resultado);
  EXPECT_NE(g.resultado.mensaje.find("Las composiciones de hueco \"Ventana RPT\" y \"Ventana RPT\""),
            std::string::npos)
      << g.resultado.mensaje;
  for (const char* version : kVersiones) {
    plataforma::Resultado r;
    EXPECT_EQ(EscribeIdf(*p, version, &r), "");
    EXPECT_FALSE(r);
    EXPECT_NE(r.mensaje.find("\"Ventana RPT\""), std::string::npos) << r.mensaje;
  }

  // Two of one name and the same values are one block, written once.
  ventana->name = "otra";
  auto* copia = new XML_VIDRIO();
  copia->GROUP = "Dobles";
  copia->SHADING_COEF = 0.6;
  copia->GLASS_CONDUCTANCE = 1.8;
  Agrega(*p, copia, "copia");
  copia->name = "Doble bajo emisivo 4-12-4";
  const Hulc k = EscribeHulc(*p);
  ASSERT_TRUE(k.resultado) << k.resultado.mensaje;
  size_t veces = 0;
  for (size_t i = k.texto.find("\"Doble bajo emisivo 4-12-4\" = GLASS-TYPE"); i != std::string::npos;
       i = k.texto.find("\"Doble bajo emisivo 4-12-4\" = GLASS-TYPE", i + 1))
    ++veces;
  EXPECT_EQ(veces, 1u);
}

// What the user typed is what both files hold, to its last decimal: two walls of one
// composition with absorptances 0.6004 and 0.6001 get a construction each, whose outer
// layer holds its value; a window's setback, overhang, fin and correctors and the
// building's orientation are the .ctehexml's as typed, and the IDF's overhang the same.
TEST(AmbasSalidas, LoTecleadoLlegaEnteroAAmbosArchivos) {
  auto p = CasaDosPlantas();
  auto* muro = Elemento<XML_COMPOSICION_CERRAMIENTO>(*p, "COMPOSICION_CERRAMIENTO", "Muro de ladrillo");
  auto* s_sur = Elemento<XML_CERRAMIENTO>(*p, "CERRAMIENTO", "S_sur");
  auto* s_oeste = Elemento<XML_CERRAMIENTO>(*p, "CERRAMIENTO", "S_oeste");
  s_oeste->composicion = muro;
  s_sur->ABSORPTANCE = 0.6004;
  s_oeste->ABSORPTANCE = 0.6001;
  XML_HUECO* v = Elemento<XML_HUECO>(*p, "HUECO", "V_salon_sur");
  v->SETBACK = 0.0725;
  v->OVERHANG_A = 0.1525;
  v->OVERHANG_D = 0.5;
  v->LEFT_FIN_H = 1.1325;
  v->COEF1 = 0.835, v->COEF2 = 0.875, v->COEF3 = 0.015, v->COEF4 = 0.995;
  Datos(*p)->angulo_edificio = -22.555;
  const Hulc h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  for (const char* linea :
       {"ABSORPTANCE   = 0.6004", "ABSORPTANCE   = 0.6001", "SETBACK        =              0.0725",
        "OVERHANG-A     =              0.1525", "LEFT-FIN-H     =              1.1325",
        "COEFF = ( 0.835 , 0.875 , 0.015 , 0.995 )", "AZIMUTH   =-22.555"})
    EXPECT_NE(h.texto.find(std::string(linea) + "\r\n"), std::string::npos) << linea;
  // What the fixed decimals hold is written as before.
  EXPECT_NE(h.texto.find("SETBACK        =              0.000\r\n"), std::string::npos);
  for (const char* version : kVersiones) {
    SCOPED_TRACE(version);
    const std::string idf = EscribeIdf(*p, version);
    for (const char* a : {"0.6004", "0.6001"}) {
      EXPECT_NE(idf.find("Construction,\nMuro de ladrillo_" + std::string(a) + ",\ncolor_" + a + ",\n"),
                std::string::npos)
          << a;
      EXPECT_NE(idf.find("Material,\ncolor_" + std::string(a) +
                         ",\nMediumRough,\n0.001,\n100,\n1000,\n1000,\n0.9,\n" + a + ",\n" + a + ";"),
                std::string::npos)
          << a;
    }
    EXPECT_NE(Bloque(idf, "BuildingSurface:Detailed,\nS_oeste,", ";").find("\nMuro de ladrillo_0.6001,\n"),
              std::string::npos);
    EXPECT_NE(Bloque(idf, "Shading:Overhang,\noverhang_V_salon_sur,", ";").find("\n0.1525,\n"),
              std::string::npos);
  }
}

// A window without a composition (every window "CREA 3D" makes) is the template's default
// GAP in both files: its glass (U 3.3, g 0.75), its frame (2.2 W/m2K, 0.7; the IDF's
// conductance without the films) covering its 10 %; the code's default is the template's.
TEST(AmbasSalidas, VentanaSinComposicionEsLaMismaEnAmbos) {
  const HUECO_POR_DEFECTO d;
  const std::string plantilla = comun::Lee(PlantillaDatos("plantilla.ctehexml"));
  EXPECT_EQ(PorcentajeMarcoEnPlantilla(plantilla, d.composicion), d.porcentaje_marco);
  const std::string gap = Bloque(plantilla, "\"" + d.composicion + "\" = GAP");
  EXPECT_NE(gap.find("GLASS-TYPE         = \"" + d.vidrio + "\""), std::string::npos) << gap;
  EXPECT_NE(gap.find("INF-COEF         =           25\n"), std::string::npos) << gap;
  const std::string glass = Bloque(plantilla, "\"" + d.vidrio + "\" = GLASS-TYPE");
  EXPECT_NE(glass.find("SHADING-COEF              = 0.75\n"), std::string::npos) << glass;
  EXPECT_NE(glass.find("GLASS-CONDUCTANCE              = 3.3\n"), std::string::npos) << glass;
  const std::string frame = Bloque(plantilla, "\"Marco PVC\" = NAME-FRAME");
  EXPECT_NE(frame.find("FRAME-CONDUCT              = 2.2\n"), std::string::npos) << frame;
  EXPECT_NE(frame.find("FRAME-ABS              = 0.7\n"), std::string::npos) << frame;

  auto p = CasaDosPlantas();  // V_salon_norte: 2 x 1.2 m, no composition
  const double ancho = AnchoMarcoPorFraccion(10, 2.4, 6.4);
  const Hulc h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  const std::string v = Bloque(h.texto, "\"Sal\xC3\xB3n_3_1\" = WINDOW");
  for (const std::string& linea :
       {std::string("GAP            = \"Doble 4-6-6 -- Marco PVC\""),
        std::string("GLASS-TYPE     = \"VER_DC_4-6-6\""),
        "FRAME-WIDTH   = " + plataforma::FormateaNumero(ancho), std::string("FRAME-CONDUCT = 2.2"),
        std::string("FRAME-ABS     = 0.7"), std::string("INF-COEF       = 25")})
    EXPECT_NE(v.find(linea + "\r\n"), std::string::npos) << linea << "\n" << v;
  for (const char* version : kVersiones) {
    SCOPED_TRACE(version);
    const std::string idf = EscribeIdf(*p, version);
    EXPECT_NE(Bloque(idf, "FenestrationSurface:Detailed,\nV_salon_norte,", ";")
                  .find("\nDoble 4-6-6 -- Marco PVC,\n"),
              std::string::npos);
    EXPECT_NE(idf.find("Construction,\nDoble 4-6-6 -- Marco PVC,\nVER_DC_4-6-6;\n"), std::string::npos);
    EXPECT_NE(idf.find("WindowMaterial:SimpleGlazingSystem,\nVER_DC_4-6-6,\n3.3,\n0.75;\n"),
              std::string::npos);
    const std::string marco = Bloque(idf, "WindowProperty:FrameAndDivider,\nmarco_V_salon_norte,", ";");
    EXPECT_NE(marco.find("\n" + NumeroIdf(ancho) + ",  "), std::string::npos) << marco;
    EXPECT_NE(marco.find("\n" + NumeroIdf(1 / (1 / 2.2 - 0.17)) + ",  "), std::string::npos) << marco;
  }
}

// A layer given by its resistance with no thickness (an older project's air chamber) is in
// the composition of both files, and its IDF material is named by what it holds; a layer of
// properties without thickness is written 0.001 m thick and named so.
TEST(AmbasSalidas, CapaDeResistenciaSinEspesorEnAmbos) {
  auto p = CasaDosPlantas();  // "Muro de ladrillo": ladrillo, a 0 m air chamber of R 0.17, yeso
  const Hulc h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  const std::string capas = Bloque(h.texto, "\"Muro de ladrillo\" = LAYERS");
  EXPECT_NE(
      capas.find("MATERIAL     = (\"Ladrillo perforado \xC2\xBD pie\",\"C\xC3\xA1mara de aire\",\"Enlucido "
                 "de yeso\")\r\n"),
      std::string::npos)
      << capas;
  EXPECT_NE(capas.find("THICKNESS         = (0.115,0,0.015)\r\n"), std::string::npos) << capas;
  for (const char* version : kVersiones) {
    SCOPED_TRACE(version);
    const std::string idf = EscribeIdf(*p, version);
    EXPECT_NE(idf.find("Material:AirGap,\nCamara de aire_0.170,\n0.17;\n"), std::string::npos);
    EXPECT_NE(Bloque(idf, "Construction,\nMuro de ladrillo_", ";").find("\nCamara de aire_0.170,\n"),
              std::string::npos);
  }
}

// A space set "No habitable" is unconditioned and holds no people, lights, equipment or
// ventilation in any IDF version, as in the .ctehexml; the .ctehexml's general data give
// the building's habitable area, height and storeys.
TEST(AmbasSalidas, EspacioNoHabitableYCifrasDelEdificio) {
  auto p = CasaDosPlantas();  // the garage is "No habitable"
  const Hulc h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  EXPECT_NE(h.texto.find("\"Garaje\" = SPACE"), std::string::npos);
  // The living room's 6 x 5 m and the bedroom's 6 x 7 m; the 4 x 5 m garage left out.
  for (const std::string& linea : {std::string("     BUILDING-AREA      \t= \"72.00\""),
                                   std::string("     TOTAL-HEIGHT      \t= \"5.80\""),
                                   std::string("     FLOORS-ABOVE-GROUND-LEVEL   = 2"),
                                   std::string("     FLOORS-BEYOND-GROUND-LEVEL   = 0")})
    EXPECT_NE(h.texto.find(linea + "\r\n"), std::string::npos) << linea;
  for (const char* version : kVersiones) {
    SCOPED_TRACE(version);
    const std::string idf = EscribeIdf(*p, version);
    EXPECT_NE(idf.find("Zone,\nGaraje,"), std::string::npos);
    for (const char* clase : {"People,", "Lights,", "ElectricEquipment,", "ZoneVentilation:DesignFlowRate,",
                              "HVACTemplate:Thermostat,", "DesignSpecification:OutdoorAir,"})
      for (size_t i = idf.find(std::string("\n") + clase + "\n"); i != std::string::npos;
           i = idf.find(std::string("\n") + clase + "\n", i + 1)) {
        const std::string objeto = idf.substr(i, idf.find(';', i) - i);
        EXPECT_EQ(objeto.find("Garaje"), std::string::npos) << objeto;
      }
    EXPECT_NE(idf.find("People,\nOcupantes_Dormitorio,"), std::string::npos);
  }
}

namespace {

// The numbers of `linea` after its first '(' (the block language's vertex lines).
std::vector<double> NumerosDeVertice(const std::string& linea) {
  std::vector<double> r;
  std::string resto = linea.substr(linea.find('(') + 1);
  for (char& c : resto)
    if (c == ',' || c == ')') c = ' ';
  std::istringstream in(resto);
  for (double v; in >> v;) r.push_back(v);
  return r;
}

// The vertex lines of the block headed `cabeza` in the .ctehexml, each as its numbers.
std::vector<std::vector<double>> VerticesHulc(const std::string& texto, const std::string& cabeza) {
  std::vector<std::vector<double>> r;
  std::istringstream in(Bloque(texto, cabeza + "\r\n"));
  for (std::string linea; std::getline(in, linea);)
    if (linea.rfind("V", 0) == 0 && linea.find('(') != std::string::npos)
      r.push_back(NumerosDeVertice(linea));
  return r;
}

// The vertices of the IDF object of `tipo` named `nombre`, from its field `desde`.
std::vector<std::vector<double>> VerticesIdf(const std::string& idf, const std::string& tipo,
                                             const std::string& nombre, size_t desde) {
  std::vector<std::vector<double>> r;
  for (const ObjetoIdf& o : DeTipo(LeeObjetos(idf), tipo))
    if (o.campos.size() > 1 && o.campos[1] == nombre)
      for (size_t i = desde; i + 2 < o.campos.size(); i += 3)
        r.push_back({std::stod(o.campos[i]), std::stod(o.campos[i + 1]), std::stod(o.campos[i + 2])});
  return r;
}

}  // namespace

// Plans drawn at site coordinates: every output holds each shade where it was drawn
// beside its wall, to the millimetre, however far from the origin (a 1 m canopy is 1 m
// deep and stands on the wall's face; the neighbour's screen stands 3 m out).
TEST(AmbasSalidas, SombrasEnCoordenadasDelSolar) {
  const double dx = 435123.457, dy = 4472456.789;
  auto p = CasaDosPlantas();
  Datos(*p)->angulo_edificio = 0;
  auto* marquesina = new XML_SOMBRA();
  marquesina->ref_poligono =
      Poligono(*p, "pol_marquesina", {{1.5, -1, 2.5}, {3, -1, 2.5}, {3, 0, 2.5}, {1.5, 0, 2.5}});
  Agrega(*p, marquesina, "Marquesina");
  std::vector<XML_BASE*> poligonos;
  p->objetos_de_tipo("POLYGON", poligonos);
  for (XML_BASE* e : poligonos)
    for (XML_PUNTO* v : dynamic_cast<XML_POLYGON*>(e)->vertices) {
      v->x += dx;
      v->y += dy;
    }
  p->actualizar_todo();
  // Each shade's vertices from the south-west corner of the living room, as drawn.
  const std::vector<std::vector<double>> vecino = {{0, -3, 0}, {10, -3, 0}, {10, -3, 6.5}, {0, -3, 6.5}};
  const std::vector<std::vector<double>> canopy = {{1.5, -1, 2.5}, {3, -1, 2.5}, {3, 0, 2.5}, {1.5, 0, 2.5}};
  auto desde = [](std::vector<std::vector<double>> v, double x0, double y0) {
    for (auto& q : v) {
      q[0] -= x0;
      q[1] -= y0;
    }
    return v;
  };
  auto iguales = [](const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      for (size_t k = 0; k < 3; ++k)
        if (a[i].size() != 3 || std::fabs(a[i][k] - b[i][k]) > 0.0005) return false;
    return true;
  };

  const Hulc h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  const auto salon = VerticesHulc(
      h.texto, "\"P_" + Elemento<XML_POLYGON>(*p, "POLYGON", "pol_salon")->hash + "\" = POLYGON");
  ASSERT_EQ(salon.size(), 4u);
  EXPECT_EQ(salon[0][0], dx);
  const double x0 = salon[0][0], y0 = salon[0][1];
  EXPECT_TRUE(iguales(desde(VerticesHulc(h.texto, "\"Sombra0\" = BUILDING-SHADE"), x0, y0), vecino))
      << h.texto;
  EXPECT_TRUE(iguales(desde(VerticesHulc(h.texto, "\"Sombra1\" = BUILDING-SHADE"), x0, y0), canopy));
  EXPECT_NE(h.texto.find("V1 = ( 435123.457 , 4472453.789 , 0 )\r\n"), std::string::npos);

  for (const char* version : kVersiones) {
    SCOPED_TRACE(version);
    const std::string idf = EscribeIdf(*p, version);
    const auto muro = VerticesIdf(idf, "BuildingSurface:Detailed", "S_sur", 11);
    ASSERT_EQ(muro.size(), 4u);
    double mx = muro[0][0], my = muro[0][1];
    for (const auto& q : muro) mx = std::min(mx, q[0]), my = std::min(my, q[1]);
    EXPECT_TRUE(iguales(desde(VerticesIdf(idf, "Shading:Building:Detailed", "Sombra del vecino", 4), mx, my),
                        vecino));
    EXPECT_TRUE(
        iguales(desde(VerticesIdf(idf, "Shading:Building:Detailed", "Marquesina", 4), mx, my), canopy));
  }
}

// A colour chosen for a wall without a composition ("Claro", 0.2) reaches both files: the
// .ctehexml's absorptance, and the outer colour layer of the IDF's default wall.
TEST(AmbasSalidas, ColorDeUnMuroSinComposicion) {
  auto p = CasaDosPlantas();
  std::vector<XML_BASE*> muros;
  p->objetos_de_tipo("CERRAMIENTO", muros);
  XML_CERRAMIENTO* muro = nullptr;
  for (XML_BASE* e : muros)
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(e);
        !muro && c->subtipo == "Muro_Exterior" && !c->composicion)
      muro = c;
  ASSERT_NE(muro, nullptr);
  muro->color = "Claro";
  muro->actualizar();
  ASSERT_EQ(muro->ABSORPTANCE, 0.2);
  const Hulc h = EscribeHulc(*p);
  ASSERT_TRUE(h.resultado) << h.resultado.mensaje;
  EXPECT_NE(h.texto.find("CONSTRUCTION  = \"Fachada por defecto0.2\"\r\n"), std::string::npos);
  for (const char* version : kVersiones) {
    SCOPED_TRACE(version);
    const std::string idf = EscribeIdf(*p, version);
    EXPECT_NE(Bloque(idf, "BuildingSurface:Detailed,\n" + muro->name + ",", ";")
                  .find("Wall,\nFachada por defecto_0.200,\n"),
              std::string::npos);
    EXPECT_NE(idf.find("Construction,\nFachada por defecto_0.200,\ncolor_0.200,\n"), std::string::npos);
  }
}
