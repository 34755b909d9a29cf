// The plan page ("Archivos DXF") used as a user uses it, for the tests and benchmarks that
// drive Vorlant without a display: its controls found by their names, text typed into a
// box, plans added with a double click on the grid's empty row and the file dialog
// (answered in advance), a plan's level typed into its cell, every plan removed, and the
// project's name typed before "CREA 3D" is clicked.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "control.h"
#include "ui/controles.h"
#include "ui/dialogos.h"

namespace usa_planos {

inline plataforma::ui::RejillaCadenas* Rejilla(const QWidget* pagina) {
  return Control<plataforma::ui::RejillaCadenas>(pagina, "SG_DXFFILES");
}

// Text typed into an edit box: everything in it selected, then a key for each letter (a
// letter beyond ASCII comes as the key of a keyboard that has it); an empty text clears it.
inline void Teclea(QLineEdit* caja, const QString& texto) {
  QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
  if (texto.isEmpty()) QTest::keyClick(caja, Qt::Key_Delete);
  for (const QChar letra : texto) {
    if (letra.unicode() < 0x80) QTest::keyClick(caja, letra.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, caja, static_cast<Qt::Key>(letra.toUpper().unicode()), QString(letra),
                          Qt::NoModifier);
  }
}

// A double click on a cell of the plan grid, after the click that selects it.
inline void DobleClic(const QWidget* pagina, int columna, int fila) {
  plataforma::ui::RejillaCadenas* rejilla = Rejilla(pagina);
  const QPoint punto = rejilla->CellRect(columna, fila).center();
  QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, punto);
  QTest::mouseDClick(rejilla->viewport(), Qt::LeftButton, {}, punto);
}

// The plans chosen in one file dialog, opened with a double click on the grid's empty
// row: appended in that order, each a storey above the one before.
inline void AnadePlanos(const QWidget* pagina, plataforma::ui::RespuestasPrevistas& previstas,
                        const std::vector<std::string>& rutas) {
  previstas.EligeFicheros(rutas);
  DobleClic(pagina, 0, Rejilla(pagina)->RowCount() - 1);
}

// A plan's level typed into its cell (grid row `fila`; the first plan's is 1) and taken
// with Enter. The level is taken when the focus leaves the edit, which needs the window on
// show and active. False when the edit did not open or did not close.
inline bool TecleaCota(const QWidget* pagina, int fila, const QString& cota) {
  DobleClic(pagina, 1, fila);
  QLineEdit* edicion = Control<QLineEdit>(pagina, "E_SG_DXFFILES");
  if (edicion->isHidden()) return false;
  Teclea(edicion, cota);
  QTest::keyClick(edicion, Qt::Key_Return);
  return edicion->isHidden();
}

// Every plan removed: the first one selected and "Elimina planta" clicked until the grid
// holds only its heading and the empty row.
inline void QuitaPlanos(const QWidget* pagina) {
  plataforma::ui::RejillaCadenas* rejilla = Rejilla(pagina);
  for (int n = rejilla->RowCount() - 2; n > 0 && rejilla->RowCount() > 2; --n) {
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, rejilla->CellRect(0, 1).center());
    Control<QPushButton>(pagina, "B_DELDXFFILE")->click();
  }
}

// The box of the new project's name.
inline QLineEdit* CajaNombre(const QWidget* pagina) { return Control<QLineEdit>(pagina, "E_PROY_NAME"); }

// The project's name typed into its box and "CREA 3D" clicked.
inline void Crea3D(const QWidget* pagina, const QString& nombre) {
  Teclea(CajaNombre(pagina), nombre);
  Control<QPushButton>(pagina, "B_CREA3D")->click();
}

}  // namespace usa_planos
