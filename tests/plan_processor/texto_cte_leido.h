// The structure of a LIDER ".cte" text written over a real LIDER file as template: CR LF
// line ends, every block closed by "..", every polygon named defined once, constructions
// and gaps the template defines, and the template's bytes outside the replaced sections.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace texto_cte {

// The first real LIDER file, the template of the LIDER and CE3 texts ("" when the samples
// are missing).
inline std::string PlantillaLider() {
  std::vector<std::string> r;
  const std::filesystem::path carpeta = SAMPLES_DIR "/lider";
  if (std::filesystem::is_directory(carpeta))
    for (const auto& f : std::filesystem::directory_iterator(carpeta)) r.push_back(f.path().string());
  std::sort(r.begin(), r.end());
  return r.empty() ? "" : r.front();
}

inline std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> r;
  std::istringstream s(texto);
  for (std::string l; std::getline(s, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(l);
  }
  return r;
}

inline bool Tiene(const std::string& l, const char* que) { return l.find(que) != std::string::npos; }

// The quoted name of a line ("" when it holds no pair of double quotes).
inline std::string Comillas(const std::string& l) {
  size_t a = l.find('"'), b = a == std::string::npos ? a : l.find('"', a + 1);
  return b == std::string::npos ? "" : l.substr(a + 1, b - a - 1);
}

// The lines of a text with their line ends.
inline std::vector<std::string> LineasConFin(const std::string& texto) {
  std::vector<std::string> r;
  for (size_t p = 0; p < texto.size();) {
    size_t f = texto.find('\n', p);
    f = f == std::string::npos ? texto.size() : f + 1;
    r.push_back(texto.substr(p, f - p));
    p = f;
  }
  return r;
}

// The template's bytes that lie outside the replaced sections, in runs: each run must
// stand in the output as it is, in order.
inline std::vector<std::string> TramosFuera(const std::vector<std::string>& t) {
  std::vector<std::string> tramos(1);
  for (size_t i = 0; i < t.size(); ++i) {
    const std::string& l = t[i];
    const char* fin = nullptr;
    size_t salto = 0;
    if (Tiene(l, "$             POLIGONOS")) fin = "$", salto = 3;
    else if (Tiene(l, "$         Lineas Auxiliares") || Tiene(l, "$              Planos"))
      fin = "$ -----------------------------------", salto = 3;
    else if (Tiene(l, "..\xFF"))  // the building: up to the next section, kept
      fin = "$ -----------------------------------", salto = 1;
    if (!fin) {
      tramos.back() += l;
      continue;
    }
    i += salto;
    while (i < t.size() && !Tiene(t[i], fin)) ++i;
    tramos.emplace_back();
    if (i < t.size()) tramos.back() += t[i];
  }
  return tramos;
}

// What every ".cte" written over a real template must show.
inline void CompruebaEstructura(const std::string& plantilla, const std::string& salida) {
  for (size_t p = 0; (p = salida.find('\n', p)) != std::string::npos; ++p)
    ASSERT_TRUE(p > 0 && salida[p - 1] == '\r') << "a line end without CR at " << p;
  const std::vector<std::string> s = Lineas(salida);
  // The generated blocks: after the polygon marker's two lines up to the next "$", and
  // after the building marker up to the long separator.
  std::map<std::string, int> definidos;
  std::vector<std::string> nombrados;
  std::set<std::string> construcciones, vidrios;
  int bloques = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    bool poligonos = Tiene(s[i], "$             POLIGONOS"), edificio = Tiene(s[i], "..\xFF");
    if (!poligonos && !edificio) continue;
    size_t j = i + (poligonos ? 3 : 1);
    bool abierto = false;
    for (; j < s.size() && !Tiene(s[j], poligonos ? "$" : "$ -----------------------------------"); ++j) {
      const std::string& l = s[j];
      if (l.rfind("\"", 0) == 0) {
        EXPECT_FALSE(abierto) << "block before line " << j << " not closed by \"..\"";
        abierto = true, ++bloques;
        if (Tiene(l, "\" = POLYGON")) ++definidos[Comillas(l)];
      } else if (l == "..") {
        EXPECT_TRUE(abierto) << "\"..\" outside a block at line " << j;
        abierto = false;
      } else if (l.rfind("POLYGON", 0) == 0) {
        nombrados.push_back(Comillas(l));
      } else if (l.rfind("CONSTRUCTION  = ", 0) == 0 || l.rfind("LAYERS = ", 0) == 0) {
        EXPECT_EQ(l.back(), '"') << l;
        construcciones.insert(Comillas(l));
      } else if (l.rfind("GAP ", 0) == 0) {
        vidrios.insert(Comillas(l));
      }
      EXPECT_FALSE(l.rfind(" ", 0) == 0) << "line " << j << " does not start in the first column";
    }
    EXPECT_FALSE(abierto) << "last block of the section at line " << i << " not closed";
    i = j;
  }
  EXPECT_GT(bloques, 0);
  EXPECT_FALSE(nombrados.empty());
  for (const std::string& n : nombrados) EXPECT_EQ(definidos[n], 1) << "polygon " << n;
  for (const auto& [n, veces] : definidos) EXPECT_EQ(veces, 1) << "polygon " << n;
  for (const std::string& c : construcciones) {
    EXPECT_FALSE(c.empty());
    EXPECT_NE(plantilla.find("\"" + c + "\" = LAYERS"), std::string::npos) << "construction " << c;
  }
  for (const std::string& v : vidrios)
    EXPECT_NE(plantilla.find("\"" + v + "\" = GAP"), std::string::npos) << "gap " << v;
  // The bytes outside the replaced sections are the template's.
  const std::vector<std::string> tramos = TramosFuera(LineasConFin(plantilla));
  ASSERT_GE(tramos.size(), 4u);
  EXPECT_EQ(salida.rfind(tramos.front(), 0), 0u);
  size_t desde = 0;
  for (const std::string& t : tramos) {
    const size_t p = salida.find(t, desde);
    ASSERT_NE(p, std::string::npos) << "template text missing from the output:\n" << t.substr(0, 300);
    desde = p + t.size();
  }
  EXPECT_EQ(desde, salida.size());
}

}  // namespace texto_cte
