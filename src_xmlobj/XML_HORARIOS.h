// Operating schedules: day types of 24 hourly values and one-year distributions that
// give each of the 365 days a day type.
#pragma once

#include <array>
#include <vector>

#include "XML_BASE.h"

// A day type: hora_0 ... hora_23, one value per hour (a fraction or a set point).
class XML_DIA_TIPO : public XML_BASE {
 public:
  std::array<double, 24> valores{};

  XML_DIA_TIPO();

  // A copy with the same values.
  XML_BASE* clonar() const override;
  // Renumbers the hour variables in list order and takes their values.
  void enlazar_referencias(XML_GESTOR* registro) override;
};

// A one-year schedule: day d (0 = 1 January, no leap day) has the day type dias[d]
// (null: none). The variables dia_0 ... dia_364 are references bound to the slots.
class XML_DISTRIBUCION : public XML_BASE {
 public:
  static constexpr int DIAS = 365;
  static constexpr int HORAS = DIAS * 24;
  std::array<XML_DIA_TIPO*, DIAS> dias{};  // not owned

  XML_DISTRIBUCION();

  // Value of an hour of the year; any integer is taken modulo 8760. 0 for a day
  // without day type.
  double valor_hora(int hora) const;
  // The distinct day types of the year (a day without one counts as one null entry),
  // most used first; equal counts keep the order of first use.
  void dias_tipo_por_uso(std::vector<XML_DIA_TIPO*>& lista) const;

  // A copy with its own day slots pointing at the same day types, and the variables in
  // the same order; text variables named like days are left out.
  XML_BASE* clonar() const override;
  // Takes days held as text variables named exactly "dia_" followed by a day 0-364
  // (ids of day types in `registro`) and drops those variables; other names are left
  // as they are.
  void enlazar_referencias(XML_GESTOR* registro) override;

 private:
  void agregar_variables_dias();
};

void registrar_horarios();
