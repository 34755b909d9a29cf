// Runs the 3D view's drawing tests on a display. Without one (DISPLAY empty) the program
// runs itself again under xvfb-run, which gives it an X server of its own with Mesa's
// software OpenGL; when xvfb-run is missing the platform is offscreen and the tests skip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gl/panel_gl.h"

// The X, D-Bus and Mesa libraries keep memory to the end of the process; the view's own
// code is checked for leaks by the window tests without a display.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

static bool SoloLista(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) return true;
  return false;
}

int main(int argc, char** argv) {
  const char* pantalla = std::getenv("DISPLAY");
  const bool hay_pantalla = pantalla && *pantalla;
  if (!hay_pantalla && !std::getenv("VISOR3D_EN_XVFB") && !SoloLista(argc, argv)) {
    setenv("VISOR3D_EN_XVFB", "1", 1);
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                               const_cast<char*>("-s"), const_cast<char*>("-screen 0 1024x768x24")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());  // returns only when it cannot run
  }
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", hay_pantalla ? "xcb" : "offscreen", 1);
  plataforma_gl::PreparaFormatoOpenGL();
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return RUN_ALL_TESTS();
}
