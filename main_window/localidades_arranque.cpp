// The localities library as start-up and closing use it. Until the library's class is
// part of the project model, no library is read and `localidades` stays null, which
// the rest of the window treats as a library without localities.
#include "Unit1.h"

#if __has_include("XML_BD_LOCALIDADES.h")
#include "XML_BD_LOCALIDADES.h"

XML_BD_LOCALIDADES* LeeLocalidades(const std::string& ruta) { return new XML_BD_LOCALIDADES(ruta.c_str()); }
void LiberaLocalidades(XML_BD_LOCALIDADES* localidades) { delete localidades; }
#else
XML_BD_LOCALIDADES* LeeLocalidades(const std::string&) { return nullptr; }
void LiberaLocalidades(XML_BD_LOCALIDADES*) {}
#endif
