// The base of the secondary windows: a top-level window of the main window, created
// once at start and shown or hidden, never modal.
#pragma once

#include <QWidget>

#include "ui/texto.h"

class FormularioSecundario : public QWidget {
 public:
  FormularioSecundario(QWidget* Owner, const char* nombre, const char* titulo_utf8)
      : QWidget(Owner, Qt::Window) {
    setObjectName(nombre);
    setWindowTitle(QString::fromUtf8(titulo_utf8));
  }
};
