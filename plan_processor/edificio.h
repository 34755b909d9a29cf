// The building model: the records that tie the entities of the combined DXF model
// together (which spaces form a storey, which walls, openings and slabs belong to a
// space), the wall and slab type codes, the layer names that carry meaning and
// AseguraCapa. Numbers are written through the shared number texts of os/texto.h
// (plataforma::FormateaEntero for "%i", plataforma::FormateaReal1/2/3 for "%.1f",
// "%.2f", "%.3f").
//
// Who owns what: the stages that make spaces and storeys hand them back owned
// (std::unique_ptr), and the run keeps each in one place, REGISTROS_EDIFICIO; a space owns
// its walls, openings and slabs (in a LISTA_PROPIA each), and frees them with itself; a
// wall owns its edge line, which is in no DXF model. Every other pointer of a record only
// refers: the DXF model owns every entity the records point at, and a storey's
// spaces, a wall's sibling or an opening's wall belong to their own owners. A stage that
// drops a wall, opening or slab takes it out of its space's list, which frees it.
#pragma once

#include "reglas/regla_dobles_alturas.h"
#include "os/texto.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class dxfModel;
class dxfLWPolyline;
class dxfLine;

struct PLANTA;
struct ESPACIO;
struct CERRAMIENTO;
struct HUECO;
struct FORJADO;

// Wall and slab type codes.
enum TIPO_ELEMENTO : unsigned char {
  TIPO_SIN_CLASIFICAR = 0,
  TIPO_MURO_EXTERIOR = 3,    // "ME_OSTREL"
  TIPO_MURO_INTERIOR = 4,    // "MI_OSTREL", shared with another space
  TIPO_MURO_TERRENO = 5,     // "MT_OSTREL", against the ground: its top at or below level 0
  TIPO_SUELO_EXTERIOR = 6,   // "SE_OSTREL", above outside air
  TIPO_SUELO_INTERIOR = 7,   // "SI_OSTREL", over a space of the storey below
  TIPO_SUELO_TERRENO = 8,    // "ST_OSTREL", on the ground
  TIPO_TECHO_EXTERIOR = 9,   // "TE_OSTREL", exterior roof
  TIPO_TECHO_INTERIOR = 10,  // "TI_OSTREL", under a space of the storey above
  TIPO_TECHO_TERRENO = 11,   // "TT_OSTREL", roof against the ground
};

// The output layer of a wall or slab type code; "" for a code without one.
const char* CapaDeTipo(unsigned char tipo);

// Every storey's height, worked out here only: the next storey's level minus its own,
// and for the top storey `alturaUltimaPlanta`, the control file's.
void AsignaAlturas(const std::vector<PLANTA*>& plantas, double alturaUltimaPlanta);

// A list that owns its records and lends them as plain pointers: walking it, indexing it
// and front()/back() give T*, which stay valid while the record is in a list. A record
// comes in through Anade and leaves freed through QuitaSi, or moves whole to another list
// through Toma.
template <class T>
class LISTA_PROPIA {
  using BASE = std::vector<std::unique_ptr<T>>;

 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T*;
    const_iterator() = default;
    explicit const_iterator(typename BASE::const_iterator it) : it_(it) {}
    T* operator*() const { return it_->get(); }
    const_iterator& operator++() {
      ++it_;
      return *this;
    }
    const_iterator operator++(int) { return const_iterator(it_++); }
    bool operator==(const const_iterator& o) const { return it_ == o.it_; }
    bool operator!=(const const_iterator& o) const { return it_ != o.it_; }

   private:
    typename BASE::const_iterator it_;
  };
  using iterator = const_iterator;
  using value_type = T*;

  const_iterator begin() const { return const_iterator(lista_.begin()); }
  const_iterator end() const { return const_iterator(lista_.end()); }
  size_t size() const { return lista_.size(); }
  bool empty() const { return lista_.empty(); }
  T* operator[](size_t i) const { return lista_[i].get(); }
  T* front() const { return lista_.front().get(); }
  T* back() const { return lista_.back().get(); }

  // Takes the record at the end of the list; gives it back to refer to.
  T* Anade(std::unique_ptr<T> registro) { return lista_.emplace_back(std::move(registro)).get(); }
  // Frees, in order, each record `quita` says goes; the others keep their order. `quita`
  // is asked once per record, in order.
  template <class F>
  void QuitaSi(F&& quita) {
    size_t k = 0;
    for (size_t i = 0; i < lista_.size(); ++i)
      if (!quita(lista_[i].get())) std::swap(lista_[k++], lista_[i]);
    lista_.resize(k);
  }
  // Moves every record of `otra` to the end of this list, leaving `otra` empty.
  void Toma(LISTA_PROPIA& otra) {
    for (std::unique_ptr<T>& r : otra.lista_) lista_.push_back(std::move(r));
    otra.lista_.clear();
  }

 private:
  BASE lista_;
};

struct EDIFICIO {
  std::vector<PLANTA*> plantas;  // in the order of the run's storey list
};

// The owner of every space and storey of a building, each held here once, in the order
// the stages made them: the spaces of the space list, and those joined into a namesake
// (UneEspaciosIguales), which stay until the building goes; and the storeys. The lists
// the stages work on (std::vector<ESPACIO*>, std::vector<PLANTA*>) refer to them.
struct REGISTROS_EDIFICIO {
  std::vector<std::unique_ptr<ESPACIO>> espacios;
  std::vector<std::unique_ptr<PLANTA>> plantas;

  // Takes the records a stage made, in their order, and gives them back to refer to.
  std::vector<ESPACIO*> Toma(std::vector<std::unique_ptr<ESPACIO>> nuevos) { return Toma(espacios, nuevos); }
  std::vector<PLANTA*> Toma(std::vector<std::unique_ptr<PLANTA>> nuevos) { return Toma(plantas, nuevos); }

 private:
  template <class T>
  static std::vector<T*> Toma(std::vector<std::unique_ptr<T>>& propios,
                              std::vector<std::unique_ptr<T>>& nuevos) {
    std::vector<T*> referencias;
    referencias.reserve(nuevos.size());
    for (std::unique_ptr<T>& r : nuevos) referencias.push_back(propios.emplace_back(std::move(r)).get());
    return referencias;
  }
};

struct PLANTA {
  std::vector<ESPACIO*> espacios;  // in the order they were found
  double cota = 0.0;               // floor level: elevation of its first space's outline
  double altura = 0.0;             // storey height (AsignaAlturas)
  std::string dxfFile;             // plan path, when storeys and plans pair one to one
};

struct ESPACIO {
  explicit ESPACIO(dxfLWPolyline* contorno_);
  ESPACIO(const ESPACIO&) = delete;
  ESPACIO& operator=(const ESPACIO&) = delete;
  ~ESPACIO();
  dxfLWPolyline* contorno;                 // the outline, counter-clockwise
  std::vector<dxfLWPolyline*> contornos;   // the outline, then the outlines joined in
  LISTA_PROPIA<CERRAMIENTO> cerramientos;  // one wall per outline edge
  LISTA_PROPIA<HUECO> huecos;
  LISTA_PROPIA<FORJADO> forjados;
  std::string nombre;  // the zone name
  // The office's own number or code of the room ("0.01", "H101"), read beside its name;
  // "" when its texts give none. Two pieces of one name whose codes differ are two rooms.
  std::string codigo;
  // Its number among the spaces of its name as drawn ("[[k]]" ends its name), 0 when no
  // other space has that name: a "[[k]]" the drawing itself holds is not one.
  int homonimo = 0;
  // Each namesake of the storey below it stands over, in the rule's order, and whether it
  // is one room with it, as the double heights' rule decided once
  // (LimpiaForjadosMismoEspacio); empty over none. The project records it, pair by pair,
  // for every writer after. The spaces named live as long as the building.
  std::vector<std::pair<const ESPACIO*, bool>> dobleAltura;
};

struct CERRAMIENTO {
  explicit CERRAMIENTO(dxfLine* linea_);  // takes the line over
  ~CERRAMIENTO();
  std::unique_ptr<dxfLine> linea;     // the outline edge (not part of any DXF model)
  dxfLWPolyline* poligono = nullptr;  // the vertical wall polygon
  unsigned char tipo = TIPO_SIN_CLASIFICAR;
  std::string espacio;             // name of the space it belongs to
  CERRAMIENTO* hermano = nullptr;  // coincident wall of the neighbour (type 4)
  std::string espacioVecino;
};

struct HUECO {
  explicit HUECO(dxfLine* linea_);
  // A window of a line split between walls: the piece, a line of its own (in no model).
  HUECO(std::unique_ptr<dxfLine> tramo_, dxfLine* dibujada_);
  ~HUECO();
  dxfLine* linea;                      // the window on its wall: the plan's line, or its piece
  dxfLine* dibujada;                   // the window line of the plan it comes from
  std::unique_ptr<dxfLine> tramo;      // owns the piece, when the line was split
  dxfLWPolyline* poligono = nullptr;   // the vertical window polygon
  CERRAMIENTO* cerramiento = nullptr;  // the wall that carries it
  std::string espacio;
};

struct FORJADO {
  FORJADO(dxfLWPolyline* poligono_, unsigned char tipo_) : poligono(poligono_), tipo(tipo_) {}
  dxfLWPolyline* poligono;  // the horizontal slab polygon
  unsigned char tipo;       // slab type code
  std::string espacio;
  FORJADO* hermano = nullptr;  // the paired slab on the other side (SI and TI)
  std::string espacioVecino;
  bool activo = true;  // cleared for an interior slab between namesakes
};

// Whether the space is an upper piece of a double height: it stands over a space of its
// name on the storey below that the double heights' rule takes as one room with it, the
// slab between them not counting (their floor is the lower piece's). Its floor is no floor of the building in any output, and the room's
// loads go with the lower piece.
bool EsPiezaAltaDeDobleAltura(const ESPACIO& e);
// The floor area of a space that is its own: its floor slabs but those between it and
// a namesake below (m2; 0 for an upper piece wholly over its lower piece, or one whose
// own floor is under plataforma::SUELO_DESPRECIABLE).
double SueloPropio(const ESPACIO& e);

// Layer names of the plans (matched by substring of an entity's layer name).
namespace CAPAS_ENTRADA {
constexpr const char* LIDER = "LIDER";                             // space outlines (LWPOLYLINE)
constexpr const char* V_LIDER = "V_LIDER";                         // window lines (LINE)
constexpr const char* TEXTO_LIDER = "TEXTO_LIDER";                 // zone names (MTEXT)
constexpr const char* COND_LIDER = "COND_LIDER";                   // ducts (LINE)
constexpr const char* CONDR_LIDER = "CONDR_LIDER";                 // return ducts (LINE)
constexpr const char* COND_VENTILADOR = "COND_VENTILADOR_OSTREL";  // fans (CIRCLE)
constexpr const char* SISMO_PLANTA = "SISMO_PLANTA";               // drawn by the seismic stage
constexpr const char* SISMO_PILARES = "SISMO_PILARES";             // pillar sections (LWPOLYLINE)
constexpr const char* SISMO_MUROSCARGA = "SISMO_MUROSCARGA";       // load-bearing walls (LINE)
constexpr const char* SISMO_VIGAS = "SISMO_VIGAS";                 // beams (LINE)
constexpr const char* SOMBRAS = "SOMBRAS";                         // shading surfaces (LWPOLYLINE)
}  // namespace CAPAS_ENTRADA

// Layers of the generated surfaces: an LWPOLYLINE on a layer whose name contains one of
// these marks a drawing that already holds a generated building.
extern const char* const CAPAS_EDIFICIO[10];

struct CAPA_COLOR {
  const char* nombre;
  short color;
};
// Layers the run makes sure of right after the template is read, and after the plans
// are merged, in that order.
extern const CAPA_COLOR CAPAS_INICIALES[4];
extern const CAPA_COLOR CAPAS_SALIDA[11];

// Adds a LAYER entry of that name and colour unless the model's LAYER table already
// holds one of exactly that name (which then keeps its colour). False when the model
// has no LAYER table.
bool AseguraCapa(dxfModel* modelo, const char* nombre, short color);
