#include "basedatos_hu.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "Cabecera.h"
#include "OBJ2XML.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_CATALOGO.h"
#include "XML_PROYECTO.h"
#include "guardado_proyecto.h"
#include "os/files.h"
#include "os/nombres_propios.h"

namespace {

// Library element tags in the order each routine walks them.
const char* const ORDEN_SUELTA[] = {"COMPOSICION_CERRAMIENTO", "CAPA_MATERIAL", "VIDRIO",      "MARCO",
                                    "COMPOSICION_HUECO",       "DIA_TIPO",      "DISTRIBUCION"};
const char* const ORDEN_GUARDA[] = {"CAPA_MATERIAL", "COMPOSICION_CERRAMIENTO", "VIDRIO",
                                    "MARCO",         "COMPOSICION_HUECO",       "DIA_TIPO",
                                    "DISTRIBUCION"};

bool Registrado(const XML_GESTOR& registro, const XML_BASE* e) {
  return std::find(registro.objetos.begin(), registro.objetos.end(), e) != registro.objetos.end();
}

// Whether two elements of one class say the same in a file: every value's text alike (a
// blank text and an empty one are one: a file gives both back empty), every reference to
// the very same element; the ids aside.
bool IgualesEnFichero(const XML_BASE& a, const XML_BASE& b) {
  if (a.tipo != b.tipo || a.variables.size() != b.variables.size()) return false;
  auto texto = [](const XML_VBLE* v) {
    std::string t = v->valor_a_texto();
    return t == " " ? std::string() : t;
  };
  auto va = a.variables.begin();
  for (const XML_VBLE* vb : b.variables) {
    const XML_VBLE* v = *va++;
    if (v->name != vb->name) return false;
    if (v->name == "hash") continue;
    if (v->es_referencia() != vb->es_referencia()) return false;
    if (v->es_referencia() ? v->referencia() != vb->referencia() : texto(v) != texto(vb)) return false;
  }
  return true;
}

// The ids of the elements of the catalogue file at `ruta` as a read gives them (none when
// it cannot be read).
std::unordered_set<std::string> IdsDelFichero(const std::string& ruta) {
  std::unordered_set<std::string> ids;
  XML_PROYECTO leido;
  if (!XML2OBJ(ruta, &leido, false).leer()) return ids;
  for (const XML_BASE* e : leido.objetos) ids.insert(e->hash);
  return ids;
}

}  // namespace

std::string TextoValoresNoLeidos(const XML2OBJ& lectura) {
  std::string texto;
  auto parrafo = [&](const std::vector<std::string>& lista, const char* cabecera) {
    if (lista.empty()) return;
    texto += Utf8AAnsi(cabecera);
    for (const std::string& l : lista) texto += l + "\n";
  };
  parrafo(lectura.numeros_no_leidos(),
          "Estos valores del archivo no son números y no se conservarán al guardar:\n");
  parrafo(
      lectura.referencias_perdidas(),
      "Estas referencias del archivo no llevan a ningún elemento que puedan nombrar y se quedarán vacías al "
      "guardar:\n");
  parrafo(lectura.textos_cambiados(),
          "Estos textos del archivo tienen caracteres de control que XML no admite; se quedan con '_' en su "
          "lugar:\n");
  parrafo(lectura.atributos_repetidos(),
          "Estos datos del proyecto aparecen más de una vez en el archivo; se toma el último valor y los "
          "anteriores no se conservarán al guardar:\n");
  return texto;
}

basedatosHU::basedatosHU() : proyecto(std::make_unique<XML_PROYECTO>()) {}
basedatosHU::~basedatosHU() = default;

void basedatosHU::Vacia() {
  recuerdos_.clear();
  ids_en_disco_.clear();
  proyecto->vaciar();
}

bool basedatosHU::Tiene(const XML_BASE* e) const { return e && Registrado(*proyecto, e); }

// ---- Reading -------------------------------------------------------------------------------

std::vector<std::string> basedatosHU::Carga(const std::string& dir_programa) {
  Vacia();
  usuario_leida = true;
  std::vector<std::string> avisos;
  const std::string programa = RutaEnPrograma(dir_programa, FICHERO_BD_PROGRAMA);
  if (!ExisteFichero(programa)) {
    avisos.push_back(Utf8AAnsi("No se encuentra la base de datos del programa ") + programa +
                     Utf8AAnsi(". Vorlant arranca sin sus elementos."));
  } else {
    XML2OBJ lectura(programa, proyecto.get(), false);
    const plataforma::Resultado leido = lectura.leer();
    if (!leido.correcto)
      avisos.push_back(Utf8AAnsi("No se puede leer la base de datos del programa. Vorlant arranca sin sus "
                                 "elementos.\n") +
                       leido.mensaje);
    else if (proyecto->objetos.empty())
      avisos.push_back(Utf8AAnsi("La base de datos del programa ") + programa +
                       Utf8AAnsi(" no tiene ningún elemento. Vorlant arranca sin sus elementos."));
    else if (const std::string numeros = TextoValoresNoLeidos(lectura); !numeros.empty())
      avisos.push_back(programa + ":\n" + numeros);
  }
  for (XML_BASE* e : proyecto->objetos) e->basedatos = "Si";
  const std::string usuario = RutaEnPrograma(dir_programa, FICHERO_BD_USER);
  huella_usuario = HuellaEnDisco(usuario);
  if (ExisteFichero(usuario)) {
    const size_t antes = proyecto->objetos.size();
    XML2OBJ lectura(usuario, proyecto.get(), false);
    const plataforma::Resultado leido = lectura.leer();
    usuario_leida = leido.correcto;
    for (size_t i = antes; i < proyecto->objetos.size(); ++i)
      ids_en_disco_.insert(proyecto->objetos[i]->hash);
    if (!usuario_leida)
      avisos.push_back(Utf8AAnsi("No se puede leer la base de datos de usuario. Sus elementos no están "
                                 "disponibles y el archivo no se modificará.\n") +
                       leido.mensaje);
    else if (const std::string numeros = TextoValoresNoLeidos(lectura); !numeros.empty())
      avisos.push_back(usuario + ":\n" + numeros);
  }
  Recuerda();
  return avisos;
}

// ---- Writing -------------------------------------------------------------------------------

std::string basedatosHU::NombreCopia(const std::string& dir_programa) {
  std::string candidato = RutaEnPrograma(dir_programa, FICHERO_BD_PROGRAMA);
  for (int n = 1; ExisteFichero(candidato); ++n)
    candidato = RutaEnPrograma(dir_programa, "database/bd_programa" + FormateaEntero(n) + ".xml");
  return candidato;
}

plataforma::Resultado basedatosHU::Guarda(const std::string& dir_programa, bool usuario,
                                          const std::function<void()>& esperando) {
  // The list of what was saved, "guarda_bd.txt" in the program folder: put in place whole
  // at the end, never written through a link of that name.
  std::ostringstream registro;
  struct Registro {
    const std::string ruta;
    const std::ostringstream& texto;
    ~Registro() {
      std::error_code ec;
      if (std::filesystem::is_symlink(plataforma::RutaLocal(ruta), ec)) return;
      (void)plataforma::EscribeFicheroAtomico(ruta, texto.str());
    }
  } al_terminar{RutaEnPrograma(dir_programa, "guarda_bd.txt"), registro};
  // A user catalogue that could not be read whole at start is never written over.
  if (usuario && !usuario_leida) return plataforma::Resultado::Fallo("");
  const std::string ruta =
      usuario ? RutaEnPrograma(dir_programa, FICHERO_BD_USER) : NombreCopia(dir_programa);
  const std::string excluida = usuario ? "Si" : "No";
  std::string aviso;  // what the save renamed to take in another program's elements
  // Another Vorlant on this program folder saves the user catalogue too: one at a time,
  // and what the other saved since this one read the file (its new elements) is taken
  // in first, so that neither user's elements are lost.
  plataforma::CerrojoCarpeta cerrojo;
  if (usuario) {
    const std::string carpeta = DirectorioDe(ruta);
    if (!esperando) {
      (void)cerrojo.Toma(carpeta, true);
    } else {
      // While the other saves, the caller says so: a wait is never silent.
      while (!cerrojo.Toma(carpeta, false)) {
        esperando();
        if (cerrojo.Toma(carpeta, false)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    if (HuellaEnDisco(ruta) != huella_usuario && ExisteFichero(ruta)) {
      XML_PROYECTO otra;
      const plataforma::Resultado leida = XML2OBJ(ruta, &otra, false).leer();
      if (!leida.correcto)
        return plataforma::Resultado::Fallo(
            Utf8AAnsi("La base de datos de usuario ha cambiado desde que se leyó y ya no se puede leer: "
                      "no se modifica.\n") +
            leida.mensaje);
      const std::vector<std::pair<std::string, std::string>> renombrados = Une(otra);
      if (!renombrados.empty()) {
        aviso = Utf8AAnsi(
            "Otro Vorlant ha guardado en la base de datos de usuario elementos con el nombre de otros de "
            "esta ventana y otros valores. Los suyos conservan el nombre; los de esta ventana (y del "
            "proyecto abierto, si los usa) conservan sus valores y pasan a llamarse así:\n");
        for (const auto& [antes, despues] : renombrados) aviso += antes + " -> " + despues + "\n";
      }
    }
  }
  proyecto->recalcular_hashes();
  XML_PROYECTO destino;
  std::vector<XML_BASE*> lista;
  {
    // The copy gathers elements whose ids were just computed and stay: each is looked up
    // in its id index alone, so the save takes time in step with the catalogue's size.
    const XML_GESTOR::IDS_FIJOS fijos(destino);
    for (const char* etiqueta : ORDEN_GUARDA) {
      proyecto->objetos_de_tipo(etiqueta, lista);
      for (XML_BASE* e : lista) {
        if (e->basedatos == excluida || destino.buscar_por_hash(e->hash)) continue;
        registro << e->name << "\n";
        destino.agregar_objeto_y_referencias(e, false);
      }
    }
  }
  registro << "Escribe proyecto\n";
  OBJ2XML escritura(ruta, &destino);
  const plataforma::Resultado escrito = escritura.escribir();
  // The copy only borrowed the catalogue's objects: hand them back before it goes.
  destino.soltar_prestados();
  if (!escrito.correcto) {
    // The catalogue file that was there is as it was; the list says it was not written.
    registro << "NO ESCRITO: " << escrito.mensaje << "\n";
    return plataforma::Resultado::Fallo(escrito.mensaje + (aviso.empty() ? "" : "\n\n" + aviso));
  }
  if (usuario) {
    huella_usuario = HuellaEnDisco(ruta);
    // As a read gives them: what another program saves next is read so.
    ids_en_disco_ = IdsDelFichero(ruta);
    Recuerda();
  }
  plataforma::Resultado r = plataforma::Resultado::Bien();
  r.mensaje = aviso;
  return r;
}

plataforma::Resultado basedatosHU::AnadeUsuario(XML_BASE* elemento, const std::string& dir_programa,
                                                const std::function<void()>& esperando) {
  if (!elemento) return plataforma::Resultado::Fallo("");
  // Through the catalogue in memory, which the user catalogue file is always written from.
  proyecto->agregar_objeto_y_referencias(elemento, false);
  if (!usuario_leida) return plataforma::Resultado::Fallo("");
  return Guarda(dir_programa, true, esperando);
}

plataforma::Resultado basedatosHU::AnadeFichero(const std::vector<XML_BASE*>& elementos,
                                                const std::string& ruta) {
  if (elementos.empty())
    return plataforma::Resultado::Fallo(Utf8AAnsi("No hay elementos que añadir a ") + ruta);
  // The registry owns what it reads from the file and frees it; the given elements only
  // pass through it.
  XML_PROYECTO registro;
  if (ExisteFichero(ruta))
    if (const plataforma::Resultado leido = XML2OBJ(ruta, &registro, true).leer(); !leido)
      return plataforma::Resultado::Fallo("No se puede leer el archivo " + ruta + ": " + leido.mensaje);
  const std::vector<XML_BASE*> leidos = registro.objetos;
  for (XML_BASE* e : elementos)
    if (e) registro.agregar_objeto_y_referencias(e, false);
  const plataforma::Resultado escrito = OBJ2XML(ruta, &registro).escribir();
  std::vector<XML_BASE*> prestados;
  for (XML_BASE* e : registro.objetos)
    if (std::find(leidos.begin(), leidos.end(), e) == leidos.end()) prestados.push_back(e);
  for (XML_BASE* e : prestados) registro.quitar_objeto(e);
  if (!escrito)
    return plataforma::Resultado::Fallo("No se ha podido escribir el archivo " + ruta + ": " +
                                        escrito.mensaje);
  return plataforma::Resultado::Bien();
}

// ---- The catalogue and a project -------------------------------------------------------------

std::vector<XML_BASE*> basedatosHU::NoConocidos(const XML_PROYECTO& proy,
                                                const std::vector<std::string>& etiquetas,
                                                const std::function<bool(const XML_BASE*)>& omite) const {
  std::vector<XML_BASE*> nuevos, lista;
  for (const std::string& etiqueta : etiquetas) {
    proy.objetos_de_tipo(etiqueta, lista);
    for (XML_BASE* e : lista) {
      if (omite && omite(e)) continue;
      // Known when the catalogue holds it with the same values under that name (not
      // only the first namesake: a changed version added earlier counts as known).
      bool conocido = false;
      std::string id;
      for (const XML_BASE* c : proyecto->objetos) {
        if (c->name != e->name) continue;
        if (id.empty()) id = e->calcular_hash();
        if (c->calcular_hash() == id) {
          conocido = true;
          break;
        }
      }
      if (!conocido) nuevos.push_back(e);
    }
  }
  return nuevos;
}

void basedatosHU::Incorpora(XML_BASE* e) {
  if (!e) return;
  proyecto->agregar_objeto_y_referencias(e, false);
  if (!Tiene(e)) return;
  std::vector<XML_BASE*> pendientes{e};
  std::vector<const XML_BASE*> vistos;
  while (!pendientes.empty()) {
    XML_BASE* actual = pendientes.back();
    pendientes.pop_back();
    if (std::find(vistos.begin(), vistos.end(), actual) != vistos.end()) continue;
    vistos.push_back(actual);
    for (XML_VBLE* v : actual->variables) {
      if (!v->es_referencia()) continue;
      XML_BASE* destino = v->referencia();
      if (!destino) continue;
      if (!Tiene(destino)) {
        XML_BASE* propio = proyecto->buscar_por_hash(destino->hash);
        if (propio && propio->tipo == destino->tipo && v->enlazar(propio)) destino = propio;
      }
      pendientes.push_back(destino);
    }
  }
  // A wall composition's layers are held in its list and written from it.
  if (auto* c = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(e)) {
    for (size_t i = 0; i < c->capas.size(); ++i) {
      XML_CAPAMATERIAL* capa = c->capas[i];
      if (!capa || Tiene(capa)) continue;
      if (auto* propia = dynamic_cast<XML_CAPAMATERIAL*>(proyecto->buscar_por_hash(capa->hash)))
        c->capas[i] = propia;
    }
    c->regenerar_referencias();
  }
}

void basedatosHU::Recuerda() {
  recuerdos_.clear();
  for (XML_BASE* e : proyecto->objetos) {
    if (e->basedatos == "Si") continue;
    recuerdos_.push_back(
        {e, e->serie(), std::unique_ptr<XML_BASE>(e->clonar()), e->name, e->calcular_hash()});
  }
}

std::vector<XML_BASE*> basedatosHU::Deshaz(const XML_PROYECTO& proy) {
  std::vector<XML_BASE*> deshechos;
  for (Recuerdo& r : recuerdos_) {
    XML_BASE* e = r.elemento;
    if (!Tiene(e) || e->serie() != r.serie || !Registrado(proy, e)) continue;
    if (e->name == r.nombre && e->calcular_hash() == r.id) continue;
    bool completo = true;
    r.copia->cada_variable([&](const VISTA_VBLE& v) {
      if (v.es_referencia() && v.referencia() && !Tiene(v.referencia())) completo = false;
    });
    if (!completo) continue;
    r.copia->copiar_variables(e);
    e->name = r.nombre;
    // A wall composition's layers are held in its list.
    if (auto* c = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(e)) {
      c->capas.clear();
      for (XML_CAPAMATERIAL* capa : static_cast<XML_COMPOSICION_CERRAMIENTO*>(r.copia.get())->capas)
        c->capas.push_back(capa);
      c->regenerar_referencias();
    }
    deshechos.push_back(e);
  }
  if (!deshechos.empty()) proyecto->recalcular_hashes();
  return deshechos;
}

bool basedatosHU::Cambiados(const XML_PROYECTO& proy) const {
  for (const Recuerdo& r : recuerdos_) {
    const XML_BASE* e = r.elemento;
    if (!Tiene(e) || e->serie() != r.serie || !Registrado(proy, e)) continue;
    if (e->name != r.nombre || e->calcular_hash() != r.id) return true;
  }
  return false;
}

std::vector<std::pair<std::string, XML_BASE*>> basedatosHU::NombraAparte(XML_BASE* elemento) const {
  std::vector<std::pair<std::string, XML_BASE*>> renombrados;
  if (!elemento) return renombrados;
  // A name of that tag a user's element of the catalogue bears.
  auto ocupado = [&](const XML_BASE* e, const std::string& nombre) {
    for (const XML_BASE* c : proyecto->objetos)
      if (c != e && c->tipo == e->tipo && c->name == nombre && c->basedatos != "Si") return true;
    return false;
  };
  // The catalogue's user element of that tag, name and values.
  auto igual = [&](const XML_BASE* e) {
    const XML_BASE* c = proyecto->buscar_por_hash(e->calcular_hash());
    return c && c->tipo == e->tipo && c->name == e->name && c->basedatos != "Si";
  };
  // What the element references comes before it: its id takes theirs, so an element is
  // named (and found equal to one of the catalogue) once what it references has its name.
  std::vector<XML_BASE*> vistos, orden;
  std::function<void(XML_BASE*)> visita = [&](XML_BASE* e) {
    if (!e || std::find(vistos.begin(), vistos.end(), e) != vistos.end()) return;
    vistos.push_back(e);
    if (Tiene(e)) return;
    std::vector<XML_BASE*> referidos;
    e->cada_variable([&](const VISTA_VBLE& v) {
      if (v.es_referencia()) referidos.push_back(v.referencia());
    });
    for (XML_BASE* r : referidos) visita(r);
    orden.push_back(e);
  };
  visita(elemento);
  for (XML_BASE* e : orden) {
    if (!renombrados.empty()) e->actualizar_hash();
    if (e->basedatos == "Si" || proyecto->buscar_por_hash(e->calcular_hash()) || !ocupado(e, e->name))
      continue;
    // The first free name, or the one under which the catalogue holds these very values
    // (the same older copy opened again): that element, not another pair of it.
    const std::string antes = e->name;
    e->name = plataforma::PrimerNumeradoLibre(plataforma::REGLA_CATALOGO, antes, [&](const std::string& n) {
      e->name = n;
      return igual(e) || !ocupado(e, n);
    });
    e->actualizar_hash();
    renombrados.emplace_back(antes, e);
  }
  return renombrados;
}

std::vector<XML_BASE*> basedatosHU::Comparte(XML_PROYECTO& proy) const {
  std::unordered_map<const XML_BASE*, XML_BASE*> propio;
  std::vector<XML_BASE*> copias, lista;
  for (const char* etiqueta : ORDEN_SUELTA) {
    proy.objetos_de_tipo(etiqueta, lista);
    for (XML_BASE* e : lista) {
      if (Tiene(e)) continue;
      const std::string id = e->calcular_hash();
      XML_BASE* c = proyecto->buscar_por_hash(id);
      if (!c || c == e || c->tipo != e->tipo || c->name != e->name || c->calcular_hash() != id) continue;
      propio[e] = c;
      copias.push_back(e);
    }
  }
  if (copias.empty()) return copias;
  // Every reference of the project to a copy now leads to the catalogue's object; a wall
  // composition's layers are held in its list too.
  for (XML_BASE* o : proy.objetos) {
    o->cada_variable([&](const VISTA_VBLE& v) {
      if (!v.es_referencia()) return;
      if (const auto it = propio.find(v.referencia()); it != propio.end()) v.enlazar(it->second);
    });
    if (auto* c = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(o)) {
      bool cambia = false;
      for (size_t i = 0; i < c->capas.size(); ++i)
        if (const auto it = propio.find(c->capas[i]); it != propio.end()) {
          c->capas[i] = static_cast<XML_CAPAMATERIAL*>(it->second);
          cambia = true;
        }
      if (cambia) c->regenerar_referencias();
    }
  }
  for (XML_BASE* e : copias) {
    proy.quitar_objeto(e);
    proy.agregar_objeto(propio[e], false);
  }
  return copias;
}

void basedatosHU::SueltaDe(XML_PROYECTO& proy) const {
  std::vector<XML_BASE*> lista;
  for (const char* etiqueta : ORDEN_SUELTA) {
    proy.objetos_de_tipo(etiqueta, lista);
    for (XML_BASE* e : lista) {
      if (!proyecto->buscar_por_hash(e->hash)) continue;
      if (Tiene(e)) proy.quitar_objeto(e);
    }
  }
}

std::vector<std::pair<std::string, std::string>> basedatosHU::Une(XML_PROYECTO& otra) {
  std::vector<std::pair<std::string, std::string>> renombrados;
  proyecto->recalcular_hashes();
  // The catalogue's object that stands for each of the other's that does not join.
  std::unordered_map<const XML_BASE*, XML_BASE*> propio;
  std::unordered_set<const XML_BASE*> entran;
  // What an element references comes before it: its id takes theirs.
  std::vector<XML_BASE*> orden;
  const std::unordered_set<const XML_BASE*> de_otra(otra.objetos.begin(), otra.objetos.end());
  std::unordered_set<const XML_BASE*> vistos;
  std::function<void(XML_BASE*)> visita = [&](XML_BASE* e) {
    if (!e || !de_otra.count(e) || !vistos.insert(e).second) return;
    std::vector<XML_BASE*> referidos;
    e->cada_variable([&](const VISTA_VBLE& v) {
      if (v.es_referencia()) referidos.push_back(v.referencia());
    });
    for (XML_BASE* r : referidos) visita(r);
    orden.push_back(e);
  };
  for (XML_BASE* e : std::vector<XML_BASE*>(otra.objetos)) visita(e);
  // The catalogue's elements by tag and name, and the names of the other's.
  auto clave = [](const XML_BASE* e, const std::string& nombre) { return e->tipo + '\n' + nombre; };
  std::unordered_map<std::string, std::vector<XML_BASE*>> por_nombre;
  for (XML_BASE* c : proyecto->objetos) por_nombre[clave(c, c->name)].push_back(c);
  std::unordered_set<std::string> nombres_otra;
  for (const XML_BASE* c : otra.objetos) nombres_otra.insert(clave(c, c->name));
  // The catalogue's element of that tag and name with the same values, as a file holds
  // them: its own values read from a file may differ from what one made here holds only
  // where a file cannot tell them apart (a text of one blank is read back empty).
  auto igual_en_catalogo = [&](const XML_BASE* e) -> XML_BASE* {
    if (const auto it = por_nombre.find(clave(e, e->name)); it != por_nombre.end())
      for (XML_BASE* c : it->second)
        if (IgualesEnFichero(*e, *c)) return c;
    return nullptr;
  };
  // A user element of the catalogue of that tag and name (not one that just joined).
  auto homonimo = [&](const XML_BASE* e) -> XML_BASE* {
    if (const auto it = por_nombre.find(clave(e, e->name)); it != por_nombre.end())
      for (XML_BASE* c : it->second)
        if (c->basedatos != "Si" && !entran.count(c)) return c;
    return nullptr;
  };
  auto nombre_libre = [&](const XML_BASE* e, const std::string& n) {
    const std::string k = clave(e, n);
    const auto it = por_nombre.find(k);
    return (it == por_nombre.end() || it->second.empty()) && !nombres_otra.count(k);
  };
  // Joins with what it references of the other's that has not (an element taken out here
  // that a joining one still uses).
  std::function<void(XML_BASE*)> entra = [&](XML_BASE* e) {
    if (!de_otra.count(e) || entran.count(e) || propio.count(e)) return;
    std::vector<XML_BASE*> referidos;
    e->cada_variable([&](const VISTA_VBLE& v) {
      if (v.es_referencia()) referidos.push_back(v.referencia());
    });
    for (XML_BASE* r : referidos)
      if (r) entra(r);
    otra.quitar_objeto(e);
    // (Its id was looked up first: no element of the catalogue holds it.)
    if (!proyecto->agregar_objeto(e, false)) (void)proyecto->agregar_objeto(e, true);
    entran.insert(e);
    por_nombre[clave(e, e->name)].push_back(e);
  };
  for (XML_BASE* e : orden) {
    const std::string id_leido = e->hash;
    // Its references lead to the catalogue's objects that stand for theirs; a wall
    // composition's layers are held in its list too.
    e->cada_variable([&](const VISTA_VBLE& v) {
      if (!v.es_referencia()) return;
      if (const auto it = propio.find(v.referencia()); it != propio.end() && it->second)
        v.enlazar(it->second);
    });
    if (auto* c = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(e)) {
      for (size_t i = 0; i < c->capas.size(); ++i)
        if (const auto it = propio.find(c->capas[i]); it != propio.end() && it->second)
          if (auto* capa = dynamic_cast<XML_CAPAMATERIAL*>(it->second)) c->capas[i] = capa;
      c->regenerar_referencias();
    }
    e->actualizar_hash();
    if (XML_BASE* igual = igual_en_catalogo(e)) {
      propio[e] = igual;
      continue;
    }
    XML_BASE* suyo = homonimo(e);
    if (ids_en_disco_.count(id_leido)) {
      // The very version this program read or wrote, changed here since (its own stands
      // for it) or taken out here (it stays out unless a joining element uses it).
      if (suyo) propio[e] = suyo;
      continue;
    }
    if (suyo && e->basedatos != "Si") {
      const std::string antes = suyo->name;
      suyo->name = plataforma::PrimerNumeradoLibre(
          plataforma::REGLA_CATALOGO, antes, [&](const std::string& n) { return nombre_libre(suyo, n); });
      renombrados.emplace_back(antes, suyo->name);
      std::vector<XML_BASE*>& lista = por_nombre[clave(suyo, antes)];
      lista.erase(std::remove(lista.begin(), lista.end(), suyo), lista.end());
      por_nombre[clave(suyo, suyo->name)].push_back(suyo);
    }
    entra(e);
  }
  // The ids of what was renamed, and of what refers to it, follow the names.
  if (!renombrados.empty()) proyecto->recalcular_hashes();
  return renombrados;
}

basedatosHU::Quita basedatosHU::Saca(XML_BASE* e) {
  if (!e) return Quita::NoEsta;
  if (e->basedatos == "Si") return Quita::DePrograma;
  // Only the catalogue's own references count: a project keeps what it uses.
  if (proyecto->contar_referencias(e) >= 1) return Quita::Referenciado;
  return proyecto->quitar_objeto(e) ? Quita::Quitado : Quita::NoEsta;
}
