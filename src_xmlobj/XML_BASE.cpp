#include "XML_BASE.h"

#include <cstdio>

#include "Utiles.h"

std::string HashTexto(std::string_view texto) {
  uint32_t h = 0;
  for (char c : texto) {
    // Bytes count as signed chars: 0x80-0xFF add -128 to -1.
    const int32_t b = static_cast<signed char>(c);
    h = h * 65599u + static_cast<uint32_t>(b);
  }
  h ^= h >> 16;
  char buf[12];
  std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(h));
  return buf;
}

namespace {
uint64_t generacion_referencias = 0;
}

uint64_t GeneracionReferencias() { return generacion_referencias; }

// ---- XML_VBLE ----------------------------------------------------------------------

XML_VBLE::Almacen XML_VBLE::AlmacenDeTipo(const std::string& t) {
  if (t == "XML_INT") return Almacen::ENTERO;
  if (t == "XML_BOOL") return Almacen::LOGICO;
  if (t == "XML_DOUBLE" || t == "XML_DOUBLE3") return Almacen::REAL;
  if (t == "XML_STRING") return Almacen::TEXTO;
  return Almacen::REFERENCIA;
}

XML_VBLE::Almacen XML_VBLE::almacen_efectivo() const {
  if (!valor_ || almacen_ != AlmacenDeTipo(tipo)) return Almacen::NINGUNO;
  return almacen_;
}

XML_VBLE::XML_VBLE(const std::string& clave, std::string* v, const std::string& t, int f) {
  name = clave;
  tipo = t;
  flags = f;
  etiquetas.push_back(clave);
  enlazar(v);
}

XML_VBLE::XML_VBLE(const std::string& clave, int* v, const std::string& t, int f) {
  name = clave;
  tipo = t;
  flags = f;
  etiquetas.push_back(clave);
  enlazar(v);
}

XML_VBLE::XML_VBLE(const std::string& clave, double* v, const std::string& t, int f) {
  name = clave;
  tipo = t;
  flags = f;
  etiquetas.push_back(clave);
  enlazar(v);
}

XML_VBLE::XML_VBLE(const std::string& clave, bool* v, const std::string& t, int f) {
  name = clave;
  tipo = t;
  flags = f;
  etiquetas.push_back(clave);
  enlazar(v);
}

XML_VBLE::XML_VBLE(const std::string& clave, const std::string& texto_, int f) {
  name = clave;
  tipo = "XML_STRING";
  flags = f;
  texto = texto_;
  etiquetas.push_back(clave);
  enlazar(&texto);
}

// Points the variable at storage of its own of the kind its type code asks for.
void XML_VBLE::enlazar_ranura_propia() {
  leer_ranura_ = nullptr;
  escribir_ranura_ = nullptr;
  almacen_ = AlmacenDeTipo(tipo);
  switch (almacen_) {
    case Almacen::TEXTO: valor_ = &texto; break;
    case Almacen::ENTERO:
      propio_.entero = 0;
      valor_ = &propio_.entero;
      break;
    case Almacen::REAL:
      propio_.real = 0.0;
      valor_ = &propio_.real;
      break;
    case Almacen::LOGICO:
      propio_.logico = false;
      valor_ = &propio_.logico;
      break;
    case Almacen::REFERENCIA:
      propio_.referencia = nullptr;
      valor_ = &propio_.referencia;
      leer_ranura_ = [](const void* r) { return *static_cast<XML_BASE* const*>(r); };
      escribir_ranura_ = [](void* r, XML_BASE* o) {
        *static_cast<XML_BASE**>(r) = o;
        return true;
      };
      break;
    case Almacen::NINGUNO: valor_ = nullptr; break;
  }
}

XML_VBLE::XML_VBLE(const XML_VBLE& otra)
    : XML_BASIC(otra), etiquetas(otra.etiquetas), opciones(otra.opciones) {
  if (otra.almacen_efectivo() == Almacen::NINGUNO) return;  // the copy has no storage either
  enlazar_ranura_propia();
  copiar_valor(otra);
}

void* XML_VBLE::valor() const { return almacen_efectivo() == Almacen::NINGUNO ? nullptr : valor_; }

bool XML_VBLE::es_referencia() const { return AlmacenDeTipo(tipo) == Almacen::REFERENCIA; }

XML_BASE* XML_VBLE::referencia() const {
  if (almacen_efectivo() != Almacen::REFERENCIA) return nullptr;
  return leer_ranura_(valor_);
}

bool XML_VBLE::enlazar(std::string* p) {
  if (AlmacenDeTipo(tipo) != Almacen::TEXTO) return false;
  valor_ = p;
  almacen_ = p ? Almacen::TEXTO : Almacen::NINGUNO;
  return true;
}

bool XML_VBLE::enlazar(int* p) {
  if (AlmacenDeTipo(tipo) != Almacen::ENTERO) return false;
  valor_ = p;
  almacen_ = p ? Almacen::ENTERO : Almacen::NINGUNO;
  return true;
}

bool XML_VBLE::enlazar(double* p) {
  if (AlmacenDeTipo(tipo) != Almacen::REAL) return false;
  valor_ = p;
  almacen_ = p ? Almacen::REAL : Almacen::NINGUNO;
  return true;
}

bool XML_VBLE::enlazar(bool* p) {
  if (AlmacenDeTipo(tipo) != Almacen::LOGICO) return false;
  valor_ = p;
  almacen_ = p ? Almacen::LOGICO : Almacen::NINGUNO;
  return true;
}

bool XML_VBLE::enlazar(XML_BASE* objeto) {
  if (almacen_efectivo() != Almacen::REFERENCIA) return false;
  ++generacion_referencias;
  return escribir_ranura_(valor_, objeto);
}

bool XML_VBLE::enlazar(std::nullptr_t) {
  if (AlmacenDeTipo(tipo) == Almacen::REFERENCIA) return enlazar(static_cast<XML_BASE*>(nullptr));
  valor_ = nullptr;
  almacen_ = Almacen::NINGUNO;
  return true;
}

void XML_VBLE::asignar_texto(const std::string& t) {
  switch (almacen_efectivo()) {
    case Almacen::TEXTO: *static_cast<std::string*>(valor_) = t; break;
    case Almacen::ENTERO: {
      // A 32-bit int receives atol's value limited to its range, as a 32-bit long would.
      long v = TextoAEntero(t);
      if (v > INT32_MAX) v = INT32_MAX;
      if (v < INT32_MIN) v = INT32_MIN;
      *static_cast<int*>(valor_) = static_cast<int>(v);
      break;
    }
    case Almacen::LOGICO: *static_cast<bool*>(valor_) = TextoAEntero(t) != 0; break;
    case Almacen::REAL: *static_cast<double*>(valor_) = TextoAReal(t); break;
    case Almacen::REFERENCIA:
    case Almacen::NINGUNO: break;
  }
}

std::string XML_VBLE::valor_a_texto() const {
  switch (almacen_efectivo()) {
    case Almacen::ENTERO: return FormateaEntero(*static_cast<const int*>(valor_));
    case Almacen::LOGICO: return FormateaEntero(*static_cast<const bool*>(valor_) ? 1 : 0);
    case Almacen::REAL:
      return tipo == "XML_DOUBLE3" ? FormateaReal3(*static_cast<const double*>(valor_))
                                   : FormateaReal2(*static_cast<const double*>(valor_));
    case Almacen::TEXTO: return *static_cast<const std::string*>(valor_);
    case Almacen::REFERENCIA: {
      const XML_BASE* o = referencia();
      return o ? o->hash : std::string();
    }
    case Almacen::NINGUNO: break;
  }
  return {};
}

std::string XML_VBLE::valor_a_nombre() const {
  if (almacen_efectivo() == Almacen::REFERENCIA) {
    const XML_BASE* o = referencia();
    return o ? o->name : std::string();
  }
  return valor_a_texto();
}

const std::string& XML_VBLE::etiqueta(unsigned i) const {
  if (i < etiquetas.size()) return etiquetas[i];
  return etiquetas.empty() ? name : etiquetas[0];
}

bool XML_VBLE::es_igual(const XML_VBLE* otra) const {
  if (!otra || name != otra->name || tipo != otra->tipo) return false;
  const Almacen a = almacen_efectivo(), b = otra->almacen_efectivo();
  if (a == Almacen::NINGUNO || b == Almacen::NINGUNO) return a == b;
  switch (a) {
    case Almacen::ENTERO: return *static_cast<const int*>(valor_) == *static_cast<const int*>(otra->valor_);
    case Almacen::LOGICO: return *static_cast<const bool*>(valor_) == *static_cast<const bool*>(otra->valor_);
    case Almacen::REAL:
      return *static_cast<const double*>(valor_) == *static_cast<const double*>(otra->valor_);
    case Almacen::TEXTO:
      return *static_cast<const std::string*>(valor_) == *static_cast<const std::string*>(otra->valor_);
    case Almacen::REFERENCIA: return referencia() == otra->referencia();
    case Almacen::NINGUNO: break;
  }
  return true;
}

void XML_VBLE::recibir(const XML_VBLE& o) {
  // The type code is taken only when it keeps the kind of storage: a slot is never
  // read as a number, nor a number as a slot.
  if (AlmacenDeTipo(o.tipo) == AlmacenDeTipo(tipo)) tipo = o.tipo;
  hash = o.hash;
  name = o.name;
  subtipo = o.subtipo;
  flags = o.flags;
  etiquetas.insert(etiquetas.end(), o.etiquetas.begin(), o.etiquetas.end());
  if (o.opciones) opciones = o.opciones;
  copiar_valor(o);
}

void XML_VBLE::copiar_valor(const XML_VBLE& o) {
  const Almacen a = almacen_efectivo(), b = o.almacen_efectivo();
  if (a == Almacen::NINGUNO || a != b) return;
  switch (a) {
    case Almacen::TEXTO:
      *static_cast<std::string*>(valor_) = *static_cast<const std::string*>(o.valor_);
      break;
    case Almacen::ENTERO: *static_cast<int*>(valor_) = *static_cast<const int*>(o.valor_); break;
    case Almacen::REAL: *static_cast<double*>(valor_) = *static_cast<const double*>(o.valor_); break;
    case Almacen::LOGICO: *static_cast<bool*>(valor_) = *static_cast<const bool*>(o.valor_); break;
    case Almacen::REFERENCIA: enlazar(o.referencia()); break;
    case Almacen::NINGUNO: break;
  }
}

// ---- XML_BASE ----------------------------------------------------------------------

XML_BASE::XML_BASE() {
  basedatos = "No";
  flags = 3;
  agregar_variable(new XML_VBLE("hash", &hash, "XML_STRING", VBLE_VISIBLE | VBLE_EDITABLE))
      ->etiquetas.push_back("Id.interno");
  agregar_variable(new XML_VBLE("name", &name, "XML_STRING", VBLE_VISIBLE | VBLE_EDITABLE))
      ->etiquetas.push_back("Nombre");
  agregar_variable(new XML_VBLE("tipo", &tipo, "XML_STRING", VBLE_EDITABLE))->etiquetas.push_back("Tipo");
  agregar_variable(new XML_VBLE("subtipo", &subtipo, "XML_STRING", VBLE_EDITABLE))
      ->etiquetas.push_back("Subtipo");
  agregar_variable(new XML_VBLE("basedatos", &basedatos, "XML_STRING", VBLE_EDITABLE));
}

XML_BASE::~XML_BASE() {
  for (XML_VBLE* v : variables) delete v;
  variables.clear();
}

XML_VBLE* XML_BASE::buscar_variable(const std::string& texto_buscado, unsigned i) const {
  for (XML_VBLE* v : variables)
    if (v->etiqueta(i) == texto_buscado) return v;
  for (XML_VBLE* v : variables)
    if (v->name == texto_buscado) return v;
  return nullptr;
}

std::string XML_BASE::calcular_hash() const {
  std::string t;
  for (const XML_VBLE* v : variables)
    if (v->name != "hash") t += v->valor_a_texto();
  return HashTexto(t);
}

void XML_BASE::actualizar_hash() { hash = calcular_hash(); }

XML_BASE* XML_BASE::clonar() const {
  XML_BASE* copia = new XML_BASE();
  copiar_variables(copia);
  return copia;
}

void XML_BASE::copiar_variables(XML_BASE* destino) const {
  if (!destino || destino == this) return;
  for (const XML_VBLE* v : variables) {
    XML_VBLE* d = destino->buscar_variable(v->name, 0);
    if (!d) {
      destino->agregar_variable(new XML_VBLE(*v));
      continue;
    }
    d->recibir(*v);
  }
}

void XML_BASE::enlazar_referencias(XML_GESTOR*) {}

void XML_BASE::volcar_referencias() {}

XML_VBLE* XML_BASE::agregar_variable(XML_VBLE* variable) {
  if (variable) variables.push_back(variable);
  return variable;
}

bool XML_BASE::quitar_variable(size_t indice) {
  if (indice >= variables.size()) return false;
  delete variables[indice];
  variables.erase(variables.begin() + static_cast<std::ptrdiff_t>(indice));
  return true;
}

int XML_BASE::quitar_variables_con(const std::string& texto_clave) {
  int n = 0;
  for (size_t i = variables.size(); i > 0; --i) {
    if (variables[i - 1]->name.find(texto_clave) != std::string::npos) {
      quitar_variable(i - 1);
      ++n;
    }
  }
  return n;
}
