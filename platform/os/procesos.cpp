/*
 * Finds an executable, either at a given path or by searching PATH, then starts it with fork and
 * execv. It either waits while collecting its combined standard output and error through a pipe,
 * or detaches it through a short-lived middle process. Both runners build argv before forking and
 * open a second close-on-exec pipe. The child writes a FalloHijo record into it when a step fails,
 * while a successful execv closes it, so the parent reading nothing knows the program started. The
 * parent must close its own copies of the write ends before reading, or its reads would never
 * reach end of file.
 */
#include "procesos.h"

#include <poll.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files.h"
#include "texto.h"

namespace plataforma {
namespace fs = std::filesystem;

namespace {

// A path counts only when stat succeeds, it is a regular file (an executable directory is refused)
// and access grants execute permission.
bool EsEjecutable(const std::string& ruta) {
  struct stat st;
  return ::stat(ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(ruta.c_str(), X_OK) == 0;
}

// Sets the variable to -1 after closing, so a second call, or a call on a descriptor never opened,
// closes nothing.
void Cierra(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Why the child could not run the program: which step failed and its errno, sent
// through a pipe that closes by itself when the program starts.
struct FalloHijo {
  int paso;  // 1 entering the folder, 2 starting the program, 3 creating the process
  int numero;
};

void InformaYSale(int fd, int paso) {
  // errno is captured before write, which may change it; _exit then ends the child with status 127
  // without running the parent's exit handlers or destructors.
  const FalloHijo f{paso, errno};
  ssize_t escrito = ::write(fd, &f, sizeof f);
  (void)escrito;
  ::_exit(127);
}

std::string TextoFallo(const FalloHijo& f, const std::string& programa, const std::string& carpeta) {
  switch (f.paso) {
    case 1: return "no se puede entrar en la carpeta " + carpeta + ": " + std::strerror(f.numero);
    case 2: return "no se puede ejecutar " + programa + ": " + std::strerror(f.numero);
    // Step 3 and any unexpected step share the process-creation message.
    default: return "no se puede crear el proceso: " + std::string(std::strerror(f.numero));
  }
}

// Reads what the child reported before its exec: true when it reported a failure.
bool LeeFallo(int fd, FalloHijo& f) {
  ssize_t n;
  do n = ::read(fd, &f, sizeof f);
  while (n < 0 && errno == EINTR);
  // Only a complete record counts as a failure; the end of file left by a successful execv gives 0
  // bytes, and a short or failed read gives false too.
  return n == static_cast<ssize_t>(sizeof f);
}

int EsperaHijo(pid_t pid, int& estado) {
  pid_t r;
  // Retries when a signal interrupts the wait; the caller compares the result with the pid and
  // reads errno on failure.
  do r = ::waitpid(pid, &estado, 0);
  while (r < 0 && errno == EINTR);
  return r;
}

// argv built before fork: nothing is allocated in the child.
std::vector<char*> ListaArgumentos(std::string& ruta, std::vector<std::string>& argumentos) {
  std::vector<char*> argv;
  // The pointers refer into `ruta` and `argumentos`, so both must outlive argv unchanged until
  // execv; callers pass local copies, and the list ends with the null pointer execv needs.
  argv.push_back(ruta.data());
  for (std::string& a : argumentos) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

std::string BuscaPrograma(const std::string& programa) {
  if (programa.empty()) return "";
  const std::string local = RutaLocal(programa);
  // A name with a '/' is checked only against the current directory, with no PATH search.
  if (local.find('/') != std::string::npos) {
    std::error_code ec;
    const std::string absoluta = fs::absolute(local, ec).string();
    return !ec && EsEjecutable(absoluta) ? absoluta : "";
  }
  const char* path = std::getenv("PATH");
  const std::string rutas = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t inicio = 0;
  // Using <= lets a trailing ':' give a final empty entry, read as '.'; for example "/bin:" tries
  // "/bin" and then "."; the loop ends when inicio passes the size.
  while (inicio <= rutas.size()) {
    size_t fin = rutas.find(':', inicio);
    if (fin == std::string::npos) fin = rutas.size();
    std::string carpeta = rutas.substr(inicio, fin - inicio);
    if (carpeta.empty()) carpeta.push_back('.');
    const std::string candidato = carpeta + "/" + local;
    if (EsEjecutable(candidato)) {
      std::error_code ec;
      const std::string absoluta = fs::absolute(candidato, ec).string();
      // If making the path absolute fails, the candidate is returned as found.
      return ec ? candidato : absoluta;
    }
    inicio = fin + 1;
  }
  return "";
}

ResultadoProceso EjecutaYEspera(const std::string& programa, const std::vector<std::string>& argumentos,
                                const std::string& carpeta,
                                const std::function<void(const std::string& salida)>& mientras) {
  ResultadoProceso r;
  std::string ruta = BuscaPrograma(programa);
  if (ruta.empty()) {
    r.error = "no se encuentra el programa " + programa;
    return r;
  }
  // Copied because ListaArgumentos needs mutable strings.
  std::vector<std::string> args = argumentos;
  std::vector<char*> argv = ListaArgumentos(ruta, args);
  const std::string dir = RutaLocal(carpeta);

  int salida[2] = {-1, -1}, fallos[2] = {-1, -1};
  int nulo = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  // Every descriptor is close-on-exec; dup2 clears that flag on 0, 1 and 2, so the program keeps
  // only those. Cierra tolerates the -1 of descriptors not yet opened.
  if (nulo < 0 || ::pipe2(salida, O_CLOEXEC) != 0 || ::pipe2(fallos, O_CLOEXEC) != 0) {
    r.error = std::string("no se puede preparar el proceso: ") + std::strerror(errno);
    Cierra(nulo);
    Cierra(salida[0]), Cierra(salida[1]), Cierra(fallos[0]), Cierra(fallos[1]);
    return r;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Child: only async-signal-safe calls from here on.
    if (!dir.empty() && ::chdir(dir.c_str()) != 0) InformaYSale(fallos[1], 1);
    // Standard output and standard error share one write end, so both arrive in the pipe in the
    // order they were written.
    if (::dup2(nulo, 0) < 0 || ::dup2(salida[1], 1) < 0 || ::dup2(salida[1], 2) < 0)
      InformaYSale(fallos[1], 3);
    ::execv(argv[0], argv.data());
    InformaYSale(fallos[1], 2);
  }
  Cierra(nulo);
  // Without closing the parent's write end, read would never see end of file.
  Cierra(salida[1]);
  Cierra(fallos[1]);
  if (pid < 0) {
    r.error = std::string("no se puede crear el proceso: ") + std::strerror(errno);
    Cierra(salida[0]), Cierra(fallos[0]);
    return r;
  }
  char bloque[4096];
  for (;;) {
    if (mientras) {
      pollfd espera{salida[0], POLLIN, 0};
      // With a callback, a 100 ms poll timeout, or an interrupted poll, calls it with the output
      // so far and waits again; without one, read simply blocks.
      const int listo = ::poll(&espera, 1, 100);
      if (listo == 0 || (listo < 0 && errno == EINTR)) {
        mientras(r.salida);
        continue;
      }
    }
    const ssize_t n = ::read(salida[0], bloque, sizeof bloque);
    if (n > 0) {
      r.salida.append(bloque, static_cast<size_t>(n));
      if (mientras) mientras(r.salida);
    } else if (n == 0 || errno != EINTR) break;
  }
  Cierra(salida[0]);
  FalloHijo f{};
  const bool fallo = LeeFallo(fallos[0], f);
  Cierra(fallos[0]);
  int estado = 0;
  // The child is reaped even when it reported a failure; iniciado then stays false.
  const bool esperado = EsperaHijo(pid, estado) == pid;
  if (fallo) {
    r.error = TextoFallo(f, ruta, dir);
    return r;
  }
  r.iniciado = true;
  if (!esperado) {
    r.error = std::string("no se puede esperar al proceso: ") + std::strerror(errno);
  } else if (WIFEXITED(estado)) {
    r.terminado = true;
    r.codigo = WEXITSTATUS(estado);
  } else if (WIFSIGNALED(estado)) {
    r.senal = WTERMSIG(estado);
  }
  return r;
}

Resultado LanzaSinEsperar(const std::string& programa, const std::vector<std::string>& argumentos,
                          const std::string& carpeta) {
  auto falla = [](const std::string& texto) { return Resultado::Fallo(texto); };
  std::string ruta = BuscaPrograma(programa);
  if (ruta.empty()) return falla("no se encuentra el programa " + programa);
  std::vector<std::string> args = argumentos;
  std::vector<char*> argv = ListaArgumentos(ruta, args);
  const std::string dir = RutaLocal(carpeta);

  int fallos[2] = {-1, -1};
  // Read-write so one descriptor serves as input and output.
  int nulo = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nulo < 0 || ::pipe2(fallos, O_CLOEXEC) != 0) {
    const std::string texto = std::string("no se puede preparar el proceso: ") + std::strerror(errno);
    Cierra(nulo), Cierra(fallos[0]), Cierra(fallos[1]);
    return falla(texto);
  }
  // Two forks: the middle process ends at once, so the program is adopted by init and
  // never waits as a zombie of ours.
  const pid_t medio = ::fork();
  if (medio == 0) {
    ::setsid();
    const pid_t nieto = ::fork();
    if (nieto < 0) InformaYSale(fallos[1], 3);
    // The middle process exits at once, leaving the grandchild orphaned.
    if (nieto > 0) ::_exit(0);
    if (!dir.empty() && ::chdir(dir.c_str()) != 0) InformaYSale(fallos[1], 1);
    if (::dup2(nulo, 0) < 0 || ::dup2(nulo, 1) < 0 || ::dup2(nulo, 2) < 0) InformaYSale(fallos[1], 3);
    ::execv(argv[0], argv.data());
    InformaYSale(fallos[1], 2);
  }
  Cierra(nulo);
  Cierra(fallos[1]);
  if (medio < 0) {
    const std::string texto = std::string("no se puede crear el proceso: ") + std::strerror(errno);
    Cierra(fallos[0]);
    return falla(texto);
  }
  int estado = 0;
  // Reaps the middle process; its status is not used.
  EsperaHijo(medio, estado);
  FalloHijo f{};
  // Blocks until the grandchild either calls execv, which closes its write end, or writes a
  // failure record, so the result reflects whether the program started.
  const bool fallo = LeeFallo(fallos[0], f);
  Cierra(fallos[0]);
  if (fallo) return falla(TextoFallo(f, ruta, dir));
  return Resultado::Bien();
}

Resultado AbreConProgramaAsociado(const std::string& ruta) {
  // Success means only that xdg-open started, not that it opened the path.
  return LanzaSinEsperar("xdg-open", {RutaLocal(ruta)}, "");
}

std::string CarpetaEjecutable() {
  const std::string ruta = RutaEjecutable();
  // An unknown executable path passes through as "".
  return ruta.empty() ? ruta : DirectorioDe(ruta);
}

}  // namespace plataforma
