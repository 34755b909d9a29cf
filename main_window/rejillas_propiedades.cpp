// The property grid: the variables of a list of elements of one kind, one element per
// column or per row, with the lookups from a cell back to its element and variable,
// the silver of read-only values, the property filter and the grid as an HTML table.
#include "rejillas_propiedades.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include "Cabecera.h"
#include "Utiles.h"
#include "XML_PROYECTO.h"
#include "estado_vorlant.h"
#include "modelos_vistas.h"
#include "os/files.h"
#include "os/texto.h"
#include "pagina_editor.h"
#include "pagina_energyplus.h"
#include "panel_elemento.h"
#include "rejilla_html.h"
#include "ui/controles.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

// Fixed cells while a selection set is being built, and otherwise.
const QColor COLOR_FIJAS_CONJUNTO(191, 205, 219);
const QColor COLOR_SOLO_LECTURA(192, 192, 192);

std::string EscapaHtml(const std::string& texto) { return plataforma::EscapaMarcas(texto, true); }

}  // namespace

std::string grid_a_html(const RejillaCadenas* rejilla, int grupo) {
  std::string t = "<TABLE width=\"100%\" border=\"2\" >\n";
  if (!rejilla) return t + "</TABLE>\n";
  grupo = std::max(grupo, 1);
  for (int f = 0; f < rejilla->RowCount(); ++f) {
    t += "\t<TR VALIGN=MIDDLE>\n";
    int k = 0;
    const int columnas = rejilla->ColCount();
    for (int c = 0; c < columnas; ++c) {
      if (k == 0) t += "\t\t<TD>";
      t += "\t\t" + EscapaHtml(rejilla->Cell(c, f)) + "\n";
      // A group closes when full and, short, at the row's end: every cell is closed.
      if (++k == grupo || c == columnas - 1) {
        t += "\t\t</TD>";
        k = 0;
      } else {
        t += "<BR>";
      }
    }
    t += "\t</TR>\n";
  }
  return t + "</TABLE>\n";
}

std::string pagina_html(const std::string& titulo, const std::string& tabla) {
  return "<!DOCTYPE html>\n<HTML>\n<HEAD>\n<META charset=\"windows-1252\">\n<TITLE>" + EscapaHtml(titulo) +
         "</TITLE>\n</HEAD>\n<BODY>\n" + tabla + "</BODY>\n</HTML>\n";
}

// ---- Construction and connections -----------------------------------------------------------

RejillasPropiedades::RejillasPropiedades(ESTADO_VORLANT& estado_programa, AnfitrionRejillas& anfitrion,
                                         QWidget* ventana)
    : QObject(ventana), estado(estado_programa), anfitrion_(anfitrion), ventana_(ventana) {}

void RejillasPropiedades::Conecta(PaginaEditor* editor, PaginaEnergyPlus* energyplus, PanelElemento* panel,
                                  const QWidget* pestanas) {
  TS_EDITOR = editor;
  TS_EPLUS = energyplus;
  panel_elemento = panel;
  PC_GENERAL = pestanas;
  CreaEditoresCelda();

  // The Editor page's grid, its options and "Fichero tabla"; the systems grid answers
  // clicks as it does.
  TS_EDITOR->AlCambiarOpcionesRejilla([this] { CB_COLUMNASClick(); });
  // A table that could not be written has been shown to the user.
  TS_EDITOR->AlPedirFicheroTabla([this] { (void)Button2Click(); });
  TS_EDITOR->Rejilla()->OnDrawCell = [this](QPainter& lienzo, int c, int f, const QRect& r, EstadoCelda) {
    SG_EDITORDrawCell(lienzo, c, f, r);
  };
  for (RejillaCadenas* rejilla : {TS_EDITOR->Rejilla(), TS_EPLUS->Rejilla()}) {
    rejilla->OnClick = [this, rejilla] { SG_EDITORClick(rejilla); };
    rejilla->OnDblClick = [this, rejilla] { SG_EDITORDblClick(rejilla); };
  }
  OnExit(E_VBLES, [this] { E_VBLESExit(); });
  // Enter takes the value as leaving the box does.
  QObject::connect(E_VBLES, &QLineEdit::returnPressed, this, [this] { E_VBLESExit(); });
  OnExit(CB_VBLES, [this] { CB_VBLESExit(); });
  CB_VBLES->OnChange = [this] { CB_VBLESChange(); };
  OnExit(DTP_VBLES, [this] { DTP_VBLESExit(); });
  // Escape abandons an edit (eventFilter): the value stays as it was.
  for (QWidget* editor : std::initializer_list<QWidget*>{E_VBLES, CB_VBLES, DTP_VBLES})
    editor->installEventFilter(this);
}

bool RejillasPropiedades::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
      CancelaEdicionCelda(objeto))
    return true;
  return QObject::eventFilter(objeto, evento);
}

// ---- Filling ------------------------------------------------------------------------------

void RejillasPropiedades::VaciaRejilla(RejillaCadenas* rejilla) {
  if (!rejilla) return;
  rejilla->ClearCells();
  rejilla->SetRowCount(0);
  rejilla->SetColCount(0);
}

void RejillasPropiedades::OlvidaElementosMostrados() {
  for (RejillaCadenas* r : {TS_EDITOR->Rejilla(), TS_EPLUS->Rejilla(), panel_elemento->SG_MAT_COMPO_CERR,
                            panel_elemento->SG_COMPO_HUECO})
    if (r) r->SetContenido(nullptr);
  TS_EDITOR->OlvidaContenidoArbol();
  TS_EPLUS->OlvidaContenidoArbol();
}

void RejillasPropiedades::LlenaRejilla(RejillaCadenas* rejilla, const std::vector<XML_BASE*>& lista,
                                       bool columnas) {
  if (!rejilla) return;
  VaciaRejilla(rejilla);
  // The grid keeps its model: the elements behind its lines and its layout.
  PonModelo(rejilla, ModeloRejilla(lista, columnas,
                                   {estado.configuracion.MODO_EPLUS, estado.configuracion.MODO_HULC}));
  if (ModeloDe(rejilla)->Vacio()) return;
  rejilla->SetFixedRows(rejilla->RowCount() > 1 ? 1 : 0);
  rejilla->SetFixedCols(rejilla->ColCount() > 1 ? 1 : 0);

  for (int f = 0; f < rejilla->RowCount(); ++f) rejilla->setRowHeight(f, 20);
  // A column is never narrower than any column to its left. A cell's text is drawn 2
  // pixels in from each side and the grid line takes one more: the whole text fits.
  const QFontMetrics medida(rejilla->font());
  int ancho = rejilla->ColCount() == 2 ? 210 : 120;
  for (int c = 0; c < rejilla->ColCount(); ++c) {
    for (int f = 0; f < rejilla->RowCount(); ++f)
      ancho = std::max(ancho, medida.horizontalAdvance(AUnicode(rejilla->Cell(c, f))));
    rejilla->SetColWidth(c, ancho + MARGEN_TEXTO_CELDA);
  }
  // The line of ids stays hidden.
  if (columnas) rejilla->setRowHeight(0, 0);
  else rejilla->SetColWidth(0, 0);
}

void RejillasPropiedades::AjustaRejilla(RejillaCadenas* rejilla, bool alto, bool ancho) {
  if (!rejilla) return;
  if (alto) {
    int suma = 0;
    for (int f = 0; f < rejilla->RowCount(); ++f) suma += rejilla->rowHeight(f);
    rejilla->resize(rejilla->width(), suma == 0 ? 0 : suma + 40);
  }
  if (ancho) {
    int suma = 0;
    for (int c = 0; c < rejilla->ColCount(); ++c) suma += rejilla->ColWidth(c);
    rejilla->resize(suma == 0 ? 0 : suma + 20, rejilla->height());
  }
}

// ---- Cell lookups ---------------------------------------------------------------------------

bool RejillasPropiedades::ElementosEnColumnas(const RejillaCadenas* rejilla) const {
  const ModeloRejilla* modelo = ModeloDe(rejilla);
  return !modelo || modelo->EnColumnas();
}

XML_BASE* RejillasPropiedades::ElementoCelda(const RejillaCadenas* rejilla, const XML_PROYECTO* registro,
                                             int fila, int columna) const {
  const ModeloRejilla* modelo = ModeloDe(rejilla);
  return modelo ? modelo->Elemento(columna, fila, registro) : nullptr;
}

XML_BASE* RejillasPropiedades::ElementoCeldaSeleccionada(const RejillaCadenas* rejilla,
                                                         const XML_PROYECTO* registro) const {
  if (!rejilla) return nullptr;
  return ElementoCelda(rejilla, registro, rejilla->Row(), rejilla->Col());
}

XML_VBLE* RejillasPropiedades::VariableCelda(const RejillaCadenas* rejilla, const XML_PROYECTO* registro,
                                             int fila, int columna) const {
  const ModeloRejilla* modelo = ModeloDe(rejilla);
  return modelo ? modelo->Variable(columna, fila, registro) : nullptr;
}

XML_VBLE* RejillasPropiedades::VariableCeldaSeleccionada(const RejillaCadenas* rejilla,
                                                         const XML_PROYECTO* registro) const {
  if (!rejilla) return nullptr;
  return VariableCelda(rejilla, registro, rejilla->Row(), rejilla->Col());
}

// ---- The active grid -----------------------------------------------------------------------

XML_BASE* RejillasPropiedades::ElementoActivo() const {
  return ElementoCeldaSeleccionada(rejilla_activa, estado.Proyecto());
}

XML_VBLE* RejillasPropiedades::VariableActiva() const {
  return VariableCeldaSeleccionada(rejilla_activa, estado.Proyecto());
}

void RejillasPropiedades::TextoCeldaActiva(const std::string& texto) {
  if (rejilla_activa) rejilla_activa->SetCell(rejilla_activa->Col(), rejilla_activa->Row(), texto);
}

void RejillasPropiedades::MuestraElemento() {
  if (rejilla_activa) panel_elemento->MuestraElemento();
}

// ---- Drawing, layout toggle, click ----------------------------------------------------------

bool RejillasPropiedades::CeldaSoloLectura(int columna, int fila) const {
  // The label line keeps the grid's own drawing.
  if (ElementosEnColumnas(TS_EDITOR->Rejilla()) ? columna == 0 : fila == 0) return false;
  const XML_VBLE* v = VariableCelda(TS_EDITOR->Rejilla(), estado.Proyecto(), fila, columna);
  return v && !(v->flags & VBLE_EDITABLE);
}

void RejillasPropiedades::SG_EDITORDrawCell(QPainter& lienzo, int columna, int fila,
                                            const QRect& rectangulo) {
  if (!CeldaSoloLectura(columna, fila)) return;
  lienzo.fillRect(rectangulo, COLOR_SOLO_LECTURA);
  const XML_VBLE* v = VariableCelda(TS_EDITOR->Rejilla(), estado.Proyecto(), fila, columna);
  if (!(v->flags & VBLE_VISIBLE)) return;
  lienzo.setPen(Qt::black);
  const QFontMetrics medida(lienzo.font());
  lienzo.drawText(rectangulo.left() + 2, rectangulo.top() + 2 + medida.ascent(),
                  AUnicode(TS_EDITOR->Rejilla()->Cell(columna, fila)));
}

void RejillasPropiedades::CB_COLUMNASClick() {
  QPalette paleta = TS_EDITOR->Rejilla()->palette();
  paleta.setColor(QPalette::Button, TS_EDITOR->ConstruyendoConjunto()
                                        ? COLOR_FIJAS_CONJUNTO
                                        : ventana_->palette().color(QPalette::Button));
  TS_EDITOR->Rejilla()->setPalette(paleta);
  anfitrion_.MuestraNodoElegido();
}

void RejillasPropiedades::SG_EDITORClick(RejillaCadenas* rejilla) {
  rejilla_activa = rejilla;
  MuestraElemento();
  if (!TS_EDITOR->FiltraPorValor()) return;
  // Narrows the selection to the elements holding the clicked value in that property.
  const XML_VBLE* buscada = VariableCeldaSeleccionada(rejilla, estado.Proyecto());
  if (!buscada) return;
  std::vector<XML_BASE*>& seleccion = anfitrion_.Seleccion();
  std::vector<XML_BASE*> filtrada;
  for (XML_BASE* e : seleccion)
    for (const XML_VBLE* v : e->variables)
      if (v->es_igual(buscada)) filtrada.push_back(e);
  seleccion = filtrada;
  anfitrion_.SeleccionCambiada();
}

// ---- "Fichero tabla" ----------------------------------------------------------------------

bool RejillasPropiedades::Button2Click() {
  if (!estado.Proyecto()) return false;
  const std::string ruta = SinExtension(estado.Proyecto()->name) + "_tabla.html";
  // Written whole or not at all: a failed write leaves any earlier table as it was.
  if (const auto escrito = plataforma::EscribeFicheroAtomico(
          plataforma::RutaLocal(ruta),
          pagina_html(NombreFicheroDe(estado.Proyecto()->name), grid_a_html(TS_EDITOR->Rejilla(), 1)));
      !escrito) {
    Mensaje("No se ha podido generar el archivo " + ruta + ": " + escrito.mensaje + ".", "Aviso");
    return false;
  }
  MuestraMensaje("Se ha generado el archivo " + ruta + " con la tabla inferior.");
  return true;
}
