// Writes group codes and values as ASCII DXF, one value per line. The file is written
// beside its target under a temporary name and put in place only when everything was
// written, so a failed write never leaves a half-written drawing over a good one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class dxfOutput {
 public:
  typedef int (*ProgressCallback)(float position, void* userData);

  dxfOutput();
  ~dxfOutput();  // closes (and so puts in place) a file it opened
  dxfOutput(const dxfOutput&) = delete;
  dxfOutput& operator=(const dxfOutput&) = delete;

  // Closes a file opened before and starts writing `path`. False when it cannot be created.
  bool openFile(const char* path);
  // Finishes the file: when every write succeeded it replaces `path`, otherwise the
  // temporary file is removed and any old file stays. True when the file is in place.
  bool close();
  // Marks the output as failed: close() will then leave the target untouched.
  void markFailed() { failed = true; }
  bool hasFailed() const { return failed; }

  void setCallback(int expectedCount, ProgressCallback callback, void* userData);
  bool isAborted() const { return aborted; }

  bool writeGroupCode(int code);
  bool writeInt8(int8_t v);
  bool writeInt16(int16_t v);
  bool writeInt32(int32_t v);
  // Reals are written in the shortest text that reads back to the same double.
  bool writeFloat(double v);
  bool writeDouble(double v);
  // A null text writes an empty line. Line breaks inside the text would break the file's
  // structure and are written as blanks.
  bool writeString(const char* s);
  // Texts are written as UTF-8 (AC1021 and later drawings) instead of Windows-1252.
  void setUtf8Text(bool on) { utf8Text = on; }

 private:
  bool putLine(const char* text, size_t n);
  FILE* stream = nullptr;
  std::string target;
  std::string tempPath;
  ProgressCallback callback = nullptr;
  void* userData = nullptr;
  int expected = 0;
  int written = 0;
  bool aborted = false;
  bool failed = false;
  bool didOpenFile = false;
  bool utf8Text = false;
};

// The shortest text that reads back to the same double ("%.17g" at worst).
int dxfFormatDouble(double v, char* buffer, size_t size);
