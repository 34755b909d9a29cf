#include "U_inicioweb.h"

#include <QEventLoop>
#include <QFont>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

#include "Cabecera.h"
#include "Utiles.h"
#include "os/avisos.h"
#include "os/files.h"
#include "os/procesos.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

TF_INICIOWEB::TF_INICIOWEB(QWidget* Owner, const std::string& carpeta_programa,
                           const std::string& servidor_inicio, int espera)
    : QDialog(Owner), espera_ms(espera) {
  setObjectName("F_INICIOWEB");
  setWindowTitle(QString::fromUtf8("Presentación"));
  setWindowFlag(Qt::FramelessWindowHint);
  setStyleSheet("QDialog { background: white; }");
  setWindowState(Qt::WindowMaximized);
  CppWebBrowser1 = new QTextBrowser(this);
  CppWebBrowser1->setObjectName("CppWebBrowser1");
  CppWebBrowser1->setFrameShape(QFrame::NoFrame);
  // Links are the window's to follow (they leave it), not the browser's.
  CppWebBrowser1->setOpenLinks(false);
  Button1 = new QPushButton(QStringLiteral("ENTRAR AL PROGRAMA"), this);
  Button1->setObjectName("Button1");
  QFont letra("Calibri");
  letra.setPixelSize(20);
  letra.setBold(true);
  Button1->setFont(letra);
  Button1->adjustSize();
  Button1->resize(Button1->width() + 40, Button1->height() + 10);
  Conecta();
  iniciar_presentacion(carpeta_programa, servidor_inicio);
  resize(800, 600);
  FormResize();
}

void TF_INICIOWEB::Conecta() {
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(CppWebBrowser1, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& enlace) { CppWebBrowser1BeforeNavigate2(enlace); });
}

namespace {

// The page's address on the host: "http://" + host + "/web_inicio.html"; an empty
// address when the text is not a host name or "host:port" (a path, a user or a blank in
// it), so that the configuration can name nothing else.
QUrl DireccionPagina(const QString& servidor) {
  for (const QChar c : servidor)
    if (c.isSpace() || c == '/' || c == '\\' || c == '?' || c == '#' || c == '@') return {};
  QUrl url;
  url.setScheme(QStringLiteral("http"));
  url.setAuthority(servidor, QUrl::StrictMode);
  url.setPath(QStringLiteral("/web_inicio.html"));
  if (!url.isValid() || url.host().isEmpty()) return {};
  return url;
}

}  // namespace

bool TF_INICIOWEB::iniciar_presentacion(const std::string& carpeta_programa,
                                        const std::string& servidor_inicio) {
  pagina_local = RutaEnPrograma(carpeta_programa, "database/web_inicio.html");
  const QString host = plataforma::ui::AUnicode(servidor_inicio).trimmed();
  servidor = plataforma::ui::AAnsi(host);
  const QUrl web = DireccionPagina(host);
  pagina_web = plataforma::ui::AAnsi(web.toString());
  direccion = pagina_local;
  base_enlaces_ = url_local();
  if (servidor.empty()) return muestra_local();

  std::string pagina, motivo;
  if (web.isEmpty()) motivo = "no es un nombre de servidor";
  if (web.isEmpty() || !descargar_pagina(pagina, motivo)) {
    // The host is said in the output panel with the reason; the message is the user's.
    plataforma::Avisa("P\xE1gina de inicio de " + servidor + ": " + motivo);
    plataforma::ui::MuestraMensaje(Utf8AAnsi("No está conectado a internet. La web no está actualizada."));
    return muestra_local();
  }
  direccion = pagina_web;
  base_enlaces_ = web;
  if (guardar_pagina_local(pagina, motivo)) {
    // The copy just written is the page: shown from it, its pictures found beside it.
    CppWebBrowser1->setSource(url_local());
    return true;
  }
  plataforma::ui::Mensaje(
      "No se ha podido guardar la copia local de la p\xE1gina de inicio " + pagina_local + ": " + motivo,
      "Aviso");
  const QByteArray bytes(pagina.data(), static_cast<qsizetype>(pagina.size()));
  CppWebBrowser1->setHtml(QStringDecoder::decoderForHtml(bytes).decode(bytes));
  return true;
}

bool TF_INICIOWEB::muestra_local() {
  direccion = pagina_local;
  if (!plataforma::ExisteRuta(pagina_local)) return false;
  CppWebBrowser1->setSource(url_local());
  return true;
}

QUrl TF_INICIOWEB::url_local() const {
  return QUrl::fromLocalFile(plataforma::ui::AUnicode(plataforma::RutaLocal(pagina_local)));
}

bool TF_INICIOWEB::descargar_pagina(std::string& pagina, std::string& motivo) const {
  const QUrl web(plataforma::ui::AUnicode(pagina_web));
  QNetworkAccessManager red;
  QNetworkRequest peticion(web);
  peticion.setTransferTimeout(espera_ms);
  peticion.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  const std::unique_ptr<QNetworkReply> respuesta(red.get(peticion));
  bool tarde = false, grande = false;
  QEventLoop bucle;
  QObject::connect(respuesta.get(), &QNetworkReply::finished, &bucle, &QEventLoop::quit);
  QObject::connect(respuesta.get(), &QNetworkReply::downloadProgress, &bucle,
                   [&](qint64 recibidos, qint64 total) {
                     if (recibidos <= kMayorPagina && total <= kMayorPagina) return;
                     grande = true;
                     respuesta->abort();
                   });
  // The whole answer within the wait, however slowly a host trickles it.
  QTimer plazo;
  plazo.setSingleShot(true);
  QObject::connect(&plazo, &QTimer::timeout, &bucle, [&] {
    tarde = true;
    respuesta->abort();
  });
  plataforma::ui::Progreso progreso("Buscando la p\xE1gina de inicio en " + servidor + "...");
  QTimer pulso;
  QObject::connect(&pulso, &QTimer::timeout, &bucle, [&] { progreso.Refresca(); });
  plazo.start(espera_ms);
  pulso.start(100);
  if (!respuesta->isFinished()) bucle.exec(QEventLoop::ExcludeUserInputEvents);

  const QNetworkReply::NetworkError error = respuesta->error();
  if (tarde || error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
    motivo =
        grande ? "la p\xE1gina es demasiado grande" : "sin respuesta en " + std::to_string(espera_ms) + " ms";
    return false;
  }
  const int estado = respuesta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (estado != 200 && estado != 0) {
    motivo = "respuesta " + std::to_string(estado);
    return false;
  }
  if (error != QNetworkReply::NoError || estado != 200) {
    motivo = plataforma::ui::AAnsi(respuesta->errorString());
    return false;
  }
  const QByteArray datos = respuesta->readAll();
  const QVariant largo = respuesta->header(QNetworkRequest::ContentLengthHeader);
  if (largo.isValid() && largo.toLongLong() != datos.size()) {
    motivo = "respuesta incompleta";
    return false;
  }
  if (datos.isEmpty()) {
    motivo =
        "p\xE1gina vac\xED"
        "a";
    return false;
  }
  pagina.assign(datos.constData(), static_cast<size_t>(datos.size()));
  return true;
}

bool TF_INICIOWEB::guardar_pagina_local(const std::string& pagina, std::string& motivo) const {
  const auto escrito = plataforma::EscribeFicheroAtomico(plataforma::RutaLocal(pagina_local), pagina);
  motivo = escrito.mensaje;
  return escrito.correcto;
}

bool TF_INICIOWEB::CppWebBrowser1BeforeNavigate2(const QUrl& enlace) {
  if (enlace.isEmpty()) return false;
  if (enlace.isRelative() && enlace.path().isEmpty() && enlace.hasFragment()) {
    CppWebBrowser1->scrollToAnchor(enlace.fragment());
    return true;
  }
  // Relative links are the page's neighbours.
  const QUrl destino = base_enlaces_.resolved(enlace);
  const std::string texto =
      plataforma::ui::AAnsi(destino.isLocalFile() ? destino.toLocalFile() : destino.toString());
  if (!plataforma::AbreConProgramaAsociado(texto)) {
    plataforma::ui::Mensaje("No se ha podido abrir " + texto + ".", "Aviso");
    return false;
  }
  enlace_abierto = texto;
  accept();
  return true;
}

void TF_INICIOWEB::FormResize() {
  CppWebBrowser1->setGeometry(0, 0, width(), height());
  Button1->move((width() - Button1->width()) / 2, height() - Button1->height() - 70);
  Button1->raise();
}
