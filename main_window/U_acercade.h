// About box: a modal window with the program's version and credits.
#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;

class TF_ACERCADE : public QDialog {
 public:
  explicit TF_ACERCADE(QWidget* Owner);
  QPlainTextEdit* M_ACERCADE;
  // The version text the memo starts with (Windows-1252); the program's own until the
  // main window gives the configuration's.
  std::string version;

  // The memo shows the program's version, then the lines of "database/librerias.txt"
  // of the program folder; without that file the user is told and only the version
  // shows (false).
  bool FormActivate(const std::string& carpeta_programa);
};
