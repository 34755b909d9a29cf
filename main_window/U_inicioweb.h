// Start page: shown modally once while the main window is built. When the configuration
// names a start-page host, the page "web_inicio.html" is asked of it (over HTTP, waiting
// at most 3 s): a complete answer is shown and kept as the local copy
// "database/web_inicio.html" of the program folder; a host that cannot be reached, an
// error or a late answer is said, and the local copy is shown unchanged. Without a host
// the local copy is shown and nothing is said. The button enters the program, and a link
// the user follows opens in the desktop's program for it and enters the program too.
#pragma once

#include <string>

#include <QDialog>
#include <QUrl>

class QPushButton;
class QTextBrowser;

class TF_INICIOWEB : public QDialog {
 public:
  // The longest wait for the host's answer, in milliseconds, so the start never hangs.
  static constexpr int kEsperaMaxima = 3000;
  TF_INICIOWEB(QWidget* Owner, const std::string& carpeta_programa, const std::string& servidor_inicio = "",
               int espera = kEsperaMaxima);
  QTextBrowser* CppWebBrowser1;
  QPushButton* Button1;
  // The address on show: the host's page, or the local copy's path.
  std::string direccion;
  // The start-page host ("host" or "host:port"; empty for none) and the page on it.
  std::string servidor;
  std::string pagina_web;
  std::string pagina_local;
  // On Linux the window is always shown (there is no old system to hand the page to
  // the external browser instead).
  bool windows_antiguo = false;
  // The last link handed to the desktop (for whoever checks what was opened).
  std::string enlace_abierto;

  // How long the host's answer is waited for, in milliseconds.
  int espera_ms = kEsperaMaxima;
  // The largest page taken from the host; a larger answer counts as a failed one.
  static constexpr long long kMayorPagina = 16 * 1024 * 1024;

  // Asks the host for the page when there is one, then shows it or the local copy.
  // False when nothing could be shown (no answer and no local copy: an empty page).
  bool iniciar_presentacion(const std::string& carpeta_programa, const std::string& servidor_inicio);
  // The page of the host: true, with its bytes, only for a complete answer with status
  // 200 and a body within `espera_ms`; otherwise false with the reason.
  bool descargar_pagina(std::string& pagina, std::string& motivo) const;
  // Writes the page as the local copy (whole or not at all); false, with the reason, when
  // it could not be written.
  bool guardar_pagina_local(const std::string& pagina, std::string& motivo) const;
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

 private:
  // What relative links of the page on show are taken against.
  QUrl base_enlaces_;
  // Shows the local copy; false without it.
  bool muestra_local();
  QUrl url_local() const;
};
