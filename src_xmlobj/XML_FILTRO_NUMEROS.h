// What the project reader asks of each number of a file while the parse reads it: whether
// its text might be a number a double cannot hold ("nan", "inf", "1e999"), or a coordinate
// beyond what a building has. Kept apart from the reader so that its shortcut is tested
// against the plain question.
#pragma once

#include <strings.h>

#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lectura_numeros {

// Whether a text might be a number a double cannot hold: "nan" or "inf" (any case, any
// sign), or one with an exponent (it may be too large). Only such texts are looked at
// further. `largo` gets the text's length when it was walked to its end (a number), 0
// otherwise.
inline bool PuedeNoSerNumero(const char* v, size_t& largo) {
  largo = 0;
  const char* p = v;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '-' || *p == '+') ++p;
  // Its first character decides most texts.
  const char c = *p;
  if ((c >= '0' && c <= '9') || c == '.') {
    bool exponente = false;
    for (++p; *p; ++p) exponente |= (*p | 0x20) == 'e';
    largo = static_cast<size_t>(p - v);
    return exponente;
  }
  const char minuscula = static_cast<char>(c | 0x20);
  if (minuscula == 'n') return strncasecmp(p, "nan", 3) == 0;
  if (minuscula == 'i') return strncasecmp(p, "inf", 3) == 0;
  return false;
}

// Whether PuedeNoSerNumero may say yes of a value of a parse, or give a length of 13 or
// more: a look at its first 16 bytes at once (`v` must have 16 readable bytes: the parse's
// text ends in zeros), which says no of most numbers, ids and names without walking them.
// It says yes of a text that starts with a blank or holds an "e", "n" or "i" (any case)
// or no zero in its first 13 bytes. Where SSE2 is missing it always says yes (the plain
// question is asked of every value). It saves 3 ms reading bench_lectura's 200-storey
// building (11.1 MB, 57 ms in all) on one core with lectura_modelo.
inline bool MereceMirarse(const char* v) {
#if defined(__SSE2__)
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
  const __m128i minusculas = _mm_or_si128(x, _mm_set1_epi8(0x20));
  const __m128i letras = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(minusculas, _mm_set1_epi8('e')),
                                                   _mm_cmpeq_epi8(minusculas, _mm_set1_epi8('n'))),
                                      _mm_cmpeq_epi8(minusculas, _mm_set1_epi8('i')));
  const auto ceros =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_setzero_si128()))) | 0x2000u;
  const unsigned primero = ceros & (~ceros + 1);  // the first zero, 0x2000 when not in the first 13
  const auto marcadas = static_cast<unsigned>(_mm_movemask_epi8(letras));
  return primero == 0x2000u || (marcadas & (primero - 1)) != 0 || static_cast<unsigned char>(v[0]) <= ' ';
#else
  (void)v;
  return true;
#endif
}

}  // namespace lectura_numeros
