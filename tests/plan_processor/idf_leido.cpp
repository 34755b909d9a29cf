/*
 * Reads an EnergyPlus IDF text back and checks its geometry with gtest expectations. CompruebaIdf
 * reads the file, LeeIdf splits it into objects of trimmed fields, and Superficies turns surface
 * and window objects into SUPERFICIE_IDF records, with PuntosDeCampos taking their vertices.
 * Windows are then checked against their base wall, other surfaces against their twin and their
 * facing, and each zone for closure and volume through VectorAreaIdf and Volumen.
 * CompruebaConIdfcheck runs the outside Python checker, and VolumenesDibujados gives the volumes
 * the drawn outlines imply, to compare with those CompruebaIdf finds.
 */
#include "idf_leido.h"

#include "polilinea_dxf.h"

#include "os/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::string PYTHON = "/usr/bin/python3";
// CompruebaConIdfcheck skips the test, rather than failing it, when either of these paths does not
// exist.
const std::string IDFCHECK = SOURCE_DIR "/../shared/tools/idfcheck.py";

// ---- The IDF read back ---------------------------------------------------------------

struct OBJETO {
  std::vector<std::string> campos;  // the type first
};

// Fields end at ',' or ';', and ';' also ends the object. For example, "Zone, Z1; ! note\n" gives
// one object {"Zone", "Z1"}. Text after the last ';' never becomes an object.
std::vector<OBJETO> LeeIdf(const std::string& texto) {
  std::vector<OBJETO> objetos;
  OBJETO actual;
  std::string campo;
  bool comentario = false;
  // Trims spaces, tabs, CR and LF at both ends. A field made only of these becomes empty.
  auto recorta = [](std::string s) {
    const size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return std::string();
    return s.substr(i, s.find_last_not_of(" \t\r\n") - i + 1);
  };
  for (char c : texto) {
    if (comentario) {
      // The newline ends the comment and is not added to the field, so a comment never joins two
      // lines' text.
      comentario = c != '\n';
    } else if (c == '!') {
      comentario = true;
    } else if (c == ',' || c == ';') {
      actual.campos.push_back(recorta(campo));
      campo.clear();
      // The object is moved out and reset, so the next object starts with no fields.
      if (c == ';') objetos.push_back(std::move(actual)), actual = {};
    } else {
      campo += c;
    }
  }
  return objetos;
}

// The vertices after the vertex count at `cuenta`; for a window, whose fields before the
// count differ between versions, the count is the field after which three numbers per
// vertex end the object.
std::vector<PUNTO3> PuntosDeCampos(const std::vector<std::string>& c, size_t cuenta,
                                   bool buscaCuenta = false) {
  // Tries the indices from cuenta-2 up to cuenta. Setting cuenta to a match ends the loop, so the
  // lowest matching index wins. For example, 23 fields with "4" at index 10 match, since 10+1+3·4
  // = 23.
  if (buscaCuenta)
    for (size_t k = cuenta - 2; k <= cuenta && k < c.size(); ++k)
      if (!c[k].empty() && c[k].find_first_not_of("0123456789") == std::string::npos &&
          c.size() == k + 1 + 3 * std::stoul(c[k]))
        cuenta = k;
  std::vector<PUNTO3> p;
  const size_t n = std::stoul(c[cuenta]);
  // After the count there must be exactly three coordinates per vertex. std::stoul throws on a
  // count that is not a number.
  EXPECT_EQ(c.size(), cuenta + 1 + 3 * n);
  // The index bound keeps a short object from reading past its fields; the mismatch has already
  // been reported above.
  for (size_t i = 0; i < n && cuenta + 3 + 3 * i < c.size(); ++i)
    p.push_back({std::stod(c[cuenta + 1 + 3 * i]), std::stod(c[cuenta + 2 + 3 * i]),
                 std::stod(c[cuenta + 3 + 3 * i])});
  return p;
}

std::vector<SUPERFICIE_IDF> Superficies(const std::vector<OBJETO>& objetos) {
  std::vector<SUPERFICIE_IDF> s;
  for (const OBJETO& o : objetos) {
    const auto& c = o.campos;
    if (c[0] == "BuildingSurface:Detailed") {
      // The fields are taken in order: name, type, construction, zone, boundary condition and
      // boundary object, with the vertex count at field 10.
      s.push_back({c[1], c[2], c[3], c[4], c[5], c[6], "", PuntosDeCampos(c, 10)});
    } else if (c[0] == "FenestrationSurface:Detailed") {
      // A window has no zone or boundary. Its fourth field is the base wall it must lie in, and
      // its count is searched from field 8.
      s.push_back({c[1], c[2], c[3], "", "", "", c[4], PuntosDeCampos(c, 10, true)});
      s.back().ventana = true;
    }
  }
  return s;
}

}  // namespace

// Fans triangles from p[0] and sums their cross products. For the square
// (0,0,0),(1,0,0),(1,1,0),(0,1,0), the two triangles each give (0,0,1), and half of the sum is
// (0,0,1). Vertices counter-clockwise seen from above face +z.
PUNTO3 VectorAreaIdf(const std::vector<PUNTO3>& p) {
  PUNTO3 v;
  for (size_t i = 1; i + 1 < p.size(); ++i) v = v + Vectorial(p[i] - p[0], p[i + 1] - p[0]);
  return 0.5 * v;
}

namespace {

// The volume enclosed by a zone's surfaces (their normals pointing out), taken from one
// of its vertices so that it holds far from the origin too.
double Volumen(const std::vector<const SUPERFICIE_IDF*>& caras) {
  double v = 0;
  PUNTO3 o;
  for (const SUPERFICIE_IDF* s : caras)
    if (!s->puntos.empty()) {
      // For a closed shell, any fixed point gives the same sum. A vertex of the shell keeps the
      // coordinates small, so the terms do not cancel large numbers.
      o = s->puntos[0];
      break;
    }
  for (const SUPERFICIE_IDF* s : caras)
    for (size_t i = 1; i + 1 < s->puntos.size(); ++i)
      v += Escalar(s->puntos[0] - o, Vectorial(s->puntos[i] - o, s->puntos[i + 1] - o)) / 6.0;
  return v;
}

}  // namespace

std::vector<SUPERFICIE_IDF> CompruebaIdf(const std::string& ruta,
                                         const std::map<std::string, double>& volumenes,
                                         std::map<std::string, double>* obtenidos,
                                         const OPCIONES_IDF& opciones) {
  std::string texto;
  // A failed read leaves the text empty, so no objects and no surfaces follow.
  EXPECT_TRUE(plataforma::LeeFichero(ruta, texto)) << ruta;
  const std::vector<OBJETO> objetos = LeeIdf(texto);
  const std::vector<SUPERFICIE_IDF> sup = Superficies(objetos);
  std::map<std::string, const SUPERFICIE_IDF*> porNombre;
  // A duplicate name fails here, and the first surface with that name is the one looked up. The
  // pointers into sup stay valid because sup is not changed afterwards.
  for (const SUPERFICIE_IDF& s : sup) EXPECT_TRUE(porNombre.emplace(s.nombre, &s).second) << s.nombre;

  std::map<std::string, std::vector<const SUPERFICIE_IDF*>> zonas;
  for (const OBJETO& o : objetos)
    if (o.campos[0] == "Zone") zonas[o.campos[1]];
  if (!volumenes.empty()) {
    EXPECT_EQ(zonas.size(), volumenes.size());
  }
  for (const SUPERFICIE_IDF& s : sup) {
    if (s.ventana) {
      // In a wall, facing as it does.
      if (!porNombre.count(s.base)) {
        ADD_FAILURE() << s.nombre << " in no wall";
        continue;
      }
      const SUPERFICIE_IDF* muro = porNombre.at(s.base);
      const PUNTO3 a = VectorAreaIdf(s.puntos), b = VectorAreaIdf(muro->puntos);
      // The two vectors must point the same way: the cosine of their angle must be at least 1 −
      // 1e-6.
      EXPECT_NEAR(Escalar(a, b), Longitud(a) * Longitud(b), 1e-6 * Longitud(a) * Longitud(b)) << s.nombre;
      // In the wall's plane (behind it by the set-back) and inside its outline.
      const std::vector<PUNTO3>& v = muro->puntos;
      const PUNTO3 n = (1.0 / Longitud(b)) * b;
      PUNTO3 u = v[1] - v[0];
      u = (1.0 / Longitud(u)) * u;
      // n, u and w are an orthonormal frame of the wall: the outward normal, the first edge and
      // the in-plane perpendicular to both.
      const PUNTO3 w = Vectorial(n, u);
      double u0 = 1e30, u1 = -1e30, w0 = 1e30, w1 = -1e30;
      for (const PUNTO3& q : v) {
        u0 = std::min(u0, Escalar(q - v[0], u)), u1 = std::max(u1, Escalar(q - v[0], u));
        // Builds the wall's bounding rectangle in (u, w) from v[0]. "Inside its outline" is tested
        // against this rectangle, not the polygon itself.
        w0 = std::min(w0, Escalar(q - v[0], w)), w1 = std::max(w1, Escalar(q - v[0], w));
      }
      const double h = opciones.holgura;
      for (const PUNTO3& q : s.puntos) {
        const PUNTO3 d = q - v[0];
        // The signed distance along the outward normal is negative for a window set back into the
        // space.
        EXPECT_NEAR(Escalar(d, n), -opciones.retranqueo, h) << s.nombre << " out of the plane of " << s.base;
        EXPECT_TRUE(Escalar(d, u) >= u0 - h && Escalar(d, u) <= u1 + h && Escalar(d, w) >= w0 - h &&
                    Escalar(d, w) <= w1 + h)
            << s.nombre << " sticks out of " << s.base;
      }
      continue;
    }
    if (!zonas.count(s.zona)) {
      ADD_FAILURE() << s.nombre << " in " << s.zona;
      continue;
    }
    zonas[s.zona].push_back(&s);
    if (s.contorno == "Surface") {
      if (!porNombre.count(s.otraCara)) {
        ADD_FAILURE() << s.nombre << " -> " << s.otraCara;
        continue;
      }
      const SUPERFICIE_IDF* otra = porNombre.at(s.otraCara);
      EXPECT_EQ(otra->otraCara, s.nombre) << "twin of " << s.nombre;
      EXPECT_EQ(otra->contorno, "Surface");
      const PUNTO3 a = VectorAreaIdf(s.puntos), b = VectorAreaIdf(otra->puntos);
      // Walls are paired when their ends lie within 1 cm, each keeping its own ends.
      double semiperimetro = 0;
      // Half the polygon's perimeter. A 4 m by 3 m wall gives 7, so its twin's area vector may
      // differ by up to 0.077 m² plus 1e-6.
      for (size_t i = 0; i < s.puntos.size(); ++i)
        semiperimetro += Longitud(s.puntos[(i + 1) % s.puntos.size()] - s.puntos[i]) / 2;
      EXPECT_NEAR(Longitud(a + b), 0.0, 1e-6 + 0.011 * semiperimetro)
          << s.nombre << " faces against its twin";
      // One construction and its reverse ("X" and "X_invertida"), or the open boundary.
      const auto sin_invertir = [](const std::string& n) {
        const std::string invertida = "_invertida";
        return n.size() > invertida.size() &&
                       n.compare(n.size() - invertida.size(), invertida.size(), invertida) == 0
                   ? n.substr(0, n.size() - invertida.size())
                   : n;
      };
      if (opciones.construccionesGemelas) {
        const bool frontera = s.construccion == "Frontera_abierta_doble_altura";
        // The open boundary repeats its construction on both faces. Any other pair must differ yet
        // share a stem, so "X" with "X_invertida" passes and "X" with "X" fails.
        EXPECT_TRUE(frontera ? otra->construccion == s.construccion
                             : otra->construccion != s.construccion &&
                                   sin_invertir(otra->construccion) == sin_invertir(s.construccion))
            << s.nombre << " of " << s.construccion << " and its twin of " << otra->construccion;
      }
    } else {
      // A surface with any other boundary condition must name no twin.
      EXPECT_EQ(s.otraCara, "") << s.nombre;
    }
    // Walls stand, floors face down, roofs up.
    const PUNTO3 n = VectorAreaIdf(s.puntos);
    // A wall's area vector must have no vertical part; a floor's must point down; every other type
    // must point up.
    if (s.tipo == "Wall") {
      EXPECT_NEAR(n.z, 0.0, 1e-9) << s.nombre;
    } else if (s.tipo == "Floor") {
      EXPECT_LT(n.z, 0.0) << s.nombre;
    } else {
      EXPECT_GT(n.z, 0.0) << s.nombre;
    }
  }
  for (const auto& [zona, caras] : zonas) {
    PUNTO3 suma;
    double total = 0;
    for (const SUPERFICIE_IDF* s : caras)
      suma = suma + VectorAreaIdf(s->puntos), total += Longitud(VectorAreaIdf(s->puntos));
    // A closed zone's area vectors cancel. With cierre 1e-6 and 60 m² of surface, the sum must
    // stay below 6e-5.
    EXPECT_LT(Longitud(suma), opciones.cierre * std::max(1.0, total)) << "zone " << zona << " is open";
    const double volumen = Volumen(caras);
    EXPECT_GT(volumen, 0) << "zone " << zona;
    // The volume is given before any comparison, so obtenidos is filled whether or not volumenes
    // is empty.
    if (obtenidos) (*obtenidos)[zona] = volumen;
    if (volumenes.empty()) continue;
    // A zone missing from volumenes is compared with −1, which cannot pass once its volume is
    // positive.
    const double v = volumenes.count(zona) ? volumenes.at(zona) : -1.0;
    EXPECT_NEAR(volumen, v, 1e-6 * std::max(1.0, v)) << "zone " << zona;
  }
  return sup;
}

void CompruebaConIdfcheck(const std::string& ruta, const char* version) {
  if (!fs::exists(PYTHON)) GTEST_SKIP() << PYTHON << " is missing";
  if (!fs::exists(IDFCHECK)) GTEST_SKIP() << IDFCHECK << " is missing";
  // 2>&1 merges the checker's errors into the output, so the failure messages below show them.
  const std::string orden = PYTHON + " '" + IDFCHECK + "' --version " + version + " '" + ruta + "' 2>&1";
  FILE* f = ::popen(orden.c_str(), "r");
  ASSERT_TRUE(f);
  std::string salida;
  char b[4096];
  size_t n;
  while ((n = std::fread(b, 1, sizeof b, f)) > 0) salida.append(b, n);
  const int estado = ::pclose(f);
  // pclose returns the checker's exit status; any nonzero status fails, with the whole output
  // shown.
  EXPECT_EQ(estado, 0) << salida;
  EXPECT_NE(salida.find(", 0 errors,"), std::string::npos) << salida;
}

// For each space, adds each outline's AreaPolilinea times a storey height. The sign is kept, so an
// outline with negative area lowers the total. For example, a 5×4 outline on a storey 3 m high
// gives 60.
std::map<std::string, double> VolumenesDibujados(const std::vector<PLANTA*>& plantas) {
  std::map<std::string, double> v;
  const std::map<const ESPACIO*, std::string> nombres = NombresZonasEplus(plantas);
  for (PLANTA* p : plantas)
    for (ESPACIO* e : p->espacios) {
      double total = 0;
      for (dxfLWPolyline* c : e->contornos) {
        std::vector<PUNTO3> q;
        PuntosDePolilinea(c, q);
        double altura = p->altura;
        for (PLANTA* otra : plantas)
          if (std::fabs(otra->cota - q[0].z) < 1e-3) altura = otra->altura;
        total += AreaPolilinea(c) * altura;
      }
      // at() throws when NombresZonasEplus gave the space no name.
      v[nombres.at(e)] = total;
    }
  return v;
}
