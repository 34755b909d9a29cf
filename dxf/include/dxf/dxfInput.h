// Reads a DXF file, ASCII or binary, as a stream of group codes and typed values.
#pragma once

#include <cstdint>
#include <cstdio>

#include "dxf/util/dxfArray.h"

class dxfModel;
class dxfMemHandler;

class dxfInput {
 public:
  typedef int (*ProgressCallback)(float position, void* userData);
  static constexpr int bufferSize = 65536;
  // Texts are kept up to maxStringLength characters of Windows-1252; a line of a file
  // is taken whole up to maxLineLength bytes, what such a text takes in UTF-8, so that
  // the limit falls on the text and not on the bytes that wrote it.
  static constexpr int maxStringLength = 4096;
  static constexpr int maxLineLength = 3 * maxStringLength;

  dxfInput();
  ~dxfInput();
  dxfInput(const dxfInput&) = delete;
  dxfInput& operator=(const dxfInput&) = delete;

  // False when the file cannot be opened or is empty.
  bool openFile(const char* path);
  // The same on an open descriptor; the reader takes it over and closes it.
  bool openFile(int fd);

  bool readGroupCode(int& code);
  // The next readGroupCode answers `code` without touching the file (one code only).
  void putBackGroupCode(int code);

  // The value as text, in the reader's own buffer (valid until the next read); null when
  // nothing could be read.
  const char* readString();
  bool readInt8(int8_t& v);
  bool readInt16(int16_t& v);
  bool readInt32(int32_t& v);
  // Reals of the "float" kind (group 1040) must lie within the range of a 4-byte float.
  bool readFloat(double& v);
  bool readDouble(double& v);

  // Lines consumed (ASCII) or bytes consumed (binary).
  int getLineNumber() const { return static_cast<int>(lineNumber); }
  dxfModel* getModel() const { return model; }
  void setModel(dxfModel* m) { model = m; }
  dxfMemHandler* getMemHandler() const;
  bool isBinary() const { return binary; }
  // Whether the file's texts are UTF-8 (AC1021 and later): they are read as Windows-1252.
  bool hasUtf8Text() const { return utf8Text; }
  bool isAborted() const { return aborted; }
  bool isEndOfFile() const { return endOfFile && bufPos >= bufCount && pbTop < 0; }

  void setCallback(ProgressCallback cb, void* user) {
    callback = cb;
    callbackData = user;
  }
  // Fraction of the file consumed.
  float relativePosition() const;

 private:
  bool openDescriptor(int fd);
  void reset();
  void detectFormat();

  // Characters.
  int takeChar();  // -1 at end of file
  void putBackChar(int c);
  bool refill();

  // ASCII text.
  bool skipBlanks();
  bool endLine();
  bool readIntegerText(long long& v);
  bool readRealText(double& v);
  // Fast paths for a number line that lies whole in the buffer (nothing put back): the
  // value is taken and the line consumed only when the line is a plain case the slow path
  // reads the same way; otherwise nothing is consumed and false comes back.
  int lineEndInBuffer(int from) const;
  int numberStartInBuffer(bool& negative) const;
  void consumeFromBuffer(int to);
  bool integerLineInBuffer(long long& v, long long least, long long most);
  bool realLineInBuffer(double& v);

  // Binary values.
  void tookFromBuffer(int n);
  bool takeBytes(unsigned char* out, int n);
  bool takeBytesOneByOne(unsigned char* out, int n);  // across a refill or put-back bytes
  bool readBinaryNumber(long long& iv, double& dv, bool& isReal);
  bool readBinaryString();

  bool asciiString();
  void noteString();

  dxfModel* model = nullptr;
  long long lineNumber = 0;
  bool binary = false;
  bool codes16 = false;
  int fd = -1;
  FILE* stream = nullptr;
  bool endOfFile = true;
  long long fileSize = 0;
  long long consumedBeforeBuffer = 0;  // file bytes that came before the buffer's start
  unsigned char* buffer = nullptr;
  int bufPos = 0;
  int bufCount = 0;
  dxfArray<char> putBack;
  int pbTop = -1;
  unsigned history = 0;  // sources of the last characters taken (bit 1: the buffer)
  char stringBuffer[maxLineLength + 1];
  int putBackCode = 0;
  bool hasPutBackCode = false;
  int lastCode = 0;
  ProgressCallback callback = nullptr;
  void* callbackData = nullptr;
  float lastReported = 0;
  int progressCounter = 0;
  bool aborted = false;
  bool previousCodeWas5 = false;
  bool didOpenFile = false;
  bool byteSwapping = false;
  // Texts of AC1021 and later files are UTF-8 (known once $ACADVER has been read).
  bool utf8Text = false;
  bool versionNext = false;
};
