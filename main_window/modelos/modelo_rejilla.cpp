/*
 * Implements the grid model. The constructor fixes the elements, their serie numbers and the
 * visible lines. Texto, Elemento and Variable turn a (column, row) cell into those through
 * LineaElemento and LineaEtiqueta. Presence is decided by Registrados, which reads only the
 * registry's objects, and its answer is cached in presentes_ until the registry's serie or change
 * count moves. Olvida nulls an element's slot so that its cells map to nothing without waiting for
 * the registry.
 */
#include "modelo_rejilla.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "XML_BASE.h"
#include "XML_GESTOR.h"

std::vector<bool> Registrados(const XML_GESTOR& registro, const std::vector<XML_BASE*>& elementos,
                              const std::vector<uint64_t>& series) {
  std::vector<bool> presentes(elementos.size(), false);
  // The elements sorted by address, each with its place, so that every registered
  // element is looked for in them by address.
  std::vector<std::pair<const XML_BASE*, size_t>> orden;
  orden.reserve(elementos.size());
  // The loop stops at the shorter of the two vectors. Null (forgotten) slots and slots without a
  // serie stay false.
  for (size_t k = 0; k < elementos.size() && k < series.size(); ++k)
    if (elementos[k]) orden.emplace_back(elementos[k], k);
  if (orden.empty()) return presentes;
  // The pairs are sorted by address, then by place, so a lower_bound with place 0 lands on the
  // first entry for an address; the same address may appear more than once.
  std::sort(orden.begin(), orden.end());
  size_t faltan = orden.size();
  for (const XML_BASE* o : registro.objetos) {
    // Each registered object costs one binary search, so with R registered and N shown the pass is
    // about R log N.
    auto i = std::lower_bound(orden.begin(), orden.end(), std::make_pair(o, size_t{0}));
    for (; i != orden.end() && i->first == o; ++i) {
      // An entry already marked is skipped, so faltan counts each place only once.
      if (presentes[i->second]) continue;
      // The registered element is alive: its number tells whether it is the one shown.
      if (o->serie() != series[i->second]) continue;
      presentes[i->second] = true;
      --faltan;
    }
    // The scan stops early once every shown element has been found.
    if (faltan == 0) break;
  }
  return presentes;
}

// Only variables whose name equals clave are counted. For variables a, b, a with clave "a",
// repeticion 1 returns the third variable.
XML_VBLE* VariableDeLinea(const XML_BASE* e, const std::string& clave, int repeticion) {
  if (!e) return nullptr;
  for (XML_VBLE* v : e->variables)
    if (v->name == clave && repeticion-- == 0) return v;
  return nullptr;
}

ModeloRejilla::ModeloRejilla(const std::vector<XML_BASE*>& elementos, bool en_columnas, Modos modos)
    : en_columnas_(en_columnas) {
  // Any failed check leaves elementos_ empty, so Vacio() is true and Columnas and Filas return 0.
  if (elementos.empty() || !elementos.front()) return;
  for (const XML_BASE* e : elementos)
    if (!e || e->tipo != elementos.front()->tipo) return;
  elementos_ = elementos;
  for (XML_BASE* e : elementos_) {
    // actualizar runs before the serie is read, so the number recorded is the one after the
    // update.
    e->actualizar();
    series_.push_back(e->serie());
  }

  // A line for each variable of the first element that some element shows in these
  // modes, whatever its label (two variables may share one).
  std::unordered_map<std::string, int> vistas;
  for (const XML_VBLE* v : elementos_.front()->variables) {
    // vistas counts how often each name has occurred so far: the first "a" gets repeticion 0, the
    // second gets 1.
    Linea linea{v->name, vistas[v->name]++};
    bool visible = false;
    for (const XML_BASE* e : elementos_) {
      const XML_VBLE* w = VariableDeLinea(e, linea.clave, linea.repeticion);
      if (!w) continue;
      // Any element whose variable is flagged visible turns the line on, and a mode restriction on
      // a variable turns it off. Because the loop runs in order, a later element can turn it back
      // on.
      visible = visible || (w->flags & VBLE_VISIBLE);
      if ((w->flags & VBLE_SOLO_EPLUS) && !modos.eplus) visible = false;
      if ((w->flags & VBLE_SOLO_HULC) && !modos.hulc) visible = false;
    }
    if (!visible) continue;
    etiquetas_.push_back(v->etiqueta(1));
    lineas_.push_back(std::move(linea));
  }
}

const std::string& ModeloRejilla::Clave(int linea) const {
  static const std::string ninguna;
  if (linea < 0 || linea >= static_cast<int>(lineas_.size())) return ninguna;
  return lineas_[static_cast<size_t>(linea)].clave;
}

int ModeloRejilla::Columnas() const {
  if (elementos_.empty()) return 0;
  // The extra column or row holds the labels. For example, 3 elements and 5 lines laid out in
  // columns give 4 columns and 5 rows.
  return en_columnas_ ? static_cast<int>(elementos_.size()) + 1 : static_cast<int>(etiquetas_.size());
}

int ModeloRejilla::Filas() const {
  if (elementos_.empty()) return 0;
  return en_columnas_ ? static_cast<int>(etiquetas_.size()) : static_cast<int>(elementos_.size()) + 1;
}

int ModeloRejilla::LineaElemento(int columna, int fila) const {
  if (columna < 0 || fila < 0 || columna >= Columnas() || fila >= Filas()) return -1;
  // The 1 subtracted is the labels' column or row: column 0 gives -1 (a label cell), and column 3
  // gives element 2.
  return (en_columnas_ ? columna : fila) - 1;
}

int ModeloRejilla::LineaEtiqueta(int columna, int fila) const {
  if (columna < 0 || fila < 0 || columna >= Columnas() || fila >= Filas()) return -1;
  return en_columnas_ ? fila : columna;
}

std::string ModeloRejilla::Texto(int columna, int fila) const {
  const int k = LineaElemento(columna, fila);
  const int i = LineaEtiqueta(columna, fila);
  if (i < 0) return "";
  // k < 0 marks the labels' column or row, so the cell shows the line's label.
  if (k < 0) return etiquetas_[static_cast<size_t>(i)];
  const XML_BASE* e = elementos_[static_cast<size_t>(k)];
  const Linea& linea = lineas_[static_cast<size_t>(i)];
  // A forgotten (null) slot shows an empty text.
  const XML_VBLE* v = e ? VariableDeLinea(e, linea.clave, linea.repeticion) : nullptr;
  return v ? v->valor_a_nombre() : std::string();
}

bool ModeloRejilla::Presente(size_t k, const XML_GESTOR& registro) const {
  // The pass is redone only for a different registry or when its counters have moved, so all of a
  // grid's lookups between changes share one pass.
  if (comprobado_en_ != &registro || serie_comprobado_ != registro.serie() ||
      cambios_comprobados_ != registro.cambios()) {
    presentes_ = Registrados(registro, elementos_, series_);
    comprobado_en_ = &registro;
    serie_comprobado_ = registro.serie();
    cambios_comprobados_ = registro.cambios();
  }
  return presentes_[k];
}

XML_BASE* ModeloRejilla::Elemento(int columna, int fila, const XML_GESTOR* registro) const {
  // The labels' line and the ids' line stand for no element.
  if (!registro || columna < 1 || fila < 1) return nullptr;
  const int k = LineaElemento(columna, fila);
  if (k < 0) return nullptr;
  XML_BASE* e = elementos_[static_cast<size_t>(k)];
  // A forgotten slot, or an element not found with its fill serie, gives null; the element itself
  // is never read here.
  return e && Presente(static_cast<size_t>(k), *registro) ? e : nullptr;
}

XML_VBLE* ModeloRejilla::Variable(int columna, int fila, const XML_GESTOR* registro) const {
  XML_BASE* e = Elemento(columna, fila, registro);
  if (!e) return nullptr;
  // Elemento succeeded, so the cell is inside the grid and LineaEtiqueta is not negative.
  const Linea& linea = lineas_[static_cast<size_t>(LineaEtiqueta(columna, fila))];
  return VariableDeLinea(e, linea.clave, linea.repeticion);
}

void ModeloRejilla::Olvida(const XML_BASE* elemento) {
  if (!elemento) return;
  // Every slot holding that address is cleared. series_ keeps its entries, so the places stay
  // aligned with elementos_.
  for (XML_BASE*& e : elementos_)
    if (e == elemento) e = nullptr;
}
