// The writers of the outputs the control file asks for. A writer's failure says why its
// file was not written (a template it could not read, or TextoNoEscrito); the run prints
// it.
#pragma once

#include "edificio.h"
#include "sismo.h"

#include "os/nombres_bloques.h"
#include "os/resultado.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class EJECUCION;
class DOBLES_ALTURAS_CTE;

// The line a writer's failure gives when its file could not be written:
// "ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: ", the path and, when known, the system's
// reason in brackets.
std::string TextoNoEscrito(const std::string& ruta, const std::string& motivo = "");

// The LIDER ".cte" text and the CE3 text, each from its template (read with LF or CR LF
// line ends) and written with CR LF through the atomic writer. A template that cannot be
// read is reported and leaves the output as it was. The complete LIDER form adds walls
// (those against the ground as UNDERGROUND-WALL "_PCT", by the template's TEConstruccion
// or else as the exterior walls are built), windows, slabs and constructions; it writes cleaned copies of the slab polygons and
// leaves the model's polygons as they are, each slab counter-clockwise in its own axes and
// placed where it lies whichever way the stages left it facing; neighbours are named by
// their space's written name. The template's sections after the building are copied; a
// fixed name the text uses that the template does not define is reported as a warning
// ("AVISO: LA PLANTILLA LIDER NO DEFINE ...", standard output and log). Every SPACE takes
// the conditions NOMBRE_CONDICIONES: a template that does not define them (as
// SPACE-CONDITIONS and SYSTEM-CONDITIONS: one of another kind of building) is refused,
// naming them, with spaces to write. The names the template's objects hold in the parts
// the text keeps are taken first: a space named like one is written under a name of its
// own ("[[1]]"), told.
// Every storey is as high as it says (AsignaAlturas). Spaces are named as NombresLider
// gives them. A double-height room is one SPACE as `dobles` decides (DecideDoblesAlturas,
// worked out here when not given): its walls by the sides of its lowest piece, its windows
// placed from that piece's floor, its roof at its full height, and every neighbour naming
// it; both texts take the same decision.
plataforma::Resultado EscribeLider(EJECUCION& ejecucion, const dxfModel& modelo,
                                   const std::vector<PLANTA*>& plantas, const std::string& plantilla,
                                   const std::string& salida, bool completo,
                                   const DOBLES_ALTURAS_CTE* dobles = nullptr);
// The names of the SPACE blocks of the LIDER text, which holds each between double quotes:
// plataforma::NombreBloquesLimpio's form, told apart from every other SPACE's name. A
// piece of a double-height room written as one SPACE is named by that SPACE
// (DOBLES_ALTURAS_CTE::NombreEspacio).
plataforma::NOMBRES_ESCRITOS NombresLider(const std::vector<PLANTA*>& plantas,
                                          const DOBLES_ALTURAS_CTE& dobles);
plataforma::Resultado EscribeCE3(const dxfModel& modelo, const std::vector<PLANTA*>& plantas,
                                 const std::string& plantilla, const std::string& salida,
                                 const DOBLES_ALTURAS_CTE* dobles = nullptr);

// The EnergyPlus geometry file: the template copied as it stands (LF line ends), then one
// Zone, one ideal-loads system (thermostat "TERMO_PLOVA") and one ZoneList entry per space,
// then space by space its walls, slabs ("BuildingSurface:Detailed", named "CERR_" and
// "FORJ_" with the polygon's handle) and windows ("FenestrationSurface:Detailed", "V_").
// Every surface faces out of its zone (walls outwards, floors down, roofs and ceilings up;
// a window as its wall), counter-clockwise seen from outside, vertical ones from their
// upper left corner; interior walls and slab pairs name each other. A wall or roof against
// the ground has a ground boundary, no sun and no wind. Zone names go through NombresZonasEplus.
// Coordinates are written in full. A template that cannot be read is reported and nothing
// is written; the file replaces an old one only when written whole.
constexpr const char* PLANTILLA_EPLUS = "EPLUS/PLANTILLA.idf";
// The name of the building's zone list, which no zone takes.
constexpr const char* LISTA_ZONAS_EPLUS = "EDIFICIO";
plataforma::Resultado EscribeEplus(const dxfModel& modelo, const std::vector<PLANTA*>& plantas,
                                   const std::string& salida, const std::string& plantilla = PLANTILLA_EPLUS);
// The zone name of every space in the IDF: its name as the project file writes it
// (NombresEscritos), when the IDF can hold it so and no earlier space took it
// (EnergyPlus compares names without case) and no surface nor the zone list takes it (a
// surface is "CERR_", "FORJ_" or "V_" and hexadecimal digits; the list LISTA_ZONAS_EPLUS);
// otherwise the name cleaned by
// plataforma::NombreIdfLimpio, made unique with "_2", "_3"...; "ZONA" for an empty name.
// The run tells each space so renamed (InformaNombresEscritos).
std::map<const ESPACIO*, std::string> NombresZonasEplus(const std::vector<PLANTA*>& plantas);

// What a text value of the project XML family reads back as: the marked letters plain
// (plataforma::LetraPlana: ñ á à ç ü º... as n a a c u o) and the control characters XML
// cannot hold at all (those below 0x20 but tab, line feed and carriage return, which are
// written as character references) as '_'; a zero byte ends it.
std::string TextoEnXmlProyecto(std::string_view valor);
// The name of every space in the project XML family, which is also its id there and the
// start of its zone name in the EnergyPlus file: its name as the file gives it back
// (TextoEnXmlProyecto), namesakes (ESPACIO::homonimo) with their number "[[k]]" after it.
// Rooms whose names would read back alike (Año and Ano) stay rooms of their own: a room
// whose name reads back as drawn keeps it, and the other takes its plain name followed by
// " (2)" ("Ano (2)"; " (3)"... when taken), its namesakes numbered after that. So does a name
// that would read as a namesake's piece ("Sala[[2]]" drawn beside the rooms "Sala[[1]]" and
// "Sala[[3]]" of "Sala": plataforma::SonHomonimos). A name no other reads back like is
// written as it always was.
// Names are compared without letter case, as EnergyPlus compares the zones they become
// ("SALA" beside "Sala" is written "SALA (2)"), and no room takes a name the building's
// own objects hold there (NombresDelEdificioEnEplus).
std::map<const ESPACIO*, std::string> NombresEscritos(const std::vector<PLANTA*>& plantas);
// The name of storey i (from 0) in the project XML family: "Planta_<i + 1>".
std::string NombrePlantaProyecto(size_t i);
// The names an IDF made of the building gives its own zone lists: the building's
// (LISTA_ZONAS_EPLUS) and, in the one Vorlant composes, each storey's (NombrePlantaProyecto).
std::vector<std::string> NombresDelEdificioEnEplus(const std::vector<PLANTA*>& plantas);
// The id of every space in the project XML family: its written name, unless that name is
// or may be the id the file gives another element by rule (a handle such as "A1" or
// "101", a polygon, a storey, a zone, a shading or a seismic element); such a space is
// "LOCAL_" and its name, numbered as namesakes are when another space is so named. Every
// id then names one element, and every reference finds the element it means.
std::map<const ESPACIO*, std::string> IdsDeEspacios(const std::map<const ESPACIO*, std::string>& nombres);

// The project XML for Dormiket (root PROYECTO_DORMIKET): Vorlant's with the seismic blocks.
plataforma::Resultado EscribeXmlDormiket(EJECUCION& ejecucion, const std::string& ruta,
                                         const dxfModel& modelo, const std::vector<PLANTA*>& plantas,
                                         const ELEMENTOS_SISMO& sismo);
// The basic project XML (root PROYECTO_TREL_NDR): Dormiket's without shading, each LOCAL
// with its storey's height, floor area and volume.
plataforma::Resultado EscribeXmlBasico(EJECUCION& ejecucion, const std::string& ruta, const dxfModel& modelo,
                                       const std::vector<PLANTA*>& plantas, const ELEMENTOS_SISMO& sismo);

// The project XML family. The file is one flat list of elements under the root: the
// zone block, per storey its PLANTA and, space by space, the LOCAL, the walls (each
// followed by its openings) and the slabs, each with its POLYGON, then the seismic blocks
// and the shading, as the format asks. Every element's hash is also its name; references
// hold hashes. Numbers "%.3f"; marked letters written plain (plataforma::LetraPlana); saved through a temporary
// file renamed into place. Two written elements with one hash are reported on standard
// output (the file is still written). The storeys are written as "Planta_<n>" and the
// seismic plans as "SISMO_PLANTA_<i>"; the records keep their own names. The Vorlant,
// Dormiket and basic files are formats of the family.
struct FORMATO_XML_PROYECTO {
  const char* raiz;  // root element
  bool sombras;      // shading blocks at the end
  // Seismic blocks after the storeys: per seismic plan SISMO_PLANTA (ref_poligono0...)
  // and its plan polygons, per load-bearing wall SISMO_MUROCARGA with its LINEA and 3D
  // POLYGON, per beam SISMO_VIGA likewise, per pillar SISMO_PILAR with its outline and
  // its faces (ref_poligono3D0...); their polygons and lines named by the bare handle.
  bool sismo;
  // LOCAL carries its storey's height (altura, "%.2f"), m2 is the area of all the space's
  // outlines and m3 that area times the height; otherwise m2 is the area of the outline
  // and m3 the area of all outlines.
  bool alturaLocal;
};
extern const FORMATO_XML_PROYECTO FORMATO_XML_VORLANT;   // PROYECTO_VORLANT
extern const FORMATO_XML_PROYECTO FORMATO_XML_DORMIKET;  // PROYECTO_DORMIKET
extern const FORMATO_XML_PROYECTO FORMATO_XML_BASICO;    // PROYECTO_TREL_NDR
plataforma::Resultado EscribeXmlProyecto(EJECUCION& ejecucion, const std::string& ruta,
                                         const dxfModel& modelo, const std::vector<PLANTA*>& plantas,
                                         const FORMATO_XML_PROYECTO& formato,
                                         const ELEMENTOS_SISMO* sismo = nullptr, bool espaciosUnidos = false);
// The project XML that Vorlant loads after a run (root PROYECTO_VORLANT). A building
// whose namesake spaces were joined (UNIR_ESPACIOS) is marked on its root as one that
// cannot go to the unified tool (TO_HULC="0"), as "CREA 3D" marks it.
plataforma::Resultado EscribeXmlVorlant(EJECUCION& ejecucion, const std::string& ruta, const dxfModel& modelo,
                                        const std::vector<PLANTA*>& plantas, bool espaciosUnidos = false);

// The subtype of a surface from its layer name: the first of "ME_OSTREL" (Muro_Exterior),
// "MI_OSTREL", "MT_OSTREL", "MO_OSTREL", "SE_OSTREL", "SI_OSTREL", "ST_OSTREL",
// "SO_OSTREL", "TE_OSTREL", "TI_OSTREL", "TT_OSTREL", "TO_OSTREL", "V_OSTREL"
// (Ventana_Exterior) that the name contains; "" for none.
std::string SubtipoDeCapa(const std::string& capa);
