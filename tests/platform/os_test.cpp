#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <clocale>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "../limite_escritura.h"
#include "os/codepage.h"
#include "os/files.h"
#include "os/huella_fichero.h"
#include "os/nombres_bloques.h"
#include "os/nombres_idf.h"
#include "os/nombres_propios.h"
#include "os/texto.h"

using namespace plataforma;

TEST(CodePage, EveryByteRoundTripsThroughUtf8) {
  for (int b = 0; b < 256; ++b) {
    const std::string uno(1, static_cast<char>(b));
    const std::string utf8 = Cp1252AUtf8(uno);
    std::string vuelta;
    EXPECT_TRUE(Utf8ACp1252(utf8, vuelta)) << b;
    EXPECT_EQ(vuelta, uno) << b;
  }
  EXPECT_EQ(Cp1252AUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(Cp1252AUtf8("\xF1"), "\xC3\xB1");      // ñ
}

TEST(CodePage, UnmappableAndMalformedBecomeQuestionMarks) {
  struct Caso {
    const char* utf8;
    const char* cp1252;
    bool completo;
  } casos[] = {
      {"\xE4\xB8\xAD", "?", false},    // CJK character
      {"a\xC3", "a?", false},          // truncated sequence
      {"\xC0\x80", "??", false},       // overlong NUL
      {"\xED\xA0\x80", "???", false},  // surrogate
      {"Espa\xC3\xB1"
       "a",
       "Espa\xF1"
       "a",
       true},
  };
  for (const auto& c : casos) {
    std::string s;
    EXPECT_EQ(Utf8ACp1252(c.utf8, s), c.completo) << c.utf8;
    EXPECT_EQ(s, c.cp1252) << c.utf8;
  }
}

TEST(CodePage, Utf16Narrowing) {
  const unsigned char le[] = {'a', 0, 0xF1, 0, 0xAC, 0x20, 0x2D, 0x4E};
  EXPECT_EQ(Utf16BytesACp1252(le, sizeof le, false), "a\xF1\x80?");
  const unsigned char be[] = {0, 'a', 0, 0xF1};
  EXPECT_EQ(Utf16BytesACp1252(be, sizeof be, true), "a\xF1");
  // A surrogate pair, then a lone high surrogate.
  const unsigned char par[] = {0x3D, 0xD8, 0x00, 0xDE, 0x3D, 0xD8, 'x', 0};
  EXPECT_EQ(Utf16BytesAUtf8(par, sizeof par, false), "\xF0\x9F\x98\x80\xEF\xBF\xBDx");
}

TEST(Files, WildcardsMatchWithoutCaseAndListSortedByName) {
  const struct {
    const char* p;
    const char* n;
    bool si;
  } casos[] = {{"*.dxf", "PLANTA.DXF", true},
               {"*.dxf", "planta.dxf.bak", false},
               {"p?anta*", "Planta1.dxf", true},
               {"*", "", true},
               {"a*b*c", "axxbyyc", true},
               {"a*b*c", "axxbyy", false},
               {"?", "", false}};
  for (const auto& c : casos) EXPECT_EQ(CoincideComodin(c.p, c.n), c.si) << c.p << " " << c.n;

  const auto dir = std::filesystem::temp_directory_path() / "vorlant_os_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const char* n : {"b.XML", "A.xml", "c.txt", "a2.xml"}) std::ofstream(dir / n) << "x";
  std::vector<std::string> lista{"previo"};
  ListaPorComodin((dir.string() + "\\*.xml"), lista);
  EXPECT_EQ(lista, (std::vector<std::string>{"previo", "A.xml", "a2.xml", "b.XML"}));
  ListaPorComodin(dir.string() + "/*.none", lista);
  EXPECT_EQ(lista.size(), 4u);
  std::filesystem::remove_all(dir);
}

TEST(Files, AtomicWriteReplacesOrKeepsTheOldFile) {
  const auto dir = std::filesystem::temp_directory_path() / "vorlant_os_atomic";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string f = (dir / "p.xml").string();
  ASSERT_TRUE(EscribeFicheroAtomico(f, "uno"));
  ASSERT_TRUE(EscribeFicheroAtomico(f, "dos"));
  std::string s;
  ASSERT_TRUE(LeeFichero(f, s));
  EXPECT_EQ(s, "dos");
  const Resultado fallido = EscribeFicheroAtomico((dir / "no" / "x.xml").string(), "tres");
  EXPECT_FALSE(fallido);
  EXPECT_FALSE(fallido.mensaje.empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  EXPECT_FALSE(RutaEjecutable().empty());
  std::filesystem::remove_all(dir);
}

// A watcher of the atomic writer knows what each file put in place holds from the bytes
// written (the record a project gets), is asked last before the rename (after a save by
// another program in the meantime), and a refusal there leaves the target as it was and
// no temporary file.
TEST(Files, AtomicWriteWatcherKnowsWhatWasWrittenAndMayRefuse) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("vorlant_os_vigia_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string f = (dir / "p.xml").string();
  ASSERT_TRUE(EscribeFicheroAtomico(f, "antes"));
  struct VIGIA final : ESCRITURAS_VIGILADAS {
    Resultado AntesDeSustituir(const std::string& destino) override {
      std::string hay;
      EXPECT_TRUE(LeeFichero(destino, hay));
      preguntas.push_back(hay);
      return rechaza ? Resultado::Fallo("cambiado") : Resultado::Bien();
    }
    std::vector<std::string> preguntas;  // what the target held when asked
    bool rechaza = false;
  };
  {
    VIGIA vigia;
    FicheroAtomico escritor;
    ASSERT_TRUE(escritor.Abre(f));
    ASSERT_TRUE(escritor.Escribe("uno "));
    ASSERT_TRUE(escritor.Escribe(std::string(3u << 20, 'x')));  // past the writer's buffer
    // Written whole, not yet in place: another program's save just then is what is asked of.
    ASSERT_TRUE(EscribeFicheroAtomico(f, "guardado"));
    ASSERT_TRUE(escritor.Cierra());
    EXPECT_EQ(vigia.preguntas.back(), "guardado");
    const HUELLA_FICHERO escrita = vigia.Escrita(f), leida = HuellaFichero(f);
    EXPECT_TRUE(escrita.leida);
    EXPECT_EQ(escrita.tamano, leida.tamano);
    EXPECT_EQ(escrita.contenido, leida.contenido);
    ASSERT_TRUE(EscribeFicheroAtomico(f, "guardado"));
    EXPECT_NE(vigia.Escrita(f).contenido, escrita.contenido);
    vigia.rechaza = true;
    const Resultado rechazado = EscribeFicheroAtomico(f, "tres");
    EXPECT_FALSE(rechazado);
    EXPECT_EQ(rechazado.mensaje, "cambiado");
  }
  std::string s;
  ASSERT_TRUE(LeeFichero(f, s));
  EXPECT_EQ(s, "guardado");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  // Gone, it watches no more.
  EXPECT_EQ(VigiaSustituciones::Actual(), nullptr);
  std::filesystem::remove_all(dir);
}

TEST(Texto, UnSoloLectorDeReales) {
  std::setlocale(LC_ALL, "es_ES.UTF-8");
  const struct {
    const char* texto;
    double valor;
    size_t largo;
    bool desborde;
  } casos[] = {
      {"3", 3, 1, false},
      {"-2.5x", -2.5, 4, false},
      {"+.5", 0.5, 3, false},
      {"5.", 5, 2, false},
      {"1e2x", 100, 3, false},
      {"1e", 1, 1, false},
      {"1,5", 1, 1, false},
      {"", 0, 0, false},
      {"-", 0, 0, false},
      {".", 0, 0, false},
      {" 1", 0, 0, false},
      {"nan", 0, 0, false},
      {"inf", 0, 0, false},
      {"0x10", 0, 1, false},
      {"1e-999", 0, 6, false},
      {"0.0000001e-320", 0, 14, false},
      {"1e999", HUGE_VAL, 5, true},
      {"-1.5e400", -HUGE_VAL, 8, true},
      {"0.001e311", 1e308, 9, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const RealLeido r = LeeReal(c.texto);
    EXPECT_EQ(r.valor, c.valor);
    EXPECT_EQ(r.largo, c.largo);
    EXPECT_EQ(r.desborde, c.desborde);
  }
  // atof and atol (their other cases are tested with the model's helpers): C blanks
  // skipped first; null is 0.
  EXPECT_EQ(TextoAReal(" \t\r\n-2.25e2x"), -225.0);
  EXPECT_EQ(TextoAReal("\xA0"
                       "1"),
            0.0);  // a no-break space is not a blank
  EXPECT_EQ(TextoAReal(static_cast<const char*>(nullptr)), 0.0);
  EXPECT_EQ(TextoAEntero(" -7x"), -7);
  EXPECT_EQ(TextoAEntero("2.9"), 2);
  EXPECT_EQ(TextoAEntero(static_cast<const char*>(nullptr)), 0);
  // The shortest text that reads back to the same double, in the C form.
  for (double v : {2.0, 12.345, 1234.567, 4370123.456, 1e-7, -0.001, 0.1 + 0.2})
    EXPECT_EQ(LeeReal(FormateaRealCorto(v)).valor, v) << FormateaRealCorto(v);
  EXPECT_EQ(FormateaRealCorto(4370123.456), "4370123.456");
  EXPECT_EQ(FormateaRealCorto(-0.0), "0");
  std::setlocale(LC_ALL, "C");
}

// Plain decimals of up to 15 digits take a short way: the same doubles as the general
// conversion, the sign of a zero too, at every split of the digits around the point.
TEST(Texto, RealesCortosComoLaConversionGeneral) {
  std::mt19937_64 azar(11);
  std::vector<std::string> textos = {"0",
                                     "-0",
                                     "-0.00",
                                     "0.1",
                                     "0.3",
                                     "2.675",
                                     "999999999999999",
                                     "0.000000000000001",
                                     "123456789012345",
                                     "1234567890123456",
                                     "9007199254740993",
                                     "4503599627370497.5",
                                     "00000000000000000001.5"};
  for (int i = 0; i < 100000; ++i) {
    std::string d = std::to_string(azar() % 1000000000000000ull);
    const size_t punto = azar() % (d.size() + 1);
    if (punto < d.size()) d.insert(punto, ".");
    textos.push_back((azar() & 1) ? "-" + d : d);
  }
  for (const std::string& t : textos) {
    const std::string_view v(t);
    const size_t desde = v[0] == '-' ? 1 : 0;
    double esperado = 0.0;
    std::from_chars(v.data() + desde, v.data() + v.size(), esperado, std::chars_format::general);
    if (desde) esperado = -esperado;
    const RealLeido r = LeeReal(t);
    ASSERT_EQ(std::memcmp(&r.valor, &esperado, sizeof esperado), 0) << t;
    ASSERT_EQ(r.largo, t.size()) << t;
  }
}

TEST(Texto, NumeroComoLoEscribeUnFlujo) {
  std::setlocale(LC_ALL, "es_ES.UTF-8");
  const struct {
    double valor;
    const char* texto;
  } casos[] = {
      {0.6, "0.6"},       {25, "25"},       {0.02, "0.02"},
      {1e-05, "1e-05"},   {-0.0, "-0"},     {1234567, "1.23457e+06"},
      {0.1 + 0.2, "0.3"}, {-22.5, "-22.5"},
  };
  for (const auto& c : casos) EXPECT_EQ(FormateaNumero(c.valor), c.texto);
  std::setlocale(LC_ALL, "C");
}

TEST(Files, AtomicFileNeverReplacesWithAFailedWrite) {
  namespace fs = std::filesystem;
  const auto dir = fs::temp_directory_path() / ("vorlant_os_fallo_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string f = (dir / "bueno.txt").string();
  ASSERT_TRUE(EscribeFicheroAtomico(f, "bueno\n"));
  const fs::perms modo = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
  fs::permissions(f, modo);
  auto intacto = [&] {
    std::string s;
    EXPECT_TRUE(LeeFichero(f, s));
    EXPECT_EQ(s, "bueno\n");
    EXPECT_EQ(fs::status(f).permissions(), modo);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);  // no temporary file left
  };
  {  // destroyed without closing
    FicheroAtomico a;
    ASSERT_TRUE(a.Abre(f));
    EXPECT_TRUE(a.Escribe("a medias"));
  }
  intacto();
  {  // marked failed
    FicheroAtomico a;
    ASSERT_TRUE(a.Abre(f));
    a.Falla("prueba");
    EXPECT_FALSE(a.Escribe("x"));
    EXPECT_FALSE(a.Cierra());
    EXPECT_EQ(a.Error(), "prueba");
  }
  intacto();
  {  // the disk takes no more
    LimiteEscritura limite(4096);
    ASSERT_TRUE(limite.activo());
    const Resultado lleno = EscribeFicheroAtomico(f, std::string(3 << 20, 'x'));
    EXPECT_FALSE(lleno);
    EXPECT_NE(lleno.mensaje.find("no se puede escribir"), std::string::npos) << lleno.mensaje;
    FicheroAtomico a;
    ASSERT_TRUE(a.Abre(f));
    EXPECT_TRUE(a.Escribe(std::string(8192, 'y')));  // kept in memory until the close
    EXPECT_FALSE(a.Cierra());
  }
  intacto();
  // A good write keeps the permission bits of the file it replaces.
  FicheroAtomico a;
  ASSERT_TRUE(a.Abre(f));
  EXPECT_TRUE(a.Escribe("nuevo"));
  EXPECT_TRUE(a.Cierra());
  std::string s;
  EXPECT_TRUE(LeeFichero(f, s));
  EXPECT_EQ(s, "nuevo");
  EXPECT_EQ(fs::status(f).permissions(), modo);
  fs::remove_all(dir);
}

// A program prepared for writing (as both programs are, first thing) outlives a file-size
// limit left as a shell's "ulimit -f" leaves it, with SIGXFSZ at its default: the write
// fails with the system's reason and the old file stays. In a child of its own, which the
// signal would otherwise kill.
TEST(Files, PreparedProgramOutlivesAFileSizeLimit) {
  namespace fs = std::filesystem;
  const auto dir = fs::temp_directory_path() / ("vorlant_os_limite_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string f = (dir / "bueno.txt").string();
  ASSERT_TRUE(EscribeFicheroAtomico(f, "bueno\n"));
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    ::signal(SIGXFSZ, SIG_DFL);
    PreparaEscrituras();
    struct rlimit limite;
    ::getrlimit(RLIMIT_FSIZE, &limite);
    limite.rlim_cur = 4096;
    if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(3);
    const Resultado r = EscribeFicheroAtomico(f, std::string(3 << 20, 'x'));
    ::_exit(!r && r.mensaje.find(std::strerror(EFBIG)) != std::string::npos ? 0 : 1);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado)) << "killed by signal " << WTERMSIG(estado);
  EXPECT_EQ(WEXITSTATUS(estado), 0) << "the write did not fail with its reason";
  std::string s;
  EXPECT_TRUE(LeeFichero(f, s));
  EXPECT_EQ(s, "bueno\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);  // no temporary file left
  fs::remove_all(dir);
}

// Letter case and blanks by one rule whatever the locale: only A..Z change case, every
// byte above 0x7F (a Windows-1252 letter, held in a signed char) stays as it is.
TEST(Texto, MinusculasYRecorteSinLocale) {
  std::string todos;
  for (int c = 1; c < 256; ++c) todos += static_cast<char>(c);
  const std::string menor = Minusculas(todos);
  ASSERT_EQ(menor.size(), todos.size());
  for (size_t i = 0; i < todos.size(); ++i) {
    const char c = todos[i];
    EXPECT_EQ(menor[i], c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) << i + 1;
  }
  // The same under a user's locale (one of ISO-8859-1 would fold "\xC9" to "\xE9").
  const char* anterior = std::setlocale(LC_CTYPE, nullptr);
  const std::string guardado = anterior ? anterior : "C";
  for (const char* l : {"es_ES.ISO-8859-1", "es_ES@euro", "en_US.ISO-8859-1", "es_ES.utf8"})
    if (std::setlocale(LC_CTYPE, l)) {
      EXPECT_EQ(Minusculas(todos), menor) << l;
      break;
    }
  std::setlocale(LC_CTYPE, guardado.c_str());
  const std::pair<std::string, std::string> recortes[] = {
      {" \t a b \r\n", "a b"}, {"\v\fx\f", "x"}, {"\xA0x\xA0", "\xA0x\xA0"}, {" \t\r\n", ""}, {"", ""},
  };
  for (const auto& [texto, recortado] : recortes) EXPECT_EQ(Recorta(texto), recortado) << texto;
}

// One rule for the names of both IDF writers: the project file's plain letters, field
// separators and bytes above 0x7F without a plain letter as '_', no blanks around, at most 100 bytes; unique without letter case.
TEST(NombresIdf, UnaReglaYNombresUnicos) {
  const std::pair<std::string, std::string> casos[] = {
      {"Sal\xF3n", "Salon"},
      {"\xD1"
       "and\xDA",
       "NandU"},
      {"A,B", "A_B"},
      {"A;B!C", "A_B_C"},
      {"  Hall  ", "Hall"},
      {"Tab\tla", "Tab_la"},
      // Every marked Latin letter made plain by one rule; a sign without a plain letter
      // ("–", "€", "×") is '_', so every IDF version holds the same ASCII bytes.
      {"Pla\xE7"
       "a",
       "Placa"},
      {"Cocina d'\xC0ngel 2A", "Cocina d'Angel 2A"},
      {"Sala N\xBA 3 \xAA", "Sala No 3 a"},
      {"\xC2\xC3\xC4\xC5\xC8\xCA\xCB\xCC\xCE\xCF\xD2\xD4\xD5\xD6\xD9\xDB\xDC\xDD\x8A\x8E\x9F",
       "AAAAEEEIIIOOOOUUUYSZY"},
      {"\xE0\xE2\xE3\xE4\xE5\xE7\xE8\xEA\xEB\xEC\xEE\xEF\xF2\xF4\xF5\xF6\xF9\xFB\xFC\xFD\xFF\x9A\x9E",
       "aaaaaceeeiiioooouuuyysz"},
      {"Zona com\xFAn \x96 pasillo \x80\xD7\x7F", "Zona comun _ pasillo ___"},
      // A letter with a stroke is its plain letter; one that stands for two, those two.
      {"\xD8st \xC6st \x8C \xDF \xD0 \xDE", "Ost AEst OE ss D TH"},
      {"\xF8 \xE6 \x9C \xF0 \xFE", "o ae oe d th"},
      {std::string(120, 'x'), std::string(100, 'x')},
      {std::string(99, 'x') + "\xC6", std::string(99, 'x') + "A"},
  };
  for (const auto& [nombre, limpio] : casos) EXPECT_EQ(NombreIdfLimpio(nombre), limpio) << nombre;
  // Every byte above 0x7F that is a letter has a plain form, of ASCII letters only.
  for (int c = 0x80; c < 0x100; ++c)
    for (const char p : LetraPlana(static_cast<unsigned char>(c)))
      EXPECT_TRUE((p >= 'A' && p <= 'Z') || (p >= 'a' && p <= 'z')) << c;
  EXPECT_EQ(SinAcentos("\xC6r\xF8 \x80 \xDF"), "AEro \x80 ss");
  NOMBRES_PROPIOS n(REGLA_IDF);
  // Two names that differ in a letter with a stroke or for two keep apart.
  EXPECT_EQ(n.Propio(NombreIdfLimpio("\xD8st")), "Ost");
  EXPECT_EQ(n.Propio(NombreIdfLimpio("\xC6st")), "AEst");
  EXPECT_TRUE(n.Toma("A_B"));
  EXPECT_FALSE(n.Toma("a_b"));
  EXPECT_EQ(n.Propio("A_B"), "A_B_2");
  EXPECT_EQ(n.Propio("a_B"), "a_B_3");
  EXPECT_EQ(n.Propio(std::string(100, 'y')), std::string(100, 'y'));
  EXPECT_EQ(n.Propio(std::string(100, 'y')), std::string(98, 'y') + "_2");
  // The template copy: LF line ends, a last line without one gets one.
  EXPECT_EQ(CopiaLineasIdf("a\r\nb\n\nc"), "a\nb\n\nc\n");
  EXPECT_EQ(CopiaLineasIdf(""), "");
}

// The block language's rule (LIDER ".cte", ".ctehexml") and XML's: what each cannot
// hold gets a visible stand-in; names that then read alike are numbered, the names that
// were fine kept as they are.
TEST(NombresBloques, UnaReglaPorFormatoYNombresDistintos) {
  const std::pair<std::string, std::string> casos[] = {
      {"AULA \"A\"", "AULA 'A'"},
      {"B\n..\n\"EVIL\" = SPACE", "B_.._'EVIL' = SPACE"},
      {"D\" = FLOOR", "D' = FLOOR"},
      {"C;Zone,EVIL;!x", "C;Zone,EVIL;!x"},
      {"E\x01\x0b\x1f\x7f\tF\r", "E_____F_"},
      {"x]]>y]]]>", "x]]_y]]]_"},
      {"Sal\xF3n", "Sal\xF3n"},
      {"", ""},
  };
  for (const auto& [nombre, limpio] : casos) EXPECT_EQ(NombreBloquesLimpio(nombre), limpio) << nombre;
  EXPECT_EQ(TextoXmlAdmitido("a\x01\x0b\x1f\t\n\rb\x7f"), "a___\t\n\rb\x7f");
  EXPECT_EQ(NombreVisible("a\nb\x01"), "\"a\\U+000Ab\\U+0001\"");

  // A changed name that would read as another's, kept or changed, takes a number.
  const NOMBRES_ESCRITOS n({"SALA 'A'", "SALA \"A\"", "X\"", "X\n", "X'", "Y\"", "Y\"", "Z"},
                           NombreBloquesLimpio);
  EXPECT_EQ(n.Escrito("SALA 'A'"), "SALA 'A'");
  EXPECT_EQ(n.Escrito("SALA \"A\""), "SALA 'A'[[1]]");
  EXPECT_EQ(n.Escrito("X\""), "X'[[1]]");
  EXPECT_EQ(n.Escrito("X\n"), "X_");
  EXPECT_EQ(n.Escrito("Y\""), "Y'");  // namesakes stay namesakes
  EXPECT_EQ(n.Escrito("Z"), "Z");
  EXPECT_EQ(n.Escrito("otro\""), "otro'");
  const std::vector<std::pair<std::string, std::string>> cambiados = {
      {"SALA \"A\"", "SALA 'A'[[1]]"}, {"X\"", "X'[[1]]"}, {"X\n", "X_"}, {"Y\"", "Y'"}};
  EXPECT_EQ(n.Cambiados(), cambiados);
}

TEST(Files, AtomicFileWritesThroughLinksAndClearsWhatKilledWritersLeft) {
  namespace fs = std::filesystem;
  const auto dir = fs::temp_directory_path() / ("vorlant_os_enlace_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "datos");
  // A link (relative, through a second link) to a file in another folder: the file is
  // replaced, the links stay links.
  const fs::path real = dir / "datos" / "proyecto.xml";
  ASSERT_TRUE(EscribeFicheroAtomico(real.string(), "viejo"));
  fs::create_symlink("datos/proyecto.xml", dir / "enlace.xml");
  fs::create_symlink(dir / "enlace.xml", dir / "otro.xml");
  ASSERT_TRUE(EscribeFicheroAtomico((dir / "otro.xml").string(), "nuevo"));
  EXPECT_TRUE(fs::is_symlink(dir / "enlace.xml"));
  EXPECT_TRUE(fs::is_symlink(dir / "otro.xml"));
  std::string s;
  ASSERT_TRUE(LeeFichero(real.string(), s));
  EXPECT_EQ(s, "nuevo");

  // Only a regular file is replaced through a link (or as named): a FIFO, a folder, a
  // device node or a link to nothing is refused with its reason and stays as it was.
  ASSERT_EQ(::mkfifo((dir / "datos" / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "datos" / "carpeta");
  const bool conDispositivo = ::mknod((dir / "datos" / "nulo").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
  if (!conDispositivo)
    std::cout << "[ SKIPPED  ] device node: mknod refused (" << std::strerror(errno) << ")\n";
  const struct {
    const char* destino;
    const char* motivo;
  } refusados[] = {
      {"datos/fifo", "no es un fichero normal"},
      {"datos/carpeta", "es una carpeta"},
      {"datos/nulo", "no es un fichero normal"},
      {"datos/falta.xml", "el enlace no lleva a ning\xFAn fichero"},
      {"bucle", "el enlace no lleva a un fichero"},
  };
  fs::create_symlink("bucle", dir / "bucle");
  for (const auto& c : refusados) {
    if (std::string(c.destino) == "datos/nulo" && !conDispositivo) continue;
    const fs::path enlace = dir / (std::string("a_") + fs::path(c.destino).filename().string());
    fs::create_symlink(c.destino, enlace);
    for (const fs::path& ruta : {enlace, dir / c.destino}) {
      if (ruta == dir / "datos/falta.xml" || ruta == dir / "bucle") continue;
      const auto antes = fs::symlink_status(ruta).type();
      const Resultado r = EscribeFicheroAtomico(ruta.string(), "x");
      EXPECT_FALSE(r) << ruta;
      EXPECT_NE(r.mensaje.find(c.motivo), std::string::npos) << ruta << ": " << r.mensaje;
      EXPECT_EQ(fs::symlink_status(ruta).type(), antes) << ruta;
    }
    EXPECT_TRUE(fs::is_symlink(enlace));
  }
  EXPECT_FALSE(fs::exists(dir / "datos/falta.xml"));
  const auto entradas = std::distance(fs::directory_iterator(dir / "datos"), {});
  EXPECT_EQ(entradas, conDispositivo ? 4 : 3);  // proyecto.xml, fifo, carpeta (, nulo): no temporary

  // A name as long as a folder entry may be gets a temporary name that fits.
  for (const size_t largo : {237u, 250u, 255u}) {
    const fs::path largoNombre = dir / (std::string(largo - 4, 'n') + ".xml");
    const Resultado uno = EscribeFicheroAtomico(largoNombre.string(), "largo");
    EXPECT_TRUE(uno) << largo << ": " << uno.mensaje;
    ASSERT_TRUE(LeeFichero(largoNombre.string(), s));
    EXPECT_EQ(s, "largo");
    const Resultado dos = EscribeFicheroAtomico(largoNombre.string(), "otra vez");
    EXPECT_TRUE(dos) << largo << ": " << dos.mensaje;
  }

  // The temporary file of a writer whose process has gone is removed on the next write
  // of that file; one of a running process, or of another file, is left alone.
  const pid_t hijo = ::fork();
  if (hijo == 0) ::_exit(0);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  // A process number means nothing on another machine: its files are that machine's to
  // judge (a process of this one of that number may be gone while the other's writes).
  const std::string muerto = "proyecto.xml.tmp." + std::to_string(hijo) + ".a1B2c3";
  const std::string muerto_aqui =
      "proyecto.xml.tmp." + std::to_string(hijo) + "@" + NombreMaquina() + ".a1B2c3";
  const std::string de_otra_maquina = "proyecto.xml.tmp." + std::to_string(hijo) + "@otra.maquina.a1B2c3";
  const std::string vivo = "proyecto.xml.tmp." + std::to_string(::getppid()) + ".a1B2c3";
  const std::string ajeno = "otro.xml.tmp." + std::to_string(hijo) + ".a1B2c3";
  for (const std::string& n : {muerto, muerto_aqui, de_otra_maquina, vivo, ajeno})
    ASSERT_TRUE(EscribeFicheroAtomico((dir / "datos" / n).string(), "x"));
  ASSERT_TRUE(EscribeFicheroAtomico(real.string(), "otra vez"));
  EXPECT_FALSE(fs::exists(dir / "datos" / muerto));
  EXPECT_FALSE(fs::exists(dir / "datos" / muerto_aqui));
  EXPECT_TRUE(fs::exists(dir / "datos" / de_otra_maquina));
  EXPECT_TRUE(fs::exists(dir / "datos" / vivo));
  EXPECT_TRUE(fs::exists(dir / "datos" / ajeno));
  fs::remove_all(dir);
}

// The folder lock is a lock file: two holders never share it, whether two objects of one
// process (which would share a flock's owner on some shares) or two processes; a holder
// of this machine that ended without letting go holds nothing; another machine's holds
// and is named; a lock file that cannot be made is an error with its reason, not "held".
TEST(Files, AFolderLockHoldsBetweenAnyTwoHolders) {
  namespace fs = std::filesystem;
  const auto dir = fs::temp_directory_path() / ("vorlant_os_cerrojo_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path fichero = dir / CerrojoCarpeta::NOMBRE;
  const std::string yo = "equipo " + NombreMaquina() + ", proceso ";
  {
    CerrojoCarpeta uno, dos;
    ASSERT_TRUE(uno.Toma(dir.string(), false));
    EXPECT_TRUE(uno.Tomado());
    EXPECT_FALSE(dos.Toma(dir.string(), false));
    EXPECT_EQ(dos.Error(), "");
    EXPECT_EQ(dos.Dueno(), yo + std::to_string(::getpid()));
    uno.Suelta();
    EXPECT_FALSE(fs::exists(fichero));
    EXPECT_TRUE(dos.Toma(dir.string(), false));
  }
  EXPECT_FALSE(fs::exists(fichero));

  // Another process holds it, then ends without letting go.
  int tubo[2], vuelta[2];
  ASSERT_EQ(::pipe(tubo), 0);
  ASSERT_EQ(::pipe(vuelta), 0);
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    CerrojoCarpeta suyo;
    const char hecho = suyo.Toma(dir.string(), false) ? 's' : 'n';
    (void)!::write(tubo[1], &hecho, 1);
    char c;
    (void)!::read(vuelta[0], &c, 1);
    ::_exit(0);  // the lock file stays, as after a kill
  }
  char hecho = 0;
  ASSERT_EQ(::read(tubo[0], &hecho, 1), 1);
  ASSERT_EQ(hecho, 's');
  CerrojoCarpeta mio;
  EXPECT_FALSE(mio.Toma(dir.string(), false));
  EXPECT_EQ(mio.Dueno(), yo + std::to_string(hijo));
  (void)!::write(vuelta[1], "x", 1);
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  for (int fd : {tubo[0], tubo[1], vuelta[0], vuelta[1]}) ::close(fd);
  ASSERT_TRUE(fs::exists(fichero));
  EXPECT_TRUE(mio.Toma(dir.string(), false));  // its holder is gone
  mio.Suelta();

  // Another machine's, and lock files that cannot be made.
  std::ofstream(fichero) << "otra-maquina\n77\nx\n";
  EXPECT_FALSE(mio.Toma(dir.string(), false));
  EXPECT_EQ(mio.Error(), "");
  EXPECT_EQ(mio.Dueno(), "equipo otra-maquina, proceso 77");
  EXPECT_TRUE(fs::exists(fichero));
  fs::remove(fichero);
  std::ofstream(dir / "un fichero") << "x";
  for (const fs::path& carpeta : {dir / "no existe", dir / "un fichero"}) {
    SCOPED_TRACE(carpeta.string());
    EXPECT_FALSE(mio.Toma(carpeta.string(), false));
    EXPECT_NE(mio.Error().find("no se puede crear el fichero de bloqueo"), std::string::npos) << mio.Error();
  }
  fs::remove_all(dir);
}

TEST(Files, WholeFileReadersTakeRegularFilesOnly) {
  namespace fs = std::filesystem;
  const auto dir = fs::temp_directory_path() / ("vorlant_os_lectura_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "carpeta");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "cero");
  const struct {
    const char* nombre;
    CLASE_RUTA clase;
    const char* motivo;
  } casos[] = {
      {"carpeta", CLASE_RUTA::CARPETA, "es una carpeta"},
      {"fifo", CLASE_RUTA::OTRA, "no es un fichero normal"},
      {"cero", CLASE_RUTA::OTRA, "no es un fichero normal"},
      {"falta", CLASE_RUTA::NINGUNA, "No such file or directory"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string ruta = (dir / c.nombre).string();
    EXPECT_EQ(ClaseDeRuta(ruta), c.clase);
    std::string datos;
    const Resultado r = LeeFichero(ruta, datos);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.mensaje, c.motivo);
  }
  // The size limit is checked before anything is read.
  ASSERT_TRUE(EscribeFicheroAtomico((dir / "f").string(), std::string(1000, 'x')));
  unsigned long long tam = 0;
  int fd = 0;
  const Resultado grande = AbreFicheroLectura((dir / "f").string(), 999, fd, tam);
  EXPECT_FALSE(grande);
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(grande.mensaje.rfind("demasiado grande", 0), 0u) << grande.mensaje;
  EXPECT_GE(LimiteLectura(), 64ull << 20);
  fs::remove_all(dir);
}
