// The domestic hot water of the ".ctehexml": the elements of the hot-water template the
// system's type asks for (electric store or heater), with the project's values, in place
// of the main template's; a hot-water template that cannot be used is told and the main
// template's kept.
#include "OBJ2CTEHEXML.h"
#include "Utiles.h"
#include "XML_DATOSHU.h"
#include "XML_PROYECTO.h"
#include "ctehexml_interno.h"
#include "os/codepage.h"
#include "os/files.h"
#include "os/texto.h"

using namespace ctehexml;

plataforma::Resultado OBJ2CTEHEXML::escribir_sistema_acs() {
  const XML_SIST_ACS* acs = sistema_acs();
  if (!acs) return plataforma::Resultado::Bien();  // the main template's elements are copied
  const bool acumulador = acs->tipoSistema == "Acumulador_electrico";
  const std::string ruta = plataforma::RutaLocal(acumulador ? proyecto->plantilla_acs_acumulador
                                                            : proyecto->plantilla_acs_calentador);

  // The hot-water template must be readable UTF-8 and close the element list, since its
  // closing line takes the place of the main template's.
  LINEAS_PLANTILLA otra;
  std::string fallo_acs;
  if (!otra.abrir(ruta)) fallo_acs = "no se puede leer";
  else if (!plataforma::EsUtf8Valido(otra.texto())) fallo_acs = "no es un texto UTF-8";
  else if (!Contiene(otra.texto(), "</elementos>")) fallo_acs = "no cierra \"</elementos>\"";
  if (!fallo_acs.empty()) {
    avisa("La plantilla de ACS " + ruta + " " + fallo_acs +
          ": se mantiene el sistema de ACS de la plantilla principal");
    return plataforma::Resultado::Bien();  // the main loop copies the main template's elements
  }

  const double N_ = acs->NumViviendas;
  const double A = proyecto->superficie_acondicionada();
  std::vector<std::pair<const char*, std::string>> tabla;
  if (acumulador) {
    tabla = {{"porcentajeES", E3(acs->porcentajeES)},
             {"contribucionSolarMinima", E3(acs->contribucionSolarMinima)},
             {"Volumen", F3(N_ * 100)},
             {"UA", F3(N_)},
             {"conACSDiario", F3(A * 0.33)},
             {"capNom", F3(N_ * 2)},
             {"renNom", E3(acs->rendCaldera)}};
  } else {
    tabla = {{"porcentajeES", E3(acs->porcentajeES)},
             {"contribucionSolarMinima", E3(acs->contribucionSolarMinima)},
             {"capNom", F3(N_ * 20)},
             {"renNom", E3(acs->rendCaldera)},
             {"tipoEnergia", EscapaXml(U(acs->tipoEnergia))},
             {"conACSDiario", F3(A * 0.33)}};
  }
  std::string linea;
  while (otra.leer(linea)) {
    if (Contiene(linea, "<elementos>")) continue;
    for (const auto& [etiqueta, valor] : tabla)
      if (Contiene(linea, std::string("<") + etiqueta + ">")) {
        linea = std::string("<") + etiqueta + ">" + valor + "</" + etiqueta + ">";
        break;
      }
    salida.escribir(linea);
  }
  // The main template's own elements are dropped, their closing line too.
  while (plantilla.leer(linea))
    if (Contiene(linea, "</elementos>")) return plataforma::Resultado::Bien();
  return falta_final("</elementos>", "sistemas (elementos)");
}
