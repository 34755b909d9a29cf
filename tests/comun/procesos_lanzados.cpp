/*
 * Holds a pipe whose write end every started program inherits. Espera closes the test's own write
 * end and reads until end of file, which comes only when no process holds that end any more, and
 * then arms a new pipe. If Arma fails, both descriptors stay -1 with the reason in motivo_, and
 * Espera then returns false at once.
 */
#include "procesos_lanzados.h"

#include <poll.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace comun {

namespace {

void Cierra(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

PROCESOS_LANZADOS::PROCESOS_LANZADOS() { Arma(); }

PROCESOS_LANZADOS::~PROCESOS_LANZADOS() {
  Espera();
  Cierra(lectura_);
  Cierra(escritura_);
}

void PROCESOS_LANZADOS::Arma() {
  int tubo[2];
  // Both ends start as close-on-exec, and the call below clears the flag on the write end only.
  if (::pipe2(tubo, O_CLOEXEC) != 0) {
    motivo_ = std::string("cannot make the pipe programs inherit: ") + std::strerror(errno);
    return;
  }
  // Only the end the programs hold is handed down through exec.
  if (::fcntl(tubo[1], F_SETFD, 0) != 0) {
    motivo_ = std::string("cannot hand the pipe down to programs: ") + std::strerror(errno);
    ::close(tubo[0]);
    ::close(tubo[1]);
    return;
  }
  lectura_ = tubo[0];
  escritura_ = tubo[1];
}

bool PROCESOS_LANZADOS::Espera() {
  if (lectura_ < 0) return false;
  motivo_.clear();
  // Without closing the test's own write end, read would never see end of file.
  Cierra(escritura_);
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(kPlazoSegundos);
  bool terminados = false;
  for (;;) {
    const auto queda =
        std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now()).count();
    if (queda <= 0) break;
    pollfd p{lectura_, POLLIN, 0};
    const int listo = ::poll(&p, 1, static_cast<int>(queda));
    // A signal that interrupts poll only retries it with the time that is left.
    if (listo < 0 && errno == EINTR) continue;
    if (listo <= 0) break;
    char b[64];
    const ssize_t n = ::read(lectura_, b, sizeof b);
    if (n == 0) {
      terminados = true;  // no program holds its end any more
      break;
    }
    if (n < 0 && errno != EINTR && errno != EAGAIN) break;
    // Bytes a program wrote there by mistake are not its end: go on waiting.
  }
  Cierra(lectura_);
  if (!terminados)
    motivo_ = "a program the test started still runs after " + std::to_string(kPlazoSegundos) + " s";
  // The witness is armed again even after a timeout; programs still running hold the old pipe's
  // end, not the new one.
  Arma();
  return terminados;
}

}  // namespace comun
