// The model of a property grid: a list of elements of one kind, one element per column or
// per row, and the labels of the variables shown. A cell maps to its element and variable
// through the model alone, never through what the cells show, and an element gone from its
// registry maps to nothing without being touched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class XML_BASE;
class XML_GESTOR;
class XML_VBLE;

// Which of `elementos` the registry holds, by address alone (none of them is touched, so
// freed ones may be among them): one pass over the registry's list.
std::vector<bool> Registrados(const XML_GESTOR& registro, const std::vector<XML_BASE*>& elementos);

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
  // The elements, their derived values recomputed, with the labels of the variables the
  // first element has and some element shows in these modes. A list that is empty, holds
  // a null or mixes kinds shows nothing.
  ModeloRejilla(const std::vector<XML_BASE*>& elementos, bool en_columnas, Modos modos);

  // The layout: each element a column (labels down the first column) or a row (labels
  // along the first row). The first line of labels is the elements' ids, kept hidden.
  bool EnColumnas() const { return en_columnas_; }
  bool Vacio() const { return elementos_.empty(); }
  int Columnas() const;
  int Filas() const;
  const std::vector<std::string>& Etiquetas() const { return etiquetas_; }

  // The text of a cell as the elements hold it now (the fill's): a label, or the value of
  // the line's element (its name for a reference); "" outside the grid, where the
  // element lacks the variable and for an element forgotten.
  std::string Texto(int columna, int fila) const;

  // The element of a value cell (neither in the labels' column or row nor in the ids'
  // line), while `registro` holds it; null otherwise.
  XML_BASE* Elemento(int columna, int fila, const XML_GESTOR* registro) const;
  // That element's variable of the cell's label; null when it has none.
  XML_VBLE* Variable(int columna, int fila, const XML_GESTOR* registro) const;

  // The element is gone (taken out, freed): its cells stand for nothing from now on.
  void Olvida(const XML_BASE* elemento);

 private:
  // The element line and the label line a cell lies on; -1 outside.
  int LineaElemento(int columna, int fila) const;
  int LineaEtiqueta(int columna, int fila) const;
  bool Presente(size_t k, const XML_GESTOR& registro) const;

  std::vector<XML_BASE*> elementos_;
  std::vector<std::string> etiquetas_;
  bool en_columnas_ = true;
  // Which elements the registry last asked about held, as of its count of changes: asked
  // again before it adds or removes anything, the answer stands.
  mutable const XML_GESTOR* comprobado_en_ = nullptr;
  mutable uint64_t cambios_comprobados_ = 0;
  mutable std::vector<bool> presentes_;
};
