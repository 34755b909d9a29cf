/*
 * Formats and parses numbers with std::to_chars and std::from_chars, independent of the locale,
 * and adds byte-level helpers for lines, case, blanks, escaping and paths. LeeReal is the parser
 * that TextoAReal wraps after skipping blanks. FormateaNumeroExacto falls back to
 * FormateaRealCorto when the six-digit text does not read back to the same value.
 */
#include "texto.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace plataforma {

namespace {

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

size_t SaltaBlancos(std::string_view texto) {
  size_t i = 0;
  while (i < texto.size() && EsBlanco(texto[i])) ++i;
  return i;
}

// Either separator counts; the last of them wins.
size_t UltimoSeparador(std::string_view ruta) { return ruta.find_last_of("/\\"); }

}  // namespace

std::string FormateaEntero(long long valor) {
  // 24 bytes hold LLONG_MIN's 20 characters.
  char b[24];
  const auto r = std::to_chars(b, b + sizeof b, valor);
  return std::string(b, r.ptr);
}

std::string FormateaReal(double valor, int decimales) {
  if (decimales < 0) decimales = 0;
  // Most numbers fit a small buffer; a double has at most 309 digits before the point.
  char b[64];
  if (const auto r = std::to_chars(b, b + sizeof b, valor, std::chars_format::fixed, decimales);
      r.ec == std::errc())
    return std::string(b, r.ptr);
  // On overflow of 64 bytes, as with 1e300 at 2 decimals, it retries with room for 309 integer
  // digits plus sign, point and decimals; a second failure gives "".
  std::string texto(330 + static_cast<size_t>(decimales), '\0');
  const auto r =
      std::to_chars(texto.data(), texto.data() + texto.size(), valor, std::chars_format::fixed, decimales);
  if (r.ec != std::errc()) return std::string();
  texto.resize(static_cast<size_t>(r.ptr - texto.data()));
  return texto;
}

std::string FormateaRealSinCeros(double valor, int decimales) {
  std::string s = FormateaReal(valor, decimales);
  if (s.empty()) return "0";
  if (const size_t punto = s.find('.'); punto != std::string::npos) {
    size_t fin = s.find_last_not_of('0');
    // "2.950" cuts after the 5; in "3.000" the last non-zero is the point, so it goes too, giving
    // "3".
    if (fin == punto) --fin;
    s.resize(fin + 1);
  }
  return s == "-0" ? "0" : s;
}

std::string FormateaNumero(double valor) {
  char b[64];
  // Six significant digits in general form, as %g writes them.
  const auto r = std::to_chars(b, b + sizeof b, valor, std::chars_format::general, 6);
  if (r.ec != std::errc()) return std::string();
  return std::string(b, r.ptr);
}

std::string FormateaNumeroExacto(double valor) {
  std::string s = FormateaNumero(valor);
  double leido = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), leido);
  if (r.ec == std::errc() && leido == valor) return s;
  return FormateaRealCorto(valor);
}

size_t FormateaRealCorto(double valor, char* texto, size_t tamano) {
  if (tamano == 0) return 0;
  // -0.0 compares equal to 0, so this turns it into +0.
  if (valor == 0) valor = 0;  // no "-0"
  // One byte is kept for the NUL; a failed conversion leaves "" and returns 0.
  const auto r = std::to_chars(texto, texto + tamano - 1, valor);
  const size_t n = r.ec == std::errc() ? static_cast<size_t>(r.ptr - texto) : 0;
  texto[n] = '\0';
  return n;
}

std::string FormateaRealCorto(double valor) {
  char b[64];
  return std::string(b, FormateaRealCorto(valor, b, sizeof b));
}

std::string_view SiguienteLinea(std::string_view texto, size_t& pos) {
  if (pos >= texto.size()) {
    // Also reached at pos == size after a final line feed, which yields an empty view.
    pos = texto.size() + 1;
    return {};
  }
  size_t fin = texto.find('\n', pos);
  if (fin == std::string_view::npos) fin = texto.size();
  std::string_view linea = texto.substr(pos, fin - pos);
  if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
  pos = fin + 1;
  return linea;
}

bool EsBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

RealLeido LeeReal(std::string_view t) {
  RealLeido r;
  const size_t n = t.size();
  size_t i = 0;
  bool negativo = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
  const size_t inicio = i;
  // Decimal exponent of the first significant digit, to tell overflow from underflow.
  long long exponente10 = 0;
  bool significativo = false;
  size_t digitos = 0;
  // For "123.4" this yields 2, and for "0.005" the fraction gives -3.
  for (; i < n && EsDigito(t[i]); ++i, ++digitos) {
    if (significativo) ++exponente10;
    else if (t[i] != '0') significativo = true;
  }
  if (i < n && t[i] == '.') {
    for (++i; i < n && EsDigito(t[i]); ++i, ++digitos)
      if (!significativo) {
        --exponente10;
        if (t[i] != '0') significativo = true;
      }
  }
  // A lone sign or '.' is no number.
  if (digitos == 0) return r;
  bool con_exponente = false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    bool expNegativo = false;
    if (j < n && (t[j] == '+' || t[j] == '-')) expNegativo = t[j++] == '-';
    if (j < n && EsDigito(t[j])) {
      long long e = 0;
      for (; j < n && EsDigito(t[j]); ++j)
        if (e < 1000000000) e = e * 10 + (t[j] - '0');
      exponente10 += expNegativo ? -e : e;
      i = j;
      con_exponente = true;
    }
  }
  double valor = 0.0;
  if (digitos <= 15 && !con_exponente) {
    // Up to 15 digits and no exponent: the digits as an integer (exact below 2^53) over
    // a power of ten (exact up to 10^22), one correctly rounded division, the double
    // the general conversion gives too.
    static constexpr double POTENCIAS[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    uint64_t m = 0;
    size_t decimales = 0;
    bool tras_punto = false;
    for (size_t k = inicio; k < i; ++k) {
      if (t[k] == '.') {
        tras_punto = true;
        continue;
      }
      m = m * 10 + static_cast<uint64_t>(t[k] - '0');
      if (tras_punto) ++decimales;
    }
    // "12.5" gives m = 125 and one decimal: 125 / 10 = 12.5.
    valor = static_cast<double>(m) / POTENCIAS[decimales];
    r.valor = negativo ? -valor : valor;
    r.largo = i;
    return r;
  }
  const auto res = std::from_chars(t.data() + inicio, t.data() + i, valor, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // "1e400" has exponente10 400 and gives HUGE_VAL; "1e-400" gives 0.
    r.desborde = exponente10 > 0;
    valor = r.desborde ? HUGE_VAL : 0.0;
  } else if (res.ec != std::errc()) {
    // Any other failure returns largo 0.
    return r;
  }
  r.valor = negativo ? -valor : valor;
  r.largo = i;
  return r;
}

double TextoAReal(std::string_view texto) { return LeeReal(texto.substr(SaltaBlancos(texto))).valor; }

double TextoAReal(const char* texto) { return texto ? TextoAReal(std::string_view(texto)) : 0.0; }

long TextoAEntero(std::string_view t) {
  size_t i = SaltaBlancos(t);
  bool negativo = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
  long valor = 0;
  for (; i < t.size() && EsDigito(t[i]); ++i) {
    const int d = t[i] - '0';
    // Accumulated on the side of the sign, so LONG_MIN is reached exactly.
    if (negativo) valor = valor < (LONG_MIN + d) / 10 ? LONG_MIN : valor * 10 - d;
    else valor = valor > (LONG_MAX - d) / 10 ? LONG_MAX : valor * 10 + d;
  }
  return valor;
}

long TextoAEntero(const char* texto) { return texto ? TextoAEntero(std::string_view(texto)) : 0; }

std::string Minusculas(std::string_view texto) {
  std::string s(texto);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string Recorta(std::string_view texto) {
  size_t a = 0, b = texto.size();
  while (a < b && EsBlanco(texto[a])) ++a;
  while (b > a && EsBlanco(texto[b - 1])) --b;
  return std::string(texto.substr(a, b - a));
}

std::string Entrecomilla(std::string_view texto) {
  std::string s;
  s.reserve(texto.size() + 2);
  s.append(1, '"').append(texto).append(1, '"');
  return s;
}

std::string EscapaMarcas(std::string_view texto, bool comillas) {
  std::string r;
  r.reserve(texto.size());
  for (char c : texto) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"':
        if (comillas) {
          r += "&quot;";
          break;
        }
        // Without `comillas`, a '"' is copied as it is.
        [[fallthrough]];
      default: r += c;
    }
  }
  return r;
}

std::string DirectorioDe(std::string_view ruta) {
  const size_t i = UltimoSeparador(ruta);
  // "a/b/c.txt" gives "a/b".
  return std::string(i == std::string_view::npos ? ruta : ruta.substr(0, i));
}

std::string NombreFicheroDe(std::string_view ruta) {
  const size_t i = UltimoSeparador(ruta);
  return std::string(i == std::string_view::npos ? ruta : ruta.substr(i + 1));
}

std::string SinExtension(std::string_view ruta) {
  // The last '.' anywhere in the text is taken.
  const size_t i = ruta.rfind('.');
  return std::string(i == std::string_view::npos ? ruta : ruta.substr(0, i));
}

std::string ExtensionDe(std::string_view ruta) {
  const size_t i = ruta.rfind('.');
  return std::string(i == std::string_view::npos ? ruta : ruta.substr(i + 1));
}

}  // namespace plataforma
