// Writes group codes and values as ASCII DXF, one value per line. The file is written
// beside its target under a temporary name and put in place only by a successful
// close(), so a failed write never leaves a half-written drawing over a good one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "os/files.h"

class dxfOutput {
 public:
  typedef int (*ProgressCallback)(float position, void* userData);

  dxfOutput();
  // A writer destroyed before a successful close() (an early return, an error) puts
  // nothing in place: the temporary file is removed and any old file stays.
  ~dxfOutput();
  dxfOutput(const dxfOutput&) = delete;
  dxfOutput& operator=(const dxfOutput&) = delete;

  // Drops a file begun before (it is not put in place) and starts writing `path`. False
  // when it cannot be created.
  bool openFile(const char* path);
  // Finishes the file: when every write succeeded it replaces `path` (keeping the old
  // file's permission bits), otherwise the temporary file is removed and any old file
  // stays. True when the file is in place.
  bool close();
  // Marks the output as failed: close() will then leave the target untouched.
  void markFailed() { file.Falla("escritura interrumpida"); }
  bool hasFailed() const { return file.HaFallado(); }
  // Why the file could not be written ("" while nothing failed).
  const std::string& error() const { return file.Error(); }

  void setCallback(int expectedCount, ProgressCallback callback, void* userData);
  bool isAborted() const { return aborted; }

  bool writeGroupCode(int code);
  bool writeInt8(int8_t v);
  bool writeInt16(int16_t v);
  bool writeInt32(int32_t v);
  // Reals are written in the shortest text that reads back to the same double.
  bool writeFloat(double v);
  bool writeDouble(double v);
  // A null text writes an empty line. What the reader would not give back as it is (a
  // blank at the start, a line break, a backslash that begins an escape) is written as a
  // "\U+XXXX" escape, which it does.
  bool writeString(const char* s);
  // Texts are written as UTF-8 (AC1021 and later drawings) instead of Windows-1252.
  // Writing a $ACADVER header variable sets it from the version written, as reading the
  // drawing back sets it, so that every text reads back as it was.
  void setUtf8Text(bool on) { utf8Text = on; }

 private:
  bool putLine(const char* text, size_t n);
  plataforma::FicheroAtomico file;
  ProgressCallback callback = nullptr;
  void* userData = nullptr;
  int expected = 0;
  int written = 0;
  bool aborted = false;
  bool utf8Text = false;
  int lastCode = 0;
  bool versionNext = false;
};
