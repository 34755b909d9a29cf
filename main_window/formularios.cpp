/*
 * Makes and frees the main form kept in F_VORLANT, either on a state the caller owns or on one
 * made here for a program folder and freed after the form. It also opens a command-line project
 * and runs the program so that an escaping exception ends it with a message.
 */
#include "formularios.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <new>

#include "Unit1.h"
#include "os/codepage.h"
#include "ui/dialogos.h"

TF_VORLANT* F_VORLANT = nullptr;

namespace {
// The state of CreaFormularios(carpeta), freed after the forms.
std::unique_ptr<ESTADO_VORLANT> estado_propio;
}  // namespace

void CreaFormularios(ESTADO_VORLANT& estado) { F_VORLANT = new TF_VORLANT(estado); }

void CreaFormularios(const std::string& carpeta_programa) {
  // Earlier forms and state go first, so no old form is left holding a state that is being
  // replaced.
  LiberaFormularios();
  estado_propio = std::make_unique<ESTADO_VORLANT>(carpeta_programa);
  CreaFormularios(*estado_propio);
}

void LiberaFormularios() {
  // The form goes before the state it was handed.
  delete F_VORLANT;
  F_VORLANT = nullptr;
  estado_propio.reset();
}

bool AbreProyectoDeLaLineaDeOrdenes(const std::vector<std::string>& argumentos) {
  if (!F_VORLANT || argumentos.size() < 2 || argumentos[1].empty()) return false;
  // Made whole: the project remembers where its file is.
  std::string ruta = argumentos[1];
  // A path not starting with "/" is joined to the current folder, turned to Windows-1252; if that
  // folder cannot be read, the path stays as typed.
  if (ruta.front() != '/') {
    std::error_code ec;
    const std::filesystem::path aqui = std::filesystem::current_path(ec);
    if (!ec) ruta = plataforma::Utf8ACp1252(aqui.string()) + "/" + ruta;
  }
  return F_VORLANT->AbreProyecto(ruta);
}

int EjecutaVorlant(const std::function<int()>& programa) {
  const char* const CABECERA = "Vorlant se cierra por un error que no esperaba";
  try {
    return programa();
  } catch (const std::bad_alloc&) {
    plataforma::ui::Mensaje(std::string(CABECERA) + ": no queda memoria.", "Aviso");
  } catch (const std::exception& e) {
    plataforma::ui::Mensaje(std::string(CABECERA) + ": " + e.what(), "Aviso");
  } catch (...) {
    plataforma::ui::Mensaje(std::string(CABECERA) + ".", "Aviso");
  }
  return 1;
}
