// Geometry elements of a project: points and vectors (XML_VERTEX), planar polygons in
// 3D (XML_POLYGON) and straight segments (XML_LINE), with the quantities the rest of
// the model reads from a shape: normal, area, orientation, tilt, base length, height.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "XML_BASE.h"

// A vertex of a polygon: its three coordinates and nothing else (a large building has
// hundreds of thousands; the polygon's variables are their public face).
struct XML_PUNTO {
  double x = 0.0, y = 0.0, z = 0.0;
};

// The vertices of a polygon, in order. Each stays where it is while the list holds it
// (the polygon's variables are bound to its coordinates): the first few in the list
// itself, those a reserve announces in one block, any others each on its own. A large
// building reads tens of thousands of polygons, nearly all of four vertices.
class LISTA_PUNTOS {
 public:
  using const_iterator = XML_PUNTO* const*;

  LISTA_PUNTOS() = default;
  ~LISTA_PUNTOS();
  LISTA_PUNTOS(const LISTA_PUNTOS&) = delete;
  LISTA_PUNTOS& operator=(const LISTA_PUNTOS&) = delete;

  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  XML_PUNTO* operator[](size_t i) const { return punteros_[i]; }
  const_iterator begin() const { return punteros_; }
  const_iterator end() const { return punteros_ + n_; }

  // Asks memory for the vertices (a pass over many polygons, a few ahead).
  void traer() const;
  // Room for `n` vertices in all, made at once.
  void reserve(size_t n);
  void push_back(const XML_PUNTO& p) { insert(n_, p); }
  // Before `pos` (past the end: appended).
  void insert(size_t pos, const XML_PUNTO& p);
  void erase(size_t pos);
  void clear();

 private:
  static constexpr size_t EN_SITIO = 4;
  XML_PUNTO* nuevo(const XML_PUNTO& p);
  // Room for `plazas` pointers, those held kept.
  void ampliar(size_t plazas);
  bool propio(const XML_PUNTO* p) const;

  XML_PUNTO* cortos_[EN_SITIO] = {};
  XML_PUNTO** punteros_ = cortos_;  // cortos_ or largos_
  std::unique_ptr<XML_PUNTO*[]> largos_;
  size_t n_ = 0, capacidad_ = EN_SITIO;
  XML_PUNTO en_sitio_[EN_SITIO];
  std::unique_ptr<XML_PUNTO[]> bloque_;
  size_t usados_en_sitio_ = 0, usados_bloque_ = 0, capacidad_bloque_ = 0;
};

// A point or a vector (metres). Never written to a project file.
class XML_VERTEX : public XML_BASE {
 public:
  double x = 0.0, y = 0.0, z = 0.0;

  explicit XML_VERTEX(double x = 0.0, double y = 0.0, double z = 0.0);

  double modulo() const;
  // (x, y, z) / modulo; not a number for a zero vector.
  std::unique_ptr<XML_VERTEX> normalizado() const;

  static std::unique_ptr<XML_VERTEX> producto_vectorial(const XML_VERTEX& a, const XML_VERTEX& b);
  static double producto_escalar(const XML_VERTEX& a, const XML_VERTEX& b);
  static double distancia(const XML_VERTEX& a, const XML_VERTEX& b);
  static double distancia(const XML_PUNTO& a, const XML_PUNTO& b);

  XML_BASE* clonar() const override;
};

// Signed angle in degrees between two vectors: positive when the z component of a x b
// is >= 0. Equal directions give 0, opposite ones 180 or -180; a zero-length (or not a
// number) vector gives -180.
double AnguloEntre(const XML_VERTEX& a, const XML_VERTEX& b);

// Compass name of an azimuth in degrees (0 south, positive towards the west, -180 to
// 180): "Sur", "SurOeste", "Oeste", "NorOeste", "Norte", "NorEste", "Este", "SurEste".
// A boundary belongs to the sector further from south.
std::string NombreOrientacion(double azimut);

// A planar polygon in 3D, closed implicitly (the last vertex joins the first). Its
// vertices are the variables x_k, y_k, z_k (k from 0), bound to the vertex list.
class XML_POLYGON : public XML_BASE {
 public:
  LISTA_PUNTOS vertices;                           // each stays where it is
  std::vector<XML_POLYGON*> poligonos_interiores;  // holes; not owned

  explicit XML_POLYGON(VARIABLES como = VARIABLES::PROPIAS);
  VARIABLES_DIFERIBLES(XML_POLYGON)

  // Unit normal from the first fan triangle that is not degenerate; (0, 0, 0) when
  // there is none.
  std::unique_ptr<XML_VERTEX> normal() const;
  // Half the length of the sum of the fan cross products (holes not subtracted).
  double area() const;
  // Plan length (z ignored) of every edge, the closing edge included.
  double perimetro_planta() const;
  // Whole degrees, rounded up: the angle between the normal and south (0, -1, 0)
  // (positive towards the west), between the horizontal part of the normal and north
  // (0, 1, 0), and between the normal and the vertical (0 facing up, 90 vertical).
  double azimut() const;
  double azimut_norte() const;
  double inclinacion() const;
  // Total length of the edges (the closing edge included) whose two ends lie at the
  // lowest z of the polygon: the same whatever vertex the list starts with.
  double longitud_base() const;
  // area / longitud_base; 0 without a base.
  double altura() const;

  // Moves every vertex along its corner's bisector (inwards for d > 0 on a convex
  // polygon), one vertex after the other.
  void contraer(double d);
  // Moves every vertex by d times the normal; a polygon without normal stays.
  void desplazar(double d);
  // Appends a vertex and its three variables.
  void agregar_vertice(double x, double y, double z);
  // Inserts `vertice` (now owned) at `posicion` (negative or past the end appends) and
  // renumbers the vertex variables. 0; 1 (nothing done) for a null vertex.
  int insertar_vertice(XML_VERTEX* vertice, int posicion);
  // Removes the vertex at `posicion` and renumbers the vertex variables, so that none is
  // left bound to the removed vertex. False (nothing done) when there is no such vertex.
  bool quitar_vertice(int posicion);
  // Whether `otro` counts as lying inside this polygon: it exists, has a smaller area
  // and each of its vertices lies inside or on this outline, seen along the normal.
  bool contiene(const XML_POLYGON* otro) const;

  XML_BASE* clonar() const override;
  // The vertex list, then the vertices.
  void traer_datos(int etapa) const override;
  // Takes the vertex attributes of the file as they come, numbered in order (x_0, y_0,
  // z_0, x_1...), without a variable for each: the vertices are made from them.
  bool tomar_atributo(const char* clave, const char* valor) override;
  // Rebuilds the vertices from the x_, y_, z_ variables, in list order, followed by the
  // attributes taken.
  void enlazar_referencias(XML_GESTOR* registro) override;

 protected:
  // The vertex variables, when the list is made from the class's description.
  void materializar_cola() override;
  uint32_t seguir_hash_cola(uint32_t estado) const override;

 private:
  // Vertex attributes taken while the file is read: coordinate (0 x, 1 y, 2 z), key and
  // value (the reader's texts).
  struct AtributoVertice {
    int coordenada;
    const char* clave;
    const char* valor;
  };
  std::vector<AtributoVertice> tomados_;
  std::array<uint32_t, 3> cuenta_tomados_{};
  bool sin_tomar_ = false;  // an attribute came out of order: the rest become variables
  // Turns the attributes taken into variables of their own, as any other attribute.
  void soltar_tomados();
  // Leaves no attribute taken, and frees their room.
  void soltar_sitio_tomados();

  // Vertex k's three variables, made through `bloque`.
  void agregar_variables_vertice(size_t k, BLOQUE_VARIABLES& bloque);
  // agregar_vertice, its variables made through `bloque`.
  void agregar_vertice(double x, double y, double z, BLOQUE_VARIABLES& bloque);
  // Replaces the vertex variables by one triple per vertex, numbered in list order.
  void renumerar_variables_vertices();
  void quitar_variables_vertice(std::vector<double>* xs, std::vector<double>* ys, std::vector<double>* zs);
};

// A straight segment. Its coordinates travel in the file as the attributes x_0 ... z_1,
// kept as they were read; the end points are read from them.
class XML_LINE : public XML_BASE {
 public:
  std::unique_ptr<XML_VERTEX> inicio;
  std::unique_ptr<XML_VERTEX> fin;

  XML_LINE();

  XML_BASE* clonar() const override;
  void enlazar_referencias(XML_GESTOR* registro) override;
};

// Nests polygons: every polygon of `lista` that lies inside an earlier one of the list
// (XML_POLYGON::contiene) is taken out of the list and added to that polygon's holes.
// The inner-polygon lists of the polygons are emptied first.
void AnidarPoligonos(std::vector<XML_POLYGON*>& lista);

void registrar_geometria();
