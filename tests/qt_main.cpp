// Main of the test programs that make windows: without a display they run on Qt's
// offscreen platform, unless the caller chose a platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/aplicacion.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication aplicacion(argc, argv);
  plataforma::ui::PreparaAplicacion(aplicacion);
  return RUN_ALL_TESTS();
}
