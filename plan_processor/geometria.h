// The polygon kit the stages share: signed areas and perimeters, normals, the object
// coordinate system (OCS) of planar polygons, reversal, the vertical rectangle over an
// edge, the bracket reader of window layer names, vertex clean-ups and boolean
// operations. The helpers work on plain types; the DXF-backed code converts an
// LWPOLYLINE to a POLIGONO and back (same vertex values, elevation and extrusion).
#pragma once

#include <string>
#include <vector>

struct PUNTO3 {
  double x = 0, y = 0, z = 0;
};

PUNTO3 operator+(const PUNTO3& a, const PUNTO3& b);
PUNTO3 operator-(const PUNTO3& a, const PUNTO3& b);
PUNTO3 operator*(double k, const PUNTO3& a);
double Escalar(const PUNTO3& a, const PUNTO3& b);    // dot product
PUNTO3 Vectorial(const PUNTO3& a, const PUNTO3& b);  // cross product
double Longitud(const PUNTO3& a);

// A closed planar polygon as an LWPOLYLINE holds it: vertex x and y in its OCS, the
// elevation (OCS z of every vertex) and the extrusion direction (OCS z axis, unit).
struct POLIGONO {
  std::vector<double> x, y;
  double elevacion = 0;
  PUNTO3 extrusion{0, 0, 1};
  int numVertices() const { return static_cast<int>(x.size()); }
};

// The DXF arbitrary-axis rule: an OCS point to world coordinates, and a world point to
// the OCS of N with elevation e (an OCS z below 0.001 in magnitude becomes 0).
PUNTO3 OcsAWcs(const PUNTO3& p, const PUNTO3& n);
PUNTO3 WcsAOcs(const PUNTO3& p, const PUNTO3& n, double elevacion);
// A point of an entity's own coordinate system (a text's, a circle's, an outline's) in the
// world, with the entity's extrusion direction of any length; a direction of no length, or
// a result that is not finite, leaves the point as it is.
PUNTO3 PuntoOcsAlMundo(const PUNTO3& p, const PUNTO3& extrusion);

// Signed area, positive when the vertices run counter-clockwise (x right, y up).
double AreaPoligonoXY(int n, const double* x, const double* y);
double AreaPoligono3D(const std::vector<PUNTO3>& puntos);  // of x and y, z ignored
double AreaPolilinea(const POLIGONO& p);                   // in the polygon's OCS
double PerimetroPolilinea(const POLIGONO& p);              // closing edge included

// What the kit meets that the user is told of. The kit prints nothing: it notes its
// findings here, in the order it meets them, and the stage that called it says them
// where it stands (Texto), so they come out among the stage's own lines as they happen.
// A null HALLAZGOS* leaves them unsaid.
struct HALLAZGOS {
  // Each list of points that spans no plane (a zero normal), as it was given.
  std::vector<std::vector<PUNTO3>> sinPlano;

  bool empty() const { return sinPlano.empty(); }
  // "EXISTEN VERTICES REPETIDOS" and the points ("X_i: ", "Y_i: ", "Z_i: " as the
  // standard stream writes a double, a blank line after each point), one block per list,
  // in order.
  std::string Texto() const;
};

// Unit normal by the right-hand rule over the vertex order. A zero normal (fewer than
// three distinct points, or all on one line) gives (0, 0, 0) and notes the points in
// `hallazgos`.
PUNTO3 NormalPoligono(const std::vector<PUNTO3>& puntos, HALLAZGOS* hallazgos = nullptr);

// The closed polygon through the points, facing along their normal (so its area is
// positive). False, with `salida` untouched, when the normal is zero: such points
// span no plane (noted in `hallazgos`).
bool PolilineaDePuntos(const std::vector<PUNTO3>& puntos, POLIGONO& salida, HALLAZGOS* hallazgos = nullptr);
bool PolilineaDeArray(int n, const PUNTO3* puntos, POLIGONO& salida, HALLAZGOS* hallazgos = nullptr);

// Appends the world point of every vertex to `puntos` (not cleared first).
void PuntosDePolilinea(const POLIGONO& p, std::vector<PUNTO3>& puntos);

// Reverses the vertex order in place, keeping every vertex where it is in the world:
// the facing turns round, the OCS area stays positive. False, unchanged, when the
// polygon has a zero normal (noted in `hallazgos`).
bool InviertePolilinea(POLIGONO& p, HALLAZGOS* hallazgos = nullptr);

// The vertical rectangle over the edge e0-e1, from `base` to `base + altura` along
// `direccion`: corners e0+lo, e1+lo, e1+hi, e0+hi. False when it has no area (an edge
// of length 0 or a height of 0; its corners noted in `hallazgos`).
bool RectanguloVertical(const PUNTO3& e0, const PUNTO3& e1, PUNTO3 direccion, double base, double altura,
                        POLIGONO& salida, HALLAZGOS* hallazgos = nullptr);

// Reads the numbers in the first and second pair of square brackets of a text (as in
// the layer name "V_LIDER[0.9][2.1]"); an output whose brackets are missing, or whose
// first '[' is the text's first character, keeps its value.
void LeeCorchetes(std::string texto, double& a, double& b);

// Boolean operation (0 difference, 1 intersection, 3 union) of two lists of horizontal
// polygons (normally facing up, extrusion (0, 0, 1)); appends the result polygons at the
// height of the first subject polygon. Every contour of the result, outer or hole, becomes a polygon of
// its own: outer contours come clockwise and so face down, holes face up. Vertices within
// `cerca` (0.01) of the last kept one, contours of fewer than 3 points and pieces below
// `areaMinima` (1 m²) are dropped.
// With `sinAgujeros` a result contour with holes is first cut into pieces without holes,
// so every result polygon is an outer piece facing down and no area counts twice.
// With `areaMinima` 0 no piece that encloses more than AREA_SIN_SUPERFICIE is dropped: one
// that the vertex tolerance would leave without area keeps the clipper's vertices.
// A piece whose kept vertices span no plane is dropped and noted in `hallazgos`.
constexpr double AREA_SIN_SUPERFICIE = 1e-6;  // m²: a millimetre by a millimetre
void OperaPoligonos(unsigned char operacion, const std::vector<POLIGONO>& a, const std::vector<POLIGONO>& b,
                    std::vector<POLIGONO>& resultado, bool sinAgujeros = false, double areaMinima = 1.0,
                    double cerca = 0.01, HALLAZGOS* hallazgos = nullptr);

// Drops every vertex closer than 0.1 to the next vertex as it was before the pass.
// True when anything was dropped.
bool EliminaVerticesCercanos(POLIGONO& p);
// For outlines drawn with vertices closer than 0.1 throughout (a densified edge, an arc
// of thousands of points), where the rule above would drop whole runs and with them the
// shape: keeps the vertices that carry the shape (those more than `tolerancia` off the
// line their kept neighbours span), then drops any closer than 0.1 to the last one
// kept. True when a vertex went.
bool ColapsaVerticesCercanos(POLIGONO& p, double tolerancia = 0.005);
void EliminaVerticesCercanos(std::vector<POLIGONO*>& lista);

// Moves apart coincident vertices: for every pair i < j closer than 0.01, vertex j moves
// 0.01 along x. True when anything moved.
bool LimpiaVertices(POLIGONO& p);
void LimpiaVertices(std::vector<POLIGONO*>& lista);

// The first pair of points closer to each other than `distancia` (by the first point's
// position, then the second's), in `i` < `j`. False when no two are.
bool PrimerParCercano(const std::vector<PUNTO3>& puntos, double distancia, size_t& i, size_t& j);

// How far the point P lies from the segment AB (from A when A and B are one point).
double DistanciaPuntoTramo(double px, double py, double ax, double ay, double bx, double by);

// Copies the values into the first list.size() places of the array.
void VectorAArray(const std::vector<double>& lista, double* array);
