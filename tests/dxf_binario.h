// An ASCII DXF file written again as binary DXF (16-bit group codes, as AutoCAD writes
// R13 and later drawings): for the tests and benchmarks that need binary drawings, since
// the DXF library writes ASCII only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace dxf_binario {

// Width of a value in a binary file, by group code (as binary DXF files store them).
enum Clase { Texto, Real, Entero16, Entero32, Entero64, Byte, Trozo };

inline Clase ClaseDeCodigo(int code) {
  if ((code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
      (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059))
    return Real;
  if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
      (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 1060 && code <= 1070))
    return Entero16;
  if ((code >= 90 && code <= 99) || (code >= 420 && code <= 429) || (code >= 440 && code <= 459) ||
      code == 1071)
    return Entero32;
  if (code >= 160 && code <= 169) return Entero64;
  if (code >= 290 && code <= 299) return Byte;
  if ((code >= 310 && code <= 319) || code == 1004) return Trozo;
  return Texto;
}

}  // namespace dxf_binario

// Writes the ASCII drawing at `from` as a binary drawing at `to`. False when a file cannot
// be opened or written, or a value of binary data is not an even run of hex digits.
inline bool AsciiABinario(const std::string& from, const std::string& to) {
  using namespace dxf_binario;
  FILE* in = std::fopen(from.c_str(), "r");
  FILE* out = std::fopen(to.c_str(), "wb");
  if (!in || !out) {
    if (in) std::fclose(in);
    if (out) std::fclose(out);
    return false;
  }
  std::fwrite("AutoCAD Binary DXF\r\n\x1a\0", 1, 22, out);
  char codeLine[64], value[8192];
  bool ok = true;
  while (std::fgets(codeLine, sizeof codeLine, in)) {
    if (!std::fgets(value, sizeof value, in)) break;
    value[std::strcspn(value, "\r\n")] = 0;
    const int code = std::atoi(codeLine);
    const uint16_t c16 = static_cast<uint16_t>(code);
    std::fwrite(&c16, 2, 1, out);
    switch (ClaseDeCodigo(code)) {
      case Real: {
        const double d = std::strtod(value, nullptr);
        std::fwrite(&d, 8, 1, out);
        break;
      }
      case Entero16: {
        const int16_t v = static_cast<int16_t>(std::atoi(value));
        std::fwrite(&v, 2, 1, out);
        break;
      }
      case Entero32: {
        const int32_t v = static_cast<int32_t>(std::atol(value));
        std::fwrite(&v, 4, 1, out);
        break;
      }
      case Entero64: {
        const int64_t v = std::atoll(value);
        std::fwrite(&v, 8, 1, out);
        break;
      }
      case Byte: {
        const int8_t v = static_cast<int8_t>(std::atoi(value));
        std::fwrite(&v, 1, 1, out);
        break;
      }
      case Trozo: {
        // A length byte, then the bytes the hex digits stand for.
        const size_t n = std::strlen(value);
        if (n % 2 != 0 || n / 2 > 255) {
          ok = false;
          break;
        }
        const unsigned char longitud = static_cast<unsigned char>(n / 2);
        std::fwrite(&longitud, 1, 1, out);
        for (size_t i = 0; i < n; i += 2) {
          const char par[3] = {value[i], value[i + 1], 0};
          char* fin = nullptr;
          const unsigned char b = static_cast<unsigned char>(std::strtoul(par, &fin, 16));
          ok = ok && fin == par + 2;
          std::fwrite(&b, 1, 1, out);
        }
        break;
      }
      case Texto: std::fwrite(value, 1, std::strlen(value) + 1, out); break;
    }
  }
  std::fclose(in);
  return std::fclose(out) == 0 && ok;
}
