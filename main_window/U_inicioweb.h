// Start page: shown modally once while the main window is built. When the configuration
// names a start-page host, the page "web_inicio.html" is asked of it (over HTTP, or HTTPS
// when the host is named "https://...", through the proxy the environment names, all of
// it within 3 s, nothing left open or reading after it): an HTML page of that host that
// the browser can show within its bounds (pagina_inicio.h) is shown and kept as the local
// copy "database/web_inicio.html" of the program folder, in the encoding it was sent in;
// a host that cannot be reached or answers late, a certificate not trusted, a proxy that
// asks for a password, or an answer that is not the page is said in its own words (the
// whole reason in the output panel), and the local copy is shown unchanged. Without a
// host the local copy is shown and nothing is said; a copy that cannot be shown is said
// in the window and in the output panel. The page shows text and pictures of its own
// folder only. The button enters the program, and a link the user follows (http, https
// or mailto) opens in the desktop's program for it and enters the program too; any other
// is refused with a word.
#pragma once

#include <string>

#include <QDialog>
#include <QTextBrowser>
#include <QUrl>

#include "os/resultado.h"
#include "pagina_inicio.h"

class QPushButton;

// The browser of the start page: it reads nothing but the pictures of the page's folder.
class NavegadorInicio : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  // Shows the page's text, its pictures taken from `carpeta`.
  void MuestraPagina(const QString& texto, const std::string& carpeta);
  QVariant loadResource(int tipo, const QUrl& nombre) override;
  pagina_inicio::ImagenesPagina imagenes;

 private:
  QUrl carpeta_;
};

class TF_INICIOWEB : public QDialog {
 public:
  // The longest wait for the host's answer, in milliseconds, so the start never hangs.
  static constexpr int kEsperaMaxima = 3000;
  TF_INICIOWEB(QWidget* Owner, const std::string& carpeta_programa, const std::string& servidor_inicio = "",
               int espera = kEsperaMaxima);
  NavegadorInicio* CppWebBrowser1;
  QPushButton* Button1;
  // The address on show: the host's page, or the local copy's path.
  std::string direccion;
  // The start-page host as shown ("host", "host:port", either with "http://" or
  // "https://" in front, a '/' or the page's folder after it; empty for none) and the
  // page on it.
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

  // Asks the host for the page when there is one, then shows it or the local copy.
  // False when nothing could be shown (no answer and no local copy: an empty page).
  bool iniciar_presentacion(const std::string& carpeta_programa, const std::string& servidor_inicio);
  // The page of the host, as it is kept: `pagina` gets its bytes, and `direccion_web`
  // where it came from, only for a complete HTML answer of the host with status 200
  // within `espera_ms`; otherwise it fails with the reason, and `motivo` says which kind
  // of failure the user is told.
  plataforma::Resultado descargar_pagina(std::string& pagina, QUrl& direccion_web,
                                         pagina_inicio::Motivo& motivo) const;
  // Writes the page as the local copy (whole or not at all); a failure says why.
  plataforma::Resultado guardar_pagina_local(const std::string& pagina) const;
  // A link followed in the page: an anchor of the page itself scrolls to it; an http,
  // https or mailto link opens with the desktop's program for it and the window closes.
  // False when it is refused or could not be opened (the user is told; the window
  // stays).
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
  // Shows the local copy; false without it or when it cannot be shown (said in the
  // window and in the output panel).
  bool muestra_local();
  // Shows a page's text; it fails, saying why, when the page names a file it may not show.
  plataforma::Resultado muestra_texto(const QString& texto);
  std::string carpeta_local() const;
};
