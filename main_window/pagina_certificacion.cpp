// The main window's side of the unified certification tool: the export command of the
// toolbar (geometry check, the tool's project folder, the ".ctehexml", the start of the
// tool) and the "Certificación" page, which offers the reports the tool left and shows
// the ratings of its results file.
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
#include "os/codepage.h"
#include "os/files.h"
#include "os/procesos.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

template <class W>
W* Con(W* w, const char* nombre) {
  w->setObjectName(nombre);
  return w;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
  auto* b = Con(new QPushButton(U(texto), padre), nombre);
  b->adjustSize();
  return b;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
  auto* l = Con(new QLabel(U(texto), padre), nombre);
  l->adjustSize();
  return l;
}

bool Visible(const QWidget* w) { return !w->isHidden(); }
int Derecha(const QWidget* w) { return w->x() + w->width(); }
int Abajo(const QWidget* w) { return w->y() + w->height(); }

// The rating scale: one band per letter, A at the top, each one longer than the last.
constexpr int ALTO_BANDA = 26;
constexpr int PASO_BANDA = 30;
constexpr const char* LETRAS = "ABCDEFG";

QPixmap EscalaCalificacion() {
  const QColor colores[] = {{0, 140, 68},   {76, 176, 70},  {187, 212, 42}, {255, 222, 0},
                            {252, 176, 28}, {239, 113, 33}, {226, 30, 38}};
  QPixmap p(200, 7 * PASO_BANDA - (PASO_BANDA - ALTO_BANDA));
  p.fill(Qt::transparent);
  QPainter lienzo(&p);
  lienzo.setRenderHint(QPainter::Antialiasing);
  QFont letra = lienzo.font();
  letra.setPixelSize(18);
  letra.setBold(true);
  lienzo.setFont(letra);
  for (int i = 0; i < 7; ++i) {
    const int y = i * PASO_BANDA, ancho = 70 + i * 20;
    QPolygon banda;
    banda << QPoint(0, y) << QPoint(ancho - ALTO_BANDA / 2, y) << QPoint(ancho, y + ALTO_BANDA / 2)
          << QPoint(ancho - ALTO_BANDA / 2, y + ALTO_BANDA) << QPoint(0, y + ALTO_BANDA);
    lienzo.setPen(Qt::NoPen);
    lienzo.setBrush(colores[i]);
    lienzo.drawPolygon(banda);
    lienzo.setPen(i == 2 || i == 3 ? Qt::black : Qt::white);
    lienzo.drawText(QRect(ancho - ALTO_BANDA - 14, y, 24, ALTO_BANDA), Qt::AlignCenter,
                    QString(QChar(LETRAS[i])));
  }
  return p;
}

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

// ---- The page -------------------------------------------------------------------------

void TF_VORLANT::CreaPaginaCertificacion() {
  QWidget* p = TS_CERTIFICACION;
  L_INFO_RES_CERTI = Etiqueta(p, "L_INFO_RES_CERTI",
                              "No existen informes de resultados de certificación del archivo, debe calcular "
                              "primero con la Herramienta Unificada");
  B_RES_HULC = Boton(p, "B_RES_HULC", "Actualiza resultados HULC");
  B_RES_HU_HE = Boton(p, "B_RES_HU_HE", "Comprobar resultados CTE HU");
  B_RES_HU_CERTIFICACION = Boton(p, "B_RES_HU_CERTIFICACION", "Comprobar resultados Certificacion HU");
  L_AVISO_RES_CERTI = Etiqueta(p, "L_AVISO_RES_CERTI", "");
  L_AVISO_RES_CERTI->setStyleSheet("color: #b00000");
  SG_RES_CERTI = Con(new RejillaCadenas(p), "SG_RES_CERTI");
  SG_RES_CERTI->SetColCount(3);
  SG_RES_CERTI->SetRowCount(6);
  SG_RES_CERTI->SetFixedRows(1);
  SG_RES_CERTI->SetFixedCols(1);
  SG_RES_CERTI->SetDefaultRowHeight(20);
  SG_RES_CERTI->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SG_RES_CERTI->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  I_ESCALA_CAL = Con(new Imagen(p), "I_ESCALA_CAL");
  I_ESCALA_CAL->setPixmap(EscalaCalificacion());
  I_ESCALA_CAL->resize(I_ESCALA_CAL->pixmap().size());
  L_TITULO_RES_CAL = Etiqueta(p, "L_TITULO_RES_CAL", "CO2");
  I_RES_CAL = Con(new Imagen(p), "I_RES_CAL");
  L_TITULO_RES_CAL_EPNR = Etiqueta(p, "L_TITULO_RES_CAL_EPNR", "EPNR");
  I_RES_EPNR = Con(new Imagen(p), "I_RES_EPNR");
  for (QLabel* t : {L_TITULO_RES_CAL, L_TITULO_RES_CAL_EPNR}) {
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    t->adjustSize();
  }
  for (QWidget* w : std::initializer_list<QWidget*>{B_RES_HULC, B_RES_HU_HE, B_RES_HU_CERTIFICACION,
                                                    L_AVISO_RES_CERTI, SG_RES_CERTI, I_ESCALA_CAL, I_RES_CAL,
                                                    L_TITULO_RES_CAL, I_RES_EPNR, L_TITULO_RES_CAL_EPNR})
    w->hide();
}

void TF_VORLANT::ColocaPaginaCertificacion() {
  const int margen = 10;
  L_INFO_RES_CERTI->move(margen, margen);
  // The refresh button and the report buttons never show together.
  const int fila_botones = Abajo(L_INFO_RES_CERTI) + 10;
  B_RES_HULC->move(margen, fila_botones);
  B_RES_HU_HE->move(margen, fila_botones);
  B_RES_HU_CERTIFICACION->move(Visible(B_RES_HU_HE) ? Derecha(B_RES_HU_HE) + 10 : margen, fila_botones);
  L_AVISO_RES_CERTI->move(margen, Abajo(B_RES_HULC) + 10);
  const int arriba = Abajo(L_AVISO_RES_CERTI) + 30;
  SG_RES_CERTI->move(margen, arriba);
  I_ESCALA_CAL->move(Derecha(SG_RES_CERTI) + 40, arriba);
  // Each arrow stands at its letter's band of the scale, in its own column.
  int x = Derecha(I_ESCALA_CAL) + 20;
  for (auto [titulo, flecha] :
       {std::pair{L_TITULO_RES_CAL, I_RES_CAL}, {L_TITULO_RES_CAL_EPNR, I_RES_EPNR}}) {
    const int banda = flecha->property("banda").isValid() ? flecha->property("banda").toInt() : 0;
    titulo->move(x, arriba - titulo->height() - 4);
    flecha->move(x, arriba + banda * PASO_BANDA);
    x += std::max(flecha->width(), 90) + 20;
  }
}

void TF_VORLANT::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton) FormClick();
}

void TF_VORLANT::FormClick() { ActualizaResultados(); }
void TF_VORLANT::B_RES_HULCClick() { ActualizaResultados(); }

std::string TF_VORLANT::BuscaFicheroResultados(const std::string& carpeta, int tipo) const {
  if (!proyecto || !ExisteFichero(carpeta) || !ExisteFichero(proyecto->ctehexml_file)) return "";
  const FICHEROS_RESULTADOS_HU f = BuscaResultadosHU(carpeta);
  return tipo == 0 ? f.verificacion : tipo == 1 ? f.certificacion : f.xml;
}

void TF_VORLANT::ActualizaResultados() {
  if (!proyecto) return;
  for (QWidget* w : std::initializer_list<QWidget*>{SG_RES_CERTI, I_RES_CAL, I_RES_EPNR, I_ESCALA_CAL,
                                                    L_TITULO_RES_CAL, L_TITULO_RES_CAL_EPNR, B_RES_HU_HE,
                                                    B_RES_HU_CERTIFICACION, L_AVISO_RES_CERTI})
    w->hide();
  L_INFO_RES_CERTI->show();
  B_RES_HULC->show();
  const std::string& ctehexml = proyecto->ctehexml_file;
  const std::string carpeta = CarpetaDocumentacionHU(ctehexml);
  if (!ctehexml.empty() && ExisteFichero(carpeta) && ExisteFichero(ctehexml)) {
    if (!BuscaFicheroResultados(carpeta, 0).empty()) B_RES_HU_HE->show();
    if (!BuscaFicheroResultados(carpeta, 1).empty()) B_RES_HU_CERTIFICACION->show();
    if (Visible(B_RES_HU_HE) || Visible(B_RES_HU_CERTIFICACION)) {
      L_INFO_RES_CERTI->hide();
      B_RES_HULC->hide();
    }
    if (!BuscaFicheroResultados(carpeta, 2).empty()) {
      MuestraCalificacion();
      for (QWidget* w : std::initializer_list<QWidget*>{SG_RES_CERTI, I_RES_CAL, I_RES_EPNR, I_ESCALA_CAL,
                                                        L_TITULO_RES_CAL, L_TITULO_RES_CAL_EPNR})
        w->show();
    }
  }
  ColocaPaginaCertificacion();
}

void TF_VORLANT::MuestraCalificacion() {
  if (!proyecto) return;
  SG_RES_CERTI->ClearCells();
  infoHU info;
  const std::string ruta = RutaCalificacionHU(proyecto->ctehexml_file);
  std::string aviso;
  if (!ExisteFichero(ruta)) aviso = Utf8AAnsi("No existe el archivo de calificación ") + ruta;
  else if (info.leer_resultados_hu(ruta) != 0)
    aviso = Utf8AAnsi("No se ha podido leer el archivo de calificación ") + ruta;
  else if (info.co2_global.empty() || info.epnr_global.empty())
    aviso = Utf8AAnsi("El archivo de calificación no da la calificación global: ") + ruta;
  else if (!LetraCalificacionValida(info.co2_global) || !LetraCalificacionValida(info.epnr_global))
    aviso = Utf8AAnsi(
                "El archivo de calificación da una calificación global que no es una letra de la A a "
                "la G: ") +
            ruta;

  const std::string celdas[6][3] = {
      {Utf8AAnsi("Calificación"), "Emisiones CO2", "EPnR"},
      {"Global", info.co2_global, info.epnr_global},
      {Utf8AAnsi("Refrigeración"), info.co2_refrigeracion, info.epnr_refrigeracion},
      {Utf8AAnsi("Calefacción"), info.co2_calefaccion, info.epnr_calefaccion},
      {"ACS", info.co2_acs, info.epnr_acs},
      {"Iluminacion", info.co2_iluminacion, info.epnr_iluminacion},
  };
  SG_RES_CERTI->SetRowCount(6);
  SG_RES_CERTI->SetColCount(3);
  const QFontMetrics medida(SG_RES_CERTI->font());
  int ancho_total = 0;
  for (int c = 0; c < 3; ++c) {
    int ancho = 90;
    for (int f = 0; f < 6; ++f) {
      SG_RES_CERTI->SetCell(c, f, celdas[f][c]);
      ancho = std::max(ancho, medida.horizontalAdvance(AUnicode(celdas[f][c])));
    }
    SG_RES_CERTI->SetColWidth(c, ancho + 5);
    ancho_total += ancho + 5;
  }
  for (int f = 0; f < 6; ++f) SG_RES_CERTI->setRowHeight(f, 20);
  const int borde = 2 * SG_RES_CERTI->frameWidth();
  SG_RES_CERTI->resize(ancho_total + borde, 6 * 20 + borde);

  MuestraFlecha(I_RES_CAL, info.co2_global);
  MuestraFlecha(I_RES_EPNR, info.epnr_global);
  L_AVISO_RES_CERTI->setText(AUnicode(aviso));
  L_AVISO_RES_CERTI->adjustSize();
  L_AVISO_RES_CERTI->setVisible(!aviso.empty());
}

void TF_VORLANT::MuestraFlecha(Imagen* imagen, const std::string& calificacion) {
  imagen->clear();
  imagen->setProperty("banda", 0);
  // Only a letter of the scale has an arrow; anything else is said in words, never
  // shown as another rating's arrow.
  if (LetraCalificacionValida(calificacion) &&
      imagen->Carga(RutaEnPrograma(dir_programa, "database/imagenes/flecha" + calificacion + ".bmp"))) {
    // The picture's bottom-left colour is its background, shown transparent.
    QPixmap flecha = imagen->pixmap();
    const QImage puntos = flecha.toImage();
    flecha.setMask(QBitmap::fromImage(puntos.createMaskFromColor(puntos.pixel(0, puntos.height() - 1))));
    imagen->setPixmap(flecha);
    imagen->setProperty("banda", calificacion[0] - 'A');
    imagen->setToolTip(AUnicode(calificacion));
    return;
  }
  imagen->setText(calificacion.empty() ? U("Sin calificación")
                  : LetraCalificacionValida(calificacion)
                      ? AUnicode(Utf8AAnsi("Calificación ") + calificacion)
                      : AUnicode(Utf8AAnsi("Calificación no válida: \"") + calificacion + "\""));
  imagen->setToolTip(QString());
  imagen->adjustSize();
}

void TF_VORLANT::B_RES_HU_HEClick() { AbreInformeResultados(0); }
void TF_VORLANT::B_RES_HU_CERTIFICACIONClick() { AbreInformeResultados(1); }

void TF_VORLANT::AbreInformeResultados(int tipo) {
  if (!proyecto || proyecto->ctehexml_file.empty()) {
    Mensaje("No existe el archivo de la Herramienta Unificada");
    return;
  }
  const std::string& ctehexml = proyecto->ctehexml_file;
  if (!ExisteFichero(ctehexml)) {
    Mensaje("No existe el archivo " + ctehexml);
    return;
  }
  const std::string informe = BuscaFicheroResultados(CarpetaDocumentacionHU(ctehexml), tipo);
  if (informe.empty() || !ExisteFichero(informe)) {
    Mensaje(Utf8AAnsi("No existe el archivo de resultados de la certificación"));
    return;
  }
  std::string error;
  if (!plataforma::AbreConProgramaAsociado(informe, &error))
    Mensaje("No se ha podido abrir el archivo " + informe + ": " + error);
}

// ---- The export -------------------------------------------------------------------------

void TF_VORLANT::SB_HUClick() {
  if (!proyecto) return;
  const Respuesta r = Mensaje(Utf8AAnsi("¿Desea escribir la geometría completa en la Herramienta Unificada?"),
                              "Aviso", Botones::SiNo);
  if (r != Respuesta::Si) {
    ExportaHerramientaUnificada(false);
    return;
  }
  if (ValidaGeometria()) ExportaHerramientaUnificada(true);
}

bool TF_VORLANT::ValidaGeometria() {
  if (!proyecto) return true;
  const std::vector<std::string> problemas = ProblemasGeometriaHU(*proyecto);
  MensajeLista(problemas, "Aviso");
  return problemas.empty();
}

std::string TF_VORLANT::ComoConfigurarHU() const {
  return Utf8AAnsi(
             "\n\nIndique el programa y su carpeta de proyectos con las claves EJECUTABLE_HULC y "
             "CARPETA_PROYECTOS_HULC del archivo ") +
         RutaEnPrograma(dir_programa, "database/config.txt") +
         Utf8AAnsi(
             ": cada clave en una línea y su valor en la línea siguiente, por ejemplo\n\n"
             "EJECUTABLE_HULC\nwine \"C:\\ProgramasCTEyCEE\\CTEHE2013\\CTEHE2013.exe\"\n"
             "CARPETA_PROYECTOS_HULC\n/home/usuario/.wine/drive_c/ProyectosCTEyCEE/CTEHE2013/Proyectos\n\n"
             "Vorlant lee el archivo al arrancar: ciérrelo y vuelva a abrirlo tras cambiarlo.");
}

void TF_VORLANT::ExportaHerramientaUnificada(bool geometria_completa) {
  if (!proyecto) return;
  ORDEN_HERRAMIENTA_HU orden;
  if (!ResuelveHerramientaHU(configuracion.EJECUTABLE_HULC, orden)) {
    Mensaje(Utf8AAnsi("No se encuentra la aplicación de certificación Herramienta Unificada.") +
            ComoConfigurarHU());
    return;
  }
  const std::string proyectos = SinSeparadorFinal(configuracion.CARPETA_PROYECTOS_HULC);
  if (proyectos.empty() || !ExisteFichero(proyectos)) {
    Mensaje("No se encuentra el directorio de proyectos de la Herramienta Unificada." + ComoConfigurarHU());
    return;
  }
  const std::string nombre = NombreProyectoHU(proyecto->name);
  const std::string carpeta = proyectos + "/" + nombre;
  const std::string no_creado = "No se ha podido crear el directorio: ";
  // The tool project is one folder right inside the projects folder.
  if (nombre.empty() || nombre == "." || nombre == "..") {
    Mensaje(no_creado + carpeta);
    return;
  }
  if (ExisteFichero(carpeta)) {
    const Respuesta r = Mensaje(
        Utf8AAnsi("Ya existe un proyecto con este nombre en la Herramienta Unificada. ¿Desea reescribirlo?"),
        "Aviso", Botones::AceptarCancelar);
    if (r != Respuesta::Aceptar) return;
    for (const char* sub : SUBCARPETAS_PROYECTO_HU)
      if (!ExisteFichero(carpeta + "/" + sub)) CreaUnaCarpeta(carpeta + "/" + sub);
  } else {
    if (!CreaUnaCarpeta(carpeta)) {
      Mensaje(no_creado + carpeta);
      return;
    }
    for (const char* sub : SUBCARPETAS_PROYECTO_HU) {
      if (!CreaUnaCarpeta(carpeta + "/" + sub)) {
        Mensaje(no_creado + carpeta + "/" + sub);
        return;
      }
    }
  }

  proyecto->ctehexml_file = carpeta + "/" + nombre + ".ctehexml";
  const std::string& ctehexml = proyecto->ctehexml_file;
  bool escrito = false;
  std::string error_escritura, error_guardado;
  std::vector<std::string> avisos;
  {
    ProgresoExportacion progreso(this);
    progreso.Paso(0, "Escribiendo el archivo de la Herramienta Unificada...");
    const OBJ2CTEHEXML escritor(proyecto->plantilla_ctehexml, proyecto, ctehexml, geometria_completa);
    escrito = escritor.correcto();
    error_escritura = escritor.error();
    for (const std::string& a : escritor.avisos()) avisos.push_back(TextoEscritor(a));
    // The project remembers where its tool file is, whether or not it could be written.
    progreso.Paso(1, "Guardando el proyecto...");
    // Written as the save command writes it (without the default schedules).
    EscribeFicheroProyecto(proyecto->name, error_guardado, true);
    progreso.Paso(2, "Comprobando el archivo escrito...");
    std::error_code ec;
    const auto tamano = std::filesystem::file_size(plataforma::RutaLocal(ctehexml), ec);
    // The tool is never started on a file that is not there whole.
    if (escrito && (ec || tamano == 0)) {
      escrito = false;
      if (error_escritura.empty()) error_escritura = ec ? "no existe" : Utf8AAnsi("está vacío");
    }
    progreso.Paso(3, "");
  }
  if (!error_guardado.empty()) Mensaje(error_guardado, "Aviso");
  if (!escrito) {
    Mensaje("No se ha podido generar el archivo " + ctehexml +
            (error_escritura.empty() ? std::string() : ":\n" + TextoEscritor(error_escritura)));
    return;
  }
  std::vector<std::string> argumentos = orden.argumentos;
  argumentos.push_back(plataforma::RutaLocal(ctehexml));
  std::string error;
  const bool iniciada = plataforma::LanzaSinEsperar(orden.programa, argumentos, "", &error);
  // The end of the export, where the project went and what it said, in one list.
  std::vector<std::string> informe{"Proyecto exportado a la Herramienta Unificada en " + ctehexml};
  if (!iniciada) informe.push_back("No se ha podido iniciar la Herramienta Unificada: " + error);
  informe.insert(informe.end(), avisos.begin(), avisos.end());
  MensajeLista(informe, "Aviso");
}
