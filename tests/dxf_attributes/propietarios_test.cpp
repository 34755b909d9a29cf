// Extended data on the elements that carry it (entities, table entries, objects, CLASSES
// entries): blocks kept in file order, a malformed block that loses nothing else, and a
// plan full of building data that reads, writes and reads again to the same groups and
// opens in an outside reader (ezdxf).
#include <sys/wait.h>

#include <filesystem>

#include "dxf/attributes/dxfXdata.h"
#include "dxf/entities/dxfEntity.h"
#include "dxf/objects/dxfObject.h"
#include "dxf/objects/dxfXrecord.h"
#include "dxf/tables/dxfTable.h"
#include "grupos.h"
#include "plano_con_atributos.h"

using namespace atributos;
using dxftest::DrawingFile;

namespace {

// A drawing with one element of each owning kind; `datos` goes at the end of each.
std::string Dibujo(const std::string& datos) {
  return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
         "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nMICLASE\n2\nMiClase\n3\nApp\n90\n0\n280\n0\n281\n0\n" +
         datos +
         "0\nENDSEC\n"
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n70\n1\n0\nLAYER\n5\n10\n2\n0\n70\n0\n62\n7\n6\nCON"
         "TINUOUS\n" +
         datos +
         "0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n20\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n" +
         datos +
         "0\nLINE\n5\n21\n8\n0\n10\n5\n20\n5\n30\n0\n11\n6\n21\n6\n31\n0\n0\nENDSEC\n"
         "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nA\n330\n0\n100\nAcDbDictionary\n3\nX\n350\nB\n" +
         datos + "0\nXRECORD\n5\nB\n330\nA\n100\nAcDbXrecord\n280\n1\n1\nXRVECTOR\n2\nv\n171\n1\n145\n1.5\n" +
         datos + "0\nDICTIONARY\n5\nC\n330\nA\n100\nAcDbDictionary\n0\nENDSEC\n0\nEOF\n";
}

// Reads the text, writes it, reads and writes the result: both writes give the same text.
std::string IdaYVuelta(const std::string& texto, bool pool) {
  DrawingFile a(texto, pool);
  EXPECT_TRUE(a.ok) << a.messages;
  const std::string primera = a.write();
  DrawingFile b(primera, pool);
  EXPECT_TRUE(b.ok) << b.messages;
  EXPECT_EQ(b.write(), primera);
  return primera;
}

struct CasoPropietario {
  const char* nombre;
  std::string datos;
  int bloques;           // blocks each owner keeps
  std::string escritos;  // what each owner writes after its own groups
};

// Whatever the extended data holds, every element is read and the drawing's next element
// stays intact.
TEST(Propietarios, BloqueMalFormadoNoPierdeElRestoDelArchivo) {
  const CasoPropietario casos[] = {
      {"tres aplicaciones en orden",
       "1001\nACME\n1000\nuno\n1001\nOSTREL\n1002\n{\n1002\n}\n1001\nZETA\n1070\n2\n", 3,
       "1001\nACME\n1000\nuno\n1001\nOSTREL\n1002\n{\n1002\n}\n1001\nZETA\n1070\n2\n"},
      {"sin llave de cierre", "1001\nOSTREL\n1002\n{\n1002\n{\n1000\nCOLOR\n1000\nverde\n", 1,
       "1001\nOSTREL\n1002\n{\n1002\n{\n1000\nCOLOR\n1000\nverde\n1002\n}\n1002\n}\n"},
      {"grupo suelto tras el bloque",
       "1001\nOSTREL\n1002\n{\n1000\nsuelto\n1040\n2\n1002\n}\n1001\nACME\n1000\nsigue\n", 2,
       "1001\nOSTREL\n1002\n{\n1002\n}\n1001\nACME\n1000\nsigue\n"},
      {"palabra clave ausente", "1001\nCAD2QK\n1002\n{\n1002\n{\n1071\n5\n1002\n}\n1002\n}\n", 1,
       "1001\nCAD2QK\n1002\n{\n1002\n}\n"},
      {"grupo sin llave", "1001\nOSTREL\n1000\nx\n1001\nCAD2QK\n1002\n{\n1002\n}\n", 2,
       "1001\nOSTREL\n1002\n{\n1002\n}\n1001\nCAD2QK\n1002\n{\n1002\n}\n"},
  };
  for (const CasoPropietario& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (bool pool : {false, true}) {
      DrawingFile d(Dibujo(c.datos), pool);
      ASSERT_TRUE(d.ok) << d.messages;
      ASSERT_EQ(d.entities()->getNumEntities(), 2);
      EXPECT_EQ(d.entities()->getEntity(0)->getNumXdata(), c.bloques);
      EXPECT_EQ(d.entities()->getEntity(1)->getNumXdata(), 0);
      EXPECT_EQ(d.model.layerEntryByName("0")->getNumXdata(), c.bloques);
      ASSERT_EQ(d.objects()->getNumObjects(), 3);
      EXPECT_EQ(d.objects()->getObject(0)->getNumXdata(), c.bloques);
      EXPECT_EQ(d.objects()->getObject(1)->getNumXdata(), c.bloques);
      EXPECT_EQ(d.objects()->getObject(2)->getNumXdata(), 0);
      const std::string escrito = d.write();
      // Each owner writes its blocks back in the order read; a CLASSES entry keeps its
      // extended data as plain groups, written back as read.
      size_t desde = 0;
      int veces = 0;
      const std::string buscado = Texto(LeePares(c.escritos));
      const std::string limpio = Texto(LeePares(escrito));
      while ((desde = limpio.find(buscado, desde)) != std::string::npos) ++veces, desde += buscado.size();
      const bool comoSeLeyo = Texto(LeePares(c.datos)) == buscado;
      EXPECT_EQ(veces, comoSeLeyo ? 5 : 4) << limpio;
      EXPECT_NE(limpio.find("281\n0\n" + Texto(LeePares(c.datos)) + "0\nENDSEC\n"), std::string::npos);
      EXPECT_EQ(IdaYVuelta(Dibujo(c.datos), pool), escrito);
    }
  }
}

TEST(Propietarios, XrecordGuardaSusGruposAntesDeLosDatos) {
  DrawingFile d(Dibujo(""));
  ASSERT_TRUE(d.ok) << d.messages;
  const Pares escrito = LeePares(d.write());
  const Pares xrecord = {{0, "XRECORD"}, {5, "B"},        {330, "A"},       {100, "AcDbXrecord"},
                         {280, "1"},     {1, "XRVECTOR"}, {2, "v"},         {3, ""},
                         {171, "1"},     {145, "1.5"},    {0, "DICTIONARY"}};
  EXPECT_NE(std::search(escrito.begin(), escrito.end(), xrecord.begin(), xrecord.end()), escrito.end())
      << Muestra(escrito);
}

// Groups that a malformed block leaves in an XRECORD are written after its extended data,
// where they were read: written before it, right after the items, they joined the last
// item on the next read.
TEST(Propietarios, XrecordGruposTrasUnBloqueMalFormado) {
  const std::string datos = "1001\nOSTREL\n1002\n{\n1002\n{\n1000\nCOLOR\n1000\nverde\n1002\n}x\n2\nsuelto\n";
  for (bool pool : {false, true}) {
    const Pares escrito = LeePares(IdaYVuelta(Dibujo(datos), pool));
    const Pares xrecord = {{1, "XRVECTOR"},  {2, "v"},    {3, ""},       {171, "1"},       {145, "1.5"},
                           {1001, "OSTREL"}, {1002, "{"}, {1002, "{"},   {1000, "COLOR"},  {1000, "verde"},
                           {1002, "}"},      {1002, "}"}, {2, "suelto"}, {0, "DICTIONARY"}};
    EXPECT_NE(std::search(escrito.begin(), escrito.end(), xrecord.begin(), xrecord.end()), escrito.end())
        << Muestra(escrito);
  }
}

// A group 1 of no item type and its data are written where they were read, among the
// items: written after the last item, the extended data that followed that item was read
// back as their plain groups (its 100 dropped, a group 1 in it taken for an item).
TEST(Propietarios, XrecordNombreDesconocidoEntreLosDatos) {
  std::string texto = Dibujo("");
  const std::string tras = "145\n1.5\n";
  ASSERT_EQ(texto.find(tras), texto.rfind(tras));
  texto.insert(texto.find(tras) + tras.size(),
               "1\nOTRO\n2\nx\n1\nPLANTA\n2\nNombre\n3\nP\n1001\nACME\n100\nD\n1\nXRZONA\n");
  for (bool pool : {false, true}) {
    DrawingFile d(texto, pool);
    ASSERT_TRUE(d.ok) << d.messages;
    auto* x = static_cast<dxfXrecord*>(d.objects()->getObject(1));
    EXPECT_EQ(x->getNumItems(), 2);
    EXPECT_EQ(x->getNumXdata(), 1);
    const Pares escrito = LeePares(IdaYVuelta(texto, pool));
    for (const Pares& p : {Pares{{145, "1.5"}, {1, "OTRO"}, {2, "x"}, {1, "PLANTA"}},
                           Pares{{1001, "ACME"}, {100, "D"}, {1, "XRZONA"}, {0, "DICTIONARY"}}})
      EXPECT_NE(std::search(escrito.begin(), escrito.end(), p.begin(), p.end()), escrito.end())
          << Muestra(escrito);
  }
}

// Runs the outside checker on (original, written) pairs; skips when ezdxf is missing.
void Audita(const std::string& original, const std::string& escrito, const std::string& informe) {
  const std::string python = "/usr/bin/python3";
  if (!std::filesystem::exists(python)) GTEST_SKIP() << python << " missing";
  const std::string orden = python + " '" SOURCE_DIR "/tests/dxf/ezdxf_check.py' '" + original + "' '" +
                            escrito + "' > '" + informe + "' 2>&1";
  const int estado = std::system(orden.c_str());
  const int codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  if (codigo == 2) GTEST_SKIP() << "python3-ezdxf is not installed";
  EXPECT_EQ(codigo, 0) << comun::Lee(informe);
}

// The example plan with building data on every table entry, entity and object.
TEST(Propietarios, PlanoConAtributosIdaYVuelta) {
  const std::string plano = ConAtributos(comun::Lee(SOURCE_DIR "/data/examples/planta_baja.dxf"));
  ASSERT_NE(plano.find("1001\nACME_PLANOS"), std::string::npos);
  for (bool pool : {false, true}) {
    SCOPED_TRACE(pool ? "pool" : "heap");
    const std::string escrito = IdaYVuelta(plano, pool);
    DrawingFile d(plano, pool);
    ASSERT_TRUE(d.ok);
    // Every entity kept its three blocks, the attribute lists complete.
    for (int i = 0; i < d.entities()->getNumEntities(); ++i) {
      dxfEntity* e = d.entities()->getEntity(i);
      ASSERT_EQ(e->getNumXdata(), 3);
      EXPECT_EQ(e->getXdata(0)->typeId(), dxfDP_TRELType);
      EXPECT_EQ(static_cast<dxfXdataAtributos*>(e->getXdata(0))->getNumAtributos(), 7);
      EXPECT_EQ(e->getXdata(1)->typeId(), dxfCAD2QKType);
      EXPECT_STREQ(e->getXdata(2)->getApplicationName(), "ACME_PLANOS");
    }
    EXPECT_TRUE(d.model.layerEntryByName("LIDER")->getNumXdata() == 3);
    // What the first reading kept is what the system writes: the groups of a written
    // wall attribute, and the foreign data unchanged.
    const std::string limpio = Texto(LeePares(escrito));
    EXPECT_NE(limpio.find("1000\nCOEFABSOR\n1040\n60\n1002\n}\n"), std::string::npos);
    EXPECT_NE(limpio.find("1001\nACME_PLANOS\n1000\ndato\n1002\n{\n1040\n0.1\n"), std::string::npos);
    EXPECT_NE(limpio.find("1000\nPROPIO\n1000\nlibre\n1040\n3\n1002\n}\n"), std::string::npos);
    if (!pool) {
      dxftest::TempDir dir;
      dxftest::writeFile(dir.file("plano.dxf"), plano);
      dxftest::writeFile(dir.file("escrito.dxf"), escrito);
      Audita(dir.file("plano.dxf"), dir.file("escrito.dxf"), dir.file("informe.txt"));
    }
  }
}

}  // namespace
