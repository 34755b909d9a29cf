// The review of a plan before its import: drawing mistakes said, naming plan and entity.
#include "revisa_plano.h"

#include "ayuda_modelos.h"
#include "contexto_ejecucion.h"
#include "comun/ficheros.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A polyline vertex. bulge is the DXF group 42 value of the edge that starts at this vertex: 0 for
// a straight edge, and it is written only when it is not 0.
struct VERTICE {
  double x, y, bulge = 0;
};

// Writes a closed LWPOLYLINE on layer LIDER as DXF group pairs: 5 is the handle, 90 the vertex
// count, 70 the flag 1 (closed), then 10/20 per vertex. Handles must differ between the entities
// of one plan.
std::string Contorno(const char* handle, const std::vector<VERTICE>& v) {
  std::ostringstream s;
  s << "  0\nLWPOLYLINE\n  5\n" << handle << "\n  8\nLIDER\n 90\n" << v.size() << "\n 70\n1\n";
  for (const VERTICE& p : v) {
    s << " 10\n" << p.x << "\n 20\n" << p.y << "\n";
    if (p.bulge != 0) s << " 42\n" << p.bulge << "\n";
  }
  return s.str();
}

// A LINE on layer V_LIDER from (x0, y0) to (x1, y1) at z 0. The cases use it to draw windows along
// an edge of the outline.
std::string Ventana(const char* handle, double x0, double y0, double x1, double y1) {
  std::ostringstream s;
  s << "  0\nLINE\n  5\n"
    << handle << "\n  8\nV_LIDER\n 10\n"
    << x0 << "\n 20\n"
    << y0 << "\n 30\n0\n 11\n"
    << x1 << "\n 21\n"
    << y1 << "\n 31\n0\n";
  return s.str();
}

// The template with the units header and the entities given, read as a plan.
std::unique_ptr<dxfModel> Plano(int unidades, const std::string& entidades) {
  // Starts from the empty template and overwrites its $INSUNITS value, which is the line after
  // that variable's " 70" group code.
  std::string texto = comun::Lee(PLANTILLA_VACIO);
  const size_t u = texto.find("$INSUNITS\n 70\n");
  EXPECT_NE(u, std::string::npos);
  // u + 14 is the first character after "$INSUNITS\n 70\n" (9 + 1 + 3 + 1 characters). The old
  // value up to its line end is replaced, so -1 is written as "-1".
  texto.replace(u + 14, texto.find('\n', u + 14) - (u + 14), std::to_string(unidades));
  // The entities go right after the "ENTITIES\n" line (9 characters), ahead of whatever the
  // template already holds in that section.
  const size_t e = texto.find("ENTITIES\n") + 9;
  texto.insert(e, entidades);
  // The file name carries the process id so that concurrent test processes do not read each
  // other's plan. The file is removed as soon as it is read.
  const fs::path ruta = fs::temp_directory_path() / ("revisa_plano_" + std::to_string(::getpid()) + ".dxf");
  std::ofstream(ruta, std::ios::binary) << texto;
  auto m = LeeDxf(ruta.string());
  fs::remove(ruta);
  return m;
}

TEST(RevisaPlano, ErroresDeDibujoDichos) {
  const std::vector<VERTICE> rect{{0, 0}, {10, 0}, {10, 5}, {0, 5}};
  const std::vector<VERTICE> rectMm{{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}};
  const std::vector<VERTICE> rectCm{{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
  // rect is 10 × 5 = 50 m2 in metres. rectMm and rectCm are the same room drawn in millimetres
  // (read as 50,000,000 m2) and in centimetres (500,000 m2). The expected scalings 0.001 and 0.01
  // bring both back to 50.00 m2.
  const struct {
    const char* caso;
    int unidades;
    std::string entidades;
    std::string aviso;  // "": nothing said
  } casos[] = {
      {"clean plan", 6, Contorno("F01", rect) + Ventana("F02", 0, 0, 2, 0) + Ventana("F03", 2, 0, 4, 0), ""},
      {"millimetres drawn in millimetres", 4, Contorno("F01", rectMm),
       "AVISO: EL PLANO p.dxf DECLARA MILIMETROS EN SU CABECERA ($INSUNITS 4) Y TOMADO EN METROS SUS "
       "ESPACIOS MIDEN "
       "HASTA 50000000.00 m2 (50.00 m2 EN METROS): REVISE LAS UNIDADES DEL DIBUJO\n"},
      {"millimetres header over metres", 4, Contorno("F01", rect), ""},
      {"metres header over millimetres", 6, Contorno("F01", rectMm), ""},
      // A header without a unit: rooms no building has are told with the scale that fits
      // its rooms, millimetres or centimetres.
      {"no units over millimetres", -1, Contorno("F01", rectMm),
       "AVISO: EL PLANO p.dxf NO DECLARA UNIDADES EN SU CABECERA ($INSUNITS) Y TOMADO EN METROS SUS "
       "ESPACIOS MIDEN HASTA 50000000.00 m2, QUE NO SON LOS DE UN EDIFICIO: SI ESTA DIBUJADO EN "
       "MILIMETROS, ESCALADO POR 0.001 MEDIRIAN HASTA 50.00 m2: REVISE LAS UNIDADES DEL DIBUJO\n"},
      {"unitless over centimetres", 0, Contorno("F01", rectCm),
       "($INSUNITS 0) Y TOMADO EN METROS SUS ESPACIOS MIDEN HASTA 500000.00 m2, QUE NO SON LOS DE UN "
       "EDIFICIO: SI ESTA DIBUJADO EN CENTIMETROS, ESCALADO POR 0.01 MEDIRIAN HASTA 50.00 m2"},
      {"no units over a 300 m square hall in metres", -1,
       Contorno("F01", {{0, 0}, {300, 0}, {300, 300}, {0, 300}}), ""},
      {"a half circle straightened", 6, Contorno("F01", {{0, 0, 1}, {10, 0}, {10, 5}, {0, 5}}),
       "AVISO: EL CONTORNO F01 DEL PLANO p.dxf TIENE ARCOS QUE SE TOMAN COMO RECTAS: SU AREA PASA DE 89.27 "
       "m2 A "
       "50.00 m2\n"},
      {"an arc into the room", 6, Contorno("F01", {{0, 0, -0.2}, {10, 0}, {10, 5}, {0, 5}}),
       "SU AREA PASA DE 43.28 m2 A 50.00 m2"},
      // Said where they are placed on their wall, with what became of them.
      {"windows over one another", 6,
       Contorno("F01", rect) + Ventana("F02", 0, 0, 3, 0) + Ventana("F03", 2, 0, 4, 0) +
           Ventana("F04", 4, 0, 2.5, 0) + Ventana("F05", 5, -1, 5, 1),
       ""},
      {"centimetres drawn in centimetres", 5, Contorno("F01", rectCm),
       "AVISO: EL PLANO p.dxf DECLARA CENTIMETROS EN SU CABECERA ($INSUNITS 5) Y TOMADO EN METROS SUS "
       "ESPACIOS MIDEN HASTA 500000.00 m2 (50.00 m2 EN METROS): REVISE LAS UNIDADES DEL DIBUJO\n"},
      {"centimetres header over metres", 5, Contorno("F01", rect), ""},
      {"centimetres header over a 1.5 m2 closet drawn in centimetres", 5,
       Contorno("F01", {{0, 0}, {150, 0}, {150, 100}, {0, 100}}), "(1.50 m2 EN METROS)"},
  };
  // Each case gets a fresh plan and EJECUCION. Stdout is captured because that is where
  // RevisaPlano prints its warnings, and the plan is named "p.dxf" as the warnings read.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto plano = Plano(c.unidades, c.entidades);
    ASSERT_TRUE(plano);
    EJECUCION ejecucion;
    testing::internal::CaptureStdout();
    RevisaPlano(ejecucion, plano.get(), "p.dxf");
    const std::string salida = testing::internal::GetCapturedStdout();
    // An expected warning that is empty or ends in a line end must be the whole output. Any other
    // is a fragment that must appear in it. For example, the half circle adds a half disc of
    // radius 5 (39.27 m2) to the 50 m2 rectangle, giving 89.27.
    if (c.aviso.empty() || c.aviso.back() == '\n') {
      EXPECT_EQ(salida, c.aviso);
    } else {
      EXPECT_NE(salida.find(c.aviso), std::string::npos) << salida;
    }
  }
}

}  // namespace
