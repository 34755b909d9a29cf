// The ".ctehexml" written from a project, checked against the project: the building read
// back from the file's block language holds every storey, space, surface, window and shade
// of the project with its area; and the file is well formed for an outside XML reader.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "lector_bloques.h"

// Well-formedness by an outside XML reader (Python's expat): 1 well formed, 0 not, -1
// when there is no Python to ask. The system's Python starts at once; any other on the
// path will do.
inline int XmlBienFormado(const std::string& ruta) {
  const std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
  const std::string orden = python +
                            " -c 'import sys, xml.parsers.expat as e\n"
                            "try: e.ParserCreate().Parse(open(sys.argv[1], \"rb\").read(), True)\n"
                            "except e.ExpatError as x: print(x); sys.exit(3)' '" +
                            ruta + "'";
  const int r = std::system(orden.c_str());
  if (r == -1 || !WIFEXITED(r)) return -1;
  const int codigo = WEXITSTATUS(r);
  return codigo == 0 ? 1 : codigo == 3 ? 0 : -1;
}

// How far an area read back may lie from the project's: a thousandth of a square metre,
// or a ten-thousandth of the area (the file drops vertices that bend an edge by under a
// millimetre, as where two storeys' outlines meet on a plan turned off the axes).
inline double Margen(double area) { return std::max(1e-3, 1e-4 * std::fabs(area)); }

// Every storey, space, written surface, window and shade of the project is in the file
// read back, with the project's areas. A space is looked for by the name the file must
// give it, written out by the caller in `cambiados` (project name, Windows-1252 → name in
// the file, UTF-8) for each name the file cannot hold as it is; every other name as the
// project has it. The spaces of `aparte` (the pieces of a double height the file writes as
// one space) are left out, and so are the surfaces and windows the file gives the spaces
// so named; a wall whose twin is in one of them is written by its own space. Gives the
// number of windows compared.
inline size_t ComparaConProyecto(const XML_PROYECTO& p, const lector::Edificio& ed,
                                 const std::map<std::string, std::string>& cambiados = {},
                                 const std::set<const XML_BASE*>& aparte = {}) {
  std::vector<XML_BASE*> plantas, sombras;
  p.objetos_de_tipo("PLANTA", plantas);
  p.objetos_de_tipo("SOMBRA", sombras);
  // A storey is written under its own name, one without under its number.
  std::vector<std::string> nombres;
  for (size_t n = 1; n <= plantas.size(); ++n) {
    const std::string& propio = plantas[n - 1]->name;
    nombres.push_back(propio.empty() || propio == " " ? "PLANTA_" + std::to_string(n) : AnsiAUtf8(propio));
  }
  EXPECT_EQ(ed.plantas, nombres);

  // Surfaces by space and windows by wall, in registry order, gathered once: the
  // project's lookups walk the registry for every space and wall.
  std::map<const XML_BASE*, std::vector<XML_CERRAMIENTO*>> deLocal;
  std::map<const XML_BASE*, std::vector<XML_HUECO*>> deMuro;
  for (XML_BASE* o : p.objetos) {
    if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(o)) deLocal[c->local].push_back(c);
    if (auto* h = dynamic_cast<XML_HUECO*>(o)) deMuro[h->cerramiento].push_back(h);
  }
  // The spaces as the file names them.
  auto escrito = [&cambiados](const XML_BASE* l) {
    const auto it = cambiados.find(l->name);
    return it != cambiados.end() ? it->second : AnsiAUtf8(l->name);
  };
  std::map<std::string, bool> espacios_vistos;
  size_t ventanas = 0, cerramientos = 0;
  for (size_t n = 0; n < plantas.size(); ++n) {
    std::vector<XML_LOCAL*> locales;
    p.locales_de_planta(plantas[n], locales);
    for (const XML_LOCAL* l : locales) {
      if (aparte.count(l)) continue;
      const std::string nombre = escrito(l);
      if (!ed.area_espacio.count(nombre)) {
        ADD_FAILURE() << "space missing: " << nombre;
        continue;
      }
      EXPECT_NEAR(ed.area_espacio.at(nombre), l->poligono->area(), Margen(l->poligono->area())) << nombre;
      EXPECT_EQ(ed.planta_de_espacio.at(nombre), nombres[n]);
      const std::vector<XML_CERRAMIENTO*>& sup = deLocal[l];
      for (size_t k = 0; k < sup.size(); ++k) {
        const XML_CERRAMIENTO* s = sup[k];
        const std::string ns = nombre + "_" + std::to_string(k + 1);
        const lector::Superficie* leida = lector::Busca(ed.cerramientos, ns);
        // Kinds the file has no object for; of an interior pair only the first is written.
        static const std::set<std::string> escritos_clases = {
            "Muro_Exterior",  "Muro_Interior",  "Muro_Terreno", "Techo_Exterior",
            "Suelo_Exterior", "Suelo_Interior", "Suelo_Terreno"};
        const bool se_escribe = escritos_clases.count(s->subtipo) &&
                                !(s->subtipo == "Muro_Interior" && s->suphermano && s->suphermano->local &&
                                  espacios_vistos.count(escrito(s->suphermano->local)));
        if (!se_escribe) {
          EXPECT_EQ(leida, nullptr) << ns;
          continue;
        }
        ++cerramientos;
        if (!leida) {
          ADD_FAILURE() << "surface missing: " << ns;
          continue;
        }
        EXPECT_EQ(leida->espacio, nombre);
        // A floor on the ground gives its storey's ground, not its own area.
        if (s->subtipo != "Suelo_Terreno") {
          EXPECT_NEAR(leida->area, s->poligono->area(), Margen(s->poligono->area()))
              << ns << " " << leida->clase;
        }
        const std::vector<XML_HUECO*>& huecos = deMuro[s];
        if (s->subtipo != "Muro_Exterior") continue;
        for (size_t m = 0; m < huecos.size(); ++m) {
          const lector::Superficie* v = lector::Busca(ed.ventanas, ns + "_" + std::to_string(m + 1));
          if (!v) {
            ADD_FAILURE() << "window missing: " << ns << "_" << m + 1;
            continue;
          }
          EXPECT_NEAR(v->area, huecos[m]->poligono->area(), Margen(v->area));
          ++ventanas;
        }
      }
      espacios_vistos[nombre] = true;
    }
  }
  std::set<std::string> nombres_aparte;
  for (const XML_BASE* l : aparte) nombres_aparte.insert(escrito(l));
  auto fuera = [&nombres_aparte](const std::vector<lector::Superficie>& v) {
    return static_cast<size_t>(std::count_if(v.begin(), v.end(), [&](const lector::Superficie& s) {
      return nombres_aparte.count(s.espacio) != 0;
    }));
  };
  EXPECT_EQ(ed.cerramientos.size() - fuera(ed.cerramientos), cerramientos);
  EXPECT_EQ(ed.ventanas.size() - fuera(ed.ventanas), ventanas);
  std::vector<double> areas;
  for (const XML_BASE* b : sombras)
    if (const auto* s = dynamic_cast<const XML_SOMBRA*>(b); s && s->ref_poligono)
      areas.push_back(s->ref_poligono->area());
  EXPECT_EQ(ed.sombras.size(), areas.size());
  for (size_t i = 0; i < std::min(areas.size(), ed.sombras.size()); ++i)
    EXPECT_NEAR(ed.sombras[i].area, areas[i], Margen(areas[i]));
  return ventanas;
}
