// Start page: shown modally once while the main window is built. It shows the local
// start page "database/web_inicio.html" when there is one; the button enters the
// program. (Keeping the page up to date from its web host comes with the start page.)
#pragma once

#include <string>

#include <QDialog>

class QPushButton;
class QTextBrowser;

class TF_INICIOWEB : public QDialog {
 public:
  TF_INICIOWEB(QWidget* Owner, const std::string& carpeta_programa);
  QTextBrowser* CppWebBrowser1;
  QPushButton* Button1;
  std::string pagina_local;
  // On Linux the window is always shown (there is no old system to hand the page to
  // the external browser instead).
  bool windows_antiguo = false;

  void Button1Click() { accept(); }
  void FormResize();

 protected:
  // The window's signal connections, all of them.
  void Conecta();
  void resizeEvent(QResizeEvent*) override { FormResize(); }
};
