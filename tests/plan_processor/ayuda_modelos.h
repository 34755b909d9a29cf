// Small helpers of the plan processor tests: DXF models read from files, entities by
// kind, and a new outline placed in a model.
#pragma once

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/sections/dxfSection.h"

#include <memory>
#include <string>
#include <vector>

const std::string PLANTILLA_VACIO = SOURCE_DIR "/data/recursos/vacio.dxf";

inline std::unique_ptr<dxfModel> LeeDxf(const std::string& ruta) {
  auto m = std::make_unique<dxfModel>(false);
  dxfInput entrada;
  if (!entrada.openFile(ruta.c_str()) || !m->read(entrada)) return nullptr;
  return m;
}

inline std::vector<dxfEntity*> Entidades(dxfModel* m) {
  std::vector<dxfEntity*> v;
  auto* s = static_cast<dxfEntitiesSection*>(m->sectionByName("ENTITIES"));
  for (int i = 0; s && i < s->getNumEntities(); ++i) v.push_back(s->getEntity(i));
  return v;
}

// A closed outline with extrusion (0, 0, 1), given its handle in the model.
inline dxfLWPolyline* AnadeContorno(dxfModel* m, dxfLayer* capa,
                                    const std::vector<std::pair<double, double>>& puntos,
                                    double elevacion = 0) {
  int n = static_cast<int>(puntos.size());
  double* x = new double[n];
  double* y = new double[n];
  for (int i = 0; i < n; ++i) x[i] = puntos[i].first, y[i] = puntos[i].second;
  auto* p = new dxfLWPolyline(elevacion, n, x, y);
  p->setClosed(true);
  p->setLayer(capa);
  char handle[32];
  m->giveHandle(p, handle);
  return p;
}
