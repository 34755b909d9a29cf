// What the start page's texts share: sizes and host texts as messages say them.
#pragma once

#include "net/descarga.h"
#include "os/texto.h"

namespace pagina_inicio {

using plataforma::Minusculas;
using plataforma::Recorta;
using plataforma::red::Kb;
using plataforma::red::Muestra;

}  // namespace pagina_inicio
