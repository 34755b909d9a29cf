#include "escritores.h"

#include "polilinea_dxf.h"
#include "registro.h"

#include "os/files.h"
#include "os/nombres_idf.h"
#include "os/nombres_propios.h"
#include "os/texto.h"
#include "os/codepage.h"
#include "reglas/construcciones_defecto.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace {

// Two points closer than this are one vertex (outline edges against wall corners).
constexpr double CERCA = 1e-3;
// The construction of the open boundary between a double height's pieces, and the
// schedule its air mixing runs on.
constexpr const char* HORARIO_SIEMPRE = "Siempre_doble_altura";

}  // namespace

std::map<const ESPACIO*, std::string> NombresZonasEplus(const std::vector<PLANTA*>& plantas) {
  std::vector<const ESPACIO*> espacios;
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios) espacios.push_back(e);
  std::map<const ESPACIO*, std::string> nombres;
  plataforma::NOMBRES_PROPIOS usados(plataforma::REGLA_IDF);
  // The building's zone list is the file's own: a zone named like it would be one name
  // twice among zones and zone lists.
  usados.Toma(LISTA_ZONAS_EPLUS);
  // The surfaces are named "CERR_", "FORJ_" or "V_" and a handle (hexadecimal digits):
  // a zone never takes a name of that form, which a surface's outside boundary could
  // name, and takes a free one instead.
  auto deSuperficie = [](const std::string& n) {
    const std::string minusculas = plataforma::Minusculas(n);
    for (const std::string_view prefijo : {"cerr_", "forj_", "v_"})
      if (minusculas.size() > prefijo.size() && minusculas.rfind(prefijo, 0) == 0 &&
          minusculas.find_first_not_of("0123456789abcdef", prefijo.size()) == std::string::npos)
        return true;
    return false;
  };
  // From the names the project file gives the spaces: those the IDF takes as they are
  // keep them, the first of each; the others take a free one.
  const std::map<const ESPACIO*, std::string> escritos = NombresEscritos(plantas);
  for (const ESPACIO* e : espacios) {
    const std::string& escrito = escritos.at(e);
    const std::string n = plataforma::NombreIdfLimpio(escrito);
    if (n == escrito && !n.empty() && !deSuperficie(n) && usados.Toma(n)) nombres[e] = n;
  }
  for (const ESPACIO* e : espacios) {
    if (nombres.count(e)) continue;
    std::string base = plataforma::NombreIdfLimpio(escritos.at(e));
    if (base.empty()) base = "ZONA";
    if (deSuperficie(base)) usados.Toma(base);  // "V_1A" goes on as "V_1A_2"
    nombres[e] = usados.Propio(base);
  }
  return nombres;
}

namespace {

// ---- Facing ------------------------------------------------------------------------

// Twice the area vector (Newell): along the normal the vertex order gives. Taken from
// the first vertex, so that the products stay of the polygon's size wherever it sits
// (from the origin, a building 1e9 m away loses the sign to rounding).
PUNTO3 VectorArea(const std::vector<PUNTO3>& p) {
  PUNTO3 v;
  if (p.empty()) return v;
  for (size_t i = 1; i + 1 < p.size(); ++i) v = v + Vectorial(p[i] - p[0], p[i + 1] - p[0]);
  return v;
}

bool Cerca(const PUNTO3& a, const PUNTO3& b) { return Longitud(a - b) < CERCA; }

// The outlines of a space as its walls look for the edge they stand on: the world points
// of each outline, the way it runs, and its vertices by the cell of the plan (CERCA
// square) they lie in. A wall then finds the edges at its foot among the vertices around
// its own points, not by going through every edge of the space: a space outlined by
// many vertices has as many walls.
class CONTORNOS_ESPACIO {
 public:
  explicit CONTORNOS_ESPACIO(const ESPACIO* e) {
    for (dxfLWPolyline* c : e->contornos) {
      CONTORNO k;
      PuntosDePolilinea(c, k.p);
      if (k.p.size() < 3) continue;
      k.sentido = VectorArea(k.p).z;
      const auto n = static_cast<uint32_t>(contornos_.size());
      for (uint32_t v = 0; v < k.p.size(); ++v)
        celdas_[Clave(Celda(k.p[v].x), Celda(k.p[v].y))].push_back({n, v});
      contornos_.push_back(std::move(k));
    }
  }

  // The outward horizontal direction of a wall of the space: the wall stands on an edge
  // of one of the space's outlines (the first such edge, outline by outline), and the
  // outside lies to the right of an edge of a counter-clockwise outline. Zero when no
  // outline edge carries the wall.
  PUNTO3 Fuera(const std::vector<PUNTO3>& muro) const {
    if (muro.empty()) return {};
    double base = muro[0].z;
    for (const PUNTO3& m : muro) base = std::min(base, m.z);
    // Only the foot of the wall: its top may lie on an outline of the storey above.
    auto en = [&](const PUNTO3& q) {
      return std::fabs(q.z - base) < CERCA &&
             std::any_of(muro.begin(), muro.end(), [&](const PUNTO3& m) { return Cerca(m, q); });
    };
    // An edge's start lies within CERCA of a point of the wall: in its cell or one beside it.
    VERTICE mejor{UINT32_MAX, UINT32_MAX};
    for (const PUNTO3& m : muro) {
      const int64_t cx = Celda(m.x), cy = Celda(m.y);
      for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy) {
          const auto it = celdas_.find(Clave(cx + dx, cy + dy));
          if (it == celdas_.end()) continue;
          for (const VERTICE& v : it->second) {
            if (!(v < mejor)) continue;
            const std::vector<PUNTO3>& p = contornos_[v.contorno].p;
            const PUNTO3 &a = p[v.indice], &b = p[(v.indice + 1) % p.size()];
            if (!Cerca(a, b) && en(a) && en(b)) mejor = v;
          }
        }
    }
    if (mejor.contorno == UINT32_MAX) return {};
    const CONTORNO& k = contornos_[mejor.contorno];
    const PUNTO3 d = k.p[(mejor.indice + 1) % k.p.size()] - k.p[mejor.indice];
    const PUNTO3 derecha{d.y, -d.x, 0};
    return k.sentido >= 0 ? derecha : -1.0 * derecha;
  }

 private:
  struct CONTORNO {
    std::vector<PUNTO3> p;
    double sentido = 0;  // the z of its area vector: > 0 counter-clockwise
  };
  struct VERTICE {
    uint32_t contorno, indice;
    bool operator<(const VERTICE& o) const {
      return contorno != o.contorno ? contorno < o.contorno : indice < o.indice;
    }
  };
  static int64_t Celda(double v) {
    const double c = std::floor(v / CERCA);
    return std::isfinite(c) && std::fabs(c) < 4e18 ? static_cast<int64_t>(c) : 0;
  }
  // Two cells that share a key share a list: harmless, every vertex found is checked.
  static uint64_t Clave(int64_t cx, int64_t cy) {
    return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy);
  }
  std::vector<CONTORNO> contornos_;
  std::unordered_map<uint64_t, std::vector<VERTICE>> celdas_;
};

// The points in the order that makes them face along `fuera` (counter-clockwise seen
// from that side). A vertical surface then starts at its upper left corner, as seen
// from outside.
void Orienta(std::vector<PUNTO3>& p, const PUNTO3& fuera) {
  if (p.empty()) return;
  const PUNTO3 area = VectorArea(p);
  if (Escalar(area, fuera) < 0) std::reverse(p.begin(), p.end());
  const PUNTO3 n = Escalar(area, fuera) < 0 ? -1.0 * area : area;
  if (std::fabs(n.z) > 1e-9 * Longitud(n)) return;        // not vertical
  const PUNTO3 derecha = Vectorial(-1.0 * n, {0, 0, 1});  // of one looking at it
  size_t inicio = 0;
  for (size_t i = 1; i < p.size(); ++i) {
    const double dz = p[i].z - p[inicio].z;
    if (dz > 1e-9 || (dz > -1e-9 && Escalar(p[i] - p[inicio], derecha) < 0)) inicio = i;
  }
  std::rotate(p.begin(), p.begin() + static_cast<long>(inicio), p.end());
}

// ---- Text --------------------------------------------------------------------------

// A coordinate in full: the shortest text that reads back to the value the model holds,
// so millimetres far from the origin are kept.
std::string Coordenada(double v) { return plataforma::FormateaRealCorto(v); }

// The text of the file, sent to it a piece at a time.
class IDF {
 public:
  explicit IDF(const dxfModel& modelo) : modelo_(modelo) {}

  // Begins the file; false when it cannot be made.
  bool Abre(const std::string& ruta) {
    texto_.reserve(kTramo + 4096);
    return fichero_.Abre(ruta);
  }
  // Text as it stands.
  void Texto(std::string_view t) {
    texto_ += t;
    if (texto_.size() >= kTramo) Vacia();
  }
  // One line from its parts.
  template <class... PARTES>
  void Linea(const PARTES&... partes) {
    (Pon(partes), ...);
    texto_ += '\n';
    if (texto_.size() >= kTramo) Vacia();
  }
  // Puts the file in place; false, with the system's reason, when it could not be written.
  bool Cierra(std::string& motivo) {
    Vacia();
    if (!fichero_.HaFallado() && fichero_.Cierra()) return true;
    motivo = fichero_.Error();
    fichero_.Descarta();
    return false;
  }
  const std::string& Error() const { return fichero_.Error(); }
  std::string Handle(const dxfEntity* e) const {
    const char* h = e ? modelo_.handleOfElement(e) : nullptr;
    return h ? h : "";
  }
  // The vertex count and the vertices, the object ended with ';'.
  void Vertices(const std::vector<PUNTO3>& p) {
    Linea(plataforma::FormateaEntero(static_cast<long long>(p.size())), ',');
    for (size_t i = 0; i < p.size(); ++i) {
      Linea(Coordenada(p[i].x), ',');
      Linea(Coordenada(p[i].y), ',');
      Linea(Coordenada(p[i].z), i + 1 == p.size() ? ';' : ',');
    }
  }

 private:
  static constexpr size_t kTramo = size_t(1) << 20;
  void Pon(std::string_view t) { texto_ += t; }
  void Pon(char c) { texto_ += c; }
  void Vacia() {
    if (!fichero_.HaFallado()) (void)fichero_.Escribe(texto_);
    texto_.clear();
  }
  const dxfModel& modelo_;
  plataforma::FicheroAtomico fichero_;
  std::string texto_;
};

// How each kind of surface is written; its construction is its kind's default
// (plataforma::DefectoDeTipo), as the project file's element of that kind without a
// composition takes it in the IDF composed from the project: a floor's layers reversed,
// so that its outside face is its underside, and a colour layer of the default absorptance
// outside a face the outside air reaches.
struct TIPO_SUPERFICIE {
  const char *tipo, *subtipo, *contorno, *sol, *viento;
};

const TIPO_SUPERFICIE MURO_INTERIOR = {"Wall", "Muro_Interior", "Surface", "NoSun", "NoWind"};
const TIPO_SUPERFICIE MURO_EXTERIOR = {"Wall", "Muro_Exterior", "Outdoors", "SunExposed", "WindExposed"};
const TIPO_SUPERFICIE MURO_TERRENO = {"Wall", "Muro_Terreno", "Ground", "NoSun", "NoWind"};

const TIPO_SUPERFICIE& TipoDeForjado(unsigned char tipo) {
  static const TIPO_SUPERFICIE cubierta = {"Roof", "Techo_Exterior", "Outdoors", "SunExposed", "WindExposed"};
  static const TIPO_SUPERFICIE terreno = {"Floor", "Suelo_Terreno", "Ground", "NoSun", "NoWind"};
  static const TIPO_SUPERFICIE suelo = {"Floor", "Suelo_Interior", "Surface", "NoSun", "NoWind"};
  static const TIPO_SUPERFICIE techo = {"Roof", "Techo_Interior", "Surface", "NoSun", "NoWind"};
  static const TIPO_SUPERFICIE cubiertaTerreno = {"Roof", "Techo_Terreno", "Ground", "NoSun", "NoWind"};
  static const TIPO_SUPERFICIE otro = {"Floor", "Suelo_Exterior", "Outdoors", "NoSun", "NoWind"};
  switch (tipo) {
    case TIPO_TECHO_EXTERIOR: return cubierta;
    case TIPO_SUELO_TERRENO: return terreno;
    case TIPO_SUELO_INTERIOR: return suelo;
    case TIPO_TECHO_INTERIOR: return techo;
    case TIPO_TECHO_TERRENO: return cubiertaTerreno;
    default: return otro;
  }
}

// A construction of the defaults as the file holds it: the kind's default, its layers
// reversed or not, under the colour layer or not.
struct CONSTRUCCION_IDF {
  const plataforma::CONSTRUCCION_DEFECTO* defecto;
  bool invertida, color;
  bool operator<(const CONSTRUCCION_IDF& o) const {
    return std::tie(defecto, invertida, color) < std::tie(o.defecto, o.invertida, o.color);
  }
};

std::string Absortancia() { return plataforma::FormateaReal3(plataforma::ABSORTANCIA_POR_DEFECTO); }

std::string NombreConstruccion(const CONSTRUCCION_IDF& k) {
  return plataforma::NombreIdfLimpio(plataforma::Utf8ACp1252(k.defecto->nombre) +
                                     (k.color ? "_" + Absortancia() : std::string()) +
                                     (k.invertida ? "_invertida" : ""));
}

std::string NombreMaterial(const plataforma::CAPA_DEFECTO& c) {
  return plataforma::NombreIdfLimpio(plataforma::Utf8ACp1252(c.material) + "_" +
                                     plataforma::FormateaReal3(c.espesor));
}

// The construction of a surface of kind `t`; `invertida` for the second face of a wall
// between two spaces, the first one's reversed.
CONSTRUCCION_IDF ConstruccionDe(const TIPO_SUPERFICIE& t, bool segunda_cara = false) {
  const bool suelo = std::string_view(t.tipo) == "Floor";
  return {plataforma::DefectoDeTipo(t.subtipo)->construccion, suelo || segunda_cara,
          std::string_view(t.contorno) == "Outdoors"};
}

// The materials (each once) and the constructions the surfaces named.
std::string TextoConstrucciones(const std::set<CONSTRUCCION_IDF>& usadas) {
  std::string t;
  const auto n = [](double v) { return plataforma::FormateaNumeroExacto(v); };
  std::set<std::string> materiales;
  for (const CONSTRUCCION_IDF& k : usadas) {
    if (k.color && materiales.insert("color_" + Absortancia()).second)
      t += "Material,\ncolor_" + Absortancia() + ",\nMediumRough,\n0.001,\n100,\n1000,\n1000,\n0.9,\n" +
           n(plataforma::ABSORTANCIA_POR_DEFECTO) + ",\n" + n(plataforma::ABSORTANCIA_POR_DEFECTO) + ";\n";
    for (const plataforma::CAPA_DEFECTO& c : k.defecto->capas)
      if (materiales.insert(NombreMaterial(c)).second)
        t += "Material,\n" + NombreMaterial(c) + ",\nMediumRough,\n" + n(c.espesor) + ",\n" +
             n(c.conductividad) + ",\n" + n(c.densidad) + ",\n" + n(c.calor_especifico) + ";\n";
  }
  for (const CONSTRUCCION_IDF& k : usadas) {
    std::vector<std::string> capas;
    for (const plataforma::CAPA_DEFECTO& c : k.defecto->capas) capas.push_back(NombreMaterial(c));
    if (k.invertida) std::reverse(capas.begin(), capas.end());
    if (k.color) capas.insert(capas.begin(), "color_" + Absortancia());
    t += "Construction,\n" + NombreConstruccion(k) + ",\n";
    for (size_t i = 0; i < capas.size(); ++i) t += capas[i] + (i + 1 < capas.size() ? ",\n" : ";\n");
  }
  return t;
}

bool EsTecho(unsigned char tipo) {
  return tipo == TIPO_TECHO_EXTERIOR || tipo == TIPO_TECHO_INTERIOR || tipo == TIPO_TECHO_TERRENO;
}

void Superficie(IDF& idf, const std::string& nombre, const TIPO_SUPERFICIE& t,
                const std::string& construccion, const std::string& zona, const std::string& otraCara,
                std::vector<PUNTO3> puntos, const PUNTO3& fuera) {
  idf.Linea("BuildingSurface:Detailed,");
  idf.Linea(nombre, ',');
  idf.Linea(t.tipo, ',');
  idf.Linea(construccion, ',');
  idf.Linea(zona, ',');
  idf.Linea(t.contorno, ',');
  idf.Linea(otraCara, ',');
  idf.Linea(t.sol, ',');
  idf.Linea(t.viento, ',');
  idf.Linea(",");
  Orienta(puntos, fuera);
  idf.Vertices(puntos);
}

std::vector<PUNTO3> Puntos(const dxfLWPolyline* l) {
  std::vector<PUNTO3> p;
  PuntosDePolilinea(l, p);
  return p;
}

// The outward direction of a wall: from the outline of its space it stands on, else the
// way its polygon faces.
PUNTO3 FueraDe(const CONTORNOS_ESPACIO& contornos, const CERRAMIENTO* c) {
  const std::vector<PUNTO3> p = Puntos(c->poligono);
  const PUNTO3 fuera = contornos.Fuera(p);
  return Longitud(fuera) > 0 ? fuera : VectorArea(p);
}

// The zones, their ideal-loads systems and the zone list.
std::string TextoZonasEplus(const std::vector<PLANTA*>& plantas,
                            const std::map<const ESPACIO*, std::string>& nombres) {
  std::string t;
  auto linea = [&](const std::string& s) { t += s + "\n"; };
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios) {
      linea("Zone,");
      linea(nombres.at(e) + ",");
      for (int i = 0; i < 5; ++i) linea(",");
      if (!EsPiezaAltaDeDobleAltura(*e)) {
        linea("1;");
        continue;
      }
      // The upper piece of a double height: its floor over the lower piece is the lower
      // piece's. Its zone's floor is what it has beyond (an overhang), or, without any,
      // no part of the building's floor.
      const double propio = SueloPropio(*e);
      linea("1,");
      if (propio > 0.0) {
        linea(",");
        linea(",");
        linea(plataforma::FormateaReal3(propio) + ";");
        continue;
      }
      for (int i = 0; i < 5; ++i) linea(",");
      linea("No;");
    }
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios) {
      linea("HVACTemplate:Zone:IdealLoadsAirSystem,");
      linea(nombres.at(e) + ",");
      linea("TERMO_PLOVA;");
    }
  t += "ZoneList,\n";
  t += LISTA_ZONAS_EPLUS;
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios) t += ",\n" + nombres.at(e);
  t += ";\n";
  return t;
}

// The open boundary between the pieces of a double height: a construction EnergyPlus
// lets long-wave radiation and sunlight through (an infrared-transparent layer), and the
// air of the two zones mixed, both ways, by a cross mixing of each pair of pieces (0.5 air
// changes an hour of the upper piece, what EnergyPlus mixes through an air boundary
// unless told). Nothing when the building has no double height.
std::string TextoFronterasAbiertas(const std::vector<PLANTA*>& plantas,
                                   const std::map<const ESPACIO*, std::string>& zonas) {
  std::string mezclas;
  int pares = 0;
  for (size_t i = 1; i < plantas.size(); ++i) {
    std::map<const FORJADO*, const ESPACIO*> deTecho;
    for (const ESPACIO* e : plantas[i - 1]->espacios)
      for (const FORJADO* f : e->forjados) deTecho[f] = e;
    for (const ESPACIO* e : plantas[i]->espacios) {
      std::set<const ESPACIO*> debajo;
      for (const FORJADO* f : e->forjados) {
        if (f->tipo != TIPO_SUELO_INTERIOR || f->activo || !f->poligono || !f->hermano ||
            !f->hermano->poligono)
          continue;
        const auto d = deTecho.find(f->hermano);
        if (d == deTecho.end() || !debajo.insert(d->second).second) continue;
        mezclas +=
            plataforma::TextoMezclaDobleAlturaIdf(++pares, zonas.at(e), zonas.at(d->second), HORARIO_SIEMPRE);
      }
    }
  }
  if (!pares) return std::string();
  return plataforma::TextoFronteraAbiertaIdf() + "Schedule:Constant,\n" + HORARIO_SIEMPRE + ",\n,\n1;\n" +
         mezclas;
}

// An IDF text: no NUL byte, and a Version object (its name first on a line, blanks
// before it allowed, any case, then a ',' or ';').
bool EsPlantillaIdf(const std::string& texto) {
  if (texto.find('\0') != std::string::npos) return false;
  for (size_t i = 0; i < texto.size();) {
    size_t fin = texto.find('\n', i);
    if (fin == std::string::npos) fin = texto.size();
    size_t p = texto.find_first_not_of(" \t", i);
    if (p < fin && fin - p >= 8) {
      const std::string palabra = plataforma::Minusculas(std::string_view(texto).substr(p, 7));
      const size_t tras = texto.find_first_not_of(" \t", p + 7);
      if (palabra == "version" && tras < fin && (texto[tras] == ',' || texto[tras] == ';')) return true;
    }
    i = fin + 1;
  }
  return false;
}

}  // namespace

plataforma::Resultado EscribeEplus(const dxfModel& modelo, const std::vector<PLANTA*>& plantas,
                                   const std::string& salida, const std::string& plantilla) {
  std::string cabecera;
  if (!plataforma::LeeFichero(plantilla, cabecera))
    return plataforma::Resultado::Fallo("ERROR: NO SE HA PODIDO LEER LA PLANTILLA " +
                                        plataforma::Entrecomilla(plantilla));
  if (!EsPlantillaIdf(cabecera))
    return plataforma::Resultado::Fallo(
        "ERROR: LA PLANTILLA " + plataforma::Entrecomilla(plantilla) +
        " NO ES UN ARCHIVO IDF (TEXTO CON UN OBJETO Version): NO SE PUEDE RELLENAR");
  IDF idf(modelo);
  std::string motivo;
  const auto noEscrito = [&] { return plataforma::Resultado::Fallo(TextoNoEscrito(salida, motivo)); };
  if (!idf.Abre(salida)) {
    motivo = idf.Error();
    return noEscrito();
  }
  // The template as it stands, with LF line ends; a last line without its line end gets one.
  idf.Texto(plataforma::CopiaLineasIdf(cabecera));

  const std::map<const ESPACIO*, std::string> zonas = NombresZonasEplus(plantas);
  idf.Texto(TextoZonasEplus(plantas, zonas));

  std::set<CONSTRUCCION_IDF> usadas;
  std::set<const CERRAMIENTO*> primeras_caras;  // walls between spaces written first
  const auto construccion = [&](const CONSTRUCCION_IDF& k) {
    usadas.insert(k);
    return NombreConstruccion(k);
  };
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios) {
      const std::string& zona = zonas.at(e);
      const CONTORNOS_ESPACIO contornos(e);
      std::map<const CERRAMIENTO*, PUNTO3> fuera;
      for (const CERRAMIENTO* c : e->cerramientos) {
        if (!c->poligono) continue;
        const bool interior = c->tipo == TIPO_MURO_INTERIOR && c->hermano && c->hermano->poligono;
        fuera[c] = FueraDe(contornos, c);
        const TIPO_SUPERFICIE& t = interior                       ? MURO_INTERIOR
                                   : c->tipo == TIPO_MURO_TERRENO ? MURO_TERRENO
                                                                  : MURO_EXTERIOR;
        const bool segunda = interior && primeras_caras.count(c->hermano);
        if (interior && !segunda) primeras_caras.insert(c);
        Superficie(idf, "CERR_" + idf.Handle(c->poligono), t, construccion(ConstruccionDe(t, segunda)), zona,
                   interior ? "CERR_" + idf.Handle(c->hermano->poligono) : "", Puntos(c->poligono), fuera[c]);
      }
      for (const FORJADO* f : e->forjados) {
        if (!f->poligono) continue;
        const bool interior = (f->tipo == TIPO_SUELO_INTERIOR || f->tipo == TIPO_TECHO_INTERIOR);
        // A pair without its other side is written as what lies beyond it.
        unsigned char tipo = f->tipo;
        if (interior && !(f->hermano && f->hermano->poligono))
          tipo = f->tipo == TIPO_SUELO_INTERIOR ? TIPO_SUELO_EXTERIOR : TIPO_TECHO_EXTERIOR;
        // Between the pieces of a double height there is no slab: the room is open
        // from one to the other.
        const TIPO_SUPERFICIE& t = TipoDeForjado(tipo);
        Superficie(idf, "FORJ_" + idf.Handle(f->poligono), t,
                   tipo == f->tipo && interior && !f->activo ? std::string(plataforma::FRONTERA_ABIERTA_IDF)
                                                             : construccion(ConstruccionDe(t)),
                   zona, tipo == f->tipo && interior ? "FORJ_" + idf.Handle(f->hermano->poligono) : "",
                   Puntos(f->poligono), PUNTO3{0, 0, EsTecho(f->tipo) ? 1.0 : -1.0});
      }
      for (const HUECO* h : e->huecos) {
        if (!h->poligono || !h->cerramiento || !h->cerramiento->poligono) continue;
        idf.Linea("FenestrationSurface:Detailed,");
        idf.Linea("V_", idf.Handle(h->poligono), ',');
        idf.Linea("Window,");
        idf.Linea("Ventana,");
        idf.Linea("CERR_", idf.Handle(h->cerramiento->poligono), ',');
        for (int i = 0; i < 5; ++i) idf.Linea(",");
        std::vector<PUNTO3> puntos = Puntos(h->poligono);
        const auto it = fuera.find(h->cerramiento);
        Orienta(puntos, it != fuera.end() ? it->second : FueraDe(contornos, h->cerramiento));
        idf.Vertices(puntos);
      }
    }

  idf.Texto(TextoFronterasAbiertas(plantas, zonas));
  idf.Texto(TextoConstrucciones(usadas));

  if (!idf.Cierra(motivo)) return noEscrito();
  return plataforma::Resultado::Bien();
}
