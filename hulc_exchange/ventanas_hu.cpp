// The windows of the ".ctehexml": where each stands on its wall (along it in plan, its
// sill above the storey's floor), its opening composition or the template's default, and
// its frame, overhang and fins.
#include <algorithm>
#include <cmath>

#include "OBJ2CTEHEXML.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "ancho_marco.h"
#include "reglas_salidas.h"
#include "ctehexml_interno.h"

using namespace ctehexml;

void OBJ2CTEHEXML::escribir_ventanas(const XML_CERRAMIENTO* muro, const std::string& nombre_muro,
                                     double cota) {
  int m = 0;
  for (const XML_HUECO* v : huecos_de_muro_[muro]) {
    ++m;
    const XML_POLYGON* W = muro->poligono;
    const XML_POLYGON* P = v->poligono;
    if (!P || P->vertices.size() < 3 || !W || W->vertices.empty()) {
      pierde("El hueco " + U(v->name) + " no tiene polígono, o su cerramiento no lo tiene");
      continue;
    }
    const XML_PUNTO& w0 = *W->vertices[0];
    const XML_PUNTO& p0 = *P->vertices[0];
    // The distance along the wall, in plan, from its first vertex to the window's.
    const double dx = p0.x - w0.x, dy = p0.y - w0.y;
    const auto normal = W->normal();
    const double largo = std::hypot(normal->x, normal->y);
    const double X = largo > 0 ? std::fabs(normal->x * dy - normal->y * dx) / largo : std::hypot(dx, dy);
    double zmin = p0.z;
    for (const auto& q : P->vertices) zmin = std::min(zmin, q->z);
    // The sill above the storey's floor, below level 0 too.
    escribir_ventana(v, nombre_derivado(nombre_muro + "_" + I(m)), X, zmin - cota);
  }
}

void OBJ2CTEHEXML::escribir_ventana(const XML_HUECO* v, const std::string& nombre, double X, double Y) {
  const XML_POLYGON* P = v->poligono;
  const double alto = P->altura(), base = P->longitud_base();
  std::string gap, vidrio;
  double inf = 25, ancho = 0.02, conduct = 2, abs = 0.7;
  if (const XML_COMPOSICION_HUECO* c = v->composicion) {
    gap = catalogo_escrito(c->name);
    vidrio = c->VIDRIO ? catalogo_escrito(c->VIDRIO->name) : std::string();
    inf = c->INF_COEF;
    if (c->MARCO) {
      conduct = c->MARCO->FRAME_CONDUCT;
      abs = c->MARCO->FRAME_ABS;
    }
    // The window's own frame: the width set on the opening or on a frame of the user's,
    // else the one that makes it cover the GAP's frame fraction of this window, as the
    // tool's files give it.
    ancho = AnchoMarcoHueco(v->espesor_marco, AnchoPuestoEnMarco(c->MARCO), c->PORCENTAGE, alto * base,
                            2 * (alto + base));
  } else {
    // The template's default GAP, with the glass, frame and frame fraction the IDF gives
    // such a window too (HuecoPorDefecto).
    const HUECO_POR_DEFECTO d = HuecoPorDefecto(*proyecto);
    gap = construcciones_defecto[8];
    vidrio = d.propia ? catalogo_escrito(d.vidrio) : U(limpio(d.vidrio));
    inf = d.infiltracion;
    conduct = d.u_marco;
    abs = d.absortividad_marco;
    ancho = AnchoMarcoHueco(v->espesor_marco, 0, d.porcentaje_marco, alto * base, 2 * (alto + base));
  }
  const std::string fijo = "=              ";
  salida.escribir(Q(nombre) + " = WINDOW");
  salida.escribir("X              =           " + F3(X));
  salida.escribir("Y              =           " + F3(Y));
  salida.escribir("SETBACK        =              " + E3(v->SETBACK));
  salida.escribir("HEIGHT          =            " + F3(P->altura()));
  salida.escribir("WIDTH         =            " + F3(P->longitud_base()));
  salida.escribir("GAP            = " + Q(gap));
  salida.escribir("COEFF = ( " + E2(v->COEF1) + " , " + E2(v->COEF2) + " , " + E2(v->COEF3) + " , " +
                  E2(v->COEF4) + " )");
  salida.escribir("GLASS-TYPE     = " + Q(vidrio));
  salida.escribir("FRAME-WIDTH   = " + N(ancho));
  salida.escribir("FRAME-CONDUCT = " + NE(conduct));
  salida.escribir("FRAME-ABS     = " + NE(abs));
  salida.escribir("INF-COEF       = " + NE(inf));
  const std::pair<const char*, double> lineas[] = {
      {"OVERHANG-A     ", v->OVERHANG_A},
      {"OVERHANG-B     ", v->OVERHANG_B},
      {"OVERHANG-W     ", v->OVERHANG_D != 0 ? AnchoVoladizo(*v) : v->OVERHANG_W},
      {"OVERHANG-D     ", v->OVERHANG_D},
      {"OVERHANG-ANGLE ", v->OVERHANG_ANGLE},
      {"LEFT-FIN-A     ", v->LEFT_FIN_A},
      {"LEFT-FIN-B     ", v->LEFT_FIN_B},
      {"LEFT-FIN-H     ", v->LEFT_FIN_H},
      {"LEFT-FIN-D     ", v->LEFT_FIN_D},
      {"RIGHT-FIN-A    ", v->RIGHT_FIN_A},
      {"RIGHT-FIN-B    ", v->RIGHT_FIN_B},
      {"RIGHT-FIN-H    ", v->RIGHT_FIN_H},
      {"RIGHT-FIN-D    ", v->RIGHT_FIN_D}};
  for (const auto& [clave, valor] : lineas) salida.escribir(clave + fijo + E3(valor));
  salida.escribir("..");
}
