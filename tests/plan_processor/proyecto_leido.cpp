/*
 * Checks a project file at two levels with gtest expectations. The raw XML must pass xmllint,
 * every top-level element must have a tag the model knows, and every hash must be unique. Then the
 * model's reader must load it, with one registry object per element and every reference resolved.
 * It returns counts of storeys, spaces, walls, openings, slabs and shades in the same form
 * CuentasDeEdificio gives. With guardaDeNuevo it also runs the deferred-reading comparison and a
 * three-save round trip, deleting the temporary files afterwards.
 */
#include "proyecto_leido.h"

#include "edificio.h"

#include "Cabecera.h"
#include "OBJ2XML.h"
#include "XML2OBJ.h"
#include "XML_CERRAMIENTO.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "XML_SOMBRA_GRUPO.h"
#include "xmlParser.h"
#include "comun/ficheros.h"
#include "comun/lectura_diferida.h"
#include "comun/xmllint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using comun::Lee;

// A failed dynamic_cast is reported and kept as nullptr, so the result's size still counts every
// element with the tag and callers must skip the null entries.
template <class T>
std::vector<T*> DeTipo(const XML_PROYECTO& p, const char* tag) {
  std::vector<XML_BASE*> l;
  p.objetos_de_tipo(tag, l);
  std::vector<T*> r;
  for (XML_BASE* e : l) {
    r.push_back(dynamic_cast<T*>(e));
    EXPECT_NE(r.back(), nullptr) << tag << " " << e->hash << " is not of its class";
  }
  return r;
}

}  // namespace

// Spaces always count; walls and slabs count only with a polygon.
CUENTAS_PROYECTO CuentasDeEdificio(const std::vector<PLANTA*>& plantas, int sombras) {
  CUENTAS_PROYECTO c;
  c.sombras = sombras;
  c.plantas = static_cast<int>(plantas.size());
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios) {
      ++c.espacios;
      for (const CERRAMIENTO* m : e->cerramientos) c.muros += m->poligono != nullptr;
      // An opening also needs its host wall; each bool adds 0 or 1.
      for (const HUECO* h : e->huecos) c.huecos += h->poligono != nullptr && h->cerramiento;
      for (const FORJADO* f : e->forjados) c.forjados += f->poligono != nullptr;
    }
  return c;
}

CUENTAS_PROYECTO CompruebaProyectoLeido(const std::string& ruta, bool guardaDeNuevo, XML_PROYECTO* leido) {
  CUENTAS_PROYECTO c;
  // xmllint must give nonzero for the file before the model reads it.
  EXPECT_NE(comun::XmllintAcepta(ruta), 0) << ruta;
  // The file's own elements: every one has a class of the model.
  XMLNode raiz = XMLNode::parseFile(ruta.c_str(), "PROYECTO_VORLANT");
  EXPECT_FALSE(raiz.isEmpty()) << ruta;
  std::set<std::string> ajenas;
  std::set<std::string> hashes;
  for (int i = 0; i < raiz.childCount(); ++i) {
    const XMLNode n = raiz.child(i);
    // A negative index means the model has no class for the tag.
    if (IndiceEtiqueta(n.name()) < 0) ajenas.insert(n.name());
    const char* h = n.attributeNamed("hash");
    // insert().second is false for a repeated hash, so both a missing hash and a duplicate fail
    // here.
    EXPECT_TRUE(h && hashes.insert(h).second) << "hash " << (h ? h : "(none)") << " of " << n.name();
  }
  // gtest streams the message only on failure, so begin() is dereferenced only when the set holds
  // a name.
  EXPECT_TRUE(ajenas.empty()) << *ajenas.begin();

  XML_PROYECTO propio;
  // Reading into the caller's project lets it inspect the model after the checks.
  XML_PROYECTO& p = leido ? *leido : propio;
  XML2OBJ lector(ruta, &p, true);
  const plataforma::Resultado resultado = lector.leer();
  EXPECT_TRUE(resultado.correcto) << resultado.mensaje;
  // After a failed read the counts stay at zero.
  if (!resultado.correcto) return c;
  // Every element of the file is in the registry.
  EXPECT_EQ(p.objetos.size(), static_cast<size_t>(raiz.childCount()));

  const auto plantas = DeTipo<XML_PLANTA>(p, "PLANTA");
  const auto locales = DeTipo<XML_LOCAL>(p, "LOCAL");
  const auto superficies = DeTipo<XML_CERRAMIENTO>(p, "CERRAMIENTO");
  const auto huecos = DeTipo<XML_HUECO>(p, "HUECO");
  const auto sombras = DeTipo<XML_SOMBRA>(p, "SOMBRA");
  c.plantas = static_cast<int>(plantas.size());
  c.espacios = static_cast<int>(locales.size());
  c.huecos = static_cast<int>(huecos.size());
  c.sombras = static_cast<int>(sombras.size());
  for (const XML_LOCAL* l : locales) {
    if (!l) continue;
    EXPECT_TRUE(l->planta && l->poligono) << "LOCAL " << l->hash;
    EXPECT_TRUE(l->zona_demanda && l->zona_ventilacion) << "LOCAL " << l->hash;
  }
  for (const XML_CERRAMIENTO* s : superficies) {
    if (!s) continue;
    (s->subtipo.rfind("Muro_", 0) == 0 ? c.muros : c.forjados)++;
    EXPECT_TRUE(s->local && s->poligono) << "CERRAMIENTO " << s->hash;
    // Written only for interior walls and paired slabs: the pair names itself back.
    const bool interior =
        s->subtipo == "Muro_Interior" || s->subtipo == "Suelo_Interior" || s->subtipo == "Techo_Interior";
    EXPECT_EQ(s->suphermano != nullptr, interior) << "CERRAMIENTO " << s->hash << " " << s->subtipo;
    if (s->suphermano) {
      // A pair whose partner names a third surface would fail here.
      EXPECT_EQ(s->suphermano->suphermano, s) << "CERRAMIENTO " << s->hash;
    }
  }
  for (const XML_HUECO* h : huecos) {
    if (!h) continue;
    EXPECT_TRUE(h->local && h->cerramiento && h->poligono) << "HUECO " << h->hash;
  }
  for (const XML_SOMBRA* s : sombras) {
    if (!s) continue;
    EXPECT_TRUE(s->ref_poligono) << "SOMBRA " << s->hash;
  }

  // Saved by the model, read and saved again: the same bytes from the second save on.
  if (!guardaDeNuevo) return c;
  // Elements read with their variables left to their class are the elements read whole.
  const comun::LECTURA_DIFERIDA diferida =
      comun::ComparaLecturaDiferida(ruta, std::filesystem::path(ruta).parent_path());
  EXPECT_EQ(diferida.diferencia, "") << ruta;
  // At least one deferred element is required, so an empty difference is not met vacuously.
  EXPECT_GT(diferida.diferidos, 0u) << ruta;
  // The temporary copies sit beside the input, named after it.
  const std::string uno = ruta + ".1.xml", dos = ruta + ".2.xml", tres = ruta + ".3.xml";
  EXPECT_TRUE(OBJ2XML(uno, &p).escribir());
  EXPECT_NE(comun::XmllintAcepta(uno), 0) << uno;
  XML_PROYECTO q;
  EXPECT_TRUE(XML2OBJ(uno, &q, true).leer());
  EXPECT_EQ(q.objetos.size(), p.objetos.size());
  // The zones are saved and the spaces still name them.
  EXPECT_EQ(DeTipo<XML_ZONA_DEMANDA>(q, "ZONA_DEMANDA").size(),
            DeTipo<XML_ZONA_DEMANDA>(p, "ZONA_DEMANDA").size());
  EXPECT_EQ(DeTipo<XML_ZONA_VENTILACION>(q, "ZONA_VENTILACION").size(),
            DeTipo<XML_ZONA_VENTILACION>(p, "ZONA_VENTILACION").size());
  for (const XML_LOCAL* l : DeTipo<XML_LOCAL>(q, "LOCAL")) {
    if (!l) continue;
    EXPECT_TRUE(l->zona_demanda && l->zona_ventilacion) << "LOCAL " << l->name << " saved and read again";
  }
  EXPECT_TRUE(OBJ2XML(dos, &q).escribir());
  XML_PROYECTO r;
  EXPECT_TRUE(XML2OBJ(dos, &r, true).leer());
  r.name = uno;  // the name the project had when `dos` was saved: the path it was read from
  EXPECT_TRUE(OBJ2XML(tres, &r).escribir());
  // Only the second and third saves are compared, because the first comes from the file as written
  // outside the model.
  EXPECT_TRUE(Lee(dos) == Lee(tres)) << "a second save by the model differs from the first";
  // No assertion returns early above, so the copies are removed even when a check fails.
  for (const std::string& f : {uno, dos, tres}) std::filesystem::remove(f);
  return c;
}
