#include "XML_BASE.h"
#include "XML_TEXTO_REAL.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <atomic>
#include <unordered_map>
#include <unordered_set>

#include "Utiles.h"
#include "os/nombres_bloques.h"

namespace {
constexpr uint32_t MULTIPLO_HASH = 65599u;
constexpr uint32_t M2 = MULTIPLO_HASH * MULTIPLO_HASH, M3 = M2 * MULTIPLO_HASH, M4 = M3 * MULTIPLO_HASH;
// Bytes count as signed chars: 0x80-0xFF add -128 to -1.
inline uint32_t Byte(char c) {
  return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
}
}  // namespace

uint32_t SigueHash(uint32_t h, std::string_view t) {
  // Four bytes a step: h * 65599^4 + (b0 * 65599^3 + b1 * 65599^2 + b2 * 65599 + b3) is
  // four single steps, and the bracket does not wait for h.
  const char* p = t.data();
  size_t n = t.size();
  for (; n >= 4; n -= 4, p += 4)
    h = h * M4 + (Byte(p[0]) * M3 + Byte(p[1]) * M2 + Byte(p[2]) * MULTIPLO_HASH + Byte(p[3]));
  for (; n > 0; --n, ++p) h = h * MULTIPLO_HASH + Byte(*p);
  return h;
}

uint32_t PotenciaHash(size_t longitud) {
  uint32_t r = 1, b = MULTIPLO_HASH;
  for (; longitud > 0; longitud >>= 1, b *= b)
    if (longitud & 1) r *= b;
  return r;
}

namespace {
// The text of the id of a hash state, written into `buf`.
std::string_view TextoDeEstadoHash(uint32_t h, char (&buf)[12]) {
  h ^= h >> 16;
  const auto r = std::to_chars(buf, buf + sizeof buf, h, 16);
  return std::string_view(buf, static_cast<size_t>(r.ptr - buf));
}
}  // namespace

std::string IdDeEstadoHash(uint32_t h) {
  char buf[12];
  return std::string(TextoDeEstadoHash(h, buf));
}

uint32_t SigueHashDeId(uint32_t h, uint32_t estado) {
  char buf[12];
  return SigueHash(h, TextoDeEstadoHash(estado, buf));
}

namespace {
std::to_chars_result FormateaFijoSinRecordar(char* inicio, char* fin, double valor, int decimales);
}  // namespace

namespace {

// The texts of the last values formatted by `formatea`, by value and decimals: the
// coordinates and sizes of a building repeat by the thousand, and an id is made of their
// texts. A save's cache (the read's ids go through RealEnHash): it saves 111 of the 1,033
// million instructions of a save of bench_lectura's 200-storey building (11.1 MB), as
// callgrind counts them (lectura_modelo with BENCH_ESCRIBE), and nothing to its read.
template <std::to_chars_result (*formatea)(char*, char*, double, int)>
std::to_chars_result Recordando(char* inicio, char* fin, double valor, int decimales) {
  struct Recordado {
    uint64_t bits = 0;
    int8_t decimales = -1;
    uint8_t largo = 0;
    char texto[24];
  };
  thread_local std::array<Recordado, 1024> recordados{};
  uint64_t bits;
  std::memcpy(&bits, &valor, sizeof bits);
  Recordado& r = recordados[((bits ^ static_cast<uint64_t>(decimales)) * 0x9E3779B97F4A7C15ull) >> 54];
  if (r.decimales == decimales && r.bits == bits) {
    if (static_cast<size_t>(fin - inicio) < r.largo) return {fin, std::errc::value_too_large};
    std::memcpy(inicio, r.texto, r.largo);
    return {inicio + r.largo, std::errc()};
  }
  const std::to_chars_result res = formatea(inicio, fin, valor, decimales);
  if (res.ec == std::errc() && res.ptr - inicio <= static_cast<std::ptrdiff_t>(sizeof r.texto)) {
    r.bits = bits;
    r.decimales = static_cast<int8_t>(decimales);
    r.largo = static_cast<uint8_t>(res.ptr - inicio);
    std::memcpy(r.texto, inicio, r.largo);
  }
  return res;
}

// Whether the fixed text of `valor` with `decimales` (0 to 3) reads back as `valor`: the
// whole number nearest to the scaled value, over the scale, is the value. (That quotient
// is the double nearest to the decimal text, as a correct reading gives it.)
bool FijoExacto(double valor, int decimales) {
  static constexpr double ESCALA[] = {1.0, 10.0, 100.0, 1000.0};
  if (decimales < 0 || decimales > 3 || !std::isfinite(valor)) return false;
  const double absoluto = std::fabs(valor);
  const double x = absoluto * ESCALA[decimales];
  if (!(x < 4503599627370496.0)) return false;
  return std::nearbyint(x) / ESCALA[decimales] == absoluto;
}

}  // namespace

std::to_chars_result FormateaRealModeloSinRecordar(char* inicio, char* fin, double valor, int decimales) {
  if (FijoExacto(valor, decimales)) return FormateaFijoSinRecordar(inicio, fin, valor, decimales);
  // The shortest text that reads back as the value: plain for the sizes of a building,
  // with an exponent only for the very small or large.
  const double absoluto = std::fabs(valor);
  if (absoluto >= 1e-5 && absoluto < 1e15) return std::to_chars(inicio, fin, valor, std::chars_format::fixed);
  return std::to_chars(inicio, fin, valor);
}

std::to_chars_result FormateaFijo(char* inicio, char* fin, double valor, int decimales) {
  return Recordando<FormateaFijoSinRecordar>(inicio, fin, valor, decimales);
}

std::to_chars_result FormateaRealModelo(char* inicio, char* fin, double valor, int decimales) {
  return Recordando<FormateaRealModeloSinRecordar>(inicio, fin, valor, decimales);
}

std::string TextoRealModelo(double valor, int decimales) {
  char b[400];
  const auto r = FormateaRealModelo(b, b + sizeof b, valor, decimales);
  return r.ec == std::errc() ? std::string(b, r.ptr) : std::string();
}

namespace {

// What a value's text adds to a hash state: the state times 65599 to its length, plus
// the text's own state; remembered by value as FormateaRealModelo remembers texts (a
// polygon's vertices are hashed by value). It saves 9.5 ms of the ids' time reading
// bench_lectura's 200-storey building (11.1 MB, 57 ms in all) on one core with
// lectura_modelo.
struct RealRecordado {
  uint64_t bits = 0;
  int8_t decimales = -1;
  uint16_t largo = 0;
  uint32_t estado = 0, potencia = 1;
};
thread_local std::array<RealRecordado, 1024> reales_recordados{};

inline const RealRecordado& RealEnHash(double valor, int decimales) {
  uint64_t bits;
  std::memcpy(&bits, &valor, sizeof bits);
  RealRecordado& r =
      reales_recordados[((bits ^ static_cast<uint64_t>(decimales)) * 0xD6E8FEB86659FD93ull) >> 54];
  if (r.decimales != decimales || r.bits != bits) [[unlikely]] {
    char b[400];
    const auto res = FormateaRealModelo(b, b + sizeof b, valor, decimales);
    const size_t n = res.ec == std::errc() ? static_cast<size_t>(res.ptr - b) : 0;
    r = RealRecordado{bits, static_cast<int8_t>(decimales), static_cast<uint16_t>(n),
                      SigueHash(0, std::string_view(b, n)), PotenciaHash(n)};
  }
  return r;
}

}  // namespace

uint32_t SigueHashReal(uint32_t h, double valor, int decimales, size_t& largo) {
  const RealRecordado& r = RealEnHash(valor, decimales);
  largo = r.largo;
  return h * r.potencia + r.estado;
}

uint32_t SigueHashReales(uint32_t h, const double* valores, size_t n, int decimales) {
  for (size_t i = 0; i < n; ++i) {
    const RealRecordado& r = RealEnHash(valores[i], decimales);
    h = h * r.potencia + r.estado;
  }
  return h;
}

namespace {

double RealDelModelo(std::string_view t) {
  const double v = TextoAReal(t);
  return std::isfinite(v) ? v : 0.0;
}

// As FormateaFijo, the other way: the last texts read, by their bytes (up to 16, `a` and
// `b` holding them in order, zeros after). It saves 3 ms reading bench_lectura's
// 200-storey building (11.1 MB, 57 ms in all) on one core with lectura_modelo.
double RealRecordado(uint64_t a, uint64_t b, size_t largo, std::string_view texto) {
  struct Recordado {
    uint64_t a = 0, b = 0;
    uint8_t largo = 0xFF;
    double valor = 0.0;
  };
  thread_local std::array<Recordado, 1024> recordados{};
  const uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ largo;
  Recordado& r = recordados[(h * 0x9E3779B97F4A7C15ull) >> 54];
  if (r.largo == largo && r.a == a && r.b == b) return r.valor;
  r.valor = RealDelModelo(texto);
  r.largo = static_cast<uint8_t>(largo);
  r.a = a;
  r.b = b;
  return r.valor;
}

}  // namespace

double TextoARealModelo(std::string_view texto) { return RealDelModelo(texto); }

double TextoARealModelo(const char* texto) { return texto ? RealDelModelo(texto) : 0.0; }

double TextoARealRecordado(std::string_view texto) {
  if (texto.size() > 16) return RealDelModelo(texto);
  // The bytes into the two words one by one: a copy of a few bytes read back as words would
  // wait for the copy at every number.
  uint64_t w[2] = {0, 0};
  for (size_t i = 0; i < texto.size(); ++i)
    w[i >> 3] |= static_cast<uint64_t>(static_cast<unsigned char>(texto[i])) << (8 * (i & 7));
  return RealRecordado(w[0], w[1], texto.size(), texto);
}

double TextoARealRecordado(const char* texto) {
  if (!texto) return 0.0;
  // Its length found while its bytes are taken.
  uint64_t w[2] = {0, 0};
  size_t n = 0;
  for (; n < 16 && texto[n] != '\0'; ++n)
    w[n >> 3] |= static_cast<uint64_t>(static_cast<unsigned char>(texto[n])) << (8 * (n & 7));
  if (n == 16 && texto[16] != '\0') return RealDelModelo(texto);
  return RealRecordado(w[0], w[1], n, std::string_view(texto, n));
}

namespace {
std::to_chars_result FormateaFijoSinRecordar(char* inicio, char* fin, double valor, int decimales) {
  static constexpr double ESCALA[] = {1.0, 10.0, 100.0, 1000.0};
  static constexpr uint64_t DIVISOR[] = {1, 10, 100, 1000};
  if (decimales < 0 || decimales > 3 || !std::isfinite(valor))
    return std::to_chars(inicio, fin, valor, std::chars_format::fixed, decimales);
  const double absoluto = std::fabs(valor);
  const double x = absoluto * ESCALA[decimales];
  // Beyond 2^52 the scaled value has no fraction to round; near a half, the product's own
  // rounding could decide the side: both left to the general conversion.
  if (!(x < 4503599627370496.0))
    return std::to_chars(inicio, fin, valor, std::chars_format::fixed, decimales);
  const double entero = std::floor(x);
  const double fraccion = x - entero;
  if (std::fabs(fraccion - 0.5) <= x * 1e-12 + 1e-300)
    return std::to_chars(inicio, fin, valor, std::chars_format::fixed, decimales);
  const uint64_t n = static_cast<uint64_t>(entero) + (fraccion > 0.5 ? 1 : 0);
  char b[40];
  char* p = b;
  if (std::signbit(valor)) *p++ = '-';
  p = std::to_chars(p, b + sizeof b, n / DIVISOR[decimales]).ptr;
  if (decimales > 0) {
    *p++ = '.';
    uint64_t resto = n % DIVISOR[decimales];
    for (int i = decimales - 1; i >= 0; --i) {
      p[i] = static_cast<char>('0' + resto % 10);
      resto /= 10;
    }
    p += decimales;
  }
  const size_t largo = static_cast<size_t>(p - b);
  if (static_cast<size_t>(fin - inicio) < largo) return {fin, std::errc::value_too_large};
  std::memcpy(inicio, b, largo);
  return {inicio + largo, std::errc()};
}
}  // namespace

std::string HashTexto(std::string_view texto) { return IdDeEstadoHash(SigueHash(0, texto)); }

namespace {
std::atomic<uint64_t> generacion_referencias{0};

void ContarReferencia() { generacion_referencias.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

uint64_t GeneracionReferencias() { return generacion_referencias.load(std::memory_order_relaxed); }

// ---- TEXTO_COMUN ------------------------------------------------------------------

namespace {

struct HashComun {
  using is_transparent = void;
  size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
  size_t operator()(const TEXTO_COMUN::Entrada& e) const { return (*this)(e.texto); }
};

struct IgualComun {
  using is_transparent = void;
  bool operator()(const TEXTO_COMUN::Entrada& a, const TEXTO_COMUN::Entrada& b) const {
    return a.texto == b.texto;
  }
  bool operator()(std::string_view a, const TEXTO_COMUN::Entrada& b) const { return a == b.texto; }
  bool operator()(const TEXTO_COMUN::Entrada& a, std::string_view b) const { return a.texto == b; }
};

}  // namespace

const TEXTO_COMUN::Entrada& TEXTO_COMUN::Comun(std::string_view t) {
  // Guarded as the shared labels are; entries never move.
  static std::mutex guarda;
  static std::unordered_set<Entrada, HashComun, IgualComun> comunes;
  // Numbered keys ("x_12", "hijo_3": a stem, '_' and a number written without leading
  // zeros) come by the hundred thousand in a long polygon: they are found by stem and
  // number, without hashing and comparing them against every other text.
  // By stem, then by groups of 16 numbers: sparse numbers cost a group each, not a list
  // up to the highest.
  using Grupo = std::array<std::unique_ptr<Entrada>, 16>;
  static std::unordered_map<std::string, std::unordered_map<size_t, Grupo>, HashComun, std::equal_to<>>
      numeradas;
  const size_t raya = t.rfind('_');
  size_t numero = 0;
  bool numerada = raya != std::string_view::npos && raya + 1 < t.size() && t.size() - raya <= 7 &&
                  (t[raya + 1] != '0' || t.size() == raya + 2);
  for (size_t i = raya + 1; numerada && i < t.size(); ++i) {
    numerada = t[i] >= '0' && t[i] <= '9';
    numero = numero * 10 + static_cast<size_t>(t[i] - '0');
  }
  const std::lock_guard<std::mutex> cerrojo(guarda);
  if (numerada) {
    const std::string_view raiz = t.substr(0, raya);
    auto it = numeradas.find(raiz);
    if (it == numeradas.end()) it = numeradas.try_emplace(std::string(raiz)).first;
    std::unique_ptr<Entrada>& e = it->second[numero / 16][numero % 16];
    if (!e) e = std::make_unique<Entrada>(Entrada{std::string(t), {std::string(t)}});
    return *e;
  }
  if (const auto it = comunes.find(t); it != comunes.end()) return *it;
  return *comunes.insert(Entrada{std::string(t), {std::string(t)}}).first;
}

// ---- ETIQUETAS ---------------------------------------------------------------------

namespace {

struct HashEtiquetas {
  size_t operator()(const std::vector<std::string>& l) const {
    size_t h = l.size();
    for (const std::string& e : l) h = h * 1000003u ^ std::hash<std::string>{}(e);
    return h;
  }
};

}  // namespace

const std::vector<std::string>& ETIQUETAS::Vacia() {
  static const std::vector<std::string> vacia;
  return vacia;
}

namespace {

// Elements are read and built on one thread at a time, but catalogues may be read beside
// a window: the shared sets are guarded. Their nodes never move.
std::mutex guarda_etiquetas;
std::unordered_set<std::vector<std::string>, HashEtiquetas> etiquetas_comunes;
// Each set, by the (shared) label appended to it, gives the set that follows: what every
// new variable does (its key, then its display text) is found without building a list.
struct HashPaso {
  size_t operator()(const std::pair<const void*, const void*>& p) const {
    return std::hash<const void*>{}(p.first) * 31u ^ std::hash<const void*>{}(p.second);
  }
};
std::unordered_map<std::pair<const void*, const void*>, const std::vector<std::string>*, HashPaso>
    etiquetas_siguientes;

}  // namespace

const std::vector<std::string>* ETIQUETAS::Comun(const std::vector<std::string>& lista) {
  if (lista.empty()) return nullptr;
  // A single label's list is the one kept with that text, so that equal lists are one.
  if (lista.size() == 1) return &TEXTO_COMUN(lista[0]).comun()->sola;
  const std::lock_guard<std::mutex> cerrojo(guarda_etiquetas);
  return &*etiquetas_comunes.insert(lista).first;
}

void ETIQUETAS::push_back(std::string_view etiqueta) { push_back(TEXTO_COMUN(etiqueta)); }

void ETIQUETAS::push_back(const TEXTO_COMUN& etiqueta) {
  // A variable's first label, its key: the list holding it alone is kept with the key.
  if (!lista_) {
    lista_ = &etiqueta.comun()->sola;
    return;
  }
  const std::pair<const void*, const void*> paso(lista_, etiqueta.comun());
  const std::vector<std::string>* siguiente = nullptr;
  {
    const std::lock_guard<std::mutex> cerrojo(guarda_etiquetas);
    if (const auto it = etiquetas_siguientes.find(paso); it != etiquetas_siguientes.end())
      siguiente = it->second;
  }
  if (!siguiente) {
    std::vector<std::string> l(begin(), end());
    l.push_back(etiqueta.str());
    siguiente = Comun(l);
    const std::lock_guard<std::mutex> cerrojo(guarda_etiquetas);
    etiquetas_siguientes.emplace(paso, siguiente);
  }
  lista_ = siguiente;
}

void ETIQUETAS::cambia(size_t i, std::string_view etiqueta) {
  if (i >= size() || (*lista_)[i] == etiqueta) return;
  std::vector<std::string> l(*lista_);
  l[i] = etiqueta;
  lista_ = Comun(l);
}

void ETIQUETAS::agrega(const ETIQUETAS& otras) {
  if (otras.empty()) return;
  std::vector<std::string> l(begin(), end());
  l.insert(l.end(), otras.begin(), otras.end());
  lista_ = Comun(l);
}

void ETIQUETAS::resize(size_t n) {
  if (n == size()) return;
  std::vector<std::string> l(begin(), end());
  l.resize(n);
  lista_ = Comun(l);
}

// ---- BLOQUE_VARIABLES ----------------------------------------------------------------

namespace {
// A block starts with the block its element held before (null for none), so that an
// element may hold several, each freed with it; its places follow (BLOQUE_VARIABLES::hacer).
constexpr size_t CABECERA = alignof(std::max_align_t);
static_assert(CABECERA >= sizeof(std::byte*));

void LiberaBloques(std::byte* b) {
  while (b) {
    std::byte* siguiente = nullptr;
    std::memcpy(&siguiente, b, sizeof siguiente);
    delete[] b;
    b = siguiente;
  }
}
}  // namespace

BLOQUE_VARIABLES::BLOQUE_VARIABLES(size_t plazas) : plazas_(plazas) {
  if (plazas_ > 0) {
    memoria_ = std::make_unique_for_overwrite<std::byte[]>(CABECERA + plazas_ * sizeof(XML_VBLE));
    std::byte* ninguno = nullptr;
    std::memcpy(memoria_.get(), &ninguno, sizeof ninguno);
  }
}

BLOQUE_VARIABLES::~BLOQUE_VARIABLES() {
  // Variables made in a block nobody took must not find their memory gone.
  if (usadas_ > 0 && memoria_) memoria_.release();
}

bool BLOQUE_VARIABLES::entregar(XML_BASE* e) {
  if (!e || !memoria_) return false;
  const std::byte* inicio = memoria_.get() + CABECERA;
  const std::byte* fin = inicio + usadas_ * sizeof(XML_VBLE);
  size_t suyas = 0;
  for (const XML_VBLE* v : e->variables) {
    const auto* p = reinterpret_cast<const std::byte*>(v);
    if (v->en_bloque_ && p >= inicio && p < fin) ++suyas;
  }
  if (suyas != usadas_) return false;
  std::byte* antes = e->variables.bloque_.release();
  std::memcpy(memoria_.get(), &antes, sizeof antes);
  e->variables.bloque_ = std::move(memoria_);
  return true;
}

LISTA_VARIABLES::~LISTA_VARIABLES() { LiberaBloques(bloque_.release()); }

// ---- XML_VBLE ----------------------------------------------------------------------

void XML_VBLE::operator delete(XML_VBLE* v, std::destroying_delete_t) {
  const bool en_bloque = v->en_bloque_;
  v->~XML_VBLE();
  if (!en_bloque) ::operator delete(v);
}

// The value type codes are found without a look-up among all the shared texts (every
// variable made asks for one).
TEXTO_COMUN XML_VBLE::TipoComun(std::string_view t) {
  static const TEXTO_COMUN codigos[] = {TEXTO_COMUN("XML_STRING"), TEXTO_COMUN("XML_DOUBLE"),
                                        TEXTO_COMUN("XML_INT"), TEXTO_COMUN("XML_BOOL"),
                                        TEXTO_COMUN("XML_DOUBLE3")};
  for (const TEXTO_COMUN& c : codigos)
    if (c.str() == t) return c;
  return TEXTO_COMUN(t);
}

XML_VBLE::Almacen XML_VBLE::AlmacenDeTipo(const TEXTO_COMUN& t) {
  // Shared texts: equal codes are the same object.
  static const TEXTO_COMUN entero("XML_INT"), logico("XML_BOOL"), real("XML_DOUBLE"), real3("XML_DOUBLE3"),
      texto("XML_STRING");
  if (t == entero) return Almacen::ENTERO;
  if (t == logico) return Almacen::LOGICO;
  if (t == real || t == real3) return Almacen::REAL;
  if (t == texto) return Almacen::TEXTO;
  return Almacen::REFERENCIA;
}

XML_VBLE::Almacen XML_VBLE::almacen_efectivo() const {
  if (!valor_ || almacen_ != AlmacenDeTipo(tipo)) return Almacen::NINGUNO;
  return almacen_;
}

XML_VBLE::XML_VBLE(std::string_view clave, std::string* v, std::string_view t, int f)
    : name(clave), tipo(TipoComun(t)), flags(f) {
  etiquetas.push_back(name);
  enlazar(v);
}

XML_VBLE::XML_VBLE(std::string_view clave, int* v, std::string_view t, int f)
    : name(clave), tipo(TipoComun(t)), flags(f) {
  etiquetas.push_back(name);
  enlazar(v);
}

XML_VBLE::XML_VBLE(std::string_view clave, double* v, std::string_view t, int f)
    : name(clave), tipo(TipoComun(t)), flags(f) {
  etiquetas.push_back(name);
  enlazar(v);
}

XML_VBLE::XML_VBLE(std::string_view clave, bool* v, std::string_view t, int f)
    : name(clave), tipo(TipoComun(t)), flags(f) {
  etiquetas.push_back(name);
  enlazar(v);
}

XML_VBLE::XML_VBLE(const TEXTO_COMUN& clave, double* v, const TEXTO_COMUN& t, int f)
    : name(clave), tipo(t), flags(f) {
  etiquetas.push_back(name);
  enlazar(v);
}

XML_VBLE::XML_VBLE(const TEXTO_COMUN& clave, std::string* v, int f, const ETIQUETAS& e)
    : name(clave), tipo(TipoComun("XML_STRING")), flags(f), etiquetas(e) {
  enlazar(v);
}

XML_VBLE::XML_VBLE(std::string_view clave, const std::string& texto, int f)
    : name(clave), tipo(TipoComun("XML_STRING")), flags(f) {
  etiquetas.push_back(name);
  enlazar_ranura_propia();
  *propio_.texto = texto;
}

XML_VBLE::~XML_VBLE() { suelta_texto_propio(); }

void XML_VBLE::suelta_texto_propio() {
  if (!texto_propio_) return;
  delete propio_.texto;
  propio_.texto = nullptr;
  texto_propio_ = false;
}

// Points the variable at storage of its own of the kind its type code asks for.
void XML_VBLE::enlazar_ranura_propia() {
  suelta_texto_propio();
  ranura_ = nullptr;
  almacen_ = AlmacenDeTipo(tipo);
  switch (almacen_) {
    case Almacen::TEXTO:
      propio_.texto = new std::string();
      texto_propio_ = true;
      valor_ = propio_.texto;
      break;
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
      ranura_ = RanuraDe<XML_BASE>();
      break;
    case Almacen::NINGUNO: valor_ = nullptr; break;
  }
}

XML_VBLE::XML_VBLE(const XML_VBLE& otra)
    : name(otra.name),
      tipo(otra.tipo),
      flags(otra.flags),
      etiquetas(otra.etiquetas),
      opciones(otra.opciones) {
  if (otra.almacen_efectivo() == Almacen::NINGUNO) return;  // the copy has no storage either
  enlazar_ranura_propia();
  copiar_valor(otra);
}

void* XML_VBLE::valor() const { return almacen_efectivo() == Almacen::NINGUNO ? nullptr : valor_; }

bool XML_VBLE::es_referencia() const { return AlmacenDeTipo(tipo) == Almacen::REFERENCIA; }

XML_BASE* XML_VBLE::referencia() const { return referencia_en(valor()); }

XML_BASE* XML_VBLE::referencia_en(const void* almacen) const {
  if (!almacen || almacen_ != Almacen::REFERENCIA || !ranura_) return nullptr;
  return ranura_->leer(almacen);
}

XML_VBLE::XML_VBLE(const XML_VBLE& modelo, void* almacen, int32_t flags_, const ETIQUETAS& etiquetas_)
    : name(modelo.name),
      tipo(modelo.tipo),
      flags(flags_),
      etiquetas(etiquetas_),
      opciones(modelo.opciones),
      almacen_(modelo.almacen_),
      valor_(almacen),
      ranura_(modelo.ranura_) {}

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
  ContarReferencia();
  return ranura_->escribir(valor_, objeto);
}

bool XML_VBLE::enlazar(std::nullptr_t) {
  if (AlmacenDeTipo(tipo) == Almacen::REFERENCIA) return enlazar(static_cast<XML_BASE*>(nullptr));
  valor_ = nullptr;
  almacen_ = Almacen::NINGUNO;
  return true;
}

void XML_VBLE::asignar_texto(const std::string& t) {
  switch (almacen_efectivo()) {
    // What XML cannot hold never enters a text: a file with it is one outside readers refuse.
    case Almacen::TEXTO: *static_cast<std::string*>(valor_) = plataforma::TextoXmlAdmitido(t); break;
    case Almacen::ENTERO: {
      // A 32-bit int receives atol's value limited to its range, as a 32-bit long would.
      long v = TextoAEntero(t);
      if (v > INT32_MAX) v = INT32_MAX;
      if (v < INT32_MIN) v = INT32_MIN;
      *static_cast<int*>(valor_) = static_cast<int>(v);
      break;
    }
    case Almacen::LOGICO: *static_cast<bool*>(valor_) = TextoAEntero(t) != 0; break;
    case Almacen::REAL: *static_cast<double*>(valor_) = TextoARealRecordado(t); break;
    case Almacen::REFERENCIA:
    case Almacen::NINGUNO: break;
  }
}

std::string XML_VBLE::valor_a_texto() const {
  switch (almacen_efectivo()) {
    case Almacen::ENTERO: return FormateaEntero(*static_cast<const int*>(valor_));
    case Almacen::LOGICO: return FormateaEntero(*static_cast<const bool*>(valor_) ? 1 : 0);
    case Almacen::REAL:
      return TextoRealModelo(*static_cast<const double*>(valor_), tipo == "XML_DOUBLE3" ? 3 : 2);
    case Almacen::TEXTO: return *static_cast<const std::string*>(valor_);
    case Almacen::REFERENCIA: {
      const XML_BASE* o = referencia();
      return o ? o->hash : std::string();
    }
    case Almacen::NINGUNO: break;
  }
  return {};
}

void XML_VBLE::anadir_valor(std::string& t, XML_CALCULO calculo) const {
  anadir_valor_en(valor(), t, calculo);
}

std::string XML_VBLE::valor_a_texto(XML_CALCULO calculo) const {
  if (calculo == XML_CALCULO::RAPIDO) return valor_a_texto();
  std::string t;
  anadir_valor_en(almacen_efectivo() == Almacen::NINGUNO ? nullptr : valor_, t, calculo);
  return t;
}

void XML_VBLE::anadir_valor_en(const void* almacen, std::string& t, XML_CALCULO calculo) const {
  char b[400];
  t.append(texto_en(almacen, b, calculo));
}

uint32_t XML_VBLE::seguir_hash_en(const void* almacen, uint32_t h, size_t& largo) const {
  static const TEXTO_COMUN real3("XML_DOUBLE3");
  if (almacen && almacen_ == Almacen::REAL)
    return SigueHashReal(h, *static_cast<const double*>(almacen), tipo == real3 ? 3 : 2, largo);
  char b[400];
  const std::string_view t = texto_en(almacen, b, XML_CALCULO::RAPIDO);
  largo = t.size();
  return SigueHash(h, t);
}

std::string_view XML_VBLE::texto_en(const void* almacen, char (&b)[400], XML_CALCULO calculo) const {
  // As valor_a_texto, without a text of its own for each value.
  static const TEXTO_COMUN real3("XML_DOUBLE3");
  if (!almacen) return {};
  std::to_chars_result r{b, std::errc()};
  switch (almacen_) {
    case Almacen::ENTERO: r = std::to_chars(b, b + sizeof b, *static_cast<const int*>(almacen)); break;
    case Almacen::LOGICO:
      r = std::to_chars(b, b + sizeof b, *static_cast<const bool*>(almacen) ? 1 : 0);
      break;
    case Almacen::REAL:
      r = (calculo == XML_CALCULO::EXACTO ? FormateaRealModeloSinRecordar : FormateaRealModelo)(
          b, b + sizeof b, *static_cast<const double*>(almacen), tipo == real3 ? 3 : 2);
      if (r.ec != std::errc()) return {};
      break;
    case Almacen::TEXTO: return *static_cast<const std::string*>(almacen);
    case Almacen::REFERENCIA: {
      if (const XML_BASE* o = referencia_en(almacen)) return o->hash;
      return {};
    }
    case Almacen::NINGUNO: return {};
  }
  return std::string_view(b, static_cast<size_t>(r.ptr - b));
}

std::string XML_VBLE::valor_a_nombre() const {
  const Almacen a = almacen_efectivo();
  if (a == Almacen::REFERENCIA) {
    const XML_BASE* o = referencia();
    return o ? o->name : std::string();
  }
  // A value the user cannot edit (an area, a volume, worked out from the others) is
  // shown with its type's decimals; one the user edits shows all it holds, so that an
  // edit that changes nothing keeps it.
  if (a == Almacen::REAL && !(flags & VBLE_EDITABLE))
    return plataforma::FormateaReal(*static_cast<const double*>(valor_), tipo == "XML_DOUBLE3" ? 3 : 2);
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
  name = o.name;
  flags = o.flags;
  etiquetas.agrega(o.etiquetas);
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

uint64_t XML_BASE::SiguienteSerie() {
  static std::atomic<uint64_t> siguiente{1};
  return siguiente.fetch_add(1, std::memory_order_relaxed);
}

XML_BASE::XML_BASE(VARIABLES como) {
  basedatos = "No";
  flags = 3;
  if (como == VARIABLES::DESCRITAS) {
    sin_variables_ = true;
    return;
  }
  // Every element has these five: their keys and labels are found once for all.
  struct Base {
    std::string XML_BASE::*miembro;
    const char* clave;
    int flags;
    const char* etiqueta;  // null: none but the key
  };
  static const Base base[] = {{&XML_BASE::hash, "hash", VBLE_VISIBLE | VBLE_EDITABLE, "Id.interno"},
                              {&XML_BASE::name, "name", VBLE_VISIBLE | VBLE_EDITABLE, "Nombre"},
                              {&XML_BASE::tipo, "tipo", VBLE_EDITABLE, "Tipo"},
                              {&XML_BASE::subtipo, "subtipo", VBLE_EDITABLE, "Subtipo"},
                              {&XML_BASE::basedatos, "basedatos", VBLE_EDITABLE, nullptr}};
  struct Hecha {
    TEXTO_COMUN clave;
    ETIQUETAS etiquetas;
  };
  static const std::vector<Hecha> hechas = [] {
    std::vector<Hecha> h;
    for (const Base& b : base) {
      Hecha e{TEXTO_COMUN(b.clave), {}};
      e.etiquetas.push_back(e.clave);
      if (b.etiqueta) e.etiquetas.push_back(std::string_view(b.etiqueta));
      h.push_back(e);
    }
    return h;
  }();
  variables.reserve(8);
  for (size_t i = 0; i < std::size(base); ++i)
    agregar_variable(
        new XML_VBLE(hechas[i].clave, &(this->*base[i].miembro), base[i].flags, hechas[i].etiquetas));
}

XML_BASE::~XML_BASE() {
  for (XML_VBLE* v : variables.lista_) delete v;
  variables.lista_.clear();
}

XML_VBLE* XML_BASE::buscar_variable(const std::string& texto_buscado, unsigned i) const {
  for (XML_VBLE* v : variables)
    if (v->etiqueta(i) == texto_buscado) return v;
  for (XML_VBLE* v : variables)
    if (v->name == texto_buscado) return v;
  return nullptr;
}

std::string XML_BASE::calcular_hash() const {
  static const TEXTO_COMUN clave_hash("hash");
  // The hash of the texts one after the other, without putting them together.
  uint32_t h = 0;
  size_t largo = 0;
  cada_variable([&](const VISTA_VBLE& v) {
    if (!(v.name() == clave_hash)) h = v.seguir_hash(h, largo);
  });
  if (diseno_) h = seguir_hash_cola(h);
  return IdDeEstadoHash(h);
}

std::string XML_BASE::calcular_hash_exacto() const {
  static const TEXTO_COMUN clave_hash("hash");
  std::string t;
  for (const XML_VBLE* v : variables)
    if (!(v->name == clave_hash)) v->anadir_valor(t, XML_CALCULO::EXACTO);
  return HashTexto(t);
}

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

bool XML_BASE::tomar_atributo(const char*, const char*) { return false; }

void XML_BASE::enlazar_referencias(XML_GESTOR*) {}

void XML_BASE::volcar_referencias() {}

XML_VBLE* XML_BASE::agregar_variable(XML_VBLE* variable) {
  if (sin_variables_) {
    // Constructed with its variables left to its class's description.
    delete variable;
    return nullptr;
  }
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

// ---- Variables described by the class ------------------------------------------------

void XML_BASE::materializar() const {
  const DISENO_CLASE* d = diseno_;
  if (!d) return;
  diseno_ = nullptr;
  auto* yo = const_cast<XML_BASE*>(this);
  std::vector<XML_VBLE*>& lista = variables.lista_;
  const std::vector<DISENO_CLASE::Entrada>& entradas = d->entradas();
  {
    BLOQUE_VARIABLES bloque(entradas.size());
    lista.reserve(entradas.size());
    for (size_t i = 0; i < entradas.size(); ++i) {
      const XML_VBLE& m = *entradas[i].modelo;
      int32_t f = flags_diferidas(*d, i);
      ETIQUETAS et = m.etiquetas;
      for (const Ajuste& a : ajustes_)
        if (a.posicion == i) f = a.flags, et = a.etiquetas;
      lista.push_back(bloque.hacer(m, d->almacen(this, i), f, et));
    }
    bloque.entregar(yo);
  }
  std::vector<Ajuste>().swap(ajustes_);
  visibles_cambiados_ = editables_cambiados_ = 0;
  for (const Extra& x : extras_)
    lista.push_back(new XML_VBLE(x.modelo->name.str(), x.valor, x.modelo->flags));
  std::vector<Extra>().swap(extras_);
  yo->materializar_cola();
}

int XML_BASE::posicion_diferida(std::string_view clave) {
  const int i = diseno_->posicion(clave);
  if (i >= 0) return i;
  // An attribute kept as it came: with its list made, as such variables are changed.
  for (const Extra& x : extras_)
    if (x.modelo->name == clave) {
      materializar();
      return -2;
    }
  return -1;
}

int32_t XML_BASE::flags_diferidas(const DISENO_CLASE& d, size_t p) const {
  int32_t f = d.entradas()[p].modelo->flags;
  if (p < 64) {
    if (visibles_cambiados_ >> p & 1u) f ^= VBLE_VISIBLE;
    if (editables_cambiados_ >> p & 1u) f ^= VBLE_EDITABLE;
  }
  return f;
}

XML_BASE::Ajuste& XML_BASE::ajuste(uint32_t p) {
  for (Ajuste& a : ajustes_)
    if (a.posicion == p) return a;
  if (ajustes_.empty()) ajustes_.reserve(2);
  ajustes_.push_back(Ajuste{p, flags_diferidas(*diseno_, p), diseno_->entradas()[p].modelo->etiquetas});
  return ajustes_.back();
}

bool XML_BASE::ajustar_flags(std::string_view clave, int32_t poner, int32_t quitar) {
  if (diseno_) {
    const int i = posicion_diferida(clave);
    if (i == -1) return false;
    if (i >= 0) {
      ajustar_flags_descrita(static_cast<uint32_t>(i), poner, quitar);
      return true;
    }
  }
  XML_VBLE* v = buscar_variable(std::string(clave), 0);
  if (!v) return false;
  v->flags = (v->flags | poner) & ~quitar;
  return true;
}

bool XML_BASE::ajustar_flags(const CLAVE_VBLE& clave, int32_t poner, int32_t quitar) {
  if (diseno_) {
    const int i = clave.posicion(*diseno_);
    if (i >= 0) {
      ajustar_flags_descrita(static_cast<uint32_t>(i), poner, quitar);
      return true;
    }
  }
  return ajustar_flags(clave.texto(), poner, quitar);
}

void XML_BASE::ajustar_flags_descrita(uint32_t p, int32_t poner, int32_t quitar) {
  const bool con_ajuste =
      std::any_of(ajustes_.begin(), ajustes_.end(), [p](const Ajuste& a) { return a.posicion == p; });
  if (!con_ajuste && p < 64 && ((poner | quitar) & ~(VBLE_VISIBLE | VBLE_EDITABLE)) == 0) {
    const int32_t antes = flags_diferidas(*diseno_, p), despues = (antes | poner) & ~quitar;
    if ((antes ^ despues) & VBLE_VISIBLE) visibles_cambiados_ ^= uint64_t{1} << p;
    if ((antes ^ despues) & VBLE_EDITABLE) editables_cambiados_ ^= uint64_t{1} << p;
    return;
  }
  Ajuste& a = ajuste(p);
  a.flags = (a.flags | poner) & ~quitar;
}

bool XML_BASE::cambiar_etiqueta(std::string_view clave, size_t i, std::string_view texto) {
  ETIQUETAS* et = nullptr;
  if (diseno_) {
    const int p = posicion_diferida(clave);
    if (p == -1) return false;
    if (p >= 0) {
      // A label that already says so changes nothing (nor needs an Ajuste).
      const auto k = static_cast<uint32_t>(p);
      const ETIQUETAS* actuales = &diseno_->entradas()[k].modelo->etiquetas;
      for (const Ajuste& a : ajustes_)
        if (a.posicion == k) actuales = &a.etiquetas;
      if (actuales->size() > i && (*actuales)[i] == texto) return true;
      et = &ajuste(k).etiquetas;
    }
  }
  if (!et) {
    XML_VBLE* v = buscar_variable(std::string(clave), 0);
    if (!v) return false;
    et = &v->etiquetas;
  }
  if (et->size() < i + 1) et->resize(i + 1);
  et->cambia(i, texto);
  return true;
}

XML_BASE* XML_BASE::referencia_de(const std::string& clave) const {
  if (const DISENO_CLASE* d = diseno_) {
    const int i = d->posicion(clave);
    if (i < 0) return nullptr;
    const auto pos = static_cast<size_t>(i);
    return d->entradas()[pos].modelo->referencia_en(d->almacen(this, pos));
  }
  const XML_VBLE* v = buscar_variable(clave, 0);
  return v && v->es_referencia() ? v->referencia() : nullptr;
}

const DISENO_CLASE* DISENO_CLASE::Capturar(const XML_BASE& e) {
  const size_t tamano = e.tamano_diferible();
  if (tamano == 0 || e.diseno_) return nullptr;
  auto d = std::make_unique<DISENO_CLASE>();
  d->clase_ = &typeid(e);
  d->tamano_ = tamano;
  static std::atomic<uint32_t> hechas{0};
  d->numero_ = hechas.fetch_add(1, std::memory_order_relaxed);
  const auto base = reinterpret_cast<uintptr_t>(&e);
  std::vector<XML_VBLE_ALMACEN> almacenes;
  for (const XML_VBLE* v : e.variables.lista_) {
    const auto p = reinterpret_cast<uintptr_t>(v->valor());
    if (!p || v->texto_propio_ || p < base || p >= base + tamano) return nullptr;
    if (v->almacen_ == XML_VBLE_ALMACEN::NINGUNO) return nullptr;
    almacenes.push_back(v->almacen_);
  }
  // Every variable fits: their descriptions, which live as long as the process (elements
  // point at them).
  for (size_t i = 0; i < almacenes.size(); ++i) {
    const XML_VBLE* v = e.variables.lista_[i];
    d->entradas_.push_back(Entrada{new XML_VBLE(*v, nullptr, v->flags, v->etiquetas),
                                   static_cast<size_t>(reinterpret_cast<uintptr_t>(v->valor()) - base),
                                   almacenes[i]});
  }
  for (size_t i = 0; i < d->entradas_.size(); ++i)
    if (d->entradas_[i].almacen == XML_VBLE_ALMACEN::REFERENCIA)
      d->referencias_.push_back(static_cast<uint32_t>(i));
  // buscar_variable's order: by label 0 first, then by key, the first one winning.
  d->indice_.reserve(2 * d->entradas_.size());
  for (size_t i = 0; i < d->entradas_.size(); ++i)
    d->indice_.emplace(d->entradas_[i].modelo->etiqueta(0), static_cast<uint32_t>(i));
  for (size_t i = 0; i < d->entradas_.size(); ++i)
    d->indice_.emplace(d->entradas_[i].modelo->name.str(), static_cast<uint32_t>(i));
  static std::mutex guarda;
  static auto* todas = new std::vector<const DISENO_CLASE*>();
  const std::lock_guard<std::mutex> cerrojo(guarda);
  // A class described before (every read asks again) keeps its one description.
  auto igual = [&](const DISENO_CLASE& o) {
    if (o.clase_ != d->clase_ || o.tamano_ != d->tamano_ || o.entradas_.size() != d->entradas_.size())
      return false;
    for (size_t i = 0; i < o.entradas_.size(); ++i) {
      const Entrada &a = o.entradas_[i], &b = d->entradas_[i];
      if (a.desplazamiento != b.desplazamiento || a.almacen != b.almacen ||
          !(a.modelo->name == b.modelo->name) || !(a.modelo->tipo == b.modelo->tipo) ||
          a.modelo->flags != b.modelo->flags || !(a.modelo->etiquetas == b.modelo->etiquetas) ||
          a.modelo->opciones != b.modelo->opciones)
        return false;
    }
    return true;
  };
  for (const DISENO_CLASE* o : *todas)
    if (igual(*o)) {
      for (const Entrada& e : d->entradas_) delete const_cast<XML_VBLE*>(e.modelo);
      return o;
    }
  todas->push_back(d.release());
  return todas->back();
}

int DISENO_CLASE::buscar(std::string_view clave) const {
  const auto it = indice_.find(clave);
  return it == indice_.end() ? -1 : static_cast<int>(it->second);
}

int CLAVE_VBLE::posicion(const DISENO_CLASE& d) const {
  const uint64_t r = recordada_.load(std::memory_order_relaxed);
  if (r >> 32 == uint64_t{d.numero_} + 1) return static_cast<int32_t>(static_cast<uint32_t>(r));
  const int p = d.posicion(texto_);
  recordada_.store((uint64_t{d.numero_} + 1) << 32 | static_cast<uint32_t>(p), std::memory_order_relaxed);
  return p;
}

int DISENO_CLASE::posicion(std::string_view clave) const { return buscar(clave); }

bool VISTA_VBLE::enlazar(XML_BASE* destino) const {
  if (!almacen_ || v_->almacen_ != XML_VBLE::Almacen::REFERENCIA || !v_->ranura_) return false;
  ContarReferencia();
  return v_->ranura_->escribir(almacen_, destino);
}

const XML_VBLE* DISENO_CLASE::ModeloDeAtributo(std::string_view clave) {
  static std::mutex guarda;
  // Never destroyed: elements point at them to the end.
  static auto* modelos = new std::unordered_map<std::string, const XML_VBLE*, HashVista, std::equal_to<>>();
  const std::lock_guard<std::mutex> cerrojo(guarda);
  auto it = modelos->find(clave);
  if (it == modelos->end())
    it = modelos->emplace(std::string(clave), new XML_VBLE(clave, std::string(), VBLE_EDITABLE)).first;
  return it->second;
}

void DISENO_CLASE::GuardarAtributo(XML_BASE* e, const XML_VBLE* modelo, std::string_view valor) {
  for (XML_BASE::Extra& x : e->extras_)
    if (x.modelo->name == modelo->name) {
      x.valor.assign(valor);
      return;
    }
  if (e->extras_.empty()) e->extras_.reserve(2);
  e->extras_.push_back(XML_BASE::Extra{modelo, std::string(valor)});
}

bool DISENO_CLASE::adoptar(XML_BASE* e) const {
  if (!e || !e->sin_variables_) return false;
  e->sin_variables_ = false;
  if (typeid(*e) != *clase_ || !e->variables.lista_.empty()) return false;
  e->diseno_ = this;
  return true;
}
