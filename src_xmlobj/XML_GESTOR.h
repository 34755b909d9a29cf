// The registry of elements: one flat list, in registration order, of the elements of a
// project or of the catalogue, with lookups by id, name, tag and subtag.
//
// Ownership: an element belongs to the registry that first registered it while no other
// registry held it. The same element may be registered in further registries (the
// catalogue and the project share compositions, materials and schedules); those hold
// it without owning it, so removing it from them or destroying them never deletes it.
// When the owner destroys itself, or hands the element back with quitar_objeto, while
// another registry still holds it, that registry becomes the owner.
//
// Lookups by id go through an index that keeps registry order. An element's id may be
// changed by code outside the registry (actualizar_hash after an edit): the index
// checks every answer against the element's current id and rebuilds itself when it
// finds it out of date, so lookups always see the current ids.
//
// Lookups of children (the elements that point at a given one) go through a second
// index: target -> the elements whose reference variables point at it, in registry
// order. It follows elements as they are added, and is rebuilt, on the next lookup,
// after a removal or after any reference variable has been written (re-parenting
// through a variable: the grid, a copy, a read). Code that writes a reference member directly,
// not through its variable, after the element was registered calls reindexar_hijos.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "XML_BASE.h"

class XML2OBJ;

// Id -> the elements registered under it, in registry order. Open addressing over a
// dense table of small places (a part of each id's hash and where its entry is): an id is
// found looking at little memory, and the entries lie one after another as they came.
// With a std::unordered_map of the ids in its place (and no hints, traer) the read of
// bench_lectura's 200-storey building (11.1 MB) on one core takes 109 ms instead of 57
// (lectura_modelo).
class INDICE_IDS {
 public:
  using Lista = LISTA_CORTA<XML_BASE>;

  // The elements under the id, or null when none.
  Lista* buscar(std::string_view id);
  // The same with the id's Hash already computed.
  Lista* buscar(std::string_view id, size_t hash);
  // The entry of the id, made (empty) when it had none; the caller puts an element in a
  // new one at once (before any other call).
  Lista& entrada(std::string_view id);
  // The same with the id's Hash already computed.
  Lista& entrada(std::string_view id, size_t hash);
  // Takes the element out of the id's list (the entry goes with its last element);
  // false when it is not there.
  bool quitar(std::string_view id, const XML_BASE* objeto);
  void clear();
  // Room for n ids without growing.
  void reserve(size_t n);
  // Hints for a walk that knows the ids it will look up or add a few steps ahead, so that
  // it does not wait for memory at each: with the id's hash (Hash), each stage asks memory
  // for what the next one reads. Stage 0: the place the id falls on; 1: the entry that
  // place points at; 2: the first element of the id's list.
  static size_t Hash(std::string_view id);
  void traer(size_t hash, int etapa) const;
  size_t size() const { return entradas_.size(); }
  // Calls f on each element of every list of more than one element, list by list.
  template <class F>
  void cada_repetido(F f) const {
    for (const Entrada& e : entradas_)
      if (e.lista.varios()) e.lista.cada(f);
  }

 private:
  struct Entrada {
    std::string id;
    Lista lista;
    size_t hash;
  };
  // 0: free; otherwise the hash's high half and the entry's position plus one.
  std::vector<uint64_t> casillas_;  // a power of two of them, or none
  std::vector<Entrada> entradas_;

  static uint64_t Casilla(size_t hash, size_t posicion) {
    return (static_cast<uint64_t>(hash) >> 32 << 32) | (posicion + 1);
  }
  // The place holding the id's entry, or the free one it would take.
  size_t posicion(std::string_view id, size_t h) const;
  // The place pointing at entry e.
  size_t casilla_de(size_t e) const;
  void crecer(size_t minimo);
};

class XML_GESTOR : public XML_BASE {
 public:
  // The registered elements in registry order (read-only; use agregar_objeto and
  // quitar_objeto to change the list).
  const std::vector<XML_BASE*>& objetos = objetos_;

  XML_GESTOR();
  ~XML_GESTOR() override;

  // Registers the element. When its id is already registered: false (the element is
  // not changed and stays the caller's) unless `renombrar`, in which case "_n" is
  // appended to its name (n = 1, 2, ..., each replacing the previous suffix) and its
  // id recomputed until the id is free. Null, the registry itself and an element
  // already in this registry are refused.
  bool agregar_objeto(XML_BASE* objeto, bool renombrar);
  // A new element no registry holds yet: registered as agregar_objeto does and returned,
  // or freed (null) when refused.
  template <class T>
  T* agregar_nuevo(std::unique_ptr<T> objeto, bool renombrar) {
    if (!objeto || !agregar_objeto(objeto.get(), renombrar)) return nullptr;
    return objeto.release();
  }
  // agregar_objeto, then, when the element was added, the same for every element its
  // reference variables point at (in variable order, depth first, without renaming).
  void agregar_objeto_y_referencias(XML_BASE* objeto, bool renombrar);
  // The renaming of agregar_objeto: "_1" appended to the name, then "_2", "_3"… in its
  // place, the id recomputed each time, until `ocupado` does not know the id.
  // `desde` is the first n to try (the ones before are known to be taken); `calculo`, how
  // each id is made.
  static int renombrar_hasta_libre(XML_BASE* objeto, const std::function<bool(const std::string&)>& ocupado,
                                   int desde = 1, XML_CALCULO calculo = XML_CALCULO::RAPIDO);
  // Takes the element (this very pointer) out of the list without destroying it, whatever
  // its id (an empty or blank id included); false when it is not registered here, even
  // while another element of the same id is. The caller owns it again unless another
  // registry still holds it (see above).
  bool quitar_objeto(XML_BASE* objeto);
  // Whether this registry owns the element (false when it is not registered here).
  bool posee(const XML_BASE* objeto) const;
  // Destroys every element this registry owns and releases the others.
  void vaciar();
  // Releases every element and destroys none: a registry that only borrowed them (a copy
  // of some elements made to be written) hands them all back at once.
  void soltar_prestados();

  // While one lives, the caller changes no id of an element registered here but through
  // the registry itself (as a reader, or a copy that only gathers elements): a lookup the
  // id index misses is then trusted, with no pass over every element. The index is
  // brought up to date when it starts.
  class IDS_FIJOS {
   public:
    explicit IDS_FIJOS(XML_GESTOR& registro) : registro_(registro), antes_(registro.indice_fiable_) {
      registro.reindexar();
      registro.indice_fiable_ = true;
    }
    ~IDS_FIJOS() { registro_.indice_fiable_ = antes_; }
    IDS_FIJOS(const IDS_FIJOS&) = delete;
    IDS_FIJOS& operator=(const IDS_FIJOS&) = delete;

   private:
    XML_GESTOR& registro_;
    bool antes_;
  };

  // Number of reference variables, over all registered elements, pointing at it.
  int contar_referencias(const XML_BASE* objeto) const;
  // The same for each of `destinos` (and nothing else), in one pass over the elements.
  using CUENTA_REFERENCIAS = std::unordered_map<const XML_BASE*, int>;
  CUENTA_REFERENCIAS contar_referencias(const std::vector<XML_BASE*>& destinos) const;
  // Adds `cuanto` to the count of each element of `cuentas` that `objeto` refers to (-1
  // gives back the references of an element taken out).
  static void sumar_referencias(const XML_BASE* objeto, int cuanto, CUENTA_REFERENCIAS& cuentas);

  // First registered element (registry order) with that id; "" and " " find nothing.
  XML_BASE* buscar_por_hash(const std::string& id) const;
  XML_BASE* buscar_por_hash(std::string_view id) const;
  XML_BASE* buscar_por_hash(const char* id) const { return buscar_por_hash(std::string_view(id ? id : "")); }
  // A hint that the id will soon be looked up or registered (INDICE_IDS::traer).
  void traer_id(size_t hash, int etapa) const { indice_.traer(hash, etapa); }
  // Every registered element of the tag (the list is cleared first).
  void objetos_de_tipo(const std::string& tipo, std::vector<XML_BASE*>& lista) const;
  void objetos_de_tipo_y_subtipo(const std::string& tipo, const std::string& subtipo,
                                 std::vector<XML_BASE*>& lista) const;
  // The n-th registered element of the tag (from 0), or null.
  XML_BASE* objeto_de_tipo(const std::string& tipo, int n) const;
  // Children, in registry order: the elements of the tag whose variable `clave` (found
  // as buscar_variable finds it) is a reference to `padre`. A null parent has none.
  void hijos_de(const XML_BASE* padre, const std::string& tipo, const std::string& clave,
                std::vector<XML_BASE*>& lista) const;
  // Count of elements added and removed so far (a list built from the registry holds
  // while it stays).
  uint64_t cambios() const { return cambios_; }
  // Drops the children index; the next lookup builds it again from the variables.
  void reindexar_hijos() const;

 protected:
  // Rebuilds the id index from the current ids (after ids were recomputed).
  void reindexar() const;
  // Ids in the id index: how many distinct ids the elements hold, while it is up to date.
  size_t ids_distintos() const { return indice_.size(); }
  // Calls f on each element indexed under an id that more than one holds (an element
  // registered twice counts twice), as the index has them.
  template <class F>
  void cada_id_repetido(F f) const {
    indice_.cada_repetido(f);
  }
  // Whether the index has the id (as it was when each element was indexed).
  bool id_indexado(std::string_view id) const { return indice_.buscar(id) != nullptr; }

 private:
  friend class XML2OBJ;

  std::vector<XML_BASE*> objetos_;
  uint64_t cambios_ = 0;

  // Id index: id at indexing time -> elements in registry order.
  mutable INDICE_IDS indice_;
  // While a file is read nothing outside the reader changes registered ids, so a miss
  // in the index is trusted (no check against the list).
  bool indice_fiable_ = false;

  // Children index: target -> elements pointing at it (each once), registry order.
  // It reflects the reference variables as they were at `generacion_hijos_`; any other
  // count means it must be built again before use.
  mutable std::unordered_map<const XML_BASE*, std::vector<XML_BASE*>> hijos_;
  mutable uint64_t generacion_hijos_ = UINT64_MAX;
  // Renaming of clashing ids while a file is read: the last suffix given for an id and
  // name, so that many copies of one element do not each try every suffix from "_1"
  // again. Forgotten when a read starts and when an element leaves (a suffix may have
  // become free).
  std::unordered_map<std::string, int> ultimo_sufijo_;

  // Room in the indexes for `n` more elements (a read that knows how many come).
  void reservar(size_t n);
  // Registers an element known to be new here whose id is free.
  void anotar(XML_BASE* objeto);
  // While a file is read (the id index exact): registers an element new here when its id
  // is free and not blank, in one look at the index; false (nothing done) otherwise.
  bool anotar_si_libre(XML_BASE* objeto);
  // What registering an element indexed already adds: the list, the count of changes, the
  // children index and the element's own list of registries.
  void sumar(XML_BASE* objeto);
  void indexar(XML_BASE* objeto) const;
  void indexar_hijos(XML_BASE* objeto) const;
  bool hijos_al_dia() const;
  // Builds the children index again when it does not reflect the variables.
  void asegurar_hijos() const;
  void desindexar(const XML_BASE* objeto) const;
  XML_BASE* buscar_en_lista(std::string_view id) const;
  void soltar_todos();
  // Empties the element list and every index, handing back the elements that were in it
  // (still listing this registry among theirs).
  std::vector<XML_BASE*> desregistrar_todos();
};
