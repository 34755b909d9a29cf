// EnergyPlus results viewer (its contents come with the results viewer, which moves it
// to energyplus/).
#pragma once

#include "formulario_secundario.h"

class TF_EPLUSRES : public FormularioSecundario {
 public:
  explicit TF_EPLUSRES(QWidget* Owner) : FormularioSecundario(Owner, "F_EPLUSRES", "EPlus results") {}
};

extern TF_EPLUSRES* F_EPLUSRES;
