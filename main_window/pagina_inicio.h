// What the start page takes from outside, and the bounds it is held to: the host's
// answer (asked through libcurl on a thread of its own, within one hard deadline
// whatever the host sends), the page's structure (size, elements, nesting: the
// text browser's layout grows faster than the page), the pictures it shows (regular files
// of bounded size in the page's own folder) and the links that may leave for the desktop.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "os/resultado.h"

namespace pagina_inicio {

// The largest page taken from the host, as it sent it.
constexpr size_t kMayorPagina = 256 * 1024;
// The largest local copy shown: the largest page with the encoding put in front of it
// (ConCodificacion).
constexpr size_t kMayorCopia = kMayorPagina + 128;
// Tags a page may open (every element, however it is nested).
constexpr int kMasElementos = 1500;
// Elements open at once, counted as written (an element closed only by implication
// counts as still open).
constexpr int kMayorProfundidad = 256;
// Tables inside one another: the browser's layout time doubles with each level.
constexpr int kMasTablasAnidadas = 4;
// The largest picture file read, its largest side and the pixels of all the pictures of
// one page.
constexpr long long kMayorImagen = 4 * 1024 * 1024;
constexpr int kMayorLadoImagen = 4096;
constexpr long long kMasPixelesPagina = 32LL * 1024 * 1024;
// The most redirections followed within the host.
constexpr int kMasRedirecciones = 5;
// The most bytes of the answers' headers, all of one fetch together (interim answers,
// redirections and the proxy's requests for a password included).
constexpr size_t kMayorCabecera = 64 * 1024;

// The page's text, when the browser can show it within the bounds above (its size, then
// its tags read as the browser reads them); the reason when not.
plataforma::Resultado RevisaPagina(const QByteArray& bytes, QString& texto);

// The host's page: its bytes, the encoding that the answer's header gave ("" for none)
// and its address (the one asked, or where the host sent within itself).
struct PaginaWeb {
  std::string cuerpo;
  std::string codificacion;
  QUrl direccion;
};

// Why the host's page was not taken, as the user is told: the host (or its proxy) could
// not be reached or did not answer in time; the host's certificate is not trusted; the
// proxy asks for a password (or refused the one given); the host answered something that
// is not the page; the host refuses the secure connection the program speaks; the proxy
// (a captive portal) answered with a page of its own; a setting of the machine is wrong.
enum class Motivo {
  SIN_CONEXION,
  CERTIFICADO,
  PROXY_CLAVE,
  NO_ES_LA_PAGINA,
  CONEXION_SEGURA,
  PORTAL,
  AJUSTES
};

// The sentence the user reads for each (Windows-1252); that of a wrong setting says it,
// `motivo` being the whole reason.
std::string FraseDe(Motivo motivo, const std::string& detalle = {});

// Asks `url` (http or https, a host and port) for its page with GET through libcurl
// (net/descarga.h: the proxy the environment names, the system's certificates and those
// SSL_CERT_FILE and SSL_CERT_DIR name), all of it within `espera_ms` whatever the host
// does (and a tenth of a second more whatever libcurl is held on: a file of certificates
// that never opens is left to the thread, which ends on its own), on a thread of its own
// while the window's thread goes on with its events (none of the user's); when it ends,
// successful or not, nothing is left open or reading: an answer with status 200 (after
// any interim answers), an HTML content type, no content coding and a body of at most
// kMayorPagina bytes, the headers of all the answers together of at most kMayorCabecera.
// A redirection is followed only within the same scheme, host and port,
// kMasRedirecciones at most. `pulso` is called while waiting; `direcciones` gives names
// their addresses instead of looking them up ("name:port:address,address"). On failure
// the whole reason (Windows-1252) and `motivo`.
plataforma::Resultado Descarga(const QUrl& url, int espera_ms, PaginaWeb& pagina, Motivo& motivo,
                               const std::function<void()>& pulso = {},
                               const std::vector<std::string>& direcciones = {});

// How the window measures its wait on the exchange's thread, in milliseconds since it
// began: the real time gone (`real`) unless a test puts in a clock of its own, which the
// window asks at every pulse. Set and cleared on the window's thread, between fetches.
extern std::function<long long(long long real)> reloj_espera;

// The media type of a Content-Type field's value, in small letters, and its charset
// parameter ("" for none).
void TipoYCodificacion(const std::string& valor, std::string& tipo, std::string& codificacion);

// The page as it is kept: when the header named an encoding and the page itself says
// another or none, the encoding goes in front of it (a declaration, or a byte-order mark
// for UTF-16 and UTF-32), so that the copy reads as it was sent. Fails for an encoding
// the program cannot read.
plataforma::Resultado ConCodificacion(const std::string& cuerpo, const std::string& codificacion,
                                      std::string& guardada);

// The bytes of the local copy: a regular file of at most kMayorCopia bytes, read
// without waiting on anything else; `falta` when there is none.
plataforma::Resultado LeePaginaLocal(const std::string& ruta, QByteArray& bytes, bool& falta);

// The page's text: the encoding its byte-order mark or its declaration gives, UTF-8 for
// none or one the program cannot read.
QString Decodifica(const QByteArray& bytes);

// A link that may go to the desktop: http and https with a host, mailto without
// parameters other than subject, body, cc and bcc. The reason when not.
plataforma::Resultado EnlaceAdmitido(const QUrl& destino);

// The pictures of one page: the files of its folder (canonical, symbolic links followed
// and checked), regular and bounded, decoded within the page's pixel budget.
class ImagenesPagina {
 public:
  // PROHIBIDA: a local file outside the folder, or one that is not a regular file of
  // bounded size; NO_MOSTRADA: anything else not shown (missing, not a picture, too
  // large a picture, an address of elsewhere).
  enum class Clase { CARGADA, NO_MOSTRADA, PROHIBIDA };
  // `carpeta`: the page's folder as the file system names it.
  void Empieza(const std::string& carpeta);
  // The picture an address names, resolved already against the page's folder; an empty
  // image when it is not shown, with its class. With `leer` false the file is only
  // judged (a style sheet, which the page never takes).
  QImage Carga(const QUrl& direccion, Clase& clase, bool leer = true);
  // Addresses that named a local file outside the folder, or one that is not a regular
  // file of bounded size, since Empieza.
  const std::vector<std::string>& Prohibidas() const { return prohibidas_; }

 private:
  std::string carpeta_;
  long long pixeles_ = 0;
  std::vector<std::string> prohibidas_;
};

}  // namespace pagina_inicio
