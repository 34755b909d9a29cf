// The Editor page's element commands, which change elements outside the value cells:
// add, copy, group, turn the building.
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <cmath>
#include <memory>

#include "Cabecera.h"
#include "Utiles.h"
#include "XML_GEOMETRIA.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "editores_celda.h"
#include "os/nombres_propios.h"
#include "modelos_vistas.h"
#include "pagina_editor.h"
#include "ui/controles.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

// Converts the degrees typed by the user into the radians that cos and sin take.
constexpr double PI = 3.141592653589793;

}  // namespace

void PaginaEditor::B_ADD_ELEMENTClick() {
  XML_PROYECTO* proyecto = anfitrion_.ProyectoAbierto();
  const QTreeWidgetItem* nodo = T_EDITOR->Selected();
  if (!proyecto || !nodo) return;
  // A heading makes an element of its kind (the node's, not its text).
  const std::string tipo = ArbolElementos::KindTag(nodo);
  if (tipo.empty()) return;
  // The project takes ownership of the new element; if adding fails, the tree is left as it was.
  if (!proyecto->agregar_nuevo(std::unique_ptr<XML_BASE>(proyecto->crear_objeto(tipo, "")), true)) return;
  ConstruyeArbol();
}

void PaginaEditor::B_ADD_ELEMClick() {
  XML_PROYECTO* proyecto = anfitrion_.ProyectoAbierto();
  const QTreeWidgetItem* nodo = T_EDITOR->Selected();
  if (!proyecto || !nodo) return;
  std::unique_ptr<XML_BASE> nuevo;
  // An element node is copied; a heading instead makes a blank element of its kind.
  if (const XML_BASE* e = ElementoNodo(T_EDITOR, nodo, proyecto)) {
    nuevo.reset(e->clonar());
  } else if (const std::string tipo = ArbolElementos::KindTag(nodo); !tipo.empty()) {
    nuevo.reset(proyecto->crear_objeto(tipo, ""));
  }
  if (!nuevo) return;
  // The name is replaced by the first copy name, under REGLA_COPIA, that no element of the project
  // already has.
  nuevo->name =
      plataforma::PrimerNombreLibre(plataforma::REGLA_COPIA, nuevo->name,
                                    [&](const std::string& n) { return !proyecto->buscar_por_nombre(n); });
  // The hash is refreshed after the rename, because the name has changed.
  nuevo->actualizar_hash();
  if (!proyecto->agregar_nuevo(std::move(nuevo), true)) return;
  ConstruyeArbol();
}

void PaginaEditor::Button6Click() {
  XML_PROYECTO* proyecto = anfitrion_.ProyectoAbierto();
  const std::vector<XML_BASE*>& seleccion = anfitrion_.Seleccion();
  // Needs a selection whose first entry is not null; the group is named after that first element.
  if (!proyecto || seleccion.empty() || !seleccion.front()) return;
  auto grupo = std::make_unique<XML_GRUPOELEMENTOS>();
  grupo->name = "Grupo de " + seleccion.front()->name;
  grupo->agregar_elementos(seleccion);
  grupo->actualizar_hash();
  if (!proyecto->agregar_nuevo(std::move(grupo), true)) return;
  ConstruyeArbol();
}

void PaginaEditor::Button3Click() {
  // The rotation panel opens 5 px below Button3 and above its sibling widgets.
  P_GIRAR->move(Button3->x(), Button3->y() + Button3->height() + 5);
  P_GIRAR->raise();
  P_GIRAR->show();
}

void PaginaEditor::Button5Click() {
  const double grados = NumeroTecleado(AAnsi(Edit1->text()));
  // Zero, or an angle outside -360 to 360, does nothing and leaves the panel open.
  if (grados == 0 || grados < -360 || grados > 360) return;
  XML_PROYECTO* proyecto = anfitrion_.ProyectoAbierto();
  if (!proyecto) return;
  // A positive angle turns counterclockwise about the origin: at 90 degrees, c is about 0 and s is
  // 1, so the vertex (1,0) becomes (0,1).
  const double a = grados * PI / 180, c = std::cos(a), s = std::sin(a);
  std::vector<XML_BASE*> poligonos;
  proyecto->objetos_de_tipo("POLYGON", poligonos);
  for (XML_BASE* e : poligonos)
    if (auto* p = dynamic_cast<XML_POLYGON*>(e))
      for (auto& v : p->vertices) {
        // Both new coordinates are computed from the old ones before either is stored; writing x
        // first would give y a wrong input.
        const double x = v->x * c - v->y * s, y = v->x * s + v->y * c;
        v->x = x;
        v->y = y;
      }
  P_GIRAR->hide();
  // Only x and y change, every polygon of the project turns, and the host is told afterwards.
  anfitrion_.PoligonoCambiado();
}
