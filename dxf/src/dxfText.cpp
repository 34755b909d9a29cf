/*
 * Converts DXF string values between the file's encoding and Windows-1252 text in memory.
 * dxfTextFromFile turns \U+XXXX escapes into single Windows-1252 bytes, and for UTF-8 files also
 * turns valid UTF-8 sequences into such bytes, escaping any character that code page cannot hold.
 * dxfTextForFile turns high bytes back into UTF-8 for a UTF-8 file. dxfTextEscaped escapes line
 * breaks, a leading blank and any text that would read back as an escape. Each returns false when
 * the text needs no change, so the caller can keep using it as it is.
 */
#include "dxf/dxfText.h"

#include <cstdio>
#include <cstring>

#include "os/codepage.h"

namespace {

// Returns -1 for anything but a hex digit, which makes escapedByte reject the escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The character of the Windows-1252 byte for `code`, or 0 when there is none.
unsigned char cp1252Of(char32_t code) {
  // Code 0 is refused so that 0 can mean "no byte" for every caller.
  if (code == 0) return 0;
  unsigned char b = plataforma::CodigoACp1252(code, 0);
  return b;
}

void appendEscape(std::string& out, char32_t code) {
  char buf[16];
  // Writes at least four uppercase hex digits, so code 0xE9 becomes \U+00E9.
  std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(code));
  out += buf;
}

// One UTF-8 sequence at s[i]; its length in `len`, 0 when it is not valid.
char32_t decodeUtf8(const std::string& s, size_t i, int& len) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4,
  // and continuation or other bytes give 0.
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  len = 0;
  // A sequence that would run past the end of the string is invalid.
  if (n == 0 || i + n > s.size()) return 0;
  char32_t code = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < n; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + k]);
    // Each continuation byte must be 10xxxxxx and adds six bits; for C3 A9 that gives (0x03 << 6)
    // | 0x29 = 0xE9.
    if ((d >> 6) != 2) return 0;
    code = (code << 6) | (d & 0x3F);
  }
  len = n;
  return code;
}

// The byte a "\U+XXXX" escape at text[i] stands for: 0 when there is no such escape there,
// or Windows-1252 lacks the character (the escape then stays as it is).
unsigned char escapedByte(const char* text, size_t i, size_t n) {
  // Needs seven characters: a backslash, U or u, a plus sign and four hex digits.
  if (text[i] != '\\' || i + 7 > n || (text[i + 1] != 'U' && text[i + 1] != 'u') || text[i + 2] != '+')
    return 0;
  int v = 0;
  for (size_t k = 3; k < 7; ++k) {
    int h = hexValue(text[i + k]);
    if (h < 0) return 0;
    v = v * 16 + h;
  }
  return cp1252Of(static_cast<char32_t>(v));
}

}  // namespace

bool dxfVersionUsesUtf8(const char* version) {
  // This is a string comparison of the version name: a name starting with AC that sorts at or
  // after AC1021 counts, so AC1024 does and AC1018 does not; null gives false.
  return version && std::strncmp(version, "AC", 2) == 0 && std::strcmp(version, "AC1021") >= 0;
}

bool dxfTextFromFile(std::string& text, bool utf8File) {
  bool high = false, escape = false;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) high = true;
    if (c == '\\') escape = true;
  }
  // Text with neither high bytes nor backslashes has nothing to convert.
  if (!high && !escape) return false;
  // A file that claims UTF-8 but holds other bytes keeps them.
  const bool fromUtf8 = utf8File && high && plataforma::EsUtf8Valido(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Escapes are handled first in both encodings; a recognised one becomes its byte and the loop
    // skips all seven characters.
    if (unsigned char b = escapedByte(text.data(), i, text.size())) {
      out += static_cast<char>(b);
      i += 7;
      continue;
    }
    // A character with no Windows-1252 byte is kept as a \U+ escape.
    if (fromUtf8 && c >= 0x80) {
      int len;
      char32_t code = decodeUtf8(text, i, len);
      unsigned char b = cp1252Of(code);
      if (b) out += static_cast<char>(b);
      else appendEscape(out, code);
      i += len;
      continue;
    }
    out += static_cast<char>(c);
    ++i;
  }
  // Reports no change when conversion leaves the text identical, such as a backslash that starts
  // no escape.
  if (out == text) return false;
  text.swap(out);
  return true;
}

bool dxfTextForFile(const char* text, size_t n, bool utf8File, std::string& out) {
  if (!utf8File) return false;
  bool high = false;
  // Stops at the first high byte; pure ASCII is the same in both encodings.
  for (size_t i = 0; i < n && !high; ++i) high = static_cast<unsigned char>(text[i]) >= 0x80;
  if (!high) return false;
  out = plataforma::Cp1252AUtf8(std::string_view(text, n));
  return true;
}

bool dxfTextEscaped(const char* text, size_t n, std::string& out) {
  size_t i = 0;
  // Scans for the first character that needs escaping, but a leading blank starts escaping at
  // position 0. If nothing needs escaping, false means the text can be written unchanged.
  if (n == 0 || !dxfIsBlank(text[0])) {
    while (i < n && text[i] != '\n' && text[i] != '\r' && !escapedByte(text, i, n)) ++i;
    if (i == n) return false;
  }
  out.assign(text, i);
  for (; i < n; ++i) {
    const char c = text[i];
    // The character's own byte value is written, so a newline becomes \U+000A and a backslash that
    // begins an escape becomes \U+005C.
    if ((i == 0 && dxfIsBlank(c)) || c == '\n' || c == '\r' || escapedByte(text, i, n))
      appendEscape(out, static_cast<unsigned char>(c));
    else out += c;
  }
  return true;
}
