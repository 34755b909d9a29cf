/*
 * Simple extended-data attributes that read their values from group codes, write them back and
 * copy themselves into another model's memory pool. Every write goes through abre and cierra, so
 * it comes out as 1002 "{", the keyword as 1000, the values, then 1002 "}". Every copy goes
 * through copia, which allocates the new attribute, lets a per-type lambda fill its values and
 * then copies the kept records. COLOR and IDENTIFICADOR hold one string, COEFABSOR one float,
 * CAD2QKATRIBUTO a list of string records and SOMBRAS a list of reals.
 */
#include "dxf/attributes/dxfAtributosSimples.h"

#include <new>

#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"

namespace {

// A new attribute of class T for `model`, given what `fill` copies into it and then the
// kept records of `source`; null when memory runs out.
template <class T, class Fill>
dxfAtributo* copia(const T& source, dxfModel* model, Fill fill) {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<T>(pool, pool);
  if (!c) return nullptr;
  // fill runs first, and when it fails short-circuit skips copyRecords; either failure destroys
  // the half-built object with the same pool it was made from.
  if (!fill(*c, pool) || !source.copyRecords(c, pool)) {
    dxfDestroy(c, pool);
    return nullptr;
  }
  return c;
}

// Opens every attribute in this file with 1002 "{" and then the keyword as a 1000 group; cierra
// closes it with 1002 "}".
void abre(dxfOutput& out, const char* palabraClave) {
  dxfEscribeTexto(out, 1002, "{");
  dxfEscribeTexto(out, 1000, palabraClave);
}

void cierra(dxfOutput& out) { dxfEscribeTexto(out, 1002, "}"); }

}  // namespace

// ---------------------------------------------------------------- COLOR

dxfA_Color::~dxfA_Color() { dxfFreeString(color, memHandler); }

bool dxfA_Color::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler*) {
  // Only the first 1000 group sets color, and numValores counts only 1000 groups because && stops
  // early. Example: groups "rojo" and "azul" leave color "rojo" and numValores 2.
  if (groupCode == 1000 && ++numValores == 1) dxfPonTexto(color, value.s, memHandler);
  return false;  // the group stays a kept record all the same
}

bool dxfA_Color::write(dxfOutput& out) const {
  abre(out, getKeyword());
  dxfEscribeTexto(out, 1000, color);
  cierra(out);
  return true;
}

dxfAtributo* dxfA_Color::copy(dxfModel* model) const {
  return copia(*this, model,
               [&](dxfA_Color& c, dxfMemHandler* pool) { return dxfPonTexto(c.color, color, pool); });
}

// ---------------------------------------------------------------- COEFABSOR

bool dxfA_CoefAbsor::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler*) {
  // Both an integer 1070 and a real 1040 group set the same float, and the later one wins; unlike
  // COLOR, these groups return true.
  if (groupCode == 1070) {
    coeficiente = static_cast<float>(value.i16);
    return true;
  }
  if (groupCode == 1040) {
    coeficiente = static_cast<float>(value.f);
    return true;
  }
  return false;
}

bool dxfA_CoefAbsor::write(dxfOutput& out) const {
  abre(out, getKeyword());
  // Always written as a real 1040, so a value read from 1070 as 3 is written back as 1040 3.0.
  dxfEscribeReal(out, 1040, coeficiente);
  cierra(out);
  return true;
}

dxfAtributo* dxfA_CoefAbsor::copy(dxfModel* model) const {
  return copia(*this, model, [&](dxfA_CoefAbsor& c, dxfMemHandler*) {
    c.coeficiente = coeficiente;
    return true;
  });
}

// ---------------------------------------------------------------- IDENTIFICADOR

dxfA_Identificador::~dxfA_Identificador() { dxfFreeString(identificador, memHandler); }

bool dxfA_Identificador::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler*) {
  // Other codes are refused; every 1000 group is taken, but only the first sets identificador.
  if (groupCode != 1000) return false;
  if (++numValores == 1) dxfPonTexto(identificador, value.s, memHandler);
  return true;
}

bool dxfA_Identificador::write(dxfOutput& out) const {
  abre(out, getKeyword());
  dxfEscribeTexto(out, 1000, identificador);
  cierra(out);
  return true;
}

dxfAtributo* dxfA_Identificador::copy(dxfModel* model) const {
  return copia(*this, model, [&](dxfA_Identificador& c, dxfMemHandler* pool) {
    return dxfPonTexto(c.identificador, identificador, pool);
  });
}

// ---------------------------------------------------------------- CAD2QKATRIBUTO

dxfCAD2QKAtributo::~dxfCAD2QKAtributo() {
  for (int i = 0; i < valores.count(); ++i) dxfDestroy(valores[i], memHandler);
}

bool dxfCAD2QKAtributo::agregaValor(const char* text, dxfMemHandler* pool) {
  // The record is built with group 1000 and destroyed again if its string can't be set, so valores
  // holds only filled records.
  auto* r = dxfNuevo<dxfStringRecord>(pool, 1000);
  if (!r) return false;
  if (!r->setString(text, pool)) {
    dxfDestroy(r, pool);
    return false;
  }
  valores.append(r);
  return true;
}

bool dxfCAD2QKAtributo::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler*) {
  if (groupCode != 1000) return false;
  agregaValor(value.s, memHandler);
  return true;
}

bool dxfCAD2QKAtributo::write(dxfOutput& out) const {
  abre(out, getKeyword());
  for (int i = 0; i < valores.count(); ++i) dxfEscribeTexto(out, 1000, valores[i]->getString());
  cierra(out);
  return true;
}

dxfAtributo* dxfCAD2QKAtributo::copy(dxfModel* model) const {
  // The first value that can't be copied fails fill, and copia then destroys the copy together
  // with the values appended so far.
  return copia(*this, model, [&](dxfCAD2QKAtributo& c, dxfMemHandler* pool) {
    for (int i = 0; i < valores.count(); ++i)
      if (!c.agregaValor(valores[i]->getString(), pool)) return false;
    return true;
  });
}

// ---------------------------------------------------------------- SOMBRAS

bool dxfSombra::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler*) {
  if (groupCode != 1040) return false;
  // Each 1040 group appends one value; with none, write emits only the brackets and the keyword.
  valores.append(static_cast<float>(value.f));
  return true;
}

bool dxfSombra::write(dxfOutput& out) const {
  abre(out, getKeyword());
  for (int i = 0; i < valores.count(); ++i) dxfEscribeReal(out, 1040, static_cast<float>(valores[i]));
  cierra(out);
  return true;
}

dxfAtributo* dxfSombra::copy(dxfModel* model) const {
  return copia(*this, model, [&](dxfSombra& c, dxfMemHandler*) {
    for (int i = 0; i < valores.count(); ++i) c.valores.append(valores[i]);
    return true;
  });
}
