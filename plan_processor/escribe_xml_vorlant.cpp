#include "escritores.h"

#include "colectores.h"
#include "polilinea_dxf.h"
#include "registro.h"

#include "os/texto.h"
#include "xmlParser.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"

#include <map>
#include <unordered_map>
#include <utility>

const FORMATO_XML_PROYECTO FORMATO_XML_VORLANT = {"PROYECTO_VORLANT", true, false, false};

namespace {

const char* const ZONA_VENTILACION = "Zona_vent_1";
const char* const ZONA_DEMANDA = "Zona_dem_1";

std::string Real(double v) { return plataforma::FormateaReal3(v); }

// The document being built: the root and the hash of every element written so far.
class DOCUMENTO_XML {
 public:
  DOCUMENTO_XML(dxfModel* modelo, const FORMATO_XML_PROYECTO& formato) : modelo_(modelo), formato_(formato) {
    declaracion_ = XMLNode::topNode("xml", true);
    declaracion_.appendAttribute("version", "1.0");
    raiz_ = declaracion_.appendChild(formato.raiz, false, -1);
  }

  // A new element under the root; its hash is checked against those written before.
  XMLNode Elemento(const char* tag, const std::string& hash) {
    auto [it, nuevo] = ids_.emplace(hash, tag);
    if (!nuevo)
      Mensaje("AVISO: DOS ELEMENTOS DEL XML CON EL MISMO IDENTIFICADOR \"" + hash + "\" (" + it->second +
              " Y " + tag + ")");
    return raiz_.appendChild(tag, false, -1);
  }

  std::string Handle(dxfEntity* e) const {
    const char* h = e ? modelo_->handleOfElement(e) : nullptr;
    return h ? h : "";
  }
  std::string NombrePoligono(dxfLWPolyline* l) const { return "P_" + Handle(l); }

  // The POLYGON element of a polyline: its world vertices as x_k, y_k, z_k.
  void Poligono(dxfLWPolyline* l, const std::string& hash) {
    XMLNode n = Elemento("POLYGON", hash);
    n.appendAttribute("hash", hash.c_str());
    n.appendAttribute("name", hash.c_str());
    std::vector<PUNTO3> puntos;
    PuntosDePolilinea(l, puntos);
    for (size_t k = 0; k < puntos.size(); ++k) {
      const std::string i = plataforma::FormateaEntero(static_cast<long long>(k));
      n.appendAttribute(("x_" + i).c_str(), Real(puntos[k].x).c_str());
      n.appendAttribute(("y_" + i).c_str(), Real(puntos[k].y).c_str());
      n.appendAttribute(("z_" + i).c_str(), Real(puntos[k].z).c_str());
    }
  }

  // A wall or slab: CERRAMIENTO and its polygon. `hermano` is the other side's polygon
  // of an interior wall or slab, null for the others.
  void Superficie(dxfLWPolyline* l, const std::string& local, dxfLWPolyline* hermano, bool conHermano) {
    const std::string h = Handle(l);
    XMLNode n = Elemento("CERRAMIENTO", h);
    n.appendAttribute("hash", h.c_str());
    n.appendAttribute("name", h.c_str());
    n.appendAttribute("subtipo", SubtipoDeCapa(l->getLayerName()).c_str());
    n.appendAttribute("areatotal_m2", Real(AreaPolilinea(l)).c_str());
    n.appendAttribute("local", local.c_str());
    n.appendAttribute("perimetro_ext_m", Real(PerimetroPolilinea(l)).c_str());
    if (conHermano) n.appendAttribute("suphermano", Handle(hermano).c_str());
    n.appendAttribute("poligono", NombrePoligono(l).c_str());
    Poligono(l, NombrePoligono(l));
  }

  void Zonas() {
    const std::pair<const char*, const char*> zonas[] = {{"ZONA_VENTILACION", ZONA_VENTILACION},
                                                         {"ZONA_DEMANDA", ZONA_DEMANDA}};
    for (auto [tag, nombre] : zonas) {
      XMLNode n = Elemento(tag, nombre);
      n.appendAttribute("name", nombre);
      n.appendAttribute("hash", nombre);
    }
  }

  void Planta(const PLANTA* p, size_t i) {
    const std::string& nombre = nombresPlantas_[p] =
        std::string("Planta_").append(plataforma::FormateaEntero(static_cast<long long>(i + 1)));
    XMLNode n = Elemento("PLANTA", nombre);
    n.appendAttribute("name", nombre.c_str());
    n.appendAttribute("hash", nombre.c_str());
    n.appendAttribute("cota", Real(p->cota).c_str());
    n.appendAttribute("altura", Real(p->altura).c_str());
    n.appendAttribute("dxfFile", p->dxfFile.c_str());
    for (ESPACIO* e : p->espacios) Espacio(e, *p);
  }

  void Espacio(ESPACIO* e, const PLANTA& p) {
    const std::string planta = NombrePlanta(&p);
    double area = 0.0;  // of all the outlines
    for (dxfLWPolyline* c : e->contornos) area += AreaPolilinea(c);
    XMLNode n = Elemento("LOCAL", e->nombre);
    n.appendAttribute("name", e->nombre.c_str());
    n.appendAttribute("hash", e->nombre.c_str());
    if (formato_.alturaLocal) {
      n.appendAttribute("altura", plataforma::FormateaReal2(p.altura).c_str());
      n.appendAttribute("m2", Real(area).c_str());
      n.appendAttribute("m3", Real(p.altura * area).c_str());
    } else {
      n.appendAttribute("m2", Real(AreaPolilinea(e->contorno)).c_str());
      n.appendAttribute("m3", Real(area).c_str());
    }
    n.appendAttribute("planta", planta.c_str());
    n.appendAttribute("zona_demanda", ZONA_DEMANDA);
    n.appendAttribute("zona_ventilacion", ZONA_VENTILACION);
    n.appendAttribute("poligono", NombrePoligono(e->contorno).c_str());
    Poligono(e->contorno, NombrePoligono(e->contorno));

    for (CERRAMIENTO* c : e->cerramientos) {
      if (!c->poligono) continue;  // a wall without surface was never made
      const bool interior = c->tipo == TIPO_MURO_INTERIOR;
      Superficie(c->poligono, e->nombre, interior && c->hermano ? c->hermano->poligono : nullptr, interior);
      for (HUECO* h : e->huecos)
        if (h->cerramiento == c && h->poligono) Hueco(h, e->nombre, c);
    }
    for (FORJADO* f : e->forjados) {
      if (!f->poligono) continue;
      const bool interior = f->tipo == TIPO_SUELO_INTERIOR || f->tipo == TIPO_TECHO_INTERIOR;
      Superficie(f->poligono, e->nombre, interior && f->hermano ? f->hermano->poligono : nullptr, interior);
    }
  }

  void Hueco(HUECO* h, const std::string& local, CERRAMIENTO* c) {
    const std::string id = Handle(h->poligono);
    XMLNode n = Elemento("HUECO", id);
    n.appendAttribute("hash", id.c_str());
    n.appendAttribute("name", id.c_str());
    n.appendAttribute("subtipo", SubtipoDeCapa(h->poligono->getLayerName()).c_str());
    n.appendAttribute("local", local.c_str());
    n.appendAttribute("cerramiento", Handle(c->poligono).c_str());
    n.appendAttribute("poligono", NombrePoligono(h->poligono).c_str());
    Poligono(h->poligono, NombrePoligono(h->poligono));
  }

  void Sombras() {
    std::vector<dxfLWPolyline*> sombras;
    RecogePolilineas(modelo_, CAPAS_ENTRADA::SOMBRAS, sombras);
    for (size_t s = 0; s < sombras.size(); ++s) {
      const std::string id = "SOMBRA_" + plataforma::FormateaEntero(static_cast<long long>(s));
      const std::string h = Handle(sombras[s]);
      XMLNode n = Elemento("SOMBRA", id);
      n.appendAttribute("hash", id.c_str());
      n.appendAttribute("name", id.c_str());
      n.appendAttribute("ref_poligono", h.c_str());
      Poligono(sombras[s], h);
    }
  }

  // The seismic blocks: plans (named here, before the elements that refer to them),
  // load-bearing walls, beams, pillars.
  void Sismo(const ELEMENTOS_SISMO& s) {
    auto nombre = [](const char* base, size_t i) {
      return base + plataforma::FormateaEntero(static_cast<long long>(i));
    };
    auto cabecera = [&](const char* tag, const std::string& id, const std::string& planta) {
      XMLNode n = Elemento(tag, id);
      n.appendAttribute("hash", id.c_str());
      n.appendAttribute("name", id.c_str());
      n.appendAttribute("planta", planta.c_str());
      return n;
    };
    std::map<const SISMO_PLANTA*, std::string> nombres;
    auto plantaDe = [&](const SISMO_PLANTA* p) { return p && nombres.count(p) ? nombres[p] : std::string(); };
    for (size_t i = 0; i < s.plantas.size(); ++i) {
      const SISMO_PLANTA* p = s.plantas[i];
      const std::string& id = nombres[p] = nombre("SISMO_PLANTA_", i);
      XMLNode n = cabecera("SISMO_PLANTA", id, NombrePlanta(p->planta));
      for (size_t j = 0; j < p->poligonos.size(); ++j) {
        const std::string h = Handle(p->poligonos[j]);
        n.appendAttribute(nombre("ref_poligono", j).c_str(), h.c_str());
        Poligono(p->poligonos[j], h);
      }
    }
    auto lineal = [&](const char* tag, size_t i, dxfLine* linea, SISMO_PLANTA* planta,
                      dxfLWPolyline* poligono) {
      XMLNode n = cabecera(tag, nombre((std::string(tag) + "_").c_str(), i), plantaDe(planta));
      const std::string hl = Handle(linea);
      n.appendAttribute("ref_linea", hl.c_str());
      Linea(linea, hl);
      const std::string hp = Handle(poligono);
      n.appendAttribute("ref_poligono3D", hp.c_str());
      if (poligono) Poligono(poligono, hp);
    };
    for (size_t i = 0; i < s.muros.size(); ++i)
      lineal("SISMO_MUROCARGA", i, s.muros[i]->linea, s.muros[i]->planta, s.muros[i]->poligono3D);
    for (size_t i = 0; i < s.vigas.size(); ++i)
      lineal("SISMO_VIGA", i, s.vigas[i]->linea, s.vigas[i]->planta, s.vigas[i]->poligono3D);
    for (size_t i = 0; i < s.pilares.size(); ++i) {
      SISMO_PILAR* p = s.pilares[i];
      XMLNode n = cabecera("SISMO_PILAR", nombre("SISMO_PILAR_", i), plantaDe(p->planta));
      const std::string h = Handle(p->poligono);
      n.appendAttribute("ref_poligono", h.c_str());
      if (p->poligono) Poligono(p->poligono, h);
      for (size_t j = 0; j < p->poligonos.size(); ++j) {
        const std::string hj = Handle(p->poligonos[j]);
        n.appendAttribute(nombre("ref_poligono3D", j).c_str(), hj.c_str());
        Poligono(p->poligonos[j], hj);
      }
    }
  }

  // The LINEA element of a line: its two end points as stored.
  void Linea(dxfLine* l, const std::string& hash) {
    if (!l) return;
    XMLNode n = Elemento("LINEA", hash);
    n.appendAttribute("hash", hash.c_str());
    n.appendAttribute("name", hash.c_str());
    for (int k = 0; k < 2; ++k) {
      const dxfVec3f& v = l->getCoords(k);
      const std::string i = plataforma::FormateaEntero(k);
      n.appendAttribute(("x_" + i).c_str(), Real(v.x).c_str());
      n.appendAttribute(("y_" + i).c_str(), Real(v.y).c_str());
      n.appendAttribute(("z_" + i).c_str(), Real(v.z).c_str());
    }
  }

  // The name a storey was written under ("" for one not written).
  std::string NombrePlanta(const PLANTA* p) const {
    const auto it = nombresPlantas_.find(p);
    return it == nombresPlantas_.end() ? std::string() : it->second;
  }

  // False, with the system's reason in `motivo`, when the file could not be written.
  bool Guarda(const std::string& ruta, std::string& motivo) const {
    return raiz_.saveFile(ruta.c_str(), nullptr, true, XMLEscaping::PlainLetters, &motivo) == eXMLErrorNone;
  }

 private:
  dxfModel* modelo_;
  const FORMATO_XML_PROYECTO& formato_;
  XMLNode declaracion_, raiz_;
  std::unordered_map<std::string, const char*> ids_;     // hash -> tag of the first element
  std::map<const PLANTA*, std::string> nombresPlantas_;  // "Planta_<n>", as written
};

}  // namespace

std::string SubtipoDeCapa(const std::string& capa) {
  static const char* const TABLA[][2] = {
      {"ME_OSTREL", "Muro_Exterior"},   {"MI_OSTREL", "Muro_Interior"},  {"MT_OSTREL", "Muro_Terreno"},
      {"MO_OSTREL", "Muro_Otro"},       {"SE_OSTREL", "Suelo_Exterior"}, {"SI_OSTREL", "Suelo_Interior"},
      {"ST_OSTREL", "Suelo_Terreno"},   {"SO_OSTREL", "Suelo_Otro"},     {"TE_OSTREL", "Techo_Exterior"},
      {"TI_OSTREL", "Techo_Interior"},  {"TT_OSTREL", "Techo_Terreno"},  {"TO_OSTREL", "Techo_Otro"},
      {"V_OSTREL", "Ventana_Exterior"},
  };
  for (const auto& fila : TABLA)
    if (capa.find(fila[0]) != std::string::npos) return fila[1];
  return "";
}

plataforma::Resultado EscribeXmlProyecto(const std::string& ruta, dxfModel* modelo,
                                         const std::vector<PLANTA*>& plantas,
                                         const FORMATO_XML_PROYECTO& formato, const ELEMENTOS_SISMO* sismo) {
  if (!modelo) return plataforma::Resultado::Fallo(TextoNoEscrito(ruta));
  DOCUMENTO_XML doc(modelo, formato);
  doc.Zonas();
  for (size_t i = 0; i < plantas.size(); ++i) doc.Planta(plantas[i], i);
  if (formato.sismo && sismo) doc.Sismo(*sismo);
  if (formato.sombras) doc.Sombras();
  if (std::string motivo; !doc.Guarda(ruta, motivo))
    return plataforma::Resultado::Fallo(TextoNoEscrito(ruta, motivo));
  return plataforma::Resultado::Bien();
}

plataforma::Resultado EscribeXmlVorlant(const std::string& ruta, dxfModel* modelo,
                                        const std::vector<PLANTA*>& plantas) {
  return EscribeXmlProyecto(ruta, modelo, plantas, FORMATO_XML_VORLANT);
}
