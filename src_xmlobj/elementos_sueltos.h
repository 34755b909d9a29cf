// The building elements a project holds that cannot stand in an exported file: those left
// without what they stand on (a space taken out of the file by hand leaves its walls without
// a space, their windows without a wall that is written, their neighbours' walls without a
// twin). Both exports refuse the same list, naming each element as the editor's tree shows
// it, and the project's opening names its lost references the same way.
#pragma once

#include <string>
#include <vector>

class XML_BASE;
class XML_GESTOR;

// An element as the tree by storey shows it: a wall or opening by its kind and name
// ("Muro_Exterior::270"), with the space and storey it hangs from when it has them
// ("Muro_Exterior::270 (Sala, planta Baja)"); a space by its name and storey; a storey by
// its name; any other element by its tag and name. Windows-1252.
std::string NombreEnArbol(const XML_BASE& e);

// What a reference of an element leads to, in the user's words ("su espacio", "su
// cerramiento gemelo"...), by the reference's key. Windows-1252.
std::string QueReferencia(const std::string& clave);

// The walls and openings that no export can write, one line each (the element, then why):
// a wall without its space; a wall whose twin is such a wall, is the wall itself, or names
// another as its twin; an interior wall, floor or ceiling without a twin; an opening on any
// of these. Registry order.
std::vector<std::string> ElementosSueltos(const XML_GESTOR& registro);

// "" when there is none; else the message both exports refuse with.
std::string ExportacionConElementosSueltos(const XML_GESTOR& registro);
