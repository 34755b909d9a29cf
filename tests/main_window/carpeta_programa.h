// What the window tests share: a program folder of its own for each test (database,
// recursos and proyectos under the system's temporary folder, made the current folder)
// with Vorlant started on it and every message and file dialog answered in advance, the
// small file helpers, and a building to load.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Unit1.h"
#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "formularios.h"
#include "ui/dialogos.h"
#include "comun/ficheros.h"
#include "comun/procesos_lanzados.h"

using comun::Lee;

using comun::Escribe;

// The folder first in PATH, so that stand-ins for desktop programs are found before the
// real ones, until this goes out of scope.
class PathDelante {
 public:
  explicit PathDelante(const std::filesystem::path& carpeta)
      : antes_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", (carpeta.string() + ":" + antes_).c_str(), 1);
  }
  ~PathDelante() { ::setenv("PATH", antes_.c_str(), 1); }
  PathDelante(const PathDelante&) = delete;
  PathDelante& operator=(const PathDelante&) = delete;

 private:
  std::string antes_;
};

// Windows-1252 text of a UTF-8 literal.
inline std::string A(const std::string& utf8) { return Utf8AAnsi(utf8); }

// A building of one storey: `n` spaces side by side, 5 x 4 m, each with a floor, four
// walls and (unless `sin_techo`) a roof; a window in each south wall. Compositions are
// the catalogue's first of each kind (picked into the project as the grid does).
inline void LlenaEdificio(XML_PROYECTO& p, XML_PROYECTO* catalogo, int n, bool sin_techo = false) {
  auto registra = [&](XML_BASE* e, const std::string& nombre) {
    e->name = nombre;
    e->actualizar_hash();
    p.agregar_objeto(e, true);
  };
  auto poligono = [&](const std::string& nombre, std::vector<std::array<double, 3>> v) {
    auto* pol = new XML_POLYGON();
    for (const auto& q : v) pol->agregar_vertice(q[0], q[1], q[2]);
    registra(pol, nombre);
    return pol;
  };
  auto* planta = new XML_PLANTA();
  registra(planta, "P01");
  XML_COMPOSICION_CERRAMIENTO* compo_muro = nullptr;
  XML_COMPOSICION_HUECO* compo_hueco = nullptr;
  if (catalogo) {
    std::vector<XML_BASE*> l;
    catalogo->objetos_de_tipo_y_subtipo("COMPOSICION_CERRAMIENTO", "Muro_Exterior", l);
    if (!l.empty()) compo_muro = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(l[0]);
    compo_hueco = dynamic_cast<XML_COMPOSICION_HUECO*>(catalogo->objeto_de_tipo("COMPOSICION_HUECO", 0));
    if (compo_muro) p.agregar_objeto_y_referencias(compo_muro, false);
    if (compo_hueco) p.agregar_objeto_y_referencias(compo_hueco, false);
  }
  for (int i = 0; i < n; ++i) {
    const double x0 = 5.0 * i, x1 = x0 + 5, h = 3;
    const std::string s = FormateaEntero(i + 1);
    auto* local = new XML_LOCAL();
    local->planta = planta;
    local->poligono = poligono("planta" + s, {{x0, 0, 0}, {x1, 0, 0}, {x1, 4, 0}, {x0, 4, 0}});
    registra(local, "Local" + s);
    auto cerr = [&](const std::string& subtipo, XML_POLYGON* pol) {
      auto* c = new XML_CERRAMIENTO();
      c->local = local;
      c->poligono = pol;
      c->subtipo = subtipo;
      if (subtipo == "Muro_Exterior") c->composicion = compo_muro;
      registra(c, subtipo + s + "_" + pol->name);
      return c;
    };
    cerr("Suelo_Terreno", poligono("suelo" + s, {{x0, 0, 0}, {x0, 4, 0}, {x1, 4, 0}, {x1, 0, 0}}));
    if (!sin_techo)
      cerr("Techo_Exterior", poligono("techo" + s, {{x0, 0, h}, {x1, 0, h}, {x1, 4, h}, {x0, 4, h}}));
    XML_CERRAMIENTO* sur =
        cerr("Muro_Exterior", poligono("sur" + s, {{x0, 0, 0}, {x1, 0, 0}, {x1, 0, h}, {x0, 0, h}}));
    cerr("Muro_Exterior", poligono("norte" + s, {{x1, 4, 0}, {x0, 4, 0}, {x0, 4, h}, {x1, 4, h}}));
    auto* v = new XML_HUECO();
    v->local = local;
    v->cerramiento = sur;
    v->subtipo = "Ventana_Exterior";
    v->composicion = compo_hueco;
    v->poligono = poligono("ventana" + s,
                           {{x0 + 1, -0.05, 1}, {x0 + 2, -0.05, 1}, {x0 + 2, -0.05, 2}, {x0 + 1, -0.05, 2}});
    registra(v, "V" + s);
  }
}

class CarpetaPrograma : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    carpeta =
        std::filesystem::temp_directory_path() / ("vorlant_" + std::string(prueba->test_suite_name()) + "_" +
                                                  std::to_string(::getpid()) + "_" + prueba->name());
    std::filesystem::remove_all(carpeta);
    for (const char* sub : {"database", "recursos", "proyectos"})
      std::filesystem::create_directories(carpeta / sub);
    antes = std::filesystem::current_path();
    std::filesystem::current_path(carpeta);
    lanzados.emplace();
  }
  // The folder goes once every program the test started (the unified tool's stand-in,
  // the desktop's opener, Trazor) has ended: nothing writes in it any more.
  void TearDown() override {
    LiberaFormularios();
    if (lanzados) {
      EXPECT_TRUE(EsperaProgramas()) << lanzados->motivo();
    }
    lanzados.reset();
    std::filesystem::current_path(antes);
    std::filesystem::remove_all(carpeta);
  }
  // Waits for every program started so far (and whatever they started) to end, however
  // long that takes on a loaded machine; false when one never does.
  bool EsperaProgramas() { return lanzados && lanzados->Espera(); }
  // Starts the program on the folder; the start-up's own messages are forgotten.
  TF_VORLANT& Arranca() {
    LiberaFormularios();
    CreaFormularios(carpeta.string());
    previstas.mensajes.clear();
    previstas.dialogos.clear();
    return *F_VORLANT;
  }
  // The messages shown, as caption|text, without the line every export adds on the
  // elements that took their kind's default construction (a message of that line alone
  // left out too); TextosConDefectos keeps it.
  std::vector<std::string> Textos() const {
    std::vector<std::string> t;
    for (std::string m : TextosConDefectos()) {
      const size_t i = m.find("Sin composici");
      if (i == std::string::npos || m.find("por defecto de su tipo", i) == std::string::npos) {
        t.push_back(std::move(m));
        continue;
      }
      const size_t fin = m.find('\n', i);
      const size_t desde = i > 0 && m[i - 1] == '\n' ? i - 1 : i;
      m.erase(desde, fin == std::string::npos ? std::string::npos : fin - desde + (desde == i ? 1 : 0));
      if (m.size() > m.find('|') + 1) t.push_back(std::move(m));
    }
    return t;
  }
  std::vector<std::string> TextosConDefectos() const {
    std::vector<std::string> t;
    for (const auto& m : previstas.mensajes) t.push_back(m.titulo + "|" + m.texto);
    return t;
  }

  std::filesystem::path carpeta, antes;
  plataforma::ui::RespuestasPrevistas previstas;
  std::optional<comun::PROCESOS_LANZADOS> lanzados;
};
