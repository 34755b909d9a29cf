#include "XML_GESTOR.h"

#include <algorithm>
#include <utility>

#include "Utiles.h"

namespace {

// Which registries hold each registered element, in the order they registered it; the
// first one owns it. Only registered elements have an entry. The project model runs on
// one thread, like everything that uses it.
std::unordered_map<const XML_BASE*, std::vector<XML_GESTOR*>>& Poseedores() {
  // Never destroyed, so that a registry destroyed at exit still finds it.
  static auto* poseedores = new std::unordered_map<const XML_BASE*, std::vector<XML_GESTOR*>>;
  return *poseedores;
}

bool IdVacio(const std::string& id) { return id.empty() || id == " "; }

// Cuts the name just before its last '_' (the '_' and what follows go).
void QuitaSufijo(std::string& nombre) {
  const size_t p = nombre.rfind('_');
  if (p != std::string::npos) nombre.erase(p);
}

}  // namespace

XML_GESTOR::XML_GESTOR() = default;

XML_GESTOR::~XML_GESTOR() { soltar_todos(); }

void XML_GESTOR::vaciar() { soltar_todos(); }

// Releases every element, in registry order: an element only this registry holds is
// destroyed; one that another registry also holds stays with that registry.
void XML_GESTOR::soltar_todos() {
  std::vector<XML_BASE*> lista;
  lista.swap(objetos_);
  indice_.clear();
  indexado_.clear();
  auto& poseedores = Poseedores();
  for (XML_BASE* o : lista) {
    auto it = poseedores.find(o);
    if (it == poseedores.end()) continue;  // cannot happen: every registered element has one
    std::vector<XML_GESTOR*>& quien = it->second;
    const bool propio = !quien.empty() && quien.front() == this;
    quien.erase(std::remove(quien.begin(), quien.end(), this), quien.end());
    if (!quien.empty()) continue;
    poseedores.erase(it);
    if (propio) delete o;
  }
}

bool XML_GESTOR::posee(const XML_BASE* objeto) const {
  const auto& poseedores = Poseedores();
  const auto it = poseedores.find(objeto);
  return it != poseedores.end() && !it->second.empty() && it->second.front() == this;
}

// ---- id index ----------------------------------------------------------------------

void XML_GESTOR::indexar(XML_BASE* objeto) const {
  indexado_[objeto] = objeto->hash;
  indice_[objeto->hash].push_back(objeto);
}

void XML_GESTOR::desindexar(const XML_BASE* objeto) const {
  const auto it = indexado_.find(objeto);
  if (it == indexado_.end()) return;
  const auto entrada = indice_.find(it->second);
  if (entrada != indice_.end()) {
    std::vector<XML_BASE*>& v = entrada->second;
    v.erase(std::remove(v.begin(), v.end(), objeto), v.end());
    if (v.empty()) indice_.erase(entrada);
  }
  indexado_.erase(it);
}

void XML_GESTOR::reindexar() const {
  indice_.clear();
  indexado_.clear();
  for (XML_BASE* o : objetos_) indexar(o);
}

XML_BASE* XML_GESTOR::buscar_en_lista(const std::string& id) const {
  for (XML_BASE* o : objetos_)
    if (o->hash == id) return o;
  return nullptr;
}

XML_BASE* XML_GESTOR::buscar_por_hash(const std::string& id) const {
  if (IdVacio(id)) return nullptr;
  const auto it = indice_.find(id);
  if (it != indice_.end()) {
    bool al_dia = true;
    XML_BASE* hallado = nullptr;
    for (XML_BASE* o : it->second) {
      if (o->hash != id) {
        al_dia = false;
      } else if (!hallado) {
        hallado = o;
      }
    }
    if (hallado && al_dia) return hallado;
    // Some element indexed under this id has changed its id since: bring the index
    // up to date and answer from the list, which decides the order.
    reindexar();
    if (hallado) return buscar_en_lista(id);
  }
  if (indice_fiable_) return nullptr;
  // Not in the index: an element may have taken this id since it was indexed.
  XML_BASE* o = buscar_en_lista(id);
  if (o) reindexar();
  return o;
}

// ---- registering -------------------------------------------------------------------

bool XML_GESTOR::agregar_objeto(XML_BASE* objeto, bool renombrar) {
  if (!objeto || objeto == this || indexado_.count(objeto)) return false;
  if (buscar_por_hash(objeto->hash)) {
    if (!renombrar) return false;
    renombrar_hasta_libre(objeto, [this](const std::string& id) { return buscar_por_hash(id) != nullptr; });
  }
  objetos_.push_back(objeto);
  indexar(objeto);
  Poseedores()[objeto].push_back(this);
  return true;
}

void XML_GESTOR::renombrar_hasta_libre(XML_BASE* objeto,
                                       const std::function<bool(const std::string&)>& ocupado) {
  for (int n = 1;; ++n) {
    if (n >= 2) QuitaSufijo(objeto->name);
    objeto->name.append("_").append(FormateaEntero(n));
    objeto->actualizar_hash();
    if (!ocupado(objeto->hash)) return;
  }
}

void XML_GESTOR::agregar_objeto_y_referencias(XML_BASE* objeto, bool renombrar) {
  if (!agregar_objeto(objeto, renombrar)) return;
  // Depth first, in variable order, without recursion (reference chains can be long).
  struct Paso {
    XML_BASE* objeto;
    size_t siguiente;
  };
  std::vector<Paso> pila{{objeto, 0}};
  while (!pila.empty()) {
    Paso& paso = pila.back();
    if (paso.siguiente >= paso.objeto->variables.size()) {
      pila.pop_back();
      continue;
    }
    const XML_VBLE* v = paso.objeto->variables[paso.siguiente++];
    XML_BASE* destino = v->es_referencia() ? v->referencia() : nullptr;
    if (destino && agregar_objeto(destino, false)) pila.push_back({destino, 0});
  }
}

bool XML_GESTOR::quitar_objeto(XML_BASE* objeto) {
  // The element itself must be registered here, whatever its id now is ("" and " "
  // included, which no lookup by id finds): another element of the same id is not it.
  const auto pos = objeto ? std::find(objetos_.begin(), objetos_.end(), objeto) : objetos_.end();
  if (pos == objetos_.end()) return false;
  objetos_.erase(pos);
  desindexar(objeto);
  auto& poseedores = Poseedores();
  auto it = poseedores.find(objeto);
  if (it != poseedores.end()) {
    std::vector<XML_GESTOR*>& quien = it->second;
    quien.erase(std::remove(quien.begin(), quien.end(), this), quien.end());
    if (quien.empty()) poseedores.erase(it);
  }
  return true;
}

// ---- lookups -----------------------------------------------------------------------

int XML_GESTOR::contar_referencias(const XML_BASE* objeto) const {
  if (!objeto) return 0;
  int n = 0;
  for (const XML_BASE* o : objetos_)
    for (const XML_VBLE* v : o->variables)
      if (v->es_referencia() && v->referencia() == objeto) ++n;
  return n;
}

void XML_GESTOR::objetos_de_tipo(const std::string& t, std::vector<XML_BASE*>& lista) const {
  lista.clear();
  for (XML_BASE* o : objetos_)
    if (o->tipo == t) lista.push_back(o);
}

void XML_GESTOR::objetos_de_tipo_y_subtipo(const std::string& t, const std::string& s,
                                           std::vector<XML_BASE*>& lista) const {
  lista.clear();
  for (XML_BASE* o : objetos_)
    if (o->tipo == t && o->subtipo == s) lista.push_back(o);
}

XML_BASE* XML_GESTOR::objeto_de_tipo(const std::string& t, int n) const {
  if (n < 0) return nullptr;
  for (XML_BASE* o : objetos_)
    if (o->tipo == t && n-- == 0) return o;
  return nullptr;
}
