// A project edited by hand in its file (an element taken out, a wall written twice), read
// back as the window opens it and given to both exports. They give one answer: each refuses,
// naming the elements that have nothing to stand on as the editor's tree shows them; the
// opening names what was lost the same way; a project saved and opened again reads as it was
// saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "OBJ2CTEHEXML.h"
#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "comprobador_idf.h"
#include "comun/ficheros.h"
#include "comun/proyecto_prueba.h"
#include "doble_altura.h"
#include "elementos_sueltos.h"
#include "idf.h"
#include "os/files.h"

namespace fs = std::filesystem;
using namespace prueba;

namespace {

fs::path Carpeta() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path p = fs::temp_directory_path() / ("vorlant_a_mano_" + std::to_string(::getpid())) /
                     (std::string(info->test_suite_name()) + "_" + info->name());
  fs::create_directories(p);
  return p;
}

// The line of the element of kind `tipo` named `nombre` in a project file's text.
size_t LineaDe(const std::string& texto, const std::string& tipo, const std::string& nombre) {
  for (size_t i = texto.find("<" + tipo + " "); i != std::string::npos;
       i = texto.find("<" + tipo + " ", i + 1)) {
    const size_t fin = texto.find('\n', i);
    if (texto.substr(i, fin - i).find(" name=\"" + nombre + "\"") != std::string::npos)
      return texto.rfind('\n', i) + 1;
  }
  ADD_FAILURE() << tipo << " " << nombre << " is not in the file";
  return std::string::npos;
}

void Quita(std::string& texto, const std::string& tipo, const std::string& nombre) {
  const size_t i = LineaDe(texto, tipo, nombre);
  if (i != std::string::npos) texto.erase(i, texto.find('\n', i) + 1 - i);
}

// Two storeys of one room each, "Hall" over "Hall", the upper piece's floor over the lower
// piece's ceiling, recorded as one double-height room; a window on the lower piece.
void DobleAltura(XML_PROYECTO& p) {
  auto* p1 = Agrega(p, new XML_PLANTA(), "P01");
  auto* p2 = Agrega(p, new XML_PLANTA(), "P02");
  p2->cota = 3;
  p1->altura = p2->altura = 3;
  auto local = [&](const std::string& nombre, XML_PLANTA* planta, const Caja& caja) {
    auto* l = new XML_LOCAL();
    l->planta = planta;
    l->poligono = caja.suelo(p);
    Agrega(p, l, nombre);
    l->actualizar();
    return l;
  };
  const Caja abajo{0, 0, 0, 6, 5, 3}, arriba{0, 0, 3, 6, 5, 6};
  XML_LOCAL* a = local("Hall[[1]]", p1, abajo);
  XML_LOCAL* b = local("Hall[[2]]", p2, arriba);
  XML_CERRAMIENTO* sur = Cerramiento(p, "A sur", "Muro_Exterior", a, abajo.sur(p));
  Cerramiento(p, "A este", "Muro_Exterior", a, abajo.este(p));
  Cerramiento(p, "A norte", "Muro_Exterior", a, abajo.norte(p));
  Cerramiento(p, "A oeste", "Muro_Exterior", a, abajo.oeste(p));
  Cerramiento(p, "A suelo", "Suelo_Terreno", a, abajo.suelo(p));
  XML_CERRAMIENTO* techo = Cerramiento(p, "A techo", "Techo_Interior", a, abajo.techo(p));
  Cerramiento(p, "B sur", "Muro_Exterior", b, arriba.sur(p));
  Cerramiento(p, "B este", "Muro_Exterior", b, arriba.este(p));
  Cerramiento(p, "B norte", "Muro_Exterior", b, arriba.norte(p));
  Cerramiento(p, "B oeste", "Muro_Exterior", b, arriba.oeste(p));
  XML_CERRAMIENTO* suelo = Cerramiento(p, "B suelo", "Suelo_Interior", b, arriba.suelo(p));
  Cerramiento(p, "B techo", "Techo_Exterior", b, arriba.techo(p));
  Hermanas(techo, suelo);
  Hueco(p, "V1", sur, VentanaSur(p, 0, 1, 1, 2.2, 2), nullptr);
  EligeDobleAltura(*b, true);
  RegistraDoblesAlturas(p);
  p.recalcular_hashes();
}

struct Caso {
  const char* nombre;
  std::function<void(XML_PROYECTO&)> construye;
  std::function<void(std::string&)> edita;
  std::vector<std::string> perdidas;  // what the opening names as lost (some of it)
  std::vector<std::string> sueltos;   // what both exports name (some of it); none: both write
};

}  // namespace

TEST(ProyectoEditadoAMano, AmbasExportacionesDicenLoMismo) {
  const std::string gemelo = " (Aula, 1, planta Planta 1)";
  const std::vector<Caso> casos = {
      {"sin editar", ConstruyeEdificio, [](std::string&) {}, {}, {}},
      {"espacio quitado",
       ConstruyeEdificio,
       [](std::string& t) { Quita(t, "LOCAL", "Sala;2"); },
       {"Muro_Exterior::B sur: su espacio no est\xE1 en el archivo"},
       {"Muro_Exterior::B sur: no tiene espacio", "Suelo_Exterior::B suelo: no tiene espacio",
        "Muro_Interior::A este" + gemelo + ": su cerramiento gemelo B oeste no tiene espacio",
        "Suelo_Interior::D suelo (Despacho, planta Planta 2): su cerramiento gemelo B techo no tiene espacio",
        "HUECO::V2: su cerramiento B sur no se puede escribir"}},
      {"pieza baja de una doble altura quitada",
       DobleAltura,
       [](std::string& t) { Quita(t, "LOCAL", "Hall[[1]]"); },
       {"Techo_Interior::A techo: su espacio no est\xE1 en el archivo"},
       {"Techo_Interior::A techo: no tiene espacio",
        "Suelo_Interior::B suelo (Hall[[2]], planta P02): su cerramiento gemelo A techo no tiene espacio",
        "HUECO::V1: su cerramiento A sur no se puede escribir"}},
      {"pieza baja de una doble altura quitada con sus cerramientos",
       DobleAltura,
       [](std::string& t) {
         Quita(t, "LOCAL", "Hall[[1]]");
         for (const char* c : {"A sur", "A este", "A norte", "A oeste", "A suelo", "A techo"})
           Quita(t, "CERRAMIENTO", c);
         Quita(t, "HUECO", "V1");
       },
       {"Suelo_Interior::B suelo (Hall[[2]], planta P02): su cerramiento gemelo no est\xE1 en el archivo"},
       {"Suelo_Interior::B suelo (Hall[[2]], planta P02): es interior y no tiene cerramiento gemelo"}},
      // A wall written twice, the second copy naming itself as its twin.
      {"muro escrito dos veces, una copia su propio gemelo",
       ConstruyeEdificio,
       [](std::string& t) {
         const size_t i = LineaDe(t, "CERRAMIENTO", "A este");
         std::string copia = t.substr(i, t.find('\n', i) + 1 - i);
         const size_t h = copia.find("hash=\"") + 6;
         const std::string id = copia.substr(h, copia.find('"', h) - h);
         const size_t s = copia.find("suphermano=\"") + 12;
         copia.replace(s, copia.find('"', s) - s, id);
         t.insert(t.find('\n', i) + 1, copia);
       },
       {},
       {"Muro_Interior::A este_1" + gemelo + ": su cerramiento gemelo A este tiene otro gemelo, B oeste"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const fs::path carpeta = Carpeta() / c.nombre;
    fs::create_directories(carpeta);
    const std::string ruta = (carpeta / "casa.xml").string();
    {
      XML_PROYECTO original(ruta);
      c.construye(original);
      ASSERT_TRUE(OBJ2XML(ruta, &original).escribir());
    }
    std::string texto = comun::Lee(ruta);
    c.edita(texto);
    comun::Escribe(ruta, texto);
    XML_PROYECTO p(ruta);
    XML2OBJ lector(ruta, &p, true);
    ASSERT_TRUE(lector.leer());
    RegistraDoblesAlturas(p);
    // The opening names what was lost as the tree shows the element.
    const std::vector<std::string> perdidas = lector.referencias_perdidas();
    for (const std::string& l : c.perdidas)
      EXPECT_NE(std::find(perdidas.begin(), perdidas.end(), l), perdidas.end())
          << l << "\n"
          << ::testing::PrintToString(perdidas);
    if (c.perdidas.empty()) {
      EXPECT_EQ(perdidas, std::vector<std::string>{});
    }
    const std::vector<std::string> sueltos = ElementosSueltos(p);
    for (const std::string& l : c.sueltos)
      EXPECT_NE(std::find(sueltos.begin(), sueltos.end(), l), sueltos.end())
          << l << "\n"
          << ::testing::PrintToString(sueltos);
    if (c.sueltos.empty()) {
      EXPECT_EQ(sueltos, std::vector<std::string>{});
    }

    // Both exports: one answer, in the same words.
    const std::string ctehexml = (carpeta / "casa.ctehexml").string();
    OBJ2CTEHEXML hulc(PlantillaDatos("plantilla.ctehexml"), &p, ctehexml, true);
    const plataforma::Resultado h = hulc.escribir();
    EXPECT_EQ(h.correcto, c.sueltos.empty()) << h.mensaje;
    if (!c.sueltos.empty()) {
      EXPECT_EQ(h.mensaje, ExportacionConElementosSueltos(p));
      EXPECT_FALSE(fs::exists(ctehexml));
    }
    for (const char* version : {"7.1", "8.6", "9.0"}) {
      SCOPED_TRACE(version);
      CONFIG_IDF cfg;
      cfg.F_VERSION_EPLUS = version;
      const std::string idf = (carpeta / ("casa_" + std::string(version) + ".idf")).string();
      const plataforma::Resultado r = escribir_idf(
          &p, std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_" + version + ".idf", idf, "", cfg);
      EXPECT_EQ(r.correcto, c.sueltos.empty()) << r.mensaje;
      if (!c.sueltos.empty()) {
        EXPECT_EQ(r.mensaje, h.mensaje);
        EXPECT_FALSE(fs::exists(idf));
      } else if (r && HayComprobadorIdf()) {
        std::string salida;
        EXPECT_EQ(ComprobadorIdf(version, idf, salida), 0) << salida;
      }
    }

    // Saved and opened again, the project reads as it was saved, and nothing more is lost.
    const std::string guardada = (carpeta / "guardada.xml").string();
    p.name = guardada;  // saved where it is read again, as "Guardar" does
    ASSERT_TRUE(OBJ2XML(guardada, &p).escribir());
    const std::string primera = comun::Lee(guardada);
    XML_PROYECTO q(guardada);
    XML2OBJ relectura(guardada, &q, true);
    ASSERT_TRUE(relectura.leer());
    EXPECT_EQ(relectura.referencias_perdidas(), std::vector<std::string>{});
    EXPECT_EQ(ElementosSueltos(q), sueltos);
    ASSERT_TRUE(OBJ2XML(guardada, &q).escribir());
    EXPECT_EQ(comun::Lee(guardada), primera);
  }
}
