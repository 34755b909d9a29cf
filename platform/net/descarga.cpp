#include "net/descarga.h"

#include "os/texto.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace plataforma::red {

namespace {

using plataforma::Minusculas;
using plataforma::Recorta;

// The status of a status line ("HTTP/1.1 200 OK", "HTTP/2 200"): 0 when it is not one.
int EstadoDe(const std::string& linea) {
  if (linea.compare(0, 5, "HTTP/") != 0) return 0;
  size_t i = 5;
  while (i < linea.size() && (std::isdigit(static_cast<unsigned char>(linea[i])) || linea[i] == '.')) ++i;
  if (i == 5 || i + 4 > linea.size() || linea[i] != ' ') return 0;
  const std::string_view cifras = std::string_view(linea).substr(i + 1, 3);
  if (!std::all_of(cifras.begin(), cifras.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  if (i + 4 < linea.size() && linea[i + 4] != ' ') return 0;
  return std::stoi(std::string(cifras));
}

// What one request takes of its answer, between libcurl's callbacks.
struct Intercambio {
  const Pedido& pedido;
  Respuesta& r;
  CURL* curl;
  size_t& cabeceras;                  // header bytes of the whole exchange so far
  bool nueva = true;                  // a status line comes next
  bool terminada = false;             // the last header is in: what follows is the body and its trailer
  bool sin_cuerpo = false;            // stopped on purpose: the body of that status is not kept
  bool tras_clave = false;            // the proxy asked for a password: libcurl may ask again
  size_t descartado = 0;              // bytes of the body of that request read past
  std::vector<std::string> plegados;  // fields of this answer folded onto more than one line
  std::optional<Resultado> corte;     // why the answer was stopped here
  // What the last request sent said to the proxy, as libcurl wrote it: whether it asked
  // for a tunnel (what comes in next is the proxy's answer to it), the way of its
  // Proxy-Authorization ("" for none) and whether that carried the user's credentials
  // (an NTLM greeting does not: only its last message holds the password).
  bool en_tunel = false;
  std::string esquema_dado;
  bool credenciales_dadas = false;
  bool saludo_ntlm = false;  // an NTLM greeting was sent, in any request of this one
  // The proxy's last answer to a tunnel request: its status line and where it sends.
  std::string tunel_linea, tunel_ubicacion;
  // The ways of giving a password that the proxy's request for one names (CURLAUTH_*
  // bits): those of the answer being read, and those of its last request for one.
  long ofrece_ahora = 0;
  long ofrece = 0;
  // NTLM holds only on one connection: the connections opened so far (counted as libcurl
  // opens them), that of the greeting, whether the message with the password went on
  // another (the proxy closed the one of the greeting), and whether the proxy's request
  // for a password answered it there (the exchange is cut then: nothing more can come).
  const int* conexiones = nullptr;
  int conexion_saludo = -1;
  bool ntlm_reabierto = false;
  bool ntlm_cortado = false;
};

// The ways of giving a password a Proxy-Authenticate field names (one challenge or several
// separated by commas; the parameters of one, "realm=...", are not ways).
long FormasOfrecidas(std::string_view valor) {
  long formas = 0;
  for (size_t desde = 0; desde < valor.size();) {
    const size_t coma = std::min(valor.find(',', desde), valor.size());
    const std::string pieza = Recorta(valor.substr(desde, coma - desde));
    const std::string nombre = Minusculas(pieza.substr(0, std::min(pieza.find(' '), pieza.size())));
    desde = coma + 1;
    if (nombre.find('=') != std::string::npos) continue;
    for (const auto& [bit, dicho] :
         {std::pair{CURLAUTH_NEGOTIATE, "negotiate"}, std::pair{CURLAUTH_NTLM, "ntlm"},
          std::pair{CURLAUTH_DIGEST, "digest"}, std::pair{CURLAUTH_BASIC, "basic"},
          std::pair{CURLAUTH_BEARER, "bearer"}})
      if (nombre == dicho) formas |= static_cast<long>(bit);
  }
  return formas;
}

// At the end of the header of a request for a password (`estado` 407): the ways it named
// are the proxy's offer now; it answers the NTLM message with the password sent on a
// connection other than its greeting's, NTLM is cut (false: the exchange stops here).
bool FinDePeticionDeClave(Intercambio& x) {
  x.ofrece = x.ofrece_ahora;
  if (!x.ntlm_reabierto) return true;
  x.ntlm_cortado = true;
  return false;
}

// What HTTP/1.1 refuses of an answer's framing where libcurl goes on: lengths that differ
// (RFC 9112, 6.3: the same length given twice is one), and a length or a transfer coding
// folded onto another line (5.2: one line once joined, which libcurl reads otherwise).
Resultado RevisaMarco(const Respuesta& r, const std::vector<std::string>& plegados) {
  for (const auto& [campo, nombre] :
       {std::pair{"content-length", "Content-Length"}, std::pair{"transfer-encoding", "Transfer-Encoding"}})
    if (std::find(plegados.begin(), plegados.end(), campo) != plegados.end())
      return Resultado::Fallo(std::string("la respuesta parte su campo ") + nombre + " en dos l\xEDneas (" +
                              Muestra(r.Cabecera(campo)) + ")");
  // Codings other than chunked would reach the page undone (libcurl undoes none asked).
  const std::string codificaciones = r.Cabecera("transfer-encoding");
  for (size_t desde = 0; desde < codificaciones.size();) {
    const size_t coma = std::min(codificaciones.find(',', desde), codificaciones.size());
    const std::string una = Minusculas(Recorta(std::string_view(codificaciones).substr(desde, coma - desde)));
    if (!una.empty() && una != "chunked" && una != "identity")
      return Resultado::Fallo("la respuesta viene en una codificaci\xF3n de transferencia que no se lee (" +
                              Muestra(codificaciones) + ")");
    desde = coma + 1;
  }
  const std::string largos = r.Cabecera("content-length");
  std::string primero;
  for (size_t desde = 0; desde <= largos.size();) {
    const size_t coma = std::min(largos.find(',', desde), largos.size());
    const std::string uno = Recorta(std::string_view(largos).substr(desde, coma - desde));
    if (desde == 0) primero = uno;
    if (uno != primero)
      return Resultado::Fallo("la respuesta da dos longitudes distintas (" + Muestra(largos) + ")");
    desde = coma + 1;
  }
  return Resultado::Bien();
}

size_t Cabecera(char* datos, size_t tam, size_t n, void* puntero) {
  Intercambio& x = *static_cast<Intercambio*>(puntero);
  const size_t largo = tam * n;
  x.cabeceras += largo;
  if (x.cabeceras > x.pedido.mayor_cabecera) {
    x.corte = Resultado::Fallo("las cabeceras de las respuestas pasan de " + Kb(x.pedido.mayor_cabecera) +
                               " (respuestas intermedias y redirecciones incluidas)");
    return 0;
  }
  if (x.terminada) return largo;  // a trailer of the body
  Respuesta& r = x.r;
  const std::string linea = Recorta(std::string_view(datos, largo));
  if (x.en_tunel) {  // the proxy's answer to the tunnel request: judged by libcurl
    if (EstadoDe(linea) != 0) {
      x.tunel_linea = linea;
      x.tunel_ubicacion.clear();
      x.ofrece_ahora = 0;
    } else if (Minusculas(linea.substr(0, 9)) == "location:") {
      x.tunel_ubicacion = Recorta(std::string_view(linea).substr(9));
    } else if (Minusculas(linea.substr(0, 19)) == "proxy-authenticate:") {
      x.ofrece_ahora |= FormasOfrecidas(std::string_view(linea).substr(19));
    } else if (linea.empty() && EstadoDe(x.tunel_linea) == 407 && !FinDePeticionDeClave(x)) {
      return 0;
    }
    return largo;
  }
  if (x.nueva) {
    // After the proxy's request for a password, what is not a status line is its trailer.
    if (x.tras_clave && EstadoDe(linea) == 0) return largo;
    x.nueva = false;
    x.tras_clave = false;
    x.plegados.clear();
    r.linea_estado = linea;
    r.cabeceras.clear();
    x.ofrece_ahora = 0;
    r.estado = EstadoDe(linea);
    if (r.estado == 0) {
      x.corte = Resultado::Fallo("la respuesta no es HTTP (" + Muestra(linea) + ")");
      return 0;
    }
    return largo;
  }
  if (!linea.empty()) {
    if (datos[0] == ' ' || datos[0] == '\t') {  // a folded line goes on the last
      if (r.cabeceras.empty()) {                // nothing to go on (RFC 9112, 2.2)
        x.corte = Resultado::Fallo("la cabecera de la respuesta empieza con una l\xEDnea sangrada (" +
                                   Muestra(linea) + ")");
        return 0;
      }
      std::string& valor = r.cabeceras.back().second;
      valor += (valor.empty() ? "" : " ") + linea;
      x.plegados.push_back(r.cabeceras.back().first);
    } else if (const size_t dos = linea.find(':'); dos != std::string::npos) {
      r.cabeceras.emplace_back(Minusculas(Recorta(std::string_view(linea).substr(0, dos))),
                               Recorta(std::string_view(linea).substr(dos + 1)));
      if (r.cabeceras.back().first == "proxy-authenticate")
        x.ofrece_ahora |= FormasOfrecidas(r.cabeceras.back().second);
    }
    return largo;
  }
  // The header's end. Interim answers (RFC 9110, 15.2) come before the answer.
  x.nueva = true;
  if (r.estado >= 100 && r.estado < 200) return largo;
  curl_off_t anunciado = -1;
  if (curl_easy_getinfo(x.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado) == CURLE_OK)
    r.largo = anunciado;
  if (Resultado enmarcada = RevisaMarco(r, x.plegados); !enmarcada) {
    x.corte = std::move(enmarcada);
    return 0;
  }
  if (r.estado == 407) {  // libcurl may answer it with the password, on this handle
    if (!FinDePeticionDeClave(x)) return 0;
    x.tras_clave = true;
    return largo;
  }
  x.terminada = true;
  if (r.estado == 200 && x.pedido.etapa) x.pedido.etapa->store(PAGINA);
  if (r.estado == 200 && x.pedido.revisa_cabecera) {
    if (Resultado revisada = x.pedido.revisa_cabecera(r); !revisada) {
      x.corte = std::move(revisada);
      return 0;
    }
  }
  return largo;
}

size_t Cuerpo(char* datos, size_t tam, size_t n, void* puntero) {
  Intercambio& x = *static_cast<Intercambio*>(puntero);
  const size_t largo = tam * n;
  if (x.r.estado != 200) {  // the caller's to judge by its status: its body is not wanted
    // That of a request for a password is read past (within the bound), so that libcurl
    // can ask again on the same connection, as NTLM needs.
    if (x.tras_clave && x.descartado + largo <= x.pedido.mayor_cuerpo) {
      x.descartado += largo;
      return largo;
    }
    x.sin_cuerpo = true;
    return 0;
  }
  if (x.r.cuerpo.size() + largo > x.pedido.mayor_cuerpo) {
    x.corte =
        Resultado::Fallo("la p\xE1gina es demasiado grande (m\xE1s de " + Kb(x.pedido.mayor_cuerpo) + ")");
    return 0;
  }
  x.r.cuerpo.append(datos, largo);
  return largo;
}

// The type of an NTLM message in base64 (1 the greeting, 2 the proxy's challenge, 3 the
// answer that holds the password); 0 when it is not one.
int TipoNtlm(std::string_view base64) {
  static const std::string_view letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned int acumulado = 0;
  int bits = 0;
  for (const char c : base64.substr(0, 16)) {
    const size_t v = letras.find(c);
    if (v == std::string_view::npos) break;
    acumulado = (acumulado << 6) | static_cast<unsigned int>(v);
    if ((bits += 6) >= 8) {
      bits -= 8;
      bytes += static_cast<char>((acumulado >> bits) & 0xFF);
    }
  }
  if (bytes.size() < 9 || bytes.compare(0, 8, std::string("NTLMSSP\0", 8)) != 0) return 0;
  return static_cast<unsigned char>(bytes[8]);
}

// What libcurl sends, read from its trace (the request's header, whole): whether it asks
// the proxy for a tunnel, and how it answers the proxy's request for a password.
int Vigila(CURL*, curl_infotype tipo, char* datos, size_t tam, void* puntero) {
  if (tipo != CURLINFO_HEADER_OUT) return 0;
  Intercambio& x = *static_cast<Intercambio*>(puntero);
  const std::string pedido(datos, tam);
  x.en_tunel = pedido.compare(0, 8, "CONNECT ") == 0;
  x.esquema_dado.clear();
  x.credenciales_dadas = false;
  x.ntlm_reabierto = false;
  const std::string campo = "\r\nproxy-authorization:";
  const size_t p = Minusculas(pedido).find(campo);
  if (p == std::string::npos) return 0;
  const size_t desde = p + campo.size();
  const std::string valor =
      Recorta(std::string_view(pedido).substr(desde, pedido.find("\r\n", desde) - desde));
  const size_t blanco = std::min(valor.find(' '), valor.size());
  x.esquema_dado = valor.substr(0, blanco);
  if (Minusculas(x.esquema_dado) == "ntlm") {
    const int ntlm = TipoNtlm(Recorta(std::string_view(valor).substr(blanco)));
    x.credenciales_dadas = ntlm == 3;
    const int conexion = x.conexiones ? *x.conexiones : 0;
    if (ntlm == 1) {
      x.saludo_ntlm = true;
      x.conexion_saludo = conexion;
    }
    x.ntlm_reabierto = ntlm == 3 && x.conexion_saludo >= 0 && conexion != x.conexion_saludo;
  } else {
    x.credenciales_dadas = true;
  }
  return 0;
}

struct Libera {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// The parts of an address that say which server it is: scheme, host and port (the
// scheme's own when not written).
struct Origen {
  std::string esquema, host, puerto;
  bool operator==(const Origen&) const = default;
};

bool Parte(CURLU* u, CURLUPart parte, std::string& valor, unsigned int banderas = 0) {
  char* texto = nullptr;
  if (curl_url_get(u, parte, &texto, banderas) != CURLUE_OK) return false;
  valor = texto;
  curl_free(texto);
  return true;
}

Origen OrigenDe(CURLU* u) {
  Origen o;
  Parte(u, CURLUPART_SCHEME, o.esquema);
  Parte(u, CURLUPART_HOST, o.host);
  Parte(u, CURLUPART_PORT, o.puerto, CURLU_DEFAULT_PORT);
  o.esquema = Minusculas(o.esquema);
  o.host = Minusculas(o.host);
  return o;
}

const char* Entorno(const char* nombre) {
  const char* v = std::getenv(nombre);
  return v && *v ? v : nullptr;
}

// The variable that names the proxy of an address, as libcurl reads them; nullptr for none.
const char* VariableDelProxy(const std::string& url) {
  static const char* const de_https[] = {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", nullptr};
  static const char* const de_http[] = {"http_proxy", "all_proxy", "ALL_PROXY", nullptr};
  for (const char* const* nombre = Minusculas(url.substr(0, 8)) == "https://" ? de_https : de_http; *nombre;
       ++nombre)
    if (Entorno(*nombre)) return *nombre;
  return nullptr;
}

// Whether `s` reads as a host with its port or without ("proxy.oficina", "10.0.0.1:3128",
// "[::1]:8080"), as what stands before a proxy address's path or query.
bool EsHostYPuerto(std::string_view s) {
  std::string_view puerto;
  if (!s.empty() && s.front() == '[') {
    const size_t cierra = s.find(']');
    if (cierra == std::string_view::npos || cierra < 2) return false;
    puerto = s.substr(cierra + 1);
    if (!puerto.empty() && puerto.front() != ':') return false;
  } else {
    const size_t dos = s.find(':');
    const std::string_view host = s.substr(0, dos);
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
          return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
        }))
      return false;
    if (dos != std::string_view::npos) puerto = s.substr(dos);
  }
  if (puerto.empty()) return true;
  puerto.remove_prefix(1);
  return !puerto.empty() && puerto.size() <= 5 &&
         std::all_of(puerto.begin(), puerto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::string_view> UsuarioDelProxy(std::string_view valor) {
  std::string_view v = valor;
  if (const size_t esquema = v.find("://"); esquema != std::string_view::npos) v.remove_prefix(esquema + 3);
  const size_t arroba = v.rfind('@');
  if (arroba == std::string_view::npos) return std::nullopt;
  // What follows the '@' is the proxy's host: up to its path, neither empty nor a query or
  // a fragment.
  const std::string_view tras = v.substr(arroba + 1, v.find('/', arroba + 1) - (arroba + 1));
  if (tras.empty() || tras.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  const std::string_view usuario = v.substr(0, arroba);
  // A host and port followed by a path or a query: the '@' is theirs, as curl reads it
  // ("127.0.0.1:8080/?u=a@b").
  if (const size_t corte = usuario.find_first_of("/?");
      corte != std::string_view::npos && EsHostYPuerto(usuario.substr(0, corte)))
    return std::nullopt;
  return usuario;
}

namespace {

// Whether the proxy variable gives a user (and a password).
bool ProxyConUsuario(const char* variable) {
  const char* valor = variable ? Entorno(variable) : nullptr;
  return valor && UsuarioDelProxy(valor).has_value();
}

// The certificates of trust the environment names in place of the system's, as the
// reasons say them ("" for none).
std::string CertificadosNombrados() {
  std::string dichos;
  for (const char* nombre : {"SSL_CERT_FILE", "SSL_CERT_DIR"})
    if (const char* ruta = Entorno(nombre))
      dichos += (dichos.empty() ? "" : " y ") + std::string(nombre) + " (" +
                Muestra(SinCredenciales(ruta), 1024) + ")";
  return dichos;
}

// The ways of asking for a password that libcurl reports, by name.
std::string Esquemas(long bits) {
  std::string nombres;
  for (const auto& [bit, nombre] : {std::pair{CURLAUTH_NEGOTIATE, "Negotiate"},
                                    std::pair{CURLAUTH_NTLM, "NTLM"}, std::pair{CURLAUTH_DIGEST, "Digest"},
                                    std::pair{CURLAUTH_BASIC, "Basic"}, std::pair{CURLAUTH_BEARER, "Bearer"}})
    if (bits & static_cast<long>(bit)) nombres += (nombres.empty() ? "" : ", ") + std::string(nombre);
  return nombres;
}

// Whether libcurl has a way of answering the proxy.
bool LibcurlTiene(long esquema) {
  const curl_version_info_data* v = curl_version_info(CURLVERSION_NOW);
  if (esquema == static_cast<long>(CURLAUTH_NEGOTIATE)) return v && (v->features & CURL_VERSION_SPNEGO);
  if (esquema == static_cast<long>(CURLAUTH_NTLM)) return v && (v->features & CURL_VERSION_NTLM);
  return esquema == static_cast<long>(CURLAUTH_DIGEST) || esquema == static_cast<long>(CURLAUTH_BASIC);
}

// The ways the user's password is given in: NTLM, Digest and Basic, as libcurl has them.
long EsquemasConClave() {
  long esquemas = 0;
  for (const long bit : {static_cast<long>(CURLAUTH_NTLM), static_cast<long>(CURLAUTH_DIGEST),
                         static_cast<long>(CURLAUTH_BASIC)})
    if (LibcurlTiene(bit)) esquemas |= bit;
  return esquemas;
}

// Why the proxy's request for a password (`dicho`: its status line) was the last word,
// from what the last request gave it: credentials it refused (and in which way), a
// greeting of NTLM it cut before the password could be given, or nothing, since none was
// written in the variable, or the proxy asks only in ways the program cannot answer with
// it (Negotiate without a Kerberos ticket on this machine, or a way libcurl does not know).
std::string ProxyPideClave(CURL* curl, const std::string& url, const std::string& dicho,
                           const Intercambio& x) {
  long ofrecidos = x.ofrece;
  if (!ofrecidos) curl_easy_getinfo(curl, CURLINFO_PROXYAUTH_AVAIL, &ofrecidos);
  const char* variable = VariableDelProxy(url);
  const std::string en_variable = std::string("la variable ") + (variable ? variable : "del proxy");
  std::string motivo =
      "el proxy pide una contrase\xF1"
      "a (" +
      dicho + ")";
  const std::string ofrece = ofrecidos ? " (ofrece " + Esquemas(ofrecidos) + ")" : std::string();
  if (x.ntlm_cortado)  // over a tunnel libcurl sends the password on a new connection
    return motivo +
           " y cierra la conexi\xF3n en medio del saludo de NTLM: la contrase\xF1"
           "a llega por otra conexi\xF3n, donde NTLM no vale, as\xED que no se sabe si es la buena; el proxy "
           "no deja terminar NTLM";
  if (!x.esquema_dado.empty() && x.credenciales_dadas) {
    if (Minusculas(x.esquema_dado) == "negotiate")
      return motivo + " y no acepta la identificaci\xF3n de Kerberos dada por Negotiate";
    return motivo +
           " y no acepta el usuario y la contrase\xF1"
           "a dados por " +
           x.esquema_dado;
  }
  if (x.saludo_ntlm)
    return motivo +
           " y cierra la conexi\xF3n en medio del saludo de NTLM, antes de que la contrase\xF1"
           "a se pueda dar: el proxy no deja terminar NTLM" +
           ofrece;
  if (!ProxyConUsuario(variable)) {
    if (!(ofrecidos & (EsquemasConClave() | static_cast<long>(CURLAUTH_NEGOTIATE))))
      return motivo + ", de una forma que el programa no sabe dar" + ofrece;
    return motivo + " por " + Esquemas(ofrecidos) +
           ": el usuario y la contrase\xF1"
           "a se escriben en " +
           en_variable;
  }
  if ((ofrecidos & static_cast<long>(CURLAUTH_NEGOTIATE)) && !(ofrecidos & EsquemasConClave()))
    return motivo +
           " solo por Negotiate (Kerberos), y este equipo no tiene una identificaci\xF3n de Kerberos "
           "v\xE1lida "
           "(kinit): el usuario y la contrase\xF1"
           "a de " +
           en_variable + " no se dan por Negotiate";
  return motivo +
         ", de una forma que el programa no sabe dar con el usuario y la contrase\xF1"
         "a" +
         ofrece;
}

// What TLS told of the exchange: the host's closing alert (over https an answer whose
// end is where the host closes is whole only then, RFC 9112, 9.8, and libcurl takes a
// bare close as the end as well), the host's request for a client certificate, and when
// the certificates of trust are being read.
struct VigiaTls {
  bool avisado = false;
  bool certificado_pedido = false;
  std::atomic<int>* etapa = nullptr;
  int conexiones = 0;  // sockets libcurl has opened in the whole exchange
};

// A socket libcurl opens, counted (so that a connection opened again shows).
curl_socket_t AbreSocket(void* puntero, curlsocktype, curl_sockaddr* direccion) {
  ++static_cast<VigiaTls*>(puntero)->conexiones;
  return ::socket(direccion->family, direccion->socktype | SOCK_CLOEXEC, direccion->protocol);
}

VigiaTls* VigiaDe(const SSL* ssl) {
  return static_cast<VigiaTls*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)));
}

void VigilaAvisos(const SSL* ssl, int donde, int valor) {
  VigiaTls* vigia = VigiaDe(ssl);
  if (!vigia) return;
  if ((donde & SSL_CB_READ_ALERT) == SSL_CB_READ_ALERT && (valor & 0xFF) == SSL3_AD_CLOSE_NOTIFY)
    vigia->avisado = true;
}

// The host asks for a client certificate: the program has none to give.
int PideCertificado(SSL* ssl, X509**, EVP_PKEY**) {
  if (VigiaTls* vigia = VigiaDe(ssl)) vigia->certificado_pedido = true;
  return 0;
}

// The host's certificate checked against those of trust, which are read from their files
// (a folder's only now, one by one): where the exchange is while it lasts.
int Verifica(X509_STORE_CTX* almacen, void* puntero) {
  auto* vigia = static_cast<VigiaTls*>(puntero);
  if (vigia->etapa) vigia->etapa->store(CERTIFICADOS);
  const int bien = X509_verify_cert(almacen);
  if (vigia->etapa) vigia->etapa->store(CONEXION);
  return bien;
}

CURLcode PreparaTls(CURL*, void* contexto, void* vigia) {
  SSL_CTX_set_app_data(static_cast<SSL_CTX*>(contexto), vigia);
  SSL_CTX_set_info_callback(static_cast<SSL_CTX*>(contexto), VigilaAvisos);
  SSL_CTX_set_client_cert_cb(static_cast<SSL_CTX*>(contexto), PideCertificado);
  SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(contexto), Verifica, vigia);
  return CURLE_OK;
}

// Whether libcurl's words hold one of the phrases (in any case).
bool Dice(const std::string& dicho, std::initializer_list<const char*> frases) {
  const std::string d = Minusculas(dicho);
  return std::any_of(frases.begin(), frases.end(),
                     [&d](const char* f) { return d.find(f) != std::string::npos; });
}

// Why libcurl gave up, in the user's kind of failure and the whole reason.
Falta Clasifica(CURLcode codigo, CURL* curl, const Intercambio& x, const VigiaTls& vigia,
                const std::string& url, const std::string& dicho, int espera_ms, std::string& motivo) {
  long tunel = 0;
  curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &tunel);
  const bool respondio = !x.r.linea_estado.empty();
  motivo = dicho;
  if (vigia.certificado_pedido && codigo != CURLE_OPERATION_TIMEDOUT) {
    motivo = "el servidor pide un certificado de cliente, que el programa no tiene (" + dicho + ")";
    return Falta::TLS;
  }
  switch (codigo) {
    case CURLE_OPERATION_TIMEDOUT:
      if (x.terminada && x.r.estado == 200) {  // the header is in: the page stopped half-way
        motivo = "el servidor ha dejado de enviar la p\xE1gina a medias (" +
                 std::to_string(x.r.cuerpo.size()) + " bytes en " + std::to_string(espera_ms) +
                 " ms, sin terminarla)";
        return Falta::RESPUESTA;
      }
      motivo = "sin respuesta en " + std::to_string(espera_ms) + " ms";
      break;
    case CURLE_COULDNT_RESOLVE_HOST: motivo = "el servidor no se encuentra (" + dicho + ")"; break;
    case CURLE_COULDNT_RESOLVE_PROXY:
      if (Dice(dicho, {"proxy syntax", "proxy scheme", "port number"})) {
        const char* variable = VariableDelProxy(url);
        motivo = std::string("la variable ") + (variable ? variable : "del proxy") +
                 " no es una direcci\xF3n que se entienda (" + dicho + ")";
        return Falta::AJUSTES;
      }
      motivo = "el proxy no se encuentra (" + dicho + ")";
      break;
    case CURLE_GOT_NOTHING: motivo = "el servidor ha cerrado sin responder (" + dicho + ")"; break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      motivo = "el certificado del servidor no es de confianza: " + dicho;
      return Falta::CERTIFICADO;
    case CURLE_SSL_CACERT_BADFILE: {
      const std::string nombrados = CertificadosNombrados();
      motivo = "no se pueden leer los certificados de confianza" +
               (nombrados.empty() ? " del sistema" : " que nombra " + nombrados) + " (" + dicho + ")";
      return Falta::AJUSTES;
    }
    case CURLE_SSL_CONNECT_ERROR:
      if (Dice(dicho, {"unsupported protocol", "protocol version", "no protocols available"})) {
        motivo =
            "el servidor solo habla versiones de TLS anteriores a la 1.2, que no se admiten (" + dicho + ")";
        return Falta::TLS;
      }
      if (Dice(dicho, {"wrong version number", "packet length too long", "http request", "record layer"})) {
        if (tunel == 200) {
          motivo =
              "el proxy ha abierto el t\xFAnel con una p\xE1gina suya en lugar del servidor (" + dicho + ")";
          return Falta::PORTAL;
        }
        motivo = "el servidor no responde con TLS (" + dicho + ")";
        return Falta::RESPUESTA;
      }
      motivo = "no se ha podido hablar https con el servidor: " + dicho;
      break;
    case CURLE_PROXY: {
      long px = 0;
      curl_easy_getinfo(curl, CURLINFO_PROXY_ERROR, &px);
      motivo = "el proxy: " + dicho;
      if (px == CURLPX_BAD_ADDRESS_TYPE || px == CURLPX_LONG_USER || px == CURLPX_LONG_PASSWD ||
          px == CURLPX_LONG_HOSTNAME) {
        const char* variable = VariableDelProxy(url);
        motivo = std::string("la variable ") + (variable ? variable : "del proxy") +
                 " no es una direcci\xF3n que se entienda (" + dicho + ")";
        return Falta::AJUSTES;
      }
      if (px == CURLPX_USER_REJECTED || px == CURLPX_NO_AUTH) {
        motivo =
            "el proxy pide una contrase\xF1"
            "a: " +
            dicho;
        return Falta::PROXY_CLAVE;
      }
      break;
    }
    case CURLE_BAD_FUNCTION_ARGUMENT:  // libcurl's word for some headers it cannot read
      if (!respondio) break;
      motivo = "la cabecera de la respuesta no se puede leer (" + dicho + ")";
      return Falta::RESPUESTA;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
      motivo = "la respuesta no es HTTP (" + dicho + ")";
      return Falta::RESPUESTA;
    case CURLE_PARTIAL_FILE: motivo = "respuesta incompleta (" + dicho + ")"; return Falta::RESPUESTA;
    case CURLE_BAD_CONTENT_ENCODING:
      motivo = "la respuesta viene en una codificaci\xF3n que no se lee (" + dicho + ")";
      return Falta::RESPUESTA;
    case CURLE_OUT_OF_MEMORY: {
      // libcurl also says so of a header line longer than it takes (100 KB).
      char* ip = nullptr;
      if (curl_easy_getinfo(curl, CURLINFO_PRIMARY_IP, &ip) != CURLE_OK || !ip || !*ip) break;
      motivo = "la cabecera de la respuesta no se puede leer (" + dicho + ")";
      return Falta::RESPUESTA;
    }
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      if (tunel == 407) {
        motivo = ProxyPideClave(curl, url, "respuesta 407 al t\xFAnel: " + dicho, x);
        return Falta::PROXY_CLAVE;
      }
      if (tunel == 301 || tunel == 302 || tunel == 303 || tunel == 307 || tunel == 308) {
        // A portal sends the tunnel to its own page, where the user is to sign in.
        motivo = "el proxy ha respondido al t\xFAnel con una redirecci\xF3n a una p\xE1gina suya (" +
                 Muestra(x.tunel_linea) +
                 (x.tunel_ubicacion.empty() ? std::string() : ", a " + Muestra(x.tunel_ubicacion)) + ")";
        return Falta::PORTAL;
      }
      if (tunel >= 300) {
        motivo = "el proxy no lleva al servidor (" + std::to_string(tunel) + ": " + dicho + ")";
        break;
      }
      if (!respondio) break;
      motivo = (dicho.find("chunk") != std::string::npos ? "respuesta troceada mal formada ("
                                                         : "respuesta incompleta (") +
               dicho + ")";
      return Falta::RESPUESTA;
    default: break;
  }
  return Falta::SIN_CONEXION;
}

const char* const SIN_MEMORIA = "no se puede preparar libcurl (sin memoria)";

// libcurl's global state, set up once for the whole program.
Resultado PreparaLibcurl() {
  static std::once_flag preparada;
  static CURLcode global = CURLE_OK;
  std::call_once(preparada, [] { global = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (global != CURLE_OK)
    return Resultado::Fallo(std::string("no se puede preparar libcurl (") + curl_easy_strerror(global) + ")");
  return Resultado::Bien();
}

// The texts as one of libcurl's lists: false when there is no memory for it.
bool ListaDeCurl(const std::vector<std::string>& textos, std::unique_ptr<curl_slist, Libera>& lista) {
  for (const std::string& t : textos) {
    curl_slist* l = curl_slist_append(lista.get(), t.c_str());
    if (!l) return false;
    (void)lista.release();
    lista.reset(l);
  }
  return true;
}

// The options every request of one exchange keeps: the protocols, no redirection followed
// by libcurl, the request's fields and addresses, the callbacks that bound what is kept,
// the watch on TLS, the certificates to trust and the proxy's password.
long ConfiguraConexion(CURL* c, const std::string& url, char* error, curl_slist* campos,
                       curl_slist* direcciones, VigiaTls& vigia) {
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // followed by Descarga, within the host only
  curl_easy_setopt(c, CURLOPT_HAPPY_EYEBALLS_TIMEOUT_MS, 200L);
  // A lookup still running at the end is left to finish on its own.
  curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);
  // The proxy's answers to a tunnel request come to the header callback as well, so that
  // they count in the bound of the headers; the trace says which they are.
  curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 0L);
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Vigila);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Vorlant");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, campos);
  curl_easy_setopt(c, CURLOPT_RESOLVE, direcciones);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Cabecera);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Cuerpo);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, PreparaTls);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &vigia);
  curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, AbreSocket);
  curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &vigia);
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  // The system's certificates, or those the environment names in their place, as curl does.
  if (const char* fichero = Entorno("SSL_CERT_FILE")) curl_easy_setopt(c, CURLOPT_CAINFO, fichero);
  if (const char* carpeta = Entorno("SSL_CERT_DIR")) curl_easy_setopt(c, CURLOPT_CAPATH, carpeta);
  // The password its variable gives, in the ways that carry it (NTLM, Digest, Basic:
  // libcurl would take Negotiate first, which gives no password and, without a Kerberos
  // ticket, nothing at all); Negotiate only for a proxy whose request for a password
  // names none of them (OtrasFormas). Without one, only the system's own sign-on
  // (Negotiate), where libcurl has it. The ways first given are returned.
  long formas = static_cast<long>(CURLAUTH_BASIC);
  if (ProxyConUsuario(VariableDelProxy(url))) {
    formas = EsquemasConClave();
  } else if (LibcurlTiene(static_cast<long>(CURLAUTH_NEGOTIATE))) {
    formas = static_cast<long>(CURLAUTH_NEGOTIATE);
    curl_easy_setopt(c, CURLOPT_PROXYUSERPWD, ":");
  }
  curl_easy_setopt(c, CURLOPT_PROXYAUTH, static_cast<unsigned long>(formas));
  return formas;
}

// The ways to answer the proxy's request for a password with, after it named `ofrece`
// when those tried were `formas`: those that carry the password the variable gives, when
// it names one of them not among those tried; Negotiate, with the machine's Kerberos
// ticket, when it names none of them and Negotiate was not tried. 0 when there is nothing
// else to try (a proxy that changes its offer between its requests is followed).
long OtrasFormas(const std::string& url, long ofrece, long formas) {
  if (!ProxyConUsuario(VariableDelProxy(url))) return 0;
  const long con_clave = ofrece & EsquemasConClave();
  if (con_clave & ~formas) return EsquemasConClave();
  const long negotiate = static_cast<long>(CURLAUTH_NEGOTIATE);
  if (!con_clave && (ofrece & negotiate) && !(formas & negotiate) && LibcurlTiene(negotiate))
    return negotiate;
  return 0;
}

// One request of the exchange, to `actual` within `queda` ms: empty when an answer came
// that can be taken (its status whatever it is), or why there is none, with `falta`.
std::optional<Resultado> PideUna(const Pedido& pedido, Respuesta& r, Falta& falta, CURL* c, char* error,
                                 VigiaTls& vigia, size_t& cabeceras, const std::string& actual, long queda,
                                 long& ofrece) {
  Intercambio x{pedido,       r,     c,  cabeceras, true,  false, false, false, 0, {},
                std::nullopt, false, {}, false,     false, {},    {}};
  x.conexiones = &vigia.conexiones;
  r = {};
  vigia.avisado = false;
  vigia.certificado_pedido = false;
  error[0] = '\0';
  curl_easy_setopt(c, CURLOPT_URL, actual.c_str());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, queda);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, queda);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &x);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &x);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, &x);
  const CURLcode codigo = curl_easy_perform(c);
  ofrece = x.ofrece;
  if (x.ntlm_cortado) {
    falta = Falta::PROXY_CLAVE;
    return Resultado::Fallo(ProxyPideClave(c, actual, "respuesta 407", x));
  }
  if (x.corte) {
    falta = Falta::RESPUESTA;
    return std::move(*x.corte);
  }
  if (codigo != CURLE_OK && !(codigo == CURLE_WRITE_ERROR && x.sin_cuerpo)) {
    std::string motivo;
    falta = Clasifica(codigo, c, x, vigia, actual,
                      Muestra(SinCredenciales(*error ? error : curl_easy_strerror(codigo))), pedido.espera_ms,
                      motivo);
    return Resultado::Fallo(motivo);
  }
  if (r.estado == 407) {
    falta = Falta::PROXY_CLAVE;
    return Resultado::Fallo(ProxyPideClave(c, actual, Muestra(r.linea_estado), x));
  }
  if (r.estado == 200 && r.largo < 0 && r.linea_estado.compare(0, 7, "HTTP/1.") == 0 &&
      Minusculas(r.Cabecera("transfer-encoding")).find("chunked") == std::string::npos &&
      Minusculas(actual).compare(0, 8, "https://") == 0 && !vigia.avisado) {
    falta = Falta::RESPUESTA;
    return Resultado::Fallo("respuesta incompleta (el servidor ha cerrado sin el aviso de cierre de TLS)");
  }
  return std::nullopt;
}

// Where a redirection of the answer with status `estado` to `ubicacion` leads from
// `actual`: taken against the address asked, and only within the host (the same scheme,
// host and port; a user named there is dropped). `actual` becomes the new address, or a
// failure says why it is not followed.
Resultado SigueRedireccion(int estado, const std::string& ubicacion, std::string& actual) {
  const std::string dicho = "respuesta " + std::to_string(estado);
  const Resultado no_se_entiende = Resultado::Fallo(
      dicho + " que lleva a una direcci\xF3n que no se entiende (" + Muestra(ubicacion) + ")");
  const std::unique_ptr<CURLU, Libera> destino(curl_url());
  if (!destino || curl_url_set(destino.get(), CURLUPART_URL, actual.c_str(), 0) != CURLUE_OK)
    return no_se_entiende;
  const Origen antes = OrigenDe(destino.get());
  if (curl_url_set(destino.get(), CURLUPART_URL, ubicacion.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return no_se_entiende;
  const Origen despues = OrigenDe(destino.get());
  if (despues.esquema == "https" && antes.esquema == "http" && despues.host == antes.host)
    return Resultado::Fallo(dicho + " que lleva a https (" + Muestra(ubicacion) +
                            "): el servidor de la p\xE1gina de inicio se escribe con \"https://\" delante "
                            "en la configuraci\xF3n");
  if (!(despues == antes))
    return Resultado::Fallo(dicho + " que lleva a otro servidor (" + Muestra(ubicacion) + ")");
  curl_url_set(destino.get(), CURLUPART_USER, nullptr, 0);
  curl_url_set(destino.get(), CURLUPART_PASSWORD, nullptr, 0);
  curl_url_set(destino.get(), CURLUPART_OPTIONS, nullptr, 0);
  curl_url_set(destino.get(), CURLUPART_FRAGMENT, nullptr, 0);
  if (!Parte(destino.get(), CURLUPART_URL, actual)) return no_se_entiende;
  return Resultado::Bien();
}

}  // namespace

std::string Respuesta::Cabecera(const std::string& nombre) const {
  std::string valor;
  for (const auto& [n, v] : cabeceras)
    if (n == nombre) valor += (valor.empty() ? "" : ", ") + v;
  return valor;
}

// A file (or a folder) of certificates the environment names, judged before libcurl reads
// it: there, what its variable says it is, and opened without waiting on a writer (a FIFO
// would never open for libcurl); a file is read through, so that one on a share that does
// not answer holds the exchange here, where whoever waits on it knows where it is.
Resultado RevisaCertificados(const char* variable, bool carpeta) {
  const char* ruta = Entorno(variable);
  if (!ruta) return Resultado::Bien();
  const std::string nombra =
      std::string("la variable ") + variable + " nombra " + Muestra(SinCredenciales(ruta), 1024);
  auto fallo = [&nombra](const std::string& que) { return Resultado::Fallo(nombra + ", que " + que); };
  const int fd = ::open(ruta, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT) return fallo("no existe");
    return fallo("no se puede abrir (" + Muestra(std::strerror(e)) + ")");
  }
  struct stat datos {};
  const bool es = ::fstat(fd, &datos) == 0 && (carpeta ? S_ISDIR(datos.st_mode) : S_ISREG(datos.st_mode));
  std::string leido;
  if (es && !carpeta) {
    char bloque[16384];
    for (;;) {
      const ssize_t n = ::read(fd, bloque, sizeof bloque);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) leido = Muestra(std::strerror(errno));
      if (n <= 0) break;
    }
  }
  ::close(fd);
  if (!es) return fallo(carpeta ? "no es una carpeta" : "no es un fichero");
  if (!leido.empty()) return fallo("no se puede leer (" + leido + ")");
  return Resultado::Bien();
}

namespace {

// A proxy variable whose user or password holds, as it is, what ends that part of an
// address ('@', '#', '/', '?'): libcurl would take a piece of the password for the
// proxy's name. The reason, naming the variable and how the characters are written. It is
// said whether or not no_proxy names the host: no piece of such a variable reaches
// libcurl, which would look it up or show it.
std::optional<std::string> ProxyMalEscrito(const std::string& url) {
  const char* variable = VariableDelProxy(url);
  if (!variable) return std::nullopt;
  const std::optional<std::string_view> usuario = UsuarioDelProxy(Entorno(variable));
  if (!usuario || usuario->find_first_of("@#/?") == std::string_view::npos) return std::nullopt;
  return std::string("la variable ") + variable +
         " no es una direcci\xF3n que se entienda: el usuario o la contrase\xF1"
         "a llevan '@', '#', '/' o '?' tal cual, y se toma parte de ellos por el nombre del proxy; en el "
         "usuario y la contrase\xF1"
         "a, '@' se escribe %40, '#' se escribe %23 y ':' se escribe %3A (Clave@1#2:3 se escribe "
         "Clave%401%232%3A3)";
}

}  // namespace

static Resultado DescargaSinCredenciales(const Pedido& pedido, Respuesta& r, Falta& falta) {
  r = {};
  falta = Falta::SIN_CONEXION;
  auto en = [&pedido](Etapa etapa) {
    if (pedido.etapa) pedido.etapa->store(etapa);
  };
  if (Minusculas(pedido.url.substr(0, 8)) == "https://") {
    en(CERTIFICADOS);
    for (const auto& [variable, carpeta] :
         {std::pair{"SSL_CERT_FILE", false}, std::pair{"SSL_CERT_DIR", true}})
      if (Resultado revisado = RevisaCertificados(variable, carpeta); !revisado) {
        falta = Falta::AJUSTES;
        return revisado;
      }
  }
  en(CONEXION);
  if (Resultado preparada = PreparaLibcurl(); !preparada) return preparada;
  if (const std::optional<std::string> mal = ProxyMalEscrito(pedido.url)) {
    falta = Falta::AJUSTES;
    return Resultado::Fallo(*mal);
  }
  const std::unique_ptr<CURL, Libera> curl(curl_easy_init());
  if (!curl) return Resultado::Fallo(SIN_MEMORIA);
  std::unique_ptr<curl_slist, Libera> campos, direcciones;
  if (!ListaDeCurl(pedido.campos, campos) || !ListaDeCurl(pedido.direcciones, direcciones))
    return Resultado::Fallo(SIN_MEMORIA);
  char error[CURL_ERROR_SIZE];
  VigiaTls vigia;
  vigia.etapa = pedido.etapa;
  long formas = ConfiguraConexion(curl.get(), pedido.url, error, campos.get(), direcciones.get(), vigia);
  size_t cabeceras = 0;

  const auto plazo =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, pedido.espera_ms));
  std::string actual = pedido.url;
  int cambios = 0;  // of the ways of giving the password, bounded
  for (int n = 0;; ++n) {
    const long queda = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(plazo - std::chrono::steady_clock::now())
            .count());
    if (queda <= 0) return Resultado::Fallo("sin respuesta en " + std::to_string(pedido.espera_ms) + " ms");
    long ofrece = 0;
    if (std::optional<Resultado> fallo =
            PideUna(pedido, r, falta, curl.get(), error, vigia, cabeceras, actual, queda, ofrece)) {
      // A proxy that asks, in its last request for a password, in ways not tried: asked
      // again in those (Negotiate only when it names no way that carries the password).
      if (const long otras = OtrasFormas(actual, ofrece, formas);
          falta == Falta::PROXY_CLAVE && otras && cambios < 4) {
        ++cambios;
        formas = otras;
        curl_easy_setopt(curl.get(), CURLOPT_PROXYAUTH, static_cast<unsigned long>(formas));
        --n;
        continue;
      }
      return std::move(*fallo);
    }
    const std::string ubicacion = r.Cabecera("location");
    const bool redirige =
        r.estado == 301 || r.estado == 302 || r.estado == 303 || r.estado == 307 || r.estado == 308;
    if (!redirige || ubicacion.empty()) {
      r.direccion = actual;
      falta = Falta::NINGUNA;
      return Resultado::Bien();
    }
    falta = Falta::RESPUESTA;
    if (n >= pedido.mas_redirecciones) return Resultado::Fallo("demasiadas redirecciones");
    if (Resultado seguida = SigueRedireccion(r.estado, ubicacion, actual); !seguida) return seguida;
  }
}

Resultado Descarga(const Pedido& pedido, Respuesta& r, Falta& falta) {
  Resultado hecha = DescargaSinCredenciales(pedido, r, falta);
  if (!hecha) hecha.mensaje = SinCredenciales(hecha.mensaje);
  return hecha;
}

Resultado SinTerminar(int etapa, int espera_ms, Falta& falta) {
  const std::string en = " en " + std::to_string(espera_ms) + " ms";
  if (etapa == CERTIFICADOS) {
    // Held where only files are read: those of the certificates of trust.
    const std::string nombrados = CertificadosNombrados();
    falta = Falta::AJUSTES;
    return Resultado::Fallo("los certificados de confianza" +
                            (nombrados.empty() ? " del sistema" : " que nombra " + nombrados) +
                            " no se han podido leer" + en);
  }
  if (etapa == PAGINA) {
    falta = Falta::RESPUESTA;
    return Resultado::Fallo("el servidor ha dejado de enviar la p\xE1gina a medias (sin terminarla" + en +
                            ")");
  }
  falta = Falta::SIN_CONEXION;
  return Resultado::Fallo("sin respuesta" + en);
}

namespace {

std::string DecodificaPorcientos(std::string_view s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() + 0 && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      r += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r;
}

}  // namespace

std::string SinCredenciales(std::string_view texto) {
  std::string t(texto);
  const std::string oculto = "***";
  // The user part of each proxy variable, where it stands before an '@' and not inside a
  // longer word.
  std::vector<std::string> secretos;
  for (const char* nombre :
       {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
    const char* valor = Entorno(nombre);
    if (!valor) continue;
    const std::optional<std::string_view> usuario = UsuarioDelProxy(valor);
    if (!usuario || usuario->empty()) continue;
    secretos.emplace_back(*usuario);
    secretos.push_back(DecodificaPorcientos(*usuario));
  }
  std::sort(secretos.begin(), secretos.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  auto de_palabra = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '%' || c == '.' || c == '_' || c == '-' ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  for (const std::string& secreto : secretos) {
    const std::string con_arroba = secreto + "@";
    for (size_t p = t.find(con_arroba); p != std::string::npos; p = t.find(con_arroba, p + 1)) {
      if (p > 0 && de_palabra(t[p - 1])) continue;
      t.replace(p, secreto.size(), oculto);
    }
  }
  // Any address's user part ("scheme://user:password@host").
  for (size_t p = t.find("://"); p != std::string::npos; p = t.find("://", p + 3)) {
    const size_t desde = p + 3;
    size_t fin = desde;
    while (fin < t.size() && !std::strchr(" \t\r\n'\"<>/?#", t[fin])) ++fin;
    const size_t arroba = t.rfind('@', fin == desde ? desde : fin - 1);
    if (arroba == std::string::npos || arroba < desde || arroba >= fin) continue;
    if (t.compare(desde, arroba - desde, oculto) != 0) t.replace(desde, arroba - desde, oculto);
  }
  return t;
}

}  // namespace plataforma::red
