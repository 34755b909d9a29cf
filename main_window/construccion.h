// How the main window and its pages make and place their controls: named widgets with
// their Spanish texts (UTF-8 literals), and the edges the layouts are worked out from.
#pragma once

#include <initializer_list>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "ui/controles.h"

namespace construccion {

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

template <class W>
W* Con(W* w, const char* nombre) {
  w->setObjectName(nombre);
  return w;
}

inline QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = Con(new QPushButton(U(texto), padre), nombre);
  b->adjustSize();
  return b;
}

inline QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
  auto* l = Con(new QLabel(U(texto), padre), nombre);
  l->adjustSize();
  return l;
}

inline plataforma::ui::CasillaVerificacion* Casilla(QWidget* padre, const char* nombre, const char* texto) {
  auto* c = new plataforma::ui::CasillaVerificacion("", padre);
  c->setText(U(texto));
  c->setObjectName(nombre);
  c->adjustSize();
  return c;
}

inline QLineEdit* Edicion(QWidget* padre, const char* nombre, const char* texto, int ancho) {
  auto* e = Con(new QLineEdit(U(texto), padre), nombre);
  e->resize(ancho, e->sizeHint().height());
  return e;
}

// A group of options in `columnas` columns, the first one chosen.
inline QGroupBox* GrupoOpciones(QWidget* padre, const char* nombre, const char* titulo,
                                std::initializer_list<const char*> opciones, int columnas) {
  auto* g = Con(new QGroupBox(U(titulo), padre), nombre);
  int i = 0;
  for (const char* o : opciones) {
    auto* r = new QRadioButton(U(o), g);
    r->adjustSize();
    r->move(10 + (i % columnas) * 150, 22 + (i / columnas) * 24);
    if (i == 0) r->setChecked(true);
    ++i;
  }
  g->resize(10 + columnas * 150, 30 + ((i + columnas - 1) / columnas) * 24);
  return g;
}

// The form's Visible flag (a control inside a page that is not on show still counts
// as visible, as the form library has it).
inline bool Visible(const QWidget* w) { return !w->isHidden(); }

inline int Derecha(const QWidget* w) { return w->x() + w->width(); }
inline int Abajo(const QWidget* w) { return w->y() + w->height(); }

}  // namespace construccion
