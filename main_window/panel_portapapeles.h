// A panel's picture into an image control and onto the clipboard.
#pragma once

#include <QImage>

class QWidget;

namespace plataforma::ui {
class Imagen;
}

// The panel as it draws itself (its own widgets, whatever window covers it on the
// screen) goes into the image control, which takes its size, and onto the clipboard.
// Returns the picture (empty, and nothing changed, without a panel).
QImage copiar_panel_portapapeles(QWidget* panel, plataforma::ui::Imagen* imagen);
