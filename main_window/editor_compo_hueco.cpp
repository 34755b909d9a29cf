// The opening composition editor and the "Editar" button of the element panel that
// opens it.
#include <memory>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include "U_3dviewer.h"
#include "estado_vorlant.h"
#include "rejillas_propiedades.h"
#include "Unit3.h"
#include "Utiles.h"
#include "rangos_valores.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_PROYECTO.h"
#include "editor_compo_comun.h"
#include "editores_celda.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

using namespace plataforma::ui;
using namespace editor_compo;

namespace {
// The names in NombresEditor's order: window, panel, name box, the heading's "Eliminar de la base
// datos" (Button10) and "Imprimir compo" (Button9), the tag of the compositions shown, the tag of
// the element "Aceptar" gives them to, and "" so the in-cell editors write to elements of any tag.
const editor_compo::NombresEditor NOMBRES("F_EDITOR_COMPO_HUECO", "P_COMPO_HUECO", "E_NAME_COMPO_HUECO",
                                          "Button10", "Button9", "COMPOSICION_HUECO", "HUECO", "");
}  // namespace

// ---- Construction ----------------------------------------------------------------------------

TF_EDITOR_COMPO_HUECO::TF_EDITOR_COMPO_HUECO(ESTADO_VORLANT& estado_programa, QWidget* Owner,
                                             AnfitrionComposiciones& anfitrion_ventana,
                                             RejillasPropiedades& rejillas_ventana)
    : EditorComposicion(estado_programa, Owner, anfitrion_ventana, rejillas_ventana, NOMBRES) {
  // The labels, the fraction box and the page control are children of the panel; each grid, group
  // list and button of a part is a child of its own page, so FormResize places those in page
  // coordinates.
  QWidget* p = P_COMPO_HUECO;
  L_CRISTAL = Etiqueta(p, "L_CRISTAL", "Cristal: ");
  L_MARCO = Etiqueta(p, "L_MARCO", "Marco: ");
  // Both part labels paint the window's background instead of staying transparent.
  for (QLabel* l : {L_CRISTAL, L_MARCO}) {
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Window);
  }
  Label2 = Etiqueta(p, "Label2", "Fracción marco (%):");
  E_PORCENTAJE = Con(new QLineEdit(p), "E_PORCENTAJE");
  // The fraction box is 80 pixels wide at its natural height.
  E_PORCENTAJE->resize(80, E_PORCENTAJE->sizeHint().height());

  PC_VIDRIOS_MARCOS = Con(new QTabWidget(p), "PC_VIDRIOS_MARCOS");
  TS_VIDRIOS = Con(new QWidget, "TS_VIDRIOS");
  TS_MARCOS = Con(new QWidget, "TS_MARCOS");
  PC_VIDRIOS_MARCOS->addTab(TS_VIDRIOS, QStringLiteral("Vidrios"));
  PC_VIDRIOS_MARCOS->addTab(TS_MARCOS, QStringLiteral("Marcos"));
  // The frames page is the one on show when the window first opens.
  PC_VIDRIOS_MARCOS->setCurrentWidget(TS_MARCOS);
  Label1 = Etiqueta(TS_VIDRIOS, "Label1", "Vidrios. Grupo:");
  CB_GRUPOS_VIDRIOS = Con(new ListaDesplegable(TS_VIDRIOS), "CB_GRUPOS_VIDRIOS");
  SG_VIDRIOS = Con(new RejillaCadenas(TS_VIDRIOS), "SG_VIDRIOS");
  Button6 = Boton(TS_VIDRIOS, "Button6", "Crear vidrio");
  Button7 = Boton(TS_VIDRIOS, "Button7", "Asignar");
  Button11 = Boton(TS_VIDRIOS, "Button11", "Eliminar vidrio de bd");
  B_ADDVIDRIOBD = Boton(TS_VIDRIOS, "B_ADDVIDRIOBD", "Añadir a base datos");
  // The glazing "Añadir a base datos" starts hidden, and FormResize places only the visible
  // buttons, so it leaves no gap in the row.
  B_ADDVIDRIOBD->hide();
  Label7 = Etiqueta(TS_MARCOS, "Label7", "Marcos. Grupo:");
  CB_GRUPOS_MARCOS = Con(new ListaDesplegable(TS_MARCOS), "CB_GRUPOS_MARCOS");
  SG_MARCOS = Con(new RejillaCadenas(TS_MARCOS), "SG_MARCOS");
  Button5 = Boton(TS_MARCOS, "Button5", "Crear marco");
  Button8 = Boton(TS_MARCOS, "Button8", "Asignar");
  Button12 = Boton(TS_MARCOS, "Button12", "Eliminar marco de bd");
  B_ADDMARCOBD = Boton(TS_MARCOS, "B_ADDMARCOBD", "Añadir a base datos");
  B_ADDMARCOBD->hide();
  // Both group lists are 300 pixels wide at their natural height.
  for (auto* c : {CB_GRUPOS_VIDRIOS, CB_GRUPOS_MARCOS}) c->resize(300, c->sizeHint().height());

  // The connections come before Termina, which creates the in-cell editors after these controls
  // (so they lie over the grids), makes the heading's connections and then lays the window out.
  Conecta();
  Termina();
}

void TF_EDITOR_COMPO_HUECO::Conecta() {
  OnKeyPress(E_NAME_COMPO_HUECO, [this](char& tecla) { E_NAME_COMPO_HUECOKeyPress(tecla); });
  OnKeyPress(E_PORCENTAJE, [this](char& tecla) { E_PORCENTAJEKeyPress(tecla); });
  // Button10 and Button9 are the heading's delete and print buttons, created under the names
  // NOMBRES gives them; this class connects them itself.
  QObject::connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
  QObject::connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
  // Page "Vidrios".
  CB_GRUPOS_VIDRIOS->OnChange = [this] { mostrar_vidrios(); };
  // A double click opens the in-cell editor on the chosen cell, provided the element belongs to
  // the user (EditaParte).
  SG_VIDRIOS->OnDblClick = [this] { SG_VIDRIOSDblClick(); };
  QObject::connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
  QObject::connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
  QObject::connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
  QObject::connect(B_ADDVIDRIOBD, &QPushButton::clicked, this, [this] { B_ADDVIDRIOBDClick(); });
  // Page "Marcos".
  CB_GRUPOS_MARCOS->OnChange = [this] { mostrar_marcos(); };
  SG_MARCOS->OnDblClick = [this] { SG_MARCOSDblClick(); };
  QObject::connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  QObject::connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
  QObject::connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
  QObject::connect(B_ADDMARCOBD, &QPushButton::clicked, this, [this] { B_ADDMARCOBDClick(); });
}

// ---- Filling ---------------------------------------------------------------------------------

XML_COMPOSICION_HUECO* TF_EDITOR_COMPO_HUECO::Composicion() const {
  // Null when nothing is on show or when the element of the remembered id is not an opening
  // composition; every caller checks for that.
  return dynamic_cast<XML_COMPOSICION_HUECO*>(ComposicionMostrada());
}

namespace {

// A glazing made anew holds values within its ranges, those of a single clear pane: U
// 5.7 W/m2K, solar factor 0.82.
void ValoresNuevoVidrio(XML_VIDRIO& v) {
  // These are the values a glazing made by ParteDefecto or by "Crear vidrio" starts with; a new
  // frame keeps whatever its constructor gives it.
  v.GLASS_CONDUCTANCE = 5.7;
  v.SHADING_COEF = 0.82;
}

// The catalogue's first element of the tag, or a new user one the catalogue takes.
template <class T>
T* ParteDefecto(XML_PROYECTO* bd, const char* tipo) {
  // The catalogue's first element of the tag is used whenever one exists; a new one is made only
  // when the catalogue has none of that tag.
  if (auto* primera = dynamic_cast<T*>(bd->objeto_de_tipo(tipo, 0))) return primera;
  std::unique_ptr<XML_BASE> hecha(bd->crear_objeto(tipo, ""));
  auto* nueva = dynamic_cast<T*>(hecha.get());
  if (!nueva) return nullptr;
  // The unique_ptr is released only after the cast has succeeded; when the cast fails, hecha still
  // owns the object and frees it on return.
  hecha.release();
  if constexpr (std::is_same_v<T, XML_VIDRIO>) ValoresNuevoVidrio(*nueva);
  // Before the catalogue takes it, the new part is marked as the user's, outside the database
  // file, recomputed and hashed.
  nueva->usuario = 1;
  nueva->basedatos = "No";
  nueva->actualizar();
  nueva->actualizar_hash();
  return bd->agregar_nuevo(std::unique_ptr<T>(nueva), true);
}

}  // namespace

void TF_EDITOR_COMPO_HUECO::inicializar_editor() {
  // The grids are emptied first, so that when no composition is found they do not keep the rows of
  // the previous one.
  RejillasPropiedades::VaciaRejilla(SG_VIDRIOS);
  RejillasPropiedades::VaciaRejilla(SG_MARCOS);
  auto* c = dynamic_cast<XML_COMPOSICION_HUECO*>(BuscaComposicionPanel());
  if (!c) return;
  XML_PROYECTO* bd = Catalogo();
  // A missing glazing or frame is given only to a composition the user may change: one
  // of the program is shown as it is.
  if (c->usuario != 0) {
    c->actualizar();
    std::string avisos;
    // The part is assigned inside the condition, so the message is added only when ParteDefecto
    // returned one; a composition missing both parts gets two lines joined by a newline.
    if (!c->VIDRIO && (c->VIDRIO = ParteDefecto<XML_VIDRIO>(bd, "VIDRIO")))
      avisos += Utf8AAnsi("Se le ha asignado un vidrio por defecto a la composición");
    if (!c->MARCO && (c->MARCO = ParteDefecto<XML_MARCO>(bd, "MARCO"))) {
      if (!avisos.empty()) avisos += '\n';
      avisos += Utf8AAnsi("Se le ha asignado un marco por defecto a la composición");
    }
    if (!avisos.empty()) {
      // The composition is recomputed again only when a part was actually given to it.
      c->actualizar();
      Mensaje(avisos, "Aviso");
    }
  }

  // MuestraCabecera remembers the id that Composicion and the commands use, so it must come before
  // anything that acts on the composition on show.
  MuestraCabecera(*c);
  MuestraPartes(c);
  // The group lists are filled before the grids, because MuestraElementos reads the chosen group's
  // text.
  rellenar_grupos_vidrios();
  rellenar_grupos_marcos();
  mostrar_vidrios();
  mostrar_marcos();
  // Layout comes last, because the part labels have just been resized to their new text and
  // FormResize places the fraction box and the pages under them.
  FormResize();
}

void TF_EDITOR_COMPO_HUECO::MuestraPartes(const XML_COMPOSICION_HUECO* c) {
  if (!c) return;
  // This "no glazing" text stays unless the composition has a glazing; with one, it is replaced by
  // the glazing's name followed by its U value and solar factor in brackets.
  std::string cristal = Utf8AAnsi("Vidrio: La composición no tiene vidrio asignado");
  if (const XML_VIDRIO* g = c->VIDRIO)
    cristal = "Vidrio: " + g->name + " [U: " + FormateaReal3(g->GLASS_CONDUCTANCE) +
              "W/m2K; FS:" + FormateaReal3(g->SHADING_COEF) + "]";
  std::string marco = Utf8AAnsi("Marco: La composición no tiene marco asignado");
  if (const XML_MARCO* f = c->MARCO)
    marco = "Marco: " + f->name + " [U: " + FormateaReal3(f->FRAME_CONDUCT) + "W/m2K]";
  L_CRISTAL->setText(AUnicode(cristal));
  // adjustSize makes the label fit its text, and FormResize stacks the next rows from the height
  // this gives.
  L_CRISTAL->adjustSize();
  L_MARCO->setText(AUnicode(marco));
  L_MARCO->adjustSize();
  E_PORCENTAJE->setText(AUnicode(plataforma::FormateaRealCorto(c->PORCENTAGE)));
}

void TF_EDITOR_COMPO_HUECO::RellenaGrupos(ListaDesplegable* combo, bool vidrios) {
  std::vector<std::string> grupos;
  if (XML_PROYECTO* bd = Catalogo()) {
    if (vidrios) bd->grupos_vidrio(grupos, "");
    else bd->grupos_marco(grupos, "");
  }
  // The previous choice is kept while it is still in range: index 3 with 5 groups now stays 3;
  // with only 2 groups now it falls back to 0, which is set first.
  const int antes = combo->ItemIndex();
  combo->ClearItems();
  for (const std::string& g : grupos) combo->AddItem(g);
  // "Otros" is always offered, even with no catalogue or no groups, so that a new part always has
  // a group to go into.
  if (std::find(grupos.begin(), grupos.end(), "Otros") == grupos.end()) combo->AddItem("Otros");
  combo->SetItemIndex(0);
  if (antes >= 0 && antes < combo->count()) combo->SetItemIndex(antes);
}

void TF_EDITOR_COMPO_HUECO::rellenar_grupos_vidrios() { RellenaGrupos(CB_GRUPOS_VIDRIOS, true); }
void TF_EDITOR_COMPO_HUECO::rellenar_grupos_marcos() { RellenaGrupos(CB_GRUPOS_MARCOS, false); }

void TF_EDITOR_COMPO_HUECO::MuestraElementos(bool vidrios) {
  XML_PROYECTO* bd = Catalogo();
  RejillaCadenas* rejilla = vidrios ? SG_VIDRIOS : SG_MARCOS;
  // Only the elements of the group chosen in the page's list are shown.
  const std::string grupo = (vidrios ? CB_GRUPOS_VIDRIOS : CB_GRUPOS_MARCOS)->Text();
  std::vector<XML_BASE*> lista;
  if (bd && vidrios) {
    std::vector<XML_VIDRIO*> l;
    bd->vidrios_de_grupo(grupo, l, "");
    lista.assign(l.begin(), l.end());
  } else if (bd) {
    std::vector<XML_MARCO*> l;
    bd->marcos_de_grupo(grupo, l, "");
    lista.assign(l.begin(), l.end());
  }
  rejillas.LlenaRejilla(rejilla, lista, false);
  // With no elements there is nothing to size, so the grid keeps its widths.
  if (lista.empty()) return;
  // Column 0 is hidden (width 0), columns 1 and 2 are 300 pixels wide and every later column 90.
  for (int c = 0; c < rejilla->ColCount(); ++c) rejilla->SetColWidth(c, c == 0 ? 0 : c <= 2 ? 300 : 90);
  // A name or group longer than that widens its column rather than being cut.
  AnchoMinimoColumnas(rejilla, 1, 2, 300);
}

void TF_EDITOR_COMPO_HUECO::mostrar_vidrios() { MuestraElementos(true); }
void TF_EDITOR_COMPO_HUECO::mostrar_marcos() { MuestraElementos(false); }

// ---- Changes of the composition -------------------------------------------------------------------

XML_COMPOSICION_HUECO* TF_EDITOR_COMPO_HUECO::CompoModificable() { return Modificable(Composicion()); }

void TF_EDITOR_COMPO_HUECO::AsignaParte(bool vidrio) {
  XML_BASE* e = rejillas.ElementoCeldaSeleccionada(vidrio ? SG_VIDRIOS : SG_MARCOS, Catalogo());
  // With no composition on show, or a chosen element of the other tag, nothing happens and nothing
  // is said; only a program composition gets the message from Modificable.
  if (!e || e->tipo != (vidrio ? "VIDRIO" : "MARCO") || !Composicion()) return;
  XML_COMPOSICION_HUECO* c = CompoModificable();
  if (!c) return;
  // The tag was checked above, so the cast matches the page's part.
  if (vidrio) c->VIDRIO = dynamic_cast<XML_VIDRIO*>(e);
  else c->MARCO = dynamic_cast<XML_MARCO*>(e);
  c->actualizar();
  // Rellena fills the window again, so the labels and the grids show the new part.
  Rellena();
}

void TF_EDITOR_COMPO_HUECO::Button7Click() { AsignaParte(true); }
void TF_EDITOR_COMPO_HUECO::Button8Click() { AsignaParte(false); }

void TF_EDITOR_COMPO_HUECO::E_PORCENTAJEKeyPress(char& tecla) {
  // 27 is Escape and 13 is Enter; setting the key to 0 consumes it. Any other key passes through
  // to the box.
  if (tecla == 27) {  // Escape puts back the composition's value
    tecla = 0;
    if (const XML_COMPOSICION_HUECO* c = Composicion())
      E_PORCENTAJE->setText(AUnicode(plataforma::FormateaRealCorto(c->PORCENTAGE)));
    return;
  }
  if (tecla != 13) return;
  tecla = 0;
  (void)TomaPorcentaje();
}

// A box left showing the composition's own value passes without any check, so "Aceptar" on a
// program composition is not refused when nothing was typed; for example, "25" with PORCENTAGE 25
// returns true.
bool TF_EDITOR_COMPO_HUECO::TomaTecleado() {
  const XML_COMPOSICION_HUECO* c = Composicion();
  if (!c || AAnsiTecleado(E_PORCENTAJE->text()) == plataforma::FormateaRealCorto(c->PORCENTAGE)) return true;
  return TomaPorcentaje();
}

namespace {

// The windows that take their frame from the composition's fraction: the project's that
// use it, and the one of the panel that "Aceptar" gives it to.
std::vector<const XML_HUECO*> HuecosDe(const XML_PROYECTO* proyecto, const XML_BASE* del_panel,
                                       const XML_COMPOSICION_HUECO* c) {
  std::vector<const XML_HUECO*> huecos;
  // The panel's opening is listed first, whether or not it uses c yet, because "Aceptar" gives it
  // the composition.
  if (const auto* h = dynamic_cast<const XML_HUECO*>(del_panel)) huecos.push_back(h);
  if (!proyecto) return huecos;
  // Only the project's openings that already use c are added; the panel's opening is skipped so
  // that it is not listed twice.
  for (const XML_BASE* e : proyecto->objetos)
    if (const auto* h = e->tipo == "HUECO" ? dynamic_cast<const XML_HUECO*>(e) : nullptr;
        h && h->composicion == c && h != del_panel)
      huecos.push_back(h);
  return huecos;
}

}  // namespace

bool TF_EDITOR_COMPO_HUECO::TomaPorcentaje() {
  if (!Composicion()) return false;
  // A value refused leaves the box showing what the composition holds, which is what
  // "Aceptar" gives the opening.
  const auto restaura = [this] {
    if (const XML_COMPOSICION_HUECO* mostrada = Composicion())
      E_PORCENTAJE->setText(AUnicode(plataforma::FormateaRealCorto(mostrada->PORCENTAGE)));
  };
  XML_COMPOSICION_HUECO* c = CompoModificable();
  // For a program composition, Modificable has already told the user; the box goes back to the
  // stored value.
  if (!c) {
    restaura();
    return false;
  }
  // A text that is no number is refused as a value out of range is.
  std::string t = ComaAPunto(AAnsiTecleado(E_PORCENTAJE->text()));
  size_t a = 0, b = t.size();
  while (a < b && plataforma::EsBlanco(t[a])) ++a;
  while (b > a && plataforma::EsBlanco(t[b - 1])) --b;
  t = t.substr(a, b - a);
  const plataforma::RealLeido r = plataforma::LeeReal(t);
  const std::string no_valido = Utf8AAnsi("El dato de porcentaje no es válido.");
  // The text is refused when it is empty, when it is not read to its end (for "25%", only 2 of its
  // 3 characters are read) or when it overflows.
  if (t.empty() || r.largo != t.size() || r.desborde) {
    Aviso(no_valido);
    restaura();
    return false;
  }
  // The range of the table every editor keeps (a window's frame leaves it some glass),
  // narrowed by the windows whose frame the fraction makes: none wider than a frame can be.
  if (std::optional<RANGO_VALOR> rango = RangoDeValor(*c, "PORCENTAGE")) {
    std::string por;
    for (const XML_HUECO* h : HuecosDe(anfitrion.ProyectoAbierto(), anfitrion.ElementoPanel(), c)) {
      const double maximo = PorcentajeMarcoMaximo(*h, *c);
      // A lower maximum, or an equal one the range leaves out, narrows the range and makes its
      // maximum inclusive. For example, with a table maximum of 100 and openings A at 40 and B at
      // 35, the maximum becomes 35, because of B.
      if (maximo < rango->maximo || (maximo == rango->maximo && !rango->maximo_incluido)) {
        rango->maximo = maximo;
        rango->maximo_incluido = true;
        por = h->name;
      }
    }
    if (!rango->contiene(r.valor)) {
      std::string aviso = no_valido + Utf8AAnsi(" Debe ser ") + rango->texto();
      // The opening's name is added only when an opening narrowed the range, so the user sees
      // which window's frame limits the value.
      if (!por.empty())
        aviso += Utf8AAnsi(": con más, el marco del hueco ") + por + Utf8AAnsi(" pasaría de ") +
                 plataforma::FormateaRealCorto(ANCHO_MARCO_MAXIMO) + " m";
      Aviso(aviso + ".");
      restaura();
      return false;
    }
  }
  // An accepted value is stored, the composition is recomputed, and the window is filled again to
  // show it.
  c->PORCENTAGE = r.valor;
  c->actualizar();
  Rellena();
  return true;
}

std::unique_ptr<XML_BASE> TF_EDITOR_COMPO_HUECO::Copia(const XML_BASE& composicion) const {
  // A composition of another class gives a null copy.
  const auto* c = dynamic_cast<const XML_COMPOSICION_HUECO*>(&composicion);
  std::unique_ptr<XML_BASE> copia(c ? c->clonar() : nullptr);
  if (auto* hueco = dynamic_cast<XML_COMPOSICION_HUECO*>(copia.get())) {
    // After cloning, the copy's glazing and frame are set to the same catalogue elements the
    // original uses.
    hueco->VIDRIO = c->VIDRIO;
    hueco->MARCO = c->MARCO;
  }
  return copia;
}

// ---- Glazings and frames ---------------------------------------------------------------------------

void TF_EDITOR_COMPO_HUECO::CreaParte(bool vidrio) {
  XML_PROYECTO* bd = Catalogo();
  if (!bd) return;
  // With a cell chosen, the copy is a clone named "Copia_" plus its name; with none, a new part is
  // made in the group chosen in the page's list.
  XML_BASE* elegido = rejillas.ElementoCeldaSeleccionada(vidrio ? SG_VIDRIOS : SG_MARCOS, bd);
  const XML_BASE* nuevo;
  if (elegido) {
    nuevo = AnadeNuevo(std::unique_ptr<XML_BASE>(elegido->clonar()), "Copia_" + elegido->name);
  } else if (vidrio) {
    auto g = std::make_unique<XML_VIDRIO>();
    ValoresNuevoVidrio(*g);
    g->GROUP = CB_GRUPOS_VIDRIOS->Text();
    nuevo = AnadeNuevo(std::move(g), "Nuevo_vidrio");
  } else {
    auto f = std::make_unique<XML_MARCO>();
    f->GROUP = CB_GRUPOS_MARCOS->Text();
    nuevo = AnadeNuevo(std::move(f), "Nuevo_marco");
  }
  // AnadeNuevo gives null when the catalogue already holds that id, and then the grid is left as
  // it is.
  if (nuevo) MuestraElementos(vidrio);
}

void TF_EDITOR_COMPO_HUECO::Button6Click() { CreaParte(true); }
void TF_EDITOR_COMPO_HUECO::Button5Click() { CreaParte(false); }

void TF_EDITOR_COMPO_HUECO::QuitaParte(bool vidrio) {
  XML_BASE* e = rejillas.ElementoCeldaSeleccionada(vidrio ? SG_VIDRIOS : SG_MARCOS, Catalogo());
  // The grid is shown again only when the element really left the catalogue.
  if (e && QuitaDelCatalogo(e)) MuestraElementos(vidrio);
}

void TF_EDITOR_COMPO_HUECO::Button11Click() { QuitaParte(true); }
void TF_EDITOR_COMPO_HUECO::Button12Click() { QuitaParte(false); }

void TF_EDITOR_COMPO_HUECO::AnadeParteBD(bool vidrio) {
  AnadeABaseUsuario(rejillas.ElementoCeldaSeleccionada(vidrio ? SG_VIDRIOS : SG_MARCOS, Catalogo()));
}

void TF_EDITOR_COMPO_HUECO::B_ADDVIDRIOBDClick() { AnadeParteBD(true); }
void TF_EDITOR_COMPO_HUECO::B_ADDMARCOBDClick() { AnadeParteBD(false); }

void TF_EDITOR_COMPO_HUECO::EditaParte(bool vidrio) {
  XML_PROYECTO* bd = Catalogo();
  RejillaCadenas* rejilla = vidrio ? SG_VIDRIOS : SG_MARCOS;
  XML_BASE* e = rejillas.ElementoCeldaSeleccionada(rejilla, bd);
  if (!e) return;
  // Program elements are not edited in their cells; the message depends on the page.
  if (!DeUsuario(e)) {
    Aviso(Utf8AAnsi(
        vidrio ? "Los elementos de la base de datos del programa no se pueden modificar. Debes crear "
                 "un vidrio nuevo."
               : "Las composiciones de la base de datos del programa no se pueden modificar. Debes "
                 "crear un marco nuevo."));
    return;
  }
  // The grid is remembered, so that TrasEdicion restores its cell and focus after the edit.
  rejilla_activa = rejilla;
  // The in-cell editors are placed relative to the page control, offset by 30 and 5 pixels.
  rejillas.EditaCelda(rejilla, E_VBLES, CB_VBLES, bd, bd, PC_VIDRIOS_MARCOS->y() + 30,
                      PC_VIDRIOS_MARCOS->x() + 5);
}

void TF_EDITOR_COMPO_HUECO::SG_VIDRIOSDblClick() { EditaParte(true); }
void TF_EDITOR_COMPO_HUECO::SG_MARCOSDblClick() { EditaParte(false); }

void TF_EDITOR_COMPO_HUECO::TrasEdicion(XML_BASE* e, const XML_VBLE* v, const PosicionRejilla& posicion) {
  // The edited element is recomputed before anything shows it.
  e->actualizar();
  // A new group rebuilds its list (the chosen index kept) before the grids show the
  // group now chosen.
  if (v->name == "GROUP") {
    if (e->tipo == "MARCO") rellenar_grupos_marcos();
    else if (e->tipo == "VIDRIO") rellenar_grupos_vidrios();
  }
  mostrar_vidrios();
  mostrar_marcos();
  // The row is clamped, because the element may have moved to another group: row 5 with only 4
  // rows left becomes row 3.
  rejilla_activa->SetCurrentCell(posicion.columna, std::min(posicion.fila, rejilla_activa->RowCount() - 1));
  rejilla_activa->setFocus();
  // The composition on show may use the element just changed.
  if (XML_COMPOSICION_HUECO* c = Composicion()) {
    c->actualizar();
    MuestraPartes(c);
  }
}

// ---- Layout ------------------------------------------------------------------------------------

void TF_EDITOR_COMPO_HUECO::FormResize() {
  // The window keeps 25 and 35 pixels of margin, and the panel is never smaller than 200 by 200.
  const int W = std::max(200, width() - 25), H = std::max(200, height() - 35);
  P_COMPO_HUECO->setGeometry(10, 10, W - 10, H - 10);
  const int w = P_COMPO_HUECO->width();
  // The heading's buttons are placed in this order from the left, and the hidden ones are skipped.
  ColocaCabecera(Label10, CB_COMPOSICIONES_CERRAMIENTO, E_NAME_COMPO_HUECO, w,
                 {Button2, Button3, Button1, Button4, Button10, B_ADDCOMPOBD, Button9});
  L_CRISTAL->move(0, Abajo(Button2) + 10);
  L_MARCO->move(0, Abajo(L_CRISTAL) + 5);
  Label2->move(0, Abajo(L_MARCO) + 12);
  // The box sits 4 pixels higher than the top of its label.
  E_PORCENTAJE->move(Derecha(Label2) + 10, Abajo(L_MARCO) + 8);
  const int arriba = Abajo(E_PORCENTAJE) + 10;
  // The page control from the panel's left edge, 15 pixels narrower than the panel,
  // down to 15 pixels above the panel's bottom; each grid fills its page under its
  // group, 5 pixels short of the page's right and bottom edges.
  PC_VIDRIOS_MARCOS->setGeometry(0, arriba, std::max(0, w - 15),
                                 std::max(0, P_COMPO_HUECO->height() - 15 - arriba));
  // 6 pixels are kept for the page control's frame; the height also loses the height of the tab
  // bar.
  const int ancho_pagina = PC_VIDRIOS_MARCOS->width() - 6;
  const int alto_pagina = PC_VIDRIOS_MARCOS->height() - PC_VIDRIOS_MARCOS->tabBar()->sizeHint().height() - 6;
  for (QWidget* pagina : {TS_VIDRIOS, TS_MARCOS}) {
    const bool vidrios = pagina == TS_VIDRIOS;
    QLabel* etiqueta = vidrios ? Label1 : Label7;
    ListaDesplegable* combo = vidrios ? CB_GRUPOS_VIDRIOS : CB_GRUPOS_MARCOS;
    RejillaCadenas* rejilla = vidrios ? SG_VIDRIOS : SG_MARCOS;
    QPushButton* const de_vidrios[] = {Button6, Button7, Button11, B_ADDVIDRIOBD};
    QPushButton* const de_marcos[] = {Button5, Button8, Button12, B_ADDMARCOBD};
    int bx = 0;
    for (QPushButton* b : vidrios ? de_vidrios : de_marcos) {
      // Hidden buttons are skipped, so the visible ones stay 10 pixels apart with no gap.
      if (b->isHidden()) continue;
      b->move(bx, 5);
      bx = Derecha(b) + 10;
    }
    const int fila_combo = Abajo(Button6) + 10;
    etiqueta->move(0, fila_combo + 4);
    combo->move(Derecha(etiqueta) + 10, fila_combo);
    const int arriba_rejilla = Abajo(combo) + 5;
    // Sizes are clamped at 0, so a very small window never gives the grid a negative width or
    // height.
    rejilla->setGeometry(0, arriba_rejilla, std::max(0, ancho_pagina - 5),
                         std::max(0, alto_pagina - 5 - arriba_rejilla));
  }
}
