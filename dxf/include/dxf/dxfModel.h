// One DXF drawing in memory.
#pragma once

#include "dxf/util/dxfMemHandler.h"

class dxfModel {
 public:
  explicit dxfModel(bool withPool = false);
  ~dxfModel();
  dxfMemHandler* getMemHandler() const { return pool; }
  // Called by the reader for every value that follows group code 5.
  void noteHandleRead(const char* text);
  long long getLargestHandleRead() const { return largestHandleRead; }

 private:
  dxfMemHandler* pool = nullptr;
  long long largestHandleRead = 0;
};
