// Contract checks of the DXF library. They guard the library's own rules (an index
// outside a container, a call in the wrong state) and stay on in every build: a broken
// contract stops the program with the condition's text. File content never reaches them.
#pragma once

namespace dxfDetail {
[[noreturn]] void assertionFailed(const char* condition, const char* file, int line);
}

#define DXF_ASSERT(cond) \
  ((cond) ? static_cast<void>(0) : ::dxfDetail::assertionFailed(#cond, __FILE__, __LINE__))
