// Chart zoom window: a year schedule as a 3D surface (hour by day) or as the line of
// its 8760 hourly values, and the visible chart copied to the clipboard.
#pragma once

#include "formulario_secundario.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QKeyEvent;
class QResizeEvent;

namespace plataforma::chart {
class GraficoLineas;
class GraficoSuperficie;
}  // namespace plataforma::chart

class TU_GRAFICA : public FormularioSecundario {
 public:
  explicit TU_GRAFICA(QWidget* Owner);

  QGroupBox* RG_TIPOGRAFICO;  // "2D" (0), "3D" (1)
  QButtonGroup* tipos_grafico;
  QPushButton* BitBtn6;
  plataforma::chart::GraficoSuperficie* C_3D;
  plataforma::chart::GraficoLineas* C_2D;

  // The chosen item of RG_TIPOGRAFICO; setting it runs its OnClick as a click does.
  int IndiceTipo() const;

  void RG_TIPOGRAFICOClick();
  void BitBtn6Click();
  void FormResize();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Conecta();
};
