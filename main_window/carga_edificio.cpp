// The main window's side of "CREA 3D": the project the run makes, the page of Trazor's
// messages, and the building Trazor wrote, loaded in place of the project.
#include <QToolButton>

#include "OBJ2XML.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_PROYECTO.h"
#include "cargas_sala.h"
#include "os/huella_fichero.h"
#include "os/memoria.h"
#include "ui/dialogos.h"
#include "ui/rutas.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

// How far the openings of a generated building are moved along their normal (m).
constexpr double DESPLAZAMIENTO_HUECOS = 0.05;

}  // namespace

std::string TF_VORLANT::ProyectoParaTrazor() {
  if (!PreguntaGuardarCambios()) return "";
  // What the creation writes is kept as it is written, for the record.
  plataforma::ESCRITURAS_VIGILADAS escrituras;
  if (!CreaProyecto() || !estado.Proyecto()) return "";
  // The empty project made for the run is Trazor's to replace, as it was written: recorded
  // as a run records what it writes. Without its record Trazor would refuse it.
  const std::string ruta = estado.Proyecto()->name;
  if (const plataforma::Resultado registrado = plataforma::RegistraProyecto(ruta, escrituras.Escrita(ruta));
      !registrado) {
    Mensaje(Utf8AAnsi("No se ha podido preparar el proyecto ") + ruta + Utf8AAnsi(" para TRAZOR: ") +
                registrado.mensaje + Utf8AAnsi(". El proyecto queda creado, vacío; TRAZOR no se ejecuta."),
            "Aviso");
    return "";
  }
  return ruta;
}

void TF_VORLANT::MensajesTrazor(const std::string& salida) {
  TS_TRAZOR->Muestra(salida, estado.Proyecto() ? estado.Proyecto()->name : std::string());
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_TRAZOR), true);
}

bool TF_VORLANT::EdificioGenerado(const std::string& salida, bool espacios_unidos) {
  // The project being made cannot go to the unified tool when its namesake spaces were
  // joined: the building loaded in its place keeps that, and is written so.
  if (XML_PROYECTO* hecho = estado.Proyecto()) hecho->TO_HULC = !espacios_unidos;
  if (!CargaEdificioGenerado()) {
    EdificioNoGenerado();
    return false;
  }
  // The building read in its place is the open project now.
  XML_PROYECTO* proyecto = estado.Proyecto();
  if (!proyecto->objeto_de_tipo("PLANTA", 0)) {
    Mensaje(Utf8AAnsi("El archivo no contiene geometría. No se pueden hacer cálculos."), "AVISO");
    PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_VORLANT), true);
    PC_GENERAL->setCurrentWidget(TS_VORLANT);
    PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_EDITOR), false);
    // What Trazor said may tell why it found no storey.
    return false;
  }
  TS_TRAZOR->AvisaResultado(salida, *proyecto);
  CompruebaLocales();
  setWindowTitle(AUnicode("Vorlant. ") + RutaAUnicode(proyecto->name));
  TS_EDITOR->AplicaModoElegido();
  MuestraBotonesEdificio();
  return true;
}

void TF_VORLANT::EdificioNoGenerado() {
  if (!estado.Proyecto()) return;
  estado.CierraProyecto();
  ruta_en_disco.clear();
  huella_en_disco = HUELLA_DISCO();
  TS_EDITOR->VaciaArbol();
  setWindowTitle("Vorlant");
  SB_HU->hide();
  SB_EP->hide();
  SB_EPRES->hide();
  SBGuardar->setEnabled(false);
}

bool TF_VORLANT::CargaEdificioGenerado() {
  if (!estado.Proyecto()) return false;
  const std::string ruta = estado.Proyecto()->name;
  const bool a_hulc = estado.Proyecto()->TO_HULC;
  // Read before the current project is dropped: a file that cannot be read is reported
  // and left as Trazor wrote it.
  plataforma::PreparaMemoria(XML2OBJ::MemoriaParaLeer(ruta));
  auto nuevo = std::make_unique<XML_PROYECTO>();
  XML2OBJ lectura(ruta, nuevo.get(), false);
  const plataforma::Resultado leido = lectura.leer();
  if (!leido.correcto) {
    Mensaje(Utf8AAnsi("No se ha podido leer el archivo generado por TRAZOR ") + ruta + ":\n" + leido.mensaje,
            "Aviso");
    return false;
  }
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_EDITOR), true);
  PC_GENERAL->setCurrentWidget(TS_EDITOR);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_VORLANT), false);
  XML_PROYECTO* proyecto = estado.AbreProyecto(std::move(nuevo));
  proyecto->name = ruta;
  // Said before anything follows it (the tree mode, "Exportar a HULC", the file written
  // back), as it is when the project is opened again.
  proyecto->TO_HULC = a_hulc;
  proyecto->desplazar_huecos(DESPLAZAMIENTO_HUECOS);
  PreparaProyectoCargado();
  // The record Trazor wrote shown in the grid, the upper pieces' loads with it.
  RegistraDoblesAlturasYCargas(*proyecto, false);
  plataforma::ESCRITURAS_VIGILADAS escrituras;
  if (const plataforma::Resultado escrito = EscribeFicheroProyecto(ruta, true); !escrito) {
    Mensaje(escrito.mensaje, "Aviso");
    MarcaProyectoGuardado();
  } else if (const plataforma::Resultado registrado =
                 plataforma::RegistraProyecto(ruta, escrituras.Escrita(ruta));
             !registrado) {
    // The project as "CREA 3D" leaves it is the run's: Trazor run again on the same control
    // file replaces it until the user saves an edit in it; recorded as written, so a save
    // by another program right after is not taken for this one.
    Mensaje(Utf8AAnsi("No se ha podido escribir el registro ") + plataforma::RutaRegistroProyecto(ruta) +
                " (" + registrado.mensaje +
                Utf8AAnsi("): TRAZOR, ejecutado de nuevo con el mismo archivo de control, no sustituirá este "
                          "proyecto."),
            "Aviso");
  }
  MuestraBotonesEdificio();
  return true;
}
