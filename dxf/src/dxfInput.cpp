/*
 * Reads DXF group codes and values from an ASCII or binary file through a single byte buffer.
 * openDescriptor resets all state and wraps the descriptor in a stdio stream. It also measures the
 * remaining size for progress reports and lets detectFormat choose binary (signature header) or
 * ASCII (skipping a UTF-8 byte-order mark). takeChar serves bytes from a small put-back stack
 * first and then from the buffer, recording each byte's origin in history bits so putBackChar can
 * usually just step bufPos back. Callers alternate readGroupCode with one value reader, and
 * readGroupCode remembers the code because binary value widths depend on it. readString converts
 * text encoding and tracks handles and the $ACADVER version.
 */
#include "dxf/dxfInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <limits>
#include <cmath>
#include <string>
#include <cstdlib>
#include <cstring>

#include "dxf/dxfText.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "os/files.h"
#include "os/texto.h"

namespace {

// Width of a value in a binary file, by group code.
enum BinaryKind { bString, bDouble, bInt16, bInt32, bInt64, bByte, bChunk };

// Maps a group code to the width of its value in a binary file, and any code not listed, including
// 0 to 9, is a zero-terminated string. For example, 40 gives bDouble (8 bytes), 70 gives bInt16
// and 1071 gives bInt32.
BinaryKind binaryKind(int code) {
  if (code >= 10 && code <= 59) return bDouble;
  if (code >= 60 && code <= 79) return bInt16;
  if (code >= 90 && code <= 99) return bInt32;
  if (code >= 110 && code <= 149) return bDouble;
  if (code >= 160 && code <= 169) return bInt64;
  if (code >= 170 && code <= 179) return bInt16;
  if (code >= 210 && code <= 239) return bDouble;
  if (code >= 270 && code <= 289) return bInt16;
  if (code >= 290 && code <= 299) return bByte;
  // Chunk values are a length byte followed by raw bytes, which readBinaryString turns into hex
  // text.
  if (code >= 310 && code <= 319) return bChunk;
  if (code >= 370 && code <= 389) return bInt16;
  if (code >= 400 && code <= 409) return bInt16;
  if (code >= 420 && code <= 429) return bInt32;
  if (code >= 440 && code <= 459) return bInt32;
  if (code >= 460 && code <= 469) return bDouble;
  if (code == 1004) return bChunk;
  if (code >= 1010 && code <= 1059) return bDouble;
  if (code >= 1060 && code <= 1070) return bInt16;
  if (code == 1071) return bInt32;
  return bString;
}

inline bool isDigit(int c) { return c >= '0' && c <= '9'; }
inline bool isHexDigit(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Limit, including the terminator, on the text of one number. Longer numbers fail to read rather
// than being cut short.
constexpr int numberTextLimit = 512;

}  // namespace

dxfInput::dxfInput() : putBack(4) {}

// The stream is closed only when this object opened it, while the buffer is always owned and freed
// here.
dxfInput::~dxfInput() {
  if (didOpenFile && stream) std::fclose(stream);
  delete[] buffer;
}

dxfMemHandler* dxfInput::getMemHandler() const { return model ? model->getMemHandler() : nullptr; }

bool dxfInput::openFile(const char* path) {
  if (!path) return false;
  // Paths are Windows-1252 text, as the writer takes them.
  int d = ::open(plataforma::RutaLocal(path).c_str(), O_RDONLY);
  if (d < 0) return false;
  return openDescriptor(d);
}

bool dxfInput::openFile(int d) {
  if (d < 0) return false;
  return openDescriptor(d);
}

// Returns every reading state to that of a closed, empty input with endOfFile set, so the object
// can be reused for another file. The buffer itself is kept.
void dxfInput::reset() {
  aborted = false;
  putBackCode = 0;
  hasPutBackCode = false;
  lineNumber = 0;
  binary = false;
  codes16 = false;
  if (didOpenFile && stream) std::fclose(stream);
  stream = nullptr;
  didOpenFile = false;
  endOfFile = true;
  fileSize = 0;
  consumedBeforeBuffer = 0;
  bufPos = bufCount = 0;
  putBack.setCount(0);
  pbTop = -1;
  lastReported = 0;
  progressCounter = 0;
  previousCodeWas5 = false;
  byteSwapping = false;
  lastCode = 0;
  utf8Text = false;
  versionNext = false;
  history = 0;
}

bool dxfInput::openDescriptor(int d) {
  reset();
  // The buffer is allocated on the first open and reused by later ones.
  if (!buffer) {
    buffer = new (std::nothrow) unsigned char[bufferSize];
    if (!buffer) {
      dxfFaltaMemoria();
      ::close(d);
      return false;
    }
  }
  // On success fclose later closes d along with the stream. On failure d is closed here.
  stream = fdopen(d, "rb");
  if (!stream) {
    if (errno == ENOMEM) dxfFaltaMemoria();
    ::close(d);
    return false;
  }
  fd = d;
  didOpenFile = true;
  endOfFile = false;
  struct stat st;
  // Size is known only for regular files and is the bytes left from the current offset: a
  // 1000-byte file whose descriptor is at 200 gives 800.
  if (fstat(d, &st) == 0 && S_ISREG(st.st_mode)) {
    long long here = lseek(d, 0, SEEK_CUR);
    fileSize = st.st_size - (here > 0 ? here : 0);
  }
  detectFormat();
  // Returns false when the size stays 0, as for an empty file or a non-regular input, even though
  // the stream is open.
  return fileSize > 0;
}

// consumedBeforeBuffer grows by the old bufCount, so consumedBeforeBuffer + bufPos stays the
// absolute position used by relativePosition.
bool dxfInput::refill() {
  if (!stream) {
    endOfFile = true;
    return false;
  }
  size_t n = std::fread(buffer, 1, bufferSize, stream);
  if (n == 0) {
    endOfFile = true;
    return false;
  }
  consumedBeforeBuffer += bufCount;
  history = 0;  // what was taken before can no longer be stepped back into
  bufPos = 0;
  bufCount = static_cast<int>(n);
  return true;
}

// history is a shift register of the last 32 takes with the newest in bit 0: 1 for a byte from the
// buffer, 0 for one from the put-back stack. In binary files lineNumber counts bytes instead of
// lines.
inline int dxfInput::takeChar() {
  if (pbTop >= 0) {
    unsigned char c = static_cast<unsigned char>(putBack[pbTop]);
    --pbTop;
    putBack.setCount(pbTop + 1);
    if (binary) ++lineNumber;
    history <<= 1;
    return c;
  }
  if (bufPos >= bufCount && !refill()) return -1;
  if (binary) ++lineNumber;
  history = (history << 1) | 1u;
  return buffer[bufPos++];
}

// A byte known to come from the buffer is returned by moving bufPos back, since the buffer still
// holds it. Otherwise, for example after a refill cleared history, it goes on the stack. A
// negative value, meaning end of file, is ignored.
inline void dxfInput::putBackChar(int c) {
  if (c < 0) return;
  if (binary) --lineNumber;
  bool fromBuffer = history & 1u;
  history >>= 1;
  if (fromBuffer && pbTop < 0 && bufPos > 0) {
    --bufPos;
    return;
  }
  putBack.append(static_cast<char>(c));
  pbTop = putBack.count() - 1;
}

void dxfInput::detectFormat() {
  static const char signature[] = "AutoCAD Binary DXF";
  const uint16_t one = 1;
  // byteSwapping is set when the first byte of the 16-bit value 1 is zero, which happens on a
  // big-endian host.
  byteSwapping = *reinterpret_cast<const unsigned char*>(&one) == 0;
  binary = false;
  bool matched = true;
  // All 18 signature characters must match. Any mismatch or end of file means an ASCII file.
  for (int i = 0; i < 18; ++i) {
    int c = takeChar();
    if (c < 0 || c != static_cast<unsigned char>(signature[i])) {
      matched = false;
      break;
    }
  }
  if (!matched) {
    // Nothing consumed: back to the first byte (all of it is still in the buffer).
    consumedBeforeBuffer = 0;
    bufPos = 0;
    lineNumber = 0;
    history = 0;
    putBack.setCount(0);
    pbTop = -1;
    // A UTF-8 byte-order mark in front of an ASCII file is skipped.
    if (bufCount >= 3 && buffer[0] == 0xEF && buffer[1] == 0xBB && buffer[2] == 0xBF) bufPos = 3;
    return;
  }
  binary = true;
  // Skips the four bytes that complete the 22-byte binary sentinel, and lineNumber, a byte count
  // in binary mode, is set to match.
  for (int i = 0; i < 4; ++i) takeChar();
  lineNumber = 22;
  int first = takeChar();
  int second = takeChar();
  // The first group code is 0 (or a 999 comment): 0 0 or E7 03 in two bytes, 0 or the
  // escape 255 in one.
  if ((first == 0 && second == 0) || (first == 0xE7 && second == 0x03)) {
    codes16 = true;
    putBackChar(0);
    putBackChar(0);
  } else {
    // The bytes are pushed back in reverse order, so takeChar, which pops the top of the stack,
    // returns first and then second.
    codes16 = false;
    putBackChar(second);
    putBackChar(first);
  }
}

// Fraction of the file consumed: 500 of 1000 bytes gives 0.5. Returns 0 when the size is unknown.
float dxfInput::relativePosition() const {
  if (fileSize <= 0) return 0;
  return static_cast<float>(static_cast<double>(consumedBeforeBuffer + bufPos) /
                            static_cast<double>(fileSize));
}

// ---------------------------------------------------------------- ASCII text

bool dxfInput::skipBlanks() {
  // Leaves the first non-blank character unread, and returns false only at end of file.
  for (;;) {
    int c = takeChar();
    if (c < 0) return false;
    if (!dxfIsBlank(c)) {
      putBackChar(c);
      return true;
    }
  }
}

// Takes '\n', '\r\n', or a run of '\r' optionally followed by '\n' as one line end. End of file
// before any line end returns false without counting a line.
bool dxfInput::endLine() {
  for (;;) {
    int c = takeChar();
    if (c < 0) return false;
    if (c == '\n') break;
    if (c == '\r') {
      do c = takeChar();
      while (c == '\r');
      if (c != '\n') putBackChar(c);
      break;
    }
  }
  ++lineNumber;
  return true;
}

// Collects a sign, digits and an optional 0x prefix, then parses with strtoll in base 0. A leading
// 0 therefore makes the digits octal, so '010' reads as 8.
bool dxfInput::readIntegerText(long long& v) {
  char text[numberTextLimit];
  int n = 0;
  int c = takeChar();
  if (c == '+' || c == '-') {
    text[n++] = static_cast<char>(c);
    c = takeChar();
  }
  if (!isDigit(c)) {
    putBackChar(c);
    return false;
  }
  bool hex = false;
  if (c == '0') {
    text[n++] = '0';
    c = takeChar();
    if (c == 'x' || c == 'X') {
      int d = takeChar();
      // A '0x' not followed by a hex digit puts back the x and the next character and fails the
      // read.
      if (!isHexDigit(d)) {
        putBackChar(d);
        putBackChar(c);
        return false;
      }
      text[n++] = 'x';
      c = d;
      hex = true;
    }
  }
  while (hex ? isHexDigit(c) : isDigit(c)) {
    if (n >= numberTextLimit - 1) return false;
    text[n++] = static_cast<char>(c);
    c = takeChar();
  }
  putBackChar(c);
  text[n] = 0;
  errno = 0;
  char* end = nullptr;
  long long r = std::strtoll(text, &end, 0);
  // Out-of-range text such as 9999999999999999999 fails instead of being clamped.
  if (errno == ERANGE) return false;
  v = r;
  return true;
}

// Builds an unsigned decimal text, applying the sign after parsing, and needs at least one
// mantissa digit. '.5' and '5.' are accepted, but '.' and an 'e' without exponent digits are not.
bool dxfInput::readRealText(double& v) {
  char text[numberTextLimit];
  int n = 0;
  auto put = [&](int c) {
    if (n >= numberTextLimit - 1) return false;
    text[n++] = static_cast<char>(c);
    return true;
  };
  int c = takeChar();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = takeChar();
  }
  int digits = 0;
  while (isDigit(c)) {
    if (!put(c)) return false;
    ++digits;
    c = takeChar();
  }
  if (c == '.') {
    if (!put(c)) return false;
    c = takeChar();
    while (isDigit(c)) {
      if (!put(c)) return false;
      ++digits;
      c = takeChar();
    }
  }
  if (digits == 0) {
    putBackChar(c);
    return false;
  }
  if (c == 'e' || c == 'E') {
    if (!put('e')) return false;
    c = takeChar();
    if (c == '+' || c == '-') {
      if (!put(c)) return false;
      c = takeChar();
    }
    int expDigits = 0;
    while (isDigit(c)) {
      if (!put(c)) return false;
      ++expDigits;
      c = takeChar();
    }
    if (expDigits == 0) {
      putBackChar(c);
      return false;
    }
  }
  putBackChar(c);
  // Underflow reads as zero; overflow is refused.
  const plataforma::RealLeido r = plataforma::LeeReal(std::string_view(text, n));
  // The parser must accept every collected character, otherwise the read fails.
  if (r.largo != static_cast<size_t>(n) || r.desborde) return false;
  v = negative ? -r.valor : r.valor;
  return true;
}

// ---------------------------------------------------------------- number lines in the buffer

// Position just past the end of a line whose text begins at `from`, as endLine leaves it
// ('\n'; or '\r', more '\r', and a '\n' when one follows); -1 when that cannot be told
// without going past the buffer.
int dxfInput::lineEndInBuffer(int from) const {
  // For example, '12\r\r\nX' from index 0 returns 5. '12\r' ending the buffer returns -1, because
  // a '\n' may arrive with the next read.
  int i = from;
  while (i < bufCount && buffer[i] != '\n' && buffer[i] != '\r') ++i;
  if (i >= bufCount) return -1;
  if (buffer[i] == '\n') return i + 1;
  while (i < bufCount && buffer[i] == '\r') ++i;
  if (i >= bufCount) return -1;
  return buffer[i] == '\n' ? i + 1 : i;
}

// Takes the buffer's characters up to `to` (exclusive) and the line they end.
void dxfInput::consumeFromBuffer(int to) {
  // Marks all n bytes as taken from the buffer (all ones when n is 32 or more, avoiding a
  // full-width shift) and counts one line, as takeChar and endLine would have.
  const int n = to - bufPos;
  history = n >= 32 ? ~0u : (history << n) | ((1u << n) - 1u);
  bufPos = to;
  ++lineNumber;
}

// Where a number line's digits start in the buffer, past its blanks and sign; -1 when
// the line cannot be read in place (text put back, or a binary file).
int dxfInput::numberStartInBuffer(bool& negative) const {
  if (pbTop >= 0 || binary) return -1;
  int i = bufPos;
  while (i < bufCount && dxfIsBlank(buffer[i])) ++i;
  negative = false;
  // Only one sign is taken here, and blanks after it are not skipped, so '- 5' is not a number
  // line.
  if (i < bufCount && (buffer[i] == '+' || buffer[i] == '-')) negative = buffer[i++] == '-';
  return i;
}

// Fast path for an integer line lying whole in the buffer. It parses in place and consumes the
// line only when everything fits, otherwise it returns false with nothing consumed and the caller
// falls back to the slow reader. The cap of 18 digits keeps r within a long long.
bool dxfInput::integerLineInBuffer(long long& v, long long least, long long most) {
  bool negative = false;
  int i = numberStartInBuffer(negative);
  if (i < 0) return false;
  const int first = i;
  long long r = 0;
  while (i < bufCount && isDigit(buffer[i]) && i - first < 18) r = r * 10 + (buffer[i++] - '0');
  const int digits = i - first;
  // Leading zeros (read as octal), hexadecimal, long numbers and a number running into
  // the end of the buffer go the slow way.
  if (digits == 0 || i >= bufCount || isDigit(buffer[i])) return false;
  // '0' alone is accepted, but '007' and '0x1F' go the slow way, where strtoll's base-0 rules
  // apply.
  if (buffer[first] == '0' && (digits > 1 || buffer[i] == 'x' || buffer[i] == 'X')) return false;
  if (negative) r = -r;
  // Out-of-range values also fall back, and the slow reader then rejects them through narrow.
  if (r < least || r > most) return false;
  // Whatever follows the digits up to the line end is skipped, as endLine does on the slow path.
  const int end = lineEndInBuffer(i);
  if (end < 0) return false;
  v = r;
  consumeFromBuffer(end);
  return true;
}

// Same scheme for reals: checks the shape (digits, optional fraction, optional exponent with
// digits) inside the buffer and passes that span to LeeReal without copying it.
bool dxfInput::realLineInBuffer(double& v) {
  bool negative = false;
  int i = numberStartInBuffer(negative);
  if (i < 0) return false;
  const int first = i;
  int digits = 0;
  while (i < bufCount && isDigit(buffer[i])) ++i, ++digits;
  if (i < bufCount && buffer[i] == '.') {
    ++i;
    while (i < bufCount && isDigit(buffer[i])) ++i, ++digits;
  }
  // A number that touches the buffer end might continue after a refill, so it falls back.
  if (digits == 0 || i >= bufCount) return false;
  if (buffer[i] == 'e' || buffer[i] == 'E') {
    ++i;
    if (i < bufCount && (buffer[i] == '+' || buffer[i] == '-')) ++i;
    int expDigits = 0;
    while (i < bufCount && isDigit(buffer[i])) ++i, ++expDigits;
    if (expDigits == 0 || i >= bufCount) return false;
  }
  const int length = i - first;
  if (length >= numberTextLimit / 2) return false;
  const plataforma::RealLeido r =
      plataforma::LeeReal(std::string_view(reinterpret_cast<const char*>(buffer + first), length));
  if (r.largo != static_cast<size_t>(length) || r.desborde) return false;
  const int end = lineEndInBuffer(i);
  if (end < 0) return false;
  v = negative ? -r.valor : r.valor;
  consumeFromBuffer(end);
  return true;
}

// ---------------------------------------------------------------- binary values

// Notes `n` characters taken from the buffer (as n calls of takeChar would).
inline void dxfInput::tookFromBuffer(int n) {
  if (binary) lineNumber += n;
  history = n >= 32 ? ~0u : (history << n) | ((1u << n) - 1u);
}

// Copies in one step when the stack is empty and the buffer holds all n bytes. Otherwise it goes
// byte by byte through takeChar, which can refill and use put-back bytes.
inline bool dxfInput::takeBytes(unsigned char* out, int n) {
  if (pbTop < 0 && bufCount - bufPos >= n) {
    std::memcpy(out, buffer + bufPos, static_cast<size_t>(n));
    bufPos += n;
    tookFromBuffer(n);
    return true;
  }
  return takeBytesOneByOne(out, n);
}

bool dxfInput::takeBytesOneByOne(unsigned char* out, int n) {
  for (int i = 0; i < n; ++i) {
    int c = takeChar();
    if (c < 0) return false;
    out[i] = static_cast<unsigned char>(c);
  }
  return true;
}

// Reads a value of lastCode's kind as little-endian bytes and sign-extends the narrow integers: FE
// FF under a 16-bit code gives -2. A non-finite double fails.
bool dxfInput::readBinaryNumber(long long& iv, double& dv, bool& isReal) {
  unsigned char b[8];
  isReal = false;
  switch (binaryKind(lastCode)) {
    case bByte:
      if (!takeBytes(b, 1)) return false;
      iv = static_cast<int8_t>(b[0]);
      return true;
    case bInt16:
      if (!takeBytes(b, 2)) return false;
      iv = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
      return true;
    case bInt32:
      if (!takeBytes(b, 4)) return false;
      iv = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
      return true;
    case bInt64:
    case bDouble: {
      bool real = binaryKind(lastCode) == bDouble;
      if (!takeBytes(b, 8)) return false;
      uint64_t u = 0;
      // Builds the value from the last byte down so b[0] is the least significant, whatever the
      // host byte order.
      for (int i = 7; i >= 0; --i) u = (u << 8) | b[i];
      if (real) {
        std::memcpy(&dv, &u, 8);
        isReal = true;
        return std::isfinite(dv);
      }
      iv = static_cast<long long>(u);
      return true;
    }
    default: return false;
  }
}

// Leaves text in stringBuffer for any code: strings as read, chunks as uppercase hex, and numbers
// formatted, so any value can be read as a string.
bool dxfInput::readBinaryString() {
  BinaryKind kind = binaryKind(lastCode);
  if (kind == bString) {
    int n = 0;
    for (;;) {
      if (pbTop < 0 && bufPos < bufCount) {
        // What the buffer holds of the text, up to its zero byte, in one step.
        const unsigned char* from = buffer + bufPos;
        const int available = bufCount - bufPos;
        const void* zero = std::memchr(from, 0, static_cast<size_t>(available));
        const int length =
            zero ? static_cast<int>(static_cast<const unsigned char*>(zero) - from) : available;
        // Text beyond maxLineLength is consumed but dropped, so reading still stops just past the
        // zero byte.
        const int kept = std::min(length, maxLineLength - n);
        std::memcpy(stringBuffer + n, from, static_cast<size_t>(kept));
        n += kept;
        const int taken = zero ? length + 1 : length;
        bufPos += taken;
        tookFromBuffer(taken);
        if (zero) break;
        continue;
      }
      int c = takeChar();
      if (c <= 0) break;  // the terminating zero byte, or the end of the file
      if (n < maxLineLength) stringBuffer[n++] = static_cast<char>(c);
    }
    stringBuffer[n] = 0;
    return true;
  }
  if (kind == bChunk) {
    static const char digits[] = "0123456789ABCDEF";
    // A chunk is a length byte followed by that many bytes, each giving two hex characters, so 3
    // bytes give 6 characters.
    int length = takeChar();
    if (length < 0) return false;
    int n = 0;
    for (int i = 0; i < length; ++i) {
      int c = takeChar();
      if (c < 0) return false;
      stringBuffer[n++] = digits[c >> 4];
      stringBuffer[n++] = digits[c & 15];
    }
    stringBuffer[n] = 0;
    return true;
  }
  long long iv = 0;
  double dv = 0;
  bool real = false;
  if (!readBinaryNumber(iv, dv, real)) return false;
  if (real) plataforma::FormateaRealCorto(dv, stringBuffer, sizeof stringBuffer);
  else std::snprintf(stringBuffer, sizeof stringBuffer, "%lld", iv);
  return true;
}

// ---------------------------------------------------------------- value readers

void dxfInput::noteString() {
  // Only the first string after a handle group is reported. Clearing the flag keeps later strings
  // from being reported too.
  if (previousCodeWas5) {
    previousCodeWas5 = false;
    if (model) model->noteHandleRead(stringBuffer);
  }
}

// Reads one line's text after leading blanks, stopping at '\n', '\r' or a zero byte. It keeps at
// most maxLineLength characters and leaves the input after the line end, and end of file ends the
// text without failing.
bool dxfInput::asciiString() {
  if (!skipBlanks()) return false;
  int n = 0;
  int c;
  for (;;) {
    if (pbTop < 0 && bufPos < bufCount) {
      // Fast path inside the buffer.
      const unsigned char* p = buffer + bufPos;
      const unsigned char* end = buffer + bufCount;
      int room = maxLineLength - n;
      // Limits the scan to the room left, so the copy cannot run past stringBuffer.
      if (end - p > room) end = p + room;
      const unsigned char* q = p;
      while (q < end && *q != '\n' && *q != '\r' && *q != 0) ++q;
      std::memcpy(stringBuffer + n, p, q - p);
      n += static_cast<int>(q - p);
      bufPos += static_cast<int>(q - p);
      if (n >= maxLineLength) break;
      if (q < buffer + bufCount) {
        // The terminator is taken by hand and recorded in history as a buffer byte, so the
        // put-back below can step back over it.
        c = buffer[bufPos++];
        history = (history << 1) | 1u;
        goto terminated;
      }
      continue;
    }
    c = takeChar();
    if (c < 0) {
      stringBuffer[n] = 0;
      return true;
    }
    if (c == '\n' || c == '\r' || c == 0) goto terminated;
    stringBuffer[n++] = static_cast<char>(c);
    if (n >= maxLineLength) break;
  }
  // The limit was reached: one more character decides how the line goes on.
  c = takeChar();
  if (c < 0) {
    stringBuffer[n] = 0;
    return true;
  }
  if (c != '\n' && c != '\r' && c != 0) c = 'x';  // dropped; the line end skips the rest
terminated:
  stringBuffer[n] = 0;
  // A line-end character is pushed back so endLine consumes it together with any '\r\n' pair. A
  // zero byte is not pushed back, so endLine skips on to the next line end.
  if (c == '\n' || c == '\r') putBackChar(c);
  endLine();
  return true;
}

const char* dxfInput::readString() {
  bool ok = binary ? readBinaryString() : asciiString();
  if (!ok) return nullptr;
  // Texts become the program's Windows-1252 (most values are plain ASCII: one scan), then
  // are held to maxStringLength characters. Handles and the version are noted from the
  // converted text, the one the writer is given; the version is converted in the mode
  // before it, as the writer writes it.
  const char* p = stringBuffer;
  while (*p && static_cast<unsigned char>(*p) < 0x80 && *p != '\\') ++p;
  if (*p) {
    std::string text(stringBuffer);
    // Converted text is copied back, capped at maxStringLength, only when the conversion reports
    // success.
    if (dxfTextFromFile(text, utf8Text)) {
      size_t n = text.size() < static_cast<size_t>(maxStringLength) ? text.size() : maxStringLength;
      std::memcpy(stringBuffer, text.data(), n);
      stringBuffer[n] = 0;
    }
  }
  // Applies the same length cap to text that needed no conversion.
  stringBuffer[maxStringLength] = 0;
  noteString();
  // Version detection works in two steps. A 9 group holding $ACADVER sets versionNext, and the
  // next string, the version value, decides whether later text is UTF-8.
  if (versionNext) {
    utf8Text = dxfVersionUsesUtf8(stringBuffer);
    versionNext = false;
  } else if (lastCode == 9 && std::strcmp(stringBuffer, "$ACADVER") == 0) {
    versionNext = true;
  }
  return stringBuffer;
}

namespace {
template <class T>
bool narrow(long long v, T& out) {
  // Range check before converting: 300 fails for int8_t.
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
  out = static_cast<T>(v);
  return true;
}
}  // namespace

bool dxfInput::readInt8(int8_t& v) {
  long long iv = 0;
  double dv = 0;
  bool real = false;
  // In binary files, a real where an integer is expected fails.
  if (binary) return readBinaryNumber(iv, dv, real) && !real && narrow(iv, v);
  if (integerLineInBuffer(iv, std::numeric_limits<int8_t>::min(), std::numeric_limits<int8_t>::max())) {
    v = static_cast<int8_t>(iv);
    return true;
  }
  // Slow path, since the fast path consumed nothing when it declined. narrow then rejects
  // out-of-range values.
  return skipBlanks() && readIntegerText(iv) && narrow(iv, v) && endLine();
}

bool dxfInput::readInt16(int16_t& v) {
  long long iv = 0;
  double dv = 0;
  bool real = false;
  if (binary) return readBinaryNumber(iv, dv, real) && !real && narrow(iv, v);
  if (integerLineInBuffer(iv, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max())) {
    v = static_cast<int16_t>(iv);
    return true;
  }
  return skipBlanks() && readIntegerText(iv) && narrow(iv, v) && endLine();
}

bool dxfInput::readInt32(int32_t& v) {
  long long iv = 0;
  double dv = 0;
  bool real = false;
  if (binary) return readBinaryNumber(iv, dv, real) && !real && narrow(iv, v);
  if (integerLineInBuffer(iv, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())) {
    v = static_cast<int32_t>(iv);
    return true;
  }
  return skipBlanks() && readIntegerText(iv) && narrow(iv, v) && endLine();
}

bool dxfInput::readDouble(double& v) {
  // Binary integer codes are accepted and widened to double.
  if (binary) {
    long long iv = 0;
    bool real = false;
    if (!readBinaryNumber(iv, v, real)) return false;
    if (!real) v = static_cast<double>(iv);
    return true;
  }
  if (realLineInBuffer(v)) return true;
  return skipBlanks() && readRealText(v) && endLine();
}

bool dxfInput::readFloat(double& v) {
  if (!readDouble(v)) return false;
  // Values outside the float range, such as 1e39, fail even though they are left in v.
  return v >= -FLT_MAX && v <= FLT_MAX;
}

bool dxfInput::readGroupCode(int& code) {
  // A put-back code skips progress reports and comment handling, but still sets lastCode so value
  // widths follow it.
  if (hasPutBackCode) {
    hasPutBackCode = false;
    code = putBackCode;
    lastCode = code;
    previousCodeWas5 = code == 5 || code == 105;
    return true;
  }
  if (didOpenFile && callback) {
    // Progress is considered every 102nd call, and the callback runs only when the position has
    // advanced by more than 1%. A zero return aborts and fails the read.
    if (progressCounter <= 100) {
      ++progressCounter;
    } else {
      progressCounter = 0;
      float position = relativePosition();
      if (position > lastReported + 0.01f) {
        lastReported = position;
        if (callback(position, callbackData) == 0) {
          aborted = true;
          return false;
        }
      }
    }
  }
  // Comments (999) reach the caller only where it keeps them; elsewhere they are skipped,
  // in ASCII and binary files alike.
  bool ok;
  for (;;) {
    if (binary) {
      unsigned char b[2] = {0, 0};  // a code cut short reads as 0
      if (codes16) {
        ok = takeBytes(b, 2);
        code = b[0] | (b[1] << 8);
      } else {
        ok = takeBytes(b, 1);
        code = b[0];
      }
      // A code of 255 is followed by the actual code as a signed 16-bit value.
      if (ok && code == 255) {
        ok = takeBytes(b, 2);
        code = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
      }
    } else {
      int32_t v = 0;
      // ASCII codes go through readInt32, including its in-buffer fast path.
      ok = readInt32(v);
      code = v;
    }
    if (!ok || code != 999 || commentsToCaller) break;
    // lastCode is set to 999, so a binary comment's value is read as a string.
    lastCode = 999;
    if (!(binary ? readBinaryString() : asciiString())) {
      ok = false;
      break;
    }
  }
  // On failure lastCode becomes 0.
  lastCode = ok ? code : 0;
  // Handles follow group 5 (group 105 in dimension styles).
  previousCodeWas5 = ok && (code == 5 || code == 105);
  return ok;
}

// Only one code can be held. A second call before it is read replaces the first.
void dxfInput::putBackGroupCode(int code) {
  putBackCode = code;
  hasPutBackCode = true;
}
