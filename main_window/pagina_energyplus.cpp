// The "Sistemas EnergyPlus" page: the EnergyPlus version and system type the export
// takes, the output variables offered and chosen ("Añadir", "Eliminar", from
// "database/Variables_EnergyPlus.xml"), and the systems tree with its grid.
#include "pagina_energyplus.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidgetItem>

#include "iconos_arbol.h"
#include "Utiles.h"
#include "XML_EPLUS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "construccion.h"
#include "idf.h"
#include "modelos_vistas.h"
#include "os/avisos.h"
#include "pagina_editor.h"
#include "ui/texto.h"
#include "xmlParser.h"

using namespace plataforma::ui;
using namespace construccion;

PaginaEnergyPlus::PaginaEnergyPlus(const std::string& carpeta_programa) : dir_programa(carpeta_programa) {
  setObjectName("TS_EPLUS");
  QWidget* p = this;
  // The systems tree, the grid and the system-type choice start hidden; Coloca gives them their
  // places.
  T_EPSIST = Con(new ArbolElementos(p), "T_EPSIST");
  T_EPSIST->setIndentation(19);
  T_EPSIST->SetImages(ImagenesArbol());
  T_EPSIST->hide();
  P_EPSIST = Con(new Panel(p), "P_EPSIST");
  Label11 = Etiqueta(P_EPSIST, "Label11", "Versión EnergyPlus:");
  Label11->move(10, 14);
  CB_VERSIONEP = Con(new ListaDesplegable(P_EPSIST), "CB_VERSIONEP");
  // Editable, so that a version the list lacks can be typed in; Version and VersionExportada read
  // such text.
  CB_VERSIONEP->SetEditable(true);
  for (const char* t : {"7.1", "8.6", "9.0"}) CB_VERSIONEP->AddItem(t);
  CB_VERSIONEP->move(Derecha(Label11) + 10, 10);
  CB_VERSIONEP->resize(80, CB_VERSIONEP->sizeHint().height());
  RG_TIPOSISTEMA =
      GrupoOpciones(P_EPSIST, "RG_TIPOSISTEMA", "Tipo de sistema", {"IdealLoadsAirSystem", "FanCoil"}, 2);
  RG_TIPOSISTEMA->move(Derecha(CB_VERSIONEP) + 20, 2);
  RG_TIPOSISTEMA->hide();
  P_EPSIST->resize(400, 50);
  SG_EPSIST = Con(new RejillaCadenas(p), "SG_EPSIST");
  SG_EPSIST->hide();

  P_EPOUT = Con(new Panel(p), "P_EPOUT");
  Label8 = Etiqueta(P_EPOUT, "Label8", "Selección de variables de salida:");
  Label8->move(0, 5);
  Label9 = Etiqueta(P_EPOUT, "Label9", "Variables seleccionadas:");
  M_OUT1 = Con(new QListWidget(P_EPOUT), "M_OUT1");
  M_OUT2 = Con(new QListWidget(P_EPOUT), "M_OUT2");
  B_ADDOUT = Boton(P_EPOUT, "B_ADDOUT", "Añadir");
  B_DELOUT = Boton(P_EPOUT, "B_DELOUT", "Eliminar");
  B_ADDOUT->resize(90, B_ADDOUT->height());
  B_DELOUT->resize(90, B_DELOUT->height());
  // Both buttons start disabled, since neither list has a current item yet.
  ActualizaBotonesVariables();
  Conecta();
}

void PaginaEnergyPlus::Conecta() {
  // A click is passed on only once the owner has set AlElegirSistema.
  T_EPSIST->OnClick = [this] {
    if (AlElegirSistema) AlElegirSistema();
  };
  // Changing the version reloads both lists, and the variables chosen before are lost.
  CB_VERSIONEP->OnChange = [this] { LlenaListasVariables(); };
  connect(B_ADDOUT, &QPushButton::clicked, this, [this] { B_ADDOUTClick(); });
  connect(B_DELOUT, &QPushButton::clicked, this, [this] { B_DELOUTClick(); });
  // A double click does the same as "Añadir".
  connect(M_OUT1, &QListWidget::itemDoubleClicked, this, [this] { B_ADDOUTClick(); });
  connect(M_OUT1, &QListWidget::currentRowChanged, this, [this] { ActualizaBotonesVariables(); });
  connect(M_OUT2, &QListWidget::currentRowChanged, this, [this] { ActualizaBotonesVariables(); });
}

void PaginaEnergyPlus::AlineaCon(std::function<QRect()> arbol, std::function<QRect()> rejilla) {
  arbol_editor_ = std::move(arbol);
  rejilla_editor_ = std::move(rejilla);
  // Laid out at once, so that a page already sized takes its places without waiting for a resize.
  Coloca();
}

void PaginaEnergyPlus::SeleccionDelArbol(XML_PROYECTO* proyecto, std::vector<XML_BASE*>& seleccion) const {
  const QTreeWidgetItem* n = T_EPSIST->Selected();
  // The element of the node is appended without clearing `seleccion` first; a heading adds its
  // kind's elements.
  if (XML_BASE* e = ElementoNodo(T_EPSIST, n, proyecto)) {
    seleccion.push_back(e);
  } else {
    PaginaEditor::SeleccionaEncabezado(n, proyecto, seleccion);
  }
}

void PaginaEnergyPlus::OlvidaContenidoArbol() { OlvidaContenido(T_EPSIST); }

void PaginaEnergyPlus::PonVersion(int indice) { CB_VERSIONEP->SetItemIndex(indice); }

std::string PaginaEnergyPlus::VersionExportada() const {
  const int i = CB_VERSIONEP->ItemIndex();
  // With an index the item wins over the text: with index 1 and "8.6x" typed, this gives "8.6"
  // while Version gives "8.6x".
  return i >= 0 ? CB_VERSIONEP->Item(i) : CB_VERSIONEP->Text();
}

std::string PaginaEnergyPlus::Version() const {
  const int i = CB_VERSIONEP->ItemIndex();
  return i >= 0 && CB_VERSIONEP->Text() == CB_VERSIONEP->Item(i) ? CB_VERSIONEP->Item(i)
                                                                 : CB_VERSIONEP->Text();
}

std::string PaginaEnergyPlus::TipoSistema() const {
  std::string tipo;
  for (const QRadioButton* opcion : RG_TIPOSISTEMA->findChildren<QRadioButton*>())
    if (opcion->isChecked()) tipo = AAnsi(opcion->text());
  return tipo;
}

bool PaginaEnergyPlus::SinVariables() const { return M_OUT1->count() == 0 && M_OUT2->count() == 0; }

std::vector<std::string> PaginaEnergyPlus::VariablesElegidas() const {
  std::vector<std::string> variables;
  for (int i = 0; i < M_OUT2->count(); ++i) variables.push_back(AAnsi(M_OUT2->item(i)->text()));
  return variables;
}

void PaginaEnergyPlus::MuestraSalidas(const std::string& version, const std::vector<std::string>& variables) {
  int indice = -1;
  for (int i = 0; i < CB_VERSIONEP->count(); ++i)
    if (CB_VERSIONEP->Item(i) == version) indice = i;
  CB_VERSIONEP->SetItemIndex(indice);
  // With no item chosen, LlenaListasVariables below loads nothing for a version that was typed in.
  if (indice < 0) CB_VERSIONEP->SetText(version);
  // What the version offers, then the project's own choice in place of its preselection.
  LlenaListasVariables();
  M_OUT2->clear();
  for (const std::string& v : variables) M_OUT2->addItem(AUnicode(v));
}

void PaginaEnergyPlus::AlCambiarSalidas(const std::function<void()>& hecho) {
  // After the page's own handlers, which were connected first.
  QObject::connect(B_ADDOUT, &QPushButton::clicked, this, [hecho] { hecho(); });
  QObject::connect(B_DELOUT, &QPushButton::clicked, this, [hecho] { hecho(); });
  QObject::connect(M_OUT1, &QListWidget::itemDoubleClicked, this, [hecho] { hecho(); });
  // OnChange holds a single function, so the page's own handler is wrapped rather than replaced;
  // each further call wraps it once more.
  const std::function<void()> propio = CB_VERSIONEP->OnChange;
  CB_VERSIONEP->OnChange = [propio, hecho] {
    if (propio) propio();
    hecho();
  };
}

// The page is laid out whenever the page control gives it its size.
void PaginaEnergyPlus::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Coloca();
}

void PaginaEnergyPlus::Coloca() {
  // Nothing is placed until AlineaCon has given both sources.
  if (!arbol_editor_ || !rejilla_editor_) return;
  const int W = width();
  T_EPSIST->setGeometry(arbol_editor_());
  const QRect rejilla = rejilla_editor_();
  // The panel sits beside the tree while the tree is shown, and otherwise at the page's left edge.
  if (Visible(T_EPSIST)) P_EPSIST->move(Derecha(T_EPSIST) + 10, T_EPSIST->y());
  else P_EPSIST->move(10, 0);
  P_EPSIST->resize(W - 10 - P_EPSIST->x(), P_EPSIST->height());
  // The grid takes the editor grid's x and width, and runs from the bottom of the panel down to
  // the bottom of the tree.
  SG_EPSIST->setGeometry(rejilla.x(), Abajo(P_EPSIST), rejilla.width(), Abajo(T_EPSIST) - Abajo(P_EPSIST));
  const int arriba = Abajo(P_EPSIST) + 10;
  // The output panel starts 10 px below the settings panel; its height is clamped at 0 when the
  // tree ends above it.
  P_EPOUT->setGeometry(P_EPSIST->x(), arriba, P_EPSIST->width(), std::max(0, Abajo(T_EPSIST) - arriba));
  const int lista_arriba = Abajo(Label8) + 5;
  // Each list takes half the width minus half a button and 5 px: 600 px and a 90 px button give
  // 250 px for each list.
  const int ancho = P_EPOUT->width() / 2 - B_ADDOUT->width() / 2 - 5;
  M_OUT1->setGeometry(0, lista_arriba, std::max(0, ancho), std::max(0, P_EPOUT->height() - 5 - lista_arriba));
  B_ADDOUT->move(Derecha(M_OUT1), M_OUT1->y());
  B_DELOUT->move(B_ADDOUT->x(), Abajo(B_ADDOUT) + 10);
  M_OUT2->setGeometry(Derecha(B_ADDOUT), M_OUT1->y(), M_OUT1->width(), M_OUT1->height());
  Label9->move(M_OUT2->x(), Label8->y());
}

void PaginaEnergyPlus::LlenaListasVariables() {
  M_OUT1->clear();
  M_OUT2->clear();
  ActualizaBotonesVariables();
  // Folder names for the three items, in the same order: item 0, "7.1", reads "7_1".
  const char* versiones[] = {"7_1", "8_6", "9_0"};
  const int i = CB_VERSIONEP->ItemIndex();
  // A version typed into the box loads nothing.
  if (i < 0 || i > 2 || CB_VERSIONEP->Text() != CB_VERSIONEP->Item(i)) return;
  // Both systems fill the same two lists; a text already in a list is not added twice.
  LeeVariablesEnergyPlus("BASICO", versiones[i]);
  LeeVariablesEnergyPlus("IDEAL_ZONES", versiones[i]);
}

void PaginaEnergyPlus::LeeVariablesEnergyPlus(const std::string& sistema, const std::string& version) {
  XMLResults leido;
  // The file is parsed again on every call.
  const XMLNode raiz =
      XMLNode::parseFile(RutaEnPrograma(dir_programa, "database/Variables_EnergyPlus.xml").c_str(),
                         "VARIABLES_ENERGYPLUS", &leido);
  // A file that is missing or cannot be parsed leaves both lists empty.
  if (raiz.isEmpty()) return;
  // Texts are converted from UTF-8 only when the parser reports that encoding.
  const bool utf8 = leido.encoding == char_encoding_UTF8;
  auto anade = [&](QListWidget* lista, const XMLNode& grupo) {
    for (int k = 0; k < grupo.childCount(); ++k) {
      const char* t = grupo.child(k).attributeNamed("TEXTO");
      const std::string texto = t ? (utf8 ? Utf8AAnsi(t) : std::string(t)) : std::string();
      // One the IDF cannot take as one object is left out, and said.
      if (const plataforma::Resultado revisada = RevisaVariableSalida(texto); !revisada) {
        plataforma::Avisa("Variables_EnergyPlus.xml: " + revisada.mensaje + Utf8AAnsi(": no se ofrece"));
        continue;
      }
      const QString q = AUnicode(texto);
      // The duplicate check is exact and case-sensitive.
      if (lista->findItems(q, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) lista->addItem(q);
    }
  };
  for (int s = 0; s < raiz.childCount(); ++s) {
    const XMLNode nodo_sistema = raiz.child(s);
    const char* a = nodo_sistema.attributeNamed("System");
    if (sistema != (a ? a : "")) continue;
    for (int v = 0; v < nodo_sistema.childCount(); ++v) {
      const XMLNode nodo_version = nodo_sistema.child(v);
      const char* b = nodo_version.attributeNamed("Version");
      if (version != (b ? b : "")) continue;
      // A version's first child holds the variables offered and its second child those
      // preselected.
      anade(M_OUT1, nodo_version.child(0));
      anade(M_OUT2, nodo_version.child(1));
    }
  }
  ActualizaBotonesVariables();
}

void PaginaEnergyPlus::B_ADDOUTClick() {
  const QListWidgetItem* elegida = M_OUT1->currentItem();
  if (!elegida) return;
  // A variable already chosen is not added again; M_OUT2 keeps the order in which variables were
  // added.
  if (!M_OUT2->findItems(elegida->text(), Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) return;
  M_OUT2->addItem(elegida->text());
  ActualizaBotonesVariables();
}

void PaginaEnergyPlus::B_DELOUTClick() {
  const int fila = M_OUT2->currentRow();
  // takeItem removes the item from the list and gives up ownership, so it is deleted here.
  if (fila >= 0) delete M_OUT2->takeItem(fila);
  ActualizaBotonesVariables();
}

void PaginaEnergyPlus::ActualizaBotonesVariables() {
  // Each button follows its own list's current item.
  B_ADDOUT->setEnabled(M_OUT1->currentItem() != nullptr);
  B_DELOUT->setEnabled(M_OUT2->currentItem() != nullptr);
}

plataforma::Resultado PaginaEnergyPlus::EscribeVariablesSalida(const std::string& ruta) {
  std::vector<std::string> variables;
  // In list order; the writer's result, success or reason, is returned unchanged.
  for (int i = 0; i < M_OUT2->count(); ++i) variables.push_back(AAnsi(M_OUT2->item(i)->text()));
  return escribir_variables_salida(ruta, variables);
}

void PaginaEnergyPlus::ConstruyeArbolSistemas(XML_PROYECTO* proy) {
  if (!proy) return;
  // The icon depends on the type only; the subtype is passed as empty.
  LlenaArbolDe(T_EPSIST, ArbolSistemas(*proy), proy,
               [](const std::string& tipo, const std::string&) { return IconoNodo(tipo, ""); });
}
