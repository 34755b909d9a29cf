/*
 * Fetches the start page on a thread of its own while the window keeps handling its events, turns
 * each way the fetch can fail into a reason and a sentence for the user, decides which link
 * addresses may be opened, and reads the page's local files and images within size limits.
 * Descarga fills a request, hands it to a thread through an Intercambio both sides hold by shared
 * pointer, and waits in an event loop that an eventfd or the timers end. After the wait it either
 * joins the thread and checks the answer, or lets the thread go on alone. ImagenesPagina::Empieza
 * fixes the folder and resets the pixel count that each later Carga checks against. LeeAcotado
 * does the bounded reading for both the images and LeePaginaLocal.
 */
#include "pagina_inicio.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <sys/eventfd.h>
#include <unistd.h>

#include "Utiles.h"
#include "os/avisos.h"
#include "os/files.h"
#include "net/descarga.h"
#include "pagina_texto.h"
#include "ui/texto.h"

namespace pagina_inicio {

using plataforma::Resultado;

namespace {

// ---- Files of the page's folder -----------------------------------------------------------

// Reads a regular file of at most `limite` bytes without blocking on anything else; a
// missing file sets `falta`.
Resultado LeeAcotado(const std::string& ruta, unsigned long long limite, QByteArray& bytes, bool& falta) {
  bytes.clear();
  falta = false;
  int fd = -1;
  unsigned long long tam = 0;
  // The size is told by its own words, not the reader's megabytes.
  if (Resultado abierto = plataforma::AbreFicheroLectura(ruta, ~0ULL, fd, tam); !abierto) {
    // falta is set only when the path does not exist; a file that exists but cannot be opened
    // leaves it false.
    falta = !plataforma::ExisteRuta(ruta);
    return abierto;
  }
  // With a limit of 0, any non-empty file fails here, and an empty file passes with no bytes.
  if (tam > limite) {
    ::close(fd);
    return Resultado::Fallo("es demasiado grande (" + Kb(tam) + "; se admiten hasta " + Kb(limite) + ")");
  }
  bytes.resize(static_cast<qsizetype>(tam));
  qsizetype leidos = 0;
  // An interrupted read is retried; end of file or an error stops the loop with whatever was read
  // so far.
  while (leidos < bytes.size()) {
    const ssize_t r = ::read(fd, bytes.data() + leidos, static_cast<size_t>(bytes.size() - leidos));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    leidos += r;
  }
  ::close(fd);
  bytes.resize(leidos);  // a file that shrank meanwhile gives what it had
  return Resultado::Bien();
}

// What the header of an answer with status 200 says against its page, if anything: a
// content coding, a length of more than kMayorPagina bytes, or a content type other than
// HTML.
Resultado RevisaCabecera(const plataforma::red::Respuesta& r) {
  // The value is trimmed and lowercased first, so " Identity " passes; a missing header passes
  // too.
  const std::string codificacion = Minusculas(Recorta(r.Cabecera("content-encoding")));
  if (!codificacion.empty() && codificacion != "identity")
    return Resultado::Fallo(Utf8AAnsi("la página viene comprimida (") + Muestra(codificacion) + ")");
  // Only a length the header states above kMayorPagina fails here; the body's own limit is set on
  // the request in Descarga.
  if (r.largo > static_cast<long long>(kMayorPagina))
    return Resultado::Fallo(Utf8AAnsi("la página es demasiado grande (") +
                            Kb(static_cast<unsigned long long>(r.largo)) + "; se admiten hasta " +
                            Kb(kMayorPagina) + ")");
  std::string tipo, charset;
  TipoYCodificacion(r.Cabecera("content-type"), tipo, charset);
  // Only the type is judged here; the charset is read again after a successful download.
  if (tipo != "text/html")
    return Resultado::Fallo(tipo.empty()
                                ? Utf8AAnsi("la respuesta no dice que sea una página HTML")
                                : Utf8AAnsi("la respuesta no es una página HTML (") + Muestra(tipo) + ")");
  return Resultado::Bien();
}

Motivo MotivoDe(plataforma::red::Falta falta) {
  switch (falta) {
    case plataforma::red::Falta::CERTIFICADO: return Motivo::CERTIFICADO;
    case plataforma::red::Falta::PROXY_CLAVE: return Motivo::PROXY_CLAVE;
    case plataforma::red::Falta::RESPUESTA: return Motivo::NO_ES_LA_PAGINA;
    case plataforma::red::Falta::TLS: return Motivo::CONEXION_SEGURA;
    case plataforma::red::Falta::PORTAL: return Motivo::PORTAL;
    case plataforma::red::Falta::AJUSTES: return Motivo::AJUSTES;
    // A fetch reported with no failure is treated like having no connection.
    case plataforma::red::Falta::NINGUNA:
    case plataforma::red::Falta::SIN_CONEXION: break;
  }
  return Motivo::SIN_CONEXION;
}

// What the exchange's thread and the window's share: the thread may outlive the wait,
// held where libcurl's deadline does not reach, and then ends on its own.
struct Intercambio {
  plataforma::red::Pedido pedido;
  plataforma::red::Respuesta r;
  plataforma::red::Falta falta = plataforma::red::Falta::SIN_CONEXION;
  Resultado hecha = Resultado::Bien();
  // The thread advances the stage and the window reads it after a wait that runs out, to say how
  // far the exchange got.
  std::atomic<int> etapa{plataforma::red::PREPARA};
  std::atomic<bool> terminado{false};
  // The eventfd the thread writes when it ends; whichever side drops the last reference closes it,
  // and that can be a thread left running.
  int aviso = -1;
  ~Intercambio() {
    if (aviso >= 0) ::close(aviso);
  }
};

// How long past the wait libcurl is given to end before the window goes on without it.
constexpr int kHolgura = 100;

}  // namespace

// When set, the deadline is judged on what this returns for the real elapsed milliseconds, in
// place of the real time.
std::function<long long(long long)> reloj_espera;

std::string FraseDe(Motivo motivo, const std::string& detalle) {
  switch (motivo) {
    case Motivo::CONEXION_SEGURA:
      return Utf8AAnsi(
          "El servidor de la página de inicio no admite la conexión segura del programa. La web no está "
          "actualizada.");
    case Motivo::PORTAL:
      return Utf8AAnsi(
          "La red ha respondido con una página suya en lugar de la del servidor (quizá pide identificarse "
          "antes de salir a internet). La web no está actualizada.");
    case Motivo::AJUSTES:
      return Utf8AAnsi("Un ajuste del equipo no es válido: ") + detalle +
             Utf8AAnsi(". La web no está actualizada.");
    case Motivo::CERTIFICADO:
      return Utf8AAnsi(
          "El certificado del servidor de la página de inicio no es de confianza: la conexión podría "
          "estar interceptada. La web no está actualizada.");
    case Motivo::PROXY_CLAVE: return Utf8AAnsi("El proxy pide una contraseña. La web no está actualizada.");
    case Motivo::NO_ES_LA_PAGINA:
      return Utf8AAnsi(
          "El servidor de la página de inicio no ha enviado la página. La web no está actualizada.");
    case Motivo::SIN_CONEXION: break;
  }
  // SIN_CONEXION ends up here, with any value the switch does not name.
  return Utf8AAnsi("No está conectado a internet. La web no está actualizada.");
}

Resultado Descarga(const QUrl& url, int espera_ms, PaginaWeb& pagina, Motivo& motivo,
                   const std::function<void()>& pulso, const std::vector<std::string>& direcciones) {
  // The outputs are reset first, so every early return leaves an empty page and SIN_CONEXION
  // unless it sets a reason of its own.
  pagina = {};
  motivo = Motivo::SIN_CONEXION;
  // Shared ownership lets a thread that is left behind keep the request, the answer and the
  // descriptor alive after this function returns.
  auto x = std::make_shared<Intercambio>();
  plataforma::red::Pedido& pedido = x->pedido;
  pedido.url = url.toEncoded().toStdString();
  pedido.espera_ms = espera_ms;
  pedido.mayor_cabecera = kMayorCabecera;
  pedido.mayor_cuerpo = kMayorPagina;
  pedido.mas_redirecciones = kMasRedirecciones;
  // Asking for identity coding matches RevisaCabecera, which rejects any other content coding.
  pedido.campos = {"Accept: text/html", "Accept-Encoding: identity"};
  pedido.direcciones = direcciones;
  pedido.revisa_cabecera = RevisaCabecera;
  pedido.etapa = &x->etapa;
  // The exchange runs on a thread of its own; the window's thread goes on with its events
  // (none of the user's) until the thread says, through a descriptor of its own, that it
  // has ended, or the wait is over. The thread touches nothing of Qt's.
  x->aviso = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (x->aviso < 0)
    return Resultado::Fallo(std::string("no se puede empezar a pedir la p\xE1gina (") + std::strerror(errno) +
                            ")");
  QEventLoop bucle;
  QSocketNotifier fin(x->aviso, QSocketNotifier::Read);
  QObject::connect(&fin, &QSocketNotifier::activated, &bucle, &QEventLoop::quit);
  // For example, a wait of 5000 ms gives a deadline of 5100 ms; a negative wait counts as 0 and
  // gives 100 ms.
  const long long plazo_ms = static_cast<long long>(std::max(0, espera_ms)) + kHolgura;
  QElapsedTimer real;
  real.start();
  auto vencido = [&real, plazo_ms] {
    const long long transcurrido = reloj_espera ? reloj_espera(real.elapsed()) : real.elapsed();
    return transcurrido >= plazo_ms;
  };
  QTimer latido;
  // The heartbeat also checks the deadline, so a deadline judged through reloj_espera is seen
  // within 100 ms, not only when the single-shot timer fires.
  QObject::connect(&latido, &QTimer::timeout, &bucle, [&pulso, &vencido, &bucle] {
    if (pulso) pulso();
    if (vencido()) bucle.quit();
  });
  latido.start(100);
  QTimer plazo;
  plazo.setSingleShot(true);
  // This checks instead of quitting outright, because under reloj_espera the timer may fire before
  // the deadline counts as past.
  QObject::connect(&plazo, &QTimer::timeout, &bucle, [&vencido, &bucle] {
    if (vencido()) bucle.quit();
  });
  // Clamped so that the conversion to int cannot overflow.
  plazo.start(static_cast<int>(std::min<long long>(plazo_ms, std::numeric_limits<int>::max())));
  std::thread hilo;
  try {
    hilo = std::thread([x] {
      x->hecha = plataforma::red::Descarga(x->pedido, x->r, x->falta);
      // The flag is stored before the eventfd is written, so the window, once woken, sees it set.
      x->terminado.store(true, std::memory_order_release);
      const uint64_t uno = 1;
      // An interrupted write is retried, so the window is not left waiting for the whole deadline.
      while (::write(x->aviso, &uno, sizeof uno) < 0 && errno == EINTR) {}
    });
  } catch (const std::system_error& e) {
    return Resultado::Fallo(std::string("no se puede empezar a pedir la p\xE1gina (") + e.what() + ")");
  }
  // A thread that has already ended skips the loop; the user's input is held back while it runs.
  if (!x->terminado.load(std::memory_order_acquire)) bucle.exec(QEventLoop::ExcludeUserInputEvents);
  // Stops the notifier before the descriptor can be closed by whichever side releases the
  // Intercambio last.
  fin.setEnabled(false);
  if (!x->terminado.load(std::memory_order_acquire)) {
    // libcurl is held where its deadline does not reach: the thread is left to end on its
    // own, with what it shares, and said from where it was.
    hilo.detach();
    plataforma::red::Falta falta = plataforma::red::Falta::SIN_CONEXION;
    // The message and reason come from the last stage the thread reported before the deadline.
    Resultado hecha = plataforma::red::SinTerminar(x->etapa.load(), espera_ms, falta);
    motivo = MotivoDe(falta);
    return hecha;
  }
  // Joining cannot block for long here, since the thread had already set terminado before this
  // point.
  hilo.join();
  plataforma::red::Respuesta& r = x->r;
  const plataforma::red::Falta falta = x->falta;
  Resultado& hecha = x->hecha;
  if (!hecha) {
    motivo = MotivoDe(falta);
    return hecha;
  }
  // From here on, every failure means that the server answered with something other than the page.
  motivo = Motivo::NO_ES_LA_PAGINA;
  if (r.estado != 200) {
    // The protocol is cut from the status line: "HTTP/1.1 404 Not Found" has its first space at 8,
    // leaving "404 Not Found".
    const size_t blanco = r.linea_estado.find(' ');
    return Resultado::Fallo("respuesta " + Muestra(blanco == std::string::npos
                                                       ? r.linea_estado
                                                       : r.linea_estado.substr(blanco + 1)));
  }
  if (r.cuerpo.empty()) return Resultado::Fallo(Utf8AAnsi("página vacía"));
  std::string tipo;
  // The type was already checked through revisa_cabecera, so only the charset is kept.
  TipoYCodificacion(r.Cabecera("content-type"), tipo, pagina.codificacion);
  pagina.cuerpo = std::move(r.cuerpo);
  pagina.direccion = QUrl::fromEncoded(QByteArray::fromStdString(r.direccion));
  return Resultado::Bien();
}

Resultado EnlaceAdmitido(const QUrl& destino) {
  const QString esquema = destino.scheme().toLower();
  if (esquema == QLatin1String("http") || esquema == QLatin1String("https")) {
    if (!destino.isValid() || destino.host().isEmpty())
      return Resultado::Fallo(Utf8AAnsi("la dirección no es válida"));
    return Resultado::Bien();
  }
  if (esquema == QLatin1String("mailto")) {
    if (!destino.isValid() || destino.path().isEmpty())
      return Resultado::Fallo(Utf8AAnsi("la dirección no es válida"));
    // Only subject, body, cc and bcc fields are accepted, in any case, so "mailto:a@b?attach=x" is
    // refused.
    for (const auto& [clave, valor] : QUrlQuery(destino).queryItems()) {
      const QString k = clave.toLower();
      if (k != QLatin1String("subject") && k != QLatin1String("body") && k != QLatin1String("cc") &&
          k != QLatin1String("bcc"))
        return Resultado::Fallo("un correo con \"" + Muestra(clave.toStdString()) + "\" no se abre");
    }
    return Resultado::Bien();
  }
  // Every other scheme is refused, file included.
  return Resultado::Fallo(Utf8AAnsi("solo se abren direcciones http, https y mailto"));
}

void ImagenesPagina::Empieza(const std::string& carpeta) {
  std::error_code error;
  const std::filesystem::path ruta(plataforma::RutaLocal(carpeta));
  // Symbolic links in the existing part of the path are resolved; if that fails, the path is only
  // normalized lexically, so Carga compares against the same form.
  const std::filesystem::path canonica = std::filesystem::weakly_canonical(ruta, error);
  carpeta_ = error ? ruta.lexically_normal().string() : canonica.string();
  // The pixel budget and the list of refused images start over for each page.
  pixeles_ = 0;
  prohibidas_.clear();
}

QImage ImagenesPagina::Carga(const QUrl& direccion, Clase& clase, bool leer) {
  clase = Clase::NO_MOSTRADA;
  // Such an image is only left unshown, and is not added to the refused images.
  if (!direccion.isLocalFile()) return {};  // nothing is fetched from anywhere else
  const std::string texto = direccion.toString().toStdString();
  auto prohibida = [&] {
    clase = Clase::PROHIBIDA;
    prohibidas_.push_back(texto);
    return QImage();
  };
  // Without a folder from Empieza, every local image is refused.
  if (carpeta_.empty()) return prohibida();
  std::error_code error;
  const std::filesystem::path ruta =
      std::filesystem::weakly_canonical(direccion.toLocalFile().toStdString(), error);
  if (error) return prohibida();
  const std::filesystem::path relativa = ruta.lexically_relative(carpeta_);
  // The canonical path must lie under the folder: with folder /p, "/p/../etc/x.png" becomes
  // "/etc/x.png", whose relative path starts with "..", and is refused.
  if (relativa.empty() || *relativa.begin() == ".." || relativa.is_absolute()) return prohibida();
  QByteArray bytes;
  bool falta = false;
  // When not reading, the limit of 0 makes this a probe. A missing file, or a regular file that
  // fails only for being larger than 0 bytes, gives an empty image without a refusal; any other
  // failure is a refusal.
  if (Resultado leido = LeeAcotado(ruta.string(), leer ? kMayorImagen : 0, bytes, falta); !leido)
    return falta || (!leer && plataforma::ClaseDeRuta(ruta.string()) == plataforma::CLASE_RUTA::FICHERO)
               ? QImage()
               : prohibida();
  if (!leer) return {};
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader lector(&buffer);
  // The limit is 4 bytes per pixel of a square whose side is kMayorLadoImagen, in the megabytes
  // that setAllocationLimit takes.
  lector.setAllocationLimit(static_cast<int>(4LL * kMayorLadoImagen * kMayorLadoImagen / (1024 * 1024)));
  const QSize tam = lector.size();
  // The size comes from the image header before decoding; an image too large on either side, or
  // one that would take the page past kMasPixelesPagina, stays NO_MOSTRADA.
  if (!tam.isValid() || tam.width() > kMayorLadoImagen || tam.height() > kMayorLadoImagen ||
      pixeles_ + static_cast<long long>(tam.width()) * tam.height() > kMasPixelesPagina)
    return {};
  QImage imagen = lector.read();
  if (imagen.isNull()) return {};
  // Only an image that decoded counts against the page's pixel budget.
  pixeles_ += static_cast<long long>(imagen.width()) * imagen.height();
  clase = Clase::CARGADA;
  return imagen;
}

Resultado LeePaginaLocal(const std::string& ruta, QByteArray& bytes, bool& falta) {
  // A page copied to disk is read with kMayorCopia as its limit.
  return LeeAcotado(ruta, kMayorCopia, bytes, falta);
}

}  // namespace pagina_inicio
