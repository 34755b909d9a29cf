/*
 * Defines the tag tables, option lists and fixed texts and paths declared in the header, and the
 * lookup from a tag's text to its index. A static object in the unnamed namespace calls
 * InicializaGlobalesCabecera before main and LiberaGlobalesCabecera at exit. A use counter lets
 * only the first call convert the texts and only the last matching release clear them.
 * cargar_listas_opciones runs the initialization itself when the counter is zero, so that list 9
 * never picks up an empty text. IndiceEtiqueta builds a bucket table on its first call and looks
 * each tag up in one bucket.
 */
#include "Cabecera.h"

#include <vector>

#include "Utiles.h"

// Each tag's position is its index everywhere, so inserting an entry shifts all later ones, and
// the header's constants must move with it: here 8 is "DATOS_HU", 36 "GRUPO_ELEMENTOS" and 37
// "FIN", 38 entries in all.
const std::array<std::string_view, NUM_ETIQUETAS_XML> ETIQUETAS_XML = {"XML_STRING",
                                                                       "XML_INT",
                                                                       "XML_DOUBLE",
                                                                       "XML_DOUBLE3",
                                                                       "XML_BOOL",
                                                                       "XML_BASE",
                                                                       "VERTEX",
                                                                       "PROYECTO_VORLANT",
                                                                       "DATOS_HU",
                                                                       "POLYGON",
                                                                       "LINEA",
                                                                       "DIA_TIPO",
                                                                       "DISTRIBUCION",
                                                                       "CAPA_MATERIAL",
                                                                       "COMPOSICION_CERRAMIENTO",
                                                                       "VIDRIO",
                                                                       "MARCO",
                                                                       "COMPOSICION_HUECO",
                                                                       "ZONA_VENTILACION",
                                                                       "ZONA_DEMANDA",
                                                                       "PLANTA",
                                                                       "LOCAL",
                                                                       "CERRAMIENTO",
                                                                       "HUECO",
                                                                       "EPLUS_SISTEMA",
                                                                       "EPLUS_EQUIPO",
                                                                       "SISMO_DATOS_GENERALES",
                                                                       "SISMO_DEFICIENCIAS",
                                                                       "SISMO_PLANTA",
                                                                       "SISMO_PILAR",
                                                                       "SISMO_MUROCARGA",
                                                                       "SISMO_VIGA",
                                                                       "SISMO_ESTRATO",
                                                                       "SISMO_TERRENO",
                                                                       "SISTEMA_ACS",
                                                                       "SOMBRA",
                                                                       "GRUPO_ELEMENTOS",
                                                                       "FIN"};

// Its own order, not that of ETIQUETAS_XML ("SOMBRA" is last here but comes before
// "GRUPO_ELEMENTOS" there), so a position here is no index into ETIQUETAS_XML; IndiceEtiqueta
// gives that. Every entry is also a tag of ETIQUETAS_XML.
const std::array<std::string_view, NUM_ETIQUETAS_ARBOL> ETIQUETAS_ARBOL = {"DATOS_HU",
                                                                           "COMPOSICION_CERRAMIENTO",
                                                                           "COMPOSICION_HUECO",
                                                                           "PLANTA",
                                                                           "LOCAL",
                                                                           "CERRAMIENTO",
                                                                           "HUECO",
                                                                           "SISMO_DATOS_GENERALES",
                                                                           "SISMO_DEFICIENCIAS",
                                                                           "SISMO_PLANTA",
                                                                           "SISMO_PILAR",
                                                                           "SISMO_MUROCARGA",
                                                                           "SISMO_VIGA",
                                                                           "SISMO_TERRENO",
                                                                           "SISTEMA_ACS",
                                                                           "GRUPO_ELEMENTOS",
                                                                           "SOMBRA"};

// A fixed std::array, so the vectors themselves never move; cargar_listas_opciones only clears and
// reassigns their contents.
std::array<std::vector<std::string>, NUM_LISTAS_OPCIONES> LISTAS_OPCIONES;

// Same text as entry 7 of ETIQUETAS_XML, so IndiceEtiqueta(ETIQUETA_PROYECTO) gives 7.
const std::string ETIQUETA_PROYECTO = "PROYECTO_VORLANT";
// Not const because InicializaGlobalesCabecera fills it; it is empty before that and after the
// last release.
std::string VERSION_VORLANT;
// Absolute Windows paths used as they stand, not joined through RutaEnPrograma.
const std::string EJECUTABLE_HULC = "C:\\ProgramasCTEyCEE\\CTEHE2013\\CTEHE2013.exe";
const std::string CARPETA_PROYECTOS_HULC = "C:\\ProyectosCTEyCEE\\CTEHE2013\\Proyectos";
const std::string FICHERO_LOCALIDADES = "database/Localidades_Zonas.xml";
const std::string FICHERO_AYUDA = "database/help_vorlant.xml";
const std::string FICHERO_BD_USER = "database/bd_user.xml";
const std::string FICHERO_BD_PROGRAMA = "database/bd_programa.xml";
const std::string FICHERO_VBLES_EPLUS = "recursos/EPLUS/vblesEPLUS.idf";

namespace {

// Option values written with letters outside ASCII, converted once at start-up.
std::string LIMITE_DANOS;

// Initializations not yet matched by a release; zero means the texts are not set up. As a
// constant-initialized int it is already zero before any dynamic initializer runs.
int usos_cabecera = 0;

// Runs the start-up conversion before main and the release at exit.
struct ArranqueCabecera {
  ArranqueCabecera() { InicializaGlobalesCabecera(); }
  ~ArranqueCabecera() { LiberaGlobalesCabecera(); }
} arranque_cabecera;

}  // namespace

void InicializaGlobalesCabecera() {
  // Post-increment: only the call that takes the count from 0 to 1 converts; later ones only
  // count.
  if (usos_cabecera++ != 0) return;
  VERSION_VORLANT = Utf8AAnsi("Versión 2.1.11 [23/06/2016]");
  LIMITE_DANOS = Utf8AAnsi("limite_daños");
}

void LiberaGlobalesCabecera() {
  // The zero test keeps an unmatched release from taking the count below zero. Example: init,
  // init, release leaves 1 and keeps the texts; a further release reaches 0 and clears them.
  if (usos_cabecera == 0 || --usos_cabecera != 0) return;
  VERSION_VORLANT.clear();
  LIMITE_DANOS.clear();
}

int IndiceEtiqueta(std::string_view etiqueta) {
  // Asked for every element of a large building, several times over: the tags of each
  // length and first letter, then compared whole.
  struct Tabla {
    // 256 buckets, each holding the indices of the ETIQUETAS_XML tags whose group number is that
    // bucket.
    std::array<std::vector<int>, 256> grupos;
    static size_t Grupo(std::string_view t) {
      // Group = (length × 31 + first byte) masked to 0-255; for "LOCAL", 5 × 31 + 76 ('L') = 231.
      // An empty text gives group 0.
      return (t.size() * 31u + static_cast<unsigned char>(t.empty() ? 0 : t[0])) & 255u;
    }
  };
  // A function-local static initialized by a lambda: the table is built once, on the first call,
  // with the initialization thread-safe under C++11.
  static const Tabla tabla = [] {
    Tabla t;
    for (int i = 0; i < NUM_ETIQUETAS_XML; ++i)
      t.grupos[Tabla::Grupo(ETIQUETAS_XML[static_cast<size_t>(i)])].push_back(i);
    return t;
  }();
  // Different tags may share a bucket; the full comparison resolves that, so a tag matches only
  // itself.
  for (int i : tabla.grupos[Tabla::Grupo(etiqueta)])
    if (ETIQUETAS_XML[static_cast<size_t>(i)] == etiqueta) return i;
  // Any text not in the table gives -1, the empty text included.
  return -1;
}

// Example: "/opt/p" and "database/a.xml" give "/opt/p/database/a.xml"; "\\a.xml" gives
// "/opt/p\\a.xml" with no second separator. An empty relative path gives the folder plus "/".
std::string RutaEnPrograma(const std::string& carpeta_programa, const std::string& relativa) {
  if (!relativa.empty() && (relativa[0] == '/' || relativa[0] == '\\')) return carpeta_programa + relativa;
  return carpeta_programa + "/" + relativa;
}

void cargar_listas_opciones() {
  // Ensures LIMITE_DANOS is converted before list 9 copies it; otherwise that list would hold an
  // empty text.
  if (usos_cabecera == 0) InicializaGlobalesCabecera();
  auto& L = LISTAS_OPCIONES;
  // Every list is cleared and each of the 38 is reassigned below, so calling again reproduces the
  // same contents.
  for (auto& lista : L) lista.clear();
  // List 0 is the tag names themselves, all 38, in index order.
  for (const auto& e : ETIQUETAS_XML) L[0].emplace_back(e);
  L[1] = {"YES", "NO"};
  L[2] = {"Muro_Exterior",  "Muro_Interior", "Muro_Terreno", "Muro_Otro",      "Techo_Exterior",
          "Techo_Interior", "Techo_Terreno", "Techo_Otro",   "Suelo_Exterior", "Suelo_Interior",
          "Suelo_Terreno",  "Suelo_Otro",    "Suelo_Vacio"};
  L[3] = {"Acondicionado", "No habitable"};
  L[4] = {"SISMO_Planta", "SISMO_Viga", "SISMO_Pilar", "SISMO_Muro"};
  L[5] = {"auto", "usuarcap", "usuario"};
  L[6] = {"extremo", "esquina", "entre_medianeras"};
  L[7] = {"vecino+alto", "vecino_igual", "vecino+bajo"};
  L[8] = {"global",          "NCSE-02_(ES)", "EC-8_(EU)", "NCh433_1996_modif_2009_(CL)",
          "ASCE7-10_(EEUU)", "SDCB_(JP)"};
  // Copies LIMITE_DANOS's text as it is now; a later release clearing that string leaves this copy
  // unchanged.
  L[9] = {LIMITE_DANOS, "seguro_vidas"};
  L[10] = {"malo", "intermedio", "bueno"};
  L[11] = {"I", "II", "III", "IV"};
  L[12] = {"forjados_vecinos_no_casan", "forjados_vecinos_casan", "no_aplicable"};
  L[13] = {"si", "no"};
  L[14] = {"si", "no", "no_aplicable"};
  L[15] = {"grande", "normal", "baja"};
  L[16] = {"fisurado", "deterioro_mortero", "bueno", "no_aplicable"};
  L[17] = {"fisurado", "bueno", "no_aplicable"};
  L[18] = {"oxidado_fisurado_no_recubierto", "bueno", "no_aplicable"};
  L[19] = {"corroido_fisurado", "bueno", "no_aplicable"};
  L[20] = {"decaimiento_humedad_quemado", "bueno", "no_aplicable"};
  L[21] = {"ambas_direcciones", "una_direccion", "ningun", "losa"};
  L[22] = {"reforzadas", "no_reforzadas", "no_aplicable"};
  L[23] = {"HA", "ACE", "MAD"};
  L[24] = {"muro_mamp", "muro_bloques", "muro_ha", "muro_ha_acoplado", "muro_hm", "muro_hp"};
  L[25] = {"HA", "ACE", "MAD"};
  L[26] = {"roca", "roca_frag", "duro", "granular", "blando", "vulnerable"};
  L[27] = {"mamp_piedra",
           "mamp_piedra_silleria",
           "mamp_adobe",
           "mamp_forj_madera",
           "mamp_forj_bov_mad",
           "mamp_forj_mix_ace_mamp",
           "mamp_forj_losa_ha",
           "mamp_portante_armada",
           "mamp_armada",
           "ha_port_pil_vig",
           "ha_muros_horm",
           "ha_muros_ladrillo",
           "ha_irreg_muros_ladrillo",
           "ha_port_pil_vig_muros",
           "ha_muros_prefab",
           "ha_muros_prefab_muros_horm",
           "ace_port_mom",
           "ace_arriost",
           "ace_relleno_mamp",
           "ace_muros_ha",
           "sist_metal_ha",
           "mad"};
  L[28] = {"corto", "corregido", "no_aplicable"};
  L[29] = {"Automatica", "Usuario"};
  L[30] = {"Claro", "Medio", "Oscuro", "Usuario"};
  L[31] = {"Gas Natural", "Gasoleo calefaccion / Fuel-oil", "GLP",
           "Carbon",      "Biomasa no densificada",         "Biomasa densificada (pelets)"};
  L[32] = {"Acumulador_electrico", "Calentador"};
  L[33] = {"Unifamiliar", "Bloque"};
  L[34] = {"PROPERTIES", "RESISTANCE"};
  L[35] = {"propiedades", "resistencia", "camara_aire"};
  L[36] = {"por_persona", "ren_hora", "caudal"};
  L[37] = {"Norte", "NorEste", "Este", "SurEste", "Sur", "SurOeste", "Oeste", "NorOeste"};
}
