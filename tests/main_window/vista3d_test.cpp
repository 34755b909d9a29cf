// The main window's side of the 3D view: the window made second and connected, the
// box that shows it, the feed for a project and for a selection, closing, and the
// view's warnings going through the one message call. Offscreen, where the panel is a
// placeholder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "../visor3d/edificio_prueba.h"
#include "U_3dviewer.h"
#include "Unit1.h"
#include "formularios.h"
#include "ui/dialogos.h"

namespace fs = std::filesystem;
using plataforma::ui::RespuestasPrevistas;

namespace {

class Vista3D : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() / ("vorlant_vista3d_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    for (const char* sub : {"database", "recursos", "proyectos"}) fs::create_directories(carpeta / sub);
    CreaFormularios(carpeta.string());
    previstas.mensajes.clear();
  }
  void TearDown() override {
    LiberaFormularios();
    fs::remove_all(carpeta);
  }
  fs::path carpeta;
  RespuestasPrevistas previstas;
};

TEST_F(Vista3D, TheBoxShowsTheFeedAndClosingTheViewUnticksIt) {
  ASSERT_NE(F_VORLANT->Vista3D(), nullptr);
  TF_VORLANT& f = *F_VORLANT;
  EXPECT_EQ(F_VORLANT->Vista3D()->parentWidget(), &f);
  EXPECT_EQ(F_VORLANT->Vista3D()->dir_programa, carpeta.string());
  EXPECT_FALSE(F_VORLANT->Vista3D()->isVisible());
  f.resize(1200, 800);

  // No project: ticking shows nothing; the window is still placed (editor mode: the
  // lower right quarter).
  f.CB_VISTA3D->SetChecked(true);
  EXPECT_FALSE(F_VORLANT->Vista3D()->isVisible());
  EXPECT_EQ(F_VORLANT->Vista3D()->geometry(), QRect(600, 400, 590, 390));

  // A loaded project feeds the whole building: outlines and fill.
  EdificioPrueba ed;
  f.PoligonosProyecto(&ed.proyecto, &ed.proyecto);
  ASSERT_TRUE(F_VORLANT->Vista3D()->isVisible());
  EXPECT_EQ(F_VORLANT->Vista3D()->contornos, f.poligonos_edificio);
  EXPECT_EQ(F_VORLANT->Vista3D()->poligonos, f.poligonos_seleccion);
  EXPECT_EQ(F_VORLANT->Vista3D()->nombres, f.nombres_3d);
  EXPECT_FALSE(F_VORLANT->Vista3D()->contornos.empty());
  EXPECT_EQ(F_VORLANT->Vista3D()->poligonos.size(), F_VORLANT->Vista3D()->contornos.size());

  // A wall selected: only its polygon is filled, the building stays as outlines.
  f.PoligonosSeleccion({ed.muro_sur}, &ed.proyecto);
  ASSERT_EQ(F_VORLANT->Vista3D()->poligonos.size(), 1u);
  EXPECT_EQ(F_VORLANT->Vista3D()->poligonos[0], ed.muro_sur->poligono);
  EXPECT_EQ(F_VORLANT->Vista3D()->contornos, f.poligonos_edificio);
  // A composition selected: the whole building filled.
  f.PoligonosSeleccion({ed.composicion}, &ed.proyecto);
  EXPECT_EQ(F_VORLANT->Vista3D()->poligonos.size(), F_VORLANT->Vista3D()->contornos.size());

  // Closing the view unticks the box, which hides it; ticking again shows the last feed.
  F_VORLANT->Vista3D()->close();
  EXPECT_FALSE(f.CB_VISTA3D->Checked());
  EXPECT_FALSE(F_VORLANT->Vista3D()->isVisible());
  f.CB_VISTA3D->SetChecked(true);
  EXPECT_TRUE(F_VORLANT->Vista3D()->isVisible());
  EXPECT_EQ(F_VORLANT->Vista3D()->poligonos.size(), F_VORLANT->Vista3D()->contornos.size());
  // A wall selected while the view was off: ticking shows that wall, not the last feed.
  F_VORLANT->Vista3D()->close();
  // (The open project only borrows the test's building: closing it frees none of it.)
  auto abierto = std::make_unique<XML_PROYECTO>();
  for (XML_BASE* e : ed.proyecto.objetos) ASSERT_TRUE(abierto->agregar_objeto(e, false));
  f.estado.AbreProyecto(std::move(abierto));
  f.seleccion = {ed.muro_sur};
  f.CB_VISTA3D->SetChecked(true);
  ASSERT_EQ(F_VORLANT->Vista3D()->poligonos.size(), 1u);
  EXPECT_EQ(F_VORLANT->Vista3D()->poligonos[0], ed.muro_sur->poligono);
  f.estado.CierraProyecto();
  EXPECT_TRUE(f.seleccion.empty());

  // Outside editor mode the view stands beside the tree.
  f.estado.configuracion.MODO_EDITOR = false;
  f.CB_VISTA3DClick();
  const QRect arbol = f.TS_EDITOR->ZonaArbol();
  const int izquierda = arbol.width() + 30;
  EXPECT_EQ(F_VORLANT->Vista3D()->geometry(), QRect(izquierda, arbol.y() + f.PC_GENERAL->y() + 50,
                                                    f.PC_GENERAL->width() - izquierda, arbol.height()));

  // Closing the main window empties and closes the view.
  f.FormClose();
  EXPECT_TRUE(F_VORLANT->Vista3D()->poligonos.empty());
  EXPECT_TRUE(F_VORLANT->Vista3D()->contornos.empty());
  EXPECT_FALSE(F_VORLANT->Vista3D()->isVisible());
  EXPECT_FALSE(f.CB_VISTA3D->Checked());
}

TEST_F(Vista3D, AFailedSnapshotIsShownThroughTheMessageCall) {
  const QByteArray home_antes = qgetenv("HOME"), tmp_antes = qgetenv("TMPDIR");
  qputenv("HOME", (carpeta / "no_casa").string().c_str());
  qputenv("TMPDIR", (carpeta / "no_tmp").string().c_str());
  F_VORLANT->Vista3D()->dir_programa = (carpeta / "no" / "existe").string();
  const std::string ruta = F_VORLANT->Vista3D()->Button1Click();
  qputenv("HOME", home_antes);
  if (tmp_antes.isEmpty()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", tmp_antes);
  EXPECT_EQ(ruta, "");
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].titulo, "Aviso");
  EXPECT_EQ(previstas.mensajes[0].texto.rfind("No se ha podido guardar la imagen ", 0), 0u)
      << previstas.mensajes[0].texto;
}

}  // namespace
