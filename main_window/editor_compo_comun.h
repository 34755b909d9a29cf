// What the two composition editors share: their controls' construction, their view of
// the program's catalogue (the lookup of the composition to show, the removal of a user
// element, what they add to it), the in-cell number check, the grid column sizing, and
// the editor itself (EditorComposicion): the heading of the composition on show with its
// commands, the in-cell editors, accepting, cancelling and the window's keys.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "anfitrion_composiciones.h"
#include "avisador.h"
#include "formulario_secundario.h"
#include "rejillas_propiedades.h"
#include "ui/controles.h"

class ESTADO_VORLANT;
class QKeyEvent;
class XML_BASE;
class XML_PROYECTO;
class XML_VBLE;
struct PosicionRejilla;

namespace editor_compo {

// The messages both editors give (caption "Aviso").
enum class Texto { NoModificable, NombreNoValido, NoEliminable, Referenciado, NoSeAnade };
void Aviso(Texto texto);
// A message box with caption "Aviso"; the text is Windows-1252.
void Aviso(const std::string& texto);

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto_utf8);
QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto_utf8);
template <class W>
W* Con(W* w, const char* nombre) {
  w->setObjectName(nombre);
  return w;
}
inline int Derecha(const QWidget* w) { return w->x() + w->width(); }
inline int Abajo(const QWidget* w) { return w->y() + w->height(); }

// Whether the element's `usuario` is not 0 (a user's element, which may be changed).
bool DeUsuario(const XML_BASE* elemento);

// The composition of tag `tipo` the editor shows for the id: the catalogue's; else the
// open project's, which joins the catalogue with what it references; else the
// catalogue's first of the tag; else a new user composition "Nueva_Composicion" (group
// "Otras"), which the catalogue takes.
XML_BASE* BuscaComposicion(XML_PROYECTO* catalogo, XML_PROYECTO* proyecto, const std::string& id,
                           const std::string& tipo);

// The ids of a user composition and of the user elements it refers to, recomputed from
// what they hold now (the editors change them without recomputing), so that a project
// that takes the composition saves it under an id of its own content.
void IdsAlDia(XML_BASE* composicion);

// The text of an in-cell edit for the variable `v` of `e`: numbers take a decimal comma
// or point and nothing else, within the field's range. False (the user told) when it is
// no number or lies outside the range.
bool TextoParaVariable(const XML_BASE& e, const XML_VBLE& v, const std::string& texto, std::string& valor);

// Every column from 1 on as wide as its widest text + 5 pixels.
void AnchoColumnasTexto(plataforma::ui::RejillaCadenas* rejilla);

// Columns `desde` to `hasta` at least `minimo` pixels wide, wider when a text asks for it.
void AnchoMinimoColumnas(plataforma::ui::RejillaCadenas* rejilla, int desde, int hasta, int minimo);

// The list of compositions as wide as its longest name (at least `minimo`, at most
// `maximo` pixels), so that the name on show is not cut.
void AnchoListaComposiciones(plataforma::ui::ListaDesplegable* lista, int minimo, int maximo);

// Enter in an in-cell box accepts, Escape drops the edit and goes back to the grid.
void TeclasEdicion(QLineEdit* texto, const std::function<void()>& acepta,
                   const std::function<void()>& cancela);

// The panel's "Editar": its help hidden and the editor shown in front.
void Abre(QWidget* ayuda, QWidget* editor);

// The editor's composition as given to the user: null, and the user told, when it is
// one of the program.
template <class C>
C* Modificable(C* c) {
  if (!c) return nullptr;
  if (c->usuario == 0) {
    Aviso(Texto::NoModificable);
    return nullptr;
  }
  return c;
}

// The list of the catalogue's compositions of tag `tipo`, the one named `nombre` chosen.
void LlenaComposiciones(plataforma::ui::ListaDesplegable* lista, XML_PROYECTO* catalogo,
                        const std::string& tipo, const std::string& nombre);
// The id of the composition chosen in that list into `id` (unchanged with none).
void ComposicionElegida(const plataforma::ui::ListaDesplegable* lista, XML_PROYECTO* catalogo,
                        const std::string& tipo, std::string& id);

// "Renombrar": the name box shown over the list with the composition's name.
void EmpiezaNombre(QLineEdit* caja, const std::string& nombre);
// A key in the name box: Escape hides it, Enter takes a valid name into `nombre`
// (true) or tells the user it is not one.
bool NombreTecleado(QLineEdit* caja, char& tecla, std::string& nombre);

// The pick list's entry `elegida` (not below 0) given to the variable: an option's
// text, or the catalogue's element of the entry ("--Ninguno--", entry 0, unlinks).
void AsignaEleccion(XML_VBLE* v, const plataforma::ui::ListaDesplegable* lista, int elegida,
                    XML_PROYECTO* catalogo);

// Every element the project's compositions reach (their layers, glazings and frames, and
// what those reach) registered in the project that lacks it: a part given to a
// composition the project holds already is the project's too, in its file and its
// outputs.
void CompletaProyecto(XML_PROYECTO* proyecto);

// "Aceptar": the composition linked to the panel's chosen cell when that is the
// "composicion" of an element of tag `tipo_elemento`, the ids following its content
// (the panel is told the one now shown). False when there is no project or no chosen
// cell.
// Why "Aceptar" does not give `composicion` to the wall of the main window's cell
// (ComposicionDeSuClase), as a message; "" when it may.
std::string ComposicionNoCabe(const XML_BASE* elemento, const XML_BASE* composicion);
bool EnlazaEnPanel(AnfitrionComposiciones& anfitrion, XML_BASE* c, const std::string& tipo_elemento,
                   std::string& id_mostrada);

// Escape in the editor: it drops an open pick list first (the focus back to the grid);
// otherwise it cancels. False for any other key.
bool EscapeEnEditor(QKeyEvent* e, plataforma::ui::ListaDesplegable* lista, QWidget* rejilla,
                    const std::function<void()>& cancela);

// The heading row of a panel `ancho` pixels wide: the label, the composition list (as
// wide as its longest name, 380 pixels at least, leaving 320 for the name box) and the
// name box, and under them the visible buttons from the left.
void ColocaCabecera(QLabel* etiqueta, plataforma::ui::ListaDesplegable* lista, QLineEdit* nombre, int ancho,
                    std::initializer_list<QPushButton*> botones);

// A composition editor's view of the program's catalogue, which the state holds, and of
// the window whose element panel opens it (`anfitrion`, all it reaches of that window);
// its grids are served by the property grids' unit (`rejillas`).
class VistaCatalogo {
 public:
  VistaCatalogo(ESTADO_VORLANT& estado, AnfitrionComposiciones& anfitrion, RejillasPropiedades& rejillas);
  virtual ~VistaCatalogo() = default;
  VistaCatalogo(const VistaCatalogo&) = delete;
  VistaCatalogo& operator=(const VistaCatalogo&) = delete;

  ESTADO_VORLANT& estado;
  AnfitrionComposiciones& anfitrion;
  RejillasPropiedades& rejillas;

  // The catalogue's registry.
  XML_PROYECTO* Catalogo() const;
  // A user element taken out of the catalogue (the "Eliminar" buttons): refused with its
  // message for a program element or one that catalogue elements refer to. An element
  // the open project uses stays the project's; one nobody uses any more is freed, once
  // every window has let go of it. True when it left the catalogue.
  bool QuitaDelCatalogo(XML_BASE* elemento);
  // Says that `e`, just taken out of the catalogue, stays in the project for the elements
  // that use it (nothing when the project does not hold it).
  void AvisaQuitadoYUsado(const XML_BASE* e);
  // A new user element named `nombre`, with its id, into the catalogue (no renaming):
  // the element now the catalogue's, or null (the element freed) when the catalogue
  // holds that id already.
  XML_BASE* AnadeNuevo(std::unique_ptr<XML_BASE> elemento, const std::string& nombre);
  // The catalogue's element of that id when it is of tag `tipo`, else null.
  XML_BASE* Mostrada(const std::string& id, const std::string& tipo) const;
  // An "Añadir a base datos": the element into the user's catalogue file, refused with
  // its message for one of the program.
  void AnadeABaseUsuario(XML_BASE* e);
  // The cell a closing in-cell editor writes to: the element and variable of the grid's
  // chosen cell looked up in the catalogue, then the editor hidden. False, and the focus
  // back to the grid, when the cell takes no value, when `tipo` is given and its element
  // is of another tag, or when `elegida` (a pick list's entry) is below 0.
  bool CeldaDestino(QWidget* editor, plataforma::ui::RejillaCadenas* rejilla, const std::string& tipo,
                    XML_BASE*& e, XML_VBLE*& v, int elegida = 0) const;

 protected:
  // Another window took an element out of the catalogue and it is about to be freed:
  // the editor shows it no more. Not called for the editor's own removals, which it
  // follows itself.
  virtual void ElementoLiberado(const XML_BASE* elemento) = 0;

 private:
  Suscripcion elemento_liberado_;
  bool quitando_ = false;
};

// The names that tell the two editors apart: the window's, those of the controls of the
// heading each names its own way, and the tags of the composition shown and of the
// element "Aceptar" gives it to.
struct NombresEditor {
  // The window, its panel, and the name box, "Eliminar de la base datos" and "Imprimir
  // compo" of its heading.
  const char *ventana, *panel, *caja_nombre, *eliminar, *imprimir;
  // The tags of the compositions shown, of the elements "Aceptar" gives them to, and of
  // those the in-cell editors write to ("": any).
  const char *composicion, *elemento, *celdas;
};

// A composition editor: a maximised secondary window whose panel starts with the heading
// of the composition on show (the list of the catalogue's compositions of its tag, the
// name box and the commands on it) and holds the in-cell editors of its grids. What an
// editor adds (the parts of its compositions, their grids and commands) it builds
// between the constructor and Termina.
class EditorComposicion : public FormularioSecundario, public VistaCatalogo {
 public:
  EditorComposicion(ESTADO_VORLANT& estado, QWidget* Owner, AnfitrionComposiciones& anfitrion,
                    RejillasPropiedades& rejillas, const NombresEditor& nombres);

  plataforma::ui::Panel* const panel;  // the panel every control lies in but Image1
  QLabel* Label10;
  plataforma::ui::ListaDesplegable* CB_COMPOSICIONES_CERRAMIENTO;
  QLineEdit* const caja_nombre;  // hidden; the new name of the composition on show
  QPushButton* Button2;          // "Aceptar"
  QPushButton* Button3;          // "Renombrar"
  QPushButton* Button1;          // "Cancelar"
  QPushButton* Button4;          // "Crear composición"
  QPushButton* const eliminar;   // "Eliminar de la base datos"
  QPushButton* B_ADDCOMPOBD;     // hidden
  QPushButton* const imprimir;   // "Imprimir compo", hidden
  // In-cell editors of the grids, and the panel's picture (hidden); made by Termina.
  QLineEdit* E_VBLES = nullptr;
  plataforma::ui::ListaDesplegable* CB_VBLES = nullptr;
  plataforma::ui::Imagen* Image1 = nullptr;

  // Fills the whole window for the composition the element panel names.
  virtual void inicializar_editor() = 0;
  virtual void FormResize() = 0;
  // The in-cell editors' commit: the box's text, or the pick list's choice, written to the
  // cell of the grid they were open on (TrasEdicion follows).
  void E_VBLESExit();
  void CB_VBLESExit();

  // "Cancelar": the window closes and the panel shows what the composition holds now.
  void Button1Click();
  // "Aceptar": the composition on show given to the element of the panel's chosen cell.
  void Button2Click();
  // "Renombrar": the name box over the list, for a user's composition.
  void Button3Click();
  // "Crear composición": a user's copy of the composition on show, then shown.
  void Button4Click();
  void B_ADDCOMPOBDClick();
  void CB_COMPOSICIONES_CERRAMIENTOChange();

 protected:
  // The in-cell editors and the picture, after the editor's own controls (so that they
  // lie over its grids), every connection of the heading and of them, then the layout.
  void Termina();
  // A key in the name box: Enter renames the composition on show, Escape drops the box.
  void NombreKeyPress(char& tecla);
  // "Eliminar de la base datos": the composition on show out of the catalogue, then the
  // catalogue's first shown.
  void QuitaComposicion();
  // "Imprimir compo": the panel as drawn, into the hidden picture and onto the clipboard.
  void ImprimeComposicion();
  // The composition on show (the last one filled in): the catalogue's element of its id,
  // when it is of the editor's tag.
  XML_BASE* ComposicionMostrada() const;
  // The composition the element panel names, as BuscaComposicion finds it; null without
  // a catalogue.
  XML_BASE* BuscaComposicionPanel();
  // The heading for the composition now on show: the list with its name chosen, its id
  // remembered and told to the panel, its name in the box.
  void MuestraCabecera(const XML_BASE& composicion);
  // After an in-cell edit of the element's variable: what the editor shows again, and the
  // grid's cell and scroll as they were.
  virtual void TrasEdicion(XML_BASE* elemento, const XML_VBLE* variable, const PosicionRejilla& posicion) = 0;
  // The copy "Crear composición" makes of it.
  virtual std::unique_ptr<XML_BASE> Copia(const XML_BASE& composicion) const;
  // Before "Aceptar": a value typed in a box of the window and not yet entered is taken,
  // or refused with its message (false: the window stays open).
  virtual bool TomaTecleado() { return true; }
  // Fills the window again for the composition on show (the element panel may have
  // named another one meanwhile).
  void Rellena();
  // Hides the window and any box left open in it.
  void Cierra();

  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void ElementoLiberado(const XML_BASE* elemento) override;

  const NombresEditor nombres_;
  // The ids of the catalogue's user elements when the window was shown, by each object's
  // own number (XML_BASE::serie: an element removed and freed meanwhile is simply not found
  // again): "Aceptar" and "Cancelar" tell by them what was changed here.
  std::unordered_map<uint64_t, std::string> ids_al_abrir_;
  // The project's walls and openings, but the element of the panel, that a change made
  // here reaches (their composition, or what it is made of, changed): said in one list.
  void DiceAlcance();
  // The id of the composition on show: what the commands and "Aceptar" act on.
  std::string id_mostrada_;
  // The grid whose cell an in-cell editor is open on.
  plataforma::ui::RejillaCadenas* rejilla_activa = nullptr;
};

}  // namespace editor_compo
