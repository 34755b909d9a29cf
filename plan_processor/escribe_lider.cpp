// The LIDER ".cte" text: the template copied line by line, with its polygon section, its
// auxiliary lines and planes, and its building section replaced by the building. The
// default construction names come from the template's own key lines. The short form
// writes storeys and spaces; the complete form adds the walls with their windows, the
// slabs and one CONSTRUCTION block per wall or slab. A double-height room written as one
// SPACE (DecideDoblesAlturas) writes its sides, windows and slabs from all its pieces.
#include "escritores.h"

#include "dobles_alturas_cte.h"
#include "polilinea_dxf.h"
#include "contexto_ejecucion.h"
#include "texto_cte.h"

#include "reglas/terreno_bloques.h"
#include "os/nombres_bloques.h"
#include "os/nombres_propios.h"
#include "os/texto.h"

#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

using plataforma::Entrecomilla;
using plataforma::FormateaEntero;
using plataforma::FormateaNumero;
using plataforma::FormateaReal3;

namespace {

constexpr std::string_view MARCA_AUXILIARES = "$         Lineas Auxiliares";
constexpr std::string_view MARCA_PLANOS = "$              Planos";
constexpr std::string_view MARCA_EDIFICIO = "..\xFF";
// The glass type of every window.
constexpr const char* TIPO_VIDRIO = "VER_ML_331";

// The construction names, from their defaults to the template's key lines.
struct CONSTRUCCIONES {
  std::string muroExterior = "Muro Exterior";       // PEConstruccionV
  std::string sueloInterior = "Forjado interno";    // PEConstruccionH
  std::string muroInterior = "Tabiques";            // ParticionesInterioresConstruccion
  std::string forjadoExterior = "Cubierta";         // ForjadosExteriores
  std::string sueloTerreno = "Forjado terreno";     // ForjadosTerreno
  std::string vidrio = "VIDRIO SIMPLE CON ROTURA";  // VTIPO
  std::string muroTerreno;                          // TEConstruccion; empty: as exterior walls
  const std::string& MuroTerreno() const { return muroTerreno.empty() ? muroExterior : muroTerreno; }
};

// The text between the first double quote and the next; the rest of the line after a
// lone double quote; the whole line without any.
std::string NombreEntreComillas(const std::string& linea) {
  size_t a = linea.find('"');
  if (a == std::string::npos) return linea;
  size_t b = linea.find('"', a + 1);
  return b == std::string::npos ? linea.substr(a + 1) : linea.substr(a + 1, b - a - 1);
}

// The construction name slot a key line sets; null when the line holds no key.
std::string* ClaveConstruccion(CONSTRUCCIONES& c, const std::string& linea) {
  if (Contiene(linea, "PEConstruccionV")) return &c.muroExterior;
  if (Contiene(linea, "PEConstruccionH")) return &c.sueloInterior;
  if (Contiene(linea, "ParticionesInterioresConstruccion")) return &c.muroInterior;
  if (Contiene(linea, "ForjadosExteriores")) return &c.forjadoExterior;
  if (Contiene(linea, "ForjadosTerreno")) return &c.sueloTerreno;
  if (Contiene(linea, "VTIPO")) return &c.vidrio;
  if (Contiene(linea, "TEConstruccion")) return &c.muroTerreno;
  return nullptr;
}

std::string Entero(size_t n) { return FormateaEntero(static_cast<long long>(n)); }

// The ground a storey stands on, given to each of its floors on the ground as the unified
// tool gives it (plataforma::LongitudExpuesta): the area of all the storey's ground
// slabs, and the length of their edges under the exterior walls and walls against the
// ground of their spaces.
struct TERRENO_PLANTA {
  double area = 0.0;
  double perimetro = 0.0;
};
TERRENO_PLANTA TerrenoDePlanta(const PLANTA& planta) {
  TERRENO_PLANTA t;
  std::vector<PUNTO3> p;
  for (const ESPACIO* e : planta.espacios) {
    std::vector<plataforma::TRAMO_PLANO> bordes, muros;
    for (const FORJADO* f : e->forjados) {
      if (f->tipo != TIPO_SUELO_TERRENO || !f->poligono) continue;
      t.area += std::fabs(AreaPolilinea(f->poligono));
      p.clear();
      PuntosDePolilinea(PoligonoDePolilinea(f->poligono), p);
      for (size_t k = 0; k < p.size(); ++k) {
        const PUNTO3& b = p[(k + 1) % p.size()];
        bordes.push_back({p[k].x, p[k].y, b.x, b.y});
      }
    }
    if (bordes.empty()) continue;
    for (const CERRAMIENTO* c : e->cerramientos)
      if ((c->tipo == TIPO_MURO_EXTERIOR || c->tipo == TIPO_MURO_TERRENO) && c->poligono && c->linea) {
        const dxfVec3f& a = c->linea->getCoords(0);
        const dxfVec3f& b = c->linea->getCoords(1);
        muros.push_back({a.x, a.y, b.x, b.y});
      }
    t.perimetro += plataforma::LongitudExpuesta(bordes, muros);
  }
  return t;
}

// The names the SPACE blocks are written under: NombresLider's, and for a room named like
// an object of the template (its conditions, its constructions) a name of its own.
struct ESPACIOS_LIDER {
  const plataforma::NOMBRES_ESCRITOS& escritos;
  std::unordered_map<std::string, std::string> propios;  // written name -> the one it takes
  const std::string& Escrito(const std::string& nombre) const {
    const std::string& escrito = escritos.Escrito(nombre);
    const auto it = propios.find(escrito);
    return it != propios.end() ? it->second : escrito;
  }
};

// Writes the complete form's walls, windows, slabs and constructions of one call.
class ESCRITOR_LIDER {
 public:
  ESCRITOR_LIDER(const std::vector<PLANTA*>& plantas, const CONSTRUCCIONES& nombres,
                 const ESPACIOS_LIDER& espacios, const DOBLES_ALTURAS_CTE& dobles, TEXTO_CTE& salida,
                 NOMBRES_CTE& derivados)
      : plantas_(plantas),
        nombres_(nombres),
        espacios_(espacios),
        dobles_(dobles),
        salida_(salida),
        derivados_(derivados) {}

  // The slab polygons of a space, each from a cleaned copy (the model's polygon stays as
  // it is). A roof (TE, placed with azimuth 180 and tilt 0) is written counter-clockwise
  // seen from above; a floor (SI and SE, azimuth 180 and tilt 180, whose y axis runs to
  // -y) clockwise seen from above with y negated. Both are then counter-clockwise in their
  // own axes, whichever way the stages left the slab facing. A double-height room written
  // as one SPACE gives its lowest piece's floors and its top piece's roofs.
  void PoligonosForjados(ESPACIO* e) {
    if (const DOBLE_ALTURA_CTE* d = dobles_.DeEspacio(e)) {
      for (FORJADO* f : d->piezas.front()->forjados)
        if (f->tipo != TIPO_TECHO_EXTERIOR) PoligonoForjado(f);
      for (FORJADO* f : d->piezas.back()->forjados)
        if (f->tipo == TIPO_TECHO_EXTERIOR) PoligonoForjado(f);
      return;
    }
    for (FORJADO* f : e->forjados) PoligonoForjado(f);
  }

  void PoligonoForjado(FORJADO* f) {
    if (!f->poligono) return;
    const bool suelo = f->tipo == TIPO_SUELO_INTERIOR || f->tipo == TIPO_SUELO_EXTERIOR;
    if (!suelo && f->tipo != TIPO_TECHO_EXTERIOR) return;
    POLIGONO copia = PoligonoDePolilinea(f->poligono);
    // A piece narrower than the close-vertex distance would lose its area with them: it
    // keeps its vertices, since every piece closes its space.
    POLIGONO limpia = copia;
    const double area = std::fabs(AreaPolilinea(copia));
    if (EliminaVerticesCercanos(limpia) && limpia.numVertices() >= 3 &&
        std::fabs(std::fabs(AreaPolilinea(limpia)) - area) <= std::max(0.01, 0.001 * area))
      copia = std::move(limpia);
    LimpiaVertices(copia);
    // World points: a slab stored facing down keeps its x negated in its own axes.
    std::vector<PUNTO3> p;
    PuntosDePolilinea(copia, p);
    if ((suelo && AreaPoligono3D(p) > 0) || (!suelo && AreaPoligono3D(p) < 0))
      std::reverse(p.begin(), p.end());
    std::vector<double> x, y;
    for (const PUNTO3& q : p) x.push_back(q.x), y.push_back(suelo ? 0.0 - q.y : q.y);
    EscribePoligono(salida_, derivados_.Poligono(f->poligono), static_cast<int>(p.size()), x.data(),
                    y.data());
  }

  // The space each wall and slab belongs to, for naming a neighbour by its space's name
  // as written (namesakes carry their numbered endings there, not in the names the walls
  // and slabs copied before).
  void IndexaEspacios() {
    for (PLANTA* p : plantas_)
      for (ESPACIO* e : p->espacios) {
        for (CERRAMIENTO* c : e->cerramientos) espacioDeMuro_[c] = e;
        for (FORJADO* f : e->forjados) espacioDeForjado_[f] = e;
      }
  }

  void Elementos(size_t i, size_t j, ESPACIO* e) {
    const std::string base = std::string("P") + Entero(i + 1) + "_E" + Entero(j + 1);
    if (const DOBLE_ALTURA_CTE* d = dobles_.DeEspacio(e)) {
      ElementosDobleAltura(i, base, *d);
      return;
    }
    for (size_t w = 0; w < e->cerramientos.size(); ++w) {
      CERRAMIENTO* c = e->cerramientos[w];
      if (c->tipo == TIPO_MURO_EXTERIOR) {
        const std::string nombre = base + "_PE" + Entero(w + 1);
        MuroExterior(nombre, w);
        for (size_t o = 0; o < e->huecos.size(); ++o)
          if (e->huecos[o]->cerramiento == c)
            Ventana(nombre + "_V" + Entero(o), e->huecos[o], plantas_[i]->cota);
      } else if (c->tipo == TIPO_MURO_INTERIOR) {
        if (contados_.count(c)) continue;
        contados_.insert(c->hermano);
        MuroInterior(base + "_Med" + Entero(w + 1), Vecino(c), w);
      } else if (c->tipo == TIPO_MURO_TERRENO) {
        MuroTerreno(base + "_PCT" + Entero(w + 1), w, plantas_[i]->cota);
      }
    }
    const double altura = plantas_[i]->altura;
    for (size_t k = 0; k < e->forjados.size(); ++k) {
      FORJADO* f = e->forjados[k];
      const std::string n = Entero(k + 1);
      switch (f->tipo) {
        case TIPO_TECHO_EXTERIOR: ForjadoExterior(base + "_FE" + n, f, true, altura, false); break;
        case TIPO_SUELO_EXTERIOR: ForjadoExterior(base + "_FE" + n, f, false, 0, i == 0); break;
        case TIPO_SUELO_INTERIOR: SueloInterior(base + "_FI" + n, f); break;
        case TIPO_SUELO_TERRENO: SueloTerreno(base + "_FTER" + n, Terreno(i)); break;
        default: break;
      }
    }
  }

 private:
  // A double-height room's sides (LADO_DOBLE_CTE) and slabs: its lowest piece's floors as
  // a space's, its top piece's roofs at the room's full height. The windows of each side
  // stand above the lowest piece's floor; walls and windows are numbered on through the
  // pieces, as a space numbers its own.
  void ElementosDobleAltura(size_t i, const std::string& base, const DOBLE_ALTURA_CTE& d) {
    const double cota = plantas_[i]->cota;
    std::unordered_map<const HUECO*, size_t> numero;
    for (const ESPACIO* pieza : d.piezas)
      for (const HUECO* h : pieza->huecos) numero.emplace(h, numero.size());
    for (size_t k = 0; k < d.lados.size(); ++k) {
      const LADO_DOBLE_CTE& lado = d.lados[k];
      switch (lado.tipo) {
        case LADO_CTE::EXTERIOR: {
          const std::string nombre = base + "_PE" + Entero(k + 1);
          MuroExterior(nombre, k);
          for (const VENTANA_LADO_CTE& v : lado.ventanas)
            Ventana(nombre + "_V" + Entero(numero.at(v.hueco)), v.hueco, cota, v.x);
          break;
        }
        case LADO_CTE::TERRENO: MuroTerreno(base + "_PCT" + Entero(k + 1), k, cota); break;
        case LADO_CTE::VECINOS: break;  // each neighbour writes its own wall
        case LADO_CTE::DOBLE: {
          if (std::any_of(lado.muros.begin(), lado.muros.end(),
                          [this](const CERRAMIENTO* m) { return contados_.count(m) > 0; }))
            break;
          for (const CERRAMIENTO* m : lado.muros) contados_.insert(m->hermano);
          MuroInterior(base + "_Med" + Entero(k + 1), espacios_.Escrito(lado.vecino->nombre), k);
          break;
        }
      }
    }
    size_t n = 0;
    for (FORJADO* f : d.piezas.front()->forjados) {
      const std::string numeroForjado = Entero(++n);
      switch (f->tipo) {
        case TIPO_SUELO_EXTERIOR: ForjadoExterior(base + "_FE" + numeroForjado, f, false, 0, i == 0); break;
        case TIPO_SUELO_INTERIOR: SueloInterior(base + "_FI" + numeroForjado, f); break;
        case TIPO_SUELO_TERRENO: SueloTerreno(base + "_FTER" + numeroForjado, Terreno(i)); break;
        default: break;
      }
    }
    for (FORJADO* f : d.piezas.back()->forjados) {
      ++n;
      if (f->tipo == TIPO_TECHO_EXTERIOR) ForjadoExterior(base + "_FE" + Entero(n), f, true, d.altura, false);
    }
  }

  // A wall's, window's or slab's head: its name ("P1_E2_PE3") never one a space or
  // another element of the text holds (plataforma::NOMBRES_PROPIOS, numbered as pieces).
  void Cabecera(const std::string& nombre, const char* palabra) {
    salida_.Linea('"', derivados_.Registro().Propio(nombre), "\" = ", palabra);
  }
  void LineaConstruccion(const std::string& construccion) {
    salida_.Linea("CONSTRUCTION  = \"", construccion, '"');
  }
  void Construccion(const std::string& construccion) {
    salida_.Linea('"', construccion, "\" =  CONSTRUCTION");
    salida_.Linea("TYPE   = LAYERS");
    salida_.Linea("LAYERS = \"", construccion, '"');
    salida_.Linea("..");
  }
  std::string Vecino(CERRAMIENTO* c) const {
    const auto it = espacioDeMuro_.find(c->hermano);
    return espacios_.Escrito(it != espacioDeMuro_.end() ? dobles_.NombreEspacio(it->second)
                                                        : c->espacioVecino);
  }
  std::string Vecino(FORJADO* f) const {
    const auto it = espacioDeForjado_.find(f->hermano);
    return espacios_.Escrito(it != espacioDeForjado_.end() ? dobles_.NombreEspacio(it->second)
                                                           : f->espacioVecino);
  }
  void Poligono(const FORJADO* f) {
    salida_.Linea("POLYGON       = \"", derivados_.Poligono(f->poligono), '"');
  }

  void MuroExterior(const std::string& nombre, size_t w) {
    Cabecera(nombre, "EXTERIOR-WALL");
    salida_.Linea("ABSORPTANCE   =            0.6");
    salida_.Linea("COMPROBAR-REQUISITOS-MINIMOS = YES");
    LineaConstruccion(nombres_.muroExterior);
    salida_.Linea("LOCATION      = SPACE-V", Entero(w + 1));
    salida_.Linea("..");
    Construccion(nombres_.muroExterior);
  }

  // A wall against the ground, placed by its side of the space and the level of its
  // foot, as the unified tool writes them.
  void MuroTerreno(const std::string& nombre, size_t w, double cota) {
    const std::string z = plataforma::FormateaRealSinCeros(cota, 3);
    Cabecera(nombre, "UNDERGROUND-WALL");
    salida_.Linea("Z-GROUND      =", std::string(z.size() < 15 ? 15 - z.size() : 1, ' '), z);
    salida_.Linea("COMPROBAR-REQUISITOS-MINIMOS = YES");
    LineaConstruccion(nombres_.MuroTerreno());
    salida_.Linea("LOCATION      = SPACE-V", Entero(w + 1));
    salida_.Linea("..");
    Construccion(nombres_.MuroTerreno());
  }

  // A window placed on its wall's side: `x` along it when given (a double-height room's
  // side), else from the wall's start; its sill above `cota`.
  void Ventana(const std::string& nombre, HUECO* h, double cota,
               std::optional<double> enLado = std::nullopt) {
    dxfLWPolyline* v = h->poligono;
    dxfLWPolyline* muro = h->cerramiento->poligono;
    if (!v || !muro || v->getNumVertices() < 3 || muro->getNumVertices() < 1) return;
    const double* vx = v->getXCoords();
    const double* vy = v->getYCoords();
    const double x = enLado ? *enLado : std::fabs(muro->getXCoords()[0] - vx[0]);
    const double y = std::fabs(cota - std::max(vy[0], vy[1]));
    const double alto = std::fabs(vy[2] - vy[1]);
    const double ancho = std::fabs(vx[1] - vx[0]);
    Cabecera(nombre, "WINDOW");
    salida_.Linea("X              =           ", FormateaReal3(x));
    salida_.Linea("Y              =           ", FormateaReal3(y));
    salida_.Linea("SETBACK        =              0");
    salida_.Linea("HEIGHT          =            ", FormateaReal3(alto));
    salida_.Linea("WIDTH         =            ", FormateaReal3(ancho));
    salida_.Linea("GAP            = \"", nombres_.vidrio, '"');
    salida_.Linea("COEFF = ( 1.000000, 1.000000, 1.000000, 1.000000)");
    salida_.Linea("GLASS-TYPE     = \"", TIPO_VIDRIO, '"');
    salida_.Linea("FRAME-WIDTH   =      0.0175846");
    salida_.Linea("FRAME-CONDUCT =              4");
    salida_.Linea("FRAME-ABS     =            0.7");
    salida_.Linea("INF-COEF       =             25");
    for (const char* resto :
         {"OVERHANG-A     ", "OVERHANG-B     ", "OVERHANG-W     ", "OVERHANG-D     ", "OVERHANG-ANGLE ",
          "LEFT-FIN-A     ", "LEFT-FIN-B     ", "LEFT-FIN-H     ", "LEFT-FIN-D     ", "RIGHT-FIN-A    ",
          "RIGHT-FIN-B    ", "RIGHT-FIN-H    ", "RIGHT-FIN-D    "})
      salida_.Linea(resto, "=              0");
    salida_.Linea("..");
  }

  void MuroInterior(const std::string& nombre, const std::string& vecino, size_t w) {
    Cabecera(nombre, "INTERIOR-WALL");
    salida_.Linea("INT-WALL-TYPE = STANDARD");
    salida_.Linea("NEXT-TO       = \"", vecino, '"');
    salida_.Linea("COMPROBAR-REQUISITOS-MINIMOS = NO");
    LineaConstruccion(nombres_.muroInterior);
    salida_.Linea("LOCATION      = SPACE-V", Entero(w + 1));
    salida_.Linea("..");
    Construccion(nombres_.muroInterior);
  }

  // A roof (TE, at the storey height) or an exterior floor (SE; on the first storey
  // placed at the bottom of the space).
  void ForjadoExterior(const std::string& nombre, FORJADO* f, bool techo, double altura, bool abajo) {
    Cabecera(nombre, "EXTERIOR-WALL");
    salida_.Linea("ABSORPTANCE   =            0.6");
    salida_.Linea("COMPROBAR-REQUISITOS-MINIMOS = YES");
    LineaConstruccion(nombres_.forjadoExterior);
    if (abajo) {
      salida_.Linea("LOCATION      = BOTTOM");
    } else {
      salida_.Linea("X             =0");
      salida_.Linea("Y             =0");
      salida_.Linea("Z             =", techo ? FormateaReal3(altura) : "0");
      salida_.Linea("AZIMUTH       = 180");
      salida_.Linea(techo ? "TILT          = 0" : "TILT          = 180");
      Poligono(f);
    }
    salida_.Linea("..");
    Construccion(nombres_.forjadoExterior);
  }

  void SueloInterior(const std::string& nombre, FORJADO* f) {
    Cabecera(nombre, "INTERIOR-WALL");
    salida_.Linea("INT-WALL-TYPE = STANDARD");
    salida_.Linea("NEXT-TO       = \"", Vecino(f), '"');
    salida_.Linea("COMPROBAR-REQUISITOS-MINIMOS = NO");
    LineaConstruccion(nombres_.sueloInterior);
    salida_.Linea("X             =0");
    salida_.Linea("Y             =0");
    salida_.Linea("Z             =0");
    salida_.Linea("AZIMUTH       =180");
    salida_.Linea("TILT          =180");
    Poligono(f);
    salida_.Linea("..");
    Construccion(nombres_.sueloInterior);
  }

  const TERRENO_PLANTA& Terreno(size_t i) {
    auto it = terreno_.find(i);
    if (it == terreno_.end()) it = terreno_.emplace(i, TerrenoDePlanta(*plantas_[i])).first;
    return it->second;
  }

  // Each slab on the ground carries its storey's ground (TerrenoDePlanta).
  void SueloTerreno(const std::string& nombre, const TERRENO_PLANTA& terreno) {
    const double area = terreno.area;
    const double perimetro = terreno.perimetro;
    Cabecera(nombre, "UNDERGROUND-WALL");
    salida_.Linea("Z-GROUND      =              0");
    salida_.Linea("COMPROBAR-REQUISITOS-MINIMOS = YES");
    LineaConstruccion(nombres_.sueloTerreno);
    salida_.Linea("LOCATION      = BOTTOM");
    salida_.Linea("AREA      =        ", FormateaNumero(area));
    salida_.Linea("PERIMETRO     =        ", FormateaNumero(perimetro));
    salida_.Linea("..");
    Construccion(nombres_.sueloTerreno);
  }

  const std::vector<PLANTA*>& plantas_;
  const CONSTRUCCIONES& nombres_;
  const ESPACIOS_LIDER& espacios_;
  const DOBLES_ALTURAS_CTE& dobles_;
  TEXTO_CTE& salida_;
  std::unordered_set<const CERRAMIENTO*> contados_;  // the siblings of the interior walls written
  std::unordered_map<const CERRAMIENTO*, ESPACIO*> espacioDeMuro_;
  std::unordered_map<const FORJADO*, ESPACIO*> espacioDeForjado_;
  std::unordered_map<size_t, TERRENO_PLANTA> terreno_;
  NOMBRES_CTE& derivados_;  // the storeys', polygons' and elements' names given so far
};

// True when the text defines an object of that name, and `tras` takes what follows its
// "=": a line whose first non-blank characters are the quoted name followed by "=".
template <class F>
bool DefineCon(const std::string& texto, const std::string& nombre, F tras) {
  const std::string buscado = Entrecomilla(nombre);
  for (size_t p = texto.find(buscado); p != std::string::npos; p = texto.find(buscado, p + 1)) {
    size_t a = p;
    while (a > 0 && (texto[a - 1] == ' ' || texto[a - 1] == '\t')) --a;
    if (a > 0 && texto[a - 1] != '\n') continue;
    size_t b = p + buscado.size();
    while (b < texto.size() && (texto[b] == ' ' || texto[b] == '\t')) ++b;
    if (b < texto.size() && texto[b] == '=' && tras(b + 1)) return true;
  }
  return false;
}

// True when the text defines an object of that name.
bool Define(const std::string& texto, const std::string& nombre) {
  return DefineCon(texto, nombre, [](size_t) { return true; });
}

// True when the text defines an object of that name and kind ("name" = KIND at the start
// of a line, blanks aside).
bool DefineComo(const std::string& texto, const std::string& nombre, std::string_view clase) {
  return DefineCon(texto, nombre, [&](size_t b) {
    b = texto.find_first_not_of(" \t", b);
    return b != std::string::npos && texto.compare(b, clase.size(), clase) == 0 &&
           (b + clase.size() == texto.size() ||
            std::string_view(" \t\r\n").find(texto[b + clase.size()]) != std::string_view::npos);
  });
}

// The names the template's objects hold in the parts of it the text keeps (everything
// but its polygons, auxiliary lines, planes and building, which the text replaces), each
// line that starts, blanks aside, with a quoted name and "=".
std::set<std::string> NombresDePlantillaLider(const std::string& datos) {
  std::set<std::string> nombres;
  std::string_view hasta;  // the end of the replaced section being passed over
  for (size_t i = 0; i < datos.size();) {
    const std::string_view linea = plataforma::SiguienteLinea(datos, i);
    if (!hasta.empty()) {
      if (linea.find(hasta) != std::string_view::npos) hasta = {};
      continue;
    }
    // A section of lines but its marker's next two, or the building, all of it.
    const bool seccion = linea.find(MARCA_POLIGONOS) != std::string_view::npos ||
                         linea.find(MARCA_AUXILIARES) != std::string_view::npos ||
                         linea.find(MARCA_PLANOS) != std::string_view::npos;
    if (seccion || linea.find(MARCA_EDIFICIO) != std::string_view::npos) {
      hasta = linea.find(MARCA_POLIGONOS) != std::string_view::npos ? std::string_view("$") : SEPARADOR_CORTO;
      for (int k = 0; seccion && k < 2 && i < datos.size(); ++k) plataforma::SiguienteLinea(datos, i);
      continue;
    }
    std::string_view nombre;
    if (plataforma::NombreDefinidoEnLinea(linea, nombre)) nombres.emplace(nombre);
  }
  return nombres;
}

// The fixed names the text refers to that the template does not define, each reported as
// a warning: LIDER refuses a file that names what it does not hold.
void AvisaNombresSinDefinir(EJECUCION& ejecucion, const std::string& plantilla, const TEXTO_CTE& texto,
                            const CONSTRUCCIONES& c, bool completo) {
  std::vector<std::string> nombres;
  if (completo)
    for (const std::string* n : {&c.muroExterior, &c.sueloInterior, &c.muroInterior, &c.forjadoExterior,
                                 &c.sueloTerreno, &c.vidrio, &c.MuroTerreno()})
      nombres.push_back(*n);
  if (completo && texto.Contiene("= WINDOW\r\n")) nombres.push_back(TIPO_VIDRIO);
  std::set<std::string> avisados;
  for (const std::string& n : nombres)
    if (texto.Contiene(Entrecomilla(n)) && !Define(plantilla, n) && avisados.insert(n).second)
      ejecucion.Mensaje("AVISO: LA PLANTILLA LIDER NO DEFINE " + Entrecomilla(n));
}

}  // namespace

plataforma::NOMBRES_ESCRITOS NombresLider(const std::vector<PLANTA*>& plantas,
                                          const DOBLES_ALTURAS_CTE& dobles) {
  std::vector<std::string> nombres;
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios)
      if (dobles.TieneBloque(e)) nombres.push_back(dobles.NombreEspacio(e));
  return plataforma::NOMBRES_ESCRITOS(nombres, plataforma::NombreBloquesLimpio);
}

plataforma::Resultado EscribeLider(EJECUCION& ejecucion, const dxfModel& modelo,
                                   const std::vector<PLANTA*>& plantas, const std::string& plantilla,
                                   const std::string& salida, bool completo,
                                   const DOBLES_ALTURAS_CTE* dobles) {
  PLANTILLA_TEXTO entrada;
  if (plataforma::Resultado unidos = CompruebaEspaciosDeUnContorno(plantas, salida, "LIDER"); !unidos)
    return unidos;
  if (plataforma::Resultado abierta = AbrePlantillaCte(entrada, plantilla); !abierta) return abierta;
  if (plataforma::Resultado marcas = CompruebaMarcasPlantilla(
          entrada.Datos(), plantilla, "LIDER",
          {{MARCA_POLIGONOS, "DE POLIGONOS"}, {MARCA_EDIFICIO, "DEL EDIFICIO (\"..\" Y 0xFF)"}});
      !marcas)
    return marcas;
  // Every SPACE is given the conditions of a conditioned dwelling: a template that does not
  // define them (one of another kind of building) would give a text LIDER refuses.
  const bool conEspacios =
      std::any_of(plantas.begin(), plantas.end(), [](const PLANTA* p) { return !p->espacios.empty(); });
  if (conEspacios && (!DefineComo(entrada.Datos(), NOMBRE_CONDICIONES, "SPACE-CONDITIONS") ||
                      !DefineComo(entrada.Datos(), NOMBRE_CONDICIONES, "SYSTEM-CONDITIONS")))
    return plataforma::Resultado::Fallo(
        "ERROR: NO SE ESCRIBE EL ARCHIVO LIDER " + salida + ": LA PLANTILLA " + Entrecomilla(plantilla) +
        " NO DEFINE LAS CONDICIONES " + Entrecomilla(NOMBRE_CONDICIONES) +
        " (SPACE-CONDITIONS Y SYSTEM-CONDITIONS) QUE EL TEXTO DA A CADA ESPACIO, LAS DE UNA VIVIENDA "
        "ACONDICIONADA: USE COMO PLANTILLA UN ARCHIVO LIDER DE UN EDIFICIO DE VIVIENDAS, QUE LAS DEFINE");
  DOBLES_ALTURAS_CTE propias;
  if (!dobles) dobles = &(propias = DecideDoblesAlturas(plantas));
  TEXTO_CTE texto;
  CONSTRUCCIONES nombres;
  const plataforma::NOMBRES_ESCRITOS escritos = NombresLider(plantas, *dobles);
  // The template's names are taken first: a room named like one of its objects takes a
  // name of its own, told.
  const std::set<std::string> dePlantilla = NombresDePlantillaLider(entrada.Datos());
  std::vector<std::string> nombresEspacios(dePlantilla.begin(), dePlantilla.end());
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios)
      nombresEspacios.push_back(escritos.Escrito(dobles->NombreEspacio(e)));
  NOMBRES_CTE derivados(modelo, plantas, nombresEspacios);
  ESPACIOS_LIDER espacios{escritos, {}};
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios) {
      const std::string& escrito = escritos.Escrito(dobles->NombreEspacio(e));
      if (!dobles->TieneBloque(e) || !dePlantilla.count(escrito) || espacios.propios.count(escrito)) continue;
      const std::string& propio = espacios.propios[escrito] = derivados.Registro().Numerado(escrito);
      ejecucion.InformaLinea(INCIDENCIA::NOMBRE_ESPACIO_CAMBIADO_LIDER,
                             "AVISO: EL NOMBRE DEL ESPACIO " + plataforma::NombreVisible(escrito) +
                                 " ES EL DE UN OBJETO DE LA PLANTILLA LIDER: SE ESCRIBE " +
                                 plataforma::NombreVisible(propio));
    }
  ESCRITOR_LIDER escritor(plantas, nombres, espacios, *dobles, texto, derivados);
  const NOMBRE_ESPACIO porNombre = [&](size_t, size_t, ESPACIO* e) {
    return espacios.Escrito(dobles->NombreEspacio(e));
  };
  TRAS_ESPACIO forjados, elementos;
  if (completo) {
    escritor.IndexaEspacios();
    forjados = [&](size_t, size_t, ESPACIO* e) { escritor.PoligonosForjados(e); };
    elementos = [&](size_t i, size_t j, ESPACIO* e) { escritor.Elementos(i, j, e); };
  }

  while (entrada.Buena()) {
    std::string linea = entrada.Lee();
    if (std::string* clave = ClaveConstruccion(nombres, linea)) {
      *clave = NombreEntreComillas(linea);
    } else if (Contiene(linea, MARCA_POLIGONOS)) {
      texto.Linea(linea, ' ');
      for (int k = 0; k < 2 && entrada.Buena(); ++k) texto.Linea(entrada.Lee(), ' ');
      EscribePoligonosEdificio(texto, derivados, plantas, forjados, dobles);
      do linea = entrada.Lee();
      while (entrada.Buena() && !Contiene(linea, "$"));
      if (!Contiene(linea, "$")) linea.clear();  // the template ended inside the section
    } else if (Contiene(linea, MARCA_AUXILIARES) || Contiene(linea, MARCA_PLANOS)) {
      // The section's first three lines stay, its contents go; its closing separator is
      // written here and again as the current line. A template that ends inside the
      // section loses only the section's contents.
      if (entrada.Buena()) {
        texto.Linea(linea);
        for (int k = 0; k < 2 && entrada.Buena(); ++k) {
          linea = entrada.Lee();
          if (entrada.Buena()) texto.Linea(linea);
        }
        if (entrada.Buena()) {
          do linea = entrada.Lee();
          while (entrada.Buena() && !Contiene(linea, SEPARADOR_CORTO));
          if (Contiene(linea, SEPARADOR_CORTO)) texto.Linea(linea);
          else linea.clear();
        }
      }
    } else if (Contiene(linea, MARCA_EDIFICIO)) {
      texto.Linea(linea, ' ');
      EscribePlantasYEspacios(texto, derivados, plantas, porNombre, elementos, dobles);
      // The template's building ends at the next section's separator (the long one holds
      // the short one): the sections after it (schedules, conditions) are copied.
      do linea = entrada.Lee();
      while (entrada.Buena() && !Contiene(linea, SEPARADOR_CORTO));
      if (!Contiene(linea, SEPARADOR_CORTO)) linea.clear();
    }
    if (entrada.Buena()) texto.Linea(linea);
    else texto.Parte(linea);
  }
  AvisaNombresSinDefinir(ejecucion, entrada.Datos(), texto, nombres, completo);
  return GuardaTextoCte(salida, texto);
}
