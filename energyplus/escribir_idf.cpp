/*
 * Produces the EnergyPlus input file and the output-variable file. escribir_idf runs its project
 * checks in a fixed order and returns the first failure's message before reading the template. It
 * then joins a Version line, the template's lines, the site data, the requested variables, the
 * zones and the surfaces, and writes the whole text in one call. Text generated here is converted
 * to UTF-8 only for version 9.0. escribir_variables_salida checks every variable before writing
 * anything.
 */
#include <sstream>

#include "Utiles.h"
#include "elementos_sueltos.h"
#include "idf_interno.h"
#include "rangos_valores.h"
#include "os/files.h"

plataforma::Resultado escribir_idf(const XML_PROYECTO* proyecto, const std::string& ruta_plantilla,
                                   const std::string& ruta_salida, const std::string& ruta_variables,
                                   const CONFIG_IDF& configuracion, std::vector<std::string>* avisos,
                                   const SITIO_IDF& sitio, std::vector<std::string>* renombradas) {
  auto falla = [](std::string motivo) { return plataforma::Resultado::Fallo(std::move(motivo)); };
  if (!proyecto) return falla("No hay proyecto que exportar");
  // Each check returns an empty text when it passes. The first non-empty one becomes the failure
  // message, and the checks after it are not run.
  if (std::string fuera = ExportacionFueraDeRango(*proyecto); !fuera.empty()) return falla(std::move(fuera));
  if (const std::string repetidos = ChoqueDeNombresIdf(*proyecto, configuracion); !repetidos.empty())
    return falla(repetidos);
  if (std::string capas = ComposicionesConDemasiadasCapas(*proyecto); !capas.empty())
    return falla(std::move(capas));
  if (std::string sueltos = ExportacionConElementosSueltos(*proyecto); !sueltos.empty())
    return falla(std::move(sueltos));
  std::string plantilla;
  if (!plataforma::LeeFichero(ruta_plantilla, plantilla))
    return falla("No se ha encontrado la plantilla de EnergyPlus: " + ruta_plantilla);

  // The template is copied as its bytes stand (each version's template is in the
  // encoding its version reads); what is written here is Windows-1252, turned into
  // UTF-8 for 9.0.
  const bool utf8 = configuracion.F_VERSION_EPLUS == "9.0";
  auto propio = [&](const std::string& texto) { return utf8 ? AnsiAUtf8(texto) : texto; };

  std::ostringstream copia;
  CopiaLineasIdf(copia, plantilla);
  // The Version line comes first, followed by the template as CopiaLineasIdf copies it.
  std::string datos = propio("Version, " + configuracion.F_VERSION_EPLUS + ";\n") + copia.str();
  // Site data are applied only when the site is known, with its name converted to the file's
  // encoding beforehand.
  if (sitio.conocido) {
    SITIO_IDF propio_sitio = sitio;
    propio_sitio.nombre = propio(sitio.nombre);
    datos = ConSitio(std::move(datos), propio_sitio);
  }

  std::string variables;
  // A missing or unreadable variables file is not an error: the file is simply written without
  // those lines.
  const bool con_variables = static_cast<bool>(plataforma::LeeFichero(ruta_variables, variables));
  // Each call writes into a fresh stream, so the whole generated part can be rebuilt with a list
  // of renamed surfaces.
  auto genera = [&](const std::vector<SUPERFICIE_RENOMBRADA>& otros, std::vector<std::string>* omitidos) {
    std::ostringstream generado;
    if (con_variables) CopiaLineasIdf(generado, variables);
    escribir_zonas(generado, *proyecto, configuracion, ruta_plantilla);
    escribir_superficies(generado, *proyecto, configuracion, omitidos, otros);
    return propio(generado.str());
  };
  // The first pass collects warnings into avisos. The second pass gets nullptr, so those warnings
  // are not added twice.
  std::string generado = genera({}, avisos);
  // A surface named like a zone: written again, under a name no object of the file bears.
  if (const std::vector<SUPERFICIE_RENOMBRADA> otros =
          SuperficiesConNombreDeZona(*proyecto, datos + generado);
      !otros.empty()) {
    // Names are checked against the whole text, template included. The renamings are reported only
    // when the caller passed a list for them.
    generado = genera(otros, nullptr);
    if (renombradas)
      for (const SUPERFICIE_RENOMBRADA& s : otros) renombradas->push_back(AvisoSuperficieRenombrada(s));
  }
  datos += generado;

  if (const auto escrito = plataforma::EscribeFicheroAtomico(ruta_salida, datos); !escrito)
    return falla("No se ha podido escribir el archivo " + ruta_salida + ": " + escrito.mensaje);
  return plataforma::Resultado::Bien();
}

plataforma::Resultado escribir_variables_salida(const std::string& ruta,
                                                const std::vector<std::string>& variables) {
  std::string datos;
  // Checking stops at the first rejected variable and returns its result before any file is
  // written. An empty list writes an empty file.
  for (const std::string& v : variables) {
    if (plataforma::Resultado revisada = RevisaVariableSalida(v); !revisada) return revisada;
    // Each variable becomes an Output:Variable for every key (*), with its text written as it
    // stands directly before the Always On schedule name.
    datos += "Output:Variable,*," + v + "Always On;\n";
  }
  if (const auto escrito = plataforma::EscribeFicheroAtomico(ruta, datos); !escrito)
    return plataforma::Resultado::Fallo("No se ha podido escribir el archivo de variables de salida " + ruta +
                                        ": " + escrito.mensaje);
  return plataforma::Resultado::Bien();
}
