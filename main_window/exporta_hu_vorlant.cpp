// The unified certification tool's export, a command of the main window's toolbar: the
// geometry check, the tool's project folder, the ".ctehexml", the project saved with its
// path and the tool started on the file.
#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <filesystem>

#include "Cabecera.h"
#include "OBJ2CTEHEXML.h"
#include "OBJ2XML.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML_PROYECTO.h"
#include "exporta_hu.h"
#include "infoHU.h"
#include "preparacion_proyecto.h"
#include "os/codepage.h"
#include "os/files.h"
#include "os/procesos.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Makes one folder whose parent exists; true when it is there afterwards.
bool CreaUnaCarpeta(const std::string& ruta) {
  std::error_code ec;
  const std::filesystem::path p = plataforma::RutaLocal(ruta);
  std::filesystem::create_directory(p, ec);
  return !ec && std::filesystem::is_directory(p, ec);
}

// The writer's texts for a message box: its own words are UTF-8, while a path it quotes
// may be the project's Windows-1252 bytes.
std::string TextoEscritor(const std::string& texto) {
  return plataforma::EsUtf8Valido(texto) ? Utf8AAnsi(texto) : texto;
}

std::string SinSeparadorFinal(std::string ruta) {
  while (ruta.size() > 1 && (ruta.back() == '/' || ruta.back() == '\\')) ruta.pop_back();
  return ruta;
}

// The stages of an export while the window waits for them: shown at once, closed when
// it goes (before any message of what followed).
class ProgresoExportacion {
 public:
  explicit ProgresoExportacion(QWidget* padre)
      : dialogo_(U("Exportando a la Herramienta Unificada..."), QString(), 0, 3, padre) {
    dialogo_.setObjectName("ProgresoExportacion");
    dialogo_.setWindowTitle(U(TITULO_POR_DEFECTO));
    dialogo_.setWindowModality(Qt::WindowModal);
    dialogo_.setCancelButton(nullptr);
    dialogo_.setMinimumDuration(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~ProgresoExportacion() {
    dialogo_.close();
    QApplication::restoreOverrideCursor();
  }
  void Paso(int n, const char* texto) {
    dialogo_.setLabelText(U(texto));
    dialogo_.setValue(n);
  }

 private:
  QProgressDialog dialogo_;
};

}  // namespace

// ---- The export -------------------------------------------------------------------------

void TF_VORLANT::SB_HUClick() {
  if (!estado.Proyecto()) return;
  const Respuesta r = Mensaje(Utf8AAnsi("¿Desea escribir la geometría completa en la Herramienta Unificada?"),
                              "Aviso", Botones::SiNo);
  if (r != Respuesta::Si) {
    ExportaHerramientaUnificada(false);
    return;
  }
  if (ValidaGeometria()) ExportaHerramientaUnificada(true);
}

bool TF_VORLANT::ValidaGeometria() {
  if (!estado.Proyecto()) return true;
  const std::vector<std::string> problemas = ProblemasGeometriaHU(*estado.Proyecto());
  MensajeLista(problemas, "Aviso");
  return problemas.empty();
}

std::string TF_VORLANT::ComoConfigurarHU() const {
  return Utf8AAnsi(
             "\n\nIndique el programa y su carpeta de proyectos con las claves EJECUTABLE_HULC y "
             "CARPETA_PROYECTOS_HULC del archivo ") +
         RutaEnPrograma(estado.dir_programa, "database/config.txt") +
         Utf8AAnsi(
             ": cada clave en una línea y su valor en la línea siguiente, por ejemplo\n\n"
             "EJECUTABLE_HULC\nwine \"C:\\ProgramasCTEyCEE\\CTEHE2013\\CTEHE2013.exe\"\n"
             "CARPETA_PROYECTOS_HULC\n/home/usuario/.wine/drive_c/ProyectosCTEyCEE/CTEHE2013/Proyectos\n\n"
             "Vorlant lee el archivo al arrancar: ciérrelo y vuelva a abrirlo tras cambiarlo.");
}

// What the export did, for the messages that end it.
struct TF_VORLANT::ExportacionHU {
  bool escrito = false;
  std::string error_escritura, error_guardado;
  std::vector<std::string> avisos;  // the writer's, for a message box
};

namespace {

// The file could not be written: the writer's reason, which may name many elements, one
// a line.
void CuentaExportacionFallida(const std::string& ctehexml, const std::string& error_escritura) {
  std::vector<std::string> lineas{"No se ha podido generar el archivo " + ctehexml +
                                  (error_escritura.empty() ? "" : ":")};
  for (size_t desde = 0; !error_escritura.empty() && desde <= error_escritura.size();) {
    const size_t fin = std::min(error_escritura.find('\n', desde), error_escritura.size());
    lineas.push_back(TextoEscritor(error_escritura.substr(desde, fin - desde)));
    desde = fin + 1;
  }
  if (lineas.size() <= 2) Mensaje(lineas.size() == 1 ? lineas[0] : lineas[0] + "\n" + lineas[1]);
  else MensajeLista(lineas, "Aviso");
}

// The end of the export, where the project went and what it said, in one list.
void CuentaExportacion(const XML_PROYECTO& proyecto, const std::vector<std::string>& avisos,
                       const plataforma::Resultado& iniciada) {
  std::vector<std::string> informe{"Proyecto exportado a la Herramienta Unificada en " +
                                   proyecto.ctehexml_file};
  if (!iniciada) informe.push_back("No se ha podido iniciar la Herramienta Unificada: " + iniciada.mensaje);
  informe.insert(informe.end(), avisos.begin(), avisos.end());
  AnadeValoresAjustados(proyecto, informe);
  MensajeLista(informe, "Aviso");
}

}  // namespace

void TF_VORLANT::ExportaHerramientaUnificada(bool geometria_completa) {
  XML_PROYECTO* proyecto = estado.Proyecto();
  if (!proyecto) return;
  ORDEN_HERRAMIENTA_HU orden;
  std::string ctehexml = PreparaExportacionHU(*proyecto, orden);
  if (ctehexml.empty()) return;
  // The export saves the project too: over a file changed on disk or read-only, only as
  // the save would.
  if (!PuedeSustituirProyecto(proyecto->name)) return;
  proyecto->ctehexml_file = std::move(ctehexml);
  const ExportacionHU hecho = EscribeExportacionHU(*proyecto, geometria_completa);
  if (!hecho.error_guardado.empty()) Mensaje(hecho.error_guardado, "Aviso");
  if (!hecho.escrito) {
    CuentaExportacionFallida(proyecto->ctehexml_file, hecho.error_escritura);
    return;
  }
  std::vector<std::string> argumentos = orden.argumentos;
  argumentos.push_back(plataforma::RutaLocal(proyecto->ctehexml_file));
  CuentaExportacion(*proyecto, hecho.avisos, plataforma::LanzaSinEsperar(orden.programa, argumentos, ""));
}

std::string TF_VORLANT::PreparaExportacionHU(const XML_PROYECTO& proyecto, ORDEN_HERRAMIENTA_HU& orden) {
  // A building whose namesake spaces were joined has spaces of several outlines, whose
  // walls the tool cannot place.
  if (!proyecto.TO_HULC) {
    Mensaje("Si se unen los espacios con el mismo nombre no se puede pasar el edificio a la HULC.", "Aviso");
    return std::string();
  }
  if (!ResuelveHerramientaHU(estado.configuracion.EJECUTABLE_HULC, orden)) {
    Mensaje(Utf8AAnsi("No se encuentra la aplicación de certificación Herramienta Unificada.") +
            ComoConfigurarHU());
    return std::string();
  }
  const std::string proyectos = SinSeparadorFinal(estado.configuracion.CARPETA_PROYECTOS_HULC);
  if (proyectos.empty() || !ExisteFichero(proyectos)) {
    Mensaje("No se encuentra el directorio de proyectos de la Herramienta Unificada." + ComoConfigurarHU());
    return std::string();
  }
  const std::string nombre = NombreProyectoHU(proyecto.name);
  const std::string carpeta = proyectos + "/" + nombre;
  const std::string no_creado = "No se ha podido crear el directorio: ";
  // The tool project is one folder right inside the projects folder.
  if (nombre.empty() || nombre == "." || nombre == "..") {
    Mensaje(no_creado + carpeta);
    return std::string();
  }
  if (ExisteFichero(carpeta)) {
    const Respuesta r = Mensaje(
        Utf8AAnsi("Ya existe un proyecto con este nombre en la Herramienta Unificada. ¿Desea reescribirlo?"),
        "Aviso", Botones::AceptarCancelar);
    if (r != Respuesta::Aceptar) return std::string();
    for (const char* sub : SUBCARPETAS_PROYECTO_HU)
      if (!ExisteFichero(carpeta + "/" + sub)) CreaUnaCarpeta(carpeta + "/" + sub);
  } else {
    if (!CreaUnaCarpeta(carpeta)) {
      Mensaje(no_creado + carpeta);
      return std::string();
    }
    for (const char* sub : SUBCARPETAS_PROYECTO_HU) {
      if (!CreaUnaCarpeta(carpeta + "/" + sub)) {
        Mensaje(no_creado + carpeta + "/" + sub);
        return std::string();
      }
    }
  }
  return carpeta + "/" + nombre + ".ctehexml";
}

TF_VORLANT::ExportacionHU TF_VORLANT::EscribeExportacionHU(XML_PROYECTO& proyecto, bool geometria_completa) {
  const std::string& ctehexml = proyecto.ctehexml_file;
  ExportacionHU hecho;
  ProgresoExportacion progreso(this);
  progreso.Paso(0, "Escribiendo el archivo de la Herramienta Unificada...");
  OBJ2CTEHEXML escritor(proyecto.plantilla_ctehexml, &proyecto, ctehexml, geometria_completa);
  const plataforma::Resultado escrito = escritor.escribir();
  hecho.escrito = escrito.correcto;
  hecho.error_escritura = escrito.mensaje;
  for (const std::string& a : escritor.avisos()) hecho.avisos.push_back(TextoEscritor(a));
  // The project remembers where its tool file is, whether or not it could be written.
  progreso.Paso(1, "Guardando el proyecto...");
  // Written as the save command writes it (without the default schedules).
  hecho.error_guardado = EscribeFicheroProyecto(proyecto.name, true).mensaje;
  progreso.Paso(2, "Comprobando el archivo escrito...");
  std::error_code ec;
  const auto tamano = std::filesystem::file_size(plataforma::RutaLocal(ctehexml), ec);
  // The tool is never started on a file that is not there whole.
  if (hecho.escrito && (ec || tamano == 0)) {
    hecho.escrito = false;
    if (hecho.error_escritura.empty()) hecho.error_escritura = ec ? "no existe" : Utf8AAnsi("está vacío");
  }
  progreso.Paso(3, "");
  return hecho;
}
