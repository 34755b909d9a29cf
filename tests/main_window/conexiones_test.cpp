// Every control the user can reach does something: a command button or check box of
// the main window that is on show (its page aside: any page can be brought up) and
// enabled is connected to a handler, or is an option that a named action reads.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <filesystem>
#include <set>

#include "control.h"
#include "OBJ2XML.h"
#include "U_eplusresults.h"
#include "U_bd.h"
#include "XML_HORARIOS.h"
#include "carpeta_programa.h"

namespace {

// The receivers of a signal, which QObject keeps to itself.
struct Receptores : QObject {
  using QObject::receivers;
};

int NumeroConexiones(const QObject* objeto) {
  const auto receptores = &Receptores::receivers;
  int n = 0;
  for (const char* senal :
       {SIGNAL(clicked(bool)), SIGNAL(pressed()), SIGNAL(released()), SIGNAL(toggled(bool))})
    n += (objeto->*receptores)(senal);
  return n;
}

// On show once its page is: neither it nor a panel holding it is hidden.
bool EnVista(const QWidget* w, const QWidget* ventana) {
  for (; w && w != ventana; w = w->parentWidget()) {
    if (qobject_cast<const QStackedWidget*>(w->parentWidget())) return true;  // a page
    if (w->isHidden()) return false;
  }
  return true;
}

// Options that the action of another control reads when it runs.
const std::set<std::string> OPCIONES_LEIDAS = {
    "CB_UNIRESPACIOS",  // read by "CREA 3D"
    "CB_Filtro",        // read when a grid value is changed
};

// The names of the controls on show and enabled that nothing is connected to.
std::vector<std::string> SinConexion(const QWidget& ventana) {
  std::vector<std::string> sueltos;
  for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>()) {
    if (b->window() != &ventana || qobject_cast<QRadioButton*>(b)) continue;  // options of a group
    if (!EnVista(b, &ventana) || !b->isEnabled()) continue;
    const std::string nombre = b->objectName().toStdString();
    bool conectado = NumeroConexiones(b) > 0;
    if (auto* casilla = dynamic_cast<plataforma::ui::CasillaVerificacion*>(b))
      conectado |= static_cast<bool>(casilla->OnClick) || OPCIONES_LEIDAS.count(nombre) > 0;
    if (!conectado) sueltos.push_back(nombre.empty() ? b->text().toStdString() : nombre);
  }
  return sueltos;
}

class Conexiones : public CarpetaPrograma {};

TEST_F(Conexiones, EveryControlOnShowHasAHandler) {
  TF_VORLANT& f = Arranca();
  ASSERT_TRUE(f.estado.configuracion.MODO_EDITOR);  // the most controls on show
  EXPECT_EQ(SinConexion(f), std::vector<std::string>{});

  // A building loaded shows the project's own controls.
  const std::filesystem::path ruta = carpeta / "proyectos/Casa/Casa.xml";
  {
    XML_PROYECTO p;
    LlenaEdificio(p, nullptr, 2);
    std::filesystem::create_directories(ruta.parent_path());
    ASSERT_TRUE(OBJ2XML(ruta.string(), &p).escribir());
  }
  previstas.EligeFichero(ruta.string());
  f.SBAbrirClick();
  ASSERT_NE(f.estado.Proyecto(), nullptr);
  EXPECT_EQ(SinConexion(f), std::vector<std::string>{});

  // The EnergyPlus results window, with each of its charts on show.
  for (QWidget* grafica : {static_cast<QWidget*>(F_VORLANT->ResultadosEPlus()->Chart3D),
                           static_cast<QWidget*>(F_VORLANT->ResultadosEPlus()->Chart2D),
                           static_cast<QWidget*>(F_VORLANT->ResultadosEPlus()->ChartHorario)}) {
    grafica->show();
    EXPECT_EQ(SinConexion(*F_VORLANT->ResultadosEPlus()), std::vector<std::string>{});
  }

  // The check itself: a button shown without a handler is found.
  auto* suelto = new QPushButton("Suelto", Control<plataforma::ui::Panel>(f.TS_EPLUS, "P_EPOUT"));
  suelto->setObjectName("suelto");
  EXPECT_EQ(SinConexion(f), std::vector<std::string>{"suelto"});
  suelto->setEnabled(false);
  EXPECT_EQ(SinConexion(f), std::vector<std::string>{});
}

TEST_F(Conexiones, EveryControlOfTheCatalogueBrowserHasAHandler) {
  TF_VORLANT& f = Arranca();
  f.estado.configuracion.MODO_DESARROLLADOR = true;  // its extra button on show
  auto* dia = new XML_DIA_TIPO();
  dia->name = "D";
  dia->actualizar_hash();
  f.estado.basedatos.proyecto->agregar_objeto(dia, true);
  auto* distribucion = new XML_DISTRIBUCION();
  distribucion->name = "H";
  distribucion->dias.fill(dia);
  distribucion->actualizar_hash();
  f.estado.basedatos.proyecto->agregar_objeto(distribucion, true);
  XML_DISTRIBUCION* ranura = distribucion;
  XML_VBLE origen("h", &ranura, "DISTRIBUCION", VBLE_VISIBLE | VBLE_EDITABLE);
  F_VORLANT->VentanaBd()->mostrar_bd(&origen);
  EXPECT_EQ(SinConexion(*F_VORLANT->VentanaBd()), std::vector<std::string>{});
  F_VORLANT->VentanaBd()->seleccion = {dia};
  F_VORLANT->VentanaBd()->mostrar_elemento();
  EXPECT_EQ(SinConexion(*F_VORLANT->VentanaBd()), std::vector<std::string>{});
}

}  // namespace
