// The program's own templates on the two-storey house: byte-exact golden files, a file
// that is UTF-8 and well formed, and the building read back from the block language
// with the project's areas. The same reader reads the unified tool's own files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../ejemplo_trazor.h"
#include "OBJ2CTEHEXML.h"
#include "XML2OBJ.h"
#include "ayuda_escritor.h"
#include "compara_proyecto.h"
#include "lector_bloques.h"
#include "os/codepage.h"
#include "comun/proyecto_prueba.h"
#include "comun/xmllint.h"

using namespace prueba;
namespace fs = std::filesystem;

namespace {

const std::string kDorada = std::string(FIXTURES_DIR) + "/hulc_exchange/";

struct Escrito {
  std::unique_ptr<XML_PROYECTO> proyecto;
  std::string ruta, texto;
  std::vector<std::string> avisos;
};

Escrito EscribeCasa(bool acumulador, bool completa) {
  Escrito e;
  e.proyecto = CasaDosPlantas(acumulador);
  e.ruta = Carpeta() + "/Casa.ctehexml";
  OBJ2CTEHEXML w(PlantillaDatos("plantilla.ctehexml"), e.proyecto.get(), e.ruta, completa);
  const plataforma::Resultado escrito = w.escribir();
  EXPECT_TRUE(escrito.correcto) << escrito.mensaje;
  e.avisos = w.avisos();
  e.texto = Lee(e.ruta);
  return e;
}

// Compares with the golden file; HULC_REGENERA=1 rewrites it instead.
void ComparaConDorada(const std::string& texto, const std::string& nombre) {
  const std::string ruta = kDorada + nombre;
  if (const char* r = std::getenv("HULC_REGENERA"); r && std::string(r) == "1") {
    ASSERT_TRUE(plataforma::EscribeFicheroAtomico(ruta, texto));
    return;
  }
  const std::string dorada = Lee(ruta);
  ASSERT_FALSE(dorada.empty()) << "missing golden file " << ruta;
  EXPECT_TRUE(texto == dorada) << "differs from " << ruta
                               << " (HULC_REGENERA=1 rewrites it after a wanted change)";
}

}  // namespace

TEST(FicheroCompleto, GoldenFilesOfBothHotWaterKinds) {
  const Escrito acumulador = EscribeCasa(true, true);
  // What it tells: its elements without a composition took their kind's default.
  ASSERT_EQ(acumulador.avisos.size(), 1u);
  EXPECT_NE(acumulador.avisos[0].find("llevan la construcci\xC3\xB3n por defecto de su tipo"),
            std::string::npos);
  ComparaConDorada(acumulador.texto, "casa_dos_plantas.ctehexml");
  const Escrito calentador = EscribeCasa(false, false);
  ComparaConDorada(calentador.texto, "casa_dos_plantas_calentador.ctehexml");
}

TEST(FicheroCompleto, ValidUtf8WellFormedWithCrLfAndOneElementList) {
  const Escrito e = EscribeCasa(true, true);
  EXPECT_TRUE(plataforma::EsUtf8Valido(e.texto));
  // Every line ends in CR LF, and no CR stands alone.
  size_t lineas = 0;
  for (size_t i = 0; i < e.texto.size(); ++i) {
    if (e.texto[i] == '\n') {
      ++lineas;
      EXPECT_TRUE(i > 0 && e.texto[i - 1] == '\r');
    } else if (e.texto[i] == '\r') {
      EXPECT_TRUE(i + 1 < e.texto.size() && e.texto[i + 1] == '\n');
    }
  }
  EXPECT_GT(lineas, 100u);
  // The names of the project arrive converted once (no doubly converted text).
  EXPECT_NE(e.texto.find("\"Sal\xC3\xB3n\" = SPACE"), std::string::npos);
  EXPECT_EQ(e.texto.find("\xC3\x83"), std::string::npos);
  EXPECT_NE(e.texto.find("<nomPro>Casa &amp; jard\xC3\xADn &lt;dos plantas&gt;</nomPro>"), std::string::npos);
  size_t elementos = 0;
  for (size_t i = e.texto.find("<elementos>"); i != std::string::npos; i = e.texto.find("<elementos>", i + 1))
    ++elementos;
  EXPECT_EQ(elementos, 1u);
  EXPECT_NE(e.texto.find("</elementos>"), std::string::npos);
  const int xml = XmlBienFormado(e.ruta);
  if (xml < 0) GTEST_SKIP() << "python3 with xml.dom is not installed: well-formedness not checked";
  EXPECT_EQ(xml, 1);
}

TEST(FicheroCompleto, ReadBackHoldsEveryElementWithTheProjectsAreas) {
  const Escrito e = EscribeCasa(true, true);
  const lector::Edificio ed = lector::LeeEdificio(e.texto);
  ASSERT_EQ(ed.error, "");
  EXPECT_EQ(ComparaConProyecto(*e.proyecto, ed), 3u);
  ASSERT_EQ(ed.sombras.size(), 1u);
  EXPECT_NEAR(ed.sombras[0].area, 65.0, 1e-3);
}

// Trazor's example plans, built into a project file by Trazor and read as the window
// program reads it, then written for the unified tool.
TEST(FicheroCompleto, TrazorsExampleProject) {
  const fs::path carpeta = Carpeta();
  const std::string xml = EjecutaTrazorEnElEjemplo(carpeta);
  if (xml.empty()) GTEST_SKIP() << "Trazor is not built";
  ASSERT_FALSE(HasFailure());

  XML_PROYECTO p;
  XML2OBJ lectura(xml, &p, true);
  const plataforma::Resultado leido = lectura.leer();
  ASSERT_TRUE(leido.correcto) << leido.mensaje;
  p.plantilla_acs_acumulador = PlantillaDatos("plantilla_sist_acs_acumulador.xml");
  p.plantilla_acs_calentador = PlantillaDatos("plantilla_sist_acs_calentador.xml");
  const std::string ruta = (carpeta / "Ejemplo.ctehexml").string();
  OBJ2CTEHEXML w(PlantillaDatos("plantilla.ctehexml"), &p, ruta, true);
  const plataforma::Resultado resultado = w.escribir();
  ASSERT_TRUE(resultado.correcto) << resultado.mensaje;
  // The example has no locality: the file keeps the template's, and says so; and its
  // elements, none with a composition, take their kind's default, which it tells too.
  ASSERT_EQ(w.avisos().size(), 2u);
  EXPECT_EQ(
      w.avisos()[1].rfind("Sin composici\xC3\xB3n propia, estos cerramientos llevan la construcci\xC3\xB3n "
                          "por defecto de su tipo en los archivos de la Herramienta Unificada y de "
                          "EnergyPlus: ",
                          0),
      0u)
      << w.avisos()[1];
  EXPECT_NE(w.avisos()[1].find(" cubiertas (\"Cubierta por defecto\")"), std::string::npos) << w.avisos()[1];
  EXPECT_EQ(
      w.avisos()[0].rfind("El proyecto no tiene localidad: el archivo de la Herramienta Unificada lleva "
                          "la de la plantilla (Madrid, zona climática D3, 650 m)",
                          0),
      0u)
      << w.avisos()[0];
  const std::string texto = Lee(ruta);
  EXPECT_TRUE(plataforma::EsUtf8Valido(texto));
  const lector::Edificio ed = lector::LeeEdificio(texto);
  ASSERT_EQ(ed.error, "");
  EXPECT_FALSE(ed.area_espacio.empty());
  ComparaConProyecto(p, ed);
  const int bien = XmlBienFormado(ruta);
  if (bien < 0) GTEST_SKIP() << "python3 is not installed: well-formedness not checked";
  EXPECT_EQ(bien, 1);
}

TEST(FicheroCompleto, TheReaderReadsTheUnifiedToolsOwnFiles) {
  const std::string carpeta = std::string(SAMPLES_DIR) + "/hulc";
  if (!std::filesystem::is_directory(carpeta)) GTEST_SKIP() << "no sample folder " << carpeta;
  int leidos = 0;
  for (const auto& entrada : std::filesystem::recursive_directory_iterator(carpeta)) {
    if (entrada.path().extension() != ".ctehexml") continue;
    SCOPED_TRACE(entrada.path().string());
    const std::string texto = Lee(entrada.path().string());
    EXPECT_TRUE(plataforma::EsUtf8Valido(texto));
    const lector::Edificio ed = lector::LeeEdificio(texto);
    EXPECT_EQ(ed.error, "");
    EXPECT_FALSE(ed.plantas.empty());
    EXPECT_FALSE(ed.area_espacio.empty());
    EXPECT_FALSE(ed.cerramientos.empty());
    for (const auto& [nombre, area] : ed.area_espacio) EXPECT_GT(area, 0) << nombre;
    ++leidos;
  }
  EXPECT_EQ(leidos, 4);
}

// Space and catalogue names the block language cannot hold between double quotes, or
// the file's XML at all: every space keeps one SPACE block under a name of its own, every
// NEXT-TO and CONSTRUCTION names a block of the file, each changed name is told once, and
// outside XML readers accept the file.
TEST(FicheroCompleto, NombresQueLasComillasNoGuardanSeCambianYSeDicen) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> locales, escritos;  // salon, garaje, dormitorio
    std::string muro, muroEscrito;               // the wall composition's name
  };
  const Caso casos[] = {
      {"comillas y saltos",
       {"SALA \"A\"", "B\n..\n\"EVIL\" = SPACE", "D\" = FLOOR"},
       {"SALA 'A'", "B_.._'EVIL' = SPACE", "D' = FLOOR"},
       "Muro \"bueno\"",
       "Muro 'bueno'"},
      {"el cambio daria el nombre de otro",
       {"SALA \"A\"", "SALA 'A'", "x]]>y"},
       {"SALA 'A'[[1]]", "SALA 'A'", "x]]_y"},
       "Muro]]>",
       "Muro]]_"},
      {"control",
       {"E\x01\x1f", "C;Zone,EVIL;!x", "Dormitorio"},
       {"E__", "C;Zone,EVIL;!x", "Dormitorio"},
       "M\x0b",
       "M_"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::unique_ptr<XML_PROYECTO> p = CasaDosPlantas();
    std::vector<XML_BASE*> locales;
    p->objetos_de_tipo("LOCAL", locales);
    ASSERT_EQ(locales.size(), 3u);
    for (size_t i = 0; i < 3; ++i) locales[i]->name = c.locales[i];
    std::vector<XML_BASE*> muros;
    p->objetos_de_tipo("COMPOSICION_CERRAMIENTO", muros);
    for (XML_BASE* m : muros)
      if (m->name == "Muro de ladrillo") m->name = c.muro;
    const std::string ruta = Carpeta() + "/Casa.ctehexml";
    OBJ2CTEHEXML w(PlantillaDatos("plantilla.ctehexml"), p.get(), ruta, true);
    const plataforma::Resultado escrito = w.escribir();
    ASSERT_TRUE(escrito.correcto) << escrito.mensaje;
    const std::string texto = Lee(ruta);
    const lector::Edificio ed = lector::LeeEdificio(texto);
    ASSERT_EQ(ed.error, "");
    std::set<std::string> nombres, espacios;
    for (const lector::Bloque& b : ed.bloques) {
      nombres.insert(b.nombre);
      if (b.clase == "SPACE") {
        EXPECT_TRUE(espacios.insert(b.nombre).second) << b.nombre;
      }
    }
    EXPECT_EQ(espacios, std::set<std::string>(c.escritos.begin(), c.escritos.end()));
    for (const lector::Bloque& b : ed.bloques) {
      if (b.valor("NEXT-TO")) {
        EXPECT_TRUE(espacios.count(lector::Nombre(b, "NEXT-TO"))) << b.nombre;
      }
      if (b.valor("CONSTRUCTION")) {
        EXPECT_TRUE(nombres.count(lector::Nombre(b, "CONSTRUCTION"))) << b.nombre;
      }
    }
    EXPECT_TRUE(nombres.count(c.muroEscrito)) << c.muroEscrito;
    // Each name changed, told once: the spaces and the composition.
    size_t cambiados = c.muro == c.muroEscrito ? 0 : 1;
    for (size_t i = 0; i < 3; ++i) cambiados += c.locales[i] != c.escritos[i];
    std::vector<std::string> avisos = w.avisos();
    std::erase_if(avisos,
                  [](const std::string& a) { return a.find("por defecto de su tipo") != std::string::npos; });
    EXPECT_EQ(avisos.size(), cambiados);
    for (const std::string& a : avisos) EXPECT_NE(a.find(" se escribe \""), std::string::npos) << a;
    EXPECT_EQ(XmlBienFormado(ruta), 1);
    EXPECT_NE(comun::XmllintAcepta(ruta), 0);
  }
}

// What the file takes that the project does not say is told among the export's warnings:
// the template's locality for a project without a town, and a hot-water equipment sized
// for no dwelling beside the building's demand.
TEST(FicheroCompleto, LoQueElArchivoSuponeSeDice) {
  struct Caso {
    const char* que;
    bool acumulador;
    std::function<void(XML_PROYECTO&)> cambia;
    std::string aviso;  // "" when the file takes nothing of its own
  };
  auto datos = [](XML_PROYECTO& p) { return dynamic_cast<XML_DATOSHU*>(p.objeto_de_tipo("DATOS_HU", 0)); };
  auto acs = [](XML_PROYECTO& p) { return dynamic_cast<XML_SIST_ACS*>(p.objeto_de_tipo("SISTEMA_ACS", 0)); };
  const Caso casos[] = {
      {"todo dicho", true, [](XML_PROYECTO&) {}, ""},
      {"sin localidad", true,
       [&](XML_PROYECTO& p) {
         XML_DATOSHU* d = datos(p);
         d->comunidad = d->provincia = d->poblacion = d->zonaClimatica = d->altitud = "";
       },
       "El proyecto no tiene localidad: el archivo de la Herramienta Unificada lleva la de la plantilla "
       "(Madrid, zona climática D3, 650 m). Elija Comunidad Autónoma, Provincia y Población en los datos "
       "generales (DATOS_HU, con el modo \"HULC\" del árbol) y exporte de nuevo"},
      {"una poblacion sin zona", true, [&](XML_PROYECTO& p) { datos(p)->zonaClimatica = " "; },
       "La población del proyecto no tiene zona climática: el archivo de la Herramienta Unificada lleva la "
       "de "
       "la plantilla (León, zona climática D3, 837 m)"},
      {"un calentador para 0 viviendas", false, [&](XML_PROYECTO& p) { acs(p)->NumViviendas = 0; },
       "El sistema de ACS sirve a 0 viviendas: el archivo de la Herramienta Unificada lleva un calentador de "
       "0.000 kW para una demanda diaria de "},
      {"un acumulador para 0 viviendas", true, [&](XML_PROYECTO& p) { acs(p)->NumViviendas = 0; },
       "El sistema de ACS sirve a 0 viviendas: el archivo de la Herramienta Unificada lleva un acumulador de "
       "0.000 litros y 0.000 kW para una demanda diaria de "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::unique_ptr<XML_PROYECTO> p = CasaDosPlantas(c.acumulador);
    c.cambia(*p);
    const std::string ruta = Carpeta() + "/Casa.ctehexml";
    OBJ2CTEHEXML w(PlantillaDatos("plantilla.ctehexml"), p.get(), ruta, true);
    const plataforma::Resultado escrito = w.escribir();
    ASSERT_TRUE(escrito.correcto) << escrito.mensaje;
    std::vector<std::string> dichos;
    for (const std::string& a : w.avisos())
      if (a.find("localidad") != std::string::npos || a.find("zona clim") != std::string::npos ||
          a.find("ACS") != std::string::npos)
        dichos.push_back(a);
    if (c.aviso.empty()) {
      EXPECT_TRUE(dichos.empty()) << dichos.front();
      continue;
    }
    ASSERT_EQ(dichos.size(), 1u);
    EXPECT_EQ(dichos[0].rfind(c.aviso, 0), 0u) << dichos[0];
    // The demand told is the one written.
    const std::string texto = Lee(ruta);
    const size_t a = texto.find("<conACSDiario>") + 14;
    if (std::string(c.que).find("viviendas") != std::string::npos) {
      EXPECT_NE(dichos[0].find(" " + texto.substr(a, texto.find('<', a) - a) + " litros"), std::string::npos)
          << dichos[0];
    }
  }
}
