/*
 * Keeps each catalogue block to one per kind and name, and reads a GAP block's frame fraction from
 * a template's text. escribir_bloque joins a block's lines and asks anotar, which remembers the
 * first text under each kind and name: the same text again is skipped, other text fails the write.
 */
#include "catalogo_hu.h"

#include "OBJ2CTEHEXML.h"
#include "Utiles.h"
#include "XML_CATALOGO.h"
#include "XML_PROYECTO.h"
#include "lineas_plantilla.h"
#include "os/texto.h"

namespace {

// The kinds of block in the message, in the plural.
const char* Plural(const std::string& clase) {
  if (clase == "MATERIAL") return "Los materiales";
  if (clase == "LAYERS") return "Las composiciones de cerramiento";
  if (clase == "GLASS-TYPE") return "Los vidrios";
  if (clase == "NAME-FRAME") return "Los marcos";
  if (clase == "GAP") return "Las composiciones de hueco";
  return "Los elementos";
}

// Trims spaces and tabs at both ends; an all-blank text gives "".
std::string SinBlancos(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

BLOQUES_CATALOGO_HU::Anotado BLOQUES_CATALOGO_HU::anotar(const std::string& clase, const std::string& escrito,
                                                         const std::string& texto) {
  // emplace keeps the first text stored under the pair; when the pair was already there, nuevo is
  // false and it->second holds the earlier text.
  const auto [it, nuevo] = vistos_.emplace(std::make_pair(clase, escrito), texto);
  if (nuevo) return Anotado::Nuevo;
  if (it->second == texto) return Anotado::Igual;
  choque_ = std::string(Plural(clase)) + " " + escrito + " y " + escrito +
            " tienen el mismo nombre en el archivo de la Herramienta Unificada con otros valores: "
            "cambie el nombre de uno de ellos";
  return Anotado::Choque;
}

double PorcentajeMarcoEnPlantilla(const std::string& plantilla, const std::string& nombre) {
  LINEAS_PLANTILLA lineas;
  lineas.asignar(plantilla);
  const std::string cabeza = "\"" + nombre + "\"";
  std::string linea;
  while (lineas.leer(linea)) {
    const std::string l = SinBlancos(linea);
    // A header matches only when the trimmed line starts with the quoted name and the rest,
    // trimmed, is exactly "= GAP", as in "\"M1\" = GAP" for M1.
    if (l.rfind(cabeza, 0) != 0 || SinBlancos(l.substr(cabeza.size())) != "= GAP") continue;
    // Fields are read until "..", in the first such block only; a block without PORCENTAGE gives
    // -1.
    while (lineas.leer(linea) && SinBlancos(linea) != "..") {
      const std::string campo = SinBlancos(linea);
      const size_t igual = campo.find('=');
      if (igual == std::string::npos || SinBlancos(campo.substr(0, igual)) != "PORCENTAGE") continue;
      const std::string valor = SinBlancos(campo.substr(igual + 1));
      const plataforma::RealLeido r = plataforma::LeeReal(valor);
      // The whole value must read as a number without overflow: "20" gives 20, "20%" gives -1.
      return r.largo == valor.size() && r.largo > 0 && !r.desborde ? r.valor : -1.0;
    }
    return -1.0;
  }
  return -1.0;
}

// ---- The writer's catalogue steps ------------------------------------------------------

plataforma::Resultado OBJ2CTEHEXML::escribir_bloque(const char* clase, const std::string& nombre,
                                                    const std::vector<std::string>& lineas) {
  std::string texto;
  for (const std::string& l : lineas) texto += l + "\n";
  switch (bloques_.anotar(clase, nombre, texto)) {
    case BLOQUES_CATALOGO_HU::Anotado::Choque:
      return plataforma::Resultado::Fallo("No se escribe el archivo " + ruta_salida_ + ": " +
                                          bloques_.choque());
    case BLOQUES_CATALOGO_HU::Anotado::Igual: return plataforma::Resultado::Bien();
    case BLOQUES_CATALOGO_HU::Anotado::Nuevo: break;
  }
  // Written only after the check, so a clashing block writes nothing.
  for (const std::string& l : lineas) salida.escribir(l);
  return plataforma::Resultado::Bien();
}
