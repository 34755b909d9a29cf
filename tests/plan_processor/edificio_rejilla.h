// Generated grid buildings for the tests and the benchmark: storeys of square rooms with
// a window on every façade edge and a zone text in every room; and the building stages
// run one after another on a combined model, as the run does after the plans are merged.
#pragma once

#include "cerramientos.h"
#include "colectores.h"
#include "edificio.h"
#include "ejecucion.h"
#include "espacios.h"
#include "forjados.h"
#include "polilinea_dxf.h"
#include "vertices_comunes.h"

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/entities/dxfMtext.h"

#include <memory>
#include <string>
#include <vector>

struct REJILLA {
  int nx = 20, ny = 20;  // rooms along x and y
  int plantas = 1;
  double lado = 4.0;    // side of a room [m]
  double altura = 3.0;  // storey height [m]
  // Rooms of two cells in every other row (their long edges face two rooms), storeys
  // that step back and out (exterior roofs and floors between storeys), one outline
  // that overlaps a room, one window line on no wall, one room without a zone text, and
  // zone names that repeat from storey to storey.
  bool variada = false;
};

namespace rejilla_detalle {

inline void Entidad(dxfModel* m, dxfEntity* e, const char* capa, short color) {
  AseguraCapa(m, capa, color);
  e->setLayer(m->layerByName(capa));
  char handle[32];
  m->giveHandle(e, handle);
}

inline void Contorno(dxfModel* m, double x0, double y0, double x1, double y1, double z) {
  double* x = new double[4]{x0, x1, x1, x0};
  double* y = new double[4]{y0, y0, y1, y1};
  auto* p = new dxfLWPolyline(z, 4, x, y);
  p->setClosed(true);
  Entidad(m, p, "LIDER", 1);
}

inline void Linea(dxfModel* m, const char* capa, double x0, double y0, double x1, double y1, double z) {
  auto* l = new dxfLine();
  l->setCoords(0, dxfVec3f(x0, y0, z));
  l->setCoords(1, dxfVec3f(x1, y1, z));
  Entidad(m, l, capa, 4);
}

inline void Texto(dxfModel* m, const std::string& texto, double x, double y, double z) {
  auto* t = new dxfMtext();
  t->setText(texto.c_str());
  t->setCoords(0, new dxfVec3f(x, y, z));
  Entidad(m, t, "TEXTO_LIDER", 4);
}

}  // namespace rejilla_detalle

// The columns of cells storey s covers: [c0, c1).
inline void ColumnasDePlanta(const REJILLA& r, int s, int& c0, int& c1) {
  c0 = 0, c1 = r.nx;
  if (!r.variada) return;
  if (s % 3 == 1) c0 = 1;         // steps back on the west: a roof below
  if (s % 3 == 2) c1 = r.nx - 1;  // steps back on the east, out again on the west
}

// Draws storey s at level z: outlines on "LIDER", windows on "V_LIDER" and
// "V_LIDER[1.5][0.8]", zone texts on "TEXTO_LIDER".
inline void DibujaPlanta(dxfModel* m, const REJILLA& r, int s, double z) {
  using namespace rejilla_detalle;
  int c0, c1;
  ColumnasDePlanta(r, s, c0, c1);
  const double L = r.lado;
  for (int j = 0; j < r.ny; ++j) {
    const bool dobles = r.variada && j % 2 == 1;
    for (int i = c0; i < c1;) {
      const int ancho = dobles && i + 1 < c1 ? 2 : 1;
      Contorno(m, i * L, j * L, (i + ancho) * L, (j + 1) * L, z);
      if (!(r.variada && i == c0 && j == 0)) {
        std::string nombre = r.variada ? std::string("ZONA_") + std::to_string(j) + "_" + std::to_string(i)
                                       : std::string("P") + std::to_string(s) + "_Z" + std::to_string(j) +
                                             "_" + std::to_string(i);
        Texto(m, nombre, (i + ancho * 0.5) * L, (j + 0.5) * L, z);
      }
      i += ancho;
    }
  }
  // A window on every façade edge of a cell, in the middle third of the edge.
  const double a = L * 0.3, b = L * 0.7;
  for (int i = c0; i < c1; ++i) {
    Linea(m, "V_LIDER", i * L + a, 0, i * L + b, 0, z);
    Linea(m, "V_LIDER[1.5][0.8]", i * L + b, r.ny * L, i * L + a, r.ny * L, z);
  }
  for (int j = 0; j < r.ny; ++j) {
    Linea(m, "V_LIDER", c0 * L, j * L + a, c0 * L, j * L + b, z);
    Linea(m, "V_LIDER", c1 * L, j * L + b, c1 * L, j * L + a, z);
  }
  if (r.variada) {
    Contorno(m, c0 * L, 0, (c0 + 1) * L, L / 2, z);                // overlaps the first room
    Linea(m, "V_LIDER", c0 * L + 1, L / 2, c0 * L + 2, L / 2, z);  // on no wall
  }
}

// A combined model holding every storey of the building, from the template.
inline std::unique_ptr<dxfModel> ModeloDeRejilla(const std::string& plantilla, const REJILLA& r) {
  auto m = std::make_unique<dxfModel>(false);
  dxfInput entrada;
  if (!entrada.openFile(plantilla.c_str()) || !m->read(entrada)) return nullptr;
  for (const CAPA_COLOR& c : CAPAS_INICIALES) AseguraCapa(m.get(), c.nombre, c.color);
  for (int s = 0; s < r.plantas; ++s) DibujaPlanta(m.get(), r, s, s * r.altura);
  return m;
}

// The building stages on a combined model, in the order of the run, and the records
// they made (owned by `registros`, freed with it); they say what they do through
// `ejecucion`, whose console writes every line at once.
struct EDIFICIO_PRUEBA {
  EJECUCION ejecucion;
  dxfModel* modelo = nullptr;
  REGISTROS_EDIFICIO registros;
  std::vector<ESPACIO*> espacios, unidos;
  std::vector<PLANTA*> plantas;

  EDIFICIO_PRUEBA() = default;
  EDIFICIO_PRUEBA(const EDIFICIO_PRUEBA&) = delete;
  EDIFICIO_PRUEBA& operator=(const EDIFICIO_PRUEBA&) = delete;
};

struct OPCIONES_ETAPAS {
  double alturaUltimaPlanta = 3.0;
  double elevacionHuecos = 1.0;
  double alturaHuecos = 1.2;
  bool unirEspacios = false;
  bool grupos = true;
};

inline void EjecutaEtapas(dxfModel* m, EDIFICIO_PRUEBA& ed, BUSQUEDA busqueda,
                          const OPCIONES_ETAPAS& op = {}) {
  ed.modelo = m;
  for (const CAPA_COLOR& c : CAPAS_SALIDA) AseguraCapa(m, c.nombre, c.color);
  RedondeaCoordenadas(m);
  std::vector<dxfLWPolyline*> contornos;
  RecogePolilineas(m, "LIDER", contornos);
  for (dxfLWPolyline* p : contornos)
    if (AreaPolilinea(p) < 0.0) InviertePolilinea(p);
  ed.espacios = ed.registros.Toma(CreaEspacios(ed.ejecucion, m, busqueda));
  ed.plantas = ed.registros.Toma(BuscaPlantas(ed.espacios));
  std::vector<dxfMtext*> textos;
  RecogeTextos(m, "TEXTO_LIDER", textos);
  for (size_t i = 0; i < ed.plantas.size(); ++i)
    for (size_t j = 0; j < ed.plantas[i]->espacios.size(); ++j) {
      ESPACIO* e = ed.plantas[i]->espacios[j];
      dxfMtext* t = IdentificaNombreZona(m, e, textos);
      e->nombre =
          t ? NombreDeTextoZona(t->getText()) : "P" + std::to_string(i + 1) + "_E" + std::to_string(j + 1);
    }
  const size_t n = ed.plantas.size();
  AsignaAlturas(ed.plantas, op.alturaUltimaPlanta);
  std::vector<dxfLine*> lineas;
  RecogeLineas(m, "V_LIDER", lineas);
  const std::vector<dxfLWPolyline*> rechazados = ContornosSinEspacio(m, ed.espacios);
  std::vector<const dxfLine*> unidas;
  for (size_t i = 0; i < n; ++i) {
    PLANTA* p = ed.plantas[i];
    AnadeVerticesComunes(p, busqueda);
    CreaHuecos(ed.ejecucion, m, p, lineas, rechazados, unidas, busqueda);
    BuscaCerramientosVecinos(p, busqueda);
    for (size_t j = 0; j < p->espacios.size(); ++j)
      CreaCerramientosVerticales(ed.ejecucion, m, p->espacios[j], static_cast<int>(i), static_cast<int>(j),
                                 p->altura, op.elevacionHuecos, op.alturaHuecos);
  }
  for (size_t i = 0; i < n; ++i) {
    if (i == 0) CreaForjadosSuelo(m, ed.plantas[0]);
    if (i + 1 == n) CreaForjadosCubierta(m, ed.plantas[i]);
    else CreaForjadosEntrePlantas(m, ed.plantas[i], ed.plantas[i + 1], busqueda);
  }
  if (op.unirEspacios) {
    UneEspaciosIguales(ed.espacios, ed.plantas, m, ed.unidos);
  } else {
    LimpiaForjadosMismoEspacio(ed.plantas);
    NumeraEspaciosIguales(ed.espacios);
  }
  if (op.grupos)
    for (PLANTA* p : ed.plantas)
      for (ESPACIO* e : p->espacios) CreaGrupos(m, e);
}
