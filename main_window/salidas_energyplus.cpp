#include "salidas_energyplus.h"

#include <QListWidget>
#include <QPushButton>

#include "XML_PROYECTO.h"
#include "pagina_energyplus.h"
#include "ui/controles.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

const char* const CLAVE_VERSION = "EPLUS_VERSION";
const char* const PREFIJO_VARIABLE = "EPLUS_VARIABLE_";

// The version the page has chosen: the item, or the text typed in the box.
std::string VersionDePagina(const PaginaEnergyPlus& pagina) {
  const ListaDesplegable* caja = pagina.CB_VERSIONEP;
  const int i = caja->ItemIndex();
  return i >= 0 && caja->Text() == caja->Item(i) ? caja->Item(i) : caja->Text();
}

}  // namespace

bool SalidasEPlus(const XML_PROYECTO& proyecto, std::string& version, std::vector<std::string>& variables) {
  const XML_VBLE* v = proyecto.buscar_variable(CLAVE_VERSION, 0);
  if (!v) return false;
  version = v->valor_a_texto();
  variables.clear();
  for (size_t n = 0;; ++n) {
    const XML_VBLE* w = proyecto.buscar_variable(PREFIJO_VARIABLE + std::to_string(n), 0);
    if (!w) break;
    variables.push_back(w->valor_a_texto());
  }
  return true;
}

void GuardaSalidasEPlus(XML_PROYECTO& proyecto, const PaginaEnergyPlus& pagina) {
  std::vector<std::string> variables;
  for (int i = 0; i < pagina.M_OUT2->count(); ++i) variables.push_back(AAnsi(pagina.M_OUT2->item(i)->text()));
  const std::string version = VersionDePagina(pagina);
  std::string antes_version;
  std::vector<std::string> antes;
  if (SalidasEPlus(proyecto, antes_version, antes) && antes_version == version && antes == variables) return;
  // The ones held before go (a shorter list leaves none of its tail), the new ones follow.
  for (size_t i = proyecto.variables.size(); i > 0; --i) {
    const std::string& clave = proyecto.variables[i - 1]->name;
    if (clave == CLAVE_VERSION || clave.rfind(PREFIJO_VARIABLE, 0) == 0) proyecto.quitar_variable(i - 1);
  }
  proyecto.agregar_variable(new XML_VBLE(CLAVE_VERSION, version, VBLE_EDITABLE));
  for (size_t n = 0; n < variables.size(); ++n)
    proyecto.agregar_variable(
        new XML_VBLE(PREFIJO_VARIABLE + std::to_string(n), variables[n], VBLE_EDITABLE));
}

void MuestraSalidasEPlus(PaginaEnergyPlus& pagina, const XML_PROYECTO& proyecto) {
  std::string version;
  std::vector<std::string> variables;
  if (!SalidasEPlus(proyecto, version, variables)) {
    pagina.CB_VERSIONEP->SetItemIndex(VERSION_EPLUS_INICIAL);
    pagina.LlenaListasVariables();
    return;
  }
  int indice = -1;
  for (int i = 0; i < pagina.CB_VERSIONEP->count(); ++i)
    if (pagina.CB_VERSIONEP->Item(i) == version) indice = i;
  pagina.CB_VERSIONEP->SetItemIndex(indice);
  if (indice < 0) pagina.CB_VERSIONEP->SetText(version);
  // What the version offers, then the project's own choice in place of its preselection.
  pagina.LlenaListasVariables();
  pagina.M_OUT2->clear();
  for (const std::string& v : variables) pagina.M_OUT2->addItem(AUnicode(v));
}

void AlCambiarSalidasEPlus(PaginaEnergyPlus& pagina, const std::function<void()>& hecho) {
  // After the page's own handlers, which were connected first.
  QObject::connect(pagina.B_ADDOUT, &QPushButton::clicked, &pagina, [hecho] { hecho(); });
  QObject::connect(pagina.B_DELOUT, &QPushButton::clicked, &pagina, [hecho] { hecho(); });
  QObject::connect(pagina.M_OUT1, &QListWidget::itemDoubleClicked, &pagina, [hecho] { hecho(); });
  const std::function<void()> propio = pagina.CB_VERSIONEP->OnChange;
  pagina.CB_VERSIONEP->OnChange = [propio, hecho] {
    if (propio) propio();
    hecho();
  };
}
