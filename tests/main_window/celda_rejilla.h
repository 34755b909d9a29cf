// The cell of an element's variable chosen in the main window's property grid, as a click
// on it does: the element selected, then the cell of the row headed `etiqueta`.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Unit1.h"
#include "control.h"
#include "pagina_editor.h"
#include "rejillas_propiedades.h"
#include "ui/controles.h"

inline void PulsaCeldaDe(TF_VORLANT& f, XML_BASE* e, const std::string& etiqueta) {
  f.seleccion = {e};
  f.ActualizaSeleccion();
  auto* g = Control<plataforma::ui::RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR");
  for (int r = 0; r < g->RowCount(); ++r)
    if (g->Cell(0, r) == etiqueta) {
      ASSERT_TRUE(g->SetCurrentCell(1, r));
      f.rejillas->SG_EDITORClick(g);
      return;
    }
  FAIL() << "no cell " << etiqueta;
}
