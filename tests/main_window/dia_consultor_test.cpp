// A consultant's day in Vorlant, driven without a display through the controls by their
// names: a building made with "CREA 3D" from the example plans, its spaces' schedules and
// locality edited in the grid, saved, opened again in a new window state, and exported to
// the unified tool and to every EnergyPlus version; each edit is looked for in each
// output. The same plans' project opened as Trazor wrote it gives the same windows.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <map>
#include <set>

#include "OBJ2CTEHEXML.h"
#include "XML_DATOSHU.h"
#include "XML_HORARIOS.h"
#include "ancho_marco.h"
#include "carpeta_programa.h"
#include "control.h"
#include "gestos.h"
#include "idf.h"
#include "modelos_vistas.h"
#include "pagina_editor.h"
#include "pagina_energyplus.h"
#include "rejillas_propiedades.h"
#include "ui/controles.h"
#include "ui/texto.h"
#include "usa_planos.h"

namespace fs = std::filesystem;
using plataforma::ui::ArbolElementos;
using plataforma::ui::ListaDesplegable;
using plataforma::ui::RejillaCadenas;

namespace {

// The day's plans and the program's data, with Trazor behind a script that keeps a copy of
// the project file it writes (../trazor.xml), before "CREA 3D" moves the windows and
// writes it again.
const char* const TRAZOR_GUARDA_COPIA =
    "#!/bin/sh\n"
    "\"$(dirname \"$0\")/Trazor.real\" \"$@\"\n"
    "r=$?\n"
    "destino=$(sed -n 's/^ESCRIBE_VORLANT,//p' CAD_TREL.txt)\n"
    "[ -f \"$destino\" ] && cp \"$destino\" ../trazor.xml\n"
    "exit $r\n";

// The outside IDF checker on a file: "" when it accepts it or is missing, else what it said.
std::string Comprobador(const std::string& version, const std::string& ruta) {
  const std::string comprobador = std::string(SOURCE_DIR) + "/../shared/tools/idfcheck.py";
  if (!fs::exists("/usr/bin/python3") || !fs::exists(comprobador)) return "";
  const std::string orden =
      "/usr/bin/python3 '" + comprobador + "' --version " + version + " '" + ruta + "' 2>&1";
  FILE* f = popen(orden.c_str(), "r");
  if (!f) return "no se pudo ejecutar " + orden;
  std::string salida;
  char b[4096];
  for (size_t n; (n = fread(b, 1, sizeof b, f)) > 0;) salida.append(b, n);
  return pclose(f) == 0 && salida.find("error:") == std::string::npos ? "" : salida;
}

class DiaConsultor : public CarpetaPrograma {
 protected:
  void SetUp() override {
    CarpetaPrograma::SetUp();
    const fs::path datos = fs::path(SOURCE_DIR) / "data";
    fs::copy(datos / "database", carpeta / "database",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(datos / "recursos", carpeta / "recursos",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path trazor = fs::path(PROGRAM_DIR) / "recursos/Trazor";
    hay_trazor = fs::exists(trazor);
    if (!hay_trazor) return;
    fs::copy_file(trazor, carpeta / "recursos/Trazor.real", fs::copy_options::overwrite_existing);
    Escribe(carpeta / "recursos/Trazor", TRAZOR_GUARDA_COPIA);
    fs::permissions(carpeta / "recursos/Trazor", fs::perms::owner_all);
  }

  TF_VORLANT& ArrancaAbierto() {
    TF_VORLANT& f = Arranca();
    f.AbreConProgramaAsociado = [](const std::string&) { return plataforma::Resultado::Bien(); };
    f.resize(1200, 800);
    return f;
  }

  // The grid of the Editor page, and the cell of a variable (by its label) of the grid's
  // only element.
  static RejillaCadenas* G(TF_VORLANT& f) { return Control<RejillaCadenas>(f.TS_EDITOR, "SG_EDITOR"); }
  static int Fila(TF_VORLANT& f, const std::string& etiqueta) {
    for (int fila = 0; fila < G(f)->RowCount(); ++fila)
      if (G(f)->Cell(0, fila) == etiqueta) return fila;
    ADD_FAILURE() << "no row " << AnsiAUtf8(etiqueta.c_str());
    return -1;
  }
  // A click on the element's node of the tree (the tree shows every kind of element).
  static void Pulsa(TF_VORLANT& f, const XML_BASE* e) {
    auto* arbol = Control<ArbolElementos>(f.TS_EDITOR, "T_EDITOR");
    for (QTreeWidgetItem* n : arbol->Nodes())
      if (ElementoNodo(arbol, n, f.estado.Proyecto()) == e) {
        ASSERT_TRUE(gestos::PulsaNodo(arbol, n)) << e->name;
        return;
      }
    ADD_FAILURE() << "no node for " << e->name;
  }
  // A double click on the cell: the pick list that opened, with its entries.
  static std::vector<std::string> AbreLista(TF_VORLANT& f, const std::string& etiqueta) {
    EXPECT_TRUE(G(f)->SetCurrentCell(1, Fila(f, etiqueta)));
    f.rejillas->SG_EDITORDblClick(G(f));
    std::vector<std::string> e;
    if (f.rejillas->CB_VBLES->isHidden()) return e;
    for (int i = 0; i < f.rejillas->CB_VBLES->count(); ++i) e.push_back(f.rejillas->CB_VBLES->Item(i));
    return e;
  }
  static void Elige(TF_VORLANT& f, const std::string& entrada) {
    const int i = f.rejillas->CB_VBLES->findText(plataforma::ui::AUnicode(entrada));
    ASSERT_GE(i, 0) << AnsiAUtf8(entrada.c_str());
    gestos::Elige(f.rejillas->CB_VBLES, i);
    f.rejillas->CB_VBLESChange();
  }
  static void EligeEn(TF_VORLANT& f, const std::string& etiqueta, const std::string& entrada) {
    ASSERT_FALSE(AbreLista(f, etiqueta).empty()) << AnsiAUtf8(etiqueta.c_str());
    Elige(f, entrada);
  }

  // The composed IDF of a version, exported with the page's button.
  std::string ExportaIdf(TF_VORLANT& f, const std::string& version) {
    auto* versiones = Control<ListaDesplegable>(f.TS_EPLUS, "CB_VERSIONEP");
    const int i = versiones->findText(QString::fromStdString(version));
    EXPECT_GE(i, 0) << version;
    gestos::Elige(versiones, i);
    f.SB_EP->click();
    const fs::path ruta = SinExtension(f.estado.Proyecto()->name) + "_EPLUS" + version + ".idf";
    EXPECT_TRUE(fs::exists(ruta)) << ::testing::PrintToString(Textos());
    // EnergyPlus's dictionary of the version takes it, windows on their walls included.
    EXPECT_EQ(Comprobador(version, ruta.string()), "") << ruta;
    return Lee(ruta);
  }

  bool hay_trazor = false;
};

// Field n of an IDF object (0: its class), comments and blanks aside.
std::string Campo(const std::string& objeto, int n) {
  std::vector<std::string> campos(1);
  bool comentario = false;
  for (const char c : objeto) {
    if (c == '\n') comentario = false;
    else if (comentario) continue;
    else if (c == '!') comentario = true;
    else if (c == ',' || c == ';') campos.emplace_back();
    else if (c != ' ') campos.back() += c;
  }
  return n < static_cast<int>(campos.size()) ? campos[static_cast<size_t>(n)] : std::string();
}

// The objects of one kind of an IDF, by their first field (the name).
std::map<std::string, std::string> Objetos(const std::string& idf, const std::string& clase) {
  std::map<std::string, std::string> objetos;
  for (size_t i = idf.find(clase + ",\n"); i != std::string::npos; i = idf.find(clase + ",\n", i + 1)) {
    const size_t fin = idf.find(';', i);
    const std::string texto = idf.substr(i, fin + 1 - i);
    objetos[Campo(texto, 1)] = texto;
  }
  return objetos;
}

}  // namespace

TEST_F(DiaConsultor, CadaCambioLlegaACadaSalida) {
  if (!hay_trazor) GTEST_SKIP() << "Trazor is not built";
  const std::string ejemplos = std::string(SOURCE_DIR) + "/data/examples/";

  // ---- "CREA 3D" on the two example plans -------------------------------------------
  TF_VORLANT* f = &ArrancaAbierto();
  usa_planos::AnadePlanos(f->TS_VORLANT, previstas,
                          {ejemplos + "planta_baja.dxf", ejemplos + "planta_primera.dxf"});
  usa_planos::Crea3D(f->TS_VORLANT, "Dia");
  ASSERT_NE(f->estado.Proyecto(), nullptr) << ::testing::PrintToString(Textos());
  const std::string ruta = f->estado.Proyecto()->name;
  ASSERT_TRUE(fs::exists(carpeta / "trazor.xml"));
  gestos::Elige(Control<ListaDesplegable>(f->TS_EDITOR, "CB_TIPOARBOL"), 2);  // every kind of value
  const std::string ventanas_crea3d = [&] {
    std::string t;
    for (const auto& [nombre, objeto] : Objetos(ExportaIdf(*f, "9.0"), "FenestrationSurface:Detailed"))
      t += objeto + "\n";
    return t;
  }();
  ASSERT_FALSE(ventanas_crea3d.empty());

  // ---- The edits ---------------------------------------------------------------------
  std::vector<XML_BASE*> locales;
  f->estado.Proyecto()->objetos_de_tipo("LOCAL", locales);
  ASSERT_GE(locales.size(), 2u);
  auto* salon = dynamic_cast<XML_LOCAL*>(locales[0]);
  const std::string nombre_salon = salon->name;
  Pulsa(*f, salon);
  ASSERT_EQ(f->seleccion, std::vector<XML_BASE*>{salon});

  // A list offers what its slot can hold: fractions for loads, set points for thermostats.
  const std::vector<std::string> ocupacion = AbreLista(*f, A("Distribución ocupantes"));
  EXPECT_EQ(std::set<std::string>(ocupacion.begin(), ocupacion.end()),
            (std::set<std::string>{"--Ninguno--", "distriOcupantes", "distriLucesEquipos"}));
  Elige(*f, "distriOcupantes");
  const std::vector<std::string> calefaccion = AbreLista(*f, A("Distribución Termostato Cal [ºC]"));
  EXPECT_EQ(std::set<std::string>(calefaccion.begin(), calefaccion.end()),
            (std::set<std::string>{"--Ninguno--", "distriTermoCal", "distriTermoRef"}));
  // "--Ninguno--" on a schedule is refused by name.
  previstas.mensajes.clear();
  Elige(*f, "--Ninguno--");
  ASSERT_EQ(Textos().size(), 1u);
  EXPECT_NE(Textos()[0].find(A("necesita un horario en \"Distribución Termostato Cal [ºC]\"")),
            std::string::npos)
      << Textos()[0];
  EXPECT_NE(salon->distri_termocal, nullptr);

  // The program's own schedules in other slots than their own; contradictory set points
  // (heating at 25, cooling at 20) are told, and kept as the user chose them.
  EligeEn(*f, A("Distribución iluminación"), "distriOcupantes");
  EligeEn(*f, A("Distribución equipos"), "distriOcupantes");
  EligeEn(*f, A("Distribución Termostato Cal [ºC]"), "distriTermoRef");
  previstas.mensajes.clear();
  EligeEn(*f, A("Distribución Termostato Ref [ºC]"), "distriTermoCal");
  ASSERT_EQ(Textos().size(), 1u);
  EXPECT_NE(Textos()[0].find(A("consigna de calefacción (distriTermoRef, 25 °C) más alta que la de "
                               "refrigeración (distriTermoCal, 20 °C)")),
            std::string::npos)
      << Textos()[0];

  // The locality, town by town.
  auto* datos = dynamic_cast<XML_DATOSHU*>(f->estado.Proyecto()->objeto_de_tipo("DATOS_HU", 0));
  ASSERT_NE(datos, nullptr);
  Pulsa(*f, datos);
  EligeEn(*f, A("Comunidad Autónoma"), A("Castilla y León"));
  EligeEn(*f, "Provincia", "Burgos");
  EligeEn(*f, A("Población"), "Burgos");
  EXPECT_EQ(datos->altitud, "861.00");
  EXPECT_EQ(datos->zonaClimatica, "E1");

  // A window given a composition of the catalogue: its frame fraction gives its frame.
  XML_BASE* ventana = f->estado.Proyecto()->objeto_de_tipo("HUECO", 0);
  ASSERT_NE(ventana, nullptr);
  const std::string nombre_ventana = ventana->name;
  Pulsa(*f, ventana);
  const std::vector<std::string> acristalamientos = AbreLista(*f, A("Composición"));
  ASSERT_GE(acristalamientos.size(), 2u);
  Elige(*f, acristalamientos[1]);
  ASSERT_NE(dynamic_cast<XML_HUECO*>(ventana)->composicion, nullptr);

  // A storey's level and height are not changed here, and the window says so.
  previstas.mensajes.clear();
  Pulsa(*f, f->estado.Proyecto()->objeto_de_tipo("PLANTA", 0));
  EXPECT_TRUE(AbreLista(*f, "Cota [m]").empty());
  ASSERT_EQ(Textos().size(), 1u);
  EXPECT_NE(Textos()[0].find("Proyecto nuevo"), std::string::npos);

  // ---- Saved, and opened again in a new window state ---------------------------------
  previstas.EligeFichero(ruta);
  ASSERT_TRUE(f->SBGuardarClick());
  f = &ArrancaAbierto();
  previstas.mensajes.clear();
  ASSERT_TRUE(f->AbreProyecto(ruta));
  for (const std::string& t : Textos()) EXPECT_EQ(t.find("no llevan a"), std::string::npos) << t;
  XML_LOCAL* leido = nullptr;
  f->estado.Proyecto()->objetos_de_tipo("LOCAL", locales);
  for (XML_BASE* e : locales)
    if (e->name == nombre_salon) leido = dynamic_cast<XML_LOCAL*>(e);
  ASSERT_NE(leido, nullptr);
  auto nombre = [](const XML_BASE* e) { return e ? e->name : std::string("(nada)"); };
  EXPECT_EQ(nombre(leido->distri_ocu), "distriOcupantes");
  EXPECT_EQ(nombre(leido->distri_ilu), "distriOcupantes");
  EXPECT_EQ(nombre(leido->distri_equ), "distriOcupantes");
  EXPECT_EQ(nombre(leido->distri_termocal), "distriTermoRef");
  EXPECT_EQ(nombre(leido->distri_termoref), "distriTermoCal");

  XML_HUECO* ventana_leida = nullptr;
  std::vector<XML_BASE*> huecos;
  f->estado.Proyecto()->objetos_de_tipo("HUECO", huecos);
  for (XML_BASE* e : huecos)
    if (e->name == nombre_ventana) ventana_leida = dynamic_cast<XML_HUECO*>(e);
  ASSERT_NE(ventana_leida, nullptr);
  ASSERT_NE(ventana_leida->composicion, nullptr);
  const double alto = ventana_leida->poligono->altura(), base = ventana_leida->poligono->longitud_base();
  const double ancho_marco =
      AnchoMarcoPorFraccion(ventana_leida->composicion->PORCENTAGE, alto * base, 2 * (alto + base));
  ASSERT_GT(ancho_marco, 0);

  // ---- Every IDF version --------------------------------------------------------------
  gestos::Elige(Control<ListaDesplegable>(f->TS_EDITOR, "CB_TIPOARBOL"), 2);
  std::string idf90;
  for (const char* version : {"7.1", "8.6", "9.0"}) {
    SCOPED_TRACE(version);
    previstas.mensajes.clear();
    const std::string idf = ExportaIdf(*f, version);
    if (std::string(version) == "9.0") idf90 = idf;
    // The one thing told: the design days are the template's, not Burgos's.
    EXPECT_EQ(Textos(),
              std::vector<std::string>{"Aviso|" + A("Los días de diseño (SizingPeriod:DesignDay) son "
                                                    "los de la plantilla (Madrid): el programa no "
                                                    "tiene días de diseño de Burgos")});
    const auto sitio = Objetos(idf, "Site:Location");
    ASSERT_EQ(sitio.size(), 1u);
    EXPECT_EQ(Campo(sitio.begin()->second, 1), "Burgos");
    EXPECT_EQ(Campo(sitio.begin()->second, 2), "42.341");
    EXPECT_EQ(Campo(sitio.begin()->second, 5), "861");
    const std::string n = NombreIdf(nombre_salon);
    EXPECT_EQ(Campo(Objetos(idf, "Lights")["Luces_" + n], 3), "distriOcupantes");
    EXPECT_EQ(Campo(Objetos(idf, "ElectricEquipment")["Equipos_" + n], 3), "distriOcupantes");
    const std::string termostato = Objetos(idf, "HVACTemplate:Thermostat")["Termostato_" + n];
    EXPECT_EQ(Campo(termostato, 2), "distriTermoRef") << termostato;
    EXPECT_EQ(Campo(termostato, 4), "distriTermoCal") << termostato;
    // The window has the frame its composition's frame fraction gives.
    const std::string marco =
        Objetos(idf, "WindowProperty:FrameAndDivider")["marco_" + NombreIdf(nombre_ventana)];
    EXPECT_EQ(Campo(marco, 2), NumeroIdf(ancho_marco)) << marco;
  }

  // ---- The unified tool's file ---------------------------------------------------------
  const std::string ctehexml = (carpeta / "dia.ctehexml").string();
  OBJ2CTEHEXML hu(f->estado.Proyecto()->plantilla_ctehexml, f->estado.Proyecto(), ctehexml, true);
  ASSERT_TRUE(hu.escribir());
  const std::string texto_hu = Lee(ctehexml);
  EXPECT_NE(texto_hu.find("     ALTITUDE            =861.00"), std::string::npos);
  EXPECT_NE(texto_hu.find("           ALTITUDE  = 861.000000"), std::string::npos);
  EXPECT_NE(texto_hu.find("           ALTITUD = 861.000000"), std::string::npos);
  EXPECT_NE(texto_hu.find("FRAME-WIDTH   = " + plataforma::FormateaNumero(ancho_marco) + "\r\n"),
            std::string::npos);

  // ---- The project as Trazor wrote it, opened directly: the same windows --------------
  const fs::path directo = carpeta / "proyectos/Directo/Directo.xml";
  fs::create_directories(directo.parent_path());
  fs::copy_file(carpeta / "trazor.xml", directo);
  f = &ArrancaAbierto();
  ASSERT_TRUE(f->AbreProyecto(directo.string()));
  std::string ventanas_directo;
  for (const auto& [nombre_v, objeto] : Objetos(ExportaIdf(*f, "9.0"), "FenestrationSurface:Detailed"))
    ventanas_directo += objeto + "\n";
  EXPECT_EQ(ventanas_directo, ventanas_crea3d);
}
