#include "dxf/dxfOutput.h"

#include "dxf/dxfText.h"
#include "os/texto.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

dxfOutput::dxfOutput() = default;

dxfOutput::~dxfOutput() = default;

bool dxfOutput::openFile(const char* path) {
  aborted = false;
  written = 0;
  if (!path || !*path) {
    file.Descarta();
    return false;
  }
  return file.Abre(path);
}

bool dxfOutput::close() {
  if (aborted) file.Falla("escritura interrumpida");
  return file.Cierra();
}

void dxfOutput::setCallback(int expectedCount, ProgressCallback cb, void* user) {
  expected = expectedCount;
  callback = cb;
  userData = user;
  written = 0;
}

bool dxfOutput::putLine(const char* text, size_t n) {
  return file.Escribe(std::string_view(text, n)) && file.Escribe("\n");
}

bool dxfOutput::writeGroupCode(int code) {
  if (aborted) return false;
  if (callback && expected != 0) {
    if ((written & 0xFF) == 0) {
      float position = static_cast<float>(written) / static_cast<float>(expected);
      if (position > 1.0f) position = 1.0f;
      if (callback(position, userData) == 0) aborted = true;
    }
    ++written;
  }
  lastCode = code;
  char text[16];
  int n = std::snprintf(text, sizeof text, "%3d", code);
  return putLine(text, n);
}

bool dxfOutput::writeInt8(int8_t v) { return writeInt32(v); }
bool dxfOutput::writeInt16(int16_t v) { return writeInt32(v); }

bool dxfOutput::writeInt32(int32_t v) {
  char text[16];
  int n = std::snprintf(text, sizeof text, "%6d", static_cast<int>(v));
  return putLine(text, n);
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
  versionNext = !version && lastCode == 9 && s && std::strcmp(s, "$ACADVER") == 0;
  bool ok;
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
