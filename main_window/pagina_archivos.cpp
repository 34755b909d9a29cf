// The plan list of the "Archivos DXF" page (one DXF plan per storey with its floor
// level) and "CREA 3D": the checks, the new project, the command file for Trazor, the
// run of Trazor in the program's "recursos" folder and the loading of the building it
// wrote.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "OBJ2XML.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_PROYECTO.h"
#include "os/codepage.h"
#include "os/files.h"
#include "os/procesos.h"
#include "os/texto.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

// How far the openings of a generated building are moved along their normal (m).
constexpr double DESPLAZAMIENTO_HUECOS = 0.05;

// A number typed into an edit: a decimal comma is taken as a point; what is not a
// number gives 0 (C atof).
double LeeNumeroEditado(const QString& texto) { return TextoAReal(ComaAPunto(AAnsi(texto))); }

// A height typed under the plan list: it must begin with a number (what follows it, such
// as a unit, is left aside as the command file's reading does); false when it does not.
bool EmpiezaPorNumero(const QString& texto, double& valor) {
  std::string t = ComaAPunto(AAnsi(texto));
  size_t a = 0;
  while (a < t.size() && plataforma::EsBlanco(t[a])) ++a;
  const plataforma::RealLeido r = plataforma::LeeReal(t.substr(a));
  valor = r.valor;
  return r.largo > 0 && !r.desborde;
}

// A level typed into the plan list: blanks around it, a decimal comma or point, nothing
// else. False when it is no number.
bool LeeCota(const QString& texto, double& cota) {
  std::string t = ComaAPunto(AAnsi(texto));
  size_t a = 0, b = t.size();
  while (a < b && plataforma::EsBlanco(t[a])) ++a;
  while (b > a && plataforma::EsBlanco(t[b - 1])) --b;
  t = t.substr(a, b - a);
  const plataforma::RealLeido r = plataforma::LeeReal(t);
  if (t.empty() || r.largo != t.size() || r.desborde) return false;
  cota = r.valor;
  return true;
}

bool TieneFinDeLinea(const std::string& texto) { return texto.find_first_of("\r\n") != std::string::npos; }

// What Trazor reads from a plan line: the path before the first ',' and the level after
// it. A path holding a ',' (or a line end) would be cut (or give lines of its own).
bool RutaPlanoAdmitida(const std::string& ruta) {
  return ruta.find(',') == std::string::npos && !TieneFinDeLinea(ruta);
}

std::string AvisoRutaPlano(const std::string& ruta) {
  return Utf8AAnsi(
             "La ruta del archivo dxf no puede contener comas ni saltos de línea, "
             "TRAZOR no la leería bien. Cambie el nombre del archivo o de su carpeta:\n") +
         ruta;
}

// Trazor's console text (UTF-8, or Windows-1252 from an older program) for a widget.
QString TextoDeConsola(const std::string& salida) {
  return plataforma::EsUtf8Valido(salida)
             ? QString::fromUtf8(salida.data(), static_cast<qsizetype>(salida.size()))
             : AUnicode(salida);
}

// A text from the system or from Trazor's console (UTF-8 when it is valid UTF-8) in
// Windows-1252, for a message box.
std::string DeConsola(const std::string& texto) {
  return plataforma::EsUtf8Valido(texto) ? Utf8AAnsi(texto) : texto;
}

// The last lines of Trazor's output that say something (at most `n`), in Windows-1252,
// for a message box: a stopped run ends with its reason.
std::string UltimasLineas(const std::string& salida, size_t n) {
  std::vector<std::string> lineas;
  size_t inicio = 0;
  while (inicio < salida.size()) {
    size_t fin = salida.find('\n', inicio);
    if (fin == std::string::npos) fin = salida.size();
    std::string linea = salida.substr(inicio, fin - inicio);
    while (!linea.empty() && plataforma::EsBlanco(linea.back())) linea.pop_back();
    if (!linea.empty()) lineas.push_back(linea);
    inicio = fin + 1;
  }
  std::string texto;
  for (size_t i = lineas.size() > n ? lineas.size() - n : 0; i < lineas.size(); ++i) {
    if (!texto.empty()) texto += "\n";
    texto += DeConsola(lineas[i]);
  }
  return texto;
}

}  // namespace

// ---- The plan list ----------------------------------------------------------------------

void TF_VORLANT::SG_DXFFILESDblClick() {
  const int c = SG_DXFFILES->Col(), r = SG_DXFFILES->Row();
  if (c == 0) {
    OpenDialog1.filtro = "Archivos DXF (*.dxf)|*.DXF";
    OpenDialog1.carpeta_inicial = dir_programa;
    // Several plans may be chosen at once: each is appended in the dialog's order, one
    // storey above the one before; the paths refused come in one list.
    std::vector<std::string> elegidos, rechazados;
    if (DialogoAbrirVarios(OpenDialog1, elegidos)) {
      for (const std::string& ruta : elegidos) {
        if (!RutaPlanoAdmitida(ruta)) {
          rechazados.push_back(AvisoRutaPlano(ruta));
          continue;
        }
        PLANTACOTA planta;
        planta.fichero = ruta;
        planta.cota = plantas.empty() ? 0.0 : plantas.back().cota + LeeNumeroEditado(E_ALTURAPLANTA->text());
        plantas.push_back(planta);
      }
      if (rechazados.size() == 1) Mensaje(rechazados.front(), "Aviso");
      else if (!rechazados.empty()) MensajeLista(rechazados, "Aviso");
      LlenaTablaPlantas();
      // The new plans and the empty row after them stay in view.
      SG_DXFFILES->scrollToBottom();
      return;
    }
  } else if (c == 1 && r > 0 && !SG_DXFFILES->Cell(0, r).empty()) {
    QRect celda = SG_DXFFILES->CellRect(c, r);
    celda.translate(SG_DXFFILES->viewport()->mapTo(TS_VORLANT, QPoint(0, 0)));
    E_SG_DXFFILES->setGeometry(celda.adjusted(1, 1, -1, -1));
    E_SG_DXFFILES->setText(AUnicode(SG_DXFFILES->Cell(c, r)));
    fila_cota_editada = r;
    E_SG_DXFFILES->show();
    E_SG_DXFFILES->raise();
    E_SG_DXFFILES->setFocus();
    E_SG_DXFFILES->selectAll();
  }
  LlenaTablaPlantas();
}

void TF_VORLANT::E_SG_DXFFILESExit() {
  if (E_SG_DXFFILES->isHidden()) return;
  const size_t i = static_cast<size_t>(fila_cota_editada - 1);
  if (fila_cota_editada > 0 && i < plantas.size()) {
    // A level that is no number is refused: the plan keeps the one it had.
    double cota = 0;
    const std::string texto = AAnsi(E_SG_DXFFILES->text());
    if (LeeCota(E_SG_DXFFILES->text(), cota)) {
      plantas[i].cota = cota;
    } else {
      E_SG_DXFFILES->hide();
      Mensaje(AvisoNoNumero(texto, false), "Aviso");
    }
  }
  fila_cota_editada = -1;
  E_SG_DXFFILES->hide();
  SG_DXFFILES->setFocus();
  LlenaTablaPlantas();
}

bool TF_VORLANT::CancelaCotaPlanta(QObject* editor) {
  if (editor != E_SG_DXFFILES || E_SG_DXFFILES->isHidden()) return false;
  E_SG_DXFFILES->hide();
  fila_cota_editada = -1;
  SG_DXFFILES->setFocus();
  return true;
}

void TF_VORLANT::B_DELDXFFILEClick() {
  if (plantas.empty()) return;
  const size_t i = static_cast<size_t>(SG_DXFFILES->Row() - 1);
  if (SG_DXFFILES->Row() > 0 && i < plantas.size()) plantas.erase(plantas.begin() + static_cast<long>(i));
  LlenaTablaPlantas();
}

// ---- CREA 3D --------------------------------------------------------------------------

std::string TF_VORLANT::TextoOrdenesTrazor() const {
  std::string t;
  auto linea = [&t](const std::string& texto) { t += texto + "\n"; };
  for (const PLANTACOTA& p : plantas) {
    linea("PLANTA");
    linea(p.fichero + "," + plataforma::FormateaNumero(p.cota));
  }
  linea("ALTURA_ULTIMA_PLANTA," + plataforma::FormateaNumero(LeeNumeroEditado(E_ALTURAPLANTA->text())));
  linea("ALTURA_HUECOS," + plataforma::FormateaNumero(LeeNumeroEditado(E_ALTURAVENTANA->text())));
  linea("ELEVACION_HUECOS," + plataforma::FormateaNumero(LeeNumeroEditado(E_ALTURAALFEIZAR->text())));
  linea("OUT_FILE," + dxf_salida);
  linea("ESCRIBE_VORLANT," + xml_salida);
  linea("GEOMETRIA_EPLUS");
  if (CB_UNIRESPACIOS->Checked()) linea("UNIR_ESPACIOS");
  linea("PRINT_PROCESS_FILE");
  return t;
}

void TF_VORLANT::B_CREA3DClick() {
  // Everything that would refuse the run is checked before the project is created, so
  // a refused run leaves no project behind and the same name can be used again.
  if (plantas.empty()) {
    Mensaje("No existen archivos para generar el edificio");
    return;
  }
  for (size_t i = 1; i < plantas.size(); ++i) {
    if (!(plantas[i - 1].cota < plantas[i].cota)) {
      Mensaje(Utf8AAnsi("Las cotas de las plantas no están ordenadas"));
      return;
    }
  }
  // Heights Trazor would take as 0 (no number), or that make no storey or no window,
  // are told in one list before anything is made.
  {
    struct Altura {
      const QLabel* etiqueta;
      const QLineEdit* texto;
      bool admite_cero;
    };
    std::vector<std::string> avisos;
    for (const Altura& a :
         {Altura{L_ALTURAPLANTA, E_ALTURAPLANTA, false}, Altura{L_ALTURAVENTANA, E_ALTURAVENTANA, false},
          Altura{L_ALTURAALFEIZAR, E_ALTURAALFEIZAR, true}}) {
      double valor = 0;
      if (!EmpiezaPorNumero(a.texto->text(), valor) || valor < 0 || (valor == 0 && !a.admite_cero))
        avisos.push_back(AAnsi(a.etiqueta->text()) + ": \"" + AAnsi(a.texto->text()) +
                         Utf8AAnsi(a.admite_cero ? "\" no es una altura válida (un número, 0 o mayor)."
                                                 : "\" no es una altura válida (un número mayor que 0)."));
    }
    if (!avisos.empty()) {
      MensajeLista(avisos, "Aviso");
      return;
    }
  }
  for (const PLANTACOTA& p : plantas) {
    if (!RutaPlanoAdmitida(p.fichero)) {
      Mensaje(AvisoRutaPlano(p.fichero), "Aviso");
      return;
    }
  }
  if (plataforma::BuscaPrograma(ruta_procesador).empty()) {
    Mensaje("No se encuentra el ejecutable TRAZOR.exe");
    return;
  }
  // A plan moved or removed since it was chosen is told here, in the user's words
  // (Trazor would only stop at its line 0).
  for (const PLANTACOTA& p : plantas) {
    if (!std::ifstream(plataforma::RutaLocal(p.fichero), std::ios::binary)) {
      Mensaje(Utf8AAnsi("No se puede leer el archivo dxf ") + p.fichero +
                  Utf8AAnsi(": no existe o no se puede abrir."),
              "Aviso");
      return;
    }
  }

  // The new building replaces the current project: its unsaved changes are offered first.
  if (!PreguntaGuardarCambios()) return;
  if (!CreaProyecto()) return;
  if (!proyecto) return;
  const std::string base = SinExtension(proyecto->name);
  dxf_salida = base + ".dxf";
  xml_salida = base + ".xml";
  if (TieneFinDeLinea(dxf_salida)) {
    Mensaje(Utf8AAnsi("La ruta del proyecto no puede contener saltos de línea."), "Aviso");
    return;
  }
  // One run at a time on this program folder: another Vorlant's run reads the control
  // file, which this one would otherwise replace under it.
  plataforma::CerrojoCarpeta cerrojo;
  if (!cerrojo.Toma(DirectorioDe(ruta_ordenes), false)) {
    Mensaje(Utf8AAnsi("Otro Vorlant está creando un edificio con TRAZOR en esta carpeta del programa. "
                      "Espere a que termine y vuelva a intentarlo."),
            "Aviso");
    return;
  }
  std::string error;
  if (!plataforma::EscribeFicheroAtomico(ruta_ordenes, TextoOrdenesTrazor(), &error)) {
    Mensaje(
        Utf8AAnsi("No se ha podido escribir el archivo de órdenes de TRAZOR ") + ruta_ordenes + ":\n" + error,
        "Aviso");
    return;
  }

  // Trazor is started directly in its own folder, without arguments, and waited for.
  // The current folder is left there, as the run always left it.
  M_INFOTRAZOR->clear();
  M_INFOTRAZOR->hide();
  const std::string carpeta = DirectorioDe(ruta_procesador);
  Progreso progreso("Generando el edificio con TRAZOR...");
  // The window repaints while Trazor runs, and the progress shows its last line.
  const plataforma::ResultadoProceso r =
      plataforma::EjecutaYEspera(ruta_procesador, {}, carpeta, [&progreso](const std::string& salida) {
        const std::string ultima = UltimasLineas(salida, 1);
        progreso.Paso(0, ultima.empty() ? std::string() : "TRAZOR: " + ultima);
      });
  progreso.Paso(0, "Cargando el edificio generado...");
  std::error_code ec;
  std::filesystem::current_path(plataforma::RutaLocal(carpeta), ec);
  M_INFOTRAZOR->setPlainText(TextoDeConsola(r.salida));
  MuestraMensajesTrazor(r.salida);

  auto muestra_salida = [this] {
    M_INFOTRAZOR->show();
    M_INFOTRAZOR->raise();
  };
  auto fallo = [&](const std::string& texto) {
    Mensaje(texto);
    muestra_salida();
  };
  const std::string sus_mensajes = UltimasLineas(r.salida, 5);
  const std::string detalle = sus_mensajes.empty() ? std::string() : "\n\n" + sus_mensajes;
  if (!r.iniciado) {
    fallo("No se ha podido ejecutar TRAZOR: " + DeConsola(r.error));
    return;
  }
  if (!r.terminado) {
    const std::string senal = r.senal ? " (" + std::string(strsignal(r.senal)) + ")" : std::string();
    fallo(Utf8AAnsi("TRAZOR ha terminado de forma anómala" + senal + " y no ha generado el edificio.") +
          detalle);
    return;
  }
  if (r.codigo != 0) {
    fallo(Utf8AAnsi("TRAZOR se ha detenido sin generar el edificio (código de salida ") +
          FormateaEntero(r.codigo) + ")." + detalle);
    return;
  }
  if (!ExisteFichero(xml_salida)) {
    fallo(
        Utf8AAnsi("No se ha generado el archivo xml. Revise la definición geométrica de los archivos dxf."));
    return;
  }

  if (!CargaEdificioGenerado()) {
    muestra_salida();
    return;
  }
  if (!proyecto->objeto_de_tipo("PLANTA", 0)) {
    Mensaje(Utf8AAnsi("El archivo no contiene geometría. No se pueden hacer cálculos."), "AVISO");
    PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_VORLANT), true);
    PC_GENERAL->setCurrentWidget(TS_VORLANT);
    PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_EDITOR), false);
    // What Trazor said may tell why it found no storey.
    muestra_salida();
    return;
  }
  AvisaEntidadesDejadas(r.salida);
  CompruebaLocales();
  setWindowTitle(AUnicode("Vorlant. " + proyecto->name));
  // The tree mode is applied while the freshly read project may still go to the unified
  // tool, so its mode is accepted for this building.
  CB_TIPOARBOLChange();
  proyecto->TO_HULC = !CB_UNIRESPACIOS->Checked();
  MuestraBotonesEdificio();
}

bool TF_VORLANT::CargaEdificioGenerado() {
  if (!proyecto) return false;
  const std::string ruta = proyecto->name;
  // Read before the current project is dropped: a file that cannot be read is reported
  // and left as Trazor wrote it.
  auto* nuevo = new XML_PROYECTO();
  const XML2OBJ lectura(ruta, nuevo, false);
  if (!lectura.correcto()) {
    delete nuevo;
    Mensaje(
        Utf8AAnsi("No se ha podido leer el archivo generado por TRAZOR ") + ruta + ":\n" + lectura.error(),
        "Aviso");
    return false;
  }
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_EDITOR), true);
  PC_GENERAL->setCurrentWidget(TS_EDITOR);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_VORLANT), false);
  CierraProyecto();
  proyecto = nuevo;
  proyecto->name = ruta;
  proyecto->desplazar_huecos(DESPLAZAMIENTO_HUECOS);
  PreparaProyectoCargado();
  std::string error;
  if (!EscribeFicheroProyecto(ruta, error, true)) {
    Mensaje(error, "Aviso");
    MarcaProyectoGuardado();
  }
  MuestraBotonesEdificio();
  return true;
}
