#include "registro.h"

#include "os/avisos.h"
#include "os/codepage.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// The console in blocks of the program, while it lives: the one place the exit handler
// and the signal handler, which are given no argument, can find it. Set by
// CONSOLA::EnBloques, cleared when that console goes.
CONSOLA* consolaDelPrograma = nullptr;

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

}  // namespace

// The sanitizers handle the signals of a dying program themselves.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define CONSOLA_AL_MORIR 1
#endif

void CONSOLA::AlMorir(int senal) {
  if (CONSOLA* c = consolaDelPrograma) {
    const size_t n = static_cast<size_t>(c->llenos_);
    c->llenos_ = 0;
    EscribeTodo(c->bloque_.get(), n);
  }
  std::signal(senal, SIG_DFL);
  std::raise(senal);
}

void CONSOLA::VaciaAlSalir() {
  if (consolaDelPrograma) consolaDelPrograma->Vacia();
}

CONSOLA::CONSOLA() = default;

CONSOLA::~CONSOLA() {
  Vacia();
  if (consolaDelPrograma == this) consolaDelPrograma = nullptr;
}

void CONSOLA::EnBloques() {
  if (enBloques_) return;
  std::cout.flush();
  bloque_ = std::make_unique<char[]>(CAPACIDAD);
  enBloques_ = true;
  ultimoBloque_ = std::chrono::steady_clock::now();
  const bool primera = consolaDelPrograma == nullptr;
  consolaDelPrograma = this;
  if (primera) std::atexit(VaciaAlSalir);
  avisos_ = std::make_unique<plataforma::DestinoAvisos>([this](std::string_view linea) {
    Vacia();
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

void CONSOLA::Vacia() {
  if (!enBloques_) {
    std::cout.flush();
    return;
  }
  const size_t n = static_cast<size_t>(llenos_);
  llenos_ = 0;
  EscribeTodo(bloque_.get(), n);
  ultimoBloque_ = std::chrono::steady_clock::now();
}

void CONSOLA::Escribe(std::string_view texto) {
  if (!enBloques_) {
    std::cout << texto << std::flush;
    return;
  }
  if (texto.size() > CAPACIDAD - static_cast<size_t>(llenos_)) Vacia();
  if (texto.size() >= CAPACIDAD) {
    EscribeTodo(texto.data(), texto.size());
    ultimoBloque_ = std::chrono::steady_clock::now();
    return;
  }
  std::memcpy(bloque_.get() + llenos_, texto.data(), texto.size());
  llenos_ = static_cast<std::sig_atomic_t>(static_cast<size_t>(llenos_) + texto.size());
  if (std::chrono::steady_clock::now() - ultimoBloque_ >= PAUSA) Vacia();
}

void CONSOLA::Linea(const std::string& linea) {
  if (!enBloques_) {
    std::cout << TextoConsola(linea) << std::endl;
    return;
  }
  if (plataforma::EsUtf8Valido(linea)) Escribe(linea);
  else Escribe(plataforma::Cp1252AUtf8(linea));
  Escribe("\n");
}

std::string TextoConsola(const std::string& linea) {
  if (plataforma::EsUtf8Valido(linea)) return linea;
  return plataforma::Cp1252AUtf8(linea);
}

void REGISTRO::InformaFallo(const std::string& motivo) {
  if (fallido_) return;
  fallido_ = true;
  consola_.Linea("ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: " + ruta_ +
                 (motivo.empty() ? std::string() : " (" + motivo + ")"));
}

bool REGISTRO::Abre(const std::string& ruta) {
  Cierra();
  ruta_ = ruta;
  fallido_ = false;
  texto_.clear();
  // Made now, so that a log that cannot be written is said at the start of the run.
  abierto_ = fichero_.Abre(ruta);
  if (!abierto_) InformaFallo(fichero_.Error());
  return abierto_;
}

bool REGISTRO::Cierra() {
  if (!abierto_) return !fallido_;
  abierto_ = false;
  const std::string texto = std::move(texto_);
  texto_.clear();
  if (!fichero_.Escribe(texto) || !fichero_.Cierra()) InformaFallo(fichero_.Error());
  return !fallido_;
}

void REGISTRO::Linea(std::string_view linea) {
  if (!abierto_) return;
  texto_.append(linea);
  texto_.push_back('\n');
}

void REGISTRO::Escribe(std::string_view texto) {
  if (abierto_) texto_.append(texto);
}
