// The "Sistemas EnergyPlus" page: the EnergyPlus version and system type the export
// takes, the output variables offered and chosen, and the systems tree with its grid
// (built, and placed where the editor page has its tree and grid).
#pragma once

#include <functional>
#include <string>

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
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
  // The output-variable file from M_OUT2; false when it cannot be written.
  bool EscribeVariablesSalida(const std::string& ruta);
  // The systems with their equipment and each equipment's space, then the equipment
  // of no system, into T_EPSIST.
  void ConstruyeArbolSistemas(XML_PROYECTO* proy);
  // The systems tree and grid take the places of these (the editor page's tree and grid).
  void AlineaCon(const QWidget* arbol, const QWidget* rejilla);
  // A node of the systems tree was clicked.
  std::function<void()> AlElegirSistema;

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

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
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
  const QWidget* arbol_editor_ = nullptr;
  const QWidget* rejilla_editor_ = nullptr;
};
