// A full file system for a test: a small tmpfs mounted on a folder of the test's own and
// filled up, so that every write there fails with ENOSPC, as on a full disk. Mounting
// needs the right to (root, or CAP_SYS_ADMIN); without it `motivo()` says why and the
// test skips. The folder is unmounted when the object goes.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

class SistemaLleno {
 public:
  explicit SistemaLleno(const std::filesystem::path& carpeta) : carpeta_(carpeta) {
    std::filesystem::create_directories(carpeta_);
    if (::mount("tmpfs", carpeta_.c_str(), "tmpfs", 0, "size=256k") != 0) {
      motivo_ = std::string("no se puede montar un tmpfs: ") + std::strerror(errno);
      return;
    }
    montado_ = true;
  }
  ~SistemaLleno() {
    if (montado_) ::umount2(carpeta_.c_str(), MNT_DETACH);
  }
  SistemaLleno(const SistemaLleno&) = delete;
  SistemaLleno& operator=(const SistemaLleno&) = delete;

  bool activo() const { return montado_; }
  const std::string& motivo() const { return motivo_; }
  // Fills what is left with a file of its own (".relleno"): no byte more fits.
  void Llena() const {
    std::ofstream f(carpeta_ / ".relleno", std::ios::binary);
    const std::string bloque(4096, 'x');
    while (f.write(bloque.data(), static_cast<std::streamsize>(bloque.size()))) {}
    f.close();
    std::ofstream g(carpeta_ / ".relleno", std::ios::binary | std::ios::app);
    while (g.put('x')) g.flush();
  }

 private:
  std::filesystem::path carpeta_;
  bool montado_ = false;
  std::string motivo_;
};
