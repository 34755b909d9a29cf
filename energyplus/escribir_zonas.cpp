#include <set>

#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_SOMBRA_GRUPO.h"
#include "Utiles.h"
#include "doble_altura.h"
#include "idf_interno.h"

namespace {

void ListaDeZonas(std::ostream& o, const std::string& nombre, const std::vector<XML_LOCAL*>& locales) {
  o << "ZoneList,\n" << nombre;
  for (const XML_LOCAL* l : locales) o << ",\n" << NombreIdf(l->name);
  o << ";\n";
}

void Cargas(std::ostream& o, const XML_LOCAL& l) {
  const std::string n = NombreIdf(l.name);
  o << "Schedule:Constant,\n"
    << NombreDeEspacio(ObjetoDeEspacio::Actividad, n) << ",\n"
    << ",\n"
    << ValorIdf(l.w_per) << ";\n";

  o << "People,\n"
    << NombreDeEspacio(ObjetoDeEspacio::Ocupantes, n) << ",\n"
    << n << ",\n"
    << HorarioIdf(l.distri_ocu) << ",\n"
    << "Area/Person,\n"
    << ",\n"
    << ",\n"
    << ValorIdf(l.m2_per) << ",\n"
    << "0.3,\n"
    << "autocalculate,\n"
    << NombreDeEspacio(ObjetoDeEspacio::Actividad, n) << ",\n"
    << "3.82E-08,\n"
    << "No,\n"
    << "ZoneAveraged;\n";

  o << "Lights,\n"
    << NombreDeEspacio(ObjetoDeEspacio::Luces, n) << ",\n"
    << n << ",\n"
    << HorarioIdf(l.distri_ilu) << ",\n"
    << "Watts/Area,\n"
    << ",\n"
    << ValorIdf(l.ilu_wm2) << ",\n"
    << ",\n"
    << ",\n"
    << ",\n"
    << ",\n"
    << "1,\n"
    << "General,\n"
    << "No;\n";

  const double total = l.equ_sen_wm2 + l.equ_lat_wm2;
  o << "ElectricEquipment,\n"
    << NombreDeEspacio(ObjetoDeEspacio::Equipos, n) << ",\n"
    << n << ",\n"
    << HorarioIdf(l.distri_equ) << ",\n"
    << "Watts/Area,\n"
    << ",\n"
    << NumeroIdf(total) << ",\n"
    << ",\n"
    << (total > 0 ? NumeroIdf(l.equ_lat_wm2 / total) : std::string("0")) << ",\n"
    << "0.5,\n"
    << "0,\n"
    << "General;\n";
}

}  // namespace

bool EspacioNoHabitable(const XML_LOCAL& l) { return l.TipoAcondicionado == "No habitable"; }

namespace {

std::string NombreDia(const XML_DIA_TIPO* d) { return d ? NombreIdf(d->name) : std::string(DIA_SIN_TIPO); }

}  // namespace

void escribir_zonas(std::ostream& o, const XML_PROYECTO& proyecto, const CONFIG_IDF& configuracion,
                    const std::string& ruta_plantilla) {
  const std::vector<XML_LOCAL*> locales = ObjetosIdf<XML_LOCAL>(proyecto, "LOCAL");

  // The upper pieces of a double height: their floor over the lower piece is the lower
  // piece's; one wholly over it is no part of the building's floor, and the room's
  // people, lights and equipment are its lowest piece's.
  // The zone of an upper piece with a floor of its own (an overhang) gives that floor as
  // its area, on which its loads are worked out.
  const std::map<const XML_LOCAL*, double> altas = PiezasAltasDeDobleAltura(proyecto);
  auto sinSuelo = [&](const XML_LOCAL* l) {
    const auto a = altas.find(l);
    return a != altas.end() && !(a->second > 0.0);
  };
  for (const XML_LOCAL* l : locales) {
    o << "Zone,\n" << NombreIdf(l->name) << ",\n,\n,\n,\n,\n,\n";
    const auto a = altas.find(l);
    if (a == altas.end()) o << "1;\n";
    else if (a->second > 0.0) o << "1,\n,\n,\n" << NumeroIdf(a->second) << ";\n";
    else o << "1,\n,\n,\n,\n,\n,\nNo;\n";
  }

  escribir_climatizacion(o, proyecto, configuracion, ruta_plantilla);

  ListaDeZonas(o, "EDIFICIO", locales);
  for (const XML_PLANTA* p : ObjetosIdf<XML_PLANTA>(proyecto, "PLANTA")) {
    std::vector<XML_LOCAL*> propios;
    proyecto.locales_de_planta(p, propios);
    if (!propios.empty()) ListaDeZonas(o, NombreIdf(p->name), propios);
  }
  if (configuracion.F_ZONALIST_LOCALES)
    for (const XML_LOCAL* l : locales) {
      const std::string n = NombreIdf(l->name);
      o << "ZoneList,\n" << NombreDeEspacio(ObjetoDeEspacio::ListaZonas, n) << ",\n" << n << ";\n";
    }

  for (const XML_LOCAL* l : locales)
    if (!sinSuelo(l) && !EspacioNoHabitable(*l)) Cargas(o, *l);

  // The schedules to write, each name once: the spaces' six distributions, then the
  // transmittance schedules of the shading surfaces, so that nothing names a schedule
  // the file does not define.
  std::vector<const XML_DISTRIBUCION*> distribuciones;
  std::set<std::string> nombres;
  auto agrega = [&](const XML_DISTRIBUCION* d) {
    if (d && nombres.insert(NombreIdf(d->name)).second) distribuciones.push_back(d);
  };
  for (const XML_LOCAL* l : locales)
    if (!EspacioNoHabitable(*l))
      for (const XML_DISTRIBUCION* d : {l->distri_termocal, l->distri_termoref, l->distri_ocu, l->distri_ilu,
                                        l->distri_equ, l->distri_ven})
        agrega(d);
  for (const XML_SOMBRA* s : ObjetosIdf<XML_SOMBRA>(proyecto, "SOMBRA"))
    if (s->ref_poligono) agrega(s->distri_transmitancia);

  std::vector<const XML_DIA_TIPO*> dias;
  std::set<std::string> nombres_dias;
  bool dia_vacio = false;
  for (const XML_DISTRIBUCION* d : distribuciones) {
    std::vector<XML_DIA_TIPO*> por_uso;
    d->dias_tipo_por_uso(por_uso);
    for (const XML_DIA_TIPO* t : por_uso) {
      if (!t) dia_vacio = true;
      else if (nombres_dias.insert(NombreIdf(t->name)).second) dias.push_back(t);
    }
  }
  for (const XML_DIA_TIPO* t : dias) {
    o << "Schedule:Day:Hourly,\n" << NombreIdf(t->name) << ",\n,\n";
    for (size_t h = 0; h < t->valores.size(); ++h)
      o << NumeroIdf(t->valores[h]) << (h + 1 < t->valores.size() ? ",\n" : ";\n");
  }
  if (dia_vacio) {
    o << "Schedule:Day:Hourly,\n" << DIA_SIN_TIPO << ",\n,\n";
    for (int h = 0; h < 24; ++h) o << (h < 23 ? "0,\n" : "0;\n");
  }
  for (const XML_DISTRIBUCION* d : distribuciones) escribir_horarios(o, *d);
}

void escribir_horarios(std::ostream& o, const XML_DISTRIBUCION& distribucion) {
  const std::string nombre = NombreIdf(distribucion.name);
  auto dia = [&](int i) { return NombreDia(distribucion.dias[static_cast<size_t>(i)]); };

  // 53 blocks of a week, each written Sunday first. Slot 0 is a Monday; the last
  // block holds 31 December alone (a Monday), which keeps its own day type; its other
  // days, never used, take those of the first week.
  constexpr int BLOQUES = 53;
  std::string textos[BLOQUES];
  for (int k = 0; k < BLOQUES - 1; ++k) {
    std::string t = dia(7 * k + 6) + ",";
    for (int i = 0; i < 6; ++i) t += dia(7 * k + i) + ",";
    textos[k] = t;
  }
  {
    std::string t = dia(363) + "," + dia(364) + ",";
    for (int i = 1; i <= 5; ++i) t += dia(i) + ",";
    textos[BLOQUES - 1] = t;
  }

  std::vector<std::string> distintos;
  int numero[BLOQUES];
  for (int k = 0; k < BLOQUES; ++k) {
    size_t j = 0;
    while (j < distintos.size() && distintos[j] != textos[k]) ++j;
    if (j == distintos.size()) distintos.push_back(textos[k]);
    numero[k] = static_cast<int>(j);
  }

  for (size_t j = 0; j < distintos.size(); ++j)
    o << "Schedule:Week:Daily,\n"
      << nombre << "_week" << j << ",\n"
      << distintos[j] << "\n"
      << dia(6) << ",\n"
      << dia(0) << ",\n"
      << dia(6) << ",\n"
      << dia(0) << ",\n"
      << dia(0) << ";\n";

  o << "Schedule:Year,\n" << nombre << ",\n,\n";
  for (int w = 0; w < BLOQUES; ++w)
    o << nombre << "_week" << numero[w] << ",\n"
      << mes_de_dia(7 * w + 1) << ",\n"
      << dia_del_mes(7 * w + 1) << ",\n"
      << mes_de_dia(7 * w + 7) << ",\n"
      << dia_del_mes(7 * w + 7) << (w + 1 < BLOQUES ? ",\n" : ";\n");
}
