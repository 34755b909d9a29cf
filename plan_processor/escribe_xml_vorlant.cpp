#include "escritores.h"

#include "colectores.h"
#include "polilinea_dxf.h"
#include "contexto_ejecucion.h"

#include "os/files.h"
#include "os/nombres_bloques.h"
#include "os/nombres_propios.h"
#include "os/nombres_idf.h"
#include "os/texto.h"
#include "reglas/pares_dobles_alturas.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

const FORMATO_XML_PROYECTO FORMATO_XML_VORLANT = {"PROYECTO_VORLANT", true, false, false};

namespace {

const char* const ZONA_VENTILACION = "Zona_vent_1";
const char* const ZONA_DEMANDA = "Zona_dem_1";

// SubtipoDeCapa without a copy.
const char* Subtipo(const char* capa) {
  static const char* const TABLA[][2] = {
      {"ME_OSTREL", "Muro_Exterior"},   {"MI_OSTREL", "Muro_Interior"},  {"MT_OSTREL", "Muro_Terreno"},
      {"MO_OSTREL", "Muro_Otro"},       {"SE_OSTREL", "Suelo_Exterior"}, {"SI_OSTREL", "Suelo_Interior"},
      {"ST_OSTREL", "Suelo_Terreno"},   {"SO_OSTREL", "Suelo_Otro"},     {"TE_OSTREL", "Techo_Exterior"},
      {"TI_OSTREL", "Techo_Interior"},  {"TT_OSTREL", "Techo_Terreno"},  {"TO_OSTREL", "Techo_Otro"},
      {"V_OSTREL", "Ventana_Exterior"},
  };
  for (const auto& fila : TABLA)
    if (std::strstr(capa, fila[0])) return fila[1];
  return "";
}

// The text of the file, written as it goes: one element a line under the root, values
// escaped as the project file wants them from Trazor (the five markup characters as
// entities, the marked letters as their plain letters (plataforma::LetraPlana), the
// Windows-1252 signs ISO-8859-1 lacks as character references, tab, line feed and carriage
// return as character references, other control characters as '_'), numbers "%.3f". The text goes
// to the file through a small buffer; without a file (one that could not be opened) it
// is made all the same and dropped.
class TEXTO_XML {
 public:
  explicit TEXTO_XML(const char* raiz) : raiz_(raiz) {
    texto_.reserve(kTramo + 4096);
    texto_ += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<";
    texto_ += raiz_;
  }
  void Destino(plataforma::FicheroAtomico* fichero) { fichero_ = fichero; }
  // A new element: its start tag, open for its attributes until the next one.
  void Elemento(const char* tag) {
    CierraElemento();
    if (texto_.size() >= kTramo) Vacia();
    if (!hijos_) texto_ += ">\n";
    hijos_ = true;
    texto_ += "\t<";
    texto_ += tag;
    abierto_ = true;
  }
  void Atributo(std::string_view nombre, std::string_view valor) {
    texto_ += ' ';
    texto_ += nombre;
    texto_ += "=\"";
    Escapa(valor);
    texto_ += '"';
  }
  void Atributo(std::string_view nombre, double valor) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, valor, std::chars_format::fixed, 3);
    Atributo(nombre, r.ec == std::errc() ? std::string_view(b, static_cast<size_t>(r.ptr - b))
                                         : std::string_view(plataforma::FormateaReal3(valor)));
  }
  // The attribute "<base><k>" (x_0, ref_poligono3D2...).
  void Atributo(std::string_view base, size_t k, std::string_view valor) {
    char nombre[64];
    const size_t n = std::min(base.size(), sizeof nombre - 24);
    std::memcpy(nombre, base.data(), n);
    const auto r = std::to_chars(nombre + n, nombre + sizeof nombre, k);
    Atributo(std::string_view(nombre, static_cast<size_t>(r.ptr - nombre)), valor);
  }
  void Atributo(std::string_view base, size_t k, double valor) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, valor, std::chars_format::fixed, 3);
    const std::string largo = r.ec == std::errc() ? std::string() : plataforma::FormateaReal3(valor);
    Atributo(base, k, r.ec == std::errc() ? std::string_view(b, static_cast<size_t>(r.ptr - b)) : largo);
  }
  // The root closed and the rest written out.
  void Termina() {
    CierraElemento();
    if (hijos_) (texto_ += "</") += raiz_, texto_ += ">\n";
    else texto_ += "/>\n";
    Vacia();
  }

 private:
  static constexpr size_t kTramo = size_t(1) << 18;
  void Vacia() {
    if (fichero_ && !fichero_->HaFallado()) (void)fichero_->Escribe(texto_);
    texto_.clear();
  }
  void CierraElemento() {
    if (abierto_) texto_ += "/>\n";
    abierto_ = false;
  }
  // A value ends at its first zero byte, as a C string would.
  // The characters that need nothing are copied a run at a time.
  void Escapa(std::string_view valor) {
    size_t desde = 0;
    for (size_t i = 0; i < valor.size(); ++i) {
      std::string_view en;
      const auto c = static_cast<unsigned char>(valor[i]);
      switch (c) {
        case 0: texto_.append(valor.data() + desde, i - desde); return;
        case '&': en = "&amp;"; break;
        case '<': en = "&lt;"; break;
        case '>': en = "&gt;"; break;
        case '"': en = "&quot;"; break;
        case '\'': en = "&apos;"; break;
        // XML holds these three only as references (a reader turns them into blanks
        // otherwise), and no other control character at all.
        case '\t': en = "&#9;"; break;
        case '\n': en = "&#10;"; break;
        case '\r': en = "&#13;"; break;
        default:
          if (c >= 0x80) {
            if (const std::string_view plana = plataforma::LetraPlana(c); !plana.empty()) en = plana;
            else if (const char* ref = plataforma::ReferenciaFueraDeLatin1(c)) en = ref;
            else continue;
            break;
          }
          if (plataforma::CaracterXmlAdmitido(c)) continue;
          en = "_";
          break;
      }
      texto_.append(valor.data() + desde, i - desde);
      texto_ += en;
      desde = i + 1;
    }
    texto_.append(valor.data() + desde, valor.size() - desde);
  }

  std::string texto_;
  const char* raiz_;
  plataforma::FicheroAtomico* fichero_ = nullptr;
  bool hijos_ = false;    // the root has an element
  bool abierto_ = false;  // an element's start tag takes attributes
};

// The document being written: its text and the hash of every element written so far.
class DOCUMENTO_XML {
 public:
  // The file is begun at once, when its folder can take it; what keeps it from being
  // written is said by Guarda, after the whole document has been made.
  DOCUMENTO_XML(EJECUCION& ejecucion, const std::string& ruta, const dxfModel& modelo,
                const FORMATO_XML_PROYECTO& formato, const std::map<const ESPACIO*, std::string>& nombres,
                const std::map<const ESPACIO*, std::string>& ids)
      : ejecucion_(ejecucion),
        modelo_(modelo),
        formato_(formato),
        nombres_(nombres),
        ids_locales_(ids),
        texto_(formato.raiz) {
    const std::string local = plataforma::RutaLocal(ruta);
    const size_t barra = local.find_last_of('/');
    const std::string carpeta =
        barra == std::string::npos ? "." : (barra == 0 ? "/" : local.substr(0, barra));
    if (ruta.empty()) return;
    if (::access(carpeta.c_str(), W_OK | X_OK) != 0) {
      motivo_ = std::strerror(errno);
      return;
    }
    abierto_ = fichero_.Abre(ruta);
    if (abierto_) texto_.Destino(&fichero_);
  }

  void Reserva(size_t elementos) { ids_.reserve(elementos); }
  // An attribute of the root, before any element.
  void AtributoRaiz(std::string_view nombre, std::string_view valor) { texto_.Atributo(nombre, valor); }

  // A new element under the root; its hash is checked against those written before.
  TEXTO_XML& Elemento(const char* tag, const std::string& hash) {
    auto [it, nuevo] = ids_.emplace(hash, tag);
    if (!nuevo)
      ejecucion_.Mensaje("AVISO: DOS ELEMENTOS DEL XML CON EL MISMO IDENTIFICADOR \"" + hash + "\" (" +
                         it->second + " Y " + tag + ")");
    texto_.Elemento(tag);
    return texto_;
  }

  std::string Handle(const dxfEntity* e) const {
    const char* h = e ? modelo_.handleOfElement(e) : nullptr;
    return h ? h : "";
  }
  std::string NombrePoligono(const dxfLWPolyline* l) const { return "P_" + Handle(l); }

  // The POLYGON element of a polyline: its world vertices as x_k, y_k, z_k.
  void Poligono(const dxfLWPolyline* l, const std::string& hash) { Poligono(PoligonoDePolilinea(l), hash); }
  void Poligono(const POLIGONO& p, const std::string& hash) {
    TEXTO_XML& n = Elemento("POLYGON", hash);
    n.Atributo("hash", hash);
    n.Atributo("name", hash);
    puntos_.clear();
    PuntosDePolilinea(p, puntos_);
    for (size_t k = 0; k < puntos_.size(); ++k) {
      n.Atributo("x_", k, puntos_[k].x);
      n.Atributo("y_", k, puntos_[k].y);
      n.Atributo("z_", k, puntos_[k].z);
    }
  }

  // A wall or slab: CERRAMIENTO and its polygon. `hermano` is the other side's polygon
  // of an interior wall or slab, null for the others.
  void Superficie(const dxfLWPolyline* l, const std::string& local, const dxfLWPolyline* hermano,
                  bool conHermano) {
    const std::string h = Handle(l);
    const std::string poligono = "P_" + h;
    const POLIGONO p = PoligonoDePolilinea(l);
    TEXTO_XML& n = Elemento("CERRAMIENTO", h);
    n.Atributo("hash", h);
    n.Atributo("name", h);
    n.Atributo("subtipo", Subtipo(l->getLayerName()));
    n.Atributo("areatotal_m2", AreaPolilinea(p));
    n.Atributo("local", local);
    n.Atributo("perimetro_ext_m", PerimetroPolilinea(p));
    if (conHermano) n.Atributo("suphermano", Handle(hermano));
    n.Atributo("poligono", poligono);
    Poligono(p, poligono);
  }

  void Zonas() {
    const std::pair<const char*, const char*> zonas[] = {{"ZONA_VENTILACION", ZONA_VENTILACION},
                                                         {"ZONA_DEMANDA", ZONA_DEMANDA}};
    for (auto [tag, nombre] : zonas) {
      TEXTO_XML& n = Elemento(tag, nombre);
      n.Atributo("name", nombre);
      n.Atributo("hash", nombre);
    }
  }

  void Planta(const PLANTA* p, size_t i) {
    const std::string& nombre = nombresPlantas_[p] = NombrePlantaProyecto(i);
    TEXTO_XML& n = Elemento("PLANTA", nombre);
    n.Atributo("name", nombre);
    n.Atributo("hash", nombre);
    n.Atributo("cota", p->cota);
    n.Atributo("altura", p->altura);
    n.Atributo("dxfFile", p->dxfFile);
    for (const ESPACIO* e : p->espacios) Espacio(e, nombre, *p);
  }

  void Espacio(const ESPACIO* e, const std::string& planta, const PLANTA& p) {
    double area = 0.0;  // of all the outlines
    for (const dxfLWPolyline* c : e->contornos) area += AreaPolilinea(c);
    const std::string poligono = NombrePoligono(e->contorno);
    const std::string& nombre = nombres_.at(e);
    const std::string& id = ids_locales_.at(e);
    TEXTO_XML& n = Elemento("LOCAL", id);
    n.Atributo("name", nombre);
    n.Atributo("hash", id);
    // The upper piece of a double height has no floor but what it has beyond the piece
    // below: its room's floor is counted once, with the lower piece.
    const bool sinSuelo = EsPiezaAltaDeDobleAltura(*e);
    if (formato_.alturaLocal) {
      n.Atributo("altura", plataforma::FormateaReal2(p.altura));
      n.Atributo("m2", sinSuelo ? SueloPropio(*e) : area);
      n.Atributo("m3", p.altura * area);
    } else {
      n.Atributo("m2", sinSuelo ? SueloPropio(*e) : AreaPolilinea(e->contorno));
      n.Atributo("m3", area);
    }
    n.Atributo("planta", planta);
    n.Atributo("zona_demanda", ZONA_DEMANDA);
    n.Atributo("zona_ventilacion", ZONA_VENTILACION);
    n.Atributo("poligono", poligono);
    // The office's code of the room, beside its name.
    if (!e->codigo.empty()) n.Atributo(plataforma::ATRIBUTO_CODIGO_LOCAL, e->codigo);
    // The decision for a piece over a namesake below, which every writer reads.
    if (!e->dobleAltura.empty()) {
      std::vector<std::pair<std::string, bool>> pares;
      for (const auto& [abajo, una] : e->dobleAltura)
        if (const auto it = nombres_.find(abajo); it != nombres_.end()) pares.emplace_back(it->second, una);
      if (!pares.empty())
        n.Atributo(plataforma::ATRIBUTO_DOBLE_ALTURA, plataforma::TextoRegistroDobleAltura(pares));
    }
    Poligono(e->contorno, poligono);

    for (const CERRAMIENTO* c : e->cerramientos) {
      if (!c->poligono) continue;  // a wall without surface was never made
      const bool interior = c->tipo == TIPO_MURO_INTERIOR;
      Superficie(c->poligono, id, interior && c->hermano ? c->hermano->poligono : nullptr, interior);
      for (const HUECO* h : e->huecos)
        if (h->cerramiento == c && h->poligono) Hueco(h, id, c);
    }
    for (const FORJADO* f : e->forjados) {
      if (!f->poligono) continue;
      const bool interior = f->tipo == TIPO_SUELO_INTERIOR || f->tipo == TIPO_TECHO_INTERIOR;
      Superficie(f->poligono, id, interior && f->hermano ? f->hermano->poligono : nullptr, interior);
    }
  }

  void Hueco(const HUECO* h, const std::string& local, const CERRAMIENTO* c) {
    const std::string id = Handle(h->poligono);
    const std::string poligono = "P_" + id;
    TEXTO_XML& n = Elemento("HUECO", id);
    n.Atributo("hash", id);
    n.Atributo("name", id);
    n.Atributo("subtipo", Subtipo(h->poligono->getLayerName()));
    n.Atributo("local", local);
    n.Atributo("cerramiento", Handle(c->poligono));
    n.Atributo("poligono", poligono);
    Poligono(h->poligono, poligono);
  }

  void Sombras() {
    std::vector<const dxfLWPolyline*> sombras;
    RecogePolilineas(modelo_, CAPAS_ENTRADA::SOMBRAS, sombras);
    for (size_t s = 0; s < sombras.size(); ++s) {
      const std::string id = "SOMBRA_" + plataforma::FormateaEntero(static_cast<long long>(s));
      const std::string h = Handle(sombras[s]);
      TEXTO_XML& n = Elemento("SOMBRA", id);
      n.Atributo("hash", id);
      n.Atributo("name", id);
      n.Atributo("ref_poligono", h);
      Poligono(sombras[s], h);
    }
  }

  // The seismic blocks: plans (named here, before the elements that refer to them),
  // load-bearing walls, beams, pillars. Each block's element holds its references, then
  // come the lines and polygons it refers to.
  void Sismo(const ELEMENTOS_SISMO& s) {
    auto nombre = [](const char* base, size_t i) {
      return base + plataforma::FormateaEntero(static_cast<long long>(i));
    };
    auto cabecera = [&](const char* tag, const std::string& id, const std::string& planta) -> TEXTO_XML& {
      TEXTO_XML& n = Elemento(tag, id);
      n.Atributo("hash", id);
      n.Atributo("name", id);
      n.Atributo("planta", planta);
      return n;
    };
    std::map<const SISMO_PLANTA*, std::string> nombres;
    auto plantaDe = [&](const SISMO_PLANTA* p) { return p && nombres.count(p) ? nombres[p] : std::string(); };
    std::vector<std::string> handles;
    auto handlesDe = [&](const std::vector<dxfLWPolyline*>& poligonos) {
      handles.clear();
      for (const dxfLWPolyline* p : poligonos) handles.push_back(Handle(p));
    };
    for (size_t i = 0; i < s.plantas.size(); ++i) {
      const SISMO_PLANTA* p = s.plantas[i];
      const std::string& id = nombres[p] = nombre("SISMO_PLANTA_", i);
      TEXTO_XML& n = cabecera("SISMO_PLANTA", id, NombrePlanta(p->planta));
      handlesDe(p->poligonos);
      for (size_t j = 0; j < handles.size(); ++j) n.Atributo("ref_poligono", j, handles[j]);
      for (size_t j = 0; j < handles.size(); ++j) Poligono(p->poligonos[j], handles[j]);
    }
    auto lineal = [&](const char* tag, size_t i, const dxfLine* linea, const SISMO_PLANTA* planta,
                      const dxfLWPolyline* poligono) {
      TEXTO_XML& n = cabecera(tag, nombre((std::string(tag) + "_").c_str(), i), plantaDe(planta));
      const std::string hl = Handle(linea);
      const std::string hp = Handle(poligono);
      n.Atributo("ref_linea", hl);
      n.Atributo("ref_poligono3D", hp);
      Linea(linea, hl);
      if (poligono) Poligono(poligono, hp);
    };
    for (size_t i = 0; i < s.muros.size(); ++i)
      lineal("SISMO_MUROCARGA", i, s.muros[i]->linea, s.muros[i]->planta, s.muros[i]->poligono3D);
    for (size_t i = 0; i < s.vigas.size(); ++i)
      lineal("SISMO_VIGA", i, s.vigas[i]->linea, s.vigas[i]->planta, s.vigas[i]->poligono3D);
    for (size_t i = 0; i < s.pilares.size(); ++i) {
      const SISMO_PILAR* p = s.pilares[i];
      TEXTO_XML& n = cabecera("SISMO_PILAR", nombre("SISMO_PILAR_", i), plantaDe(p->planta));
      const std::string h = Handle(p->poligono);
      n.Atributo("ref_poligono", h);
      handlesDe(p->poligonos);
      for (size_t j = 0; j < handles.size(); ++j) n.Atributo("ref_poligono3D", j, handles[j]);
      if (p->poligono) Poligono(p->poligono, h);
      for (size_t j = 0; j < handles.size(); ++j) Poligono(p->poligonos[j], handles[j]);
    }
  }

  // The LINEA element of a line: its two end points as stored.
  void Linea(const dxfLine* l, const std::string& hash) {
    if (!l) return;
    TEXTO_XML& n = Elemento("LINEA", hash);
    n.Atributo("hash", hash);
    n.Atributo("name", hash);
    for (int k = 0; k < 2; ++k) {
      const dxfVec3f& v = l->getCoords(k);
      n.Atributo("x_", static_cast<size_t>(k), v.x);
      n.Atributo("y_", static_cast<size_t>(k), v.y);
      n.Atributo("z_", static_cast<size_t>(k), v.z);
    }
  }

  // The name a storey was written under ("" for one not written).
  std::string NombrePlanta(const PLANTA* p) const {
    const auto it = nombresPlantas_.find(p);
    return it == nombresPlantas_.end() ? std::string() : it->second;
  }

  // False, with the system's reason in `motivo`, when the file could not be written.
  bool Guarda(std::string& motivo) {
    texto_.Termina();
    motivo = motivo_;
    if (!abierto_ && motivo_.empty() && fichero_.Error().empty()) return false;  // no path
    if (abierto_ && !fichero_.HaFallado() && fichero_.Cierra()) return true;
    if (motivo.empty()) motivo = fichero_.Error().empty() ? "no se ha escrito nada" : fichero_.Error();
    fichero_.Descarta();
    return false;
  }

 private:
  EJECUCION& ejecucion_;
  const dxfModel& modelo_;
  const FORMATO_XML_PROYECTO& formato_;
  const std::map<const ESPACIO*, std::string>& nombres_;      // NombresEscritos
  const std::map<const ESPACIO*, std::string>& ids_locales_;  // IdsDeEspacios
  TEXTO_XML texto_;
  plataforma::FicheroAtomico fichero_;
  bool abierto_ = false;
  std::string motivo_;                                   // why the file could not be begun
  std::vector<PUNTO3> puntos_;                           // of the polygon being written
  std::unordered_map<std::string, const char*> ids_;     // hash -> tag of the first element
  std::map<const PLANTA*, std::string> nombresPlantas_;  // "Planta_<n>", as written
};

}  // namespace

std::string SubtipoDeCapa(const std::string& capa) { return Subtipo(capa.c_str()); }

std::string TextoEnXmlProyecto(std::string_view valor) {
  return plataforma::TextoXmlAdmitido(plataforma::SinAcentos(valor.substr(0, valor.find('\0'))));
}

namespace {

bool Digitos(std::string_view t, bool hexadecimal) {
  if (t.empty()) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (hexadecimal && c >= 'A' && c <= 'F'))) return false;
  return true;
}

// Whether the text is, or may be, the id of an element the file gives by rule: a handle
// (walls, openings, slabs, the shading's and seismic polygons and lines), a polygon
// ("P_" and a handle), a storey, a zone, a shading or a seismic element.
bool IdDeOtroElemento(std::string_view t) {
  if (Digitos(t, true)) return true;
  if (t.rfind("P_", 0) == 0 && Digitos(t.substr(2), true)) return true;
  if (t == ZONA_VENTILACION || t == ZONA_DEMANDA) return true;
  for (std::string_view base :
       {"Planta_", "SOMBRA_", "SISMO_PLANTA_", "SISMO_MUROCARGA_", "SISMO_VIGA_", "SISMO_PILAR_"})
    if (t.rfind(base, 0) == 0 && Digitos(t.substr(base.size()), false)) return true;
  return false;
}

}  // namespace

std::map<const ESPACIO*, std::string> IdsDeEspacios(const std::map<const ESPACIO*, std::string>& nombres) {
  plataforma::NOMBRES_PROPIOS tomados(plataforma::REGLA_PIEZA);
  for (const auto& [e, nombre] : nombres) tomados.Toma(nombre);
  // By name, so that numbers do not hang on where the spaces lie in memory.
  std::vector<std::pair<std::string, const ESPACIO*>> porNombre;
  for (const auto& [e, nombre] : nombres) porNombre.emplace_back(nombre, e);
  std::sort(porNombre.begin(), porNombre.end());
  std::map<const ESPACIO*, std::string> ids;
  for (const auto& [nombre, e] : porNombre) {
    if (!IdDeOtroElemento(nombre)) {
      ids[e] = nombre;
      continue;
    }
    ids[e] = tomados.Propio("LOCAL_" + nombre);
  }
  return ids;
}

std::string NombrePlantaProyecto(size_t i) {
  return std::string("Planta_").append(plataforma::FormateaEntero(static_cast<long long>(i + 1)));
}

std::vector<std::string> NombresDelEdificioEnEplus(const std::vector<PLANTA*>& plantas) {
  std::vector<std::string> r = {LISTA_ZONAS_EPLUS};
  for (size_t i = 0; i < plantas.size(); ++i) r.push_back(NombrePlantaProyecto(i));
  return r;
}

std::map<const ESPACIO*, std::string> NombresEscritos(const std::vector<PLANTA*>& plantas) {
  // The rooms as drawn, in list order: a namesake's pieces are one room, its name the
  // pieces' name without their number.
  struct SALA {
    std::string nombre;
    std::vector<const ESPACIO*> piezas;
  };
  std::vector<SALA> salas;
  std::unordered_map<std::string, size_t> salaDe;
  std::unordered_map<std::string, size_t> propios;  // every space's name as it stands -> its room
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios) {
      std::string nombre = e->nombre;
      if (e->homonimo > 0) plataforma::BaseDeHomonimo(e->nombre, nombre);
      // Namesakes apart from a room that only shares their name's start.
      const auto [it, nueva] = salaDe.emplace(nombre + (e->homonimo > 0 ? "\n[[" : ""), salas.size());
      if (nueva) salas.push_back({nombre, {}});
      salas[it->second].piezas.push_back(e);
      propios.emplace(e->nombre, it->second);
    }
  // A room's names under a written name for it: its own, or its pieces' numbered (spaces
  // of one name left unnumbered, in list order).
  const auto nombresDe = [](const SALA& sala, const std::string& base) {
    std::vector<std::string> r;
    for (size_t i = 0; i < sala.piezas.size(); ++i) {
      const int k = sala.piezas[i]->homonimo > 0 ? sala.piezas[i]->homonimo
                    : sala.piezas.size() > 1     ? static_cast<int>(i) + 1
                                                 : 0;
      r.push_back(k > 0 ? plataforma::NombreNumerado(plataforma::REGLA_PIEZA, base, k) : base);
    }
    return r;
  };
  // Names are compared without letter case, as EnergyPlus compares the zones the names
  // become (Vorlant's export as much as Trazor's own file); and the names the export
  // gives the building's zone lists (the building's, each storey's) are no room's.
  const auto clave = [](std::string_view n) { return plataforma::Minusculas(n); };
  std::unordered_set<std::string> dados;  // names given, by `clave`
  for (const std::string& n : NombresDelEdificioEnEplus(plantas)) dados.insert(clave(n));
  std::unordered_map<std::string, size_t> propiosSinMayusculas;
  for (const auto& [n, s] : propios) propiosSinMayusculas.emplace(clave(n), s);
  std::unordered_map<std::string, size_t> basesNumeradas;  // "sala" of "Sala[[2]]" -> its room
  // Free for the room: no name given, or another room's own, and no name that ends in a
  // number as another room's pieces do (it would read as one of them).
  const auto libre = [&](size_t s, const std::vector<std::string>& nombres) {
    for (const std::string& n : nombres) {
      if (dados.count(clave(n))) return false;
      if (const auto it = propios.find(n); it != propios.end() && it->second != s) return false;
      if (const auto it = propiosSinMayusculas.find(clave(n));
          it != propiosSinMayusculas.end() && it->second != s && !propios.count(n))
        return false;
      std::string base;
      if (plataforma::BaseDeHomonimo(n, base))
        if (const auto it = basesNumeradas.find(clave(base)); it != basesNumeradas.end() && it->second != s)
          return false;
    }
    return true;
  };
  // The rooms whose names read back as drawn keep them first (namesakes before a name
  // that only ends as theirs do); the others, in list order, take their names made plain,
  // or else those followed by " (2)", " (3)"...
  const auto conservado = [&](size_t s) { return TextoEnXmlProyecto(salas[s].nombre) == salas[s].nombre; };
  std::vector<size_t> orden;
  for (int paso = 0; paso < 3; ++paso)
    for (size_t s = 0; s < salas.size(); ++s)
      if (paso == 2 ? !conservado(s) : conservado(s) && (salas[s].piezas.size() > 1) == (paso == 0))
        orden.push_back(s);
  std::map<const ESPACIO*, std::string> nombres;
  for (size_t s : orden) {
    const std::string plano = TextoEnXmlProyecto(salas[s].nombre);
    std::vector<std::string> escritos;
    plataforma::PrimerNombreLibre(plataforma::REGLA_PLANA, plano, [&](const std::string& n) {
      escritos = nombresDe(salas[s], n);
      return libre(s, escritos);
    });
    for (size_t i = 0; i < escritos.size(); ++i) {
      dados.insert(clave(escritos[i]));
      if (std::string base; plataforma::BaseDeHomonimo(escritos[i], base))
        basesNumeradas.emplace(clave(base), s);
      nombres[salas[s].piezas[i]] = std::move(escritos[i]);
    }
  }
  return nombres;
}

plataforma::Resultado EscribeXmlProyecto(EJECUCION& ejecucion, const std::string& ruta,
                                         const dxfModel& modelo, const std::vector<PLANTA*>& plantas,
                                         const FORMATO_XML_PROYECTO& formato, const ELEMENTOS_SISMO* sismo,
                                         bool espaciosUnidos) {
  const std::map<const ESPACIO*, std::string> nombres = NombresEscritos(plantas);
  const std::map<const ESPACIO*, std::string> ids = IdsDeEspacios(nombres);
  DOCUMENTO_XML doc(ejecucion, ruta, modelo, formato, nombres, ids);
  if (espaciosUnidos) doc.AtributoRaiz("TO_HULC", "0");
  // Room for the ids of every space, wall, opening and slab with their polygons.
  size_t elementos = 0;
  for (const PLANTA* p : plantas)
    for (const ESPACIO* e : p->espacios)
      elementos += 2 * (1 + e->cerramientos.size() + e->huecos.size() + e->forjados.size());
  doc.Reserva(elementos);
  doc.Zonas();
  for (size_t i = 0; i < plantas.size(); ++i) doc.Planta(plantas[i], i);
  if (formato.sismo && sismo) doc.Sismo(*sismo);
  if (formato.sombras) doc.Sombras();
  if (std::string motivo; !doc.Guarda(motivo))
    return plataforma::Resultado::Fallo(TextoNoEscrito(ruta, motivo));
  return plataforma::Resultado::Bien();
}

plataforma::Resultado EscribeXmlVorlant(EJECUCION& ejecucion, const std::string& ruta, const dxfModel& modelo,
                                        const std::vector<PLANTA*>& plantas, bool espaciosUnidos) {
  return EscribeXmlProyecto(ejecucion, ruta, modelo, plantas, FORMATO_XML_VORLANT, nullptr, espaciosUnidos);
}
