// The localities library as start-up and closing use it.
#include "Unit1.h"
#include "XML_BD_LOCALIDADES.h"

XML_BD_LOCALIDADES* LeeLocalidades(const std::string& ruta) { return new XML_BD_LOCALIDADES(ruta); }
void LiberaLocalidades(XML_BD_LOCALIDADES* localidades) { delete localidades; }
