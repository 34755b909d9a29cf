// Rooms named like walls (architects' codes "A1", "A2" for both): the composed IDF writes
// each surface whose name is a zone's or a zone list's under a name of its own, and every
// object that names the surface names that one. The file is what it would be had the user
// typed the new names (frames and overhangs keep the names made of the window's own), the
// outside checker finds no duplicate name and no reference to nothing, and the export
// tells each rename.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "comprobador_idf.h"
#include "comun/proyecto_prueba.h"
#include "idf.h"
#include "os/files.h"

namespace fs = std::filesystem;
using namespace prueba;

namespace {

XML_BASE* Elemento(XML_PROYECTO& p, const char* tipo, const std::string& nombre) {
  std::vector<XML_BASE*> todos;
  p.objetos_de_tipo(tipo, todos);
  for (XML_BASE* e : todos)
    if (e->name == nombre) return e;
  ADD_FAILURE() << tipo << " " << nombre;
  return nullptr;
}

struct Nombre {
  const char* tipo;
  std::string antes;  // the element's name in the building of the tests
  std::string ahora;  // the name the case gives it
};

struct Renombrada {
  std::string nombre;  // as the user named it
  std::string idf;     // as the IDF names it
};

struct Caso {
  const char* que;
  std::vector<Nombre> nombres;
  std::vector<Renombrada> renombradas;  // in the order the export tells them
};

std::string Sustituye(std::string s, const std::string& de, const std::string& a) {
  for (size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + a.size()))
    s.replace(i, de.size(), a);
  return s;
}

}  // namespace

TEST(SuperficiesConNombreDeZona, SeEscribenConOtroNombreYTodoLasNombraAsi) {
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_superficies_" + std::to_string(::getpid()));
  fs::create_directories(carpeta);
  const std::vector<Nombre> locales = {{"LOCAL", "Aula, 1", "A1"}, {"LOCAL", "Sala;2", "A2"}};
  auto con = [&](std::vector<Nombre> otros) {
    otros.insert(otros.begin(), locales.begin(), locales.end());
    return otros;
  };
  const std::string largo(100, 'P');
  const Caso casos[] = {
      {"two sister walls, each a room's name, one in other letter case",
       con({{"CERRAMIENTO", "A este", "a1"}, {"CERRAMIENTO", "B oeste", "A2"}}),
       {{"a1", "a1_S"}, {"A2", "A2_S"}}},
      {"a window with an overhang and its wall; a shading named as a storey's zone list",
       con({{"HUECO", "V1", "A1"}, {"CERRAMIENTO", "A sur", "a2"}, {"SOMBRA", "Toldo", "planta 1"}}),
       {{"a2", "a2_S"}, {"A1", "A1_S"}, {"planta 1", "planta 1_S"}}},
      {"the first suffix taken by a wall; a shading named as the building's zone list",
       con({{"CERRAMIENTO", "A sur", "A1"},
            {"CERRAMIENTO", "B sur", "a1_s"},
            {"SOMBRA", "Pantalla", "Edificio"}}),
       {{"A1", "A1_S2"}, {"Edificio", "Edificio_S"}}},
      {"a name of the longest, cut for the suffix",
       {{"PLANTA", "Planta 1", largo}, {"SOMBRA", "Toldo", largo}},
       {{largo, largo.substr(0, 98) + "_S"}}},
  };
  const bool comprobador = HayComprobadorIdf();
  for (const char* version : {"7.1", "8.6", "9.0"})
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.que) + ", EnergyPlus " + version);
      const std::string plantilla =
          std::string(SOURCE_DIR) + "/data/recursos/EPLUS/PLANTILLA_" + version + ".idf";
      CONFIG_IDF cfg;
      cfg.F_VERSION_EPLUS = version;

      XML_PROYECTO p;
      ConstruyeEdificio(p);
      for (const Nombre& n : c.nombres)
        if (XML_BASE* e = Elemento(p, n.tipo, n.antes)) e->name = n.ahora;
      const std::string escrito = (carpeta / "choque.idf").string();
      std::vector<std::string> renombradas;
      const plataforma::Resultado r =
          escribir_idf(&p, plantilla, escrito, "", cfg, nullptr, {}, &renombradas);
      ASSERT_TRUE(r) << r.mensaje;
      ASSERT_EQ(renombradas.size(), c.renombradas.size());
      for (size_t i = 0; i < renombradas.size(); ++i) {
        EXPECT_NE(renombradas[i].find("\"" + c.renombradas[i].nombre + "\""), std::string::npos)
            << renombradas[i];
        EXPECT_EQ(renombradas[i].substr(renombradas[i].size() - c.renombradas[i].idf.size() - 1),
                  " " + c.renombradas[i].idf);
      }

      // The same building with the surfaces named as the IDF names them.
      XML_PROYECTO q;
      ConstruyeEdificio(q);
      for (const Nombre& n : c.nombres)
        if (XML_BASE* e = Elemento(q, n.tipo, n.antes)) e->name = n.ahora;
      std::string texto, esperado;
      for (const Renombrada& n : c.renombradas)
        for (const char* tipo : {"CERRAMIENTO", "HUECO", "SOMBRA"}) {
          std::vector<XML_BASE*> todos;
          q.objetos_de_tipo(tipo, todos);
          for (XML_BASE* e : todos)
            if (e->name == n.nombre) e->name = n.idf;
        }
      const std::string nombrado = (carpeta / "nombrado.idf").string();
      std::vector<std::string> ninguna;
      ASSERT_TRUE(escribir_idf(&q, plantilla, nombrado, "", cfg, nullptr, {}, &ninguna));
      EXPECT_TRUE(ninguna.empty());
      ASSERT_TRUE(plataforma::LeeFichero(escrito, texto));
      ASSERT_TRUE(plataforma::LeeFichero(nombrado, esperado));
      for (const Renombrada& n : c.renombradas)
        for (const char* prefijo : {"marco_", "overhang_"})
          esperado = Sustituye(esperado, prefijo + n.idf + ",", prefijo + n.nombre + ",");
      EXPECT_EQ(texto, esperado);

      if (!comprobador) continue;
      std::string salida;
      EXPECT_EQ(ComprobadorIdf(version, escrito, salida), 0) << salida;
      EXPECT_EQ(salida.find("error:"), std::string::npos) << salida;
      EXPECT_EQ(salida.find("duplicate name"), std::string::npos) << salida;
    }
  if (!HasFailure()) fs::remove_all(carpeta);
  if (!comprobador) GTEST_SKIP() << "the IDF checker (python3 and " << IDFCHECK << ") is missing";
}
