#include "opciones_proceso.h"

#include <cmath>

#include "os/texto.h"

namespace {

// The keys of the control file, each the whole first field of its line (before the
// first ','). "PRINT_PROCESS_FILE" is the log's key as Vorlant writes it.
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
  PRINT_PROCESS_FILE,
  ESCRIBE_XML,
  ESCRIBE_DORMIKET,
  ESCRIBE_VORLANT,
  UNIR_ESPACIOS,
  PLANTA,
  NUM_CLAVES
};

const char* const PALABRAS_CLAVE[NUM_CLAVES] = {
    "ALTURA_ULTIMA_PLANTA",
    "ELEVACION_HUECOS",
    "ALTURA_HUECOS",
    "OUT_FILE",
    "IN_LIDER",
    "LIDER_COMPLETO",
    "OUT_LIDER",
    "CE3_FILE",
    "OUT_CE3",
    "GEOMETRIA_EPLUS",
    "DXF_INTERMEDIO",
    "CONDUCTOS_OSTREL",
    "PROCESS_FILE",
    "PRINT_PROCESS_FILE",
    "ESCRIBE_XML",
    "ESCRIBE_DORMIKET",
    "ESCRIBE_VORLANT",
    "UNIR_ESPACIOS",
    "PLANTA",
};

enum class VALOR { NUMERO, RUTA, NINGUNO, RUTA_OPCIONAL };

VALOR ValorDe(int k) {
  switch (k) {
    case ALTURA_ULTIMA_PLANTA:
    case ELEVACION_HUECOS:
    case ALTURA_HUECOS: return VALOR::NUMERO;
    case OUT_FILE:
    case IN_LIDER:
    case OUT_LIDER:
    case CE3_FILE:
    case OUT_CE3: return VALOR::RUTA;
    case ESCRIBE_XML:
    case ESCRIBE_DORMIKET:
    case ESCRIBE_VORLANT: return VALOR::RUTA_OPCIONAL;
    default: return VALOR::NINGUNO;
  }
}

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

std::string SinBlancos(std::string_view t) {
  size_t a = 0, b = t.size();
  while (a < b && EsBlanco(t[a])) ++a;
  while (b > a && EsBlanco(t[b - 1])) --b;
  return std::string(t.substr(a, b - a));
}

std::string Mayusculas(std::string t) {
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

// The key a field names: exactly (`exacta`), or in other letters' case; -1 for none.
int ClaveDe(const std::string& campo, bool& exacta) {
  const std::string mayusculas = Mayusculas(campo);
  for (int k = 0; k < NUM_CLAVES; ++k) {
    if (mayusculas != PALABRAS_CLAVE[k]) continue;
    exacta = campo == PALABRAS_CLAVE[k];
    return k;
  }
  return -1;
}

// A line as a message shows it: control characters as '?', and cut when long.
std::string LineaMostrada(std::string_view linea) {
  constexpr size_t LARGO = 80;
  std::string r;
  for (size_t i = 0; i < linea.size() && i < LARGO; ++i)
    r += static_cast<unsigned char>(linea[i]) < 0x20 ? '?' : linea[i];
  if (linea.size() > LARGO) r += "...";
  return plataforma::Entrecomilla(r);
}

std::string EnLinea(long numero) { return "LA LINEA " + std::to_string(numero) + " DEL ARCHIVO DE CONTROL"; }

// A number as the control file writes it: the whole value (blanks around it aside) is one
// decimal number with a point. False for anything else ("3,5", "1.2m", "", "tres").
bool NumeroDelFormato(std::string_view valor, double& v) {
  const std::string t = SinBlancos(valor);
  if (t.empty()) return false;
  const plataforma::RealLeido leido = plataforma::LeeReal(t);
  if (leido.largo != t.size() || leido.desborde) return false;
  v = leido.valor;
  return true;
}

// Why a value is no number, with the number meant when it only wrote a decimal comma.
std::string TextoNoEsNumero(const std::string& que, std::string_view valor, long numero) {
  std::string t = SinBlancos(valor), texto = "ERROR: " + que + " VALE " + plataforma::Entrecomilla(t) +
                                             " EN " + EnLinea(numero) + ": NO ES UN NUMERO";
  std::string conPunto = t;
  for (char& c : conPunto)
    if (c == ',') c = '.';
  double v = 0.0;
  if (conPunto != t && NumeroDelFormato(conPunto, v))
    return texto + " (LOS DECIMALES VAN TRAS UN PUNTO: " + conPunto + ")";
  return texto + " (SE ESCRIBE CON PUNTO DECIMAL, COMO 2.70)";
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

bool TerminaEnDxf(std::string_view t) {
  return t.size() >= 4 && Mayusculas(std::string(t.substr(t.size() - 4))) == ".DXF";
}

// Reads the plan line that follows a "PLANTA" line (number `numero`): the path, a ','
// and the level. The level follows the last ',' (a file name may hold commas), unless
// the plan's name ends before an earlier one and the rest is a level with a decimal
// comma.
plataforma::Resultado LeePlano(const std::string& linea, long numero, OPCIONES_PROCESO& op,
                               CotaLeida& anterior) {
  const size_t coma = linea.rfind(',');
  if (coma == std::string::npos)
    return plataforma::Resultado::Fallo("ERROR: " + EnLinea(numero) + ", " + LineaMostrada(linea) +
                                            ", NO ES UN PLANO: SE ESCRIBE EL ARCHIVO, UNA COMA Y SU COTA "
                                            "(planta_baja.dxf,0)",
                                        numero);
  const std::string ruta = linea.substr(0, coma), texto = linea.substr(coma + 1);
  const size_t primera = linea.find(',');
  double cota = 0.0;
  if (!TerminaEnDxf(SinBlancos(ruta)) && TerminaEnDxf(SinBlancos(linea.substr(0, primera))) &&
      primera != coma)
    return plataforma::Resultado::Fallo(
        TextoNoEsNumero("LA COTA DEL PLANO " + linea.substr(0, primera), linea.substr(primera + 1), numero),
        numero);
  if (!NumeroDelFormato(texto, cota))
    return plataforma::Resultado::Fallo(TextoNoEsNumero("LA COTA DEL PLANO " + ruta, texto, numero), numero);
  op.archivos.push_back(ruta);
  if (!MedidaPosible(cota))
    return plataforma::Resultado::Fallo(TextoMedidaImposible("LA COTA DEL PLANO " + ruta, texto), numero);
  if (!op.cotas.empty() && !(cota > op.cotas.back()))
    return plataforma::Resultado::Fallo(TextoCotasDesordenadas(anterior, CotaLeida{ruta, numero, cota}),
                                        numero);
  op.cotas.push_back(cota);
  anterior = CotaLeida{ruta, numero, cota};
  return plataforma::Resultado::Bien();
}

}  // namespace

plataforma::Resultado LeeArchivoControl(std::string_view texto, OPCIONES_PROCESO& op,
                                        std::vector<std::string>* avisos) {
  std::string linea;
  size_t pos = 0;
  long numero = 0;     // of the line just read
  CotaLeida anterior;  // the last plan read
  auto siguiente = [&] {
    linea = plataforma::SiguienteLinea(texto, pos);
    ++numero;
  };
  auto avisa = [&](const std::string& aviso) {
    if (avisos) avisos->push_back(aviso);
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
    const std::string limpia = SinBlancos(linea);
    if (limpia.empty() || limpia[0] == '!') continue;  // blank, or a comment

    const size_t coma = linea.find(',');
    const bool conComa = coma != std::string::npos;
    const std::string campo = SinBlancos(conComa ? std::string_view(linea).substr(0, coma) : linea);
    const std::string valor = conComa ? linea.substr(coma + 1) : std::string();
    bool exacta = false;
    const int k = ClaveDe(campo, exacta);
    if (k < 0) {
      // A key written with its value after a blank ("ALTURA_HUECOS 1.2", "PLANTA ! baja")
      // is a line the user meant: it is refused, not passed over.
      const size_t blanco = campo.find_first_of(" \t");
      bool otra = false;
      if (blanco != std::string::npos && ClaveDe(campo.substr(0, blanco), otra) >= 0) {
        const std::string clave = PALABRAS_CLAVE[ClaveDe(campo.substr(0, blanco), otra)];
        return plataforma::Resultado::Fallo(
            "ERROR: " + EnLinea(numero) + ", " + LineaMostrada(linea) + ", NO SE ENTIENDE: " +
                (clave == std::string("PLANTA") ? "PLANTA VA SOLA EN SU LINEA, Y EL PLANO EN LA SIGUIENTE"
                                                : clave + " VA SEPARADA DE SU VALOR POR UNA COMA"),
            numero);
      }
      avisa("AVISO: " + EnLinea(numero) + ", " + LineaMostrada(linea) +
            ", NO ES DE NINGUNA CLAVE: NO SE USA (LOS COMENTARIOS EMPIEZAN POR !)");
      continue;
    }
    // Blanks before the key, or the key in small letters: read as the key, and said.
    if (!exacta || linea.find_first_not_of(" \t") != 0)
      avisa("AVISO: " + EnLinea(numero) + ", " + LineaMostrada(linea) + ", SE LEE COMO " + PALABRAS_CLAVE[k]);

    if (k == PLANTA) {
      if (conComa)
        return plataforma::Resultado::Fallo("ERROR: " + EnLinea(numero) + ", " + LineaMostrada(linea) +
                                                ", NO SE ENTIENDE: PLANTA VA SOLA EN SU LINEA, Y EL PLANO EN "
                                                "LA SIGUIENTE",
                                            numero);
      if (pos >= texto.size())
        return plataforma::Resultado::Fallo(
            "ERROR: " + EnLinea(numero) + " ABRE UN PLANO (PLANTA) Y ES LA ULTIMA: FALTA LA LINEA DEL PLANO",
            numero);
      siguiente();  // the plan line
      if (const plataforma::Resultado leido = LeePlano(linea, numero, op, anterior); !leido) return leido;
      continue;
    }

    const VALOR tipo = ValorDe(k);
    if (!conComa && (tipo == VALOR::NUMERO || tipo == VALOR::RUTA))
      return plataforma::Resultado::Fallo("ERROR: " + EnLinea(numero) + ", " + LineaMostrada(linea) +
                                              ", NO TIENE VALOR: SE ESCRIBE " + PALABRAS_CLAVE[k] + "," +
                                              (tipo == VALOR::NUMERO ? "NUMERO" : "RUTA"),
                                          numero);
    if (tipo == VALOR::NUMERO) {
      double v = 0.0;
      if (!NumeroDelFormato(valor, v))
        return plataforma::Resultado::Fallo(TextoNoEsNumero(PALABRAS_CLAVE[k], valor, numero), numero);
      if (!MedidaPosible(v))
        return plataforma::Resultado::Fallo(TextoMedidaImposible(PALABRAS_CLAVE[k], valor), numero);
      (k == ALTURA_ULTIMA_PLANTA ? op.alturaUltimaPlanta
       : k == ELEVACION_HUECOS   ? op.elevacionHuecos
                                 : op.alturaHuecos) = v;
      continue;
    }
    switch (k) {
      case OUT_FILE: op.archivoSalida = valor; break;
      case IN_LIDER: op.plantillaLider = valor; break;
      case LIDER_COMPLETO:
        // The switch has no value: one given is not taken for a yes.
        if (conComa)
          avisa("AVISO: " + EnLinea(numero) + ", " + LineaMostrada(linea) +
                ", NO SE USA: LIDER_COMPLETO VA SOLA EN SU LINEA");
        else op.liderCompleto = true;
        break;
      case OUT_LIDER: op.salidaLider = valor; break;
      case CE3_FILE: op.plantillaCE3 = valor; break;
      case OUT_CE3: op.salidaCE3 = valor; break;
      case GEOMETRIA_EPLUS: op.geometriaEplus = true; break;
      case DXF_INTERMEDIO: op.dxfIntermedio = true; break;
      case CONDUCTOS_OSTREL: break;
      case PROCESS_FILE:
      case PRINT_PROCESS_FILE: op.escribeRegistro = true; break;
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
      default: break;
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
