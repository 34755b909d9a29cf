/*
 * Writes each space's ventilation and air-conditioning objects into the EnergyPlus input stream.
 * escribir_climatizacion walks the spaces. A non-habitable space gets nothing, an unconditioned
 * one gets only natural ventilation, and a conditioned one gets a thermostat plus the objects of
 * the configured system. The Caudal helpers choose the flow method and value, and each writer puts
 * the value in the field that method selects, leaving the other flow fields empty. The thermostat,
 * outdoor-air and system objects are linked only by the names NombreDeEspacio builds from the
 * space's name, so all of them must be built from that same name.
 */
#include "Utiles.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "idf_interno.h"
#include "os/files.h"

namespace {

// Ventilation rate of a space: the method and its value (m3/s per person, air changes
// per hour or m3/s for the zone), as natural ventilation and outdoor air take it, and
// as the fan-coil template takes it (no air changes there).
struct Caudal {
  // The EnergyPlus method keyword, written as the field's text. The writers compare it as a string
  // to choose which field gets the value.
  const char* metodo;
  double valor;
};

// The stored figure is scaled by 0.001 for per-person and zone flows, so 12.5 becomes 0.0125 m3/s,
// and kept as it is for air changes. Any tipo_vent other than the two named, an empty one
// included, is taken as a zone flow.
Caudal CaudalVentilacion(const XML_LOCAL& l) {
  if (l.tipo_vent == "por_persona") return {"Flow/Person", l.vent_renh * 0.001};
  if (l.tipo_vent == "ren_hora") return {"AirChanges/Hour", l.vent_renh};
  return {"Flow/Zone", l.vent_renh * 0.001};
}

// The fan-coil template takes no air changes, so they become a zone flow from the space's volume:
// 0.6 changes an hour in 300 m3 give 0.6 × 300 / 3600 = 0.05 m3/s.
Caudal CaudalFancoil(const XML_LOCAL& l) {
  if (l.tipo_vent == "por_persona") return {"Flow/Person", l.vent_renh * 0.001};
  if (l.tipo_vent == "ren_hora") return {"Flow/Zone", l.vent_renh * l.Volumen / 3600.0};
  return {"Flow/Zone", l.vent_renh * 0.001};
}

void Termostato(std::ostream& o, const XML_LOCAL& l) {
  // A space without a set-point schedule keeps a constant 20 C heating, 25 C cooling.
  o << "HVACTemplate:Thermostat,\n"
    << NombreDeEspacio(ObjetoDeEspacio::Termostato, NombreIdf(l.name)) << ",\n";
  // Each branch writes exactly two fields, schedule name then constant set point, so the fields
  // after them keep their place whether or not the space has a schedule.
  if (l.distri_termocal) o << NombreIdf(l.distri_termocal->name) << ",\n,\n";
  else o << ",\n20,\n";
  if (l.distri_termoref) o << NombreIdf(l.distri_termoref->name) << ",\n;\n";
  else o << ",\n25;\n";
  o << "\n";
}

// Only name, zone and thermostat are written, and the object's remaining fields take EnergyPlus
// defaults. With this form the space's outdoor air comes from a separate ZoneVentilation object.
void IdealCorto(std::ostream& o, const XML_LOCAL& l) {
  const std::string n = NombreIdf(l.name);
  o << "HVACTemplate:Zone:IdealLoadsAirSystem,\n"
    << n << ",\n"
    << NombreDeEspacio(ObjetoDeEspacio::Termostato, n) << ";\n";
}

// DetailedSpecification makes the object take its outdoor air from the
// DesignSpecification:OutdoorAir named after the same space. escribir_aire_exterior writes that
// object just before this one, and the three empty fields come before its name.
void IdealLargo(std::ostream& o, const XML_LOCAL& l) {
  const std::string n = NombreIdf(l.name);
  o << "HVACTemplate:Zone:IdealLoadsAirSystem,\n"
    << n << ",\n"
    << NombreDeEspacio(ObjetoDeEspacio::Termostato, n) << ",\n"
    << ",                        !- System Availability Schedule Name\n"
    << ",                        !- Maximum Heating Supply Air Temperature {C}\n"
    << ",                        !- Minimum Cooling Supply Air Temperature {C}\n"
    << ",                        !- Maximum Heating Supply Air Humidity Ratio {kgWater/kgDryAir}\n"
    << ",                        !- Minimum Cooling Supply Air Humidity Ratio {kgWater/kgDryAir}\n"
    << ",                        !- Heating Limit\n"
    << ",                        !- Maximum Heating Air Flow Rate {m3/s}\n"
    << ",                        !- Maximum Sensible Heating Capacity {W} \n"
    << ",                        !- Cooling Limit   \n"
    << ",                        !- Maximum Cooling Air Flow Rate {m3/s} \n"
    << ",                        !- Maximum Total Cooling Capacity {W}\n"
    << ",                        !- Heating Availability Schedule Name\n"
    << ",                        !- Cooling Availability Schedule Name \n"
    << ",                        !- Dehumidification Control Type \n"
    << ",                        !- Cooling Sensible Heat Ratio {dimensionless} \n"
    << ",                        !- Dehumidification Setpoint {percent} \n"
    << ",                        !- Humidification Control Type  \n"
    << ",                        !- Humidification Setpoint {percent} \n"
    << "DetailedSpecification, !- Outdoor Air Method          \n"
    << ",,,\n"
    << NombreDeEspacio(ObjetoDeEspacio::AireExterior, n)
    << ",                        !- Design Specification Outdoor Air Object Name \n"
    << ",                        !- Demand Controlled Ventilation Type\n"
    << ",                        !- Outdoor Air Economizer Type\n"
    << ",                !- Heat Recovery Type \n"
    << ",                    !- Sensible Heat Recovery Effectiveness {dimensionless}\n"
    << ";                    !- Latent Heat Recovery Effectiveness {dimensionless}\n";
}

void Fancoil(std::ostream& o, const XML_LOCAL& l) {
  const std::string n = NombreIdf(l.name);
  const Caudal c = CaudalFancoil(l);
  const std::string v = NumeroIdf(c.valor);
  // Three flow fields follow the method: a per-person value goes in the first and a zone flow in
  // the third, with the others left empty.
  o << "HVACTemplate:Zone:FanCoil,\n"
    << n << ",\n"
    << NombreDeEspacio(ObjetoDeEspacio::Termostato, n) << ",\n"
    << "autosize,                !- Supply Air Maximum Flow Rate {m3/s} \n"
    << ",                        !- Zone Heating Sizing Factor\n"
    << ",                        !- Zone Cooling Sizing Factor\n"
    << c.metodo << ",\n"
    << (std::string(c.metodo) == "Flow/Person" ? v + ",,," : ",," + v + ",") << "\n"
    << HorarioIdf(l.distri_ven) << ",\n"
    << "0.7,                     !- Supply Fan Total Efficiency\n"
    << "75,                      !- Supply Fan Delta Pressure {Pa}\n"
    << "0.9,                     !- Supply Fan Motor Efficiency\n"
    << "1,                       !- Supply Fan Motor in Air Stream Fraction\n"
    << "ChilledWater,            !- Cooling Coil Type\n"
    << ",                        !- Cooling Coil Availability Schedule Name\n"
    << "14,                      !- Cooling Coil Design Setpoint {C}\n"
    << "HotWater,                !- Heating Coil Type\n"
    << ",                        !- Heating Coil Availability Schedule Name\n"
    << "50,                      !- Heating Coil Design Setpoint {C}\n"
    << ";                        !- Dedicated Outdoor Air System Name\n";
}

}  // namespace

// Writes natural ventilation on the space's ventilation schedule. escribir_climatizacion uses it
// for unconditioned spaces and, under 7.1, for conditioned ones.
void escribir_ventilacion(std::ostream& o, const XML_LOCAL& l) {
  const std::string n = NombreIdf(l.name);
  const Caudal c = CaudalVentilacion(l);
  const std::string v = NumeroIdf(c.valor);
  const std::string metodo = c.metodo;
  o << "ZoneVentilation:DesignFlowRate,\n"
    << NombreDeEspacio(ObjetoDeEspacio::Ventilacion, n) << ",\n"
    << n << ",\n"
    << HorarioIdf(l.distri_ven) << ",\n"
    << metodo << ",\n";
  // Four flow fields follow the method: the value goes in the first for a zone flow, the third per
  // person and the fourth for air changes. Every branch writes all four, so the later fields keep
  // their place.
  if (metodo == "Flow/Zone") o << v << ",,,,\n";
  else if (metodo == "Flow/Person") o << ",," << v << ",,\n";
  else o << ",,," << v << ",\n";
  // The temperature limits of -100 and 100 C and the delta of -100 leave the flow to its schedule
  // for any ordinary temperature, with wind up to 40 m/s.
  o << "Natural,                 !- Ventilation Type\n"
    << ",                        !- Fan Pressure Rise {Pa}\n"
    << "1,                       !- Fan Total Efficiency\n"
    << "1,                       !- Constant Term Coefficient\n"
    << ",                        !- Temperature Term Coefficient \n"
    << ",                        !- Velocity Term Coefficient \n"
    << ",                        !- Velocity Squared Term Coefficient \n"
    << "-100,                    !- Minimum Indoor Temperature {C} \n"
    << ",                        !- Minimum Indoor Temperature Schedule Name \n"
    << "100,                     !- Maximum Indoor Temperature {C} \n"
    << ",                        !- Maximum Indoor Temperature Schedule Name  \n"
    << "-100,                    !- Delta Temperature {deltaC}  \n"
    << ",                        !- Delta Temperature Schedule Name \n"
    << "-100,                    !- Minimum Outdoor Temperature {C} \n"
    << ",                        !- Minimum Outdoor Temperature Schedule Name\n"
    << "100,                     !- Maximum Outdoor Temperature {C}  \n"
    << ",                        !- Maximum Outdoor Temperature Schedule Name\n"
    << "40;                      !- Maximum Wind Speed {m/s} \n";
}

// Writes the outdoor-air object that IdealLargo names. Its field order differs from
// ZoneVentilation's: per person first, zone flow third, air changes fourth.
void escribir_aire_exterior(std::ostream& o, const XML_LOCAL& l) {
  const Caudal c = CaudalVentilacion(l);
  const std::string v = NumeroIdf(c.valor);
  const std::string metodo = c.metodo;
  o << "DesignSpecification:OutdoorAir,\n"
    << NombreDeEspacio(ObjetoDeEspacio::AireExterior, NombreIdf(l.name)) << ",                    !- Name\n"
    << metodo << ", !- Outdoor Air Method          \n";
  if (metodo == "Flow/Person") o << v << ",,,,\n";
  else if (metodo == "AirChanges/Hour") o << ",,," << v << ",\n";
  else o << ",," << v << ",,\n";
  // Without a ventilation schedule, the schedule field stays empty and the object ends right after
  // the flow fields.
  if (l.distri_ven) o << NombreIdf(l.distri_ven->name);
  o << ";\n\n";
}

void escribir_climatizacion(std::ostream& o, const XML_PROYECTO& proyecto, const CONFIG_IDF& configuracion,
                            const std::string& ruta_plantilla) {
  const std::string& sistema = configuracion.F_TIPOSISTEMA;
  for (const XML_LOCAL* l : ObjetosIdf<XML_LOCAL>(proyecto, "LOCAL")) {
    if (EspacioNoHabitable(*l)) continue;
    // Any TipoAcondicionado other than exactly "Acondicionado", an empty one included, gets only
    // natural ventilation and no thermostat.
    if (l->TipoAcondicionado != "Acondicionado") {
      escribir_ventilacion(o, *l);
      continue;
    }
    // Every conditioned space gets a thermostat. Under a system other than the two named below,
    // nothing more is written for it.
    Termostato(o, *l);
    if (sistema == "IdealLoadsAirSystem") {
      // Version 7.1 gets the short ideal-loads object with separate ventilation; other versions
      // get the long one with its outdoor-air specification.
      if (configuracion.F_VERSION_EPLUS == "7.1") {
        escribir_ventilacion(o, *l);
        IdealCorto(o, *l);
      } else {
        escribir_aire_exterior(o, *l);
        IdealLargo(o, *l);
      }
    } else if (sistema == "FanCoil") {
      Fancoil(o, *l);
    }
  }
  o << "\n";
  // The fan-coil plant is copied from FICHERO_FANCOIL beside the template, or from the working
  // folder when the template path has no separator ("base.idf" gives "./" plus the file name). If
  // that file cannot be read, nothing is appended and no error is reported.
  if (sistema == "FanCoil") {
    const bool con_carpeta = ruta_plantilla.find_first_of("/\\") != std::string::npos;
    const std::string ruta =
        (con_carpeta ? DirectorioDe(ruta_plantilla) : std::string(".")) + "/" + FICHERO_FANCOIL;
    std::string datos;
    if (plataforma::LeeFichero(ruta, datos)) CopiaLineasIdf(o, datos);
  }
}
