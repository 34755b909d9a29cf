// Start page: shown modally once while the main window is built. It shows the local
// start page "database/web_inicio.html" of the program folder (the page ships with the
// program and is never rewritten here); the button enters the program, and a link the
// user follows opens in the desktop's program for it and enters the program too.
#pragma once

#include <string>

#include <QDialog>

class QPushButton;
class QTextBrowser;
class QUrl;

class TF_INICIOWEB : public QDialog {
 public:
  TF_INICIOWEB(QWidget* Owner, const std::string& carpeta_programa);
  QTextBrowser* CppWebBrowser1;
  QPushButton* Button1;
  // The address on show (the local page's path).
  std::string direccion;
  std::string pagina_local;
  // On Linux the window is always shown (there is no old system to hand the page to
  // the external browser instead).
  bool windows_antiguo = false;
  // The last link handed to the desktop (for whoever checks what was opened).
  std::string enlace_abierto;

  // Loads the local page into the browser; false, and an empty page, without it.
  bool iniciar_presentacion(const std::string& carpeta_programa);
  // A link followed in the page: an anchor of the page itself scrolls to it; any other
  // link opens with the desktop's program for it and the window closes. False when it
  // could not be opened (the user is told; the window stays).
  bool CppWebBrowser1BeforeNavigate2(const QUrl& enlace);
  void Button1Click() { accept(); }
  void FormResize();

 protected:
  // The window's signal connections, all of them.
  void Conecta();
  void resizeEvent(QResizeEvent*) override { FormResize(); }
};
