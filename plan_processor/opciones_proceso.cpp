#include "opciones_proceso.h"

#include <cmath>
#include <functional>

#include "reglas/alturas_control.h"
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

// A failure of line `numero`, which shows as written, and why.
plataforma::Resultado FalloEnLinea(long numero, std::string_view linea, const std::string& motivo) {
  return plataforma::Resultado::Fallo(
      "ERROR: " + EnLinea(numero) + ", " + LineaMostrada(linea) + ", " + motivo, numero);
}

// A '!' after a blank: a comment written after a value, which would become part of it.
bool ComentarioDetras(std::string_view texto) {
  for (size_t i = 1; i < texto.size(); ++i)
    if (texto[i] == '!' && EsBlanco(texto[i - 1])) return true;
  return false;
}

const char* const COMENTARIO_DETRAS =
    "NO SE ENTIENDE: UN COMENTARIO VA EN UNA LINEA PROPIA, QUE EMPIEZA POR !";

// Reads the plan line that follows a "PLANTA" line (number `numero`): the path, a ','
// and the level. The level follows the last ',' (a file name may hold commas), unless
// the plan's name ends before an earlier one and the rest is a level with a decimal
// comma. Blanks around the path do not count.
plataforma::Resultado LeePlano(const std::string& linea, long numero, OPCIONES_PROCESO& op,
                               CotaLeida& anterior) {
  const size_t coma = linea.rfind(',');
  if (coma == std::string::npos)
    return FalloEnLinea(numero, linea,
                        "NO ES UN PLANO: SE ESCRIBE EL ARCHIVO, UNA COMA Y SU COTA (planta_baja.dxf,0)");
  if (ComentarioDetras(linea)) return FalloEnLinea(numero, linea, COMENTARIO_DETRAS);
  const std::string ruta = SinBlancos(linea.substr(0, coma)), texto = linea.substr(coma + 1);
  const size_t primera = linea.find(',');
  double cota = 0.0;
  if (!TerminaEnDxf(ruta) && TerminaEnDxf(SinBlancos(linea.substr(0, primera))) && primera != coma)
    return plataforma::Resultado::Fallo(
        TextoNoEsNumero("LA COTA DEL PLANO " + SinBlancos(linea.substr(0, primera)),
                        linea.substr(primera + 1), numero),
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

// A key line as read: its number and text, its key, and its value (the text after the
// first ',', blanks around it left out; `conComa` false when the line has no ',').
struct LINEA_CLAVE {
  long numero = 0;
  std::string linea;
  int clave = -1;
  bool conComa = false;
  std::string valor;
};

// The key of a line's first field (`campo`): -1 for a field of no key, which is said and
// not used. A key followed by its value after a blank ("ALTURA_HUECOS 1.2", "PLANTA !
// baja") is a line the user meant: it is refused, not passed over. A key in small letters,
// or after blanks, is read as that key and said.
int ClaveDeLinea(const std::string& linea, long numero, const std::string& campo,
                 plataforma::Resultado& fallo, const std::function<void(const std::string&)>& avisa) {
  bool exacta = false;
  const int k = ClaveDe(campo, exacta);
  if (k >= 0) {
    if (!exacta || linea.find_first_not_of(" \t") != 0)
      avisa("AVISO: " + EnLinea(numero) + ", " + LineaMostrada(linea) + ", SE LEE COMO " + PALABRAS_CLAVE[k]);
    return k;
  }
  const size_t blanco = campo.find_first_of(" \t");
  const int antes = blanco == std::string::npos ? -1 : ClaveDe(campo.substr(0, blanco), exacta);
  if (antes == PLANTA)
    fallo =
        FalloEnLinea(numero, linea, "NO SE ENTIENDE: PLANTA VA SOLA EN SU LINEA, Y EL PLANO EN LA SIGUIENTE");
  else if (antes >= 0 && ComentarioDetras(campo)) fallo = FalloEnLinea(numero, linea, COMENTARIO_DETRAS);
  else if (antes >= 0)
    fallo = FalloEnLinea(
        numero, linea,
        std::string("NO SE ENTIENDE: ") + PALABRAS_CLAVE[antes] + " VA SEPARADA DE SU VALOR POR UNA COMA");
  else
    avisa("AVISO: " + EnLinea(numero) + ", " + LineaMostrada(linea) +
          ", NO ES DE NINGUNA CLAVE: NO SE USA (LOS COMENTARIOS EMPIEZAN POR !)");
  return -1;
}

// A value that answers yes or no, as a switch is asked for in other programs ("S\xCD" and
// "S\xC3\x8D": "SÍ" in Windows-1252 and in UTF-8, small letters too).
bool EsSiONo(const std::string& valor) {
  const std::string v = Mayusculas(valor);
  for (const char* respuesta : {"SI", "S\xCD", "S\xED", "S\xC3\x8D", "S\xC3\xAD", "NO", "YES", "TRUE",
                                "FALSE", "ON", "OFF", "0", "1"})
    if (v == respuesta) return true;
  return false;
}

// A height: the value is one decimal number with a point, and one a building can have.
plataforma::Resultado AplicaNumero(const LINEA_CLAVE& l, OPCIONES_PROCESO& op) {
  double v = 0.0;
  if (!NumeroDelFormato(l.valor, v))
    return plataforma::Resultado::Fallo(TextoNoEsNumero(PALABRAS_CLAVE[l.clave], l.valor, l.numero),
                                        l.numero);
  if (!MedidaPosible(v))
    return plataforma::Resultado::Fallo(TextoMedidaImposible(PALABRAS_CLAVE[l.clave], l.valor), l.numero);
  // A storey or a window of no height, or a window below its floor: refused as the plans
  // page refuses it (reglas/alturas_control.h).
  const plataforma::ALTURA_CONTROL altura =
      l.clave == ALTURA_ULTIMA_PLANTA ? plataforma::ALTURA_CONTROL::UltimaPlanta
      : l.clave == ELEVACION_HUECOS   ? plataforma::ALTURA_CONTROL::ElevacionHuecos
                                      : plataforma::ALTURA_CONTROL::Huecos;
  if (!plataforma::AlturaControlAdmitida(altura, v))
    return plataforma::Resultado::Fallo("ERROR: " + std::string(PALABRAS_CLAVE[l.clave]) + " VALE " +
                                            plataforma::Entrecomilla(SinBlancos(l.valor)) + " EN " +
                                            EnLinea(l.numero) + ": DEBE SER " +
                                            plataforma::AlturaControlEsperada(altura),
                                        l.numero);
  (l.clave == ALTURA_ULTIMA_PLANTA ? op.alturaUltimaPlanta
   : l.clave == ELEVACION_HUECOS   ? op.elevacionHuecos
                                   : op.alturaHuecos) = v;
  return plataforma::Resultado::Bien();
}

// A path; a project XML key is also its writer's switch, and its path is optional, never a
// yes or a no.
plataforma::Resultado AplicaRuta(const LINEA_CLAVE& l, OPCIONES_PROCESO& op) {
  if (ValorDe(l.clave) == VALOR::RUTA_OPCIONAL && EsSiONo(l.valor))
    return FalloEnLinea(l.numero, l.linea,
                        std::string("NO SE ENTIENDE: ") + PALABRAS_CLAVE[l.clave] +
                            " LLEVA LA RUTA DEL ARCHIVO QUE ESCRIBE (O NINGUNA), NO UN SI O UN NO: PARA NO "
                            "ESCRIBIRLO SE QUITA LA LINEA (O SE COMENTA CON !)");
  auto xml = [&](bool& pedido, std::string& ruta) {
    pedido = true;
    if (l.conComa) ruta = l.valor;
  };
  switch (l.clave) {
    case OUT_FILE: op.archivoSalida = l.valor; break;
    case IN_LIDER: op.plantillaLider = l.valor; break;
    case OUT_LIDER: op.salidaLider = l.valor; break;
    case CE3_FILE: op.plantillaCE3 = l.valor; break;
    case OUT_CE3: op.salidaCE3 = l.valor; break;
    case ESCRIBE_XML: xml(op.escribeXml, op.rutaBasico); break;
    case ESCRIBE_DORMIKET: xml(op.escribeDormiket, op.rutaDormiket); break;
    case ESCRIBE_VORLANT: xml(op.escribeVorlant, op.rutaVorlant); break;
    default: break;
  }
  return plataforma::Resultado::Bien();
}

// A switch is asked for by its key alone: a value after it ("UNIR_ESPACIOS,NO") would
// read as a no to the user and as a yes to the run, so it is refused.
plataforma::Resultado AplicaInterruptor(const LINEA_CLAVE& l, OPCIONES_PROCESO& op) {
  if (!l.valor.empty())
    return FalloEnLinea(l.numero, l.linea,
                        std::string("NO SE ENTIENDE: ") + PALABRAS_CLAVE[l.clave] +
                            " NO LLEVA VALOR: VA SOLA EN SU LINEA PARA PEDIRLO, Y SE QUITA LA LINEA (O SE "
                            "COMENTA CON !) PARA NO PEDIRLO");
  switch (l.clave) {
    case LIDER_COMPLETO: op.liderCompleto = true; break;
    case GEOMETRIA_EPLUS: op.geometriaEplus = true; break;
    case DXF_INTERMEDIO: op.dxfIntermedio = true; break;
    case PROCESS_FILE:
    case PRINT_PROCESS_FILE: op.escribeRegistro = true; break;
    case UNIR_ESPACIOS: op.unirEspacios = true; break;
    default: break;  // CONDUCTOS_OSTREL: known, and of no use to the run
  }
  return plataforma::Resultado::Bien();
}

// What a key line sets, by the kind of its key's value.
plataforma::Resultado AplicaClave(const LINEA_CLAVE& l, OPCIONES_PROCESO& op) {
  const VALOR tipo = ValorDe(l.clave);
  if (!l.conComa && (tipo == VALOR::NUMERO || tipo == VALOR::RUTA))
    return FalloEnLinea(l.numero, l.linea,
                        std::string("NO TIENE VALOR: SE ESCRIBE ") + PALABRAS_CLAVE[l.clave] + "," +
                            (tipo == VALOR::NUMERO ? "NUMERO" : "RUTA"));
  if (l.conComa && ComentarioDetras(l.linea.substr(l.linea.find(',') + 1)))
    return FalloEnLinea(l.numero, l.linea, COMENTARIO_DETRAS);
  switch (tipo) {
    case VALOR::NUMERO: return AplicaNumero(l, op);
    case VALOR::NINGUNO: return AplicaInterruptor(l, op);
    default: return AplicaRuta(l, op);
  }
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
  const std::function<void(const std::string&)> avisa = [&](const std::string& aviso) {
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

    LINEA_CLAVE l;
    l.numero = numero;
    l.linea = linea;
    const size_t coma = linea.find(',');
    l.conComa = coma != std::string::npos;
    l.valor = l.conComa ? SinBlancos(std::string_view(linea).substr(coma + 1)) : std::string();
    plataforma::Resultado fallo;
    l.clave = ClaveDeLinea(linea, numero, SinBlancos(std::string_view(linea).substr(0, coma)), fallo, avisa);
    if (!fallo) return fallo;
    if (l.clave < 0) continue;
    if (l.clave != PLANTA) {
      if (const plataforma::Resultado aplicada = AplicaClave(l, op); !aplicada) return aplicada;
      continue;
    }
    if (l.conComa)
      return FalloEnLinea(numero, linea,
                          "NO SE ENTIENDE: PLANTA VA SOLA EN SU LINEA, Y EL PLANO EN LA SIGUIENTE");
    if (pos >= texto.size())
      return plataforma::Resultado::Fallo(
          "ERROR: " + EnLinea(numero) + " ABRE UN PLANO (PLANTA) Y ES LA ULTIMA: FALTA LA LINEA DEL PLANO",
          numero);
    siguiente();  // the plan line
    if (const plataforma::Resultado leido = LeePlano(linea, numero, op, anterior); !leido) return leido;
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
