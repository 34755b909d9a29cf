// Vorlant's entry point: the application object, the forms in their order, the loop.
#include <QApplication>

#include "Unit1.h"
#include "formularios.h"
#include "gl/panel_gl.h"
#include "os/files.h"
#include "os/procesos.h"
#include "ui/aplicacion.h"
#include "ui/dialogos.h"
#include "ui/rutas.h"
#include "ui/texto.h"

int main(int argc, char** argv) {
  // A save past a file-size limit is reported, not the end of the program.
  plataforma::PreparaEscrituras();
  // The 3D view draws with the fixed-function pipeline: a compatibility context, asked
  // for before the application object exists.
  plataforma_gl::PreparaFormatoOpenGL();

  QApplication aplicacion(argc, argv);
  plataforma::ui::PreparaAplicacion(aplicacion);
  // What the program works on, below its windows, which it outlives.
  ESTADO_VORLANT estado(plataforma::CarpetaEjecutable());
  const int codigo = EjecutaVorlant([&] {
    CreaFormularios(estado);
    F_VORLANT->show();
    // A project file named on the command line is opened at once.
    std::vector<std::string> argumentos;
    for (const QString& a : QCoreApplication::arguments())
      argumentos.push_back(plataforma::ui::RutaDeUnicode(a));
    AbreProyectoDeLaLineaDeOrdenes(argumentos);
    return aplicacion.exec();
  });
  LiberaFormularios();
  return codigo;
}
