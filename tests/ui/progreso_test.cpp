// Long work: run on a thread of its own while the windows go on, with a progress window
// once it lasts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <thread>

#include "ui/progreso.h"
#include "ui/texto.h"

namespace {

// The progress window on show, or null.
QProgressDialog* VentanaProgreso() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible()) return d;
  return nullptr;
}

}  // namespace

TEST(Progreso, LastingWorkShowsWhatItDoesUntilItEnds) {
  // The work ends only once the window has been seen: the check runs in the window's
  // own thread, from a timer that the waiting loop keeps serving.
  std::atomic<bool> vista{false};
  QString texto;
  QTimer mira;
  QObject::connect(&mira, &QTimer::timeout, [&] {
    if (QProgressDialog* d = VentanaProgreso()) {
      texto = d->labelText();
      vista = true;
    }
  });
  mira.start(5);
  bool hecho = false;
  plataforma::ui::EjecutaConProgreso(
      "Componiendo el archivo\xE9...",
      [&] {
        while (!vista) std::this_thread::yield();
        hecho = true;
      },
      0);
  mira.stop();
  EXPECT_TRUE(hecho);
  EXPECT_EQ(texto, QString::fromUtf8("Componiendo el archivoé..."));
  EXPECT_EQ(VentanaProgreso(), nullptr);
  EXPECT_FALSE(QApplication::overrideCursor());
}
