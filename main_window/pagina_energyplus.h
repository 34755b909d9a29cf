// The "Sistemas EnergyPlus" page: the EnergyPlus version and system type the export
// takes, the output variables offered and chosen, and the systems tree with its grid
// (built, and placed where the editor page has its tree and grid).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QRect>

#include <QWidget>

#include "os/resultado.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class XML_BASE;
class XML_PROYECTO;

namespace plataforma::ui {
class ArbolElementos;
class ListaDesplegable;
class Panel;
class RejillaCadenas;
}  // namespace plataforma::ui

class PaginaEnergyPlus : public QWidget {
 public:
  // `carpeta_programa` holds "database/Variables_EnergyPlus.xml".
  explicit PaginaEnergyPlus(const std::string& carpeta_programa);

  // The output variables of the chosen version: those offered and those preselected.
  void LlenaListasVariables();
  // The output-variable file from M_OUT2; a failure (a variable the IDF cannot take, a
  // file that cannot be written) says why.
  plataforma::Resultado EscribeVariablesSalida(const std::string& ruta);
  // The systems with their equipment and each equipment's space, then the equipment
  // of no system, into T_EPSIST.
  void ConstruyeArbolSistemas(XML_PROYECTO* proy);
  // The systems tree and grid take the places these give whenever the page is laid out
  // (the editor page's tree and grid).
  void AlineaCon(std::function<QRect()> arbol, std::function<QRect()> rejilla);
  // A node of the systems tree was clicked.
  std::function<void()> AlElegirSistema;
  // What the chosen node of the systems tree selects: its element, or a heading's
  // elements of `proyecto` (PaginaEditor::SeleccionaEncabezado), into `seleccion`.
  void SeleccionDelArbol(XML_PROYECTO* proyecto, std::vector<XML_BASE*>& seleccion) const;
  // The grid the property grids' unit fills with the systems' selection.
  plataforma::ui::RejillaCadenas* Rejilla() const { return SG_EPSIST; }

  // ---- The output the export asks EnergyPlus for ----
  // The version box set to an item; setting it runs nothing.
  void PonVersion(int indice);
  // The version the export writes for: the chosen item, or without one the text typed.
  std::string VersionExportada() const;
  // The version the project keeps: the chosen item while the box shows it, otherwise
  // the text typed.
  std::string Version() const;
  // The system type chosen ("" when none is).
  std::string TipoSistema() const;
  // Whether neither list of output variables holds one.
  bool SinVariables() const;
  // The output variables chosen, in order.
  std::vector<std::string> VariablesElegidas() const;
  // The version's variables offered, and `variables` chosen in place of its
  // preselection; a version no item names is typed into the box.
  void MuestraSalidas(const std::string& version, const std::vector<std::string>& variables);
  // `hecho` runs after each change the user makes: the version chosen, a variable added
  // or removed (after the page's own handlers).
  void AlCambiarSalidas(const std::function<void()>& hecho);
  // The systems tree forgets what it was filled from (OlvidaContenido, modelos_vistas.h).
  void OlvidaContenidoArbol();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  plataforma::ui::ArbolElementos* T_EPSIST;
  plataforma::ui::Panel* P_EPSIST;
  plataforma::ui::ListaDesplegable* CB_VERSIONEP;
  QGroupBox* RG_TIPOSISTEMA;
  plataforma::ui::RejillaCadenas* SG_EPSIST;
  plataforma::ui::Panel* P_EPOUT;
  QListWidget* M_OUT1;
  QListWidget* M_OUT2;
  QPushButton* B_ADDOUT;
  QPushButton* B_DELOUT;

  void Conecta();
  void Coloca();
  void LeeVariablesEnergyPlus(const std::string& sistema, const std::string& version);
  void B_ADDOUTClick();
  void B_DELOUTClick();
  // "Añadir" and "Eliminar" act only with an item chosen in their list.
  void ActualizaBotonesVariables();

  QLabel* Label11;
  QLabel* Label8;
  QLabel* Label9;
  std::string dir_programa;
  std::function<QRect()> arbol_editor_;
  std::function<QRect()> rejilla_editor_;
};
