// Telling the windows what happened to the program's state: each listener is told while
// its subscription lives. Either may go first: a subscription that outlives the one that
// tells ends quietly.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Ends its listener's subscription when it goes (or when cancelled).
class Suscripcion {
 public:
  Suscripcion() = default;
  explicit Suscripcion(std::function<void()> baja) : baja_(std::move(baja)) {}
  ~Suscripcion() { Cancela(); }
  Suscripcion(Suscripcion&& otra) noexcept : baja_(std::exchange(otra.baja_, nullptr)) {}
  Suscripcion& operator=(Suscripcion&& otra) noexcept {
    if (this != &otra) {
      Cancela();
      baja_ = std::exchange(otra.baja_, nullptr);
    }
    return *this;
  }
  Suscripcion(const Suscripcion&) = delete;
  Suscripcion& operator=(const Suscripcion&) = delete;

  void Cancela() {
    if (!baja_) return;
    const std::function<void()> baja = std::exchange(baja_, nullptr);
    baja();
  }

 private:
  std::function<void()> baja_;
};

template <class... Args>
class Avisador {
 public:
  using Oyente = std::function<void(Args...)>;

  // The listener is told of every later Avisa until the subscription goes.
  [[nodiscard]] Suscripcion Suscribe(Oyente oyente) {
    auto nodo = std::make_shared<Oyente>(std::move(oyente));
    oyentes_->push_back(nodo);
    const std::weak_ptr<Lista> lista = oyentes_;
    const std::weak_ptr<Oyente> propio = nodo;
    return Suscripcion([lista, propio] {
      const std::shared_ptr<Lista> l = lista.lock();
      const std::shared_ptr<Oyente> o = propio.lock();
      if (l && o) l->erase(std::remove(l->begin(), l->end(), o), l->end());
    });
  }

  // Every listener, in the order they came; one that a listener before it cancelled
  // is not told.
  void Avisa(Args... args) const {
    const Lista ahora = *oyentes_;
    for (const std::shared_ptr<Oyente>& o : ahora)
      if (std::find(oyentes_->begin(), oyentes_->end(), o) != oyentes_->end()) (*o)(args...);
  }

  size_t Oyentes() const { return oyentes_->size(); }

 private:
  using Lista = std::vector<std::shared_ptr<Oyente>>;
  std::shared_ptr<Lista> oyentes_ = std::make_shared<Lista>();
};
