#include "aplicacion.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>
#include <cstring>

namespace plataforma::ui {

void NumerosEnLocaleC() { std::setlocale(LC_NUMERIC, "C"); }

namespace {

// What Debian's Spanish translation of Qt leaves in English: the file dialog's type
// column (its texts moved to a class of their own in Qt 6) and the details button of a
// message box. Asked after Qt's own translation, so this takes only what that lacks.
class TextosQtQueFaltan : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* contexto, const char* texto, const char* /*desambiguacion*/,
                    int /*n*/) const override {
    static const struct {
      const char *contexto, *ingles, *espanol;
    } textos[] = {
        {"QAbstractFileIconProvider", "Folder", "Carpeta"},
        {"QAbstractFileIconProvider", "Drive", "Unidad"},
        {"QAbstractFileIconProvider", "File", "Archivo"},
        {"QAbstractFileIconProvider", "%1 File", "Archivo %1"},
        {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
        {"QPlatformTheme", "Show Details...", "Mostrar los detalles..."},
        {"QPlatformTheme", "Hide Details...", "Ocultar los detalles..."},
    };
    if (!contexto || !texto) return QString();
    for (const auto& t : textos)
      if (std::strcmp(contexto, t.contexto) == 0 && std::strcmp(texto, t.ingles) == 0)
        return QString::fromUtf8(t.espanol);
    return QString();
  }
};

}  // namespace

bool PreparaAplicacion(QApplication& aplicacion) {
  NumerosEnLocaleC();
  const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* qtbase = new QTranslator(&aplicacion);
  const bool cargado = qtbase->load(QStringLiteral("qtbase_es"), carpeta);
  if (cargado) {
    // The translator installed last is asked first: Qt's own, then what it lacks.
    aplicacion.installTranslator(new TextosQtQueFaltan(&aplicacion));
    aplicacion.installTranslator(qtbase);
  } else {
    delete qtbase;
  }
  return cargado;
}

}  // namespace plataforma::ui
