// Numbered reference variables: a list of elements travels in the project file as the
// attributes <prefix>0, <prefix>1, ..., each holding an element's id. After a read they
// are reference variables bound to the entries of a LISTA_REFERENCIAS of the element.
//
// These helpers resolve them after a read (ids arrive as text variables, since the
// class does not declare them), keep them in step with a list changed in memory, and
// bind them to the list of a copy.
#pragma once

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "XML_BASE.h"
#include "XML_GESTOR.h"

// Whether `clave` is `prefijo` followed by one or more digits.
inline bool EsClaveNumerada(const std::string& clave, const std::string& prefijo) {
  if (clave.size() <= prefijo.size() || clave.compare(0, prefijo.size(), prefijo) != 0) return false;
  for (size_t i = prefijo.size(); i < clave.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(clave[i]))) return false;
  return true;
}

// The walk after a read: every variable of type code "XML_STRING" whose key passes
// `toma` and whose text is the id of a registered element is offered to `enlaza`
// (key, element), which appends the reference that replaces it and returns true, or
// returns false to leave it (an element of the wrong class). A taken variable is
// removed; the others stay and are written back as read. What `enlaza` appends is a
// reference, so the walk passes over it; the caller then settles the keys of what was
// appended (NumeraReferencias).
template <class Toma, class Enlaza>
void EnlazaTextosLeidos(XML_BASE* e, XML_GESTOR* registro, Toma toma, Enlaza enlaza) {
  if (!registro) return;
  size_t i = 0;
  while (i < e->variables.size()) {
    XML_VBLE* v = e->variables[i];
    if (v->tipo == "XML_STRING" && toma(v->name)) {
      XML_BASE* destino = registro->buscar_por_hash(v->valor_a_texto());
      if (destino && enlaza(v->name, destino)) {
        e->quitar_variable(i);
        continue;
      }
    }
    ++i;
  }
}

// Whether `v` is one of the numbered references of `prefijo`.
inline bool EsReferenciaNumerada(const XML_VBLE* v, const std::string& prefijo) {
  return v->es_referencia() && EsClaveNumerada(v->name, prefijo);
}

// The keys of `cuantas` numbered references: `prefijo` followed by 0, 1, 2, ..., passing
// over every number whose key another variable of the element holds (an id read from
// a file that named no element keeps its key), so that no key is written twice.
inline std::vector<std::string> ClavesNumeradas(const XML_BASE* e, const std::string& prefijo,
                                                size_t cuantas) {
  std::set<std::string> ocupadas;
  for (const XML_VBLE* v : e->variables)
    if (!EsReferenciaNumerada(v, prefijo) && EsClaveNumerada(v->name, prefijo)) ocupadas.insert(v->name);
  std::vector<std::string> claves;
  for (size_t k = 0; claves.size() < cuantas; ++k)
    if (std::string c = prefijo + std::to_string(k); !ocupadas.count(c)) claves.push_back(std::move(c));
  return claves;
}

// Gives the numbered references of `prefijo`, in list order, the keys of
// ClavesNumeradas (after a read: renumbered from 0 whatever the file's numbers were).
inline void NumeraReferencias(XML_BASE* e, const std::string& prefijo) {
  size_t cuantas = 0;
  for (const XML_VBLE* v : e->variables) cuantas += EsReferenciaNumerada(v, prefijo);
  const std::vector<std::string> claves = ClavesNumeradas(e, prefijo, cuantas);
  size_t n = 0;
  for (XML_VBLE* v : e->variables) {
    if (!EsReferenciaNumerada(v, prefijo)) continue;
    v->name = claves[n++];
    v->etiquetas.cambia(0, v->name);
  }
}

// Appends `objeto` to `lista` and a reference variable bound to the new entry (its key
// is settled by NumeraReferencias once the walk is over).
template <class T>
void AgregaNumerada(XML_BASE* e, LISTA_REFERENCIAS<T>& lista, T* objeto, const std::string& prefijo,
                    const std::string& tipo, int flags) {
  lista.push_back(objeto);
  const size_t n = lista.size() - 1;
  e->agregar_variable(new XML_VBLE(prefijo + std::to_string(n), lista.ranura(n), tipo, flags));
}

// Whether the numbered references of `prefijo` are, in list order, bound to the
// entries of `lista`, one per entry, under the keys of ClavesNumeradas.
template <class T>
bool NumeradasReflejan(const XML_BASE* e, const std::string& prefijo, LISTA_REFERENCIAS<T>& lista) {
  const std::vector<std::string> claves = ClavesNumeradas(e, prefijo, lista.size());
  size_t n = 0;
  for (const XML_VBLE* v : e->variables) {
    if (!EsReferenciaNumerada(v, prefijo)) continue;
    if (n >= lista.size() || v->name != claves[n] || v->valor() != lista.ranura(n)) return false;
    ++n;
  }
  return n == lista.size();
}

// Removes the numbered references of `prefijo`; text variables stay.
inline void QuitaReferenciasNumeradas(XML_BASE* e, const std::string& prefijo) {
  for (size_t i = e->variables.size(); i > 0; --i)
    if (EsReferenciaNumerada(e->variables[i - 1], prefijo)) e->quitar_variable(i - 1);
}

// Before writing: when the numbered references no longer mirror `lista` (entries
// appended or removed in memory), they are rebuilt at the end of the variable list.
// A list that came from a file already matches, and nothing changes.
template <class T>
void VuelcaNumeradas(XML_BASE* e, const std::string& prefijo, LISTA_REFERENCIAS<T>& lista,
                     const std::string& tipo, int flags) {
  if (NumeradasReflejan(e, prefijo, lista)) return;
  QuitaReferenciasNumeradas(e, prefijo);
  const std::vector<std::string> claves = ClavesNumeradas(e, prefijo, lista.size());
  for (size_t n = 0; n < lista.size(); ++n)
    e->agregar_variable(new XML_VBLE(claves[n], lista.ranura(n), tipo, flags));
}

// A reference variable with the key, type code, flags, labels and option list of `v`,
// bound to `ranura`, which receives v's target (when it is a T); `v` is deleted.
template <class T>
XML_VBLE* RehaceReferencia(XML_VBLE* v, T** ranura) {
  *ranura = dynamic_cast<T*>(v->referencia());
  auto* nueva = new XML_VBLE(v->name, ranura, v->tipo, v->flags);
  nueva->etiquetas = v->etiquetas;
  nueva->opciones = v->opciones;
  delete v;
  return nueva;
}

// In a copy made by copiar_variables, whose reference variables hold their targets in
// storage of their own: each one keyed `prefijo` + digits is replaced, where it stands,
// by one bound to a new entry of `lista` that holds the same target. The copy keeps
// the original's variable order, and so its id.
template <class T>
void ReenlazaNumeradas(XML_BASE* e, const std::string& prefijo, LISTA_REFERENCIAS<T>& lista) {
  for (XML_VBLE*& v : e->variables) {
    if (!EsReferenciaNumerada(v, prefijo)) continue;
    lista.push_back(nullptr);
    v = RehaceReferencia(v, lista.ranura(lista.size() - 1));
  }
}
