// The cell of an element's variable chosen in the main window's property grid, as a click
// on it does: the element selected, then the cell of the row headed `etiqueta`.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>

#include "Unit1.h"
#include "control.h"
#include "gestos.h"
#include "pagina_editor.h"
#include "rejillas_propiedades.h"
#include "ui/controles.h"
#include "ui/texto.h"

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

// The element's cell of the row `etiqueta`, opened as a double click does.
inline void AbreCelda(TF_VORLANT& f, XML_BASE* e, const std::string& etiqueta) {
  PulsaCeldaDe(f, e, etiqueta);
  f.rejillas->SG_EDITORDblClick(Control<plataforma::ui::RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR"));
}

// A value typed in the cell, Enter to end.
inline void TecleaEnCelda(TF_VORLANT& f, XML_BASE* e, const std::string& etiqueta, const char* texto) {
  AbreCelda(f, e, etiqueta);
  QLineEdit* caja = f.rejillas->E_VBLES;
  ASSERT_FALSE(caja->isHidden()) << etiqueta;
  caja->setText(plataforma::ui::AUnicode(texto));
  QTest::keyClick(caja, Qt::Key_Return);
}

// An entry chosen from the cell's list.
inline void EligeEnCelda(TF_VORLANT& f, XML_BASE* e, const std::string& etiqueta,
                         const std::string& entrada) {
  AbreCelda(f, e, etiqueta);
  plataforma::ui::ListaDesplegable* lista = f.rejillas->CB_VBLES;
  ASSERT_FALSE(lista->isHidden()) << etiqueta;
  const int i = lista->findText(plataforma::ui::AUnicode(entrada));
  ASSERT_GE(i, 0) << entrada;
  gestos::Elige(lista, i);
  f.rejillas->CB_VBLESChange();
}
