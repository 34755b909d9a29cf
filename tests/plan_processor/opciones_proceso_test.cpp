// The control file grammar and the derived output names.
#include "opciones_proceso.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <sstream>

namespace {

// One row of the grammar table: a name shown by SCOPED_TRACE, the control text, whether the
// reading succeeds, and an optional check on the options it leaves. The check may be empty, as in
// the decreasing-levels row, and the loop then skips it.
struct Caso {
  const char* nombre;
  const char* texto;
  bool sigue;  // false: the run stops on the levels
  std::function<void(const OPCIONES_PROCESO&)> comprueba;
};

using V = std::vector<std::string>;
using C = std::vector<double>;

// Each row is read into freshly built options, so a row sees only what its own text sets. Any
// field its text does not touch keeps the default that the empty row pins down.
TEST(ArchivoControl, Gramatica) {
  const Caso casos[] = {
      {"vacio", "", true,
       [](auto& o) {
         EXPECT_TRUE(o.archivos.empty());
         // With no lines at all, the storey list stays empty and the numbers keep their defaults:
         // last storey height 3.0, opening elevation 1.0 and opening height 1.0. Every switch
         // stays off.
         EXPECT_EQ(o.alturaUltimaPlanta, 3.0);
         EXPECT_EQ(o.elevacionHuecos, 1.0);
         EXPECT_EQ(o.alturaHuecos, 1.0);
         EXPECT_FALSE(o.escribeRegistro || o.geometriaEplus || o.unirEspacios);
       }},
      {"solo comentarios", "!PLANTA\n!a.dxf,0\n! OUT_FILE,x.dxf\n", true,
       [](auto& o) {
         // A line that starts with '!' is skipped whole, even when the rest would be a valid
         // PLANTA, storey line or OUT_FILE.
         EXPECT_TRUE(o.archivos.empty());
         EXPECT_TRUE(o.archivoSalida.empty());
       }},
      {"dos plantas", "PLANTA\na.dxf,0\nPLANTA\nb.dxf,3.0\n", true,
       [](auto& o) {
         // Each PLANTA line opens a storey whose path and level are on the next line. archivos and
         // cotas grow in step, so index i of both belongs to the same plan.
         EXPECT_EQ(o.archivos, (V{"a.dxf", "b.dxf"}));
         EXPECT_EQ(o.cotas, (C{0.0, 3.0}));
       }},
      {"CR LF y cota negativa", "PLANTA\r\nc:\\p\\s.dxf, -2.5e0\r\nPLANTA\r\nb.dxf,  1\r\n", true,
       [](auto& o) {
         // The CR of each CR LF is dropped, and the backslashes of a Windows path are kept as
         // written. The level may have blanks before it, a minus sign and an exponent: " -2.5e0"
         // reads as -2.5.
         EXPECT_EQ(o.archivos, (V{"c:\\p\\s.dxf", "b.dxf"}));
         EXPECT_EQ(o.cotas, (C{-2.5, 1.0}));
       }},
      {"ruta con coma: la cota sigue a la ultima", "PLANTA\nPlanta, baja.dxf,4\n", true,
       [](auto& o) {
         // The level is split off at the last comma of the storey line, so "Planta, baja.dxf,4"
         // gives the path "Planta, baja.dxf" and the level 4.
         EXPECT_EQ(o.archivos, V{"Planta, baja.dxf"});
         EXPECT_EQ(o.cotas, C{4.0});
       }},
      {"numeros", "ALTURA_ULTIMA_PLANTA,2.75\nELEVACION_HUECOS,0.9\nALTURA_HUECOS,1.2e0\n", true,
       [](auto& o) {
         // Exact equality holds because the text "2.75" and the literal 2.75 convert to the same
         // double; "1.2e0" also reads as 1.2.
         EXPECT_EQ(o.alturaUltimaPlanta, 2.75);
         EXPECT_EQ(o.elevacionHuecos, 0.9);
         EXPECT_EQ(o.alturaHuecos, 1.2);
       }},
      {"rutas",
       "OUT_FILE,C:\\p\\a.dxf\nIN_LIDER,t.cte\nOUT_LIDER,o.cte\n"
       "CE3_FILE,t.ce3\nOUT_CE3,o.ce3\n",
       true,
       [](auto& o) {
         // Each path key stores its value as written in its own field; no path is checked against
         // the disk here.
         EXPECT_EQ(o.archivoSalida, "C:\\p\\a.dxf");
         EXPECT_EQ(o.plantillaLider, "t.cte");
         EXPECT_EQ(o.salidaLider, "o.cte");
         EXPECT_EQ(o.plantillaCE3, "t.ce3");
         EXPECT_EQ(o.salidaCE3, "o.ce3");
       }},
      {"ruta con comas y vacia", "OUT_FILE,x,y\nIN_LIDER,a\nIN_LIDER,\n", true,
       [](auto& o) {
         // For path keys only the first comma splits key from value, so "x,y" stays whole. A
         // repeated key is overwritten by its last line, and "IN_LIDER," with an empty value is
         // accepted and leaves an empty template.
         EXPECT_EQ(o.archivoSalida, "x,y");
         EXPECT_EQ(o.plantillaLider, "");
       }},
      {"valor sin los blancos de alrededor", "OUT_FILE, a b.dxf \t\nPLANTA\n\t a.dxf ,0\n", true,
       [](auto& o) {
         // Blanks and tabs around a value are trimmed but inner blanks stay: " a b.dxf \t" becomes
         // "a b.dxf". The storey line "\t a.dxf ,0" is trimmed the same way.
         EXPECT_EQ(o.archivoSalida, "a b.dxf");
         EXPECT_EQ(o.archivos, V{"a.dxf"});
       }},
      {"LIDER_COMPLETO", "LIDER_COMPLETO\n", true, [](auto& o) { EXPECT_TRUE(o.liderCompleto); }},
      {"interruptores",
       "PRINT_PROCESS_FILE\nUNIR_ESPACIOS\nGEOMETRIA_EPLUS,\nDXF_INTERMEDIO\n"
       "CONDUCTOS_OSTREL\n",
       true,
       [](auto& o) {
         // A switch is set by its key alone, and "GEOMETRIA_EPLUS," with an empty value after the
         // comma still counts as the bare switch. CONDUCTOS_OSTREL is accepted without a failure,
         // but no field is checked for it.
         EXPECT_TRUE(o.escribeRegistro);
         EXPECT_TRUE(o.unirEspacios);
         EXPECT_TRUE(o.geometriaEplus);
         EXPECT_TRUE(o.dxfIntermedio);
       }},
      {"cada XML con su ruta", "ESCRIBE_VORLANT,C:\\p\\a.xml\nESCRIBE_XML\nESCRIBE_DORMIKET,b.xml\n", true,
       [](auto& o) {
         // ESCRIBE_XML with no comma turns its output on and leaves rutaBasico empty. The other
         // two take the path after the comma.
         EXPECT_TRUE(o.escribeVorlant && o.escribeXml && o.escribeDormiket);
         EXPECT_EQ(o.rutaVorlant, "C:\\p\\a.xml");
         EXPECT_EQ(o.rutaBasico, "");
         EXPECT_EQ(o.rutaDormiket, "b.xml");
       }},
      {"una linea, una opcion: la clave decide, no el valor", "OUT_LIDER,IN_LIDER.cte\nXXX,OUT_FILE\n", true,
       [](auto& o) {
         // Only the first field picks the option. A value that spells another key ("IN_LIDER.cte",
         // "OUT_FILE") sets nothing else, and the unknown key XXX does not make the reading fail.
         EXPECT_EQ(o.salidaLider, "IN_LIDER.cte");
         EXPECT_TRUE(o.plantillaLider.empty());
         EXPECT_TRUE(o.archivoSalida.empty());
       }},
      {"cotas iguales paran", "PLANTA\na.dxf,0\nPLANTA\nb.dxf,0.0\nOUT_FILE,z.dxf\n", false,
       [](auto& o) { EXPECT_TRUE(o.archivoSalida.empty()); }},
      {"cotas decrecientes paran", "PLANTA\na.dxf,3\nPLANTA\nb.dxf,2\n", false, nullptr},
      {"forma de Vorlant",
       "PLANTA\n/e/p0.dxf,0\nPLANTA\n/e/p1.dxf,3\nALTURA_ULTIMA_PLANTA,3\nALTURA_HUECOS,1.2\n"
       "ELEVACION_HUECOS,0.9\nOUT_FILE,/p/E/E.dxf\nESCRIBE_VORLANT,/p/E/E.xml\n"
       "GEOMETRIA_EPLUS\nUNIR_ESPACIOS\nPRINT_PROCESS_FILE\n",
       true,
       [](auto& o) {
         // A complete file that mixes storeys, numbers, paths and switches, read in one pass with
         // every value landing in its field.
         EXPECT_EQ(o.archivos, (V{"/e/p0.dxf", "/e/p1.dxf"}));
         EXPECT_EQ(o.cotas, (C{0, 3}));
         EXPECT_EQ(o.alturaHuecos, 1.2);
         EXPECT_EQ(o.elevacionHuecos, 0.9);
         EXPECT_EQ(o.archivoSalida, "/p/E/E.dxf");
         EXPECT_EQ(o.rutaVorlant, "/p/E/E.xml");
         EXPECT_TRUE(o.escribeVorlant && o.geometriaEplus && o.unirEspacios && o.escribeRegistro);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    OPCIONES_PROCESO o;
    // Reading stops at the failing line. In the equal-levels row, the OUT_FILE on the line after
    // the failure is never applied, so archivoSalida stays empty.
    const plataforma::Resultado r = LeeArchivoControl(c.texto, o);
    EXPECT_EQ(r.correcto, c.sigue);
    // A success carries an empty message and every failure carries one, so the flag and the
    // message must agree.
    EXPECT_EQ(r.mensaje.empty(), c.sigue) << r.mensaje;  // the texts: FallosConSuLinea
    if (c.comprueba) c.comprueba(o);
  }
}

// The spellings an editor gives a control file: each storey is read, or the file is
// refused with its reason, never read as no storeys.
TEST(ArchivoControl, OrtografiasDeEditores) {
  // Builds a UTF-16 copy of an ASCII text by pairing each byte with a zero byte, with the zero
  // first for big-endian. It can put the matching byte-order mark in front: FE FF for big-endian,
  // FF FE for little-endian. For example, 'P' in little-endian becomes "P\0".
  auto utf16 = [](const std::string& texto, bool grande, bool marca) {
    std::string r = marca ? (grande ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char c : texto) r += grande ? std::string{'\0', c} : std::string{c, '\0'};
    return r;
  };
  // Two storeys at levels 0 and 3: every accepted spelling must read as exactly these two plans.
  const std::string dos = "PLANTA\np0.dxf,0\nPLANTA\np1.dxf,3\n";
  const std::string utf16No =
      "EL ARCHIVO DE CONTROL ESTA EN UTF-16: CODIFICACION NO ADMITIDA (GUARDELO EN ANSI O UTF-8)";
  const struct {
    const char* nombre;
    std::string texto;
    size_t plantas;  // read; with a message, none and the run stops
    std::string mensaje;
  } casos[] = {
      {"marca UTF-8", "\xEF\xBB\xBF" + dos, 2, ""},
      {"marca UTF-8 y CR LF", "\xEF\xBB\xBFPLANTA\r\np0.dxf,0\r\nPLANTA\r\np1.dxf,3\r\n", 2, ""},
      {"PLANTA con blancos y tabuladores al final", "PLANTA \np0.dxf,0\nPLANTA\t \r\np1.dxf,3\n", 2, ""},
      {"UTF-16 LE con marca", utf16(dos, false, true), 0, utf16No},
      {"UTF-16 BE con marca", utf16(dos, true, true), 0, utf16No},
      {"UTF-16 LE sin marca", utf16(dos, false, false), 0, utf16No},
  };
  // The UTF-8 mark is dropped before the first line, so PLANTA still matches as a key. UTF-16 is
  // refused whether or not it has a mark, and the refusal carries one fixed message.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    OPCIONES_PROCESO o;
    const plataforma::Resultado r = LeeArchivoControl(c.texto, o);
    EXPECT_EQ(r.correcto, c.mensaje.empty());
    EXPECT_EQ(r.mensaje, c.mensaje);
    // Even a refused file is checked for storeys, so a caller never sees a partial list from a
    // file that stopped.
    EXPECT_EQ(o.archivos.size(), c.plantas);
    if (c.plantas == 2) {
      EXPECT_EQ(o.archivos, (V{"p0.dxf", "p1.dxf"}));
    }
  }
}

// A failure says why and on which line the run stopped: comments and CR LF line ends
// count as lines like any other. Levels out of order name both plans with their lines
// and levels; two at one level are said as such (no order mends them).
TEST(ArchivoControl, FallosConSuLinea) {
  // Shared start of the message for levels out of order; the rest names the later plan first and
  // then the earlier one.
  const std::string cotas = "ORDENE PRIMERO LAS COTAS DE LOS ARCHIVOS: EL PLANO ";
  const struct {
    const char* nombre;
    std::string texto;
    bool correcto;
    std::string mensaje;
    // The line the run stopped on, counted from 1; 0 when the reading succeeds.
    long linea;
  } casos[] = {
      {"bueno", "PLANTA\na.dxf,0\nPLANTA\nb.dxf,3\n", true, "", 0},
      {"cotas iguales", "PLANTA\na.dxf,0\nPLANTA\nb.dxf,0.0\n", false,
       "ERROR: LOS PLANOS \"a.dxf\" (LINEA 2, COTA 0) Y \"b.dxf\" (LINEA 4, COTA 0) TIENEN LA MISMA COTA: "
       "CADA "
       "PLANTA NECESITA SU PROPIA COTA",
       4},
      {"tras comentarios y CR LF",
       "!uno\r\n!dos\r\nPLANTA\r\na.dxf,3\r\nOUT_FILE,x.dxf\r\nPLANTA\r\nb.dxf,1.5", false,
       cotas + "\"b.dxf\" (LINEA 7, COTA 1.5) ESTA MAS BAJO QUE EL ANTERIOR, \"a.dxf\" (LINEA 4, COTA 3)", 7},
      {"plano sin linea al final", "PLANTA\na.dxf,3\nPLANTA\n", false,
       "ERROR: LA LINEA 3 DEL ARCHIVO DE CONTROL ABRE UN PLANO (PLANTA) Y ES LA ULTIMA: FALTA LA LINEA DEL "
       "PLANO",
       3},
      {"tercer plano igual al segundo", "PLANTA\na.dxf,-3\nPLANTA\nb.dxf,0\n!c\nPLANTA\nc.dxf,0\n", false,
       "ERROR: LOS PLANOS \"b.dxf\" (LINEA 4, COTA 0) Y \"c.dxf\" (LINEA 7, COTA 0) TIENEN LA MISMA COTA: "
       "CADA "
       "PLANTA NECESITA SU PROPIA COTA",
       7},
      {"UTF-16", std::string("\xFF\xFEP\0L\0", 6), false,
       "EL ARCHIVO DE CONTROL ESTA EN UTF-16: CODIFICACION NO ADMITIDA (GUARDELO EN ANSI O UTF-8)", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    OPCIONES_PROCESO o;
    const plataforma::Resultado r = LeeArchivoControl(c.texto, o);
    EXPECT_EQ(r.correcto, c.correcto);
    EXPECT_EQ(r.mensaje, c.mensaje);
    EXPECT_EQ(r.linea, c.linea);
  }
}

// Lines as people write them by hand: a key counts only as the whole first field, so a
// line commented out in another language's way is said and not obeyed; a key in small
// letters or after blanks is read as that key and said; a value that is not one number
// with a point, or a key whose value follows a blank, stops the run naming its line.
TEST(ArchivoControl, LineasComoSeEscribenAMano) {
  // Tail of the warning for a line whose first field is no key; such a line is reported and
  // ignored, not refused.
  const std::string sinClave = ", NO ES DE NINGUNA CLAVE: NO SE USA (LOS COMENTARIOS EMPIEZAN POR !)";
  const struct {
    const char* nombre;
    std::string texto;
    std::string fallo;  // "" when it is read
    // Warnings in the order of their lines; a row may have warnings and still succeed.
    std::vector<std::string> avisos;
    std::function<void(const OPCIONES_PROCESO&)> comprueba;
  } casos[] = {
      {"comentarios de otros lenguajes",
       "OUT_FILE,nuevo.dxf\n# OUT_FILE,viejo.dxf\n// ESCRIBE_VORLANT,viejo.xml\n",
       "",
       {"AVISO: LA LINEA 2 DEL ARCHIVO DE CONTROL, \"# OUT_FILE,viejo.dxf\"" + sinClave,
        "AVISO: LA LINEA 3 DEL ARCHIVO DE CONTROL, \"// ESCRIBE_VORLANT,viejo.xml\"" + sinClave},
       [](auto& o) {
         // The "#" and "//" lines are not obeyed, so OUT_FILE keeps the value from the line above
         // and ESCRIBE_VORLANT stays off with no path.
         EXPECT_EQ(o.archivoSalida, "nuevo.dxf");
         EXPECT_FALSE(o.escribeVorlant);
         EXPECT_TRUE(o.rutaVorlant.empty());
       }},
      {"clave dentro de otra palabra",
       "XUNIR_ESPACIOSX\nOUT_LIDER_2,a.cte\n",
       "",
       {"AVISO: LA LINEA 1 DEL ARCHIVO DE CONTROL, \"XUNIR_ESPACIOSX\"" + sinClave,
        "AVISO: LA LINEA 2 DEL ARCHIVO DE CONTROL, \"OUT_LIDER_2,a.cte\"" + sinClave},
       [](auto& o) {
         // A key must fill the whole first field: "XUNIR_ESPACIOSX" and "OUT_LIDER_2" match
         // nothing and only earn a warning.
         EXPECT_FALSE(o.unirEspacios);
         EXPECT_TRUE(o.salidaLider.empty());
       }},
      {"PLANTA en minusculas o tras blancos",
       "planta\na.dxf,0\n PLANTA\nb.dxf,3\n\t  \nPLANTA  \nc.dxf,6\n",
       "",
       {"AVISO: LA LINEA 1 DEL ARCHIVO DE CONTROL, \"planta\", SE LEE COMO PLANTA",
        "AVISO: LA LINEA 3 DEL ARCHIVO DE CONTROL, \" PLANTA\", SE LEE COMO PLANTA"},
       [](auto& o) {
         // "planta" and " PLANTA" read as PLANTA with a warning each. The line of blanks and a tab
         // is skipped, and blanks after "PLANTA  " need no warning.
         EXPECT_EQ(o.archivos, (V{"a.dxf", "b.dxf", "c.dxf"}));
         EXPECT_EQ(o.cotas, (C{0, 3, 6}));
       }},
      {"clave con blancos antes de la coma",
       "ALTURA_HUECOS ,1.5\nLIDER_COMPLETO \n",
       "",
       {},
       [](auto& o) {
         // Blanks between the key and its comma, or after a bare switch, are dropped without any
         // warning.
         EXPECT_EQ(o.alturaHuecos, 1.5);
         EXPECT_TRUE(o.liderCompleto);
       }},
      {"PLANTA con un comentario detras",
       "PLANTA\na.dxf,0\nPLANTA ! baja\nb.dxf,3\n",
       "ERROR: LA LINEA 3 DEL ARCHIVO DE CONTROL, \"PLANTA ! baja\", NO SE ENTIENDE: PLANTA VA SOLA EN SU "
       "LINEA, Y "
       "EL PLANO EN LA SIGUIENTE",
       {},
       nullptr},
      {"coma decimal",
       "ALTURA_ULTIMA_PLANTA,3,5\n",
       "ERROR: ALTURA_ULTIMA_PLANTA VALE \"3,5\" EN LA LINEA 1 DEL ARCHIVO DE CONTROL: NO ES UN NUMERO (LOS "
       "DECIMALES VAN TRAS UN PUNTO: 3.5)",
       {},
       nullptr},
      {"coma decimal en una cota",
       "PLANTA\na.dxf,0\nPLANTA\nb.dxf,3,5\n",
       "ERROR: LA COTA DEL PLANO b.dxf VALE \"3,5\" EN LA LINEA 4 DEL ARCHIVO DE CONTROL: NO ES UN NUMERO "
       "(LOS "
       "DECIMALES VAN TRAS UN PUNTO: 3.5)",
       {},
       nullptr},
      {"numero con letras",
       "ALTURA_HUECOS,1.2m\n",
       "ERROR: ALTURA_HUECOS VALE \"1.2m\" EN LA LINEA 1 DEL ARCHIVO DE CONTROL: NO ES UN NUMERO (SE ESCRIBE "
       "CON "
       "PUNTO DECIMAL, COMO 2.70)",
       {},
       nullptr},
      {"numero vacio",
       "ELEVACION_HUECOS, \n",
       "ERROR: ELEVACION_HUECOS VALE \"\" EN LA LINEA 1 DEL ARCHIVO DE CONTROL: NO ES UN NUMERO (SE ESCRIBE "
       "CON "
       "PUNTO DECIMAL, COMO 2.70)",
       {},
       nullptr},
      {"numero tras un blanco",
       "ALTURA_ULTIMA_PLANTA 3\n",
       "ERROR: LA LINEA 1 DEL ARCHIVO DE CONTROL, \"ALTURA_ULTIMA_PLANTA 3\", NO SE ENTIENDE: "
       "ALTURA_ULTIMA_PLANTA "
       "VA SEPARADA DE SU VALOR POR UNA COMA",
       {},
       nullptr},
      {"numero sin valor",
       "ALTURA_ULTIMA_PLANTA\n",
       "ERROR: LA LINEA 1 DEL ARCHIVO DE CONTROL, \"ALTURA_ULTIMA_PLANTA\", NO TIENE VALOR: SE ESCRIBE "
       "ALTURA_ULTIMA_PLANTA,NUMERO",
       {},
       nullptr},
      {"ruta sin valor",
       "OUT_FILE,a.dxf\nOUT_FILE\n",
       "ERROR: LA LINEA 2 DEL ARCHIVO DE CONTROL, \"OUT_FILE\", NO TIENE VALOR: SE ESCRIBE OUT_FILE,RUTA",
       {},
       nullptr},
      {"linea de plano sin coma",
       "PLANTA\n  7.5\n",
       "ERROR: LA LINEA 2 DEL ARCHIVO DE CONTROL, \"  7.5\", NO ES UN PLANO: SE ESCRIBE EL ARCHIVO, UNA COMA "
       "Y SU "
       "COTA (planta_baja.dxf,0)",
       {},
       nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    OPCIONES_PROCESO o;
    std::vector<std::string> avisos;
    // Passing a vector gathers the warnings; the other tests pass none and get only the Resultado.
    const plataforma::Resultado r = LeeArchivoControl(c.texto, o, &avisos);
    EXPECT_EQ(r.correcto, c.fallo.empty());
    EXPECT_EQ(r.mensaje, c.fallo);
    // The warnings are compared whole and in order, so an extra or a reworded warning fails the
    // row.
    EXPECT_EQ(avisos, c.avisos);
    if (c.comprueba) c.comprueba(o);
  }
}

// A value where the key takes none, or takes another: a switch given a value, a project
// XML key given a yes or a no, and a comment after a value are refused naming the line,
// so a "NO" never reads as a yes and no comment becomes part of a path.
TEST(ArchivoControl, ValoresQueSeLeerianComoOtraCosa) {
  // Shared start of a refusal: the line number as text and the line quoted as the file has it.
  auto linea = [](const std::string& n, const std::string& texto) {
    return "ERROR: LA LINEA " + n + " DEL ARCHIVO DE CONTROL, \"" + texto + "\", NO SE ENTIENDE: ";
  };
  // Refusal for a switch that was given any value at all, whether "NO", "SI", "0" or "1".
  auto sola = [&](const std::string& n, const std::string& texto, const std::string& clave) {
    return linea(n, texto) + clave +
           " NO LLEVA VALOR: VA SOLA EN SU LINEA PARA PEDIRLO, Y SE QUITA LA LINEA (O SE COMENTA CON !) PARA "
           "NO "
           "PEDIRLO";
  };
  // Tail of the refusal for text that a blank separates from a value and that starts with '!'.
  const std::string comentario = "UN COMENTARIO VA EN UNA LINEA PROPIA, QUE EMPIEZA POR !";
  const struct {
    std::string texto, fallo;
  } casos[] = {
      {"UNIR_ESPACIOS,NO\n", sola("1", "UNIR_ESPACIOS,NO", "UNIR_ESPACIOS")},
      {"GEOMETRIA_EPLUS,NO\n", sola("1", "GEOMETRIA_EPLUS,NO", "GEOMETRIA_EPLUS")},
      {"DXF_INTERMEDIO, 0\n", sola("1", "DXF_INTERMEDIO, 0", "DXF_INTERMEDIO")},
      {"!\nPROCESS_FILE,NO\n", sola("2", "PROCESS_FILE,NO", "PROCESS_FILE")},
      {"PRINT_PROCESS_FILE,SI\n", sola("1", "PRINT_PROCESS_FILE,SI", "PRINT_PROCESS_FILE")},
      {"LIDER_COMPLETO,1\n", sola("1", "LIDER_COMPLETO,1", "LIDER_COMPLETO")},
      {"ESCRIBE_VORLANT,no\n",
       linea("1", "ESCRIBE_VORLANT,no") +
           "ESCRIBE_VORLANT LLEVA LA RUTA DEL ARCHIVO QUE ESCRIBE (O NINGUNA), NO UN SI O UN NO: PARA NO "
           "ESCRIBIRLO SE QUITA LA LINEA (O SE COMENTA CON !)"},
      {"OUT_FILE,r.dxf ! resultados\n", linea("1", "OUT_FILE,r.dxf ! resultados") + comentario},
      {"OUT_FILE,r.dxf\t!\n", linea("1", "OUT_FILE,r.dxf?!") + comentario},
      {"ALTURA_HUECOS,1.2 ! ventanas\n", linea("1", "ALTURA_HUECOS,1.2 ! ventanas") + comentario},
      {"GEOMETRIA_EPLUS ! idf\n", linea("1", "GEOMETRIA_EPLUS ! idf") + comentario},
      {"PLANTA\nbaja.dxf,0 ! planta baja\n", linea("2", "baja.dxf,0 ! planta baja") + comentario},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    OPCIONES_PROCESO o;
    const plataforma::Resultado r = LeeArchivoControl(c.texto, o);
    EXPECT_FALSE(r.correcto);
    EXPECT_EQ(r.mensaje, c.fallo);
    // The refused line never takes effect: no switch turns on and OUT_FILE stays empty, so a "NO"
    // cannot be read as a yes.
    EXPECT_FALSE(o.unirEspacios || o.geometriaEplus || o.dxfIntermedio || o.escribeRegistro ||
                 o.liderCompleto || o.escribeVorlant);
    EXPECT_TRUE(o.archivoSalida.empty());
  }
  // A '!' in a path, after no blank, is part of it; blanks and tabs around values go.
  OPCIONES_PROCESO o;
  // The Resultado is tested directly as a condition here, with a tab after the comma and " \t\r"
  // after the path.
  ASSERT_TRUE(
      LeeArchivoControl("OUT_FILE,\tobra!2/r.dxf \t\r\nESCRIBE_VORLANT, si.xml\nIN_LIDER,t.cte\t\n", o));
  EXPECT_EQ(o.archivoSalida, "obra!2/r.dxf");
  // " si.xml" is a path once trimmed, not the yes or no that ESCRIBE_VORLANT refuses above.
  EXPECT_EQ(o.rutaVorlant, "si.xml");
  EXPECT_EQ(o.plantillaLider, "t.cte");
}

// NombreDerivado names each output after the base DXF: its file name with a suffix and an
// extension for each kind of output, in the same folder.
TEST(NombresDerivados, Tabla) {
  using S = SALIDA_DERIVADA;
  const struct {
    const char* base;
    S salida;
    const char* esperado;  // nullptr: undefined
  } casos[] = {
      {"C:\\p\\a.dxf", S::EPLUS, "C:\\p\\a_EPLUS.idf"},
      {"C:\\p\\a.dxf", S::LIDER, "C:\\p\\a_LIDER.cte"},
      {"C:\\p\\a.dxf", S::CE3, "C:\\p\\a_CE3.CE3"},
      {"C:\\p\\a.dxf", S::DEFINICION, "C:\\p\\a_DEFINITION.dxf"},
      {"C:\\p\\a.dxf", S::BASICO, "C:\\p\\a_BASIC.xml"},
      {"C:\\p\\a.dxf", S::DORMIKET, "C:\\p\\a_DORMIKET.xml"},
      {"C:\\p\\a.dxf", S::VORLANT, "C:\\p\\a_VORLANT.xml"},
      {"C:\\p\\plan1.dxf", S::CAD, "C:\\p\\plan1_CAD.dxf"},
      // The first ".dxf" of the file's name decides, never one in a folder's; ten
      // characters go.
      {"C:\\a.dxf\\b.dxf", S::CAD, "C:\\a.dxf\\b_CAD.dxf"},
      {"C:\\a.dxf\\b.dxf", S::DEFINICION, "C:\\a.dxf\\b_DEFINITION.dxf"},
      {"v1.dxf.d/v1.dxf", S::VORLANT, "v1.dxf.d/v1_VORLANT.xml"},
      {"v1.dxf.d/v1.dxf", S::EPLUS, "v1.dxf.d/v1_EPLUS.idf"},
      {"b.dxfcdefgh.dxf", S::CAD, "b_CAD.dxf.dxf"},
      {"v1.dxf.d/PLAN.DXF", S::CAD, nullptr},
      {"C:\\a.dxf\\b.dxf", S::LIDER, "C:\\a.dxf\\b_LIDER.cte"},
      {"x.dxf.bak", S::EPLUS, "x_EPLUS.idf"},
      {"C:\\p\\PLAN.DXF", S::CAD, nullptr},
      {"abc", S::LIDER, nullptr},
      {"", S::VORLANT, nullptr},
  };
  for (const auto& c : casos) {
    std::string nombre = "sin tocar";
    // Worked example: in "b.dxfcdefgh.dxf" the first ".dxf" starts at index 1. The ten characters
    // ".dxfcdefgh" go, "_CAD.dxf" goes in, and the trailing ".dxf" stays, giving "b_CAD.dxf.dxf".
    // ".DXF" in capitals, "abc" and "" have no match and give false.
    bool definido = NombreDerivado(c.base, c.salida, nombre);
    EXPECT_EQ(definido, c.esperado != nullptr) << c.base;
    // The "sin tocar" preset proves that an undefined name leaves the output string as it was.
    EXPECT_EQ(nombre, c.esperado ? c.esperado : "sin tocar") << c.base;
  }
}

}  // namespace
