// Opening composition editor (its contents come with the composition editor).
#pragma once

#include "formulario_secundario.h"

class TF_EDITOR_COMPO_HUECO : public FormularioSecundario {
 public:
  explicit TF_EDITOR_COMPO_HUECO(QWidget* Owner)
      : FormularioSecundario(Owner, "F_EDITOR_COMPO_HUECO", "Editor de composiciones") {
    setWindowState(Qt::WindowMaximized);
  }
};

extern TF_EDITOR_COMPO_HUECO* F_EDITOR_COMPO_HUECO;
