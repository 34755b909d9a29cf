#include "graficas_resultados.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "CSV_DOCUMENT.h"
#include "Utiles.h"
#include "idf.h"
#include "os/nombres_idf.h"

const char* const MESES[12] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                               "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
const int DIAS_MES[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

constexpr double JULIOS_POR_KWH = 3600000.0;

// The frequency EnergyPlus writes in brackets after a column's name, with its schedule
// ("(Hourly:ON)") or without it ("(Hourly)"), anywhere after the name's first character.
bool TieneFrecuencia(const std::string& nombre, const std::string& frecuencia) {
  const std::string marca = "(" + frecuencia;
  for (size_t p = nombre.find(marca, 1); p != std::string::npos; p = nombre.find(marca, p + 1)) {
    const size_t tras = p + marca.size();
    if (tras < nombre.size() && (nombre[tras] == ':' || nombre[tras] == ')')) return true;
  }
  return false;
}

// The range over the y of the points (0 .. 1 without points).
RangoEje RangoPuntos(const std::vector<PuntoGrafica>& puntos) {
  if (puntos.empty()) return RangoVertical(0, 0);
  double minimo = puntos.front().y, maximo = minimo;
  for (const PuntoGrafica& p : puntos) {
    minimo = std::min(minimo, p.y);
    maximo = std::max(maximo, p.y);
  }
  return RangoVertical(minimo, maximo);
}

// Days of month m (1 .. 12), February of 29 in a leap year.
int DiasMes(int m, bool bisiesto) { return m == 2 && bisiesto ? 29 : DIAS_MES[m - 1]; }

// The day of the year (1 .. 365 or 366) of a dated value.
int DiaDelAno(const FechaCsv& f, bool bisiesto) {
  int d = f.dia;
  for (int m = 1; m < f.mes; ++m) d += DiasMes(m, bisiesto);
  return d;
}

bool Horaria(const FechaCsv& f) {
  return f.mes >= 1 && f.mes <= 12 && f.dia >= 1 && f.dia <= DiasMes(f.mes, true) && f.hora >= 1 &&
         f.hora <= 24;
}

// Whether b is the hour after a: the next hour of the day, or hour 1 of the next day (29
// February or 1 March after 28 February; 1 January after 31 December).
bool HoraSiguiente(const FechaCsv& a, const FechaCsv& b) {
  if (a.hora < 24) return b.mes == a.mes && b.dia == a.dia && b.hora == a.hora + 1;
  if (b.hora != 1) return false;
  if (b.mes == a.mes && b.dia == a.dia + 1) return true;
  if (b.dia != 1) return false;
  const bool fin_mes = a.dia == DIAS_MES[a.mes - 1] || (a.mes == 2 && a.dia == 29);
  return fin_mes && b.mes == a.mes % 12 + 1;
}

// The values a dated column draws: from `inicio` on. The run period is the last stretch
// whose times follow one another; of it, the last year. `bisiesto` tells whether 29
// February is among them. Hourly columns need every time read with its day and hour,
// monthly ones with their month; otherwise false and the column is drawn by position.
bool PeriodoFechado(const std::vector<double>& valores, const std::vector<FechaCsv>& fechas, bool horaria,
                    size_t& inicio, bool& bisiesto) {
  const size_t n = valores.size();
  if (n == 0 || fechas.size() != n) return false;
  for (const FechaCsv& f : fechas)
    if (horaria ? !Horaria(f) : f.mes < 1 || f.mes > 12) return false;
  inicio = 0;
  for (size_t i = 1; i < n; ++i) {
    const bool sigue =
        horaria ? HoraSiguiente(fechas[i - 1], fechas[i]) : fechas[i].mes == fechas[i - 1].mes % 12 + 1;
    if (!sigue) inicio = i;
  }
  bisiesto = false;
  if (!horaria) {
    if (n - inicio > 12) inicio = n - 12;
    return true;
  }
  const size_t ano_bisiesto = HORAS_ANO + 24;
  for (size_t i = n > inicio + ano_bisiesto ? n - ano_bisiesto : inicio; i < n && !bisiesto; ++i)
    bisiesto = fechas[i].mes == 2 && fechas[i].dia == 29;
  const size_t ano = bisiesto ? ano_bisiesto : HORAS_ANO;
  if (n - inicio > ano) inicio = n - ano;
  return true;
}

// The hour of the year, from 0, at which a dated value ends.
double HoraDelAno(const FechaCsv& f, bool bisiesto) {
  return (DiaDelAno(f, bisiesto) - 1) * 24.0 + f.hora - 1;
}

}  // namespace

TipoVariable TipoDeVariable(const std::string& nombre) {
  if (TieneFrecuencia(nombre, "Hourly")) return TipoVariable::Horaria;
  if (TieneFrecuencia(nombre, "Monthly")) return TipoVariable::Mensual;
  return TipoVariable::Otra;
}

bool EsEnergia(const std::string& nombre) { return nombre.find("[J]", 1) != std::string::npos; }

std::string ClaveDeColumna(const std::string& nombre) {
  // The variable's name ends where its units (in brackets) or, without them, its
  // frequency (in parentheses) start; the object's name, before the ':' that precedes it.
  size_t fin = nombre.rfind('[');
  if (fin == std::string::npos) fin = nombre.rfind('(');
  if (fin == std::string::npos) fin = nombre.size();
  if (fin == 0) return "";
  const size_t dos_puntos = nombre.rfind(':', fin - 1);
  return dos_puntos == std::string::npos ? "" : nombre.substr(0, dos_puntos);
}

RangoEje RangoVertical(double minimo, double maximo) {
  RangoEje r;
  r.minimo = minimo * (minimo < 0 ? 1.1 : 0.9);
  r.maximo = maximo * (maximo < 0 ? 0.9 : 1.1);
  if (!(r.minimo < r.maximo)) r = {0, 1};
  return r;
}

RangoEje RangoBarras(double minimo, double maximo) {
  RangoEje r;
  r.minimo = minimo < 0 ? minimo * 1.1 : 0;
  r.maximo = maximo > 0 ? maximo * 1.1 : 0;
  if (!(r.minimo < r.maximo)) r = {0, 1};
  return r;
}

size_t InicioUltimoAno(size_t n) { return n >= HORAS_ANO ? n - HORAS_ANO : 0; }

ModeloGrafica ModeloSuperficie(const std::string& nombre, const std::vector<double>& valores,
                               const std::vector<FechaCsv>& fechas) {
  ModeloGrafica m;
  m.titulo = TituloDeColumna(nombre);
  m.titulo_x = "dia";
  size_t inicio = 0;
  bool bisiesto = false;
  if (PeriodoFechado(valores, fechas, true, inicio, bisiesto)) {
    // Each day on its date, and only days of 24 hours: a surface has no ragged edge.
    m.dias_ano = bisiesto ? 366 : 365;
    std::vector<std::vector<double>> dias(static_cast<size_t>(m.dias_ano));
    for (size_t i = inicio; i < valores.size(); ++i) {
      std::vector<double>& dia = dias[static_cast<size_t>(DiaDelAno(fechas[i], bisiesto) - 1)];
      if (static_cast<int>(dia.size()) + 1 == fechas[i].hora) dia.push_back(valores[i]);
    }
    for (size_t d = 0; d < dias.size(); ++d) {
      if (dias[d].size() != 24) continue;
      for (size_t h = 0; h < 24; ++h)
        m.puntos.push_back({static_cast<double>(d + 1), dias[d][h], static_cast<double>(h + 1), ""});
    }
    m.eje_y = RangoPuntos(m.puntos);
    return m;
  }
  size_t k = InicioUltimoAno(valores.size());
  m.puntos.reserve(std::min(valores.size() - k, HORAS_ANO));
  int d = 0;
  for (int mes = 0; mes < 12 && k < valores.size(); ++mes)
    for (int dia = 0; dia < DIAS_MES[mes] && k < valores.size(); ++dia) {
      ++d;
      for (int h = 1; h <= 24 && k < valores.size(); ++h)
        m.puntos.push_back({static_cast<double>(d), valores[k++], static_cast<double>(h), ""});
    }
  m.eje_y = RangoPuntos(m.puntos);
  return m;
}

ModeloGrafica ModeloLinea(const std::string& nombre, const std::vector<double>& valores,
                          const std::vector<FechaCsv>& fechas) {
  ModeloGrafica m;
  m.titulo = TituloDeColumna(nombre);
  m.titulo_x = "hora";
  size_t desde = 0;
  bool bisiesto = false;
  if (PeriodoFechado(valores, fechas, true, desde, bisiesto)) {
    // In order of the year: a run period that crosses the new year draws January first.
    for (size_t i = desde; i < valores.size(); ++i)
      m.puntos.push_back({HoraDelAno(fechas[i], bisiesto), valores[i], 0, ""});
    std::stable_sort(m.puntos.begin(), m.puntos.end(),
                     [](const PuntoGrafica& a, const PuntoGrafica& b) { return a.x < b.x; });
    m.eje_y = RangoPuntos(m.puntos);
    return m;
  }
  const size_t inicio = InicioUltimoAno(valores.size());
  m.puntos.reserve(valores.size() - inicio);
  for (size_t i = 0; inicio + i < valores.size(); ++i)
    m.puntos.push_back({static_cast<double>(i), valores[inicio + i], 0, ""});
  m.eje_y = RangoPuntos(m.puntos);
  return m;
}

ModeloGrafica ModeloBarras(const std::string& nombre, const std::vector<double>& valores, bool kwh,
                           const std::vector<FechaCsv>& fechas) {
  ModeloGrafica m;
  const bool pasa = kwh && EsEnergia(nombre);
  m.titulo = TituloDeColumna(nombre);
  if (pasa) m.titulo += "\nUnidades en kWh";
  else if (kwh) m.titulo += Utf8AAnsi("\nEn sus unidades: solo las energías (J) se pasan a kWh");
  const size_t n = valores.size();
  size_t inicio = 0;
  bool fechado = false, bisiesto = false;
  if (TipoDeVariable(nombre) == TipoVariable::Mensual) {
    fechado = PeriodoFechado(valores, fechas, false, inicio, bisiesto);
    if (!fechado) inicio = n >= 12 ? n - 12 : 0;
  } else {
    inicio = n >= 1 ? n - 1 : 0;
  }
  const size_t dibujados = n - inicio;
  for (size_t i = 0; i < dibujados; ++i) {
    const double v = valores[inicio + i] / (pasa ? JULIOS_POR_KWH : 1.0);
    const char* mes = fechado ? MESES[fechas[inicio + i].mes - 1] : MESES[i % 12];
    m.puntos.push_back({static_cast<double>(i), v, 0, dibujados == 1 ? "" : mes});
  }
  if (dibujados == 1) m.titulo_x = Utf8AAnsi("Año");
  else if (dibujados > 1) m.titulo_x = "mes";
  if (m.puntos.empty()) {
    m.eje_y = RangoBarras(0, 0);
  } else {
    double minimo = m.puntos.front().y, maximo = minimo;
    for (const PuntoGrafica& p : m.puntos) {
      minimo = std::min(minimo, p.y);
      maximo = std::max(maximo, p.y);
    }
    m.eje_y = RangoBarras(minimo, maximo);
  }
  return m;
}

std::string TituloDeColumna(const std::string& nombre) {
  std::string t = nombre.substr(0, LARGO_TITULO + 1);
  for (char& c : t)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  if (t.size() > LARGO_TITULO) t.replace(LARGO_TITULO - 3, std::string::npos, "...");
  return t;
}

ListaVariables FiltraVariables(const CSV_DOCUMENT& documento, const std::string& filtro) {
  ListaVariables l;
  // The columns that can be chosen: a name picks the first column of that name, so a
  // name is offered once.
  std::vector<const std::string*> variables;
  std::unordered_set<std::string_view> vistos;
  for (const CSV_VBLE& v : documento.variables)
    if (!v.nombre.empty() && !EsColumnaTiempo(v.nombre) && vistos.insert(v.nombre).second)
      variables.push_back(&v.nombre);
  // The results name the model's objects by their IDF names, in capitals; a space's are
  // its zone's and those of the objects named after it.
  const std::string buscado = plataforma::NombreIdfLimpio(filtro);
  if (!buscado.empty()) {
    for (const std::string* n : variables)
      if (EsObjetoDeEspacio(ClaveDeColumna(*n), buscado)) l.nombres.push_back(*n);
  }
  l.filtrada = !l.nombres.empty();
  if (!l.filtrada)
    for (const std::string* n : variables) l.nombres.push_back(*n);
  l.elegida = l.nombres.empty() ? -1 : 0;
  return l;
}
