// Vorlant's entry point: the application object, the forms in their order, the loop.
#include <QApplication>
#include <QSurfaceFormat>
#include <exception>

#include "Unit1.h"
#include "formularios.h"
#include "os/procesos.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"

int main(int argc, char** argv) {
  // The 3D view draws with the fixed-function pipeline: a compatibility context.
  QSurfaceFormat formato;
  formato.setVersion(2, 1);
  formato.setProfile(QSurfaceFormat::CompatibilityProfile);
  formato.setDepthBufferSize(24);
  QSurfaceFormat::setDefaultFormat(formato);

  QApplication aplicacion(argc, argv);
  plataforma::ui::PreparaAplicacion(aplicacion);
  try {
    CreaFormularios(plataforma::CarpetaEjecutable());
    F_VORLANT->show();
    aplicacion.exec();
  } catch (const std::exception& e) {
    plataforma::ui::Mensaje(e.what());
  }
  LiberaFormularios();
  return 0;
}
