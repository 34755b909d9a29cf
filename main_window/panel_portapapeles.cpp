#include "panel_portapapeles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

#include "ui/controles.h"

QImage copiar_panel_portapapeles(QWidget* panel, plataforma::ui::Imagen* imagen) {
  if (!panel) return {};
  // Rendered from the widget, not read back from the screen: another window over the
  // panel does not get into the picture.
  const QPixmap dibujo = panel->grab();
  if (imagen) {
    imagen->setPixmap(dibujo);
    imagen->resize(dibujo.size());
  }
  if (QClipboard* portapapeles = QGuiApplication::clipboard()) portapapeles->setPixmap(dibujo);
  return dibujo.toImage();
}
