// The collectors: the entities of one kind on the layers whose name contains a text
// (case-sensitive substring test), in the order of the model's ENTITIES section. The
// list is not cleared first; the entities stay in the model.
#pragma once

#include <string>
#include <vector>

class dxfModel;
class dxfLWPolyline;
class dxfLine;
class dxfMtext;
class dxfCircle;
class dxfEntity;
class dxfInsert;

void RecogePolilineas(dxfModel* modelo, std::string capa, std::vector<dxfLWPolyline*>& lista);
void RecogeLineas(dxfModel* modelo, std::string capa, std::vector<dxfLine*>& lista);
void RecogeTextos(dxfModel* modelo, std::string capa, std::vector<dxfMtext*>& lista);
void RecogeCirculos(dxfModel* modelo, std::string capa, std::vector<dxfCircle*>& lista);
// Single-line texts (TEXT, which the DXF library keeps as an entity it does not interpret).
void RecogeTextosSimples(dxfModel* modelo, std::string capa, std::vector<dxfEntity*>& lista);
// The attributes (ATTRIB) of the plan's block insertions that name rooms: each visible one
// (neither invisible nor on a frozen or off layer)
// on a layer whose name contains `capa`, or on layer "0" of an insertion on such a layer
// (a CAD program shows it on the insertion's layer), in the order of the ENTITIES section:
// one list per insertion that has any, its attributes in its order.
void RecogeAtributos(dxfModel* modelo, std::string capa, std::vector<std::vector<dxfEntity*>>& etiquetas);
// An attribute on a frozen or off layer (its own, or its insertion's when it is on layer
// "0") is not shown, and not taken.
bool AtributoOculto(const dxfModel* modelo, const dxfEntity* insercion, const dxfEntity* atributo);
// Every block insertion of the model, in ENTITIES order.
void RecogeInserciones(dxfModel* modelo, std::vector<dxfInsert*>& lista);
// Whether an attribute of that insertion is one RecogeAtributos takes (whatever its layer shows).
bool AtributoEnCapa(const dxfEntity* insercion, const dxfEntity* atributo, const std::string& capa);
// For the writers, which only read the model.
void RecogePolilineas(const dxfModel& modelo, std::string capa, std::vector<const dxfLWPolyline*>& lista);
