// The start page, driven without a display with every message answered in advance: the
// local copy, the links that leave for the desktop, and the page asked of a web host of
// the test's own on the loopback, well-behaved or hostile.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <limits>
#include <map>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>
#include <netinet/in.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "U_inicioweb.h"
#include "anfitrion_web.h"
#include "carpeta_programa.h"
#include "os/avisos.h"
#include "ui/texto.h"

namespace fs = std::filesystem;

namespace {

// The threads of the process now.
size_t Hilos() {
  return static_cast<size_t>(
      std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator{}));
}

// The proxy and certificate variables of the environment are emptied for each test and
// given back after it: the hosts on the loopback are asked directly, whatever proxy the
// machine names, and only the system's certificates are trusted.
//
// The page is asked on a thread of its own, which a wait cut short leaves to end by itself:
// each test ends once the threads it started have, before its folder goes.
class Inicio : public CarpetaPrograma {
 protected:
  void SetUp() override {
    CarpetaPrograma::SetUp();
    for (const char* nombre : kProxies) {
      const char* valor = std::getenv(nombre);
      proxies_.emplace_back(nombre, valor ? std::optional<std::string>(valor) : std::nullopt);
      ::unsetenv(nombre);
    }
    // One thread run first, so that one the runtime starts with the process's first
    // (ThreadSanitizer's) is not taken for one the test left.
    std::thread([] {}).join();
    hilos_ = Hilos();
  }
  void TearDown() override {
    EXPECT_TRUE(QTest::qWaitFor([this] { return Hilos() <= hilos_; }, 300000))
        << "a thread the test started is still running";
    pagina_inicio::reloj_espera = nullptr;  // a test's own clock goes with it
    for (const auto& [nombre, valor] : proxies_) {
      if (valor) {
        ::setenv(nombre, valor->c_str(), 1);
      } else {
        ::unsetenv(nombre);
      }
    }
    CarpetaPrograma::TearDown();
  }
  static constexpr const char* kProxies[] = {"http_proxy",    "https_proxy",  "all_proxy", "no_proxy",
                                             "HTTP_PROXY",    "HTTPS_PROXY",  "ALL_PROXY", "NO_PROXY",
                                             "SSL_CERT_FILE", "SSL_CERT_DIR", "KRB5CCNAME"};

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> proxies_;
  size_t hilos_ = 0;
};

// The certificate and key of a TLS host at 127.0.0.1 (the fixtures' own, signed by
// itself, valid from 2000 to 2100): no client trusts it unless it is told to.
inline QSslConfiguration TlsDePrueba() {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  const auto certificados = QSslCertificate::fromPath(QStringLiteral(FIXTURES_DIR "/inicio/anfitrion.crt"));
  QFile clave(QStringLiteral(FIXTURES_DIR "/inicio/anfitrion.key"));
  if (certificados.size() != 1 || !clave.open(QIODevice::ReadOnly)) return {};
  tls.setLocalCertificate(certificados[0]);
  tls.setPrivateKey(QSslKey(&clave, QSsl::Ec));
  return tls;
}

// The wait given where the host on the loopback is to answer: a loaded machine never
// reaches it, so only a fault fails the test.
constexpr int kEsperaLarga = 120000;

// What the user reads for each kind of failure, as the tests see a message.
const std::string kSinConexion = A("Vorlant|No está conectado a internet. La web no está actualizada.");
const std::string kNoEsLaPagina =
    A("Vorlant|El servidor de la página de inicio no ha enviado la página. La web no está actualizada.");
const std::string kProxyClave = A("Vorlant|El proxy pide una contraseña. La web no está actualizada.");
const std::string kCertificado =
    A("Vorlant|El certificado del servidor de la página de inicio no es de confianza: la conexión podría "
      "estar interceptada. La web no está actualizada.");

const std::string kConexionSegura =
    A("Vorlant|El servidor de la página de inicio no admite la conexión segura del programa. La web no está "
      "actualizada.");
const std::string kPortal = A(
    "Vorlant|La red ha respondido con una página suya en lugar de la del servidor (quizá pide identificarse "
    "antes de salir a internet). La web no está actualizada.");
// That of a setting of the machine says which.
std::string Ajustes(const std::string& detalle) {
  return A("Vorlant|Un ajuste del equipo no es válido: ") + detalle + A(". La web no está actualizada.");
}

TEST_F(Inicio, ShowsTheLocalPageAndLinksLeaveThroughTheDesktop) {
  Escribe(carpeta / "database/web_inicio.html",
          "<html><body><p>Bienvenida</p><a href=\"https://example.org/a\">a</a>"
          "<a href=\"#abajo\">b</a><a href=\"manual.pdf\">c</a><p id=\"abajo\">fin</p></body></html>");
  const std::string antes = Lee(carpeta / "database/web_inicio.html");
  // A stand-in for the desktop's opener records what it was given.
  const fs::path bin = carpeta / "bin";
  Escribe(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/abiertos\"\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path_antes = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path_antes).c_str(), 1);

  TF_INICIOWEB inicio(nullptr, carpeta.string(), " ");  // a blank host is none
  EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf("Bienvenida"), -1);
  EXPECT_TRUE(inicio.CppWebBrowser1BeforeNavigate2(QUrl("#abajo")));
  EXPECT_EQ(inicio.result(), QDialog::Rejected);  // still open
  EXPECT_TRUE(inicio.CppWebBrowser1BeforeNavigate2(QUrl("https://example.org/a")));
  EXPECT_EQ(inicio.enlace_abierto, "https://example.org/a");
  EXPECT_EQ(inicio.result(), QDialog::Accepted);
  setenv("PATH", path_antes.c_str(), 1);
  // The opener runs on its own: waited for until it has written, however loaded the machine.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return Lee(bin / "abiertos").find("https://example.org/a\n") != std::string::npos; }, 60000));
  EXPECT_NE(Lee(bin / "abiertos").find("https://example.org/a\n"), std::string::npos);
  EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), antes);  // no host: left as it is
  EXPECT_TRUE(previstas.mensajes.empty());

  // Without the page the window still opens, empty, and the button enters.
  fs::remove(carpeta / "database/web_inicio.html");
  TF_INICIOWEB vacia(nullptr, carpeta.string());
  EXPECT_TRUE(vacia.CppWebBrowser1->toPlainText().isEmpty());
  QTest::mouseClick(vacia.Button1, Qt::LeftButton);
  EXPECT_EQ(vacia.result(), QDialog::Accepted);
}

const std::string kPaginaWeb =
    "<html><head><meta charset=\"windows-1252\"></head><body><p>Novedades de la versi\xF3n</p>"
    "<a href=\"manual.pdf\">manual</a></body></html>";

TEST_F(Inicio, HostThatAnswersInFullRefreshesTheLocalCopy) {
  Escribe(carpeta / "database/web_inicio.html", "<html><body>vieja</body></html>");
  Anfitrion host(Http("200 OK", kPaginaWeb));
  ASSERT_TRUE(host.Escucha());
  const fs::path bin = carpeta / "bin";
  Escribe(bin / "xdg-open", "#!/bin/sh\nexit 0\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  PathDelante delante(bin);

  TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor(), kEsperaLarga);
  EXPECT_EQ(host.pedido.rfind("GET /web_inicio.html HTTP/1.1\r\n", 0), 0u) << host.pedido;
  EXPECT_TRUE(previstas.mensajes.empty());
  EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), kPaginaWeb);
  EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf(QString::fromUtf8("versión")), -1);
  const std::string web = "http://" + host.servidor() + "/web_inicio.html";
  EXPECT_EQ(inicio.direccion, web);
  // The page's links are the host's.
  EXPECT_TRUE(inicio.CppWebBrowser1BeforeNavigate2(QUrl("manual.pdf")));
  EXPECT_EQ(inicio.enlace_abierto, "http://" + host.servidor() + "/manual.pdf");

  // A copy that cannot be written (a folder in its place) is said; the page still shows.
  fs::remove(carpeta / "database/web_inicio.html");
  fs::create_directories(carpeta / "database/web_inicio.html");
  TF_INICIOWEB sin_copia(nullptr, carpeta.string(), host.servidor(), kEsperaLarga);
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].titulo, "Aviso");
  EXPECT_EQ(previstas.mensajes[0].texto.rfind("No se ha podido guardar la copia local", 0), 0u);
  EXPECT_NE(sin_copia.CppWebBrowser1->toPlainText().indexOf(QString::fromUtf8("versión")), -1);
  EXPECT_TRUE(fs::is_directory(carpeta / "database/web_inicio.html"));
}

// A redirection within the host that names a user: the host is still asked by its name
// and port alone.
TEST_F(Inicio, RedirectionNamingAUserAsksTheHostByItsNameAlone) {
  std::string servidor;
  Anfitrion host([&servidor](const std::string& pedido) {
    if (pedido.rfind("GET /web_inicio.html ", 0) == 0)
      return "HTTP/1.1 302 Found\r\nLocation: http://usuario@" + servidor +
             "/nueva.html\r\nContent-Length: 0\r\n\r\n";
    return Http("200 OK", kPaginaWeb);
  });
  ASSERT_TRUE(host.Escucha());
  servidor = host.servidor();
  TF_INICIOWEB inicio(nullptr, carpeta.string(), servidor, kEsperaLarga);
  EXPECT_EQ(host.pedidos, 2);
  EXPECT_TRUE(previstas.mensajes.empty());
  EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), kPaginaWeb);
  EXPECT_NE(host.pedido.find("GET /nueva.html HTTP/1.1\r\n"), std::string::npos) << host.pedido;
  EXPECT_EQ(host.pedido.find("usuario"), std::string::npos) << host.pedido;
}

TEST_F(Inicio, HostDownFailingOrSilentLeavesTheLocalCopy) {
  const std::string local = "<html><body><p>Copia local</p></body></html>";
  const std::string caido = Anfitrion::Caido();
  ASSERT_FALSE(caido.empty());
  enum Donde { ANFITRION, CAIDO };
  struct Caso {
    const char* que;
    std::string respuesta;      // empty: a host that never answers
    std::string frase, motivo;  // what the user reads, and the reason in the output panel
    Donde donde = ANFITRION;
  };
  const Caso casos[] = {
      {"not found", Http("404 Not Found", "<html>no</html>"), kNoEsLaPagina, "respuesta 404 Not Found"},
      {"server error", Http("500 Internal Server Error", kPaginaWeb), kNoEsLaPagina, "respuesta 500"},
      {"cut short", Http("200 OK", kPaginaWeb.substr(0, 20), std::to_string(kPaginaWeb.size())),
       kNoEsLaPagina, "respuesta incompleta"},
      {"empty page", Http("200 OK", ""), kNoEsLaPagina, A("página vacía")},
      {"never answers", "", kSinConexion, "sin respuesta en 400 ms"},
      {"host down", "", kSinConexion, "", CAIDO},  // in the socket's words, in the user's language
  };
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escribe(carpeta / "database/web_inicio.html", local);
    previstas.mensajes.clear();
    motivos.clear();
    Anfitrion host(c.respuesta);
    ASSERT_TRUE(host.Escucha());
    const std::string servidor = c.donde == CAIDO ? caido : host.servidor();
    QElapsedTimer reloj;
    reloj.start();
    // A host that never answers is given a short wait, which it never meets however fast
    // the machine; the others a wait no loaded machine reaches.
    TF_INICIOWEB inicio(nullptr, carpeta.string(), servidor, c.respuesta.empty() ? 400 : kEsperaLarga);
    // The start waits no longer than the wait: the bound leaves a loaded machine its time
    // and still tells a start that waits for the host itself.
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_EQ(Textos(), std::vector<std::string>{c.frase});
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(c.motivo), std::string::npos) << motivos[0];
    // Whatever the host did, the program holds no connection to it afterwards.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.abiertas == 0; }, 60000));
    EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), local);
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf("Copia local"), -1);
    EXPECT_EQ(inicio.direccion, (carpeta / "database/web_inicio.html").string());
  }
}

std::string Repite(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// What the database folder holds, names and kinds (a left-over temporary file shows).
std::vector<std::string> Contenido(const fs::path& carpeta) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(carpeta))
    v.push_back(e.path().filename().string() + (e.is_symlink() ? "@" : e.is_fifo() ? "|" : ""));
  std::sort(v.begin(), v.end());
  return v;
}

// The neighbours a hostile page would have the browser read: a FIFO, a link to a device
// and a picture of its own.
void Vecinos(const fs::path& database) {
  ASSERT_EQ(::mkfifo((database / "tuberia.png").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", database / "cero.png");
  QImage logo(20, 10, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  ASSERT_TRUE(logo.save(QString::fromStdString((database / "logo.png").string())));
}

TEST_F(Inicio, HostilePagesAndAnswersAreRefusedAndTheLocalCopyKept) {
  const fs::path database = carpeta / "database";
  Vecinos(database);
  const std::string local = "<html><body><p>Copia local</p><img src=\"logo.png\"></body></html>";
  Escribe(database / "web_inicio.html", local);
  const std::vector<std::string> ficheros = Contenido(database);
  Anfitrion otro(Http("200 OK", kPaginaWeb));  // where a redirection would lead
  ASSERT_TRUE(otro.Escucha());
  struct Caso {
    const char* que;
    std::string respuesta;
    std::string motivo;    // the reason in the output panel
    bool sin_fin = false;  // after its answer the host sends `relleno` without end
    int mas_pedidos = 1;   // how many times the request may be asked
    std::string relleno = "a";
  };
  const std::string ajenos = A("la página pide ficheros que no son suyos");
  const Caso casos[] = {
      {"picture of a device", Http("200 OK", "<html><body><img src='file:///dev/zero'></body></html>"),
       ajenos},
      {"picture up the tree", Http("200 OK", "<p>x</p><img src='" + Repite("../", 12) + "dev/zero'>"),
       ajenos},
      {"picture by absolute path", Http("200 OK", "<img src=/dev/zero>"), ajenos},
      {"picture that is a FIFO", Http("200 OK", "<p>x</p><img src='tuberia.png'>"), ajenos},
      {"picture linked to a device", Http("200 OK", "<img src=\"cero.png\">"), ajenos},
      {"background of a device", Http("200 OK", "<body background='/dev/zero'>x</body>"), ajenos},
      {"style sheet of a device",
       Http("200 OK",
            "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"/dev/zero\"></head>x</html>"),
       ajenos},
      {"style sheet imported from a FIFO", Http("200 OK", "<style>@import url(tuberia.png);</style><p>x</p>"),
       ajenos},
      {"200,000 nested divisions", Http("200 OK", Repite("<div>", 200000)),
       A("la página es demasiado grande (977 KB; se admiten hasta 256 KB)")},
      {"nested divisions", Http("200 OK", Repite("<div>", 300) + "x"),
       A("la página anida más de 256 elementos")},
      {"too many elements", Http("200 OK", "<ul>" + Repite("<li>a</li>", 2000) + "</ul>"),
       A("la página tiene más de 1500 elementos")},
      {"tables inside tables", Http("200 OK", Repite("<table><tr><td>", 12) + "x"),
       A("la página anida más de 4 tablas")},
      {"a tag name spelt with a reference", Http("200 OK", Repite("<tabl&#101;><tr><td>", 12) + "x"),
       A("la página tiene una etiqueta que no se lee (tabl&#101;)")},
      {"redirections without end",
       "HTTP/1.1 302 Found\r\nLocation: /web_inicio.html\r\nContent-Length: 0\r\n\r\n",
       "demasiadas redirecciones", false, 6},
      {"redirection to another port",
       "HTTP/1.1 302 Found\r\nLocation: http://" + otro.servidor() +
           "/web_inicio.html\r\nContent-Length: 0\r\n\r\n",
       "respuesta 302 que lleva a otro servidor (http://" + otro.servidor() + "/web_inicio.html)"},
      {"redirection to https on the host",  // the fix is said
       "HTTP/1.1 301 Moved Permanently\r\nLocation: https://127.0.0.1/web_inicio.html\r\nContent-Length: "
       "0\r\n\r\n",
       A("respuesta 301 que lleva a https (https://127.0.0.1/web_inicio.html): el servidor de la página de "
         "inicio se escribe con \"https://\" delante en la configuración")},
      {"any content type", Http("200 OK", std::string(25000, 'x'), "", "application/octet-stream"),
       A("la respuesta no es una página HTML (application/octet-stream)")},
      {"no content type", "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\n<p>x</p>",
       A("la respuesta no dice que sea una página HTML")},
      {"compressed", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\n\r\n\x1f\x8b",
       A("la página viene comprimida (gzip)")},
      {"unknown encoding", Http("200 OK", "<p>x</p>", "", "text/html; charset=x-ninguna"),
       A("codificación desconocida (x-ninguna)")},
      // What is not HTTP, or is read only in part, in libcurl's words.
      {"no HTTP", "SSH-2.0-OpenSSH\r\n\r\n", "la respuesta no es HTTP (Received HTTP/0.9 when not allowed)"},
      {"status of four digits", Http("2000 OK", kPaginaWeb),
       "la respuesta no es HTTP (Unsupported response code"},
      {"a flood of interim answers",
       Repite("HTTP/1.1 100 Continue\r\n\r\n", 4300) + Http("404 Not Found", "<p>x</p>"),
       "las cabeceras de las respuestas pasan de 64 KB"},
      // A host that never stops: cut at the bounds of what is read, not at the wait.
      // One line is bounded by libcurl (100 KB), all of them here.
      {"endless header line",
       "HTTP/1.1 200 OK\r\nX-Relleno: ", "la cabecera de la respuesta no se puede leer", true},
      {"endless interim answers", "HTTP/1.1 100 Continue\r\n\r\n",
       "las cabeceras de las respuestas pasan de 64 KB", true, 1, "HTTP/1.1 102 Processing\r\n\r\n"},
      {"endless header lines", "HTTP/1.1 200 OK\r\n", "las cabeceras de las respuestas pasan de 64 KB", true,
       1, "X-Relleno: a\r\n"},
      {"one endless status line", "HTTP/1.1 200 ", "la cabecera de la respuesta no se puede leer", true},
      {"one endless chunk size line",
       "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n",
       "respuesta troceada mal formada", true, 1, "0"},
      {"a chunk size after a blank",
       "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n "
       "8\r\n<p>x</p>\r\n0\r\n\r\n",
       "respuesta troceada mal formada"},
      // Without a length the page is read to its end, up to the bound.
      {"endless page", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>",
       A("la página es demasiado grande (más de 256 KB)"), true},
      {"page longer than it says", Http("200 OK", "<p>x</p>", "999999999999"),
       A("la página es demasiado grande (976562500 KB; se admiten hasta 256 KB)")},
      {"page longer than the bound, said", Http("200 OK", std::string(300 * 1024, 'x')),
       A("la página es demasiado grande (300 KB; se admiten hasta 256 KB)")},
      // The framing as HTTP/1.1 reads it (RFC 9112), where libcurl would take a part of the
      // page, or the chunks' sizes as the page.
      {"two lengths, the page as long as the first",
       "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 3040\r\nContent-Length: 2940\r\n\r\n" +
           Repite("<p>" + std::string(33, 'x') + "</p>", 76),
       "la respuesta da dos longitudes distintas (3040, 2940)"},
      {"a transfer coding besides chunks",
       "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: gzip, "
       "chunked\r\n\r\n2\r\n\x1f\x8b\r\n0\r\n\r\n",
       A("la respuesta viene en una codificación de transferencia que no se lee (gzip, chunked)")},
      {"two lengths in one field", Http("200 OK", "<p>x</p>", "8, 9"),
       "la respuesta da dos longitudes distintas (8, 9)"},
      {"a transfer coding folded onto a second line",
       "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding:\r\n "
       "chunked\r\n\r\n8\r\n<p>x</p>\r\n0\r\n\r\n",
       A("la respuesta parte su campo Transfer-Encoding en dos líneas (chunked)")},
      // libcurl refuses these itself, before they reach the header's table.
      {"a length folded onto a second line",
       "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length:\r\n 8\r\n\r\n<p>x</p>",
       "la respuesta no es HTTP (Invalid Content-Length: value)"},
      {"a folded first header line",
       "HTTP/1.1 200 OK\r\n X-Nota: a\r\nContent-Type: text/html\r\nContent-Length: 8\r\n\r\n<p>x</p>",
       "la cabecera de la respuesta no se puede leer"},
      // The bound holds for all the answers' headers together, each well under it.
      {"redirections whose headers add up",
       "HTTP/1.1 302 Found\r\nLocation: /web_inicio.html\r\nX-Relleno: " + std::string(20000, 'a') +
           "\r\nContent-Length: 0\r\n\r\n",
       "las cabeceras de las respuestas pasan de 64 KB", false, 4},
  };
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  // The fetch runs on a thread: one run before the count, so that a thread the runtime
  // starts with the process's first (ThreadSanitizer's) is not taken for one left over.
  std::thread([] {}).join();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    previstas.mensajes.clear();
    motivos.clear();
    Anfitrion host(c.respuesta);
    host.sin_fin = c.sin_fin;
    host.relleno = c.relleno;
    ASSERT_TRUE(host.Escucha());
    const size_t hilos = Hilos();
    TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor(), kEsperaLarga);
    // Whatever the host does, afterwards no thread is left and no connection to it open.
    EXPECT_LE(Hilos(), hilos);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.abiertas == 0; }, 60000));
    EXPECT_GE(host.pedidos, 1);
    EXPECT_LE(host.pedidos, c.mas_pedidos);
    EXPECT_EQ(Textos(), std::vector<std::string>{kNoEsLaPagina});
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_EQ(motivos[0].rfind(A("Página de inicio de ") + host.servidor() + ": " + c.motivo, 0), 0u)
        << motivos[0];
    EXPECT_EQ(Lee(database / "web_inicio.html"), local);
    EXPECT_EQ(Contenido(database), ficheros);
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf("Copia local"), -1);
    EXPECT_EQ(inicio.direccion, (database / "web_inicio.html").string());
  }
  EXPECT_EQ(otro.pedidos, 0);
}

TEST_F(Inicio, LocalCopyThatCannotBeShownStillLetsTheProgramStart) {
  const fs::path database = carpeta / "database", copia = database / "web_inicio.html";
  Vecinos(database);
  // A copy with pictures it may not show is shown without them; its own picture shows.
  Escribe(copia,
          "<html><body><p>Bienvenida</p><img src='file:///dev/zero'><img src='" + Repite("../", 12) +
              "dev/zero'><img src='tuberia.png'><img src='cero.png'><img src='logo.png'></body></html>");
  {
    TF_INICIOWEB inicio(nullptr, carpeta.string());
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf("Bienvenida"), -1);
    EXPECT_EQ(inicio.CppWebBrowser1->imagenes.Prohibidas().size(), 3u);  // the first two are one file
    const QUrl logo = QUrl::fromLocalFile(QString::fromStdString((database / "logo.png").string()));
    EXPECT_EQ(inicio.CppWebBrowser1->document()
                  ->resource(QTextDocument::ImageResource, logo)
                  .value<QImage>()
                  .size(),
              QSize(20, 10));
    EXPECT_TRUE(previstas.mensajes.empty());
  }
  enum Forma { TEXTO, FIFO, ENLACE };
  struct Caso {
    const char* que;
    Forma forma;
    std::string texto;
  };
  const Caso casos[] = {
      {"a FIFO", FIFO, ""},
      {"a link to a device", ENLACE, "/dev/zero"},
      {"200,000 nested divisions", TEXTO, Repite("<div>", 200000)},
      {"20,000 nested divisions", TEXTO, Repite("<div>", 20000)},
      {"too many list items", TEXTO, "<ul>" + Repite("<li>a", 5000) + "</ul>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    fs::remove(copia);
    if (c.forma == FIFO) {
      ASSERT_EQ(::mkfifo(copia.c_str(), 0600), 0);
    }
    if (c.forma == ENLACE) fs::create_symlink(c.texto, copia);
    if (c.forma == TEXTO) Escribe(copia, c.texto);
    const std::vector<std::string> ficheros = Contenido(database);
    previstas.mensajes.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string());
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf(
                  QString::fromUtf8("La página de inicio guardada no se puede mostrar")),
              -1)
        << inicio.CppWebBrowser1->toPlainText().toStdString();
    EXPECT_TRUE(previstas.mensajes.empty());
    EXPECT_EQ(Contenido(database), ficheros);
    if (c.forma == TEXTO) {
      EXPECT_EQ(Lee(copia), c.texto);
    }
    QTest::mouseClick(inicio.Button1, Qt::LeftButton);
    EXPECT_EQ(inicio.result(), QDialog::Accepted);
  }
}

TEST_F(Inicio, PageKeptInTheEncodingItWasSentInFromWhereTheHostSent) {
  const std::string cami = "<html><body><p>CAMI\xD1O</p></body></html>";  // Windows-1252
  const std::string utf8 = "<html><body><p>CAMI\xC3\x91O</p></body></html>";
  const std::string declarada =
      "<html><head><meta charset=\"windows-1252\"></head><body><p>CAMI\xD1O</p></body></html>";
  std::string utf16;
  for (const char c : std::string("<p>CAMI\xD1O</p>")) utf16 += std::string{c, '\0'};
  // A page of exactly the bound: what goes in front of it in the copy is not the host's.
  const std::string cabeza = "<html><body><p>CAMI\xD1O</p><p>", cola = "</p></body></html>";
  const std::string al_limite =
      cabeza + std::string(pagina_inicio::kMayorPagina - cabeza.size() - cola.size(), 'x') + cola;
  struct Caso {
    const char* que;
    std::string tipo, cuerpo, copia;
    bool troceada = false;
  };
  const Caso casos[] = {
      {"charset only in the header", "text/html; charset=windows-1252", cami,
       "<meta charset=\"windows-1252\">\n" + cami},
      {"quoted, in capitals", "Text/HTML; Charset=\"ISO-8859-1\"", cami,
       "<meta charset=\"ISO-8859-1\">\n" + cami},
      {"UTF-8 in the header, as the page is read anyway", "text/html;charset=utf-8", utf8, utf8},
      {"the page says the same", "text/html; charset=windows-1252", declarada, declarada},
      {"UTF-16 without its mark", "text/html; charset=utf-16le", utf16, "\xFF\xFE" + utf16},
      {"no charset anywhere: kept as sent", "text/html", utf8, utf8},
      {"sent in chunks", "text/html; charset=windows-1252", cami, "<meta charset=\"windows-1252\">\n" + cami,
       true},
      {"256 KB named Latin-1 in the header", "text/html; charset=iso-8859-1", al_limite,
       "<meta charset=\"ISO-8859-1\">\n" + al_limite},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escribe(carpeta / "database/web_inicio.html", "<p>vieja</p>");
    previstas.mensajes.clear();
    // The page moved within the host: followed there.
    Anfitrion host([&c](const std::string& pedido) -> std::string {
      if (pedido.rfind("GET /web_inicio.html ", 0) == 0)
        return "HTTP/1.1 301 Moved Permanently\r\nLocation: /nueva/inicio.html\r\nContent-Length: 0\r\n\r\n";
      if (!c.troceada) return Http("200 OK", c.cuerpo, "", c.tipo);
      const size_t mitad = c.cuerpo.size() / 2;
      char largos[64];
      std::snprintf(largos, sizeof largos, "%zx", mitad);
      std::string r = "HTTP/1.1 200 OK\r\nContent-Type: " + c.tipo +
                      "\r\nTransfer-Encoding: chunked\r\n\r\n" + largos + ";x=1\r\n" +
                      c.cuerpo.substr(0, mitad) + "\r\n";
      std::snprintf(largos, sizeof largos, "%zx", c.cuerpo.size() - mitad);
      return r + largos + "\r\n" + c.cuerpo.substr(mitad) + "\r\n0\r\n\r\n";
    });
    ASSERT_TRUE(host.Escucha());
    TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor(), kEsperaLarga);
    EXPECT_EQ(host.pedidos, 2);
    EXPECT_TRUE(previstas.mensajes.empty())
        << (previstas.mensajes.empty() ? "" : previstas.mensajes[0].texto);
    EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), c.copia);
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf(QString::fromUtf8("CAMIÑO")), -1);
    EXPECT_EQ(inicio.direccion, "http://" + host.servidor() + "/nueva/inicio.html");
    EXPECT_TRUE(inicio.CppWebBrowser1BeforeNavigate2(QUrl("#x")));
    // Shown again without the host, the copy reads the same.
    TF_INICIOWEB sin_host(nullptr, carpeta.string());
    EXPECT_NE(sin_host.CppWebBrowser1->toPlainText().indexOf(QString::fromUtf8("CAMIÑO")), -1)
        << sin_host.CppWebBrowser1->toPlainText().toStdString();
  }
}

TEST_F(Inicio, OnlyWebAndMailLinksLeaveForTheDesktop) {
  Escribe(carpeta / "database/web_inicio.html", "<html><body><p>Bienvenida</p></body></html>");
  const fs::path bin = carpeta / "bin";
  Escribe(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/abiertos\"\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  PathDelante delante(bin);
  const char* rechazados[] = {"file:///etc/passwd",   "javascript:alert(1)",
                              "smb://evil/share",
                              "manual.pdf",  // without a host, a file of the program folder
                              "/etc/passwd",          "mailto:a@example.org?attach=/etc/passwd",
                              "http:///sin-servidor", "vbscript:x"};
  for (const char* enlace : rechazados) {
    SCOPED_TRACE(enlace);
    previstas.mensajes.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string());
    EXPECT_FALSE(inicio.CppWebBrowser1BeforeNavigate2(QUrl(enlace)));
    ASSERT_EQ(previstas.mensajes.size(), 1u);
    EXPECT_EQ(previstas.mensajes[0].titulo, "Aviso");
    EXPECT_EQ(previstas.mensajes[0].texto.rfind("No se abre el enlace ", 0), 0u)
        << previstas.mensajes[0].texto;
    EXPECT_TRUE(inicio.enlace_abierto.empty());
    EXPECT_EQ(inicio.result(), QDialog::Rejected);  // still open
  }
  const char* abiertos[] = {"https://example.org/a", "HTTP://example.org/b?c=d",
                            "mailto:info@example.org?subject=Hola"};
  for (const char* enlace : abiertos) {
    SCOPED_TRACE(enlace);
    previstas.mensajes.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string());
    EXPECT_TRUE(inicio.CppWebBrowser1BeforeNavigate2(QUrl(enlace)));
    EXPECT_TRUE(previstas.mensajes.empty());
    EXPECT_EQ(inicio.result(), QDialog::Accepted);
  }
  auto lineas = [&] {
    const std::string abiertos = Lee(bin / "abiertos");
    return std::count(abiertos.begin(), abiertos.end(), '\n');
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return lineas() >= 3; }, 60000));
  // The desktop's openers run side by side: in any order.
  std::vector<std::string> vistos;
  std::istringstream lector(Lee(bin / "abiertos"));
  for (std::string linea; std::getline(lector, linea);) vistos.push_back(linea);
  std::sort(vistos.begin(), vistos.end());
  EXPECT_EQ(vistos, (std::vector<std::string>{"http://example.org/b?c=d", "https://example.org/a",
                                              "mailto:info@example.org?subject=Hola"}));
}

// The page is asked through the proxy the environment names, the host never looked up
// here (a name that resolves nowhere); a host under a domain that no_proxy names is asked
// directly.
TEST_F(Inicio, PageAskedThroughTheProxyTheSystemNames) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  Escribe(copia, "<p>vieja</p>");
  Anfitrion proxy(Http("200 OK", kPaginaWeb));
  ASSERT_TRUE(proxy.Escucha());
  ::setenv("http_proxy", proxy.servidor().c_str(), 1);  // without a scheme: http
  TF_INICIOWEB inicio(nullptr, carpeta.string(), "inicio.invalid", kEsperaLarga);
  EXPECT_EQ(proxy.pedido.rfind("GET http://inicio.invalid/web_inicio.html HTTP/1.1\r\n", 0), 0u)
      << proxy.pedido;
  EXPECT_TRUE(previstas.mensajes.empty());
  EXPECT_EQ(Lee(copia), kPaginaWeb);
  EXPECT_EQ(inicio.direccion, "http://inicio.invalid/web_inicio.html");

  ::setenv("no_proxy", "otro.example, .invalid", 1);  // a domain covers the names under it
  Escribe(copia, "<p>vieja</p>");
  previstas.mensajes.clear();
  TF_INICIOWEB directo(nullptr, carpeta.string(), "inicio.invalid", 1000);
  EXPECT_EQ(proxy.pedidos, 1);
  EXPECT_EQ(Textos(), std::vector<std::string>{kSinConexion});
  EXPECT_EQ(Lee(copia), "<p>vieja</p>");

  // HTTP_PROXY in capitals alone is not read (a web server's programs get the request's
  // "Proxy:" field in it).
  ::unsetenv("no_proxy");
  ::unsetenv("http_proxy");
  ::setenv("HTTP_PROXY", proxy.servidor().c_str(), 1);
  previstas.mensajes.clear();
  TF_INICIOWEB sin_proxy(nullptr, carpeta.string(), "inicio.invalid", 1000);
  EXPECT_EQ(proxy.pedidos, 1);
  EXPECT_EQ(Textos(), std::vector<std::string>{kSinConexion});
  EXPECT_EQ(Lee(copia), "<p>vieja</p>");
}

// A name with two addresses whose first does not answer (a full queue of connections,
// which drops what comes): the second is tried within the wait, and the page taken.
TEST_F(Inicio, NameWhoseFirstAddressDoesNotAnswerGetsThePageFromTheSecond) {
  Anfitrion host(Http("200 OK", kPaginaWeb));
  ASSERT_TRUE(host.Escucha());
  const std::string puerto = host.servidor().substr(host.servidor().rfind(':') + 1);
  // [::1] on the same port, its queue full.
  const int muerto = ::socket(AF_INET6, SOCK_STREAM, 0), lleno = ::socket(AF_INET6, SOCK_STREAM, 0);
  ASSERT_GE(muerto, 0);
  ASSERT_GE(lleno, 0);
  sockaddr_in6 direccion{};
  direccion.sin6_family = AF_INET6;
  direccion.sin6_addr = in6addr_loopback;
  direccion.sin6_port = htons(static_cast<uint16_t>(std::stoi(puerto)));
  const int uno = 1;
  ::setsockopt(muerto, IPPROTO_IPV6, IPV6_V6ONLY, &uno, sizeof uno);
  if (::bind(muerto, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) != 0 ||
      ::listen(muerto, 0) != 0 ||
      ::connect(lleno, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) != 0) {
    ::close(muerto);
    ::close(lleno);
    GTEST_SKIP() << "no IPv6 loopback here";
  }
  pagina_inicio::PaginaWeb pagina;
  pagina_inicio::Motivo motivo;
  QElapsedTimer reloj;
  reloj.start();
  const auto hecha = pagina_inicio::Descarga(
      QUrl("http://inicio.prueba:" + QString::fromStdString(puerto) + "/web_inicio.html"), kEsperaLarga,
      pagina, motivo, {}, {"inicio.prueba:" + puerto + ":[::1],127.0.0.1"});
  const qint64 tardado = reloj.elapsed();
  // The second address is not left for after a share of the wait given to the first: a
  // bound a loaded machine does not reach, far below that share.
  EXPECT_LT(tardado, kEsperaLarga / 4);
  // The first address alone gives nothing within a wait.
  pagina_inicio::PaginaWeb nada;
  const auto sola =
      pagina_inicio::Descarga(QUrl("http://inicio.prueba:" + QString::fromStdString(puerto) + "/"), 500, nada,
                              motivo, {}, {"inicio.prueba:" + puerto + ":[::1]"});
  EXPECT_FALSE(sola);
  EXPECT_EQ(motivo, pagina_inicio::Motivo::SIN_CONEXION);
  ::close(lleno);
  ::close(muerto);
  EXPECT_TRUE(hecha) << hecha.mensaje << " after " << tardado << " ms";
  EXPECT_EQ(pagina.cuerpo, kPaginaWeb);
  EXPECT_EQ(host.pedidos, 1);
}

// Answers framed as HTTP/1.1 allows are taken: a transfer coding "identity" (no coding),
// a page that ends where the host closes, chunks with a trailer, the same length given
// twice, a field of no bearing on the framing folded onto a second line.
TEST_F(Inicio, AnswersFramedAsHttpAllowsAreTaken) {
  const std::string cabecera = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
  const std::string respuestas[] = {
      cabecera + "Transfer-Encoding: identity\r\nContent-Length: " + std::to_string(kPaginaWeb.size()) +
          "\r\n\r\n" + kPaginaWeb,
      cabecera + "\r\n" + kPaginaWeb,
      cabecera + "Transfer-Encoding: chunked\r\n\r\n10\r\n" + kPaginaWeb.substr(0, 16) + "\r\n" +
          [] {
            char largo[16];
            std::snprintf(largo, sizeof largo, "%zx", kPaginaWeb.size() - 16);
            return std::string(largo);
          }() +
          "\r\n" + kPaginaWeb.substr(16) + "\r\n0\r\nX-Fin: 1\r\n\r\n",
      cabecera + "Content-Length: " + std::to_string(kPaginaWeb.size()) +
          "\r\nContent-Length: " + std::to_string(kPaginaWeb.size()) + "\r\n\r\n" + kPaginaWeb,
      cabecera + "X-Nota: una\r\n\tdos\r\nContent-Length: " + std::to_string(kPaginaWeb.size()) + "\r\n\r\n" +
          kPaginaWeb,
  };
  for (const std::string& respuesta : respuestas) {
    SCOPED_TRACE(respuesta.substr(0, 80));
    Escribe(carpeta / "database/web_inicio.html", "<p>vieja</p>");
    previstas.mensajes.clear();
    Anfitrion host(respuesta);
    ASSERT_TRUE(host.Escucha());
    TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor(), kEsperaLarga);
    EXPECT_TRUE(previstas.mensajes.empty()) << Textos()[0];
    EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), kPaginaWeb);
  }
}

// An https address is asked over TLS: nothing is taken of a host whose certificate is not
// trusted; the page is taken of one whose authority the file SSL_CERT_FILE names, or the
// folder SSL_CERT_DIR names (by its hash, as the system's folder is laid out). A
// redirection to http on the same host and port is not followed; a page without a length
// cut without TLS's closing alert is not whole (RFC 9112, 9.8).
TEST_F(Inicio, HttpsAddressIsTakenOnlyFromAHostWhoseAuthorityIsTrusted) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  const std::string local = "<html><body><p>Copia local</p></body></html>";
  Escribe(copia, local);
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  const QSslConfiguration tls = TlsDePrueba();
  ASSERT_FALSE(tls.localCertificate().isNull());
  std::string respuesta = Http("200 OK", kPaginaWeb);
  Anfitrion host([&respuesta](const std::string&) { return respuesta; }, tls);
  ASSERT_TRUE(host.Escucha());
  const std::string https = "https://" + host.servidor();
  // Refused: said, with the reason in the output panel, and the copy left as it is.
  auto rechazada = [&](const std::string& frase, const std::string& motivo) {
    previstas.mensajes.clear();
    motivos.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string(), https, kEsperaLarga);
    EXPECT_EQ(Textos(), std::vector<std::string>{frase});
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(motivo), std::string::npos) << motivos[0];
    EXPECT_EQ(Lee(copia), local);
  };
  auto tomada = [&] {
    previstas.mensajes.clear();
    motivos.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string(), https + "/", kEsperaLarga);
    EXPECT_TRUE(previstas.mensajes.empty()) << (motivos.empty() ? "" : motivos.back());
    EXPECT_EQ(Lee(copia), kPaginaWeb);
    EXPECT_EQ(inicio.direccion, https + "/web_inicio.html");
    Escribe(copia, local);
  };
  // The user is told the certificate is not trusted; the panel has the whole reason.
  rechazada(kCertificado, "el certificado del servidor no es de confianza: SSL certificate problem");
  EXPECT_EQ(host.pedidos, 0);
  ::setenv("SSL_CERT_FILE", FIXTURES_DIR "/inicio/anfitrion.crt", 1);
  tomada();
  ::unsetenv("SSL_CERT_FILE");
  // A folder of authorities, each under its subject's hash.
  const fs::path autoridades = carpeta / "autoridades";
  fs::create_directories(autoridades);
  fs::copy_file(FIXTURES_DIR "/inicio/anfitrion.crt", autoridades / "88d0bdcb.0");
  ::setenv("SSL_CERT_DIR", autoridades.c_str(), 1);
  tomada();

  respuesta = "HTTP/1.1 302 Found\r\nLocation: http://" + host.servidor() +
              "/web_inicio.html\r\nContent-Length: 0\r\n\r\n";
  rechazada(kNoEsLaPagina, "otro servidor");
  // Without a length the page ends where the host closes, with TLS's alert.
  respuesta = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n" + kPaginaWeb;
  tomada();
  host.sin_cierre_tls = true;
  rechazada(kNoEsLaPagina, "respuesta incompleta");
}

// Interim answers before the page are read past (RFC 9110, 15.2).
TEST_F(Inicio, PageAfterInterimAnswersIsTaken) {
  const char* intermedias[] = {
      "HTTP/1.1 100 Continue\r\n\r\n",
      "HTTP/1.1 102 Processing\r\n\r\n",
      "HTTP/1.1 103 Early Hints\r\nLink: </estilo.css>; rel=preload\r\n\r\n",
      "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 103 Early Hints\r\n\r\n",
  };
  for (const char* antes : intermedias) {
    SCOPED_TRACE(antes);
    Escribe(carpeta / "database/web_inicio.html", "<p>vieja</p>");
    previstas.mensajes.clear();
    Anfitrion host(antes + Http("200 OK", kPaginaWeb));
    ASSERT_TRUE(host.Escucha());
    TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor(), kEsperaLarga);
    EXPECT_TRUE(previstas.mensajes.empty()) << Textos()[0];
    EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), kPaginaWeb);
  }
}

// Each failure is told in its own words: an answer that is not the page, a proxy that
// asks for a password (not the host's answer).
TEST_F(Inicio, EachFailureIsToldAsWhatHappened) {
  struct Caso {
    const char* que;
    std::string respuesta;
    const char* proxy;  // the variable naming the proxy whose answer it is (nullptr: the host's)
    std::string frase, motivo;
  };
  const Caso casos[] = {
      {"a password asked", Http("401 Unauthorized", "<p>x</p>"), nullptr, kNoEsLaPagina,
       "respuesta 401 Unauthorized"},
      {"not modified", "HTTP/1.1 304 Not Modified\r\n\r\n", nullptr, kNoEsLaPagina,
       "respuesta 304 Not Modified"},
      {"a part", Http("206 Partial Content", "<p>x</p>"), nullptr, kNoEsLaPagina,
       "respuesta 206 Partial Content"},
      {"method not allowed", Http("405 Method Not Allowed", ""), nullptr, kNoEsLaPagina, "respuesta 405"},
      {"the proxy asks for a password", Http("407 Proxy Authentication Required", ""), "http_proxy",
       kProxyClave, A("el proxy pide una contraseña (HTTP/1.1 407 Proxy Authentication Required)")},
      {"the proxy answers not found", Http("404 Not Found", ""), "http_proxy", kNoEsLaPagina,
       "respuesta 404"},
      // https goes through a tunnel the proxy opens.
      {"the proxy asks for a password for the tunnel", Http("407 Proxy Authentication Required", ""),
       "https_proxy", kProxyClave, A("el proxy pide una contraseña (")},
      {"the proxy refuses the tunnel", Http("403 Forbidden", ""), "https_proxy", kSinConexion,
       "el proxy no lleva al servidor (403"},
      // A captive portal opens the tunnel with its own page, where TLS was to come.
      {"a portal answers the tunnel with its page",
       Http("200 OK", "<html><body>Identif\xEDquese</body></html>"), "https_proxy", kPortal,
       A("el proxy ha abierto el túnel con una página suya en lugar del servidor")},
      // Or sends it to its own page.
      {"a portal sends the tunnel to its page",
       "HTTP/1.1 302 Found\r\nLocation: http://portal.invalid/entrar\r\nContent-Length: 0\r\n\r\n",
       "https_proxy", kPortal,
       A("el proxy ha respondido al túnel con una redirección a una página suya (HTTP/1.1 302 Found, a "
         "http://portal.invalid/entrar)")},
  };
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escribe(carpeta / "database/web_inicio.html", "<p>vieja</p>");
    previstas.mensajes.clear();
    motivos.clear();
    Anfitrion host(c.respuesta);
    ASSERT_TRUE(host.Escucha());
    if (c.proxy) ::setenv(c.proxy, ("http://" + host.servidor()).c_str(), 1);
    const bool https = c.proxy && std::string(c.proxy) == "https_proxy";
    TF_INICIOWEB inicio(nullptr, carpeta.string(),
                        c.proxy ? (https ? "https://inicio.invalid" : "inicio.invalid") : host.servidor(),
                        kEsperaLarga);
    if (c.proxy) ::unsetenv(c.proxy);
    EXPECT_EQ(host.pedidos, 1);
    EXPECT_EQ(Textos(), std::vector<std::string>{c.frase});
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(c.motivo), std::string::npos) << motivos[0];
    EXPECT_EQ(Lee(carpeta / "database/web_inicio.html"), "<p>vieja</p>");
  }
}

// No user or password of the proxy's variable, nor of the configured host, shows in a
// message or in the output panel, whatever libcurl says of the address. A password typed
// with '@' or '#' as they are, which would give libcurl a piece of it for the proxy's
// name, and a user in the configured host, are settings written wrong, and said so.
TEST_F(Inicio, NoUserOrPasswordShowsWhateverTheProxyVariableHolds) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  Escribe(copia, "<p>vieja</p>");
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  const std::string mal_escrito = A("la variable http_proxy no es una dirección que se entienda");
  const std::string a_medias =
      A("la variable http_proxy no es una dirección que se entienda: el usuario o la contraseña llevan '@', "
        "'#', '/' o '?' tal cual, y se toma parte de ellos por el nombre del proxy; en el usuario y la "
        "contraseña, '@' se escribe %40, '#' se escribe %23 y ':' se escribe %3A (Clave@1#2:3 se escribe "
        "Clave%401%232%3A3)");
  const std::string en_servidor =
      A("la clave SERVIDOR_INICIO de database/config.txt lleva un usuario y una contraseña delante de '@' "
        "(http://***@127.0.0.1:1): el servidor de la página de inicio se escribe sin ellos");
  struct Caso {
    const char* que;
    std::string proxy, servidor;
    std::string frase, motivo;
  };
  const Caso casos[] = {
      {"a port out of range", "http://ana:S3creta@proxy.invalid:99999", "inicio.invalid",
       Ajustes(mal_escrito + " (Unsupported proxy syntax in 'http://***@proxy.invalid:99999')"), mal_escrito},
      {"a blank in the name", "http://ana:S3creta@proxy .invalid:8080", "inicio.invalid",
       Ajustes(mal_escrito + " (Unsupported proxy syntax in 'http://***@proxy .invalid:8080')"), mal_escrito},
      {"an unclosed bracket", "http://ana:S3creta@[proxy.invalid:8080", "inicio.invalid",
       Ajustes(mal_escrito + " (Unsupported proxy syntax in 'http://***@[proxy.invalid:8080')"), mal_escrito},
      {"written with escapes", "http://ana%40oficina:S3cr%65ta@proxy.invalid:99999", "inicio.invalid",
       Ajustes(mal_escrito + " (Unsupported proxy syntax in 'http://***@proxy.invalid:99999')"), mal_escrito},
      // A password typed as it is, with '@', '#' or ':' in it: none of its pieces shows.
      {"'@' and '#' in the password", "http://ana:S3creta@Madrid#7@127.0.0.1:1", "inicio.invalid",
       Ajustes(a_medias), a_medias},
      {"a password that looks like a proxy", "http://ana:S3cr@proxy-nuevo#1@127.0.0.1:1", "inicio.invalid",
       Ajustes(a_medias), a_medias},
      {"a domain user without a scheme", "OFICINA\\ana:S3cr:a@s%s#1@127.0.0.1:1", "inicio.invalid",
       Ajustes(a_medias), a_medias},
      {"'#' in the user", "http://ana.garcia#1:S3creta@127.0.0.1:1", "inicio.invalid", Ajustes(a_medias),
       a_medias},
      {"the configured host", "", "http://ana:S3creta@127.0.0.1:1", Ajustes(en_servidor), en_servidor},
      {"the configured host without a scheme", "", "ana:S3creta99@127.0.0.1:1",
       Ajustes(
           A("la clave SERVIDOR_INICIO de database/config.txt lleva un usuario y una contraseña delante de "
             "'@' (***@127.0.0.1:1): el servidor de la página de inicio se escribe sin ellos")),
       "(***@127.0.0.1:1)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    if (c.proxy.empty()) {
      ::unsetenv("http_proxy");
    } else {
      ::setenv("http_proxy", c.proxy.c_str(), 1);
    }
    previstas.mensajes.clear();
    motivos.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string(), c.servidor, kEsperaLarga);
    EXPECT_EQ(Textos(), std::vector<std::string>{c.frase});
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(c.motivo), std::string::npos) << motivos[0];
    for (const std::string& visto : {motivos[0], Textos()[0]}) {
      EXPECT_EQ(visto.find("S3cr"), std::string::npos) << visto;
      EXPECT_EQ(visto.find("ana:"), std::string::npos) << visto;
      EXPECT_EQ(visto.find("ana%40"), std::string::npos) << visto;
      for (const char* pieza : {"Madrid", "proxy-nuevo", "s%s", "ana.garcia", "OFICINA"})
        EXPECT_EQ(visto.find(pieza), std::string::npos) << visto;
    }
    EXPECT_EQ(Lee(copia), "<p>vieja</p>");
  }
  // Such a variable is told whatever no_proxy says of the host: no piece of it reaches
  // libcurl, which would look it up or show it where it reads the proxy.
  Anfitrion host(Http("200 OK", kPaginaWeb));
  ASSERT_TRUE(host.Escucha());
  ::setenv("http_proxy", "http://ana:Ma@rid#7@127.0.0.1:9", 1);
  for (const char* no_proxy : {"otro.example, 127.0.0.0/8", "0.0.0.0/0", "localhost\t127.0.0.1"}) {
    SCOPED_TRACE(no_proxy);
    ::setenv("no_proxy", no_proxy, 1);
    previstas.mensajes.clear();
    TF_INICIOWEB directo(nullptr, carpeta.string(), host.servidor(), kEsperaLarga);
    EXPECT_EQ(Textos(), std::vector<std::string>{Ajustes(a_medias)});
    EXPECT_EQ(host.pedidos, 0);
    EXPECT_EQ(Lee(copia), "<p>vieja</p>");
  }
}

std::string Md5(const std::string& s) {
  return QCryptographicHash::hash(QByteArray::fromStdString(s), QCryptographicHash::Md5)
      .toHex()
      .toStdString();
}

// A parameter of the Digest answer in the request's Proxy-Authorization field ("" for none).
std::string ParametroDigest(const std::string& pedido, const std::string& nombre) {
  const size_t campo = pedido.find("\r\nProxy-Authorization: Digest ");
  if (campo == std::string::npos) return {};
  const std::string linea = pedido.substr(campo + 2, pedido.find("\r\n", campo + 2) - campo - 2);
  size_t p = linea.find(" " + nombre + "=");
  if (p == std::string::npos) p = linea.find("," + nombre + "=");
  if (p == std::string::npos) return {};
  p += nombre.size() + 2;
  if (linea[p] == '"') return linea.substr(p + 1, linea.find('"', p + 1) - p - 1);
  return linea.substr(p, linea.find_first_of(", ", p) - p);
}

// A proxy asking for Digest (RFC 7616, MD5 with qop "auth") whose one user is "ana" with
// the password "S3creta": a request with the right answer gets `autorizado`, any other
// the request for the password again.
Anfitrion::Responde ProxyDigest(std::string autorizado) {
  return [autorizado](const std::string& pedido) {
    const std::string metodo = pedido.substr(0, pedido.find(' '));
    const std::string ha1 = Md5("ana:oficina:S3creta"),
                      ha2 = Md5(metodo + ":" + ParametroDigest(pedido, "uri"));
    const std::string esperada =
        Md5(ha1 + ":" + ParametroDigest(pedido, "nonce") + ":" + ParametroDigest(pedido, "nc") + ":" +
            ParametroDigest(pedido, "cnonce") + ":auth:" + ha2);
    if (ParametroDigest(pedido, "username") == "ana" && ParametroDigest(pedido, "response") == esperada)
      return autorizado;
    const std::string pagina = "<html><body>Identif\xEDquese</body></html>";
    return "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Digest realm=\"oficina\", "
           "nonce=\"5e1a9c\", qop=\"auth\", algorithm=MD5\r\nContent-Type: text/html\r\nContent-Length: " +
           std::to_string(pagina.size()) + "\r\nConnection: close\r\n\r\n" + pagina;
  };
}

// A proxy that asks for Digest is answered with the password its variable gives, for an
// http host and for an https host's tunnel alike; one it refuses, or none given, is said,
// with the way it asks.
TEST_F(Inicio, ProxyAskingForDigestIsAnsweredWithThePasswordGiven) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  struct Caso {
    const char* que;
    const char* variable;
    std::string clave;  // user:password in the variable ("" for none)
    std::string autorizado;
    std::vector<std::string> frases;  // none: the page is taken
    std::string motivo;
    int pedidos;
  };
  const std::string refusa = A("y no acepta el usuario y la contraseña dados por Digest");
  const Caso casos[] = {
      {"http, the right password", "http_proxy", "ana:S3creta@", Http("200 OK", kPaginaWeb), {}, "", 2},
      {"http, another password",
       "http_proxy",
       "ana:Otra5678@",
       Http("200 OK", kPaginaWeb),
       {kProxyClave},
       refusa,
       2},
      {"http, none given",
       "http_proxy",
       "",
       Http("200 OK", kPaginaWeb),
       {kProxyClave},
       A("por Digest: el usuario y la contraseña se escriben en la variable http_proxy"),
       1},
      // This proxy opens no tunnel: a right answer gets its refusal, not the request again.
      {"https, the right password",
       "https_proxy",
       "ana:S3creta@",
       Http("403 Forbidden", ""),
       {kSinConexion},
       "el proxy no lleva al servidor (403",
       2},
      {"https, another password",
       "https_proxy",
       "ana:Otra5678@",
       Http("403 Forbidden", ""),
       {kProxyClave},
       refusa,
       2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escribe(copia, "<p>vieja</p>");
    previstas.mensajes.clear();
    motivos.clear();
    Anfitrion proxy(ProxyDigest(c.autorizado));
    ASSERT_TRUE(proxy.Escucha());
    ::setenv(c.variable, ("http://" + c.clave + proxy.servidor()).c_str(), 1);
    const bool https = std::string(c.variable) == "https_proxy";
    TF_INICIOWEB inicio(nullptr, carpeta.string(), https ? "https://inicio.invalid" : "inicio.invalid",
                        kEsperaLarga);
    ::unsetenv(c.variable);
    EXPECT_TRUE(QTest::qWaitFor([&] { return proxy.abiertas == 0; }, 60000));
    EXPECT_EQ(proxy.pedidos, c.pedidos);
    EXPECT_EQ(Textos(), c.frases);
    EXPECT_EQ(Lee(copia), c.frases.empty() ? kPaginaWeb : "<p>vieja</p>");
    if (c.frases.empty()) {
      EXPECT_TRUE(motivos.empty());
      EXPECT_EQ(inicio.direccion, "http://inicio.invalid/web_inicio.html");
      EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf(QString::fromUtf8("versión")), -1);
      continue;
    }
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(c.motivo), std::string::npos) << motivos[0];
    EXPECT_EQ(motivos[0].find("Otra5678"), std::string::npos) << motivos[0];
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf("vieja"), -1);
  }
}

// A host that answers but refuses the secure connection the program speaks is not said to
// be out of reach: one that asks for a client certificate (the program has none), one that
// speaks only TLS 1.0.
TEST_F(Inicio, HostThatRefusesTheSecureConnectionIsToldSo) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  Escribe(copia, "<p>vieja</p>");
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  ::setenv("SSL_CERT_FILE", FIXTURES_DIR "/inicio/anfitrion.crt", 1);
  QSslConfiguration tls = TlsDePrueba();
  ASSERT_FALSE(tls.localCertificate().isNull());
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  // The hello of a server of TLS 1.0 (RSA with AES-128), whatever it was asked.
  std::string hola = std::string("\x16\x03\x01\x00\x2A\x02\x00\x00\x26\x03\x01", 11) +
                     std::string(32, '\x5A') + std::string("\x00\x00\x2F\x00", 4);
  struct Caso {
    const char* que;
    bool certificado;
    std::string motivo;
  };
  // A host asking for a certificate fails the handshake at one point or another: asked
  // more than once.
  const Caso casos[] = {
      {"a client certificate asked", true, "el servidor pide un certificado de cliente"},
      {"a client certificate asked, again", true, "el servidor pide un certificado de cliente"},
      {"a client certificate asked, once more", true, "el servidor pide un certificado de cliente"},
      {"only TLS 1.0", false, "el servidor solo habla versiones de TLS anteriores a la 1.2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    previstas.mensajes.clear();
    motivos.clear();
    std::unique_ptr<Anfitrion> host =
        c.certificado
            ? std::make_unique<Anfitrion>([](const std::string&) { return Http("200 OK", kPaginaWeb); }, tls)
            : std::make_unique<Anfitrion>(hola);
    host->al_primer_byte = !c.certificado;
    ASSERT_TRUE(host->Escucha());
    TF_INICIOWEB inicio(nullptr, carpeta.string(), "https://" + host->servidor(), kEsperaLarga);
    EXPECT_EQ(Textos(), std::vector<std::string>{kConexionSegura});
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(c.motivo), std::string::npos) << motivos[0];
    EXPECT_EQ(Lee(copia), "<p>vieja</p>");
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf("vieja"), -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->abiertas == 0; }, 60000));
  }
}

// A certificate variable that names what cannot be read is the machine's setting, and
// said so, with the variable and what it names; one that would hold libcurl for ever (a
// FIFO among the certificates of a folder) holds the window no longer than the wait. The
// test drives the window's clock: the wait is over once the fetch is held on the FIFO
// (opened for reading, then held reading a writer that writes nothing), whatever the
// machine's speed.
TEST_F(Inicio, CertificateVariablesThatCannotBeReadAreSaidAndHoldNothing) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  Escribe(copia, "<p>vieja</p>");
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  Anfitrion host([](const std::string&) { return Http("200 OK", kPaginaWeb); }, TlsDePrueba());
  ASSERT_TRUE(host.Escucha());
  const fs::path ajenos = carpeta / "ajenos";
  fs::create_directories(ajenos);
  ASSERT_EQ(::mkfifo((ajenos / "tuberia.crt").c_str(), 0600), 0);
  // The folder's certificate of the host, under its subject's hash, is a FIFO.
  const fs::path fifo = ajenos / "88d0bdcb.0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int escritor = -1;
  pagina_inicio::reloj_espera = [&](long long) -> long long {
    // A writer opens without waiting only while a reader has the FIFO open.
    if (escritor < 0) escritor = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    return escritor >= 0 ? std::numeric_limits<long long>::max() : 0;
  };
  struct Caso {
    const char* que;
    const char* variable;
    fs::path ruta;
    std::string detalle;
  };
  const Caso casos[] = {
      {"a file that does not exist", "SSL_CERT_FILE", ajenos / "no.crt",
       "la variable SSL_CERT_FILE nombra " + (ajenos / "no.crt").string() + ", que no existe"},
      {"a FIFO", "SSL_CERT_FILE", ajenos / "tuberia.crt",
       "la variable SSL_CERT_FILE nombra " + (ajenos / "tuberia.crt").string() + ", que no es un fichero"},
      {"a file for a folder", "SSL_CERT_DIR", FIXTURES_DIR "/inicio/anfitrion.crt",
       std::string("la variable SSL_CERT_DIR nombra ") + FIXTURES_DIR
           "/inicio/anfitrion.crt, que no es una carpeta"},
      {"a folder whose certificate never opens", "SSL_CERT_DIR", ajenos,
       "los certificados de confianza que nombra SSL_CERT_DIR (" + ajenos.string() +
           ") no se han podido leer en " + std::to_string(kEsperaLarga) + " ms"},
  };
  std::thread([] {}).join();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    previstas.mensajes.clear();
    motivos.clear();
    ::setenv(c.variable, c.ruta.c_str(), 1);
    const size_t hilos = Hilos();
    TF_INICIOWEB inicio(nullptr, carpeta.string(), "https://" + host.servidor(), kEsperaLarga);
    ::unsetenv(c.variable);
    EXPECT_EQ(Textos(), std::vector<std::string>{Ajustes(c.detalle)});
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(c.detalle), std::string::npos) << motivos[0];
    EXPECT_EQ(Lee(copia), "<p>vieja</p>");
    EXPECT_NE(inicio.CppWebBrowser1->toPlainText().indexOf("vieja"), -1);
    // The thread left on the FIFO ends once its writer closes.
    if (escritor >= 0) ::close(escritor);
    escritor = -1;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          const int otro = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (otro >= 0) ::close(otro);
          return Hilos() <= hilos;
        },
        60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.abiertas == 0; }, 60000));
  }
}

// An office's proxy as a domain offers it: the ways it asks for a password in its own
// order (Negotiate first), the user "ana" with the password "S3creta" taken by Basic:
// a request with them gets `autorizado`, any other the request for the password again,
// with `relleno` bytes of header fields.
Anfitrion::Responde ProxyDeDominio(std::vector<std::string> ofrece, std::string autorizado,
                                   size_t relleno = 0) {
  return [ofrece, autorizado, relleno](const std::string& pedido) {
    if (pedido.find("\r\nProxy-Authorization: Basic YW5hOlMzY3JldGE=\r\n") != std::string::npos)
      return autorizado;
    std::string r = "HTTP/1.1 407 Proxy Authentication Required\r\n";
    for (const std::string& esquema : ofrece) r += "Proxy-Authenticate: " + esquema + "\r\n";
    for (size_t n = 0; n < relleno; n += 80) r += "X-Relleno: " + std::string(66, 'r') + "\r\n";
    return r + "Content-Length: 0\r\nConnection: close\r\n\r\n";
  };
}

// NTLM's challenge (its second message) in base64, as a proxy sends it.
std::string RetoNtlm() {
  QByteArray mensaje("NTLMSSP\0", 8);
  const char resto[] = {2, 0, 0, 0, 0,  0, 0, 0, 48, 0, 0, 0, 1, 2, 0, 0,  // type 2, no target, flags
                        1, 2, 3, 4, 5,  6, 7, 8, 0,  0, 0, 0, 0, 0, 0, 0,  // the challenge
                        0, 0, 0, 0, 48, 0, 0, 0};
  mensaje.append(resto, sizeof resto);
  return mensaje.toBase64().toStdString();
}

// The type of the NTLM message a request gives the proxy (1 the greeting, 3 the one with
// the password); 0 for none.
int NtlmDado(const std::string& pedido) {
  const std::string campo = "\r\nProxy-Authorization: NTLM ";
  const size_t p = pedido.find(campo);
  if (p == std::string::npos) return 0;
  const size_t desde = p + campo.size();
  const QByteArray mensaje = QByteArray::fromBase64(
      QByteArray::fromStdString(pedido.substr(desde, pedido.find("\r\n", desde) - desde)));
  return mensaje.size() > 8 && mensaje.startsWith(QByteArray("NTLMSSP\0", 8)) ? mensaje[8] : 0;
}

// The base64 of the start of NTLM's message with the password, as a request carries it.
const std::string kNtlmConClave = "Proxy-Authorization: NTLM TlRMTVNTUAADAAAA";

// An NTLM proxy that closes the connection after each request for a password: its
// challenge never reaches the answer that would carry the password on the same
// connection. The message with the password, on a new connection, gets a fresh
// challenge, or with `rechaza` a bare request for a password.
Anfitrion::Responde ProxyNtlmQueCierra(bool rechaza = false) {
  return [rechaza](const std::string& pedido) {
    const int dado = NtlmDado(pedido);
    const std::string reto =
        "Proxy-Authenticate: NTLM" + (dado == 1 || (dado == 3 && !rechaza) ? " " + RetoNtlm() : "");
    return "HTTP/1.1 407 Proxy Authentication Required\r\n" + reto +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  };
}

// A proxy that changes its offer between its requests for a password: Negotiate alone at
// first, then `despues` (as one whose Kerberos helper gives up), keeping each connection
// open through NTLM (the host's `sigue`); NTLM's message with the password gets
// `autorizado`.
Anfitrion::Responde ProxyQueCambia(std::string autorizado, std::vector<std::string> despues) {
  auto pedidas = std::make_shared<int>(0);
  return [=](const std::string& pedido) {
    const int dado = NtlmDado(pedido);
    if (dado == 3) return autorizado;
    std::string r = "HTTP/1.1 407 Proxy Authentication Required\r\n";
    if (dado == 1) {
      r += "Proxy-Authenticate: NTLM " + RetoNtlm() + "\r\n";
    } else {
      for (const std::string& esquema : (*pedidas)++ == 0 ? std::vector<std::string>{"Negotiate"} : despues)
        r += "Proxy-Authenticate: " + esquema + "\r\n";
    }
    return r + "Content-Length: 0\r\n\r\n";
  };
}

// The start host written as office IT writes it: a '/' at its end, a scheme or a folder
// after it are taken as a browser's address bar takes them (the page is "web_inicio.html"
// of that folder); what is no address is told as a setting written wrong, and nothing is
// asked.
TEST_F(Inicio, StartHostAsOfficesWriteItIsTakenOrToldAsASetting) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  Anfitrion host([](const std::string&) { return Http("200 OK", kPaginaWeb); });
  ASSERT_TRUE(host.Escucha());
  const std::string h = host.servidor();
  struct Tomado {
    std::string servidor, pedido;
  };
  const Tomado tomados[] = {
      {h + "/", "GET /web_inicio.html "},
      {"http://" + h + "/", "GET /web_inicio.html "},
      {"HTTP://" + h, "GET /web_inicio.html "},
      {"http://" + h + "/vorlant/", "GET /vorlant/web_inicio.html "},
      {h + "/vorlant", "GET /vorlant/web_inicio.html "},
      {"http://" + h + "/vorlant/web_inicio.html", "GET /vorlant/web_inicio.html "},
  };
  for (const Tomado& t : tomados) {
    SCOPED_TRACE(t.servidor);
    Escribe(copia, "<p>vieja</p>");
    previstas.mensajes.clear();
    host.pedido.clear();
    QElapsedTimer reloj;
    reloj.start();
    TF_INICIOWEB inicio(nullptr, carpeta.string(), t.servidor, kEsperaLarga);
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_TRUE(previstas.mensajes.empty()) << Textos()[0];
    EXPECT_EQ(host.pedido.rfind(t.pedido, 0), 0u) << host.pedido;
    EXPECT_EQ(Lee(copia), kPaginaWeb);
  }
  // A name with its '/', through the office's proxy.
  Anfitrion proxy(Http("200 OK", kPaginaWeb));
  ASSERT_TRUE(proxy.Escucha());
  ::setenv("http_proxy", proxy.servidor().c_str(), 1);
  Escribe(copia, "<p>vieja</p>");
  previstas.mensajes.clear();
  TF_INICIOWEB por_nombre(nullptr, carpeta.string(), "intranet.empresa.local/", kEsperaLarga);
  ::unsetenv("http_proxy");
  EXPECT_TRUE(previstas.mensajes.empty()) << Textos()[0];
  EXPECT_EQ(proxy.pedido.rfind("GET http://intranet.empresa.local/web_inicio.html HTTP/1.1\r\n", 0), 0u)
      << proxy.pedido;
  EXPECT_EQ(Lee(copia), kPaginaWeb);

  const int pedidos = host.pedidos;
  const std::string forma =
      "): se escribe servidor, servidor:puerto o http://servidor:puerto/carpeta/, con https:// delante para "
      "pedirla por https";
  const std::pair<std::string, std::string> mal_escritos[] = {
      {"ftp://" + h, "no se pide por http ni por https"},
      {h + "/?v=2", A("lleva un blanco, '\\', '?' o '#'")},
      {h + "/mi carpeta/", A("lleva un blanco, '\\', '?' o '#'")},
      {"http://", "no nombra un servidor"},
      {"http://:8080/", "no nombra un servidor"},
  };
  for (const auto& [servidor, porque] : mal_escritos) {
    SCOPED_TRACE(servidor);
    Escribe(copia, "<p>vieja</p>");
    previstas.mensajes.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string(), servidor, kEsperaLarga);
    EXPECT_EQ(Textos(),
              std::vector<std::string>{
                  Ajustes(A("la clave SERVIDOR_INICIO de database/config.txt no es una dirección de servidor "
                            "que se entienda (") +
                          servidor + ": " + porque + A(forma))});
    EXPECT_EQ(Lee(copia), "<p>vieja</p>");
  }
  EXPECT_EQ(host.pedidos, pedidos);
}

// Only the user part of the proxy variable, by its place before the '@' of the proxy's
// host, is hidden: the words of the messages, the example of how to write a password, the
// start host and the proxy's own address stay as they are. An '@' of the proxy's path
// or query is no user part, as curl reads it.
TEST_F(Inicio, OnlyTheProxysUserAndPasswordAreHidden) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  const std::string a_medias =
      A("la variable http_proxy no es una dirección que se entienda: el usuario o la contraseña llevan '@', "
        "'#', '/' o '?' tal cual, y se toma parte de ellos por el nombre del proxy; en el usuario y la "
        "contraseña, '@' se escribe %40, '#' se escribe %23 y ':' se escribe %3A (Clave@1#2:3 se escribe "
        "Clave%401%232%3A3)");
  Anfitrion basico(ProxyDeDominio({"Basic realm=\"oficina\""}, Http("200 OK", kPaginaWeb)));
  ASSERT_TRUE(basico.Escucha());
  Anfitrion con_pagina([](const std::string&) { return Http("200 OK", kPaginaWeb); });
  ASSERT_TRUE(con_pagina.Escucha());
  const std::string caido = Anfitrion::Caido();
  struct Caso {
    const char* que;
    std::string proxy, servidor;
    std::vector<std::string> frases;   // none: the page is taken
    std::string motivo;                // what the panel says, whole words and all
    std::vector<std::string> ocultos;  // what shows nowhere
  };
  const Caso casos[] = {
      {"the user is proxy, the password Clave#2026",
       "http://proxy:Clave#2026@127.0.0.1:1",
       "inicio.invalid",
       {Ajustes(a_medias)},
       a_medias,
       {"2026", "proxy:"}},
      {"the user is usuario",
       "http://usuario:Otra5678@" + basico.servidor(),
       "inicio.invalid",
       {kProxyClave},
       A("el proxy pide una contraseña (HTTP/1.1 407 Proxy Authentication Required) y no "
         "acepta el usuario y la contraseña dados por Basic"),
       {"Otra5678"}},
      {"the user is proxy, refused",
       "http://proxy:Otra5678@" + basico.servidor(),
       "inicio.invalid",
       {kProxyClave},
       A("el proxy pide una contraseña (HTTP/1.1 407"),
       {"Otra5678"}},
      {"a user written with its '@'",
       "http://juan@empresa.local:S3creta@127.0.0.1:1",
       "intranet.empresa.local:43720",
       {Ajustes(a_medias)},
       "de intranet.empresa.local:43720: " + a_medias,
       {"juan", "S3creta"}},
      {"an '@' in the proxy's path", "http://" + con_pagina.servidor() + "/@", "inicio.invalid", {}, "", {}},
      {"an '@' in the proxy's query",
       "http://" + con_pagina.servidor() + "/?u=a@b",
       "inicio.invalid",
       {},
       "",
       {}},
      {"an '@' in a proxy's path that is down",
       "http://" + caido + "/@",
       "inicio.invalid",
       {kSinConexion},
       caido.substr(caido.find(':') + 1),
       {"***"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ::setenv("http_proxy", c.proxy.c_str(), 1);
    Escribe(copia, "<p>vieja</p>");
    previstas.mensajes.clear();
    motivos.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string(), c.servidor, kEsperaLarga);
    ::unsetenv("http_proxy");
    EXPECT_EQ(Textos(), c.frases);
    EXPECT_EQ(Lee(copia), c.frases.empty() ? kPaginaWeb : "<p>vieja</p>");
    if (c.frases.empty()) continue;
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(c.motivo), std::string::npos) << motivos[0];
    for (const std::string& visto : {motivos[0], Textos()[0]})
      for (const std::string& oculto : c.ocultos) EXPECT_EQ(visto.find(oculto), std::string::npos) << visto;
  }
}

// Which hosts no_proxy sends straight to them, measured beside the curl command on the
// same variables: the program leaves the matching to libcurl. Every host is on the
// loopback (127.0.0.0/8); nothing listens on those asked directly but 127.0.0.1, so a
// host is reached through the proxy exactly when the proxy is asked.
TEST_F(Inicio, NoProxyNamesTheHostsCurlAsksDirectly) {
  const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
  if (curl.isEmpty()) GTEST_SKIP() << "curl is not installed (scripts/install-deps installs it)";
  Anfitrion proxy([](const std::string&) { return Http("200 OK", kPaginaWeb); });
  ASSERT_TRUE(proxy.Escucha());
  Anfitrion directo([](const std::string&) { return Http("200 OK", kPaginaWeb); });
  ASSERT_TRUE(directo.Escucha());
  const std::string puerto = directo.servidor().substr(directo.servidor().find(':') + 1);
  struct Caso {
    std::string no_proxy, host;
    bool por_proxy;  // as curl 7.88 goes
  };
  const Caso casos[] = {
      {"0.0.0.0/0", "127.0.0.1", true},
      {"10.0.0.0/0", "127.0.0.1", true},
      {"10.0.0.0/", "127.0.0.1", true},
      {"127.0.0.1/", "127.0.0.1", false},
      {"127.0.0.1/0", "127.0.0.1", false},
      {"127.0.0.0/0", "127.0.0.1", true},
      {"127.0.0.0/8", "127.0.0.1", false},
      {"127.0.0.1/32", "127.0.0.1", false},
      {"*", "127.0.0.1", false},
      {"* ", "127.0.0.1", true},
      {" *", "127.0.0.1", true},
      {"1.10", "127.168.1.10", true},
      {"168.1.10", "127.168.1.10", true},
      {"127.0.0.1.", "127.0.0.1", true},
      {"localhost\t127.0.0.1", "127.0.0.1", false},
      {"localhost 127.0.0.1", "127.0.0.1", false},
      {"otro.example, 127.0.0.1", "127.0.0.1", false},
      {"invalid", "inicio.invalid", false},
      {".invalid", "inicio.invalid", false},
      {"nicio.invalid", "inicio.invalid", true},
      {"inicio.invalid.", "inicio.invalid", false},
      {"inicio.invalid", "inicio.invalid.", false},
      {"INICIO.invalid", "inicio.invalid", false},
      {"[::1]", "127.0.0.1", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE("no_proxy=\"" + c.no_proxy + "\" host " + c.host);
    const std::string url = "http://" + c.host + ":" + puerto + "/web_inicio.html";
    ::setenv("http_proxy", ("http://" + proxy.servidor()).c_str(), 1);
    ::setenv("no_proxy", c.no_proxy.c_str(), 1);
    int antes = proxy.pedidos;
    QProcess medida;
    medida.start(curl, {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                        QStringLiteral("--max-time"), QStringLiteral("60"), QString::fromStdString(url)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return medida.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(proxy.pedidos > antes, c.por_proxy) << "curl";
    antes = proxy.pedidos;
    previstas.mensajes.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string(), c.host + ":" + puerto, kEsperaLarga);
    EXPECT_EQ(proxy.pedidos > antes, c.por_proxy) << "Vorlant";
    // Asked directly, only 127.0.0.1 answers.
    const bool pagina = c.por_proxy || c.host == "127.0.0.1";
    EXPECT_EQ(Textos(), pagina ? std::vector<std::string>{} : std::vector<std::string>{kSinConexion});
  }
}

// A proxy that offers Negotiate before the ways a password is given in: the user and
// password of the variable are given by one of those (this machine has no Kerberos
// ticket), for an http host and an https host's tunnel alike. A way is named only when it
// refused what was given; a proxy that asks only by Negotiate, or cuts NTLM half-way, is
// told so. The proxy's answers to the tunnel count in the bound of the headers.
TEST_F(Inicio, ProxyOfferingNegotiateFirstTakesThePasswordInAWayThatCarriesIt) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  ::setenv("KRB5CCNAME", ("FILE:" + (carpeta / "sin-billete").string()).c_str(), 1);
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  const std::vector<std::string> dominio = {"Negotiate", "NTLM", "Basic realm=\"oficina\""};
  const std::vector<std::string> negotiate_basic = {"Negotiate", "Basic realm=\"oficina\""};
  struct Caso {
    const char* que;
    const char* variable;
    std::string clave;  // user:password in the variable ("" for none)
    Anfitrion::Responde proxy;
    std::vector<std::string> frases;  // none: the page is taken
    std::string motivo;
    std::string no_dice;  // what the reason must not say
  };
  const std::string acepta = A("no acepta");
  const Caso casos[] = {
      {"http, the right password",
       "http_proxy",
       "ana:S3creta@",
       ProxyDeDominio(negotiate_basic, Http("200 OK", kPaginaWeb)),
       {},
       "",
       ""},
      {"http, another password",
       "http_proxy",
       "ana:Otra5678@",
       ProxyDeDominio(negotiate_basic, Http("200 OK", kPaginaWeb)),
       {kProxyClave},
       A("y no acepta el usuario y la contraseña dados por Basic"),
       "Negotiate"},
      {"http, none given",
       "http_proxy",
       "",
       ProxyDeDominio(negotiate_basic, Http("200 OK", kPaginaWeb)),
       {kProxyClave},
       A("por Negotiate, Basic: el usuario y la contraseña se escriben en la variable http_proxy"),
       acepta},
      {"http, Negotiate alone",
       "http_proxy",
       "ana:S3creta@",
       ProxyDeDominio({"Negotiate"}, Http("200 OK", kPaginaWeb)),
       {kProxyClave},
       A("solo por Negotiate (Kerberos), y este equipo no tiene una identificación de Kerberos válida"),
       acepta},
      // This proxy opens no tunnel: a right answer gets its refusal, not the request again.
      {"https, the right password",
       "https_proxy",
       "ana:S3creta@",
       ProxyDeDominio(negotiate_basic, Http("403 Forbidden", "")),
       {kSinConexion},
       "el proxy no lleva al servidor (403",
       ""},
      // NTLM comes before Basic; this proxy closes the connection after each request.
      {"https, NTLM cut after each request for a password",
       "https_proxy",
       "ana:S3creta@",
       ProxyDeDominio(dominio, Http("403 Forbidden", "")),
       {kProxyClave},
       A("cierra la conexión en medio del saludo de NTLM"),
       acepta},
      {"http, NTLM cut after each request for a password",
       "http_proxy",
       "ana:S3creta@",
       ProxyNtlmQueCierra(),
       {kProxyClave},
       A("cierra la conexión en medio del saludo de NTLM"),
       acepta},
      // 40 KB of the tunnel's request for a password and 30 KB of its opening: 70 KB.
      {"https, the tunnel's answers past the bound of headers",
       "https_proxy",
       "ana:S3creta@",
       ProxyDeDominio({"Basic realm=\"oficina\""},
                      "HTTP/1.1 200 Connection established\r\n" +
                          Repite("X-Relleno: " + std::string(66, 'r') + "\r\n", 30 * 1024 / 80) + "\r\n",
                      40 * 1024),
       {kNoEsLaPagina},
       "las cabeceras de las respuestas pasan de 64 KB",
       ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escribe(copia, "<p>vieja</p>");
    previstas.mensajes.clear();
    motivos.clear();
    Anfitrion proxy(c.proxy);
    ASSERT_TRUE(proxy.Escucha());
    ::setenv(c.variable, ("http://" + c.clave + proxy.servidor()).c_str(), 1);
    const bool https = std::string(c.variable) == "https_proxy";
    TF_INICIOWEB inicio(nullptr, carpeta.string(), https ? "https://inicio.invalid" : "inicio.invalid",
                        kEsperaLarga);
    ::unsetenv(c.variable);
    EXPECT_TRUE(QTest::qWaitFor([&] { return proxy.abiertas == 0; }, 60000));
    EXPECT_EQ(Textos(), c.frases);
    EXPECT_EQ(Lee(copia), c.frases.empty() ? kPaginaWeb : "<p>vieja</p>");
    if (c.frases.empty()) {
      EXPECT_TRUE(motivos.empty());
      EXPECT_NE(proxy.pedido.find("\r\nProxy-Authorization: Basic "), std::string::npos);
      continue;
    }
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(c.motivo), std::string::npos) << motivos[0];
    if (!c.no_dice.empty()) {
      EXPECT_EQ(motivos[0].find(c.no_dice), std::string::npos) << motivos[0];
    }
    EXPECT_EQ(motivos[0].find("Otra5678"), std::string::npos) << motivos[0];
  }
}

// A proxy that offers Negotiate first and NTLM next is followed to NTLM, for an http host
// and an https host's tunnel alike; an NTLM proxy that closes after each request for a
// password is told as such over https too (libcurl sends the password there on a new
// connection, where NTLM cannot hold: right and wrong alike), and at once.
TEST_F(Inicio, ProxyThatChangesItsOfferOrClosesThroughNtlmIsFollowedOrToldSo) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  ::setenv("KRB5CCNAME", ("FILE:" + (carpeta / "sin-billete").string()).c_str(), 1);
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  Anfitrion segura([](const std::string&) { return Http("200 OK", kPaginaWeb); }, TlsDePrueba());
  ASSERT_TRUE(segura.Escucha());
  ::setenv("SSL_CERT_FILE", FIXTURES_DIR "/inicio/anfitrion.crt", 1);
  const std::string prohibido = Http("403 Forbidden", "");
  const std::string cierra = A("cierra la conexión en medio del saludo de NTLM");
  struct Caso {
    const char* que;
    bool https;
    std::string clave;
    Anfitrion::Responde proxy;
    bool sigue;                       // the proxy keeps its connections open
    std::vector<std::string> frases;  // none: the page is taken
    std::string motivo;
    bool ntlm_con_clave;  // the password went by NTLM
  };
  const Caso casos[] = {
      {"http, Negotiate then NTLM",
       false,
       "ana:S3creta@",
       ProxyQueCambia(Http("200 OK", kPaginaWeb), {"NTLM"}),
       true,
       {},
       "",
       true},
      {"http, Negotiate then Negotiate and NTLM",
       false,
       "ana:S3creta@",
       ProxyQueCambia(Http("200 OK", kPaginaWeb), {"Negotiate", "NTLM"}),
       true,
       {},
       "",
       true},
      {"https, Negotiate then NTLM",
       true,
       "ana:S3creta@",
       ProxyQueCambia("HTTP/1.1 200 Connection established\r\n\r\n", {"NTLM"}),
       true,
       {},
       "",
       true},
      // This proxy opens no tunnel: the password taken, it refuses the tunnel itself.
      {"https, Negotiate then NTLM, no tunnel",
       true,
       "ana:S3creta@",
       ProxyQueCambia(prohibido, {"NTLM"}),
       true,
       {kSinConexion},
       "el proxy no lleva al servidor (403",
       true},
      {"https, NTLM closed after each, the right password",
       true,
       "ana:S3creta@",
       ProxyNtlmQueCierra(),
       false,
       {kProxyClave},
       cierra,
       true},
      {"https, NTLM closed after each, another password",
       true,
       "ana:Otra5678@",
       ProxyNtlmQueCierra(),
       false,
       {kProxyClave},
       cierra,
       true},
      {"https, NTLM closed after each, the password refused",
       true,
       "ana:S3creta@",
       ProxyNtlmQueCierra(true),
       false,
       {kProxyClave},
       cierra,
       true},
      {"http, NTLM closed after each, the password refused",
       false,
       "ana:S3creta@",
       ProxyNtlmQueCierra(true),
       false,
       {kProxyClave},
       cierra,
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escribe(copia, "<p>vieja</p>");
    previstas.mensajes.clear();
    motivos.clear();
    Anfitrion proxy(c.proxy);
    proxy.sigue = c.sigue;
    proxy.tunel = static_cast<quint16>(std::stoi(segura.servidor().substr(10)));
    ASSERT_TRUE(proxy.Escucha());
    const char* variable = c.https ? "https_proxy" : "http_proxy";
    ::setenv(variable, ("http://" + c.clave + proxy.servidor()).c_str(), 1);
    QElapsedTimer reloj;
    reloj.start();
    TF_INICIOWEB inicio(nullptr, carpeta.string(),
                        c.https ? "https://" + segura.servidor() : "inicio.invalid", kEsperaLarga);
    EXPECT_LT(reloj.elapsed(), 30000);
    ::unsetenv(variable);
    EXPECT_TRUE(QTest::qWaitFor([&] { return proxy.abiertas == 0; }, 60000));
    EXPECT_EQ(Textos(), c.frases);
    EXPECT_EQ(Lee(copia), c.frases.empty() ? kPaginaWeb : "<p>vieja</p>");
    EXPECT_EQ(proxy.pedido.find(kNtlmConClave) != std::string::npos, c.ntlm_con_clave) << proxy.pedido;
    EXPECT_LE(proxy.pedidos, 8);  // followed, not looped
    if (c.frases.empty()) {
      EXPECT_TRUE(motivos.empty()) << motivos[0];
      continue;
    }
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(c.motivo), std::string::npos) << motivos[0];
    for (const char* no_dice : {"no acepta", "64 KB", "Otra5678"})
      EXPECT_EQ(motivos[0].find(no_dice), std::string::npos) << motivos[0];
  }
}

// A host that sends its header and part of the page, then nothing more, has not sent the
// page: said so, whether libcurl's deadline or the window's ends the wait. The wait is one
// the header on the loopback always beats, however loaded the machine.
TEST_F(Inicio, HostThatStopsHalfWayThroughThePageIsToldSo) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  Escribe(copia, "<p>vieja</p>");
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  Anfitrion host(Http("200 OK", kPaginaWeb.substr(0, 20), std::to_string(kPaginaWeb.size())));
  host.retiene = true;
  ASSERT_TRUE(host.Escucha());
  TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor(), 10000);
  EXPECT_EQ(Textos(), std::vector<std::string>{kNoEsLaPagina});
  ASSERT_EQ(motivos.size(), 1u);
  EXPECT_NE(motivos[0].find(A("el servidor ha dejado de enviar la página a medias")), std::string::npos)
      << motivos[0];
  EXPECT_EQ(Lee(copia), "<p>vieja</p>");
  EXPECT_TRUE(QTest::qWaitFor([&] { return host.abiertas == 0; }, 60000));
}

// A squid of the test's own on a free loopback port, its configuration and helpers in a
// folder of its own: `autenticacion` gives the ways it asks for a password, in its order
// ("negotiate", "ntlm", "basic"). Negotiate goes through squid's wrapper to the NTLM
// helper, with a Kerberos helper that refuses everything (there is no domain controller);
// NTLM is squid's fake helper, which takes any user; Basic takes "ana" with "S3creta".
class Squid {
 public:
  explicit Squid(const std::vector<std::string>& autenticacion) : programa_(Programa()) {
    if (!Instalado()) return;
    char plantilla[] = "/tmp/vorlant-squid-XXXXXX";
    if (!::mkdtemp(plantilla)) return;
    carpeta_ = plantilla;
    // squid started by root runs as its own user, which reads the helpers and the passwords.
    fs::permissions(carpeta_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    Escribe(carpeta_ / "kerberos", "#!/bin/sh\nwhile read linea; do echo 'BH sin Kerberos'; done\n");
    fs::permissions(carpeta_ / "kerberos", fs::perms::owner_all | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read |
                                               fs::perms::others_exec);
    // "S3creta" in the Apache MD5 form squid's Basic helper reads.
    Escribe(carpeta_ / "claves", "ana:$apr1$vorlant0$SCZ8V8duhkkthkSTcNWVq0\n");
    QTcpServer libre;
    if (!libre.listen(QHostAddress::LocalHost, 0)) return;
    puerto_ = libre.serverPort();
    libre.close();
    const std::string ayudantes = kAyudantes;
    std::string conf = "http_port 127.0.0.1:" + std::to_string(puerto_) + "\npid_filename none\ncache_log " +
                       (carpeta_ / "cache.log").string() +
                       "\naccess_log none\ncache deny all\ncache_mem 1 MB\nnetdb_filename none\n"
                       "shutdown_lifetime 0 seconds\n";
    for (const std::string& esquema : autenticacion) {
      if (esquema == "negotiate")
        conf += "auth_param negotiate program " + ayudantes + "/negotiate_wrapper_auth --ntlm " + ayudantes +
                "/ntlm_fake_auth --kerberos " + (carpeta_ / "kerberos").string() + "\n";
      if (esquema == "ntlm") conf += "auth_param ntlm program " + ayudantes + "/ntlm_fake_auth\n";
      if (esquema == "basic")
        conf += "auth_param basic program " + ayudantes + "/basic_ncsa_auth " +
                (carpeta_ / "claves").string() + "\nauth_param basic realm oficina\n";
      conf += "auth_param " + esquema + " children 1\n";
    }
    conf += "acl clave proxy_auth REQUIRED\nhttp_access allow clave\nhttp_access deny all\n";
    Escribe(carpeta_ / "squid.conf", conf);
    fs::permissions(carpeta_ / "claves", fs::perms::owner_read | fs::perms::owner_write |
                                             fs::perms::group_read | fs::perms::others_read);
    Escribe(carpeta_ / "cache.log", "");
    fs::permissions(carpeta_ / "cache.log", fs::perms::all);
  }
  ~Squid() {
    if (proceso_.state() != QProcess::NotRunning) {
      proceso_.terminate();
      if (!proceso_.waitForFinished(60000)) {
        proceso_.kill();
        proceso_.waitForFinished(60000);
      }
    }
    if (!carpeta_.empty()) {
      std::error_code e;
      fs::remove_all(carpeta_, e);
    }
  }
  static QString Programa() {
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("squid"));
    return programa.isEmpty()
               ? QStandardPaths::findExecutable(QStringLiteral("squid"), {QStringLiteral("/usr/sbin")})
               : programa;
  }
  static bool Instalado() { return !Programa().isEmpty() && fs::is_directory(kAyudantes); }
  // Starts it and waits until it takes connections (false, with what it said, if it ends first).
  bool Arranca(std::string& dicho) {
    if (carpeta_.empty() || puerto_ == 0) return false;
    proceso_.setProcessChannelMode(QProcess::MergedChannels);
    proceso_.start(programa_, {QStringLiteral("-N"), QStringLiteral("-f"),
                               QString::fromStdString((carpeta_ / "squid.conf").string())});
    const bool listo = QTest::qWaitFor(
        [&] {
          if (proceso_.state() == QProcess::NotRunning) return true;
          QTcpSocket prueba;
          prueba.connectToHost(QHostAddress::LocalHost, puerto_);
          return prueba.waitForConnected(1000);
        },
        60000);
    dicho = proceso_.readAll().toStdString() + Lee(carpeta_ / "cache.log");
    return listo && proceso_.state() == QProcess::Running;
  }
  std::string servidor() const { return "127.0.0.1:" + std::to_string(puerto_); }

 private:
  static constexpr const char* kAyudantes = "/usr/lib/squid";
  QString programa_;
  fs::path carpeta_;
  quint16 puerto_ = 0;
  QProcess proceso_;
};

// Through a real squid as offices run it: Negotiate, NTLM and Basic offered in that order
// (a domain's proxy, without a Kerberos ticket on this machine), Basic alone, Negotiate
// alone. What the user sees, whether the copy is kept, and a start within the wait.
TEST_F(Inicio, PageAskedThroughSquidAsOfficesRunIt) {
  if (!Squid::Instalado()) GTEST_SKIP() << "squid is not installed (scripts/install-deps installs it)";
  const fs::path copia = carpeta / "database/web_inicio.html";
  ::setenv("KRB5CCNAME", ("FILE:" + (carpeta / "sin-billete").string()).c_str(), 1);
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  Anfitrion web(Http("200 OK", kPaginaWeb));
  ASSERT_TRUE(web.Escucha());
  Anfitrion segura([](const std::string&) { return Http("200 OK", kPaginaWeb); }, TlsDePrueba());
  ASSERT_TRUE(segura.Escucha());
  struct Caso {
    const char* que;
    std::vector<std::string> squid;
    bool https;
    std::string clave;  // user:password in the variable ("" for none)
    std::vector<std::string> frases;
    std::string motivo;
  };
  const std::vector<std::string> dominio = {"negotiate", "ntlm", "basic"};
  const Caso casos[] = {
      {"a domain's proxy, http", dominio, false, "ana:S3creta@", {}, ""},
      {"a domain's proxy, https", dominio, true, "ana:S3creta@", {}, ""},
      {"a domain's proxy, a domain user", dominio, false, "OFICINA%5Cana:S3creta@", {}, ""},
      {"a domain's proxy, none given",
       dominio,
       false,
       "",
       {kProxyClave},
       A("por Negotiate, NTLM, Basic: el usuario y la contraseña se escriben en la variable http_proxy")},
      {"Basic, https", {"basic"}, true, "ana:S3creta@", {}, ""},
      {"Basic, another password",
       {"basic"},
       false,
       "ana:Otra5678@",
       {kProxyClave},
       A("y no acepta el usuario y la contraseña dados por Basic")},
      {"Negotiate alone",
       {"negotiate"},
       false,
       "ana:S3creta@",
       {kProxyClave},
       A("solo por Negotiate (Kerberos), y este equipo no tiene una identificación de Kerberos válida")},
  };
  ::setenv("SSL_CERT_FILE", FIXTURES_DIR "/inicio/anfitrion.crt", 1);
  std::map<std::vector<std::string>, std::unique_ptr<Squid>> squids;  // one of each, started once
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::unique_ptr<Squid>& de_este = squids[c.squid];
    if (!de_este) {
      de_este = std::make_unique<Squid>(c.squid);
      std::string dicho;
      ASSERT_TRUE(de_este->Arranca(dicho)) << dicho;
    }
    const Squid& squid = *de_este;
    Escribe(copia, "<p>vieja</p>");
    previstas.mensajes.clear();
    motivos.clear();
    const char* variable = c.https ? "https_proxy" : "http_proxy";
    ::setenv(variable, ("http://" + c.clave + squid.servidor()).c_str(), 1);
    QElapsedTimer reloj;
    reloj.start();
    TF_INICIOWEB inicio(nullptr, carpeta.string(),
                        (c.https ? "https://" : "") + (c.https ? segura : web).servidor(), kEsperaLarga);
    EXPECT_LT(reloj.elapsed(), 30000);
    ::unsetenv(variable);
    EXPECT_EQ(Textos(), c.frases);
    EXPECT_EQ(Lee(copia), c.frases.empty() ? kPaginaWeb : "<p>vieja</p>");
    if (c.frases.empty()) {
      EXPECT_TRUE(motivos.empty()) << motivos[0];
      continue;
    }
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(c.motivo), std::string::npos) << motivos[0];
    EXPECT_EQ(motivos[0].find("Otra5678"), std::string::npos) << motivos[0];
  }
}

}  // namespace
