/*
 * Implements the schedule elements: a day type keeps 24 hourly doubles bound to its hour
 * variables, and a year distribution keeps 365 day-type pointers bound to its reference variables.
 * enlazar_referencias repairs variables that come as text or in another order. The day type
 * renumbers its hour variables and takes their values into valores. The distribution resolves day
 * ids held in text variables through the registry and drops those variables. clonar makes a fresh
 * element, copies the variables and rebinds them to the copy's own storage, and registrar_horarios
 * ties both tags to factories.
 */
#include "XML_HORARIOS.h"

#include <algorithm>
#include <functional>
#include <string>

#include "Utiles.h"
#include "XML_FABRICA.h"
#include "XML_GESTOR.h"

// ---- XML_DIA_TIPO ------------------------------------------------------------------

XML_DIA_TIPO::XML_DIA_TIPO() {
  tipo = "DIA_TIPO";
  for (size_t i = 0; i < valores.size(); ++i)
    agregar_variable(
        new XML_VBLE("hora_" + std::to_string(i), &valores[i], "XML_DOUBLE", VBLE_VISIBLE | VBLE_EDITABLE));
}

void XML_DIA_TIPO::enlazar_referencias(XML_GESTOR*) {
  size_t n = 0;
  for (XML_VBLE* v : variables) {
    if (n >= valores.size()) break;
    // Only double variables whose name contains hora_ are taken, in list order, so the n-th of
    // them becomes hora_n whatever its name was; any past the 24th are left alone.
    if (v->name.find("hora_") == std::string::npos || v->tipo != "XML_DOUBLE") continue;
    v->name = "hora_" + std::to_string(n);
    v->etiquetas.cambia(0, v->name);
    // The value is read as text before enlazar moves the variable onto valores[n]; read afterwards
    // it would give that slot's old content.
    const double leido = TextoARealModelo(v->valor_a_texto(XML_CALCULO::EXACTO));
    v->enlazar(&valores[n]);
    valores[n] = leido;
    ++n;
  }
}

XML_BASE* XML_DIA_TIPO::clonar() const {
  auto* copia = new XML_DIA_TIPO();
  copiar_variables(copia);
  // Rebinds the copied hour variables to the copy's own valores, keeping the values they held.
  copia->enlazar_referencias(nullptr);
  return copia;
}

// ---- XML_DISTRIBUCION --------------------------------------------------------------

XML_DISTRIBUCION::XML_DISTRIBUCION() {
  tipo = "DISTRIBUCION";
  agregar_variables_dias();
}

void XML_DISTRIBUCION::agregar_variables_dias() {
  for (int i = 0; i < DIAS; ++i)
    agregar_variable(new XML_VBLE("dia_" + std::to_string(i), &dias[static_cast<size_t>(i)], "DIA_TIPO",
                                  VBLE_VISIBLE | VBLE_EDITABLE));
}

double XML_DISTRIBUCION::valor_hora(int hora) const {
  // Example: hora = -1 gives h = -1, then 8759, so day 364, hour 23; hora = 8784 gives h = 24, so
  // day 1, hour 0.
  int h = hora % HORAS;
  if (h < 0) h += HORAS;
  const XML_DIA_TIPO* dia = dias[static_cast<size_t>(h / 24)];
  return dia ? dia->valores[static_cast<size_t>(h % 24)] : 0.0;
}

void XML_DISTRIBUCION::dias_tipo_por_uso(std::vector<XML_DIA_TIPO*>& lista) const {
  lista.clear();
  std::vector<int> cuenta;
  for (XML_DIA_TIPO* d : dias) {
    const auto it = std::find(lista.begin(), lista.end(), d);
    if (it != lista.end()) {
      ++cuenta[static_cast<size_t>(it - lista.begin())];
    } else {
      lista.push_back(d);
      cuenta.push_back(1);
    }
  }
  // Insertion sort that moves an entry only past a strictly smaller count, so ties keep first-use
  // order: days A, B, B give [A, B] with counts [1, 2], sorted to [B, A].
  for (size_t k = 1; k < lista.size(); ++k) {
    for (size_t j = k; j > 0 && cuenta[j] > cuenta[j - 1]; --j) {
      std::swap(cuenta[j], cuenta[j - 1]);
      std::swap(lista[j], lista[j - 1]);
    }
  }
}

namespace {
// The day of a key "dia_" followed by decimal digits only, or -1.
int DiaDeClave(const std::string& clave) {
  // Length 4 means no digits, and more than 8 digits is refused before parsing, so d cannot
  // overflow; leading zeros pass, so dia_007 is day 7.
  if (clave.rfind("dia_", 0) != 0 || clave.size() == 4 || clave.size() > 12) return -1;
  long d = 0;
  for (size_t i = 4; i < clave.size(); ++i) {
    if (clave[i] < '0' || clave[i] > '9') return -1;
    d = d * 10 + (clave[i] - '0');
  }
  return d < XML_DISTRIBUCION::DIAS ? static_cast<int>(d) : -1;
}
}  // namespace

void XML_DISTRIBUCION::enlazar_referencias(XML_GESTOR* registro) {
  for (size_t i = 0; i < variables.size();) {
    XML_VBLE* v = variables[i];
    const int d = v->tipo == "XML_STRING" ? DiaDeClave(v->name) : -1;
    // i is not advanced for a day key, because removing the variable brings the next one to index
    // i.
    if (d < 0) {
      ++i;
      continue;
    }
    // No registry, an unknown id or an element of another class leaves the day null; a later
    // variable for the same day overwrites an earlier one.
    XML_BASE* objeto = registro ? registro->buscar_por_hash(v->valor_a_texto()) : nullptr;
    dias[static_cast<size_t>(d)] = dynamic_cast<XML_DIA_TIPO*>(objeto);
    quitar_variable(i);  // the day is written by its own variable dia_d
  }
}

XML_BASE* XML_DISTRIBUCION::clonar() const {
  auto* copia = new XML_DISTRIBUCION();
  copiar_variables(copia);
  copia->dias = dias;
  // The clone's own day variables kept their places; other variables named like days
  // (text read from a file) would write a second attribute of one name, and go.
  const auto* primera = &copia->dias.front();
  const auto* ultima = &copia->dias.back();
  // Walks backwards so a removal does not shift the variables still to be checked.
  for (size_t i = copia->variables.size(); i > 0; --i) {
    const XML_VBLE* v = copia->variables[i - 1];
    const auto* ranura = static_cast<XML_DIA_TIPO* const*>(v->valor());
    // std::less_equal<> gives a total order over pointers, so comparing a slot address with the
    // array bounds is defined even when it points elsewhere.
    const bool propia =
        v->es_referencia() && std::less_equal<>()(primera, ranura) && std::less_equal<>()(ranura, ultima);
    if (v->name.find("dia_") != std::string::npos && !propia) copia->quitar_variable(i - 1);
  }
  return copia;
}

void registrar_horarios() {
  registrar_etiqueta("DIA_TIPO", []() -> XML_BASE* { return new XML_DIA_TIPO(); });
  registrar_etiqueta("DISTRIBUCION", []() -> XML_BASE* { return new XML_DISTRIBUCION(); });
}
