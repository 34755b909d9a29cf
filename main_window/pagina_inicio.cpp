#include "pagina_inicio.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImageReader>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "Utiles.h"
#include "os/avisos.h"
#include "os/files.h"
#include "net/descarga.h"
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

// What the header of an answer with status 200 says against its page, if anything: a
// content coding, a length of more than kMayorPagina bytes, or a content type other than
// HTML.
Resultado RevisaCabecera(const plataforma::red::Respuesta& r) {
  const std::string codificacion = Minusculas(Recorta(r.Cabecera("content-encoding")));
  if (!codificacion.empty() && codificacion != "identity")
    return Resultado::Fallo(Utf8AAnsi("la página viene comprimida (") + Muestra(codificacion) + ")");
  if (r.largo > static_cast<long long>(kMayorPagina))
    return Resultado::Fallo(Utf8AAnsi("la página es demasiado grande (") +
                            Kb(static_cast<unsigned long long>(r.largo)) + "; se admiten hasta " +
                            Kb(kMayorPagina) + ")");
  std::string tipo, charset;
  TipoYCodificacion(r.Cabecera("content-type"), tipo, charset);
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
    case plataforma::red::Falta::NINGUNA:
    case plataforma::red::Falta::SIN_CONEXION: break;
  }
  return Motivo::SIN_CONEXION;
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

Resultado Descarga(const QUrl& url, int espera_ms, PaginaWeb& pagina, Motivo& motivo,
                   const std::function<void()>& pulso, const std::vector<std::string>& direcciones) {
  pagina = {};
  motivo = Motivo::SIN_CONEXION;
  plataforma::red::Pedido pedido;
  pedido.url = url.toEncoded().toStdString();
  pedido.espera_ms = espera_ms;
  pedido.mayor_cabecera = kMayorCabecera;
  pedido.mayor_cuerpo = kMayorPagina;
  pedido.mas_redirecciones = kMasRedirecciones;
  pedido.campos = {"Accept: text/html", "Accept-Encoding: identity"};
  pedido.direcciones = direcciones;
  pedido.revisa_cabecera = RevisaCabecera;
  // The exchange runs on a thread of its own; the window's thread goes on with its events
  // (none of the user's) until the thread says it has ended, and waits for nothing else.
  plataforma::red::Respuesta r;
  plataforma::red::Falta falta = plataforma::red::Falta::SIN_CONEXION;
  Resultado hecha = Resultado::Bien();
  QEventLoop bucle;
  QTimer latido;
  QObject::connect(&latido, &QTimer::timeout, &bucle, [&pulso] {
    if (pulso) pulso();
  });
  latido.start(100);
  std::thread hilo;
  try {
    hilo = std::thread([&] {
      hecha = plataforma::red::Descarga(pedido, r, falta);
      QMetaObject::invokeMethod(&bucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
  } catch (const std::system_error& e) {
    return Resultado::Fallo(std::string("no se puede empezar a pedir la p\xE1gina (") + e.what() + ")");
  }
  bucle.exec(QEventLoop::ExcludeUserInputEvents);
  hilo.join();
  if (!hecha) {
    motivo = MotivoDe(falta);
    return hecha;
  }
  motivo = Motivo::NO_ES_LA_PAGINA;
  if (r.estado != 200) {
    const size_t blanco = r.linea_estado.find(' ');
    return Resultado::Fallo("respuesta " + Muestra(blanco == std::string::npos ? r.linea_estado
                                                                              : r.linea_estado.substr(blanco + 1)));
  }
  if (r.cuerpo.empty()) return Resultado::Fallo(Utf8AAnsi("página vacía"));
  std::string tipo;
  TipoYCodificacion(r.Cabecera("content-type"), tipo, pagina.codificacion);
  pagina.cuerpo = std::move(r.cuerpo);
  pagina.direccion = QUrl::fromEncoded(QByteArray::fromStdString(r.direccion));
  return Resultado::Bien();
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
