// One answer of a web host, asked with GET through libcurl: the name looked up, the
// connection made (the addresses of a name raced, IPv6 and IPv4, each with its share of
// the wait), TLS spoken and checked, the proxy taken from the environment and the
// answer's framing read, all by libcurl, within one deadline for the whole exchange.
// What is kept of the answer is bounded here, in libcurl's header and write callbacks.
// It blocks: the window runs it on a thread of its own.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "os/resultado.h"

namespace plataforma::red {

// A size as messages say it, in whole KB rounded up.
inline std::string Kb(unsigned long long bytes) { return std::to_string((bytes + 1023) / 1024) + " KB"; }

// What a host sent, cut for a message: printable ASCII only, at most `mayor` characters
// (a path of the machine is given more room).
inline std::string Muestra(std::string_view s, size_t mayor = 80) {
  std::string r;
  for (const char c : s.substr(0, mayor)) r += (c >= 0x20 && c < 0x7F) ? c : '?';
  return s.size() > mayor ? r + "..." : r;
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
  // The bytes of all the answers' headers together (interim answers, redirections and the
  // proxy's requests for a password included), and of the body kept.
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
  // Where the exchange is, for whoever waits on it from another thread (nullptr: nobody).
  std::atomic<int>* etapa = nullptr;
};

// Where an exchange is: reading the certificates of trust (those the environment names,
// or the system's while the host's certificate is checked against them), talking to the
// host (or its proxy), or reading the page once its header is in.
enum Etapa : int { PREPARA, CERTIFICADOS, CONEXION, PAGINA };

// Why there is no answer, as the user is told: the host or its proxy could not be
// reached in time; the host's certificate is not trusted; the proxy asks for a password
// (or refused the one given); the host answered something that cannot be taken; the host
// answered but refuses the secure connection the program speaks (it asks for a client
// certificate, or speaks only a TLS older than 1.2); the proxy opened its tunnel with a
// page of its own (a captive portal); a setting of the machine is wrong (a proxy variable
// that is not an address, a certificate variable naming what cannot be read).
enum class Falta { NINGUNA, SIN_CONEXION, CERTIFICADO, PROXY_CLAVE, RESPUESTA, TLS, PORTAL, AJUSTES };

// Asks `pedido.url`. The proxy is the one the environment names as curl reads it
// ("http_proxy" for http, "https_proxy" or "HTTPS_PROXY" for https, "all_proxy" or
// "ALL_PROXY" for either, "no_proxy" or "NO_PROXY" for the hosts asked directly, matched
// by libcurl itself; never "HTTP_PROXY"); a proxy variable whose user part holds '@', '#',
// '/' or '?' as they are is refused before libcurl sees it, whatever no_proxy says;
// certificates are checked against the system's store, the file
// SSL_CERT_FILE names in place of the system's bundle and the folder SSL_CERT_DIR names
// in place of the system's folder. When it ends, successful or not, no connection is
// left open (a name lookup that never ends is left to itself). Any status is an answer;
// a failure gives the whole reason (Windows-1252) and `falta`. The proxy's password is
// given to libcurl in the proxy variable; the proxy's way of asking for it (Basic,
// Digest, NTLM, Negotiate where libcurl has it) is agreed by libcurl, for http hosts and
// https tunnels alike; a proxy whose next request for a password offers ways not yet
// tried is asked again in those (a few times at most), and one that answers NTLM's
// message with the password on a connection other than its greeting's (it closed that
// one) is told as cutting NTLM at once. No reason holds a user or password, whatever libcurl says. What
// the answer's framing says is read by the rules of HTTP/1.1 (RFC 9112), whatever
// libcurl takes: two different lengths, or a length or transfer coding folded onto a
// second line, are refused.
Resultado Descarga(const Pedido& pedido, Respuesta& respuesta, Falta& falta);

// Why an exchange has not ended `espera_ms` after it began, when libcurl itself is held
// where its deadline does not reach (a file of certificates that never opens, a share
// that does not answer): from where it is, `etapa`.
Resultado SinTerminar(int etapa, int espera_ms, Falta& falta);

// The user part of a proxy variable's value ("user:password" of
// "scheme://user:password@host:port"), found by its place: before the last '@' that
// stands before the proxy's host, unless what stands before that '@' reads as a host and
// port followed by a path or a query ("http://10.0.0.1:3128/?u=a@b", "http://proxy/@"),
// where curl reads the '@' as theirs. Nothing when there is none.
std::optional<std::string_view> UsuarioDelProxy(std::string_view valor);

// The text with every user and password hidden, each where it stands: the user part of
// each proxy variable where it is written before an '@' (as written or with its escapes
// undone), and the part before '@' of any address written "scheme://user@host". No other
// word of the text is touched.
std::string SinCredenciales(std::string_view texto);

}  // namespace plataforma::red
