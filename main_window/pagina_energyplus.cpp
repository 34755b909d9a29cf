// The "Sistemas EnergyPlus" page (systems tree, output variables), the export of the
// project to an EnergyPlus input file and the opening of its results.
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <filesystem>

#include "Cabecera.h"
#include "U_eplusresults.h"
#include "Unit1.h"
#include "Utiles.h"
#include "chart/graficos.h"
#include "XML_EPLUS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "idf.h"
#include "os/files.h"
#include "ui/progreso.h"
#include "ui/texto.h"

using namespace plataforma::ui;

// ---- Systems tree ------------------------------------------------------------------------

void TF_VORLANT::ConstruyeArbolSistemas(ArbolElementos* arbol, XML_PROYECTO* proy) {
  if (!arbol || !proy) return;
  arbol->clear();
  auto nodo = [&](QTreeWidgetItem* padre, const std::string& texto, XML_BASE* e, const std::string& tipo) {
    QTreeWidgetItem* n = arbol->Add(padre, texto, e, IconoNodo(tipo, ""));
    n->setExpanded(true);
    return n;
  };
  QTreeWidgetItem* raiz = nodo(nullptr, "SistemasEnergyPlus", nullptr, "PROYECTO");
  auto equipo = [&](QTreeWidgetItem* padre, XML_EPLUS_EQUIPO* e) {
    QTreeWidgetItem* n = nodo(padre, e->subtipo + "::" + e->name, e, e->tipo);
    if (e->local) nodo(n, e->local->name, e->local, e->local->tipo);
  };
  std::vector<XML_BASE*> sistemas;
  proy->objetos_de_tipo("EPLUS_SISTEMA", sistemas);
  for (XML_BASE* s : sistemas) {
    QTreeWidgetItem* n = nodo(raiz, s->subtipo + "::" + s->name, s, s->tipo);
    std::vector<XML_EPLUS_EQUIPO*> equipos;
    proy->equipos_de_sistema(s, equipos);
    for (XML_EPLUS_EQUIPO* e : equipos) equipo(n, e);
  }
  std::vector<XML_BASE*> equipos;
  proy->objetos_de_tipo("EPLUS_EQUIPO", equipos);
  for (XML_BASE* b : equipos)
    if (auto* e = dynamic_cast<XML_EPLUS_EQUIPO*>(b); e && !e->sistema) equipo(raiz, e);
  arbol->setCurrentItem(raiz);
  raiz->setExpanded(true);
}

void TF_VORLANT::T_EPSISTClick() {
  SeleccionaNodoSistemas();
  ActualizaSeleccionSistemas();
}

void TF_VORLANT::SeleccionaNodoSistemas() {
  seleccion.clear();
  const QTreeWidgetItem* n = T_EPSIST->Selected();
  if (XML_BASE* e = ArbolElementos::Element<XML_BASE>(n)) {
    seleccion.push_back(e);
  } else {
    SeleccionaEncabezado(n);
  }
  if (seleccion.empty()) FormResize();
}

void TF_VORLANT::ActualizaSeleccionSistemas() {
  MuestraSeleccionEn(SG_EPSIST);
  if (F_EPLUSRES && F_EPLUSRES->isVisible())
    F_EPLUSRES->rellenar_variables(seleccion.empty() || !seleccion.front() ? "" : seleccion.front()->name);
}

// ---- Output variables --------------------------------------------------------------------

void TF_VORLANT::B_ADDOUTClick() {
  const QListWidgetItem* elegida = M_OUT1->currentItem();
  if (!elegida) return;
  if (!M_OUT2->findItems(elegida->text(), Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) return;
  M_OUT2->addItem(elegida->text());
  ActualizaBotonesVariables();
}

void TF_VORLANT::B_DELOUTClick() {
  const int fila = M_OUT2->currentRow();
  if (fila >= 0) delete M_OUT2->takeItem(fila);
  ActualizaBotonesVariables();
}

void TF_VORLANT::ActualizaBotonesVariables() {
  B_ADDOUT->setEnabled(M_OUT1->currentItem() != nullptr);
  B_DELOUT->setEnabled(M_OUT2->currentItem() != nullptr);
}

bool TF_VORLANT::EscribeVariablesSalida(const std::string& ruta) {
  std::vector<std::string> variables;
  for (int i = 0; i < M_OUT2->count(); ++i) variables.push_back(AAnsi(M_OUT2->item(i)->text()));
  return escribir_variables_salida(ruta, variables);
}

// ---- Export and results ------------------------------------------------------------------

std::string TF_VORLANT::RutaIdfProyecto() const {
  if (!proyecto) return "";
  const std::string ruta = SinExtension(proyecto->name) + "_EPLUS.idf";
  if (!configuracion.MODO_EDITOR) return ruta;
  return SinExtension(ruta) + configuracion.F_VERSION_EPLUS + ".idf";
}

void TF_VORLANT::SB_EPClick() {
  if (!proyecto) return;
  const int version = CB_VERSIONEP->ItemIndex();
  configuracion.F_VERSION_EPLUS = version >= 0 ? CB_VERSIONEP->Item(version) : CB_VERSIONEP->Text();
  for (const QRadioButton* opcion : RG_TIPOSISTEMA->findChildren<QRadioButton*>())
    if (opcion->isChecked()) configuracion.F_TIPOSISTEMA = AAnsi(opcion->text());
  const std::string ruta = RutaIdfProyecto();

  if (configuracion.MODO_EDITOR) {
    std::error_code ec;
    std::filesystem::current_path(plataforma::RutaLocal(dir_programa), ec);
    const std::string variables = RutaEnPrograma(dir_programa, "recursos/EPLUS/vblesEPLUS.idf");
    if (!EscribeVariablesSalida(variables)) {
      // An old file would bring another selection into the export.
      Mensaje(Utf8AAnsi("No se ha podido escribir el archivo de variables de salida ") + variables, "Aviso");
      return;
    }
    const std::string plantilla =
        RutaEnPrograma(dir_programa, "recursos/EPLUS/PLANTILLA_" + configuracion.F_VERSION_EPLUS + ".idf");
    CONFIG_IDF opciones;
    opciones.F_VERSION_EPLUS = configuracion.F_VERSION_EPLUS;
    opciones.F_TIPOSISTEMA = configuracion.F_TIPOSISTEMA;
    opciones.F_ZONALIST_LOCALES = configuracion.F_ZONALIST_LOCALES;
    plataforma::Resultado escrito;
    std::vector<std::string> avisos;
    EjecutaConProgreso(Utf8AAnsi("Componiendo el archivo de EnergyPlus..."), [&] {
      escrito = escribir_idf(proyecto, plantilla, ruta, variables, opciones, &avisos);
    });
    if (!escrito) {
      Mensaje(
          Utf8AAnsi("No se ha podido escribir el archivo de EnergyPlus ") + ruta + ":\n" + escrito.mensaje,
          "Aviso");
      return;
    }
    // What was left out of the file, in one list.
    if (!avisos.empty()) {
      avisos.insert(avisos.begin(), Utf8AAnsi("El archivo de EnergyPlus se ha escrito sin estos elementos:"));
      MensajeLista(avisos, "Aviso");
    }
  } else {
    if (!ExisteFichero(ruta)) {
      Mensaje("No se ha encontrado el archivo de EnergyPlus. Vuelva a generar el edificio", "Aviso");
      return;
    }
    Mensaje("En el directorio del proyecto tiene creado el archivo idf para ejecutar con EnergyPlus",
            "Aviso");
  }
  if (ExisteFichero(ruta)) AbreFichero(ruta);
  if (configuracion.MODO_EDITOR) SB_EPRES->show();
}

void TF_VORLANT::AbreFichero(const std::string& ruta) {
  if (!ExisteFichero(ruta)) {
    Mensaje("No se ha encontrado el archivo de EnergyPlus", "Aviso");
    return;
  }
  CB_VISTA3D->SetChecked(false);
  std::string error;
  if (!AbreConProgramaAsociado || !AbreConProgramaAsociado(ruta, &error))
    Mensaje(Utf8AAnsi("No se ha podido abrir el archivo ") + ruta + ": " + error, "Aviso");
}

void TF_VORLANT::SB_EPRESClick() {
  if (!proyecto || !F_EPLUSRES) return;
  CB_VISTA3D->SetChecked(false);
  const std::string csv = SinExtension(RutaIdfProyecto()) + ".csv";
  F_EPLUSRES->cargar_csv(csv);
  if (!ExisteFichero(csv)) {
    Mensaje("No existe el archivo csv", "Aviso");
    return;
  }
  F_EPLUSRES->show();
  F_EPLUSRES->raise();
  F_EPLUSRES->activateWindow();
}

void TF_VORLANT::BitBtn6Click() { ChartDistri->CopiaPortapapeles(); }
