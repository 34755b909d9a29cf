#include "registro.h"

#include "os/codepage.h"
#include "os/files.h"

#include "os/avisos.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

std::ostringstream registro;

namespace {

std::string rutaRegistro;
plataforma::FicheroAtomico fichero;  // the log's temporary file, from the start of the run
bool abierto = false;                // the log was asked for and opened
bool fallido = false;                // a failure has been reported

void InformaFallo(const std::string& motivo) {
  if (fallido) return;
  fallido = true;
  MensajePantalla("ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: " + rutaRegistro +
                  (motivo.empty() ? std::string() : " (" + motivo + ")"));
}

// The console's block. `llenos` grows only once the bytes are in place, so a signal
// handler writes whole bytes.
constexpr size_t CAPACIDAD_CONSOLA = size_t(1) << 16;
constexpr auto PAUSA_CONSOLA = std::chrono::milliseconds(50);
char consola[CAPACIDAD_CONSOLA];
volatile std::sig_atomic_t llenos = 0;
bool enBloques = false;
std::chrono::steady_clock::time_point ultimoBloque;
std::unique_ptr<plataforma::DestinoAvisos> avisos;  // the libraries' warnings, in turn

// Safe in a signal handler.
void EscribeTodo(const char* texto, size_t n) {
  while (n > 0) {
    const ssize_t escrito = ::write(STDOUT_FILENO, texto, n);
    if (escrito < 0 && errno == EINTR) continue;
    if (escrito <= 0) return;
    texto += escrito;
    n -= static_cast<size_t>(escrito);
  }
}

// The sanitizers handle the signals of a dying program themselves.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define CONSOLA_AL_MORIR 1
// The program dies: what the console holds goes out first, then the signal does what it
// would have done.
void AlMorir(int senal) {
  const size_t n = static_cast<size_t>(llenos);
  llenos = 0;
  EscribeTodo(consola, n);
  std::signal(senal, SIG_DFL);
  std::raise(senal);
}
#endif

void VaciaAlSalir() { VaciaConsola(); }

}  // namespace

void ConsolaEnBloques() {
  if (enBloques) return;
  std::cout.flush();
  enBloques = true;
  ultimoBloque = std::chrono::steady_clock::now();
  std::atexit(VaciaAlSalir);
  avisos = std::make_unique<plataforma::DestinoAvisos>([](std::string_view linea) {
    VaciaConsola();
    std::fwrite(linea.data(), 1, linea.size(), stderr);
    std::fputc('\n', stderr);
  });
#ifdef CONSOLA_AL_MORIR
  struct sigaction accion {};
  accion.sa_handler = AlMorir;
  accion.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&accion.sa_mask);
  for (const int senal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(senal, &accion, nullptr);
#endif
}

void VaciaConsola() {
  if (!enBloques) {
    std::cout.flush();
    return;
  }
  const size_t n = static_cast<size_t>(llenos);
  llenos = 0;
  EscribeTodo(consola, n);
  ultimoBloque = std::chrono::steady_clock::now();
}

void EscribeConsola(std::string_view texto) {
  if (!enBloques) {
    std::cout << texto << std::flush;
    return;
  }
  if (texto.size() > CAPACIDAD_CONSOLA - static_cast<size_t>(llenos)) VaciaConsola();
  if (texto.size() >= CAPACIDAD_CONSOLA) {
    EscribeTodo(texto.data(), texto.size());
    ultimoBloque = std::chrono::steady_clock::now();
    return;
  }
  std::memcpy(consola + llenos, texto.data(), texto.size());
  llenos = static_cast<std::sig_atomic_t>(static_cast<size_t>(llenos) + texto.size());
  if (std::chrono::steady_clock::now() - ultimoBloque >= PAUSA_CONSOLA) VaciaConsola();
}

bool AbreRegistro(const std::string& ruta) {
  CierraRegistro();
  rutaRegistro = ruta;
  fallido = false;
  registro.str(std::string());
  registro.clear();
  // Made now, so that a log that cannot be written is said at the start of the run.
  abierto = fichero.Abre(ruta);
  if (!abierto) InformaFallo(fichero.Error());
  return abierto;
}

bool CierraRegistro() {
  if (!abierto) return !fallido;
  abierto = false;
  const std::string texto = registro.str();
  registro.str(std::string());
  if (!fichero.Escribe(texto) || !fichero.Cierra()) InformaFallo(fichero.Error());
  return !fallido;
}

std::string TextoConsola(const std::string& linea) {
  if (plataforma::EsUtf8Valido(linea)) return linea;
  return plataforma::Cp1252AUtf8(linea);
}

void MensajePantalla(const std::string& linea) {
  if (!enBloques) {
    std::cout << TextoConsola(linea) << std::endl;
    return;
  }
  if (plataforma::EsUtf8Valido(linea)) EscribeConsola(linea);
  else EscribeConsola(plataforma::Cp1252AUtf8(linea));
  EscribeConsola("\n");
}

void MensajeRegistro(const std::string& linea) {
  if (!abierto) return;
  registro << linea << '\n';
}

void DiceHallazgos(HALLAZGOS& hallazgos) {
  if (hallazgos.empty()) return;
  const std::string texto = hallazgos.Texto();
  hallazgos = {};
  EscribeConsola(texto);
  MensajeRegistro(texto.substr(0, texto.size() - 1));
}

void Mensaje(const std::string& linea) {
  MensajePantalla(linea);
  MensajeRegistro(linea);
}
