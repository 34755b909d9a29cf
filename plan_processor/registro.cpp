#include "registro.h"

std::ofstream registro;
