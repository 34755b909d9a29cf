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
  std::string rutaXml;  // shared by the three project XML writers
  bool unirEspacios = false;
};

// Reads the control file's text into `opciones` (which holds its starting values). A
// failure stops the run: a plan level below the one before it gives "ORDENE PRIMERO LAS
// COTAS DE LOS ARCHIVOS", one equal to it "ERROR: LOS PLANOS ... TIENEN LA MISMA COTA",
// each naming both plans with their lines and levels, the result carrying the line of
// the later one; a UTF-16 file, which it
// cannot read, gives a message that says so, on line 1. Lines end at LF or CR LF
// (plataforma::SiguienteLinea). A UTF-8 byte-order mark at the start is skipped, and a
// "PLANTA" line may end in blanks.
plataforma::Resultado LeeArchivoControl(std::string_view texto, OPCIONES_PROCESO& opciones);

// Heights and levels no building has: not a finite number, or beyond 1,000 m. Reading
// the control file refuses them, naming the key (or the plan) and the value as written.
constexpr double MEDIDA_MAXIMA = 1000.0;
bool MedidaPosible(double v);
std::string TextoMedidaImposible(const std::string& que, const std::string& valor);

// Numbers in the control file are read with plataforma::TextoAReal (os/texto.h): the
// leading decimal number of the value, C-locale rules, 0.0 when there is none.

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
