// Small helpers shared by the project model and the windows: number texts, decimal
// commas, paths, files, code pages and the day-of-year calendar.
//
// Every number is formatted and parsed with the C ("classic") rules whatever the
// process locale is: '.' as decimal point, no thousands separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "os/files.h"
#include "os/texto.h"

// ---- Numbers and text --------------------------------------------------------------
// The number texts and the parsers are those of the platform layer (os/texto.h), shared
// with Trazor and the DXF library; they are named here for the model's callers.

using plataforma::FormateaEntero;  // "%i"
using plataforma::FormateaReal0;   // "%.0f"
using plataforma::FormateaReal1;   // "%.1f"
using plataforma::FormateaReal2;   // "%.2f" (XML_DOUBLE variables: see XML_TEXTO_REAL.h)
using plataforma::FormateaReal3;   // "%.3f" (XML_DOUBLE3 variables: see XML_TEXTO_REAL.h)

// C atol: leading blanks skipped, optional sign, digits up to the first character that
// does not fit; 0 when there is no number. Null gives 0.
using plataforma::TextoAEntero;

// C atof with '.' as the decimal point, whatever the locale (decimal numbers only: no
// hexadecimal, "inf" or "nan"). Null gives 0.
using plataforma::TextoAReal;

// Rounds up to the next whole number after removing floating-point noise, so that
// 90.0000000001 gives 90 and 90.01 gives 91.
double RedondeaArriba(double valor);

std::string ComaAPunto(std::string texto);    // every ',' becomes '.'
std::string ComaAEspacio(std::string texto);  // every ',' becomes ' '
using plataforma::Entrecomilla;               // "texto"

// ---- Paths (either '/' or '\' separates folders) ------------------------------------

using plataforma::DirectorioDe;               // before the last separator
using plataforma::ExtensionDe;                // after the last '.'
using plataforma::NombreFicheroDe;            // after the last separator
using plataforma::SinExtension;               // before the last '.'
bool ExisteFichero(const std::string& ruta);  // file or folder
using plataforma::RutaEjecutable;             // full path of this program

// Appends to `lista` the names (without folder) of the entries matching the wildcard
// pattern, compared without regard to case and sorted by name. The list is not
// cleared; nothing is appended when nothing matches. Returns 0.
int ListaFicheros(const std::string& patron, std::vector<std::string>& lista);

// ---- Code pages (memory holds Windows-1252) ----------------------------------------

// Windows-1252 text to UTF-8. Null gives "".
std::string AnsiAUtf8(const char* texto);
std::string AnsiAUtf8(const std::string& texto);

// UTF-8 text to Windows-1252; a character the code page lacks becomes '?'.
std::string Utf8AAnsi(const std::string& texto);

// ---- Calendar: days 1 to 365 of a year without 29 February --------------------------

int dia_inicio_mes(int a, int mes);  // a + days before month `mes` (0 to 13)
int mes_de_dia(int dia);             // 1 to 12
int dia_del_mes(int dia);            // 1 to 31
int semana_de_dia(int dia);          // dia / 7
