// The start page, driven without a display with every message answered in advance: the
// local copy, the links that leave for the desktop, and the page asked of a web host of
// the test's own on the loopback, well-behaved or hostile.
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <sys/stat.h>

#include "U_inicioweb.h"
#include "anfitrion_web.h"
#include "carpeta_programa.h"
#include "os/avisos.h"
#include "ui/texto.h"

namespace fs = std::filesystem;

namespace {

// The proxy variables of the environment are emptied for each test and given back after
// it: the hosts on the loopback are asked directly, whatever proxy the machine names.
class Inicio : public CarpetaPrograma {
 protected:
  void SetUp() override {
    CarpetaPrograma::SetUp();
    for (const char* nombre : kProxies) {
      const char* valor = std::getenv(nombre);
      proxies_.emplace_back(nombre, valor ? std::optional<std::string>(valor) : std::nullopt);
      ::unsetenv(nombre);
    }
  }
  void TearDown() override {
    for (const auto& [nombre, valor] : proxies_) {
      if (valor) {
        ::setenv(nombre, valor->c_str(), 1);
      } else {
        ::unsetenv(nombre);
      }
    }
    CarpetaPrograma::TearDown();
  }
  static constexpr const char* kProxies[] = {"http_proxy", "https_proxy", "all_proxy", "no_proxy",
                                             "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"};

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> proxies_;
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

  TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor());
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
  TF_INICIOWEB sin_copia(nullptr, carpeta.string(), host.servidor());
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
  TF_INICIOWEB inicio(nullptr, carpeta.string(), servidor);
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
  enum Donde { ANFITRION, CAIDO, CON_RUTA, OTRO_ESQUEMA };
  struct Caso {
    const char* que;
    std::string respuesta;  // empty: a host that never answers
    Donde donde = ANFITRION;
  };
  const Caso casos[] = {
      {"not found", Http("404 Not Found", "<html>no</html>")},
      {"server error", Http("500 Internal Server Error", kPaginaWeb)},
      {"cut short", Http("200 OK", kPaginaWeb.substr(0, 20), std::to_string(kPaginaWeb.size()))},
      {"empty page", Http("200 OK", "")},
      {"never answers", ""},
      {"host down", "", CAIDO},
      {"not a host name", Http("200 OK", kPaginaWeb), CON_RUTA},
      {"another scheme", Http("200 OK", kPaginaWeb), OTRO_ESQUEMA},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Escribe(carpeta / "database/web_inicio.html", local);
    previstas.mensajes.clear();
    Anfitrion host(c.respuesta);
    ASSERT_TRUE(host.Escucha());
    const std::string servidor = c.donde == CAIDO ? caido
                                 : c.donde == OTRO_ESQUEMA
                                     ? "ftp://" + host.servidor()
                                     : host.servidor() + (c.donde == CON_RUTA ? "/otra" : "");
    QElapsedTimer reloj;
    reloj.start();
    TF_INICIOWEB inicio(nullptr, carpeta.string(), servidor, 400);
    // The start waits no longer than the wait: the bound leaves a loaded machine its time
    // and still tells a start that waits for the host itself.
    EXPECT_LT(reloj.elapsed(), 30000);
    EXPECT_EQ(Textos(), std::vector<std::string>{
                            A("Vorlant|No está conectado a internet. La web no está actualizada.")});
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
    bool sin_fin = false;
    int mas_pedidos = 1;  // how many times the request may be asked
  };
  const Caso casos[] = {
      {"picture of a device", Http("200 OK", "<html><body><img src='file:///dev/zero'></body></html>")},
      {"picture up the tree", Http("200 OK", "<p>x</p><img src='" + Repite("../", 12) + "dev/zero'>")},
      {"picture by absolute path", Http("200 OK", "<img src=/dev/zero>")},
      {"picture that is a FIFO", Http("200 OK", "<p>x</p><img src='tuberia.png'>")},
      {"picture linked to a device", Http("200 OK", "<img src=\"cero.png\">")},
      {"background of a device", Http("200 OK", "<body background='/dev/zero'>x</body>")},
      {"style sheet of a device",
       Http("200 OK",
            "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"/dev/zero\"></head>x</html>")},
      {"style sheet imported from a FIFO",
       Http("200 OK", "<style>@import url(tuberia.png);</style><p>x</p>")},
      {"200,000 nested divisions", Http("200 OK", Repite("<div>", 200000))},
      {"nested divisions", Http("200 OK", Repite("<div>", 300) + "x")},
      {"too many elements", Http("200 OK", "<ul>" + Repite("<li>a</li>", 2000) + "</ul>")},
      {"tables inside tables", Http("200 OK", Repite("<table><tr><td>", 12) + "x")},
      {"a tag name spelt with a reference", Http("200 OK", Repite("<tabl&#101;><tr><td>", 12) + "x")},
      {"redirections without end",
       "HTTP/1.1 302 Found\r\nLocation: /web_inicio.html\r\nContent-Length: 0\r\n\r\n", false, 6},
      {"redirection to another port", "HTTP/1.1 302 Found\r\nLocation: http://" + otro.servidor() +
                                          "/web_inicio.html\r\nContent-Length: 0\r\n\r\n"},
      {"any content type", Http("200 OK", std::string(25000, 'x'), "", "application/octet-stream")},
      {"no content type", "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nConnection: close\r\n\r\n<p>x</p>"},
      {"compressed", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\n\r\n\x1f\x8b"},
      {"unknown encoding", Http("200 OK", "<p>x</p>", "", "text/html; charset=x-ninguna")},
      // A connection closed before any answer is asked again (a GET may be), a few
      // times.
      {"no HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, 4},
      {"status of four digits", Http("2000 OK", kPaginaWeb)},
      {"a flood of interim answers",
       Repite("HTTP/1.1 100 Continue\r\n\r\n", 4300) + Http("404 Not Found", "<p>x</p>")},
      {"endless header line", "HTTP/1.1 200 OK\r\nX-Relleno: ", true},
      {"endless page", "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>", true},
      {"page longer than it says", Http("200 OK", "<p>x</p>", "999999999999")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    previstas.mensajes.clear();
    Anfitrion host(c.respuesta);
    host.sin_fin = c.sin_fin;
    ASSERT_TRUE(host.Escucha());
    TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor());
    EXPECT_GE(host.pedidos, 1);
    EXPECT_LE(host.pedidos, c.mas_pedidos);
    EXPECT_EQ(Textos(), std::vector<std::string>{
                            A("Vorlant|No está conectado a internet. La web no está actualizada.")});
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
    TF_INICIOWEB inicio(nullptr, carpeta.string(), host.servidor());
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
// here (a name that resolves nowhere); a host that no_proxy names is asked directly.
TEST_F(Inicio, PageAskedThroughTheProxyTheSystemNames) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  Escribe(copia, "<p>vieja</p>");
  Anfitrion proxy(Http("200 OK", kPaginaWeb));
  ASSERT_TRUE(proxy.Escucha());
  ::setenv("http_proxy", ("http://" + proxy.servidor()).c_str(), 1);
  TF_INICIOWEB inicio(nullptr, carpeta.string(), "inicio.invalid");
  EXPECT_EQ(proxy.pedido.rfind("GET http://inicio.invalid/web_inicio.html HTTP/1.1\r\n", 0), 0u)
      << proxy.pedido;
  EXPECT_TRUE(previstas.mensajes.empty());
  EXPECT_EQ(Lee(copia), kPaginaWeb);
  EXPECT_EQ(inicio.direccion, "http://inicio.invalid/web_inicio.html");

  ::setenv("no_proxy", "inicio.invalid", 1);
  Escribe(copia, "<p>vieja</p>");
  previstas.mensajes.clear();
  TF_INICIOWEB directo(nullptr, carpeta.string(), "inicio.invalid", 1000);
  EXPECT_EQ(proxy.pedidos, 1);
  EXPECT_EQ(Textos(),
            std::vector<std::string>{A("Vorlant|No está conectado a internet. La web no está actualizada.")});
  EXPECT_EQ(Lee(copia), "<p>vieja</p>");
}

// The system's TLS set-up with one more certificate trusted, for as long as it lives.
class ConfiaEn {
 public:
  explicit ConfiaEn(const QSslCertificate& certificado) : antes_(QSslConfiguration::defaultConfiguration()) {
    QSslConfiguration confiada = antes_;
    confiada.addCaCertificate(certificado);
    QSslConfiguration::setDefaultConfiguration(confiada);
  }
  ~ConfiaEn() { QSslConfiguration::setDefaultConfiguration(antes_); }
  ConfiaEn(const ConfiaEn&) = delete;
  ConfiaEn& operator=(const ConfiaEn&) = delete;

 private:
  const QSslConfiguration antes_;
};

// An https address is asked over TLS: nothing is taken of a host whose certificate the
// system does not trust; of one it trusts the page is, and a redirection to http on the
// same host and port is not followed. Without a TLS library it is said why.
TEST_F(Inicio, HttpsAddressIsTakenOnlyFromAHostTheSystemTrusts) {
  const fs::path copia = carpeta / "database/web_inicio.html";
  const std::string local = "<html><body><p>Copia local</p></body></html>";
  Escribe(copia, local);
  std::vector<std::string> motivos;
  plataforma::DestinoAvisos avisos([&motivos](std::string_view linea) { motivos.emplace_back(linea); });
  const std::vector<std::string> sin_conexion{
      A("Vorlant|No está conectado a internet. La web no está actualizada.")};
  if (!QSslSocket::supportsSsl()) {
    TF_INICIOWEB inicio(nullptr, carpeta.string(), "https://127.0.0.1:9");
    EXPECT_EQ(Textos(), sin_conexion);
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find("https"), std::string::npos) << motivos[0];
    EXPECT_EQ(Lee(copia), local);
    return;
  }
  const QSslConfiguration tls = TlsDePrueba();
  ASSERT_FALSE(tls.localCertificate().isNull());
  std::string a_http;  // where the host sends when set: plain http on its own port
  Anfitrion host(
      [&a_http](const std::string&) {
        if (a_http.empty()) return Http("200 OK", kPaginaWeb);
        return "HTTP/1.1 302 Found\r\nLocation: " + a_http + "\r\nContent-Length: 0\r\n\r\n";
      },
      tls);
  ASSERT_TRUE(host.Escucha());
  const std::string https = "https://" + host.servidor();
  // Refused: said, with the reason in the output panel, and the copy left as it is.
  auto rechazada = [&](int pedidos, const std::string& motivo) {
    previstas.mensajes.clear();
    motivos.clear();
    TF_INICIOWEB inicio(nullptr, carpeta.string(), https);
    EXPECT_EQ(host.pedidos, pedidos);
    EXPECT_EQ(Textos(), sin_conexion);
    ASSERT_EQ(motivos.size(), 1u);
    EXPECT_NE(motivos[0].find(motivo), std::string::npos) << motivos[0];
    EXPECT_EQ(Lee(copia), local);
  };
  rechazada(0, "certific");
  ConfiaEn confia(tls.localCertificate());
  previstas.mensajes.clear();
  {
    TF_INICIOWEB inicio(nullptr, carpeta.string(), https + "/");
    EXPECT_EQ(host.pedidos, 1);
    EXPECT_TRUE(previstas.mensajes.empty()) << (motivos.empty() ? "" : motivos.back());
    EXPECT_EQ(Lee(copia), kPaginaWeb);
    EXPECT_EQ(inicio.direccion, https + "/web_inicio.html");
  }
  Escribe(copia, local);
  a_http = "http://" + host.servidor() + "/web_inicio.html";
  rechazada(2, "otro servidor");
}

}  // namespace
