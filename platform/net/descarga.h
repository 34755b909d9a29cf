// One answer of a web host, asked with GET through libcurl: the name looked up, the
// connection made (the addresses of a name raced, IPv6 and IPv4, each with its share of
// the wait), TLS spoken and checked, the proxy taken from the environment and the
// answer's framing read, all by libcurl, within one deadline for the whole exchange.
// What is kept of the answer is bounded here, in libcurl's header and write callbacks.
// It blocks: the window runs it on a thread of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "os/resultado.h"

namespace plataforma::red {

// A size as messages say it, in whole KB rounded up.
inline std::string Kb(unsigned long long bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

// What a host sent, cut for a message: printable ASCII only, at most 80 characters.
inline std::string Muestra(std::string_view s) {
  std::string r;
  for (const char c : s.substr(0, 80)) r += (c >= 0x20 && c < 0x7F) ? c : '?';
  return s.size() > 80 ? r + "..." : r;
}

// An answer of the host: the status of the last one (after interim answers and
// redirections), its header fields (names in lower case, in the order sent), the
// length its header announced (-1 for none) and its body, kept only for status 200.
struct Respuesta {
  int estado = 0;
  std::string linea_estado;
  std::vector<std::pair<std::string, std::string>> cabeceras;
  long long largo = -1;
  std::string cuerpo;
  std::string direccion;  // where the answer came from
  // A field's value; one given twice holds both, joined by ", ".
  std::string Cabecera(const std::string& nombre) const;
};

struct Pedido {
  std::string url;  // http or https
  // The whole exchange, every redirection included, in milliseconds.
  int espera_ms = 3000;
  // The bytes of all the answers' headers (interim answers and redirections included),
  // and of the body kept.
  size_t mayor_cabecera = 64 * 1024;
  size_t mayor_cuerpo = 256 * 1024;
  // Redirections followed, each only within the same scheme, host and port.
  int mas_redirecciones = 5;
  // Request fields added ("Accept: text/html").
  std::vector<std::string> campos;
  // Addresses given to names instead of looking them up, as "name:port:address[,address]"
  // (an IPv6 address in brackets).
  std::vector<std::string> direcciones;
  // Judges a header with status 200 once it is all in: a failure stops the answer there,
  // with that reason.
  std::function<Resultado(const Respuesta&)> revisa_cabecera;
};

// Why there is no answer, as the user is told: the host or its proxy could not be
// reached in time; the host's certificate is not trusted; the proxy asks for a password;
// the host answered something that cannot be taken.
enum class Falta { NINGUNA, SIN_CONEXION, CERTIFICADO, PROXY_CLAVE, RESPUESTA };

// Asks `pedido.url`. The proxy is the one the environment names as curl reads it
// ("http_proxy" for http, "https_proxy" or "HTTPS_PROXY" for https, "all_proxy" or
// "ALL_PROXY" for either, "no_proxy" or "NO_PROXY" for the hosts asked directly; never
// "HTTP_PROXY"); certificates are checked against the system's store, the file
// SSL_CERT_FILE names in place of the system's bundle and the folder SSL_CERT_DIR names
// in place of the system's folder. When it ends, successful or not, no connection is
// left open (a name lookup that never ends is left to itself). Any status is an answer;
// a failure gives the whole reason (Windows-1252) and `falta`.
Resultado Descarga(const Pedido& pedido, Respuesta& respuesta, Falta& falta);

}  // namespace plataforma::red
