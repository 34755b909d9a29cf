// The review of what a storey plan draws on the plan layers, before it is imported: an
// entity of a kind its layer does not take (a LINE or a HATCH on "LIDER", a POLYLINE, a
// block), a polyline on a window, text or duct layer (every layer whose name holds
// "LIDER" gives outlines), and an open outline (the run closes it) are reported through
// the run's report (informe.h), naming the plan, the layer and the entities. So are the
// entities left out although drawn for the building: on a layer whose name holds a plan
// layer's name in other letter case ("Lider", "texto_lider": layer names are read as
// written, in capitals), and blocks inserted on another layer whose entities lie on plan
// layers (blocks are not exploded). Nothing of the plan changes.
#pragma once

#include <string>

class dxfModel;
class EJECUCION;

// Entities of one layer and kind named one by one in a report line; the rest are counted.
constexpr int ENTIDADES_NOMBRADAS = 10;

void RevisaCapas(EJECUCION& ejecucion, dxfModel* plano);

// Why a plan gives no space, for the run to say: no layer of its entities holds "LIDER",
// or none of its outlines makes a space; then the layers that hold a plan layer's name
// only in other letter case, and the blocks inserted on other layers that draw on plan
// layers (by their handles).
std::string MotivoPlanoSinEspacios(dxfModel* plano);
