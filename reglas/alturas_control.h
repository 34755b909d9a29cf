// The heights of the control file that every storey and window takes: the last storey's
// height ("ALTURA_ULTIMA_PLANTA"), the windows' height ("ALTURA_HUECOS") and their sill
// above the floor ("ELEVACION_HUECOS"). One rule for each, read by Trazor when it reads
// the control file and by the window's plans page before it writes one, so neither
// makes a storey of no height, a window of none, or one below its floor.
#pragma once

#include <string>
#include <string_view>

namespace plataforma {

enum class ALTURA_CONTROL { UltimaPlanta, Huecos, ElevacionHuecos };

// The control file's key of the height ("ALTURA_HUECOS"...).
const char* ClaveAlturaControl(ALTURA_CONTROL altura);
// Whether `valor` is one the height admits: a storey's and a window's height above 0, a
// sill at 0 or above; any of them a finite number of at most 1,000 m.
bool AlturaControlAdmitida(ALTURA_CONTROL altura, double valor);
// What the height admits, in the words of a refusal: "UN NUMERO MAYOR QUE 0" or
// "UN NUMERO, 0 O MAYOR" (upper case, as Trazor writes).
std::string AlturaControlEsperada(ALTURA_CONTROL altura);

}  // namespace plataforma
