// The writers of the outputs the control file asks for. A writer returns false when its
// file could not be written; the run reports it.
// Not built yet: the EnergyPlus, basic and Dormiket writers write nothing and return true.
#pragma once

#include "edificio.h"
#include "sismo.h"

#include <string>
#include <vector>

// The LIDER ".cte" text and the CE3 text, each from its template (read with LF or CR LF
// line ends) and written with CR LF through the atomic writer. A template that cannot be
// read is reported and leaves the output as it was. The complete LIDER form adds walls,
// windows, slabs and constructions; it writes cleaned copies of the slab polygons and
// leaves the model's polygons as they are.
bool EscribeLider(dxfModel* modelo, std::vector<PLANTA*>& plantas, const std::string& plantilla,
                  const std::string& salida, double alturaUltimaPlanta, bool completo);
bool EscribeCE3(dxfModel* modelo, std::vector<PLANTA*>& plantas, const std::string& plantilla,
                const std::string& salida, double alturaUltimaPlanta);
bool EscribeEplus(dxfModel* modelo, std::vector<PLANTA*>& plantas, const std::string& salida);
bool EscribeXmlBasico(const std::string& ruta, dxfModel* modelo, std::vector<PLANTA*>& plantas,
                      ELEMENTOS_SISMO& sismo);
bool EscribeXmlDormiket(const std::string& ruta, dxfModel* modelo,
                        std::vector<PLANTA*>& plantas, ELEMENTOS_SISMO& sismo);

// The project XML family. The file is one flat list of elements under the root: the
// zone block, per storey its PLANTA and, space by space, the LOCAL, the walls (each
// followed by its openings) and the slabs, each with its POLYGON, then the shading. Every
// element's hash is also its name; references hold hashes. Numbers "%.3f"; accented
// letters written plain; saved through a temporary file renamed into place. Two written
// elements with one hash are reported on standard output (the file is still written).
// The writer names the storeys "Planta_<n>" as it writes them. The Dormiket and basic
// files are this document with a few blocks changed: each is a format of the family.
struct FORMATO_XML_PROYECTO {
  const char* raiz;  // root element
  bool sombras;      // shading blocks after the storeys
};
extern const FORMATO_XML_PROYECTO FORMATO_XML_VORLANT;
bool EscribeXmlProyecto(const std::string& ruta, dxfModel* modelo, std::vector<PLANTA*>& plantas,
                        const FORMATO_XML_PROYECTO& formato);
// The project XML that Vorlant loads after a run (root PROYECTO_VORLANT).
bool EscribeXmlVorlant(const std::string& ruta, dxfModel* modelo, std::vector<PLANTA*>& plantas);

// The subtype of a surface from its layer name: the first of "ME_OSTREL" (Muro_Exterior),
// "MI_OSTREL", "MT_OSTREL", "MO_OSTREL", "SE_OSTREL", "SI_OSTREL", "ST_OSTREL",
// "SO_OSTREL", "TE_OSTREL", "TI_OSTREL", "TT_OSTREL", "TO_OSTREL", "V_OSTREL"
// (Ventana_Exterior) that the name contains; "" for none.
std::string SubtipoDeCapa(const std::string& capa);
