// What a user does with a page's controls, without a display: a click on a tree's node
// or on a check box, the mouse pressed and released over it as the window system sends
// them, and an item chosen in a drop-down list. The tests and the benches share it.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include "ui/controles.h"

namespace gestos {

// The left button pressed and released at `punto` of `w`.
inline void Clic(QWidget* w, QPoint punto) {
  QMouseEvent pulsa(QEvent::MouseButtonPress, punto, w->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &pulsa);
  QMouseEvent suelta(QEvent::MouseButtonRelease, punto, w->mapToGlobal(punto), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
  QApplication::sendEvent(w, &suelta);
}

// The node scrolled into view (its branch opened): the middle of its line in the tree's
// viewport, or a point outside it when the tree does not show it there.
inline QPoint ALaVista(QTreeWidget* arbol, QTreeWidgetItem* nodo) {
  if (!arbol || !nodo) return QPoint(-1, -1);
  arbol->scrollToItem(nodo);
  const QPoint punto = arbol->visualItemRect(nodo).center();
  return arbol->itemAt(punto) == nodo ? punto : QPoint(-1, -1);
}

// A click in the middle of the node, scrolled into view; false when the tree shows no
// such node.
inline bool PulsaNodo(QTreeWidget* arbol, QTreeWidgetItem* nodo) {
  const QPoint punto = ALaVista(arbol, nodo);
  if (punto.x() < 0) return false;
  Clic(arbol->viewport(), punto);
  return true;
}

// A click in the middle of a button.
inline void PulsaBoton(QAbstractButton* boton) { Clic(boton, boton->rect().center()); }

// A click on the box beside a check box's text: it turns on or off.
inline void PulsaCasilla(QAbstractButton* casilla) { Clic(casilla, QPoint(5, casilla->height() / 2)); }

// An item chosen in the list, as picking it from the open list does.
inline void Elige(plataforma::ui::ListaDesplegable* lista, int indice) {
  lista->setCurrentIndex(indice);
  emit lista->activated(indice);
}

}  // namespace gestos
