// Plans as a newcomer draws them, run through Trazor as a program. Two tables:
//  - the drawing mistakes: each entity Trazor leaves out or changes is named on the
//    console and in the log (plan, layer, kind and handle, position, reason) and counted
//    in the summary, and the run still ends with 0;
//  - the plan conventions the user's guide (docs/guia.md) states, one row each, checked
//    on the building Trazor writes.
#include "ayuda.h"
#include "ejemplo_trazor.h"
#include "importa_planta.h"
#include "informe.h"

#include "XML2OBJ.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "comun/ficheros.h"
#include "os/texto.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using PUNTOS = std::vector<std::pair<double, double>>;

// Corners go counter-clockwise from (x0, y0) when x0 < x1 and y0 < y1: Rect(0, 0, 10, 8) gives
// (0,0), (10,0), (10,8), (0,8). Reversing the list draws the same room clockwise.
PUNTOS Rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Every number PLANO writes into the DXF text goes through this formatter, so coordinates are
// written the way the platform formats them.
std::string N(double v) { return plataforma::FormateaNumero(v); }

// A storey plan written as DXF text, entity after entity.
struct PLANO {
  // cabecera goes before the ENTITIES section and stays empty unless a case sets a HEADER section.
  // entidades builds up group code and value lines in drawing order.
  std::string cabecera, entidades;
  // Writes an LWPOLYLINE: handle (5), layer (8), vertex count (90), closed flag (70: 1 closed, 0
  // open), then one 10/20 pair per vertex. It returns *this so calls can be chained, as Casa does.
  PLANO& Pol(const std::string& h, const std::string& capa, const PUNTOS& p, bool cerrada = true,
             double arco = 0) {
    entidades += "0\nLWPOLYLINE\n5\n" + h + "\n8\n" + capa + "\n90\n" + std::to_string(p.size()) + "\n70\n" +
                 (cerrada ? "1" : "0") + "\n";
    for (size_t i = 0; i < p.size(); ++i) {
      entidades += "10\n" + N(p[i].first) + "\n20\n" + N(p[i].second) + "\n";
      // A nonzero arco becomes a bulge (group 42) after the first vertex only, so only the side
      // from vertex 0 to vertex 1 is curved.
      if (i == 0 && arco != 0) entidades += "42\n" + N(arco) + "\n";
    }
    return *this;
  }
  // Start point in 10/20/30 and end point in 11/21/31, with z always 0.
  PLANO& Lin(const std::string& h, const std::string& capa, double x0, double y0, double x1, double y1) {
    entidades += "0\nLINE\n5\n" + h + "\n8\n" + capa + "\n10\n" + N(x0) + "\n20\n" + N(y0) + "\n30\n0\n11\n" +
                 N(x1) + "\n21\n" + N(y1) + "\n31\n0\n";
    return *this;
  }
  // A TEXT or an MTEXT.
  PLANO& Txt(const std::string& h, const std::string& tipo, const std::string& texto, double x, double y,
             const std::string& capa = "TEXTO_LIDER") {
    // TEXT and MTEXT get the same groups: insertion point, height 0.3 (group 40) and contents
    // (group 1). No justification groups 72/73 are written, so each text stands at its first
    // point.
    entidades += "0\n" + tipo + "\n5\n" + h + "\n8\n" + capa + "\n10\n" + N(x) + "\n20\n" + N(y) +
                 "\n30\n0\n40\n0.3\n1\n" + texto + "\n";
    return *this;
  }
  // An old-style POLYLINE with its vertices.
  PLANO& Poly(const std::string& h, const std::string& capa, const PUNTOS& p) {
    // The POLYLINE header has 66=1 (vertices follow), closed flag 70=1 and its own point at the
    // origin. Each VERTEX repeats the layer but has no handle, and SEQEND ends the list. The
    // "polyline" case therefore expects the position (20, 0), the first vertex, not the header's
    // origin.
    entidades += "0\nPOLYLINE\n5\n" + h + "\n8\n" + capa + "\n66\n1\n10\n0\n20\n0\n30\n0\n70\n1\n";
    for (const auto& [x, y] : p)
      entidades += "0\nVERTEX\n8\n" + capa + "\n10\n" + N(x) + "\n20\n" + N(y) + "\n30\n0\n";
    entidades += "0\nSEQEND\n8\n" + capa + "\n";
    return *this;
  }
  // There is only one ENTITIES section, after the optional header, and no TABLES section, so each
  // layer exists only as the name in group 8.
  std::string Texto() const {
    return cabecera + "0\nSECTION\n2\nENTITIES\n" + entidades + "0\nENDSEC\n0\nEOF\n";
  }
};

// Two rooms side by side with their names, a window on the first one's south wall.
PLANO Casa() {
  // Every drawing-mistake case starts from this plan: SALON (10 x 8 at the origin) and COCINA (x
  // 10 to 16) share the wall at x = 10, window B0 runs 2 m along SALON's south wall y = 0, and
  // each name sits inside its room.
  PLANO p;
  p.Pol("A1", "LIDER", Rect(0, 0, 10, 8))
      .Pol("A2", "LIDER", Rect(10, 0, 16, 8))
      .Lin("B0", "V_LIDER", 2, 0, 4, 0)
      .Txt("C1", "MTEXT", "SALON", 5, 4)
      .Txt("C2", "MTEXT", "COCINA", 13, 4);
  return p;
}

// codigo stays -1 when the folder cannot be prepared. salida holds the console and registro the
// log file's text.
struct EJECUCION_TRAZOR {
  int codigo = -1;
  std::string salida, registro;
  fs::path carpeta;
};

// Trazor run on the plans (one per storey, 3 m apart from `cota`) as Vorlant runs it.
EJECUCION_TRAZOR Ejecuta(const std::string& nombre, const std::vector<PLANO>& planos, double cota = 0) {
  // The folder name carries the case name and the process id, so test processes running at the
  // same time get separate folders. remove_all clears anything an earlier run left behind.
  EJECUCION_TRAZOR r;
  r.carpeta = fs::temp_directory_path() / ("planos_usuario_" + nombre + "_" + std::to_string(::getpid()));
  fs::remove_all(r.carpeta);
  // On failure this returns codigo -1 with empty output. Every test reads that pair as "not built"
  // and skips.
  if (!PreparaCarpetaTrazor(r.carpeta)) return r;
  std::string control;
  // Each plan is written as plantaN.dxf and listed as a PLANTA entry "file,level". Levels go cota,
  // cota + 3, and so on: cota -3 with two plans gives -3 and 0.
  for (size_t i = 0; i < planos.size(); ++i) {
    const std::string plano = "planta" + std::to_string(i) + ".dxf";
    comun::Escribe(r.carpeta / plano, planos[i].Texto());
    control += "PLANTA\n" + plano + "," + N(cota + 3.0 * static_cast<double>(i)) + "\n";
  }
  // The top storey is 3 m high, and the default window is 1.2 m high on a 0.9 m sill, which puts a
  // plain window's top at 2.1. casa.dxf is the results DXF, casa.xml is the project the convention
  // rows read, and the log is read back from PROCESS_FILE.txt.
  control +=
      "ALTURA_ULTIMA_PLANTA,3\nALTURA_HUECOS,1.2\nELEVACION_HUECOS,0.9\nOUT_FILE,casa.dxf\n"
      "ESCRIBE_VORLANT,casa.xml\nGEOMETRIA_EPLUS\nPRINT_PROCESS_FILE\n";
  comun::Escribe(r.carpeta / "CAD_TREL.txt", control);
  // The exit code and the captured console come back from the run. The log is read afterwards
  // whatever the exit code.
  r.codigo = EjecutaTrazorEn(r.carpeta, &r.salida);
  r.registro = comun::Lee(r.carpeta / "PROCESS_FILE.txt");
  return r;
}

// One drawing mistake. dibuja adds it to Casa's plan. tipo and cuenta are the summary kind and
// count it must produce. donde is matched right after the plan prefix, and motivo must appear on
// that same line.
struct ERROR_DIBUJO {
  const char* nombre;
  std::function<void(PLANO&)> dibuja;
  INCIDENCIA tipo;
  int cuenta;
  std::string donde;   // after "AVISO: PLANO "planta0.dxf", "; "" for the plan checker's own lines
  std::string motivo;  // a part of the reason
};

// Stamps exploded into their lines, in any order: the text that names names the room, a
// code drawn apart is its code; a room whose only texts name nothing (an area, a finish, a
// text with no visible character) is told and keeps its default name, never "".
TEST(PlanosDeUsuario, TheTextThatNamesNamesTheRoom) {
  // Room A1 gets four texts, and only "DORMITORIO 1" names it while "0.01" becomes its code. A2
  // gets an area text and the MTEXT "BOX 1", its name. A3 gets an MTEXT holding only formatting
  // and paragraph breaks plus the single-byte TEXT C8, so it keeps the default P1_E3 (storey 1,
  // room 3).
  PLANO p;
  p.Pol("A1", "LIDER", Rect(0, 0, 10, 8))
      .Pol("A2", "LIDER", Rect(10, 0, 16, 8))
      .Pol("A3", "LIDER", Rect(16, 0, 20, 8))
      .Lin("B0", "V_LIDER", 2, 0, 4, 0)
      .Txt("C1", "TEXT", "Suelo: tarima flotante", 5, 6)
      .Txt("C2", "TEXT", "h=2,60", 5, 5)
      .Txt("C3", "TEXT", "0.01", 5, 4.5)
      .Txt("C4", "TEXT", "DORMITORIO 1", 5, 4)
      .Txt("C5", "TEXT", "12,00 m\xB2", 13, 5)
      .Txt("C6", "MTEXT", "BOX 1", 13, 4)
      .Txt("C7", "MTEXT", "{\\fArial|b0|i0;\\H0.2x;}\\P\\P", 18, 4)
      .Txt("C8", "TEXT", "\xA0", 18, 3);
  const EJECUCION_TRAZOR r = Ejecuta("sello_explotado", {p});
  if (r.codigo == -1 && r.salida.empty()) GTEST_SKIP() << "Trazor is not built";
  EXPECT_EQ(r.codigo, 0) << r.salida;
  const std::string proyecto = comun::Lee(r.carpeta / "casa.xml");
  // The project XML is searched as plain text for these attributes.
  for (const char* local : {"name=\"DORMITORIO 1\"", "codigo=\"0.01\"", "name=\"BOX 1\"", "name=\"P1_E3\""})
    EXPECT_NE(proyecto.find(local), std::string::npos) << local << "\n" << proyecto;
  // No room may end up with an empty name.
  EXPECT_EQ(proyecto.find("name=\"\""), std::string::npos) << proyecto;
  // The console names the one unnamed room, and the summary counts it under its kind.
  EXPECT_NE(r.salida.find("1 ESPACIO SIN NOMBRE"), std::string::npos) << r.salida;
  EXPECT_NE(r.salida.find("ESPACIOS SIN NOMBRE (P<PLANTA>_E<ESPACIO>): 1\n"), std::string::npos) << r.salida;
  fs::remove_all(r.carpeta);
}

TEST(PlanosDeUsuario, EveryEntityLeftOutOrChangedIsNamedAndCounted) {
  // Worked numbers: "solape" puts a 4 x 4 square inside SALON, so 16 m2 overlaps; "ventana_corta"
  // is 5 mm long, under 1 cm; "ventana_interior" lies on the shared wall x = 10;
  // "ventanas_superpuestas" joins 2–4 and 3–5 into 2–5, 3.000 m; "ventana_recortada" runs to 16.06
  // past COCINA's corner at 16, so 2.060 m is cut to 2.000 m.
  const ERROR_DIBUJO casos[] = {
      {"solape", [](PLANO& p) { p.Pol("A3", "LIDER", Rect(2, 2, 6, 6)); }, INCIDENCIA::CONTORNO_SOLAPADO, 1,
       "CAPA \"LIDER\", LWPOLYLINE A3 EN (2.000, 2.000) [",
       "SE SOLAPA 16.00 m2 (MAS DE 2 m2) CON EL CONTORNO "
       "ANTERIOR (PLANO \"planta0.dxf\", CAPA \"LIDER\", LWPOLYLINE A1"},
      {"ventana_dentro", [](PLANO& p) { p.Lin("B1", "V_LIDER", 3, 4, 5, 4); },
       INCIDENCIA::VENTANA_FUERA_DE_MURO, 1, "CAPA \"V_LIDER\", LINE B1 EN (3.000, 4.000) [",
       "PASA A LA CAPA ERROR_V_LIDER Y NO CREA HUECO"},
      {"ventana_interior", [](PLANO& p) { p.Lin("B2", "V_LIDER", 10, 2, 10, 4); },
       INCIDENCIA::VENTANA_EN_MURO_INTERIOR, 1, "CAPA \"V_LIDER\", LINE B2 EN (10.000, ",
       "LA VENTANA ESTA EN EL MURO INTERIOR ENTRE \"SALON\" Y \"COCINA\""},
      {"ventana_corta", [](PLANO& p) { p.Lin("B3", "V_LIDER", 6, 0, 6.005, 0); },
       INCIDENCIA::VENTANA_NO_USADA, 1, "CAPA \"V_LIDER\", LINE B3 EN (6.000, 0.000)",
       "LINEA DE VENTANA DE MENOS DE 1 cm: NO SE USA"},
      {"texto_fuera", [](PLANO& p) { p.Txt("C3", "TEXT", "PASILLO", 40, 40); },
       INCIDENCIA::TEXTO_FUERA_DE_ESPACIO, 1, "CAPA \"TEXTO_LIDER\", TEXT C3 EN (40.000, 40.000)",
       "EL TEXTO \"PASILLO\" NO ESTA DENTRO DE NINGUN ESPACIO"},
      {"texto_repetido", [](PLANO& p) { p.Txt("C4", "MTEXT", "OFFICE", 14, 4); }, INCIDENCIA::TEXTO_REPETIDO,
       1, "CAPA \"TEXTO_LIDER\", MTEXT C4 EN (14.000, 4.000)",
       "ESTA EN EL ESPACIO \"COCINA\", QUE YA NOMBRA OTRO"},
      {"abierta",
       [](PLANO& p) {
         // The open side from (20, 5.5) back to (20, 0) is the 5.500 m side that closes the
         // outline.
         p.Pol("A4", "LIDER", {{20, 0}, {26, 0}, {26, 5}, {20, 5.5}}, false);
       },
       INCIDENCIA::CONTORNO_ABIERTO, 1, "CAPA \"LIDER\", LWPOLYLINE A4 EN (20.000, 0.000): ",
       "POLILINEA ABIERTA: SE CIERRA CON UN LADO DE 5.500 m"},
      {"lineas_en_lider",
       [](PLANO& p) { p.Lin("D1", "LIDER", 20, 0, 26, 0).Lin("D2", "LIDER", 26, 0, 26, 5); },
       INCIDENCIA::ENTIDAD_NO_LEIDA, 2, "CAPA \"LIDER\": 2 LINE NO SE LEEN (D1 EN (20.000, 0.000), D2 EN ",
       "EN ESTA CAPA SOLO SE LEEN LWPOLYLINE (LOS ESPACIOS SE DIBUJAN COMO POLILINEAS CERRADAS)"},
      {"polyline", [](PLANO& p) { p.Poly("D3", "LIDER", Rect(20, 0, 26, 5)); }, INCIDENCIA::ENTIDAD_NO_LEIDA,
       1, "CAPA \"LIDER\", POLYLINE D3 EN (20.000, 0.000)",
       "POLYLINE NO SE LEE: EN ESTA CAPA SOLO SE LEEN LWPOLYLINE (DIBUJE"},
      {"texto_en_lider", [](PLANO& p) { p.Txt("D4", "TEXT", "BANO", 22, 2, "LIDER"); },
       INCIDENCIA::ENTIDAD_NO_LEIDA, 1, "CAPA \"LIDER\", TEXT D4 EN (22.000, 2.000)",
       "TEXT NO SE LEE: EN ESTA CAPA SOLO SE LEEN LWPOLYLINE"},
      {"bloque",
       [](PLANO& p) { p.entidades += "0\nINSERT\n5\nD5\n8\nLIDER\n2\nSALAS\n10\n20\n20\n0\n30\n0\n"; },
       INCIDENCIA::ENTIDAD_NO_LEIDA, 1, "CAPA \"LIDER\", INSERT D5 EN (20.000, 0.000)",
       "INSERT NO SE LEE: EN ESTA CAPA SOLO SE LEEN LWPOLYLINE (LOS BLOQUES NO SE DESCOMPONEN: EXPLOTELOS)"},
      {"ventana_polilinea", [](PLANO& p) { p.Pol("E1", "V_LIDER", Rect(30, 0, 31, 1)); },
       INCIDENCIA::CONTORNO_EN_OTRA_CAPA, 1, "CAPA \"V_LIDER\", LWPOLYLINE E1 EN (30.000, 0.000)",
       "AUNQUE LA CAPA SEA V_LIDER: SE TOMA COMO ESPACIO"},
      {"sin_superficie",
       [](PLANO& p) {
         // The three points are collinear, so the outline encloses zero area.
         p.Pol("A5", "LIDER", {{20, 0}, {25, 0}, {30, 0}});
       },
       INCIDENCIA::CONTORNO_SIN_SUPERFICIE, 1, "CAPA \"LIDER\", LWPOLYLINE A5 EN (20.000, 0.000) [",
       "NO ENCIERRA SUPERFICIE: PASA A LA CAPA ERROR_LIDER"},
      {"vuelve_sobre_un_lado",
       [](PLANO& p) {
         // The outline comes back down to y = 0 at x = 25, onto its own first side, so it touches
         // itself.
         p.Pol("F1", "LIDER", {{20, 0}, {30, 0}, {30, 5}, {25, 5}, {25, 0}, {20, 5}});
       },
       INCIDENCIA::CONTORNO_RECHAZADO, 1, "CAPA \"LIDER\", LWPOLYLINE F1 EN (20.000, 0.000) [",
       "EL CONTORNO SE TOCA A SI MISMO"},
      // A spike of 3 cm back along its edge: the room is built without it, and said so.
      {"punta_de_3_cm",
       [](PLANO& p) {
         // The path goes down to (20, 1) and back up 3 cm to (20, 1.03). Dropping (20, 1) leaves 5
         // vertices. The 10 x 6 rectangle minus the corner triangle with legs 2 and 1.03 gives 60
         // - 1.03 = 58.97 m2 both before and after, because the spike has no area.
         p.Pol("F6", "LIDER", {{20, 6}, {20, 1}, {20, 1.03}, {22, 0}, {30, 0}, {30, 6}});
       },
       INCIDENCIA::CONTORNO_REPARADO, 1, "CAPA \"LIDER\", LWPOLYLINE F6 EN (20.000, 6.000) [",
       "SE QUITAN ESOS VERTICES (DE 6 QUEDAN 5) Y SU AREA PASA DE 58.97 m2 A 58.97 m2"},
      // The plan checker's own lines.
      // A bow tie whose halves cancel: one reason, its crossing, wherever it is said.
      {"lazo_simetrico",
       [](PLANO& p) {
         // By the shoelace formula the edge terms 100, -150, 150 and -100 add up to 0, so the two
         // triangles cancel. The expected reason is still the crossing, not an empty outline.
         p.Pol("F5", "LIDER", {{20, 0}, {30, 5}, {30, 0}, {20, 5}});
       },
       INCIDENCIA::CONTORNO_RECHAZADO, 1, "CAPA \"LIDER\", LWPOLYLINE F5 EN (20.000, 0.000) [",
       "EL CONTORNO SE CORTA A SI MISMO: PASA A LA CAPA ERROR_LIDER"},
      {"arcos", [](PLANO& p) { p.Pol("F2", "LIDER", Rect(20, 0, 26, 5), true, 0.5); },
       INCIDENCIA::CONTORNO_CON_ARCOS, 1, "", "AVISO: EL CONTORNO F2 DEL PLANO planta0.dxf TIENE ARCOS"},
      {"ventanas_superpuestas", [](PLANO& p) { p.Lin("F3", "V_LIDER", 3, 0, 5, 0); },
       INCIDENCIA::VENTANAS_SUPERPUESTAS, 1, "CAPA \"V_LIDER\", LINE F3 EN (3.000, 0.000) [",
       "EN EL MURO DEL ESPACIO \"SALON\": LAS DOS FORMAN UNA SOLA VENTANA DE 3.000 m"},
      {"ventana_recortada", [](PLANO& p) { p.Lin("F5", "V_LIDER", 14, 0, 16.06, 0); },
       INCIDENCIA::VENTANA_RECORTADA, 1, "CAPA \"V_LIDER\", LINE F5 EN (14.000, 0.000) [",
       "SE SALE 0.060 m DE LOS MUROS QUE LA LLEVAN: SE RECORTA DE 2.060 m A 2.000 m"},
      {"milimetros",
       [](PLANO& p) {
         // $INSUNITS 4 declares millimetres. The room is drawn in those units, 6000 x 5000.
         p.cabecera = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n";
         p.Pol("F4", "LIDER", Rect(20000, 0, 26000, 5000));
       },
       INCIDENCIA::PLANO_EN_MILIMETROS, 1, "", "DECLARA MILIMETROS EN SU CABECERA ($INSUNITS 4)"},
      {"centimetros",
       [](PLANO& p) {
         // $INSUNITS 5 declares centimetres. It is told under the same kind as millimetres, with
         // its own reason.
         p.cabecera = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n5\n0\nENDSEC\n";
         p.Pol("F8", "LIDER", Rect(2000, 0, 2600, 500));
       },
       INCIDENCIA::PLANO_EN_MILIMETROS, 1, "", "DECLARA CENTIMETROS EN SU CABECERA ($INSUNITS 5)"},
  };
  // Each case gets a fresh copy of Casa plus its own mistake and a folder named after it.
  for (const ERROR_DIBUJO& c : casos) {
    SCOPED_TRACE(c.nombre);
    PLANO plano = Casa();
    c.dibuja(plano);
    const EJECUCION_TRAZOR r = Ejecuta(c.nombre, {plano});
    if (r.codigo == -1 && r.salida.empty()) GTEST_SKIP() << "Trazor is not built";
    EXPECT_EQ(r.codigo, 0) << r.salida;
    // With donde set, the line starts with the plan prefix. With donde empty, the reason itself is
    // searched, for the checker's own lines.
    const std::string linea = c.donde.empty() ? c.motivo : "AVISO: PLANO \"planta0.dxf\", " + c.donde;
    // The console and the log must both carry the line and the same summary.
    for (const std::string* texto : {&r.salida, &r.registro}) {
      const size_t i = texto->find(linea);
      ASSERT_NE(i, std::string::npos) << *texto;
      // This is the text from the match to the end of its line: a reason printed on a later line
      // does not count.
      const std::string suya = texto->substr(i, texto->find('\n', i) - i);
      EXPECT_NE(suya.find(c.motivo), std::string::npos) << suya;
      // Nothing else was left out (but the name of a room the case draws without one), and
      // this is counted under its kind.
      const std::string cuentaSinNombre =
          "\n  " + std::string(NombreIncidencia(INCIDENCIA::ESPACIO_SIN_NOMBRE)) + ": ";
      // The count of unnamed rooms is read from its summary line. It is added to the expected
      // total because a case may draw a room with no name: with cuenta 1 and one unnamed room, the
      // total must read 2.
      const size_t s = texto->find(cuentaSinNombre);
      // This is zero when the case is itself about unnamed rooms, so those are not counted twice,
      // or when no such line exists.
      const int sinNombre = c.tipo == INCIDENCIA::ESPACIO_SIN_NOMBRE || s == std::string::npos
                                ? 0
                                : std::atoi(texto->c_str() + s + cuentaSinNombre.size());
      // The summary's total must equal this exact number followed by a newline, so a larger count
      // fails.
      EXPECT_NE(texto->find("ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: " +
                            std::to_string(c.cuenta + sinNombre) + "\n"),
                std::string::npos)
          << *texto;
      // The kind's own line, indented two spaces, must hold exactly cuenta.
      EXPECT_NE(texto->find("\n  " + std::string(NombreIncidencia(c.tipo)) + ": " + std::to_string(c.cuenta) +
                            "\n"),
                std::string::npos)
          << *texto;
    }
    // This is reached only when no ASSERT above failed, so a failing case keeps its folder.
    fs::remove_all(r.carpeta);
  }
}

// A plan drawn by the rules names nothing and says so.
TEST(PlanosDeUsuario, ACleanPlanLeavesNothingOut) {
  const EJECUCION_TRAZOR r = Ejecuta("limpio", {Casa()});
  if (r.codigo == -1 && r.salida.empty()) GTEST_SKIP() << "Trazor is not built";
  EXPECT_EQ(r.codigo, 0);
  // A plan drawn by the rules produces no plan warning line at all.
  EXPECT_EQ(r.salida.find("AVISO: PLANO"), std::string::npos) << r.salida;
  // With nothing left out, the summary says NINGUNA instead of a number.
  EXPECT_NE(r.salida.find("ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: NINGUNA\n"), std::string::npos);
  EXPECT_NE(r.registro.find("ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: NINGUNA\n"),
            std::string::npos);
  fs::remove_all(r.carpeta);
}

// Trazor's console is written in blocks and the DXF library's warnings go to the error
// stream: through the one pipe Vorlant reads, each still stands where it was said, and the
// run's last line is there.
TEST(PlanosDeUsuario, TheConsoleAndTheErrorStreamKeepTheirOrder) {
  PLANO roto = Casa();
  // Group 71 holds "abc" where a number is read. That makes the DXF library print its warning and
  // the read of planta1.dxf fail.
  roto.entidades += "0\nLINE\n5\nB9\n71\nabc\n8\nV_LIDER\n";
  // planta0 is clean and planta1 is broken, so both start lines come before the library's warning.
  const EJECUCION_TRAZOR r = Ejecuta("orden", {Casa(), roto});
  if (r.codigo == -1 && r.salida.empty()) GTEST_SKIP() << "Trazor is not built";
  // Exit code 2 is the failed run, as the usage text lists it.
  EXPECT_EQ(r.codigo, 2);
  const std::vector<std::string> enOrden = {"INICIO PROCESO ARCHIVO (1 de 2): planta0.dxf\n",
                                            "INICIO PROCESO ARCHIVO (2 de 2): planta1.dxf\n",
                                            "Unable to read record data for groupcode: 71\n",
                                            "Error en la lectura del archivo:planta1.dxf. Error linea: "};
  // Each search starts after the previous match, so the lines must appear in this order.
  size_t desde = 0;
  for (const std::string& linea : enOrden) {
    const size_t en = r.salida.find(linea, desde);
    ASSERT_NE(en, std::string::npos) << "\"" << linea << "\" missing or out of order in:\n" << r.salida;
    desde = en + linea.size();
  }
  // The output must end in two newlines, which shows the last line was flushed through the pipe.
  EXPECT_EQ(r.salida.substr(r.salida.size() - 2), "\n\n") << "the run's last line is lost";
  fs::remove_all(r.carpeta);
}

// The %% codes: %%u underline toggles are dropped, %%c becomes the single byte shown, %%% gives
// one %, and a bare "%%" stays as written.
TEST(PlanosDeUsuario, SingleLineTextCodes) {
  const std::pair<const char*, const char*> casos[] = {
      {"SALON", "SALON"},
      {"%%uSALON%%u", "SALON"},
      {"DORM. %%c2",
       "DORM. \xD8"
       "2"},
      {"50%%% VIDRIO", "50% VIDRIO"},
      {"%%", "%%"},
  };
  for (const auto& [texto, nombre] : casos) EXPECT_EQ(NombreDeTextoSimple(texto), nombre) << texto;
}

// The project Trazor wrote, read as Vorlant reads it.
struct EDIFICIO_LEIDO {
  // locales holds just the names, sorted, so expectations list them alphabetically. huecos and
  // plantas hold the objects as objetos_de_tipo returns them.
  XML_PROYECTO proyecto;
  std::vector<std::string> locales;
  std::vector<XML_BASE*> huecos, plantas;
};

bool Lee(const fs::path& ruta, EDIFICIO_LEIDO& e) {
  // If the XML cannot be read, e stays empty and the row's ASSERT stops it.
  if (!XML2OBJ(ruta.string(), &e.proyecto, true).leer()) return false;
  std::vector<XML_BASE*> locales;
  e.proyecto.objetos_de_tipo("LOCAL", locales);
  for (XML_BASE* l : locales) e.locales.push_back(l->name);
  // Sorting makes the comparisons independent of the order rooms are written: SALON, COCINA and
  // BANO compare as BANO, COCINA, SALON.
  std::sort(e.locales.begin(), e.locales.end());
  e.proyecto.objetos_de_tipo("HUECO", e.huecos);
  e.proyecto.objetos_de_tipo("PLANTA", e.plantas);
  return true;
}

// The sill and the top of the building's only window above its storey's floor.
std::pair<double, double> AlturasVentana(const EDIFICIO_LEIDO& e) {
  // {-1, -1} reports anything other than exactly one window, so the NEAR checks fail.
  if (e.huecos.size() != 1) return {-1, -1};
  auto* h = dynamic_cast<XML_HUECO*>(e.huecos[0]);
  // The lowest z is the sill and the highest is the top. Every row checked this way has its storey
  // at level 0, so absolute z is height above the floor.
  double z0 = 1e9, z1 = -1e9;
  for (const auto& v : h->poligono->vertices) z0 = std::min(z0, v->z), z1 = std::max(z1, v->z);
  return {z0, z1};
}

// que doubles as the trace label. comprueba gets the read project and the run's console.
struct CONVENCION {
  const char* que;  // as the guide says it
  std::vector<PLANO> planos;
  std::function<void(const EDIFICIO_LEIDO&, const EJECUCION_TRAZOR&)> comprueba;
  double primeraCota = 0;  // the lowest plan's level; the others 3 m apart
};

// Every convention of the plans the user's guide states, one row each.
TEST(PlanosDeUsuario, TheGuidesConventions) {
  // Each row copies uno through PLANO(uno), so chaining onto the copy leaves uno as one 10 x 8
  // room.
  const PLANO uno = PLANO().Pol("A1", "LIDER", Rect(0, 0, 10, 8));
  const CONVENCION casos[] = {
      {"a room is a closed LWPOLYLINE on a layer whose name holds LIDER, drawn either way",
       {PLANO()
            .Pol("A1", "LIDER_PB", Rect(0, 0, 10, 8))
            .Pol("A2", "Mis LIDER", {{16, 0}, {16, 8}, {10, 8}, {10, 0}})},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR&) { EXPECT_EQ(e.locales.size(), 2u); }},
      {"the room's name is an MTEXT or a TEXT on TEXTO_LIDER inside it; a font change is dropped",
       {PLANO(uno)
            .Pol("A2", "LIDER", Rect(10, 0, 16, 8))
            .Pol("A3", "LIDER", Rect(16, 0, 20, 8))
            .Txt("C1", "TEXT", "SALON", 5, 4)
            .Txt("C2", "MTEXT", "{\\fArial|b0|i0|c0|p34;COCINA}", 13, 4)
            .Txt("C3", "MTEXT", "BANO", 18, 4, "TEXTO_LIDER_PB")},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR&) {
         // The font-change braces are stripped to leave COCINA, and TEXTO_LIDER_PB still counts as
         // a name layer.
         EXPECT_EQ(e.locales, (std::vector<std::string>{"BANO", "COCINA", "SALON"}));
       }},
      {"a room without a name is P<storey>_E<room>",
       {uno, uno},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR&) {
         // One unnamed room on each storey gives P1_E1 and P2_E1.
         EXPECT_EQ(e.locales, (std::vector<std::string>{"P1_E1", "P2_E1"}));
       }},
      {"rooms of one name are numbered [[1]], [[2]] in drawing order",
       {PLANO(uno)
            .Pol("A2", "LIDER", Rect(10, 0, 16, 8))
            .Txt("C1", "TEXT", "AULA", 5, 4)
            .Txt("C2", "TEXT", "AULA", 13, 4)},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR&) {
         // The rooms are numbered in the order A1 then A2 were drawn.
         EXPECT_EQ(e.locales, (std::vector<std::string>{"AULA[[1]]", "AULA[[2]]"}));
       }},
      {"a window is a LINE on V_LIDER over a wall, with the control file's height and sill",
       {PLANO(uno).Lin("B1", "V_LIDER", 2, 0, 4, 0)},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR&) {
         // With no size in the layer, the control file applies: sill 0.9, top 0.9 + 1.2 = 2.1.
         const auto [z0, z1] = AlturasVentana(e);
         EXPECT_NEAR(z0, 0.9, 1e-6);
         EXPECT_NEAR(z1, 2.1, 1e-6);
       }},
      {"V_LIDER[1.5][0.4] gives the window's height and sill",
       {PLANO(uno).Lin("B1", "V_LIDER[1.5][0.4]", 2, 0, 4, 0)},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR&) {
         // The first bracket is the height and the second the sill: top 0.4 + 1.5 = 1.9.
         const auto [z0, z1] = AlturasVentana(e);
         EXPECT_NEAR(z0, 0.4, 1e-6);
         EXPECT_NEAR(z1, 1.9, 1e-6);
       }},
      {"V_LIDER[1.5] gives the height only",
       {PLANO(uno).Lin("B1", "V_LIDER[1.5]", 2, 0, 4, 0)},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR&) {
         // Only the height is given, so the sill stays 0.9: top 0.9 + 1.5 = 2.4.
         const auto [z0, z1] = AlturasVentana(e);
         EXPECT_NEAR(z0, 0.9, 1e-6);
         EXPECT_NEAR(z1, 2.4, 1e-6);
       }},
      {"a window line up to 0.1 m off its wall is moved onto it",
       {PLANO(uno).Lin("B1", "V_LIDER", 2, 0.05, 4, 0.05)},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR& r) {
         // The line lies 5 cm off the wall y = 0, within 0.1 m, so it still makes a window and
         // nothing is moved to ERROR_V_LIDER.
         EXPECT_EQ(e.huecos.size(), 1u);
         EXPECT_EQ(r.salida.find("ERROR_V_LIDER"), std::string::npos);
       }},
      {"units are metres: each storey is as high as the next storey's level above it; the top one "
       "takes the control file's height",
       {uno, uno},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR&) {
         // The storeys at levels 0 and 3 give the lower one a height of 3 - 0. The top one takes
         // ALTURA_ULTIMA_PLANTA, 3.
         ASSERT_EQ(e.plantas.size(), 2u);
         auto* baja = dynamic_cast<XML_PLANTA*>(e.plantas[0]);
         auto* alta = dynamic_cast<XML_PLANTA*>(e.plantas[1]);
         EXPECT_NEAR(baja->cota, 0.0, 1e-9);
         EXPECT_NEAR(alta->cota, 3.0, 1e-9);
         EXPECT_NEAR(baja->altura, 3.0, 1e-9);
         EXPECT_NEAR(alta->altura, 3.0, 1e-9);
       }},
      {"a basement's level is negative",
       {uno, uno},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR&) {
         ASSERT_EQ(e.plantas.size(), 2u);
         // primeraCota -3 puts the two plans at -3 and 0.
         EXPECT_NEAR(dynamic_cast<XML_PLANTA*>(e.plantas[0])->cota, -3.0, 1e-9);
         EXPECT_NEAR(dynamic_cast<XML_PLANTA*>(e.plantas[1])->cota, 0.0, 1e-9);
       },
       -3.0},
      {"a storey whose top is at or below level 0 has its exterior walls against the ground, but one "
       "holding a window (told)",
       {PLANO(uno).Lin("B1", "V_LIDER", 2, 0, 4, 0), uno},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR& r) {
         // Walls are keyed by subtype, plus " bajo" when the first vertex lies below z = -1, that
         // is, in the storey from -3 to 0. rfind(..., 0) == 0 tests for the "Muro_" prefix. Of the
         // basement's four walls, three are against the ground and the south one holding B1 stays
         // exterior; the upper storey's four walls are all exterior.
         std::map<std::string, int> muros;
         std::vector<XML_BASE*> cerramientos;
         e.proyecto.objetos_de_tipo("CERRAMIENTO", cerramientos);
         for (XML_BASE* b : cerramientos)
           if (auto* c = dynamic_cast<XML_CERRAMIENTO*>(b); c->subtipo.rfind("Muro_", 0) == 0)
             ++muros[c->subtipo + (c->poligono->vertices[0]->z < -1 ? " bajo" : "")];
         EXPECT_EQ(muros, (std::map<std::string, int>{
                              {"Muro_Terreno bajo", 3}, {"Muro_Exterior bajo", 1}, {"Muro_Exterior", 4}}));
         EXPECT_NE(r.salida.find("BAJO EL TERRENO (DE -3.000 m A 0.000 m): EL MURO SE ESCRIBE COMO EXTERIOR"),
                   std::string::npos)
             << r.salida;
       },
       -3.0},
      {"rooms of one name one over the other are one double-height space (told): name each storey's "
       "rooms apart",
       {PLANO(uno).Txt("C1", "TEXT", "SALON", 5, 4), PLANO(uno).Txt("C1", "TEXT", "SALON", 5, 4)},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR& r) {
         // Two "SALON" rooms on different storeys are numbered apart, and the console tells that
         // they form one double-height space.
         EXPECT_EQ(e.locales, (std::vector<std::string>{"SALON[[1]]", "SALON[[2]]"}));
         EXPECT_NE(r.salida.find("LOS ESPACIOS \"SALON\" DE LA PLANTA 1 (COTA 0.000) Y DE LA PLANTA 2 (COTA "
                                 "3.000) SE TOMAN COMO UN SOLO ESPACIO DE DOBLE ALTURA"),
                   std::string::npos)
             << r.salida;
       }},
      {"structure drawn on a storey whose top is level 0 gets no seismic element (told)",
       {PLANO(uno).Pol("P1", "SISMO_PILARES", Rect(0, 0, 0.3, 0.3)), uno},
       [](const EDIFICIO_LEIDO&, const EJECUCION_TRAZOR& r) {
         // The pillar is drawn on the storey from -3 to 0, which has no seismic storey.
         EXPECT_NE(r.salida.find("PILAR SIN PLANTA SISMICA: SU PLANTA (COTA -3.000) ACABA EN LA COTA 0.000"),
                   std::string::npos)
             << r.salida;
         // By its plan and its own handle there, as every entity left out.
         EXPECT_NE(r.salida.find("\", CAPA \"SISMO_PILARES\", LWPOLYLINE P1 EN (0.000, 0.000) ["),
                   std::string::npos)
             << r.salida;
       },
       -3.0},
      {"coordinates are taken to the millimetre, rounded down",
       {PLANO().Pol("A1", "LIDER", Rect(0.0004, 0, 10.0009, 8))},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR&) {
         // The x extents 0.0004 and 10.0009 rounded down to the millimetre give exactly 0 and 10,
         // so exact equality holds.
         std::vector<XML_BASE*> locales;
         e.proyecto.objetos_de_tipo("LOCAL", locales);
         ASSERT_EQ(locales.size(), 1u);
         std::vector<double> x;
         for (const auto& v : dynamic_cast<XML_LOCAL*>(locales[0])->poligono->vertices) x.push_back(v->x);
         EXPECT_EQ(*std::min_element(x.begin(), x.end()), 0.0);
         EXPECT_EQ(*std::max_element(x.begin(), x.end()), 10.0);
       }},
      {"shading surfaces are LWPOLYLINEs on SOMBRAS",
       {PLANO(uno).Pol("S1", "SOMBRAS", Rect(0, -2, 10, 0))},
       [](const EDIFICIO_LEIDO& e, const EJECUCION_TRAZOR&) {
         // The polyline on SOMBRAS becomes exactly one SOMBRA object.
         std::vector<XML_BASE*> sombras;
         e.proyecto.objetos_de_tipo("SOMBRA", sombras);
         EXPECT_EQ(sombras.size(), 1u);
       }},
      {"seismic layers: pillars LWPOLYLINE on SISMO_PILARES, load-bearing walls and beams LINE on "
       "SISMO_MUROSCARGA and SISMO_VIGAS; all go into the results DXF",
       {PLANO(uno)
            .Pol("P1", "SISMO_PILARES", Rect(0, 0, 0.3, 0.3))
            .Lin("M1", "SISMO_MUROSCARGA", 0, 0, 0, 8)
            .Lin("V1", "SISMO_VIGAS", 0, 8, 10, 8)},
       [](const EDIFICIO_LEIDO&, const EJECUCION_TRAZOR& r) {
         // Each layer name is matched as a whole line of the results DXF, and nothing may be
         // reported as unread.
         const std::string dxf = comun::Lee(r.carpeta / "casa.dxf");
         for (const char* capa : {"\nSISMO_PILARES\n", "\nSISMO_MUROSCARGA\n", "\nSISMO_VIGAS\n"})
           EXPECT_NE(dxf.find(capa), std::string::npos) << capa;
         EXPECT_EQ(r.salida.find("NO SE LEE"), std::string::npos);
       }},
  };
  for (const CONVENCION& c : casos) {
    SCOPED_TRACE(c.que);
    // Every row uses the same folder name, and each run clears what the previous one left.
    const EJECUCION_TRAZOR r = Ejecuta("convencion", c.planos, c.primeraCota);
    if (r.codigo == -1 && r.salida.empty()) GTEST_SKIP() << "Trazor is not built";
    EXPECT_EQ(r.codigo, 0) << r.salida;
    EDIFICIO_LEIDO e;
    ASSERT_TRUE(Lee(r.carpeta / "casa.xml", e)) << r.salida;
    c.comprueba(e, r);
    // After any failure the folder is kept for inspection until a later row overwrites it.
    if (!::testing::Test::HasFailure()) fs::remove_all(r.carpeta);
  }
}

}  // namespace

namespace {

// "--help", "-h" and "--version" alone print and end, even without the template; any
// other argument is still the control file's path.
TEST(PlanosDeUsuario, UsageAndVersion) {
  // The folder gets the program but no control file. The help and version flags must work without
  // it.
  const fs::path carpeta = fs::temp_directory_path() / ("trazor_ayuda_" + std::to_string(::getpid()));
  fs::remove_all(carpeta);
  if (!PreparaCarpetaTrazor(carpeta)) GTEST_SKIP() << "Trazor is not built";
  // With the template removed, any run that needs it ends with code 1.
  fs::remove(carpeta / "vacio.dxf");
  auto ejecuta = [&](const std::string& argumento, std::string& salida) {
    // The command runs from the root directory, with stdout and stderr both sent to one file, so
    // the output matches what a user sees.
    const std::string orden = "cd / && '" + (carpeta / "Trazor").string() + "' " + argumento + " > '" +
                              (carpeta / ".salida").string() + "' 2>&1";
    const int estado = std::system(orden.c_str());
    salida = comun::Lee(carpeta / ".salida");
    // A run that did not exit normally reports -1.
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  };
  std::string salida;
  for (const char* ayuda : {"--help", "-h"}) {
    SCOPED_TRACE(ayuda);
    EXPECT_EQ(ejecuta(ayuda, salida), 0);
    for (const char* parte :
         {"Uso: Trazor [ARCHIVO_DE_CONTROL]", "CAD_TREL.txt", "Sin argumento se repite", "PRINT_PROCESS_FILE",
          "PROCESS_FILE.txt", "  1  falta la plantilla", "  2  la ejecu"})
      EXPECT_NE(salida.find(parte), std::string::npos) << parte << "\n" << salida;
  }
  EXPECT_EQ(ejecuta("--version", salida), 0);
  // The version output is exactly this one line.
  EXPECT_EQ(salida, "Trazor " + std::string(VERSION_TRAZOR) + "\n");
  // Anything else is a control file: here the run needs its template.
  EXPECT_EQ(ejecuta("--ayuda", salida), 1);
  EXPECT_EQ(salida.find("Uso:"), std::string::npos);
  fs::remove_all(carpeta);
}

}  // namespace
