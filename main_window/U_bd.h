// Catalogue browser and the holder of the catalogue.
#pragma once

#include "formulario_secundario.h"

class XML_PROYECTO;

// The element catalogue: one registry of library elements, created empty with the
// holder and deleted with it (with every element it owns).
class basedatosHU {
 public:
  basedatosHU();
  ~basedatosHU();
  basedatosHU(const basedatosHU&) = delete;
  basedatosHU& operator=(const basedatosHU&) = delete;
  XML_PROYECTO* proyecto;
};

// The browser window (its contents come with the catalogue browser).
class TF_DB : public FormularioSecundario {
 public:
  explicit TF_DB(QWidget* Owner) : FormularioSecundario(Owner, "F_DB", "Distribuciones") {
    setWindowState(Qt::WindowMaximized);
  }
};

extern TF_DB* F_DB;
