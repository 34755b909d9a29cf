// The ranges of the numbers a user sets, as the outputs meet them: a project holding a
// value outside its range is told so when it opens, and neither the EnergyPlus export
// (7.1, 8.6, 9.0) nor the unified tool's writes a file; the same project with the values
// at the ends of their ranges writes an IDF each version's checker passes; a value the
// outputs take adjusted (a layer of no thickness, a solar factor of 1) is the same in
// every output, and said.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include <QToolButton>

#include "../energyplus/comprobador_idf.h"
#include "OBJ2CTEHEXML.h"
#include "OBJ2XML.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML_DATOSHU.h"
#include "XML_PROYECTO.h"
#include "carpeta_programa.h"
#include "comun/proyecto_prueba.h"
#include "idf.h"
#include "os/files.h"
#include "os/texto.h"
#include "rangos_valores.h"

namespace fs = std::filesystem;
using namespace prueba;

namespace {

const char* const VERSIONES[] = {"7.1", "8.6", "9.0"};

// A value set on an element of the test building: outside its range, and at its end.
struct Caso {
  const char* elemento;
  const char* clave;
  const char* fuera;
  const char* dentro;
};
const Caso CASOS[] = {
    {"Aula, 1", "ilu_wm2", "-3", "0"},
    {"Aula, 1", "equ_sen_wm2", "-3", "0"},
    {"Aula, 1", "vent_renh", "-4", "0"},
    {"Sala;2", "m2_per", "0", "0.5"},
    {"Despacho", "w_per", "-50", "1"},
    {"A sur", "ABSORPTANCE", "1", "0.999"},
    {"V4", "OVERHANG_ANGLE", "400", "180"},
    {"V1", "OVERHANG_D", "-0.7", "0"},
    {"V5", "SETBACK", "5", "0.255"},         // the wall's layers are 0.255 m thick
    {"V1", "espesor_marco", "0.6", "0.49"},  // a 1.2 x 1 m window: under 0.5 m leaves glass
    {"Aislante", "CONDUCTIVITY", "-0.03", "0.001"},
    {"Doble bajo emisivo", "GLASS-CONDUCTANCE", "-1.2", "7"},
    {"Aluminio RPT", "FRAME-ABS", "1.5", "1"},
    {"Ventana doble", "PORCENTAGE", "100", "99"},
    {"Datos", "angulo_edificio", "400", "360"},
    {"Datos", "numRenovacionesHS3", "-1", "0"},
    {"Datos", "numViviendasBloque", "-5", "1"},
    {"ACS", "porcentajeES", "250", "100"},
    {"ACS", "contribucionSolarMinima", "-10", "0"},
    {"ACS", "rendCaldera", "0", "0.01"},
    {"ACS", "NumViviendas", "-5", "0"},
};

// The test building, in a town of the localities, with a hot-water system.
void Edificio(XML_PROYECTO& p) {
  ConstruyeEdificio(p);
  auto* d = Agrega(p, new XML_DATOSHU(), "Datos");
  d->comunidad = "Comunidad de Madrid";
  d->provincia = d->poblacion = "Madrid";
  d->altitud = "657";
  d->tipoVivienda = "Bloque";
  auto* acs = Agrega(p, new XML_SIST_ACS(), "ACS");
  acs->tipoSistema = "Caldera";
}

// Whether the file case names the value as the table's line: a wall's absorptance is
// read from its colour, and a frame too wide is told as its window's.
bool EnElFichero(const Caso& c) {
  return std::string(c.clave) != "espesor_marco" && std::string(c.clave) != "ABSORPTANCE";
}

void Pon(XML_PROYECTO& p, const Caso& c, const char* valor) {
  XML_BASE* e = p.buscar_por_nombre(c.elemento);
  ASSERT_NE(e, nullptr) << c.elemento;
  XML_VBLE* v = e->buscar_variable(c.clave, 0);
  ASSERT_NE(v, nullptr) << c.clave;
  v->asignar_texto(valor);
}

class Rangos : public CarpetaPrograma {
 protected:
  void SetUp() override {
    CarpetaPrograma::SetUp();
    const fs::path datos = fs::path(SOURCE_DIR) / "data";
    fs::copy(datos / "recursos/EPLUS", carpeta / "recursos/EPLUS", fs::copy_options::recursive);
    fs::copy_file(datos / "database/Localidades_Zonas.xml", carpeta / "database/Localidades_Zonas.xml");
  }
  std::string Plantilla(const std::string& version) const {
    return (carpeta / ("recursos/EPLUS/PLANTILLA_" + version + ".idf")).string();
  }
  plataforma::Resultado Idf(XML_PROYECTO& p, const std::string& version, const std::string& ruta) const {
    CONFIG_IDF cfg;
    cfg.F_VERSION_EPLUS = version;
    return escribir_idf(&p, Plantilla(version), ruta, "", cfg);
  }
  plataforma::Resultado Ctehexml(XML_PROYECTO& p, const std::string& ruta) const {
    return OBJ2CTEHEXML(PlantillaDatos("plantilla.ctehexml"), &p, ruta, true).escribir();
  }
};

}  // namespace

// Each value outside its range, alone: no export writes a file, and each names it.
TEST_F(Rangos, NoExportWritesAValueOutsideItsRange) {
  for (const Caso& c : CASOS) {
    SCOPED_TRACE(std::string(c.elemento) + "." + c.clave + " = " + c.fuera);
    XML_PROYECTO p;
    Edificio(p);
    Pon(p, c, c.fuera);
    const std::vector<std::string> fuera = ValoresFueraDeRango(p);
    ASSERT_FALSE(fuera.empty());
    EXPECT_NE(fuera[0].find(c.elemento), std::string::npos) << fuera[0];
    for (const char* version : VERSIONES) {
      const std::string ruta = (carpeta / (std::string("x") + version + ".idf")).string();
      const plataforma::Resultado r = Idf(p, version, ruta);
      EXPECT_FALSE(r) << version;
      EXPECT_NE(r.mensaje.find(fuera[0]), std::string::npos) << r.mensaje;
      EXPECT_FALSE(fs::exists(ruta)) << version;
    }
    const std::string hu = (carpeta / "x.ctehexml").string();
    const plataforma::Resultado r = Ctehexml(p, hu);
    EXPECT_FALSE(r);
    EXPECT_NE(r.mensaje.find(fuera[0]), std::string::npos) << r.mensaje;
    EXPECT_FALSE(fs::exists(hu));
  }
}

// Every value at the end of its range, all at once: both exports write, and each
// version's IDF passes its checker.
TEST_F(Rangos, ValuesAtTheEndsOfTheirRangesWriteValidFiles) {
  XML_PROYECTO p;
  Edificio(p);
  for (const Caso& c : CASOS) Pon(p, c, c.dentro);
  EXPECT_EQ(ValoresFueraDeRango(p), std::vector<std::string>{});
  const std::string hu = (carpeta / "x.ctehexml").string();
  const plataforma::Resultado escrito = Ctehexml(p, hu);
  EXPECT_TRUE(escrito) << escrito.mensaje;
  for (const char* version : VERSIONES) {
    SCOPED_TRACE(version);
    const std::string ruta = (carpeta / (std::string("x") + version + ".idf")).string();
    const plataforma::Resultado r = Idf(p, version, ruta);
    ASSERT_TRUE(r) << r.mensaje;
    if (!HayComprobadorIdf()) GTEST_SKIP() << "the IDF checker (python3 and " << IDFCHECK << ") is missing";
    std::string salida;
    EXPECT_EQ(ComprobadorIdf(version, ruta, salida), 0) << salida;
    EXPECT_EQ(salida.find("error:"), std::string::npos) << salida;
  }
}

// Every field of the table of ranges at each end it admits, on every element that has it,
// all at once: a closed end itself, the nearest value inside an open one, a million where
// the range has none. Nothing is out of range, both exports write, and each version's
// checker passes each IDF: no value the table allows is one a reader refuses once written.
// (A frame's width and fraction at their tops are bound by the frame's own rule too, which
// a window's size sets: their tops are left at the value they hold.)
TEST_F(Rangos, EveryValueTheTableAllowsIsOneEveryReaderTakes) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  for (const bool arriba : {false, true}) {
    SCOPED_TRACE(arriba ? "tops" : "bottoms");
    XML_PROYECTO p;
    Edificio(p);
    int puestos = 0;
    for (const auto& [tipo, clave] : CamposConRango()) {
      if (arriba && (clave == "espesor_marco" || clave == "PORCENTAGE" || clave == "FRAME-WIDTH")) continue;
      std::vector<XML_BASE*> elementos;
      p.objetos_de_tipo(tipo, elementos);
      for (XML_BASE* e : elementos) {
        const std::optional<RANGO_VALOR> r = RangoDeValor(*e, clave);
        if (!r) continue;  // hidden by the element's kind
        double v = arriba ? r->maximo : r->minimo;
        if (!std::isfinite(v)) v = arriba ? 1e6 : -1e6;
        else if (!(arriba ? r->maximo_incluido : r->minimo_incluido))
          v = std::nextafter(v, arriba ? -INF : INF);
        XML_VBLE* var = e->buscar_variable(clave, 0);
        ASSERT_NE(var, nullptr) << clave;
        var->asignar_texto(var->tipo == "XML_INT" ? std::to_string(static_cast<long long>(v))
                                                  : plataforma::FormateaRealCorto(v));
        ASSERT_TRUE(r->contiene(var->tipo == "XML_INT" ? std::trunc(v) : v)) << tipo << "." << clave;
        ++puestos;
      }
    }
    EXPECT_GT(puestos, 40);
    ASSERT_EQ(ValoresFueraDeRango(p), std::vector<std::string>{});
    const std::string hu = (carpeta / "x.ctehexml").string();
    const plataforma::Resultado escrito = Ctehexml(p, hu);
    EXPECT_TRUE(escrito) << escrito.mensaje;
    for (const char* version : VERSIONES) {
      SCOPED_TRACE(version);
      const std::string ruta = (carpeta / (std::string("x") + version + ".idf")).string();
      const plataforma::Resultado r = Idf(p, version, ruta);
      ASSERT_TRUE(r) << r.mensaje;
      if (!HayComprobadorIdf()) GTEST_SKIP() << "the IDF checker (python3 and " << IDFCHECK << ") is missing";
      std::string salida;
      EXPECT_EQ(ComprobadorIdf(version, ruta, salida), 0) << salida;
    }
  }
}

// The ends the readers set, and the values each output would round onto them: an
// absorptance above EnergyPlus's 0.99999 is refused when typed, a solar factor just under
// 1 is written as it is (not "1"), and a crowd of 5e-324 m2 per person is no crowd.
TEST_F(Rangos, TheEndsAreTheReadersAfterEachOutputsRounding) {
  XML_PROYECTO p;
  Edificio(p);
  const struct {
    const char* elemento;
    const char* clave;
    double valor;
    bool admitido;
  } casos[] = {
      {"A sur", "ABSORPTANCE", 0.99999, true},
      {"A sur", "ABSORPTANCE", 0.999995, false},
      {"Doble bajo emisivo", "SHADING-COEF", 0.9999996, true},
      {"Sala;2", "m2_per", 5e-324, false},
      {"Sala;2", "m2_per", 0.01, true},
  };
  for (const auto& c : casos) {
    const std::optional<RANGO_VALOR> r = RangoDeValor(*p.buscar_por_nombre(c.elemento), c.clave);
    ASSERT_TRUE(r) << c.clave;
    EXPECT_EQ(r->contiene(c.valor), c.admitido) << c.clave << " " << c.valor;
  }
  dynamic_cast<XML_VIDRIO*>(p.buscar_por_nombre("Doble bajo emisivo"))->SHADING_COEF = 0.9999996;
  const std::string ruta_idf = (carpeta / "x.idf").string(), ruta_hu = (carpeta / "x.ctehexml").string();
  ASSERT_TRUE(Idf(p, "9.0", ruta_idf));
  ASSERT_TRUE(Ctehexml(p, ruta_hu));
  EXPECT_NE(Lee(ruta_idf).find("WindowMaterial:SimpleGlazingSystem,\nDoble bajo emisivo,\n1.8,\n0.9999996;"),
            std::string::npos);
  EXPECT_NE(Lee(ruta_hu).find("SHADING-COEF              = 0.9999996\r\n"), std::string::npos);
}

// A layer of no thickness and a solar factor of 1 (which EnergyPlus refuses) reach every
// output as 0.001 m and 0.99, and both are named.
TEST_F(Rangos, AdjustedValuesAreTheSameInEveryOutputAndTold) {
  XML_PROYECTO p;
  Edificio(p);
  const std::vector<std::string> ajustados = ValoresAjustados(p);
  ASSERT_EQ(ajustados.size(), 2u) << ::testing::PrintToString(ajustados);
  EXPECT_NE(ajustados[0].find("Lamina"), std::string::npos);
  EXPECT_NE(ajustados[0].find("lleva 0.001"), std::string::npos);
  EXPECT_NE(ajustados[1].find("Simple claro"), std::string::npos);
  EXPECT_NE(ajustados[1].find("lleva 0.99"), std::string::npos);
  const std::string ruta_idf = (carpeta / "x.idf").string(), ruta_hu = (carpeta / "x.ctehexml").string();
  ASSERT_TRUE(Idf(p, "8.6", ruta_idf));
  ASSERT_TRUE(Ctehexml(p, ruta_hu));
  const std::string idf = Lee(ruta_idf), hu = Lee(ruta_hu);
  EXPECT_NE(idf.find("Lamina_0.001,\nMediumRough,\n0.001,"), std::string::npos);
  EXPECT_NE(idf.find("WindowMaterial:SimpleGlazingSystem,\nSimple claro,\n5.7,\n0.99;"), std::string::npos);
  // The unified tool's roof takes the layer at its place, 0.001 m thick.
  const size_t cubierta = hu.find("\"Cubierta plana\" = LAYERS");
  ASSERT_NE(cubierta, std::string::npos);
  EXPECT_NE(hu.find("THICKNESS         = (0.015,0.001,0.06,0.25,0.015)", cubierta), std::string::npos);
  const size_t vidrio = hu.find("\"Simple claro\" = GLASS-TYPE");
  ASSERT_NE(vidrio, std::string::npos);
  EXPECT_NE(hu.find("SHADING-COEF              = 0.99", vidrio), std::string::npos);
}

// An older project file holding values outside their ranges: one list names them when it
// opens, and the EnergyPlus export writes nothing and says why.
TEST_F(Rangos, AnOlderFileIsToldOnOpeningAndOnExport) {
  const fs::path ruta = carpeta / "proyectos/Viejo/Viejo.xml";
  {
    XML_PROYECTO p;
    Edificio(p);
    for (const Caso& c : CASOS)
      if (EnElFichero(c)) Pon(p, c, c.fuera);
    fs::create_directories(ruta.parent_path());
    ASSERT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
  }
  TF_VORLANT& f = Arranca();
  f.AbreConProgramaAsociado = [](const std::string&) { return plataforma::Resultado::Bien(); };
  previstas.EligeFichero(ruta.string());
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  // One list of them (the catalogue's own message on the file's new elements apart).
  std::vector<std::string> textos = Textos();
  std::erase_if(textos, [](const std::string& t) { return t.rfind("AVISO|", 0) != 0; });
  ASSERT_EQ(textos.size(), 1u) << ::testing::PrintToString(Textos());
  for (const Caso& c : CASOS) {
    if (!EnElFichero(c)) continue;
    EXPECT_NE(textos[0].find(std::string(c.elemento) + ", "), std::string::npos)
        << c.elemento << "." << c.clave;
    EXPECT_NE(textos[0].find(std::string(" = ") + c.fuera + ":"), std::string::npos) << c.clave;
  }
  EXPECT_NE(textos[0].find("Lamina"), std::string::npos);  // and what the exports adjust

  previstas.mensajes.clear();
  f.estado.configuracion.MODO_EDITOR = true;
  f.SB_EP->click();
  const std::vector<std::string> exportado = Textos();
  ASSERT_EQ(exportado.size(), 1u) << ::testing::PrintToString(exportado);
  EXPECT_NE(exportado[0].find("No se ha podido escribir el archivo de EnergyPlus"), std::string::npos);
  EXPECT_NE(exportado[0].find("Doble bajo emisivo"), std::string::npos);
  for (const auto& fichero : fs::directory_iterator(ruta.parent_path()))
    EXPECT_NE(fichero.path().extension(), ".idf") << fichero.path();
}

// An older project file whose window correctors lie outside 0.01 to 1: opened, the project
// holds the nearest value it admits (1, 0.01) and the opening's one list names each window
// with the value the file held; saved, the file holds the new value and opens without it.
TEST_F(Rangos, ACorrectorTheOpeningChangesIsTold) {
  const fs::path ruta = carpeta / "proyectos/Viejo/Viejo.xml";
  {
    XML_PROYECTO p;
    Edificio(p);
    Pon(p, {"V1", "COEF2", "1.2", ""}, "1.2");
    Pon(p, {"V4", "COEF3", "-0.5", ""}, "-0.5");
    fs::create_directories(ruta.parent_path());
    ASSERT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
  }
  ASSERT_NE(Lee(ruta.string()).find("COEF2=\"1.20\""), std::string::npos);
  TF_VORLANT& f = Arranca();
  previstas.EligeFichero(ruta.string());
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  const auto* v1 = dynamic_cast<XML_HUECO*>(f.estado.Proyecto()->buscar_por_nombre("V1"));
  const auto* v4 = dynamic_cast<XML_HUECO*>(f.estado.Proyecto()->buscar_por_nombre("V4"));
  ASSERT_TRUE(v1 && v4);
  EXPECT_EQ(v1->COEF2, 1.0);
  EXPECT_EQ(v4->COEF3, 0.01);
  std::vector<std::string> textos = Textos();
  std::erase_if(textos, [](const std::string& t) { return t.rfind("AVISO|", 0) != 0; });
  ASSERT_EQ(textos.size(), 1u) << ::testing::PrintToString(Textos());
  EXPECT_NE(textos[0].find("HUECO V1, Corrector FS Instalado = 1.2: se toma 1 (debe ser de 0.01 a 1)"),
            std::string::npos)
      << textos[0];
  EXPECT_NE(textos[0].find("HUECO V4, Corrector U No Instalado = -0.5: se toma 0.01"), std::string::npos)
      << textos[0];
  // Only the file's values: the exports take the project as it is.
  EXPECT_EQ(ExportacionFueraDeRango(*f.estado.Proyecto()), "");

  previstas.EligeFichero(ruta.string());
  ASSERT_TRUE(f.SBGuardarClick());
  EXPECT_NE(Lee(ruta.string()).find("COEF2=\"1.00\""), std::string::npos);
  previstas.mensajes.clear();
  Arranca();
  previstas.EligeFichero(ruta.string());
  F_VORLANT->SBAbrirClick();
  for (const std::string& t : Textos()) EXPECT_EQ(t.find("se toma"), std::string::npos) << t;
}
