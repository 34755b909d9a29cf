// The "Archivos DXF" page: the name of the new project, the storey plans with their
// floor levels, the heights and switches of the run, and "CREA 3D", which checks them,
// writes Trazor's command file, runs Trazor in the program's "recursos" folder and hands
// the building it wrote to the window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "ui/dialogos.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plataforma {
class CerrojoCarpeta;
struct ResultadoProceso;
}  // namespace plataforma

namespace plataforma::ui {
class CasillaVerificacion;
class Panel;
class RejillaCadenas;
}  // namespace plataforma::ui

// What the page needs of the window for "CREA 3D".
class AnfitrionArchivos {
 public:
  // The project the run makes: a changed project offered for saving, then the new one
  // created from the name box. Its file, or "" when the command stops.
  virtual std::string ProyectoParaTrazor() = 0;
  // What Trazor said in the run, kept to be read again.
  virtual void MensajesTrazor(const std::string& salida) = 0;
  // The building Trazor wrote replaces the project. False, told to the user, when it
  // could not be loaded or holds no storey: the page then shows Trazor's output.
  virtual bool EdificioGenerado(const std::string& salida, bool espacios_unidos) = 0;
  // The run made no building (it could not start, stopped or wrote no project): the
  // project made for it goes, and the page stays.
  virtual void EdificioNoGenerado() = 0;

 protected:
  ~AnfitrionArchivos() = default;
};

// The page's controls, plan list and Trazor's paths are its own: the window hands it the
// project's name and what the libraries report, and "CREA 3D" asks the window
// (AnfitrionArchivos) for the project and hands it the building. Each control has an
// object name of its own, by which tests find it.
class PaginaArchivos : public QWidget {
 public:
  // `carpeta_programa` holds Trazor and its command file in "recursos".
  PaginaArchivos(const std::string& carpeta_programa, AnfitrionArchivos& anfitrion);

  // A line of what the libraries report, added to the output panel and shown.
  void MuestraAviso(std::string_view linea);
  // The name of the project to make, as typed (Windows-1252), and the box set to one.
  std::string NombreProyecto() const;
  void PonNombreProyecto(const std::string& nombre);
  // "Proyecto nuevo": the name proposed, no plan (those of the last run would be taken
  // for storeys of the new building) and the output panel out of sight.
  void Reinicia(const std::string& nombre);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // One plan of the plan list: a DXF file and its storey's floor level (m).
  struct PLANTACOTA {
    std::string fichero;
    double cota = 0;
  };

  void Conecta();
  void ColocaPaginaArchivos();
  // The plan grid from `plantas`: a heading row, one row per plan, one empty row.
  void LlenaTablaPlantas();
  // The command file for Trazor: the plans, the heights, the output paths (the building's
  // drawing and project file) and switches.
  std::string TextoOrdenesTrazor(const std::string& dxf_salida, const std::string& xml_salida) const;
  // A double click on the grid: on the file column, plans chosen in the file dialog are
  // appended; on a plan's level, the level edit opens over its cell.
  void SG_DXFFILESDblClick();
  // Leaving the level edit takes the level typed, or refuses one that is no number.
  void E_SG_DXFFILESExit();
  // Escape in the level edit: it closes and the level stays. False when not editing.
  bool CancelaCotaPlanta(QObject* editor);
  void B_DELDXFFILEClick();
  void B_CREA3DClick();
  // Asked when Trazor stopped short of a project another program changed since it was
  // made for the run: true when the user lets the run replace it (then recorded so).
  bool SustituyeProyectoCambiado(const std::string& proyecto);
  // Its steps. The checks that come before the project is made, each refusal told: the
  // plans (some, in rising levels, paths Trazor reads whole, files that can be read), the
  // heights (told in one list) and Trazor itself.
  bool AdmiteCrea3D();
  // The project made for the run (the window's), the program folder taken for this run
  // (`cerrojo`, held until it ends) and Trazor's command file written; false, told,
  // when the command stops. `xml_salida` is the project file Trazor is to write.
  bool PreparaOrdenesTrazor(plataforma::CerrojoCarpeta& cerrojo, std::string& xml_salida);
  // Trazor run and waited for, its last line in `progreso`; what it said shown in the
  // output panel (hidden) and handed to the window.
  plataforma::ResultadoProceso EjecutaTrazor(plataforma::ui::Progreso& progreso);
  // A run that made no building told, with Trazor's last lines, and the output panel
  // shown; else the building handed to the window.
  void CuentaResultadoTrazor(const plataforma::ResultadoProceso& r, const std::string& xml_salida);
  void CB_UNIRESPACIOSClick();

  AnfitrionArchivos& anfitrion_;
  std::string dir_programa;
  std::string ruta_procesador;  // Trazor, in the program's "recursos"
  std::string ruta_ordenes;     // its command file, beside it
  std::vector<PLANTACOTA> plantas;
  int fila_cota_editada = -1;  // the grid row whose level E_SG_DXFFILES edits
  plataforma::ui::DialogoFichero OpenDialog1;

  QLabel* L_PROY_NAME;
  QLineEdit* E_PROY_NAME;
  QLabel* L_DXFFILES;
  plataforma::ui::RejillaCadenas* SG_DXFFILES;
  QLineEdit* E_SG_DXFFILES;
  plataforma::ui::Panel* P_OPCIONESGENERA;
  QPushButton* B_DELDXFFILE;
  QPushButton* B_CREA3D;
  QLabel* L_ALTURAPLANTA;
  QLineEdit* E_ALTURAPLANTA;
  QLabel* L_ALTURAVENTANA;
  QLineEdit* E_ALTURAVENTANA;
  QLabel* L_ALTURAALFEIZAR;
  QLineEdit* E_ALTURAALFEIZAR;
  plataforma::ui::CasillaVerificacion* CB_UNIRESPACIOS;
  QPlainTextEdit* M_INFOTRAZOR;
};
