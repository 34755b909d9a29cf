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

}  // namespace

TipoVariable TipoDeVariable(const std::string& nombre) {
  if (TieneFrecuencia(nombre, "Hourly")) return TipoVariable::Horaria;
  if (TieneFrecuencia(nombre, "Monthly")) return TipoVariable::Mensual;
  return TipoVariable::Otra;
}

bool EsColumnaTiempo(const std::string& nombre) {
  const size_t inicio = nombre.find_first_not_of(' ');
  if (inicio == std::string::npos) return false;
  return nombre.compare(inicio, nombre.find_last_not_of(' ') + 1 - inicio, "Date/Time") == 0;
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

ModeloGrafica ModeloSuperficie(const std::string& nombre, const std::vector<double>& valores) {
  ModeloGrafica m;
  m.titulo = TituloDeColumna(nombre);
  m.titulo_x = "dia";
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

ModeloGrafica ModeloLinea(const std::string& nombre, const std::vector<double>& valores) {
  ModeloGrafica m;
  m.titulo = TituloDeColumna(nombre);
  m.titulo_x = "hora";
  const size_t inicio = InicioUltimoAno(valores.size());
  m.puntos.reserve(valores.size() - inicio);
  for (size_t i = 0; inicio + i < valores.size(); ++i)
    m.puntos.push_back({static_cast<double>(i), valores[inicio + i], 0, ""});
  m.eje_y = RangoPuntos(m.puntos);
  return m;
}

ModeloGrafica ModeloBarras(const std::string& nombre, const std::vector<double>& valores, bool kwh) {
  ModeloGrafica m;
  const bool pasa = kwh && EsEnergia(nombre);
  m.titulo = TituloDeColumna(nombre);
  if (pasa) m.titulo += "\nUnidades en kWh";
  else if (kwh) m.titulo += Utf8AAnsi("\nEn sus unidades: solo las energías (J) se pasan a kWh");
  const size_t n = valores.size();
  size_t inicio = 0;
  if (TipoDeVariable(nombre) == TipoVariable::Mensual) inicio = n >= 12 ? n - 12 : 0;
  else inicio = n >= 1 ? n - 1 : 0;
  const size_t dibujados = n - inicio;
  for (size_t i = 0; i < dibujados; ++i) {
    const double v = valores[inicio + i] / (pasa ? JULIOS_POR_KWH : 1.0);
    m.puntos.push_back({static_cast<double>(i), v, 0, dibujados == 1 ? "" : MESES[i % 12]});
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
