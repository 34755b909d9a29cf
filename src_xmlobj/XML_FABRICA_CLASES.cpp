#include "XML_FABRICA.h"

// Each family of element classes adds its registration call here.
void registrar_clases_modelo() {
  registrar_geometria();
  registrar_horarios();
  registrar_planta_local();
  registrar_catalogo();
  registrar_cerramientos();
  registrar_datos_hu();
  registrar_eplus();
  registrar_sombra_grupo();
  registrar_sismo_elementos();
  registrar_sismo_datos();
}
