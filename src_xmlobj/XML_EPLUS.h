// The HVAC layout built for the EnergyPlus simulation: systems, and the equipment each
// system has in the spaces it serves. The kind of either is its subtipo (free text).
#pragma once

#include "XML_BASE.h"

class XML_LOCAL;

// An EnergyPlus system: the base variables only, with subtipo shown and editable.
class XML_EPLUS_SISTEMA : public XML_BASE {
 public:
  XML_EPLUS_SISTEMA();
  XML_BASE* clonar() const override;
};

// A piece of equipment of one system, conditioning one space (neither is owned).
class XML_EPLUS_EQUIPO : public XML_BASE {
 public:
  XML_EPLUS_SISTEMA* sistema = nullptr;
  XML_LOCAL* local = nullptr;

  XML_EPLUS_EQUIPO();
  XML_BASE* clonar() const override;
};

void registrar_eplus();  // EPLUS_SISTEMA, EPLUS_EQUIPO
