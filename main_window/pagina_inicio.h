// What the start page takes from outside, and the bounds it is held to: the host's
// answer (asked through Qt's network client, within one hard deadline whatever the host
// sends), the page's structure (size, elements, nesting: the text browser's layout grows
// faster than the page), the pictures it shows (regular files of bounded size in the
// page's own folder) and the links that may leave for the desktop.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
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

// Asks `url` (http or https, a host and port) for its page with GET, through the proxy the
// system names for it, all of it within `espera_ms` whatever the host does: an answer
// with status 200, an HTML content type, no content coding and a body of at most
// kMayorPagina bytes (an answer that says or sends more is cut off). A redirection is
// followed only within the same scheme, host and port, kMasRedirecciones at most; an
// https host's certificate is checked as the system's TLS library checks it. `pulso` is
// called while waiting. On failure the reason (Windows-1252).
plataforma::Resultado Descarga(const QUrl& url, int espera_ms, PaginaWeb& pagina,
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
