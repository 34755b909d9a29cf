// Object core of the project model: elements that describe themselves by an ordered
// list of named, typed variables bound to their members, identified by a hash of the
// text of those variables.
#pragma once

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "Cabecera.h"

class XML_BASE;
class XML_GESTOR;
class PASADA_IDS_CON_HERMANO;

// How a value's text and an id are made: RAPIDO through what this thread remembers of
// the last values (their texts, and the hash states of their texts), EXACTO afresh from
// the value, nothing remembered taken or left (the exact read, XML2OBJ::Modo::EXACTA,
// which the remembered ones are checked against). Both give the same texts and ids.
enum class XML_CALCULO : uint8_t { RAPIDO, EXACTO };

// Id hash of a text (bytes as Windows-1252): lower-case hexadecimal, 1 to 8 digits.
std::string HashTexto(std::string_view texto);
// HashTexto in steps: the state after the text follows `estado` (0 at the start), the
// factor that the state before a text is multiplied by when the text follows
// (PotenciaHash of its length), and the id of a final state. The state of a text made of
// A then B is estado(A) * PotenciaHash(|B|) + estado(B).
uint32_t SigueHash(uint32_t estado, std::string_view texto);
uint32_t PotenciaHash(size_t longitud);
std::string IdDeEstadoHash(uint32_t estado);
// SigueHash of IdDeEstadoHash(estado) after `h`, without making the text.
uint32_t SigueHashDeId(uint32_t h, uint32_t estado);
// std::to_chars of `valor` in fixed notation with `decimales` digits (0 to 3) after the
// point, the same characters, mostly without its general conversion: a value whose
// scaled fraction is plainly on one side of a half is rounded with integers.
std::to_chars_result FormateaFijo(char* inicio, char* fin, double valor, int decimales);
// SigueHash of the text FormateaRealModelo (XML_TEXTO_REAL.h) gives for the value
// (nothing when it gives none), and that text's length in `largo`, the last values
// remembered.
uint32_t SigueHashReal(uint32_t estado, double valor, int decimales, size_t& largo);
// SigueHashReal of each of `n` values in turn.
uint32_t SigueHashReales(uint32_t estado, const double* valores, size_t n, int decimales);
// A number of the model from its text: TextoAReal (C atof), except that a value too large
// for a double gives 0, as a text that is no number does (an infinity would be saved as
// "inf", which reads back as 0). The last texts read remembered: a building's numbers
// repeat by the thousand.
double TextoARealRecordado(std::string_view texto);
double TextoARealRecordado(const char* texto);  // null: 0
// The same number, read from its text without remembering (what the remembered one is
// checked against).
double TextoARealModelo(std::string_view texto);
double TextoARealModelo(const char* texto);  // null: 0

// Counts the writes of reference variables (XML_VBLE::enlazar on a reference) in the
// process: an index of who points at whom built at one count holds while the count stays.
uint64_t GeneracionReferencias();
// Common base of variables and elements.
class XML_BASIC {
 public:
  std::string hash;       // element: its id
  std::string name;       // element: display name; variable: its key
  std::string tipo;       // element: its tag; variable: its type code
  std::string subtipo;    // element: kind within the tag
  std::string basedatos;  // element: "Si" for catalogue elements, "No" otherwise
  int32_t flags = 0;      // element: 3 at construction; variable: VBLE_* flags

  XML_BASIC() = default;
  XML_BASIC(const XML_BASIC&) = default;
  XML_BASIC& operator=(const XML_BASIC&) = default;
  virtual ~XML_BASIC() = default;

  // Recomputes derived values from the other variables.
  virtual void actualizar() {}
};

// A list of element pointers whose entries never move: reference variables are bound
// to entries, and growing, inserting into or erasing from the list leaves every other
// entry where it was. An erased entry's variable must be rebuilt before it is read.
template <class T>
class LISTA_REFERENCIAS {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T**;
    using reference = T*&;
    explicit iterator(typename std::vector<std::unique_ptr<T*>>::const_iterator i) : i_(i) {}
    T*& operator*() const { return **i_; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    iterator operator++(int) {
      iterator r = *this;
      ++i_;
      return r;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    typename std::vector<std::unique_ptr<T*>>::const_iterator i_;
  };

  size_t size() const { return ranuras_.size(); }
  bool empty() const { return ranuras_.empty(); }
  T*& operator[](size_t i) { return *ranuras_[i]; }
  T* operator[](size_t i) const { return *ranuras_[i]; }
  T** ranura(size_t i) { return ranuras_[i].get(); }
  iterator begin() const { return iterator(ranuras_.begin()); }
  iterator end() const { return iterator(ranuras_.end()); }

  void push_back(T* p) { ranuras_.push_back(std::make_unique<T*>(p)); }
  // Inserts before `pos`; a position past the end appends.
  void insert(size_t pos, T* p) {
    if (pos > ranuras_.size()) pos = ranuras_.size();
    ranuras_.insert(ranuras_.begin() + static_cast<std::ptrdiff_t>(pos), std::make_unique<T*>(p));
  }
  void erase(size_t pos) {
    if (pos < ranuras_.size()) ranuras_.erase(ranuras_.begin() + static_cast<std::ptrdiff_t>(pos));
  }
  // Exchanges the targets of two entries (the entries themselves stay).
  void intercambiar(size_t i, size_t j) { std::swap(*ranuras_[i], *ranuras_[j]); }
  void clear() { ranuras_.clear(); }

 private:
  std::vector<std::unique_ptr<T*>> ranuras_;
};

// A list of pointers that holds its first entry in place: an id is nearly always held by
// one element, and an element by one registry, tens of thousands of times in a large
// building. Entries are never null.
template <class T>
class LISTA_CORTA {
 public:
  bool empty() const { return primero_ == nullptr; }
  // More than one entry.
  bool varios() const { return !resto_.empty(); }
  T* front() const { return primero_; }
  bool contiene(const T* p) const {
    return p && (primero_ == p || std::find(resto_.begin(), resto_.end(), p) != resto_.end());
  }
  void push_back(T* p) {
    if (!primero_) primero_ = p;
    else resto_.push_back(p);
  }
  // Removes every entry equal to `p`, keeping the order of the others.
  void quitar(const T* p) {
    std::erase(resto_, p);
    if (primero_ != p) return;
    primero_ = nullptr;
    if (resto_.empty()) return;
    primero_ = resto_.front();
    resto_.erase(resto_.begin());
  }
  // Calls f on each entry, in order.
  template <class F>
  void cada(F f) const {
    if (!primero_) return;
    f(primero_);
    for (T* p : resto_) f(p);
  }

 private:
  T* primero_ = nullptr;
  std::vector<T*> resto_;
};

// A text held once for the whole process: every holder of the same value shares it.
// Keys and type codes of variables repeat across all the elements of a class, thousands
// of times in a large building. Texts are never freed; equal texts are the same object.
class TEXTO_COMUN {
 public:
  // The text, and the list of labels that holds it alone (what a new variable's labels
  // are).
  struct Entrada {
    std::string texto;
    std::vector<std::string> sola;
  };

  TEXTO_COMUN() : e_(&Comun({})) {}
  explicit TEXTO_COMUN(std::string_view t) : e_(&Comun(t)) {}
  TEXTO_COMUN& operator=(std::string_view t) {
    e_ = &Comun(t);
    return *this;
  }
  TEXTO_COMUN& operator=(const std::string& t) { return *this = std::string_view(t); }
  TEXTO_COMUN& operator=(const char* t) { return *this = std::string_view(t); }

  operator const std::string&() const { return e_->texto; }
  operator std::string_view() const { return e_->texto; }
  const std::string& str() const { return e_->texto; }
  // The one object holding this text: equal texts give the same pointer.
  const Entrada* comun() const { return e_; }
  const char* c_str() const { return e_->texto.c_str(); }
  size_t size() const { return e_->texto.size(); }
  size_t length() const { return e_->texto.size(); }
  bool empty() const { return e_->texto.empty(); }
  char operator[](size_t i) const { return e_->texto[i]; }
  std::string::const_iterator begin() const { return e_->texto.begin(); }
  std::string::const_iterator end() const { return e_->texto.end(); }
  size_t find(std::string_view t, size_t desde = 0) const { return e_->texto.find(t, desde); }
  size_t find(char c, size_t desde = 0) const { return e_->texto.find(c, desde); }
  size_t rfind(std::string_view t, size_t desde = std::string::npos) const {
    return e_->texto.rfind(t, desde);
  }
  size_t rfind(char c, size_t desde = std::string::npos) const { return e_->texto.rfind(c, desde); }
  std::string substr(size_t desde = 0, size_t n = std::string::npos) const {
    return e_->texto.substr(desde, n);
  }
  int compare(std::string_view t) const { return e_->texto.compare(t); }
  int compare(size_t desde, size_t n, std::string_view t) const { return e_->texto.compare(desde, n, t); }

  friend bool operator==(const TEXTO_COMUN& a, const TEXTO_COMUN& b) { return a.e_ == b.e_; }
  friend bool operator==(const TEXTO_COMUN& a, std::string_view b) { return a.e_->texto == b; }
  friend bool operator==(const TEXTO_COMUN& a, const std::string& b) { return a.e_->texto == b; }
  friend bool operator==(const TEXTO_COMUN& a, const char* b) { return a.e_->texto == b; }
  friend std::ostream& operator<<(std::ostream& o, const TEXTO_COMUN& t) { return o << t.e_->texto; }
  friend bool operator<(const TEXTO_COMUN& a, const TEXTO_COMUN& b) { return a.e_->texto < b.e_->texto; }
  friend std::string operator+(const TEXTO_COMUN& a, std::string_view b) {
    return a.e_->texto + std::string(b);
  }
  friend std::string operator+(const TEXTO_COMUN& a, const std::string& b) { return a.e_->texto + b; }
  friend std::string operator+(const TEXTO_COMUN& a, const char* b) { return a.e_->texto + b; }
  friend std::string operator+(const TEXTO_COMUN& a, char b) { return a.e_->texto + b; }
  friend std::string operator+(const std::string& a, const TEXTO_COMUN& b) { return a + b.e_->texto; }
  friend std::string operator+(const char* a, const TEXTO_COMUN& b) { return a + b.e_->texto; }
  friend std::string operator+(char a, const TEXTO_COMUN& b) { return a + b.e_->texto; }

 private:
  static const Entrada& Comun(std::string_view t);
  const Entrada* e_;
};

// The labels of a variable: label 0 is its key, label 1 its display text. Variables of
// one class carry the same few sets of labels, thousands of times over in a large
// building, so each distinct set is kept once for the whole process and shared; a
// change points the variable at another set. Sets are never freed.
class ETIQUETAS {
 public:
  using const_iterator = std::vector<std::string>::const_iterator;

  size_t size() const { return lista_ ? lista_->size() : 0; }
  bool empty() const { return size() == 0; }
  const std::string& operator[](size_t i) const { return (*lista_)[i]; }
  const_iterator begin() const { return lista_ ? lista_->begin() : Vacia().begin(); }
  const_iterator end() const { return lista_ ? lista_->end() : Vacia().end(); }
  bool operator==(const ETIQUETAS& o) const { return lista_ == o.lista_; }
  bool operator==(const std::vector<std::string>& o) const { return (lista_ ? *lista_ : Vacia()) == o; }

  void push_back(std::string_view etiqueta);
  void push_back(const TEXTO_COMUN& etiqueta);
  // Sets label i (existing).
  void cambia(size_t i, std::string_view etiqueta);
  // Labels added after the variable's own: another variable's, in order.
  void agrega(const ETIQUETAS& otras);
  void resize(size_t n);
  void clear() { lista_ = nullptr; }

 private:
  static const std::vector<std::string>& Vacia();
  // The shared set equal to `lista`.
  static const std::vector<std::string>* Comun(const std::vector<std::string>& lista);
  const std::vector<std::string>* lista_ = nullptr;  // null: no labels
};

class XML_VBLE;
class DISENO_CLASE;

// The kind of value a variable's storage holds: a text, an int, a double, a bool, a slot
// that refers to an element; none without storage.
enum class XML_VBLE_ALMACEN : uint8_t { NINGUNO, TEXTO, ENTERO, REAL, LOGICO, REFERENCIA };

// The key of a variable that an element class's own code names (text kept for the
// process, a literal), with the position the class's description gives it remembered:
// looked up once per description instead of at every call.
class CLAVE_VBLE {
 public:
  constexpr explicit CLAVE_VBLE(std::string_view texto) : texto_(texto) {}
  std::string_view texto() const { return texto_; }
  // DISENO_CLASE::posicion(texto()) of `d`.
  int posicion(const DISENO_CLASE& d) const;

 private:
  std::string_view texto_;
  // A private cache: the number of the description asked last (plus one; 0: none) in the
  // high half, the position it gave in the low one; one word, so that threads asking at
  // once never see halves of two answers.
  mutable std::atomic<uint64_t> recordada_{0};
};

// The variable list of an element: a list of owned variables, in declaration order. An
// element read from a file may hold its values in its members alone, its variables
// described once for its class (DISENO_CLASE); the list is then made the first time
// anything looks at it or changes it, equal to the one its constructor would have made
// with every later change applied. That list is a private cache a const look may write,
// as the registry's indexes are (the element's private `diseno_`, `ajustes_` and
// `extras_` hand over to it): every key, type, flag, label and value reads the same
// before and after it is made.
class LISTA_VARIABLES {
 public:
  using Vector = std::vector<XML_VBLE*>;
  using iterator = Vector::iterator;
  using const_iterator = Vector::const_iterator;

  explicit LISTA_VARIABLES(const XML_BASE* dueno) : dueno_(dueno) {}
  // Frees the blocks its variables were made in (BLOQUE_VARIABLES); the element has
  // destroyed the variables by then.
  ~LISTA_VARIABLES();
  LISTA_VARIABLES(const LISTA_VARIABLES&) = delete;
  LISTA_VARIABLES& operator=(const LISTA_VARIABLES&) = delete;

  operator Vector&() const { return v(); }
  size_t size() const { return v().size(); }
  bool empty() const { return v().empty(); }
  XML_VBLE*& operator[](size_t i) const { return v()[i]; }
  XML_VBLE*& front() const { return v().front(); }
  XML_VBLE*& back() const { return v().back(); }
  iterator begin() const { return v().begin(); }
  iterator end() const { return v().end(); }
  void push_back(XML_VBLE* x) { v().push_back(x); }
  void emplace_back(XML_VBLE* x) { v().push_back(x); }
  void pop_back() { v().pop_back(); }
  void reserve(size_t n) { v().reserve(n); }
  void resize(size_t n) { v().resize(n); }
  void clear() { v().clear(); }
  iterator erase(const_iterator i) { return v().erase(i); }
  iterator erase(const_iterator a, const_iterator b) { return v().erase(a, b); }
  iterator insert(const_iterator i, XML_VBLE* x) { return v().insert(i, x); }

 private:
  friend class XML_BASE;
  friend class DISENO_CLASE;
  friend class BLOQUE_VARIABLES;
  Vector& v() const;
  const XML_BASE* dueno_;
  mutable Vector lista_;
  // The blocks some of the variables were made in, the last one first.
  std::unique_ptr<std::byte[]> bloque_;
};

// A variable of an element seen without making the element's variable list: a variable
// of the list, or one its class describes, on the element's own storage.
class VISTA_VBLE {
 public:
  VISTA_VBLE(const XML_VBLE* v, void* almacen) : v_(v), almacen_(almacen) {}
  const TEXTO_COMUN& name() const;
  const TEXTO_COMUN& tipo() const;
  bool es_referencia() const;
  // The target of a reference (null when none or not a reference).
  XML_BASE* referencia() const;
  // Appends the text of the value, as XML_VBLE::anadir_valor.
  void anadir_valor(std::string& texto, XML_CALCULO calculo = XML_CALCULO::RAPIDO) const;
  // SigueHash of that text after `estado`; its length in `largo`.
  uint32_t seguir_hash(uint32_t estado, size_t& largo) const;
  // Its storage (null: none) and the kind of value held there (NINGUNO without storage).
  void* almacen() const { return almacen_; }
  XML_VBLE_ALMACEN tipo_almacen() const;
  // A reference's storage receives `destino` as XML_VBLE::enlazar does: false (nothing
  // bound) when it is no reference with storage or `destino` is not of its slot's class.
  bool enlazar(XML_BASE* destino) const;

 private:
  const XML_VBLE* v_;
  void* almacen_;
};

// An element of a project: its variables are its whole public face (property grid,
// project file, id).
class XML_BASE : public XML_BASIC {
 public:
  LISTA_VARIABLES variables{this};  // owned, in declaration order

  // How an element is made: with its own variable list, or (a file's read, for a class
  // that allows it: VARIABLES_DIFERIBLES) with its variables left to its class's
  // description, which DISENO_CLASE::adoptar then gives it (its constructor's
  // declarations make nothing).
  enum class VARIABLES { PROPIAS, DESCRITAS };
  // The five base variables: hash, name, tipo, subtipo, basedatos ("No"); flags 3.
  explicit XML_BASE(VARIABLES como = VARIABLES::PROPIAS);
  XML_BASE(const XML_BASE&) = delete;
  XML_BASE& operator=(const XML_BASE&) = delete;
  ~XML_BASE() override;

  // First variable whose label `etiqueta` (label 0 when it has fewer) equals `texto`,
  // else the first whose key equals it, else null.
  XML_VBLE* buscar_variable(const std::string& texto, unsigned etiqueta = 0) const;

  // The id: HashTexto of the texts of every variable but "hash", in list order.
  virtual std::string calcular_hash() const;
  // calcular_hash within a pass over the ids of one tag (XML_PROYECTO::recalcular_ids):
  // the same id, for an element with a sibling (walls, openings) worked out with what the
  // pass kept of the sibling.
  virtual std::string calcular_hash_en(PASADA_IDS_CON_HERMANO& pasada) const {
    (void)pasada;
    return calcular_hash();
  }
  // calcular_hash made EXACTO: from the whole text of the variables, each value's text
  // made afresh (an element whose list is not made has it made first).
  virtual std::string calcular_hash_exacto() const;
  // calcular_hash or calcular_hash_exacto.
  std::string calcular_id(XML_CALCULO calculo) const {
    return calculo == XML_CALCULO::EXACTO ? calcular_hash_exacto() : calcular_hash();
  }
  void actualizar_hash(XML_CALCULO calculo = XML_CALCULO::RAPIDO) { hash = calcular_id(calculo); }
  // The reference variable whose target's id calcular_hash does not take (the target's
  // own text stands in for it: a sibling naming this element back), or null.
  virtual const TEXTO_COMUN* clave_hermano() const { return nullptr; }

  // A new, unregistered element of the same class with the values copied.
  virtual XML_BASE* clonar() const;

  // A number no other element of the process has had or will have: a view that keeps an
  // element's address with it tells a new element made where a freed one was.
  uint64_t serie() const { return serie_; }
  // Whether some registry holds it.
  bool registrado() const { return !registros_.empty(); }

  // Asks memory for what its derived values read outside the element (a polygon's
  // vertices), in stages: `etapa` 1 follows what etapa 0 asked for, once it is near. A
  // hint for passes over many elements: it changes nothing.
  virtual void traer_datos(int etapa) const { (void)etapa; }

  // Copies every variable's value into `destino`, appending there the ones it lacks.
  void copiar_variables(XML_BASE* destino) const;

  // While a file is read: an attribute that none of the element's variables takes. True
  // when the element keeps it itself until enlazar_referencias (the texts stay valid
  // until then); false to have it kept as a variable of its own, as it came.
  virtual bool tomar_atributo(const char* clave, const char* valor);
  // After reading: turn ids held in variables into pointers through the registry.
  virtual void enlazar_referencias(XML_GESTOR* registro);
  // Before writing: rebuild the numbered reference variables from the pointer lists.
  virtual void volcar_referencias();

  // Appends a variable, which the element now owns; returns it.
  XML_VBLE* agregar_variable(XML_VBLE* variable);
  // Removes (and deletes) the variable at `indice`; false when there is none.
  bool quitar_variable(size_t indice);
  // Removes (and deletes) every variable whose key contains `texto`; returns how many.
  int quitar_variables_con(const std::string& texto);

  // Removes every variable whose key contains `prefijo`, then appends one reference
  // variable per entry of `lista`, keyed `prefijo` followed by n (n from 0), bound to
  // entry n, with type code `tipo` and the given flags.
  template <class T>
  void volcar_lista(const std::string& prefijo, LISTA_REFERENCIAS<T>& lista, const std::string& tipo,
                    int flags);

  // ---- Variables described by the class -------------------------------------------
  // Whether the element's variables are still only described by its class (its list not
  // made yet).
  bool diferido() const { return diseno_ != nullptr; }
  const DISENO_CLASE* diseno() const { return diseno_; }
  // Calls f(VISTA_VBLE) on each variable, in list order, without making the list. Of an
  // element whose list is not made, only the variables its class describes: not those
  // that follow them (a polygon's vertex coordinates, numbers, never references).
  template <class F>
  void cada_variable(F f) const;
  // The variable found as buscar_variable(clave, 0) finds it: its flags get `poner` and
  // lose `quitar`; false when there is none. Does not make the list.
  bool ajustar_flags(std::string_view clave, int32_t poner, int32_t quitar);
  bool ajustar_flags(const CLAVE_VBLE& clave, int32_t poner, int32_t quitar);
  // Label i (1: the display text) of that variable, set to `texto` (labels up to i made
  // first, as the key); false when there is none. Does not make the list.
  bool cambiar_etiqueta(std::string_view clave, size_t i, std::string_view texto);
  // That variable's target when it is a reference (null otherwise, or when there is
  // none), without making the list.
  XML_BASE* referencia_de(const std::string& clave) const;
  // While it is constructed with its variables left to its class's description: its
  // constructor's declarations make nothing.
  bool sin_variables() const { return sin_variables_; }
  // sizeof the element when its class lets its variables be described by the class
  // (VARIABLES_DIFERIBLES), 0 otherwise.
  virtual size_t tamano_diferible() const { return 0; }

 protected:
  // Makes the variable list of an element whose variables are described by its class
  // (LISTA_VARIABLES: the cache a const look may make).
  void materializar() const;
  // Runs hacer(bloque): the variables it makes through the BLOQUE_VARIABLES it is handed
  // (and appends) are made in one block of `plazas` places that the list keeps and frees
  // with them (one allocation for many: a polygon's vertices).
  template <class F>
  void agregar_en_un_bloque(size_t plazas, F hacer);
  // A class whose variables are described by the class: the variables that follow the
  // described ones, made when the list is made (the vertices of a polygon).
  virtual void materializar_cola() {}
  // And the hash state of their texts following `estado`, for the id of an element whose
  // list is not made.
  virtual uint32_t seguir_hash_cola(uint32_t estado) const { return estado; }
  // Whether it keeps attributes no variable of its class takes while its list is not made.
  bool con_atributos_guardados() const { return !extras_.empty(); }

 private:
  friend class XML_GESTOR;
  friend class DISENO_CLASE;
  friend class LISTA_VARIABLES;
  // A variable's flags and labels changed while its element's list was not made.
  struct Ajuste {
    uint32_t posicion;
    int32_t flags;
    ETIQUETAS etiquetas;
  };
  // An attribute of the file that none of the class's variables takes, kept as it came
  // while the list is not made (a variable of its own once it is).
  struct Extra {
    const XML_VBLE* modelo;  // key, type "XML_STRING", flags and labels
    std::string valor;
  };
  mutable const DISENO_CLASE* diseno_ = nullptr;
  mutable std::vector<Ajuste> ajustes_;
  // VBLE_VISIBLE and VBLE_EDITABLE of the first 64 described variables, changed while the
  // list is not made: bits turned over from the description (what nearly every wall
  // changes, without memory of its own). A variable with an Ajuste keeps its flags there.
  mutable uint64_t visibles_cambiados_ = 0, editables_cambiados_ = 0;
  mutable std::vector<Extra> extras_;
  // Being made with its variables left to its class's description.
  bool sin_variables_ = false;
  // The position of the described variable buscar_variable(clave, 0) would find; -1 for
  // none; -2 when it is an attribute kept as it came (the list is then made).
  int posicion_diferida(std::string_view clave);
  int32_t flags_diferidas(const DISENO_CLASE& diseno, size_t posicion) const;
  // ajustar_flags of the described variable at `posicion`.
  void ajustar_flags_descrita(uint32_t posicion, int32_t poner, int32_t quitar);
  Ajuste& ajuste(uint32_t posicion);
  // The registries that hold it, in the order they registered it (the first owns it);
  // kept by XML_GESTOR.
  LISTA_CORTA<XML_GESTOR> registros_;
  const uint64_t serie_ = SiguienteSerie();
  static uint64_t SiguienteSerie();
};

// Part of the variable storage (used by the making of a variable list alone: materializar
// and agregar_en_un_bloque): the variables made through hacer go, in the order they are
// made, into one block of `plazas` places (the rest to the heap); entregar hands the block
// to the variable list of the element they were made for. One allocation for an
// element's variables instead of one each: a large building makes hundreds of thousands.
class BLOQUE_VARIABLES {
 public:
  explicit BLOQUE_VARIABLES(size_t plazas);
  ~BLOQUE_VARIABLES();
  BLOQUE_VARIABLES(const BLOQUE_VARIABLES&) = delete;
  BLOQUE_VARIABLES& operator=(const BLOQUE_VARIABLES&) = delete;

  // A new variable made with these arguments: in the block while it has room, else on the
  // heap. Deleting it works alike either way.
  template <class... A>
  XML_VBLE* hacer(A&&... argumentos);
  // Gives the block to `e` (besides any it holds) when every variable made in it is one
  // of e's; false (the block then stays where it is, never freed) otherwise.
  bool entregar(XML_BASE* e);

 private:
  std::unique_ptr<std::byte[]> memoria_;
  size_t plazas_ = 0, usadas_ = 0;
};

// A named, typed variable bound to storage: a member of its element, or its own.
//
// Type codes: "XML_STRING" (std::string), "XML_INT" (int), "XML_DOUBLE" and
// "XML_DOUBLE3" (double), "XML_BOOL" (bool); any other code is a reference to an
// element, bound to a pointer member of the element (a slot). The storage is typed:
// a variable whose storage does not fit its type code acts as one without storage,
// and a slot only ever receives an element of its own class.
class XML_VBLE {
 public:
  // Deleting one made in a BLOQUE_VARIABLES only destroys it (the block goes with its
  // element); one made on the heap goes back to it.
  void operator delete(XML_VBLE* v, std::destroying_delete_t);
  // The heap's, paired so that one whose construction failed goes back to it.
  static void* operator new(size_t n) { return ::operator new(n); }
  static void operator delete(void* p) { ::operator delete(p); }

  TEXTO_COMUN name;                                    // its key
  TEXTO_COMUN tipo;                                    // its type code
  int32_t flags = 0;                                   // VBLE_* flags
  ETIQUETAS etiquetas;                                 // 0: the key; 1: display text
  const std::vector<std::string>* opciones = nullptr;  // read when VBLE_OPCIONES is set

  XML_VBLE(std::string_view clave, std::string* valor, std::string_view tipo, int flags);
  XML_VBLE(std::string_view clave, int* valor, std::string_view tipo, int flags);
  XML_VBLE(std::string_view clave, double* valor, std::string_view tipo, int flags);
  XML_VBLE(std::string_view clave, bool* valor, std::string_view tipo, int flags);
  // A reference bound to the slot `ranura` (a pointer member of the element).
  template <class T>
  requires std::is_base_of_v<XML_BASE, T> XML_VBLE(std::string_view clave, T** ranura, std::string_view tipo,
                                                   int flags);
  // A number variable whose key and type code are already shared texts.
  XML_VBLE(const TEXTO_COMUN& clave, double* valor, const TEXTO_COMUN& tipo, int flags);
  // A text variable whose key and labels are already shared texts.
  XML_VBLE(const TEXTO_COMUN& clave, std::string* valor, int flags, const ETIQUETAS& etiquetas);
  // A dynamic variable: type "XML_STRING" bound to a text of its own.
  XML_VBLE(std::string_view clave, const std::string& texto, int flags);
  // A copy holds key, type code, flags, labels, option list and the value, in storage
  // of its own; it never writes through the original's storage.
  XML_VBLE(const XML_VBLE& otra);
  XML_VBLE& operator=(const XML_VBLE&) = delete;
  ~XML_VBLE();

  // The storage pointer (for a reference: the slot); null when there is none.
  void* valor() const;
  bool es_referencia() const;
  // The target of a reference (null when none or not a reference).
  XML_BASE* referencia() const;

  // Value variables: rebind to other storage of their kind (null: no storage).
  bool enlazar(std::string* p);
  bool enlazar(int* p);
  bool enlazar(double* p);
  bool enlazar(bool* p);
  // References: the slot receives the element when it is of the slot's class (true);
  // otherwise nothing is bound and the slot keeps its target (false). Null clears it.
  bool enlazar(XML_BASE* objeto);
  // Clears a reference; unbinds a value variable.
  bool enlazar(std::nullptr_t);

  // Parses the text into the storage (C atol/atof rules, '.' decimal point); a text
  // keeps the bytes XML cannot hold as '_' (plataforma::TextoXmlAdmitido).
  void asignar_texto(const std::string& texto);
  // Text of the value: "%i", a real's TextoRealModelo (XML_TEXTO_REAL.h), the text, or
  // the target's id.
  std::string valor_a_texto() const;
  std::string valor_a_texto(XML_CALCULO calculo) const;
  // Appends valor_a_texto() to `texto` (ids are made of many of them).
  void anadir_valor(std::string& texto, XML_CALCULO calculo = XML_CALCULO::RAPIDO) const;
  // As valor_a_texto, but a reference gives its target's name, and a real that is not
  // editable its text with its type's decimals ("%.2f", "%.3f").
  std::string valor_a_nombre() const;
  // Label i, or label 0 (the key) when there are i labels or fewer.
  const std::string& etiqueta(unsigned i) const;
  // Same key, type code and value.
  bool es_igual(const XML_VBLE* otra) const;

  // Receives another variable's key, type code, flags, labels (added after its own),
  // option list and value (used when copying elements). A type code that would change
  // the kind of storage is not taken, and a value is copied only between variables of
  // the same kind that both have storage.
  void recibir(const XML_VBLE& origen);

 private:
  friend class XML_BASE;
  friend class DISENO_CLASE;
  friend class VISTA_VBLE;
  // A variable described as `modelo` is (key, type code, option list, kind of storage),
  // with these flags and labels, bound to `almacen` (storage of the kind `modelo` has).
  XML_VBLE(const XML_VBLE& modelo, void* almacen, int32_t flags, const ETIQUETAS& etiquetas);
  // anadir_valor and referencia with the value held at `almacen` (null: none), storage
  // of this variable's kind.
  void anadir_valor_en(const void* almacen, std::string& texto, XML_CALCULO calculo) const;
  std::string_view texto_en(const void* almacen, char (&b)[400], XML_CALCULO calculo) const;
  uint32_t seguir_hash_en(const void* almacen, uint32_t estado, size_t& largo) const;
  XML_BASE* referencia_en(const void* almacen) const;

  using Almacen = XML_VBLE_ALMACEN;
  // How a slot of one element class is read and written (one pair per class).
  struct Ranura {
    XML_BASE* (*leer)(const void*);
    bool (*escribir)(void*, XML_BASE*);
  };
  template <class T>
  static const Ranura* RanuraDe();
  static Almacen AlmacenDeTipo(const TEXTO_COMUN& tipo);
  static TEXTO_COMUN TipoComun(std::string_view tipo);
  Almacen almacen_efectivo() const;  // NINGUNO when storage and type code disagree
  void enlazar_ranura_propia();
  void copiar_valor(const XML_VBLE& origen);
  void suelta_texto_propio();

  Almacen almacen_ = Almacen::NINGUNO;
  bool texto_propio_ = false;  // propio_.texto is owned
  friend class BLOQUE_VARIABLES;
  bool en_bloque_ = false;  // made in a BLOQUE_VARIABLES
  void* valor_ = nullptr;
  const Ranura* ranura_ = nullptr;

  // Storage of a copy or of a dynamic variable: one kind at a time, the one its type
  // code asks for (a large building holds hundreds of thousands of variables, and only
  // a few of them hold a text of their own).
  union Propio {
    XML_BASE* referencia;
    double real;
    int entero;
    bool logico;
    std::string* texto;
  } propio_{nullptr};
};

template <class T>
const XML_VBLE::Ranura* XML_VBLE::RanuraDe() {
  static const Ranura r{[](const void* p) -> XML_BASE* { return *static_cast<T* const*>(p); },
                        [](void* p, XML_BASE* objeto) -> bool {
                          if (!objeto) {
                            *static_cast<T**>(p) = nullptr;
                            return true;
                          }
                          // Mostly an element of the slot's own class: told by its type
                          // alone, without walking the class tree.
                          T* propio = typeid(*objeto) == typeid(T) ? static_cast<T*>(objeto)
                                                                   : dynamic_cast<T*>(objeto);
                          if (!propio) return false;
                          *static_cast<T**>(p) = propio;
                          return true;
                        }};
  return &r;
}

template <class T>
requires std::is_base_of_v<XML_BASE, T> XML_VBLE::XML_VBLE(std::string_view clave, T** ranura,
                                                           std::string_view tipo_, int flags_)
    : name(clave), tipo(TipoComun(tipo_)), flags(flags_) {
  etiquetas.push_back(name);
  if (!ranura) return;
  valor_ = ranura;
  almacen_ = Almacen::REFERENCIA;
  ranura_ = RanuraDe<T>();
}

// The variables of an element class as its constructor makes them, described once: an
// element of the class may then hold its values in its members alone, its variable list
// made from this description when something asks for it (a large building reads tens of
// thousands of walls and polygons that nobody looks at one by one).
class DISENO_CLASE {
 public:
  struct Entrada {
    const XML_VBLE* modelo;    // key, type code, flags, labels and options as declared
    size_t desplazamiento;     // where its storage lies in the element
    XML_VBLE_ALMACEN almacen;  // never NINGUNO
  };

  // The description of the class of `e`, from its variables as its constructor made them;
  // null when the class does not allow it (tamano_diferible) or some variable is not
  // bound to a member of the element. Kept for the whole process.
  static const DISENO_CLASE* Capturar(const XML_BASE& e);
  // Gives this description to `e`, made with VARIABLES::DESCRITAS: false when it was not
  // made so or is not of the described class (it must then be made again).
  bool adoptar(XML_BASE* e) const;

  const std::vector<Entrada>& entradas() const { return entradas_; }
  // The positions of the entries that are references, in order.
  const std::vector<uint32_t>& referencias() const { return referencias_; }
  // Position of the variable that buscar_variable(clave, 0) finds, or -1.
  int posicion(std::string_view clave) const;
  // Storage of entry i in `e`.
  void* almacen(const XML_BASE* e, size_t i) const {
    return const_cast<char*>(reinterpret_cast<const char*>(e)) + entradas_[i].desplazamiento;
  }
  // Entry i of `e` seen as a variable, on e's storage.
  VISTA_VBLE vista(const XML_BASE* e, size_t i) const {
    return VISTA_VBLE(entradas_[i].modelo, almacen(e, i));
  }
  // Keeps in `e` (whose list is not made) an attribute that none of the class's variables
  // takes, as a variable of its own would keep it; a second one of the same key takes its
  // place.
  static void GuardarAtributo(XML_BASE* e, const XML_VBLE* modelo, std::string_view valor);
  // What a variable made for an attribute of that key holds but its value (one for the
  // whole process), for GuardarAtributo.
  static const XML_VBLE* ModeloDeAtributo(std::string_view clave);

 private:
  struct HashVista {
    using is_transparent = void;
    size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
  };
  const std::type_info* clase_ = nullptr;
  size_t tamano_ = 0;
  // Its number among the descriptions made (for CLAVE_VBLE).
  uint32_t numero_ = 0;
  friend class CLAVE_VBLE;
  std::vector<Entrada> entradas_;
  std::vector<uint32_t> referencias_;
  std::unordered_map<std::string, uint32_t, HashVista, std::equal_to<>> indice_;
  int buscar(std::string_view clave) const;
};

inline LISTA_VARIABLES::Vector& LISTA_VARIABLES::v() const {
  if (dueno_->diseno_) [[unlikely]]
    dueno_->materializar();
  return lista_;
}

inline const TEXTO_COMUN& VISTA_VBLE::name() const { return v_->name; }
inline const TEXTO_COMUN& VISTA_VBLE::tipo() const { return v_->tipo; }
inline bool VISTA_VBLE::es_referencia() const { return v_->es_referencia(); }
inline XML_VBLE_ALMACEN VISTA_VBLE::tipo_almacen() const {
  return almacen_ ? v_->almacen_ : XML_VBLE_ALMACEN::NINGUNO;
}
inline XML_BASE* VISTA_VBLE::referencia() const {
  if (!almacen_ || v_->almacen_ != XML_VBLE::Almacen::REFERENCIA || !v_->ranura_) return nullptr;
  return v_->ranura_->leer(almacen_);
}
inline void VISTA_VBLE::anadir_valor(std::string& t, XML_CALCULO calculo) const {
  v_->anadir_valor_en(almacen_, t, calculo);
}
inline uint32_t VISTA_VBLE::seguir_hash(uint32_t estado, size_t& largo) const {
  // Texts and references, most of an id, without a call for each.
  if (almacen_ && v_->almacen_ == XML_VBLE::Almacen::TEXTO) {
    const std::string& t = *static_cast<const std::string*>(almacen_);
    largo = t.size();
    return SigueHash(estado, t);
  }
  if (v_->almacen_ == XML_VBLE::Almacen::REFERENCIA) {
    // The target's id; nothing without one.
    const XML_BASE* o = referencia();
    largo = o ? o->hash.size() : 0;
    return o ? SigueHash(estado, o->hash) : estado;
  }
  return v_->seguir_hash_en(almacen_, estado, largo);
}

template <class F>
void XML_BASE::cada_variable(F f) const {
  if (const DISENO_CLASE* d = diseno_) {
    for (size_t i = 0; i < d->entradas().size(); ++i)
      f(VISTA_VBLE(d->entradas()[i].modelo, d->almacen(this, i)));
    for (Extra& x : extras_) f(VISTA_VBLE(x.modelo, &x.valor));
    return;
  }
  for (const XML_VBLE* v : variables.lista_) f(VISTA_VBLE(v, v->valor()));
}

// In the class of an element whose variables may be described by the class (each bound to
// a member of the element, declared in its constructor alone).
#define VARIABLES_DIFERIBLES(CLASE) \
  size_t tamano_diferible() const override { return typeid(*this) == typeid(CLASE) ? sizeof(CLASE) : 0; }

template <class... A>
XML_VBLE* BLOQUE_VARIABLES::hacer(A&&... argumentos) {
  if (usadas_ >= plazas_) return new XML_VBLE(std::forward<A>(argumentos)...);
  void* lugar = memoria_.get() + alignof(std::max_align_t) + usadas_ * sizeof(XML_VBLE);
  // A construction that fails leaves its place unused.
  auto* v = ::new (lugar) XML_VBLE(std::forward<A>(argumentos)...);
  ++usadas_;
  v->en_bloque_ = true;
  return v;
}

template <class F>
void XML_BASE::agregar_en_un_bloque(size_t plazas, F hacer) {
  BLOQUE_VARIABLES bloque(plazas);
  hacer(bloque);
  bloque.entregar(this);
}

template <class T>
void XML_BASE::volcar_lista(const std::string& prefijo, LISTA_REFERENCIAS<T>& lista,
                            const std::string& tipo_ref, int flags_ref) {
  quitar_variables_con(prefijo);
  for (size_t n = 0; n < lista.size(); ++n)
    agregar_variable(new XML_VBLE(prefijo + std::to_string(n), lista.ranura(n), tipo_ref, flags_ref));
}
