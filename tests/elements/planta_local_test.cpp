/*
 * Checks the values XML_LOCAL derives in actualizar: surface and volume from its floor polygon and
 * its storey's height, and the ventilation label from tipo_vent.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Utiles.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "ayuda.h"

TEST(Local, SuperficieYVolumen) {
  XML_PROYECTO p;  // fills the option lists
  std::unique_ptr<XML_POLYGON> suelo(Poligono({{0, 0, 0}, {5, 0, 0}, {5, 4, 0}, {0, 4, 0}}));
  std::unique_ptr<XML_POLYGON> corto(Poligono({{0, 0, 0}, {5, 0, 0}}));
  XML_PLANTA planta, sin_altura;
  sin_altura.altura = 0.0;
  const struct {
    XML_POLYGON* pol;
    XML_PLANTA* pl;
    double sup, vol;
  } casos[] = {
      {nullptr, &planta, 10, 10},        {suelo.get(), nullptr, 10, 10}, {suelo.get(), &planta, 20, 60},
      {suelo.get(), &sin_altura, 20, 0}, {corto.get(), &planta, 0, 0},
  };
  // Example: the 5 × 4 floor gives 20, and times the storey height, which reads back as "3.00",
  // gives 60. A zero height gives volume 0, a two-point polygon gives 0 and 0, and a missing
  // polygon or storey leaves 10 and 10.
  for (const auto& c : casos) {
    XML_LOCAL l;
    l.poligono = c.pol;
    l.planta = c.pl;
    l.actualizar();
    // Updating twice must give the same numbers as updating once.
    l.actualizar();
    EXPECT_DOUBLE_EQ(l.Superficie, c.sup);
    EXPECT_DOUBLE_EQ(l.Volumen, c.vol);
  }
  EXPECT_EQ(planta.tipo, "PLANTA");
  EXPECT_EQ(Claves(planta).back(), "altura");
  EXPECT_EQ(Valor(planta, "altura"), "3.00");
}

TEST(Local, EtiquetaDeVentilacion) {
  XML_PROYECTO p;
  XML_LOCAL l;
  EXPECT_EQ(l.buscar_variable("vent_renh", 0)->etiqueta(1), Utf8AAnsi("Ventilación [l/s_pers]"));
  EXPECT_EQ(l.buscar_variable("tipo_vent", 0)->opciones, &LISTAS_OPCIONES[36]);
  const struct {
    const char* tipo;
    const char* etiqueta;
  } casos[] = {{"ren_hora", "Ventilación [ren/hora]"},
               {"por_persona", "Ventilación [l/s_pers]"},
               {"caudal", "Ventilación [l/s]"},
               {"", "Ventilación [l/s]"},
               {"REN_HORA", "Ventilación [l/s]"}};
  // Case matters: "REN_HORA" gets the l/s label just like "", and 7.0 stays as set whatever the
  // label.
  for (const auto& c : casos) {
    l.tipo_vent = c.tipo;
    l.vent_renh = 7.0;
    l.actualizar();
    EXPECT_EQ(l.buscar_variable("vent_renh", 0)->etiqueta(1), Utf8AAnsi(c.etiqueta)) << c.tipo;
    EXPECT_EQ(l.vent_renh, 7.0);
  }
}
