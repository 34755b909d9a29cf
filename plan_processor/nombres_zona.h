// How a zone text becomes a room's name and code: the lines of a stamp read by their form
// (a name, a code, an area, a height, a finish, a use), the attribute of a room tag that
// names and the one that numbers, and whether a name labels a void over the room below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A name is cut to this many bytes at most (at a word's end where one comes, with a mark
// of the whole name after it, "~" and six hexadecimal digits, so that a cut never makes
// two names one): the EnergyPlus files take no longer names.
inline constexpr size_t LARGO_NOMBRE_ZONA = 100;

// What a line of a room stamp is, read by its form.
enum class CLASE_LINEA {
  NOMBRE,      // words that name
  CODIGO,      // the office's number or code of the room ("0.01", "(0.01)", "A1", "H101", "Nº 12")
  SUPERFICIE,  // an area: a number with a unit of area ("9,00 m² útiles", "(3,10 m²)"), or a key
               // of area with its value ("Sup. útil (m²): 9,00", "S = 48,20", "S. construida:")
  ALTURA,      // a height: a key of height with its value ("h=2,50 (falso techo)", "Alt. libre: 2,50 m")
  ACABADO,     // a finish: a key of finish with its value ("Solería: gres", "Pav.: tarima", "F.T.: ...")
               // or a finish's words ("Alicatado hasta techo"); or any other key with a number
               // ("Aforo: 20 personas")
  USO,         // a use: "Uso: ..."
  VACIA,       // nothing visible
};
// A key is read by the root of its first word, so its abbreviations read as it does
// ("Sup.", "Superf.", "Alt.", "Pav.", "Revest.", "Acab.").
CLASE_LINEA ClaseDeLinea(std::string_view linea);

// What the reading of one zone text gave.
struct LECTURA_NOMBRE {
  std::string nombre;      // "" when the text names nothing
  std::string codigo;      // the room's code, "" when the text gives none (or it is the name)
  bool nombra = false;     // the text names a room
  bool porCodigo = false;  // named by its code, nothing else in it naming
  int datos = 0;           // areas, numbers and codes left out of the name
  int sello = 0;           // a stamp's finishes, heights and uses left out, and name lines after them
  bool cortado = false;    // the name was longer than LARGO_NOMBRE_ZONA and was cut
  std::string mostrado;    // the whole text as shown, its lines joined by " / " (for messages)
};

// The name and code a zone text gives. An MTEXT's format codes are resolved as a drawing
// program shows them; its lines (paragraph, line and column breaks) are read one by one
// by their form (ClaseDeLinea), in any order: the name is the first run of lines that name
// (joined by one space, a line ending in a hyphen without one); a later line that names is
// left out with the stamp's finishes. On the name's lines a code before the name ("0.01
// VESTÍBULO", "H101 HABITACION DOBLE") is the code, and an area or a height after it
// ("TRASTERO 5,40 m²") is left out; a number after a word is the name's ("WC 1", "AULA
// 1.01"). The code is the first code line, or the code before the name. A text in which
// nothing names is named by its use's value, else by its code ("C-1", "0.01\P40,00 m²");
// else it names nothing, as one without a visible character. A plain text that names as
// it stands is its name as written.
LECTURA_NOMBRE LeeNombreDeZona(std::string_view texto);

// Whether a line (without format codes) holds only an area or a room's number or code.
bool EsLineaDeDatos(std::string_view linea);
// Whether a line (without format codes) is a room stamp's finish, height or use line.
bool EsLineaDeSello(std::string_view linea);

// One visible attribute of a room tag: its tag (group 2) and its value (as an MTEXT's text:
// a multi-line attribute's lines as paragraphs).
struct ATRIBUTO_ETIQUETA {
  std::string etiqueta;
  std::string valor;
};
// What a room tag's attributes give: the one that names (-1 when none) and the code.
struct LECTURA_ETIQUETA {
  int nombra = -1;
  std::string codigo;
};
// The tag is read by its words' roots: one that names (NOMBRE, NOM, NAME, DENOMINACION,
// DESIGNACION, or holding one, as NOMBRE_LOCAL, ROOM_NAME) comes first, then one of a room
// or its use (USO, ESTANCIA, LOCAL, RECINTO, DEPENDENCIA, DESCRIP...), then any other whose
// value names; a tag of what holds the room (PLANTA, VIVIENDA, DEPARTAMENTO, EDIFICIO,
// NOMBRE_PLANTA...) or of its data (SUELO, ALTURA, SUP, ACABADO, NUM, CODIGO...) never
// names, and a value names only as a zone text does (no area, code or finish). The code is
// a numbering tag's value (NUM, NUMERO, COD, REF...), else the first value that is only a
// code, else the code in the naming value. A tag where nothing names is named by its code.
LECTURA_ETIQUETA LeeEtiqueta(const std::vector<ATRIBUTO_ETIQUETA>& atributos);
int AtributoQueNombra(const std::vector<ATRIBUTO_ETIQUETA>& atributos);

// Whether a room's name is an architect's label of a void over the room below
// (plataforma::EsEtiquetaDeVacio: "DOBLE ALTURA", "HUECO", "VACIO", "(DOBLE ALTURA)",
// "D.A."..., alone or followed by others, but "HUECO DE PASO", "HUECO CHIMENEA", "VACIO
// SANITARIO").
bool EsNombreDeVacio(const std::string& nombre);
