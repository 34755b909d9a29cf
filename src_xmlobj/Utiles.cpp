/*
 * Thin wrappers over the platform layer for files and code pages, and a calendar on a 365-day
 * table D of days before each month.
 */
#include "Utiles.h"

#include <algorithm>
#include <cmath>

#include "os/codepage.h"
#include "os/files.h"

namespace {

// Days of the year before month m (1 to 12); D[0] = 0 and D[13] = 365.
constexpr int D[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

}  // namespace

double RedondeaArriba(double valor) { return std::ceil(valor - 1e-9); }

std::string ComaAPunto(std::string texto) {
  std::replace(texto.begin(), texto.end(), ',', '.');
  return texto;
}

std::string ComaAEspacio(std::string texto) {
  std::replace(texto.begin(), texto.end(), ',', ' ');
  return texto;
}

bool ExisteFichero(const std::string& ruta) { return plataforma::ExisteRuta(ruta); }

int ListaFicheros(const std::string& patron, std::vector<std::string>& lista) {
  plataforma::ListaPorComodin(patron, lista);
  return 0;
}

std::string AnsiAUtf8(const char* texto) { return texto ? plataforma::Cp1252AUtf8(texto) : std::string(); }
std::string AnsiAUtf8(const std::string& texto) { return plataforma::Cp1252AUtf8(texto); }

std::string Utf8AAnsi(const std::string& texto) { return plataforma::Utf8ACp1252(texto); }

// mes is clamped to 0-13, so 14 gives a + 365 and -1 gives a.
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
  // Day 32 gives 32 − D[2] = 1.
  return dia - D[mes_de_dia(dia)];
}

// Integer division: days 1-6 give week 0, day 7 gives 1.
int semana_de_dia(int dia) { return dia / 7; }
