/*
 * Builds the texts printed for the usage and version requests and decides from the command line
 * whether one of them was asked for. PideAyuda reads the arguments. When the single argument is
 * --help or -h, it fills the caller's text from TextoAyuda, which assembles the Spanish usage with
 * the exit codes and the log file's name taken from constants. When it is --version, it gives
 * TextoVersion plus a newline. Any other command line leaves the text untouched and returns false,
 * so the caller goes on to treat the argument as the control file's path.
 */
#include "ayuda.h"

#include "ejecucion.h"
#include "registro.h"

#include <string_view>

// The program name and VERSION_TRAZOR joined by one space, with no trailing newline; PideAyuda
// adds the newline for --version.
std::string TextoVersion() { return std::string("Trazor ") + VERSION_TRAZOR; }

std::string TextoAyuda() {
  // The exit codes are turned into decimal text here, so the codes listed in the usage follow the
  // constants instead of being written into the text.
  const std::string sinPlantilla = std::to_string(SALIDA_SIN_PLANTILLA);
  const std::string detenida = std::to_string(SALIDA_DETENIDA);
  // Adjacent literals are joined by the compiler into one array. The chain of + only works because
  // std::string(ARCHIVO_REGISTRO) is the first std::string operand: each later literal is then
  // appended to a string. Two plain literals cannot be added with +.
  return "Uso: Trazor [ARCHIVO_DE_CONTROL]\n"
         "     Trazor --help | -h | --version\n"
         "\n"
         "Convierte los planos DXF de un edificio (uno por planta) en el edificio 3D que Vorlant\n"
         "carga: el proyecto XML, la geometría de EnergyPlus y el DXF de resultados.\n"
         "\n"
         "ARCHIVO_DE_CONTROL  las órdenes de la ejecución; una ruta relativa se busca en la carpeta\n"
         "                    actual. La ejecución empieza diciendo la ruta completa que lee.\n"
         "Sin argumento se repite la última ejecución que pidió Vorlant con \"CREA 3D\": la que\n"
         "describe recursos/CAD_TREL.txt.\n"
         "El proyecto (ESCRIBE_VORLANT) se sustituye solo si está como lo dejó la última ejecución:\n"
         "cada ejecución anota a su lado, en <proyecto>.trazor, lo que escribió. Si se ha guardado\n"
         "después (en Vorlant o a mano), o no lo escribió Trazor, la ejecución se detiene sin\n"
         "escribir nada y nombra el proyecto y el archivo de control.\n"
         "\n"
         "El archivo de control tiene una orden por línea: la clave, una coma y su valor (\"!\" al\n"
         "principio: comentario). La clave es todo lo que va antes de la primera coma; una línea\n"
         "sin clave se dice y no se usa. Los números llevan punto decimal; uno que no lo es, o\n"
         "una clave sin su coma, detiene la ejecución diciendo la línea. Un interruptor\n"
         "(GEOMETRIA_EPLUS, UNIR_ESPACIOS...) va solo: con un valor (UNIR_ESPACIOS,NO) detiene la\n"
         "ejecución; para no pedirlo se quita la línea. Un comentario va en su propia línea: un \"!\"\n"
         "tras un blanco detiene la ejecución. Los blancos alrededor de un valor no cuentan. Las\n"
         "rutas relativas del archivo de control se buscan en la carpeta de Trazor (recursos/ en la\n"
         "carpeta del programa).\n"
         "  PLANTA                      y en la línea siguiente: ruta.dxf,cota (m), cotas crecientes\n"
         "  ALTURA_ULTIMA_PLANTA,3      altura de la última planta (m)\n"
         "  ALTURA_HUECOS,1.2           altura de las ventanas (m)\n"
         "  ELEVACION_HUECOS,0.9        altura del alféizar sobre el suelo (m)\n"
         "  OUT_FILE,ruta.dxf           DXF de resultados (por defecto: el primer plano + _CAD.dxf)\n"
         "  ESCRIBE_VORLANT,ruta.xml    proyecto para Vorlant\n"
         "  GEOMETRIA_EPLUS             geometría de EnergyPlus (<resultados>_EPLUS.idf)\n"
         "  UNIR_ESPACIOS               une los espacios de igual nombre\n"
         "  PRINT_PROCESS_FILE          escribe el registro\n"
         "  IN_LIDER,plantilla.cte  OUT_LIDER,ruta.cte  LIDER_COMPLETO\n"
         "  CE3_FILE,plantilla  OUT_CE3,ruta  ESCRIBE_XML,ruta  ESCRIBE_DORMIKET,ruta  DXF_INTERMEDIO\n"
         "  (cada ESCRIBE_* escribe su propio archivo; las plantillas LIDER y CE3 no vienen con el\n"
         "  programa: son proyectos guardados por LIDER o por CE3)\n"
         "\n"
         "Los mensajes salen por la consola y, con PROCESS_FILE o PRINT_PROCESS_FILE, en el registro\n" +
         std::string(ARCHIVO_REGISTRO) +
         " de la carpeta de Trazor. Cada entidad de los planos que se deja fuera o\n"
         "se cambia se nombra (plano, capa, handle, posición y motivo) y al final se cuentan por tipo.\n"
         "\n"
         "Códigos de salida:\n"
         "  0  el edificio se ha generado\n"
         "  " +
         sinPlantilla +
         "  falta la plantilla \"vacio.dxf\" en la carpeta de Trazor, o no se puede leer\n"
         "  " +
         detenida +
         "  la ejecución se ha detenido (el motivo es el último mensaje) o una salida no se ha\n"
         "     podido escribir\n"
         "\n"
         "Las capas de los planos y sus reglas se explican en la guía del usuario (docs/guia.md).\n";
}

bool PideAyuda(int argc, char** argv, std::string& texto) {
  // Only a command line with exactly one argument can ask for help. For example, "Trazor --help
  // extra" or a bare "Trazor" returns false, and so does a null argv[1].
  if (argc != 2 || !argv[1]) return false;
  const std::string_view a = argv[1];
  // The matches are exact and case sensitive: "--HELP" or "-help" is not recognised and falls
  // through to be read as a control file path.
  if (a == "--help" || a == "-h") texto = TextoAyuda();
  else if (a == "--version") texto = TextoVersion() + "\n";
  else return false;
  // Reached only after texto has been set, so a true result always comes with the text to print.
  return true;
}
