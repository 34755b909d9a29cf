#include "aplicacion.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

namespace plataforma::ui {

void NumerosEnLocaleC() { std::setlocale(LC_NUMERIC, "C"); }

bool PreparaAplicacion(QApplication& aplicacion) {
  NumerosEnLocaleC();
  const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* qtbase = new QTranslator(&aplicacion);
  const bool cargado = qtbase->load(QStringLiteral("qtbase_es"), carpeta);
  if (cargado) aplicacion.installTranslator(qtbase);
  else delete qtbase;
  return cargado;
}

}  // namespace plataforma::ui
