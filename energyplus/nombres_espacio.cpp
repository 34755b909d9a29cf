// The names the IDF gives to what belongs to a space, and the results' names EnergyPlus
// derives from them: the writers name the objects here, and the results viewer finds a
// space's columns by the same table.
#include <array>

#include "idf.h"

namespace {

struct Afijo {
  ObjetoDeEspacio objeto;
  std::string_view prefijo, sufijo;
};

constexpr std::array<Afijo, 8> AFIJOS = {{
    {ObjetoDeEspacio::Actividad, "Activity_", ""},
    {ObjetoDeEspacio::Ocupantes, "Ocupantes_", ""},
    {ObjetoDeEspacio::Luces, "Luces_", ""},
    {ObjetoDeEspacio::Equipos, "Equipos_", ""},
    {ObjetoDeEspacio::Ventilacion, "Vent_", ""},
    {ObjetoDeEspacio::AireExterior, "Ventilacion_", ""},
    {ObjetoDeEspacio::Termostato, "Termostato_", ""},
    {ObjetoDeEspacio::ListaZonas, "", "_list"},
}};

// What EnergyPlus makes of a zone's HVAC template (HVACTemplate:Zone:IdealLoadsAirSystem,
// HVACTemplate:Zone:FanCoil) it names after the zone: the zone's name, then these.
constexpr std::array<std::string_view, 5> SUFIJOS_PLANTILLA = {
    " Ideal Loads Air System", " Fan Coil", " Supply Fan", " Cooling Coil", " Heating Coil",
};

char Mayuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// `texto` starts at `pos` with `parte`, ASCII letter case aside.
bool IgualEn(std::string_view texto, size_t pos, std::string_view parte) {
  if (pos > texto.size() || texto.size() - pos < parte.size()) return false;
  for (size_t i = 0; i < parte.size(); ++i)
    if (Mayuscula(texto[pos + i]) != Mayuscula(parte[i])) return false;
  return true;
}

// `clave` is prefijo + n + sufijo, letter case aside.
bool Es(std::string_view clave, std::string_view prefijo, std::string_view n, std::string_view sufijo) {
  return clave.size() == prefijo.size() + n.size() + sufijo.size() && IgualEn(clave, 0, prefijo) &&
         IgualEn(clave, prefijo.size(), n) && IgualEn(clave, prefijo.size() + n.size(), sufijo);
}

}  // namespace

std::string NombreDeEspacio(ObjetoDeEspacio objeto, std::string_view n) {
  for (const Afijo& a : AFIJOS)
    if (a.objeto == objeto) return std::string(a.prefijo) + std::string(n) + std::string(a.sufijo);
  return std::string(n);
}

bool EsObjetoDeEspacio(std::string_view clave, std::string_view n) {
  if (n.empty()) return false;
  if (Es(clave, "", n, "")) return true;
  for (const Afijo& a : AFIJOS)
    if (Es(clave, a.prefijo, n, a.sufijo)) return true;
  for (std::string_view sufijo : SUFIJOS_PLANTILLA)
    if (Es(clave, "", n, sufijo)) return true;
  return false;
}
