/*
 * Writes DXF text output: each group code and value as its own line in a file, with integers
 * right-aligned as printf would align them and strings escaped and converted to the file's
 * encoding. Group codes drive an optional progress callback that can abort the write; after an
 * abort every group code fails and close records the failure. Strings also track $ACADVER, so text
 * switches to UTF-8 from the value after the version onwards. Calls go openFile, optionally
 * setCallback, the group/value writes, then close.
 */
#include "dxf/dxfOutput.h"

#include "dxf/dxfText.h"
#include "os/texto.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

dxfOutput::dxfOutput() = default;

dxfOutput::~dxfOutput() = default;

bool dxfOutput::openFile(const char* path) {
  aborted = false;
  written = 0;
  // A null or empty path discards the file and fails.
  if (!path || !*path) {
    file.Descarta();
    return false;
  }
  return file.Abre(path);
}

bool dxfOutput::close() {
  // After an abort, the file is marked failed before closing.
  if (aborted) file.Falla("escritura interrumpida");
  return file.Cierra();
}

void dxfOutput::setCallback(int expectedCount, ProgressCallback cb, void* user) {
  expected = expectedCount;
  callback = cb;
  userData = user;
  // The count restarts, so progress is measured from this call.
  written = 0;
}

bool dxfOutput::putLine(const char* text, size_t n) {
  char linea[64];
  // A line shorter than 64 bytes is copied with its newline into one buffer and written in a
  // single call. Longer lines take two calls.
  if (n < sizeof linea) {
    std::memcpy(linea, text, n);
    linea[n] = '\n';
    return file.Escribe(std::string_view(linea, n + 1));
  }
  return file.Escribe(std::string_view(text, n)) && file.Escribe("\n");
}

namespace {

// An integer right-aligned in `ancho` characters, as printf's "%<ancho>d" writes it.
size_t EnteroAlineado(int v, int ancho, char* texto, size_t capacidad) {
  // For example, 8 in width 3 gives "  8", and -5 in width 6 gives "    -5". It returns 0 when the
  // text would not fit, so nothing but the newline is written.
  char cifras[16];
  const auto r = std::to_chars(cifras, cifras + sizeof cifras, v);
  const size_t n = static_cast<size_t>(r.ptr - cifras);
  const size_t relleno = n < static_cast<size_t>(ancho) ? static_cast<size_t>(ancho) - n : 0;
  if (relleno + n > capacidad) return 0;
  std::memset(texto, ' ', relleno);
  std::memcpy(texto + relleno, cifras, n);
  return relleno + n;
}

}  // namespace

bool dxfOutput::writeGroupCode(int code) {
  if (aborted) return false;
  if (callback && expected != 0) {
    // The callback runs at written = 0, 256, 512 and so on. With written 512 and expected 1024, it
    // receives 0.5. Values above 1 are clamped. A return of 0 aborts.
    if ((written & 0xFF) == 0) {
      float position = static_cast<float>(written) / static_cast<float>(expected);
      if (position > 1.0f) position = 1.0f;
      if (callback(position, userData) == 0) aborted = true;
    }
    ++written;
  }
  lastCode = code;
  char text[16];
  return putLine(text, EnteroAlineado(code, 3, text, sizeof text));
}

bool dxfOutput::writeInt8(int8_t v) { return writeInt32(v); }
bool dxfOutput::writeInt16(int16_t v) { return writeInt32(v); }

bool dxfOutput::writeInt32(int32_t v) {
  char text[16];
  // Values take width 6, as against 3 for group codes.
  return putLine(text, EnteroAlineado(static_cast<int>(v), 6, text, sizeof text));
}

bool dxfOutput::writeFloat(double v) { return writeDouble(v); }

bool dxfOutput::writeDouble(double v) {
  char text[40];
  const size_t n = plataforma::FormateaRealCorto(v, text, sizeof text);
  return putLine(text, n);
}

bool dxfOutput::writeString(const char* s) {
  // The version is written in the text mode before it, as the reader reads it; the mode
  // it names holds from the next value on.
  const bool version = versionNext;
  // versionNext is set only when "$ACADVER" follows group code 9, and never for the value right
  // after it. That value is then written in the current mode before the switch.
  versionNext = !version && lastCode == 9 && s && std::strcmp(s, "$ACADVER") == 0;
  bool ok;
  // A null string writes an empty line.
  if (!s) {
    ok = putLine("", 0);
  } else {
    size_t n = std::strlen(s);
    const char* text = s;
    std::string escaped, converted;
    if (dxfTextEscaped(text, n, escaped)) {
      text = escaped.c_str();
      n = escaped.size();
    }
    if (dxfTextForFile(text, n, utf8Text, converted)) {
      text = converted.c_str();
      n = converted.size();
    }
    ok = putLine(text, n);
  }
  if (version) utf8Text = dxfVersionUsesUtf8(s);
  return ok;
}
