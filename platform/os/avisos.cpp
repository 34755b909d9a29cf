#include "os/avisos.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace plataforma {

namespace {

// The destination in force (null: the error stream); process-wide, as the stream is.
// Recursive: a destination may itself report.
std::recursive_mutex cerrojo;
DestinoAvisos* actual = nullptr;

}  // namespace

DestinoAvisos::DestinoAvisos(std::function<void(std::string_view)> destino) : destino_(std::move(destino)) {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  anterior_ = actual;
  actual = this;
}

DestinoAvisos::~DestinoAvisos() {
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  // Destinations end in the reverse order of their start; one that ends out of turn
  // only takes itself out.
  if (actual == this) {
    actual = anterior_;
  } else {
    for (DestinoAvisos* d = actual; d; d = d->anterior_)
      if (d->anterior_ == this) {
        d->anterior_ = anterior_;
        break;
      }
  }
}

void Avisa(std::string_view texto) {
  if (texto.empty()) return;
  std::lock_guard<std::recursive_mutex> l(cerrojo);
  if (!actual || !actual->destino_) {
    std::fwrite(texto.data(), 1, texto.size(), stderr);
    if (texto.back() != '\n') std::fputc('\n', stderr);
    return;
  }
  size_t inicio = 0;
  while (inicio < texto.size()) {
    size_t fin = texto.find('\n', inicio);
    if (fin == std::string_view::npos) fin = texto.size();
    actual->destino_(texto.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }
}

void AvisaFormato(const char* formato, ...) {
  char corto[512];
  std::va_list args;
  va_start(args, formato);
  std::va_list copia;
  va_copy(copia, args);
  const int n = std::vsnprintf(corto, sizeof corto, formato, args);
  va_end(args);
  if (n < 0) {
    va_end(copia);
    return;
  }
  if (static_cast<size_t>(n) < sizeof corto) {
    va_end(copia);
    Avisa(std::string_view(corto, static_cast<size_t>(n)));
    return;
  }
  std::vector<char> largo(static_cast<size_t>(n) + 1);
  std::vsnprintf(largo.data(), largo.size(), formato, copia);
  va_end(copia);
  Avisa(std::string_view(largo.data(), static_cast<size_t>(n)));
}

}  // namespace plataforma
