#include "U_bd.h"

#include "XML_PROYECTO.h"

TF_DB* F_DB = nullptr;

basedatosHU::basedatosHU() : proyecto(new XML_PROYECTO) {}
basedatosHU::~basedatosHU() { delete proyecto; }
