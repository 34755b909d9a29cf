// Generated grid buildings through every building stage: the invariants that must hold
// whatever the plan, and the spatial index agreeing with the exhaustive comparison.
#include "edificio_rejilla.h"

#include "ayuda_modelos.h"
#include "recortador.h"

#include "dxf/dxfOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Builds a varied grid building and checks what every building stage must leave behind, then
// checks that the spatial index and the exhaustive search give the same result. The invariants
// test runs the stages once, with the index. It then walks each storey. Interior walls must come
// in reversed twin pairs, and windows must lie inside their exterior wall. Floor and ceiling areas
// must equal the outline areas, and interior slabs must match the overlap that the clipper
// computes between neighbouring storeys. The second test builds two identical models, runs the
// stages with each search mode, and compares both the record dump and the written DXF text.
REJILLA Variada() {
  REJILLA r;
  r.nx = 6, r.ny = 5, r.plantas = 4, r.variada = true;
  return r;
}

std::vector<PUNTO3> Puntos(dxfLWPolyline* p) {
  std::vector<PUNTO3> v;
  PuntosDePolilinea(p, v);
  return v;
}

// Whether b runs through the points of a backwards, from any start.
bool MismoCicloInverso(const std::vector<PUNTO3>& a, std::vector<PUNTO3> b, double tolerancia) {
  if (a.size() != b.size()) return false;
  // Reversing b and then trying every start offset d finds a match in at most b.size() rotations
  // of a.size() point comparisons each. For a = [P,Q,R] and b = [Q,P,R], the reversed b is
  // [R,P,Q], and offset d = 1 lines it up with a.
  std::reverse(b.begin(), b.end());
  for (size_t d = 0; d < b.size(); ++d) {
    bool igual = true;
    for (size_t i = 0; i < a.size() && igual; ++i)
      igual = Longitud(a[i] - b[(i + d) % b.size()]) < tolerancia;
    if (igual) return true;
  }
  return false;
}

double Area(dxfLWPolyline* p) { return std::fabs(AreaPolilinea(p)); }

// Area of the common part of two storeys' outlines, from the clipper directly.
double AreaComun(PLANTA* a, PLANTA* b) {
  // Turns each room outline into an x/y contour and drops z, so the two storeys at different
  // levels can be intersected in plan.
  auto contornos = [](PLANTA* p) {
    std::vector<CONTORNO> v;
    for (ESPACIO* e : p->espacios) {
      std::vector<PUNTO3> w = Puntos(e->contorno);
      CONTORNO c;
      for (const PUNTO3& q : w) c.x.push_back(q.x), c.y.push_back(q.y);
      v.push_back(c);
    }
    return v;
  };
  std::vector<CONTORNO> r;
  EXPECT_TRUE(RecortaPoligonos(RECORTE_INTERSECCION, contornos(a), contornos(b), r));
  double area = 0;
  // Each result's signed area is subtracted, not added. The positive slab areas compared against
  // this total below depend on that sign.
  for (const CONTORNO& c : r) area -= AreaPoligonoXY(static_cast<int>(c.x.size()), c.x.data(), c.y.data());
  return area;
}

// The tolerance is relative, with a floor of 1. For b = 96 two values may differ by 9.6e-5, and
// for b = 0.5 only by 1e-6.
bool Cerca(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)); }

int EnCapa(dxfModel* m, const char* capa) {
  int n = 0;
  // The comparison adds 0 or 1 for each entity, counting those whose layer name matches exactly.
  for (dxfEntity* e : Entidades(m)) n += std::string(e->getLayerName()) == capa;
  return n;
}

TEST(EdificioGenerado, Invariantes) {
  const REJILLA r = Variada();
  auto m = ModeloDeRejilla(PLANTILLA_VACIO, r);
  ASSERT_TRUE(m);
  EDIFICIO_PRUEBA ed;
  EjecutaEtapas(m.get(), ed, BUSQUEDA::INDICE);
  ASSERT_EQ(ed.plantas.size(), 4u);
  // The overlapping outline and the stray window of every storey are refused.
  EXPECT_EQ(EnCapa(m.get(), "ERROR_LIDER"), r.plantas);
  // Each of the four storeys draws one stray window line, so four are expected here.
  EXPECT_EQ(EnCapa(m.get(), "ERROR_V_LIDER"), r.plantas);

  for (size_t s = 0; s < ed.plantas.size(); ++s) {
    SCOPED_TRACE("storey " + std::to_string(s));
    PLANTA* p = ed.plantas[s];
    double contornos = 0, suelos = 0, techos = 0;
    int huecos = 0, interiores = 0;
    // A duplicate insert means two walls claim the same twin. The set's size must also equal the
    // interior wall count after the loop.
    std::set<CERRAMIENTO*> hermanos;
    for (ESPACIO* e : p->espacios) {
      contornos += Area(e->contorno);
      for (CERRAMIENTO* c : e->cerramientos) {
        ASSERT_TRUE(c->poligono);
        if (c->tipo != TIPO_MURO_INTERIOR) {
          EXPECT_EQ(c->tipo, TIPO_MURO_EXTERIOR);
          continue;
        }
        // Every interior wall has exactly one twin: the same polygon, reversed.
        ++interiores;
        ASSERT_TRUE(c->hermano);
        EXPECT_EQ(c->hermano->hermano, c);
        EXPECT_NE(c->hermano->espacio, c->espacio);
        EXPECT_TRUE(hermanos.insert(c->hermano).second);
        EXPECT_TRUE(MismoCicloInverso(Puntos(c->poligono), Puntos(c->hermano->poligono), 0.011));
      }
      for (FORJADO* f : e->forjados) {
        const unsigned char t = f->tipo;
        // Only the three floor types count as floors. Every other slab type is summed as ceiling.
        if (t == TIPO_SUELO_TERRENO || t == TIPO_SUELO_EXTERIOR || t == TIPO_SUELO_INTERIOR)
          suelos += Area(f->poligono);
        else techos += Area(f->poligono);
      }
      // Every window lies inside its wall, in the wall's plane.
      for (HUECO* h : e->huecos) {
        ++huecos;
        ASSERT_TRUE(h->poligono);
        ASSERT_EQ(h->cerramiento->tipo, TIPO_MURO_EXTERIOR);
        // The wall's bounding box is taken in its own object coordinates. Window points mapped
        // into those coordinates must have z = 0 and fall inside the box, with 1e-6 of slack.
        POLIGONO muro = PoligonoDePolilinea(h->cerramiento->poligono);
        const double x0 = *std::min_element(muro.x.begin(), muro.x.end());
        const double x1 = *std::max_element(muro.x.begin(), muro.x.end());
        const double y0 = *std::min_element(muro.y.begin(), muro.y.end());
        const double y1 = *std::max_element(muro.y.begin(), muro.y.end());
        for (const PUNTO3& q : Puntos(h->poligono)) {
          PUNTO3 o = WcsAOcs(q, muro.extrusion, muro.elevacion);
          EXPECT_NEAR(o.z, 0.0, 1e-6);
          EXPECT_TRUE(x0 - 1e-6 <= o.x && o.x <= x1 + 1e-6 && y0 - 1e-6 <= o.y && o.y <= y1 + 1e-6)
              << e->nombre;
        }
      }
    }
    EXPECT_EQ(static_cast<int>(hermanos.size()), interiores);
    EXPECT_GT(interiores, 0);
    int c0, c1;
    ColumnasDePlanta(r, static_cast<int>(s), c0, c1);
    // One window is drawn per column on the south and north edges, and one per row on the west and
    // east. The stray window is refused. For storey 1, c0 = 1 and c1 = 6, so 2·5 + 2·5 = 20.
    // Storey 0 gives 2·6 + 10 = 22.
    EXPECT_EQ(huecos, 2 * (c1 - c0) + 2 * r.ny);
    // The floor and the ceiling of a storey each cover its outlines once.
    EXPECT_TRUE(Cerca(suelos, contornos)) << suelos << " " << contornos;
    EXPECT_TRUE(Cerca(techos, contornos)) << techos << " " << contornos;
    // The interior slabs between two storeys cover the overlap of their outlines.
    if (s + 1 < ed.plantas.size()) {
      double si = 0, ti = 0;
      for (ESPACIO* e : ed.plantas[s + 1]->espacios)
        for (FORJADO* f : e->forjados)
          if (f->tipo == TIPO_SUELO_INTERIOR) si += Area(f->poligono);
      for (ESPACIO* e : p->espacios)
        for (FORJADO* f : e->forjados)
          if (f->tipo == TIPO_TECHO_INTERIOR) {
            ti += Area(f->poligono);
            ASSERT_TRUE(f->hermano);
            EXPECT_EQ(f->hermano->hermano, f);
          }
      // The clipper's intersection of the two storeys' room outlines is the reference that both
      // the floors above and the ceilings below must match.
      const double comun = AreaComun(p, ed.plantas[s + 1]);
      EXPECT_TRUE(Cerca(si, comun)) << si << " " << comun;
      EXPECT_TRUE(Cerca(ti, comun)) << ti << " " << comun;
    }
  }
}

std::string EscribeTexto(dxfModel* m, const std::string& nombre) {
  // The process id in the file name keeps concurrent test runs from writing the same temporary
  // file. The file is read back whole and then removed.
  const std::string ruta =
      (std::filesystem::temp_directory_path() / (nombre + "_" + std::to_string(::getpid()) + ".dxf"))
          .string();
  dxfOutput salida;
  EXPECT_TRUE(salida.openFile(ruta.c_str()));
  EXPECT_TRUE(m->write(salida));
  EXPECT_TRUE(salida.close());
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  std::filesystem::remove(ruta);
  return s.str();
}

// The records the stages made, as text: what the results DXF does not show.
std::string Describe(const EDIFICIO_PRUEBA& ed) {
  std::ostringstream s;
  auto handle = [&](dxfLWPolyline* p) {
    // A null polyline, or one the model has no handle for, prints as "-".
    const char* h = p ? ed.modelo->handleOfElement(p) : nullptr;
    return std::string(h ? h : "-");
  };
  for (PLANTA* p : ed.plantas) {
    s << "PLANTA " << p->cota << " " << p->altura << "\n";
    for (ESPACIO* e : p->espacios) {
      s << " " << e->nombre << " " << handle(e->contorno) << "\n";
      for (CERRAMIENTO* c : e->cerramientos)
        s << "  C " << int(c->tipo) << " " << handle(c->poligono) << " "
          << (c->hermano ? handle(c->hermano->poligono) : "-") << " " << c->espacioVecino << "\n";
      for (HUECO* h : e->huecos)
        s << "  H " << handle(h->poligono) << " " << handle(h->cerramiento->poligono) << "\n";
      for (FORJADO* f : e->forjados)
        s << "  F " << int(f->tipo) << " " << handle(f->poligono) << " "
          << (f->hermano ? handle(f->hermano->poligono) : "-") << " " << f->espacioVecino << " " << f->activo
          << "\n";
    }
  }
  return s.str();
}

// "" when the texts are equal, else the first line where they differ.
std::string PrimeraDiferencia(const std::string& a, const std::string& b) {
  if (a == b) return "";
  std::istringstream la(a), lb(b);
  std::string x, y;
  // The loop ends at the first differing line or when one text runs out. It returns "differ" when
  // every line matches but the strings still differ, for example by a trailing newline.
  for (int n = 1;; ++n) {
    bool hayA = static_cast<bool>(std::getline(la, x)), hayB = static_cast<bool>(std::getline(lb, y));
    if (!hayA && !hayB) return "differ";
    if (x != y || hayA != hayB) {
      std::string resto = "line " + std::to_string(n) + ": '" + x + "' / '" + y + "', then ";
      // Up to 24 further lines of each text follow, each ended with "|". The two sides are
      // separated by "  //  ".
      for (int k = 0; k < 24 && std::getline(la, x); ++k) resto += x + "|";
      resto += "  //  ";
      for (int k = 0; k < 24 && std::getline(lb, y); ++k) resto += y + "|";
      return resto;
    }
  }
}

TEST(EdificioGenerado, IndiceIgualQueComparacionExhaustiva) {
  {
    REJILLA r = Variada();
    // A 9 by 8 grid gives 56, 48, 48 and 56 room outlines on the four storeys, 208 in all. This
    // keeps the count above the 150 checked below.
    r.nx = 9, r.ny = 8;
    OPCIONES_ETAPAS op;
    auto conIndice = ModeloDeRejilla(PLANTILLA_VACIO, r);
    auto exhaustivo = ModeloDeRejilla(PLANTILLA_VACIO, r);
    ASSERT_TRUE(conIndice && exhaustivo);
    EDIFICIO_PRUEBA a, b;
    EjecutaEtapas(conIndice.get(), a, BUSQUEDA::INDICE, op);
    EjecutaEtapas(exhaustivo.get(), b, BUSQUEDA::EXHAUSTIVA, op);
    EXPECT_GT(a.espacios.size(), 150u);
    EXPECT_EQ(PrimeraDiferencia(Describe(a), Describe(b)), "");
    // Besides the records, the written DXF text must match exactly.
    EXPECT_EQ(PrimeraDiferencia(EscribeTexto(conIndice.get(), "indice"),
                                EscribeTexto(exhaustivo.get(), "exhaustivo")),
              "");
  }
}

}  // namespace
