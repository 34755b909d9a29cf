// The building's geometry in the ".ctehexml", but for each space's surfaces: the storeys
// and the spaces that can be written (with an outline), the height of each storey, the
// polygons of outlines, roofs and floors, the FLOOR and SPACE blocks (a double height
// written as one space by its lowest piece, with the room's height) and the shades.
#include "OBJ2CTEHEXML.h"
#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_SOMBRA_GRUPO.h"
#include "ctehexml_interno.h"
#include "reglas/regla_dobles_alturas.h"

using namespace ctehexml;

namespace {

// The keyword of the tool for a space's conditioning, and the conditions it uses.
struct Acondicionamiento {
  const char* tipo;
  const char* condiciones;
};
Acondicionamiento AcondicionamientoDe(const XML_LOCAL* l) {
  if (l->TipoAcondicionado == "No habitable") return {"UNHABITED", "NIVEL_ESTANQUEIDAD_1"};
  return {"CONDITIONED", "Residencial"};
}

const char kFinSombras[] = "$ -----------------";

}  // namespace

// ---- Polygons, storeys and spaces ----------------------------------------------------

std::vector<XML_PLANTA*> OBJ2CTEHEXML::plantas() const {
  // In level order, however the project lists them (an older or hand-edited file).
  std::vector<XML_PLANTA*> lista = DeTipo<XML_PLANTA>(proyecto, "PLANTA");
  std::stable_sort(lista.begin(), lista.end(),
                   [](const XML_PLANTA* a, const XML_PLANTA* b) { return a->cota < b->cota; });
  return lista;
}

std::vector<double> OBJ2CTEHEXML::alturas_plantas() const {
  std::vector<double> cotas, propias;
  for (const XML_PLANTA* p : plantas()) {
    cotas.push_back(p->cota);
    propias.push_back(p->altura);
  }
  return plataforma::AlturasHastaLaSiguiente(cotas, propias);
}

std::vector<XML_LOCAL*> OBJ2CTEHEXML::locales_escribibles(const XML_PLANTA* planta) {
  std::vector<XML_LOCAL*> todos, r;
  proyecto->locales_de_planta(planta, todos);
  for (XML_LOCAL* l : todos) {
    if (l->poligono && l->poligono->vertices.size() >= 3) {
      r.push_back(l);
    } else if (locales_avisados_.insert(l).second) {
      avisa("El local " + U(l->name) + " no tiene polígono: no se escribe");
    }
  }
  return r;
}

void OBJ2CTEHEXML::escribir_poligono(const XML_POLYGON* p, Plano como) {
  salida.escribir(Q(NombrePoligono(p)) + " = POLYGON");
  const size_t c = p->vertices.size();
  double doble = 0;  // twice the signed area seen from above
  for (size_t k = 0; k < c; ++k) {
    const XML_PUNTO& a = *p->vertices[k];
    const XML_PUNTO& b = *p->vertices[(k + 1) % c];
    doble += a.x * b.y - b.x * a.y;
  }
  const bool invertido = (como == Plano::Techo && doble < 0) || (como == Plano::Suelo && doble > 0);
  for (size_t k = 1; k <= c; ++k) {
    const XML_PUNTO& v = invertido ? *p->vertices[c - k] : *p->vertices[k - 1];
    // 0 - x rather than -x, so that a vertex on the axis is not written "-0.000".
    const double x = como == Plano::Suelo ? 0.0 - v.x : v.x;
    salida.escribir(std::string("V") + I(static_cast<long long>(k)) + " =( " + F3(x) + ", " + F3(v.y) + " )");
  }
  salida.escribir("..");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_poligonos() {
  if (!copiar_linea() || !copiar_linea()) return falta_final("$", "polígonos");
  int n = 0;
  for (XML_PLANTA* planta : plantas()) {
    ++n;
    // Every storey's FLOOR block names its placeholder, a storey left without spaces too.
    salida.escribir(Q(poligonos_plantas_[static_cast<size_t>(n - 1)]) + " = POLYGON");
    for (const char* v : {"V1=(0,0)", "V2=(1,0)", "V3=(1,1)", "V4=(0,1)", ".."}) salida.escribir(v);
    for (XML_LOCAL* local : locales_escribibles(planta)) {
      escribir_poligono(local->poligono, Plano::Contorno);
      for (const XML_CERRAMIENTO* s : superficies_de_local_[local]) {
        if (!s->poligono || s->poligono->vertices.empty()) continue;
        if (s->subtipo == "Suelo_Exterior" || s->subtipo == "Suelo_Interior" || s->subtipo == "Suelo_Otro" ||
            s->subtipo == "Suelo_Vacio")
          escribir_poligono(s->poligono, Plano::Suelo);
        else if (s->subtipo == "Techo_Exterior" || s->subtipo == "Techo_Otro" ||
                 s->subtipo == "Techo_Terreno")
          escribir_poligono(s->poligono, Plano::Techo);
      }
    }
  }
  return saltar_hasta_dolar("polígonos");
}

plataforma::Resultado OBJ2CTEHEXML::escribir_geometria() {
  const char* seccion = "datos geométricos";
  // The line after the marker, then the template's first block (the run period).
  if (!copiar_linea() || !copiar_linea()) return falta_final("..", seccion);
  if (plataforma::Resultado r = copiar_hasta("..", seccion); !r) return r;
  // The building block, with the building's orientation.
  const XML_DATOSHU* d = datos_hu();
  std::string linea;
  if (!copiar_linea()) return falta_final("..", seccion);
  while (!Contiene(linea, "..")) {
    if (!plantilla.leer(linea)) return falta_final("..", seccion);
    if (d && Contiene(linea, "AZIMUTH   =")) linea = "AZIMUTH   =" + E2(d->angulo_edificio);
    // The altitude, as the general data's (linea_cabecera).
    else if (std::string propia = linea_cabecera(linea); !propia.empty()) linea = std::move(propia);
    salida.escribir(linea);
  }

  gemelos_escritos_.clear();
  const std::vector<XML_PLANTA*> lista = plantas();
  const std::vector<double> alturas = alturas_plantas();
  for (size_t i = 0; i < lista.size(); ++i) {
    const XML_PLANTA* planta = lista[i];
    const int n = static_cast<int>(i) + 1;
    const double h = alturas[i];
    salida.escribir(Q(nombres_plantas_[i]) + " = FLOOR");
    salida.escribir("Z = " + Coord(planta->cota));
    salida.escribir("POLYGON = " + Q(poligonos_plantas_[i]));
    salida.escribir("FLOOR-HEIGHT  = " + N(h));
    salida.escribir("SPACE-HEIGHT  = " + N(h));
    salida.escribir("SHAPE  = POLYGON");
    salida.escribir("PREVIOUS  = " + Q(n == 1 ? std::string("Ninguna") : nombres_plantas_[i - 1]));
    salida.escribir("..");
    for (const XML_LOCAL* local : locales_escribibles(planta)) {
      // A double height written as one space is written with its lowest piece.
      const SALA_UNIDA* sala = dobles_alturas_.sala(local);
      if (sala && sala->piezas.front() != local) continue;
      const Acondicionamiento a = AcondicionamientoDe(local);
      salida.escribir(nombre_local(local) + " = SPACE");
      salida.escribir("HEIGHT  = " + N(sala ? sala->altura : h));
      salida.escribir("SHAPE  = POLYGON");
      salida.escribir("POLYGON  = " + Q(NombrePoligono(local->poligono)));
      salida.escribir(std::string("TYPE  = ") + a.tipo);
      salida.escribir("SPACE-TYPE  = " + Q("Residencial"));
      salida.escribir("SYSTEM-CONDITIONS  = " + Q(a.condiciones));
      salida.escribir("SPACE-CONDITIONS  = " + Q(a.condiciones));
      for (const char* l : {"FLOOR-WEIGHT  = 0", "MULTIPLIER  = 1", "MULTIPLIED  = 0", "PILLARS-NUMBERS  = 0",
                            "INTERIOR-RADIATION  = FIXED", "POWER  = 4.4", "VEEI-OBJ  = 7.000000",
                            "VEEI-REF  = 10.000000", ".."})
        salida.escribir(l);
      if (!geometria_completa) continue;
      if (!sala) {
        escribir_cerramientos_local(local, n, h, planta->cota);
        continue;
      }
      int desde = 0;
      for (const XML_LOCAL* pieza : sala->piezas) {
        escribir_cerramientos_local(pieza, n, sala->altura, planta->cota, sala, desde);
        desde += static_cast<int>(superficies_de_local_[pieza].size());
      }
    }
  }
  return saltar_hasta_dolar(seccion);
}

// ---- Shades ---------------------------------------------------------------------------

plataforma::Resultado OBJ2CTEHEXML::escribir_sombras() {
  if (!copiar_linea() || !copiar_linea()) return falta_final(kFinSombras, "sombras");
  int i = -1;
  for (const XML_SOMBRA* s : DeTipo<XML_SOMBRA>(proyecto, "SOMBRA")) {
    ++i;
    const XML_POLYGON* p = s->ref_poligono;
    if (!p) continue;
    salida.escribir(Q(NombreSombra(i)) + " = BUILDING-SHADE");
    salida.escribir("BULB-TRA = " + Q("Default.bulb"));
    salida.escribir("BULB-REF = " + Q("Default.bulb"));
    salida.escribir("TRAN     =              0");
    salida.escribir("REFL     =              0.7");
    for (size_t k = 0; k < p->vertices.size(); ++k) {
      const XML_PUNTO& v = *p->vertices[k];
      salida.escribir(std::string("V") + I(static_cast<long long>(k + 1)) + " = ( " + Coord(v.x) + " , " +
                      Coord(v.y) + " , " + Coord(v.z) + " )");
    }
    salida.escribir("..");
  }
  return copiar_hasta(kFinSombras, "sombras");
}
