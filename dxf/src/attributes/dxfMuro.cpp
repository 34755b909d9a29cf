/*
 * Reads, writes and copies a wall construction held as XRecord data: a fixed set of named wall
 * fields plus a growing list of layers, each with its own named fields. Reading pairs groups: a
 * group 2 names a field, found in the wall table or the layer table, and the next value group
 * fills it, while groups 6 or 414 open a new layer that later layer values go to. write emits the
 * same pairs from both tables and then the kept records, and shouldWriteRecord keeps the paired
 * codes out of those. dxfHueco only supplies a table for dxfXRecordCampos.
 */
#include "dxf/attributes/dxfMuro.h"

#include "dxfXRecordCampos.inl"

// ---------------------------------------------------------------- MURO

std::span<const dxfCampo<dxfMuro>> dxfMuro::campos() {
  using M = dxfMuro;
  static constexpr dxfCampo<M> tabla[] = {
      dxfTexto("Identificador", &M::Identificador),
      dxfTexto("Nombre", &M::Nombre),
      dxfTexto("Path", &M::Path),
      dxfTexto("Mctv", &M::Mctv),
      dxfTexto("Subtipo", &M::Subtipo),
      dxfTexto("QueEs2", &M::QueEs2),
      dxfTexto("Color", &M::Color),
      dxfReal("U", &M::U),
      dxfReal("Peso", &M::Peso),
      dxfReal("Resisvapor", &M::Resisvapor),
      dxfReal("NumeroC", &M::NumeroC),
      dxfReal("He", &M::He),
      dxfReal("Hi", &M::Hi),
      dxfReal("CoefAbsor", &M::CoefAbsor),
      dxfReal("ELongAisla", &M::ELongAisla),
      dxfReal("EResistAisla", &M::EResistAisla),
  };
  return tabla;
}

// Capa must stay the first entry: write puts it out as group 6, which opens a new layer on
// reading, so the layer fields written after it land on that layer.
std::span<const dxfCampo<dxfMuro::capa>> dxfMuro::camposCapa() {
  using K = dxfMuro::capa;
  static constexpr dxfCampo<K> tabla[] = {
      dxfTexto("Capa", &K::Capa),
      dxfTexto("Ini", &K::Ini),
      dxfTexto("Dibu", &K::Dibu),
      dxfReal("Espesor", &K::Espesor),
      dxfReal("K", &K::K),
      dxfReal("Cp", &K::Cp),
      dxfReal("Den", &K::Den),
      dxfReal("Resist", &K::Resist),
      dxfReal("Resisv", &K::Resisv),
      dxfTexto("Grupo", &K::Grupo),
      dxfTexto("CTE", &K::CTE),
      dxfTexto("IniIVE", &K::IniIVE),
      dxfTexto("Aplicacion", &K::Aplicacion),
      dxfTexto("Material", &K::Material),
  };
  return tabla;
}

dxfMuro::~dxfMuro() {
  // Frees each text field named in the tables, the wall's first and then each layer's, with
  // memHandler.
  dxfLiberaTextos<dxfMuro>(*this, campos(), memHandler);
  for (int i = 0; i < capas.count(); ++i) dxfLiberaTextos<capa>(capas[i], camposCapa(), memHandler);
}

bool dxfMuro::agregaCapa(const char* nombre, dxfMemHandler* pool) {
  capa nueva;
  // A layer whose name can't be stored is not appended.
  if (!dxfPonTexto(nueva.Capa, nombre, pool)) return false;
  capas.append(nueva);
  return true;
}

bool dxfMuro::takeRecord(int groupCode, const dxfRecordValue& value, dxfMemHandler*) {
  // actual is the layer at index capaActual, or null while that index is negative or past the end,
  // in which case layer values are dropped.
  capa* actual = capaActual >= 0 && static_cast<int>(capaActual) < capas.count()
                     ? &capas[static_cast<int>(capaActual)]
                     : nullptr;
  switch (groupCode) {
    case 2: {
      // The name is looked up in the wall table first; the pointer kept is the table's own static
      // string, not value.s, so it stays valid after this record is gone. A name in neither table
      // leaves nothing pending, and the value that follows is taken but ignored.
      const dxfCampo<dxfMuro>* c = dxfBuscaCampo<dxfMuro>(campos(), value.s);
      const dxfCampo<capa>* k = dxfBuscaCampo<capa>(camposCapa(), value.s);
      nombrePendiente = c ? c->nombre : k ? k->nombre : nullptr;
      return true;
    }
    case 3:
    case 412: {
      const dxfCampo<dxfMuro>* c = dxfBuscaCampo<dxfMuro>(campos(), nombrePendiente);
      // A text group for a real field, or with nothing pending, is still taken and ignored; the
      // pending name is not cleared, so a repeated value group overwrites the same field.
      if (c && c->clase == dxfCampoTexto) dxfPonTexto(this->*c->texto, value.s, memHandler);
      return true;
    }
    case 45:
    case 50: {
      const dxfCampo<dxfMuro>* c = dxfBuscaCampo<dxfMuro>(campos(), nombrePendiente);
      float real;
      // The value is stored only if dxfRealCabe accepts it and gives the float; otherwise the
      // field keeps its earlier value.
      if (c && c->clase == dxfCampoReal && dxfRealCabe(value.f, c->nombre, real)) this->*c->real = real;
      return true;
    }
    case 6:
    case 414:
      // A new layer, whatever name is pending.
      capaActual += 1;
      // Example: 2 "Capa", 6 "X", 2 "Espesor", 40 0.2 adds a layer named X and then sets its
      // Espesor to 0.2.
      agregaCapa(value.s, memHandler);
      return true;
    case 4:
    case 413: {
      const dxfCampo<capa>* k = dxfBuscaCampo<capa>(camposCapa(), nombrePendiente);
      // Capa is skipped here because a layer's name comes only from group 6 or 414.
      if (actual && k && k->clase == dxfCampoTexto && k->texto != &capa::Capa)
        dxfPonTexto(actual->*k->texto, value.s, memHandler);
      return true;
    }
    case 40:
    case 140: {
      const dxfCampo<capa>* k = dxfBuscaCampo<capa>(camposCapa(), nombrePendiente);
      float real;
      if (actual && k && k->clase == dxfCampoReal && dxfRealCabe(value.f, k->nombre, real))
        actual->*k->real = real;
      return true;
    }
    default: return false;
  }
}

bool dxfMuro::shouldWriteRecord(int groupCode) const {
  // Exactly the codes takeRecord reads; write regenerates them from the fields, so kept copies
  // would appear twice. Codes takeRecord refuses stay kept and are written after.
  switch (groupCode) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 40:
    case 45:
    case 50:
    case 140:
    case 412:
    case 413:
    case 414: return false;
    default: return true;
  }
}

bool dxfMuro::write(dxfOutput& out) const {
  // Output uses only 1, 2, 3, 45, 4, 40 and 6, so values read through 412, 50, 413, 140 or 414 are
  // written back with 3, 45, 4, 40 and 6.
  dxfEscribeTexto(out, 1, getTypeName());
  for (const dxfCampo<dxfMuro>& c : campos()) {
    dxfEscribeTexto(out, 2, c.nombre);
    if (c.clase == dxfCampoTexto) dxfEscribeTexto(out, 3, this->*c.texto);
    else dxfEscribeReal(out, 45, this->*c.real);
  }
  for (int i = 0; i < capas.count(); ++i) {
    const capa& k = capas[i];
    for (const dxfCampo<capa>& c : camposCapa()) {
      dxfEscribeTexto(out, 2, c.nombre);
      // Each table entry is written for every layer in table order, so reading the output back
      // rebuilds the same layers.
      if (c.clase == dxfCampoReal) dxfEscribeReal(out, 40, k.*c.real);
      else dxfEscribeTexto(out, c.texto == &capa::Capa ? 6 : 4, k.*c.texto);
    }
  }
  // Kept records come last, after the regenerated fields.
  return dxfRecordHolder::write(out);
}

dxfXRecordData* dxfMuro::copy(dxfModel* model) const {
  dxfMemHandler* pool = model ? model->getMemHandler() : nullptr;
  auto* c = dxfNuevo<dxfMuro>(pool, pool);
  if (!c) return nullptr;
  // Wall fields are copied first, then each layer is filled into a local capa and appended by
  // value to the new object.
  dxfCopiaCampos<dxfMuro>(*this, *c, campos(), pool);
  for (int i = 0; i < capas.count(); ++i) {
    capa k;
    dxfCopiaCampos<capa>(capas[i], k, camposCapa(), pool);
    c->capas.append(k);
  }
  return c;
}

// ---------------------------------------------------------------- HUECO

std::span<const dxfCampo<dxfCamposHueco>> dxfCamposHueco::campos() {
  using Cs = dxfCamposHueco;
  // dxfMarca is a third entry kind beside dxfTexto and dxfReal, used here for Elad1 to Elad21.
  static constexpr dxfCampo<Cs> tabla[] = {
      dxfTexto("Nombre", &Cs::Nombre),
      dxfTexto("Carpinteria", &Cs::Carpinteria),
      dxfTexto("ColorCarpinteria", &Cs::ColorCarpinteria),
      dxfTexto("FamiliaCarpinteria", &Cs::FamiliaCarpinteria),
      dxfTexto("Cristal", &Cs::Cristal),
      dxfTexto("FamiliaCristal", &Cs::FamiliaCristal),
      dxfTexto("ColorCristal", &Cs::ColorCristal),
      dxfTexto("DarK", &Cs::DarK),
      dxfTexto("Identificador", &Cs::Identificador),
      dxfTexto("TipoTelaToldo", &Cs::TipoTelaToldo),
      dxfTexto("CTECristal", &Cs::CTECristal),
      dxfTexto("CTEMarco", &Cs::CTEMarco),
      dxfTexto("QueEs2", &Cs::QueEs2),
      dxfReal("Altura", &Cs::Altura),
      dxfReal("Anchura", &Cs::Anchura),
      dxfReal("K", &Cs::K),
      dxfReal("Nvi", &Cs::Nvi),
      dxfReal("FactorSolarCristal", &Cs::FactorSolarCristal),
      dxfReal("Espesor1", &Cs::Espesor1),
      dxfReal("EspesorCamara", &Cs::EspesorCamara),
      dxfReal("Espesor2", &Cs::Espesor2),
      dxfMarca("Elad1", &Cs::Elad1),
      dxfMarca("Elad2", &Cs::Elad2),
      dxfMarca("Elad3", &Cs::Elad3),
      dxfMarca("Elad4", &Cs::Elad4),
      dxfMarca("Elad5", &Cs::Elad5),
      dxfMarca("Elad6", &Cs::Elad6),
      dxfMarca("Elad7", &Cs::Elad7),
      dxfMarca("Elad8", &Cs::Elad8),
      dxfMarca("Elad9", &Cs::Elad9),
      dxfMarca("Elad10", &Cs::Elad10),
      dxfMarca("Elad11", &Cs::Elad11),
      dxfMarca("Elad12", &Cs::Elad12),
      dxfMarca("Elad13", &Cs::Elad13),
      dxfMarca("Elad14", &Cs::Elad14),
      dxfMarca("Elad15", &Cs::Elad15),
      dxfMarca("Elad16", &Cs::Elad16),
      dxfMarca("Elad17", &Cs::Elad17),
      dxfMarca("Elad18", &Cs::Elad18),
      dxfMarca("Elad19", &Cs::Elad19),
      dxfMarca("Elad20", &Cs::Elad20),
      dxfMarca("Elad21", &Cs::Elad21),
      dxfReal("A", &Cs::A),
      dxfReal("B", &Cs::B),
      dxfReal("C", &Cs::C),
      dxfReal("D", &Cs::D),
      dxfReal("E", &Cs::E),
      dxfReal("F", &Cs::F),
      dxfReal("G", &Cs::G),
      dxfReal("H", &Cs::H),
      dxfReal("I", &Cs::I),
      dxfReal("J", &Cs::J),
      dxfReal("Angulo", &Cs::Angulo),
      dxfReal("L", &Cs::L),
      dxfReal("RGAdicionales", &Cs::RGAdicionales),
      dxfReal("FSCTE", &Cs::FSCTE),
      dxfReal("Sci", &Cs::Sci),
      dxfReal("Sce", &Cs::Sce),
      dxfReal("GradoActElAd", &Cs::GradoActElAd),
      dxfReal("M", &Cs::M),
      dxfReal("N", &Cs::N),
      dxfReal("CoefAbsorcionCarp", &Cs::CoefAbsorcionCarp),
      dxfReal("KCristal", &Cs::KCristal),
      dxfReal("KCarp", &Cs::KCarp),
      dxfReal("LH", &Cs::LH),
      dxfReal("LV", &Cs::LV),
      dxfReal("alfaA", &Cs::alfaA),
      dxfReal("alfaB", &Cs::alfaB),
      dxfReal("YZ", &Cs::YZ),
      dxfReal("XZ", &Cs::XZ),
      dxfReal("Permeabilidad", &Cs::Permeabilidad),
      dxfReal("TantoporcienCristal", &Cs::TantoporcienCristal),
  };
  return tabla;
}
// Explicitly instantiates dxfXRecordCampos for dxfHueco, so its members are compiled in this file
// from the included .inl.
template class dxfXRecordCampos<dxfHueco, dxfCamposHueco>;
