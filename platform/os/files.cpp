#include "files.h"

#include "codepage.h"
#include "huella_fichero.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <ctime>
#include <thread>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <sys/stat.h>

namespace plataforma {
namespace fs = std::filesystem;

namespace {
char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
int ComparaSinCaso(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(Minuscula(a[i]));
    const unsigned char y = static_cast<unsigned char>(Minuscula(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
// "<file>.tmp.": what the temporary files of a target begin with. A long name is cut so
// that the whole temporary name, with the process id (up to 7 digits) and mkstemp's
// ".XXXXXX", stays within the 255 bytes a folder entry may have.
std::string PrefijoTemporal(const std::string& destino) {
  constexpr size_t MAXIMO = 255, COLA = 5 + 7 + 65 + 7;  // ".tmp." + pid + "@machine" + ".XXXXXX"
  const size_t corte = destino.find_last_of('/');
  const size_t inicio = corte == std::string::npos ? 0 : corte + 1;
  size_t largo = destino.size() - inicio;
  if (largo + COLA > MAXIMO) {
    largo = MAXIMO - COLA;
    // Not inside a UTF-8 character.
    while (largo > 0 && (static_cast<unsigned char>(destino[inicio + largo]) & 0xC0) == 0x80) --largo;
  }
  return destino.substr(0, inicio + largo) + ".tmp.";
}
}  // namespace

void PreparaEscrituras() { ::signal(SIGXFSZ, SIG_IGN); }

namespace {
thread_local VigiaSustituciones* vigia_actual = nullptr;
}

VigiaSustituciones::VigiaSustituciones() : anterior_(vigia_actual) { vigia_actual = this; }
VigiaSustituciones::~VigiaSustituciones() { vigia_actual = anterior_; }
VigiaSustituciones* VigiaSustituciones::Actual() { return vigia_actual; }

std::string RutaEjecutable() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

bool ExisteRuta(const std::string& ruta) {
  struct stat st;
  return ::stat(RutaLocal(ruta).c_str(), &st) == 0;
}

CLASE_RUTA ClaseDeRuta(const std::string& ruta) {
  struct stat st;
  if (::stat(RutaLocal(ruta).c_str(), &st) != 0) return CLASE_RUTA::NINGUNA;
  if (S_ISREG(st.st_mode)) return CLASE_RUTA::FICHERO;
  if (S_ISDIR(st.st_mode)) return CLASE_RUTA::CARPETA;
  return CLASE_RUTA::OTRA;
}

unsigned long long LimiteLectura() {
  const long paginas = ::sysconf(_SC_PHYS_PAGES), tam = ::sysconf(_SC_PAGESIZE);
  const unsigned long long minimo = 64ull << 20;
  if (paginas <= 0 || tam <= 0) return minimo;
  return std::max(minimo,
                  static_cast<unsigned long long>(paginas) * static_cast<unsigned long long>(tam) / 4);
}

bool CoincideComodin(std::string_view patron, std::string_view nombre) {
  size_t p = 0, n = 0, estrella = std::string_view::npos, marca = 0;
  while (n < nombre.size()) {
    if (p < patron.size() && (patron[p] == '?' || Minuscula(patron[p]) == Minuscula(nombre[n]))) {
      ++p;
      ++n;
    } else if (p < patron.size() && patron[p] == '*') {
      estrella = p++;
      marca = n;
    } else if (estrella != std::string_view::npos) {
      p = estrella + 1;
      n = ++marca;
    } else {
      return false;
    }
  }
  while (p < patron.size() && patron[p] == '*') ++p;
  return p == patron.size();
}

void ListaPorComodin(const std::string& patron, std::vector<std::string>& salida) {
  const std::string local = RutaLocal(patron);
  const size_t corte = local.find_last_of('/');
  const std::string carpeta = corte == std::string::npos ? "." : (corte == 0 ? "/" : local.substr(0, corte));
  const std::string comodin = corte == std::string::npos ? local : local.substr(corte + 1);
  std::vector<std::string> nombres;
  std::error_code ec;
  fs::directory_iterator it(carpeta, ec), fin;
  for (; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().string();
    if (CoincideComodin(comodin, nombre)) nombres.push_back(nombre);
  }
  std::sort(nombres.begin(), nombres.end(),
            [](const std::string& a, const std::string& b) { return ComparaSinCaso(a, b) < 0; });
  salida.insert(salida.end(), nombres.begin(), nombres.end());
}

bool FicheroAtomico::Abre(const std::string& ruta) {
  Descarta();
  fallido_ = false;
  error_.clear();
  vigilado_ = VigiaSustituciones::Actual() != nullptr;
  tamano_ = 0;
  hash_ = HashContenido({});
  const std::string local = RutaLocal(ruta);
  destino_ = DestinoDeEnlaces(local);
  // Only a regular file is replaced: a folder, a FIFO or a device (or a link to one) stays
  // what it is, and a link that leads nowhere is not turned into a file of its own.
  struct stat st;
  if (::lstat(destino_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      Registra("es una carpeta", 0);
      return false;
    }
    if (S_ISLNK(st.st_mode)) {
      Registra("el enlace no lleva a un fichero", ELOOP);
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      Registra("no es un fichero normal (una FIFO, un dispositivo o un socket)", 0);
      return false;
    }
  } else if (destino_ != local) {
    // Windows-1252, as every text of the programs ("ningún").
    Registra("el enlace no lleva a ning\xFAn fichero", errno);
    return false;
  }
  BorraTemporalesHuerfanos();
  temporal_ = PrefijoTemporal(destino_) + std::to_string(::getpid()) + "@" + NombreMaquina() + ".XXXXXX";
  fd_ = ::mkstemp(temporal_.data());
  if (fd_ < 0) {
    Registra("no se puede crear el fichero temporal", errno);
    temporal_.clear();
    return false;
  }
  return true;
}

void FicheroAtomico::BorraTemporalesHuerfanos() const {
  const size_t corte = destino_.find_last_of('/');
  const std::string carpeta =
      corte == std::string::npos ? "." : (corte == 0 ? "/" : destino_.substr(0, corte));
  const std::string temporal = PrefijoTemporal(destino_);
  const std::string prefijo = corte == std::string::npos ? temporal : temporal.substr(corte + 1);
  std::error_code ec;
  fs::directory_iterator it(carpeta, ec), fin;
  std::vector<fs::path> huerfanos;
  for (; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().string();
    if (nombre.size() <= prefijo.size() || nombre.compare(0, prefijo.size(), prefijo) != 0) continue;
    // "<pid>@<machine>.XXXXXX" (or "<pid>.XXXXXX"): the writer's process and machine,
    // then mkstemp's six characters.
    const std::string resto = nombre.substr(prefijo.size());
    const size_t fin_pid = resto.find_first_not_of("0123456789");
    const size_t punto = resto.rfind('.');
    if (fin_pid == 0 || fin_pid == std::string::npos || punto == std::string::npos || punto < fin_pid ||
        resto.size() - punto - 1 != 6)
      continue;
    if (resto[fin_pid] == '@' ? resto.compare(fin_pid + 1, punto - fin_pid - 1, NombreMaquina()) != 0
                              : fin_pid != punto)
      continue;  // another machine's process: not to be judged from here
    const long pid = std::strtol(resto.c_str(), nullptr, 10);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still writing
    std::error_code tipo;
    if (it->is_regular_file(tipo)) huerfanos.push_back(it->path());
  }
  for (const fs::path& h : huerfanos) ::unlink(h.c_str());
}

void FicheroAtomico::Registra(const char* que, int numero) {
  if (!fallido_) error_ = numero ? std::string(que) + ": " + std::strerror(numero) : que;
  fallido_ = true;
}

bool FicheroAtomico::EscribeTodo(std::string_view datos) {
  size_t hecho = 0;
  while (hecho < datos.size()) {
    const ssize_t r = ::write(fd_, datos.data() + hecho, datos.size() - hecho);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      Registra("no se puede escribir", r < 0 ? errno : ENOSPC);
      return false;
    }
    if (vigilado_) {
      hash_ = HashContenido(datos.substr(hecho, static_cast<size_t>(r)), hash_);
      tamano_ += static_cast<uint64_t>(r);
    }
    hecho += static_cast<size_t>(r);
  }
  return true;
}

bool FicheroAtomico::Vuelca() {
  const bool hecho = EscribeTodo(pendiente_);
  pendiente_.clear();
  return hecho;
}

bool FicheroAtomico::Escribe(std::string_view datos) {
  if (fd_ < 0 || fallido_) return false;
  constexpr size_t BLOQUE = 1 << 20;
  if (pendiente_.size() + datos.size() > BLOQUE && !Vuelca()) return false;
  if (datos.size() >= BLOQUE) return EscribeTodo(datos);
  pendiente_.append(datos);
  return true;
}

void FicheroAtomico::Falla(const char* motivo) { Registra(motivo, 0); }

bool FicheroAtomico::Cierra() {
  if (fd_ < 0) return false;
  if (!fallido_) Vuelca();
  // A new file gets the usual permissions; a replaced one keeps its own.
  struct stat st;
  const mode_t modo = ::stat(destino_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (!fallido_ && ::fchmod(fd_, modo) != 0) Registra("no se pueden poner los permisos", errno);
  if (!fallido_ && ::fsync(fd_) != 0) Registra("no se puede escribir", errno);
  const int cerrado = ::close(fd_);
  fd_ = -1;
  if (cerrado != 0) Registra("no se puede escribir", errno);
  // The watchers' checks, the last thing before the rename: the newest first.
  VigiaSustituciones* vigia = vigilado_ ? VigiaSustituciones::Actual() : nullptr;
  for (VigiaSustituciones* v = vigia; v && !fallido_; v = v->Anterior())
    if (const Resultado admitido = v->AntesDeSustituir(destino_); !admitido)
      Registra(admitido.mensaje.c_str(), 0);
  if (!fallido_ && ::rename(temporal_.c_str(), destino_.c_str()) != 0)
    Registra("no se puede reemplazar el fichero", errno);
  if (fallido_) {
    ::unlink(temporal_.c_str());
  }
  temporal_.clear();
  for (VigiaSustituciones* v = vigia; v && !fallido_; v = v->Anterior())
    v->Sustituido(destino_, tamano_, hash_);
  return !fallido_;
}

void FicheroAtomico::Descarta() {
  pendiente_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Named until it is renamed or removed: also after the close, should Cierra() have been
  // left half-way (memory that ran out while it said why).
  if (!temporal_.empty()) ::unlink(temporal_.c_str());
  temporal_.clear();
}

Resultado EscribeFicheroAtomico(const std::string& ruta, std::string_view datos) {
  FicheroAtomico f;
  if (f.Abre(ruta) && f.Escribe(datos) && f.Cierra()) return Resultado::Bien();
  return Resultado::Fallo(f.Error());
}

std::string DestinoDeEnlaces(const std::string& rutaLocal) {
  std::string ruta = rutaLocal;
  for (int saltos = 0; saltos < 40; ++saltos) {
    struct stat st;
    if (::lstat(ruta.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::string destino(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(ruta.c_str(), destino.data(), destino.size());
    if (n <= 0 || static_cast<size_t>(n) >= destino.size()) break;
    destino.resize(static_cast<size_t>(n));
    if (destino[0] != '/') {
      // Relative to the link's own folder.
      const size_t corte = ruta.find_last_of('/');
      if (corte != std::string::npos) destino = ruta.substr(0, corte + 1) + destino;
    }
    ruta = destino;
  }
  return ruta;
}

Resultado AbreFicheroLectura(const std::string& ruta, unsigned long long limite, int& fd_leido,
                             unsigned long long& tam) {
  fd_leido = -1;
  tam = 0;
  auto falla = [](const std::string& motivo) { return Resultado::Fallo(motivo); };
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = ::open(RutaLocal(ruta).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return falla(std::strerror(errno));
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return falla(std::strerror(e));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return falla(S_ISDIR(st.st_mode) ? "es una carpeta" : "no es un fichero normal");
  }
  if (static_cast<unsigned long long>(st.st_size) > limite) {
    ::close(fd);
    return falla("demasiado grande (" + std::to_string(static_cast<unsigned long long>(st.st_size) >> 20) +
                 " MB; se leen hasta " + std::to_string(limite >> 20) + " MB)");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  tam = static_cast<unsigned long long>(st.st_size);
  fd_leido = fd;
  return Resultado::Bien();
}

Resultado LeeFichero(const std::string& ruta, std::string& datos) {
  datos.clear();
  unsigned long long tam = 0;
  const unsigned long long limite = LimiteLectura();
  int fd = -1;
  if (Resultado abierto = AbreFicheroLectura(ruta, limite, fd, tam); !abierto) return abierto;
  datos.reserve(static_cast<size_t>(tam));
  char buffer[65536];
  for (;;) {
    const ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      datos.clear();
      return Resultado::Fallo(std::strerror(e));
    }
    if (r == 0) break;
    datos.append(buffer, static_cast<size_t>(r));
    if (datos.size() > limite) {  // it grows while read
      ::close(fd);
      datos.clear();
      return Resultado::Fallo("demasiado grande");
    }
  }
  ::close(fd);
  return Resultado::Bien();
}

const char* const CerrojoCarpeta::NOMBRE = ".cerrojo_vorlant";

const std::string& NombreMaquina() {
  static const std::string nombre = [] {
    char buffer[256] = {};
    std::string n;
    if (::gethostname(buffer, sizeof buffer - 1) == 0) n = buffer;
    for (char& c : n)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
    if (n.size() > 64) n.resize(64);
    return n.empty() ? std::string("equipo") : n;
  }();
  return nombre;
}

namespace {

// The lock file's text: "<machine>\n<pid>\n<mark>\n".
struct DuenoCerrojo {
  std::string maquina;
  long pid = 0;
  bool leido = false;  // the three lines were there
};

DuenoCerrojo LeeDueno(const std::string& texto) {
  DuenoCerrojo d;
  const size_t a = texto.find('\n');
  const size_t b = a == std::string::npos ? a : texto.find('\n', a + 1);
  if (b == std::string::npos || texto.find('\n', b + 1) == std::string::npos) return d;
  d.maquina = texto.substr(0, a);
  const std::string pid = texto.substr(a + 1, b - a - 1);
  if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return d;
  d.pid = std::strtol(pid.c_str(), nullptr, 10);
  d.leido = d.pid > 0;
  return d;
}

// The lock file as it is now ("" with `falta` when there is none).
bool LeeCerrojo(const std::string& ruta, std::string& texto, bool& falta, int& error) {
  texto.clear();
  falta = false;
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    falta = errno == ENOENT;
    error = errno;
    return falta;
  }
  char buffer[512];
  for (;;) {
    const ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      error = errno;
      ::close(fd);
      return false;
    }
    if (r == 0 || texto.size() > 4096) break;
    texto.append(buffer, static_cast<size_t>(r));
  }
  ::close(fd);
  return true;
}

}  // namespace

bool CerrojoCarpeta::Toma(const std::string& carpeta, bool espera) {
  Suelta();
  error_.clear();
  dueno_.clear();
  std::string local = RutaLocal(carpeta);
  while (local.size() > 1 && local.back() == '/') local.pop_back();
  const std::string ruta = (local.empty() ? std::string(".") : local) + "/" + NOMBRE;
  // A mark of this holder's own: two objects of one process are two holders.
  static std::atomic<unsigned long> cuenta{0};
  const std::string contenido =
      NombreMaquina() + "\n" + std::to_string(::getpid()) + "\n" + std::to_string(++cuenta) + "-" +
      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "\n";
  auto falla = [&](const char* que, int numero) {
    error_ = std::string(que) + " " + ruta + ": " + std::strerror(numero);
    return false;
  };
  for (;;) {
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      size_t hecho = 0;
      int fallo = 0;
      while (hecho < contenido.size()) {
        const ssize_t r = ::write(fd, contenido.data() + hecho, contenido.size() - hecho);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
          fallo = r < 0 ? errno : ENOSPC;
          break;
        }
        hecho += static_cast<size_t>(r);
      }
      if (fallo == 0 && ::fsync(fd) != 0 && errno != EINVAL) fallo = errno;
      if (::close(fd) != 0 && fallo == 0) fallo = errno;
      if (fallo != 0) {
        ::unlink(ruta.c_str());
        return falla("no se puede escribir el fichero de bloqueo", fallo);
      }
      fichero_ = ruta;
      contenido_ = contenido;
      return true;
    }
    if (errno == EINTR) continue;
    if (errno != EEXIST) return falla("no se puede crear el fichero de bloqueo", errno);
    // Held: by whom.
    std::string texto;
    bool falta = false;
    int error = 0;
    if (!LeeCerrojo(ruta, texto, falta, error)) return falla("no se puede leer el fichero de bloqueo", error);
    if (falta) continue;  // given up meanwhile
    const DuenoCerrojo d = LeeDueno(texto);
    struct stat st;
    const bool viejo = ::stat(ruta.c_str(), &st) == 0 && std::time(nullptr) - st.st_mtime > 60;
    // A holder of this machine that no longer runs, or a file left half-made long ago (its
    // maker ended between making it and writing it), holds nothing: taken over, if it is
    // still that very file.
    const bool abandonado = d.leido ? (d.maquina == NombreMaquina() && d.pid != ::getpid() &&
                                       ::kill(static_cast<pid_t>(d.pid), 0) != 0 && errno == ESRCH)
                                    : viejo;
    if (abandonado) {
      std::string otra_vez;
      if (LeeCerrojo(ruta, otra_vez, falta, error) && !falta && otra_vez == texto) ::unlink(ruta.c_str());
      continue;
    }
    dueno_ = d.leido ? "equipo " + d.maquina + ", proceso " + std::to_string(d.pid) : ruta;
    if (!espera) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void CerrojoCarpeta::Suelta() {
  if (fichero_.empty()) return;
  // Only this holder's own file: one taken over by another (judged abandoned) stays.
  std::string texto;
  bool falta = false;
  int error = 0;
  if (LeeCerrojo(fichero_, texto, falta, error) && texto == contenido_) ::unlink(fichero_.c_str());
  fichero_.clear();
  contenido_.clear();
}

bool CreaCarpeta(const std::string& ruta) {
  std::error_code ec;
  fs::create_directories(RutaLocal(ruta), ec);
  return fs::is_directory(RutaLocal(ruta), ec);
}

std::string RutaLocal(std::string_view ruta) {
  // The programs hold paths as Windows-1252 bytes; the file system's names are UTF-8.
  // A path that is already UTF-8 (from the command line, or plain ASCII) is kept.
  std::string s = EsUtf8Valido(ruta) ? std::string(ruta) : Cp1252AUtf8(ruta);
  std::replace(s.begin(), s.end(), '\\', '/');
  if (EsUtf8Valido(ruta)) return s;
  // A name made on another system holds its own bytes: when the name as Windows-1252
  // names nothing (nor its folder) and the bytes as they are do, the bytes are the name.
  std::string bytes(ruta);
  std::replace(bytes.begin(), bytes.end(), '\\', '/');
  auto existe = [](const std::string& r) {
    struct stat st;
    return ::lstat(r.c_str(), &st) == 0;
  };
  auto carpeta = [](const std::string& r) {
    const size_t barra = r.find_last_of('/');
    return barra == std::string::npos ? std::string(".") : barra == 0 ? std::string("/") : r.substr(0, barra);
  };
  if (!existe(s) && (existe(bytes) || (!existe(carpeta(s)) && existe(carpeta(bytes))))) return bytes;
  return s;
}

std::string RutaDelSistema(std::string_view ruta) {
  if (!EsUtf8Valido(ruta)) return std::string(ruta);
  std::string ansi;
  if (!Utf8ACp1252(ruta, ansi)) return std::string(ruta);
  // Held so, it must name the same file again (RutaLocal picks a name's own bytes over
  // its Windows-1252 reading only when the reading names nothing).
  return RutaLocal(ansi) == ruta ? ansi : std::string(ruta);
}

}  // namespace plataforma
