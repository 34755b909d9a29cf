#include "dialogos.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>
#include <QFileDialog>
#include <algorithm>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <limits>
#include <vector>

#include "os/files.h"
#include "rutas.h"
#include "texto.h"

namespace plataforma::ui {

namespace {

RespuestasPrevistas* previstas = nullptr;

// The progress windows of the work under way. A question or a file dialog puts them out
// of sight: the work waits for the user, and a progress window over the question would
// hide it (the next step of the work shows them again).
std::vector<QProgressDialog*> progresos;

void ApartaProgresos() {
  for (QProgressDialog* d : progresos) d->hide();
}

Respuesta PrimerBoton(Botones b) {
  return (b == Botones::Aceptar || b == Botones::AceptarCancelar) ? Respuesta::Aceptar : Respuesta::Si;
}

// Qt's dialog, asking before it replaces a file other than the one it offered: saving a
// project over its own file is what the user asked for, and is not questioned.
class DialogoQt : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  QString ofrecido;  // absolute path of the file offered, empty for none

 protected:
  void accept() override {
    const QStringList elegidos = selectedFiles();
    if (acceptMode() == QFileDialog::AcceptSave && !elegidos.isEmpty()) {
      const QFileInfo elegido(elegidos.first());
      if (elegido.exists() && !elegido.isDir() && elegido.absoluteFilePath() != ofrecido &&
          Mensaje("El fichero " + RutaDeUnicode(elegido.fileName()) +
                      " ya existe. \xBF"
                      "Desea reemplazarlo?",
                  AAnsi(windowTitle()), Botones::SiNo) != Respuesta::Si)
        return;
    }
    QFileDialog::accept();
  }
};

bool Dialogo(DialogoFichero& d, bool guardar, std::vector<std::string>* varios = nullptr) {
  if (previstas) {
    previstas->dialogos.push_back({guardar, d});
    const auto r = previstas->SiguienteFichero();
    if (!r || !*r) return false;
    // Several files of one answer come one a line.
    std::vector<std::string> rutas;
    for (size_t i = 0; i <= (**r).size();) {
      const size_t fin = std::min((**r).find('\n', i), (**r).size());
      rutas.push_back((**r).substr(i, fin - i));
      i = fin + 1;
    }
    // Each as the dialog would give it: the name the file system holds, as Qt reads it.
    for (std::string& r : rutas)
      r = RutaDeUnicode(QString::fromUtf8(QByteArray::fromStdString(RutaLocal(r))));
    d.nombre = rutas.front();
    if (varios) *varios = rutas;
    return true;
  }
  DialogoQt dialogo(nullptr, AUnicode(d.titulo), RutaAUnicode(d.carpeta_inicial));
  // Qt's own dialog: translated, and the same on every desktop.
  dialogo.setOption(QFileDialog::DontUseNativeDialog);
  dialogo.setOption(QFileDialog::HideNameFilterDetails);
  dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialogo.setFileMode(guardar ? QFileDialog::AnyFile
                              : (varios ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
  dialogo.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filtros = FiltrosQt(d.filtro);
  if (!filtros.isEmpty()) dialogo.setNameFilters(filtros);
  if (!d.nombre.empty()) {
    const QString nombre = RutaAUnicode(d.nombre);
    if (d.carpeta_inicial.empty() && nombre.contains('/')) dialogo.selectFile(nombre);
    else dialogo.selectFile(QFileInfo(nombre).fileName());
    dialogo.ofrecido = QFileInfo(QDir(RutaAUnicode(d.carpeta_inicial)), nombre).absoluteFilePath();
  }
  // Wide enough for the name, size, type and date columns to show whole: the name takes
  // what the others leave.
  dialogo.resize(dialogo.sizeHint().expandedTo(QSize(960, 560)));
  if (auto* lista = dialogo.findChild<QTreeView*>()) {
    QHeaderView* cabecera = lista->header();
    cabecera->setStretchLastSection(false);
    for (int c = 0; c < cabecera->count(); ++c)
      cabecera->setSectionResizeMode(c, c == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  }
  ApartaProgresos();
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return false;
  d.nombre = RutaDeUnicode(dialogo.selectedFiles().first());
  if (varios) {
    varios->clear();
    for (const QString& f : dialogo.selectedFiles()) varios->push_back(RutaDeUnicode(f));
  }
  return true;
}

}  // namespace

RespuestasPrevistas::RespuestasPrevistas() { previstas = this; }
RespuestasPrevistas::~RespuestasPrevistas() {
  if (previstas == this) previstas = nullptr;
}

std::optional<Respuesta> RespuestasPrevistas::SiguienteRespuesta() {
  if (respuestas_.empty()) return std::nullopt;
  const Respuesta r = respuestas_.front();
  respuestas_.pop_front();
  return r;
}

std::optional<std::optional<std::string>> RespuestasPrevistas::SiguienteFichero() {
  if (ficheros_.empty()) return std::nullopt;
  auto r = ficheros_.front();
  ficheros_.pop_front();
  return r;
}

Respuesta Mensaje(const std::string& texto, const std::string& titulo, Botones botones) {
  const std::string caption = titulo.empty() ? std::string(TITULO_POR_DEFECTO) : titulo;
  QString mostrado = TextoConRutasAUnicode(texto);
  const bool cortado = AcotaLineas(mostrado);
  if (previstas) {
    previstas->mensajes.push_back({caption, cortado ? AAnsi(mostrado) : texto, botones, mostrado});
    return previstas->SiguienteRespuesta().value_or(PrimerBoton(botones));
  }
  QMessageBox caja(botones == Botones::Aceptar ? QMessageBox::Information : QMessageBox::Question,
                   AUnicode(caption), mostrado);
  QMessageBox::StandardButtons b;
  switch (botones) {
    case Botones::Aceptar: b = QMessageBox::Ok; break;
    case Botones::AceptarCancelar: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Botones::SiNo: b = QMessageBox::Yes | QMessageBox::No; break;
    case Botones::SiNoCancelar: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
  }
  caja.setStandardButtons(b);
  if (botones == Botones::SiNo) caja.setEscapeButton(QMessageBox::No);
  ApartaProgresos();
  switch (caja.exec()) {
    case QMessageBox::Ok: return Respuesta::Aceptar;
    case QMessageBox::Yes: return Respuesta::Si;
    case QMessageBox::No: return Respuesta::No;
    default: return botones == Botones::SiNo ? Respuesta::No : Respuesta::Cancelar;
  }
}

void MuestraMensaje(const std::string& texto) { Mensaje(texto, "", Botones::Aceptar); }

void MensajeLista(const std::vector<std::string>& lineas, const std::string& titulo) {
  if (lineas.empty()) return;
  std::string todo;
  for (const std::string& l : lineas) todo += (todo.empty() ? "" : "\n") + l;
  constexpr size_t kLineasVisibles = 20;
  if (lineas.size() <= kLineasVisibles) {
    Mensaje(todo, titulo, Botones::Aceptar);
    return;
  }
  std::string primeras;
  for (size_t i = 0; i < kLineasVisibles; ++i) primeras += lineas[i] + "\n";
  primeras += "... (" + std::to_string(lineas.size() - kLineasVisibles) + " m\xE1s)";
  QString visibles = TextoConRutasAUnicode(primeras), detalle = TextoConRutasAUnicode(todo);
  AcotaLineas(visibles);
  const bool cortado = AcotaLineas(detalle);
  const std::string caption = titulo.empty() ? std::string(TITULO_POR_DEFECTO) : titulo;
  if (previstas) {
    // Recorded as the box shows it: the first lines, the whole list under its details.
    previstas->mensajes.push_back({caption, cortado ? AAnsi(detalle) : todo, Botones::Aceptar, visibles});
    previstas->SiguienteRespuesta();
    return;
  }
  QMessageBox caja(QMessageBox::Warning, AUnicode(caption), visibles);
  caja.setDetailedText(detalle);
  caja.setStandardButtons(QMessageBox::Ok);
  ApartaProgresos();
  caja.exec();
}

struct Progreso::Datos {
  QProgressDialog* dialogo = nullptr;
  QElapsedTimer reloj;
  qint64 ultimo = 0;
};

Progreso::Progreso(const std::string& titulo, int total) : d_(new Datos) {
  d_->reloj.start();
  if (previstas) {
    previstas->progresos.push_back(TextoConRutasAUnicode(titulo));
    return;
  }
  QString texto = TextoConRutasAUnicode(titulo);
  AcotaLineas(texto);
  d_->dialogo = new QProgressDialog(texto, QString(), 0, total);
  d_->dialogo->setWindowTitle(AUnicode(TITULO_POR_DEFECTO));
  // Not modal: a modal progress dialog handles every pending event (clicks included) at
  // each step, which would run the window's handlers in the middle of the work. The
  // steps let the windows repaint without user input (Refresca).
  d_->dialogo->setWindowModality(Qt::NonModal);
  // Shown by the steps once the work has lasted a second (Refresca), never by Qt's own
  // timer, which would fire inside a question's wait and cover the question.
  d_->dialogo->setMinimumDuration(std::numeric_limits<int>::max());
  d_->dialogo->setAutoClose(false);
  d_->dialogo->setAutoReset(false);
  d_->dialogo->setValue(0);
  progresos.push_back(d_->dialogo);
}

Progreso::~Progreso() {
  std::erase(progresos, d_->dialogo);
  delete d_->dialogo;
  delete d_;
}

void Progreso::Paso(int valor, const std::string& texto) {
  if (previstas && !texto.empty()) previstas->progresos.push_back(TextoConRutasAUnicode(texto));
  if (!d_->dialogo) return;
  if (!texto.empty()) {
    QString mostrado = TextoConRutasAUnicode(texto);
    AcotaLineas(mostrado);
    d_->dialogo->setLabelText(mostrado);
  }
  if (d_->dialogo->maximum() == 0) d_->dialogo->setValue(d_->dialogo->value() == 0 ? 1 : 0);
  else d_->dialogo->setValue(valor);
  Refresca();
}

void Progreso::Refresca() {
  if (!d_->dialogo) return;
  // Events at most every 50 ms: a step of a tight loop must not cost a repaint.
  const qint64 ahora = d_->reloj.elapsed();
  if (ahora - d_->ultimo < 50) return;
  d_->ultimo = ahora;
  if (d_->dialogo->maximum() == 0) d_->dialogo->setValue(d_->dialogo->value() == 0 ? 1 : 0);
  if (ahora >= 1000 && !d_->dialogo->isVisible()) d_->dialogo->show();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool DialogoAbrir(DialogoFichero& dialogo) { return Dialogo(dialogo, false); }
bool DialogoGuardar(DialogoFichero& dialogo) { return Dialogo(dialogo, true); }
bool DialogoAbrirVarios(DialogoFichero& dialogo, std::vector<std::string>& elegidos) {
  return Dialogo(dialogo, false, &elegidos);
}

QString PatronSinCaso(const QString& patron) {
  QString r;
  for (const QChar c : patron) {
    if (c.isLetter() && c.toLower() != c.toUpper())
      r += QStringLiteral("[") + c.toLower() + c.toUpper() + QStringLiteral("]");
    else r += c;
  }
  return r;
}

QStringList FiltrosQt(const std::string& filtro) {
  QStringList filtros;
  const QStringList partes = AUnicode(filtro).split('|');
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
    QStringList patrones;
    for (const QString& p : partes[i + 1].split(';', Qt::SkipEmptyParts))
      patrones << PatronSinCaso(p.trimmed());
    // The last parenthesis holds what Qt matches; the dialog hides it and shows the
    // description as written.
    filtros << partes[i] + QStringLiteral(" (") + patrones.join(' ') + QStringLiteral(")");
  }
  return filtros;
}

int EjecutaModal(QDialog& ventana) {
  if (previstas) {
    previstas->modales.push_back(AAnsi(ventana.objectName()));
    return 0;
  }
  return ventana.exec();
}

}  // namespace plataforma::ui
