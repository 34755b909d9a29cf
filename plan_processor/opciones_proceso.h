// The run options of Trazor, read from the control file "CAD_TREL.txt", and the names of
// the output files derived from the results DXF path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os/resultado.h"

struct OPCIONES_PROCESO {
  std::vector<std::string> archivos;  // plan DXF paths, one per storey, in file order
  std::vector<double> cotas;          // floor level of each plan [m], strictly increasing
  double alturaUltimaPlanta = 3.0;
  double elevacionHuecos = 1.0;
  double alturaHuecos = 1.0;
  std::string archivoSalida;  // results DXF; base of every derived name
  std::string plantillaLider;
  bool liderCompleto = false;
  std::string salidaLider;
  std::string plantillaCE3;
  std::string salidaCE3;
  bool geometriaEplus = false;
  bool dxfIntermedio = false;
  bool escribeRegistro = false;
  bool escribeXml = false;
  bool escribeDormiket = false;
  bool escribeVorlant = false;
  // Each project XML's own path; empty: derived from the results DXF.
  std::string rutaBasico;
  std::string rutaDormiket;
  std::string rutaVorlant;
  bool unirEspacios = false;
};

// Reads the control file's text into `opciones` (which holds its starting values). A
// key is the whole first field of its line (before the first ','; blanks around it do
// not count), and its line sets that key's option and nothing else; its value is the rest
// of the line, blanks around it left out. A failure stops the run, its result carrying
// the line: a plan level below the one before it gives "ORDENE PRIMERO LAS COTAS DE LOS
// ARCHIVOS", one equal to it "ERROR: LOS PLANOS ... TIENEN LA MISMA COTA", each naming
// both plans with their lines and levels; a number or level that is not one decimal
// number with a point ("3,5", "1.2m", none), a number or path key without its ',' and
// value, a switch with a value ("UNIR_ESPACIOS,NO"), a project XML key whose value is a
// yes or a no instead of a path ("ESCRIBE_VORLANT,NO"), a comment after a value
// ("OUT_FILE,r.dxf ! resultados": a '!' after a blank), a key followed by its value after
// a blank ("ALTURA_HUECOS 1.2", "PLANTA ! baja"), a plan line without its ',' and level,
// a "PLANTA" line with nothing after it, and a UTF-16 file, which it cannot read (on line
// 1), each say so with the line. What it reads otherwise than as written goes to
// `avisos`, one text a line: a key in small letters or after blanks, read as that key, and
// a line of no key at all ("# OUT_FILE,a.dxf", "XUNIR_ESPACIOSX"), which is not used.
// Lines end at LF or CR LF (plataforma::SiguienteLinea). A UTF-8 byte-order mark at the
// start is skipped; blank lines and lines whose first character other than a blank is '!'
// are passed over.
plataforma::Resultado LeeArchivoControl(std::string_view texto, OPCIONES_PROCESO& opciones,
                                        std::vector<std::string>* avisos = nullptr);

// Heights and levels no building has: not a finite number, or beyond 1,000 m. Reading
// the control file refuses them, naming the key (or the plan) and the value as written.
constexpr double MEDIDA_MAXIMA = 1000.0;
bool MedidaPosible(double v);
std::string TextoMedidaImposible(const std::string& que, const std::string& valor);

// Numbers in the control file are read with plataforma::LeeReal (os/texto.h), C-locale
// rules; the whole value must be the number.

// The outputs whose names are derived from a base path.
enum class SALIDA_DERIVADA {
  CAD,         // results DXF, from the first plan: "_CAD.dxf"
  DEFINICION,  // definition DXF: "_DEFINITION.dxf" in place of ".dxf" and all after it
  LIDER,       // last four characters replaced by "_LIDER.cte"
  CE3,         // last four characters replaced by "_CE3.CE3"
  EPLUS,       // "_EPLUS.idf"
  BASICO,      // "_BASIC.xml"
  DORMIKET,    // "_DORMIKET.xml"
  VORLANT,     // "_VORLANT.xml"
};

// Derives the name of an output from `base`. Most suffixes replace, at the first ".dxf"
// (case-sensitive) of its file name (what follows the last '/' or '\\'), ten characters
// or as many as remain. Returns false, leaving
// `nombre` untouched, when the base has no ".dxf": the name is then undefined and the
// run must not write that output.
bool NombreDerivado(const std::string& base, SALIDA_DERIVADA salida, std::string& nombre);
