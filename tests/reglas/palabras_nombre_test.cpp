// A name read as words, one way for names, void labels and uses; and which names label a
// void over the room below.
#include "reglas/palabras_nombre.h"

#include "os/codepage.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a name with the words PalabrasJuntas should give. Case and accents fall away,
// and small words such as "de", "la" and "del" are dropped. Brackets, hyphens, underscores and
// runs of spaces all become one space. Dots join the letters of an abbreviation ("D.A." gives
// "da"), but a dot between digits splits them ("1.01" gives "1 01"). An empty name gives no words.
TEST(PalabrasNombre, SmallWordsBracketsAndDotsNeverDecide) {
  const struct {
    const char* nombre;
    const char* palabras;
  } casos[] = {
      {"SALA DE ESPERA", "sala espera"},
      {"Sala  espera", "sala espera"},
      {"Salón-Comedor_A", "salon comedor a"},
      {"(DOBLE ALTURA)", "doble altura"},
      {"[VACÍO]", "vacio"},
      {"D.A.", "da"},
      {"S.U.M. 2", "sum 2"},
      {"HAB. 1", "hab 1"},
      {"DOBLE ALT.", "doble alt"},
      {"Vacío sobre la sala del coro", "vacio sobre sala coro"},
      {"Aula 1.01", "aula 1 01"},
      {"", ""},
  };
  // The literals are UTF-8 and are converted to code page 1252 before the call.
  for (const auto& c : casos)
    EXPECT_EQ(plataforma::PalabrasJuntas(plataforma::Utf8ACp1252(c.nombre)), c.palabras) << c.nombre;
}

TEST(PalabrasNombre, VoidLabels) {
  for (const char* n :
       {"DOBLE ALTURA", "(DOBLE ALTURA)", "[VACÍO]", "D.A.", "DOBLE ALT.", "ESPACIO A DOBLE ALTURA",
        "Espacio de doble altura", "HUECO ASCENSOR", "Hueco de instalaciones", "HUECO",
        "VACIO SOBRE "
        "VESTIBULO",
        "Doble espacio salón", "doble_altura"})
    EXPECT_TRUE(plataforma::EsEtiquetaDeVacio(plataforma::Utf8ACp1252(n))) << n;
  // A void word followed by another use, a plural, or a lone or numbered short word is not a void
  // label.
  for (const char* n :
       {"HUECO CHIMENEA", "HUECO DE PASO", "Hueco de puerta", "VACÍO SANITARIO", "CÁMARA SANITARIA",
        "SALA DOBLE ALTURA", "DOBLE", "HUECOS", "ESPACIO", "DA 2", "Dormitorio"})
    EXPECT_FALSE(plataforma::EsEtiquetaDeVacio(plataforma::Utf8ACp1252(n))) << n;
  // Case and repeated spaces do not matter here, but different words do.
  EXPECT_TRUE(plataforma::MismaEtiqueta("HUECO ASCENSOR", "Hueco  ascensor"));
  EXPECT_FALSE(plataforma::MismaEtiqueta("HUECO ASCENSOR", "HUECO INSTALACIONES"));
}

}  // namespace
