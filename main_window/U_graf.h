// Chart zoom window (its charts come with the element panel).
#pragma once

#include "formulario_secundario.h"

class TU_GRAFICA : public FormularioSecundario {
 public:
  explicit TU_GRAFICA(QWidget* Owner) : FormularioSecundario(Owner, "U_GRAFICA", "Grafica") {}
};

extern TU_GRAFICA* U_GRAFICA;
