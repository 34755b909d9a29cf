// The handles a drawing gives its elements: upper-case hexadecimal texts without leading
// zeros. A new handle takes the smallest released number, else the counter + 1.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

template <class T>
class GestorHandles {
 public:
  static constexpr int bufferSize = 20;  // callers' buffers hold at least 9 characters

  // Gives the element a new handle, written into `buffer`; null when the element already
  // has one (nothing changes then).
  const char* assignHandle(T element, char* buffer) {
    if (porElemento.count(element)) {
      std::fprintf(stderr, "\nel elemento ya tiene un handle asignado");
      return nullptr;
    }
    newHandle(buffer);
    if (!insertPair(buffer, element)) std::fprintf(stderr, "FALLO EN LA INSERCIÓN DEL PAR\n");
    return buffer;
  }

  char* newHandle(char* buffer) {
    long long number;
    if (!libres.empty()) {
      number = *libres.begin();
      libres.erase(libres.begin());
    } else {
      number = ++contador;
    }
    std::snprintf(buffer, 9, "%llX", number);
    return buffer;
  }

  // True when the map grew: neither the text nor the element had an entry.
  bool insertPair(const char* text, T element) {
    if (!text || porElemento.count(element)) return false;
    auto r = porHandle.emplace(text, element);
    if (!r.second) return false;
    porElemento.emplace(element, &r.first->first);
    return true;
  }

  const char* handleOf(T element) const {
    auto it = porElemento.find(element);
    return it == porElemento.end() ? nullptr : it->second->c_str();
  }

  T objetoDeHandle(const char* text) const {
    if (!text) return T();
    auto it = porHandle.find(text);
    return it == porHandle.end() ? T() : it->second;
  }

  // Registers a handle read from a file: only when neither the text nor the element is
  // known; the counter then rises to the handle's number.
  void registerHandle(T element, const char* text) {
    if (!text || !*text) return;
    if (!insertPair(text, element)) return;
    long long number = numberOf(text);
    if (number > contador) contador = number;
  }

  // Releases the element's handle for reuse; false when it has none.
  bool releaseHandle(T element) {
    auto it = porElemento.find(element);
    if (it == porElemento.end()) return false;
    const std::string text = *it->second;
    porElemento.erase(it);
    porHandle.erase(text);
    long long number = numberOf(text.c_str());
    if (number > 0) libres.insert(number);
    return true;
  }

  // Drops the element's entry without offering its number again (a handle that turned
  // out to be taken twice in a file).
  void forget(T element) {
    auto it = porElemento.find(element);
    if (it == porElemento.end()) return;
    const std::string text = *it->second;
    porElemento.erase(it);
    porHandle.erase(text);
  }

  long long getCounter() const { return contador; }
  void raiseCounter(long long value) {
    if (value > contador) contador = value;
  }

  // Number of the hexadecimal digits a text starts with (at most eight); -1 for none.
  static long long numberOf(const char* text) {
    long long v = 0;
    int digits = 0;
    for (const char* c = text; c && *c && digits < 9; ++c, ++digits) {
      int d;
      if (*c >= '0' && *c <= '9') d = *c - '0';
      else if (*c >= 'A' && *c <= 'F') d = *c - 'A' + 10;
      else if (*c >= 'a' && *c <= 'f') d = *c - 'a' + 10;
      else break;
      v = v * 16 + d;
    }
    if (digits == 0 || digits > 8) return -1;
    return v;
  }

 private:
  std::map<std::string, T> porHandle;
  std::unordered_map<T, const std::string*> porElemento;
  std::set<long long> libres;
  long long contador = 0;
};
