// The page "Mensajes de TRAZOR": what Trazor printed in the last run of "CREA 3D", kept
// to be read again after the plan page has given way to the tree.
#pragma once

#include <string>

#include <QWidget>

class QLabel;
class XML_PROYECTO;
class QPlainTextEdit;

class PaginaMensajesTrazor : public QWidget {
 public:
  PaginaMensajesTrazor();

  // The run's output, headed by when it ran, for which project, and how many entities of
  // the plans it left out or changed.
  void Muestra(const std::string& salida, const std::string& proyecto);
  // What the run did that the user must know, told in one message (nothing when there is
  // nothing to tell): the entities of the plans left out or changed (Trazor's summary line),
  // pointing to this page; and, as the project it made records them, each pair of spaces
  // taken as one double height, with the floor that does not count, and the rooms kept a
  // room per storey that might be one room, with the floor at stake and how to decide.
  static void AvisaResultado(const std::string& salida, const XML_PROYECTO& proyecto);

 private:
  QLabel* L_MENSAJESTRAZOR;
  QPlainTextEdit* M_MENSAJESTRAZOR;
};
