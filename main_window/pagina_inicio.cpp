#include "pagina_inicio.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImageReader>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpSocket>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <optional>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "Utiles.h"
#include "os/avisos.h"
#include "os/files.h"
#include "os/texto.h"
#include "ui/texto.h"

namespace pagina_inicio {

using plataforma::Minusculas;
using plataforma::Recorta;
using plataforma::Resultado;

namespace {

std::string Kb(unsigned long long bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

// What a host sent, cut for a message: printable ASCII only, at most 80 characters.
std::string Muestra(std::string_view s) {
  std::string r;
  for (const char c : s.substr(0, 80)) r += (c >= 0x20 && c < 0x7F) ? c : '?';
  return s.size() > 80 ? r + "..." : r;
}

// ---- The page's tags, read as the text browser's parser reads them ------------------------
// There every '<' starts a tag, an end tag or a comment ("<!--" to "-->"; any other "<!"
// to the next '>'); a tag's name and its attribute values are words, quoted with " or '
// or running to a blank, '=', '<', '>' or "/>"; attributes are read only when a blank
// follows the name, and the tag ends at the next '>' (a '/' before it closes it at
// once). Reading the same way, the count of elements here is the browser's, and the
// nesting counted (an end tag closes up to the nearest open element of its name, and
// nothing else closes) is never below the browser's, which also closes by implication.
class LectorEtiquetas {
 public:
  explicit LectorEtiquetas(const QString& texto) : t_(texto), n_(texto.size()) {}

  Resultado Lee() {
    while (pos_ < n_) {
      if (t_[pos_++] != u'<') continue;
      Blancos();
      if (Hay(u'!')) {
        Exclamacion();
        continue;
      }
      bool entidad = false;
      if (Hay(u'/')) {
        ++pos_;
        const QString nombre = Palabra(&entidad).toLower().trimmed();
        while (pos_ < n_ && t_[pos_++] != u'>') {}
        if (entidad) return Ilegible(nombre);
        Cierra(nombre);
        continue;
      }
      const QString nombre = Palabra(&entidad).toLower();
      if (entidad) return Ilegible(nombre);
      if (++elementos_ > kMasElementos)
        return Resultado::Fallo("tiene m\xE1s de " + std::to_string(kMasElementos) + " elementos");
      if (pos_ < n_ && t_[pos_].isSpace()) Atributos();
      bool cerrada = false;
      while (pos_ < n_ && t_[pos_] != u'>') {
        if (t_[pos_] == u'/') cerrada = true;
        ++pos_;
      }
      ++pos_;
      if (cerrada || nombre == QLatin1String("img") || nombre == QLatin1String("br") ||
          nombre == QLatin1String("hr") || nombre == QLatin1String("meta"))
        continue;
      abiertos_.push_back(nombre);
      if (static_cast<int>(abiertos_.size()) > kMayorProfundidad)
        return Resultado::Fallo("anida m\xE1s de " + std::to_string(kMayorProfundidad) + " elementos");
      if (nombre == QLatin1String("table") && ++tablas_ > kMasTablasAnidadas)
        return Resultado::Fallo("anida m\xE1s de " + std::to_string(kMasTablasAnidadas) + " tablas");
    }
    return Resultado::Bien();
  }

 private:
  bool Hay(char16_t c, qsizetype mas = 0) const { return pos_ + mas < n_ && t_[pos_ + mas] == c; }
  void Blancos() {
    while (pos_ < n_ && t_[pos_].isSpace()) ++pos_;
  }
  static Resultado Ilegible(const QString& nombre) {
    return Resultado::Fallo("tiene una etiqueta que no se lee (" + Muestra(nombre.toStdString()) + ")");
  }
  // A word; `entidad` is set when it was quoted or holds a character reference (a name
  // written so is read by the browser as another, and no page needs one).
  QString Palabra(bool* entidad) {
    const qsizetype desde = pos_;
    if (Hay(u'"') || Hay(u'\'')) {
      const char16_t comilla = t_[pos_++].unicode();
      while (pos_ < n_) {
        const QChar c = t_[pos_++];
        if (comilla == u'\'' && c == u'\\' && Hay(u'\'')) {
          ++pos_;
          continue;
        }
        if (c == comilla) break;
      }
      if (entidad) *entidad = true;
      return t_.mid(desde, pos_ - desde);
    }
    while (pos_ < n_) {
      const QChar c = t_[pos_];
      if (c == u'>' || (c == u'/' && Hay(u'>', 1)) || c == u'<' || c == u'=' || c.isSpace()) break;
      if (c == u'&' && entidad) *entidad = true;
      ++pos_;
    }
    return t_.mid(desde, pos_ - desde);
  }
  void Atributos() {
    while (pos_ < n_) {
      Blancos();
      if (Hay(u'>') || Hay(u'/')) break;
      if (Palabra(nullptr).isEmpty()) break;
      Blancos();
      if (Hay(u'=')) {
        ++pos_;
        Blancos();
        Palabra(nullptr);
      }
    }
  }
  void Exclamacion() {
    ++pos_;
    if (Hay(u'-') && Hay(u'-', 1)) {
      const qsizetype fin = t_.indexOf(QStringLiteral("-->"), pos_ + 2);
      pos_ = fin >= 0 ? fin + 3 : n_;
      return;
    }
    while (pos_ < n_ && t_[pos_++] != u'>') {}
  }
  void Cierra(const QString& nombre) {
    const auto it = std::find(abiertos_.rbegin(), abiertos_.rend(), nombre);
    if (it == abiertos_.rend()) return;
    const auto desde = std::next(it).base();
    tablas_ -= static_cast<int>(std::count(desde, abiertos_.end(), QStringLiteral("table")));
    abiertos_.erase(desde, abiertos_.end());
  }

  const QString& t_;
  const qsizetype n_;
  qsizetype pos_ = 0;
  int elementos_ = 0, tablas_ = 0;
  std::vector<QString> abiertos_;
};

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
    falta = !plataforma::ExisteRuta(ruta);
    return abierto;
  }
  if (tam > limite) {
    ::close(fd);
    return Resultado::Fallo("es demasiado grande (" + Kb(tam) + "; se admiten hasta " + Kb(limite) + ")");
  }
  bytes.resize(static_cast<qsizetype>(tam));
  qsizetype leidos = 0;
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

// The media type of a Content-Type and its charset parameter.
void TipoYCodificacion(const std::string& valor, std::string& tipo, std::string& codificacion) {
  size_t pos = valor.find(';');
  tipo = Minusculas(Recorta(valor.substr(0, pos)));
  codificacion.clear();
  while (pos != std::string::npos) {
    const size_t desde = pos + 1;
    pos = valor.find(';', desde);
    const std::string parametro = Recorta(valor.substr(desde, pos == std::string::npos ? pos : pos - desde));
    const size_t igual = parametro.find('=');
    if (igual == std::string::npos || Minusculas(Recorta(parametro.substr(0, igual))) != "charset") continue;
    codificacion = Recorta(parametro.substr(igual + 1));
    if (codificacion.size() >= 2 && codificacion.front() == '"' && codificacion.back() == '"')
      codificacion = codificacion.substr(1, codificacion.size() - 2);
  }
}

// What the page's own bytes say they are written in: its mark or its declaration, UTF-8
// for none or one the program cannot read.
QStringDecoder DecodificadorDe(const QByteArray& bytes) {
  QStringDecoder decodificador = QStringDecoder::decoderForHtml(bytes);
  if (!decodificador.isValid()) decodificador = QStringDecoder(QStringDecoder::Utf8);
  return decodificador;
}

// ---- The host's answer, read by the program itself over Qt's sockets ----------------------
// Everything runs on the window's thread: when the exchange ends the socket is closed at
// once, and nothing goes on reading. Only a name's lookup runs apart, on a thread the
// program never waits for.

// A name looked up on a thread of its own: a resolver that never answers holds only that
// thread, which the process does not wait for when it ends.
struct Busqueda {
  std::mutex cerrojo;
  bool hecha = false;
  std::vector<QHostAddress> direcciones;
  std::string error;
};

std::shared_ptr<Busqueda> Busca(const std::string& nombre) {
  auto b = std::make_shared<Busqueda>();
  try {
    std::thread([b, nombre] {
      addrinfo pista{};
      pista.ai_family = AF_UNSPEC;
      pista.ai_socktype = SOCK_STREAM;
      addrinfo* lista = nullptr;
      const int r = ::getaddrinfo(nombre.c_str(), nullptr, &pista, &lista);
      std::vector<QHostAddress> d;
      for (const addrinfo* a = r == 0 ? lista : nullptr; a; a = a->ai_next) d.emplace_back(a->ai_addr);
      if (lista) ::freeaddrinfo(lista);
      const std::lock_guard<std::mutex> cerrado(b->cerrojo);
      b->direcciones = std::move(d);
      if (r != 0) b->error = ::gai_strerror(r);
      b->hecha = true;
    }).detach();
  } catch (const std::system_error& e) {
    b->error = e.what();
    b->hecha = true;
  }
  return b;
}

// The header of one answer: its status and fields (names in lower case; a field given
// twice holds both values, joined by ", ").
struct Respuesta {
  int estado = 0;
  std::string linea_estado;
  std::map<std::string, std::string> cabeceras;
  std::string cuerpo;
  std::string Cabecera(const std::string& nombre) const {
    const auto it = cabeceras.find(nombre);
    return it == cabeceras.end() ? std::string() : it->second;
  }
};

// A failure with what the user is told.
struct Fallo {
  Motivo motivo = Motivo::SIN_CONEXION;
  Resultado resultado;
};

Fallo Falla(Motivo motivo, std::string mensaje) { return {motivo, Resultado::Fallo(std::move(mensaje))}; }

// The header of an answer, up to its blank line: false when it is not HTTP.
bool LeeCabecera(std::string_view cabecera, Respuesta& r) {
  size_t pos = cabecera.find('\n');
  r.linea_estado = Recorta(cabecera.substr(0, pos));
  const std::string& e = r.linea_estado;
  // "HTTP/1.x", a blank, a status of three digits, then a blank or nothing.
  if (e.size() < 12 || e.compare(0, 7, "HTTP/1.") != 0 || !std::isdigit(static_cast<unsigned char>(e[7])) ||
      e[8] != ' ' || !std::isdigit(static_cast<unsigned char>(e[9])) ||
      !std::isdigit(static_cast<unsigned char>(e[10])) || !std::isdigit(static_cast<unsigned char>(e[11])) ||
      (e.size() > 12 && e[12] != ' '))
    return false;
  r.estado = std::stoi(e.substr(9, 3));
  r.cabeceras.clear();
  std::string ultimo;
  while (pos != std::string_view::npos) {
    const size_t desde = pos + 1;
    pos = cabecera.find('\n', desde);
    const std::string_view linea =
        cabecera.substr(desde, pos == std::string_view::npos ? std::string_view::npos : pos - desde);
    if (!linea.empty() && (linea[0] == ' ' || linea[0] == '\t')) {  // a folded line goes on the last
      if (!ultimo.empty()) r.cabeceras[ultimo] += " " + Recorta(linea);
      continue;
    }
    const size_t dos_puntos = linea.find(':');
    if (dos_puntos == std::string_view::npos) continue;
    ultimo = Minusculas(Recorta(linea.substr(0, dos_puntos)));
    std::string& valor = r.cabeceras[ultimo];
    valor += (valor.empty() ? "" : ", ") + Recorta(linea.substr(dos_puntos + 1));
  }
  return true;
}

// What the header of an answer with status 200 says against its page, if anything: a
// content coding, a transfer coding other than chunks, a length that is not one number or
// more than kMayorPagina bytes, or a content type other than HTML. `largo` gets the length
// announced (-1 for none).
Resultado RevisaCabecera(const Respuesta& r, long long& largo) {
  largo = -1;
  const std::string codificacion = Minusculas(Recorta(r.Cabecera("content-encoding")));
  if (!codificacion.empty() && codificacion != "identity")
    return Resultado::Fallo(Utf8AAnsi("la página viene comprimida (") + Muestra(codificacion) + ")");
  const std::string transferencia = Minusculas(Recorta(r.Cabecera("transfer-encoding")));
  if (!transferencia.empty() && transferencia != "chunked")
    return Resultado::Fallo("transferencia no admitida (" + Muestra(transferencia) + ")");
  if (transferencia.empty() && r.cabeceras.count("content-length")) {
    // One number, or the same one repeated.
    const std::string dado = r.Cabecera("content-length");
    std::string uno;
    size_t desde = 0;
    while (desde <= dado.size()) {
      const size_t coma = std::min(dado.find(',', desde), dado.size());
      const std::string v = Recorta(dado.substr(desde, coma - desde));
      if (v.empty() || v.size() > 18 ||
          !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
          (!uno.empty() && v != uno))
        return Resultado::Fallo("la longitud de la respuesta no se entiende (" + Muestra(dado) + ")");
      uno = v;
      desde = coma + 1;
    }
    largo = std::stoll(uno);
    if (largo > static_cast<long long>(kMayorPagina))
      return Resultado::Fallo(Utf8AAnsi("la página es demasiado grande (") +
                              Kb(static_cast<unsigned long long>(largo)) + "; se admiten hasta " +
                              Kb(kMayorPagina) + ")");
  }
  std::string tipo, charset;
  TipoYCodificacion(r.Cabecera("content-type"), tipo, charset);
  if (tipo != "text/html")
    return Resultado::Fallo(tipo.empty()
                                ? Utf8AAnsi("la respuesta no dice que sea una página HTML")
                                : Utf8AAnsi("la respuesta no es una página HTML (") + Muestra(tipo) + ")");
  return Resultado::Bien();
}

// The host and port as the Host field names them, without any user.
QByteArray Autoridad(const QUrl& url) {
  QString host = url.host(QUrl::FullyEncoded);
  if (host.contains(u':')) host = u'[' + host + u']';
  if (url.port() != -1) host += u':' + QString::number(url.port());
  return host.toUtf8();
}

int PuertoDe(const QUrl& url) {
  return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// One request and its answer on a connection of its own, within the exchange's deadline.
class Conexion {
 public:
  Conexion(const QUrl& url, const Proxy& proxy, const QDeadlineTimer& plazo, int espera_ms,
           const std::function<void()>& pulso)
      : url_(url),
        proxy_(proxy),
        plazo_(plazo),
        espera_ms_(espera_ms),
        pulso_(pulso),
        https_(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {}

  // The answer's header, and its page when the status is 200.
  std::optional<Fallo> Pide(Respuesta& r) {
    r_ = &r;
    // What the connection goes to: the proxy, or the host itself.
    const bool por_proxy = proxy_.clase != Proxy::NINGUNO;
    const QString primero = por_proxy ? QString::fromStdString(proxy_.host) : url_.host(QUrl::FullyEncoded);
    if (auto f = Resuelve(primero, direcciones_, por_proxy)) return f;
    puerto_ = por_proxy ? proxy_.puerto : static_cast<quint16>(PuertoDe(url_));
    // Through a socks5 proxy the host is looked up here; through socks5h, by the proxy.
    if (proxy_.clase == Proxy::SOCKS5) {
      std::vector<QHostAddress> del_host;
      if (auto f = Resuelve(url_.host(QUrl::FullyEncoded), del_host, false)) return f;
      destino_ip_ = del_host.front();
    }

    std::unique_ptr<QTcpSocket> socket =
        https_ ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
    socket_ = socket.get();
    if (proxy_.clase == Proxy::SOCKS5 || proxy_.clase == Proxy::SOCKS5H) {
      QNetworkProxy socks(QNetworkProxy::Socks5Proxy, direcciones_.front().toString(), puerto_,
                          QString::fromStdString(proxy_.usuario), QString::fromStdString(proxy_.clave));
      socket->setProxy(socks);
    } else {
      socket->setProxy(QNetworkProxy::NoProxy);
    }
    QObject::connect(socket_, &QAbstractSocket::connected, &bucle_, [this] { Conectada(); });
    if (https_)
      QObject::connect(static_cast<QSslSocket*>(socket_), &QSslSocket::encrypted, &bucle_, [this] {
        fase_ = RESPUESTA;
        Envia(Pedido(false));
      });
    QObject::connect(socket_, &QAbstractSocket::readyRead, &bucle_, [this] {
      const QByteArray nuevo = socket_->readAll();
      crudo_.append(nuevo.constData(), static_cast<size_t>(nuevo.size()));
      Analiza(false);
    });
    QObject::connect(socket_, &QAbstractSocket::disconnected, &bucle_, [this] { Analiza(true); });
    QObject::connect(socket_, &QAbstractSocket::errorOccurred, &bucle_,
                     [this](QAbstractSocket::SocketError error) { Error(error); });
    QTimer reloj, latido;
    reloj.setSingleShot(true);
    QObject::connect(&reloj, &QTimer::timeout, &bucle_, [this] { Termina(SinTiempo()); });
    QObject::connect(&latido, &QTimer::timeout, &bucle_, [this] {
      if (pulso_) pulso_();
    });
    reloj.start(std::max<qint64>(0, plazo_.remainingTime()));
    latido.start(100);
    Conecta();
    if (!terminado_) bucle_.exec(QEventLoop::ExcludeUserInputEvents);
    // Nothing is left open or reading: the connection is closed here and now.
    socket->disconnect();
    socket->abort();
    return fallo_;
  }

 private:
  enum Fase { CONECTANDO, TUNEL, CIFRANDO, RESPUESTA, CUERPO };

  Fallo SinTiempo() const {
    return Falla(Motivo::SIN_CONEXION, "sin respuesta en " + std::to_string(espera_ms_) + " ms");
  }

  // The addresses of a name (an address is its own), looked up while the window goes on.
  std::optional<Fallo> Resuelve(const QString& nombre, std::vector<QHostAddress>& direcciones,
                                bool del_proxy) {
    direcciones.clear();
    QString sin_corchetes = nombre;
    if (sin_corchetes.startsWith(u'[') && sin_corchetes.endsWith(u']'))
      sin_corchetes = sin_corchetes.mid(1, sin_corchetes.size() - 2);
    if (QHostAddress literal; literal.setAddress(sin_corchetes)) {
      direcciones.push_back(literal);
      return std::nullopt;
    }
    const std::shared_ptr<Busqueda> b = Busca(nombre.toStdString());
    QElapsedTimer desde_pulso;
    desde_pulso.start();
    for (;;) {
      {
        const std::lock_guard<std::mutex> cerrado(b->cerrojo);
        if (b->hecha) {
          direcciones = b->direcciones;
          if (!direcciones.empty()) return std::nullopt;
          return Falla(Motivo::SIN_CONEXION, std::string(del_proxy ? "el proxy " : "") +
                                                 plataforma::ui::AAnsi(nombre) + " no se encuentra" +
                                                 (b->error.empty() ? "" : " (" + b->error + ")"));
        }
      }
      if (plazo_.hasExpired()) return SinTiempo();
      QEventLoop espera;
      QTimer::singleShot(10, &espera, &QEventLoop::quit);
      espera.exec(QEventLoop::ExcludeUserInputEvents);
      if (pulso_ && desde_pulso.elapsed() >= 100) {
        pulso_();
        desde_pulso.restart();
      }
    }
  }

  void Conecta() {
    fase_ = CONECTANDO;
    if (proxy_.clase == Proxy::SOCKS5) {
      socket_->connectToHost(destino_ip_, static_cast<quint16>(PuertoDe(url_)));
    } else if (proxy_.clase == Proxy::SOCKS5H) {
      // The proxy looks the host up.
      socket_->connectToHost(url_.host(QUrl::FullyEncoded), static_cast<quint16>(PuertoDe(url_)));
    } else {
      socket_->connectToHost(direcciones_[intento_], puerto_);
    }
  }

  QByteArray Pedido(bool tunel) const {
    const QByteArray autoridad = Autoridad(url_);
    QByteArray pedido;
    const bool proxy_http = proxy_.clase == Proxy::HTTP;
    if (tunel) {
      const QByteArray destino = autoridad.contains(':') && !autoridad.endsWith(']')
                                     ? autoridad
                                     : autoridad + ':' + QByteArray::number(PuertoDe(url_));
      pedido = "CONNECT " + destino + " HTTP/1.1\r\nHost: " + destino + "\r\n";
    } else {
      QByteArray ruta = url_.path(QUrl::FullyEncoded).toUtf8();
      if (ruta.isEmpty()) ruta = "/";
      if (url_.hasQuery()) ruta += '?' + url_.query(QUrl::FullyEncoded).toUtf8();
      // Through an http proxy a plain http address is asked whole.
      if (proxy_http && !https_) ruta = "http://" + autoridad + ruta;
      pedido = "GET " + ruta + " HTTP/1.1\r\nHost: " + autoridad +
               "\r\nAccept: text/html\r\nAccept-Encoding: identity\r\nUser-Agent: Vorlant\r\n"
               "Connection: close\r\n";
    }
    if (proxy_http && (tunel || !https_) && !proxy_.usuario.empty())
      pedido += "Proxy-Authorization: Basic " +
                QByteArray::fromStdString(proxy_.usuario + ":" + proxy_.clave).toBase64() + "\r\n";
    return pedido + "\r\n";
  }

  void Envia(const QByteArray& pedido) { socket_->write(pedido); }

  void Conectada() {
    if (https_ && proxy_.clase == Proxy::HTTP) {
      fase_ = TUNEL;
      return Envia(Pedido(true));
    }
    if (https_) return Cifra();
    fase_ = RESPUESTA;
    Envia(Pedido(false));
  }

  void Cifra() {
    fase_ = CIFRANDO;
    auto* ssl = static_cast<QSslSocket*>(socket_);
    ssl->setPeerVerifyName(url_.host());
    ssl->startClientEncryption();
  }

  void Error(QAbstractSocket::SocketError error) {
    if (terminado_) return;
    const std::string dicho = plataforma::ui::AAnsi(socket_->errorString());
    switch (error) {
      case QAbstractSocket::RemoteHostClosedError: return Analiza(true);
      case QAbstractSocket::SslHandshakeFailedError: {
        const QList<QSslError> errores = static_cast<QSslSocket*>(socket_)->sslHandshakeErrors();
        if (errores.isEmpty())
          return Termina(
              Falla(Motivo::SIN_CONEXION, "no se ha podido hablar https con el servidor: " + dicho));
        std::string todos;
        for (const QSslError& e : errores)
          todos += (todos.empty() ? "" : "; ") + plataforma::ui::AAnsi(e.errorString());
        return Termina(
            Falla(Motivo::CERTIFICADO, "el certificado del servidor no es de confianza: " + todos));
      }
      case QAbstractSocket::ProxyAuthenticationRequiredError:
        return Termina(Falla(Motivo::PROXY_CLAVE, Utf8AAnsi("el proxy pide una contraseña: ") + dicho));
      case QAbstractSocket::ProxyConnectionRefusedError:
      case QAbstractSocket::ProxyConnectionClosedError:
      case QAbstractSocket::ProxyConnectionTimeoutError:
      case QAbstractSocket::ProxyNotFoundError:
      case QAbstractSocket::ProxyProtocolError:
        return Termina(Falla(Motivo::SIN_CONEXION, "el proxy " + proxy_.host + ": " + dicho));
      default: break;
    }
    // Another address of the same name is tried while there is one.
    if (fase_ == CONECTANDO && proxy_.clase != Proxy::SOCKS5H && intento_ + 1 < direcciones_.size()) {
      ++intento_;
      QTimer::singleShot(0, &bucle_, [this] {
        if (terminado_) return;
        socket_->abort();
        Conecta();
      });
      return;
    }
    Termina(Falla(Motivo::SIN_CONEXION, dicho));
  }

  // What came so far, read as far as it goes; `cerrada` when the host has closed.
  void Analiza(bool cerrada) {
    while (!terminado_) {
      if (fase_ == TUNEL || fase_ == RESPUESTA) {
        if (!Cabecera(cerrada)) return;
        continue;
      }
      if (fase_ == CUERPO) return Cuerpo(cerrada);
      if (cerrada) Termina(Falla(Motivo::SIN_CONEXION, "el servidor ha cerrado sin responder"));
      return;
    }
  }

  // One header, when it is all in: false to wait for more (or when the exchange ended).
  bool Cabecera(bool cerrada) {
    size_t fin = crudo_.find("\n\r\n"), largo_fin = 3;
    if (const size_t lf = crudo_.find("\n\n");
        lf != std::string::npos && (fin == std::string::npos || lf < fin)) {
      fin = lf;
      largo_fin = 2;
    }
    const size_t hasta = fin == std::string::npos ? crudo_.size() : fin + largo_fin;
    if (cabeceras_ + hasta > kMayorCabecera) {
      Termina(Falla(Motivo::NO_ES_LA_PAGINA, "la cabecera de la respuesta pasa de " + Kb(kMayorCabecera) +
                                                 " (respuestas intermedias incluidas)"));
      return false;
    }
    if (fin == std::string::npos) {
      if (cerrada)
        Termina(crudo_.empty() && cabeceras_ == 0
                    ? Falla(Motivo::SIN_CONEXION, "el servidor ha cerrado sin responder")
                    : Falla(Motivo::NO_ES_LA_PAGINA, "respuesta incompleta"));
      return false;
    }
    Respuesta& r = *r_;
    if (!LeeCabecera(std::string_view(crudo_).substr(0, fin), r)) {
      Termina(Falla(Motivo::NO_ES_LA_PAGINA,
                    "la respuesta no es HTTP (" +
                        Muestra(Recorta(std::string_view(crudo_).substr(0, crudo_.find('\n')))) + ")"));
      return false;
    }
    cabeceras_ += hasta;
    crudo_.erase(0, hasta);
    // Interim answers (RFC 9110, 15.2) come before the answer: read past.
    if (r.estado >= 100 && r.estado < 200 && r.estado != 101) return true;
    if (r.estado == 407 && proxy_.clase == Proxy::HTTP) {
      Termina(Falla(Motivo::PROXY_CLAVE,
                    Utf8AAnsi("el proxy pide una contraseña (") + Muestra(r.linea_estado) + ")"));
      return false;
    }
    if (fase_ == TUNEL) {
      if (r.estado / 100 != 2) {
        Termina(
            Falla(Motivo::SIN_CONEXION, "el proxy no lleva al servidor (" + Muestra(r.linea_estado) + ")"));
        return false;
      }
      crudo_.clear();
      cabeceras_ = 0;
      Cifra();
      return false;
    }
    if (r.estado != 200) {  // the caller's to judge: its body is not wanted
      Termina({});
      return false;
    }
    if (Resultado revisada = RevisaCabecera(r, largo_); !revisada) {
      Termina(Fallo{Motivo::NO_ES_LA_PAGINA, std::move(revisada)});
      return false;
    }
    troceada_ = !r.Cabecera("transfer-encoding").empty();
    fase_ = CUERPO;
    return true;
  }

  bool Anade(std::string_view trozo) {
    r_->cuerpo.append(trozo);
    if (r_->cuerpo.size() <= kMayorPagina) return true;
    Termina(Falla(Motivo::NO_ES_LA_PAGINA,
                  Utf8AAnsi("la página es demasiado grande (más de ") + Kb(kMayorPagina) + ")"));
    return false;
  }

  void Cuerpo(bool cerrada) {
    if (!troceada_) {
      const size_t toma = largo_ < 0
                              ? crudo_.size()
                              : std::min(crudo_.size(), static_cast<size_t>(largo_) - r_->cuerpo.size());
      if (!Anade(std::string_view(crudo_).substr(0, toma))) return;
      crudo_.clear();
      if (largo_ >= 0 && r_->cuerpo.size() == static_cast<size_t>(largo_)) return Termina({});
      if (cerrada) {
        if (largo_ >= 0) return Termina(Falla(Motivo::NO_ES_LA_PAGINA, "respuesta incompleta"));
        return Termina({});
      }
      return;
    }
    // Chunks: a size line in hexadecimal (with extensions after ';'), its bytes and a line
    // end; a size of zero, then trailer lines up to a blank one.
    for (;;) {
      if (resto_trozo_ > 0) {
        const size_t toma = std::min(crudo_.size(), resto_trozo_);
        if (!Anade(std::string_view(crudo_).substr(0, toma))) return;
        crudo_.erase(0, toma);
        resto_trozo_ -= toma;
        if (resto_trozo_ > 0) break;
        fin_trozo_ = true;
      }
      const size_t nl = crudo_.find('\n');
      const size_t limite = remate_ ? kMayorCabecera : kMayorLineaTrozo;
      if (nl == std::string::npos) {
        if (crudo_.size() > limite)
          return Termina(Falla(Motivo::NO_ES_LA_PAGINA,
                               Utf8AAnsi("una línea de la respuesta troceada es demasiado larga")));
        break;
      }
      const std::string linea = Recorta(std::string_view(crudo_).substr(0, nl));
      crudo_.erase(0, nl + 1);
      if (fin_trozo_) {
        fin_trozo_ = false;
        if (!linea.empty()) return Termina(Falla(Motivo::NO_ES_LA_PAGINA, "respuesta troceada mal formada"));
        continue;
      }
      if (remate_) {
        if ((remate_leido_ += nl + 1) > kMayorCabecera)
          return Termina(
              Falla(Motivo::NO_ES_LA_PAGINA, "el final de la respuesta troceada es demasiado largo"));
        if (linea.empty()) return Termina({});
        continue;
      }
      const std::string tam = Recorta(linea.substr(0, linea.find(';')));
      auto hexadecimal = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
      if (tam.empty() || !std::all_of(tam.begin(), tam.end(), hexadecimal))
        return Termina(Falla(Motivo::NO_ES_LA_PAGINA, "respuesta troceada mal formada"));
      size_t n = 0;
      for (const char c : tam) {
        n = n * 16 + static_cast<size_t>(
                         std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
        if (n > kMayorPagina)
          return Termina(Falla(Motivo::NO_ES_LA_PAGINA,
                               Utf8AAnsi("la página es demasiado grande (más de ") + Kb(kMayorPagina) + ")"));
      }
      if (n == 0) {
        remate_ = true;
        continue;
      }
      resto_trozo_ = n;
    }
    if (cerrada) Termina(Falla(Motivo::NO_ES_LA_PAGINA, "respuesta incompleta"));
  }

  void Termina(std::optional<Fallo> fallo) {
    if (terminado_) return;
    terminado_ = true;
    fallo_ = std::move(fallo);
    bucle_.quit();
  }

  const QUrl url_;
  const Proxy& proxy_;
  const QDeadlineTimer plazo_;
  const int espera_ms_;
  const std::function<void()>& pulso_;
  const bool https_;
  QEventLoop bucle_;
  QTcpSocket* socket_ = nullptr;
  std::vector<QHostAddress> direcciones_;
  size_t intento_ = 0;
  quint16 puerto_ = 0;
  QHostAddress destino_ip_;
  Fase fase_ = CONECTANDO;
  Respuesta* r_ = nullptr;
  std::string crudo_;
  size_t cabeceras_ = 0;  // header bytes read so far, interim answers included
  long long largo_ = -1;
  bool troceada_ = false, fin_trozo_ = false, remate_ = false;
  size_t resto_trozo_ = 0, remate_leido_ = 0;
  bool terminado_ = false;
  std::optional<Fallo> fallo_;
};

// Whether `no_proxy` names the host.
bool SinProxy(const QUrl& url, const std::string& lista) {
  QString host = url.host(QUrl::FullyEncoded).toLower();
  while (host.endsWith(u'.')) host.chop(1);
  const QHostAddress ip(host);
  const QStringList entradas =
      QString::fromStdString(lista).split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
  for (QString e : entradas) {
    e = e.toLower();
    if (e == QLatin1String("*")) return true;
    if (e.contains(u'/')) {
      const auto red = QHostAddress::parseSubnet(e);
      if (!ip.isNull() && red.first.protocol() != QAbstractSocket::UnknownNetworkLayerProtocol &&
          ip.isInSubnet(red))
        return true;
      continue;
    }
    if (e.startsWith(u'[') && e.endsWith(u']')) e = e.mid(1, e.size() - 2);
    while (e.startsWith(u'.')) e.remove(0, 1);
    while (e.endsWith(u'.')) e.chop(1);
    if (e.isEmpty()) continue;
    if (!ip.isNull()) {
      if (QHostAddress(e) == ip) return true;
      continue;
    }
    if (host == e || host.endsWith(u'.' + e)) return true;
  }
  return false;
}

}  // namespace

Resultado RevisaPagina(const QByteArray& bytes, QString& texto) {
  texto.clear();
  if (bytes.size() > static_cast<qsizetype>(kMayorPagina))
    return Resultado::Fallo(Utf8AAnsi("la página es demasiado grande (") +
                            Kb(static_cast<unsigned long long>(bytes.size())) + "; se muestran hasta " +
                            Kb(kMayorPagina) + ")");
  QString leido = Decodifica(bytes);
  if (Resultado r = LectorEtiquetas(leido).Lee(); !r)
    return Resultado::Fallo(Utf8AAnsi("la página ") + r.mensaje);
  texto = std::move(leido);
  return Resultado::Bien();
}

std::string FraseDe(Motivo motivo) {
  switch (motivo) {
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
  return Utf8AAnsi("No está conectado a internet. La web no está actualizada.");
}

Proxy ProxyPara(const QUrl& url, const std::function<const char*(const char*)>& entorno,
                std::vector<std::string>& avisos) {
  auto valor = [&entorno](std::initializer_list<const char*> nombres) -> std::pair<const char*, std::string> {
    for (const char* n : nombres)
      if (const char* v = entorno(n); v && *v) return {n, Recorta(v)};
    return {nullptr, {}};
  };
  const bool https = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
  auto [variable, texto] =
      https ? valor({"https_proxy", "HTTPS_PROXY"}) : valor({"http_proxy", "HTTP_PROXY"});
  if (!variable) std::tie(variable, texto) = valor({"all_proxy", "ALL_PROXY"});
  Proxy p;
  if (!variable || texto.empty()) return p;
  if (const auto [sin, lista] = valor({"no_proxy", "NO_PROXY"}); sin && SinProxy(url, lista)) return p;
  auto no_se_usa = [&](const std::string& por) {
    avisos.push_back("La variable " + std::string(variable) + " no se usa: " + por + ".");
    return Proxy{};
  };
  std::string esquema = "http", resto = texto;
  if (const size_t sep = texto.find("://"); sep != std::string::npos) {
    esquema = Minusculas(texto.substr(0, sep));
    resto = texto.substr(sep + 3);
  }
  if (esquema == "http") p.clase = Proxy::HTTP;
  else if (esquema == "socks5") p.clase = Proxy::SOCKS5;
  else if (esquema == "socks5h") p.clase = Proxy::SOCKS5H;
  else
    return no_se_usa("nombra un proxy " + Muestra(esquema) +
                     ", y solo se usan proxies http, socks5 y socks5h");
  resto = resto.substr(0, resto.find_first_of("/?#"));
  if (const size_t arroba = resto.rfind('@'); arroba != std::string::npos) {
    const std::string usuario = resto.substr(0, arroba);
    const size_t dos = usuario.find(':');
    p.usuario =
        QByteArray::fromPercentEncoding(QByteArray::fromStdString(usuario.substr(0, dos))).toStdString();
    if (dos != std::string::npos)
      p.clave =
          QByteArray::fromPercentEncoding(QByteArray::fromStdString(usuario.substr(dos + 1))).toStdString();
    resto = resto.substr(arroba + 1);
  }
  std::string puerto;
  if (!resto.empty() && resto.front() == '[') {
    const size_t cierra = resto.find(']');
    if (cierra == std::string::npos) return no_se_usa(Utf8AAnsi("su valor no es la dirección de un proxy"));
    p.host = resto.substr(1, cierra - 1);
    resto = resto.substr(cierra + 1);
    if (!resto.empty() && resto.front() != ':')
      return no_se_usa(Utf8AAnsi("su valor no es la dirección de un proxy"));
    if (!resto.empty()) puerto = resto.substr(1);
  } else {
    const size_t dos = resto.rfind(':');
    p.host = resto.substr(0, dos);
    if (dos != std::string::npos) puerto = resto.substr(dos + 1);
  }
  const bool ipv6 = QHostAddress(QString::fromStdString(p.host)).protocol() == QAbstractSocket::IPv6Protocol;
  if (p.host.empty() || p.host.find_first_of(" \t") != std::string::npos ||
      (!ipv6 && p.host.find(':') != std::string::npos))
    return no_se_usa(Utf8AAnsi("su valor no es la dirección de un proxy"));
  if (!puerto.empty()) {
    const bool numero = puerto.size() <= 5 && std::all_of(puerto.begin(), puerto.end(),
                                                          [](char c) { return c >= '0' && c <= '9'; });
    const int n = numero ? std::stoi(puerto) : 0;
    if (n < 1 || n > 65535) return no_se_usa(Utf8AAnsi("su puerto no es un número de 1 a 65535"));
    p.puerto = static_cast<quint16>(n);
  }
  p.variable = variable;
  return p;
}

Resultado Descarga(const QUrl& url, int espera_ms, PaginaWeb& pagina, Motivo& motivo,
                   const std::function<void()>& pulso) {
  pagina = {};
  motivo = Motivo::SIN_CONEXION;
  if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !QSslSocket::supportsSsl())
    return Resultado::Fallo(Utf8AAnsi("este sistema no puede hablar https (no hay biblioteca TLS)"));
  std::vector<std::string> avisos;
  const Proxy proxy = ProxyPara(
      url, [](const char* n) { return std::getenv(n); }, avisos);
  for (const std::string& a : avisos) plataforma::Avisa(a);
  const QDeadlineTimer plazo(std::max(0, espera_ms));
  QUrl actual = url;
  for (int n = 0;; ++n) {
    Respuesta r;
    if (std::optional<Fallo> fallo = Conexion(actual, proxy, plazo, espera_ms, pulso).Pide(r)) {
      motivo = fallo->motivo;
      return std::move(fallo->resultado);
    }
    motivo = Motivo::NO_ES_LA_PAGINA;
    const std::string ubicacion = Recorta(r.Cabecera("location"));
    if ((r.estado == 301 || r.estado == 302 || r.estado == 303 || r.estado == 307 || r.estado == 308) &&
        !ubicacion.empty()) {
      if (n >= kMasRedirecciones) return Resultado::Fallo("demasiadas redirecciones");
      QUrl destino = actual.resolved(QUrl::fromEncoded(QByteArray::fromStdString(ubicacion)));
      // Only within the host: the same scheme, host and port (a user named there is
      // dropped).
      if (!destino.isValid() || destino.scheme().toLower() != actual.scheme().toLower() ||
          destino.host().toLower() != actual.host().toLower() || PuertoDe(destino) != PuertoDe(actual))
        return Resultado::Fallo("respuesta " + std::to_string(r.estado) + " que lleva a otro servidor (" +
                                Muestra(ubicacion) + ")");
      destino.setUserInfo({});
      actual = destino;
      continue;
    }
    if (r.estado != 200) return Resultado::Fallo("respuesta " + Muestra(r.linea_estado.substr(9)));
    if (r.cuerpo.empty()) return Resultado::Fallo(Utf8AAnsi("página vacía"));
    std::string tipo;
    TipoYCodificacion(r.Cabecera("content-type"), tipo, pagina.codificacion);
    pagina.cuerpo = std::move(r.cuerpo);
    pagina.direccion = actual;
    return Resultado::Bien();
  }
}

Resultado ConCodificacion(const std::string& cuerpo, const std::string& codificacion, std::string& guardada) {
  guardada = cuerpo;
  if (codificacion.empty()) return Resultado::Bien();
  const QByteArray bytes = QByteArray::fromRawData(cuerpo.data(), static_cast<qsizetype>(cuerpo.size()));
  if (QStringConverter::encodingForData(bytes)) return Resultado::Bien();  // its byte-order mark says it
  const std::string nombre_dado = Muestra(codificacion);
  QStringDecoder dicha(nombre_dado.c_str());
  if (!dicha.isValid()) return Resultado::Fallo(Utf8AAnsi("codificación desconocida (") + nombre_dado + ")");
  if (std::strcmp(DecodificadorDe(bytes).name(), dicha.name()) == 0) return Resultado::Bien();
  const std::string nombre = Minusculas(dicha.name());
  const std::map<std::string, std::string> marcas = {
      {"utf-16", "\xFE\xFF"},          {"utf-16be", "\xFE\xFF"},          {"utf-16le", "\xFF\xFE"},
      {"utf-32", {"\0\0\xFE\xFF", 4}}, {"utf-32be", {"\0\0\xFE\xFF", 4}}, {"utf-32le", {"\xFF\xFE\0\0", 4}}};
  if (const auto marca = marcas.find(nombre); marca != marcas.end()) {
    guardada = marca->second + cuerpo;
    return Resultado::Bien();
  }
  // The declaration goes in front, where the reader looks first; it is read right only in
  // an encoding that writes ASCII as ASCII.
  const std::string declaracion = "<meta charset=\"" + std::string(dicha.name()) + "\">\n";
  QStringEncoder codificador(dicha.name());
  const QByteArray codificada = codificador.encode(QString::fromLatin1(declaracion.c_str()));
  if (codificador.hasError() || codificada.toStdString() != declaracion)
    return Resultado::Fallo(Utf8AAnsi("codificación no admitida (") + nombre_dado + ")");
  guardada = declaracion + cuerpo;
  return Resultado::Bien();
}

QString Decodifica(const QByteArray& bytes) { return DecodificadorDe(bytes).decode(bytes); }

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
    for (const auto& [clave, valor] : QUrlQuery(destino).queryItems()) {
      const QString k = clave.toLower();
      if (k != QLatin1String("subject") && k != QLatin1String("body") && k != QLatin1String("cc") &&
          k != QLatin1String("bcc"))
        return Resultado::Fallo("un correo con \"" + Muestra(clave.toStdString()) + "\" no se abre");
    }
    return Resultado::Bien();
  }
  return Resultado::Fallo(Utf8AAnsi("solo se abren direcciones http, https y mailto"));
}

void ImagenesPagina::Empieza(const std::string& carpeta) {
  std::error_code error;
  const std::filesystem::path ruta(plataforma::RutaLocal(carpeta));
  const std::filesystem::path canonica = std::filesystem::weakly_canonical(ruta, error);
  carpeta_ = error ? ruta.lexically_normal().string() : canonica.string();
  pixeles_ = 0;
  prohibidas_.clear();
}

QImage ImagenesPagina::Carga(const QUrl& direccion, Clase& clase, bool leer) {
  clase = Clase::NO_MOSTRADA;
  if (!direccion.isLocalFile()) return {};  // nothing is fetched from anywhere else
  const std::string texto = direccion.toString().toStdString();
  auto prohibida = [&] {
    clase = Clase::PROHIBIDA;
    prohibidas_.push_back(texto);
    return QImage();
  };
  if (carpeta_.empty()) return prohibida();
  std::error_code error;
  const std::filesystem::path ruta =
      std::filesystem::weakly_canonical(direccion.toLocalFile().toStdString(), error);
  if (error) return prohibida();
  const std::filesystem::path relativa = ruta.lexically_relative(carpeta_);
  if (relativa.empty() || *relativa.begin() == ".." || relativa.is_absolute()) return prohibida();
  QByteArray bytes;
  bool falta = false;
  if (Resultado leido = LeeAcotado(ruta.string(), leer ? kMayorImagen : 0, bytes, falta); !leido)
    return falta || (!leer && plataforma::ClaseDeRuta(ruta.string()) == plataforma::CLASE_RUTA::FICHERO)
               ? QImage()
               : prohibida();
  if (!leer) return {};
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader lector(&buffer);
  lector.setAllocationLimit(static_cast<int>(4LL * kMayorLadoImagen * kMayorLadoImagen / (1024 * 1024)));
  const QSize tam = lector.size();
  if (!tam.isValid() || tam.width() > kMayorLadoImagen || tam.height() > kMayorLadoImagen ||
      pixeles_ + static_cast<long long>(tam.width()) * tam.height() > kMasPixelesPagina)
    return {};
  QImage imagen = lector.read();
  if (imagen.isNull()) return {};
  pixeles_ += static_cast<long long>(imagen.width()) * imagen.height();
  clase = Clase::CARGADA;
  return imagen;
}

Resultado LeePaginaLocal(const std::string& ruta, QByteArray& bytes, bool& falta) {
  return LeeAcotado(ruta, kMayorPagina, bytes, falta);
}

}  // namespace pagina_inicio
