/*
 * Maps each control height to its file key, its admitted range and the words that name that range.
 */
#include "alturas_control.h"

#include <cmath>

namespace plataforma {

namespace {

// The largest height a building has (the control file's MEDIDA_MAXIMA).
constexpr double ALTURA_MAXIMA = 1000.0;

}  // namespace

const char* ClaveAlturaControl(ALTURA_CONTROL altura) {
  switch (altura) {
    case ALTURA_CONTROL::UltimaPlanta: return "ALTURA_ULTIMA_PLANTA";
    case ALTURA_CONTROL::Huecos: return "ALTURA_HUECOS";
    case ALTURA_CONTROL::ElevacionHuecos: return "ELEVACION_HUECOS";
  }
  // Reached only for a value outside the enum.
  return "";
}

bool AlturaControlAdmitida(ALTURA_CONTROL altura, double valor) {
  // NaN and infinities fail here; for example a sill of 0 passes, a window height of 0 or a height
  // of 1000.1 does not.
  if (!std::isfinite(valor) || valor > ALTURA_MAXIMA) return false;
  return altura == ALTURA_CONTROL::ElevacionHuecos ? valor >= 0 : valor > 0;
}

std::string AlturaControlEsperada(ALTURA_CONTROL altura) {
  return altura == ALTURA_CONTROL::ElevacionHuecos ? "UN NUMERO, 0 O MAYOR" : "UN NUMERO MAYOR QUE 0";
}

}  // namespace plataforma
