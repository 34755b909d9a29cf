#include "XML_PROYECTO.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_set>

#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "os/equipo.h"
#include "XML_FABRICA.h"

namespace {

// Whether some reference of the element whose id its id takes points at an element of the
// tag (a sibling's text stands for it: then the sibling's own references count).
bool RefiereAEtiqueta(const XML_BASE& e, std::string_view etiqueta, bool como_hermano) {
  const TEXTO_COMUN* hermano = e.clave_hermano();
  bool refiere = false;
  e.cada_variable([&](const VISTA_VBLE& v) {
    const XML_BASE* r = refiere ? nullptr : v.referencia();
    if (!r) return;
    if (hermano && v.name() == *hermano) {
      if (!como_hermano && r->tipo != etiqueta && r != &e) refiere = RefiereAEtiqueta(*r, etiqueta, true);
      return;
    }
    refiere = r->tipo == etiqueta;
  });
  return refiere;
}

// The ids of the elements of one tag (all of them that tag) made again on several threads
// when there are many, each thread putting in the ids of its share; `cambiado` when some
// id changed. An element's id is made of its own values and of the ids of the elements it
// refers to, which stay while the ids of its tag are made, unless it refers to an element
// of its own tag: then its id depends on the order they are made in, and this gives up
// (false) before any id changes, for the caller to make them one after another.
bool IdsEnParalelo(const std::vector<XML_BASE*>& lista, std::string_view etiqueta, bool& cambiado) {
  const size_t maximo =
      std::min(XML_PROYECTO::HilosDePasada(), lista.size() / XML_PROYECTO::ElementosPorHilo());
  if (maximo < 2) return false;
  std::vector<std::string> ids(lista.size());
  std::atomic<bool> abandonar{false}, alguno{false};
  // No id changes until every thread has made its share.
  std::optional<std::barrier<>> hechos;
  plataforma::Reparte(
      maximo, [&](size_t n) { hechos.emplace(static_cast<std::ptrdiff_t>(n)); },
      [&](size_t h, size_t n) {
        if (n < 2) {
          abandonar = true;  // no other thread: the caller makes them in turn
          return;
        }
        const auto [desde, hasta] = plataforma::TramoDe(lista.size(), h, n);
        try {
          // Each thread keeps its own walls' parts (see PASADA_IDS_CON_HERMANO).
          const PASADA_IDS_CON_HERMANO pasada(etiqueta);
          for (size_t k = desde; k < hasta && !abandonar.load(std::memory_order_relaxed); ++k) {
            if (RefiereAEtiqueta(*lista[k], etiqueta, false)) abandonar = true;
            else ids[k] = lista[k]->calcular_hash();
          }
        } catch (...) {
          abandonar = true;
        }
        hechos->arrive_and_wait();
        if (abandonar) return;
        bool cambio = false;
        for (size_t k = desde; k < hasta; ++k) {
          if (ids[k] == lista[k]->hash) continue;
          lista[k]->hash.swap(ids[k]);
          cambio = true;
        }
        if (cambio) alguno = true;
      });
  if (abandonar) return false;
  if (alguno) cambiado = true;
  return true;
}

}  // namespace

XML_PROYECTO::XML_PROYECTO() {
  tipo = ETIQUETA_PROYECTO;
  agregar_variable(new XML_VBLE("ctehexml_file", &ctehexml_file, "XML_STRING", VBLE_EDITABLE));
  agregar_variable(new XML_VBLE("sismoxml_file", &sismoxml_file, "XML_STRING", VBLE_EDITABLE));
  agregar_variable(new XML_VBLE("TO_HULC", &TO_HULC, "XML_BOOL", VBLE_EDITABLE));
  cargar_listas_opciones();
}

XML_PROYECTO::XML_PROYECTO(const std::string& nombre) : XML_PROYECTO() { name = nombre; }

XML_BASE* XML_PROYECTO::clonar() const {
  XML_PROYECTO* copia = new XML_PROYECTO();
  copiar_variables(copia);
  return copia;
}

XML_BASE* XML_PROYECTO::buscar_por_nombre(const std::string& nombre) const {
  if (nombre.empty() || nombre == " ") return nullptr;
  for (XML_BASE* o : objetos)
    if (o->name == nombre) return o;
  return nullptr;
}

void XML_PROYECTO::actualizar_todo() {
  // Each thread takes a share of the registry, in order. It first notes which of its
  // elements are updated as a whole and whether any would change another; then one thread
  // does, in registry order, what changes other elements and those updated as a whole
  // (all of it when some element changes another: each in turn, as one after another
  // would), while the others wait; then each updates its share's elements by parts.
  const size_t n = objetos.size();
  const size_t maximo = std::min(HilosDePasada(), n / ElementosPorHilo());
  if (maximo < 2) {
    for (XML_BASE* o : objetos) o->actualizar();
    return;
  }
  struct Parte {
    std::vector<XML_BASE*> enteros;  // updated as a whole, in registry order
    bool ajeno = false;              // some element would change another
  };
  std::vector<Parte> partes;
  std::atomic<bool> fallo{false};  // something threw
  std::exception_ptr error;
  std::mutex guarda_error;
  auto anota = [&](std::exception_ptr e) {
    const std::lock_guard<std::mutex> cerrojo(guarda_error);
    if (!error) error = std::move(e);
    fallo = true;
  };
  auto en_turno = [&]() noexcept {
    if (fallo) return;
    try {
      if (std::any_of(partes.begin(), partes.end(), [](const Parte& p) { return p.ajeno; })) {
        for (XML_BASE* o : objetos) {
          if (o->actualizar_por_partes()) o->actualizar_ajeno();
          else o->actualizar();
        }
      } else {
        for (const Parte& p : partes)
          for (XML_BASE* o : p.enteros) o->actualizar();
      }
    } catch (...) {
      anota(std::current_exception());
    }
  };
  std::optional<std::barrier<decltype(en_turno)>> en_orden;
  plataforma::Reparte(
      maximo,
      [&](size_t hilos) {
        partes.resize(hilos);
        en_orden.emplace(static_cast<std::ptrdiff_t>(hilos), en_turno);
      },
      [&](size_t h, size_t hilos) {
        if (hilos < 2) {
          for (XML_BASE* o : objetos) o->actualizar();
          return;
        }
        const auto [desde, hasta] = plataforma::TramoDe(n, h, hilos);
        Parte& p = partes[h];
        try {
          for (size_t k = desde; k < hasta; ++k) {
            const XML_BASE* o = objetos[k];
            if (!o->actualizar_por_partes()) p.enteros.push_back(objetos[k]);
            else if (!p.ajeno && o->actualizar_ajeno_pendiente()) p.ajeno = true;
          }
        } catch (...) {
          anota(std::current_exception());
        }
        en_orden->arrive_and_wait();
        if (fallo) return;
        try {
          for (size_t k = desde; k < hasta; ++k)
            if (objetos[k]->actualizar_por_partes()) objetos[k]->actualizar_propio();
        } catch (...) {
          anota(std::current_exception());
        }
      });
  if (error) std::rethrow_exception(error);
}

void XML_PROYECTO::recalcular_hashes() { recalcular_ids(); }

namespace {
std::atomic<size_t> hilos_de_pasada{8}, elementos_por_hilo{4096};
}  // namespace

size_t XML_PROYECTO::HilosDePasada() { return hilos_de_pasada.load(std::memory_order_relaxed); }

size_t XML_PROYECTO::ElementosPorHilo() { return elementos_por_hilo.load(std::memory_order_relaxed); }

void XML_PROYECTO::HilosDePasada(size_t n, size_t por_hilo) {
  hilos_de_pasada = std::max<size_t>(1, n);
  elementos_por_hilo = std::max<size_t>(1, por_hilo);
}

bool XML_PROYECTO::recalcular_ids() {
  // One bucket per tag of the table, each in registry order; tags outside the table
  // keep their ids.
  std::vector<std::vector<XML_BASE*>> por_etiqueta(NUM_ETIQUETAS_XML);
  // Elements of one tag mostly follow each other: the previous one's tag is tried first.
  const std::string* anterior = nullptr;
  int i = -1;
  for (XML_BASE* o : objetos) {
    if (!anterior || o->tipo != *anterior) i = IndiceEtiqueta(o->tipo);
    anterior = &o->tipo;
    if (i >= 0) por_etiqueta[static_cast<size_t>(i)].push_back(o);
  }
  // The id index is rebuilt only when some id changed (a file as this program writes it
  // keeps every id).
  bool cambiado = false;
  for (size_t i = 0; i < por_etiqueta.size(); ++i) {
    if (por_etiqueta[i].empty() || IdsEnParalelo(por_etiqueta[i], ETIQUETAS_XML[i], cambiado)) continue;
    // Only the ids of this tag change while its elements are gone through.
    const PASADA_IDS_CON_HERMANO pasada(ETIQUETAS_XML[i]);
    for (XML_BASE* o : por_etiqueta[i]) {
      std::string id = o->calcular_hash();
      if (id == o->hash) continue;
      o->hash = std::move(id);
      cambiado = true;
    }
  }
  if (cambiado) reindexar();
  return cambiado;
}

void XML_PROYECTO::recalcular_hashes_unicos() {
  // A rename changes the ids of the elements that refer to the renamed one, which may
  // clash again: a few rounds at most, as each one settles at least one element.
  for (size_t ronda = 0; ronda <= objetos.size(); ++ronda) {
    // Every id held once (the id index, up to date, has an entry per element): nothing
    // to rename.
    if (!recalcular_ids()) reindexar();
    if (ids_distintos() == objetos.size()) return;
    std::vector<std::vector<XML_BASE*>> por_etiqueta(NUM_ETIQUETAS_XML);
    std::unordered_set<std::string> todos, vistos;
    todos.reserve(objetos.size());
    for (XML_BASE* o : objetos) {
      const int i = IndiceEtiqueta(o->tipo);
      if (i >= 0) por_etiqueta[static_cast<size_t>(i)].push_back(o);
      todos.insert(o->hash);
    }
    vistos.reserve(objetos.size());
    for (XML_BASE* o : objetos)
      if (IndiceEtiqueta(o->tipo) < 0) vistos.insert(o->hash);
    // The first holder of an id keeps it; a later one takes a name whose id nobody has.
    bool renombrado = false;
    for (const auto& lista : por_etiqueta)
      for (XML_BASE* o : lista) {
        if (vistos.insert(o->hash).second) continue;
        renombrar_hasta_libre(o, [&todos](const std::string& id) { return todos.count(id) > 0; });
        todos.insert(o->hash);
        vistos.insert(o->hash);
        renombrado = true;
      }
    if (!renombrado) return;
  }
}

XML_BASE* XML_PROYECTO::crear_objeto(const std::string& t, const std::string& s, bool con_id,
                                     bool con_nombre) const {
  // The variables of a tag's class go into one block once a first element of it has
  // shown how many its constructor makes, all of them its own (0: not known yet; -1:
  // not for a block).
  thread_local std::array<long, NUM_ETIQUETAS_XML> plazas{};
  // While a file is read, a tag whose class allows it makes its elements with their
  // variables left to a description of the class, taken from the first element made
  // (null: not taken yet), unless the class does not allow it.
  thread_local std::array<const DISENO_CLASE*, NUM_ETIQUETAS_XML> disenos{};
  thread_local std::array<bool, NUM_ETIQUETAS_XML> sin_diseno{};
  // A reader makes the elements of one tag one after another.
  thread_local std::string ultima_etiqueta;
  thread_local int ultimo_indice = -1;
  if (t != ultima_etiqueta || ultimo_indice < 0) {
    ultimo_indice = IndiceEtiqueta(t);
    ultima_etiqueta = t;
  }
  const int i = ultimo_indice;
  const auto k = static_cast<size_t>(i);
  const bool diferir = i >= 0 && !sin_diseno[k] && DISENO_CLASE::EnLectura();
  const long p = i >= 0 ? plazas[k] : -1;
  XML_BASE* o = nullptr;
  if (diferir && disenos[k]) {
    // The tag's maker, found once.
    thread_local std::array<CreadorElemento, NUM_ETIQUETAS_XML> creadores{};
    if (!creadores[k]) creadores[k] = creador_de(t);
    DISENO_CLASE::DiferirSiguiente(true);
    o = creadores[k] ? creadores[k]() : nullptr;
    DISENO_CLASE::DiferirSiguiente(false);
    if (o && !disenos[k]->adoptar(o)) {
      // Not the class the description was taken from: made again with its variables.
      delete o;
      o = nullptr;
      sin_diseno[k] = true;
    }
  }
  if (!o) {
    BLOQUE_VARIABLES bloque(p > 0 ? static_cast<size_t>(p) : 0);
    o = crear_por_etiqueta(t);
    if (o && i >= 0) {
      long& plazas_tag = plazas[static_cast<size_t>(i)];
      if (p == 0)
        plazas_tag = bloque.hechas() == o->variables.size() && !o->variables.empty()
                         ? static_cast<long>(o->variables.size())
                         : -1;
      else if (p > 0 && !bloque.entregar(o)) plazas_tag = -1;
    }
    if (o && diferir && !disenos[k]) {
      disenos[k] = DISENO_CLASE::Capturar(*o);
      sin_diseno[k] = !disenos[k];
    }
  }
  if (!o) {
    o = new XML_BASE();
    o->tipo = t;
  }
  if (con_nombre) o->name = "Nuevo " + o->tipo;
  o->subtipo = s;
  if (con_id) o->actualizar_hash();
  return o;
}

void XML_PROYECTO::nombres_unicos() {
  for (const char* t : {"CERRAMIENTO", "HUECO"}) {
    std::vector<XML_BASE*> lista;
    objetos_de_tipo(t, lista);
    // Positions of the elements under each current name.
    std::map<std::string, std::set<size_t>> por_nombre;
    for (size_t i = 0; i < lista.size(); ++i) por_nombre[lista[i]->name].insert(i);
    for (size_t i = 0; i < lista.size(); ++i) {
      const std::string nombre = lista[i]->name;
      std::set<size_t>& mismos = por_nombre[nombre];
      std::vector<size_t> despues(mismos.upper_bound(i), mismos.end());
      int k = 0;
      for (size_t j : despues) {
        mismos.erase(j);
        lista[j]->name = nombre + "_" + FormateaEntero(k++);
        por_nombre[lista[j]->name].insert(j);
      }
    }
  }
}
