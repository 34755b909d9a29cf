#include "codepage.h"

namespace plataforma {
namespace {

// 0x80–0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr char32_t kAltos[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AnadeUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `i`; returns false (and advances one byte) when malformed.
bool LeeUtf8(std::string_view t, size_t& i, char32_t& c) {
  const unsigned char b = static_cast<unsigned char>(t[i]);
  int n;
  char32_t minimo;
  if (b < 0x80) {
    c = b;
    ++i;
    return true;
  }
  if (b >= 0xC2 && b <= 0xDF) {
    n = 1;
    c = b & 0x1F;
    minimo = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 2;
    c = b & 0x0F;
    minimo = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 3;
    c = b & 0x07;
    minimo = 0x10000;
  } else {
    ++i;
    return false;
  }
  if (i + n >= t.size()) {
    ++i;
    return false;
  }
  for (int k = 1; k <= n; ++k) {
    const unsigned char d = static_cast<unsigned char>(t[i + k]);
    if ((d & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    c = (c << 6) | (d & 0x3F);
  }
  if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return false;
  }
  i += n + 1;
  return true;
}

}  // namespace

char32_t Cp1252ACodigo(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return kAltos[b - 0x80];
  return b;
}

unsigned char CodigoACp1252(char32_t c, unsigned char sustituto) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (int k = 0; k < 32; ++k)
    if (kAltos[k] == c) return static_cast<unsigned char>(0x80 + k);
  return sustituto;
}

std::string Cp1252AUtf8(std::string_view texto) {
  std::string s;
  s.reserve(texto.size() + texto.size() / 4);
  for (unsigned char b : texto) AnadeUtf8(s, Cp1252ACodigo(b));
  return s;
}

bool Utf8ACp1252(std::string_view texto, std::string& salida) {
  salida.clear();
  salida.reserve(texto.size());
  bool completo = true;
  size_t i = 0;
  while (i < texto.size()) {
    char32_t c = 0;
    if (!LeeUtf8(texto, i, c)) {
      salida += '?';
      completo = false;
      continue;
    }
    const unsigned char b = CodigoACp1252(c, 0);
    if (b == 0 && c != 0) {
      salida += '?';
      completo = false;
      continue;
    }
    salida += static_cast<char>(b);
  }
  return completo;
}

std::string Utf8ACp1252(std::string_view texto) {
  std::string s;
  Utf8ACp1252(texto, s);
  return s;
}

std::string Utf16ACp1252(std::u16string_view texto) {
  std::string s;
  s.reserve(texto.size());
  for (size_t i = 0; i < texto.size(); ++i) {
    char32_t c = texto[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < texto.size() && texto[i + 1] >= 0xDC00 &&
        texto[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (texto[i + 1] - 0xDC00);
      ++i;
    }
    s += static_cast<char>(c == 0 ? 0 : CodigoACp1252(c));
  }
  return s;
}

std::string Utf16BytesACp1252(const unsigned char* datos, size_t n, bool big_endian) {
  std::u16string u;
  u.reserve(n / 2);
  for (size_t i = 0; i + 1 < n; i += 2)
    u += big_endian ? static_cast<char16_t>((datos[i] << 8) | datos[i + 1])
                    : static_cast<char16_t>(datos[i] | (datos[i + 1] << 8));
  return Utf16ACp1252(u);
}

std::string Utf16BytesAUtf8(const unsigned char* datos, size_t n, bool big_endian) {
  auto unidad = [&](size_t i) -> char32_t {
    return big_endian ? static_cast<char32_t>((datos[i] << 8) | datos[i + 1])
                      : static_cast<char32_t>(datos[i] | (datos[i + 1] << 8));
  };
  std::string s;
  s.reserve(n);
  for (size_t i = 0; i + 1 < n; i += 2) {
    char32_t c = unidad(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < n && unidad(i + 2) >= 0xDC00 && unidad(i + 2) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unidad(i + 2) - 0xDC00);
      i += 2;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AnadeUtf8(s, c);
  }
  return s;
}

bool EsUtf8Valido(std::string_view texto) {
  size_t i = 0;
  char32_t c;
  while (i < texto.size())
    if (!LeeUtf8(texto, i, c)) return false;
  return true;
}

std::string MixtoAUtf8(std::string_view texto) {
  std::string salida;
  salida.reserve(texto.size() + texto.size() / 4);
  size_t i = 0;
  while (i < texto.size()) {
    const size_t inicio = i;
    char32_t c = 0;
    if (LeeUtf8(texto, i, c) && c >= 0x80) {
      salida.append(texto.substr(inicio, i - inicio));
      continue;
    }
    i = inicio + 1;
    AnadeUtf8(salida, Cp1252ACodigo(static_cast<unsigned char>(texto[inicio])));
  }
  return salida;
}

}  // namespace plataforma
