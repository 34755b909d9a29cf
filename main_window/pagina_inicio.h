// What the start page takes from outside, and the bounds it is held to: the host's
// answer (asked over Qt's sockets by the program's own HTTP reader, within one hard
// deadline whatever the host sends), the page's structure (size, elements, nesting: the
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

// The largest page shown or kept.
constexpr size_t kMayorPagina = 256 * 1024;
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
// The most bytes of the answers' headers (interim answers included) and of one chunk's
// size line.
constexpr size_t kMayorCabecera = 64 * 1024;
constexpr size_t kMayorLineaTrozo = 1024;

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
// proxy asks for a password; the host answered something that is not the page.
enum class Motivo { SIN_CONEXION, CERTIFICADO, PROXY_CLAVE, NO_ES_LA_PAGINA };

// The sentence the user reads for each (Windows-1252).
std::string FraseDe(Motivo motivo);

// The proxy an address is asked through, as the environment names it, with the
// conventions of curl and the desktop's tools: "http_proxy" or "HTTP_PROXY" for http,
// "https_proxy" or "HTTPS_PROXY" for https, "all_proxy" or "ALL_PROXY" for either when
// the first is not set; a value with or without "http://", "socks5://" or "socks5h://"
// in front, "user:password@" and ":port" optional (1080 when not given). "no_proxy" or
// "NO_PROXY" lists, by commas or blanks, the hosts asked directly: "*" all of them, a name
// that host and every one under it (a dot in front or not), an address or a network
// ("10.0.0.0/8") the addresses within it.
struct Proxy {
  enum Clase { NINGUNO, HTTP, SOCKS5, SOCKS5H };
  Clase clase = NINGUNO;
  std::string host;
  quint16 puerto = 1080;
  std::string usuario, clave;
  std::string variable;  // where it was named
};
// `entorno` gives a variable's value (nullptr when not set). A variable that is set but
// cannot be used (another kind of proxy, a value that is not an address) adds a line to
// `avisos` and the address is asked without it.
Proxy ProxyPara(const QUrl& url, const std::function<const char*(const char*)>& entorno,
                std::vector<std::string>& avisos);

// Asks `url` (http or https, a host and port) for its page with GET, through the proxy
// ProxyPara names, all of it within `espera_ms` whatever the host does (when it ends,
// successful or not, nothing is left open or reading): an answer with status 200 (after
// any interim answers), an HTML content type, no content coding and a body of at most
// kMayorPagina bytes, its header of at most kMayorCabecera. A redirection is followed
// only within the same scheme, host and port, kMasRedirecciones at most; an https host's
// certificate is checked as the system's TLS library checks it. The host's name is
// looked up where a lookup that never ends holds nothing. `pulso` is called while
// waiting. On failure the whole reason (Windows-1252) and `motivo`; lines about proxy
// variables not used go to the output panel.
plataforma::Resultado Descarga(const QUrl& url, int espera_ms, PaginaWeb& pagina, Motivo& motivo,
                               const std::function<void()>& pulso = {});

// The page as it is kept: when the header named an encoding and the page itself says
// another or none, the encoding goes in front of it (a declaration, or a byte-order mark
// for UTF-16 and UTF-32), so that the copy reads as it was sent. Fails for an encoding
// the program cannot read.
plataforma::Resultado ConCodificacion(const std::string& cuerpo, const std::string& codificacion,
                                      std::string& guardada);

// The bytes of the local copy: a regular file of at most kMayorPagina bytes, read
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
