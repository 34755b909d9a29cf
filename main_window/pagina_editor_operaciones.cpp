// The operations that change elements outside the value cells: elements added to a
// catalogue; the about box; and the editor page's element commands (add, copy, group,
// turn the building).
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "Cabecera.h"
#include "OBJ2XML.h"
#include "U_acercade.h"
#include "U_bd.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_GEOMETRIA.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "editores_celda.h"
#include "modelos_vistas.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

constexpr double PI = 3.141592653589793;

}  // namespace

// ---- Catalogue files --------------------------------------------------------------------

bool TF_VORLANT::AnadeBaseDatosUsuario(XML_BASE* elemento) {
  const plataforma::Resultado r = basedatos->AnadeUsuario(elemento, dir_programa);
  if (!r.mensaje.empty()) Mensaje(r.mensaje, "Aviso");
  return r.correcto;
}

bool TF_VORLANT::AnadeBaseDatosFichero(const std::vector<XML_BASE*>& elementos, const std::string& ruta) {
  return basedatosHU::AnadeFichero(elementos, ruta);
}

// ---- Small handlers of the main window ----------------------------------------------------------

void TF_VORLANT::B_ACERCADEClick() {
  const std::string version = configuracion.TextoVersion();
  MuestraMensaje(version);
  if (!F_ACERCADE) return;
  // Without its credits file the box still shows the version.
  F_ACERCADE->version = version;
  (void)F_ACERCADE->FormActivate(dir_programa);
  EjecutaModal(*F_ACERCADE);
}

// ---- Element commands of the editor page ------------------------------------------------------

void TF_VORLANT::B_ADD_ELEMENTClick() {
  const QTreeWidgetItem* nodo = TS_EDITOR->T_EDITOR->Selected();
  if (!proyecto || !nodo) return;
  // A heading makes an element of its kind (the node's, not its text).
  const std::string tipo = ArbolElementos::KindTag(nodo);
  if (tipo.empty()) return;
  XML_BASE* nuevo = proyecto->crear_objeto(tipo, "");
  if (!nuevo) return;
  if (!proyecto->agregar_objeto(nuevo, true)) {
    delete nuevo;
    return;
  }
  ConstruyeArbol(TS_EDITOR->T_EDITOR, proyecto);
}

void TF_VORLANT::B_ADD_ELEMClick() {
  const QTreeWidgetItem* nodo = TS_EDITOR->T_EDITOR->Selected();
  if (!proyecto || !nodo) return;
  XML_BASE* nuevo = nullptr;
  if (const XML_BASE* e = ElementoNodo(TS_EDITOR->T_EDITOR, nodo, proyecto)) {
    nuevo = e->clonar();
  } else if (const std::string tipo = ArbolElementos::KindTag(nodo); !tipo.empty()) {
    nuevo = proyecto->crear_objeto(tipo, "");
  }
  if (!nuevo) return;
  for (int n = 1; proyecto->buscar_por_nombre(nuevo->name); ++n) nuevo->name += FormateaEntero(n);
  nuevo->actualizar_hash();
  if (!proyecto->agregar_objeto(nuevo, true)) {
    delete nuevo;
    return;
  }
  ConstruyeArbol(TS_EDITOR->T_EDITOR, proyecto);
}

void TF_VORLANT::Button6Click() {
  if (!proyecto || seleccion.empty() || !seleccion.front()) return;
  auto* grupo = new XML_GRUPOELEMENTOS();
  grupo->name = "Grupo de " + seleccion.front()->name;
  grupo->agregar_elementos(seleccion);
  grupo->actualizar_hash();
  if (!proyecto->agregar_objeto(grupo, true)) {
    delete grupo;
    return;
  }
  ConstruyeArbol(TS_EDITOR->T_EDITOR, proyecto);
}

void TF_VORLANT::Button3Click() {
  TS_EDITOR->P_GIRAR->move(TS_EDITOR->Button3->x(),
                           TS_EDITOR->Button3->y() + TS_EDITOR->Button3->height() + 5);
  TS_EDITOR->P_GIRAR->raise();
  TS_EDITOR->P_GIRAR->show();
}

void TF_VORLANT::Button5Click() {
  const double grados = NumeroTecleado(AAnsi(TS_EDITOR->Edit1->text()));
  if (grados == 0 || grados < -360 || grados > 360) return;
  if (!proyecto) return;
  const double a = grados * PI / 180, c = std::cos(a), s = std::sin(a);
  std::vector<XML_BASE*> poligonos;
  proyecto->objetos_de_tipo("POLYGON", poligonos);
  for (XML_BASE* e : poligonos)
    if (auto* p = dynamic_cast<XML_POLYGON*>(e))
      for (auto& v : p->vertices) {
        const double x = v->x * c - v->y * s, y = v->x * s + v->y * c;
        v->x = x;
        v->y = y;
      }
  TS_EDITOR->P_GIRAR->hide();
  if (CB_VISTA3D->Checked()) ActualizaVista3D();
}
