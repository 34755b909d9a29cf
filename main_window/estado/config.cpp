#include "config.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "Cabecera.h"
#include "Utiles.h"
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
  const std::vector<std::string> lineas = Lineas(texto);
  for (size_t i = 0; i < lineas.size(); ++i) {
    for (const Clave& c : claves) {
      if (lineas[i] != c.nombre) continue;
      // A key on the last line keeps its value.
      if (i + 1 >= lineas.size()) return;
      const std::string& valor = lineas[++i];
      if (c.logico) *c.logico = TextoAEntero(valor) != 0;
      else *c.texto = valor;
      break;
    }
    // An unrecognised line is skipped alone: the next line is read as a key.
  }
}

std::string config::TextoVersion() const {
  return VERSION.empty() ? VERSION_VORLANT : Utf8AAnsi("Versión ") + VERSION;
}
