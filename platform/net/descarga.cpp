#include "net/descarga.h"

#include "os/texto.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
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
  size_t cabeceras = 0;            // header bytes so far, interim answers included
  bool nueva = true;               // a status line comes next
  bool terminada = false;          // the last header is in: what follows is the body and its trailer
  bool sin_cuerpo = false;         // stopped on purpose: the body of that status is not kept
  std::optional<Resultado> corte;  // why the answer was stopped here
};

size_t Cabecera(char* datos, size_t tam, size_t n, void* puntero) {
  Intercambio& x = *static_cast<Intercambio*>(puntero);
  const size_t largo = tam * n;
  x.cabeceras += largo;
  if (x.cabeceras > x.pedido.mayor_cabecera) {
    x.corte = Resultado::Fallo("la cabecera de la respuesta pasa de " + Kb(x.pedido.mayor_cabecera) +
                               " (respuestas intermedias incluidas)");
    return 0;
  }
  if (x.terminada) return largo;  // a trailer of the body
  Respuesta& r = x.r;
  const std::string linea = Recorta(std::string_view(datos, largo));
  if (x.nueva) {
    x.nueva = false;
    r.linea_estado = linea;
    r.cabeceras.clear();
    r.estado = EstadoDe(linea);
    if (r.estado == 0) {
      x.corte = Resultado::Fallo("la respuesta no es HTTP (" + Muestra(linea) + ")");
      return 0;
    }
    return largo;
  }
  if (!linea.empty()) {
    if ((datos[0] == ' ' || datos[0] == '\t') && !r.cabeceras.empty()) {  // a folded line goes on the last
      r.cabeceras.back().second += " " + linea;
    } else if (const size_t dos = linea.find(':'); dos != std::string::npos) {
      r.cabeceras.emplace_back(Minusculas(Recorta(std::string_view(linea).substr(0, dos))),
                               Recorta(std::string_view(linea).substr(dos + 1)));
    }
    return largo;
  }
  // The header's end. Interim answers (RFC 9110, 15.2) come before the answer.
  x.nueva = true;
  if (r.estado >= 100 && r.estado < 200) return largo;
  x.terminada = true;
  curl_off_t anunciado = -1;
  if (curl_easy_getinfo(x.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado) == CURLE_OK)
    r.largo = anunciado;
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
  if (x.r.estado != 200) {  // the caller's to judge by its status: its body is not wanted
    x.sin_cuerpo = true;
    return 0;
  }
  const size_t largo = tam * n;
  if (x.r.cuerpo.size() + largo > x.pedido.mayor_cuerpo) {
    x.corte =
        Resultado::Fallo("la p\xE1gina es demasiado grande (m\xE1s de " + Kb(x.pedido.mayor_cuerpo) + ")");
    return 0;
  }
  x.r.cuerpo.append(datos, largo);
  return largo;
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

// Why libcurl gave up, in the user's kind of failure and the whole reason.
Falta Clasifica(CURLcode codigo, CURL* curl, const Intercambio& x, const std::string& dicho, int espera_ms,
                std::string& motivo) {
  long tunel = 0;
  curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &tunel);
  const bool respondio = !x.r.linea_estado.empty();
  motivo = dicho;
  switch (codigo) {
    case CURLE_OPERATION_TIMEDOUT: motivo = "sin respuesta en " + std::to_string(espera_ms) + " ms"; break;
    case CURLE_COULDNT_RESOLVE_HOST: motivo = "el servidor no se encuentra (" + dicho + ")"; break;
    case CURLE_COULDNT_RESOLVE_PROXY: motivo = "el proxy no se encuentra (" + dicho + ")"; break;
    case CURLE_GOT_NOTHING: motivo = "el servidor ha cerrado sin responder (" + dicho + ")"; break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      motivo = "el certificado del servidor no es de confianza: " + dicho;
      return Falta::CERTIFICADO;
    case CURLE_SSL_CACERT_BADFILE:
      motivo = "no se pueden leer los certificados de confianza (" + dicho + ")";
      return Falta::CERTIFICADO;
    case CURLE_SSL_CONNECT_ERROR: motivo = "no se ha podido hablar https con el servidor: " + dicho; break;
    case CURLE_PROXY: {
      long px = 0;
      curl_easy_getinfo(curl, CURLINFO_PROXY_ERROR, &px);
      motivo = "el proxy: " + dicho;
      if (px == CURLPX_USER_REJECTED || px == CURLPX_NO_AUTH) {
        motivo =
            "el proxy pide una contrase\xF1"
            "a: " +
            dicho;
        return Falta::PROXY_CLAVE;
      }
      break;
    }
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
        motivo =
            "el proxy pide una contrase\xF1"
            "a (" +
            dicho + ")";
        return Falta::PROXY_CLAVE;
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

// Whether the host's TLS said it was closing (its close_notify alert): over https an answer
// whose end is where the host closes is whole only then (RFC 9112, 9.8), and libcurl
// takes a bare close as the end as well.
struct CierreTls {
  bool avisado = false;
};

void VigilaAvisos(const SSL* ssl, int donde, int valor) {
  if ((donde & SSL_CB_READ_ALERT) != SSL_CB_READ_ALERT || (valor & 0xFF) != SSL3_AD_CLOSE_NOTIFY) return;
  if (auto* cierre = static_cast<CierreTls*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl))))
    cierre->avisado = true;
}

CURLcode PreparaTls(CURL*, void* contexto, void* cierre) {
  SSL_CTX_set_app_data(static_cast<SSL_CTX*>(contexto), cierre);
  SSL_CTX_set_info_callback(static_cast<SSL_CTX*>(contexto), VigilaAvisos);
  return CURLE_OK;
}

const char* Entorno(const char* nombre) {
  const char* v = std::getenv(nombre);
  return v && *v ? v : nullptr;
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
// the watch on TLS's closing alert and the certificates to trust.
void ConfiguraConexion(CURL* c, char* error, curl_slist* campos, curl_slist* direcciones, CierreTls& cierre) {
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // followed by Descarga, within the host only
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 0L);
  curl_easy_setopt(c, CURLOPT_HAPPY_EYEBALLS_TIMEOUT_MS, 200L);
  // A lookup still running at the end is left to finish on its own.
  curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Vorlant");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, campos);
  curl_easy_setopt(c, CURLOPT_RESOLVE, direcciones);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Cabecera);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Cuerpo);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, PreparaTls);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &cierre);
  // The system's certificates, or those the environment names in their place, as curl does.
  if (const char* fichero = Entorno("SSL_CERT_FILE")) curl_easy_setopt(c, CURLOPT_CAINFO, fichero);
  if (const char* carpeta = Entorno("SSL_CERT_DIR")) curl_easy_setopt(c, CURLOPT_CAPATH, carpeta);
}

// One request of the exchange, to `actual` within `queda` ms: empty when an answer came
// that can be taken (its status whatever it is), or why there is none, with `falta`.
std::optional<Resultado> PideUna(const Pedido& pedido, Respuesta& r, Falta& falta, CURL* c, char* error,
                                 CierreTls& cierre, const std::string& actual, long queda) {
  Intercambio x{pedido, r, c, 0, true, false, false, std::nullopt};
  r = {};
  cierre.avisado = false;
  error[0] = '\0';
  curl_easy_setopt(c, CURLOPT_URL, actual.c_str());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, queda);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, queda);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &x);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &x);
  const CURLcode codigo = curl_easy_perform(c);
  if (x.corte) {
    falta = Falta::RESPUESTA;
    return std::move(*x.corte);
  }
  if (codigo != CURLE_OK && !(codigo == CURLE_WRITE_ERROR && x.sin_cuerpo)) {
    std::string motivo;
    falta = Clasifica(codigo, c, x, Muestra(*error ? error : curl_easy_strerror(codigo)), pedido.espera_ms,
                      motivo);
    return Resultado::Fallo(motivo);
  }
  if (r.estado == 407) {
    falta = Falta::PROXY_CLAVE;
    return Resultado::Fallo(
        "el proxy pide una contrase\xF1"
        "a (" +
        Muestra(r.linea_estado) + ")");
  }
  if (r.estado == 200 && r.largo < 0 && r.linea_estado.compare(0, 7, "HTTP/1.") == 0 &&
      Minusculas(r.Cabecera("transfer-encoding")).find("chunked") == std::string::npos &&
      Minusculas(actual).compare(0, 8, "https://") == 0 && !cierre.avisado) {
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

Resultado Descarga(const Pedido& pedido, Respuesta& r, Falta& falta) {
  r = {};
  falta = Falta::SIN_CONEXION;
  if (Resultado preparada = PreparaLibcurl(); !preparada) return preparada;
  const std::unique_ptr<CURL, Libera> curl(curl_easy_init());
  if (!curl) return Resultado::Fallo(SIN_MEMORIA);
  std::unique_ptr<curl_slist, Libera> campos, direcciones;
  if (!ListaDeCurl(pedido.campos, campos) || !ListaDeCurl(pedido.direcciones, direcciones))
    return Resultado::Fallo(SIN_MEMORIA);
  char error[CURL_ERROR_SIZE];
  CierreTls cierre;
  ConfiguraConexion(curl.get(), error, campos.get(), direcciones.get(), cierre);

  const auto plazo =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, pedido.espera_ms));
  std::string actual = pedido.url;
  for (int n = 0;; ++n) {
    const long queda = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(plazo - std::chrono::steady_clock::now())
            .count());
    if (queda <= 0) return Resultado::Fallo("sin respuesta en " + std::to_string(pedido.espera_ms) + " ms");
    if (std::optional<Resultado> fallo = PideUna(pedido, r, falta, curl.get(), error, cierre, actual, queda))
      return std::move(*fallo);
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

}  // namespace plataforma::red
