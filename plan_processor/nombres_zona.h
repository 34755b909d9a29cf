// How a zone text becomes a room's name: the lines of an MTEXT that name (not its area,
// its number or code, nor a room stamp's finishes and height), the attribute of a room tag
// that names, and whether a name labels a void over the room below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A name is cut to this many bytes at most (at a word's end where one comes): the
// EnergyPlus files take no longer names.
inline constexpr size_t LARGO_NOMBRE_ZONA = 100;

// What the reading of one MTEXT gave.
struct LECTURA_NOMBRE {
  std::string nombre;
  int datos = 0;         // lines left out that hold only an area, a number or a room code
  int sello = 0;         // lines left out from a stamp's first finish or height line on
  bool cortado = false;  // the name was longer than LARGO_NOMBRE_ZONA and was cut
  std::string mostrado;  // the whole text as shown, its lines joined by " / " (for messages)
};

// The name an MTEXT's whole text gives. Its format codes are resolved as a drawing
// program shows them (NombreDeTextoZona); its lines (paragraph, line and column breaks)
// are read one by one: a line that holds only an area ("432,00 m²", "S = 48,20"), a number
// or a room code ("0.01", "(0.01)", "A1") is no part of the name, nor are a room stamp's
// finish and height lines ("Suelo: ...", "Techo: ...", "Paredes: ...", "h = 2,50") and the
// lines after the first of them; the lines left are joined by one space (a name wrapped
// over two lines stays whole). A text whose every line would go keeps them all. A text
// without codes is one line: its name as it stands.
LECTURA_NOMBRE LeeNombreDeZona(std::string_view texto);

// Whether a line (without format codes) holds only an area, a number or a room code.
bool EsLineaDeDatos(std::string_view linea);
// Whether a line (without format codes) is a room stamp's finish or height line.
bool EsLineaDeSello(std::string_view linea);

// One visible attribute of a room tag: its tag (group 2) and its value.
struct ATRIBUTO_ETIQUETA {
  std::string etiqueta;
  std::string valor;
};
// The attribute of a room tag that names the room: the first whose tag names (NOMBRE,
// NAME, DENOMINACION or DESIGNACION, or one holding them, as NOMBRE_LOCAL; then USO,
// ESTANCIA, LOCAL, RECINTO, DEPENDENCIA or DESCRIPCION with a value that is no number,
// code or area; case and accents aside); failing one, the first
// whose value is neither a number, a room code nor an area; failing that, the first with
// a value. -1 when none has one.
int AtributoQueNombra(const std::vector<ATRIBUTO_ETIQUETA>& atributos);

// Whether a room's name is an architect's label of a void over the room below
// (plataforma::EsEtiquetaDeVacio: "DOBLE ALTURA", "HUECO", "VACIO", "(DOBLE ALTURA)",
// "D.A."..., alone or followed by others, but "HUECO DE PASO", "HUECO CHIMENEA", "VACIO
// SANITARIO").
bool EsNombreDeVacio(const std::string& nombre);
