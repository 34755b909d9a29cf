// The review of what a storey plan draws on the plan layers, before it is imported: an
// entity of a kind its layer does not take (a LINE or a HATCH on "LIDER", a POLYLINE, a
// block), a polyline on a window, text or duct layer (every layer whose name holds
// "LIDER" gives outlines), and an open outline (the run closes it) are reported through
// the run's report (informe.h), naming the plan, the layer and the entities. Nothing of
// the plan changes.
#pragma once

class dxfModel;
class EJECUCION;

// Entities of one layer and kind named one by one in a report line; the rest are counted.
constexpr int ENTIDADES_NOMBRADAS = 10;

void RevisaCapas(EJECUCION& ejecucion, dxfModel* plano);
