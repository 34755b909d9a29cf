// Writer of the unified certification tool's project file (".ctehexml").
//
// The file is made from a template (database/plantilla.ctehexml), copied line by line:
// after each of eleven marker lines a section made from the project is written, a few
// header lines take the project's general data, and every other line is copied as it
// stands. escribir() does the whole write. The file is made in memory and put in
// place only when it is complete: a template that cannot be read, is not UTF-8 or lacks
// the end of a section is reported and nothing is written (an existing file stays).
//
// The template is UTF-8, as the tool's files are; every text taken from the project
// (held as Windows-1252) is converted once on its way out, and values written as XML
// text content are escaped.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogo_hu.h"
#include "doble_altura_hu.h"
#include "lineas_plantilla.h"
#include "os/nombres_bloques.h"
#include "os/nombres_propios.h"
#include "os/resultado.h"

class XML_BASE;
class XML_PROYECTO;
class XML_DATOSHU;
class XML_SIST_ACS;
class XML_LOCAL;
class XML_PLANTA;
class XML_POLYGON;
class XML_CERRAMIENTO;
class XML_HUECO;

class [[nodiscard]] OBJ2CTEHEXML {
 public:
  // Names of the default constructions, read from the template's defaults block, by the
  // keys of ctehexml::CLAVES_DEFECTO: 0 PEConstruccionV, 1 PEConstruccionH,
  // 2 CUConstruccion, 3 TEConstruccion, 4 MedianerasConstruccion,
  // 5 ParticionesInterioresConstruccion, 6 ForjadosExteriores, 7 ForjadosTerreno, 8 VTIPO.
  // Which kind takes which is plataforma::DefectoDeTipo's.
  std::string construcciones_defecto[9];
  bool geometria_completa = false;   // walls, roofs, floors and windows as well
  XML_PROYECTO* proyecto = nullptr;  // not owned

  // A writer of `ruta_salida` (the project's name with ".CTEHEXML" in place of its last
  // four characters when empty) from the template; escribir() does the writing.
  OBJ2CTEHEXML(std::string ruta_plantilla, XML_PROYECTO* proyecto, std::string ruta_salida,
               bool geometria_completa);

  // Writes the file, for a non-null project: a failure says why, and nothing was then
  // written. The ids of the project's elements are recomputed; nothing else in it
  // changes.
  plataforma::Resultado escribir();
  // Things left out of a file that was written all the same (a space without outline, a
  // name changed, a hot-water template that could not be used, ...), one message each.
  const std::vector<std::string>& avisos() const { return avisos_; }
  // The walls, roofs, floors and windows of the building the file could not hold (a wall on no side of its space's outline, as in a space joined from several
  // outlines; a surface without polygon or twin), one message each. The file is then
  // not written: escribir() fails, naming how many.
  const std::vector<std::string>& perdidos() const { return perdidos_; }
  // The path written (or that would have been).
  const std::string& ruta_salida() const { return ruta_salida_; }

 private:
  plataforma::Resultado escribir_todo(std::string ruta_plantilla, XML_PROYECTO* proyecto,
                                      std::string ruta_salida, bool geometria_completa);
  // The copy loop: the first section that fails stops it, its reason given back, and
  // what was made is dropped.
  plataforma::Resultado escribir_fichero();

  // Section writers, each called right after its marker line has been written. Each
  // fails only for a template that lacks the end of its section (falta_final); without
  // general data or a hot-water system the template's lines are kept as they stand.
  plataforma::Resultado escribir_datos_generales();
  plataforma::Resultado escribir_materiales();
  plataforma::Resultado escribir_cerramientos();
  plataforma::Resultado escribir_defectos();
  plataforma::Resultado escribir_vidrios();
  plataforma::Resultado escribir_marcos();
  plataforma::Resultado escribir_huecos();
  plataforma::Resultado escribir_poligonos();
  plataforma::Resultado escribir_geometria();
  plataforma::Resultado escribir_sombras();
  plataforma::Resultado escribir_sistema_acs();

  // One template line, written unchanged; false at the template's end.
  bool copiar_linea(std::string* linea = nullptr);
  // Copies lines up to and including the first that holds `fin`. A template that ends
  // first is a fault of the template: reported, and nothing will be written.
  plataforma::Resultado copiar_hasta(const char* fin, const char* seccion);
  // Drops lines up to the first that holds "$", which is written.
  plataforma::Resultado saltar_hasta_dolar(const char* seccion);
  // The failure of a template that ends before the line holding `fin` of the section.
  plataforma::Resultado falta_final(const char* fin, const char* seccion) const;
  void avisa(const std::string& texto) { avisos_.push_back(texto); }
  // What the file written takes that the project does not say, told among the warnings:
  // the template's locality for a project without one, and a hot-water equipment sized
  // for no dwelling.
  void avisar_supuestos();
  void pierde(const std::string& texto) { perdidos_.push_back(texto); }

  // The header line for a template line holding one of the general data keys, or ""
  // when no key applies.
  std::string linea_cabecera(const std::string& linea) const;

  // Geometry of one space (walls, roofs, floors and windows), its surfaces numbered from
  // desde + 1. A piece of a room written as one (sala) gives its lowest piece's floors,
  // its top piece's roofs at h, and each side of the room's outline once, by the lowest
  // piece's wall on it; n_planta and cota are then the lowest piece's.
  void escribir_cerramientos_local(const XML_LOCAL* local, int n_planta, double h, double cota,
                                   const SALA_UNIDA* sala = nullptr, int desde = 0);
  // Whether a surface of a piece of a room written as one is written (always, when there is
  // no room), and the side of the room's outline it is written by (unido, lado_unido).
  bool se_escribe_en_sala(const XML_CERRAMIENTO* s, const SALA_UNIDA* sala, const LADO_UNIDO*& unido,
                          int& lado_unido) const;
  // One surface of each kind written by escribir_cerramientos_local, with its construction.
  void escribir_muro_exterior(const XML_CERRAMIENTO* s, const std::string& nombre, const std::string& A,
                              int lado, const LADO_UNIDO* unido, double cota);
  void escribir_muro_interior(const XML_CERRAMIENTO* s, const std::string& nombre, int lado,
                              const LADO_UNIDO* unido);
  void escribir_techo_exterior(const XML_CERRAMIENTO* s, const std::string& nombre, const std::string& A,
                               double h);
  void escribir_suelo_exterior(const XML_CERRAMIENTO* s, const std::string& nombre, const std::string& A,
                               int n_planta);
  void escribir_suelo_interior(const XML_CERRAMIENTO* s, const std::string& nombre);
  void escribir_muro_terreno(const XML_CERRAMIENTO* s, const std::string& nombre, int lado, double cota);
  void escribir_suelo_terreno(const XML_CERRAMIENTO* s, const std::string& nombre, const XML_LOCAL* local);
  void escribir_techo_terreno(const XML_CERRAMIENTO* s, const std::string& nombre, double h, double cota);
  // A wall, ceiling or floor towards a space the project does not hold ("Muro_Otro",
  // "Techo_Otro", "Suelo_Otro"): an adiabatic interior wall.
  void escribir_adiabatico(const XML_CERRAMIENTO* s, const std::string& nombre, const std::string& tipo,
                           int lado, double h);
  // The layers block of a construction named `nombre`, with its absortance line if any.
  void escribir_capas(const std::string& nombre, const std::string& construccion,
                      const std::string* absortancia);
  // A twin's space as the file names it, for NEXT-TO; null when the surface has none.
  const XML_LOCAL* vecino_escrito(const XML_CERRAMIENTO* s) const;
  void escribir_ventanas(const XML_CERRAMIENTO* muro, const std::string& nombre_muro, double cota);
  void escribir_ventana(const XML_HUECO* v, const std::string& nombre, double X, double Y);
  // The construction of a surface written as `tipo`: its composition (of an element between
  // two rooms, the pair's, told when the other face's has other layers), else the
  // template's default of that kind, the one every output takes (DefectoDeTipo).
  std::string construccion(const XML_CERRAMIENTO* c, const std::string& tipo);
  // One catalogue block of `clase` named `nombre` (as written): each name once; one of the
  // same text is not written again, one of other values stops the file, naming the name.
  plataforma::Resultado escribir_bloque(const char* clase, const std::string& nombre,
                                        const std::vector<std::string>& lineas);

  // Names between double quotes in the block language (plataforma::NombreBloquesLimpio):
  // a name the rule changes is told once (avisos). The names of the spaces and of the
  // catalogue's entries are told apart from one another (nombrar_locales, before anything
  // is written: a changed name that another's would read as is numbered), and the names
  // the writer derives (storeys, their polygons, walls, windows) from those and from one
  // another (nombre_derivado).
  std::string limpio(const std::string& nombre);
  std::string nombre_catalogo(const std::string& nombre);  // quoted, UTF-8
  // A catalogue entry's name as written (UTF-8, unquoted): one the file writes as a block
  // of its own named like an object of the template takes another.
  std::string catalogo_escrito(const std::string& nombre);
  std::string nombre_local(const XML_LOCAL* local) const;  // quoted, UTF-8
  // A space's name as written (UTF-8, unquoted): a name an object of the template holds
  // ("Residencial", its conditions) is the template's, and the space takes another.
  std::string escrito_local(const std::string& nombre) const;
  void nombrar_locales();
  std::string nombre_derivado(const std::string& utf8);  // taken
  // A polygon in plan, counter-clockwise in its own axes: a space's outline as it stands, a
  // roof counter-clockwise seen from above, a floor (placed with azimuth 0 and tilt 180, so
  // its x axis runs to -x) clockwise seen from above with x negated. The order follows the
  // polygon's geometry, not the order the slab was stored in.
  enum class Plano { Contorno, Techo, Suelo };
  void escribir_poligono(const XML_POLYGON* p, Plano como);

  const XML_DATOSHU* datos_hu() const;
  const XML_SIST_ACS* sistema_acs() const;
  // Storeys in registry order, and their spaces that can be written (with outline).
  std::vector<XML_PLANTA*> plantas() const;
  // Each storey's height in the file: to the next storey's level, the top one's own.
  std::vector<double> alturas_plantas() const;
  std::vector<XML_LOCAL*> locales_escribibles(const XML_PLANTA* planta);

  // Surfaces of each space and windows of each wall, in registry order, gathered in one
  // walk of the registry (the project's own lookups walk it for every space and wall).
  void indexar_hijos();
  std::map<const XML_BASE*, std::vector<XML_CERRAMIENTO*>> superficies_de_local_;
  std::map<const XML_BASE*, std::vector<XML_HUECO*>> huecos_de_muro_;
  // The double heights written as one space, decided once the surfaces are gathered.
  DOBLES_ALTURAS_HU dobles_alturas_;

  // The ground a storey stands on, given to each of its spaces on the ground as the tool
  // gives it: the area of all their ground floors and the length of their exposed edges
  // (the base of their exterior walls and walls against the ground; an edge between two
  // spaces is not exposed).
  struct Terreno {
    double area = 0.0;
    double perimetro = 0.0;
  };
  const Terreno& terreno_de_planta(const XML_PLANTA* planta);
  std::map<const XML_PLANTA*, Terreno> terreno_;

  std::string pedida_plantilla_, pedida_salida_;  // as the caller gave them
  XML_PROYECTO* pedido_proyecto_ = nullptr;
  bool pedida_completa_ = false;
  LINEAS_PLANTILLA plantilla;
  SALIDA_LINEAS salida;
  std::string ruta_plantilla_;
  std::string ruta_salida_;
  std::vector<std::string> avisos_;
  std::vector<std::string> perdidos_;
  std::set<const XML_LOCAL*> locales_avisados_;
  std::set<const XML_CERRAMIENTO*> gemelos_escritos_;              // interior walls already written
  std::unique_ptr<plataforma::NOMBRES_ESCRITOS> nombres_locales_;  // spaces and catalogue
  std::unique_ptr<plataforma::NOMBRES_PROPIOS> derivados_;
  std::map<std::string, std::string> locales_de_plantilla_;       // a space's name -> its own (UTF-8)
  std::map<std::string, std::string> catalogo_de_plantilla_;      // an entry's name -> its own (UTF-8)
  std::vector<std::string> nombres_plantas_, poligonos_plantas_;  // "PLANTA_<n>", "POLY_PLANTA_<n>"
  std::set<std::string> nombres_avisados_;
  BLOQUES_CATALOGO_HU bloques_;
};
