/*
 * Shared machinery of the composition editors. VistaCatalogo ties an editor to the program state's
 * catalogue: it looks up, adds, copies and removes elements there, warns about removals the
 * project still uses, and sends elements to the user database. Free helpers find or create the
 * composition to show, check it suits the panel's element, link it into that element, and pull
 * every element it references into the project. EditorComposicion is the window base: its
 * constructor makes the header, a derived constructor adds its own controls and then must call
 * Termina to make the cell editors, connect them and lay out. id_mostrada_ holds the id of the
 * composition on show and is echoed to the host, and ids_al_abrir_ snapshots user elements when
 * the window is shown so that DiceAlcance can report what changed.
 */
#include "editor_compo_comun.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "estado_vorlant.h"
#include "Utiles.h"
#include "XML_PROYECTO.h"
#include "editores_celda.h"
#include "panel_portapapeles.h"
#include "os/texto.h"
#include "ui/progreso.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace editor_compo {

// Every warning goes through Mensaje with the title "Aviso".
void Aviso(const std::string& texto) { Mensaje(texto, "Aviso"); }

void Aviso(Texto texto) {
  switch (texto) {
    case Texto::NoModificable:
      Aviso(Utf8AAnsi(
          "Las composiciones de la base de datos no se pueden modificar. Para modificarla debe crear "
          "una nueva"));
      break;
    case Texto::NombreNoValido: Aviso(Utf8AAnsi("Nombre de composición no válido.")); break;
    case Texto::NoEliminable:
      Aviso(Utf8AAnsi("Los elementos de la base de datos del programa no se pueden eliminar."));
      break;
    case Texto::Referenciado:
      Aviso(
          Utf8AAnsi("El elemento no se puede eliminar del proyecto porque esta referenciado por otros "
                    "elmementos."));
      break;
    case Texto::NoSeAnade:
      Aviso(Utf8AAnsi(
          "Los elementos de la base de datos del programa no se añaden a la base de datos de usuario."));
      break;
  }
}

// Sized to its text at once, so layouts can use its right and bottom edges before the window is
// shown.
QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto_utf8) {
  auto* b = new QPushButton(QString::fromUtf8(texto_utf8), padre);
  b->setObjectName(nombre);
  b->adjustSize();
  return b;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto_utf8) {
  auto* l = new QLabel(QString::fromUtf8(texto_utf8), padre);
  l->setObjectName(nombre);
  l->adjustSize();
  return l;
}

// An element is a user element when it has a "usuario" variable whose text is not "0". A null
// element or a missing variable counts as not user.
bool DeUsuario(const XML_BASE* e) {
  const XML_VBLE* u = e ? e->buscar_variable("usuario", 0) : nullptr;
  return u && u->valor_a_texto() != "0";
}

VistaCatalogo::VistaCatalogo(ESTADO_VORLANT& estado_programa, AnfitrionComposiciones& anfitrion_ventana,
                             RejillasPropiedades& rejillas_ventana)
    : estado(estado_programa), anfitrion(anfitrion_ventana), rejillas(rejillas_ventana) {
  // While quitando_ is set, the view is removing the element itself. QuitaDelCatalogo then does
  // the reporting, so the callback does not react a second time.
  elemento_liberado_ = estado.AlLiberarElemento([this](const XML_BASE* e) {
    if (!quitando_) ElementoLiberado(e);
  });
}

XML_PROYECTO* VistaCatalogo::Catalogo() const { return estado.basedatos.proyecto.get(); }

namespace {

// Membership is by pointer, not by id.
bool Registrado(const XML_PROYECTO* registro, const XML_BASE* e) {
  return registro &&
         std::find(registro->objetos.begin(), registro->objetos.end(), e) != registro->objetos.end();
}

}  // namespace

// Lookup order: the catalogue's element with this id if it has the right type, then the project's
// element of that id (added to the catalogue with its references), then the catalogue's first of
// the type, and lastly a new user composition in group "Otras". A null catalogue gives null.
XML_BASE* BuscaComposicion(XML_PROYECTO* catalogo, XML_PROYECTO* proyecto, const std::string& id,
                           const std::string& tipo) {
  if (!catalogo) return nullptr;
  XML_BASE* e = catalogo->buscar_por_hash(id);
  if (e && e->tipo == tipo) return e;
  // A composition of the project alone joins the catalogue and is the one shown, so
  // that "Aceptar" gives back what the user saw.
  if (XML_BASE* p = proyecto ? proyecto->buscar_por_hash(id) : nullptr; p && p->tipo == tipo) {
    catalogo->agregar_objeto_y_referencias(p, true);
    // Adding may leave a different object under that id in the catalogue, so p is returned only if
    // p itself is now registered.
    if (Registrado(catalogo, p)) return p;
  }
  if (XML_BASE* primera = catalogo->objeto_de_tipo(tipo, 0)) return primera;
  XML_BASE* nueva = catalogo->crear_objeto(tipo, "");
  if (!nueva) return nullptr;
  nueva->name = "Nueva_Composicion";
  if (XML_VBLE* g = nueva->buscar_variable("GROUP", 0)) g->asignar_texto("Otras");
  if (XML_VBLE* u = nueva->buscar_variable("usuario", 0)) u->asignar_texto("1");
  nueva->basedatos = "No";
  // The id is recomputed only after the name and variables are set.
  nueva->actualizar_hash();
  return catalogo->agregar_nuevo(std::unique_ptr<XML_BASE>(nueva), true);
}

bool VistaCatalogo::QuitaDelCatalogo(XML_BASE* e) {
  if (!e) return false;
  // The element may be freed by its removal: what is said of it after is taken now.
  const std::string nombre = e->name;
  const uint64_t serie = e->serie();
  // The flag spans only the removal call. ElementoLiberado callbacks raised by this removal are
  // then skipped.
  quitando_ = true;
  const basedatosHU::Quita r = estado.QuitaDelCatalogo(e);
  quitando_ = false;
  switch (r) {
    case basedatosHU::Quita::Quitado:
      // The element itself may be gone, so project copies are matched by the serial number saved
      // before the call.
      if (const XML_PROYECTO* proyecto = estado.Proyecto())
        for (const XML_BASE* o : proyecto->objetos)
          if (o->serie() == serie) AvisaQuitadoYUsado(o);
      return true;
    case basedatosHU::Quita::DePrograma: Aviso(Texto::NoEliminable); return false;
    case basedatosHU::Quita::Referenciado: Aviso(Texto::Referenciado); return false;
    case basedatosHU::Quita::NoEsta:
      Aviso(nombre + Utf8AAnsi(" no está en la base de datos: no se ha eliminado nada."));
      return false;
  }
  return false;
}

// Warns only when e is still one of the project's objects. The message gives the count of elements
// that reference it.
void VistaCatalogo::AvisaQuitadoYUsado(const XML_BASE* e) {
  // Out of the catalogue, and still the project's while its elements use it.
  const XML_PROYECTO* proyecto = estado.Proyecto();
  if (!proyecto ||
      std::find(proyecto->objetos.begin(), proyecto->objetos.end(), e) == proyecto->objetos.end())
    return;
  Aviso(e->name + Utf8AAnsi(" se ha eliminado de la base de datos, pero el proyecto la sigue usando en ") +
        FormateaEntero(proyecto->contar_referencias(e)) +
        Utf8AAnsi(
            " elementos y la conserva en ellos. Para quitarla del proyecto, asigne otra a esos elementos."));
}

// Recomputes the ids of the user elements the composition references, then its own if it is a user
// one. Elements of the program's database keep their ids.
void IdsAlDia(XML_BASE* c) {
  if (!c) return;
  for (const XML_VBLE* v : c->variables)
    if (XML_BASE* r = v->es_referencia() ? v->referencia() : nullptr; r && DeUsuario(r)) r->actualizar_hash();
  if (DeUsuario(c)) c->actualizar_hash();
}

// Marks the element as the user's, not of the database ("No"), recalculates it, gives it a fresh
// id and hands it to the catalogue. Returns what the catalogue gives back, or null with no element
// or no catalogue.
XML_BASE* VistaCatalogo::AnadeNuevo(std::unique_ptr<XML_BASE> e, const std::string& nombre) {
  XML_PROYECTO* catalogo = Catalogo();
  if (!e || !catalogo) return nullptr;
  e->name = nombre;
  if (XML_VBLE* u = e->buscar_variable("usuario", 0)) u->asignar_texto("1");
  e->basedatos = "No";
  e->actualizar();
  e->actualizar_hash();
  return catalogo->agregar_nuevo(std::move(e), false);
}

// An empty rejection text means the text was accepted and valor holds the value to store.
// Otherwise the reason is shown and false returned.
bool TextoParaVariable(const XML_BASE& e, const XML_VBLE& v, const std::string& texto, std::string& valor) {
  const std::string rechazo = RechazoValor(e, v, texto, valor);
  if (rechazo.empty()) return true;
  Mensaje(rechazo, "Aviso");
  return false;
}

// Column 0 keeps its width. Each other column gets its widest text, heading row included, plus 5
// pixels: widest 82 gives 87.
void AnchoColumnasTexto(RejillaCadenas* rejilla) {
  if (!rejilla) return;
  const QFontMetrics medida(rejilla->font());
  for (int c = 1; c < rejilla->ColCount(); ++c) {
    int ancho = 0;
    for (int f = 0; f < rejilla->RowCount(); ++f)
      ancho = std::max(ancho, medida.horizontalAdvance(AUnicode(rejilla->Cell(c, f))));
    rejilla->SetColWidth(c, ancho + 5);
  }
}

// Columns desde to hasta inclusive, stopping at the last column, each at least minimo. With minimo
// 60, a widest text of 40 gives 60 and one of 70 gives 75.
void AnchoMinimoColumnas(RejillaCadenas* rejilla, int desde, int hasta, int minimo) {
  if (!rejilla) return;
  const QFontMetrics medida(rejilla->font());
  for (int c = desde; c <= hasta && c < rejilla->ColCount(); ++c) {
    int ancho = minimo;
    for (int f = 0; f < rejilla->RowCount(); ++f)
      ancho = std::max(ancho, medida.horizontalAdvance(AUnicode(rejilla->Cell(c, f))) + 5);
    rejilla->SetColWidth(c, ancho);
  }
}

void AnchoListaComposiciones(ListaDesplegable* lista, int minimo, int maximo) {
  if (!lista) return;
  lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The width follows the content but is clamped between minimo and maximo. The outer max makes
  // minimo win when maximo is smaller: 380 and 200 give 380.
  lista->resize(std::max(minimo, std::min(maximo, lista->sizeHint().width())), lista->height());
}

// Enter runs acepta. Escape (27) is swallowed by setting the key to 0 and runs cancela. Every
// other key passes through.
void TeclasEdicion(QLineEdit* texto, const std::function<void()>& acepta,
                   const std::function<void()>& cancela) {
  QObject::connect(texto, &QLineEdit::returnPressed, texto, acepta);
  OnKeyPress(texto, [cancela](char& tecla) {
    if (tecla != 27) return;
    tecla = 0;
    cancela();
  });
}

// The help window is hidden before the editor is brought to the front and given focus.
void Abre(QWidget* ayuda, QWidget* editor) {
  ayuda->hide();
  editor->show();
  editor->raise();
  editor->activateWindow();
}

// Null when the id is not in the catalogue or names an element of another type.
XML_BASE* VistaCatalogo::Mostrada(const std::string& id, const std::string& tipo) const {
  XML_PROYECTO* bd = Catalogo();
  XML_BASE* e = bd ? bd->buscar_por_hash(id) : nullptr;
  return e && e->tipo == tipo ? e : nullptr;
}

// The list keeps the order objetos_de_tipo gives, which lets ComposicionElegida map an index back.
// With repeated names the last match is chosen. Without a match the index is left as ClearItems
// set it.
void LlenaComposiciones(ListaDesplegable* lista, XML_PROYECTO* catalogo, const std::string& tipo,
                        const std::string& nombre) {
  std::vector<XML_BASE*> compos;
  catalogo->objetos_de_tipo(tipo, compos);
  lista->ClearItems();
  for (const XML_BASE* e : compos) lista->AddItem(e->name);
  for (int i = 0; i < static_cast<int>(compos.size()); ++i)
    if (compos[static_cast<size_t>(i)]->name == nombre) lista->SetItemIndex(i);
}

// id is changed only for an index inside the list, so the caller's default survives a list with
// nothing chosen.
void ComposicionElegida(const ListaDesplegable* lista, XML_PROYECTO* catalogo, const std::string& tipo,
                        std::string& id) {
  std::vector<XML_BASE*> compos;
  catalogo->objetos_de_tipo(tipo, compos);
  const int i = lista->ItemIndex();
  if (i >= 0 && i < static_cast<int>(compos.size()) && compos[static_cast<size_t>(i)])
    id = compos[static_cast<size_t>(i)]->hash;
}

void EmpiezaNombre(QLineEdit* caja, const std::string& nombre) {
  caja->setText(AUnicode(nombre));
  caja->show();
  caja->selectAll();
  caja->setFocus();
}

// Escape hides the box and gives false. Enter with an empty name or a single space warns and keeps
// the box open. Only Enter with another name gives true. Any other key is left untouched.
bool NombreTecleado(QLineEdit* caja, char& tecla, std::string& nombre) {
  if (tecla == 27) {  // Escape leaves the name as it was
    tecla = 0;
    caja->hide();
    return false;
  }
  if (tecla != 13) return false;
  tecla = 0;
  nombre = AAnsi(caja->text());
  if (nombre.empty() || nombre == " ") {
    Aviso(Texto::NombreNoValido);
    return false;
  }
  caja->hide();
  return true;
}

// Elements of the program's database ("Si") are refused. Any message the database returns, success
// or failure, is shown.
void VistaCatalogo::AnadeABaseUsuario(XML_BASE* e) {
  if (!e) return;
  if (e->basedatos == "Si") {
    Aviso(Texto::NoSeAnade);
    return;
  }
  const plataforma::Resultado r = estado.basedatos.AnadeUsuario(
      e, estado.dir_programa, [](const std::string& que, std::function<void()> trabajo) {
        // A shared folder that does not answer is shown and can be given up.
        return plataforma::ui::EjecutaCancelable(que, std::move(trabajo));
      });
  if (!r.mensaje.empty()) Aviso(r.mensaje);
}

// A variable with fixed options stores the item's text. Any other variable is linked to the
// candidate element at index elegida.
void AsignaEleccion(XML_VBLE* v, const ListaDesplegable* lista, int elegida, XML_PROYECTO* catalogo) {
  if (v->flags & VBLE_OPCIONES) v->asignar_texto(lista->Item(elegida));
  else v->enlazar(CandidatoElegido(catalogo, v->tipo, elegida));
}

// The cell editor is hidden in every case. The answer is true only for a non-negative choice on an
// editable variable of an element found under the cursor, of type tipo when tipo is not empty.
// Otherwise focus goes back to the grid.
bool VistaCatalogo::CeldaDestino(QWidget* editor, RejillaCadenas* rejilla, const std::string& tipo,
                                 XML_BASE*& e, XML_VBLE*& v, int elegida) const {
  XML_PROYECTO* catalogo = Catalogo();
  e = rejillas.ElementoCeldaSeleccionada(rejilla, catalogo);
  v = rejillas.VariableCeldaSeleccionada(rejilla, catalogo);
  editor->hide();
  if (elegida >= 0 && e && v && (v->flags & VBLE_EDITABLE) && (tipo.empty() || e->tipo == tipo)) return true;
  rejilla->setFocus();
  return false;
}

// An empty string means the composition may be given. Only two mismatches are refused: a hole
// given a hole composition not of its class, and a wall given a wall composition not of its class.
// Any other pair, or a null, passes.
std::string ComposicionNoCabe(const XML_BASE* elemento, const XML_BASE* composicion) {
  if (elemento && composicion && elemento->tipo == "HUECO" && composicion->tipo == "COMPOSICION_HUECO" &&
      !ComposicionDeSuClase(elemento, composicion))
    return Utf8AAnsi("La composición ") + composicion->name +
           Utf8AAnsi(" es de puerta (toda marco, sin vidrio): no se asigna a la ventana ") + elemento->name +
           Utf8AAnsi(". Elija una composición de ventana.");
  if (!elemento || !composicion || elemento->tipo != "CERRAMIENTO" ||
      composicion->tipo != "COMPOSICION_CERRAMIENTO" || ComposicionDeSuClase(elemento, composicion))
    return std::string();
  return Utf8AAnsi("La composición ") + composicion->name + " (" + composicion->subtipo +
         Utf8AAnsi(") no es de la clase del cerramiento ") + elemento->name + " (" + elemento->subtipo +
         Utf8AAnsi("): no se le asigna. Elija una composición de su clase.");
}

// Walks depth first from every wall and hole composition of the project through their references.
// vistos keeps each element to one visit and stops loops. A referenced element whose id the
// project already holds under another object is skipped along with its own references. A new one
// is added and then walked.
void CompletaProyecto(XML_PROYECTO* proyecto) {
  if (!proyecto) return;
  std::vector<XML_BASE*> pila;
  for (const char* tipo : {"COMPOSICION_CERRAMIENTO", "COMPOSICION_HUECO"}) {
    std::vector<XML_BASE*> compos;
    proyecto->objetos_de_tipo(tipo, compos);
    pila.insert(pila.end(), compos.begin(), compos.end());
  }
  std::unordered_set<const XML_BASE*> vistos(pila.begin(), pila.end());
  while (!pila.empty()) {
    const XML_BASE* e = pila.back();
    pila.pop_back();
    e->cada_variable([&](const VISTA_VBLE& v) {
      XML_BASE* r = v.es_referencia() ? v.referencia() : nullptr;
      if (!r || !vistos.insert(r).second) return;
      // An element of the same id the project holds already stands for it in the file.
      const XML_BASE* propio = proyecto->buscar_por_hash(r->hash);
      if (propio && propio != r) return;
      if (!propio) proyecto->agregar_objeto(r, false);
      pila.push_back(r);
    });
  }
}

// False only without a project, panel element or panel variable. The link is made only for an
// element of tipo_elemento whose variable is "composicion". The ids are brought up to date before
// the id is read and passed to the host, and the project gets the composition and all it
// references before the variable is linked.
bool EnlazaEnPanel(AnfitrionComposiciones& anfitrion, XML_BASE* c, const std::string& tipo_elemento,
                   std::string& id_mostrada) {
  XML_PROYECTO* proyecto = anfitrion.ProyectoAbierto();
  if (!proyecto) return false;
  XML_BASE* e = anfitrion.ElementoPanel();
  XML_VBLE* v = anfitrion.VariablePanel();
  if (!e || !v) return false;
  if (c && e->tipo == tipo_elemento && v->name == "composicion") {
    IdsAlDia(c);
    id_mostrada = c->hash;
    anfitrion.ComposicionMostrada(c->tipo, id_mostrada);
    proyecto->agregar_objeto_y_referencias(c, false);
    CompletaProyecto(proyecto);
    v->enlazar(c);
    e->actualizar();
  }
  return true;
}

// Escape first closes an open pick list and returns focus to the grid. A second Escape cancels.
// Other keys return false for the caller to handle.
bool EscapeEnEditor(QKeyEvent* e, ListaDesplegable* lista, QWidget* rejilla,
                    const std::function<void()>& cancela) {
  if (e->key() != Qt::Key_Escape) return false;
  if (!lista->isHidden()) {
    lista->hide();
    if (rejilla) rejilla->setFocus();
    return true;
  }
  cancela();
  return true;
}

// The list is at least 380 wide and leaves 320 pixels on its right for the 300-pixel name box.
// Hidden buttons are skipped, so the row closes up without gaps.
void ColocaCabecera(QLabel* etiqueta, ListaDesplegable* lista, QLineEdit* nombre, int ancho,
                    std::initializer_list<QPushButton*> botones) {
  etiqueta->move(0, 8);
  lista->move(Derecha(etiqueta) + 10, 4);
  AnchoListaComposiciones(lista, 380, ancho - lista->x() - 320);
  nombre->setGeometry(Derecha(lista) + 10, 4, 300, lista->height());
  int x = 0;
  const int fila_botones = Abajo(lista) + 10;
  for (QPushButton* b : botones) {
    if (b->isHidden()) continue;
    b->move(x, fila_botones);
    x = Derecha(b) + 10;
  }
}

// ---- The editor ---------------------------------------------------------------------------------

EditorComposicion::EditorComposicion(ESTADO_VORLANT& estado_programa, QWidget* Owner,
                                     AnfitrionComposiciones& anfitrion_ventana,
                                     RejillasPropiedades& rejillas_ventana, const NombresEditor& nombres)
    : FormularioSecundario(Owner, nombres.ventana, "Editor de composiciones"),
      VistaCatalogo(estado_programa, anfitrion_ventana, rejillas_ventana),
      panel(Con(new Panel(this), nombres.panel)),
      Label10(Etiqueta(panel, "Label10", "Composición:")),
      CB_COMPOSICIONES_CERRAMIENTO(Con(new ListaDesplegable(panel), "CB_COMPOSICIONES_CERRAMIENTO")),
      caja_nombre(Con(new QLineEdit(panel), nombres.caja_nombre)),
      Button2(Boton(panel, "Button2", "Aceptar")),
      Button3(Boton(panel, "Button3", "Renombrar")),
      Button1(Boton(panel, "Button1", "Cancelar")),
      Button4(Boton(panel, "Button4", "Crear composición")),
      eliminar(Boton(panel, nombres.eliminar, "Eliminar de la base datos")),
      B_ADDCOMPOBD(Boton(panel, "B_ADDCOMPOBD", "Añadir a base datos")),
      imprimir(Boton(panel, nombres.imprimir, "Imprimir compo")),
      nombres_(nombres) {
  // The starting size applies only once the maximized state is left.
  resize(1100, 750);
  setWindowState(Qt::WindowMaximized);
  CB_COMPOSICIONES_CERRAMIENTO->resize(380, CB_COMPOSICIONES_CERRAMIENTO->sizeHint().height());
  caja_nombre->resize(300, caja_nombre->sizeHint().height());
  // Only the derived editors and the rename command show these three.
  for (QWidget* w : std::initializer_list<QWidget*>{caja_nombre, B_ADDCOMPOBD, imprimir}) w->hide();
}

// Must be called by the derived constructor after its own controls exist, since FormResize places
// them too.
void EditorComposicion::Termina() {
  E_VBLES = Con(new QLineEdit(panel), "E_VBLES");
  E_VBLES->hide();
  CB_VBLES = Con(new ListaDesplegable(panel), "CB_VBLES");
  CB_VBLES->hide();
  Image1 = Con(new Imagen(this), "Image1");
  Image1->hide();

  CB_COMPOSICIONES_CERRAMIENTO->OnChange = [this] { CB_COMPOSICIONES_CERRAMIENTOChange(); };
  QObject::connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  QObject::connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  QObject::connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  QObject::connect(B_ADDCOMPOBD, &QPushButton::clicked, this, [this] { B_ADDCOMPOBDClick(); });
  // Leaving the box or pressing Enter commits the value. Escape hides it without committing.
  OnExit(E_VBLES, [this] { E_VBLESExit(); });
  TeclasEdicion(
      E_VBLES, [this] { E_VBLESExit(); },
      [this] {
        E_VBLES->hide();
        if (rejilla_activa) rejilla_activa->setFocus();
      });
  OnExit(CB_VBLES, [this] { CB_VBLESExit(); });
  // Both a change and leaving the list commit. CeldaDestino hides the list on the first commit, so
  // the second call stops at the isHidden check.
  CB_VBLES->OnChange = [this] { CB_VBLESExit(); };
  FormResize();
}

XML_BASE* EditorComposicion::ComposicionMostrada() const {
  return Mostrada(id_mostrada_, nombres_.composicion);
}

// The composition the panel's element uses. With none, and a panel element present, the
// catalogue's first candidate for that element is used before the usual lookup and fallbacks.
XML_BASE* EditorComposicion::BuscaComposicionPanel() {
  XML_PROYECTO* bd = Catalogo();
  if (!bd) return nullptr;
  std::string id = anfitrion.ComposicionPanel(nombres_.composicion);
  // A wall without composition is shown the catalogue's first of its own kind.
  if (id.empty() && anfitrion.ElementoPanel()) {
    const std::vector<XML_BASE*> propias =
        CandidatosReferencia(bd, nombres_.composicion, anfitrion.ElementoPanel());
    if (!propias.empty()) id = propias.front()->hash;
  }
  return BuscaComposicion(bd, estado.Proyecto(), id, nombres_.composicion);
}

// id_mostrada_ and the host are updated together, so Rellena and ComposicionMostrada agree on what
// is shown.
void EditorComposicion::MuestraCabecera(const XML_BASE& c) {
  LlenaComposiciones(CB_COMPOSICIONES_CERRAMIENTO, Catalogo(), nombres_.composicion, c.name);
  id_mostrada_ = c.hash;
  anfitrion.ComposicionMostrada(nombres_.composicion, id_mostrada_);
  caja_nombre->setText(AUnicode(c.name));
}

// Nothing happens when the box is already hidden. Rejected text leaves the variable as it was, but
// TrasEdicion still runs.
void EditorComposicion::E_VBLESExit() {
  if (E_VBLES->isHidden() || !rejilla_activa) return;
  XML_BASE* e = nullptr;
  XML_VBLE* v = nullptr;
  if (!CeldaDestino(E_VBLES, rejilla_activa, nombres_.celdas, e, v)) return;
  // The cursor is saved before the value changes so TrasEdicion can restore it after refilling the
  // grid.
  const PosicionRejilla posicion(rejilla_activa);
  std::string valor;
  if (TextoParaVariable(*e, *v, AAnsiTecleado(E_VBLES->text()), valor)) v->asignar_texto(valor);
  TrasEdicion(e, v, posicion);
}

void EditorComposicion::CB_VBLESExit() {
  if (CB_VBLES->isHidden() || !rejilla_activa) return;
  XML_BASE* e = nullptr;
  XML_VBLE* v = nullptr;
  const int elegida = CB_VBLES->ItemIndex();
  if (!CeldaDestino(CB_VBLES, rejilla_activa, nombres_.celdas, e, v, elegida)) return;
  const PosicionRejilla posicion(rejilla_activa);
  AsignaEleccion(v, CB_VBLES, elegida, Catalogo());
  TrasEdicion(e, v, posicion);
}

// The copy that "Crear composición" adds.
std::unique_ptr<XML_BASE> EditorComposicion::Copia(const XML_BASE& composicion) const {
  return std::unique_ptr<XML_BASE>(composicion.clonar());
}

void EditorComposicion::ElementoLiberado(const XML_BASE* e) {
  // Another window took it out of the catalogue: the lists follow, and a composition on
  // show that went gives way to the catalogue's first, as after a removal here. An editor
  // never opened is not on show even when Qt no longer counts it hidden (a window of the
  // main window loses that mark when the main window is shown).
  if (!isVisible()) return;
  if (e->tipo == nombres_.composicion && e->hash == id_mostrada_) id_mostrada_.clear();
  Rellena();
}

// The host is told the id first because inicializar_editor reads it back from the host.
void EditorComposicion::Rellena() {
  anfitrion.ComposicionMostrada(nombres_.composicion, id_mostrada_);
  inicializar_editor();
}

// The host's current id is the default. The list's choice replaces it only when an item is chosen.
void EditorComposicion::CB_COMPOSICIONES_CERRAMIENTOChange() {
  XML_PROYECTO* bd = Catalogo();
  if (!bd) return;
  std::string id = anfitrion.ComposicionPanel(nombres_.composicion);
  ComposicionElegida(CB_COMPOSICIONES_CERRAMIENTO, bd, nombres_.composicion, id);
  anfitrion.ComposicionMostrada(nombres_.composicion, id);
  inicializar_editor();
}

// Only user compositions can be renamed.
void EditorComposicion::Button3Click() {
  const XML_BASE* c = ComposicionMostrada();
  if (!c) return;
  if (!DeUsuario(c)) {
    Aviso(Texto::NoModificable);
    return;
  }
  EmpiezaNombre(caja_nombre, c->name);
}

void EditorComposicion::NombreKeyPress(char& tecla) {
  std::string nombre;
  if (!NombreTecleado(caja_nombre, tecla, nombre)) return;
  XML_BASE* c = ComposicionMostrada();
  // One name names one composition of the catalogue: the box comes back for another.
  if (c && c->name != nombre && Catalogo()) {
    std::vector<XML_BASE*> compos;
    Catalogo()->objetos_de_tipo(c->tipo, compos);
    if (std::any_of(compos.begin(), compos.end(), [&](const XML_BASE* o) { return o->name == nombre; })) {
      Aviso(Utf8AAnsi("La base de datos ya tiene una composición llamada ") + nombre +
            Utf8AAnsi(": elija otro nombre."));
      EmpiezaNombre(caja_nombre, nombre);
      return;
    }
  }
  // The name is set only once the clash test has passed. Rellena then rebuilds the list with the
  // new name.
  if (c) c->name = nombre;
  Rellena();
}

// Adds a user copy named "Copia_" plus the name, points the host at the copy's id, and refills so
// the copy is on show.
void EditorComposicion::Button4Click() {
  const XML_BASE* c = ComposicionMostrada();
  if (!c) return;
  if (const XML_BASE* copia = AnadeNuevo(Copia(*c), "Copia_" + c->name)) {
    anfitrion.ComposicionMostrada(nombres_.composicion, copia->hash);
    inicializar_editor();
  }
}

// Nothing changes on screen when the removal is refused.
void EditorComposicion::QuitaComposicion() {
  XML_BASE* c = ComposicionMostrada();
  if (!c || !QuitaDelCatalogo(c)) return;
  // The catalogue's first is shown next (the project may still hold the one removed).
  anfitrion.ComposicionMostrada(nombres_.composicion, "");
  inicializar_editor();
}

void EditorComposicion::B_ADDCOMPOBDClick() { AnadeABaseUsuario(ComposicionMostrada()); }

void EditorComposicion::ImprimeComposicion() { copiar_panel_portapapeles(panel, Image1); }

// Takes a snapshot of each user catalogue element's hash by serial number, so DiceAlcance can tell
// what this session changed.
void EditorComposicion::showEvent(QShowEvent* e) {
  FormularioSecundario::showEvent(e);
  ids_al_abrir_.clear();
  if (XML_PROYECTO* bd = Catalogo())
    for (const XML_BASE* c : bd->objetos)
      if (DeUsuario(c)) ids_al_abrir_.emplace(c->serie(), c->calcular_hash());
}

void EditorComposicion::DiceAlcance() {
  // What was changed is looked for where it may still be: the catalogue, or the project
  // that kept it when it left the catalogue.
  XML_PROYECTO* proyecto = anfitrion.ProyectoAbierto();
  std::unordered_set<const XML_BASE*> cambiados;
  for (const XML_PROYECTO* registro : std::initializer_list<const XML_PROYECTO*>{Catalogo(), proyecto}) {
    if (!registro || ids_al_abrir_.empty()) continue;
    for (const XML_BASE* e : registro->objetos)
      if (const auto it = ids_al_abrir_.find(e->serie()); it != ids_al_abrir_.end()) {
        if (e->calcular_hash() != it->second) cambiados.insert(e);
        ids_al_abrir_.erase(it);
      }
  }
  // Clearing the snapshot means a second call reports nothing until the window is shown again.
  ids_al_abrir_.clear();
  if (cambiados.empty() || !proyecto) return;
  const XML_BASE* propio = anfitrion.ElementoPanel();
  std::vector<std::string> lineas;
  // Walls and holes other than the panel's own are listed when their composition was changed or
  // directly references a changed element. Deeper references are not followed.
  for (const XML_BASE* o : proyecto->objetos) {
    if (o == propio || (o->tipo != "CERRAMIENTO" && o->tipo != "HUECO")) continue;
    const XML_BASE* c = o->referencia_de("composicion");
    if (!c) continue;
    bool alcanza = cambiados.count(c) > 0;
    c->cada_variable([&](const VISTA_VBLE& v) {
      alcanza = alcanza || (v.es_referencia() && cambiados.count(v.referencia()) > 0);
    });
    if (alcanza) lineas.push_back(o->tipo + " " + o->name + ": " + c->name);
  }
  if (lineas.empty()) return;
  lineas.insert(
      lineas.begin(),
      Utf8AAnsi("Los cambios alcanzan también a estos elementos del proyecto, que usan lo cambiado:"));
  plataforma::ui::MensajeLista(lineas, "Aviso");
}

void EditorComposicion::Button2Click() {
  // Nothing happens, and the window stays open, when TomaTecleado declines.
  if (!TomaTecleado()) return;
  // A composition of another kind than the wall's (a roof's to a wall) is not given: the
  // window stays open for another choice.
  const XML_VBLE* v = anfitrion.VariablePanel();
  const XML_BASE* destino = v && v->name == "composicion" ? anfitrion.ElementoPanel() : nullptr;
  if (const std::string motivo = ComposicionNoCabe(destino, ComposicionMostrada()); !motivo.empty()) {
    Aviso(motivo);
    return;
  }
  // What the change reaches besides the element that takes the composition.
  DiceAlcance();
  // The host hears of the link only when EnlazaEnPanel reports success.
  if (EnlazaEnPanel(anfitrion, ComposicionMostrada(), nombres_.elemento, id_mostrada_))
    anfitrion.ComposicionEnlazada();
  Cierra();
}

// Also hides the cell editors and the name box, so a reopened window starts with none of them
// showing.
void EditorComposicion::Cierra() {
  // The window first, so that leaving a box for another window commits nothing.
  hide();
  for (QWidget* w : std::initializer_list<QWidget*>{E_VBLES, CB_VBLES, caja_nombre})
    if (w) w->hide();
}

void EditorComposicion::Button1Click() {
  // What was changed stays changed: said as "Aceptar" says it, and the project holds what
  // its compositions now use.
  DiceAlcance();
  // Cancel does not undo edits. It only completes the project with what the compositions now
  // reference.
  CompletaProyecto(anfitrion.ProyectoAbierto());
  Cierra();
  // The panel comes back with what the composition holds now.
  anfitrion.ActualizaPanel();
}

void EditorComposicion::resizeEvent(QResizeEvent* e) {
  FormularioSecundario::resizeEvent(e);
  // The base class handles the event first, then the derived layout is rerun.
  FormResize();
}

void EditorComposicion::keyPressEvent(QKeyEvent* e) {
  // Escape drops an open pick list first; otherwise it closes the window as "Cancelar".
  if (!EscapeEnEditor(e, CB_VBLES, rejilla_activa, [this] { Button1Click(); }))
    FormularioSecundario::keyPressEvent(e);
}

}  // namespace editor_compo
