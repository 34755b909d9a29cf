#include "U_inicioweb.h"

#include <QFont>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include "Cabecera.h"
#include "os/files.h"
#include "os/procesos.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

TF_INICIOWEB::TF_INICIOWEB(QWidget* Owner, const std::string& carpeta_programa) : QDialog(Owner) {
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
  iniciar_presentacion(carpeta_programa);
  resize(800, 600);
  FormResize();
}

void TF_INICIOWEB::Conecta() {
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(CppWebBrowser1, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& enlace) { CppWebBrowser1BeforeNavigate2(enlace); });
}

bool TF_INICIOWEB::iniciar_presentacion(const std::string& carpeta_programa) {
  pagina_local = RutaEnPrograma(carpeta_programa, "database/web_inicio.html");
  direccion = pagina_local;
  if (!plataforma::ExisteRuta(pagina_local)) return false;
  CppWebBrowser1->setSource(
      QUrl::fromLocalFile(plataforma::ui::AUnicode(plataforma::RutaLocal(pagina_local))));
  return true;
}

bool TF_INICIOWEB::CppWebBrowser1BeforeNavigate2(const QUrl& enlace) {
  if (enlace.isEmpty()) return false;
  if (enlace.isRelative() && enlace.path().isEmpty() && enlace.hasFragment()) {
    CppWebBrowser1->scrollToAnchor(enlace.fragment());
    return true;
  }
  // Relative links are the page's neighbours.
  const QUrl destino = CppWebBrowser1->source().resolved(enlace);
  const std::string texto =
      plataforma::ui::AAnsi(destino.isLocalFile() ? destino.toLocalFile() : destino.toString());
  std::string error;
  if (!plataforma::AbreConProgramaAsociado(texto, &error)) {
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
