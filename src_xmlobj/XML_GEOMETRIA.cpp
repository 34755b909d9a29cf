#include "XML_GEOMETRIA.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "XML_FABRICA.h"
#include "Utiles.h"
#include "os/area_poligono.h"

namespace {

constexpr double PI = 3.14159265358979323846;
// Two z values closer than this count as the same level.
constexpr double TOL_COTA = 1e-6;

struct V3 {
  double x = 0.0, y = 0.0, z = 0.0;
};
V3 De(const XML_VERTEX& v) { return {v.x, v.y, v.z}; }
V3 De(const XML_PUNTO& v) { return {v.x, v.y, v.z}; }
V3 Resta(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Suma(const V3& a, const V3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 Escala(const V3& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
V3 Cruz(const V3& a, const V3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Punto(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Modulo(const V3& a) { return std::sqrt(Punto(a, a)); }
// Unit vector; (0, 0, 0) for a zero vector.
V3 Unitario(const V3& a) {
  const double m = Modulo(a);
  return m > 0.0 ? Escala(a, 1.0 / m) : V3{};
}

// The angle of AnguloEntre, computed as atan2(|a x b|, a . b) of the unit vectors, which
// keeps directions that are equal or opposite up to rounding at exactly 0 or 180.
double Angulo(const V3& a, const V3& b) {
  const double ma = Modulo(a), mb = Modulo(b);
  if (!(ma > 0.0) || !(mb > 0.0) || !std::isfinite(ma) || !std::isfinite(mb)) return -180.0;
  const V3 ua = Escala(a, 1.0 / ma), ub = Escala(b, 1.0 / mb);
  const V3 c = Cruz(ua, ub);
  const double grados = std::atan2(Modulo(c), Punto(ua, ub)) * 180.0 / PI;
  return c.z >= 0.0 ? grados : -grados;
}

// Whole degrees, rounded up once floating-point noise is gone; never "-0".
double GradosEnteros(double v) {
  const double r = RedondeaArriba(v);
  return r == 0.0 ? 0.0 : r;
}

std::string Sufijo(const char* letra, size_t k) { return std::string(letra) + "_" + std::to_string(k); }

}  // namespace

// ---- XML_VERTEX --------------------------------------------------------------------

XML_VERTEX::XML_VERTEX(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {
  tipo = "VERTEX";
  buscar_variable("hash")->flags = 0;
  buscar_variable("name")->flags = 0;
  agregar_variable(new XML_VBLE("x", &x, "XML_DOUBLE", VBLE_VISIBLE | VBLE_EDITABLE));
  agregar_variable(new XML_VBLE("y", &y, "XML_DOUBLE", VBLE_VISIBLE | VBLE_EDITABLE));
  agregar_variable(new XML_VBLE("z", &z, "XML_DOUBLE", VBLE_VISIBLE | VBLE_EDITABLE));
}

double XML_VERTEX::modulo() const { return std::sqrt(x * x + y * y + z * z); }

std::unique_ptr<XML_VERTEX> XML_VERTEX::normalizado() const {
  const double m = modulo();
  return std::make_unique<XML_VERTEX>(x / m, y / m, z / m);
}

std::unique_ptr<XML_VERTEX> XML_VERTEX::producto_vectorial(const XML_VERTEX& a, const XML_VERTEX& b) {
  const V3 c = Cruz(De(a), De(b));
  return std::make_unique<XML_VERTEX>(c.x, c.y, c.z);
}

double XML_VERTEX::producto_escalar(const XML_VERTEX& a, const XML_VERTEX& b) { return Punto(De(a), De(b)); }

double XML_VERTEX::distancia(const XML_VERTEX& a, const XML_VERTEX& b) { return Modulo(Resta(De(b), De(a))); }
double XML_VERTEX::distancia(const XML_PUNTO& a, const XML_PUNTO& b) { return Modulo(Resta(De(b), De(a))); }

XML_BASE* XML_VERTEX::clonar() const {
  auto* copia = new XML_VERTEX(x, y, z);
  copiar_variables(copia);
  return copia;
}

double AnguloEntre(const XML_VERTEX& a, const XML_VERTEX& b) { return Angulo(De(a), De(b)); }

std::string NombreOrientacion(double v) {
  if (v > -22.5 && v < 22.5) return "Sur";
  if (v >= 22.5 && v < 67.5) return "SurOeste";
  if (v >= 67.5 && v < 112.5) return "Oeste";
  if (v >= 112.5 && v < 157.5) return "NorOeste";
  if (v > -67.5 && v <= -22.5) return "SurEste";
  if (v > -112.5 && v <= -67.5) return "Este";
  if (v > -157.5 && v <= -112.5) return "NorEste";
  return "Norte";
}

// ---- LISTA_PUNTOS ------------------------------------------------------------------

LISTA_PUNTOS::~LISTA_PUNTOS() { clear(); }

bool LISTA_PUNTOS::propio(const XML_PUNTO* p) const {
  const auto dentro = [p](const XML_PUNTO* desde, size_t n) {
    const auto a = reinterpret_cast<std::uintptr_t>(desde), x = reinterpret_cast<std::uintptr_t>(p);
    return x >= a && x < a + n * sizeof(XML_PUNTO);
  };
  return dentro(en_sitio_, EN_SITIO) || (bloque_ && dentro(bloque_.get(), capacidad_bloque_));
}

XML_PUNTO* LISTA_PUNTOS::nuevo(const XML_PUNTO& p) {
  XML_PUNTO* q = nullptr;
  if (usados_en_sitio_ < EN_SITIO) q = &en_sitio_[usados_en_sitio_++];
  else if (usados_bloque_ < capacidad_bloque_) q = &bloque_[usados_bloque_++];
  else return new XML_PUNTO(p);
  *q = p;
  return q;
}

void LISTA_PUNTOS::traer() const {
  // The vertices in the list's own room (or the list of those elsewhere), and the first
  // ones of the block (reading the list to follow each one would wait for it).
  const char* propios = punteros_ == cortos_ ? reinterpret_cast<const char*>(en_sitio_)
                                             : reinterpret_cast<const char*>(punteros_);
  __builtin_prefetch(propios);
  __builtin_prefetch(propios + 64);
  if (const auto* b = reinterpret_cast<const char*>(bloque_.get())) {
    __builtin_prefetch(b);
    __builtin_prefetch(b + 64);
  }
}

void LISTA_PUNTOS::ampliar(size_t plazas) {
  auto nuevos = std::make_unique<XML_PUNTO*[]>(plazas);
  std::copy(punteros_, punteros_ + n_, nuevos.get());
  largos_ = std::move(nuevos);
  punteros_ = largos_.get();
  capacidad_ = plazas;
}

void LISTA_PUNTOS::reserve(size_t n) {
  if (n > capacidad_) ampliar(n);
  // The places not taken yet: a block for what they lack, when there is none.
  const size_t libres = EN_SITIO - usados_en_sitio_ + capacidad_bloque_ - usados_bloque_;
  if (!bloque_ && n > n_ + libres) {
    capacidad_bloque_ = n - n_ - libres;
    bloque_ = std::make_unique<XML_PUNTO[]>(capacidad_bloque_);
    usados_bloque_ = 0;
  }
}

void LISTA_PUNTOS::insert(size_t pos, const XML_PUNTO& p) {
  if (n_ == capacidad_) ampliar(capacidad_ * 2);
  if (pos > n_) pos = n_;
  XML_PUNTO* q = nuevo(p);
  std::copy_backward(punteros_ + pos, punteros_ + n_, punteros_ + n_ + 1);
  punteros_[pos] = q;
  ++n_;
}

void LISTA_PUNTOS::erase(size_t pos) {
  if (pos >= n_) return;
  // Its place in the list or the block is not given again until the list is emptied.
  if (!propio(punteros_[pos])) delete punteros_[pos];
  std::copy(punteros_ + pos + 1, punteros_ + n_, punteros_ + pos);
  --n_;
}

void LISTA_PUNTOS::clear() {
  for (size_t i = 0; i < n_; ++i)
    if (!propio(punteros_[i])) delete punteros_[i];
  n_ = 0;
  usados_en_sitio_ = 0;
  bloque_.reset();
  usados_bloque_ = capacidad_bloque_ = 0;
}

// ---- XML_POLYGON -------------------------------------------------------------------

XML_POLYGON::XML_POLYGON(VARIABLES como) : XML_BASE(como) { tipo = "POLYGON"; }

namespace {

// The keys of vertex k's variables, "x_k", "y_k" and "z_k": the first few thousand are
// kept at hand, as every polygon asks for them again.
std::array<TEXTO_COMUN, 3> ClavesVertice(size_t k) {
  constexpr size_t A_MANO = 4096;
  if (k >= A_MANO)
    return {TEXTO_COMUN(Sufijo("x", k)), TEXTO_COMUN(Sufijo("y", k)), TEXTO_COMUN(Sufijo("z", k))};
  thread_local std::vector<std::array<TEXTO_COMUN, 3>> claves;
  while (claves.size() <= k) {
    const size_t n = claves.size();
    claves.push_back({TEXTO_COMUN(Sufijo("x", n)), TEXTO_COMUN(Sufijo("y", n)), TEXTO_COMUN(Sufijo("z", n))});
  }
  return claves[k];
}

}  // namespace

void XML_POLYGON::agregar_variables_vertice(size_t k, BLOQUE_VARIABLES& bloque) {
  static const TEXTO_COMUN real("XML_DOUBLE");
  XML_PUNTO* v = vertices[k];
  const std::array<TEXTO_COMUN, 3> claves = ClavesVertice(k);
  agregar_variable(bloque.hacer(claves[0], &v->x, real, VBLE_VISIBLE | VBLE_EDITABLE));
  agregar_variable(bloque.hacer(claves[1], &v->y, real, VBLE_VISIBLE | VBLE_EDITABLE));
  agregar_variable(bloque.hacer(claves[2], &v->z, real, VBLE_VISIBLE | VBLE_EDITABLE));
}

// In one pass: removes every vertex variable (a key holding "x_", "y_" or "z_"), the
// values of each kind appended, in list order, to the given lists (when not null).
void XML_POLYGON::quitar_variables_vertice(std::vector<double>* xs, std::vector<double>* ys,
                                           std::vector<double>* zs) {
  size_t quedan = 0;
  for (XML_VBLE* v : variables) {
    const std::string& clave = v->name;
    std::vector<double>* destino = nullptr;
    bool vertice = true;
    if (clave.find("x_") != std::string::npos) destino = xs;
    else if (clave.find("y_") != std::string::npos) destino = ys;
    else if (clave.find("z_") != std::string::npos) destino = zs;
    else vertice = false;
    if (!vertice) {
      variables[quedan++] = v;
      continue;
    }
    if (destino) destino->push_back(TextoARealModelo(v->valor_a_texto(XML_CALCULO::EXACTO)));
    delete v;
  }
  variables.resize(quedan);
}

void XML_POLYGON::agregar_vertice(double x, double y, double z) {
  BLOQUE_VARIABLES en_el_monton(0);
  agregar_vertice(x, y, z, en_el_monton);
}

void XML_POLYGON::agregar_vertice(double x, double y, double z, BLOQUE_VARIABLES& bloque) {
  vertices.push_back(XML_PUNTO{x, y, z});
  // Without a list yet, the vertex variables come with it.
  if (!diferido()) agregar_variables_vertice(vertices.size() - 1, bloque);
}

void XML_POLYGON::materializar_cola() {
  variables.reserve(variables.size() + 3 * vertices.size());
  agregar_en_un_bloque(3 * vertices.size(), [&](BLOQUE_VARIABLES& bloque) {
    for (size_t k = 0; k < vertices.size(); ++k) agregar_variables_vertice(k, bloque);
  });
}

uint32_t XML_POLYGON::seguir_hash_cola(uint32_t h) const {
  // As the vertex variables (XML_DOUBLE) give their texts.
  // A few vertices at a time, their coordinates side by side.
  constexpr size_t TANDA = 16;
  double c[3 * TANDA];
  for (size_t k = 0; k < vertices.size(); k += TANDA) {
    const size_t m = std::min(TANDA, vertices.size() - k);
    for (size_t i = 0; i < m; ++i) {
      const XML_PUNTO& v = *vertices[k + i];
      c[3 * i] = v.x;
      c[3 * i + 1] = v.y;
      c[3 * i + 2] = v.z;
    }
    h = SigueHashReales(h, c, 3 * m, 2);
  }
  return h;
}

// Of the 14 ms the passes' hints save reading bench_lectura's 200-storey building (11.1
// MB, 57 ms in all) on one core with lectura_modelo, the vertices' are 3 ms.
void XML_POLYGON::traer_datos(int etapa) const {
  if (etapa == 0) {
    __builtin_prefetch(&vertices);
    return;
  }
  vertices.traer();
}

int XML_POLYGON::insertar_vertice(XML_VERTEX* vertice, int posicion) {
  if (!vertice) return 1;
  const XML_PUNTO propio{vertice->x, vertice->y, vertice->z};
  delete vertice;
  size_t i = vertices.size();
  if (posicion >= 0 && static_cast<size_t>(posicion) <= vertices.size()) i = static_cast<size_t>(posicion);
  vertices.insert(i, propio);
  renumerar_variables_vertices();
  return 0;
}

bool XML_POLYGON::quitar_vertice(int posicion) {
  if (posicion < 0 || static_cast<size_t>(posicion) >= vertices.size()) return false;
  // The variables go first: they are bound to the vertex about to be freed.
  quitar_variables_vertice(nullptr, nullptr, nullptr);
  vertices.erase(static_cast<size_t>(posicion));
  BLOQUE_VARIABLES en_el_monton(0);
  for (size_t k = 0; k < vertices.size(); ++k) agregar_variables_vertice(k, en_el_monton);
  return true;
}

void XML_POLYGON::renumerar_variables_vertices() {
  quitar_variables_vertice(nullptr, nullptr, nullptr);
  variables.reserve(variables.size() + 3 * vertices.size());
  BLOQUE_VARIABLES en_el_monton(0);
  for (size_t k = 0; k < vertices.size(); ++k) agregar_variables_vertice(k, en_el_monton);
}

namespace {

// The polygon's unit normal from its first corner that makes one; (0, 0, 0) without one.
V3 Normal(const LISTA_PUNTOS& vertices) {
  const size_t n = vertices.size();
  if (n >= 3) {
    const V3 v0 = De(*vertices[0]);
    for (size_t i = 1; i + 1 < n; ++i) {
      const V3 a = Resta(De(*vertices[i]), v0), b = Resta(De(*vertices[i + 1]), v0);
      const V3 c = Cruz(a, b);
      const double mc = Modulo(c);
      if (Modulo(Resta(b, a)) > 0.01 && mc > 0.01) return {c.x / mc, c.y / mc, c.z / mc};
    }
  }
  return {};
}

}  // namespace

std::unique_ptr<XML_VERTEX> XML_POLYGON::normal() const {
  const V3 n = Normal(vertices);
  return std::make_unique<XML_VERTEX>(n.x, n.y, n.z);
}

double XML_POLYGON::area() const {
  // Every triangle counts, however thin: the area Trazor gave the outline.
  const LISTA_PUNTOS& v = vertices;
  return plataforma::AreaPoligono(
      v.size(), [&v](size_t i) { return v[i]->x; }, [&v](size_t i) { return v[i]->y; },
      [&v](size_t i) { return v[i]->z; });
}

double XML_POLYGON::perimetro_planta() const {
  const size_t n = vertices.size();
  double p = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const XML_PUNTO& a = *vertices[i];
    const XML_PUNTO& b = *vertices[(i + 1) % n];
    p += std::hypot(b.x - a.x, b.y - a.y);
  }
  return p;
}

double XML_POLYGON::azimut() const {
  if (vertices.size() < 3) return 0.0;
  const V3 nv = Normal(vertices);
  if (Modulo(nv) == 0.0) return 0.0;
  return GradosEnteros(Angulo(nv, {0.0, -1.0, 0.0}));
}

double XML_POLYGON::azimut_norte() const {
  if (vertices.size() < 3) return 0.0;
  const V3 nv = Normal(vertices);
  const V3 h{nv.x, nv.y, 0.0};
  if (Modulo(h) == 0.0) return 0.0;
  return GradosEnteros(Angulo(Unitario(h), {0.0, 1.0, 0.0}));
}

double XML_POLYGON::inclinacion() const {
  if (vertices.size() < 3) return 0.0;
  const V3 nv = Normal(vertices);
  if (Modulo(nv) == 0.0) return 0.0;
  return GradosEnteros(Angulo(nv, {0.0, 0.0, 1.0}));
}

double XML_POLYGON::longitud_base() const {
  const size_t n = vertices.size();
  if (n < 3) return 0.0;
  double zmin = vertices[0]->z;
  for (const auto& v : vertices) zmin = std::min(zmin, v->z);
  double base = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const XML_PUNTO& a = *vertices[i];
    const XML_PUNTO& b = *vertices[(i + 1) % n];
    if (std::fabs(a.z - zmin) <= TOL_COTA && std::fabs(b.z - zmin) <= TOL_COTA)
      base += Modulo(Resta(De(b), De(a)));
  }
  return base;
}

double XML_POLYGON::altura() const {
  if (vertices.size() < 3) return 0.0;
  const double base = longitud_base();
  return base > 0.0 ? area() / base : 0.0;
}

void XML_POLYGON::contraer(double d) {
  const size_t n = vertices.size();
  for (size_t i = 0; i < n; ++i) {
    const V3 vi = De(*vertices[i]);
    const V3 a = Unitario(Resta(De(*vertices[(i + 1) % n]), vi));
    const V3 b = Unitario(Resta(De(*vertices[(i + n - 1) % n]), vi));
    const V3 nuevo = Suma(vi, Escala(Suma(a, b), d));
    vertices[i]->x = nuevo.x;
    vertices[i]->y = nuevo.y;
    vertices[i]->z = nuevo.z;
  }
}

void XML_POLYGON::desplazar(double d) {
  const V3 nv = Normal(vertices);
  for (auto& v : vertices) {
    v->x += d * nv.x;
    v->y += d * nv.y;
    v->z += d * nv.z;
  }
}

bool XML_POLYGON::contiene(const XML_POLYGON* otro) const {
  if (!otro || otro == this) return false;
  if (!(otro->area() < area())) return false;
  // Look along the normal: drop the coordinate in which the normal is largest.
  const V3 nv = Normal(vertices);
  const double ax = std::fabs(nv.x), ay = std::fabs(nv.y), az = std::fabs(nv.z);
  auto plano = [&](const XML_PUNTO& v) -> std::pair<double, double> {
    if (az >= ax && az >= ay) return {v.x, v.y};
    if (ay >= ax) return {v.x, v.z};
    return {v.y, v.z};
  };
  std::vector<std::pair<double, double>> contorno;
  for (const auto& v : vertices) contorno.push_back(plano(*v));
  const size_t n = contorno.size();
  constexpr double tol = 1e-6;
  for (const auto& v : otro->vertices) {
    const auto [px, py] = plano(*v);
    bool dentro = false, en_borde = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const auto [xi, yi] = contorno[i];
      const auto [xj, yj] = contorno[j];
      // On the edge j-i?
      const double ex = xi - xj, ey = yi - yj;
      const double largo2 = ex * ex + ey * ey;
      if (largo2 > 0.0) {
        const double t = ((px - xj) * ex + (py - yj) * ey) / largo2;
        if (t >= -tol && t <= 1.0 + tol) {
          const double dx = xj + t * ex - px, dy = yj + t * ey - py;
          if (dx * dx + dy * dy <= tol * tol) en_borde = true;
        }
      }
      if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) dentro = !dentro;
    }
    if (!dentro && !en_borde) return false;
  }
  return true;
}

XML_BASE* XML_POLYGON::clonar() const {
  auto* copia = new XML_POLYGON();
  copia->vertices.reserve(vertices.size());
  for (const XML_PUNTO* v : vertices) copia->vertices.push_back(*v);
  copia->poligonos_interiores = poligonos_interiores;
  // Same variables in the same order; the vertex ones bound to the copy's vertices.
  std::unordered_map<const void*, double*> propios;
  for (size_t k = 0; k < vertices.size(); ++k) {
    propios.emplace(&vertices[k]->x, &copia->vertices[k]->x);
    propios.emplace(&vertices[k]->y, &copia->vertices[k]->y);
    propios.emplace(&vertices[k]->z, &copia->vertices[k]->z);
  }
  for (const XML_VBLE* v : variables) {
    const auto it = v->valor() ? propios.find(v->valor()) : propios.end();
    double* propio = it == propios.end() ? nullptr : it->second;
    if (propio) {
      auto* nueva = new XML_VBLE(v->name, propio, v->tipo, v->flags);
      nueva->etiquetas = v->etiquetas;
      nueva->opciones = v->opciones;
      copia->agregar_variable(nueva);
    } else if (XML_VBLE* d = copia->buscar_variable(v->name, 0)) {
      d->etiquetas.clear();
      d->recibir(*v);
    } else {
      copia->agregar_variable(new XML_VBLE(*v));
    }
  }
  return copia;
}

namespace {

// Coordinate of a vertex key (one holding "x_", "y_" or "z_", in that order), or -1.
int CoordenadaDeClave(std::string_view clave) {
  if (clave.find("x_") != std::string_view::npos) return 0;
  if (clave.find("y_") != std::string_view::npos) return 1;
  if (clave.find("z_") != std::string_view::npos) return 2;
  return -1;
}

// Whether `clave` is exactly letter, '_' and n in decimal without leading zeros.
bool EsClaveVertice(const char* clave, char letra, size_t n) {
  if (clave[0] != letra || clave[1] != '_') return false;
  if (n < 10) return clave[2] == static_cast<char>('0' + n) && clave[3] == '\0';
  char cifras[24];
  size_t k = 0;
  do {
    cifras[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  const char* p = clave + 2;
  while (k > 0)
    if (*p++ != cifras[--k]) return false;
  return *p == '\0';
}

}  // namespace

void XML_POLYGON::soltar_sitio_tomados() { std::vector<AtributoVertice>().swap(tomados_); }

bool XML_POLYGON::tomar_atributo(const char* clave, const char* valor) {
  if (sin_tomar_ || !clave) return false;
  // A key as the writer writes it ("x_12") starts with its coordinate; any other is
  // taken only when it is exactly that, so its first letter decides as well.
  const int c = (clave[0] == 'x' || clave[0] == 'y' || clave[0] == 'z') && clave[1] == '_'
                    ? clave[0] - 'x'
                    : CoordenadaDeClave(clave);
  if (c < 0) return false;
  // Only the next key of its coordinate, exactly as the writer numbers it: any other
  // (a repeated key, a gap, a key that merely holds "x_") is read as before.
  const size_t n = cuenta_tomados_[static_cast<size_t>(c)];
  if (!EsClaveVertice(clave, "xyz"[c], n)) {
    soltar_tomados();
    sin_tomar_ = true;
    return false;
  }
  if (tomados_.capacity() == 0) tomados_.reserve(12);
  tomados_.push_back({c, clave, valor});
  ++cuenta_tomados_[static_cast<size_t>(c)];
  return true;
}

void XML_POLYGON::soltar_tomados() {
  for (const AtributoVertice& a : tomados_)
    agregar_variable(new XML_VBLE(a.clave, std::string(a.valor ? a.valor : ""), VBLE_EDITABLE));
  tomados_.clear();
}

void XML_POLYGON::enlazar_referencias(XML_GESTOR*) {
  // Attributes kept as they came (a vertex key out of order, any other key) may hold
  // coordinates too: read through the variable list, as every other polygon.
  if (diferido() && (sin_tomar_ || con_atributos_guardados())) materializar();
  if (diferido()) {
    // No vertex variables: the vertices straight from the attributes taken, vertex k from
    // the k-th of each coordinate, as many as the shortest coordinate has.
    const size_t m = std::min({cuenta_tomados_[0], cuenta_tomados_[1], cuenta_tomados_[2]});
    vertices.clear();
    vertices.reserve(m);
    for (size_t s = 0; s < m; ++s) vertices.push_back(XML_PUNTO{});
    std::array<size_t, 3> k{};
    for (const AtributoVertice& a : tomados_) {
      const size_t s = k[static_cast<size_t>(a.coordenada)]++;
      if (s >= m) continue;
      const double v = TextoARealRecordado(a.valor);
      XML_PUNTO& p = *vertices[s];
      (a.coordenada == 0 ? p.x : a.coordenada == 1 ? p.y : p.z) = v;
    }
    soltar_sitio_tomados();
    cuenta_tomados_ = {};
    sin_tomar_ = false;
    return;
  }
  // The vertex variables may be bound to the vertices held now: read them all before
  // those vertices go.
  std::vector<double> xs, ys, zs;
  xs.reserve(cuenta_tomados_[0]);
  ys.reserve(cuenta_tomados_[1]);
  zs.reserve(cuenta_tomados_[2]);
  quitar_variables_vertice(&xs, &ys, &zs);
  // The attributes taken came after every variable in the list.
  const bool leidos = !tomados_.empty();
  std::vector<double>* destino[] = {&xs, &ys, &zs};
  // Without the remembered texts, as the exact read reads every number (the usual one reads
  // few polygons this way).
  for (const AtributoVertice& a : tomados_) destino[a.coordenada]->push_back(TextoARealModelo(a.valor));
  soltar_sitio_tomados();  // its room too: a building holds thousands
  cuenta_tomados_ = {};
  sin_tomar_ = false;
  vertices.clear();
  const size_t m = std::min({xs.size(), ys.size(), zs.size()});
  vertices.reserve(m);
  variables.reserve(variables.size() + 3 * m);
  // Read from a file: the vertex variables go into one block with the polygon.
  agregar_en_un_bloque(leidos ? 3 * m : 0, [&](BLOQUE_VARIABLES& bloque) {
    for (size_t s = 0; s < m; ++s) agregar_vertice(xs[s], ys[s], zs[s], bloque);
  });
}

// ---- XML_LINE ----------------------------------------------------------------------

XML_LINE::XML_LINE() : inicio(std::make_unique<XML_VERTEX>()), fin(std::make_unique<XML_VERTEX>()) {
  tipo = "LINEA";
}

XML_BASE* XML_LINE::clonar() const {
  auto* copia = new XML_LINE();
  copiar_variables(copia);
  copia->inicio->x = inicio->x, copia->inicio->y = inicio->y, copia->inicio->z = inicio->z;
  copia->fin->x = fin->x, copia->fin->y = fin->y, copia->fin->z = fin->z;
  return copia;
}

void XML_LINE::enlazar_referencias(XML_GESTOR*) {
  struct Destino {
    const char* clave;
    double* valor;
  };
  const Destino destinos[] = {{"x_0", &inicio->x}, {"y_0", &inicio->y}, {"z_0", &inicio->z},
                              {"x_1", &fin->x},    {"y_1", &fin->y},    {"z_1", &fin->z}};
  for (const XML_VBLE* v : variables) {
    for (const Destino& d : destinos) {
      if (v->name.find(d.clave) != std::string::npos) {
        *d.valor = TextoARealModelo(v->valor_a_texto(XML_CALCULO::EXACTO));
        break;
      }
    }
  }
}

// ---- Nesting -------------------------------------------------------------------------

void AnidarPoligonos(std::vector<XML_POLYGON*>& lista) {
  lista.erase(std::remove(lista.begin(), lista.end(), nullptr), lista.end());
  for (XML_POLYGON* p : lista) p->poligonos_interiores.clear();
  for (size_t a = 0; a < lista.size(); ++a) {
    XML_POLYGON* exterior = lista[a];
    for (size_t b = 0; b < lista.size();) {
      if (b != a && exterior->contiene(lista[b])) {
        exterior->poligonos_interiores.push_back(lista[b]);
        lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(b));
        if (b < a) --a;  // the current outer polygon stays the same
        continue;
      }
      ++b;
    }
  }
}

void registrar_geometria() {
  registrar_etiqueta("POLYGON", Crea<XML_POLYGON>, CreaDescrito<XML_POLYGON>);
  registrar_etiqueta("LINEA", []() -> XML_BASE* { return new XML_LINE(); });
}
