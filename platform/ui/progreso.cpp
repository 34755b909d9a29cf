/*
 * Runs a job on a thread of its own while the calling thread polls a done flag, letting Qt handle
 * events every pass and, once the job has lasted `mostrar_tras_ms`, showing a progress window
 * whose range 0..0 makes the bar move to and fro. Without an application object the job runs on
 * the caller's thread instead. EjecutaConProgreso keeps its flag on its own stack and always joins
 * the thread. EjecutaCancelable shares the flag and owns the job inside the thread, so that on
 * cancel it can let the thread go and return at once.
 */
#include "progreso.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "rutas.h"

namespace plataforma::ui {

void EjecutaConProgreso(const std::string& texto, const std::function<void()>& trabajo, int mostrar_tras_ms) {
  if (!trabajo) return;
  // With no application object there is no event loop to keep alive, so the job runs here and the
  // call returns when it ends.
  if (!QCoreApplication::instance()) {
    trabajo();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::atomic<bool> terminado{false};
  // Capturing the flag and `trabajo` by reference holds only because the loop below always ends in
  // a join before this frame goes.
  std::thread hilo([&] {
    trabajo();
    terminado = true;
  });
  QElapsedTimer reloj;
  reloj.start();
  std::unique_ptr<QProgressDialog> ventana;
  while (!terminado) {
    if (!ventana && reloj.elapsed() >= mostrar_tras_ms) {
      // A bar that runs to and fro: the work does not say how far it is.
      ventana = std::make_unique<QProgressDialog>(TextoConRutasAUnicode(texto), QString(), 0, 0);
      ventana->setObjectName("PROGRESO");
      ventana->setWindowTitle(QStringLiteral("Vorlant"));
      ventana->setWindowModality(Qt::ApplicationModal);
      ventana->setMinimumDuration(0);
      ventana->setCancelButton(nullptr);
      ventana->show();
    }
    // User input is left out, so nothing can be clicked while the job runs; each pass lasts about
    // 35 ms at most (20 for events, 15 asleep).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  hilo.join();
  ventana.reset();
  QApplication::restoreOverrideCursor();
}

bool EjecutaCancelable(const std::string& texto, std::function<void()> trabajo, int mostrar_tras_ms) {
  if (!trabajo) return true;
  if (!QCoreApplication::instance()) {
    trabajo();
    return true;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Shared with the thread, which may outlive this call.
  auto terminado = std::make_shared<std::atomic<bool>>(false);
  // The closure holds the job and a copy of the shared flag, so a detached thread still has both
  // after this call has returned.
  std::thread hilo([terminado, trabajo = std::move(trabajo)] {
    trabajo();
    *terminado = true;
  });
  QElapsedTimer reloj;
  reloj.start();
  std::unique_ptr<QProgressDialog> ventana;
  bool cancelado = false;
  while (!*terminado) {
    if (!ventana && reloj.elapsed() >= mostrar_tras_ms) {
      ventana =
          std::make_unique<QProgressDialog>(TextoConRutasAUnicode(texto), QStringLiteral("Cancelar"), 0, 0);
      ventana->setObjectName("PROGRESO");
      ventana->setWindowTitle(QStringLiteral("Vorlant"));
      // Modal: the user's input reaches this window (its button) and no other.
      ventana->setWindowModality(Qt::ApplicationModal);
      ventana->setMinimumDuration(0);
      ventana->setAutoClose(false);
      ventana->setAutoReset(false);
      ventana->show();
      // The busy cursor is dropped as soon as the button can be clicked; because it is restored
      // here, the restore after the loop happens only when no window came up, and never twice.
      QApplication::restoreOverrideCursor();
    }
    // All events pass once the window exists; it is application-modal, so a click can reach only
    // its button.
    QCoreApplication::processEvents(ventana ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents, 20);
    if (ventana && ventana->wasCanceled()) {
      cancelado = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  // After a cancel the thread is detached rather than joined: joining would wait for the very job
  // the user gave up.
  if (cancelado) hilo.detach();
  else hilo.join();
  if (!ventana) QApplication::restoreOverrideCursor();
  ventana.reset();
  return !cancelado;
}

}  // namespace plataforma::ui
