#include "U_inicioweb.h"

#include <QFont>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <vector>

#include "Cabecera.h"
#include "Utiles.h"
#include "net/descarga.h"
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
  CppWebBrowser1 = new NavegadorInicio(this);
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

// The host's part of the configured host: after its scheme ("http://", when written),
// up to its path.
QString Autoridad(const QString& servidor) {
  const qsizetype esquema = servidor.indexOf(QStringLiteral("://"));
  const qsizetype desde = esquema >= 0 ? esquema + 3 : 0;
  const qsizetype barra = servidor.indexOf(u'/', desde);
  return servidor.mid(desde, barra < 0 ? -1 : barra - desde);
}

// The page's address, from the host as the configuration names it: "host" or
// "host:port", with "http://" or "https://" in front (https only when written) or
// without, and with what a browser's address bar takes after it: a '/' at its end, or
// the folder the page is in ("http://host:port/vorlant/", "/vorlant" alike), or the page
// itself (".../web_inicio.html"). The page is "web_inicio.html" of that folder, of the
// host's root when none is written. Empty, with `porque`, when it is not such an address
// (another scheme, a blank, a query or a fragment, a '\', no host): a setting written
// wrong. A user before the host is `con_usuario`, the address otherwise kept.
QUrl DireccionPagina(QString servidor, std::string& porque, bool& con_usuario) {
  con_usuario = Autoridad(servidor).contains(u'@');
  QString esquema = QStringLiteral("http");
  if (const qsizetype dado = servidor.indexOf(QStringLiteral("://")); dado >= 0) {
    esquema = servidor.left(dado).toLower();
    if (esquema != QStringLiteral("http") && esquema != QStringLiteral("https")) {
      porque = "no se pide por http ni por https";
      return {};
    }
    servidor.remove(0, dado + 3);
  }
  for (const QChar c : servidor)
    if (c.isSpace() || c == '\\' || c == '?' || c == '#') {
      porque = "lleva un blanco, '\\', '?' o '#'";
      return {};
    }
  const qsizetype barra = servidor.indexOf(u'/');
  QString ruta = barra < 0 ? QStringLiteral("/") : servidor.mid(barra);
  servidor.truncate(barra < 0 ? servidor.size() : barra);
  if (!servidor.isEmpty() && con_usuario) servidor = servidor.mid(servidor.lastIndexOf(u'@') + 1);
  const QString pagina = QStringLiteral("web_inicio.html");
  if (!ruta.endsWith(u'/' + pagina)) ruta += (ruta.endsWith(u'/') ? QString() : QStringLiteral("/")) + pagina;
  QUrl url;
  url.setScheme(esquema);
  url.setAuthority(servidor, QUrl::StrictMode);
  url.setPath(ruta, QUrl::TolerantMode);
  if (!url.isValid() || url.host().isEmpty()) {
    porque = "no nombra un servidor";
    return {};
  }
  return url;
}

// The host as it is shown: nothing of what stands before the last '@' of its host's
// part (a user and a password, however they are written).
QString HostMostrado(const QString& servidor) {
  const QString autoridad = Autoridad(servidor);
  const qsizetype arroba = autoridad.lastIndexOf(u'@');
  if (arroba < 0) return servidor;
  const qsizetype esquema = servidor.indexOf(QStringLiteral("://"));
  const qsizetype desde = esquema >= 0 ? esquema + 3 : 0;
  return servidor.left(desde) + QStringLiteral("***") + servidor.mid(desde + arroba);
}

}  // namespace

bool TF_INICIOWEB::iniciar_presentacion(const std::string& carpeta_programa,
                                        const std::string& servidor_inicio) {
  pagina_local = RutaEnPrograma(carpeta_programa, "database/web_inicio.html");
  const QString host = plataforma::ui::AUnicode(servidor_inicio).trimmed();
  servidor = plataforma::ui::AAnsi(HostMostrado(host));
  std::string mal_escrito;
  bool con_usuario = false;
  const QUrl web = DireccionPagina(host, mal_escrito, con_usuario);
  pagina_web = plataforma::ui::AAnsi(web.toString());
  direccion = pagina_local;
  // The local copy is the host's page: its relative links are the host's. Without a
  // host they name files of the program folder, which no link opens.
  base_enlaces_ = web.isEmpty() ? QUrl::fromLocalFile(QString::fromStdString(carpeta_local()) + "/") : web;
  if (servidor.empty()) return muestra_local();

  std::string pagina;
  QUrl direccion_web;
  pagina_inicio::Motivo motivo = pagina_inicio::Motivo::SIN_CONEXION;
  plataforma::Resultado mostrada = plataforma::Resultado::Bien();
  if (web.isEmpty()) {
    // A setting written wrong, not a network that does not answer.
    motivo = pagina_inicio::Motivo::AJUSTES;
    mostrada = plataforma::Resultado::Fallo(
        "la clave SERVIDOR_INICIO de database/config.txt no es una direcci\xF3n de servidor que se entienda "
        "(" +
        servidor + ": " + mal_escrito +
        "): se escribe servidor, servidor:puerto o http://servidor:puerto/carpeta/, con https:// delante "
        "para pedirla por https");
  } else if (!con_usuario) {
    mostrada = descargar_pagina(pagina, direccion_web, motivo);
  }
  if (con_usuario) {
    // A user and a password there are a setting written wrong: the page is asked of a
    // host by its name alone.
    motivo = pagina_inicio::Motivo::AJUSTES;
    mostrada = plataforma::Resultado::Fallo(
        "la clave SERVIDOR_INICIO de database/config.txt lleva un usuario y una contrase\xF1"
        "a delante de '@' (" +
        servidor + "): el servidor de la p\xE1gina de inicio se escribe sin ellos");
  }
  if (mostrada) {
    // What the host sent and the window cannot show is not the page.
    motivo = pagina_inicio::Motivo::NO_ES_LA_PAGINA;
    QString texto;
    const QByteArray bytes(pagina.data(), static_cast<qsizetype>(pagina.size()));
    mostrada = pagina_inicio::RevisaPagina(bytes, texto);
    if (mostrada) mostrada = muestra_texto(texto);
  }
  if (!mostrada) {
    // The host is said in the output panel with the whole reason; the user reads which
    // kind of failure it was.
    // No user or password shows, the configuration's or the proxy's.
    plataforma::Avisa(
        plataforma::red::SinCredenciales("P\xE1gina de inicio de " + servidor + ": " + mostrada.mensaje));
    plataforma::ui::MuestraMensaje(
        pagina_inicio::FraseDe(motivo, plataforma::red::SinCredenciales(mostrada.mensaje)));
    return muestra_local();
  }
  direccion = plataforma::ui::AAnsi(direccion_web.toString());
  base_enlaces_ = direccion_web;
  if (const plataforma::Resultado guardada = guardar_pagina_local(pagina); !guardada)
    plataforma::ui::Mensaje("No se ha podido guardar la copia local de la p\xE1gina de inicio " +
                                pagina_local + ": " + guardada.mensaje,
                            "Aviso");
  return true;
}

std::string TF_INICIOWEB::carpeta_local() const { return DirectorioDe(plataforma::RutaLocal(pagina_local)); }

plataforma::Resultado TF_INICIOWEB::muestra_texto(const QString& texto) {
  CppWebBrowser1->MuestraPagina(texto, carpeta_local());
  const auto& prohibidas = CppWebBrowser1->imagenes.Prohibidas();
  if (prohibidas.empty()) return plataforma::Resultado::Bien();
  return plataforma::Resultado::Fallo(
      "la p\xE1gina pide ficheros que no son suyos (" +
      plataforma::ui::AAnsi(QString::fromStdString(prohibidas[0])) +
      (prohibidas.size() > 1 ? " y " + std::to_string(prohibidas.size() - 1) + " m\xE1s" : std::string()) +
      ")");
}

bool TF_INICIOWEB::muestra_local() {
  direccion = pagina_local;
  QByteArray bytes;
  bool falta = false;
  QString texto;
  auto leida = pagina_inicio::LeePaginaLocal(pagina_local, bytes, falta);
  if (falta) {
    CppWebBrowser1->clear();
    return false;
  }
  if (leida) leida = pagina_inicio::RevisaPagina(bytes, texto);
  if (leida) {
    (void)muestra_texto(texto);  // what it may not show is left out
    return true;
  }
  // A copy that cannot be shown is left as it is, and said; the program goes on.
  plataforma::Avisa("P\xE1gina de inicio " + pagina_local + ": " + leida.mensaje);
  CppWebBrowser1->setPlainText(plataforma::ui::AUnicode(
      Utf8AAnsi("La página de inicio guardada no se puede mostrar: ") + leida.mensaje + "."));
  return false;
}

plataforma::Resultado TF_INICIOWEB::descargar_pagina(std::string& pagina, QUrl& direccion_web,
                                                     pagina_inicio::Motivo& motivo) const {
  plataforma::ui::Progreso progreso("Buscando la p\xE1gina de inicio en " + servidor + "...");
  pagina_inicio::PaginaWeb web;
  if (auto descargada = pagina_inicio::Descarga(QUrl(plataforma::ui::AUnicode(pagina_web)), espera_ms, web,
                                                motivo, [&progreso] { progreso.Refresca(); });
      !descargada)
    return descargada;
  motivo = pagina_inicio::Motivo::NO_ES_LA_PAGINA;
  if (auto guardable = pagina_inicio::ConCodificacion(web.cuerpo, web.codificacion, pagina); !guardable)
    return guardable;
  direccion_web = web.direccion;
  return plataforma::Resultado::Bien();
}

plataforma::Resultado TF_INICIOWEB::guardar_pagina_local(const std::string& pagina) const {
  return plataforma::EscribeFicheroAtomico(plataforma::RutaLocal(pagina_local), pagina);
}

bool TF_INICIOWEB::CppWebBrowser1BeforeNavigate2(const QUrl& enlace) {
  if (enlace.isEmpty()) return false;
  if (enlace.isRelative() && enlace.path().isEmpty() && enlace.hasFragment()) {
    CppWebBrowser1->scrollToAnchor(enlace.fragment());
    return true;
  }
  // Relative links are the page's neighbours.
  const QUrl destino = base_enlaces_.resolved(enlace);
  if (const auto admitido = pagina_inicio::EnlaceAdmitido(destino); !admitido) {
    QString dicho = destino.toDisplayString();
    if (dicho.size() > 200) dicho = dicho.left(200) + QStringLiteral("...");
    plataforma::ui::Mensaje(
        "No se abre el enlace " + plataforma::ui::AAnsi(dicho) + ": " + admitido.mensaje + ".", "Aviso");
    return false;
  }
  const std::string texto = destino.toEncoded().toStdString();
  if (!plataforma::AbreConProgramaAsociado(texto)) {
    plataforma::ui::Mensaje("No se ha podido abrir " + texto + ".", "Aviso");
    return false;
  }
  enlace_abierto = texto;
  accept();
  return true;
}

void NavegadorInicio::MuestraPagina(const QString& texto, const std::string& carpeta) {
  imagenes.Empieza(carpeta);
  carpeta_ = QUrl::fromLocalFile(QString::fromStdString(plataforma::RutaLocal(carpeta)) + "/");
  document()->clear();
  document()->setBaseUrl(carpeta_);
  setHtml(texto);
  document()->setBaseUrl(carpeta_);
  // Every picture it names asked for now (the layout would ask later, as it reaches
  // each), so that the page is judged whole.
  QTextDocument& d = *document();
  auto pide = [&d](const QString& nombre) {
    if (!nombre.isEmpty()) d.resource(QTextDocument::ImageResource, QUrl::fromEncoded(nombre.toUtf8()));
  };
  std::vector<QTextFrame*> marcos{d.rootFrame()};
  while (!marcos.empty()) {
    QTextFrame* marco = marcos.back();
    marcos.pop_back();
    pide(marco->frameFormat().stringProperty(QTextFormat::BackgroundImageUrl));
    for (QTextFrame* hijo : marco->childFrames()) marcos.push_back(hijo);
  }
  for (QTextBlock bloque = d.begin(); bloque.isValid(); bloque = bloque.next()) {
    pide(bloque.blockFormat().stringProperty(QTextFormat::BackgroundImageUrl));
    for (auto trozo = bloque.begin(); !trozo.atEnd(); ++trozo) {
      const QTextCharFormat formato = trozo.fragment().charFormat();
      if (formato.isImageFormat()) pide(formato.toImageFormat().name());
      pide(formato.stringProperty(QTextFormat::BackgroundImageUrl));
    }
  }
}

QVariant NavegadorInicio::loadResource(int tipo, const QUrl& nombre) {
  // Never nothing: the document would then read the file by its name itself.
  pagina_inicio::ImagenesPagina::Clase clase;
  if (tipo == QTextDocument::StyleSheetResource) {
    imagenes.Carga(carpeta_.resolved(nombre), clase, false);  // judged, never taken
    return QString(QLatin1String(""));
  }
  if (tipo != QTextDocument::ImageResource) return QByteArray("");
  QImage imagen = imagenes.Carga(carpeta_.resolved(nombre), clase);
  if (imagen.isNull()) {
    imagen = QImage(1, 1, QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
  }
  return imagen;
}

void TF_INICIOWEB::FormResize() {
  CppWebBrowser1->setGeometry(0, 0, width(), height());
  Button1->move((width() - Button1->width()) / 2, height() - Button1->height() - 70);
  Button1->raise();
}
