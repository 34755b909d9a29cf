#include "dxf/dxfModel.h"

#include <cctype>

dxfModel::dxfModel(bool withPool) {
  if (withPool) pool = new dxfMemHandler();
}

dxfModel::~dxfModel() { delete pool; }

void dxfModel::noteHandleRead(const char* text) {
  if (!text || !std::isxdigit(static_cast<unsigned char>(*text))) return;
  unsigned long long v = 0;
  for (const char* c = text; std::isxdigit(static_cast<unsigned char>(*c)); ++c) {
    int d = std::isdigit(static_cast<unsigned char>(*c)) ? *c - '0' : (std::toupper(*c) - 'A' + 10);
    v = v * 16 + d;
    if (v > 0xFFFFFFFFull) return;  // beyond the eight digits of a handle
  }
  if (static_cast<long long>(v) >= largestHandleRead) largestHandleRead = static_cast<long long>(v);
}
