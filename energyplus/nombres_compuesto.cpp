// The names of the composed IDF, checked before anything is written: every name names
// one object. EnergyPlus compares names without letter case, and looks some up in lists
// that hold objects of several kinds (a surface's outside boundary among zones and
// surfaces; a zone list among zones); the writers write each name once, so two model
// elements that come to one IDF name would become one object, the second's values lost.
#include <map>
#include <set>

#include "Utiles.h"
#include "XML_TEXTO_REAL.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_GEOMETRIA.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_SOMBRA_GRUPO.h"
#include "idf_interno.h"
#include "reglas_salidas.h"
#include "os/nombres_idf.h"
#include "os/nombres_propios.h"
#include "os/texto.h"

namespace {

// What a name stands for in a message: the kind of element, in the singular and the
// plural, with its article ("El local", "Los locales"), in UTF-8.
struct Clase {
  const char* singular;
  const char* plural;
};

constexpr Clase LOCAL{"el local", "los locales"};
constexpr Clase SUPERFICIE{"la superficie", "las superficies"};
constexpr Clase PLANTA{"la planta", "las plantas"};
constexpr Clase COMPOSICION{"la composición", "las composiciones"};
constexpr Clase COMPOSICION_HUECO{"la composición de hueco", "las composiciones de hueco"};
constexpr Clase MATERIAL{"el material", "los materiales"};
constexpr Clase VIDRIO{"el vidrio", "los vidrios"};
constexpr Clase DISTRIBUCION{"la distribución", "las distribuciones"};
constexpr Clase DIA_TIPO{"el día tipo", "los días tipo"};
constexpr Clase PLANTILLA{"la plantilla", "la plantilla"};
constexpr Clase PROPIO{"el programa", "el programa"};  // an object the writer always writes

std::string Mayuscula(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// "el nombre del local", "el nombre de la planta".
std::string NombreDe(const Clase& c) {
  const std::string s = c.singular;
  return Utf8AAnsi(s.rfind("el ", 0) == 0 ? "el nombre del " + s.substr(3) : "el nombre de " + s);
}

// One list of names EnergyPlus keeps apart. Each name comes with what its object holds
// (`contenido`): one name given twice for the same content is one object, written once.
class GRUPO {
 public:
  // "" while the name is free, or taken by the same object; else the message.
  std::string Anota(const std::string& idf, const std::string& contenido, const Clase& clase,
                    const std::string& nombre) {
    const auto [it, nuevo] = vistos_.emplace(plataforma::ClaveNombre(plataforma::REGLA_IDF, idf),
                                             Visto{idf, contenido, &clase, nombre});
    if (nuevo) return std::string();
    const Visto& v = it->second;
    if (v.idf == idf && v.contenido == contenido) return std::string();
    const std::string cola =
        "tienen el mismo nombre en EnergyPlus (\"" + idf + "\"): cambie el nombre de uno de ellos";
    const auto fijo = [](const Clase* c) { return c == &PLANTILLA || c == &PROPIO; };
    if (fijo(v.clase) || fijo(&clase)) {
      const bool suyo = !fijo(&clase);
      const Clase& c = suyo ? clase : *v.clase;
      const char* de =
          (suyo ? v.clase : &clase) == &PROPIO ? "que el programa escribe siempre" : "de la plantilla";
      return Mayuscula(NombreDe(c)) + " \"" + (suyo ? nombre : v.nombre) + "\" es en EnergyPlus (\"" + idf +
             "\") el de un objeto " + de + ": cambie su nombre";
    }
    if (v.clase == &clase)
      return Mayuscula(Utf8AAnsi(clase.plural)) + " \"" + v.nombre + "\" y \"" + nombre + "\" " + cola;
    return Mayuscula(Utf8AAnsi(v.clase->singular)) + " \"" + v.nombre + "\" y " + Utf8AAnsi(clase.singular) +
           " \"" + nombre + "\" " + cola;
  }

 private:
  struct Visto {
    std::string idf, contenido;
    const Clase* clase;
    std::string nombre;
  };
  std::map<std::string, Visto> vistos_;  // by the IDF name as EnergyPlus compares it
};

// A name the writer makes of a model name with a prefix or suffix ("Termostato_" + the
// space's name) that exceeds what EnergyPlus keeps: the message, else "".
std::string Largo(const std::string& escrito, const Clase& clase, const std::string& nombre, size_t anadido) {
  if (escrito.size() <= plataforma::LARGO_NOMBRE_IDF) return std::string();
  return Mayuscula(NombreDe(clase)) + " \"" + nombre +
         "\" es demasiado largo para EnergyPlus: " + Utf8AAnsi("admite ") +
         std::to_string(plataforma::LARGO_NOMBRE_IDF - anadido) + " caracteres (\"" + escrito + "\")";
}

// What a layer's material object holds, as the writer writes it.
std::string ContenidoMaterial(const XML_CAPAMATERIAL& capa) {
  switch (MaterialIdfDe(capa)) {
    case MATERIAL_IDF::SinMasa: return "NoMass " + ValorIdf(capa.RESISTANCE);
    case MATERIAL_IDF::CamaraAire: return "AirGap " + ValorIdf(capa.RESISTANCE);
    case MATERIAL_IDF::Propiedades: break;
  }
  return "Material " + ValorIdf(EspesorIdf(capa)) + " " + ValorIdf(capa.CONDUCTIVITY) + " " +
         ValorIdf(capa.DENSITY) + " " + ValorIdf(capa.SPECIFIC_HEAT);
}

std::string NombreDia(const XML_DIA_TIPO* d) { return d ? NombreIdf(d->name) : std::string(DIA_SIN_TIPO); }

// Zones and zone lists: one list; surfaces another. Two elements of one kind and one
// model name are one object to the model (namesakes). A zone and a surface of one name
// are kept as they are: a room may be named like a wall's handle ("101").
std::string ChoqueDeZonasYSuperficies(const XML_PROYECTO& proyecto, const CONFIG_IDF& configuracion,
                                      const std::vector<XML_LOCAL*>& locales) {
  std::string m;
  GRUPO zonas, superficies;
  for (const XML_LOCAL* l : locales) {
    const std::string n = NombreIdf(l->name);
    if (!(m = zonas.Anota(n, "local\n" + l->name, LOCAL, l->name)).empty()) return m;
    std::string mayor = n;  // the longest name made of the space's
    for (ObjetoDeEspacio o :
         {ObjetoDeEspacio::Actividad, ObjetoDeEspacio::Ocupantes, ObjetoDeEspacio::Luces,
          ObjetoDeEspacio::Equipos, ObjetoDeEspacio::Ventilacion, ObjetoDeEspacio::AireExterior,
          ObjetoDeEspacio::Termostato, ObjetoDeEspacio::ListaZonas})
      if (const std::string escrito = NombreDeEspacio(o, n); escrito.size() > mayor.size()) mayor = escrito;
    if (!(m = Largo(mayor, LOCAL, l->name, mayor.size() - n.size())).empty()) return m;
    if (configuracion.F_ZONALIST_LOCALES) {
      const std::string lista = NombreDeEspacio(ObjetoDeEspacio::ListaZonas, n);
      if (!(m = zonas.Anota(lista, "lista\n" + l->name, LOCAL, l->name)).empty()) return m;
    }
  }
  if (!(m = zonas.Anota("EDIFICIO", "", PLANTILLA, "EDIFICIO")).empty()) return m;
  for (const XML_PLANTA* p : ObjetosIdf<XML_PLANTA>(proyecto, "PLANTA")) {
    std::vector<XML_LOCAL*> propios;
    proyecto.locales_de_planta(p, propios);
    if (propios.empty()) continue;
    if (!(m = zonas.Anota(NombreIdf(p->name), "planta\n" + p->name, PLANTA, p->name)).empty()) return m;
  }
  for (const char* tipo : {"CERRAMIENTO", "HUECO", "SOMBRA"})
    for (const XML_BASE* e : ObjetosIdf<XML_BASE>(proyecto, tipo)) {
      const std::string n = NombreIdf(e->name);
      if (!(m = superficies.Anota(n, std::string(tipo) + "\n" + e->name, SUPERFICIE, e->name)).empty())
        return m;
      const auto* h = dynamic_cast<const XML_HUECO*>(e);
      if (!h) continue;
      const std::string prefijo = h->OVERHANG_D != 0 ? "overhang_" : "marco_";
      if (!(m = Largo(prefijo + n, SUPERFICIE, e->name, prefijo.size())).empty()) return m;
      if (h->OVERHANG_D != 0 &&
          !(m = superficies.Anota("overhang_" + n, "voladizo\n" + e->name, SUPERFICIE, e->name)).empty())
        return m;
    }
  return std::string();
}

// Constructions, of walls and of windows, and the template's, and their materials.
std::string ChoqueDeConstrucciones(const XML_PROYECTO& proyecto) {
  std::string m;
  GRUPO construcciones, materiales;
  for (const char* fija : {"Medianera", "Muro_exterior", "Cubierta", "Techo_interior", "Forjado_terreno",
                           "Suelo_interior", "Ventana"})
    construcciones.Anota(fija, "", PLANTILLA, fija);
  // The open boundary between a double height's pieces, the writer's own construction
  // and layer, whether or not the building has one.
  construcciones.Anota(plataforma::FRONTERA_ABIERTA_IDF, "", PROPIO, plataforma::FRONTERA_ABIERTA_IDF);
  const std::string capa_frontera = std::string(plataforma::FRONTERA_ABIERTA_IDF) + "_IR";
  materiales.Anota(capa_frontera, "", PROPIO, capa_frontera);
  // The constructions of the surfaces, each face's as it is written (a floor's reversed,
  // the colour layer where the outside air reaches).
  for (const auto& [c, k] : ConstruccionesDeSuperficies(proyecto)) {
    if (k.color) {
      const std::string color = "color_" + TextoRealModelo(k.absortancia, 3);
      if (!(m = materiales.Anota(color, "color", PLANTILLA, color)).empty()) return m;
    }
    for (const XML_CAPAMATERIAL* capa : k.composicion->capas)
      if (capa &&
          !(m = materiales.Anota(nombre_idf(capa), ContenidoMaterial(*capa), MATERIAL, capa->name)).empty())
        return m;
    std::string capas;
    for (const std::string& n : CapasConstruccion(k)) capas += n + ",";
    if (!(m = construcciones.Anota(NombreConstruccion(k), capas, COMPOSICION, k.composicion->name)).empty())
      return m;
  }
  const HUECO_POR_DEFECTO defecto = HuecoPorDefecto(proyecto);
  for (const XML_HUECO* h : ObjetosIdf<XML_HUECO>(proyecto, "HUECO")) {
    const XML_COMPOSICION_HUECO* ch = h->composicion ? h->composicion : defecto.propia;
    if (!ch && !h->composicion) {
      // The default opening the writer gives a window without a composition.
      const std::string vidrio = NombreIdf(defecto.vidrio);
      if (!(m = construcciones.Anota(NombreIdf(defecto.composicion), "ventana\n" + vidrio, PLANTILLA,
                                     defecto.composicion))
               .empty())
        return m;
      if (!(m = materiales.Anota(
                vidrio, "vidrio " + ValorIdf(defecto.u_vidrio) + " " + ValorIdf(defecto.factor_solar),
                PLANTILLA, defecto.vidrio))
               .empty())
        return m;
      continue;
    }
    if (PuertaOpacaIdf(*h)) {
      // An opaque door: its composition's construction of one layer, its leaf.
      const std::string hoja = MaterialPuertaIdf(HojaDeComposicion(*h->composicion));
      if (!(m = construcciones.Anota(NombreIdf(ch->name), "puerta\n" + hoja, COMPOSICION_HUECO, ch->name))
               .empty())
        return m;
      if (!(m = materiales.Anota(hoja, "puerta", PROPIO, hoja)).empty()) return m;
      continue;
    }
    if (!ch || !ch->VIDRIO) continue;
    const XML_VIDRIO& v = *ch->VIDRIO;
    const std::string vidrio = NombreIdf(v.name);
    if (!(m = construcciones.Anota(NombreIdf(ch->name), "ventana\n" + vidrio, COMPOSICION_HUECO, ch->name))
             .empty())
      return m;
    const std::string contenido = "vidrio " + ValorIdf(v.GLASS_CONDUCTANCE) + " " + ValorIdf(v.SHADING_COEF);
    if (!(m = materiales.Anota(vidrio, contenido, VIDRIO, v.name)).empty()) return m;
  }
  return std::string();
}

// Schedules (the distributions, the template's and the spaces' activity), and days.
std::string ChoqueDeHorarios(const XML_PROYECTO& proyecto, const std::vector<XML_LOCAL*>& locales) {
  std::string m;
  GRUPO horarios, dias;
  horarios.Anota(HORARIO_SIEMPRE, "", PLANTILLA, HORARIO_SIEMPRE);
  dias.Anota(DIA_SIN_TIPO, "", PLANTILLA, DIA_SIN_TIPO);
  std::set<const XML_BASE*> vistos;  // distributions and day types looked at
  auto distribucion = [&](const XML_DISTRIBUCION* d) {
    if (!d || !vistos.insert(d).second) return std::string();
    std::string contenido;
    for (const XML_DIA_TIPO* t : d->dias) contenido += NombreDia(t) + ",";
    std::string r = horarios.Anota(NombreIdf(d->name), contenido, DISTRIBUCION, d->name);
    for (const XML_DIA_TIPO* t : d->dias) {
      if (!r.empty()) break;
      if (!t || !vistos.insert(t).second) continue;
      std::string valores;
      for (double x : t->valores) valores += NumeroIdf(x) + ",";
      r = dias.Anota(NombreIdf(t->name), valores, DIA_TIPO, t->name);
    }
    return r;
  };
  for (const XML_LOCAL* l : locales) {
    const std::string actividad = NombreDeEspacio(ObjetoDeEspacio::Actividad, NombreIdf(l->name));
    if (!(m = horarios.Anota(actividad, "actividad\n" + l->name, LOCAL, l->name)).empty()) return m;
    for (const XML_DISTRIBUCION* d :
         {l->distri_termocal, l->distri_termoref, l->distri_ocu, l->distri_ilu, l->distri_equ, l->distri_ven})
      if (!(m = distribucion(d)).empty()) return m;
  }
  for (const XML_SOMBRA* s : ObjetosIdf<XML_SOMBRA>(proyecto, "SOMBRA"))
    if (s->ref_poligono && !(m = distribucion(s->distri_transmitancia)).empty()) return m;
  return std::string();
}

}  // namespace

std::string ChoqueDeNombresIdf(const XML_PROYECTO& proyecto, const CONFIG_IDF& configuracion) {
  const std::vector<XML_LOCAL*> locales = ObjetosIdf<XML_LOCAL>(proyecto, "LOCAL");
  std::string m = ChoqueDeZonasYSuperficies(proyecto, configuracion, locales);
  if (m.empty()) m = ChoqueDeConstrucciones(proyecto);
  if (m.empty()) m = ChoqueDeHorarios(proyecto, locales);
  return m;
}
