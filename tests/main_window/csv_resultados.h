// The results of a year of EnergyPlus, as its CSV file holds them: the date column, two
// hourly variables (the outdoor air, a day warmer than the night and summer than
// winter; a space's air) and a monthly one written only on each month's last hour.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

inline constexpr const char* HORARIA_EXTERIOR =
    "Environment:Site Outdoor Air Drybulb Temperature [C](Hourly:ON)";
inline constexpr const char* HORARIA_AULA = "AULA 1:Zone Mean Air Temperature [C](Hourly:ON)";
inline constexpr const char* MENSUAL_AULA =
    "AULA 1:Zone Ideal Loads Supply Air Total Heating Energy [J](Monthly:ON)";

// The outdoor temperature on day d (1..365) at hour h (1..24).
inline double TemperaturaExterior(int d, int h) {
  const double pi = 3.14159265358979;
  return 15 - 9 * std::cos(2 * pi * (d - 15) / 365.0) + 5 * std::sin(2 * pi * (h - 9) / 24.0);
}

// The heating of month m (0..11) in J: 3,600,000 J (1 kWh) times a figure per month.
inline double CalefaccionMes(int m) {
  const int kwh[12] = {900, 750, 500, 300, 100, 0, 0, 0, 50, 250, 600, 850};
  return kwh[m] * 3600000.0;
}

inline std::string CsvResultados() {
  const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::string t =
      std::string("Date/Time,") + HORARIA_EXTERIOR + "," + HORARIA_AULA + "," + MENSUAL_AULA + "\n";
  char linea[160];
  int d = 0;
  for (int m = 0; m < 12; ++m)
    for (int dia = 1; dia <= dias[m]; ++dia) {
      ++d;
      for (int h = 1; h <= 24; ++h) {
        const double exterior = TemperaturaExterior(d, h);
        const double aula = 20 + 0.2 * (exterior - 15);
        const bool fin_mes = dia == dias[m] && h == 24;
        std::snprintf(linea, sizeof linea, " %02d/%02d  %02d:00:00,%.2f,%.2f,", m + 1, dia, h, exterior,
                      aula);
        t += linea;
        if (fin_mes) {
          std::snprintf(linea, sizeof linea, "%.1f", CalefaccionMes(m));
          t += linea;
        }
        t += "\n";
      }
    }
  return t;
}

// A year of results with the column forms EnergyPlus gives a house of two bedrooms: the
// spaces DORMITORIO and DORMITORIO PRINCIPAL (the first's name begins the second's) with
// their ideal loads air systems' heating by hour and by month, the living room SALON (the
// project's "Salón"), the frequency without its schedule, a temperature and energies by
// month, and the whole run's energy on its last row.
inline constexpr const char* TEMPERATURA_DORMITORIO = "DORMITORIO:Zone Mean Air Temperature [C](Hourly)";
inline constexpr const char* TEMPERATURA_PRINCIPAL =
    "DORMITORIO PRINCIPAL:Zone Mean Air Temperature [C](Hourly)";
inline constexpr const char* CALEFACCION_DORMITORIO_HORA =
    "DORMITORIO IDEAL LOADS AIR SYSTEM:Zone Ideal Loads Zone Total Heating Energy [J](Hourly)";
inline constexpr const char* CALEFACCION_PRINCIPAL_HORA =
    "DORMITORIO PRINCIPAL IDEAL LOADS AIR SYSTEM:Zone Ideal Loads Zone Total Heating Energy [J](Hourly)";
inline constexpr const char* CALEFACCION_DORMITORIO =
    "DORMITORIO IDEAL LOADS AIR SYSTEM:Zone Ideal Loads Zone Total Heating Energy [J](Monthly)";
inline constexpr const char* CALEFACCION_PRINCIPAL =
    "DORMITORIO PRINCIPAL IDEAL LOADS AIR SYSTEM:Zone Ideal Loads Zone Total Heating Energy [J](Monthly)";
inline constexpr const char* TEMPERATURA_SALON_MES = "SALON:Zone Mean Air Temperature [C](Monthly)";
inline constexpr const char* ELECTRICIDAD_MES = "Electricity:Facility [J](Monthly)";
inline constexpr const char* ELECTRICIDAD_ANO = "Electricity:Facility [J](RunPeriod)";

// The electricity of month m (0..11) in kWh: a winter of about 100, a spring of about 73.
inline double ElectricidadMes(int m) {
  const int kwh[12] = {101, 95, 88, 80, 73, 75, 84, 86, 76, 78, 90, 99};
  return kwh[m];
}
inline constexpr double ELECTRICIDAD_ANO_J = 2875590000.0;

inline std::string CsvCasa() {
  const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::string t = "Date/Time";
  for (const char* c : {TEMPERATURA_DORMITORIO, TEMPERATURA_PRINCIPAL, CALEFACCION_DORMITORIO_HORA,
                        CALEFACCION_PRINCIPAL_HORA, CALEFACCION_DORMITORIO, CALEFACCION_PRINCIPAL,
                        TEMPERATURA_SALON_MES, ELECTRICIDAD_MES, ELECTRICIDAD_ANO})
    t += std::string(",") + c;
  t += "\n";
  char linea[200];
  int d = 0;
  for (int m = 0; m < 12; ++m)
    for (int dia = 1; dia <= dias[m]; ++dia) {
      ++d;
      for (int h = 1; h <= 24; ++h) {
        const double exterior = TemperaturaExterior(d, h);
        // Heating by the hour: what the month's heating gives each hour of it.
        const double hora = CalefaccionMes(m) / (dias[m] * 24);
        std::snprintf(linea, sizeof linea, " %02d/%02d  %02d:00:00,%.2f,%.2f,%.1f,%.1f,", m + 1, dia, h,
                      20 + 0.2 * (exterior - 15), 21 + 0.1 * (exterior - 15), hora, hora / 2);
        t += linea;
        if (dia == dias[m] && h == 24) {
          std::snprintf(linea, sizeof linea, "%.1f,%.1f,%.2f,%.1f,", CalefaccionMes(m), CalefaccionMes(m) / 2,
                        19.5 + m % 6, ElectricidadMes(m) * 3600000.0);
          t += linea;
          if (m == 11) {
            std::snprintf(linea, sizeof linea, "%.1f", ELECTRICIDAD_ANO_J);
            t += linea;
          }
        } else {
          t += ",,,,";
        }
        t += "\n";
      }
    }
  return t;
}
