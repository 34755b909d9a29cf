/*
 * Checks how the configuration reader fills a `config`: from a file path through `Lee` and from
 * text through `LeeTexto`, each starting from the defaults. The first test covers a missing file
 * and one that exists but cannot be read. The second runs a table of file texts, each paired with
 * the changes it should make to a default `config`. Both are compared through one string listing
 * every field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "config.h"

namespace {

// Flattens every field into one string, so a failed comparison shows all the values at once; texts
// sit in brackets so that blanks at their ends and empty values can be seen, and flags print as 1
// or 0.
std::string Describe(const config& c) {
  return "MODO_EDITOR=" + std::to_string(c.MODO_EDITOR) + " MODO_HULC=" + std::to_string(c.MODO_HULC) +
         " MODO_DESARROLLADOR=" + std::to_string(c.MODO_DESARROLLADOR) +
         " MODO_EPLUS=" + std::to_string(c.MODO_EPLUS) +
         " F_ZONALIST_LOCALES=" + std::to_string(c.F_ZONALIST_LOCALES) + " F_VERSION_EPLUS=[" +
         c.F_VERSION_EPLUS + "] F_TIPOSISTEMA=[" + c.F_TIPOSISTEMA + "] VERSION=[" + c.VERSION +
         "] EJECUTABLE_HULC=[" + c.EJECUTABLE_HULC + "] CARPETA_PROYECTOS_HULC=[" + c.CARPETA_PROYECTOS_HULC +
         "] SERVIDOR_INICIO=[" + c.SERVIDOR_INICIO + "]";
}

}  // namespace

// A missing file is no failure; one that is there but cannot be read is, with its reason.
// Either way the defaults stay.
TEST(Configuracion, DefaultsWithoutAFile) {
  // A folder named after the process id, so two runs at once do not share it.
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() / ("vorlant_config_" + std::to_string(::getpid()));
  // A directory made under the file's name: the path exists but cannot be read as a file, which is
  // the failing case.
  std::filesystem::create_directories(carpeta / "config.txt");
  config c;
  // A path that does not exist counts as success.
  EXPECT_TRUE(c.Lee("/nonexistent/database/config.txt"));
  const std::string carpeta_config = (carpeta / "config.txt").string();
  const plataforma::Resultado r = c.Lee(carpeta_config);
  // Removed before the checks, which do not stop the test, so the folder goes whether or not they
  // pass.
  std::filesystem::remove_all(carpeta);
  EXPECT_FALSE(r.correcto);
  // `rfind` from position 0 returning 0 means the message starts with this text; the reason after
  // the colon is not checked.
  EXPECT_EQ(r.mensaje.rfind("No se puede leer el fichero " + carpeta_config + ": ", 0), 0u) << r.mensaje;
  EXPECT_EQ(r.linea, 0);
  // Neither read changed anything, so these are the defaults themselves.
  EXPECT_TRUE(c.MODO_EDITOR);
  EXPECT_TRUE(c.MODO_EPLUS);
  EXPECT_FALSE(c.MODO_HULC);
  EXPECT_FALSE(c.MODO_DESARROLLADOR);
  EXPECT_FALSE(c.F_ZONALIST_LOCALES);
  EXPECT_EQ(c.F_VERSION_EPLUS, "7.1");
  EXPECT_EQ(c.F_TIPOSISTEMA, "IdealLoadsAirSystem");
  EXPECT_EQ(c.VERSION, "");
  EXPECT_EQ(c.EJECUTABLE_HULC, "");
  EXPECT_EQ(c.CARPETA_PROYECTOS_HULC, "");
  EXPECT_EQ(c.SERVIDOR_INICIO, "");
}

TEST(Configuracion, EdgeCasesOfTheKeyAndValueLines) {
  struct Caso {
    const char* nombre;
    std::string texto;
    // Applied to a default `config`, this gives the expected result; an empty body means the text
    // leaves every default as it is.
    std::function<void(config&)> cambia;  // what the file changes from the defaults
  } casos[] = {
      {"empty file", "", [](config&) {}},
      {"user mode and version", "MODO_EDITOR\n0\nF_VERSION_EPLUS\n8.6\n",
       [](config& c) { c.MODO_EDITOR = false, c.F_VERSION_EPLUS = "8.6"; }},
      {"key on the last line", "MODO_EDITOR", [](config&) {}},
      {"key on the last line with its line end", "MODO_EDITOR\n", [](config&) {}},
      {"empty last value line", "MODO_EDITOR\n\n", [](config& c) { c.MODO_EDITOR = false; }},
      {"2 is true", "MODO_HULC\n2\n", [](config& c) { c.MODO_HULC = true; }},
      {"-1 is true", "MODO_HULC\n-1\n", [](config& c) { c.MODO_HULC = true; }},
      {"leading blanks and trailing letters", "MODO_HULC\n  7x\n", [](config& c) { c.MODO_HULC = true; }},
      {"words are false", "MODO_EPLUS\nyes\nMODO_EDITOR\ntrue\n",
       [](config& c) { c.MODO_EPLUS = false, c.MODO_EDITOR = false; }},
      {"other case is no key: its value is read as a key", "modo_editor\nMODO_HULC\n1\n",
       [](config& c) { c.MODO_HULC = true; }},
      {"trailing blank is no key", "MODO_EDITOR \n0\n", [](config&) {}},
      {"trailing tab is no key", "MODO_EDITOR\t\n0\n", [](config&) {}},
      {"Windows line ends", "MODO_EDITOR\r\n0\r\nVERSION\r\n2.1.11\r\n",
       [](config& c) { c.MODO_EDITOR = false, c.VERSION = "2.1.11"; }},
      {"a key line as a value", "MODO_HULC\nMODO_EPLUS\n0\n", [](config& c) { c.MODO_HULC = false; }},
      {"texts kept whole", "VERSION\n Versi\xF3n 2 \nF_TIPOSISTEMA\nFanCoil\n",
       [](config& c) { c.VERSION = " Versi\xF3n 2 ", c.F_TIPOSISTEMA = "FanCoil"; }},
      // Written in UTF-8 or in Windows-1252, one folder held as the program holds text; a
      // letter the code page lacks keeps the file system's bytes.
      {"a UTF-8 file",
       "CARPETA_PROYECTOS_HULC\n/h/A\xC3\xB1o/\xC3\x91 & C\xC3\xAD"
       "a\nVERSION\nVersi\xC3\xB3n 2\n",
       [](config& c) {
         // The two-byte UTF-8 sequences of the file come back as the single bytes written here.
         c.CARPETA_PROYECTOS_HULC =
             "/h/A\xF1o/\xD1 & C\xED"
             "a",
         c.VERSION = "Versi\xF3n 2";
       }},
      {"a Windows-1252 file",
       "CARPETA_PROYECTOS_HULC\n/h/A\xF1o/\xD1 & C\xED"
       "a\n",
       [](config& c) {
         // The same bytes as the file: a Windows-1252 text is kept as it is.
         c.CARPETA_PROYECTOS_HULC =
             "/h/A\xF1o/\xD1 & C\xED"
             "a";
       }},
      {"a letter the code page lacks", "CARPETA_PROYECTOS_HULC\n/h/\xE9\xA1\xB9 A\xC3\xB1o\n",
       [](config& c) { c.CARPETA_PROYECTOS_HULC = "/h/\xE9\xA1\xB9 A\xC3\xB1o"; }},
      {"empty text value", "F_VERSION_EPLUS\n\nMODO_DESARROLLADOR\n1",
       [](config& c) { c.F_VERSION_EPLUS = "", c.MODO_DESARROLLADOR = true; }},
      {"the unified tool",
       "EJECUTABLE_HULC\n/opt/hulc/CTEHE2013\nCARPETA_PROYECTOS_HULC\n/home/u/Proyectos\n",
       [](config& c) {
         // The comma joins both assignments in one statement.
         c.EJECUTABLE_HULC = "/opt/hulc/CTEHE2013", c.CARPETA_PROYECTOS_HULC = "/home/u/Proyectos";
       }},
      {"the start page's host", "SERVIDOR_INICIO\nweb.example.org:8080\n",
       [](config& c) { c.SERVIDOR_INICIO = "web.example.org:8080"; }},
      {"later pairs win", "F_ZONALIST_LOCALES\n1\nF_ZONALIST_LOCALES\n0\nF_ZONALIST_LOCALES\n1\n",
       [](config& c) { c.F_ZONALIST_LOCALES = true; }},
  };
  // Both configs are made fresh for each case, so nothing carries over from the one before.
  for (const Caso& caso : casos) {
    config leida, esperada;
    leida.LeeTexto(caso.texto);
    caso.cambia(esperada);
    // The case's name goes with any failure, to tell which row broke.
    EXPECT_EQ(Describe(leida), Describe(esperada)) << caso.nombre;
  }
}
