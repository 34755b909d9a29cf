// Small elements and files shared by the registry and project-file tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "XML_BASE.h"
#include "comun/ficheros.h"

// An element with one reference variable.
class ConRef : public XML_BASE {
 public:
  // The element this one refers to, not owned by it. The variable registered below holds this
  // field's address.
  XML_BASE* destino = nullptr;
  ConRef(const std::string& tipo_, const std::string& nombre, XML_BASE* a = nullptr,
         const std::string& clave = "ref") {
    tipo = tipo_;
    name = nombre;
    destino = a;
    // The variable is registered under `clave` as a reference to an `XML_BASE`, so reads and
    // writes reach `destino` through it.
    agregar_variable(new XML_VBLE(clave, &destino, "XML_BASE", VBLE_EDITABLE));
    // The id is made after the variable is in place, so the variable counts in it.
    actualizar_hash();
  }
};

// Returns an element of the given tag and name with its id made. The caller owns it until it is
// added to a project.
inline XML_BASE* Plano(const std::string& tipo, const std::string& nombre) {
  auto* o = new XML_BASE();
  o->tipo = tipo;
  o->name = nombre;
  o->actualizar_hash();
  return o;
}

// A folder of its own for each test, removed afterwards.
class CarpetaTemporal : public ::testing::Test {
 protected:
  std::filesystem::path carpeta;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The pid, suite and test name give each test of each run its own folder.
    carpeta = std::filesystem::temp_directory_path() /
              ("registro_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
  }
  void TearDown() override {
    std::error_code ec;
    // Write permission is added back first, because a test may leave the folder read-only and it
    // could not be removed otherwise. Errors go to `ec`, so the teardown never throws.
    std::filesystem::permissions(carpeta, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(carpeta, ec);
  }
  std::string ruta(const std::string& nombre) const { return (carpeta / nombre).string(); }
  static std::string Lee(const std::string& ruta) { return comun::Lee(ruta); }
  static void Escribe(const std::string& ruta, const std::string& texto) {
    // Binary mode writes the text byte for byte, with no line-end translation.
    std::ofstream f(ruta, std::ios::binary);
    f << texto;
  }
};
