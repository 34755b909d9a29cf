// How every section of the ".ctehexml" writes a value: the project's texts converted to
// the file's UTF-8 on one line, quoted names, numbers in the C locale, and the project's
// elements of one tag. Shared by the writer's files, not by its callers.
#pragma once

#include <string>
#include <vector>

#include "Utiles.h"
#include "XML_GEOMETRIA.h"
#include "XML_PROYECTO.h"
#include "XML_TEXTO_REAL.h"
#include "os/nombres_bloques.h"
#include "os/texto.h"

namespace ctehexml {

// The keys of the template's defaults block, in the order of construcciones_defecto.
inline constexpr const char* CLAVES_DEFECTO[9] = {
    "PEConstruccionV",    "PEConstruccionH",        "CUConstruccion",
    "TEConstruccion",     "MedianerasConstruccion", "ParticionesInterioresConstruccion",
    "ForjadosExteriores", "ForjadosTerreno",        "VTIPO"};

// Text of the project (Windows-1252) for the tool's file (UTF-8), on one line: a control
// character (a line break too) would end the line, or the file's XML, where it stands.
inline std::string U(const std::string& ansi) {
  std::string linea = ansi;
  for (char& c : linea)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  return AnsiAUtf8(linea);
}
inline std::string Q(const std::string& texto) { return Entrecomilla(texto); }
// A text of the project between double quotes in the block language, by its rule
// (plataforma::NombreBloquesLimpio).
inline std::string QB(const std::string& ansi) { return Q(U(plataforma::NombreBloquesLimpio(ansi))); }
inline std::string N(double v) { return plataforma::FormateaNumero(v); }
inline std::string F3(double v) { return FormateaReal3(v); }
// A coordinate, or a level: to the millimetre as the polygons' (F3), whatever its distance
// from the origin, without the zeros that end its fraction ("10", "6.5", "4472456.123").
inline std::string Coord(double v) { return plataforma::FormateaRealSinCeros(v, 3); }
inline std::string F2(double v) { return FormateaReal2(v); }
// A value the user typed: as N, F3 or F2 write it when that text reads back as the value,
// else the shortest text that does, so the file holds what the project and the IDF hold.
inline std::string NE(double v) { return plataforma::FormateaNumeroExacto(v); }
inline std::string E3(double v) { return TextoRealModelo(v, 3); }
inline std::string E2(double v) { return TextoRealModelo(v, 2); }
inline std::string I(long long v) { return FormateaEntero(v); }

inline bool Lleno(const std::string& t) { return !t.empty() && t != " "; }

template <class T>
std::vector<T*> DeTipo(const XML_PROYECTO* p, const char* tipo) {
  std::vector<XML_BASE*> todos;
  p->objetos_de_tipo(tipo, todos);
  std::vector<T*> r;
  for (XML_BASE* e : todos)
    if (T* t = dynamic_cast<T*>(e)) r.push_back(t);
  return r;
}

// "Name" of a polygon in the tool's file.
inline std::string NombrePoligono(const XML_POLYGON* p) { return "P_" + p->hash; }
// "Name" of the i-th shade of the project (from 0, counting those without polygon).
inline std::string NombreSombra(long long i) { return "Sombra" + FormateaEntero(i); }

}  // namespace ctehexml
