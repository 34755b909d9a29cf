/*
 * Shows a schedule's year as one of two charts, a surface or an hourly line chart, chosen by two
 * radio buttons in a button group. Button id 0 shows C_2D and id 1 shows C_3D. The switch and the
 * copy button both read the checked id, so the chart copied is the one on show. Both charts share
 * one rectangle below the button group, which is set again on every resize.
 */
#include "U_graf.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "chart/graficos.h"

using plataforma::chart::EjeFijo;

TU_GRAFICA::TU_GRAFICA(QWidget* Owner) : FormularioSecundario(Owner, "U_GRAFICA", "Gráfica") {
  resize(900, 600);
  RG_TIPOGRAFICO = new QGroupBox(QString::fromUtf8("Tipo gráfico"), this);
  RG_TIPOGRAFICO->setObjectName("RG_TIPOGRAFICO");
  tipos_grafico = new QButtonGroup(this);
  int i = 0;
  for (const char* texto : {"2D", "3D"}) {
    auto* r = new QRadioButton(texto, RG_TIPOGRAFICO);
    r->setObjectName(QString("RG_TIPOGRAFICO_%1").arg(i));
    r->adjustSize();
    r->move(10 + i * 80, 22);
    tipos_grafico->addButton(r, i++);
  }
  RG_TIPOGRAFICO->setGeometry(5, 5, 180, 50);

  BitBtn6 = new QPushButton(QStringLiteral("Copiar"), this);
  BitBtn6->setObjectName("BitBtn6");
  BitBtn6->setToolTip(QStringLiteral("Pone el contenido del gráfico en el portapapeles"));
  BitBtn6->adjustSize();
  BitBtn6->move(RG_TIPOGRAFICO->x() + RG_TIPOGRAFICO->width() + 10, RG_TIPOGRAFICO->y() + 15);

  C_3D = new plataforma::chart::GraficoSuperficie(this);
  C_3D->setObjectName("C_3D");
  C_3D->SetLetraTitulo(19, true);
  // One cell per hour of the year: days 1 to 365 by hours 0 to 23.
  C_3D->SetEjes(EjeFijo{"dia", 1, 365, 1}, EjeFijo{"hora", 0, 23, 1});
  // Turned and raised a little, as the year reads best.
  C_3D->SetCamara(-20, 30, 75);

  C_2D = new plataforma::chart::GraficoLineas(this);
  C_2D->setObjectName("C_2D");
  C_2D->SetLeyenda(false);
  C_2D->SetTituloEjeInferior("hora");
  // setChecked on the 3D button below emits no idClicked, so RG_TIPOGRAFICOClick does not run at
  // start; hiding C_2D here keeps the two in step.
  C_2D->hide();

  tipos_grafico->button(1)->setChecked(true);
  Conecta();
  FormResize();
}

void TU_GRAFICA::Conecta() {
  connect(tipos_grafico, &QButtonGroup::idClicked, this, [this](int) { RG_TIPOGRAFICOClick(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
}

int TU_GRAFICA::IndiceTipo() const { return tipos_grafico->checkedId(); }

void TU_GRAFICA::RG_TIPOGRAFICOClick() {
  C_2D->setVisible(IndiceTipo() == 0);
  C_3D->setVisible(IndiceTipo() != 0);
}

void TU_GRAFICA::BitBtn6Click() {
  if (IndiceTipo() != 0) C_3D->CopiaPortapapeles();
  else C_2D->CopiaPortapapeles();
}

void TU_GRAFICA::FormResize() {
  const int arriba = RG_TIPOGRAFICO->y() + RG_TIPOGRAFICO->height() + 5;
  // The width loses 20 pixels and the height 40; arriba is 5 + 50 + 5 = 60, so a window 60 high
  // gives -40, which max turns into 0.
  C_3D->setGeometry(0, arriba, std::max(0, width() - 20), std::max(0, height() - 40 - arriba));
  C_2D->setGeometry(C_3D->geometry());
}

void TU_GRAFICA::resizeEvent(QResizeEvent* e) {
  FormularioSecundario::resizeEvent(e);
  FormResize();
}

void TU_GRAFICA::keyPressEvent(QKeyEvent* e) {
  // Escape closes the window.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  FormularioSecundario::keyPressEvent(e);
}
