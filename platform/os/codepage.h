// Conversions between the Windows-1252 bytes the programs hold and the Unicode
// forms that Linux uses where a person reads text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plataforma {

// Unicode code point of one Windows-1252 byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
char32_t Cp1252ACodigo(unsigned char b);

// Windows-1252 byte of a code point; `sustituto` when the code page lacks it.
unsigned char CodigoACp1252(char32_t c, unsigned char sustituto = '?');

// Windows-1252 text to UTF-8. Every byte has a mapping, so nothing is lost.
std::string Cp1252AUtf8(std::string_view texto);

// UTF-8 text to Windows-1252. A character the code page lacks, or a malformed
// sequence, becomes '?'. Returns false when anything had to be replaced.
bool Utf8ACp1252(std::string_view texto, std::string& salida);
std::string Utf8ACp1252(std::string_view texto);

// UTF-16 (little endian unless `big_endian`) to Windows-1252; unmappable → '?'.
std::string Utf16ACp1252(std::u16string_view texto);
std::string Utf16BytesACp1252(const unsigned char* datos, size_t n, bool big_endian);
// UTF-16 bytes to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16BytesAUtf8(const unsigned char* datos, size_t n, bool big_endian);

// True when `texto` is well-formed UTF-8 (plain ASCII counts as UTF-8).
bool EsUtf8Valido(std::string_view texto);

// Windows-1252 text that may hold runs of UTF-8 (a path whose letters the code page lacks,
// kept in the file system's bytes) to UTF-8: every well-formed UTF-8 sequence of two or
// more bytes is taken as it is, every other byte as Windows-1252 reads it. Text of either
// kind alone comes out as its own conversion gives it.
std::string MixtoAUtf8(std::string_view texto);

}  // namespace plataforma
