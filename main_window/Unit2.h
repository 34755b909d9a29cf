// Wall composition editor (its contents come with the composition editor).
#pragma once

#include "formulario_secundario.h"

class TF_EDITOR_COMPO_CERR : public FormularioSecundario {
 public:
  explicit TF_EDITOR_COMPO_CERR(QWidget* Owner)
      : FormularioSecundario(Owner, "F_EDITOR_COMPO_CERR", "Editor de composiciones") {
    setWindowState(Qt::WindowMaximized);
  }
};

extern TF_EDITOR_COMPO_CERR* F_EDITOR_COMPO_CERR;
