// The "Archivos DXF" page: its plan list (one DXF plan per storey with its floor
// level) and "CREA 3D": the checks, the new project, the command file for Trazor, the
// run of Trazor in the program's "recursos" folder and the loading of the building it
// wrote.
#include "pagina_archivos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <csignal>
#include <cstring>
#include <fstream>

#include "construccion.h"
#include "Cabecera.h"
#include "Utiles.h"
#include "editores_celda.h"
#include "reglas/alturas_control.h"
#include "os/codepage.h"
#include "os/files.h"
#include "os/huella_fichero.h"
#include "os/procesos.h"
#include "os/texto.h"
#include "ui/dialogos.h"
#include "ui/rutas.h"
#include "ui/texto.h"

using namespace plataforma::ui;
using namespace construccion;

namespace {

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

// A level as the list shows it: to the millimetre, without the zeros that end it
// (2.95, 14.75, -3.2, 0).
std::string TextoCota(double cota) { return plataforma::FormateaRealSinCeros(cota, 3); }

bool TieneFinDeLinea(const std::string& texto) { return texto.find_first_of("\r\n") != std::string::npos; }

// A '!' after a blank, which Trazor takes for a comment written after a value: it refuses
// the line.
bool TieneComentario(const std::string& texto) {
  for (size_t i = 1; i < texto.size(); ++i)
    if (texto[i] == '!' && (texto[i - 1] == ' ' || texto[i - 1] == '\t')) return true;
  return false;
}

// What Trazor reads from a plan line: the path before the first ',' and the level after
// it. A path holding a ',' (or a line end) would be cut (or give lines of its own), and
// one holding a comment sign after a blank would be refused.
bool RutaPlanoAdmitida(const std::string& ruta) {
  return ruta.find(',') == std::string::npos && !TieneFinDeLinea(ruta) && !TieneComentario(ruta);
}

std::string AvisoRutaPlano(const std::string& ruta) {
  return Utf8AAnsi(
             "La ruta del archivo dxf no puede contener comas, saltos de línea ni un \"!\" tras un espacio, "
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
// Windows-1252, for a message box; one with letters the code page lacks (a folder in
// Cyrillic) stays in UTF-8, which a message shows as it is (ui/rutas.h).
std::string DeConsola(const std::string& texto) {
  std::string ansi;
  return plataforma::EsUtf8Valido(texto) && plataforma::Utf8ACp1252(texto, ansi) ? ansi : texto;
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

// ---- The page --------------------------------------------------------------------------

PaginaArchivos::PaginaArchivos(const std::string& carpeta_programa, AnfitrionArchivos& anfitrion)
    : anfitrion_(anfitrion), dir_programa(carpeta_programa) {
  setObjectName("TS_VORLANT");
  ruta_procesador = RutaEnPrograma(dir_programa, "recursos/Trazor");
  ruta_ordenes = RutaEnPrograma(dir_programa, "recursos/CAD_TREL.txt");
  QWidget* p = this;
  L_PROY_NAME = Etiqueta(p, "L_PROY_NAME", "Nombre del nuevo fichero");
  E_PROY_NAME = Edicion(p, "E_PROY_NAME", "", 250);
  L_PROY_NAME->move(0, 5);
  E_PROY_NAME->move(Derecha(L_PROY_NAME) + 10, 2);
  L_DXFFILES =
      Etiqueta(p, "L_DXFFILES", "Seleccione los ficheros dxf del edificio haciendo doble click en la tabla");
  SG_DXFFILES = Con(new RejillaCadenas(p), "SG_DXFFILES");
  SG_DXFFILES->SetColCount(2);
  SG_DXFFILES->SetRowCount(2);
  SG_DXFFILES->SetFixedRows(1);
  E_SG_DXFFILES = Edicion(p, "E_SG_DXFFILES", "", 100);
  E_SG_DXFFILES->hide();

  P_OPCIONESGENERA = Con(new Panel(p), "P_OPCIONESGENERA");
  QWidget* o = P_OPCIONESGENERA;
  B_DELDXFFILE = Boton(o, "B_DELDXFFILE", "Elimina planta");
  B_CREA3D = Boton(o, "B_CREA3D", "CREA 3D");
  QFont grande = B_CREA3D->font();
  grande.setBold(true);
  grande.setPixelSize(18);
  B_CREA3D->setFont(grande);
  B_CREA3D->resize(160, 50);
  L_ALTURAPLANTA = Etiqueta(o, "L_ALTURAPLANTA", "Altura relativa última planta [m]");
  E_ALTURAPLANTA = Edicion(o, "E_ALTURAPLANTA", "3", 60);
  L_ALTURAVENTANA = Etiqueta(o, "L_ALTURAVENTANA", "Altura ventanas [m]");
  E_ALTURAVENTANA = Edicion(o, "E_ALTURAVENTANA", "1", 60);
  L_ALTURAALFEIZAR = Etiqueta(o, "L_ALTURAALFEIZAR", "Altura alféizar [m]");
  E_ALTURAALFEIZAR = Edicion(o, "E_ALTURAALFEIZAR", "1", 60);
  CB_UNIRESPACIOS = Casilla(o, "CB_UNIRESPACIOS", "Unir espacios con el mismo nombre");
  // Inside the options panel: the heights in a column, the buttons beside them.
  int y = 10;
  for (auto [l, e] : {std::pair{L_ALTURAPLANTA, E_ALTURAPLANTA},
                      {L_ALTURAVENTANA, E_ALTURAVENTANA},
                      {L_ALTURAALFEIZAR, E_ALTURAALFEIZAR}}) {
    l->move(10, y + 4);
    e->move(230, y);
    y += e->height() + 8;
  }
  CB_UNIRESPACIOS->move(10, y + 4);
  B_DELDXFFILE->move(330, 10);
  B_CREA3D->move(330, Abajo(B_DELDXFFILE) + 15);

  M_INFOTRAZOR = Con(new QPlainTextEdit(p), "M_INFOTRAZOR");
  M_INFOTRAZOR->setReadOnly(true);
  M_INFOTRAZOR->hide();
  LlenaTablaPlantas();
  Conecta();
}

void PaginaArchivos::Conecta() {
  SG_DXFFILES->OnDblClick = [this] { SG_DXFFILESDblClick(); };
  OnExit(E_SG_DXFFILES, [this] { E_SG_DXFFILESExit(); });
  // Enter accepts the level as leaving the edit does; Escape drops it (eventFilter).
  connect(E_SG_DXFFILES, &QLineEdit::returnPressed, this, [this] { SG_DXFFILES->setFocus(); });
  E_SG_DXFFILES->installEventFilter(this);
  connect(B_DELDXFFILE, &QPushButton::clicked, this, [this] { B_DELDXFFILEClick(); });
  connect(B_CREA3D, &QPushButton::clicked, this, [this] { B_CREA3DClick(); });
  // The user's click warns; the program setting the box does not.
  connect(CB_UNIRESPACIOS, &QCheckBox::clicked, this, [this] { CB_UNIRESPACIOSClick(); });
}

// The page is laid out whenever the page control gives it its size.
void PaginaArchivos::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  ColocaPaginaArchivos();
}

bool PaginaArchivos::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
      CancelaCotaPlanta(objeto))
    return true;
  return QWidget::eventFilter(objeto, evento);
}

void PaginaArchivos::ColocaPaginaArchivos() {
  const int W = width(), H = height();
  L_DXFFILES->move(0, Abajo(E_PROY_NAME) + 5);
  SG_DXFFILES->setGeometry(0, Abajo(L_DXFFILES) + 5, W - 15, H / 3);
  const int ancho = SG_DXFFILES->width();
  SG_DXFFILES->SetColWidth(0, ancho * 7 / 10);
  SG_DXFFILES->SetColWidth(1, ancho - SG_DXFFILES->ColWidth(0) - 30);
  P_OPCIONESGENERA->setGeometry(SG_DXFFILES->x(), Abajo(SG_DXFFILES), ancho, H - 10 - Abajo(SG_DXFFILES));
  // Trazor's output lies over the panel beside its controls, which stay usable.
  const int controles = std::max(Derecha(B_CREA3D), Derecha(CB_UNIRESPACIOS)) + 20;
  M_INFOTRAZOR->setGeometry(P_OPCIONESGENERA->x() + controles, P_OPCIONESGENERA->y(),
                            std::max(0, P_OPCIONESGENERA->width() - controles), P_OPCIONESGENERA->height());
}

std::string PaginaArchivos::NombreProyecto() const { return AAnsi(E_PROY_NAME->text()); }

void PaginaArchivos::PonNombreProyecto(const std::string& nombre) { E_PROY_NAME->setText(AUnicode(nombre)); }

void PaginaArchivos::Reinicia(const std::string& nombre) {
  PonNombreProyecto(nombre);
  plantas.clear();
  LlenaTablaPlantas();
  M_INFOTRAZOR->hide();
}

void PaginaArchivos::MuestraAviso(std::string_view linea) {
  QString mostrada = plataforma::ui::TextoConRutasAUnicode(linea);
  AcotaLineas(mostrada);
  M_INFOTRAZOR->appendPlainText(mostrada);
  M_INFOTRAZOR->show();
  M_INFOTRAZOR->raise();
}

void PaginaArchivos::LlenaTablaPlantas() {
  SG_DXFFILES->ClearCells();
  SG_DXFFILES->SetCell(0, 0, "Fichero dxf planta");
  SG_DXFFILES->SetCell(1, 0, "Altura absoluta suelo [m]");
  SG_DXFFILES->SetRowCount(static_cast<int>(plantas.size()) + 2);
  for (size_t i = 0; i < plantas.size(); ++i) {
    SG_DXFFILES->SetCell(0, static_cast<int>(i) + 1, plantas[i].fichero);
    SG_DXFFILES->SetCell(1, static_cast<int>(i) + 1, TextoCota(plantas[i].cota));
  }
  // Back to the first column; the rows on show stay where they were.
  SG_DXFFILES->horizontalScrollBar()->setValue(0);
  SG_DXFFILES->viewport()->update();
}

// ---- The plan list ----------------------------------------------------------------------

void PaginaArchivos::SG_DXFFILESDblClick() {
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
        planta.cota =
            plantas.empty() ? 0.0 : plantas.back().cota + NumeroTecleado(AAnsi(E_ALTURAPLANTA->text()));
        plantas.push_back(planta);
      }
      if (rechazados.size() == 1) Mensaje(rechazados.front(), "Aviso");
      else if (!rechazados.empty()) MensajeLista(rechazados, "Aviso");
      LlenaTablaPlantas();
      // The new plans and the empty row after them stay in view.
      SG_DXFFILES->scrollToBottom();
      return;
    }
  } else if (c == 1 && r > 0 && static_cast<size_t>(r - 1) < plantas.size() &&
             !SG_DXFFILES->Cell(0, r).empty()) {
    QRect celda = SG_DXFFILES->CellRect(c, r);
    celda.translate(SG_DXFFILES->viewport()->mapTo(this, QPoint(0, 0)));
    E_SG_DXFFILES->setGeometry(celda.adjusted(1, 1, -1, -1));
    // The level as it is kept, every digit: taking the edit unchanged changes nothing.
    E_SG_DXFFILES->setText(AUnicode(plataforma::FormateaRealCorto(plantas[static_cast<size_t>(r - 1)].cota)));
    fila_cota_editada = r;
    E_SG_DXFFILES->show();
    E_SG_DXFFILES->raise();
    E_SG_DXFFILES->setFocus();
    E_SG_DXFFILES->selectAll();
  }
  LlenaTablaPlantas();
}

void PaginaArchivos::E_SG_DXFFILESExit() {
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

bool PaginaArchivos::CancelaCotaPlanta(QObject* editor) {
  if (editor != E_SG_DXFFILES || E_SG_DXFFILES->isHidden()) return false;
  E_SG_DXFFILES->hide();
  fila_cota_editada = -1;
  SG_DXFFILES->setFocus();
  return true;
}

void PaginaArchivos::B_DELDXFFILEClick() {
  if (plantas.empty()) return;
  const size_t i = static_cast<size_t>(SG_DXFFILES->Row() - 1);
  if (SG_DXFFILES->Row() > 0 && i < plantas.size()) plantas.erase(plantas.begin() + static_cast<long>(i));
  LlenaTablaPlantas();
}

// ---- CREA 3D --------------------------------------------------------------------------

std::string PaginaArchivos::TextoOrdenesTrazor(const std::string& dxf_salida,
                                               const std::string& xml_salida) const {
  std::string t;
  auto linea = [&t](const std::string& texto) { t += texto + "\n"; };
  for (const PLANTACOTA& p : plantas) {
    linea("PLANTA");
    linea(p.fichero + "," + plataforma::FormateaNumero(p.cota));
  }
  linea("ALTURA_ULTIMA_PLANTA," + plataforma::FormateaNumero(NumeroTecleado(AAnsi(E_ALTURAPLANTA->text()))));
  linea("ALTURA_HUECOS," + plataforma::FormateaNumero(NumeroTecleado(AAnsi(E_ALTURAVENTANA->text()))));
  linea("ELEVACION_HUECOS," + plataforma::FormateaNumero(NumeroTecleado(AAnsi(E_ALTURAALFEIZAR->text()))));
  linea("OUT_FILE," + dxf_salida);
  linea("ESCRIBE_VORLANT," + xml_salida);
  linea("GEOMETRIA_EPLUS");
  if (CB_UNIRESPACIOS->Checked()) linea("UNIR_ESPACIOS");
  linea("PRINT_PROCESS_FILE");
  return t;
}

void PaginaArchivos::B_CREA3DClick() {
  // Everything that would refuse the run is checked before the project is created, so
  // a refused run leaves no project behind and the same name can be used again.
  if (!AdmiteCrea3D()) return;
  // One run at a time on this program folder: another Vorlant's run reads the control
  // file, which this one would otherwise replace under it.
  plataforma::CerrojoCarpeta cerrojo;
  std::string xml_salida;
  if (!PreparaOrdenesTrazor(cerrojo, xml_salida)) return;
  M_INFOTRAZOR->clear();
  M_INFOTRAZOR->hide();
  Progreso progreso("Generando el edificio con TRAZOR...");
  plataforma::ResultadoProceso r = EjecutaTrazor(progreso);
  // Trazor replaces no project changed since it was made for the run (another program
  // saved in it, before the run or while it ran): the user says whether this run may.
  if (r.terminado && r.codigo != 0 &&
      r.salida.find(plataforma::PROYECTO_NO_REGISTRADO) != std::string::npos &&
      !plataforma::ProyectoComoRegistrado(xml_salida)) {
    if (!SustituyeProyectoCambiado(xml_salida)) {
      // Answered: the file stays as the other program wrote it, and no building is
      // loaded. What Trazor said stays to be read, with no box after the answer: its
      // advice is for a control file run by hand.
      anfitrion_.EdificioNoGenerado();
      M_INFOTRAZOR->show();
      M_INFOTRAZOR->raise();
      return;
    }
    r = EjecutaTrazor(progreso);
  }
  CuentaResultadoTrazor(r, xml_salida);
}

bool PaginaArchivos::SustituyeProyectoCambiado(const std::string& proyecto) {
  if (Mensaje(Utf8AAnsi("El proyecto ") + proyecto +
                  Utf8AAnsi(" ha cambiado en el disco desde que se creó para TRAZOR (otro programa lo ha "
                            "guardado) y TRAZOR no lo ha sustituido. ¿Desea reemplazarlo con el edificio de "
                            "los planos? Se perderá lo que tiene ahora."),
              "Aviso", Botones::SiNo) != Respuesta::Si)
    return false;
  if (const plataforma::Resultado registrado = plataforma::RegistraProyecto(proyecto); !registrado) {
    Mensaje(Utf8AAnsi("No se ha podido preparar el proyecto ") + proyecto + Utf8AAnsi(" para TRAZOR: ") +
                registrado.mensaje,
            "Aviso");
    return false;
  }
  return true;
}

bool PaginaArchivos::AdmiteCrea3D() {
  if (plantas.empty()) {
    Mensaje("No existen archivos para generar el edificio");
    return false;
  }
  for (size_t i = 1; i < plantas.size(); ++i) {
    if (!(plantas[i - 1].cota < plantas[i].cota)) {
      Mensaje(Utf8AAnsi("Las cotas de las plantas no están ordenadas"));
      return false;
    }
  }
  // Heights Trazor would take as 0 (no number), or that make no storey or no window,
  // are told in one list before anything is made.
  {
    // The rule is Trazor's own (reglas/alturas_control.h), on the value the control file
    // will hold.
    using plataforma::ALTURA_CONTROL;
    struct Altura {
      const QLabel* etiqueta;
      const QLineEdit* texto;
      ALTURA_CONTROL clave;
    };
    std::vector<std::string> avisos;
    for (const Altura& a : {Altura{L_ALTURAPLANTA, E_ALTURAPLANTA, ALTURA_CONTROL::UltimaPlanta},
                            Altura{L_ALTURAVENTANA, E_ALTURAVENTANA, ALTURA_CONTROL::Huecos},
                            Altura{L_ALTURAALFEIZAR, E_ALTURAALFEIZAR, ALTURA_CONTROL::ElevacionHuecos}}) {
      double valor = 0;
      if (!EmpiezaPorNumero(a.texto->text(), valor) ||
          !plataforma::AlturaControlAdmitida(a.clave, NumeroTecleado(AAnsi(a.texto->text()))))
        avisos.push_back(
            AAnsi(a.etiqueta->text()) + ": \"" + AAnsi(a.texto->text()) +
            Utf8AAnsi(a.clave == ALTURA_CONTROL::ElevacionHuecos
                          ? "\" no es una altura válida (un número, 0 o mayor, hasta 1000 m)."
                          : "\" no es una altura válida (un número mayor que 0, hasta 1000 m)."));
    }
    if (!avisos.empty()) {
      MensajeLista(avisos, "Aviso");
      return false;
    }
  }
  for (const PLANTACOTA& p : plantas) {
    if (!RutaPlanoAdmitida(p.fichero)) {
      Mensaje(AvisoRutaPlano(p.fichero), "Aviso");
      return false;
    }
  }
  if (plataforma::BuscaPrograma(ruta_procesador).empty()) {
    Mensaje("No se encuentra el ejecutable TRAZOR.exe");
    return false;
  }
  // A plan moved or removed since it was chosen is told here, in the user's words
  // (Trazor would only stop at its line 0).
  for (const PLANTACOTA& p : plantas) {
    if (!std::ifstream(plataforma::RutaLocal(p.fichero), std::ios::binary)) {
      Mensaje(Utf8AAnsi("No se puede leer el archivo dxf ") + p.fichero +
                  Utf8AAnsi(": no existe o no se puede abrir."),
              "Aviso");
      return false;
    }
  }
  return true;
}

bool PaginaArchivos::PreparaOrdenesTrazor(plataforma::CerrojoCarpeta& cerrojo, std::string& xml_salida) {
  // The new building replaces the current project: its unsaved changes are offered first.
  const std::string ruta_proyecto = anfitrion_.ProyectoParaTrazor();
  if (ruta_proyecto.empty()) return false;
  const std::string base = SinExtension(ruta_proyecto);
  const std::string dxf_salida = base + ".dxf";
  xml_salida = base + ".xml";
  if (TieneFinDeLinea(dxf_salida) || TieneComentario(dxf_salida)) {
    Mensaje(Utf8AAnsi("La ruta del proyecto no puede contener saltos de línea ni un \"!\" tras un espacio."),
            "Aviso");
    return false;
  }
  if (!cerrojo.Toma(DirectorioDe(ruta_ordenes), false)) {
    if (!cerrojo.Error().empty()) {
      Mensaje(Utf8AAnsi("No se puede bloquear la carpeta de TRAZOR para esta ejecución:\n") + cerrojo.Error(),
              "Aviso");
      return false;
    }
    Mensaje(Utf8AAnsi("Otro Vorlant está creando un edificio con TRAZOR en esta carpeta del programa. "
                      "Espere a que termine y vuelva a intentarlo."),
            "Aviso");
    return false;
  }
  if (const auto escrito =
          plataforma::EscribeFicheroAtomico(ruta_ordenes, TextoOrdenesTrazor(dxf_salida, xml_salida));
      !escrito) {
    Mensaje(Utf8AAnsi("No se ha podido escribir el archivo de órdenes de TRAZOR ") + ruta_ordenes + ":\n" +
                escrito.mensaje,
            "Aviso");
    return false;
  }
  return true;
}

plataforma::ResultadoProceso PaginaArchivos::EjecutaTrazor(Progreso& progreso) {
  // Trazor is started directly in its own folder, without arguments, and waited for;
  // this program's current folder stays as it was.
  const std::string carpeta = DirectorioDe(ruta_procesador);
  // The window repaints while Trazor runs, and the progress shows its last line.
  plataforma::ResultadoProceso r =
      plataforma::EjecutaYEspera(ruta_procesador, {}, carpeta, [&progreso](const std::string& salida) {
        const std::string ultima = UltimasLineas(salida, 1);
        progreso.Paso(0, ultima.empty() ? std::string() : "TRAZOR: " + ultima);
      });
  progreso.Paso(0, "Cargando el edificio generado...");
  QString salida = TextoDeConsola(r.salida);
  AcotaLineas(salida);
  M_INFOTRAZOR->setPlainText(salida);
  anfitrion_.MensajesTrazor(r.salida);
  return r;
}

void PaginaArchivos::CuentaResultadoTrazor(const plataforma::ResultadoProceso& r,
                                           const std::string& xml_salida) {
  auto muestra_salida = [this] {
    M_INFOTRAZOR->show();
    M_INFOTRAZOR->raise();
  };
  auto fallo = [&](const std::string& texto) {
    anfitrion_.EdificioNoGenerado();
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

  if (!anfitrion_.EdificioGenerado(r.salida, CB_UNIRESPACIOS->Checked())) muestra_salida();
}

void PaginaArchivos::CB_UNIRESPACIOSClick() {
  if (CB_UNIRESPACIOS->Checked())
    Mensaje("Si se unen los espacios con el mismo nombre no se puede pasar el edificio a la HULC.", "Aviso");
}
