#include "basedatos_hu.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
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

// Fingerprints of elements' values as a file holds them: every variable's text but the
// id's (a blank text and an empty one are one), the name's only when asked, and for a
// reference the whole fingerprint of the element it leads to (so a composition is told
// changed when its layer is). Each element's is worked out once.
class Firmas {
 public:
  uint64_t De(const XML_BASE* e, bool con_nombre = true) {
    if (!e) return 0;
    if (con_nombre)
      if (const auto it = hechas_.find(e); it != hechas_.end()) return it->second;
    if (con_nombre) hechas_[e] = 0;  // (a loop of references ends here)
    std::string t = e->tipo;
    t += '\x1f';
    for (const XML_VBLE* v : e->variables) {
      if (v->name == "hash" || (!con_nombre && v->name == "name")) continue;
      t += v->name;
      t += '=';
      if (v->es_referencia()) {
        if (const XML_BASE* r = v->referencia()) t += std::to_string(De(r));
      } else {
        const std::string x = v->valor_a_texto();
        if (x != " ") t += x;
      }
      t += '\x1e';
    }
    const uint64_t f = HashContenido(t);
    if (con_nombre) hechas_[e] = f;
    return f;
  }
  // What the element holds now is what `f` says (it took those values).
  void Pon(const XML_BASE* e, uint64_t f) { hechas_[e] = f; }
  void Olvida(const XML_BASE* e) { hechas_.erase(e); }

 private:
  std::unordered_map<const XML_BASE*, uint64_t> hechas_;
};

// The order in which a join takes elements out: what refers before what it refers to.
int RangoSuelta(const std::string& tipo) {
  int i = 0;
  for (const char* etiqueta : ORDEN_SUELTA) {
    if (tipo == etiqueta) return i;
    ++i;
  }
  return i;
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
  base_.clear();
  proyecto->vaciar();
  retirados_.clear();
}

void basedatosHU::TomaBase() {
  base_.clear();
  Firmas firmas;
  for (XML_BASE* e : proyecto->objetos) {
    if (e->basedatos == "Si") continue;
    e->volcar_referencias();
    base_.push_back({e, e->serie(), e->tipo, e->name, 0, 0});
  }
  for (Base& b : base_) {
    b.firma = firmas.De(b.elemento);
    b.firma_sin_nombre = firmas.De(b.elemento, false);
  }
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
  ruta_usuario_ = usuario;
  huella_usuario = HuellaEnDisco(usuario);
  if (ExisteFichero(usuario)) {
    XML2OBJ lectura(usuario, proyecto.get(), false);
    const plataforma::Resultado leido = lectura.leer();
    usuario_leida = leido.correcto;
    if (!usuario_leida)
      avisos.push_back(Utf8AAnsi("No se puede leer la base de datos de usuario. Sus elementos no están "
                                 "disponibles y el archivo no se modificará.\n") +
                       leido.mensaje);
    else if (const std::string numeros = TextoValoresNoLeidos(lectura); !numeros.empty())
      avisos.push_back(usuario + ":\n" + numeros);
  }
  Recuerda();
  TomaBase();
  return avisos;
}

// ---- Writing -------------------------------------------------------------------------------

std::string basedatosHU::NombreCopia(const std::string& dir_programa) {
  std::string candidato = RutaEnPrograma(dir_programa, FICHERO_BD_PROGRAMA);
  for (int n = 1; ExisteFichero(candidato); ++n)
    candidato = RutaEnPrograma(dir_programa, "database/bd_programa" + FormateaEntero(n) + ".xml");
  return candidato;
}

namespace {

// The work a save does on the user file, out of the window's thread when the caller runs
// it so: everything it touches is here, held until the last of the two lets go.
struct TrabajoGuardado {
  std::string ruta, carpeta;
  HUELLA_DISCO huella;  // the file as this program last read or wrote it
  plataforma::CerrojoCarpeta cerrojo;
  std::mutex m;
  bool en_curso = false, abandonado = false;
  // What each step found.
  bool tomado = false;
  std::string error_cerrojo, dueno;
  SUSTITUCION como = SUSTITUCION::LIBRE;
  bool cambiado = false;
  // The file as read now, handed to the caller once read (it never goes on this thread
  // while the caller joins it).
  std::unique_ptr<XML_PROYECTO> otra = std::make_unique<XML_PROYECTO>();
  plataforma::Resultado leida = plataforma::Resultado::Bien();
  std::string texto;
  plataforma::Resultado escrito = plataforma::Resultado::Bien();
};

// The text a catalogue file holds: what the project file's writer puts in it.
std::string TextoCatalogo(XML_PROYECTO& registro) {
  return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + OBJ2XML::texto(&registro);
}

}  // namespace

plataforma::Resultado basedatosHU::Guarda(const std::string& dir_programa, bool usuario,
                                          const Ejecutor& ejecuta) {
  // The list of what was saved, "guarda_bd.txt" in the program folder: put in place whole
  // at the end, never written through a link of that name.
  std::ostringstream registro;
  struct Registro {
    const std::string ruta;
    const std::ostringstream& texto;
    std::function<bool()> omite;  // a save given up leaves the folder alone
    ~Registro() {
      if (omite && omite()) return;
      std::error_code ec;
      if (std::filesystem::is_symlink(plataforma::RutaLocal(ruta), ec)) return;
      (void)plataforma::EscribeFicheroAtomico(ruta, texto.str());
    }
  } al_terminar{RutaEnPrograma(dir_programa, "guarda_bd.txt"), registro, nullptr};
  // A user catalogue that could not be read whole at start is never written over.
  if (usuario && !usuario_leida) return plataforma::Resultado::Fallo("");
  const std::string ruta =
      usuario ? RutaEnPrograma(dir_programa, FICHERO_BD_USER) : NombreCopia(dir_programa);
  const std::string excluida = usuario ? "Si" : "No";

  auto trabajo = std::make_shared<TrabajoGuardado>();
  trabajo->ruta = ruta;
  trabajo->carpeta = DirectorioDe(ruta);
  trabajo->huella = huella_usuario;
  al_terminar.omite = [t = trabajo] { return t->abandonado; };
  // Each step on the files runs through `ejecuta`; one given up leaves the work to end on
  // its own, and the lock to be given up by whichever ends last.
  auto corre = [&](const std::string& que, std::function<void(TrabajoGuardado&)> paso) {
    {
      std::lock_guard<std::mutex> l(trabajo->m);
      trabajo->en_curso = true;
    }
    std::function<void()> hilo = [t = trabajo, paso] {
      paso(*t);
      std::lock_guard<std::mutex> l(t->m);
      t->en_curso = false;
      if (t->abandonado) t->cerrojo.Suelta();
    };
    if (!ejecuta) {
      hilo();
      return true;
    }
    if (ejecuta(que, hilo)) return true;
    std::lock_guard<std::mutex> l(trabajo->m);
    trabajo->abandonado = true;
    if (!trabajo->en_curso) trabajo->cerrojo.Suelta();
    return false;
  };
  const std::string de_la_carpeta = Utf8AAnsi(" de la base de datos de usuario (") + ruta + ")";
  auto abandonado = [&] {
    return plataforma::Resultado::Fallo(
        Utf8AAnsi("Se ha dejado de esperar a la carpeta") + de_la_carpeta +
        Utf8AAnsi(": la base de datos de usuario no se ha guardado. Vuelva a guardarla cuando la carpeta "
                  "responda."));
  };
  // The lock given up on every way out; through `ejecuta` too, as the folder may not answer.
  struct Suelta {
    std::function<void()> f;
    ~Suelta() {
      if (f) f();
    }
  } suelta;

  UNION union_;
  if (usuario) {
    // Another Vorlant on this program folder, on this machine or another, saves the user
    // catalogue too: one at a time, and what the other saved since this one last read or
    // wrote the file is joined first, so that neither user's work is lost.
    if (!corre(Utf8AAnsi("Guardando la base de datos de usuario..."), [](TrabajoGuardado& t) {
          t.tomado = t.cerrojo.Toma(t.carpeta, false);
          t.error_cerrojo = t.cerrojo.Error();
          t.dueno = t.cerrojo.Dueno();
        }))
      return abandonado();
    if (!trabajo->tomado && trabajo->error_cerrojo.empty()) {
      // Held by another: waited for, and the wait said, with who holds it.
      const std::string que =
          Utf8AAnsi("Otro Vorlant (") + trabajo->dueno +
          Utf8AAnsi(
              ") está guardando la base de datos de usuario en esta carpeta del programa. Esperando a "
              "que termine... Si ese Vorlant ya no está abierto, borre el fichero ") +
          trabajo->carpeta + "/" + plataforma::CerrojoCarpeta::NOMBRE + ".";
      if (!corre(que, [](TrabajoGuardado& t) {
            for (;;) {
              t.tomado = t.cerrojo.Toma(t.carpeta, false);
              t.error_cerrojo = t.cerrojo.Error();
              if (t.tomado || !t.error_cerrojo.empty()) return;
              {
                std::lock_guard<std::mutex> l(t.m);
                if (t.abandonado) return;
              }
              std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
          }))
        return abandonado();
    }
    if (!trabajo->tomado)
      return plataforma::Resultado::Fallo("No se ha podido guardar el fichero " + ruta +
                                          Utf8AAnsi(": no se puede bloquear su carpeta para que otro Vorlant "
                                                    "no lo guarde a la vez (") +
                                          trabajo->error_cerrojo + ")");
    suelta.f = [&] {
      // Given up, the lock goes with the work left running.
      if (trabajo->abandonado) return;
      (void)corre(Utf8AAnsi("Guardando la base de datos de usuario..."),
                  [](TrabajoGuardado& t) { t.cerrojo.Suelta(); });
    };
    if (!corre(Utf8AAnsi("Leyendo la base de datos de usuario..."), [](TrabajoGuardado& t) {
          t.como = ComoSustituir(t.ruta, t.ruta, t.huella);
          // Changed since, or made since by another where there was none.
          t.cambiado = t.como != SUSTITUCION::SOLO_LECTURA && ExisteFichero(t.ruta) &&
                       HuellaEnDisco(t.ruta) != t.huella;
          if (t.cambiado) t.leida = XML2OBJ(t.ruta, t.otra.get(), false).leer();
        }))
      return abandonado();
    if (trabajo->como == SUSTITUCION::SOLO_LECTURA)
      return plataforma::Resultado::Fallo(
          Utf8AAnsi("La base de datos de usuario ") + ruta +
          Utf8AAnsi(" es de solo lectura: no se sustituye. Lo que ha cambiado en ella no se guarda mientras "
                    "no se le dé permiso de escritura."));
    if (trabajo->cambiado) {
      if (!trabajo->leida.correcto)
        return plataforma::Resultado::Fallo(
            Utf8AAnsi("La base de datos de usuario ha cambiado desde que se leyó y ya no se puede leer: "
                      "no se modifica.\n") +
            trabajo->leida.mensaje);
      // What this program read or wrote was another file (the program folder changed):
      // nothing of it says what the other changed, so everything of the other's joins.
      if (plataforma::RutaLocal(ruta) != plataforma::RutaLocal(ruta_usuario_)) base_.clear();
      const std::unique_ptr<XML_PROYECTO> otra = std::move(trabajo->otra);
      union_ = Une(*otra);
    }
  }
  std::string aviso;  // what the join told
  if (!union_.renombrados.empty()) {
    aviso += Utf8AAnsi(
        "Otro Vorlant ha guardado en la base de datos de usuario elementos con el nombre de otros de "
        "esta ventana y otros valores. Los suyos conservan el nombre; los de esta ventana (y del "
        "proyecto abierto, si los usa) conservan sus valores y pasan a llamarse así:\n");
    for (const auto& [antes, despues] : union_.renombrados) aviso += antes + " -> " + despues + "\n";
  }
  if (!union_.ambos.empty()) {
    aviso += (aviso.empty() ? "" : "\n") +
             Utf8AAnsi(
                 "Otro Vorlant ha cambiado y guardado elementos que esta ventana también ha cambiado. "
                 "Se conservan los dos, cada uno con el nombre que se le dio (el de esta ventana, el "
                 "del otro):\n");
    for (const auto& [mio, suyo] : union_.ambos) aviso += mio + " | " + suyo + "\n";
  }
  if (!union_.recuperados.empty()) {
    aviso += (aviso.empty() ? "" : "\n") +
             Utf8AAnsi(
                 "Otro Vorlant ha cambiado elementos que esta ventana había quitado de la base de datos "
                 "de usuario; se conservan con sus cambios:\n");
    for (const std::string& n : union_.recuperados) aviso += n + "\n";
  }
  auto con_aviso = [&](plataforma::Resultado r) {
    if (!aviso.empty()) r.mensaje += (r.mensaje.empty() ? "" : "\n\n") + aviso;
    return r;
  };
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
  // The text is made here and written as it is: what the file holds after the save is
  // known by these very bytes, whatever another program writes there next.
  trabajo->texto = TextoCatalogo(destino);
  // The copy only borrowed the catalogue's objects: hand them back before it goes.
  destino.soltar_prestados();
  if (!corre(Utf8AAnsi("Guardando la base de datos de usuario..."),
             [](TrabajoGuardado& t) { t.escrito = plataforma::EscribeFicheroAtomico(t.ruta, t.texto); }))
    return con_aviso(abandonado());
  if (!trabajo->escrito.correcto) {
    // The catalogue file that was there is as it was; the list says it was not written.
    const std::string mensaje =
        "No se ha podido guardar el fichero " + ruta + ": " + trabajo->escrito.mensaje;
    registro << "NO ESCRITO: " << mensaje << "\n";
    return con_aviso(plataforma::Resultado::Fallo(mensaje));
  }
  if (usuario) {
    ruta_usuario_ = ruta;
    huella_usuario.existe = huella_usuario.leida = true;
    huella_usuario.tamano = trabajo->texto.size();
    huella_usuario.contenido = HashContenido(trabajo->texto);
    TomaBase();
    Recuerda();
  }
  return con_aviso(plataforma::Resultado::Bien());
}

plataforma::Resultado basedatosHU::AnadeUsuario(XML_BASE* elemento, const std::string& dir_programa,
                                                const Ejecutor& ejecuta) {
  if (!elemento) return plataforma::Resultado::Fallo("");
  // Through the catalogue in memory, which the user catalogue file is always written from.
  proyecto->agregar_objeto_y_referencias(elemento, false);
  if (!usuario_leida) return plataforma::Resultado::Fallo("");
  return Guarda(dir_programa, true, ejecuta);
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

basedatosHU::UNION basedatosHU::Une(XML_PROYECTO& otra) {
  UNION u;
  proyecto->recalcular_hashes();
  const std::unordered_set<const XML_BASE*> en_catalogo(proyecto->objetos.begin(), proyecto->objetos.end());
  // What stands for one element across the three: its entry in the base, found for this
  // program's objects by the object itself and for the other's as the join finds it.
  std::unordered_map<const XML_BASE*, size_t> entrada;
  for (size_t i = 0; i < base_.size(); ++i)
    if (en_catalogo.count(base_[i].elemento) && base_[i].elemento->serie() == base_[i].serie)
      entrada[base_[i].elemento] = i;
  // What this program did to each element of the base.
  enum class Hecho { Nada, Cambiado, Quitado };
  std::vector<Hecho> mio(base_.size(), Hecho::Quitado);
  for (XML_BASE* e : proyecto->objetos)
    if (e->basedatos != "Si") e->volcar_referencias();
  // Worked out before anything joins: the catalogue's as it is here, the other's as its
  // file holds them.
  Firmas mias, suyas;
  for (const auto& [e, i] : entrada) mio[i] = mias.De(e) == base_[i].firma ? Hecho::Nada : Hecho::Cambiado;

  // The other's elements, what each references before it: its id takes theirs.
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
  std::unordered_map<const XML_BASE*, uint64_t> firma_suya, firma_suya_sin_nombre;
  for (XML_BASE* t : orden) {
    firma_suya[t] = suyas.De(t);
    firma_suya_sin_nombre[t] = suyas.De(t, false);
  }

  // The base by fingerprint, by name, and by fingerprint without the name for those whose
  // name the other's file no longer holds (renamed there); each list read from a mark
  // before which all are taken, so that namesakes by the thousand cost no more than others.
  auto clave_nombre = [](const std::string& tipo, const std::string& nombre) { return tipo + '\n' + nombre; };
  std::unordered_set<std::string> nombres_otra;
  for (const XML_BASE* c : otra.objetos) nombres_otra.insert(clave_nombre(c->tipo, c->name));
  struct Lista {
    std::vector<size_t> indices;
    size_t desde = 0;
  };
  std::unordered_map<uint64_t, Lista> base_por_firma, base_por_valores;
  std::unordered_map<std::string, Lista> base_por_nombre;
  for (size_t i = 0; i < base_.size(); ++i) {
    base_por_firma[base_[i].firma].indices.push_back(i);
    base_por_nombre[clave_nombre(base_[i].tipo, base_[i].nombre)].indices.push_back(i);
    if (!nombres_otra.count(clave_nombre(base_[i].tipo, base_[i].nombre)))
      base_por_valores[base_[i].firma_sin_nombre].indices.push_back(i);
  }
  std::vector<XML_BASE*> suyo(base_.size(), nullptr);
  auto libre = [&](Lista& l, const std::string& tipo) -> long {
    while (l.desde < l.indices.size() && suyo[l.indices[l.desde]]) ++l.desde;
    for (size_t k = l.desde; k < l.indices.size(); ++k)
      if (!suyo[l.indices[k]] && base_[l.indices[k]].tipo == tipo) return static_cast<long>(l.indices[k]);
    return -1;
  };
  auto empareja = [&](XML_BASE* t, long i) {
    suyo[static_cast<size_t>(i)] = t;
    entrada[t] = static_cast<size_t>(i);
  };
  // First what the other left as it was, so that a namesake changed there is not taken
  // for it.
  std::unordered_set<const XML_BASE*> intactos;
  for (XML_BASE* t : orden) {
    if (t->basedatos == "Si") continue;
    const auto it = base_por_firma.find(firma_suya[t]);
    if (it == base_por_firma.end()) continue;
    if (const long i = libre(it->second, t->tipo); i >= 0) {
      empareja(t, i);
      intactos.insert(t);
    }
  }

  // The catalogue's elements by fingerprint (a new element of the other's that the
  // catalogue holds with the same name and values is the catalogue's), and by name its user
  // elements that this program made, or renamed, since it last read or wrote the file.
  std::unordered_map<uint64_t, std::vector<XML_BASE*>> por_firma;
  std::unordered_map<std::string, std::unordered_set<XML_BASE*>> por_nombre;
  std::unordered_set<const XML_BASE*> siguen;  // that took the other's values and name
  auto nombrado_aqui = [&](const XML_BASE* c) {
    if (c->basedatos == "Si" || siguen.count(c)) return false;
    const auto e = entrada.find(c);
    return e == entrada.end() || base_[e->second].nombre != c->name;
  };
  std::unordered_map<std::string, int> nombres;  // every name of the catalogue and the other's
  std::unordered_map<const XML_BASE*, uint64_t> firma_de;
  auto indexa = [&](XML_BASE* c) {
    const uint64_t f = mias.De(c);
    firma_de[c] = f;
    por_firma[f].push_back(c);
    ++nombres[clave_nombre(c->tipo, c->name)];
    if (nombrado_aqui(c)) por_nombre[clave_nombre(c->tipo, c->name)].insert(c);
  };
  auto desindexa = [&](XML_BASE* c) {
    std::vector<XML_BASE*>& l = por_firma[firma_de[c]];
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
    --nombres[clave_nombre(c->tipo, c->name)];
    if (const auto it = por_nombre.find(clave_nombre(c->tipo, c->name)); it != por_nombre.end())
      it->second.erase(c);
  };
  for (XML_BASE* c : proyecto->objetos) indexa(c);
  for (const XML_BASE* c : otra.objetos) ++nombres[clave_nombre(c->tipo, c->name)];
  auto igual_en_catalogo = [&](const XML_BASE* t) -> XML_BASE* {
    if (const auto it = por_firma.find(firma_suya.at(t)); it != por_firma.end())
      for (XML_BASE* c : it->second)
        if (c->tipo == t->tipo && c->name == t->name) return c;
    return nullptr;
  };

  // The catalogue's object that stands for each of the other's that does not join.
  std::unordered_map<const XML_BASE*, XML_BASE*> propio;
  std::unordered_set<const XML_BASE*> entran;
  // A user element of the catalogue named apart ("_1", "_2"… appended), and said.
  auto nombra_aparte = [&](XML_BASE* c) {
    const std::string nombre = c->name;
    desindexa(c);
    c->name = plataforma::PrimerNumeradoLibre(plataforma::REGLA_CATALOGO, nombre, [&](const std::string& n) {
      const auto k = nombres.find(clave_nombre(c->tipo, n));
      return k == nombres.end() || k->second == 0;
    });
    u.renombrados.emplace_back(nombre, c->name);
    mias.Olvida(c);
    indexa(c);
  };
  // The user elements of the catalogue (not `salvo`, nor one that joined) that this program
  // made or renamed under that name since it last read or wrote the file are named apart:
  // the other's saved under it keeps it. (Namesakes both had before are left as they are.)
  auto aparta = [&](const std::string& tipo, const std::string& nombre, const XML_BASE* salvo) {
    const auto it = por_nombre.find(clave_nombre(tipo, nombre));
    if (it == por_nombre.end()) return;
    std::vector<XML_BASE*> homonimos;
    for (XML_BASE* c : it->second)
      if (c != salvo && !entran.count(c)) homonimos.push_back(c);
    for (XML_BASE* c : homonimos) nombra_aparte(c);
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
    if (e->basedatos != "Si") aparta(e->tipo, e->name, nullptr);
    otra.quitar_objeto(e);
    e->actualizar_hash();
    // (Its id was looked up first: no element of the catalogue holds it.)
    if (!proyecto->agregar_objeto(e, false)) (void)proyecto->agregar_objeto(e, true);
    entran.insert(e);
    indexa(e);
  };
  // This program's element takes the other's values and name: the very object, so that
  // what uses it follows.
  auto sigue = [&](XML_BASE* m, XML_BASE* t) {
    t->cada_variable([&](const VISTA_VBLE& v) {
      if (v.es_referencia() && v.referencia()) entra(v.referencia());
    });
    if (t->name != m->name) aparta(t->tipo, t->name, m);
    desindexa(m);
    t->copiar_variables(m);
    m->name = t->name;
    if (auto* c = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(m)) {
      c->capas.clear();
      for (XML_CAPAMATERIAL* capa : static_cast<XML_COMPOSICION_CERRAMIENTO*>(t)->capas)
        c->capas.push_back(capa);
      c->regenerar_referencias();
    }
    m->actualizar_hash();
    siguen.insert(m);
    mias.Pon(m, firma_suya[t]);
    indexa(m);
    propio[t] = m;
    if (al_seguir) al_seguir(m);
  };

  for (XML_BASE* t : orden) {
    // Its references lead to the catalogue's objects that stand for theirs; a wall
    // composition's layers are held in its list too.
    t->cada_variable([&](const VISTA_VBLE& v) {
      if (!v.es_referencia()) return;
      if (const auto it = propio.find(v.referencia()); it != propio.end() && it->second)
        v.enlazar(it->second);
    });
    if (auto* c = dynamic_cast<XML_COMPOSICION_CERRAMIENTO*>(t)) {
      for (size_t i = 0; i < c->capas.size(); ++i)
        if (const auto it = propio.find(c->capas[i]); it != propio.end() && it->second)
          if (auto* capa = dynamic_cast<XML_CAPAMATERIAL*>(it->second)) c->capas[i] = capa;
      c->regenerar_referencias();
    }
    t->actualizar_hash();
    if (t->basedatos == "Si") {
      // A program element written with a user element that uses it.
      if (XML_BASE* igual = igual_en_catalogo(t)) propio[t] = igual;
      else entra(t);
      continue;
    }
    long i = -1;
    if (const auto it = entrada.find(t); it != entrada.end()) i = static_cast<long>(it->second);
    if (i < 0)
      if (const auto it = base_por_nombre.find(clave_nombre(t->tipo, t->name)); it != base_por_nombre.end())
        i = libre(it->second, t->tipo);
    if (i < 0)
      if (const auto it = base_por_valores.find(firma_suya_sin_nombre[t]); it != base_por_valores.end())
        i = libre(it->second, t->tipo);
    if (i < 0) {
      // New there.
      if (XML_BASE* igual = igual_en_catalogo(t)) propio[t] = igual;
      else entra(t);
      continue;
    }
    if (!suyo[static_cast<size_t>(i)]) empareja(t, i);
    const size_t k = static_cast<size_t>(i);
    XML_BASE* m = mio[k] == Hecho::Quitado ? nullptr : base_[k].elemento;
    if (intactos.count(t)) {
      // As this program read or wrote it: this program's stands for it (taken out here, it
      // stays out unless a joining element uses it).
      if (m) propio[t] = m;
      continue;
    }
    switch (mio[k]) {
      case Hecho::Nada: sigue(m, t); break;
      case Hecho::Cambiado:
        if (mias.De(m) == firma_suya[t]) {
          propio[t] = m;  // both changed it alike
          break;
        }
        if (m->name != t->name) u.ambos.emplace_back(m->name, t->name);
        else nombra_aparte(m);
        entra(t);
        break;
      case Hecho::Quitado:
        entra(t);
        u.recuperados.push_back(t->name);
        break;
    }
  }

  // What the other took out and this program left as it was goes, what refers before what
  // it refers to; what a catalogue element still uses stays.
  std::vector<XML_BASE*> fuera;
  for (size_t i = 0; i < base_.size(); ++i)
    if (!suyo[i] && mio[i] == Hecho::Nada) fuera.push_back(base_[i].elemento);
  std::stable_sort(fuera.begin(), fuera.end(), [](const XML_BASE* a, const XML_BASE* b) {
    return RangoSuelta(a->tipo) < RangoSuelta(b->tipo);
  });
  if (!fuera.empty()) {
    XML_GESTOR::CUENTA_REFERENCIAS referencias = proyecto->contar_referencias(fuera);
    for (XML_BASE* e : fuera) {
      if (referencias[e] != 0 || !proyecto->quitar_objeto(e)) continue;
      XML_GESTOR::sumar_referencias(e, -1, referencias);
      if (al_quitar) al_quitar(e);
      else retirados_.emplace_back(e);
    }
  }
  // The ids of what changed, and of what refers to it, follow.
  proyecto->recalcular_hashes();
  return u;
}

basedatosHU::Quita basedatosHU::Saca(XML_BASE* e) {
  if (!e) return Quita::NoEsta;
  if (e->basedatos == "Si") return Quita::DePrograma;
  // Only the catalogue's own references count: a project keeps what it uses.
  if (proyecto->contar_referencias(e) >= 1) return Quita::Referenciado;
  return proyecto->quitar_objeto(e) ? Quita::Quitado : Quita::NoEsta;
}
