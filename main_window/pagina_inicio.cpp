#include "pagina_inicio.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <unistd.h>

#include "Utiles.h"
#include "os/files.h"
#include "ui/texto.h"

namespace pagina_inicio {

using plataforma::Resultado;

namespace {

std::string Kb(unsigned long long bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Recorta(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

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

// ---- The host's answer ----------------------------------------------------------------------

struct Respuesta {
  int estado = 0;
  std::map<std::string, std::string> cabeceras;  // names in lower case
  std::string cuerpo;
  std::string Cabecera(const std::string& nombre) const {
    const auto it = cabeceras.find(nombre);
    return it == cabeceras.end() ? std::string() : it->second;
  }
};

enum class Estado { FALTA, COMPLETA, MALA };

// A chunked body: complete, still short, or malformed.
Estado DecodificaTrozos(std::string_view crudo, std::string& cuerpo, std::string& motivo) {
  cuerpo.clear();
  size_t pos = 0;
  for (;;) {
    const size_t fin = crudo.find('\n', pos);
    if (fin == std::string_view::npos) return Estado::FALTA;
    std::string linea = Recorta(crudo.substr(pos, fin - pos));
    if (const size_t extension = linea.find(';'); extension != std::string::npos) linea.resize(extension);
    linea = Recorta(linea);
    size_t tam = 0;
    if (linea.empty() || linea.size() > 8 || !std::all_of(linea.begin(), linea.end(), [](char c) {
          return std::isxdigit(static_cast<unsigned char>(c));
        })) {
      motivo = "trozo mal formado";
      return Estado::MALA;
    }
    tam = std::stoul(linea, nullptr, 16);
    pos = fin + 1;
    if (tam == 0) {
      // Trailer lines up to an empty one.
      for (;;) {
        const size_t f = crudo.find('\n', pos);
        if (f == std::string_view::npos) return Estado::FALTA;
        const bool vacia = Recorta(crudo.substr(pos, f - pos)).empty();
        pos = f + 1;
        if (vacia) return Estado::COMPLETA;
      }
    }
    if (cuerpo.size() + tam > kMayorPagina) {
      motivo = Utf8AAnsi("la página es demasiado grande");
      return Estado::MALA;
    }
    if (crudo.size() < pos + tam) return Estado::FALTA;
    cuerpo.append(crudo.substr(pos, tam));
    pos += tam;
    if (crudo.size() < pos + 1) return Estado::FALTA;
    if (crudo[pos] == '\r') ++pos;
    if (crudo.size() < pos + 1) return Estado::FALTA;
    if (crudo[pos] != '\n') {
      motivo = "trozo mal formado";
      return Estado::MALA;
    }
    ++pos;
  }
}

// One request and its answer over one connection, within `plazo`.
class Intercambio {
 public:
  Intercambio(const QUrl& url, const QDeadlineTimer& plazo, int espera_ms, const std::function<void()>& pulso)
      : url_(url), plazo_(plazo), espera_ms_(espera_ms), pulso_(pulso) {}

  Resultado Pide(Respuesta& r) {
    QEventLoop bucle;
    QTimer reloj, latido;
    QTcpSocket conexion;
    conexion.setReadBufferSize(64 * 1024);
    bucle_ = &bucle;
    r_ = &r;
    QObject::connect(&conexion, &QTcpSocket::connected, [&] {
      const QByteArray ruta =
          url_.path(QUrl::FullyEncoded).isEmpty() ? QByteArray("/") : url_.path(QUrl::FullyEncoded).toUtf8();
      const QByteArray consulta =
          url_.hasQuery() ? "?" + url_.query(QUrl::FullyEncoded).toUtf8() : QByteArray();
      conexion.write("GET " + ruta + consulta +
                     " HTTP/1.1\r\nHost: " + url_.authority(QUrl::FullyEncoded).toUtf8() +
                     "\r\nAccept: text/html\r\nAccept-Encoding: identity\r\nConnection: close\r\n"
                     "User-Agent: Vorlant\r\n\r\n");
    });
    QObject::connect(&conexion, &QTcpSocket::readyRead, [&] {
      Recibe(conexion);
      Analiza(false);
    });
    QObject::connect(&conexion, &QTcpSocket::disconnected, [&] {
      Recibe(conexion);
      Analiza(true);
    });
    QObject::connect(&conexion, &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError error) {
      Recibe(conexion);
      if (error == QAbstractSocket::RemoteHostClosedError) return Analiza(true);
      Termina(Resultado::Fallo(plataforma::ui::AAnsi(conexion.errorString())));
    });
    reloj.setSingleShot(true);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
      Termina(Resultado::Fallo("sin respuesta en " + std::to_string(espera_ms_) + " ms"));
    });
    QObject::connect(&latido, &QTimer::timeout, [&] {
      if (pulso_) pulso_();
    });
    conexion.connectToHost(url_.host(), static_cast<quint16>(url_.port(80)));
    reloj.start(static_cast<int>(std::max<qint64>(0, plazo_.remainingTime())));
    latido.start(100);
    if (!terminado_) bucle.exec(QEventLoop::ExcludeUserInputEvents);
    // Nothing more is heard from the connection, whatever is still on its way.
    QObject::disconnect(&conexion, nullptr, nullptr, nullptr);
    conexion.abort();
    return resultado_;
  }

 private:
  void Termina(Resultado r) {
    if (terminado_) return;
    terminado_ = true;
    resultado_ = std::move(r);
    bucle_->quit();
  }
  void Recibe(QTcpSocket& conexion) {
    if (terminado_) return;
    // The header, a chunked body's framing and the body: never more than this.
    constexpr size_t kMayorCrudo = kMayorCabecera + 2 * kMayorPagina + 64 * 1024;
    while (conexion.bytesAvailable() > 0) {
      const QByteArray trozo = conexion.read(64 * 1024);
      if (trozo.isEmpty()) break;
      if (crudo_.size() + static_cast<size_t>(trozo.size()) > kMayorCrudo) {
        Termina(Resultado::Fallo(Utf8AAnsi("la página es demasiado grande")));
        return;
      }
      crudo_.append(trozo.constData(), static_cast<size_t>(trozo.size()));
    }
  }
  void Analiza(bool cerrada) {
    if (terminado_) return;
    Respuesta& r = *r_;
    if (!cabecera_leida_) {
      size_t fin = crudo_.find("\r\n\r\n"), salto = 4;
      if (const size_t otro = crudo_.find("\n\n"); otro < fin) {
        fin = otro;
        salto = 2;
      }
      if (fin == std::string::npos || fin > kMayorCabecera) {
        if (crudo_.size() > kMayorCabecera || fin != std::string::npos)
          return Termina(Resultado::Fallo("la cabecera de la respuesta es demasiado larga"));
        if (cerrada)
          return Termina(Resultado::Fallo(crudo_.empty() ? "el servidor ha cerrado sin responder"
                                                         : "respuesta incompleta"));
        return;
      }
      if (Resultado leida = LeeCabecera(std::string_view(crudo_).substr(0, fin), r); !leida)
        return Termina(std::move(leida));
      crudo_.erase(0, fin + salto);
      if (r.estado >= 100 && r.estado < 200) {  // an interim answer: the real one follows
        r.cabeceras.clear();
        return Analiza(cerrada);
      }
      cabecera_leida_ = true;
      // Only a page is read further; the caller says what any other status means.
      if (r.estado != 200) return Termina(Resultado::Bien());
      const std::string codificacion = Minusculas(Recorta(r.Cabecera("content-encoding")));
      if (!codificacion.empty() && codificacion != "identity")
        return Termina(
            Resultado::Fallo(Utf8AAnsi("la página viene comprimida (") + Muestra(codificacion) + ")"));
      const std::string transferencia = Minusculas(Recorta(r.Cabecera("transfer-encoding")));
      if (!transferencia.empty() && transferencia != "chunked")
        return Termina(Resultado::Fallo("transferencia no admitida (" + Muestra(transferencia) + ")"));
      troceada_ = !transferencia.empty();
      if (!troceada_ && r.cabeceras.count("content-length")) {
        const std::string largo = Recorta(r.Cabecera("content-length"));
        if (largo.empty() || largo.size() > 15 ||
            !std::all_of(largo.begin(), largo.end(), [](char c) { return c >= '0' && c <= '9'; }))
          return Termina(Resultado::Fallo("longitud no v\xE1lida (" + Muestra(largo) + ")"));
        largo_ = std::stoll(largo);
        if (largo_ > static_cast<long long>(kMayorPagina))
          return Termina(Resultado::Fallo(Utf8AAnsi("la página es demasiado grande (") +
                                          Kb(static_cast<unsigned long long>(largo_)) + ")"));
      }
    }
    if (troceada_) {
      // Decoded when its last chunk may have come, or at the end.
      if (!cerrada &&
          crudo_.find("0\r\n\r\n", crudo_.size() < 8 ? 0 : crudo_.size() - 8) == std::string::npos &&
          crudo_.find("0\n\n", crudo_.size() < 8 ? 0 : crudo_.size() - 8) == std::string::npos)
        return;
      std::string motivo;
      switch (DecodificaTrozos(crudo_, r.cuerpo, motivo)) {
        case Estado::COMPLETA: return Termina(Resultado::Bien());
        case Estado::MALA: return Termina(Resultado::Fallo(motivo));
        case Estado::FALTA:
          if (cerrada) return Termina(Resultado::Fallo("respuesta incompleta"));
          return;
      }
    }
    if (largo_ >= 0) {
      if (crudo_.size() >= static_cast<size_t>(largo_)) {
        r.cuerpo = crudo_.substr(0, static_cast<size_t>(largo_));
        return Termina(Resultado::Bien());
      }
      if (cerrada) return Termina(Resultado::Fallo("respuesta incompleta"));
      return;
    }
    if (crudo_.size() > kMayorPagina)
      return Termina(Resultado::Fallo(Utf8AAnsi("la página es demasiado grande")));
    if (cerrada) {
      r.cuerpo = crudo_;
      Termina(Resultado::Bien());
    }
  }
  static Resultado LeeCabecera(std::string_view cabecera, Respuesta& r) {
    size_t pos = cabecera.find('\n');
    const std::string estado = Recorta(cabecera.substr(0, pos));
    if (estado.size() < 12 || estado.compare(0, 7, "HTTP/1.") != 0 || estado[8] != ' ' ||
        !std::isdigit(static_cast<unsigned char>(estado[9])) ||
        !std::isdigit(static_cast<unsigned char>(estado[10])) ||
        !std::isdigit(static_cast<unsigned char>(estado[11])))
      return Resultado::Fallo("la respuesta no es HTTP (" + Muestra(estado) + ")");
    r.estado = std::stoi(estado.substr(9, 3));
    std::string ultimo;
    while (pos != std::string_view::npos) {
      const size_t desde = pos + 1;
      pos = cabecera.find('\n', desde);
      const std::string_view linea =
          cabecera.substr(desde, pos == std::string_view::npos ? std::string_view::npos : pos - desde);
      if (!linea.empty() && (linea[0] == ' ' || linea[0] == '\t')) {  // a folded line goes on the one before
        if (!ultimo.empty()) r.cabeceras[ultimo] += " " + Recorta(linea);
        continue;
      }
      const size_t dos_puntos = linea.find(':');
      if (dos_puntos == std::string_view::npos) continue;
      ultimo = Minusculas(Recorta(linea.substr(0, dos_puntos)));
      std::string& valor = r.cabeceras[ultimo];
      valor += (valor.empty() ? "" : ", ") + Recorta(linea.substr(dos_puntos + 1));
    }
    return Resultado::Bien();
  }

  const QUrl url_;
  const QDeadlineTimer plazo_;
  const int espera_ms_;
  const std::function<void()>& pulso_;
  QEventLoop* bucle_ = nullptr;
  Respuesta* r_ = nullptr;
  std::string crudo_;
  bool terminado_ = false, cabecera_leida_ = false, troceada_ = false;
  long long largo_ = -1;
  Resultado resultado_;
};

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

bool MismoServidor(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(80) == b.port(80);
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

Resultado Descarga(const QUrl& url, int espera_ms, PaginaWeb& pagina, const std::function<void()>& pulso) {
  pagina = {};
  const QDeadlineTimer plazo(espera_ms);
  QUrl actual = url;
  for (int saltos = 0;; ++saltos) {
    Respuesta r;
    if (Resultado pedida = Intercambio(actual, plazo, espera_ms, pulso).Pide(r); !pedida) return pedida;
    if (r.estado == 301 || r.estado == 302 || r.estado == 303 || r.estado == 307 || r.estado == 308) {
      const std::string destino = Recorta(r.Cabecera("location"));
      const QUrl siguiente =
          actual.resolved(QUrl(QString::fromLatin1(destino.data(), static_cast<qsizetype>(destino.size()))));
      if (destino.empty() || !siguiente.isValid() || !MismoServidor(siguiente, url))
        return Resultado::Fallo("respuesta " + std::to_string(r.estado) + " que lleva a otro servidor (" +
                                Muestra(destino) + ")");
      if (saltos >= kMasRedirecciones) return Resultado::Fallo("demasiadas redirecciones");
      actual = siguiente;
      continue;
    }
    if (r.estado != 200) return Resultado::Fallo("respuesta " + std::to_string(r.estado));
    std::string tipo, codificacion;
    TipoYCodificacion(r.Cabecera("content-type"), tipo, codificacion);
    if (tipo != "text/html")
      return Resultado::Fallo(tipo.empty()
                                  ? Utf8AAnsi("la respuesta no dice que sea una página HTML")
                                  : Utf8AAnsi("la respuesta no es una página HTML (") + Muestra(tipo) + ")");
    if (r.cuerpo.empty()) return Resultado::Fallo(Utf8AAnsi("página vacía"));
    pagina.cuerpo = std::move(r.cuerpo);
    pagina.codificacion = codificacion;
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
