#include "XML_FABRICA.h"

// Each family of element classes adds its registration call here.
void registrar_clases_modelo() {
}
