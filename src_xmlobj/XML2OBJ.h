// Reader of the project file: every element of the file whose name is an element tag
// becomes a registered object of the project, tag by tag in the order of ETIQUETAS_XML,
// so that references (written as ids) find elements of the kinds read before.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "os/resultado.h"

#include "XML_PROYECTO.h"
#include "xmlParser.h"

class DISENO_CLASE;
class VISTA_VBLE;
enum class XML_VBLE_ALMACEN : uint8_t;
class XML_BASE;
class XML_VBLE;

class [[nodiscard]] XML2OBJ {
 public:
  // How a file is read. RAPIDA, the usual way, takes the shortcuts below; EXACTA takes
  // none of them and remembers nothing: every element makes its own variable list, every
  // attribute and reference is looked up by its name and id, every number read from its
  // text, every value's text made afresh and every id hashed from its whole text
  // (XML_CALCULO::EXACTO); without the first shortcut its time grows with the square of
  // the file (44,700 million instructions for the building below): it is for tests. Both give the same project: the exact way is
  // what the usual one's tests compare it with. What each shortcut saves reading
  // bench_lectura's 200-storey building (11.1 MB: 612 million instructions, as callgrind
  // counts lectura_modelo's read; 57 ms on one idle core):
  //  - the registry trusts its id index while the file is read (IndiceFiable): without
  //    it every new id is looked for along the whole list, 77 times the time;
  //  - elements whose class allows it keep their values in their members, their variable
  //    list made when asked for (DISENO_CLASE): 1,141 million instructions (2.9 times);
  //  - the ids' remembered hash states of values (SigueHashReal): 72 million (the read takes
  //    12% more without);
  //  - numbers read through the last texts read (TextoARealRecordado): 60 million (10%);
  //  - the texts of values formatted last (FormateaRealModelo): nothing to the read, a save's
  //    texts (111 of its 1,033 million instructions);
  //  - a reference that names what the last one at its place named (Prevista): 4.0
  //    million (0.7%); the element written right after its own found without the id
  //    index (Memoria::siguiente): 3.7 million (0.6%), and 63,000 fewer misses of the
  //    first-level cache;
  //  - the memory hints of the reader and the passes, the parse's numbers first looked at
  //    16 bytes at a time (MereceMirarse), a wall and its sibling hashed in one go
  //    (PASADA_IDS_CON_HERMANO), each where it stands.
  // What saved nothing measurable went: a table per class of where its attributes'
  // variables are (it cost 0.1 million), a tag known by its first 16 bytes (2.5 million,
  // 0.4%), the last shared texts and label lists a thread asked for (nothing).
  enum class Modo { RAPIDA, EXACTA };

  // A reader of the file into the project; leer() does the reading. With `reemplazar`
  // the project's own variables are read from the root and its registry is emptied first
  // (only once the file has been parsed: a file that cannot be read leaves the project as
  // it was, name included).
  XML2OBJ(const std::string& ruta, XML_PROYECTO* proyecto, bool reemplazar, Modo modo = Modo::RAPIDA);
  ~XML2OBJ();

  // Reads the file (once for each reader): a failure says why, in the program's words.
  plataforma::Resultado leer();
  // Attributes of numeric variables whose text is no number a double holds ("nan",
  // "inf", "1e999"): each "TAG \"name\": key = \"text\"". Their variables do not keep what the file
  // said, so a save would lose it.
  [[nodiscard]] const std::vector<std::string>& numeros_no_leidos() const { return avisos_; }
  // Reference attributes whose id names no element the reference can hold (none of the
  // file's, or one of another kind), in the same form: the reference stays empty, so a
  // save would lose what the file said. Asked when the caller has bound what it binds
  // itself (the program's default schedules), a reference that now leads to an element of
  // the id the file gave is not lost; the elements read must still be alive.
  [[nodiscard]] std::vector<std::string> referencias_perdidas() const;
  // The same references one by one (`f` gets the element, the variable's key and the id),
  // for a caller that finds their elements elsewhere (the program's catalogue).
  template <class F>
  void cada_referencia_perdida(F f) const {
    for (const SinDestino& s : perdidas_) f(s.objeto, s.clave, s.valor);
  }
  // Text attributes holding bytes XML cannot hold (control characters, given by the file
  // raw or as references): the element keeps them with '_' in their place
  // (plataforma::TextoXmlAdmitido), so that a save writes a file outside readers accept.
  // Each "TAG \"name\": key = \"old\" -> \"new\"", control characters shown as "\U+0001".
  // The elements read must still be alive.
  [[nodiscard]] std::vector<std::string> textos_cambiados() const;
  // The root's attributes (read when replacing) given more than once, each key once, in
  // file order: the project keeps the last value, so a save would lose the others.
  [[nodiscard]] const std::vector<std::string>& atributos_repetidos() const { return repetidos_; }
  // The values the project does not keep as the file gave them, taken as the nearest one
  // it holds (ValoresCambiadosAlLeer: a window's correction factor above 1 is 1): a save
  // writes the value taken.
  [[nodiscard]] const std::vector<std::string>& valores_cambiados() const { return valores_cambiados_; }

  // The heap a read of the file at `ruta` will take, for a program that prepares its heap
  // before it reads (plataforma::PreparaMemoria); 0 when the file cannot be read.
  static size_t MemoriaParaLeer(const std::string& ruta);

  static std::string leer_texto(const char* valor);
  static int leer_entero(const char* valor);
  static double leer_real(const char* valor);
  static bool leer_bool(const char* valor);

 private:
  // What the reading of elements remembers of their classes.
  struct Memoria;

  void leer_fichero(const std::string& ruta);
  // The root's attributes (when replacing), then the elements of each tag (`total` of
  // them) in turn.
  // `sitios`: beside each element, its place among the root's children (-1: deeper).
  void leer_documento(const XMLNode& raiz, const std::vector<std::vector<XMLElementView>>& por_etiqueta,
                      const std::vector<std::vector<int>>& sitios, size_t total);
  // The elements of one tag, in file order, each made, read and registered in turn.
  void leer_etiqueta(const std::vector<XMLElementView>& nodos, const std::vector<int>& sitios,
                     const std::string& etiqueta);
  // The element registered (null: discarded).
  XML_BASE* leer_objeto(XMLElementView nodo, const std::string& etiqueta, Memoria& memoria);
  // The element of the node, made and read but not registered.
  XML_BASE* hacer_objeto(XMLElementView nodo, const std::string& etiqueta, Memoria& memoria);
  // Its attributes, each to the variable it names, then terminar: an element whose
  // variables its class describes finds them by the description, one with its list made
  // (or that makes it meanwhile) through the list. Either hands each to leer_valor.
  void leer_atributos(XMLElementView nodo, XML_BASE* objeto, Memoria& memoria);
  // The attributes of an element whose variables its class describes, straight into its
  // members; returns the first attribute not read (the element then has its list made).
  int leer_por_descripcion(XMLElementView nodo, XML_BASE* objeto, Memoria& memoria);
  // The attributes from `desde` on, through the element's variable list: each to its
  // variable, else to the element (tomar_atributo), else kept as it came.
  void leer_por_lista(XMLElementView nodo, XML_BASE* objeto, int desde);
  // What comes after the attributes: enlazar_referencias, and its id when the file gave
  // none.
  void terminar(XML_BASE* objeto);
  // A reference attribute's target, through the last one found for the place (none:
  // looked up).
  struct Prevista;
  XML_BASE* destino_de(const char* valor, Prevista* prevista);
  // The one way an attribute's text reaches a variable of `objeto`: a reference bound to
  // the element it names (through `prevista`, when not null), a value read by `tipo`, the
  // kind of v's storage (a described variable's, from its class's entry).
  void leer_valor(const VISTA_VBLE& v, XML_VBLE_ALMACEN tipo, XML_BASE* objeto, const char* clave,
                  const char* valor, Prevista* prevista);
  // The list of Prevista of the elements described by `d`, room for `n` attributes.
  static std::vector<Prevista>& previstas_de(const DISENO_CLASE& d, int n, Memoria& memoria);
  // False when the element was discarded (and deleted).
  bool registrar(XML_BASE* objeto);
  // A reference attribute of the element being read that found no target; kept once the
  // element is registered, and named at the end unless something bound it meanwhile.
  void anotar_sin_destino(const char* clave, const char* valor);
  void nombrar_referencias_perdidas();
  // The text of an attribute as the element keeps it (see textos_cambiados); valid until
  // the next call.
  std::string_view texto_admitido(XML_BASE* objeto, const char* clave, const char* valor);

  // The variable of the list an attribute names, as buscar_variable finds it.
  class BusquedaLista;
  // The elements of one class mostly list their attributes alike: for each place in the
  // list, the attribute the last element of the class had there and the position of its
  // variable in the class's description (-1: none).
  struct Prevista {
    std::string clave;
    int posicion = -1;
    const XML_VBLE* modelo = nullptr;  // when kept as it came (DISENO_CLASE::GuardarAtributo)
    // A reference's last id and the element it found (the walls of a space name one
    // space, the spaces of a storey one storey): while a file is read ids stay.
    std::string id;
    XML_BASE* destino = nullptr;
  };
  std::unique_ptr<Memoria> memoria_;
  XML_PROYECTO::FABRICA_LECTURA fabrica_;

  std::string ruta_;
  XML_PROYECTO* proyecto_ = nullptr;  // not owned
  bool reemplazar_ = false;
  bool exacta_ = false;  // Modo::EXACTA
  XML_CALCULO calculo() const { return exacta_ ? XML_CALCULO::EXACTO : XML_CALCULO::RAPIDO; }
  plataforma::Resultado resultado_;
  std::vector<std::string> avisos_;
  std::vector<std::string> repetidos_;
  std::vector<std::string> valores_cambiados_;
  // The parse's texts of the attributes: they live as long as the read.
  std::vector<std::pair<const char*, const char*>> sin_destino_objeto_;
  struct SinDestino {
    XML_BASE* objeto;
    std::string clave;
    std::string valor;
  };
  std::vector<SinDestino> sin_destino_;
  std::vector<SinDestino> perdidas_;  // still empty when the read ended
  struct TextoCambiado {
    XML_BASE* objeto;
    std::string clave, antes, nuevo;
  };
  std::deque<TextoCambiado> cambiados_;
  // The elements kept under a new id because another element of the file held theirs,
  // by the id the file gave them.
  std::unordered_map<std::string, std::vector<XML_BASE*>> renombrados_;
  // Objects made by this read: a clash with one of them renames the newcomer, a clash
  // with an element the project held before discards it.
  std::unordered_set<const XML_BASE*> leidos_;
  bool todos_leidos_ = false;  // the registry was empty: every element in it is one of them
};
