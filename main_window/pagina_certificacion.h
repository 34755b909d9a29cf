// The "Certificación" page: the reports the unified certification tool left beside the
// project file ("Comprobar resultados CTE HU", "Comprobar resultados Certificación HU")
// and the CO2 and non-renewable primary energy ratings of its results file, as a table
// and as arrows on the rating scale.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

class QLabel;
class QPushButton;
class XML_PROYECTO;

namespace plataforma::ui {
class Imagen;
class RejillaCadenas;
}  // namespace plataforma::ui

class PaginaCertificacion : public QWidget {
 public:
  // `carpeta_programa` holds the arrows' pictures; `proyecto` gives the open project
  // (null without one) whenever the page is rebuilt.
  PaginaCertificacion(const std::string& carpeta_programa, std::function<const XML_PROYECTO*()> proyecto);

  // The page rebuilt from the files the tool left beside the project file.
  void ActualizaResultados();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QLabel* L_INFO_RES_CERTI;
  QPushButton* B_RES_HULC;
  QPushButton* B_RES_HU_HE;
  QPushButton* B_RES_HU_CERTIFICACION;
  QLabel* L_AVISO_RES_CERTI;  // why the ratings shown are empty
  plataforma::ui::RejillaCadenas* SG_RES_CERTI;
  plataforma::ui::Imagen* I_ESCALA_CAL;
  QLabel* L_TITULO_RES_CAL;
  plataforma::ui::Imagen* I_RES_CAL;
  QLabel* L_TITULO_RES_CAL_EPNR;
  plataforma::ui::Imagen* I_RES_EPNR;

  void Conecta();
  void Coloca();
  void B_RES_HULCClick();
  void B_RES_HU_HEClick();
  void B_RES_HU_CERTIFICACIONClick();
  // A file of the tool's "Documentacion" folder (kind 0 the verification report, 1 the
  // certification report, else the ratings XML): its path, or "" when there is none.
  std::string BuscaFicheroResultados(const std::string& carpeta, int tipo) const;
  void MuestraCalificacion();
  // Opens a report of the kind (0 verification, 1 certification) with the desktop's
  // program for PDF files.
  void AbreInformeResultados(int tipo);
  // One arrow of the rating (none, and the reason in words, when there is no picture).
  void MuestraFlecha(plataforma::ui::Imagen* imagen, const std::string& calificacion);

  std::string dir_programa;
  std::function<const XML_PROYECTO*()> proyecto_;
};
