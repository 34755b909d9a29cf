// What the composition editors need of the window they work for, and all they reach of
// it (the catalogue they reach through the program's state): the open project, the
// composition the element panel shows (the editor starts from it and tells it which one
// it shows) and the panel's chosen cell, which "Aceptar" links the composition to. The
// property grids' services they are handed apart (rejillas_propiedades.h).
#pragma once

#include <string>

class XML_BASE;
class XML_COMPOSICION_CERRAMIENTO;
class XML_PROYECTO;
class XML_VBLE;

namespace plataforma::ui {
class Imagen;
}  // namespace plataforma::ui

class AnfitrionComposiciones {
 public:
  // The open project, or null.
  virtual XML_PROYECTO* ProyectoAbierto() const = 0;
  // Whether program elements of the catalogue may be changed ("Modifica BD").
  virtual bool ModificaCatalogo() const = 0;

  // The id of the composition of tag `tipo` ("COMPOSICION_CERRAMIENTO" or
  // "COMPOSICION_HUECO") the panel offers, and the one an editor shows now.
  virtual std::string ComposicionPanel(const std::string& tipo) const = 0;
  virtual void ComposicionMostrada(const std::string& tipo, const std::string& id) = 0;

  // The element panel's drawing of a wall composition's layers.
  virtual void DibujaCapas(plataforma::ui::Imagen* imagen, const std::string& subtipo,
                           XML_COMPOSICION_CERRAMIENTO* composicion) = 0;

  // The element and the variable of the main grid's chosen cell (null without one).
  virtual XML_BASE* ElementoPanel() const = 0;
  virtual XML_VBLE* VariablePanel() const = 0;
  // A composition was linked to the chosen cell: the grid and the panel show it.
  virtual void ComposicionEnlazada() = 0;
  // The panel shows its element again (an editor closed or changed what it shows).
  virtual void ActualizaPanel() = 0;

 protected:
  ~AnfitrionComposiciones() = default;
};
