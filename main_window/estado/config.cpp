#include "config.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "Cabecera.h"
#include "Utiles.h"
#include "os/codepage.h"
#include "os/files.h"
#include "os/texto.h"

namespace {

// The file's lines: a line feed ends a line (a last line without one counts too), and
// the carriage return of a Windows line end is dropped. Nothing else is trimmed.
std::vector<std::string> Lineas(std::string_view texto) {
  std::vector<std::string> lineas;
  for (size_t i = 0; i < texto.size();) lineas.emplace_back(plataforma::SiguienteLinea(texto, i));
  return lineas;
}

}  // namespace

plataforma::Resultado config::Lee(const std::string& ruta) {
  // Without a file the program runs on the defaults, as it always has.
  std::error_code ec;
  if (!std::filesystem::exists(plataforma::RutaLocal(ruta), ec) && !ec) return plataforma::Resultado::Bien();
  std::string texto;
  if (const auto leido = plataforma::LeeFichero(ruta, texto); !leido)
    return plataforma::Resultado::Fallo("No se puede leer el fichero " + ruta + ": " + leido.mensaje);
  LeeTexto(texto);
  return plataforma::Resultado::Bien();
}

void config::LeeTexto(std::string_view texto) {
  struct Clave {
    const char* nombre;
    bool* logico;
    std::string* texto;
  };
  const Clave claves[] = {
      {"MODO_EDITOR", &MODO_EDITOR, nullptr},
      {"MODO_HULC", &MODO_HULC, nullptr},
      {"MODO_DESARROLLADOR", &MODO_DESARROLLADOR, nullptr},
      {"MODO_EPLUS", &MODO_EPLUS, nullptr},
      {"F_ZONALIST_LOCALES", &F_ZONALIST_LOCALES, nullptr},
      {"F_VERSION_EPLUS", nullptr, &F_VERSION_EPLUS},
      {"F_TIPOSISTEMA", nullptr, &F_TIPOSISTEMA},
      {"VERSION", nullptr, &VERSION},
      {"EJECUTABLE_HULC", nullptr, &EJECUTABLE_HULC},
      {"CARPETA_PROYECTOS_HULC", nullptr, &CARPETA_PROYECTOS_HULC},
      {"SERVIDOR_INICIO", nullptr, &SERVIDOR_INICIO},
  };
  // The file is read once, in either encoding a person writes it in: UTF-8 (a Linux
  // editor) or Windows-1252 (the Windows program's). A UTF-8 file's values are held as
  // every other text of the program, in Windows-1252, where its letters allow; a name with
  // a letter the code page lacks stays in the file system's bytes (RutaDelSistema), so a
  // path names its folder and is shown as the file system has it.
  const bool utf8 = plataforma::EsUtf8Valido(texto);
  const std::vector<std::string> lineas = Lineas(texto);
  for (size_t i = 0; i < lineas.size(); ++i) {
    for (const Clave& c : claves) {
      if (lineas[i] != c.nombre) continue;
      // A key on the last line keeps its value.
      if (i + 1 >= lineas.size()) return;
      const std::string& valor = lineas[++i];
      if (c.logico) *c.logico = TextoAEntero(valor) != 0;
      else *c.texto = utf8 ? plataforma::RutaDelSistema(valor) : valor;
      break;
    }
    // An unrecognised line is skipped alone: the next line is read as a key.
  }
}

std::string config::TextoVersion() const {
  return VERSION.empty() ? VERSION_VORLANT : Utf8AAnsi("Versión ") + VERSION;
}
