// The libraries' messages: to the error stream by default, to a destination while one
// lives (line by line), the one before it back when it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/avisos.h"
#include "os/resultado.h"

using plataforma::Avisa;
using plataforma::AvisaFormato;
using plataforma::DestinoAvisos;

TEST(Avisos, ToTheErrorStreamUnlessADestinationTakesThem) {
  testing::internal::CaptureStderr();
  Avisa("sin fin de linea");
  AvisaFormato("grupo %d\n", 70);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "sin fin de linea\ngrupo 70\n");

  std::vector<std::string> fuera, dentro;
  testing::internal::CaptureStderr();
  {
    DestinoAvisos primero([&](std::string_view l) { fuera.emplace_back(l); });
    Avisa("a\nb\n");
    {
      DestinoAvisos segundo([&](std::string_view l) { dentro.emplace_back(l); });
      AvisaFormato("%s %.1f", "real", 2.5);
      AvisaFormato("%s", std::string(600, 'x').c_str());  // longer than the short buffer
    }
    Avisa("c");
  }
  Avisa("otra vez al flujo\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "otra vez al flujo\n");
  EXPECT_EQ(fuera, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(dentro, (std::vector<std::string>{"real 2.5", std::string(600, 'x')}));
}

TEST(Resultado, FailureCarriesMessageAndLine) {
  const plataforma::Resultado bien = plataforma::Resultado::Bien();
  EXPECT_TRUE(bien);
  EXPECT_EQ(bien.mensaje, "");
  const plataforma::Resultado mal = plataforma::Resultado::Fallo("grupo ilegible", 12);
  EXPECT_FALSE(mal);
  EXPECT_EQ(mal.mensaje, "grupo ilegible");
  EXPECT_EQ(mal.linea, 12);
}
