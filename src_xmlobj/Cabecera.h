// Tables and constants shared by the whole project model: element tags, the option
// lists of enumerated variables, the variable flags, and the fixed texts and paths
// of the program. Texts are held in Windows-1252, like everything in memory.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Flags of a variable (XML_VBLE::flags).
constexpr int VBLE_VISIBLE = 0x01;     // value shown in the property grid
constexpr int VBLE_EDITABLE = 0x02;    // value may be edited
constexpr int VBLE_OPCIONES = 0x04;    // value picked from XML_VBLE::opciones
constexpr int VBLE_SOLO_EPLUS = 0x10;  // shown only in EnergyPlus mode
constexpr int VBLE_SOLO_HULC = 0x20;   // shown only in unified-tool mode

// Element tags in dependency order: a project file is read, and ids are recomputed,
// tag by tag in this order. 0-4 are type codes, 5 the plain element, 6 the polygon
// vertex, 7 the project root, 8-34 the tags of the project file, 35 the end mark.
constexpr int NUM_ETIQUETAS_XML = 38;
constexpr int PRIMERA_ETIQUETA_FICHERO = 8;
constexpr int ULTIMA_ETIQUETA_FICHERO = 36;
extern const std::array<std::string_view, NUM_ETIQUETAS_XML> ETIQUETAS_XML;

// Element kinds of the main window's project tree, in display order.
constexpr int NUM_ETIQUETAS_ARBOL = 17;
extern const std::array<std::string_view, NUM_ETIQUETAS_ARBOL> ETIQUETAS_ARBOL;

// Index of a tag in ETIQUETAS_XML (exact comparison), or -1.
int IndiceEtiqueta(std::string_view etiqueta);

// The value lists the property grid offers; variables keep their addresses, so the
// lists are never moved. Empty until cargar_listas_opciones fills them.
constexpr int NUM_LISTAS_OPCIONES = 38;
extern std::array<std::vector<std::string>, NUM_LISTAS_OPCIONES> LISTAS_OPCIONES;

// Clears and refills every option list; calling it again gives the same contents.
void cargar_listas_opciones();

// Root tag of the project file and `tipo` of a project.
extern const std::string ETIQUETA_PROYECTO;
// Version text shown by the main window.
extern std::string VERSION_VORLANT;
// The unified certification tool (a Windows program outside this system).
extern const std::string EJECUTABLE_HULC;
extern const std::string CARPETA_PROYECTOS_HULC;
// Data files, relative to the program folder (see RutaEnPrograma).
extern const std::string FICHERO_LOCALIDADES;
extern const std::string FICHERO_AYUDA;
extern const std::string FICHERO_BD_USER;
extern const std::string FICHERO_BD_PROGRAMA;
extern const std::string FICHERO_VBLES_EPLUS;

// A path of the program folder: the folder, one separator and the relative path
// (a leading separator of the relative path is not doubled).
std::string RutaEnPrograma(const std::string& carpeta_programa, const std::string& relativa);

// Sets up the texts of this header that need converting to Windows-1252. Runs once at
// start-up on its own; further calls only count, and each is matched by one call to
// LiberaGlobalesCabecera, the last of which releases them.
void InicializaGlobalesCabecera();
void LiberaGlobalesCabecera();
