// Runs the 3D view's window tests on the offscreen platform unless one is chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "gl/panel_gl.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* plataforma = std::getenv("QT_QPA_PLATFORM");
  if (!plataforma || !*plataforma) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  plataforma_gl::PreparaFormatoOpenGL();
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return RUN_ALL_TESTS();
}
