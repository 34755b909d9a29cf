#include "dxf/dxfOutput.h"

#include "dxf/dxfText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

int dxfFormatDouble(double v, char* buffer, size_t size) {
  if (v == 0) v = 0;  // no "-0"
  auto res = std::to_chars(buffer, buffer + size - 1, v);
  if (res.ec != std::errc()) return std::snprintf(buffer, size, "%.17g", v);
  *res.ptr = 0;
  return static_cast<int>(res.ptr - buffer);
}

dxfOutput::dxfOutput() = default;

dxfOutput::~dxfOutput() { close(); }

bool dxfOutput::openFile(const char* path) {
  close();
  failed = false;
  aborted = false;
  written = 0;
  if (!path || !*path) return false;
  target = path;
  std::string pattern = target + ".tmpXXXXXX";
  std::string buf = pattern;
  int fd = mkstemp(buf.data());
  if (fd < 0) return false;
  fchmod(fd, 0644);
  stream = fdopen(fd, "w");
  if (!stream) {
    ::close(fd);
    unlink(buf.c_str());
    return false;
  }
  std::setvbuf(stream, nullptr, _IOFBF, 1 << 20);
  tempPath = buf;
  didOpenFile = true;
  return true;
}

bool dxfOutput::close() {
  if (!stream) return false;
  bool ok = !failed && !aborted;
  if (std::fflush(stream) != 0) ok = false;
  if (ok && fsync(fileno(stream)) != 0) ok = false;
  if (std::fclose(stream) != 0) ok = false;
  stream = nullptr;
  didOpenFile = false;
  if (ok && std::rename(tempPath.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) unlink(tempPath.c_str());
  tempPath.clear();
  return ok;
}

void dxfOutput::setCallback(int expectedCount, ProgressCallback cb, void* user) {
  expected = expectedCount;
  callback = cb;
  userData = user;
  written = 0;
}

bool dxfOutput::putLine(const char* text, size_t n) {
  if (!stream || failed) return false;
  if (std::fwrite(text, 1, n, stream) != n || std::fputc('\n', stream) == EOF) {
    failed = true;
    return false;
  }
  return true;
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
  int n = dxfFormatDouble(v, text, sizeof text);
  return putLine(text, n);
}

bool dxfOutput::writeString(const char* s) {
  if (!s) return putLine("", 0);
  size_t n = std::strlen(s);
  std::string converted;
  if (dxfTextForFile(s, n, utf8Text, converted)) {
    s = converted.c_str();
    n = converted.size();
  }
  if (std::memchr(s, '\n', n) || std::memchr(s, '\r', n)) {
    std::string clean(s, n);
    for (char& c : clean)
      if (c == '\n' || c == '\r') c = ' ';
    return putLine(clean.data(), clean.size());
  }
  return putLine(s, n);
}
