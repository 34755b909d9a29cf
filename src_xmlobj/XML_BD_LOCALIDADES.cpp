#include "XML_BD_LOCALIDADES.h"

#include "Utiles.h"
#include "xmlParser.h"

namespace {

// The value of the child `nombre` of `nodo`: its text (CDATA sections included) without its first and last
// character (the file writes every value between two delimiters), converted from UTF-8.
// False when the child is missing or has no text; a text of one or two characters
// gives an empty value.
bool LeeValor(const XMLNode& nodo, const char* nombre, std::string& valor) {
  const XMLNode hijo = nodo.childNamed(nombre);
  const std::string t = hijo.textContent();
  if (t.empty()) return false;
  valor = t.size() <= 2 ? std::string() : Utf8AAnsi(t.substr(1, t.size() - 2));
  return true;
}

bool LeeNumero(const XMLNode& nodo, const char* nombre, double& numero) {
  std::string valor;
  if (!LeeValor(nodo, nombre, valor)) return false;
  numero = TextoAReal(valor);
  return true;
}

// Calls f on each child of `padre` named `nombre`, in file order.
template <class F>
void ParaCadaHijo(const XMLNode& padre, const char* nombre, F f) {
  int siguiente = 0;
  for (XMLNode hijo = padre.childNamed(nombre, &siguiente); !hijo.isEmpty();
       hijo = padre.childNamed(nombre, &siguiente))
    f(hijo);
}

void LeeLocalidad(const XMLNode& nodo, XML_LIB_PROVINCIA& provincia) {
  std::string nombre;
  if (!LeeValor(nodo, "nombre", nombre)) return;
  XML_LIB_LOCALIDAD& l = provincia.localidades.emplace_back(std::move(nombre));
  if (!LeeValor(nodo, "zonaClimatica", l.zonaClimatica)) return;
  if (!LeeNumero(nodo, "altitud", l.altitud)) return;
  if (!LeeNumero(nodo, "latitud", l.latitud)) return;
  if (!LeeNumero(nodo, "longitud", l.longitud)) return;
  l.posicion = true;
  l.con_huso = LeeNumero(nodo, "husoHorario", l.huso_horario);
}

}  // namespace

XML_BD_LOCALIDADES::XML_BD_LOCALIDADES(const std::string& ruta) {
  const XMLNode raiz = XMLNode::parseFile(ruta.c_str(), "comunidades_autonomas");
  ParaCadaHijo(raiz, "comunidad_autonoma", [&](const XMLNode& nc) {
    std::string nombre;
    if (!LeeValor(nc, "nombre", nombre)) return;
    XML_LIB_COMUNIDAD& c = comunidades.emplace_back(std::move(nombre));
    ParaCadaHijo(nc.childNamed("provincias"), "provincia", [&](const XMLNode& np) {
      std::string nombre_p;
      if (!LeeValor(np, "nombre", nombre_p)) return;
      XML_LIB_PROVINCIA& p = c.provincias.emplace_back(std::move(nombre_p));
      ParaCadaHijo(np.childNamed("localidades"), "localidad",
                   [&](const XMLNode& nl) { LeeLocalidad(nl, p); });
    });
  });
}
