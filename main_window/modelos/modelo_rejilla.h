// The model of a property grid: a list of elements of one kind, one element per column or
// per row, and the variables shown, each line one variable of the class (by its key and,
// should a key repeat, which of them). A cell maps to its element and variable through the
// model alone, never through what the cells show (two variables may share a label), and an
// element gone from its registry maps to nothing without being touched, even when a new
// element now lies where it lay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class XML_BASE;
class XML_GESTOR;
class XML_VBLE;

// Which of `elementos` the registry holds as they were when `series` (their XML_BASE::serie,
// one each) was taken: found by address among the registry's elements, then told by the
// registered one's number, so that none of `elementos` is touched (freed ones may be
// among them, and new elements where they lay). One pass over the registry's list.
std::vector<bool> Registrados(const XML_GESTOR& registro, const std::vector<XML_BASE*>& elementos,
                              const std::vector<uint64_t>& series);

// The variable of a grid line in an element: the `repeticion`-th (from 0) whose key is
// `clave`; null when it has none.
XML_VBLE* VariableDeLinea(const XML_BASE* elemento, const std::string& clave, int repeticion);

class ModeloRejilla {
 public:
  // The modes that hide variables: EnergyPlus-only ones show in EnergyPlus mode, the
  // unified tool's only in its mode.
  struct Modos {
    bool eplus = false;
    bool hulc = false;
  };

  // Shows nothing.
  ModeloRejilla() = default;
  // The elements, their derived values recomputed, with a line for each variable the
  // first element has and some element shows in these modes. A list that is empty, holds
  // a null or mixes kinds shows nothing.
  ModeloRejilla(const std::vector<XML_BASE*>& elementos, bool en_columnas, Modos modos);

  // The layout: each element a column (labels down the first column) or a row (labels
  // along the first row). The first line of labels is the elements' ids, kept hidden.
  bool EnColumnas() const { return en_columnas_; }
  bool Vacio() const { return elementos_.empty(); }
  int Columnas() const;
  int Filas() const;
  // The labels of the lines, in order (the first element's label of each variable).
  const std::vector<std::string>& Etiquetas() const { return etiquetas_; }
  // The key of line i's variable; "" outside.
  const std::string& Clave(int linea) const;

  // The text of a cell as the elements hold it now (the fill's): a label, or the value of
  // the line's element (its name for a reference); "" outside the grid, where the
  // element lacks the variable and for an element forgotten.
  std::string Texto(int columna, int fila) const;

  // The element of a value cell (neither in the labels' column or row nor in the ids'
  // line), while `registro` holds it; null otherwise.
  XML_BASE* Elemento(int columna, int fila, const XML_GESTOR* registro) const;
  // That element's variable of the cell's line; null when it has none.
  XML_VBLE* Variable(int columna, int fila, const XML_GESTOR* registro) const;

  // The element is gone (taken out, freed): its cells stand for nothing from now on.
  void Olvida(const XML_BASE* elemento);

 private:
  // The element line and the label line a cell lies on; -1 outside.
  int LineaElemento(int columna, int fila) const;
  int LineaEtiqueta(int columna, int fila) const;
  bool Presente(size_t k, const XML_GESTOR& registro) const;

  // A line's variable: its key and which of the variables of that key it is.
  struct Linea {
    std::string clave;
    int repeticion = 0;
  };
  std::vector<XML_BASE*> elementos_;
  std::vector<uint64_t> series_;  // each element's XML_BASE::serie at the fill
  std::vector<Linea> lineas_;
  std::vector<std::string> etiquetas_;
  bool en_columnas_ = true;
  // Which elements the registry last asked about held, as of its count of changes: asked
  // again before it adds or removes anything, the answer stands.
  mutable const XML_GESTOR* comprobado_en_ = nullptr;
  mutable uint64_t serie_comprobado_ = 0;
  mutable uint64_t cambios_comprobados_ = 0;
  mutable std::vector<bool> presentes_;
};
