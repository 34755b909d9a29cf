#include "importa_planta.h"

#include "colectores.h"
#include "edificio.h"
#include "contexto_ejecucion.h"
#include "nombres_zona.h"
#include "polilinea_dxf.h"

#include "dxf/dxfModel.h"
#include "dxf/entities/dxfBlock.h"
#include "dxf/entities/dxfCircle.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/entities/dxfMtext.h"
#include "os/nombres_bloques.h"
#include "os/texto.h"

#include <cctype>
#include <cstring>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// Puts a copy on its layer (made with `color` when missing) and into the combined model.
// The copies a later stage may refuse remember, in the run's report, the plan entity they
// come from.
void Anade(dxfModel* m, dxfEntity* copia, const char* capa, short color, INFORME* informe = nullptr,
           dxfModel* plano = nullptr, const dxfEntity* fuente = nullptr) {
  AseguraCapa(m, capa, color);
  copia->setLayer(m->layerByName(capa));
  char handle[32];
  m->giveHandle(copia, handle);
  if (informe && fuente) informe->AnotaOrigen(copia, plano, fuente);
}

// The zone text as an MTEXT at the storey level.
dxfMtext* AnadeTexto(INFORME& informe, dxfModel* m, dxfModel* plano, const dxfEntity* fuente,
                     const char* texto, double x, double y, double z) {
  auto* copia = new dxfMtext();
  copia->setText(texto);
  copia->setCoords(0, new dxfVec3f(x, y, z));
  Anade(m, copia, CAPAS_ENTRADA::TEXTO_LIDER, 4, &informe, plano, fuente);
  return copia;
}

// What the reading of a plan's zone texts left out of their names, told once per plan:
// each kind with how many texts and the first of them.
struct LEIDO_EN_NOMBRES {
  struct CLASE {
    int textos = 0;
    std::string ejemplo;
  };
  CLASE datos, sello, cortados, vacios;
  // Per set of tags of the room tags with several attributes (and the one that names).
  std::map<std::string, CLASE> etiquetas;
  std::vector<std::string> ordenEtiquetas;

  static std::string Breve(const std::string& texto) {
    return texto.size() > 80 ? texto.substr(0, 77) + "..." : texto;
  }
  static void Anota(CLASE& c, const LECTURA_NOMBRE& l) {
    if (c.textos++ == 0)
      c.ejemplo = plataforma::NombreVisible(Breve(l.mostrado)) + ", QUE NOMBRA " +
                  plataforma::NombreVisible(l.nombre);
  }
  void Anota(const LECTURA_NOMBRE& l) {
    if (l.datos) Anota(datos, l);
    if (l.sello) Anota(sello, l);
    if (l.cortado) Anota(cortados, l);
    if (!l.nombra && !l.mostrado.empty()) Anota(vacios, l);
  }

  void Dice(EJECUCION& ejecucion, const std::string& ruta) const {
    const std::string plano = ruta.empty() ? std::string() : "PLANO " + plataforma::Entrecomilla(ruta) + ": ";
    auto textos = [](int n) { return std::to_string(n) + (n == 1 ? " TEXTO" : " TEXTOS"); };
    for (const std::string& clave : ordenEtiquetas) {
      const CLASE& c = etiquetas.at(clave);
      ejecucion.Mensaje(plano + std::to_string(c.textos) +
                        (c.textos == 1 ? " ETIQUETA DE LOCAL" : " ETIQUETAS DE LOCAL") +
                        " CON LOS ATRIBUTOS " + clave + c.ejemplo);
    }
    if (datos.textos)
      ejecucion.Mensaje(
          plano + "EN " + textos(datos.textos) +
          " DE NOMBRE SE DEJAN FUERA DEL NOMBRE LAS LINEAS QUE SOLO DAN UNA SUPERFICIE, UN NUMERO "
          "O UN CODIGO DE LOCAL (COMO " +
          datos.ejemplo + "); EL CODIGO SE GUARDA CON SU ESPACIO");
    if (sello.textos)
      ejecucion.Mensaje(
          plano + "EN " + textos(sello.textos) +
          " DE NOMBRE SE DEJAN FUERA DEL NOMBRE LOS ACABADOS, LA ALTURA Y EL USO DE LA FICHA DEL LOCAL "
          "(\"Suelo: ...\", \"Pav.: ...\", \"Alt. libre: ...\", \"h = ...\") Y LAS LINEAS QUE LES SIGUEN "
          "(COMO " +
          sello.ejemplo + ")");
    if (vacios.textos)
      ejecucion.Mensaje(plano + "EN " + textos(vacios.textos) +
                        " DE NOMBRE NINGUNA LINEA NOMBRA (SOLO DAN UNA SUPERFICIE, UN ACABADO O UNA ALTURA, "
                        "O NADA VISIBLE; COMO " +
                        vacios.ejemplo + "): NO NOMBRAN SU ESPACIO");
    if (cortados.textos)
      ejecucion.Mensaje(plano + "EN " + textos(cortados.textos) + " DE NOMBRE EL NOMBRE PASA DE " +
                        std::to_string(LARGO_NOMBRE_ZONA) + " CARACTERES Y SE CORTA (COMO " +
                        cortados.ejemplo + "): ACORTE EL TEXTO SI NO ES ESE SU NOMBRE");
  }
};

// What a room tag gives: the attribute that names (null when none does), its text as an
// MTEXT's, and the room's code.
struct ETIQUETA_LEIDA {
  dxfEntity* atributo = nullptr;
  std::string texto, codigo;
};

// The attribute of a room tag that names its room and its code (LeeEtiqueta), the tags of
// several attributes noted in `leido`.
ETIQUETA_LEIDA AtributoQueNombraLaSala(const std::vector<dxfEntity*>& etiqueta, LEIDO_EN_NOMBRES& leido) {
  std::vector<ATRIBUTO_ETIQUETA> atributos;
  for (const dxfEntity* a : etiqueta) {
    const char* tag = a->getRecordString(2);
    atributos.push_back({tag ? tag : "", ValorDeAtributo(a)});
  }
  const LECTURA_ETIQUETA lectura = LeeEtiqueta(atributos);
  ETIQUETA_LEIDA r;
  if (lectura.nombra < 0) return r;
  const size_t elegido = static_cast<size_t>(lectura.nombra);
  r.atributo = etiqueta[elegido];
  r.texto = atributos[elegido].valor;
  r.codigo = lectura.codigo;
  if (etiqueta.size() == 1) return r;
  std::string clave, otros;
  for (size_t i = 0; i < atributos.size(); ++i) {
    clave += (i ? ", " : "") + plataforma::NombreVisible(atributos[i].etiqueta);
    if (i != elegido && !plataforma::Recorta(atributos[i].valor).empty())
      otros += (otros.empty() ? "" : ", ") + plataforma::NombreVisible(atributos[i].valor);
  }
  clave += " NOMBRAN SU ESPACIO CON EL ATRIBUTO " + plataforma::NombreVisible(atributos[elegido].etiqueta);
  auto [it, nueva] = leido.etiquetas.try_emplace(clave);
  if (nueva) {
    leido.ordenEtiquetas.push_back(clave);
    it->second.ejemplo = " (COMO " + plataforma::NombreVisible(atributos[elegido].valor) +
                         (otros.empty() ? std::string() : "; NO SE LEEN " + otros) + ")";
  }
  ++it->second.textos;
  return r;
}

// What a text or a tag that names nothing holds, for the messages: "TEXT 2F EN (x, y), CAPA
// "0": "SALON"", "INSERT 3A EN (x, y) DEL BLOQUE "SELLO", CAPA "0": NUM "1", DEPENDENCIA
// "SALON"".
std::string Ajeno(EJECUCION& ejecucion, dxfModel* plano, const dxfEntity* e, const std::string& que) {
  const char* capa = e->getLayerName();
  return std::string(e->getEntityName()) + " " + ejecucion.informe.SituacionBreve(plano, e, true) + que +
         ", CAPA " + plataforma::Entrecomilla(capa ? capa : "");
}

// The texts and tags of the plan that name no room for lying on other layers (layer "0",
// a block of stamps inserted with its attributes there), kept where they stand.
void RecogeAjenos(EJECUCION& ejecucion, dxfModel* plano, double z, TEXTOS_DE_PLANOS& textos) {
  auto guarda = [&](std::string que, const std::string& valor, double x, double y) {
    auto t = std::make_unique<dxfMtext>();
    t->setText(valor.c_str());
    t->setCoords(0, new dxfVec3f(x, y, z));
    textos.ajenos.push_back(std::move(t));
    textos.queAjenos.push_back(std::move(que));
  };
  auto ajena = [](const dxfEntity* e) {
    const char* capa = e->getLayerName();
    return !capa || !std::strstr(capa, CAPAS_ENTRADA::TEXTO_LIDER);
  };
  std::vector<dxfMtext*> mtexts;
  RecogeTextos(plano, "", mtexts);
  for (dxfMtext* t : mtexts) {
    const dxfVec3f* p = t->getCoords(0);
    const std::string texto = t->getWholeText();
    if (!ajena(t) || !p || LeeNombreDeZona(texto).mostrado.empty()) continue;
    guarda(Ajeno(ejecucion, plano, t, ": " + plataforma::NombreVisible(LeeNombreDeZona(texto).mostrado)),
           texto, p->x, p->y);
  }
  std::vector<dxfEntity*> simples;
  RecogeTextosSimples(plano, "", simples);
  for (dxfEntity* t : simples) {
    double x = 0, y = 0;
    const char* texto = t->getRecordString(1);
    if (!ajena(t) || !texto || !PuntoDeTextoSimple(t, x, y)) continue;
    const std::string mtext = TextoComoMtext(NombreDeTextoSimple(texto));
    if (LeeNombreDeZona(mtext).mostrado.empty()) continue;
    guarda(Ajeno(ejecucion, plano, t, ": " + plataforma::NombreVisible(LeeNombreDeZona(mtext).mostrado)),
           mtext, x, y);
  }
  // A tag none of whose attributes is read: all of them, where its first shown one stands.
  std::vector<dxfInsert*> inserciones;
  RecogeInserciones(plano, inserciones);
  for (dxfInsert* i : inserciones) {
    std::string que, juntos;
    const dxfEntity* primero = nullptr;
    bool leido = false;
    for (int k = 0; k < i->getNumAttributes(); ++k) {
      const dxfEntity* a = i->getAttribute(k);
      if (!a) continue;
      if (AtributoEnCapa(i, a, CAPAS_ENTRADA::TEXTO_LIDER) && !AtributoOculto(plano, i, a)) leido = true;
      const std::string valor = ValorDeAtributo(a);
      const std::string mostrado = LeeNombreDeZona(valor).mostrado;
      if (mostrado.empty()) continue;
      const char* tag = a->getRecordString(2);
      que += (que.empty() ? ": " : ", ") + std::string(tag ? tag : "") + " " +
             plataforma::NombreVisible(mostrado);
      juntos += (juntos.empty() ? "" : "\\P") + valor;
      if (!primero) primero = a;
    }
    double x = 0, y = 0;
    if (leido || !primero || !PuntoDeTextoSimple(primero, x, y)) continue;
    const char* bloque = i->getBlockName();
    guarda(Ajeno(ejecucion, plano, i, " DEL BLOQUE " + plataforma::Entrecomilla(bloque ? bloque : "") + que),
           juntos, x, y);
  }
}

// An outline or a pillar section laid flat at the storey level: straight edges between
// the world positions of the source's vertices, extrusion (0, 0, 1). A source drawn with
// another extrusion (a mirrored (0, 0, -1) one) is taken through its own coordinate
// system, so its vertices keep their place in the world.
dxfLWPolyline* CopiaPlana(dxfLWPolyline* fuente, double z) {
  POLIGONO p = PoligonoDePolilinea(fuente);
  // An extrusion of no length (a broken file) gives no coordinate system: its values are
  // then taken as world x and y rather than all collapsing onto the origin.
  double largo = Longitud(p.extrusion);
  if (!(largo > 0) || !std::isfinite(largo)) p.extrusion = {0, 0, 1};
  std::vector<PUNTO3> puntos;
  PuntosDePolilinea(p, puntos);
  const int n = static_cast<int>(puntos.size());
  double* x = new double[n > 0 ? n : 1];
  double* y = new double[n > 0 ? n : 1];
  for (int i = 0; i < n; ++i) x[i] = puntos[i].x, y[i] = puntos[i].y;
  auto* copia = new dxfLWPolyline(z, n, x, y);
  copia->setClosed(true);
  return copia;
}

dxfLine* CopiaLinea(dxfLine* fuente, double z) {
  auto* copia = new dxfLine();
  for (int k = 0; k < 2; ++k) {
    const dxfVec3f& p = fuente->getCoords(k);
    copia->setCoords(k, dxfVec3f(p.x, p.y, z));
  }
  return copia;
}

void CopiaLineas(dxfModel* m, dxfModel* plano, const char* texto, const char* capaDestino, short color,
                 double z, INFORME* informe = nullptr) {
  std::vector<dxfLine*> lineas;
  RecogeLineas(plano, texto, lineas);
  for (dxfLine* l : lineas) {
    // The layer name is copied: the source model goes away after the import.
    std::string capa = capaDestino ? capaDestino : l->getLayerName();
    Anade(m, CopiaLinea(l, z), capa.c_str(), color, informe, plano, l);
  }
}

}  // namespace

std::string NombreDeTextoSimple(const std::string& texto) {
  std::string nombre;
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto.compare(i, 2, "%%") != 0 || i + 2 >= texto.size()) {
      nombre += texto[i];
      continue;
    }
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(texto[i + 2])));
    if (c == 'U' || c == 'O' || c == 'K') {  // underline, overline, strike-through on or off
    } else if (c == 'D') nombre += '\xB0';   // degree sign
    else if (c == 'P') nombre += '\xB1';     // plus-minus
    else if (c == 'C') nombre += '\xD8';     // diameter
    else if (c == '%') nombre += '%';
    else {
      nombre += texto.substr(i, 3);
    }
    i += 2;
  }
  return nombre;
}

bool PuntoDeTextoSimple(const dxfEntity* texto, double& x, double& y) {
  dxfRecordValue vx, vy, horizontal, vertical;
  if (!texto->getRecord(10, vx) || !texto->getRecord(20, vy)) return false;
  dxfVec3f punto(vx.f, vy.f, 0);
  // An attribute keeps its vertical justification in group 74 (its 73 is a field length).
  const bool atributo = std::strcmp(texto->getEntityName(), "TEXT") != 0;
  const int h = texto->getRecord(72, horizontal) ? horizontal.i16 : 0;
  const int v = texto->getRecord(atributo ? 74 : 73, vertical) ? vertical.i16 : 0;
  dxfRecordValue ax, ay;
  // Left on the baseline, or an alignment point the file leaves out: the first point.
  if ((h != 0 || v != 0) && texto->getRecord(11, ax) && texto->getRecord(21, ay) && std::isfinite(ax.f) &&
      std::isfinite(ay.f)) {
    if (h == 3 || h == 5)  // aligned or fit: the text runs from the first point to the second
      punto = dxfVec3f((punto.x + ax.f) / 2, (punto.y + ay.f) / 2, 0);
    else punto = dxfVec3f(ax.f, ay.f, 0);
  }
  // Both points lie in the text's own coordinate system (a mirrored text's x runs the
  // other way): taken to the world as the outlines' vertices are.
  dxfRecordValue nx, ny, nz;
  const PUNTO3 n{texto->getRecord(210, nx) ? nx.f : 0.0, texto->getRecord(220, ny) ? ny.f : 0.0,
                 texto->getRecord(230, nz) ? nz.f : 1.0};
  const PUNTO3 mundo = PuntoOcsAlMundo({punto.x, punto.y, 0}, n);
  x = mundo.x, y = mundo.y;
  return true;
}

std::string TextoComoMtext(const std::string& texto) {
  if (texto.find_first_of("\\{}") == std::string::npos) return texto;
  std::string mtext;
  for (char c : texto) {
    if (c == '\\' || c == '{' || c == '}') mtext += '\\';
    mtext += c;
  }
  return mtext;
}

TEXTOS_DE_PLANOS::TEXTOS_DE_PLANOS() = default;
TEXTOS_DE_PLANOS::~TEXTOS_DE_PLANOS() = default;

std::string ValorDeAtributo(const dxfEntity* atributo) {
  const char* valor = atributo ? atributo->getRecordString(1) : nullptr;
  if (!valor) return std::string();
  // The embedded MTEXT of a multi-line attribute: its chunks (group 3), then its last part
  // (the second group 1), after the attribute's own value.
  if (const char* resto = atributo->getRecordString(1, 1)) {
    std::string embebido;
    for (int k = 0; const char* trozo = atributo->getRecordString(3, k); ++k) embebido += trozo;
    embebido += resto;
    const std::string primero = valor;
    if (embebido.compare(0, primero.size(), primero) == 0) return embebido;
    return TextoComoMtext(NombreDeTextoSimple(primero)) + "\\P" + embebido;
  }
  // A value holding paragraph breaks is a multi-line attribute's text as an MTEXT's.
  if (std::strstr(valor, "\\P")) return valor;
  return TextoComoMtext(NombreDeTextoSimple(valor));
}

void ImportaPlanta(EJECUCION& ejecucion, dxfModel* m, dxfModel* plano, double cota, const std::string& ruta,
                   TEXTOS_DE_PLANOS* guardados) {
  if (!m || !plano) return;
  const double z = cota;
  std::vector<dxfLWPolyline*> contornos, pilares, sombras;
  std::vector<dxfMtext*> textos;
  std::vector<dxfCircle*> ventiladores;
  RecogePolilineas(plano, CAPAS_ENTRADA::LIDER, contornos);
  RecogeTextos(plano, CAPAS_ENTRADA::TEXTO_LIDER, textos);
  std::vector<dxfEntity*> simples;
  RecogeTextosSimples(plano, CAPAS_ENTRADA::TEXTO_LIDER, simples);
  std::vector<ETIQUETA_LEIDA> textosSimples;
  for (dxfEntity* t : simples) {
    const char* texto = t->getRecordString(1);
    if (texto) textosSimples.push_back({t, TextoComoMtext(NombreDeTextoSimple(texto)), {}});
  }
  // A room tag's attribute that names is read as a text, the tag's code beside it.
  std::vector<std::vector<dxfEntity*>> etiquetas;
  RecogeAtributos(plano, CAPAS_ENTRADA::TEXTO_LIDER, etiquetas);
  LEIDO_EN_NOMBRES leido;
  for (const std::vector<dxfEntity*>& etiqueta : etiquetas)
    if (ETIQUETA_LEIDA l = AtributoQueNombraLaSala(etiqueta, leido); l.atributo)
      textosSimples.push_back(std::move(l));
  RecogeCirculos(plano, CAPAS_ENTRADA::COND_VENTILADOR, ventiladores);
  RecogePolilineas(plano, CAPAS_ENTRADA::SISMO_PILARES, pilares);
  RecogePolilineas(plano, CAPAS_ENTRADA::SOMBRAS, sombras);

  for (dxfLWPolyline* p : contornos) Anade(m, CopiaPlana(p, z), "LIDER", 1, &ejecucion.informe, plano, p);
  CopiaLineas(m, plano, CAPAS_ENTRADA::V_LIDER, nullptr, 4, z, &ejecucion.informe);
  for (dxfCircle* c : ventiladores) {
    auto* copia = new dxfCircle();
    // Its centre lies in its own coordinate system: a mirrored circle's is taken to the
    // world as the outlines' vertices are.
    const dxfVec3f& centro = c->getCenter();
    const dxfVec3f& d = c->getExtrusionDir();
    const PUNTO3 mundo = PuntoOcsAlMundo({centro.x, centro.y, centro.z}, {d.x, d.y, d.z});
    copia->setCenter(dxfVec3f(mundo.x, mundo.y, mundo.z));
    copia->setRadius(c->getRadius());
    Anade(m, copia, CAPAS_ENTRADA::COND_VENTILADOR, 3);
  }
  // An MTEXT is read whole: a long one comes in chunks before its last part.
  for (dxfMtext* t : textos) {
    const dxfVec3f* p = t->getCoords(0);
    const std::string texto = t->getWholeText();
    leido.Anota(LeeNombreDeZona(texto));
    AnadeTexto(ejecucion.informe, m, plano, t, texto.c_str(), p ? p->x : 0.0, p ? p->y : 0.0, z);
  }
  // Single-line texts and attributes name spaces too, after the multi-line ones: the
  // handles of the outlines and window lines do not depend on them.
  for (const ETIQUETA_LEIDA& t : textosSimples) {
    double x = 0, y = 0;
    if (!PuntoDeTextoSimple(t.atributo, x, y)) continue;
    leido.Anota(LeeNombreDeZona(t.texto));
    dxfMtext* copia = AnadeTexto(ejecucion.informe, m, plano, t.atributo, t.texto.c_str(), x, y, z);
    if (guardados && !t.codigo.empty()) guardados->codigos[copia] = t.codigo;
  }
  leido.Dice(ejecucion, ruta);
  if (guardados) RecogeAjenos(ejecucion, plano, z, *guardados);
  CopiaLineas(m, plano, CAPAS_ENTRADA::COND_LIDER, CAPAS_ENTRADA::COND_LIDER, 0, z);
  CopiaLineas(m, plano, CAPAS_ENTRADA::CONDR_LIDER, CAPAS_ENTRADA::CONDR_LIDER, 0, z);
  // The seismic elements a later stage may leave out without a plan name theirs.
  CopiaLineas(m, plano, CAPAS_ENTRADA::SISMO_MUROSCARGA, nullptr, 4, z, &ejecucion.informe);
  CopiaLineas(m, plano, CAPAS_ENTRADA::SISMO_VIGAS, nullptr, 4, z, &ejecucion.informe);
  for (dxfLWPolyline* p : pilares)
    Anade(m, CopiaPlana(p, z), CAPAS_ENTRADA::SISMO_PILARES, 30, &ejecucion.informe, plano, p);
  for (dxfLWPolyline* p : sombras) {
    // A shading polygon keeps its 3D shape and facing, lifted by the storey level.
    std::vector<PUNTO3> puntos;
    PuntosDePolilinea(p, puntos);
    for (PUNTO3& q : puntos) q.z += cota;
    HALLAZGOS hallazgos;
    dxfLWPolyline* copia = PolilineaDePuntos(puntos, &hallazgos);
    ejecucion.Dice(hallazgos);
    if (copia) Anade(m, copia, CAPAS_ENTRADA::SOMBRAS, 255);
  }
}
