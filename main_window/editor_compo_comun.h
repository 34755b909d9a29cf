// What the two composition editors share: their controls' construction, the lookup of
// the composition to show, the removal of a user element from the catalogue, the
// in-cell number check and the grid column sizing.
#pragma once

#include <functional>
#include <string>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controles.h"

class XML_BASE;
class XML_PROYECTO;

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

// The catalogue, or null while the main window has none.
XML_PROYECTO* Catalogo();

// The composition of tag `tipo` the editor shows for the id: the catalogue's; else the
// open project's, which joins the catalogue with what it references; else the
// catalogue's first of the tag; else a new user composition "Nueva_Composicion" (group
// "Otras"), which the catalogue takes.
XML_BASE* BuscaComposicion(XML_PROYECTO* catalogo, XML_PROYECTO* proyecto, const std::string& id,
                           const std::string& tipo);

// A user element taken out of the catalogue (the "Eliminar" buttons): refused with its
// message for a program element or one that catalogue elements refer to. An element the
// open project uses stays the project's; one nobody uses any more is kept, unregistered,
// to the end of the program. True when it left the catalogue.
bool QuitaDelCatalogo(XML_BASE* elemento);

// The ids of a user composition and of the user elements it refers to, recomputed from
// what they hold now (the editors change them without recomputing), so that a project
// that takes the composition saves it under an id of its own content.
void IdsAlDia(XML_BASE* composicion);

// A new user element named `nombre`, with its id, into the catalogue (no renaming);
// destroyed, and false, when the catalogue holds that id already.
bool AnadeNuevo(XML_BASE* elemento, const std::string& nombre);

// The text of an in-cell edit for a variable of that type: numbers take a decimal
// comma or point and nothing else. False (the user told) when it is no number.
bool TextoParaVariable(const std::string& texto, const std::string& tipo, std::string& valor);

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

}  // namespace editor_compo
