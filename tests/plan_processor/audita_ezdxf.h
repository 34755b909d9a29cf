// The outside DXF reader's audit of a written drawing, for the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

// Audits DXF files with ezdxf: no errors. Skips when the outside reader is missing.
inline void AuditaConEzdxf(const std::string& ruta) {
  const std::string PYTHON = "/usr/bin/python3";
  if (!std::filesystem::exists(PYTHON)) GTEST_SKIP() << PYTHON << " is missing";
  const std::string orden = PYTHON + " " SOURCE_DIR "/tests/plan_processor/audita_dxf.py '" + ruta + "' 2>&1";
  FILE* f = popen(orden.c_str(), "r");
  ASSERT_TRUE(f);
  std::string texto;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) texto.append(buf, n);
  int estado = pclose(f);
  int codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  if (codigo == 3) GTEST_SKIP() << "ezdxf is not installed for " << PYTHON;
  EXPECT_EQ(codigo, 0) << texto;
  EXPECT_EQ(texto.rfind("0 ", 0), 0u) << texto;
}
