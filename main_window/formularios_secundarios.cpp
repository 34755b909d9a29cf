/*
 * Builds the about box, a maximized dialog holding one read-only text area. Each activation fills
 * it with the version and the lines of database/librerias.txt.
 */
#include <QFont>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "Cabecera.h"
#include "U_acercade.h"
#include "U_graf.h"
#include "Unit2.h"
#include "Unit3.h"
#include "os/files.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

TF_ACERCADE::TF_ACERCADE(QWidget* Owner) : QDialog(Owner) {
  setObjectName("F_ACERCADE");
  setWindowTitle(QStringLiteral("Acerca de"));
  setWindowState(Qt::WindowMaximized);
  M_ACERCADE = new QPlainTextEdit(this);
  M_ACERCADE->setObjectName("M_ACERCADE");
  QFont letra = M_ACERCADE->font();
  letra.setPixelSize(15);
  M_ACERCADE->setFont(letra);
  auto* caja = new QVBoxLayout(this);
  caja->setContentsMargins(0, 0, 0, 0);
  caja->addWidget(M_ACERCADE);
  M_ACERCADE->setReadOnly(true);
}

bool TF_ACERCADE::FormActivate(const std::string& carpeta_programa) {
  M_ACERCADE->clear();
  // The version set on the dialog, or VERSION_VORLANT when none is.
  M_ACERCADE->appendPlainText(plataforma::ui::AUnicode(version.empty() ? VERSION_VORLANT : version));
  const std::string ruta = RutaEnPrograma(carpeta_programa, "database/librerias.txt");
  std::string texto;
  // Without the file the user is told and false is returned; the version line is already shown.
  if (!plataforma::LeeFichero(plataforma::RutaLocal(ruta), texto)) {
    plataforma::ui::MuestraMensaje("Falta el archivo de Acerca de.");
    return false;
  }
  // Line by line, LF or CR LF.
  size_t inicio = 0;
  // The `<=` lets a last line without a newline be read: "a\r\nb\n" gives "a" and "b", and the
  // empty rest after the final newline stops the loop, while empty lines inside are kept.
  while (inicio <= texto.size()) {
    size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string linea = texto.substr(inicio, fin - inicio);
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (fin == texto.size() && linea.empty()) break;
    M_ACERCADE->appendPlainText(plataforma::ui::AUnicode(linea));
    inicio = fin + 1;
  }
  // Back to the start, so the text shows from its top.
  M_ACERCADE->moveCursor(QTextCursor::Start);
  return true;
}
