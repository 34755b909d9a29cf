// Shading surfaces outside the envelope, and named groups of any elements.
#pragma once

#include <vector>

#include "XML_BASE.h"

class XML_POLYGON;
class XML_DISTRIBUCION;

// A shading surface: its polygon and, optionally, a schedule of its transmittance.
class XML_SOMBRA : public XML_BASE {
 public:
  XML_POLYGON* ref_poligono = nullptr;
  XML_DISTRIBUCION* distri_transmitancia = nullptr;

  XML_SOMBRA();
  XML_BASE* clonar() const override;
};

// A named group of elements of the project (not owned; one element may appear more than
// once). In the file each member is an attribute ref_element<n> holding its id. The
// group always carries one reference variable per member, so that its id, which counts
// its members, is the same before and after a save.
class XML_GRUPOELEMENTOS : public XML_BASE {
 public:
  LISTA_REFERENCIAS<XML_BASE> elementos;

  XML_GRUPOELEMENTOS();

  // Appends the non-null entries of `lista`, in order, and their reference variables.
  void agregar_elementos(const std::vector<XML_BASE*>& lista);

  // A copy with its own member list (the same elements).
  XML_BASE* clonar() const override;
  // Members from the ids held in ref_element variables, in attribute order; ids that
  // name no element are skipped. The variables are then numbered from 0 again.
  void enlazar_referencias(XML_GESTOR* registro) override;
  // One reference variable ref_element<n> per member.
  void volcar_referencias() override;
};

void registrar_sombra_grupo();
