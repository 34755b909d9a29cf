#include "XML_PROYECTO.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "Utiles.h"
#include "os/nombres_propios.h"
#include "XML_CERRAMIENTO.h"
#include "XML_FABRICA.h"

namespace {

// A pass over tens of thousands of elements waits on memory, not on its work: each element
// is a few hundred bytes read for the first time in a while, and so are the elements its
// references point at. The pass asks for the ones a few steps ahead while it works. These
// hints (TraerElemento, TraerDestino, XML_BASE::traer_datos) save 14 ms
// reading bench_lectura's 200-storey building (11.1 MB, 57 ms in all) on one core with
// lectura_modelo.
constexpr size_t ADELANTO = 8;

void TraerElemento(const XML_BASE* o) {
  const char* p = reinterpret_cast<const char*>(o);
  for (size_t linea = 0; linea < 512; linea += 64) __builtin_prefetch(p + linea);
}

// Of each target, what the passes read of it: its id and its tag, in the first hundred
// bytes or so of the element, over three lines at most.
void TraerDestino(const void* r) {
  if (!r) return;
  __builtin_prefetch(r);
  __builtin_prefetch(static_cast<const char*>(r) + 64);
  __builtin_prefetch(static_cast<const char*>(r) + 128);
}

// Calls f on the target of each reference of the element.
template <class F>
void CadaDestino(const XML_BASE* o, F f) {
  const DISENO_CLASE* d = o->diseno();
  if (!d) {
    o->cada_variable([&f](const VISTA_VBLE& v) {
      if (const XML_BASE* r = v.referencia()) f(r);
    });
    return;
  }
  // Only the references its class describes: what it gained reading a file are texts.
  // The address each slot holds, as it lies there: only a hint is asked for.
  for (const uint32_t i : d->referencias()) {
    const void* r;
    std::memcpy(&r, d->almacen(o, i), sizeof r);
    if (r) f(static_cast<const XML_BASE*>(r));
  }
}

void TraerReferencias(const XML_BASE* o) {
  CadaDestino(o, [](const XML_BASE* r) { TraerDestino(r); });
}

// The sibling an element's id takes the text of (clave_hermano), as its slot holds it:
// null when none.
const void* Hermano(const XML_BASE* o) {
  const TEXTO_COMUN* clave = o->clave_hermano();
  const DISENO_CLASE* d = o->diseno();
  if (!clave || !d) return nullptr;
  const int i = d->posicion(clave->str());
  if (i < 0 || d->entradas()[static_cast<size_t>(i)].almacen != XML_VBLE_ALMACEN::REFERENCIA) return nullptr;
  const void* h;
  std::memcpy(&h, d->almacen(o, static_cast<size_t>(i)), sizeof h);
  return h;
}

// CadaConAdelanto for the ids of one tag: an element's id reads its sibling's text too,
// so the sibling is asked for with the element, and its targets once it is near (a ring
// of the siblings asked for: 2 ms of the 57 of the read of bench_lectura's 200-storey
// building, 11.1 MB, on one core with lectura_modelo).
template <class F>
void CadaIdConAdelanto(XML_BASE* const* lista, size_t n, F f) {
  const void* hermanos[ADELANTO] = {};
  for (size_t k = 0; k < n; ++k) {
    if (k + 2 * ADELANTO < n) TraerElemento(lista[k + 2 * ADELANTO]);
    if (k + ADELANTO / 2 < n) {
      // The sibling asked for ADELANTO / 2 steps ago.
      if (const void* h = hermanos[(k + ADELANTO / 2) % ADELANTO])
        TraerReferencias(static_cast<const XML_BASE*>(h));
      hermanos[(k + ADELANTO / 2) % ADELANTO] = nullptr;
    }
    if (k + ADELANTO < n) {
      TraerReferencias(lista[k + ADELANTO]);
      const void* h = Hermano(lista[k + ADELANTO]);
      if (h) TraerElemento(static_cast<const XML_BASE*>(h));
      hermanos[(k + ADELANTO) % ADELANTO] = h;
    }
    f(lista[k]);
  }
}

// Calls f on each element of the list, in order, the later ones brought nearer meanwhile:
// each element, then its targets, then what their derived values read outside their
// first lines (XML_BASE::traer_datos), as each stage finds the previous one's memory near.
template <class F>
void CadaConAdelanto(const std::vector<XML_BASE*>& lista, F f) {
  const size_t n = lista.size();
  for (size_t k = 0; k < n; ++k) {
    if (k + 2 * ADELANTO < n) TraerElemento(lista[k + 2 * ADELANTO]);
    if (k + ADELANTO < n) TraerReferencias(lista[k + ADELANTO]);
    if (k + ADELANTO / 2 < n)
      CadaDestino(lista[k + ADELANTO / 2], [](const XML_BASE* r) { r->traer_datos(0); });
    if (k + ADELANTO / 4 < n)
      CadaDestino(lista[k + ADELANTO / 4], [](const XML_BASE* r) { r->traer_datos(1); });
    f(lista[k]);
  }
}

// a == b for the short texts of tags, without a call for each.
bool MismoTexto(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char *p = a.data(), *q = b.data();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    if (x != y) return false;
  }
  for (; i < n; ++i)
    if (p[i] != q[i]) return false;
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
  CadaConAdelanto(objetos, [](XML_BASE* o) { o->actualizar(); });
}

void XML_PROYECTO::recalcular_hashes() { recalcular_ids(); }

bool XML_PROYECTO::recalcular_ids(XML_CALCULO ids) {
  // The ids are made tag by tag in the order of the tag table, each tag in registry
  // order; tags outside the table keep their ids. The runs of one tag in the registry:
  // a registry a file was just read into holds each tag in one run, in table order, and
  // is gone through as it lies.
  struct Tramo {
    int etiqueta;
    size_t inicio, fin;
  };
  std::vector<Tramo> tramos;
  bool en_orden = true;
  {
    // Elements of one tag mostly follow each other: the previous one's tag is tried first.
    const std::string* anterior = nullptr;
    int i = -1, ultima = -1;
    const size_t n = objetos.size();
    for (size_t k = 0; k < n; ++k) {
      const XML_BASE* o = objetos[k];
      if (!anterior || !MismoTexto(o->tipo, *anterior)) {
        i = IndiceEtiqueta(o->tipo);
        if (i >= 0) {
          tramos.push_back({i, k, k});
          en_orden = en_orden && i > ultima;
          ultima = i;
        }
      }
      anterior = &o->tipo;
      if (i >= 0) tramos.back().fin = k + 1;
    }
  }
  std::vector<std::vector<XML_BASE*>> por_etiqueta;
  if (!en_orden) {
    // One bucket per tag of the table, each in registry order.
    por_etiqueta.resize(NUM_ETIQUETAS_XML);
    for (const Tramo& t : tramos)
      por_etiqueta[static_cast<size_t>(t.etiqueta)].insert(
          por_etiqueta[static_cast<size_t>(t.etiqueta)].end(),
          objetos.begin() + static_cast<std::ptrdiff_t>(t.inicio),
          objetos.begin() + static_cast<std::ptrdiff_t>(t.fin));
    tramos.clear();
    for (size_t i = 0; i < por_etiqueta.size(); ++i)
      if (!por_etiqueta[i].empty()) tramos.push_back({static_cast<int>(i), 0, por_etiqueta[i].size()});
  }
  // The id index is rebuilt only when some id changed (a file as this program writes it
  // keeps every id).
  bool cambiado = false;
  for (const Tramo& t : tramos) {
    XML_BASE* const* lista =
        en_orden ? objetos.data() + t.inicio : por_etiqueta[static_cast<size_t>(t.etiqueta)].data();
    auto pon = [&cambiado](XML_BASE* o, std::string id) {
      if (id == o->hash) return;
      o->hash = std::move(id);
      cambiado = true;
    };
    if (ids == XML_CALCULO::EXACTO) {
      std::for_each(lista, lista + (t.fin - t.inicio),
                    [&pon](XML_BASE* o) { pon(o, o->calcular_hash_exacto()); });
      continue;
    }
    // Only the ids of this tag change while its elements are gone through.
    PASADA_IDS_CON_HERMANO pasada(ETIQUETAS_XML[static_cast<size_t>(t.etiqueta)]);
    CadaIdConAdelanto(lista, t.fin - t.inicio,
                      [&pon, &pasada](XML_BASE* o) { pon(o, o->calcular_hash_en(pasada)); });
  }
  if (cambiado) reindexar();
  return cambiado;
}

void XML_PROYECTO::recalcular_hashes_unicos(bool indice_al_dia, XML_CALCULO ids) {
  // A rename changes the ids of the elements that refer to the renamed one, which may
  // clash again: a few rounds at most, as each one settles at least one element.
  for (size_t ronda = 0; ronda <= objetos.size(); ++ronda) {
    // Every id held once (the id index, up to date, has an entry per element): nothing
    // to rename.
    if (!recalcular_ids(ids) && !indice_al_dia) reindexar();
    indice_al_dia = false;
    if (ids_distintos() == objetos.size()) return;
    // Only the holders of an id held more than once can clash, and the index knows them:
    // they alone are gone through, elements of tags outside the table first (they keep
    // their ids), then tag by tag in the order of ETIQUETAS_XML, each in registry order.
    std::unordered_set<const XML_BASE*> repetidos;
    cada_id_repetido([&repetidos](const XML_BASE* o) { repetidos.insert(o); });
    struct Turno {
      int etiqueta;
      size_t posicion;
      XML_BASE* objeto;
    };
    std::vector<Turno> turnos;
    for (size_t k = 0; k < objetos.size(); ++k)
      if (repetidos.count(objetos[k])) turnos.push_back({IndiceEtiqueta(objetos[k]->tipo), k, objetos[k]});
    std::sort(turnos.begin(), turnos.end(), [](const Turno& a, const Turno& b) {
      const int ea = a.etiqueta < 0 ? -1 : a.etiqueta, eb = b.etiqueta < 0 ? -1 : b.etiqueta;
      return ea != eb ? ea < eb : a.posicion < b.posicion;
    });
    // The first holder of an id keeps it; a later one takes a name whose id nobody has
    // (nor had: the index still holds the ids of the renamed under their old ones).
    std::unordered_set<std::string> vistos, nuevos;
    auto ocupado = [&](const std::string& id) { return nuevos.count(id) > 0 || id_indexado(id); };
    bool renombrado = false;
    for (const Turno& t : turnos) {
      XML_BASE* o = t.objeto;
      if (vistos.insert(o->hash).second || t.etiqueta < 0) continue;
      renombrar_hasta_libre(o, ocupado, 1, ids);
      nuevos.insert(o->hash);
      vistos.insert(o->hash);
      renombrado = true;
    }
    if (!renombrado) return;
  }
}

XML_BASE* XML_PROYECTO::crear_objeto(const std::string& t, const std::string& s, bool con_id, bool con_nombre,
                                     FABRICA_LECTURA* lectura) const {
  XML_BASE* o = nullptr;
  if (lectura) {
    // A reader makes the elements of one tag one after another.
    if (t != lectura->etiqueta || lectura->indice < 0) {
      lectura->indice = IndiceEtiqueta(t);
      lectura->etiqueta = t;
    }
    const int i = lectura->indice;
    const auto k = static_cast<size_t>(i);
    if (i >= 0 && !lectura->disenos[k] && !lectura->sin_diseno[k]) {
      // The description of the tag's class, from an element made whole (kept for the
      // process: made once per class, the same every time).
      const std::unique_ptr<XML_BASE> modelo(crear_por_etiqueta(t));
      lectura->disenos[k] = modelo ? DISENO_CLASE::Capturar(*modelo) : nullptr;
      lectura->sin_diseno[k] = !lectura->disenos[k];
    }
    if (i >= 0 && !lectura->sin_diseno[k]) {
      {
        if (!lectura->creadores[k]) lectura->creadores[k] = creador_descrito_de(creador_de(t));
        o = lectura->creadores[k] ? lectura->creadores[k]() : nullptr;
        lectura->sin_diseno[k] = !lectura->creadores[k];
        if (o && !lectura->disenos[k]->adoptar(o)) {
          // Not the class the description was taken from: made again with its variables.
          delete o;
          o = nullptr;
          lectura->sin_diseno[k] = true;
        }
      }
    }
  }
  if (!o) o = crear_por_etiqueta(t);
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
    // Every name is taken before any is numbered: a number never gives an element the
    // name another one bears.
    plataforma::NOMBRES_PROPIOS tomados(plataforma::REGLA_REPETIDOS);
    for (const XML_BASE* e : lista) tomados.Toma(e->name);
    std::unordered_set<std::string> vistos;
    for (XML_BASE* e : lista)
      if (!vistos.insert(e->name).second) e->name = tomados.Numerado(e->name);
  }
}
