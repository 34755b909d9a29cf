// The results viewer places what it draws by the CSV's own times: the days of the
// surface on their dates, the month of each bar from its row, design days before the run
// period left out, a leap year of 366 days.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CSV_DOCUMENT.h"
#include "graficas_resultados.h"
#include "os/files.h"

namespace fs = std::filesystem;

namespace {

const char* const HORARIA = "AULA:Zone Mean Air Temperature [C](Hourly)";
const char* const MENSUAL = "AULA:Zone Heating Energy [J](Monthly)";
const char* const INGLES[12] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};

// A stretch of simulated days (a design day or a run period).
struct Periodo {
  int mes, dia, dias;
};

int DiasDe(int mes, bool bisiesto) {
  const int d[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return mes == 2 && bisiesto ? 29 : d[mes - 1];
}

// An hour's value tells its time (month * 10000 + day * 100 + hour) and a month's its
// month and period (month * 1000 + period): what is drawn where is read from it. The
// monthly value goes on the month's last hour of the period, or, `por_nombre`, on a row
// of its own headed by the month's English name, as EnergyPlus writes either.
std::string Csv(const std::vector<Periodo>& periodos, bool bisiesto, bool por_nombre) {
  std::string t = std::string("Date/Time,") + HORARIA + "," + MENSUAL + "\n";
  char linea[96];
  for (size_t p = 0; p < periodos.size(); ++p) {
    int mes = periodos[p].mes, dia = periodos[p].dia;
    for (int n = 0; n < periodos[p].dias; ++n) {
      const bool fin_mes = dia == DiasDe(mes, bisiesto) || n + 1 == periodos[p].dias;
      for (int h = 1; h <= 24; ++h) {
        std::snprintf(linea, sizeof linea, " %02d/%02d  %02d:00:00,%d,", mes, dia, h,
                      mes * 10000 + dia * 100 + h);
        t += linea;
        const int mensual = mes * 1000 + static_cast<int>(p);
        if (fin_mes && h == 24) {
          if (por_nombre) {
            std::snprintf(linea, sizeof linea, "\n%s,,%d", INGLES[mes - 1], mensual);
          } else {
            std::snprintf(linea, sizeof linea, "%d", mensual);
          }
          t += linea;
        }
        t += "\n";
      }
      if (++dia > DiasDe(mes, bisiesto)) {
        dia = 1;
        mes = mes % 12 + 1;
      }
    }
  }
  return t;
}

int DiaDelAno(int mes, int dia, bool bisiesto) {
  for (int m = 1; m < mes; ++m) dia += DiasDe(m, bisiesto);
  return dia;
}

class FechasResultados : public ::testing::Test {
 protected:
  const fs::path carpeta = fs::temp_directory_path() / ("vorlant_fechas_" + std::to_string(::getpid()));
  void TearDown() override { fs::remove_all(carpeta); }
  std::string Fichero(const std::string& texto) {
    fs::create_directories(carpeta);
    const std::string ruta = (carpeta / "r.csv").string();
    EXPECT_TRUE(plataforma::EscribeFicheroAtomico(ruta, texto));
    return ruta;
  }
};

}  // namespace

TEST_F(FechasResultados, DaysAndMonthsComeFromTheRowsTimes) {
  struct Caso {
    const char* caso;
    std::vector<Periodo> periodos;
    bool bisiesto, por_nombre;
    int primer_dia, dias;  // of the surface
    std::vector<std::string> meses;
  };
  const std::vector<std::string> ano = {"Enero",      "Febrero", "Marzo",     "Abril",
                                        "Mayo",       "Junio",   "Julio",     "Agosto",
                                        "Septiembre", "Octubre", "Noviembre", "Diciembre"};
  const std::vector<std::string> verano = {"Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre"};
  const Caso casos[] = {
      {"a full year", {{1, 1, 365}}, false, false, 1, 365, ano},
      {"April to September", {{4, 1, 183}}, false, false, 91, 183, verano},
      {"April to September, months by name", {{4, 1, 183}}, false, true, 91, 183, verano},
      {"design days, then a year", {{1, 21, 1}, {7, 21, 1}, {1, 1, 365}}, false, false, 1, 365, ano},
      {"design days, then April to September",
       {{12, 21, 1}, {7, 21, 1}, {4, 1, 183}},
       false,
       true,
       91,
       183,
       verano},
      {"a leap year", {{1, 1, 366}}, true, false, 1, 366, ano},
      {"from 15 March, ten days", {{3, 15, 10}}, false, false, 74, 10, {"Marzo"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    CSV_DOCUMENT documento;
    ASSERT_TRUE(documento.cargar(Fichero(Csv(c.periodos, c.bisiesto, c.por_nombre))));
    const CSV_VBLE horaria = documento.obtener_variable(HORARIA);
    const std::vector<FechaCsv> fechas = FechasDeColumna(documento, horaria);

    // Every point of the surface stands on the day and hour its value was written for.
    const ModeloGrafica s = ModeloSuperficie(HORARIA, horaria.valores, fechas);
    EXPECT_EQ(s.dias_ano, c.bisiesto ? 366 : 365);
    ASSERT_EQ(s.puntos.size(), static_cast<size_t>(c.dias) * 24);
    EXPECT_EQ(s.puntos.front().x, c.primer_dia);
    for (const PuntoGrafica& p : s.puntos) {
      const int v = static_cast<int>(p.y);
      ASSERT_EQ(p.x, DiaDelAno(v / 10000, v / 100 % 100, c.bisiesto)) << v;
      ASSERT_EQ(p.z, v % 100) << v;
    }
    // The line, on the hours of the year.
    const ModeloGrafica l = ModeloLinea(HORARIA, horaria.valores, fechas);
    ASSERT_EQ(l.puntos.size(), s.puntos.size());
    EXPECT_EQ(l.puntos.front().x, (c.primer_dia - 1) * 24);
    EXPECT_EQ(l.puntos.front().y, s.puntos.front().y);

    // The bars: the run period's months, each with its own name and value.
    const CSV_VBLE mensual = documento.obtener_variable(MENSUAL);
    const ModeloGrafica b =
        ModeloBarras(MENSUAL, mensual.valores, false, FechasDeColumna(documento, mensual));
    std::vector<std::string> etiquetas;
    for (const PuntoGrafica& p : b.puntos) {
      etiquetas.push_back(p.etiqueta);
      const int mes = static_cast<int>(std::find(ano.begin(), ano.end(), p.etiqueta) - ano.begin()) + 1;
      if (mes <= 12) {
        EXPECT_EQ(p.y, mes * 1000 + static_cast<int>(c.periodos.size()) - 1) << p.etiqueta;
      }
    }
    EXPECT_EQ(etiquetas, c.meses.size() > 1 ? c.meses : std::vector<std::string>{""});
  }
}

TEST_F(FechasResultados, TimesOfAnotherFormLeaveTheColumnDrawnByPosition) {
  // No time column, or times the viewer cannot read: the last year, from 1 January.
  for (const char* cabecera : {"T", "Date/Time"}) {
    SCOPED_TRACE(cabecera);
    std::string t = std::string(cabecera) + "," + HORARIA + "," + MENSUAL + "\n";
    for (int i = 0; i < 48; ++i)
      t += "dia " + std::to_string(i / 24) + "," + std::to_string(100 + i) + ",7.5\n";
    CSV_DOCUMENT documento;
    ASSERT_TRUE(documento.cargar(Fichero(t)));
    const CSV_VBLE h = documento.obtener_variable(HORARIA);
    const ModeloGrafica s = ModeloSuperficie(HORARIA, h.valores, FechasDeColumna(documento, h));
    ASSERT_EQ(s.puntos.size(), 48u);
    EXPECT_EQ(s.puntos.front().x, 1);
    EXPECT_EQ(s.puntos.front().y, 100);
  }
}

TEST(FechaCsv, ReadsEnergyPlusTimes) {
  struct {
    const char* texto;
    int mes, dia, hora;
  } casos[] = {
      {" 04/01  01:00:00", 4, 1, 1},
      {"12/31  24:00:00", 12, 31, 24},
      {" 02/29  13:00:00 ", 2, 29, 13},
      {"April", 4, 0, 0},
      {" December", 12, 0, 0},
      {"13/01  01:00:00", 0, 0, 0},
      {"RunPeriod", 0, 0, 0},
      {"", 0, 0, 0},
      {"04/01", 0, 0, 0},
  };
  for (const auto& c : casos) {
    const FechaCsv f = LeeFechaCsv(c.texto);
    EXPECT_EQ(f.mes, c.mes) << c.texto;
    if (c.mes) {
      EXPECT_EQ(f.dia, c.dia) << c.texto;
      EXPECT_EQ(f.hora, c.hora) << c.texto;
    }
  }
}
