// The page "Mensajes de TRAZOR": what Trazor printed in the last run of "CREA 3D", kept
// to be read again after the plan page has given way to the tree.
#pragma once

#include <string>

#include <QWidget>

class QLabel;
class QPlainTextEdit;

class PaginaMensajesTrazor : public QWidget {
 public:
  PaginaMensajesTrazor();

  // The run's output, headed by when it ran, for which project, and how many entities of
  // the plans it left out or changed.
  void Muestra(const std::string& salida, const std::string& proyecto);
  // Those entities told once, pointing to this page (nothing when there are none).
  static void AvisaEntidadesDejadas(const std::string& salida);

 private:
  QLabel* L_MENSAJESTRAZOR;
  QPlainTextEdit* M_MENSAJESTRAZOR;
};
