// Named fields of the building attributes and of the XRECORD items. Each class lists its
// members once, in the order they are written, in a table of dxfCampo; reading, writing
// and copying walk that table.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "dxf/dxfText.h"
#include "dxf/util/dxfMemHandler.h"

class dxfOutput;

enum dxfClaseCampo : uint8_t {
  dxfCampoReal,   // 4-byte float
  dxfCampoTexto,  // owned text, null until set
  dxfCampoDoble,  // 8-byte float, read and written as a 4-byte float
  dxfCampoMarca   // unsigned byte holding 0 or 1
};

// One field of the class C: its name on file, its kind, the member it lives in and
// whether a copy of the attribute or item carries it.
template <class C>
struct dxfCampo {
  const char* nombre;
  dxfClaseCampo clase;
  float C::*real;
  char* C::*texto;
  double C::*doble;
  unsigned char C::*marca;
  bool copia;
};

template <class C>
constexpr dxfCampo<C> dxfReal(const char* nombre, float C::*m, bool copia = true) {
  return {nombre, dxfCampoReal, m, nullptr, nullptr, nullptr, copia};
}
template <class C>
constexpr dxfCampo<C> dxfTexto(const char* nombre, char* C::*m, bool copia = true) {
  return {nombre, dxfCampoTexto, nullptr, m, nullptr, nullptr, copia};
}
template <class C>
constexpr dxfCampo<C> dxfDoble(const char* nombre, double C::*m, bool copia = true) {
  return {nombre, dxfCampoDoble, nullptr, nullptr, m, nullptr, copia};
}
template <class C>
constexpr dxfCampo<C> dxfMarca(const char* nombre, unsigned char C::*m, bool copia = true) {
  return {nombre, dxfCampoMarca, nullptr, nullptr, nullptr, m, copia};
}

// The text after its leading blanks. Keywords, application and item type names are
// recognised past them: an ASCII file drops them from every text it reads, so a name a
// binary file gives with them would otherwise name another kind once written and read.
inline const char* dxfSinBlancosIniciales(const char* text) {
  if (text)
    while (dxfIsBlank(*text)) ++text;
  return text;
}

// The field of that name, or null. Names compare exactly.
template <class C>
const dxfCampo<C>* dxfBuscaCampo(std::span<const dxfCampo<C>> campos, const char* nombre) {
  if (!nombre) return nullptr;
  for (const dxfCampo<C>& c : campos)
    if (std::strcmp(c.nombre, nombre) == 0) return &c;
  return nullptr;
}

// Replaces the text in `slot` by a copy of `text` (from `pool` when one is given). The old
// text is freed unless it lives in the pool. A copy that cannot be made leaves the slot
// as it was and answers false.
bool dxfPonTexto(char*& slot, const char* text, dxfMemHandler* pool);

// Frees every text field of `c` (texts that live in `pool` are left to it).
template <class C>
void dxfLiberaTextos(C& c, std::span<const dxfCampo<C>> campos, dxfMemHandler* pool);

// Gives `a` the fields of `de` that a copy carries (texts as copies from `pool`); the
// others keep their value.
template <class C>
void dxfCopiaCampos(const C& de, C& a, std::span<const dxfCampo<C>> campos, dxfMemHandler* pool);

// The reals of the attribute and item formats: a 4-byte float with six significant
// digits ("%g"), whatever the locale. The result is that of the value line.
bool dxfEscribeReal(dxfOutput& out, int groupCode, float value);
// A real read for a 4-byte float: the float when the value lies within its range; a value
// that does not (it would be written as "inf", which no reader takes back) is left out
// with a message naming `que`, and the result is false.
bool dxfRealCabe(double value, const char* que, float& real);
// A text group; an unset text is written as an empty value.
bool dxfEscribeTexto(dxfOutput& out, int groupCode, const char* text);

template <class C>
void dxfLiberaTextos(C& c, std::span<const dxfCampo<C>> campos, dxfMemHandler* pool) {
  for (const dxfCampo<C>& f : campos)
    if (f.clase == dxfCampoTexto) {
      dxfFreeString(c.*f.texto, pool);
      c.*f.texto = nullptr;
    }
}

template <class C>
void dxfCopiaCampos(const C& de, C& a, std::span<const dxfCampo<C>> campos, dxfMemHandler* pool) {
  for (const dxfCampo<C>& f : campos) {
    if (!f.copia) continue;
    switch (f.clase) {
      case dxfCampoReal: a.*f.real = de.*f.real; break;
      case dxfCampoDoble: a.*f.doble = de.*f.doble; break;
      case dxfCampoMarca: a.*f.marca = de.*f.marca; break;
      case dxfCampoTexto: dxfPonTexto(a.*f.texto, de.*f.texto, pool); break;
    }
  }
}
