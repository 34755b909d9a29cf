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
  // What the run did that the user must know, told in one message (nothing when there is
  // nothing to tell): the entities of the plans left out or changed, pointing to this page;
  // each pair of spaces taken as one double height, with the floor that does not count;
  // the names kept a room per storey that might be one room, with the floor at stake.
  static void AvisaResultado(const std::string& salida);

 private:
  QLabel* L_MENSAJESTRAZOR;
  QPlainTextEdit* M_MENSAJESTRAZOR;
};
