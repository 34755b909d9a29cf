#include "opciones_proceso.h"

#include <cmath>

#include "os/texto.h"

namespace {

// Keywords of the key lines, tried in this order; the first one the key contains decides.
enum CLAVE {
  ALTURA_ULTIMA_PLANTA,
  ELEVACION_HUECOS,
  ALTURA_HUECOS,
  OUT_FILE,
  IN_LIDER,
  LIDER_COMPLETO,
  OUT_LIDER,
  CE3_FILE,
  OUT_CE3,
  GEOMETRIA_EPLUS,
  DXF_INTERMEDIO,
  CONDUCTOS_OSTREL,
  PROCESS_FILE,
  ESCRIBE_XML,
  ESCRIBE_DORMIKET,
  ESCRIBE_VORLANT,
  UNIR_ESPACIOS,
  NUM_CLAVES
};

const char* const PALABRAS_CLAVE[NUM_CLAVES] = {
    "ALTURA_ULTIMA_PLANTA", "ELEVACION_HUECOS", "ALTURA_HUECOS", "OUT_FILE",    "IN_LIDER",
    "LIDER_COMPLETO",       "OUT_LIDER",        "CE3_FILE",      "OUT_CE3",     "GEOMETRIA_EPLUS",
    "DXF_INTERMEDIO",       "CONDUCTOS_OSTREL", "PROCESS_FILE",  "ESCRIBE_XML", "ESCRIBE_DORMIKET",
    "ESCRIBE_VORLANT",      "UNIR_ESPACIOS",
};

// Splits a line at its first ','. Without one, both key and value are the whole line.
bool Divide(const std::string& linea, std::string& clave, std::string& valor) {
  size_t coma = linea.find(',');
  if (coma == std::string::npos) {
    clave = valor = linea;
    return false;
  }
  clave = linea.substr(0, coma);
  valor = linea.substr(coma + 1);
  return true;
}

// A UTF-16 text: its byte-order mark, or a zero byte among its first two (an ASCII
// letter's other half).
bool EsUtf16(const std::string& primera) {
  if (primera.size() >= 2) {
    const unsigned char a = static_cast<unsigned char>(primera[0]),
                        b = static_cast<unsigned char>(primera[1]);
    if ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF)) return true;
    if ((a == 0) != (b == 0)) return true;
  }
  return false;
}

// A plan line as read: its path, its line and its level.
struct CotaLeida {
  std::string plano;
  long linea = 0;
  double cota = 0.0;
};

// A plan whose level is not above the one before it: both plans with their lines and
// levels. Two plans at one level cannot be put in order: that is said as it is.
std::string TextoCotasDesordenadas(const CotaLeida& antes, const CotaLeida& ahora) {
  auto plano = [](const CotaLeida& c) {
    return "\"" + c.plano + "\" (LINEA " + std::to_string(c.linea) + ", COTA " +
           plataforma::FormateaRealCorto(c.cota) + ")";
  };
  if (ahora.cota == antes.cota)
    return "ERROR: LOS PLANOS " + plano(antes) + " Y " + plano(ahora) +
           " TIENEN LA MISMA COTA: CADA PLANTA NECESITA SU PROPIA COTA";
  return "ORDENE PRIMERO LAS COTAS DE LOS ARCHIVOS: EL PLANO " + plano(ahora) +
         " ESTA MAS BAJO QUE EL ANTERIOR, " + plano(antes);
}

// The line without the blanks and tabs an editor leaves at its end.
std::string SinBlancosFinales(const std::string& linea) {
  const size_t fin = linea.find_last_not_of(" \t");
  return fin == std::string::npos ? std::string() : linea.substr(0, fin + 1);
}

}  // namespace

plataforma::Resultado LeeArchivoControl(std::string_view texto, OPCIONES_PROCESO& op) {
  std::string linea, clave, valor;
  size_t pos = 0;
  long numero = 0;     // of the line just read
  CotaLeida anterior;  // the last plan read
  auto siguiente = [&] {
    linea = plataforma::SiguienteLinea(texto, pos);
    ++numero;
  };
  while (pos < texto.size()) {
    siguiente();
    if (numero == 1) {
      if (EsUtf16(linea))
        return plataforma::Resultado::Fallo(
            "EL ARCHIVO DE CONTROL ESTA EN UTF-16: CODIFICACION NO ADMITIDA (GUARDELO EN ANSI O UTF-8)", 1);
      // The byte-order mark a UTF-8 editor puts first belongs to no line.
      if (linea.compare(0, 3, "\xEF\xBB\xBF") == 0) linea.erase(0, 3);
    }
    if (!linea.empty() && linea[0] == '!') continue;

    if (SinBlancosFinales(linea) == "PLANTA") {
      siguiente();  // the plan line, whatever it holds (empty at the end)
      // The level follows the last ',': a file name may hold commas of its own.
      const size_t coma = linea.rfind(',');
      const bool conComa = coma != std::string::npos;
      op.archivos.push_back(conComa ? linea.substr(0, coma) : linea);
      const std::string texto = conComa ? linea.substr(coma + 1) : linea;
      double cota = plataforma::TextoAReal(texto);
      if (!MedidaPosible(cota))
        return plataforma::Resultado::Fallo(
            TextoMedidaImposible("LA COTA DEL PLANO " + op.archivos.back(), texto), numero);
      if (!op.cotas.empty() && !(cota > op.cotas.back()))
        return plataforma::Resultado::Fallo(
            TextoCotasDesordenadas(anterior, CotaLeida{op.archivos.back(), numero, cota}), numero);
      op.cotas.push_back(cota);
      anterior = CotaLeida{op.archivos.back(), numero, cota};
      continue;
    }

    bool conComa = Divide(linea, clave, valor);
    int k = 0;
    for (; k < NUM_CLAVES; ++k) {
      if (clave.find(PALABRAS_CLAVE[k]) == std::string::npos) continue;
      if (k == LIDER_COMPLETO && linea != "LIDER_COMPLETO") continue;
      break;
    }
    switch (k) {
      case ALTURA_ULTIMA_PLANTA:
      case ELEVACION_HUECOS:
      case ALTURA_HUECOS: {
        const double v = plataforma::TextoAReal(valor);
        if (!MedidaPosible(v))
          return plataforma::Resultado::Fallo(TextoMedidaImposible(PALABRAS_CLAVE[k], valor), numero);
        (k == ALTURA_ULTIMA_PLANTA ? op.alturaUltimaPlanta
         : k == ELEVACION_HUECOS   ? op.elevacionHuecos
                                   : op.alturaHuecos) = v;
        break;
      }
      case OUT_FILE:
        if (conComa) op.archivoSalida = valor;
        break;
      case IN_LIDER:
        if (conComa) op.plantillaLider = valor;
        break;
      case LIDER_COMPLETO: op.liderCompleto = true; break;
      case OUT_LIDER:
        if (conComa) op.salidaLider = valor;
        break;
      case CE3_FILE:
        if (conComa) op.plantillaCE3 = valor;
        break;
      case OUT_CE3:
        if (conComa) op.salidaCE3 = valor;
        break;
      case GEOMETRIA_EPLUS: op.geometriaEplus = true; break;
      case DXF_INTERMEDIO: op.dxfIntermedio = true; break;
      case CONDUCTOS_OSTREL: break;
      case PROCESS_FILE: op.escribeRegistro = true; break;
      case ESCRIBE_XML:
        op.escribeXml = true;
        if (conComa) op.rutaXml = valor;
        break;
      case ESCRIBE_DORMIKET:
        op.escribeDormiket = true;
        if (conComa) op.rutaXml = valor;
        break;
      case ESCRIBE_VORLANT:
        op.escribeVorlant = true;
        if (conComa) op.rutaXml = valor;
        break;
      case UNIR_ESPACIOS: op.unirEspacios = true; break;
      default: break;  // no keyword: ignored
    }
  }
  return plataforma::Resultado::Bien();
}

bool MedidaPosible(double v) { return std::isfinite(v) && std::fabs(v) <= MEDIDA_MAXIMA; }

std::string TextoMedidaImposible(const std::string& que, const std::string& valor) {
  const size_t inicio = valor.find_first_not_of(" \t");
  return "ERROR: " + que + " VALE \"" + (inicio == std::string::npos ? std::string() : valor.substr(inicio)) +
         "\" EN EL ARCHIVO DE CONTROL: NINGUN EDIFICIO MIDE ESO (HASTA " +
         std::to_string(int(MEDIDA_MAXIMA)) + " m)";
}

bool NombreDerivado(const std::string& base, SALIDA_DERIVADA salida, std::string& nombre) {
  // The ".dxf" of the file's own name: a folder named "v1.dxf.d" is no extension.
  const size_t barra = base.find_last_of("/\\");
  const size_t p = base.find(".dxf", barra == std::string::npos ? 0 : barra + 1);
  if (p == std::string::npos) return false;
  const char* sufijo = nullptr;
  switch (salida) {
    case SALIDA_DERIVADA::DEFINICION: nombre = base.substr(0, p) + "_DEFINITION.dxf"; return true;
    case SALIDA_DERIVADA::LIDER: nombre = base.substr(0, base.size() - 4) + "_LIDER.cte"; return true;
    case SALIDA_DERIVADA::CE3: nombre = base.substr(0, base.size() - 4) + "_CE3.CE3"; return true;
    case SALIDA_DERIVADA::CAD: sufijo = "_CAD.dxf"; break;
    case SALIDA_DERIVADA::EPLUS: sufijo = "_EPLUS.idf"; break;
    case SALIDA_DERIVADA::BASICO: sufijo = "_BASIC.xml"; break;
    case SALIDA_DERIVADA::DORMIKET: sufijo = "_DORMIKET.xml"; break;
    case SALIDA_DERIVADA::VORLANT: sufijo = "_VORLANT.xml"; break;
  }
  nombre = base;
  nombre.replace(p, 10, sufijo);  // ten characters, or as many as remain
  return true;
}
