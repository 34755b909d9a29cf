#include "XML_GESTOR.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "Utiles.h"
#include "os/nombres_propios.h"

namespace {

bool IdVacio(std::string_view id) { return id.empty() || id == " "; }

// The hash of an id for the index: ids are short, and a building looks up hundreds of
// thousands of them. Eight bytes a step, then a mix that spreads every bit over both
// halves (the index uses the high half as a tag and the low one as a place).
size_t HashId(std::string_view id) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ id.size();
  const char* p = id.data();
  size_t n = id.size();
  for (; n >= 8; n -= 8, p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  uint64_t resto = 0;
  for (size_t i = 0; i < n; ++i) resto |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  h = (h ^ resto) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return static_cast<size_t>(h);
}

}  // namespace

// ---- INDICE_IDS ----------------------------------------------------------------------

size_t INDICE_IDS::posicion(std::string_view id, size_t h) const {
  const size_t mascara = casillas_.size() - 1;
  const uint64_t alta = static_cast<uint64_t>(h) >> 32 << 32;
  for (size_t i = h & mascara;; i = (i + 1) & mascara) {
    const uint64_t c = casillas_[i];
    if (c == 0) return i;
    if ((c >> 32 << 32) == alta && entradas_[(c & 0xFFFFFFFFu) - 1].id == id) return i;
  }
}

size_t INDICE_IDS::casilla_de(size_t e) const {
  const size_t mascara = casillas_.size() - 1;
  const uint64_t buscada = Casilla(entradas_[e].hash, e);
  for (size_t i = entradas_[e].hash & mascara;; i = (i + 1) & mascara)
    if (casillas_[i] == buscada) return i;
}

INDICE_IDS::Lista* INDICE_IDS::buscar(std::string_view id) { return buscar(id, HashId(id)); }

INDICE_IDS::Lista* INDICE_IDS::buscar(std::string_view id, size_t hash) {
  if (entradas_.empty()) return nullptr;
  const uint64_t c = casillas_[posicion(id, hash)];
  return c == 0 ? nullptr : &entradas_[(c & 0xFFFFFFFFu) - 1].lista;
}

INDICE_IDS::Lista& INDICE_IDS::entrada(std::string_view id) { return entrada(id, HashId(id)); }

INDICE_IDS::Lista& INDICE_IDS::entrada(std::string_view id, size_t h) {
  // At most half full, so that searches stay short (a place is 8 bytes).
  if ((entradas_.size() + 1) * 2 > casillas_.size()) crecer(entradas_.size() + 1);
  uint64_t& c = casillas_[posicion(id, h)];
  if (c != 0) return entradas_[(c & 0xFFFFFFFFu) - 1].lista;
  c = Casilla(h, entradas_.size());
  entradas_.push_back(Entrada{std::string(id), Lista(), h});
  return entradas_.back().lista;
}

bool INDICE_IDS::quitar(std::string_view id, const XML_BASE* objeto) {
  if (entradas_.empty()) return false;
  const size_t mascara = casillas_.size() - 1;
  size_t i = posicion(id, HashId(id));
  if (casillas_[i] == 0) return false;
  const size_t e = (casillas_[i] & 0xFFFFFFFFu) - 1;
  if (!entradas_[e].lista.contiene(objeto)) return false;
  entradas_[e].lista.quitar(objeto);
  if (!entradas_[e].lista.empty()) return true;
  // The entry goes: the last one takes its position in the table of entries.
  const size_t ultima = entradas_.size() - 1;
  if (e != ultima) {
    casillas_[casilla_de(ultima)] = Casilla(entradas_[ultima].hash, e);
    entradas_[e] = std::move(entradas_[ultima]);
  }
  entradas_.pop_back();
  // Later places of the same run move back into the hole when their own place allows it,
  // so that no search stops short of them.
  casillas_[i] = 0;
  for (size_t j = (i + 1) & mascara; casillas_[j] != 0; j = (j + 1) & mascara) {
    const size_t propia = entradas_[(casillas_[j] & 0xFFFFFFFFu) - 1].hash & mascara;
    const bool antes_del_hueco = i <= j ? (propia <= i || propia > j) : (propia <= i && propia > j);
    if (!antes_del_hueco) continue;
    casillas_[i] = casillas_[j];
    casillas_[j] = 0;
    i = j;
  }
  return true;
}

void INDICE_IDS::clear() {
  if (entradas_.empty()) return;
  std::fill(casillas_.begin(), casillas_.end(), 0);
  entradas_.clear();
}

void INDICE_IDS::reserve(size_t n) {
  if (n * 2 > casillas_.size()) crecer(n);
  entradas_.reserve(n);
}

size_t INDICE_IDS::Hash(std::string_view id) { return HashId(id); }

void INDICE_IDS::traer(size_t h, int etapa) const {
  if (casillas_.empty()) return;
  const size_t i = h & (casillas_.size() - 1);
  if (etapa == 0) {
    __builtin_prefetch(&casillas_[i]);
    return;
  }
  // The first place only: a longer run is rare at half full.
  const uint64_t c = casillas_[i];
  if (c == 0 || (c >> 32) != (static_cast<uint64_t>(h) >> 32)) return;
  const Entrada& e = entradas_[(c & 0xFFFFFFFFu) - 1];
  if (etapa == 1) {
    __builtin_prefetch(&e);
    return;
  }
  // The entry's first element, whatever its id: a wrong guess costs only the hint.
  __builtin_prefetch(e.lista.front());
}

void INDICE_IDS::crecer(size_t minimo) {
  size_t n = casillas_.empty() ? 16 : casillas_.size();
  while (minimo * 2 > n) n *= 2;
  casillas_.assign(n, 0);
  const size_t mascara = n - 1;
  for (size_t e = 0; e < entradas_.size(); ++e) {
    size_t i = entradas_[e].hash & mascara;
    while (casillas_[i] != 0) i = (i + 1) & mascara;
    casillas_[i] = Casilla(entradas_[e].hash, e);
  }
}

// ---- XML_GESTOR ----------------------------------------------------------------------

XML_GESTOR::XML_GESTOR() = default;

XML_GESTOR::~XML_GESTOR() { soltar_todos(); }

void XML_GESTOR::vaciar() { soltar_todos(); }

// Releases every element, in registry order: an element only this registry holds is
// destroyed; one that another registry also holds stays with that registry.
std::vector<XML_BASE*> XML_GESTOR::desregistrar_todos() {
  std::vector<XML_BASE*> lista;
  lista.swap(objetos_);
  ++cambios_;
  indice_.clear();
  hijos_.clear();
  generacion_hijos_ = UINT64_MAX;
  ultimo_sufijo_.clear();
  return lista;
}

void XML_GESTOR::soltar_todos() {
  for (XML_BASE* o : desregistrar_todos()) {
    LISTA_CORTA<XML_GESTOR>& quien = o->registros_;
    const bool propio = quien.front() == this;
    quien.quitar(this);
    if (quien.empty() && propio) delete o;
  }
}

void XML_GESTOR::soltar_prestados() {
  for (XML_BASE* o : desregistrar_todos()) o->registros_.quitar(this);
}

bool XML_GESTOR::posee(const XML_BASE* objeto) const { return objeto && objeto->registros_.front() == this; }

// ---- id index ----------------------------------------------------------------------

void XML_GESTOR::reservar(size_t n) {
  objetos_.reserve(objetos_.size() + n);
  indice_.reserve(indice_.size() + n);
}

void XML_GESTOR::indexar(XML_BASE* objeto) const { indice_.entrada(objeto->hash).push_back(objeto); }

void XML_GESTOR::desindexar(const XML_BASE* objeto) const {
  // Mostly found under its current id; one whose id changed since it was indexed is
  // left out by indexing the list again (the element has already left it).
  if (!indice_.quitar(objeto->hash, objeto)) reindexar();
}

void XML_GESTOR::reindexar() const {
  indice_.clear();
  indice_.reserve(objetos_.size());
  // In a large project each element and the index place of its id are far from the last
  // ones: both are asked of memory a few elements ahead (the element 16, the place 8),
  // which saves 5 ms reading bench_lectura's 200-storey building (11.1 MB, 57 ms in all) on one core with
  // lectura_modelo.
  constexpr size_t ADELANTO = 8;
  const size_t n = objetos_.size();
  size_t hashes[ADELANTO];
  for (size_t k = 0; k < n && k < ADELANTO; ++k) hashes[k] = INDICE_IDS::Hash(objetos_[k]->hash);
  for (size_t k = 0; k < n; ++k) {
    if (k + 2 * ADELANTO < n) __builtin_prefetch(&objetos_[k + 2 * ADELANTO]->hash);
    const size_t h = hashes[k % ADELANTO];
    if (k + ADELANTO < n) {
      const std::string& id = objetos_[k + ADELANTO]->hash;
      hashes[k % ADELANTO] = INDICE_IDS::Hash(id);
      indice_.traer(hashes[k % ADELANTO], 0);
    }
    indice_.entrada(objetos_[k]->hash, h).push_back(objetos_[k]);
  }
}

XML_BASE* XML_GESTOR::buscar_en_lista(std::string_view id) const {
  for (XML_BASE* o : objetos_)
    if (o->hash == id) return o;
  return nullptr;
}

XML_BASE* XML_GESTOR::buscar_por_hash(const std::string& id) const {
  return buscar_por_hash(std::string_view(id));
}

XML_BASE* XML_GESTOR::buscar_por_hash(std::string_view id) const {
  if (IdVacio(id)) return nullptr;
  if (const INDICE_IDS::Lista* lista = indice_.buscar(id)) {
    // While a file is read no registered id changes: the list is up to date.
    if (indice_fiable_) return lista->front();
    bool al_dia = true;
    XML_BASE* hallado = nullptr;
    lista->cada([&](XML_BASE* o) {
      if (o->hash != id) {
        al_dia = false;
      } else if (!hallado) {
        hallado = o;
      }
    });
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
  if (!objeto || objeto == this || objeto->registros_.contiene(this)) return false;
  if (buscar_por_hash(objeto->hash)) {
    if (!renombrar) return false;
    auto ocupado = [this](const std::string& id) { return buscar_por_hash(id) != nullptr; };
    if (!indice_fiable_) {
      renombrar_hasta_libre(objeto, ocupado);
    } else {
      // While a file is read no id changes but by these renames, so copies of one element
      // (same id and name, so the same names to try) each start where the previous one
      // settled, instead of trying every suffix from "_1" again.
      std::string clave = objeto->hash;
      clave += '\0';
      clave += objeto->name;
      int& ultimo = ultimo_sufijo_[clave];
      ultimo = renombrar_hasta_libre(objeto, ocupado, ultimo + 1);
    }
  }
  anotar(objeto);
  return true;
}

void XML_GESTOR::anotar(XML_BASE* objeto) {
  indexar(objeto);
  sumar(objeto);
}

void XML_GESTOR::sumar(XML_BASE* objeto) {
  objetos_.push_back(objeto);
  ++cambios_;
  if (hijos_al_dia()) indexar_hijos(objeto);
  objeto->registros_.push_back(this);
}

bool XML_GESTOR::anotar_si_libre(XML_BASE* objeto) {
  if (!indice_fiable_ || IdVacio(objeto->hash)) return false;
  INDICE_IDS::Lista& lista = indice_.entrada(objeto->hash);
  if (!lista.empty()) return false;
  lista.push_back(objeto);
  sumar(objeto);
  return true;
}

int XML_GESTOR::renombrar_hasta_libre(XML_BASE* objeto,
                                      const std::function<bool(const std::string&)>& ocupado, int desde,
                                      XML_CALCULO calculo) {
  const std::string base = objeto->name;
  long long n = 0;
  objeto->name = plataforma::PrimerNumeradoLibre(
      plataforma::REGLA_CATALOGO, base,
      [&](const std::string& nombre) {
        objeto->name = nombre;
        objeto->actualizar_hash(calculo);
        return !ocupado(objeto->hash);
      },
      &n, desde);
  return static_cast<int>(n);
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
  // The children index is built again on the next lookup: the element may have been
  // indexed under a target it no longer points at (a member written directly), and an
  // entry left behind would outlive the element.
  reindexar_hijos();
  objetos_.erase(pos);
  ++cambios_;
  desindexar(objeto);
  ultimo_sufijo_.clear();
  objeto->registros_.quitar(this);
  return true;
}

// ---- lookups -----------------------------------------------------------------------

int XML_GESTOR::contar_referencias(const XML_BASE* objeto) const {
  if (!objeto) return 0;
  // A scan, not the children index: reference members are also written directly (the
  // default schedules of the spaces), which the index cannot see.
  int n = 0;
  for (const XML_BASE* o : objetos_)
    o->cada_variable([&](const VISTA_VBLE& v) {
      if (v.es_referencia() && v.referencia() == objeto) ++n;
    });
  return n;
}

XML_GESTOR::CUENTA_REFERENCIAS XML_GESTOR::contar_referencias(const std::vector<XML_BASE*>& destinos) const {
  CUENTA_REFERENCIAS cuentas;
  for (const XML_BASE* e : destinos) cuentas.emplace(e, 0);
  if (!cuentas.empty())
    for (const XML_BASE* o : objetos_) sumar_referencias(o, 1, cuentas);
  return cuentas;
}

void XML_GESTOR::sumar_referencias(const XML_BASE* objeto, int cuanto, CUENTA_REFERENCIAS& cuentas) {
  objeto->cada_variable([&](const VISTA_VBLE& v) {
    if (!v.es_referencia()) return;
    if (auto it = cuentas.find(v.referencia()); it != cuentas.end()) it->second += cuanto;
  });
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

// ---- children index ------------------------------------------------------------------

namespace {

// Calls `f` once for each distinct target of the element's reference variables.
template <class F>
void CadaDestino(const XML_BASE* o, F f) {
  std::vector<const XML_BASE*> vistos;
  std::unordered_set<const XML_BASE*> muchos;  // past a few, a set
  o->cada_variable([&](const VISTA_VBLE& v) {
    if (!v.es_referencia()) return;
    const XML_BASE* d = v.referencia();
    if (!d) return;
    if (muchos.empty()) {
      if (std::find(vistos.begin(), vistos.end(), d) != vistos.end()) return;
      vistos.push_back(d);
      if (vistos.size() > 16) muchos.insert(vistos.begin(), vistos.end());
    } else if (!muchos.insert(d).second) {
      return;
    }
    f(d);
  });
}

}  // namespace

bool XML_GESTOR::hijos_al_dia() const { return generacion_hijos_ == GeneracionReferencias(); }

void XML_GESTOR::indexar_hijos(XML_BASE* objeto) const {
  CadaDestino(objeto, [&](const XML_BASE* d) {
    std::vector<XML_BASE*>& v = hijos_[d];
    if (v.empty() || v.back() != objeto) v.push_back(objeto);
  });
}

void XML_GESTOR::asegurar_hijos() const {
  if (hijos_al_dia()) return;
  hijos_.clear();
  for (XML_BASE* o : objetos_) indexar_hijos(o);
  generacion_hijos_ = GeneracionReferencias();
}

void XML_GESTOR::reindexar_hijos() const { generacion_hijos_ = UINT64_MAX; }

void XML_GESTOR::hijos_de(const XML_BASE* padre, const std::string& t, const std::string& clave,
                          std::vector<XML_BASE*>& lista) const {
  lista.clear();
  if (!padre) return;
  asegurar_hijos();
  const auto it = hijos_.find(padre);
  if (it == hijos_.end()) return;
  for (XML_BASE* o : it->second) {
    if (o->tipo == t && o->referencia_de(clave) == padre) lista.push_back(o);
  }
}
