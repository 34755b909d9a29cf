// The main window's EnergyPlus commands: the selection from the systems tree, the export
// of the project to an EnergyPlus input file (with the version, system type and output
// variables of the "Sistemas EnergyPlus" page) and the opening of its results.
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidgetItem>

#include "Cabecera.h"
#include "U_eplusresults.h"
#include "Unit1.h"
#include "pagina_energyplus.h"
#include "Utiles.h"
#include "chart/graficos.h"
#include "XML_PROYECTO.h"
#include "idf.h"
#include "modelos_vistas.h"
#include "preparacion_proyecto.h"
#include "os/files.h"
#include "ui/progreso.h"
#include "ui/texto.h"
#include "XML_BD_LOCALIDADES.h"
#include "reglas_salidas.h"

using namespace plataforma::ui;

// ---- Systems tree ------------------------------------------------------------------------

void TF_VORLANT::T_EPSISTClick() {
  // The selection is rebuilt from the tree before it is shown, because ActualizaSeleccionSistemas
  // only reads `seleccion`.
  SeleccionaNodoSistemas();
  ActualizaSeleccionSistemas();
}

void TF_VORLANT::SeleccionaNodoSistemas() {
  // Emptied first, so nothing of an earlier selection is left beside what the tree gives now.
  seleccion.clear();
  TS_EPLUS->SeleccionDelArbol(estado.Proyecto(), seleccion);
  if (seleccion.empty()) FormResize();
}

void TF_VORLANT::ActualizaSeleccionSistemas() {
  MuestraSeleccionEn(TS_EPLUS->Rejilla());
  // The open results window lists the variables of the first selected element by its name; an
  // empty selection or a null first element gives it "".
  if (resultados_eplus_ && resultados_eplus_->isVisible())
    resultados_eplus_->rellenar_variables(seleccion.empty() || !seleccion.front() ? ""
                                                                                  : seleccion.front()->name);
}

// ---- Export and results ------------------------------------------------------------------

std::string TF_VORLANT::RutaIdfProyecto() const {
  XML_PROYECTO* proyecto = estado.Proyecto();
  if (!proyecto) return "";
  // The project file's name less its extension, plus "_EPLUS.idf": Casa.vor gives Casa_EPLUS.idf.
  // In editor mode the page's version goes before ".idf", so version V gives Casa_EPLUSV.idf.
  const std::string ruta = SinExtension(proyecto->name) + "_EPLUS.idf";
  if (!estado.configuracion.MODO_EDITOR) return ruta;
  // The version on the page: the project's own, as its file gave it, until the user
  // chooses another (which the export and the save then keep).
  return SinExtension(ruta) + TS_EPLUS->VersionExportada() + ".idf";
}

void TF_VORLANT::SB_EPClick() {
  if (!estado.Proyecto()) return;
  // The page's version goes into the configuration before the template path is built from it
  // below.
  estado.configuracion.F_VERSION_EPLUS = TS_EPLUS->VersionExportada();
  // An empty system type on the page keeps the configuration's earlier one.
  if (const std::string tipo = TS_EPLUS->TipoSistema(); !tipo.empty())
    estado.configuracion.F_TIPOSISTEMA = tipo;
  const std::string ruta = RutaIdfProyecto();

  if (estado.configuracion.MODO_EDITOR) {
    // The output variables are written to this file from the page; when that fails, the export
    // stops before any IDF is written.
    const std::string variables = RutaEnPrograma(estado.dir_programa, "recursos/EPLUS/vblesEPLUS.idf");
    // An old file would bring another selection into the export.
    if (const plataforma::Resultado escritas = TS_EPLUS->EscribeVariablesSalida(variables); !escritas) {
      Mensaje(escritas.mensaje, "Aviso");
      return;
    }
    const std::string plantilla = RutaEnPrograma(
        estado.dir_programa, "recursos/EPLUS/PLANTILLA_" + estado.configuracion.F_VERSION_EPLUS + ".idf");
    CONFIG_IDF opciones;
    opciones.F_VERSION_EPLUS = estado.configuracion.F_VERSION_EPLUS;
    opciones.F_TIPOSISTEMA = estado.configuracion.F_TIPOSISTEMA;
    opciones.F_ZONALIST_LOCALES = estado.configuracion.F_ZONALIST_LOCALES;
    // When the site is not known (`conocido` false), the template's site stays, and `motivo` says
    // why in the list below.
    const SITIO_IDF sitio = SitioDelProyecto(*estado.Proyecto(), estado.localidades.get());
    plataforma::Resultado escrito;
    std::vector<std::string> avisos, renombradas;
    // The lambda captures by reference, so `escrito`, `avisos` and `renombradas` hold the writer's
    // results once the progress ends.
    EjecutaConProgreso(Utf8AAnsi("Componiendo el archivo de EnergyPlus..."), [&] {
      escrito =
          escribir_idf(estado.Proyecto(), plantilla, ruta, variables, opciones, &avisos, sitio, &renombradas);
    });
    if (!escrito) {
      Mensaje(
          Utf8AAnsi("No se ha podido escribir el archivo de EnergyPlus ") + ruta + ":\n" + escrito.mensaje,
          "Aviso");
      return;
    }
    // What was left out of the file, the surfaces written under another name, and a site
    // that is not the project's, in one list.
    if (!avisos.empty())
      avisos.insert(avisos.begin(), Utf8AAnsi("El archivo de EnergyPlus se ha escrito sin estos elementos:"));
    if (!renombradas.empty()) {
      avisos.push_back(
          Utf8AAnsi("Estas superficies tienen en el archivo de EnergyPlus otro nombre, porque el "
                    "suyo es el de un local o una lista de zonas:"));
      avisos.insert(avisos.end(), renombradas.begin(), renombradas.end());
    }
    if (!sitio.conocido)
      avisos.push_back(Utf8AAnsi("El emplazamiento (Site:Location) es el de la plantilla, porque ") +
                       sitio.motivo);
    std::string texto_plantilla;
    // The template is read again to compare its design days with the site; a template that cannot
    // be read adds no note.
    if (plataforma::LeeFichero(plantilla, texto_plantilla))
      if (std::string dias = AvisoDiasDeDiseno(texto_plantilla, sitio); !dias.empty())
        avisos.push_back(std::move(dias));
    for (std::string& nota : NotasDeLasSalidas(*estado.Proyecto())) avisos.push_back(std::move(nota));
    AnadeValoresAjustados(*estado.Proyecto(), avisos);
    // Notes on the outputs and the adjusted values go last; the list is shown only when something
    // was added.
    if (!avisos.empty()) MensajeLista(avisos, "Aviso");
  } else {
    // Outside editor mode nothing is written, so an IDF from an earlier export is required;
    // without it, the user is told to generate the building again.
    if (!ExisteFichero(ruta)) {
      Mensaje("No se ha encontrado el archivo de EnergyPlus. Vuelva a generar el edificio", "Aviso");
      return;
    }
    Mensaje("En el directorio del proyecto tiene creado el archivo idf para ejecutar con EnergyPlus",
            "Aviso");
  }
  // The file is opened in its associated program only if it is there after the export.
  if (ExisteFichero(ruta)) AbreFichero(ruta);
  if (estado.configuracion.MODO_EDITOR) SB_EPRES->show();
}

void TF_VORLANT::AbreFichero(const std::string& ruta) {
  if (!ExisteFichero(ruta)) {
    Mensaje("No se ha encontrado el archivo de EnergyPlus", "Aviso");
    return;
  }
  CB_VISTA3D->SetChecked(false);
  // With no opener set, the call fails with an empty reason, which still gives the message below.
  const plataforma::Resultado abierto =
      AbreConProgramaAsociado ? AbreConProgramaAsociado(ruta) : plataforma::Resultado::Fallo("");
  if (!abierto)
    Mensaje(Utf8AAnsi("No se ha podido abrir el archivo ") + ruta + ": " + abierto.mensaje, "Aviso");
}

void TF_VORLANT::SB_EPRESClick() {
  if (!estado.Proyecto() || !resultados_eplus_) return;
  CB_VISTA3D->SetChecked(false);
  // The results are read from the CSV beside the IDF: Casa_EPLUS.idf gives Casa_EPLUS.csv.
  const std::string csv = SinExtension(RutaIdfProyecto()) + ".csv";
  resultados_eplus_->cargar_csv(csv);
  if (!ExisteFichero(csv)) {
    Mensaje("No existe el archivo csv " + csv, "Aviso");
    return;
  }
  resultados_eplus_->show();
  resultados_eplus_->raise();
  resultados_eplus_->activateWindow();
}
