// The one way a library reports what it ran into while reading or writing (a group it
// could not read, a value left out): through Avisa. The messages go to the error stream,
// as the console programs print them, unless a DestinoAvisos sends them elsewhere for as
// long as it lives (Vorlant shows them in its output panel, a test collects them).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plataforma {

// One message, in Windows-1252; its lines end with "\n" (a last one without it gets it).
void Avisa(std::string_view texto);
// The same, formatted as printf formats (C locale).
void AvisaFormato(const char* formato, ...) __attribute__((format(printf, 1, 2)));

// While it lives, the messages go to `destino`, one line at a time without its line end,
// instead of the error stream; the destination before it comes back when it goes.
class DestinoAvisos {
 public:
  explicit DestinoAvisos(std::function<void(std::string_view linea)> destino);
  ~DestinoAvisos();
  DestinoAvisos(const DestinoAvisos&) = delete;
  DestinoAvisos& operator=(const DestinoAvisos&) = delete;

 private:
  friend void Avisa(std::string_view texto);
  std::function<void(std::string_view)> destino_;
  DestinoAvisos* anterior_;
};

}  // namespace plataforma
