// Values typed in the Editor page's grid reach the saved project, the project opened
// again, the composed IDF of every version and the unified tool's file as they were typed;
// a space set "No habitable" there is unconditioned and without loads in both files.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "OBJ2CTEHEXML.h"
#include "Unit1.h"
#include "carpeta_con_datos.h"
#include "celda_rejilla.h"
#include "comun/proyecto_prueba.h"
#include "control.h"
#include "gestos.h"
#include "pagina_energyplus.h"
#include "rejillas_propiedades.h"
#include "ui/controles.h"
#include "ui/texto.h"

namespace fs = std::filesystem;
using plataforma::ui::ListaDesplegable;
using plataforma::ui::RejillaCadenas;

namespace {

class TecleadoEnSalidas : public CarpetaConDatos {
 protected:
  // Looks up an element of the open project by name. A missing name is recorded as a non-fatal
  // failure and nullptr is returned, so the ASSERTs below stop the test before such a pointer is
  // used.
  static XML_BASE* Elemento(TF_VORLANT& f, const std::string& nombre) {
    XML_BASE* e = f.estado.Proyecto()->buscar_por_nombre(nombre);
    EXPECT_NE(e, nullptr) << nombre;
    return e;
  }
};

}  // namespace

TEST_F(TecleadoEnSalidas, LoTecleadoSeGuardaYLlegaEnteroAAmbosArchivos) {
  const std::string ruta = (carpeta / "proyectos/Casa/Casa.xml").string();
  // The folder has to exist before the save dialog's answer points into it.
  fs::create_directories(carpeta / "proyectos/Casa");
  TF_VORLANT* f = &ArrancaAbierto();
  {
    std::unique_ptr<XML_PROYECTO> casa = prueba::CasaDosPlantas();
    casa->name = ruta;
    // The garage starts conditioned, so choosing "No habitable" in the grid later is a real
    // change.
    dynamic_cast<XML_LOCAL*>(casa->buscar_por_nombre("Garaje"))->TipoAcondicionado = "Acondicionado";
    // Two walls of one composition.
    dynamic_cast<XML_CERRAMIENTO*>(casa->buscar_por_nombre("S_oeste"))->composicion =
        dynamic_cast<XML_CERRAMIENTO*>(casa->buscar_por_nombre("S_sur"))->composicion;
    f->estado.AbreProyecto(std::move(casa));
  }
  // Their absorptances typed with four decimals.
  XML_BASE* sur = Elemento(*f, "S_sur");
  XML_BASE* oeste = Elemento(*f, "S_oeste");
  for (XML_BASE* muro : {sur, oeste}) EligeEnCelda(*f, muro, "Color", "Usuario");
  TecleaEnCelda(*f, sur, A("Coef.absorción"), "0,6004");
  // The two walls share one composition, so these two values must give two separate constructions,
  // "Muro de ladrillo_0.6001" and "Muro de ladrillo_0.6004", which the IDF checks look for.
  TecleaEnCelda(*f, oeste, A("Coef.absorción"), "0,6001");
  // Refused when typed: EnergyPlus takes a wall's absorptance up to 0.99999.
  previstas.mensajes.clear();
  // 0.999995 is above 0.99999, so the west wall must keep 0.6001, as checked after reopening.
  TecleaEnCelda(*f, oeste, A("Coef.absorción"), "0,999995");
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_NE(previstas.mensajes[0].texto.find("menor o igual que 0.99999"), std::string::npos);
  XML_BASE* ventana = Elemento(*f, "V_salon_sur");
  TecleaEnCelda(*f, ventana, "Retranqueo[m]", "0,0725");
  TecleaEnCelda(*f, ventana, "Longitud OA[m]", "0,1525");
  TecleaEnCelda(*f, ventana, "Longitud OD[m]", "0,5");
  EligeEnCelda(*f, Elemento(*f, "Garaje"), "Acondicionamiento", "No habitable");
  // Stops before saving if any lookup or gesture above failed.
  ASSERT_FALSE(HasFailure());
  // The save dialog is answered in advance with the project's path.
  previstas.EligeFichero(ruta);
  ASSERT_TRUE(f->SBGuardarClick());

  // A fresh start, so the values below come from the saved file and not from memory.
  f = &ArrancaAbierto();
  ASSERT_TRUE(f->AbreProyecto(ruta));
  const auto* s = dynamic_cast<XML_CERRAMIENTO*>(Elemento(*f, "S_sur"));
  const auto* o = dynamic_cast<XML_CERRAMIENTO*>(Elemento(*f, "S_oeste"));
  const auto* v = dynamic_cast<XML_HUECO*>(Elemento(*f, "V_salon_sur"));
  ASSERT_TRUE(s && o && v);
  // Exact equality: the typed decimal must come back as the same double, with no rounding on its
  // way through the file.
  EXPECT_EQ(s->ABSORPTANCE, 0.6004);
  EXPECT_EQ(o->ABSORPTANCE, 0.6001);
  EXPECT_EQ(v->SETBACK, 0.0725);
  for (const char* version : {"7.1", "8.6", "9.0"}) {
    SCOPED_TRACE(version);
    const std::string idf = ExportaIdf(*f, version);
    ASSERT_FALSE(idf.empty());
    // Each absorptance gets its own material, color_<value>, with the value as its last field
    // after the fixed ones.
    for (const char* a : {"0.6004", "0.6001"})
      EXPECT_NE(idf.find("Material,\ncolor_" + std::string(a) +
                         ",\nMediumRough,\n0.001,\n100,\n1000,\n1000,\n0.9,\n" + a + ",\n"),
                std::string::npos)
          << a;
    EXPECT_NE(idf.find("BuildingSurface:Detailed,\nS_oeste,\nWall,\nMuro de ladrillo_0.6001,\n"),
              std::string::npos);
    EXPECT_NE(idf.find("BuildingSurface:Detailed,\nS_sur,\nWall,\nMuro de ladrillo_0.6004,\n"),
              std::string::npos);
    EXPECT_NE(idf.find("Shading:Overhang,\noverhang_V_salon_sur,\nV_salon_sur,\n0,\n90,\n0.1525,\n"),
              std::string::npos);
    // An unconditioned garage gets no occupant or lighting objects.
    EXPECT_EQ(idf.find("Ocupantes_Garaje"), std::string::npos);
    EXPECT_EQ(idf.find("Luces_Garaje"), std::string::npos);
  }
  const std::string ctehexml = (carpeta / "casa.ctehexml").string();
  OBJ2CTEHEXML hu(f->estado.Proyecto()->plantilla_ctehexml, f->estado.Proyecto(), ctehexml, true);
  ASSERT_TRUE(hu.escribir());
  const std::string texto = Lee(ctehexml);
  // The lines are matched with the writer's fixed padding and CRLF endings.
  for (const char* linea : {"ABSORPTANCE   = 0.6004", "ABSORPTANCE   = 0.6001",
                            "SETBACK        =              0.0725", "OVERHANG-A     =              0.1525"})
    EXPECT_NE(texto.find(std::string(linea) + "\r\n"), std::string::npos) << linea;
  // The garage's SPACE block runs from its header to the next "..". If no ".." follows, substr
  // takes the rest of the text.
  const size_t garaje = texto.find("\"Garaje\" = SPACE\r\n");
  ASSERT_NE(garaje, std::string::npos);
  EXPECT_NE(texto.substr(garaje, texto.find("..", garaje) - garaje).find("UNHABITED"), std::string::npos);
}
