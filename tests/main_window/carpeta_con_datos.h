// A program folder holding the program's own data (catalogues, templates), the program
// started on it with nothing opened outside it, and the composed IDF of one version
// exported from the EnergyPlus page as a user does.
#pragma once

#include <QString>
#include <filesystem>
#include <string>

#include "carpeta_programa.h"
#include "control.h"
#include "gestos.h"
#include "pagina_energyplus.h"
#include "ui/controles.h"

class CarpetaConDatos : public CarpetaPrograma {
 protected:
  void SetUp() override {
    CarpetaPrograma::SetUp();
    const std::filesystem::path datos = std::filesystem::path(SOURCE_DIR) / "data";
    for (const char* sub : {"database", "recursos"})
      std::filesystem::copy(
          datos / sub, carpeta / sub,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

  TF_VORLANT& ArrancaAbierto() {
    TF_VORLANT& f = Arranca();
    f.AbreConProgramaAsociado = [](const std::string&) { return plataforma::Resultado::Bien(); };
    return f;
  }

  std::string ExportaIdf(TF_VORLANT& f, const std::string& version) {
    auto* versiones = Control<plataforma::ui::ListaDesplegable>(f.TS_EPLUS, "CB_VERSIONEP");
    gestos::Elige(versiones, versiones->findText(QString::fromStdString(version)));
    f.SB_EP->click();
    return Lee(SinExtension(f.estado.Proyecto()->name) + "_EPLUS" + version + ".idf");
  }
};
