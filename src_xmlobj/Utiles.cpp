#include "Utiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "os/codepage.h"
#include "os/files.h"

namespace {

// The "C" locale, made once and kept for the whole run.
locale_t LocaleC() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// printf of one double under the "C" locale of this thread only, to any length.
std::string FormateaReal(const char* formato, double valor) {
  const locale_t anterior = uselocale(LocaleC());
  char corto[64];
  int n = std::snprintf(corto, sizeof corto, formato, valor);
  std::string texto;
  if (n >= 0 && static_cast<size_t>(n) < sizeof corto) {
    texto.assign(corto, static_cast<size_t>(n));
  } else if (n > 0) {
    texto.resize(static_cast<size_t>(n) + 1);
    std::snprintf(texto.data(), texto.size(), formato, valor);
    texto.resize(static_cast<size_t>(n));
  }
  uselocale(anterior);
  return texto;
}

bool EsSeparador(char c) { return c == '/' || c == '\\'; }

size_t UltimoSeparador(const std::string& ruta) {
  for (size_t i = ruta.size(); i > 0; --i)
    if (EsSeparador(ruta[i - 1])) return i - 1;
  return std::string::npos;
}

// Days of the year before month m (1 to 12); D[0] = 0 and D[13] = 365.
constexpr int D[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

}  // namespace

std::string FormateaEntero(int valor) {
  char b[16];
  const auto r = std::to_chars(b, b + sizeof b, valor);
  return std::string(b, r.ptr);
}
std::string EnteroATexto(int valor) { return FormateaEntero(valor); }

std::string FormateaReal0(double valor) { return FormateaReal("%.0f", valor); }
std::string FormateaReal1(double valor) { return FormateaReal("%.1f", valor); }
std::string FormateaReal2(double valor) { return FormateaReal("%.2f", valor); }
std::string FormateaReal3(double valor) { return FormateaReal("%.3f", valor); }
std::string RealATexto(double valor) { return FormateaReal3(valor); }

long TextoAEntero(const char* texto) {
  if (!texto) return 0;
  const int errno_previo = errno;
  const long v = strtol_l(texto, nullptr, 10, LocaleC());
  errno = errno_previo;
  return v;
}
long TextoAEntero(const std::string& texto) { return TextoAEntero(texto.c_str()); }

double TextoAReal(const char* texto) {
  if (!texto) return 0.0;
  const int errno_previo = errno;
  const double v = strtod_l(texto, nullptr, LocaleC());
  errno = errno_previo;
  return v;
}
double TextoAReal(const std::string& texto) { return TextoAReal(texto.c_str()); }

double RedondeaArriba(double valor) { return std::ceil(valor - 1e-9); }

std::string ComaAPunto(std::string texto) {
  std::replace(texto.begin(), texto.end(), ',', '.');
  return texto;
}

std::string ComaAEspacio(std::string texto) {
  std::replace(texto.begin(), texto.end(), ',', ' ');
  return texto;
}

std::string Entrecomilla(const std::string& texto) { return "\"" + texto + "\""; }

std::string DirectorioDe(const std::string& ruta) {
  const size_t i = UltimoSeparador(ruta);
  return i == std::string::npos ? ruta : ruta.substr(0, i);
}

std::string NombreFicheroDe(const std::string& ruta) {
  const size_t i = UltimoSeparador(ruta);
  return i == std::string::npos ? ruta : ruta.substr(i + 1);
}

std::string SinExtension(const std::string& ruta) {
  const size_t i = ruta.rfind('.');
  return i == std::string::npos ? ruta : ruta.substr(0, i);
}

std::string ExtensionDe(const std::string& ruta) {
  const size_t i = ruta.rfind('.');
  return i == std::string::npos ? ruta : ruta.substr(i + 1);
}

bool ExisteFichero(const std::string& ruta) { return plataforma::ExisteRuta(ruta); }

std::string RutaEjecutable() { return plataforma::RutaEjecutable(); }

int ListaFicheros(const std::string& patron, std::vector<std::string>& lista) {
  plataforma::ListaPorComodin(patron, lista);
  return 0;
}

std::string AnsiAUtf8(const char* texto) {
  return texto ? plataforma::Cp1252AUtf8(texto) : std::string();
}
std::string AnsiAUtf8(const std::string& texto) { return plataforma::Cp1252AUtf8(texto); }

std::string Utf8AAnsi(const std::string& texto) { return plataforma::Utf8ACp1252(texto); }

int dia_inicio_mes(int a, int mes) { return a + D[std::clamp(mes, 0, 13)]; }

int mes_de_dia(int dia) {
  if (dia <= 0) return 1;
  if (dia > 365) return 12;
  int m = 1;
  while (dia > D[m + 1]) ++m;
  return m;
}

int dia_del_mes(int dia) {
  if (dia <= 0) return 1;
  if (dia > 365) return 31;
  return dia - D[mes_de_dia(dia)];
}

int semana_de_dia(int dia) { return dia / 7; }
