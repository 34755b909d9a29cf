// The plan import: copies from one storey's plan the entities the later stages need into
// the combined model, lifted to the storey level, on fixed layers and with new handles of
// the combined model.
#pragma once

class dxfModel;

void ImportaPlanta(dxfModel* combinado, dxfModel* plano, double cota);
