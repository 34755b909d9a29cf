// The project commands of the main window (new, open, save, creating a project's
// folder and first file), the set-up of a loaded building (what the program adds to it
// and checks of it is done by estado/preparacion_proyecto.h; the window shows it) and the
// catalogue's loading, checking, purging, detaching and saving.
#include <QLineEdit>
#include <algorithm>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "cargas_sala.h"
#include "doble_altura.h"
#include "elementos_sueltos.h"
#include "Cabecera.h"
#include "OBJ2XML.h"
#include "Unit1.h"
#include "modelos_vistas.h"
#include "salidas_energyplus.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "horarios_local.h"
#include "XML_CATALOGO.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "os/files.h"
#include "os/memoria.h"
#include "preparacion_proyecto.h"
#include "ui/progreso.h"
#include "ui/rutas.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

// Library element tags in the order each routine walks them.
const char* const ORDEN_COMPRUEBA[] = {"DISTRIBUCION", "COMPOSICION_CERRAMIENTO", "COMPOSICION_HUECO"};
const char* const ORDEN_RECOGE[] = {"COMPOSICION_CERRAMIENTO",
                                    "CAPA_MATERIAL",
                                    "COMPOSICION_HUECO",
                                    "VIDRIO",
                                    "MARCO",
                                    "DISTRIBUCION",
                                    "DIA_TIPO"};

// For work that changes no building element (schedules taken out and put back, library
// elements collected, names made unique): the 3D view's outlines, when they were up to
// date before, stay so after it, although the project counted additions, removals or
// reference writes meanwhile.
class VistaSigueAlDia {
 public:
  VistaSigueAlDia(const XML_PROYECTO* proyecto, LISTAS_VISTA3D& listas)
      : proyecto_(proyecto),
        listas_(listas),
        al_dia_(proyecto && listas.origen_edificio == proyecto &&
                listas.cambios_edificio == proyecto->cambios() &&
                listas.referencias_edificio == GeneracionReferencias()) {}
  ~VistaSigueAlDia() {
    if (!al_dia_) return;
    listas_.cambios_edificio = proyecto_->cambios();
    listas_.referencias_edificio = GeneracionReferencias();
  }
  VistaSigueAlDia(const VistaSigueAlDia&) = delete;
  VistaSigueAlDia& operator=(const VistaSigueAlDia&) = delete;

 private:
  const XML_PROYECTO* proyecto_;
  LISTAS_VISTA3D& listas_;
  bool al_dia_;
};

// The children index built again now (the work above dropped it), not by the next click.
void IndiceHijosAlDia(const XML_PROYECTO* proyecto) {
  std::vector<XML_BASE*> ninguno;
  if (proyecto) proyecto->hijos_de(proyecto, "", "", ninguno);
}

// The upper pieces whose double-height record holds no decision (edited by hand: "2", "",
// "sí"), each with the text it holds, in the project's order, and how many pairs they
// stand in; the rule decides them.
struct NO_DECIDIDOS {
  std::vector<std::pair<std::string, std::string>> piezas;
  size_t pares = 0;
};

NO_DECIDIDOS RegistrosNoDecididos(const XML_PROYECTO& proyecto) {
  static const TEXTO_COMUN clave(plataforma::ATRIBUTO_DOBLE_ALTURA);
  NO_DECIDIDOS r;
  std::set<const XML_LOCAL*> vistos;
  for (const PAR_DOBLE_ALTURA& p : DoblesAlturasDeProyecto(proyecto).pares) {
    if (p.registrado) continue;
    bool tiene = false;
    std::string texto;
    p.arriba->cada_variable([&](const VISTA_VBLE& v) {
      if (v.name() == clave) tiene = true, v.anadir_valor(texto);
    });
    if (!tiene) continue;
    ++r.pares;
    if (vistos.insert(p.arriba).second) r.piezas.emplace_back(p.arriba->name, texto);
  }
  return r;
}

// Derived values (areas and the like) brought up to date, as showing an element in the
// grid does, so that only the user's changes tell a project apart from its file.
void ActualizaDerivados(XML_PROYECTO* proyecto) {
  for (XML_BASE* e : proyecto->objetos) e->actualizar();
  // The double heights' record and the floors it gives, after the user's names and words.
  RegistraDoblesAlturasYCargas(*proyecto, false);
}

// The fingerprint of the project's text as its file would hold it.
size_t Huella(XML_PROYECTO* proyecto, LISTAS_VISTA3D& listas) {
  if (!proyecto) return 0;
  ActualizaDerivados(proyecto);
  const VistaSigueAlDia vista(proyecto, listas);
  const SinHorariosDefecto sin_defecto(proyecto);
  return OBJ2XML::huella(proyecto);
}

}  // namespace

// ---- Catalogue --------------------------------------------------------------------------

void TF_VORLANT::CargaBaseDatos() {
  // What went wrong with either file, said once, in one message.
  const std::vector<std::string> avisos = estado.CargaBaseDatos();
  if (avisos.empty()) return;
  std::string texto;
  for (const std::string& a : avisos) texto += (texto.empty() ? "" : "\n\n") + a;
  Mensaje(texto, "Aviso");
}

void TF_VORLANT::CompruebaBaseDatos() {
  XML_PROYECTO* proyecto = estado.Proyecto();
  if (!proyecto) return;
  // What the catalogue holds as it is, the project shares: one object for both.
  for (XML_BASE* copia : estado.basedatos.Comparte(*proyecto)) estado.EliminaElemento(nullptr, copia);
  // The program's own default schedules are no news (an older file may hold them).
  const std::vector<XML_BASE*> nuevos = estado.basedatos.NoConocidos(
      *proyecto, std::vector<std::string>(std::begin(ORDEN_COMPRUEBA), std::end(ORDEN_COMPRUEBA)),
      EsHorarioDefecto);
  if (nuevos.empty()) return;
  // One name names one element of the catalogue: what differs from a user's element of
  // its name joins it under a name of its own, and the project's element bears it too.
  std::vector<std::pair<std::string, XML_BASE*>> renombrados;
  for (XML_BASE* e : nuevos)
    for (auto& r : estado.basedatos.NombraAparte(e)) renombrados.push_back(std::move(r));
  if (!renombrados.empty()) proyecto->recalcular_hashes();
  // Each is told for what it is: new to the catalogue, kept under a name of its own, or
  // added beside a namesake of the catalogue with other values (one of the program's,
  // which keeps its name).
  std::string nuevos_de_verdad, junto_a_otro;
  int k = 0;
  for (const XML_BASE* e : nuevos) {
    if (std::any_of(renombrados.begin(), renombrados.end(), [&](const auto& r) { return r.second == e; }))
      continue;
    const bool homonimo =
        std::any_of(estado.basedatos.proyecto->objetos.begin(), estado.basedatos.proyecto->objetos.end(),
                    [&](const XML_BASE* c) { return c != e && c->tipo == e->tipo && c->name == e->name; });
    if (homonimo) junto_a_otro += e->name + "\n";
    else nuevos_de_verdad += "Elem_" + FormateaEntero(++k) + ": " + e->name + "\n";
  }
  std::string texto;
  if (!nuevos_de_verdad.empty())
    texto = Utf8AAnsi("El proyecto tiene nuevos elementos que no están en la base de datos. \n") +
            nuevos_de_verdad;
  if (!renombrados.empty()) {
    texto += (texto.empty() ? "" : "\n") +
             Utf8AAnsi(
                 "La base de datos tiene elementos del usuario con estos nombres y otros valores; los del "
                 "proyecto se conservan con sus valores y pasan a llamarse así:\n");
    for (const auto& [antes, r] : renombrados) texto += antes + " -> " + r->name + "\n";
  }
  if (!junto_a_otro.empty())
    texto += (texto.empty() ? "" : "\n") +
             Utf8AAnsi(
                 "La base de datos tiene elementos del programa con estos nombres y otros valores; los "
                 "del proyecto se conservan con sus valores y se añaden a la base de datos con el mismo "
                 "nombre:\n") +
             junto_a_otro;
  Mensaje(texto, "Aviso");
  // Named as the catalogue holds it with its values (the same older copy opened again), an
  // element is the catalogue's: the project shares it, and no identical pair joins.
  const std::vector<XML_BASE*> iguales = estado.basedatos.Comparte(*proyecto);
  for (XML_BASE* e : nuevos)
    if (std::find(iguales.begin(), iguales.end(), e) == iguales.end()) estado.basedatos.Incorpora(e);
  for (XML_BASE* copia : iguales) estado.EliminaElemento(nullptr, copia);
}

void TF_VORLANT::RecogeElementosBiblioteca() {
  XML_PROYECTO* proyecto = estado.Proyecto();
  if (!proyecto) return;
  const VistaSigueAlDia vista(proyecto, listas_3d);
  // The references to each library element, counted in one pass over the project; an
  // element taken out gives back the ones it made, so that an element only it used is
  // taken out after it, as a count made anew would have it.
  std::vector<XML_BASE*> lista, biblioteca;
  for (const char* etiqueta : ORDEN_RECOGE) {
    proyecto->objetos_de_tipo(etiqueta, lista);
    biblioteca.insert(biblioteca.end(), lista.begin(), lista.end());
  }
  XML_GESTOR::CUENTA_REFERENCIAS referencias = proyecto->contar_referencias(biblioteca);
  for (const char* etiqueta : ORDEN_RECOGE) {
    proyecto->objetos_de_tipo(etiqueta, lista);
    for (XML_BASE* e : lista) {
      if (referencias[e] != 0) continue;
      XML_GESTOR::sumar_referencias(e, -1, referencias);
      // Taken out of the project; an object no other registry holds is freed (nothing
      // of the project refers to it any more), the windows that show it told first.
      estado.EliminaElemento(proyecto, e);
    }
  }
}

void TF_VORLANT::LiberaListasBiblioteca() {
  if (estado.Proyecto()) estado.basedatos.SueltaDe(*estado.Proyecto());
}

std::string TF_VORLANT::NombreCopiaBaseDatos() const { return basedatosHU::NombreCopia(estado.dir_programa); }

namespace {

// The saving of the user catalogue: its work on the files is shown once it lasts a second
// (waiting for another Vorlant that saves it in the same program folder, or for a shared
// folder that does not answer), and can be cancelled there.
struct GuardadoCatalogo {
  basedatosHU::Ejecutor ejecuta = [](const std::string& que, std::function<void()> trabajo) {
    return plataforma::ui::EjecutaCancelable(que, std::move(trabajo));
  };
};

}  // namespace

bool TF_VORLANT::GuardaBaseDatos(bool usuario) {
  GuardadoCatalogo guardado;
  const plataforma::Resultado r = estado.basedatos.Guarda(estado.dir_programa, usuario, guardado.ejecuta);
  if (!r.mensaje.empty()) Mensaje(r.mensaje, "Aviso");
  return r.correcto;
}

bool TF_VORLANT::GuardaBaseDatosUsuario() { return !estado.basedatos.usuario_leida || GuardaBaseDatos(true); }

void TF_VORLANT::SB_BDClick() { (void)GuardaBaseDatos(!CB_MODIFICABD->Checked()); }

bool TF_VORLANT::AnadeBaseDatosUsuario(XML_BASE* elemento) {
  GuardadoCatalogo guardado;
  const plataforma::Resultado r =
      estado.basedatos.AnadeUsuario(elemento, estado.dir_programa, guardado.ejecuta);
  if (!r.mensaje.empty()) Mensaje(r.mensaje, "Aviso");
  return r.correcto;
}

bool TF_VORLANT::AnadeBaseDatosFichero(const std::vector<XML_BASE*>& elementos, const std::string& ruta) {
  return basedatosHU::AnadeFichero(elementos, ruta).correcto;
}

void TF_VORLANT::OlvidaElemento(const XML_BASE* e) {
  // The grids that show it: its cells stand for nothing.
  for (RejillaCadenas* r : {TS_EDITOR->Rejilla(), TS_EPLUS->Rejilla(), panel_elemento->SG_MAT_COMPO_CERR,
                            panel_elemento->SG_COMPO_HUECO})
    OlvidaEnRejilla(r, e);
  seleccion.erase(std::remove(seleccion.begin(), seleccion.end(), e), seleccion.end());
  elementos_renombrados.erase(std::remove(elementos_renombrados.begin(), elementos_renombrados.end(), e),
                              elementos_renombrados.end());
}

// ---- Loaded-building set-up ----------------------------------------------------------------

void TF_VORLANT::PreparaProyectoCargado() {
  XML_PROYECTO* proyecto = estado.Proyecto();
  if (!proyecto) return;
  P_INICIO->hide();
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_EDITOR), true);
  PC_GENERAL->setCurrentWidget(TS_EDITOR);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_VORLANT), false);
  setWindowTitle(RutaAUnicode(proyecto->name));
  const bool con_poligonos = proyecto->objeto_de_tipo("POLYGON", 0) != nullptr;
  // The view shows itself when it has polygons to show (not before: a window shown,
  // hidden and shown again at once can be left unmapped by the window manager).
  CB_VISTA3D->SetChecked(con_poligonos);
  if (!con_poligonos && vista3d_) vista3d_->hide();
  CreaDatosDefecto(*proyecto, estado.dir_programa);
  estado.CreaHorariosDefecto();
  // The EnergyPlus output the project was saved with (or the program's preselection).
  MuestraSalidasEPlus(*TS_EPLUS, *proyecto);
  // The pages follow the mode box, and the building's commands are on the toolbar.
  AplicaModoArbol();
  MuestraBotonesEdificio();
  // The outlines, gathered once the defaults are in, hold until the building changes.
  if (con_poligonos) PoligonosProyecto(proyecto, proyecto);
  FormResize();
  TS_EDITOR->ConstruyeArbol();
}

void TF_VORLANT::MuestraBotonesEdificio() {
  XML_PROYECTO* proyecto = estado.Proyecto();
  SBGuardar->setEnabled(proyecto != nullptr);
  SB_HU->setVisible(proyecto && proyecto->TO_HULC);
  SB_EP->setVisible(proyecto != nullptr);
  if (proyecto && estado.configuracion.MODO_EDITOR) SB_EPRES->show();
}

void TF_VORLANT::CompruebaLocales(const std::vector<std::string>& cambiados,
                                  const std::vector<std::string>& previos) {
  if (!estado.Proyecto()) return;
  // Every warning of the load in one list, shown once: those the caller gathered, the
  // spaces', the values the file gave that the project holds otherwise, then those it
  // holds outside their range and those the exports write as others.
  std::vector<std::string> avisos = previos;
  const std::vector<std::string> locales = AvisosLocales(*estado.Proyecto());
  avisos.insert(avisos.end(), locales.begin(), locales.end());
  if (!cambiados.empty()) {
    avisos.push_back(
        Utf8AAnsi("Estos valores del archivo están fuera de su rango; el proyecto toma el más "
                  "cercano que admite, y así se guardará:"));
    avisos.insert(avisos.end(), cambiados.begin(), cambiados.end());
  }
  AnadeValoresFueraDeRango(*estado.Proyecto(), avisos);
  if (!avisos.empty()) MensajeLista(avisos, "AVISO");
}

// ---- Project creation, opening and saving -------------------------------------------------

void TF_VORLANT::OlvidaProyecto() {
  rejillas->OlvidaElementosMostrados();
  listas_3d.vaciar();
  VaciaYCierraVista3D();
  rejillas->proyecto_edicion = nullptr;
  seleccion.clear();
  elementos_renombrados.clear();
  // The panel beside the grid shows nothing of it either (a schedule's chart would stay
  // on show when the Editor page comes back with the next building).
  panel_elemento->MuestraElemento();
}

void TF_VORLANT::SBNuevoClick() {
  // The project on show goes: its unsaved changes are offered for saving first, and
  // nothing of it (title, tree, "Guardar") stays to be taken for the new one.
  if (!PreguntaGuardarCambios()) return;
  estado.CierraProyecto();
  TS_EDITOR->VaciaArbol();
  setWindowTitle("Vorlant");
  for (int i = 0; i < PC_GENERAL->count(); ++i) PC_GENERAL->setTabVisible(i, false);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_VORLANT), true);
  PC_GENERAL->setCurrentWidget(TS_VORLANT);
  // A new building starts from its own plans, under a name of its own.
  TS_VORLANT->Reinicia(NombreProyectoNuevo());
  CB_VISTA3D->SetChecked(false);
  if (vista3d_) vista3d_->hide();
  TS_EDITOR->VaciaRejilla();
  SB_HU->hide();
  SB_EP->hide();
  SB_EPRES->hide();
  SBGuardar->setEnabled(false);
}

bool TF_VORLANT::CreaProyecto() {
  if (TS_VORLANT->NombreProyecto().empty()) {
    Mensaje("Debe indicar un nombre para poder guardar el proyecto.");
    return false;
  }
  const NombreLimpio limpio = LimpiaNombreProyecto(TS_VORLANT->NombreProyecto());
  if (limpio.cambiado)
    Mensaje(
        Utf8AAnsi(
            "El nombre del archivo no puede contener acentos ni \"ñ\". Estos carácteres serán eliminados."),
        "AVISO");
  const std::string& nombre = limpio.texto;
  TS_VORLANT->PonNombreProyecto(nombre);
  // One folder right under the program's projects folder, which must be there already:
  // a name that cannot be a file's, or would reach elsewhere, is refused.
  const NombreFichero nf = NombreFicheroProyecto(nombre);
  const std::string& base = nf.base;
  const bool nombre_valido = nf.valido;
  const std::string carpeta = RutaEnPrograma(estado.dir_programa, "proyectos/" + base);
  const std::string fichero = carpeta + "/" + base + ".xml";
  if (nombre_valido && ExisteFichero(carpeta)) {
    // A project made from plans takes no further plan: a storey added or changed is a
    // new project, whose data start from the defaults.
    Mensaje(
        Utf8AAnsi("Ya existe un proyecto con este nombre, elija otro nombre.\n"
                  "Para añadir o cambiar una planta, cree un proyecto nuevo con todos los planos "
                  "y vuelva a hacer en él sus cambios: empieza con las composiciones, los horarios "
                  "y la ocupación por defecto."));
    return false;
  }
  if (!nombre_valido) {
    Mensaje("El nombre \"" + base + "\" no puede ser el nombre de un archivo, elija otro nombre.");
    return false;
  }
  if (!ExisteFichero(RutaEnPrograma(estado.dir_programa, "proyectos")) || !plataforma::CreaCarpeta(carpeta)) {
    Mensaje("No se ha podido crear el directorio.");
    return false;
  }
  for (int i = 0; i < PC_GENERAL->count(); ++i) PC_GENERAL->setTabVisible(i, false);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_VORLANT), true);
  PC_GENERAL->setCurrentWidget(TS_VORLANT);
  XML_PROYECTO* proyecto = estado.AbreProyecto(std::make_unique<XML_PROYECTO>(fichero));
  CreaDatosDefecto(*proyecto, estado.dir_programa);
  if (const plataforma::Resultado escrito = EscribeFicheroProyecto(fichero, true); !escrito) {
    // No project without its file: the folder made for it goes too.
    Mensaje(escrito.mensaje, "Aviso");
    estado.CierraProyecto();
    std::error_code ec;
    std::filesystem::remove(plataforma::RutaLocal(carpeta), ec);
    TS_EDITOR->VaciaArbol();
    setWindowTitle("Vorlant");
    return false;
  }
  TS_EDITOR->ConstruyeArbol();
  setWindowTitle(AUnicode("Vorlant. ") + RutaAUnicode(proyecto->name));
  SBGuardar->setEnabled(true);
  return true;
}

void TF_VORLANT::SBAbrirClick() {
  // Another project replaces this one: its unsaved changes are offered for saving.
  if (!PreguntaGuardarCambios()) return;
  OpenDialog1.carpeta_inicial = RutaEnPrograma(estado.dir_programa, "proyectos");
  OpenDialog1.filtro = "Proyecto Vorlant (*.xml)|*.XML";
  OpenDialog1.nombre = estado.Proyecto() ? estado.Proyecto()->name : std::string();
  if (!DialogoAbrir(OpenDialog1)) return;
  AbreProyecto(OpenDialog1.nombre);
}

bool TF_VORLANT::AbreProyecto(const std::string& ruta) {
  const size_t punto = ruta.rfind('.');
  if ((punto == std::string::npos ? ruta : ruta.substr(punto + 1)) != "xml") {
    Mensaje(Utf8AAnsi("Archivo de extensión no reconocida"), "Aviso");
    return false;
  }
  if (ruta.empty() || !ExisteFichero(ruta)) {
    Mensaje("El archivo seleccionado no existe", "Aviso");
    return false;
  }
  Progreso progreso("Abriendo el proyecto " + ruta + "...");
  // The file as it is before the read: a change by another program during it counts too.
  const HUELLA_DISCO leida = HuellaEnDisco(ruta);
  plataforma::PreparaMemoria(XML2OBJ::MemoriaParaLeer(ruta));
  auto nuevo = std::make_unique<XML_PROYECTO>();
  XML2OBJ lectura(ruta, nuevo.get(), true);
  const plataforma::Resultado leido = lectura.leer();
  progreso.Paso(0, "Preparando el edificio...");
  if (nuevo->objetos.empty()) {
    // The reader's own account (line, column and reason; a folder, a device) follows.
    std::string texto = Utf8AAnsi("El archivo no tiene información de la aplicación");
    if (!leido.mensaje.empty()) texto += "\n" + leido.mensaje;
    Mensaje(texto, "Aviso");
    return false;
  }
  XML_PROYECTO* proyecto = estado.AbreProyecto(std::move(nuevo));
  RecuerdaDisco(ruta, leida);
  PreparaProyectoCargado();
  // A project made before the double heights were recorded gets the rule now, told with
  // the load's other warnings; so does a record edited by hand into no decision, named
  // with what it held.
  std::vector<std::string> avisos_carga;
  const NO_DECIDIDOS ilegibles = RegistrosNoDecididos(*proyecto);
  const std::string donde = Utf8AAnsi(
      " La rejilla muestra la decisión de cada uno en \"Doble altura con\", donde puede cambiarse.");
  if (const size_t sin = RegistraDoblesAlturasYCargas(*proyecto, false) - ilegibles.pares; sin > 0)
    avisos_carga.push_back(
        Utf8AAnsi("El proyecto no guardaba qué espacios de un mismo nombre, uno sobre otro en plantas "
                  "consecutivas, son un solo espacio de doble altura: se decide ahora por la regla de la "
                  "guía (") +
        plataforma::FormateaEntero(static_cast<long long>(sin)) +
        Utf8AAnsi(sin == 1 ? " espacio" : " espacios") + ")." + donde);
  if (!ilegibles.piezas.empty()) {
    std::string lista;
    for (const auto& [espacio, valor] : ilegibles.piezas)
      lista += (lista.empty() ? "" : ", ") + espacio + " (\"" + valor + "\")";
    avisos_carga.push_back(
        Utf8AAnsi("La decisión de doble altura guardada no es 1 (un solo espacio) ni 0 (uno "
                  "por planta) en ") +
        lista + Utf8AAnsi(": se decide ahora por la regla de la guía.") + donde);
  }
  // Rooms named as a void label now reads, kept as rooms by the project (made before).
  if (std::string huecos = LocalesConNombreDeHueco(*proyecto); !huecos.empty())
    avisos_carga.push_back(std::move(huecos));
  // Walls and openings that no export can write as they are (a file edited by hand): named
  // now, as the tree shows them, not first when an export refuses them.
  if (const std::vector<std::string> sueltos = ElementosSueltos(*proyecto); !sueltos.empty()) {
    avisos_carga.push_back(
        Utf8AAnsi("Estos cerramientos y huecos no se pueden exportar como están; "
                  "ninguna exportación los escribirá hasta que se corrijan:"));
    avisos_carga.insert(avisos_carga.end(), sueltos.begin(), sueltos.end());
  }
  // A space's schedule among the program's own (not written to the file) is found by its id.
  EnlazaHorariosPerdidos(lectura, *proyecto, *estado.basedatos.proyecto);
  // Numbers and references the file held that no variable can keep (the default schedules
  // bound by now): said before anything else.
  // One line each, so that a long list (a storey's spaces deleted by hand leaves every one
  // of their walls' references) goes under "Mostrar los detalles" and the message fits.
  if (const std::string numeros = TextoValoresNoLeidos(lectura); !numeros.empty()) {
    std::vector<std::string> lineas{ruta + ":"};
    std::istringstream texto(numeros);
    for (std::string linea; std::getline(texto, linea);) lineas.push_back(linea);
    MensajeLista(lineas, "Aviso");
  }
  // The project keeps the name it was opened under (accented letters included), so it
  // is saved where it was opened.
  TS_EDITOR->VaciaRejilla();
  setWindowTitle(AUnicode("Vorlant. ") + RutaAUnicode(proyecto->name));
  CompruebaLocales(lectura.valores_cambiados(), avisos_carga);
  MuestraBotonesEdificio();
  {
    const VistaSigueAlDia vista(proyecto, listas_3d);
    RecogeElementosBiblioteca();
    CompruebaBaseDatos();
    proyecto->nombres_unicos();
    TS_CERTIFICACION->ActualizaResultados();
    MarcaProyectoGuardado();
  }
  IndiceHijosAlDia(proyecto);
  return true;
}

bool TF_VORLANT::SBGuardarClick() {
  XML_PROYECTO* proyecto = estado.Proyecto();
  if (!proyecto) return false;
  RecogeElementosBiblioteca();
  SaveDialog1.filtro = "Proyecto Vorlant (*.xml)|*.XML";
  // The dialog offers the project's own file, in its folder.
  if (!proyecto->name.empty()) {
    SaveDialog1.carpeta_inicial = DirectorioDe(proyecto->name);
    SaveDialog1.nombre = proyecto->name;
  }
  if (!DialogoGuardar(SaveDialog1)) return false;
  std::string ruta = SaveDialog1.nombre;
  if (ruta.size() < 4 || ruta.compare(ruta.size() - 4, 4, ".xml") != 0) {
    // The dialog asked about the name it was given, not about this one.
    ruta += ".xml";
    if (ExisteFichero(ruta) &&
        Mensaje(Utf8AAnsi("El archivo ") + ruta + Utf8AAnsi(" ya existe. ¿Desea reemplazarlo?"), "Aviso",
                Botones::SiNo) != Respuesta::Si)
      return false;
  }
  if (!PuedeSustituirProyecto(ruta)) return false;
  Progreso progreso("Guardando el proyecto " + ruta + "...");
  // The user's elements the project holds, changed in the editors, are saved in the user
  // catalogue with it: the project opened again finds them there as it holds them.
  // The catalogue first: what its save joins of another window's (a name of this window's
  // element given apart) is then what the project file holds too.
  if (estado.basedatos.Cambiados(*proyecto)) (void)GuardaBaseDatosUsuario();
  if (const plataforma::Resultado escrito = EscribeFicheroProyecto(ruta, true); !escrito) {
    // The project file that was there is as it was.
    Mensaje(escrito.mensaje, "Aviso");
    return false;
  }
  IndiceHijosAlDia(proyecto);
  proyecto->name = ruta;
  setWindowTitle(AUnicode("Vorlant. ") + RutaAUnicode(proyecto->name));
  return true;
}

plataforma::Resultado TF_VORLANT::EscribeFicheroProyecto(const std::string& ruta, bool marca) {
  XML_PROYECTO* proyecto = estado.Proyecto();
  ActualizaDerivados(proyecto);
  const VistaSigueAlDia vista(proyecto, listas_3d);
  const SinHorariosDefecto sin_defecto(proyecto);
  plataforma::PreparaMemoria(OBJ2XML::MemoriaParaEscribir(proyecto));
  GUARDA_DISCO guarda(
      ruta, Utf8AAnsi("otro programa lo ha cambiado mientras se guardaba; se deja como él lo "
                      "dejó. Vuelva a guardar para sustituirlo, o guarde el proyecto con otro nombre"));
  OBJ2XML escritura(ruta, proyecto);
  plataforma::Resultado escrito = escritura.escribir();
  // What was written is what the project is now: its fingerprint comes from that text.
  if (escrito && marca) {
    huella_guardada = escritura.huella();
    // The catalogue's edits the project holds are saved with it.
    estado.basedatos.Recuerda();
  }
  if (escrito) RecuerdaDisco(ruta, guarda.Puesta());
  return escrito;
}

void TF_VORLANT::RecuerdaDisco(const std::string& ruta, const HUELLA_DISCO& huella) {
  ruta_en_disco = ruta;
  huella_en_disco = huella;
}

bool TF_VORLANT::PuedeSustituirProyecto(const std::string& ruta) {
  switch (ComoSustituir(ruta, ruta_en_disco, huella_en_disco)) {
    case SUSTITUCION::LIBRE: return true;
    case SUSTITUCION::SOLO_LECTURA:
      Mensaje(Utf8AAnsi("El archivo ") + ruta +
                  Utf8AAnsi(" es de solo lectura: no se sustituye. Guarde el proyecto con otro nombre."),
              "Aviso");
      return false;
    case SUSTITUCION::CAMBIADO_EN_DISCO: break;
  }
  if (Mensaje(Utf8AAnsi("El archivo ") + ruta +
                  Utf8AAnsi(" ha cambiado en el disco desde que se abrió o se guardó (otro programa lo ha "
                            "modificado). ¿Desea reemplazarlo con el proyecto abierto?"),
              "Aviso", Botones::SiNo) != Respuesta::Si)
    return false;
  return true;
}

void TF_VORLANT::MarcaProyectoGuardado() {
  huella_guardada = Huella(estado.Proyecto(), listas_3d);
  estado.basedatos.Recuerda();
}

bool TF_VORLANT::ProyectoCambiado() {
  return estado.Proyecto() && Huella(estado.Proyecto(), listas_3d) != huella_guardada;
}

bool TF_VORLANT::PreguntaGuardarCambios() {
  if (!ProyectoCambiado()) return true;
  switch (Mensaje(Utf8AAnsi("El proyecto ha cambiado desde que se guardó. ¿Desea guardar los cambios?"),
                  "Aviso", Botones::SiNoCancelar)) {
    case Respuesta::Si: return SBGuardarClick();
    case Respuesta::No: return true;
    default: return false;
  }
}
