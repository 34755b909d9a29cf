// Makes every write of this process past `bytes` of a file fail (EFBIG), as a full disk
// would, for as long as the object lives; then the limits are as they were.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

class LimiteEscritura {
 public:
  explicit LimiteEscritura(size_t bytes) {
    getrlimit(RLIMIT_FSIZE, &antes_);
    senal_ = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limite = antes_;
    limite.rlim_cur = bytes;
    activo_ = setrlimit(RLIMIT_FSIZE, &limite) == 0;
  }
  ~LimiteEscritura() {
    setrlimit(RLIMIT_FSIZE, &antes_);
    signal(SIGXFSZ, senal_);
  }
  LimiteEscritura(const LimiteEscritura&) = delete;
  LimiteEscritura& operator=(const LimiteEscritura&) = delete;
  bool activo() const { return activo_; }

 private:
  struct rlimit antes_ {};
  void (*senal_)(int) = SIG_DFL;
  bool activo_ = false;
};
