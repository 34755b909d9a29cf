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

namespace plataforma::ui {
class CasillaVerificacion;
class Panel;
class RejillaCadenas;
}  // namespace plataforma::ui

// One plan of the plan list: a DXF file and its storey's floor level (m).
struct PLANTACOTA {
  std::string fichero;
  double cota = 0;
};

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

 protected:
  ~AnfitrionArchivos() = default;
};

class PaginaArchivos : public QWidget {
 public:
  // `carpeta_programa` holds Trazor and its command file in "recursos".
  PaginaArchivos(const std::string& carpeta_programa, AnfitrionArchivos& anfitrion);

  // The plan grid from `plantas`: a heading row, one row per plan, one empty row.
  void LlenaTablaPlantas();
  // A line of what the libraries report, added to the output panel and shown.
  void MuestraAviso(std::string_view linea);
  // The command file for Trazor: the plans, the heights, the output paths and switches.
  std::string TextoOrdenesTrazor() const;
  // The name of the project to make, as typed (Windows-1252), and the box set to one.
  std::string NombreProyecto() const;
  void PonNombreProyecto(const std::string& nombre);
  // "Proyecto nuevo": the name proposed, no plan (those of the last run would be taken
  // for storeys of the new building) and the output panel out of sight.
  void Reinicia(const std::string& nombre);

  void SG_DXFFILESDblClick();
  void E_SG_DXFFILESExit();
  void B_CREA3DClick();

  QLineEdit* E_PROY_NAME;
  plataforma::ui::RejillaCadenas* SG_DXFFILES;
  QLineEdit* E_SG_DXFFILES;
  plataforma::ui::Panel* P_OPCIONESGENERA;
  QPushButton* B_DELDXFFILE;
  QPushButton* B_CREA3D;
  QLineEdit* E_ALTURAPLANTA;
  QLineEdit* E_ALTURAVENTANA;
  QLineEdit* E_ALTURAALFEIZAR;
  plataforma::ui::CasillaVerificacion* CB_UNIRESPACIOS;
  QPlainTextEdit* M_INFOTRAZOR;

  std::vector<PLANTACOTA> plantas;
  std::string ruta_procesador;
  std::string ruta_ordenes;
  std::string dxf_salida;
  std::string xml_salida;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Conecta();
  void ColocaPaginaArchivos();
  // Escape in the level edit: it closes and the level stays. False when not editing.
  bool CancelaCotaPlanta(QObject* editor);
  void B_DELDXFFILEClick();
  void CB_UNIRESPACIOSClick();

  AnfitrionArchivos& anfitrion_;
  std::string dir_programa;
  plataforma::ui::DialogoFichero OpenDialog1;
  QLabel* Label7;
  QLabel* Label5;
  QLabel* L_ALTURAPLANTA;
  QLabel* L_ALTURAVENTANA;
  QLabel* L_ALTURAALFEIZAR;
  int fila_cota_editada = -1;  // the grid row whose level E_SG_DXFFILES edits
};
