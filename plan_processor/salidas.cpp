/*
 * Turns the control file's options into the paths of every output and checks them before anything
 * is written. DerivaSalidas sets the results DXF path and derives each other asked-for output from
 * it unless its own key gives a path. It then rejects two outputs that coincide, and any output
 * that is a plan or one of the program's files. MismoArchivo is the single comparison every check
 * uses. ContieneProyecto separately decides whether a file holds a project, from a record beside
 * it or from its root element.
 */
#include "salidas.h"

#include "escritores.h"
#include "registro.h"

#include "os/files.h"
#include "os/huella_fichero.h"
#include "os/texto.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

// The files of the program itself, which no output may replace: the executable, the
// templates ("vacio.dxf", every file of "EPLUS") and the files the run reads (the control
// file, the log and the LIDER and CE3 templates).
std::vector<std::string> ArchivosPropios(const std::string& archivoControl, const OPCIONES_PROCESO& op) {
  // The log is listed here too; ArchivoProtegido exempts it only when the output is the log
  // itself.
  std::vector<std::string> propios{PLANTILLA_DXF, PLANTILLA_EPLUS, archivoControl, ARCHIVO_REGISTRO};
  const std::string ejecutable = plataforma::RutaEjecutable();
  if (!ejecutable.empty()) propios.push_back(ejecutable);
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable "EPLUS" folder from throwing: the loop
  // just ends with whatever it has collected.
  for (std::filesystem::directory_iterator it("EPLUS", ec), fin; !ec && it != fin; it.increment(ec))
    propios.push_back(it->path().string());
  if (!op.plantillaLider.empty()) propios.push_back(op.plantillaLider);
  if (!op.plantillaCE3.empty()) propios.push_back(op.plantillaCE3);
  return propios;
}

// Two outputs of the run named as one file, in whatever spelling: the later would
// replace the earlier. The message names both, with their keys; "" when every output has
// a file of its own.
std::string SalidasIguales(const SALIDAS& s) {
  // Every pair is compared once and the first clash found is the one reported; empty paths are
  // outputs not asked for, so they are skipped.
  const std::vector<SALIDA_CON_CLAVE> salidas = SalidasConClave(s);
  for (size_t i = 0; i < salidas.size(); ++i)
    for (size_t j = i + 1; j < salidas.size(); ++j)
      if (!salidas[i].ruta->empty() && !salidas[j].ruta->empty() &&
          MismoArchivo(*salidas[i].ruta, *salidas[j].ruta))
        return "ERROR: DOS SALIDAS EN UN MISMO ARCHIVO: " + plataforma::Entrecomilla(*salidas[i].ruta) +
               " (" + salidas[i].clave + ") Y " + plataforma::Entrecomilla(*salidas[j].ruta) + " (" +
               salidas[j].clave + "): UNA SUSTITUIRIA A LA OTRA, NO SE ESCRIBE NINGUNA";
  return std::string();
}

}  // namespace

std::vector<SALIDA_CON_CLAVE> SalidasConClave(const SALIDAS& s) {
  // The pointers point into `s`, so the result is only usable while `s` lives.
  return {{"OUT_FILE", &s.resultados},
          {"DXF_INTERMEDIO", &s.definicion},
          {"OUT_LIDER", &s.lider},
          {"OUT_CE3", &s.ce3},
          {"GEOMETRIA_EPLUS", &s.eplus},
          {"ESCRIBE_XML", &s.xmlBasico},
          {"ESCRIBE_DORMIKET", &s.xmlDormiket},
          {"ESCRIBE_VORLANT", &s.xmlVorlant}};
}

bool ContieneProyecto(const std::string& ruta) {
  // A record beside the file is enough, whatever the file holds.
  if (plataforma::ExisteRuta(plataforma::RutaRegistroProyecto(ruta))) return true;
  // The root element, after the declaration, comments and blanks that may come first (of a
  // regular file only: a FIFO would not open).
  if (plataforma::ClaseDeRuta(ruta) != plataforma::CLASE_RUTA::FICHERO) return false;
  std::ifstream f(plataforma::RutaLocal(ruta), std::ios::binary);
  if (!f) return false;
  // Only the first 4096 bytes are looked at: a root element that starts later is not found and
  // gives false.
  std::string cabeza(4096, '\0');
  f.read(cabeza.data(), static_cast<std::streamsize>(cabeza.size()));
  cabeza.resize(static_cast<size_t>(f.gcount()));
  size_t i = cabeza.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  for (;;) {
    i = cabeza.find_first_not_of(" \t\r\n", i);
    if (i == std::string::npos || cabeza[i] != '<') return false;
    if (cabeza.compare(i, 2, "<?") == 0) i = cabeza.find("?>", i);
    else if (cabeza.compare(i, 4, "<!--") == 0) i = cabeza.find("-->", i);
    else break;
    if (i == std::string::npos) return false;
    // After a "<?" declaration, `i` lands just past its "?>".
    i += 2;
  }
  static const std::string RAIZ = "<PROYECTO_VORLANT";
  if (cabeza.compare(i, RAIZ.size(), RAIZ) != 0) return false;
  const size_t tras = i + RAIZ.size();
  // The name must end right there: "<PROYECTO_VORLANT>" or "<PROYECTO_VORLANT " pass,
  // "<PROYECTO_VORLANTX" does not, and neither does a name that ends exactly at the last byte
  // read.
  return tras < cabeza.size() && std::string_view(" \t\r\n/>").find(cabeza[tras]) != std::string_view::npos;
}

bool MismoArchivo(const std::string& a, const std::string& b) {
  const std::string la = plataforma::RutaLocal(a), lb = plataforma::RutaLocal(b);
  // Equal local spellings match even when neither file exists yet.
  if (la == lb) return true;
  struct stat sa, sb;
  // Only when both exist are they compared as files, so hard links and case-insensitive names are
  // caught.
  if (::stat(la.c_str(), &sa) == 0 && ::stat(lb.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  namespace fs = std::filesystem;
  // Absolute first: a relative path of no existing folder ("a.dxf") would stay relative,
  // and unlike the same file as "./a.dxf".
  std::error_code ec;
  // `ec` is shared by both calls; any error on the first path gives false rather than a guess.
  fs::path ca = fs::weakly_canonical(fs::absolute(la, ec), ec);
  if (ec) return false;
  fs::path cb = fs::weakly_canonical(fs::absolute(lb, ec), ec);
  return !ec && ca == cb;
}

std::string ArchivoProtegido(const OPCIONES_PROCESO& op, const std::string& archivoControl,
                             const std::string& salida, bool planos) {
  if (planos) {
    for (const std::string& plano : op.archivos)
      if (MismoArchivo(salida, plano))
        return "El archivo de salida " + plataforma::Entrecomilla(salida) +
               " es uno de los planos: no se sobrescribe!";
    return std::string();
  }
  // The exemption needs the literal name ARCHIVO_REGISTRO; any other spelling of the log is still
  // refused.
  const bool registro = salida == ARCHIVO_REGISTRO;
  for (const std::string& propio : ArchivosPropios(archivoControl, op))
    if (!(registro && propio == ARCHIVO_REGISTRO) && MismoArchivo(salida, propio))
      return "El archivo de salida " + plataforma::Entrecomilla(salida) +
             " es un archivo del programa: no se sobrescribe!";
  return std::string();
}

plataforma::Resultado DerivaSalidas(const OPCIONES_PROCESO& op, const std::string& archivoControl,
                                    SALIDAS& s) {
  s.resultados = op.archivoSalida;
  // Reads `op.archivos[0]`, so at least one plan must be present.
  if (s.resultados.empty() && !NombreDerivado(op.archivos[0], SALIDA_DERIVADA::CAD, s.resultados))
    return plataforma::Resultado::Fallo("El archivo " + plataforma::Entrecomilla(op.archivos[0]) +
                                        " no contiene \".dxf\": no se puede formar el nombre del archivo de "
                                        "resultados!");
  bool derivadas = true;
  // `NombreDerivado` runs before `&& derivadas`, so every output is still derived after an earlier
  // failure and `derivadas` only records that one failed. An output not asked for keeps its path
  // untouched.
  auto deriva = [&](bool pedida, const std::string& dada, SALIDA_DERIVADA tipo, std::string& ruta) {
    if (!pedida) return;
    ruta = dada;
    if (ruta.empty()) derivadas = NombreDerivado(s.resultados, tipo, ruta) && derivadas;
  };
  // The intermediate DXF and the EPLUS geometry have no key of their own for a path, so they are
  // always derived.
  deriva(op.dxfIntermedio, "", SALIDA_DERIVADA::DEFINICION, s.definicion);
  deriva(!op.plantillaLider.empty(), op.salidaLider, SALIDA_DERIVADA::LIDER, s.lider);
  deriva(!op.plantillaCE3.empty(), op.salidaCE3, SALIDA_DERIVADA::CE3, s.ce3);
  deriva(op.geometriaEplus, "", SALIDA_DERIVADA::EPLUS, s.eplus);
  deriva(op.escribeXml, op.rutaBasico, SALIDA_DERIVADA::BASICO, s.xmlBasico);
  deriva(op.escribeDormiket, op.rutaDormiket, SALIDA_DERIVADA::DORMIKET, s.xmlDormiket);
  deriva(op.escribeVorlant, op.rutaVorlant, SALIDA_DERIVADA::VORLANT, s.xmlVorlant);
  if (!derivadas)
    return plataforma::Resultado::Fallo("El archivo de salida " + plataforma::Entrecomilla(s.resultados) +
                                        " no contiene \".dxf\": no se pueden formar los nombres de salida!");
  if (const std::string iguales = SalidasIguales(s); !iguales.empty())
    return plataforma::Resultado::Fallo(iguales);
  const std::string* todas[] = {&s.resultados, &s.definicion, &s.lider,       &s.ce3,
                                &s.eplus,      &s.xmlBasico,  &s.xmlDormiket, &s.xmlVorlant};
  // All outputs are checked against the plans before any is checked against the program's files,
  // so a clash with a plan is the message reported first.
  for (const bool planos : {true, false})
    for (const std::string* salida : todas)
      if (const std::string propio =
              salida->empty() ? std::string() : ArchivoProtegido(op, archivoControl, *salida, planos);
          !propio.empty())
        return plataforma::Resultado::Fallo(propio);
  return plataforma::Resultado::Bien();
}
