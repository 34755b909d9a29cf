#include "XML2OBJ.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Utiles.h"
#include "XML_FILTRO_NUMEROS.h"
#include "XML_PROYECTO.h"
#include "elementos_sueltos.h"
#include "rangos_valores.h"
#include "os/files.h"
#include "os/limites.h"
#include "os/nombres_bloques.h"
#include "os/texto.h"

#include <unistd.h>

namespace {

// Whether a key is a polygon's vertex coordinate ("x_0", "y_12", "z_3").
bool EsCoordenadaVertice(const char* clave) {
  return (clave[0] == 'x' || clave[0] == 'y' || clave[0] == 'z') && clave[1] == '_' && clave[2] >= '0' &&
         clave[2] <= '9';
}

// What the parsed file holds for the read, found before anything of the project changes.
struct Recorrido {
  // The elements of each tag of the file, in file order.
  std::vector<std::vector<XMLElementView>> por_etiqueta =
      std::vector<std::vector<XMLElementView>>(static_cast<size_t>(NUM_ETIQUETAS_XML));
  // Beside each, its place among the root's children (-1: deeper in the tree).
  std::vector<std::vector<int>> sitios =
      std::vector<std::vector<int>>(static_cast<size_t>(NUM_ETIQUETAS_XML));
  size_t total = 0;
  int hijos_raiz = 0;
  // The file's numbers that are no number ("nan", "inf", or too large for a double) in
  // attributes of numeric variables: each would be read as something else and the next
  // save would lose it. One line for each: the element (tag and name), the attribute and
  // its text.
  std::vector<std::string> avisos;
  // Polygon vertices beyond plataforma::MEDIDA_MAXIMA_PROYECTO, in the same form.
  std::vector<std::string> fuera;
};

// Looks at each element as the parse reads it, while its attributes are still in the
// processor's caches: its tag, and its numbers. Once the parse has said which element is
// the root, recorrido() sorts the root's elements by tag, in file order (each element
// before its children), with what was found in them.
class Recolector final : public XMLParseObserver {
 public:
  // `exacta`: every attribute looked at in full (XML2OBJ::Modo::EXACTA).
  Recolector(const XML_PROYECTO& proyecto, bool exacta) : proyecto_(proyecto), exacta_(exacta) {}

  void elementRead(XMLElementView n, int profundidad, int indice) override {
    const char* nombre = n.name();
    const int t = nombre ? IndiceEtiqueta(nombre) : -1;
    const bool del_fichero = t >= PRIMERA_ETIQUETA_FICHERO && t <= ULTIMA_ETIQUETA_FICHERO;
    elementos_.push_back({n, del_fichero ? t : -1, profundidad, indice});
    if (!del_fichero) return;
    ++por_etiqueta_[static_cast<size_t>(t)];
    const XMLAttribute* a = n.attributes();
    const bool poligono = t == INDICE_POLYGON;
    const int cuantos = n.attributeCount();
    for (int i = 0; i < cuantos; ++i) {
      if (!a[i].name || !a[i].value) continue;
      if (!exacta_ && !lectura_numeros::MereceMirarse(a[i].value)) continue;
      size_t largo = 0;
      const bool dudoso = lectura_numeros::PuedeNoSerNumero(a[i].value, largo);
      // Only a text with an exponent or of 13 characters or more can be beyond 1e12.
      if (poligono && EsCoordenadaVertice(a[i].name) && (dudoso || largo >= 13)) {
        const plataforma::RealLeido v = plataforma::LeeReal(a[i].value + std::strspn(a[i].value, " \t"));
        if (v.largo > 0 && !v.desborde && std::isfinite(v.valor) &&
            std::fabs(v.valor) > plataforma::MEDIDA_MAXIMA_PROYECTO)
          fuera_.emplace_back(elementos_.size() - 1, linea(n, i));
      }
      if (!dudoso) continue;
      const plataforma::RealLeido v = plataforma::LeeReal(a[i].value + std::strspn(a[i].value, " \t"));
      if (v.largo > 0 && !v.desborde) continue;
      if (!es_numerica(nombre, a[i].name)) continue;
      avisos_.emplace_back(elementos_.size() - 1, linea(n, i));
    }
  }

  // What the parse found under `raiz`, the element it gave (one it told of).
  Recorrido recorrido(const XMLNode& raiz) {
    Recorrido r;
    r.hijos_raiz = raiz.childCount();
    // The root's elements follow it, up to the next element as shallow as the root.
    size_t desde = 0;
    while (desde < elementos_.size() && !(elementos_[desde].vista == raiz.view())) ++desde;
    if (desde == elementos_.size()) return r;  // never: the parse tells of every element it makes
    const int hondo = elementos_[desde].profundidad;
    size_t hasta = desde + 1;
    while (hasta < elementos_.size() && elementos_[hasta].profundidad > hondo) ++hasta;
    // All of them usually: the sizes counted while parsing.
    for (size_t t = 0; t < por_etiqueta_.size(); ++t) {
      r.por_etiqueta[t].reserve(por_etiqueta_[t]);
      r.sitios[t].reserve(por_etiqueta_[t]);
    }
    for (size_t k = desde; k < hasta; ++k) {
      const Elemento& e = elementos_[k];
      if (e.etiqueta < 0) continue;
      const auto t = static_cast<size_t>(e.etiqueta);
      r.por_etiqueta[t].push_back(e.vista);
      r.sitios[t].push_back(e.profundidad == hondo + 1 ? e.indice : -1);
      ++r.total;
    }
    for (auto& [k, texto] : avisos_)
      if (k >= desde && k < hasta) r.avisos.push_back(std::move(texto));
    for (auto& [k, texto] : fuera_)
      if (k >= desde && k < hasta) r.fuera.push_back(std::move(texto));
    return r;
  }

 private:
  static inline const int INDICE_POLYGON = IndiceEtiqueta("POLYGON");

  struct Elemento {
    XMLElementView vista;
    int etiqueta;  // -1: none of the project's tags
    int profundidad;
    int indice;  // its place among its parent's children
  };

  // The line that names an attribute of an element: the element (tag and name), the
  // attribute and its text.
  static std::string linea(XMLElementView n, int i) {
    const XMLAttribute* a = n.attributes();
    const char* elemento = nullptr;
    for (int j = 0; j < n.attributeCount() && !elemento; ++j)
      if (a[j].name && a[j].value && std::strcmp(a[j].name, "name") == 0) elemento = a[j].value;
    return std::string(n.name()) + " \"" + (elemento ? elemento : "") + "\": " + a[i].name + " = \"" +
           a[i].value + "\"";
  }

  // Whether the class of a tag holds a number under a key: asked of one element made for
  // it, once per tag and key.
  bool es_numerica(const std::string& etiqueta, const char* clave) {
    const std::string k = etiqueta + '\n' + clave;
    const auto it = numerica_.find(k);
    if (it != numerica_.end()) return it->second;
    std::unique_ptr<XML_BASE>& modelo = modelos_[etiqueta];
    if (!modelo) modelo.reset(proyecto_.crear_objeto(etiqueta, "", false, false));
    const XML_VBLE* v = modelo ? modelo->buscar_variable(clave) : nullptr;
    const std::string tipo = v ? v->tipo.str() : std::string();
    return numerica_[k] = tipo == "XML_INT" || tipo == "XML_DOUBLE" || tipo == "XML_DOUBLE3";
  }

  const XML_PROYECTO& proyecto_;
  const bool exacta_;
  std::vector<Elemento> elementos_;  // every element told of, in file order
  std::vector<size_t> por_etiqueta_ = std::vector<size_t>(static_cast<size_t>(NUM_ETIQUETAS_XML));
  // What was found, beside the place in elementos_ of the element it was found in.
  std::vector<std::pair<size_t, std::string>> avisos_, fuera_;
  std::unordered_map<std::string, bool> numerica_;
  std::unordered_map<std::string, std::unique_ptr<XML_BASE>> modelos_;
};

// The text a file's attribute gives a text variable: the writer writes an empty text as
// one blank, which is read back as the empty text it stood for (an element made in
// memory and the same element read from its file then hold, and hash, the same texts).
inline std::string_view TextoLeido(const char* valor) {
  if (!valor || (valor[0] == ' ' && valor[1] == '\0')) return {};
  return valor;
}

// The id of an element as the file gives it (its first "hash" attribute's value; null
// when it has none).
const char* IdDelNodo(XMLElementView nodo) {
  const XMLAttribute* a = nodo.attributes();
  const int n = nodo.attributeCount();
  for (int i = 0; i < n; ++i)
    if (a[i].name && a[i].name[0] == 'h' && std::strcmp(a[i].name, "hash") == 0) return a[i].value;
  return nullptr;
}

// While a file is read, the registry may trust its id index (nothing else changes
// registered ids meanwhile).
class IndiceFiable {
 public:
  IndiceFiable(bool& bandera, bool fiable) : bandera_(bandera), antes_(bandera) { bandera_ = fiable; }
  ~IndiceFiable() { bandera_ = antes_; }
  IndiceFiable(const IndiceFiable&) = delete;
  IndiceFiable& operator=(const IndiceFiable&) = delete;

 private:
  bool& bandera_;
  bool antes_;
};

// Whether the C text `a` is `b`, compared in place (keys are short, and mostly equal).
inline bool IgualQue(const char* a, const std::string& b) {
  const size_t n = b.size();
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return a[n] == '\0';
}

}  // namespace

struct XML2OBJ::Memoria {
  std::vector<std::pair<const void*, std::vector<Prevista>>> previstas;
  // The element made from each child of the root so far, by the child's place (none:
  // null), and the one made from the child after the element being read: what a
  // reference most often names is the element written right after its own (a wall's
  // polygon), found so without the index.
  std::vector<XML_BASE*> hechos;
  XML_BASE* siguiente = nullptr;
};

XML2OBJ::~XML2OBJ() = default;

size_t XML2OBJ::MemoriaParaLeer(const std::string& ruta) {
  unsigned long long tam = 0;
  int fd = -1;
  if (!plataforma::AbreFicheroLectura(ruta, plataforma::LimiteLectura(), fd, tam)) return 0;
  ::close(fd);
  // The file's text and its parse, then the model (about 4 times the file), and what a
  // window builds on it: room for 12 times the file.
  return static_cast<size_t>(std::min<unsigned long long>(tam, SIZE_MAX / 16)) * 12;
}

XML2OBJ::XML2OBJ(const std::string& ruta, XML_PROYECTO* proyecto, bool reemplazar, Modo modo)
    : memoria_(std::make_unique<Memoria>()),
      ruta_(ruta),
      proyecto_(proyecto),
      reemplazar_(reemplazar),
      exacta_(modo == Modo::EXACTA) {}

plataforma::Resultado XML2OBJ::leer() {
  leer_fichero(ruta_);
  return resultado_;
}

void XML2OBJ::leer_fichero(const std::string& ruta) {
  if (!proyecto_) {
    resultado_ = plataforma::Resultado::Fallo("No hay proyecto en el que leer el fichero " + ruta);
    return;
  }
  if (ruta.empty() || !ExisteFichero(ruta)) {
    resultado_ = plataforma::Resultado::Fallo("No existe el fichero " + ruta);
    return;
  }
  {
    // A device, a FIFO or a file larger than memory is refused before it is read.
    unsigned long long tam = 0;
    int fd = -1;
    if (const auto abierto = plataforma::AbreFicheroLectura(ruta, plataforma::LimiteLectura(), fd, tam);
        !abierto) {
      resultado_ =
          plataforma::Resultado::Fallo("No se puede leer el fichero " + ruta + ": " + abierto.mensaje);
      return;
    }
    ::close(fd);
  }
  XMLResults resultado;
  Recolector recolector(*proyecto_, exacta_);
  XMLNode raiz = XMLNode::parseFile(ruta.c_str(), ETIQUETA_PROYECTO.c_str(), &resultado, &recolector);
  // Elements left open at the end (a file cut short) or closed by another's end tag: the
  // tree is only the parser's guess, and reading it would lose the rest of the project
  // without a word. Such a file is refused like one that cannot be read.
  if (resultado.error == eXMLWarningUnmatchedEndTag) raiz = XMLNode();
  if (raiz.isEmpty()) {
    // Nothing of the project changes, its name included, so that saving it does not
    // put an empty project over the file that could not be read.
    if (resultado.error == eXMLErrorFirstTagNotFound)
      resultado_ = plataforma::Resultado::Fallo(
          "El fichero " + ruta + " no es un proyecto (falta el elemento " + ETIQUETA_PROYECTO + ")");
    else
      resultado_ = plataforma::Resultado::Fallo(
          "No se puede leer el fichero " + ruta + ": " + XMLNode::errorText(resultado.error) + " (linea " +
              FormateaEntero(resultado.nLine) + ", columna " + FormateaEntero(resultado.nColumn) + ")",
          resultado.nLine);
    return;
  }
  Recorrido recorrido = recolector.recorrido(raiz);
  avisos_ = std::move(recorrido.avisos);
  const std::vector<std::string>& fuera = recorrido.fuera;
  // A vertex no building can have would give infinite areas and views: the project is
  // refused as it is, naming them, and nothing of it is read.
  if (!fuera.empty()) {
    std::string lista;
    for (size_t i = 0; i < fuera.size() && i < 10; ++i) lista += "\n" + fuera[i];
    if (fuera.size() > 10) lista += "\n(y " + FormateaEntero(static_cast<int>(fuera.size() - 10)) + " mas)";
    resultado_ = plataforma::Resultado::Fallo(
        "No se puede leer el fichero " + ruta +
        ": tiene coordenadas que ningun edificio tiene (mas de 1e12 m):" + lista);
    return;
  }
  if (reemplazar_) proyecto_->vaciar();
  memoria_->hechos.assign(static_cast<size_t>(recorrido.hijos_raiz), nullptr);
  leer_documento(raiz, recorrido.por_etiqueta, recorrido.sitios, recorrido.total);
  nombrar_referencias_perdidas();
  if (reemplazar_) proyecto_->name = ruta;
  valores_cambiados_ = ValoresCambiadosAlLeer(*proyecto_);
  proyecto_->actualizar_todo();
  proyecto_->recalcular_hashes_unicos(true, calculo());
  proyecto_->actualizar_hash(calculo());
}

void XML2OBJ::leer_documento(const XMLNode& raiz,
                             const std::vector<std::vector<XMLElementView>>& por_etiqueta,
                             const std::vector<std::vector<int>>& sitios, size_t total) {
  XML_GESTOR* registro = proyecto_;
  registro->reindexar();
  registro->ultimo_sufijo_.clear();
  IndiceFiable fiable(registro->indice_fiable_, !exacta_);
  if (reemplazar_) {
    // An attribute given twice: the later value is the project's, the earlier one named.
    const XMLElementView vista = raiz.view();
    std::unordered_set<std::string_view> vistas, nombradas;
    for (int i = 0; i < vista.attributeCount(); ++i) {
      const char* clave = vista.attributes()[i].name;
      if (clave && !vistas.insert(clave).second && nombradas.insert(clave).second)
        repetidos_.emplace_back(clave);
    }
    leer_atributos(vista, proyecto_, *memoria_);
  }
  registro->reservar(total);
  // Into an empty registry every element registered from now on is one of this read's.
  todos_leidos_ = registro->objetos.empty();
  if (!todos_leidos_) leidos_.reserve(total);
  for (int i = PRIMERA_ETIQUETA_FICHERO; i <= ULTIMA_ETIQUETA_FICHERO; ++i)
    leer_etiqueta(por_etiqueta[static_cast<size_t>(i)], sitios[static_cast<size_t>(i)],
                  std::string(ETIQUETAS_XML[static_cast<size_t>(i)]));
}

void XML2OBJ::leer_etiqueta(const std::vector<XMLElementView>& nodos, const std::vector<int>& sitios,
                            const std::string& etiqueta) {
  // The parse's records, then the attributes and texts, of the elements a few steps
  // ahead are asked of memory: in a large building each is far from the one before
  // (5 ms reading bench_lectura's 200-storey building (11.1 MB, 57 ms in all) on one core with
  // lectura_modelo). Their ids and references are not:
  // hints into the index that far ahead cost more than they saved.
  constexpr size_t NODOS = 24, ATRIBUTOS = 20;
  Memoria& m = *memoria_;
  const size_t n = nodos.size();
  auto siguiente_de = [&](size_t k) -> XML_BASE* {
    const auto sitio = static_cast<size_t>(sitios[k]);
    return sitios[k] >= 0 && sitio + 1 < m.hechos.size() ? m.hechos[sitio + 1] : nullptr;
  };
  for (size_t k = 0; k < n; ++k) {
    if (!exacta_) {
      if (k + NODOS < n) nodos[k + NODOS].prefetch(0);
      if (k + ATRIBUTOS < n) nodos[k + ATRIBUTOS].prefetch(1);
      // The place of the next element's id in the id index, asked of memory while this one
      // is read: registering an element looks there first, and in a large building that
      // place is far from the last one (4 ms of the 57 of that building's read).
      if (k + 1 < n)
        if (const char* id = IdDelNodo(nodos[k + 1])) proyecto_->traer_id(INDICE_IDS::Hash(id), 0);
    }
    const auto sitio = static_cast<size_t>(sitios[k]);
    const bool en_raiz = sitios[k] >= 0 && sitio < m.hechos.size();
    m.siguiente = exacta_ ? nullptr : siguiente_de(k);
    XML_BASE* hecho = leer_objeto(nodos[k], etiqueta, m);
    if (en_raiz) m.hechos[sitio] = hecho;
  }
  m.siguiente = nullptr;
}

XML_BASE* XML2OBJ::destino_de(const char* valor, Prevista* prevista) {
  if (!valor) return nullptr;
  if (exacta_) return proyecto_->buscar_por_hash(std::string_view(valor));
  if (prevista && prevista->destino && IgualQue(valor, prevista->id)) return prevista->destino;
  XML_BASE* destino = nullptr;
  // The element written after this one, when the id is its: registered by this read
  // under an id that was free, no other registered element holds it (a blank id finds
  // nothing).
  if (XML_BASE* s = memoria_->siguiente;
      s && IgualQue(valor, s->hash) && !(s->hash.empty() || s->hash == " ")) {
    destino = s;
  } else {
    destino = proyecto_->buscar_por_hash(std::string_view(valor));
  }
  if (prevista) {
    prevista->id.assign(valor);
    prevista->destino = destino;
  }
  return destino;
}

XML_BASE* XML2OBJ::leer_objeto(XMLElementView nodo, const std::string& etiqueta, Memoria& memoria) {
  sin_destino_objeto_.clear();
  XML_BASE* objeto = hacer_objeto(nodo, etiqueta, memoria);
  if (!registrar(objeto)) return nullptr;
  for (const auto& [clave, valor] : sin_destino_objeto_) sin_destino_.push_back({objeto, clave, valor});
  return objeto;
}

void XML2OBJ::anotar_sin_destino(const char* clave, const char* valor) {
  // A blank value is an empty reference (the writer's " "), not an id.
  if (!valor || valor[std::strspn(valor, " \t\r\n")] == '\0') return;
  sin_destino_objeto_.emplace_back(clave, valor);
}

namespace {

// The element a reference variable of `objeto` called `clave` leads to (null when none).
XML_BASE* ReferenciaDe(const XML_BASE* objeto, const std::string& clave) {
  bool hallada = false;
  XML_BASE* destino = nullptr;
  objeto->cada_variable([&](const VISTA_VBLE& v) {
    if (hallada || !(v.name() == clave)) return;
    hallada = true;
    destino = v.referencia();
  });
  return destino;
}

// Binds the reference variable of `objeto` called `clave` to `destino`; false when it
// cannot hold it (or there is none).
bool EnlazaReferencia(XML_BASE* objeto, const std::string& clave, XML_BASE* destino) {
  bool hallada = false, enlazada = false;
  objeto->cada_variable([&](const VISTA_VBLE& v) {
    if (hallada || !(v.name() == clave)) return;
    hallada = true;
    enlazada = v.es_referencia() && v.enlazar(destino);
  });
  return enlazada;
}

}  // namespace

void XML2OBJ::nombrar_referencias_perdidas() {
  // An element of a later tag (the other wall of a pair) may have bound the reference
  // since: only one still empty after the whole read is lost. One whose id the file gave
  // two elements of different kinds (a space named as a wall's handle by an older Trazor)
  // leads to the one of the kind it holds, kept under a new id.
  bool enlazadas = false;
  for (SinDestino& s : sin_destino_) {
    if (ReferenciaDe(s.objeto, s.clave)) continue;
    const auto otros = renombrados_.find(s.valor);
    if (otros != renombrados_.end() &&
        std::any_of(otros->second.begin(), otros->second.end(),
                    [&](XML_BASE* otro) { return EnlazaReferencia(s.objeto, s.clave, otro); })) {
      enlazadas = true;
      continue;
    }
    perdidas_.push_back(std::move(s));
  }
  sin_destino_.clear();
  // A child bound now is not in the children index built as the elements were registered.
  if (enlazadas) proyecto_->reindexar_hijos();
  renombrados_.clear();
}

std::vector<std::string> XML2OBJ::referencias_perdidas() const {
  std::vector<std::string> texto;
  for (const SinDestino& s : perdidas_) {
    if (const XML_BASE* destino = ReferenciaDe(s.objeto, s.clave); destino && destino->hash == s.valor)
      continue;
    // Named as the tree shows the element, with what it lost in the user's words.
    texto.push_back(NombreEnArbol(*s.objeto) + ": " + QueReferencia(s.clave) +
                    Utf8AAnsi(" no está en el archivo"));
  }
  return texto;
}

XML_BASE* XML2OBJ::hacer_objeto(XMLElementView nodo, const std::string& etiqueta, Memoria& memoria) {
  // The first "subtipo", and whether the first "hash" and "name" have a value, in one pass.
  const char* subtipo = nullptr;
  bool subtipo_visto = false, id_visto = false, con_id = false, con_nombre = false;
  const int n = nodo.attributeCount();
  const XMLAttribute* atributos = nodo.attributes();
  for (int i = 0; i < n && !(subtipo_visto && id_visto && con_nombre); ++i) {
    const char* a = atributos[i].name;
    if (!a) continue;
    if (!subtipo_visto && a[0] == 's' && std::strcmp(a, "subtipo") == 0) {
      subtipo_visto = true;
      subtipo = atributos[i].value;
    } else if (!id_visto && a[0] == 'h' && std::strcmp(a, "hash") == 0) {
      id_visto = true;
      con_id = atributos[i].value != nullptr;
    } else if (!con_nombre && a[0] == 'n' && std::strcmp(a, "name") == 0) {
      con_nombre = atributos[i].value != nullptr;
    }
  }
  // An element whose file gives its id needs no id of its own beforehand; one without
  // is known by the id of a new element until it is read. One whose file gives its name
  // and id needs no name of its own either.
  XML_BASE* objeto = proyecto_->crear_objeto(etiqueta, leer_texto(subtipo), !con_id && !exacta_,
                                             !(con_id && con_nombre), exacta_ ? nullptr : &fabrica_);
  if (!con_id && exacta_) objeto->actualizar_hash(XML_CALCULO::EXACTO);
  try {
    leer_atributos(nodo, objeto, memoria);
  } catch (...) {
    delete objeto;
    throw;
  }
  return objeto;
}

// An element whose id is taken by another element of this same file (a hash collision,
// a hand-edited file) is kept under a new name; references in the file keep resolving
// to the first. One whose id the project already held before the read is discarded.
bool XML2OBJ::registrar(XML_BASE* objeto) {
  if (proyecto_->anotar_si_libre(objeto)) {
    if (!todos_leidos_) leidos_.insert(objeto);
    return true;
  }
  const XML_BASE* previo = proyecto_->buscar_por_hash(objeto->hash);
  if (!previo) {
    proyecto_->anotar(objeto);
    if (!todos_leidos_) leidos_.insert(objeto);
    return true;
  }
  if (todos_leidos_ || leidos_.count(previo)) {
    std::string id = objeto->hash;
    if (exacta_) {
      // Renamed as agregar_objeto renames, each id hashed whole.
      XML_GESTOR::renombrar_hasta_libre(
          objeto, [this](const std::string& otro) { return proyecto_->buscar_por_hash(otro) != nullptr; }, 1,
          XML_CALCULO::EXACTO);
      proyecto_->anotar(objeto);
    } else if (!proyecto_->agregar_objeto(objeto, true)) {
      delete objeto;
      return false;
    }
    if (!todos_leidos_) leidos_.insert(objeto);
    renombrados_[std::move(id)].push_back(objeto);
    return true;
  }
  delete objeto;
  return false;
}

std::vector<XML2OBJ::Prevista>& XML2OBJ::previstas_de(const DISENO_CLASE& d, int n, Memoria& memoria) {
  auto& todas = memoria.previstas;
  size_t cual = 0;
  while (cual < todas.size() && todas[cual].first != &d) ++cual;
  if (cual == todas.size()) todas.emplace_back(&d, std::vector<Prevista>());
  std::vector<Prevista>& previstas = todas[cual].second;
  if (previstas.size() < static_cast<size_t>(n)) previstas.resize(static_cast<size_t>(n));
  return previstas;
}

// The variables by label 0, then by key, first one winning: buscar_variable's lookup.
// While an element has a few dozen variables they are searched in place; past that (a
// schedule, a long polygon's vertex attributes) through maps, not with a pass over all of
// them per attribute (but in the exact read).
class XML2OBJ::BusquedaLista {
 public:
  // `atributos`: how many the element has (room for the maps).
  BusquedaLista(XML_BASE* objeto, int atributos, bool exacta)
      : objeto_(objeto), atributos_(static_cast<size_t>(atributos)), exacta_(exacta) {}

  XML_VBLE* operator()(const char* clave) {
    std::vector<XML_VBLE*>& vs = objeto_->variables;
    if (!con_mapas_ && !exacta_ && vs.size() > EN_SITIO) {
      con_mapas_ = true;
      por_etiqueta_.reserve(vs.size() + atributos_);
    }
    // Variables the element added itself since (tomar_atributo) join the maps too.
    for (; con_mapas_ && mapeadas_ < vs.size(); ++mapeadas_) {
      XML_VBLE* v = vs[mapeadas_];
      por_etiqueta_.emplace(v->etiqueta(0), v);
      if (v->name != v->etiqueta(0)) por_clave_.emplace(v->name, v);
    }
    if (con_mapas_) {
      if (auto it = por_etiqueta_.find(clave); it != por_etiqueta_.end()) return it->second;
      if (por_clave_.empty()) return nullptr;
      if (auto jt = por_clave_.find(clave); jt != por_clave_.end()) return jt->second;
      return nullptr;
    }
    for (XML_VBLE* v : vs)
      if (v->etiqueta(0) == clave) return v;
    for (XML_VBLE* v : vs)
      if (v->name == clave) return v;
    return nullptr;
  }

 private:
  static constexpr size_t EN_SITIO = 48;
  XML_BASE* objeto_;
  size_t atributos_;
  bool exacta_;
  bool con_mapas_ = false;
  size_t mapeadas_ = 0;  // variables[0, mapeadas_) are in the maps
  // By label 0; by key only the variables whose key is not their label 0 (few: the
  // others are found by their label first).
  std::unordered_map<std::string, XML_VBLE*> por_etiqueta_, por_clave_;
};

inline void XML2OBJ::leer_valor(const VISTA_VBLE& v, XML_VBLE_ALMACEN tipo, XML_BASE* objeto,
                                const char* clave, const char* valor, Prevista* prevista) {
  void* almacen = v.almacen();
  // An element's class comes from its tag: a "tipo" naming another class would make the
  // writer drop the element or bring it back as another class.
  if (almacen == static_cast<void*>(&objeto->tipo)) return;
  // A reference without storage (its slot was null) still names what it lost.
  if (tipo == XML_VBLE_ALMACEN::REFERENCIA || (tipo == XML_VBLE_ALMACEN::NINGUNO && v.es_referencia())) {
    XML_BASE* destino = destino_de(valor, prevista);
    if (!destino || !v.enlazar(destino)) {
      v.enlazar(nullptr);
      anotar_sin_destino(clave, valor);
    }
    return;
  }
  if (!valor) return;
  switch (tipo) {
    case XML_VBLE_ALMACEN::TEXTO:
      static_cast<std::string*>(almacen)->assign(texto_admitido(objeto, clave, valor));
      break;
    case XML_VBLE_ALMACEN::ENTERO: *static_cast<int*>(almacen) = leer_entero(valor); break;
    case XML_VBLE_ALMACEN::REAL:
      *static_cast<double*>(almacen) = exacta_ ? TextoARealModelo(valor) : leer_real(valor);
      break;
    case XML_VBLE_ALMACEN::LOGICO: *static_cast<bool*>(almacen) = leer_bool(valor); break;
    case XML_VBLE_ALMACEN::REFERENCIA:
    case XML_VBLE_ALMACEN::NINGUNO: break;
  }
}

void XML2OBJ::leer_atributos(XMLElementView nodo, XML_BASE* objeto, Memoria& memoria) {
  if (!objeto) return;
  const int desde = objeto->diferido() ? leer_por_descripcion(nodo, objeto, memoria) : 0;
  if (desde < nodo.attributeCount()) leer_por_lista(nodo, objeto, desde);
  terminar(objeto);
}

int XML2OBJ::leer_por_descripcion(XMLElementView nodo, XML_BASE* objeto, Memoria& memoria) {
  const DISENO_CLASE* d = objeto->diseno();
  const int n = nodo.attributeCount();
  const XMLAttribute* atributos = nodo.attributes();
  std::vector<Prevista>& previstas = previstas_de(*d, n, memoria);
  for (int i = 0; i < n; ++i) {
    const char* clave = atributos[i].name;
    if (!clave) continue;
    const char* valor = atributos[i].value;
    Prevista& prevista = previstas[static_cast<size_t>(i)];
    if (prevista.clave.empty() || !IgualQue(clave, prevista.clave)) {
      prevista.clave.assign(clave);
      prevista.posicion = d->posicion(clave);
      prevista.modelo = nullptr;
      prevista.destino = nullptr;
    }
    if (prevista.posicion >= 0) {
      const auto k = static_cast<size_t>(prevista.posicion);
      leer_valor(d->vista(objeto, k), d->entradas()[k].almacen, objeto, clave, valor, &prevista);
      continue;
    }
    if (objeto->tomar_atributo(clave, valor)) continue;
    // The element may have made its list meanwhile: read on through it.
    if (!objeto->diferido()) return i;
    // Kept as it came (a variable of its own once the list is made).
    if (!prevista.modelo) prevista.modelo = DISENO_CLASE::ModeloDeAtributo(clave);
    DISENO_CLASE::GuardarAtributo(objeto, prevista.modelo, texto_admitido(objeto, clave, valor));
  }
  return n;
}

void XML2OBJ::leer_por_lista(XMLElementView nodo, XML_BASE* objeto, int desde) {
  const int n = nodo.attributeCount();
  const XMLAttribute* atributos = nodo.attributes();
  BusquedaLista busca(objeto, n, exacta_);
  for (int i = desde; i < n; ++i) {
    const char* clave = atributos[i].name;
    if (!clave) continue;
    const char* valor = atributos[i].value;
    XML_VBLE* v = busca(clave);
    if (!v) {
      const size_t antes = objeto->variables.size();
      if (objeto->tomar_atributo(clave, valor)) continue;
      // The element may have turned what it had taken into variables.
      if (objeto->variables.size() != antes) v = busca(clave);
    }
    if (!v) {
      // Kept as it came, and written back after the class's own variables.
      objeto->agregar_variable(
          new XML_VBLE(clave, std::string(texto_admitido(objeto, clave, valor)), VBLE_EDITABLE));
      continue;
    }
    const VISTA_VBLE vista(v, v->valor());
    leer_valor(vista, vista.tipo_almacen(), objeto, clave, valor, nullptr);
  }
}

void XML2OBJ::terminar(XML_BASE* objeto) {
  objeto->enlazar_referencias(proyecto_);
  if (objeto->hash.empty()) objeto->actualizar_hash(calculo());
}

std::string XML2OBJ::leer_texto(const char* valor) { return std::string(TextoLeido(valor)); }

std::string_view XML2OBJ::texto_admitido(XML_BASE* objeto, const char* clave, const char* valor) {
  const std::string_view t = TextoLeido(valor);
  if (std::all_of(t.begin(), t.end(),
                  [](char c) { return plataforma::CaracterXmlAdmitido(static_cast<unsigned char>(c)); }))
    return t;
  cambiados_.push_back({objeto, clave, std::string(t), plataforma::TextoXmlAdmitido(t)});
  return cambiados_.back().nuevo;
}

std::vector<std::string> XML2OBJ::textos_cambiados() const {
  std::vector<std::string> texto;
  for (const TextoCambiado& c : cambiados_)
    texto.push_back(c.objeto->tipo + " \"" + c.objeto->name + "\": " + c.clave + " = " +
                    plataforma::NombreVisible(c.antes) + " -> " + plataforma::NombreVisible(c.nuevo));
  return texto;
}

int XML2OBJ::leer_entero(const char* valor) {
  long v = TextoAEntero(valor);
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  return static_cast<int>(v);
}

double XML2OBJ::leer_real(const char* valor) { return valor ? TextoARealRecordado(valor) : 0.0; }

bool XML2OBJ::leer_bool(const char* valor) { return TextoAEntero(valor) == 1; }
