// Reading, writing and copying of the XRECORD items of named fields, shared by every
// class; the sources that hold the tables include it and instantiate their classes.
#pragma once

#include <algorithm>
#include <new>

#include "dxf/attributes/dxfXRecordData.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"

template <class Clase, class Campos>
dxfXRecordCampos<Clase, Campos>::~dxfXRecordCampos() {
  dxfLiberaTextos<Campos>(*this, Campos::campos(), memHandler);
  if constexpr (Campos::conNombres) {
    Campos& campos = *this;
    for (int i = 0; i < campos.nombres.count(); ++i)
      dxfFreeString(const_cast<char*>(campos.nombres[i]), memHandler);
  }
}

template <class Clase, class Campos>
bool dxfXRecordCampos<Clase, Campos>::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler*) {
  Campos& campos = *this;
  if (groupCode == 2) {
    const dxfCampo<Campos>* c = dxfBuscaCampo<Campos>(Campos::campos(), value.s);
    nombrePendiente = c ? c->nombre : nullptr;
    return true;
  }
  const dxfCampo<Campos>* c = dxfBuscaCampo<Campos>(Campos::campos(), nombrePendiente);
  if (groupCode == 145) {
    // A value for a field of no such kind (or before any name) is dropped.
    float real;
    if (c && c->clase == dxfCampoReal && dxfRealCabe(value.f, c->nombre, real)) campos.*c->real = real;
    if (c && c->clase == dxfCampoDoble && dxfRealCabe(value.f, c->nombre, real)) campos.*c->doble = real;
    if (c && c->clase == dxfCampoMarca && Campos::grupoMarca == 145) campos.*c->marca = value.f != 0.0;
    return true;
  }
  if (groupCode == 3) {
    if (c && c->clase == dxfCampoTexto) dxfPonTexto(campos.*c->texto, value.s, memHandler);
    return true;
  }
  if (Campos::grupoMarca != 0 && Campos::grupoMarca != 145 && groupCode == Campos::grupoMarca) {
    if (c && c->clase == dxfCampoMarca) campos.*c->marca = value.i16 != 0;
    return true;
  }
  if constexpr (Campos::conNombres) {
    if (groupCode == 4) {
      if (char* copia = dxfCopyString(value.s, memHandler)) campos.nombres.append(copia);
      return true;
    }
    // The stated count means nothing: the list is the names that follow.
    if (groupCode == 70 || groupCode == 270) return true;
  }
  return false;
}

template <class Clase, class Campos>
bool dxfXRecordCampos<Clase, Campos>::shouldWriteRecord(int groupCode) const {
  return std::find(std::begin(Campos::noEscritos), std::end(Campos::noEscritos), groupCode) ==
         std::end(Campos::noEscritos);
}

template <class Clase, class Campos>
bool dxfXRecordCampos<Clase, Campos>::write(dxfOutput& out) const {
  const Campos& campos = *this;
  dxfEscribeTexto(out, 1, Campos::nombreTipo);
  for (const dxfCampo<Campos>& c : Campos::campos()) {
    dxfEscribeTexto(out, 2, c.nombre);
    switch (c.clase) {
      case dxfCampoReal: dxfEscribeReal(out, 145, campos.*c.real); break;
      case dxfCampoDoble: dxfEscribeReal(out, 145, static_cast<float>(campos.*c.doble)); break;
      case dxfCampoTexto: dxfEscribeTexto(out, 3, campos.*c.texto); break;
      case dxfCampoMarca:
        if (Campos::grupoMarca == 145) {
          dxfEscribeReal(out, 145, campos.*c.marca ? 1.0f : 0.0f);
        } else {
          out.writeGroupCode(Campos::grupoMarca);
          out.writeInt16(campos.*c.marca ? 1 : 0);
        }
        break;
    }
  }
  if constexpr (Campos::conNombres) {
    const auto& nombres = campos.nombres;
    out.writeGroupCode(70);
    out.writeInt16(static_cast<int16_t>(std::min(nombres.count(), 32767)));
    for (int i = 0; i < nombres.count(); ++i) dxfEscribeTexto(out, 4, nombres[i]);
  }
  return dxfRecordHolder::write(out);
}

template <class Clase, class Campos>
dxfXRecordData* dxfXRecordCampos<Clase, Campos>::copy(dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<Clase>(pool, pool);
  if (!c) return nullptr;
  dxfCopiaCampos<Campos>(*this, *c, Campos::campos(), pool);
  if constexpr (Campos::conNombres) {
    const Campos& campos = *this;
    for (int i = 0; i < campos.nombres.count(); ++i)
      if (char* copia = dxfCopyString(campos.nombres[i], pool)) c->nombres.append(copia);
  }
  return c;
}
