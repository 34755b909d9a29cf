// A small reader of the unified tool's block language, for the tests: the text inside
// the "EntradaGraficaLIDER" CDATA of a ".ctehexml" becomes a list of blocks (a head line
// "name" = KIND, key = value lines, a closing ".."), and the building is read from them
// with the areas of its storeys, spaces, walls, windows and shades.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lector {

struct Bloque {
  std::string nombre, clase;
  std::vector<std::pair<std::string, std::string>> claves;
  int linea = 0;
  const std::string* valor(const std::string& clave) const {
    for (const auto& [k, v] : claves)
      if (k == clave) return &v;
    return nullptr;
  }
};

struct Punto {
  double x = 0, y = 0, z = 0;
};

// A surface of the building as the block file places it.
struct Superficie {
  std::string nombre, clase, espacio;
  double area = NAN;
  // A floor on the ground: the ground its storey stands on (the storey's ground area and
  // exposed perimeter), as the tool gives it to each such floor.
  double area_terreno = NAN, perimetro_terreno = NAN;
};

struct Edificio {
  std::string error;  // empty when everything was read
  std::vector<Bloque> bloques;
  std::map<std::string, std::vector<Punto>> poligonos;
  std::vector<std::string> plantas;            // FLOOR names, in order
  std::map<std::string, double> area_espacio;  // SPACE name -> plan area
  std::map<std::string, std::string> planta_de_espacio;
  std::vector<Superficie> cerramientos;  // walls, roofs, floors (file order)
  std::vector<Superficie> ventanas;
  std::vector<Superficie> sombras;
};

inline std::string Recorta(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

// The text inside the CDATA of the EntradaGraficaLIDER element ("" when missing).
inline bool TextoBloques(const std::string& fichero, std::string& texto) {
  const size_t e = fichero.find("<EntradaGraficaLIDER><![CDATA[");
  if (e == std::string::npos) return false;
  const size_t a = e + std::string("<EntradaGraficaLIDER><![CDATA[").size();
  const size_t b = fichero.find("]]>", a);
  if (b == std::string::npos) return false;
  texto = fichero.substr(a, b - a);
  return true;
}

// A head line: "name" = KIND (the kind in capitals, digits, '-' and '_').
inline bool EsCabecera(const std::string& l, std::string& nombre, std::string& clase) {
  if (l.empty() || l[0] != '"') return false;
  const size_t c = l.find('"', 1);
  if (c == std::string::npos) return false;
  const std::string resto = Recorta(l.substr(c + 1));
  if (resto.empty() || resto[0] != '=') return false;
  const std::string k = Recorta(resto.substr(1));
  if (k.empty()) return false;
  for (char ch : k)
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_')) return false;
  nombre = l.substr(1, c - 1);
  clase = k;
  return true;
}

// Numbers of a value such as "( 1.5, -2 )", "=( 2, 0, 2 )" or "( 0 , 10 , 6.5 )".
inline std::vector<double> Numeros(const std::string& v) {
  std::vector<double> r;
  std::string t;
  for (char c : v) t += (c == '(' || c == ')' || c == ',') ? ' ' : c;
  size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && t[i] == ' ') ++i;
    if (i >= t.size()) break;
    size_t j = i;
    while (j < t.size() && t[j] != ' ') ++j;
    char* fin = nullptr;
    const std::string palabra = t.substr(i, j - i);
    const double d = std::strtod(palabra.c_str(), &fin);
    if (fin && *fin == '\0') r.push_back(d);
    i = j;
  }
  return r;
}

inline double AreaPlana(const std::vector<Punto>& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Punto& a = p[i];
    const Punto& b = p[(i + 1) % p.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return std::fabs(s) / 2;
}

inline double Area3D(const std::vector<Punto>& p) {
  double nx = 0, ny = 0, nz = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Punto& a = p[i];
    const Punto& b = p[(i + 1) % p.size()];
    nx += (a.y - b.y) * (a.z + b.z);
    ny += (a.z - b.z) * (a.x + b.x);
    nz += (a.x - b.x) * (a.y + b.y);
  }
  return std::sqrt(nx * nx + ny * ny + nz * nz) / 2;
}

inline double Valor(const Bloque& b, const std::string& clave) {
  const std::string* v = b.valor(clave);
  if (!v) return NAN;
  const std::vector<double> n = Numeros(*v);
  return n.size() == 1 ? n[0] : NAN;
}

inline std::string Nombre(const Bloque& b, const std::string& clave) {
  const std::string* v = b.valor(clave);
  if (!v) return std::string();
  std::string t = Recorta(*v);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  return t;
}

// The vertices V1, V2, ... of a block.
inline std::vector<Punto> Vertices(const Bloque& b) {
  std::vector<Punto> r;
  for (int k = 1;; ++k) {
    const std::string* v = b.valor("V" + std::to_string(k));
    if (!v) break;
    const std::vector<double> n = Numeros(*v);
    if (n.size() < 2) break;
    r.push_back({n[0], n[1], n.size() > 2 ? n[2] : 0.0});
  }
  return r;
}

inline std::vector<Bloque> LeeBloques(const std::string& texto, std::string& error) {
  std::vector<Bloque> r;
  bool dentro = false;
  int numero = 0;
  size_t i = 0;
  while (i <= texto.size()) {
    size_t f = texto.find('\n', i);
    if (f == std::string::npos) f = texto.size();
    const std::string l = Recorta(texto.substr(i, f - i));
    i = f + 1;
    ++numero;
    if (l.empty() || l[0] == '$') continue;
    std::string nombre, clase;
    if (EsCabecera(l, nombre, clase)) {
      if (dentro) {
        error = "línea " + std::to_string(numero) + ": bloque sin cerrar antes de " + nombre;
        return r;
      }
      r.push_back({nombre, clase, {}, numero});
      dentro = true;
    } else if (l == "..") {
      if (!dentro) {
        error = "línea " + std::to_string(numero) + ": \"..\" fuera de un bloque";
        return r;
      }
      dentro = false;
    } else if (dentro) {
      const size_t igual = l.find('=');
      if (igual != std::string::npos && l[0] != '"' && l[0] != '(')
        r.back().claves.push_back({Recorta(l.substr(0, igual)), Recorta(l.substr(igual + 1))});
      else if (!r.back().claves.empty()) r.back().claves.back().second += " " + l;  // a list going on
      else {
        error = "línea " + std::to_string(numero) + ": texto suelto en " + r.back().nombre;
        return r;
      }
    }
    // Statements outside blocks (CAMBIO = SI, TEMPLARY = USER) carry no building data.
  }
  if (dentro) error = "el último bloque no se cierra";
  return r;
}

inline bool EsCerramiento(const std::string& clase) {
  return clase == "EXTERIOR-WALL" || clase == "INTERIOR-WALL" || clase == "ROOF" ||
         clase == "UNDERGROUND-WALL";
}

// Reads the building of a ".ctehexml" text.
inline Edificio LeeEdificio(const std::string& fichero) {
  Edificio e;
  std::string texto;
  if (!TextoBloques(fichero, texto)) {
    e.error = "no hay bloque EntradaGraficaLIDER con CDATA";
    return e;
  }
  e.bloques = LeeBloques(texto, e.error);
  if (!e.error.empty()) return e;
  for (const Bloque& b : e.bloques)
    if (b.clase == "POLYGON") e.poligonos[b.nombre] = Vertices(b);

  std::string planta, espacio;
  const Bloque* bloque_espacio = nullptr;
  double altura_planta = NAN;  // SPACE-HEIGHT of the storey: a space's height by default
  std::vector<Punto> poligono_espacio;
  for (const Bloque& b : e.bloques) {
    auto falla = [&](const std::string& que) {
      if (e.error.empty()) e.error = b.nombre + " (línea " + std::to_string(b.linea) + "): " + que;
    };
    if (b.clase == "FLOOR") {
      planta = b.nombre;
      e.plantas.push_back(planta);
      altura_planta = Valor(b, "SPACE-HEIGHT");
      espacio.clear();
      bloque_espacio = nullptr;
    } else if (b.clase == "SPACE") {
      if (planta.empty()) falla("espacio fuera de una planta");
      const auto p = e.poligonos.find(Nombre(b, "POLYGON"));
      if (p == e.poligonos.end() || p->second.size() < 3) {
        falla("espacio sin polígono definido");
        continue;
      }
      espacio = b.nombre;
      bloque_espacio = &b;
      poligono_espacio = p->second;
      e.area_espacio[espacio] = AreaPlana(poligono_espacio);
      e.planta_de_espacio[espacio] = planta;
    } else if (EsCerramiento(b.clase)) {
      if (!bloque_espacio) {
        falla("cerramiento fuera de un espacio");
        continue;
      }
      Superficie s{b.nombre, b.clase, espacio, NAN};
      const std::string situacion = Nombre(b, "LOCATION");
      const std::string poligono = Nombre(b, "POLYGON");
      s.area_terreno = Valor(b, "AREA");
      s.perimetro_terreno = Valor(b, "PERIMETRO");
      if (!std::isnan(s.area_terreno)) {
        s.area = s.area_terreno;
      } else if (!poligono.empty()) {
        const auto p = e.poligonos.find(poligono);
        if (p != e.poligonos.end()) s.area = AreaPlana(p->second);
      } else if (situacion.rfind("SPACE-V", 0) == 0) {
        const size_t k = std::stoul(situacion.substr(7));
        double h = Valor(*bloque_espacio, "HEIGHT");
        if (std::isnan(h)) h = altura_planta;
        if (k >= 1 && k <= poligono_espacio.size()) {
          const Punto& a = poligono_espacio[k - 1];
          const Punto& c = poligono_espacio[k % poligono_espacio.size()];
          s.area = std::hypot(c.x - a.x, c.y - a.y) * h;
        }
      } else if (situacion == "TOP" || situacion == "BOTTOM") {
        s.area = AreaPlana(poligono_espacio);
      } else if (!std::isnan(Valor(b, "HEIGHT")) && !std::isnan(Valor(b, "WIDTH"))) {
        s.area = Valor(b, "HEIGHT") * Valor(b, "WIDTH");
      }
      if (!(s.area > 0)) falla("no se puede situar el cerramiento");
      e.cerramientos.push_back(s);
    } else if (b.clase == "WINDOW" || b.clase == "DOOR") {
      if (e.cerramientos.empty()) falla("hueco fuera de un cerramiento");
      Superficie s{b.nombre, b.clase, espacio, Valor(b, "HEIGHT") * Valor(b, "WIDTH")};
      if (!(s.area > 0)) falla("hueco sin alto y ancho");
      e.ventanas.push_back(s);
    } else if (b.clase == "BUILDING-SHADE") {
      // By its vertices, or as a rectangle placed by X, Y, Z, HEIGHT and WIDTH.
      const std::vector<Punto> v = Vertices(b);
      Superficie s{b.nombre, b.clase, "", v.empty() ? Valor(b, "HEIGHT") * Valor(b, "WIDTH") : Area3D(v)};
      if (!(s.area > 0)) falla("sombra sin superficie");
      e.sombras.push_back(s);
    }
  }
  if (e.error.empty() && e.plantas.empty()) e.error = "no hay plantas";
  return e;
}

inline const Superficie* Busca(const std::vector<Superficie>& lista, const std::string& nombre) {
  for (const Superficie& s : lista)
    if (s.nombre == nombre) return &s;
  return nullptr;
}

}  // namespace lector
