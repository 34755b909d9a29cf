// Long work: run on a thread of its own while the windows go on, with a progress window
// once it lasts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <memory>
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

// Work that waits on something that may never answer (a shared folder gone quiet): the
// window's "Cancelar" gives it up, the call returns at once saying so, and the work ends on
// its own thread later, with what it holds.
TEST(Progreso, WaitingWorkCanBeCancelledFromItsWindow) {
  auto suelta = std::make_shared<std::atomic<bool>>(false);
  auto terminada = std::make_shared<std::atomic<bool>>(false);
  QString texto;
  QTimer mira;
  QObject::connect(&mira, &QTimer::timeout, [&] {
    QProgressDialog* d = VentanaProgreso();
    if (!d) return;
    texto = d->labelText();
    auto* boton = d->findChild<QPushButton*>();
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->text(), "Cancelar");
    boton->click();
  });
  mira.start(5);
  const bool acabada = plataforma::ui::EjecutaCancelable(
      "Esperando a la carpeta...",
      [suelta, terminada] {
        while (!*suelta) std::this_thread::yield();
        *terminada = true;
      },
      0);
  mira.stop();
  EXPECT_FALSE(acabada);
  EXPECT_FALSE(*terminada);
  EXPECT_EQ(texto, "Esperando a la carpeta...");
  EXPECT_EQ(VentanaProgreso(), nullptr);
  EXPECT_FALSE(QApplication::overrideCursor());
  // The folder answers: the work ends on its own.
  *suelta = true;
  while (!*terminada) std::this_thread::yield();

  // Work that ends is not cancelled.
  EXPECT_TRUE(plataforma::ui::EjecutaCancelable(
      "Breve", [] {}, 0));
}
