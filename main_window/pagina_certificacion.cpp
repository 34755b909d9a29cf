// The "Certificación" page: the reports the unified tool left beside the project file and
// the ratings of its results file, on the rating scale.
#include <QBitmap>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "pagina_certificacion.h"

#include "Cabecera.h"
#include "Utiles.h"
#include "XML_PROYECTO.h"
#include "construccion.h"
#include "exporta_hu.h"
#include "infoHU.h"
#include "os/codepage.h"
#include "os/files.h"
#include "os/procesos.h"
#include "ui/controles.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

using namespace plataforma::ui;
using namespace construccion;

namespace {

// The rating scale: one band per letter, A at the top, each one longer than the last.
constexpr int ALTO_BANDA = 26;
// Each band starts one step below the last. The step is 30 px and a band is 26 px tall, so a 4 px
// gap separates the bands. Coloca uses the same step to bring an arrow level with its letter's
// band.
constexpr int PASO_BANDA = 30;
// Indexed by band: index 0 is the top band and gets 'A', index 6 gets 'G'.
constexpr const char* LETRAS = "ABCDEFG";

// Draws the seven bands as arrows pointing right on a transparent picture, each with its letter
// near its point. Band i sits at i * PASO_BANDA and is 70 + 20 * i px wide.
QPixmap EscalaCalificacion() {
  const QColor colores[] = {{0, 140, 68},   {76, 176, 70},  {187, 212, 42}, {255, 222, 0},
                            {252, 176, 28}, {239, 113, 33}, {226, 30, 38}};
  // The height leaves out the gap after the last band: 7 * 30 - (30 - 26) = 206 px. The width of
  // 200 holds the widest band, G, at 70 + 6 * 20 = 190 px.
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
    // A rectangle whose right end comes to a point. For A (ancho 70, y 0) the points are (0,0),
    // (57,0), (70,13), (57,26) and (0,26).
    banda << QPoint(0, y) << QPoint(ancho - ALTO_BANDA / 2, y) << QPoint(ancho, y + ALTO_BANDA / 2)
          << QPoint(ancho - ALTO_BANDA / 2, y + ALTO_BANDA) << QPoint(0, y + ALTO_BANDA);
    lienzo.setPen(Qt::NoPen);
    lienzo.setBrush(colores[i]);
    lienzo.drawPolygon(banda);
    // The third and fourth bands, the lightest colours, get a black letter; the others get a white
    // one.
    lienzo.setPen(i == 2 || i == 3 ? Qt::black : Qt::white);
    // The letter's 24 px box starts 40 px left of the point (ancho - 26 - 14). For A that is x 30
    // to 54, inside the band before the slope.
    lienzo.drawText(QRect(ancho - ALTO_BANDA - 14, y, 24, ALTO_BANDA), Qt::AlignCenter,
                    QString(QChar(LETRAS[i])));
  }
  return p;
}

}  // namespace

// ---- The page -------------------------------------------------------------------------

PaginaCertificacion::PaginaCertificacion(const std::string& carpeta_programa,
                                         std::function<const XML_PROYECTO*()> proyecto)
    : dir_programa(carpeta_programa), proyecto_(std::move(proyecto)) {
  setObjectName("TS_CERTIFICACION");
  QWidget* p = this;
  L_INFO_RES_CERTI = Etiqueta(p, "L_INFO_RES_CERTI",
                              "No existen informes de resultados de certificación del archivo, debe calcular "
                              "primero con la Herramienta Unificada");
  B_RES_HULC = Boton(p, "B_RES_HULC", "Actualiza resultados HULC");
  B_RES_HU_HE = Boton(p, "B_RES_HU_HE", "Comprobar resultados CTE HU");
  B_RES_HU_CERTIFICACION = Boton(p, "B_RES_HU_CERTIFICACION", "Comprobar resultados Certificación HU");
  // Empty until MuestraCalificacion has a reason to show; it stays hidden while empty.
  L_AVISO_RES_CERTI = Etiqueta(p, "L_AVISO_RES_CERTI", "");
  L_AVISO_RES_CERTI->setStyleSheet("color: #b00000");
  // The fixed first row holds the headings and the fixed first column the row names. Scroll bars
  // are off because MuestraCalificacion sizes the grid to fit all six rows and every column.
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
  // The scale keeps its drawn size, 200 by 206 px, so the arrows placed against it line up with
  // its bands.
  I_ESCALA_CAL->resize(I_ESCALA_CAL->pixmap().size());
  L_TITULO_RES_CAL = Etiqueta(p, "L_TITULO_RES_CAL", "CO2");
  I_RES_CAL = Con(new Imagen(p), "I_RES_CAL");
  L_TITULO_RES_CAL_EPNR = Etiqueta(p, "L_TITULO_RES_CAL_EPNR", "EPnR");
  I_RES_EPNR = Con(new Imagen(p), "I_RES_EPNR");
  // Each title is sized to its bold text, so Coloca can use its height to set it just above its
  // arrow.
  for (QLabel* t : {L_TITULO_RES_CAL, L_TITULO_RES_CAL_EPNR}) {
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    t->adjustSize();
  }
  // Until ActualizaResultados decides from the files, only the text saying there are no reports
  // shows.
  for (QWidget* w : std::initializer_list<QWidget*>{B_RES_HULC, B_RES_HU_HE, B_RES_HU_CERTIFICACION,
                                                    L_AVISO_RES_CERTI, SG_RES_CERTI, I_ESCALA_CAL, I_RES_CAL,
                                                    L_TITULO_RES_CAL, I_RES_EPNR, L_TITULO_RES_CAL_EPNR})
    w->hide();
  Conecta();
}

void PaginaCertificacion::Conecta() {
  connect(B_RES_HULC, &QPushButton::clicked, this, [this] { B_RES_HULCClick(); });
  connect(B_RES_HU_HE, &QPushButton::clicked, this, [this] { B_RES_HU_HEClick(); });
  connect(B_RES_HU_CERTIFICACION, &QPushButton::clicked, this, [this] { B_RES_HU_CERTIFICACIONClick(); });
}

// The page is laid out whenever the page control gives it its size.
void PaginaCertificacion::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Coloca();
}

void PaginaCertificacion::Coloca() {
  const int margen = 10;
  L_INFO_RES_CERTI->move(margen, margen);
  // The refresh button and the report buttons never show together.
  const int fila_botones = Abajo(L_INFO_RES_CERTI) + 10;
  B_RES_HULC->move(margen, fila_botones);
  B_RES_HU_HE->move(margen, fila_botones);
  // The certification button follows the verification button when that one shows; otherwise it
  // takes the row's first place.
  B_RES_HU_CERTIFICACION->move(Visible(B_RES_HU_HE) ? Derecha(B_RES_HU_HE) + 10 : margen, fila_botones);
  // Every button sits on the same row. B_RES_HULC keeps its geometry while hidden, so its bottom
  // marks the row's bottom whichever button shows.
  L_AVISO_RES_CERTI->move(margen, Abajo(B_RES_HULC) + 10);
  // The 30 px leave room for the titles, which Coloca puts above `arriba` at their own height plus
  // 4 px.
  const int arriba = Abajo(L_AVISO_RES_CERTI) + 30;
  SG_RES_CERTI->move(margen, arriba);
  I_ESCALA_CAL->move(Derecha(SG_RES_CERTI) + 40, arriba);
  // Each arrow stands at its letter's band of the scale, in its own column.
  int x = Derecha(I_ESCALA_CAL) + 20;
  for (auto [titulo, flecha] :
       {std::pair{L_TITULO_RES_CAL, I_RES_CAL}, {L_TITULO_RES_CAL_EPNR, I_RES_EPNR}}) {
    // MuestraFlecha sets "banda" to the letter's offset from A, and to 0 when there is no arrow.
    // Example: D gives band 3, so the arrow's top is at arriba + 90, the top of the D band.
    const int banda = flecha->property("banda").isValid() ? flecha->property("banda").toInt() : 0;
    titulo->move(x, arriba - titulo->height() - 4);
    flecha->move(x, arriba + banda * PASO_BANDA);
    // A column is at least 90 px wide, so a text shown in place of an arrow, or a narrow arrow,
    // still keeps the two columns apart.
    x += std::max(flecha->width(), 90) + 20;
  }
}

void PaginaCertificacion::B_RES_HULCClick() { ActualizaResultados(); }

// Gives "" when there is no project, or when the folder or the project file is missing. Otherwise
// it picks one of the three paths BuscaResultadosHU found: 0 verification, 1 certification, any
// other kind the ratings XML.
std::string PaginaCertificacion::BuscaFicheroResultados(const std::string& carpeta, int tipo) const {
  const XML_PROYECTO* proyecto = proyecto_();
  if (!proyecto || !ExisteFichero(carpeta) || !ExisteFichero(proyecto->ctehexml_file)) return "";
  const FICHEROS_RESULTADOS_HU f = BuscaResultadosHU(carpeta);
  return tipo == 0 ? f.verificacion : tipo == 1 ? f.certificacion : f.xml;
}

void PaginaCertificacion::ActualizaResultados() {
  const XML_PROYECTO* proyecto = proyecto_();
  if (!proyecto) return;
  // The page is first put back to its "no reports" state, so nothing from an earlier project or
  // run stays on show.
  for (QWidget* w : std::initializer_list<QWidget*>{SG_RES_CERTI, I_RES_CAL, I_RES_EPNR, I_ESCALA_CAL,
                                                    L_TITULO_RES_CAL, L_TITULO_RES_CAL_EPNR, B_RES_HU_HE,
                                                    B_RES_HU_CERTIFICACION, L_AVISO_RES_CERTI})
    w->hide();
  L_INFO_RES_CERTI->show();
  B_RES_HULC->show();
  const std::string& ctehexml = proyecto->ctehexml_file;
  const std::string carpeta = CarpetaDocumentacionHU(ctehexml);
  // An empty project file name is refused before any lookup, so a project never saved shows only
  // the "no reports" text.
  if (!ctehexml.empty() && ExisteFichero(carpeta) && ExisteFichero(ctehexml)) {
    if (!BuscaFicheroResultados(carpeta, 0).empty()) B_RES_HU_HE->show();
    if (!BuscaFicheroResultados(carpeta, 1).empty()) B_RES_HU_CERTIFICACION->show();
    // Once a report button shows, the "no reports" text and the refresh button go; they share the
    // row with the report buttons.
    if (Visible(B_RES_HU_HE) || Visible(B_RES_HU_CERTIFICACION)) {
      L_INFO_RES_CERTI->hide();
      B_RES_HULC->hide();
    }
    // The table, the scale and the arrows show only when the ratings XML is found.
    // MuestraCalificacion still fills them, with a warning, when that file cannot be read.
    if (!BuscaFicheroResultados(carpeta, 2).empty()) {
      MuestraCalificacion();
      for (QWidget* w : std::initializer_list<QWidget*>{SG_RES_CERTI, I_RES_CAL, I_RES_EPNR, I_ESCALA_CAL,
                                                        L_TITULO_RES_CAL, L_TITULO_RES_CAL_EPNR})
        w->show();
    }
  }
  // Button visibility decides where the certification button goes, and the arrows' bands have just
  // changed, so the page is laid out again.
  Coloca();
}

void PaginaCertificacion::MuestraCalificacion() {
  const XML_PROYECTO* proyecto = proyecto_();
  if (!proyecto) return;
  // When the file cannot be read, `info` keeps its empty fields. The table then shows blank
  // ratings and the warning gives the first reason found in the chain below.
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
      {Utf8AAnsi("Iluminación"), info.co2_iluminacion, info.epnr_iluminacion},
  };
  SG_RES_CERTI->SetRowCount(6);
  SG_RES_CERTI->SetColCount(3);
  const QFontMetrics medida(SG_RES_CERTI->font());
  int ancho_total = 0;
  // Each column is as wide as its widest text, at least 90 px, plus 5 px. Example: widths 80, 120
  // and 60 give columns of 95, 125 and 95 px.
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
  // The frame is counted on both sides, so the grid holds all 6 rows of 20 px and every column
  // with no scroll bar.
  const int borde = 2 * SG_RES_CERTI->frameWidth();
  SG_RES_CERTI->resize(ancho_total + borde, 6 * 20 + borde);

  // These set each arrow's "banda"; the caller lays the page out afterwards, which moves the
  // arrows to their bands.
  MuestraFlecha(I_RES_CAL, info.co2_global);
  MuestraFlecha(I_RES_EPNR, info.epnr_global);
  L_AVISO_RES_CERTI->setText(AUnicode(aviso));
  L_AVISO_RES_CERTI->adjustSize();
  L_AVISO_RES_CERTI->setVisible(!aviso.empty());
}

void PaginaCertificacion::MuestraFlecha(Imagen* imagen, const std::string& calificacion) {
  // The band goes back to 0 first, so an arrow or text from an earlier rating never keeps an old
  // band.
  imagen->clear();
  imagen->setProperty("banda", 0);
  // Only a letter of the scale has an arrow; anything else is said in words, never
  // shown as another rating's arrow.
  if (LetraCalificacionValida(calificacion) &&
      imagen->Carga(RutaEnPrograma(dir_programa, "database/imagenes/flecha" + calificacion + ".bmp"))) {
    // The picture's bottom-left colour is its background, shown transparent.
    QPixmap flecha = imagen->pixmap();
    const QImage puntos = flecha.toImage();
    // The mask comes from every pixel of that colour, so any part of the arrow in the same colour
    // also turns transparent.
    flecha.setMask(QBitmap::fromImage(puntos.createMaskFromColor(puntos.pixel(0, puntos.height() - 1))));
    imagen->setPixmap(flecha);
    // The band is the letter's offset from 'A', e.g. "C" gives 2. LetraCalificacionValida was
    // checked above, so the offset lies within the scale.
    imagen->setProperty("banda", calificacion[0] - 'A');
    imagen->setToolTip(AUnicode(calificacion));
    return;
  }
  // Three cases get text instead of an arrow: no rating, a valid letter whose picture could not be
  // loaded, and a value that is no letter of the scale (quoted as it came).
  imagen->setText(calificacion.empty() ? U("Sin calificación")
                  : LetraCalificacionValida(calificacion)
                      ? AUnicode(Utf8AAnsi("Calificación ") + calificacion)
                      : AUnicode(Utf8AAnsi("Calificación no válida: \"") + calificacion + "\""));
  imagen->setToolTip(QString());
  imagen->adjustSize();
}

void PaginaCertificacion::B_RES_HU_HEClick() { AbreInformeResultados(0); }
void PaginaCertificacion::B_RES_HU_CERTIFICACIONClick() { AbreInformeResultados(1); }

void PaginaCertificacion::AbreInformeResultados(int tipo) {
  const XML_PROYECTO* proyecto = proyecto_();
  // Each step that fails is told and ends the command: no project or no file name, a missing
  // project file, no report of the kind, then a report the desktop could not open.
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
  // The result tests false when the file could not be opened, and its `mensaje` says why.
  if (const auto abierto = plataforma::AbreConProgramaAsociado(informe); !abierto)
    Mensaje("No se ha podido abrir el archivo " + informe + ": " + abierto.mensaje);
}
