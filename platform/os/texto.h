// Number texts and path splitting: the one set both programs and the DXF library use.
//
// Numbers are formatted and parsed with the C ("classic") rules whatever the process
// locale is: '.' as decimal point, no thousands separator, blanks as the C locale knows
// them (space, tab, line feed, vertical tab, form feed, carriage return).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plataforma {

// ---- Numbers to text ----------------------------------------------------------------

std::string FormateaEntero(long long valor);            // "%lld"
std::string FormateaReal(double valor, int decimales);  // "%.<decimales>f", in full
inline std::string FormateaReal0(double valor) { return FormateaReal(valor, 0); }
inline std::string FormateaReal1(double valor) { return FormateaReal(valor, 1); }
inline std::string FormateaReal2(double valor) { return FormateaReal(valor, 2); }
inline std::string FormateaReal3(double valor) { return FormateaReal(valor, 3); }
// "%.<decimales>f" without the zeros that end its fraction, nor a point left alone, and
// never "-0": 2.95 to the millimetre is "2.95", 3 is "3", -0.0004 is "0".
std::string FormateaRealSinCeros(double valor, int decimales);
// A plain number, as a stream writes it by default ("%g"): up to six significant
// digits, no trailing zeros, exponent form for very large or small values (1e-05).
std::string FormateaNumero(double valor);
// FormateaNumero's text when it reads back as the same value, else the shortest text
// that does (0.6004 is "0.6004", 0.9999996 is "0.9999996", not "1"): what a file holds
// of a value the user typed.
std::string FormateaNumeroExacto(double valor);
// The shortest text that reads back to the same value, in plain or exponent notation
// whichever is shorter ("2.345", "4370123.5", "1e-07"); a zero of either sign is "0".
std::string FormateaRealCorto(double valor);
// The same into `texto` (at least 32 bytes), ended by a NUL; returns its length.
size_t FormateaRealCorto(double valor, char* texto, size_t tamano);

// ---- Lines --------------------------------------------------------------------------

// The line of `texto` that starts at `pos`, without its line end: a line feed ends a
// line, the carriage return of a CR LF is dropped, and a last line needs no line feed.
// `pos` moves to the start of the next line, past the end after the last one (one past
// the size when the last line had no line feed):
//   for (size_t i = 0; i < texto.size();) { std::string_view linea = SiguienteLinea(texto, i); ... }
std::string_view SiguienteLinea(std::string_view texto, size_t& pos);

// ---- Text to numbers ----------------------------------------------------------------

bool EsBlanco(char c);

// The decimal real at the very start of `texto`: an optional sign, digits with an
// optional '.' and fraction (at least one digit in all), an optional exponent ('e' or
// 'E', optional sign, digits; an 'e' without digits is not taken). No blanks are
// skipped; hexadecimal, "inf" and "nan" are not numbers.
struct RealLeido {
  double valor = 0.0;     // 0 when no number was found
  size_t largo = 0;       // characters taken; 0 when the text does not begin with a number
  bool desborde = false;  // too large for a double: `valor` is then +-HUGE_VAL
};
RealLeido LeeReal(std::string_view texto);

// C atof: blanks skipped, then LeeReal; 0 when there is no number (a null text too).
// Too large gives +-HUGE_VAL, too small 0.
double TextoAReal(std::string_view texto);
double TextoAReal(const char* texto);

// C atol: blanks skipped, optional sign, decimal digits; 0 when there is no number (a
// null text too). A value beyond the range of long is held at its limit.
long TextoAEntero(std::string_view texto);
long TextoAEntero(const char* texto);

// ---- Letter case and blanks ----------------------------------------------------------

// The text with the ASCII capitals A..Z made small and every other byte as it is, the
// Windows-1252 letters above 0x7F too ("\xC9" stays "\xC9"): the same bytes whatever the
// process locale (std::tolower on a char follows the locale, and is undefined for a byte
// above 0x7F held in a signed char). What the programs compare so is ASCII where it
// counts: IDF names (made ASCII by their rule), the words of HTTP.
std::string Minusculas(std::string_view texto);

// The text without the blanks (EsBlanco) before and after it.
std::string Recorta(std::string_view texto);

// The text with one double-quote character before it and one after it.
std::string Entrecomilla(std::string_view texto);

// The text for XML or HTML content: '&', '<' and '>' as entities, and '"' too when
// `comillas` (for attribute values and table cells).
std::string EscapaMarcas(std::string_view texto, bool comillas);

// ---- Paths (either '/' or '\' separates folders) ------------------------------------

std::string DirectorioDe(std::string_view ruta);     // before the last separator, else all
std::string NombreFicheroDe(std::string_view ruta);  // after the last separator, else all
std::string SinExtension(std::string_view ruta);     // before the last '.', else all
std::string ExtensionDe(std::string_view ruta);      // after the last '.', else all

}  // namespace plataforma
