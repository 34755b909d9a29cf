/*
 * Tests the Utiles helpers against the C library and std::chrono. Real and integer formatting is
 * compared with snprintf under the "C" locale, and again under a Spanish-locale fixture to show it
 * still writes a point. Parsing follows atol and atof but rejects hexadecimal, infinity and NaN.
 * The other tests cover comma and quote helpers, path splitting, file listing in a temporary
 * folder, Windows-1252 to UTF-8 conversion and day-of-year helpers checked against a non-leap
 * year.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Utiles.h"

namespace {

// Reference text from C's snprintf. The 512-byte buffer holds the longest case here, 1e300 with
// three decimals (305 characters).
std::string PrintfC(const char* formato, double v) {
  char b[512];
  std::snprintf(b, sizeof b, formato, v);
  return b;
}

// Switches the whole process to the Spanish locale, as a program would after
// setlocale(LC_ALL, ""); restores "C" afterwards.
class LocaleEspanol : public ::testing::Test {
 protected:
  void SetUp() override {
    // setlocale with an empty name reads LC_ALL from the environment just set. The test is skipped
    // when that locale is missing, and the assertion makes sure a comma really is the decimal
    // mark, so the point checks below mean something.
    setenv("LC_ALL", "es_ES.UTF-8", 1);
    if (!std::setlocale(LC_ALL, "")) GTEST_SKIP() << "es_ES.UTF-8 locale not installed";
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", 1.5);
    ASSERT_STREQ(b, "1,5") << "the locale must really use a decimal comma";
  }
  void TearDown() override {
    // Restores "C" and drops LC_ALL so that later tests, which compare with atof and printf, run
    // under "C" again.
    std::setlocale(LC_ALL, "C");
    unsetenv("LC_ALL");
  }
};

}  // namespace

TEST(Numeros, RealesComoPrintfDeC) {
  // Ties and near-ties round as printf does on the binary value.
  const double valores[] = {0.0, -0.0, 0.125, 0.375,       2.675, 1.005,     0.0005, -0.001, 0.5,
                            1.5, 2.5,  -2.5,  1234567.891, 1e-7,  -123.4565, 1e21,   1e300};
  for (double v : valores) {
    EXPECT_EQ(FormateaReal0(v), PrintfC("%.0f", v)) << v;
    EXPECT_EQ(FormateaReal1(v), PrintfC("%.1f", v)) << v;
    EXPECT_EQ(FormateaReal2(v), PrintfC("%.2f", v)) << v;
    EXPECT_EQ(FormateaReal3(v), PrintfC("%.3f", v)) << v;
  }
  EXPECT_EQ(FormateaReal2(0.125), "0.12");
  EXPECT_EQ(FormateaReal2(-0.001), "-0.00");
  // 1e300 has 301 integer digits; with a point and two decimals that makes 304 characters, so
  // nothing is truncated.
  EXPECT_EQ(FormateaReal2(1e300).size(), 304u);  // long texts come out in full
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
  EXPECT_EQ(FormateaEntero(-2147483647 - 1), "-2147483648");
}

TEST(Numeros, LecturaConReglasDeAtolYAtof) {
  const struct {
    const char* t;
    long e;
    double r;
  } casos[] = {
      {"42", 42, 42.0},
      {"  \t\n-7x", -7, -7.0},
      {"+3", 3, 3.0},
      {"abc", 0, 0.0},
      {"", 0, 0.0},
      {"1,5", 1, 1.0},
      {"1.75", 1, 1.75},
      {".5", 0, 0.5},
      {" -2.25e2x", -2, -225.0},
      {"- 5", 0, 0.0},
      {"12abc3", 12, 12.0},
      {"1e", 1, 1.0},
  };
  // Leading blanks are skipped, one sign is accepted and reading stops at the first character that
  // is not part of a number. So "1,5" gives 1 and "- 5" gives 0, because a blank follows the sign.
  for (const auto& c : casos) {
    EXPECT_EQ(TextoAEntero(c.t), c.e) << c.t;
    EXPECT_EQ(TextoAEntero(std::string(c.t)), c.e) << c.t;
    EXPECT_EQ(TextoAReal(c.t), c.r) << c.t;
    EXPECT_EQ(TextoAReal(c.t), std::atof(c.t)) << c.t;  // the test runs under "C"
  }
  // Only decimal numbers: a project value is never hexadecimal, infinite or NaN.
  EXPECT_EQ(TextoAReal("0x10"), 0.0);
  EXPECT_EQ(TextoAReal("inf"), 0.0);
  EXPECT_EQ(TextoAReal("nan"), 0.0);
  // Overflow gives plus or minus HUGE_VAL and underflow gives 0. Integer overflow is clamped to
  // LONG_MAX or LONG_MIN, as strtol does.
  EXPECT_EQ(TextoAReal("1e999"), HUGE_VAL);
  EXPECT_EQ(TextoAReal("-1e999"), -HUGE_VAL);
  EXPECT_EQ(TextoAReal("1e-999"), 0.0);
  EXPECT_EQ(TextoAEntero("99999999999999999999"), LONG_MAX);
  EXPECT_EQ(TextoAEntero("-99999999999999999999"), LONG_MIN);
  // A null pointer is read as 0 instead of being dereferenced.
  EXPECT_EQ(TextoAEntero(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(TextoAReal(static_cast<const char*>(nullptr)), 0.0);
}

TEST_F(LocaleEspanol, NumerosConPuntoBajoLocaleEspanol) {
  // Output keeps a point whatever the process locale is. The exact ties 3.25 and 2.5 round to the
  // even digit, giving "3.2" and "2".
  EXPECT_EQ(FormateaReal2(1234.5), "1234.50");
  EXPECT_EQ(FormateaReal3(-0.25), "-0.250");
  EXPECT_EQ(FormateaReal1(3.25), "3.2");
  EXPECT_EQ(FormateaReal0(2.5), "2");
  EXPECT_EQ(FormateaEntero(1234567), "1234567");
  EXPECT_EQ(TextoAReal("1.25"), 1.25);
  // Even under the Spanish locale a comma ends the number, so "1,25" reads as 1.
  EXPECT_EQ(TextoAReal("1,25"), 1.0);
  EXPECT_EQ(TextoAEntero(" 1234567"), 1234567);
  // The process locale is left as it was.
  char b[32];
  // snprintf still writes a comma here, which shows that the calls above did not change the
  // process locale.
  std::snprintf(b, sizeof b, "%.1f", 1.5);
  EXPECT_STREQ(b, "1,5");
}

TEST(Numeros, RedondeoHaciaArribaSinRuido) {
  const struct {
    double v, e;
  } casos[] = {{90.0000000001, 90}, {90.01, 91},         {90.0, 90},     {0.0, 0},
               {-0.5, 0},           {44.9999999999, 45}, {45.000001, 46}};
  for (const auto& c : casos) EXPECT_EQ(RedondeaArriba(c.v), c.e) << c.v;
}

TEST(Texto, ComasYComillas) {
  EXPECT_EQ(ComaAPunto("1,5"), "1.5");
  EXPECT_EQ(ComaAPunto("1,5,6"), "1.5.6");
  EXPECT_EQ(ComaAEspacio("a,b,c"), "a b c");
  EXPECT_EQ(Entrecomilla("C:\\a b"), "\"C:\\a b\"");
  EXPECT_EQ(Entrecomilla(""), "\"\"");
}

TEST(Rutas, PartesDeUnaRuta) {
  const struct {
    const char* ruta;
    const char* dir;
    const char* nombre;
    const char* sin;
    const char* ext;
  } casos[] = {
      {"C:\\a\\b.xml", "C:\\a", "b.xml", "C:\\a\\b", "xml"},
      {"b.xml", "b.xml", "b.xml", "b", "xml"},
      {"C:\\a/b.xml", "C:\\a", "b.xml", "C:\\a/b", "xml"},
      {"/home/u/proyecto", "/home/u", "proyecto", "/home/u/proyecto", "/home/u/proyecto"},
      {"proyecto", "proyecto", "proyecto", "proyecto", "proyecto"},
      {"dir.d/f", "dir.d", "f", "dir", "d/f"},  // the cut is at the last '.' of the whole text
      {"a\\", "a", "", "a\\", "a\\"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(DirectorioDe(c.ruta), c.dir) << c.ruta;
    EXPECT_EQ(NombreFicheroDe(c.ruta), c.nombre) << c.ruta;
    EXPECT_EQ(SinExtension(c.ruta), c.sin) << c.ruta;
    EXPECT_EQ(ExtensionDe(c.ruta), c.ext) << c.ruta;
  }
}

TEST(Ficheros, ExistenciaListadoYEjecutable) {
  const auto dir = std::filesystem::temp_directory_path() / "vorlant_utiles_test";
  // Earlier leftovers are removed first. "sub.xml" is made as a folder, so the listing below shows
  // that folders matching the pattern are included.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "sub.xml");
  for (const char* n : {"b.XML", "A.xml", "c.txt"}) std::ofstream(dir / n) << "x";

  EXPECT_TRUE(ExisteFichero((dir / "c.txt").string()));
  EXPECT_TRUE(ExisteFichero(dir.string()));
  EXPECT_FALSE(ExisteFichero((dir / "nada").string()));

  std::vector<std::string> lista{"previo"};
  // The results are appended after the existing "previo". The extension match ignores case, a '\\'
  // before the pattern is accepted, and the names come out in case-insensitive order.
  EXPECT_EQ(ListaFicheros(dir.string() + "\\*.XML", lista), 0);
  EXPECT_EQ(lista, (std::vector<std::string>{"previo", "A.xml", "b.XML", "sub.xml"}));
  // A pattern that matches nothing leaves the list untouched and still gives 0.
  EXPECT_EQ(ListaFicheros(dir.string() + "/*.dxf", lista), 0);
  EXPECT_EQ(lista.size(), 4u);
  std::filesystem::remove_all(dir);

  const std::string exe = RutaEjecutable();
  // The path is that of this running test binary, so its file name is the test target's name.
  EXPECT_EQ(NombreFicheroDe(exe), "xmlobj_tests");
  EXPECT_TRUE(ExisteFichero(exe));
}

TEST(PaginasDeCodigo, Windows1252YUtf8) {
  EXPECT_EQ(AnsiAUtf8("Versi\xF3n"), "Versi\xC3\xB3n");
  EXPECT_EQ(AnsiAUtf8(std::string("\x80\xF1")), "\xE2\x82\xAC\xC3\xB1");
  EXPECT_EQ(AnsiAUtf8(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(Utf8AAnsi("a\xC3\xB1o \xE2\x82\xAC"), "a\xF1o \x80");
  // A character outside the code page becomes "?".
  EXPECT_EQ(Utf8AAnsi("\xE4\xB8\xAD"), "?");  // not in the code page
  // Every byte from 1 to 255 must survive the trip to UTF-8 and back.
  for (int b = 1; b < 256; ++b) {
    const std::string uno(1, static_cast<char>(b));
    EXPECT_EQ(Utf8AAnsi(AnsiAUtf8(uno)), uno) << b;
  }
}

TEST(Calendario, LosTrescientosSesentaYCincoDias) {
  using namespace std::chrono;
  // Day numbers are 1-based within the year, and dia_inicio_mes(0, mes) counts the days before
  // that month. For example, day 32 is 1 February: 31 days before February plus day 1 gives 32.
  const sys_days uno_enero = 2023y / January / 1;  // a year without 29 February
  for (int d = 1; d <= 365; ++d) {
    const year_month_day f{uno_enero + days(d - 1)};
    const int mes = static_cast<int>(static_cast<unsigned>(f.month()));
    const int dia = static_cast<int>(static_cast<unsigned>(f.day()));
    ASSERT_EQ(mes_de_dia(d), mes) << d;
    ASSERT_EQ(dia_del_mes(d), dia) << d;
    ASSERT_EQ(dia_inicio_mes(0, mes) + dia, d) << d;
    // Weeks are d / 7 with no offset, so days 1 to 6 fall in week 0 and day 7 starts week 1.
    ASSERT_EQ(semana_de_dia(d), d / 7) << d;
  }
}

TEST(Calendario, FueraDelAnio) {
  const struct {
    int d, mes, dia;
  } casos[] = {{31, 1, 31}, {32, 2, 1}, {59, 2, 28},   {60, 3, 1},   {365, 12, 31},
               {0, 1, 1},   {-5, 1, 1}, {366, 12, 31}, {400, 12, 31}};
  for (const auto& c : casos) {
    EXPECT_EQ(mes_de_dia(c.d), c.mes) << c.d;
    EXPECT_EQ(dia_del_mes(c.d), c.dia) << c.d;
  }
  EXPECT_EQ(semana_de_dia(6), 0);
  EXPECT_EQ(semana_de_dia(7), 1);
  // Month 0 adds nothing and month 13 adds the whole 365 days. March starts after 31 + 28 = 59
  // days.
  EXPECT_EQ(dia_inicio_mes(10, 0), 10);
  EXPECT_EQ(dia_inicio_mes(10, 13), 375);
  EXPECT_EQ(dia_inicio_mes(0, 3), 59);
  EXPECT_EQ(dia_inicio_mes(5, -1), 5);  // months outside 0-13 are held to the ends
  EXPECT_EQ(dia_inicio_mes(5, 99), 370);
}
