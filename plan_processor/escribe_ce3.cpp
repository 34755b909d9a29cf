// The CE3 text: the user's CE3 template copied line by line (each copied line gets one
// trailing space), with the polygon section and the storey and space section replaced by
// the building's storeys and spaces. Spaces are named by position ("P<i>_E<j>"); a
// double-height room written as one SPACE takes its lowest piece's, and its upper pieces'
// positions go unused.
#include "escritores.h"

#include "texto_cte.h"

#include "os/texto.h"

namespace {

constexpr std::string_view MARCA_PLANTAS = "STOP-AFTER-MINIMUM-REQUIREMENTS";

void Copia(TEXTO_CTE& salida, const std::string& linea) { salida.Linea(linea, ' '); }

// Reads lines until one holds `fin` or the template ends; that line is copied.
void SaltaHasta(PLANTILLA_TEXTO& plantilla, TEXTO_CTE& salida, std::string_view fin) {
  std::string linea = plantilla.Lee();
  while (plantilla.Buena() && !Contiene(linea, fin)) linea = plantilla.Lee();
  // A template that ends inside the section leaves only its last, empty, read.
  Copia(salida, Contiene(linea, fin) ? linea : std::string());
}

}  // namespace

plataforma::Resultado EscribeCE3(const dxfModel& modelo, const std::vector<PLANTA*>& plantas,
                                 const std::string& plantilla, const std::string& salida,
                                 const DOBLES_ALTURAS_CTE* dobles) {
  PLANTILLA_TEXTO entrada;
  if (plataforma::Resultado unidos = CompruebaEspaciosDeUnContorno(plantas, salida, "CE3"); !unidos)
    return unidos;
  if (plataforma::Resultado abierta = AbrePlantillaCte(entrada, plantilla); !abierta) return abierta;
  if (plataforma::Resultado marcas =
          CompruebaMarcasPlantilla(entrada.Datos(), plantilla, "CE3",
                                   {{MARCA_POLIGONOS, "DE POLIGONOS"},
                                    {MARCA_PLANTAS, "DE PLANTAS (STOP-AFTER-MINIMUM-REQUIREMENTS)"}});
      !marcas)
    return marcas;
  DOBLES_ALTURAS_CTE propias;
  if (!dobles) dobles = &(propias = DecideDoblesAlturas(plantas));
  TEXTO_CTE texto;
  const NOMBRE_ESPACIO porPosicion = [](size_t i, size_t j, ESPACIO*) {
    return std::string("P")
        .append(plataforma::FormateaEntero(i + 1))
        .append("_E")
        .append(plataforma::FormateaEntero(j + 1));
  };
  std::vector<std::string> nombresEspacios;
  for (size_t i = 0; i < plantas.size(); ++i)
    for (size_t j = 0; j < plantas[i]->espacios.size(); ++j)
      if (dobles->TieneBloque(plantas[i]->espacios[j]))
        nombresEspacios.push_back(porPosicion(i, j, plantas[i]->espacios[j]));
  const NOMBRES_CTE derivados(modelo, plantas, nombresEspacios);
  while (entrada.Buena()) {
    const std::string linea = entrada.Lee();
    Copia(texto, linea);
    if (Contiene(linea, MARCA_POLIGONOS)) {
      for (int k = 0; k < 2; ++k) Copia(texto, entrada.Lee());
      EscribePoligonosEdificio(texto, derivados, plantas, nullptr, dobles);
      SaltaHasta(entrada, texto, "$");
    } else if (Contiene(linea, MARCA_PLANTAS)) {
      texto.Linea("..");
      EscribePlantasYEspacios(texto, derivados, plantas, porPosicion, nullptr, dobles);
      SaltaHasta(entrada, texto, SEPARADOR_CORTO);
    }
  }
  return GuardaTextoCte(salida, texto);
}
