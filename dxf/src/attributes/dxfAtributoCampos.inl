// Reading, writing and copying of the field-list attributes, shared by every class; the
// sources that hold the tables include it and instantiate their classes.
#pragma once

#include <cstring>
#include <new>

#include "dxf/attributes/dxfAtributo.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"

template <class Clase, class Campos>
dxfAtributoCampos<Clase, Campos>::~dxfAtributoCampos() {
  dxfLiberaTextos<Campos>(*this, Campos::campos(), memHandler);
}

// A field name waits for a value of its own kind: a 1040 for a real field, a 1000 for a
// text field. Groups that fit nothing are kept as records (and not written back).
template <class Clase, class Campos>
bool dxfAtributoCampos<Clase, Campos>::takeRecord(int groupCode, const dxfRecordValue& value,
                                                  dxfMemHandler*) {
  constexpr const dxfReglaCampos& regla = Campos::regla;
  Campos& campos = *this;
  const dxfCampo<Campos>* pendienteCampo =
      pendiente ? dxfBuscaCampo<Campos>(Campos::campos(), nombrePendiente) : nullptr;
  if (groupCode == 1040) {
    if (!pendiente) return false;
    const bool esReal = pendienteCampo && pendienteCampo->clase == dxfCampoReal;
    if (!esReal && !regla.realTerminaEspera) return false;
    if (esReal) campos.*pendienteCampo->real = static_cast<float>(value.f);
    pendiente = false;
    return true;
  }
  if (groupCode != 1000) return false;
  if (pendiente) {
    if (regla.aceptaAtributo && std::strcmp(nombrePendiente, "atributo") == 0) {
      pendiente = false;
      return true;
    }
    if (!pendienteCampo || pendienteCampo->clase != dxfCampoTexto) return false;
    dxfPonTexto(campos.*pendienteCampo->texto, value.s, memHandler);
    pendiente = false;
    return true;
  }
  const char* nombre = value.s;
  nombrePendiente = nullptr;
  if (regla.aceptaAtributo && std::strcmp(nombre, "atributo") == 0) nombrePendiente = "atributo";
  if constexpr (regla.nombreSinCampo != nullptr)
    if (std::strcmp(nombre, regla.nombreSinCampo) == 0) nombrePendiente = regla.nombreSinCampo;
  if (!nombrePendiente)
    if (const dxfCampo<Campos>* c = dxfBuscaCampo<Campos>(Campos::campos(), nombre))
      nombrePendiente = c->nombre;
  pendiente = nombrePendiente != nullptr;
  return pendiente;
}

template <class Clase, class Campos>
bool dxfAtributoCampos<Clase, Campos>::write(dxfOutput& out) const {
  const Campos& campos = *this;
  dxfEscribeTexto(out, 1002, "{");
  dxfEscribeTexto(out, 1000, Campos::palabraClave);
  for (const dxfCampo<Campos>& c : Campos::campos()) {
    dxfEscribeTexto(out, 1000, c.nombre);
    if (c.clase == dxfCampoTexto) dxfEscribeTexto(out, 1000, campos.*c.texto);
    else dxfEscribeReal(out, 1040, campos.*c.real);
  }
  dxfEscribeTexto(out, 1002, "}");
  return true;
}

template <class Clase, class Campos>
dxfAtributo* dxfAtributoCampos<Clase, Campos>::copy(dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<Clase>(pool, pool);
  if (!c) return nullptr;
  dxfCopiaCampos<Campos>(*this, *c, Campos::campos(), pool);
  if (!copyRecords(c, pool)) {
    dxfDestroy(c, pool);
    return nullptr;
  }
  return c;
}
