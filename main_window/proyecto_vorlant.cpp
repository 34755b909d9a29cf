// The project commands of the main window (new, open, save, creating a project's
// folder and first file), the set-up of a loaded building (template paths, general
// data, hot water, default schedules, completeness warnings) and the catalogue's
// loading, checking, purging, detaching and saving.
#include <QLineEdit>
#include <algorithm>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "Cabecera.h"
#include "OBJ2XML.h"
#include "Unit1.h"
#include "modelos_vistas.h"
#include "salidas_energyplus.h"
#include "Utiles.h"
#include "XML2OBJ.h"
#include "XML_CATALOGO.h"
#include "XML_CERRAMIENTO.h"
#include "XML_DATOSHU.h"
#include "XML_HORARIOS.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "os/files.h"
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

// The program's own default schedules: a day type with every hour at one value, and a
// distribution with that day type on every day.
struct HorarioDefecto {
  const char* dia;
  double valor;
  const char* distribucion;
};
const HorarioDefecto HORARIOS_DEFECTO[] = {{"diaOcu", 0.5, "distriOcupantes"},
                                           {"diaLuz", 0.5, "distriLucesEquipos"},
                                           {"diaTR", 25.0, "distriTermoRef"},
                                           {"diaTC", 20.0, "distriTermoCal"}};

bool EsDiaDefecto(const XML_BASE* e, const HorarioDefecto& h) {
  const auto* dia = dynamic_cast<const XML_DIA_TIPO*>(e);
  if (!dia || dia->name != h.dia) return false;
  for (double v : dia->valores)
    if (v != h.valor) return false;
  return true;
}

// Whether the element is one of the default schedules (or of their day types) as the
// set-up makes them: an edited one is the project's own and is kept.
bool EsHorarioDefecto(const XML_BASE* e) {
  for (const HorarioDefecto& h : HORARIOS_DEFECTO) {
    if (EsDiaDefecto(e, h)) return true;
    const auto* distri = dynamic_cast<const XML_DISTRIBUCION*>(e);
    if (!distri || distri->name != h.distribucion) continue;
    bool todos = true;
    for (const XML_DIA_TIPO* d : distri->dias) todos = todos && EsDiaDefecto(d, h);
    if (todos) return true;
  }
  return false;
}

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

// Takes the default schedules out of the project while it is written, and puts them
// back afterwards. A day type stays when an element that is written refers to it.
class SinHorariosDefecto {
 public:
  SinHorariosDefecto(XML_PROYECTO* proyecto, LISTAS_VISTA3D& listas)
      : proyecto_(proyecto), vista_(proyecto, listas) {
    if (!proyecto_) return;
    std::vector<XML_BASE*> lista;
    proyecto_->objetos_de_tipo("DISTRIBUCION", lista);
    for (XML_BASE* e : lista)
      if (EsHorarioDefecto(e) && proyecto_->quitar_objeto(e)) apartados_.push_back(e);
    // The day types, counted once the default schedules that used them are out.
    proyecto_->objetos_de_tipo("DIA_TIPO", lista);
    lista.erase(std::remove_if(lista.begin(), lista.end(), [](XML_BASE* e) { return !EsHorarioDefecto(e); }),
                lista.end());
    XML_GESTOR::CUENTA_REFERENCIAS referencias = proyecto_->contar_referencias(lista);
    for (XML_BASE* e : lista)
      if (referencias[e] == 0 && proyecto_->quitar_objeto(e)) apartados_.push_back(e);
  }
  ~SinHorariosDefecto() {
    for (XML_BASE* e : apartados_) proyecto_->agregar_objeto(e, false);
  }
  SinHorariosDefecto(const SinHorariosDefecto&) = delete;
  SinHorariosDefecto& operator=(const SinHorariosDefecto&) = delete;

 private:
  XML_PROYECTO* proyecto_;
  const VistaSigueAlDia vista_;
  std::vector<XML_BASE*> apartados_;
};

// The children index built again now (the work above dropped it), not by the next click.
void IndiceHijosAlDia(const XML_PROYECTO* proyecto) {
  std::vector<XML_BASE*> ninguno;
  if (proyecto) proyecto->hijos_de(proyecto, "", "", ninguno);
}

// Derived values (areas and the like) brought up to date, as showing an element in the
// grid does, so that only the user's changes tell a project apart from its file.
void ActualizaDerivados(XML_PROYECTO* proyecto) {
  for (XML_BASE* e : proyecto->objetos) e->actualizar();
}

// The fingerprint of the project's text as its file would hold it.
size_t Huella(XML_PROYECTO* proyecto, LISTAS_VISTA3D& listas) {
  if (!proyecto) return 0;
  ActualizaDerivados(proyecto);
  const SinHorariosDefecto sin_defecto(proyecto, listas);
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
  if (!proyecto) return;
  // The program's own default schedules are no news (an older file may hold them).
  const std::vector<XML_BASE*> nuevos = basedatos->NoConocidos(
      *proyecto, std::vector<std::string>(std::begin(ORDEN_COMPRUEBA), std::end(ORDEN_COMPRUEBA)),
      EsHorarioDefecto);
  if (nuevos.empty()) return;
  std::string texto = Utf8AAnsi("El proyecto tiene nuevos elementos que no están en la base de datos. \n");
  for (size_t k = 0; k < nuevos.size(); ++k)
    texto += "Elem_" + FormateaEntero(static_cast<int>(k) + 1) + ": " + nuevos[k]->name + "\n";
  Mensaje(texto, "Aviso");
  for (XML_BASE* e : nuevos) basedatos->Incorpora(e);
}

void TF_VORLANT::RecogeElementosBiblioteca() {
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
  if (proyecto) basedatos->SueltaDe(*proyecto);
}

std::string TF_VORLANT::NombreCopiaBaseDatos() const { return basedatosHU::NombreCopia(dir_programa); }

namespace {

// The saving of the user catalogue, shown once it lasts a second; a wait for another
// Vorlant that is saving it in the same program folder says so.
struct GuardadoCatalogo {
  Progreso progreso{Utf8AAnsi("Guardando la base de datos de usuario...")};
  std::function<void()> esperando = [this] {
    progreso.Paso(0, Utf8AAnsi("Otro Vorlant está guardando la base de datos de usuario en esta carpeta del "
                               "programa. Esperando a que termine..."));
  };
};

}  // namespace

bool TF_VORLANT::GuardaBaseDatos(bool usuario) {
  GuardadoCatalogo guardado;
  const plataforma::Resultado r = basedatos->Guarda(dir_programa, usuario, guardado.esperando);
  if (!r.mensaje.empty()) Mensaje(r.mensaje, "Aviso");
  return r.correcto;
}

bool TF_VORLANT::GuardaBaseDatosUsuario() { return !basedatos->usuario_leida || GuardaBaseDatos(true); }

void TF_VORLANT::SB_BDClick() { (void)GuardaBaseDatos(!CB_MODIFICABD->Checked()); }

bool TF_VORLANT::AnadeBaseDatosUsuario(XML_BASE* elemento) {
  GuardadoCatalogo guardado;
  const plataforma::Resultado r = basedatos->AnadeUsuario(elemento, dir_programa, guardado.esperando);
  if (!r.mensaje.empty()) Mensaje(r.mensaje, "Aviso");
  return r.correcto;
}

bool TF_VORLANT::AnadeBaseDatosFichero(const std::vector<XML_BASE*>& elementos, const std::string& ruta) {
  return basedatosHU::AnadeFichero(elementos, ruta);
}

void TF_VORLANT::OlvidaElemento(const XML_BASE* e) {
  // The grids that show it: its cells stand for nothing.
  for (RejillaCadenas* r : {TS_EDITOR->SG_EDITOR, TS_EPLUS->SG_EPSIST, panel_elemento->SG_MAT_COMPO_CERR,
                            panel_elemento->SG_COMPO_HUECO})
    OlvidaEnRejilla(r, e);
  seleccion.erase(std::remove(seleccion.begin(), seleccion.end(), e), seleccion.end());
  elementos_renombrados.erase(std::remove(elementos_renombrados.begin(), elementos_renombrados.end(), e),
                              elementos_renombrados.end());
}

// ---- Loaded-building set-up ----------------------------------------------------------------

void TF_VORLANT::PreparaProyectoCargado() {
  if (!proyecto) return;
  P_INICIO->hide();
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_EDITOR), true);
  PC_GENERAL->setCurrentWidget(TS_EDITOR);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_VORLANT), false);
  setWindowTitle(AUnicode(proyecto->name));
  const bool con_poligonos = proyecto->objeto_de_tipo("POLYGON", 0) != nullptr;
  // The view shows itself when it has polygons to show (not before: a window shown,
  // hidden and shown again at once can be left unmapped by the window manager).
  CB_VISTA3D->SetChecked(con_poligonos);
  if (!con_poligonos && Form3D) Form3D->hide();
  CreaDatosDefecto(proyecto);
  CreaHorariosDefecto();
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
  SBGuardar->setEnabled(proyecto != nullptr);
  SB_HU->setVisible(proyecto && proyecto->TO_HULC);
  SB_EP->setVisible(proyecto != nullptr);
  if (proyecto && configuracion.MODO_EDITOR) SB_EPRES->show();
}

void TF_VORLANT::CreaDatosDefecto(XML_PROYECTO* proy) {
  if (!proy) return;
  proy->plantilla_ctehexml = RutaEnPrograma(dir_programa, "database/plantilla.ctehexml");
  proy->plantilla_acs_calentador = RutaEnPrograma(dir_programa, "database/plantilla_sist_acs_calentador.xml");
  proy->plantilla_acs_acumulador = RutaEnPrograma(dir_programa, "database/plantilla_sist_acs_acumulador.xml");
  if (!proy->objeto_de_tipo("DATOS_HU", 0)) {
    auto datos = std::make_unique<XML_DATOSHU>();
    datos->name = proy->name;
    datos->nomPro = proy->name;
    datos->actualizar_hash();
    proy->agregar_nuevo(std::move(datos), true);
  }
  if (!proy->objeto_de_tipo("SISTEMA_ACS", 0)) {
    auto acs = std::make_unique<XML_SIST_ACS>();
    acs->name = "SistemaACS";
    acs->actualizar_hash();
    proy->agregar_nuevo(std::move(acs), true);
  }
}

void TF_VORLANT::CreaHorariosDefecto() {
  const auto& tabla = HORARIOS_DEFECTO;
  XML_DISTRIBUCION* distribuciones[4] = {};
  for (int i = 0; i < 4; ++i) {
    auto* dia = new XML_DIA_TIPO();
    dia->name = tabla[i].dia;
    dia->basedatos = "Si";
    dia->valores.fill(tabla[i].valor);
    dia->actualizar_hash();
    auto* distri = new XML_DISTRIBUCION();
    distri->name = tabla[i].distribucion;
    distri->basedatos = "Si";
    distri->dias.fill(dia);
    distri->actualizar_hash();
    XML_BASE* en_bd = basedatos->proyecto->buscar_por_hash(distri->hash);
    if (!en_bd) {
      // A day type of that id already in the catalogue serves instead of the new one.
      basedatos->Incorpora(distri);
      estado.EliminaElemento(nullptr, dia);  // (unless the catalogue took it)
      distribuciones[i] = distri;
      continue;
    }
    // The catalogue holds this schedule already (an earlier building): its own objects
    // serve the spaces, with the same contents, and the new ones are not kept.
    distribuciones[i] = dynamic_cast<XML_DISTRIBUCION*>(en_bd);
    estado.EliminaElemento(nullptr, dia);
    estado.EliminaElemento(nullptr, distri);
  }
  if (!proyecto) return;
  std::vector<XML_BASE*> locales;
  proyecto->objetos_de_tipo("LOCAL", locales);
  bool usadas[4] = {};
  for (XML_BASE* e : locales) {
    auto* local = dynamic_cast<XML_LOCAL*>(e);
    if (!local) continue;
    struct Hueco {
      XML_DISTRIBUCION*& ranura;
      int distribucion;
    };
    const Hueco ranuras[] = {{local->distri_ocu, 0},      {local->distri_ilu, 1},
                             {local->distri_ven, 0},      {local->distri_equ, 1},
                             {local->distri_termocal, 3}, {local->distri_termoref, 2}};
    for (const Hueco& r : ranuras) {
      if (r.ranura || !distribuciones[r.distribucion]) continue;
      r.ranura = distribuciones[r.distribucion];
      usadas[r.distribucion] = true;
    }
  }
  // The schedules the spaces use go with the project, so that a schedule edited in
  // the project is saved with it (the catalogue keeps owning them); unedited, they are
  // left out of the file (EscribeFicheroProyecto).
  for (int i = 0; i < 4; ++i)
    if (usadas[i]) proyecto->agregar_objeto_y_referencias(distribuciones[i], false);
}

void TF_VORLANT::CompruebaLocales() {
  if (!proyecto) return;
  // One pass over the walls: which kinds each space has (bit 0 floor, 1 wall, 2 roof).
  static const char* const clases[] = {"Suelo_", "Muro_", "Techo_"};
  static const char* const faltas[] = {" no tiene un suelo definido.", " no tiene una pared definida.",
                                       " no tiene un techo definido."};
  std::unordered_map<const XML_BASE*, unsigned> tiene;
  std::vector<XML_BASE*> locales, cerramientos;
  proyecto->objetos_de_tipo("CERRAMIENTO", cerramientos);
  for (XML_BASE* e : cerramientos) {
    auto* cerr = dynamic_cast<XML_CERRAMIENTO*>(e);
    if (!cerr || !cerr->local) continue;
    for (unsigned k = 0; k < 3; ++k)
      if (cerr->subtipo.find(clases[k]) != std::string::npos) tiene[cerr->local] |= 1u << k;
  }
  // Every warning of the load in one list, shown once.
  std::vector<std::string> avisos;
  proyecto->objetos_de_tipo("LOCAL", locales);
  for (XML_BASE* local : locales) {
    const auto it = tiene.find(local);
    const unsigned bits = it == tiene.end() ? 0u : it->second;
    for (unsigned k = 0; k < 3; ++k)
      if (!(bits & (1u << k)))
        avisos.push_back("El local " + local->name + faltas[k] +
                         Utf8AAnsi(" Esto dará problemas en la Herramienta Unificada."));
  }
  if (!avisos.empty()) MensajeLista(avisos, "AVISO");
}

// ---- Project creation, opening and saving -------------------------------------------------

std::string TF_VORLANT::LimpiaNombreProyecto(const std::string& texto) {
  std::string r = texto;
  bool cambiado = false;
  for (char& c : r) {
    char nuevo = 0;
    switch (static_cast<unsigned char>(c)) {
      case 0xE1:
      case 0xE0:
      case 0xC1:
      case 0xC0: nuevo = 'a'; break;
      case 0xE9:
      case 0xE8:
      case 0xC9:
      case 0xC8: nuevo = 'e'; break;
      case 0xED:
      case 0xEC:
      case 0xCD:
      case 0xCC: nuevo = 'i'; break;
      case 0xF3:
      case 0xF2:
      case 0xD3:
      case 0xD2: nuevo = 'o'; break;
      case 0xFA:
      case 0xF9:
      case 0xDA:
      case 0xD9: nuevo = 'u'; break;
      case 0xF1: nuevo = 'n'; break;
      case 0xD1: nuevo = 'N'; break;
      default: break;
    }
    if (nuevo) {
      c = nuevo;
      cambiado = true;
    }
  }
  if (cambiado)
    Mensaje(
        Utf8AAnsi(
            "El nombre del archivo no puede contener acentos ni \"ñ\". Estos carácteres serán eliminados."),
        "AVISO");
  return r;
}

void TF_VORLANT::CierraProyecto() {
  rejillas->OlvidaElementosMostrados();
  listas_3d.vaciar();
  VaciaYCierraVista3D();
  // The other windows let go of the project as the state tells them.
  estado.CierraProyecto();
  rejillas->proyecto_edicion = nullptr;
  seleccion.clear();
  // The panel beside the grid shows nothing of it either (a schedule's chart would stay
  // on show when the Editor page comes back with the next building).
  panel_elemento->MuestraElemento();
}

void TF_VORLANT::SBNuevoClick() {
  // The project on show goes: its unsaved changes are offered for saving first, and
  // nothing of it (title, tree, "Guardar") stays to be taken for the new one.
  if (!PreguntaGuardarCambios()) return;
  if (proyecto) CierraProyecto();
  TS_EDITOR->T_EDITOR->clear();
  setWindowTitle("Vorlant");
  for (int i = 0; i < PC_GENERAL->count(); ++i) PC_GENERAL->setTabVisible(i, false);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_VORLANT), true);
  PC_GENERAL->setCurrentWidget(TS_VORLANT);
  TS_VORLANT->E_PROY_NAME->setText(AUnicode(NombreProyectoNuevo()));
  CB_VISTA3D->SetChecked(false);
  if (Form3D) Form3D->hide();
  // A new building starts from its own plans: those of the last run would be taken for
  // storeys of it.
  TS_VORLANT->plantas.clear();
  TS_VORLANT->LlenaTablaPlantas();
  TS_EDITOR->SG_EDITOR->ClearCells();
  TS_EDITOR->SG_EDITOR->SetColCount(0);
  TS_EDITOR->SG_EDITOR->SetRowCount(0);
  SB_HU->hide();
  SB_EP->hide();
  SB_EPRES->hide();
  SBGuardar->setEnabled(false);
  TS_VORLANT->M_INFOTRAZOR->hide();
}

bool TF_VORLANT::CreaProyecto() {
  if (TS_VORLANT->E_PROY_NAME->text().isEmpty()) {
    Mensaje("Debe indicar un nombre para poder guardar el proyecto.");
    return false;
  }
  const std::string nombre = LimpiaNombreProyecto(AAnsi(TS_VORLANT->E_PROY_NAME->text()));
  TS_VORLANT->E_PROY_NAME->setText(AUnicode(nombre));
  // The name is kept as typed ("Casa.v2" is the project Casa.v2); only the file's own
  // extension, when typed, is not part of it.
  std::string base = nombre;
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".xml") == 0) base.resize(base.size() - 4);
  const std::string carpeta = RutaEnPrograma(dir_programa, "proyectos/" + base);
  const std::string fichero = carpeta + "/" + base + ".xml";
  // One folder right under the program's projects folder, which must be there already:
  // a name that cannot be a file's, or would reach elsewhere, is refused.
  const bool nombre_valido = !base.empty() && base != "." && base != ".." &&
                             base.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
  if (nombre_valido && ExisteFichero(carpeta)) {
    Mensaje("Ya existe un proyecto con este nombre, elija otro nombre.");
    return false;
  }
  if (!nombre_valido) {
    Mensaje("El nombre \"" + base + "\" no puede ser el nombre de un archivo, elija otro nombre.");
    return false;
  }
  if (!ExisteFichero(RutaEnPrograma(dir_programa, "proyectos")) || !plataforma::CreaCarpeta(carpeta)) {
    Mensaje("No se ha podido crear el directorio.");
    return false;
  }
  for (int i = 0; i < PC_GENERAL->count(); ++i) PC_GENERAL->setTabVisible(i, false);
  PC_GENERAL->setTabVisible(PC_GENERAL->indexOf(TS_VORLANT), true);
  PC_GENERAL->setCurrentWidget(TS_VORLANT);
  if (proyecto) CierraProyecto();
  proyecto = new XML_PROYECTO(fichero);
  CreaDatosDefecto(proyecto);
  std::string error;
  if (!EscribeFicheroProyecto(fichero, error, true)) {
    // No project without its file: the folder made for it goes too.
    Mensaje(error, "Aviso");
    CierraProyecto();
    std::error_code ec;
    std::filesystem::remove(plataforma::RutaLocal(carpeta), ec);
    TS_EDITOR->T_EDITOR->clear();
    setWindowTitle("Vorlant");
    return false;
  }
  TS_EDITOR->ConstruyeArbol();
  setWindowTitle(AUnicode("Vorlant. " + proyecto->name));
  SBGuardar->setEnabled(true);
  return true;
}

void TF_VORLANT::SBAbrirClick() {
  // Another project replaces this one: its unsaved changes are offered for saving.
  if (!PreguntaGuardarCambios()) return;
  OpenDialog1.carpeta_inicial = RutaEnPrograma(dir_programa, "proyectos");
  OpenDialog1.filtro = "Proyecto Vorlant (*.xml)|*.XML";
  OpenDialog1.nombre = proyecto ? proyecto->name : std::string();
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
  if (proyecto) CierraProyecto();
  proyecto = nuevo.release();
  PreparaProyectoCargado();
  // Numbers and references the file held that no variable can keep (the default schedules
  // bound by now): said before anything else.
  if (const std::string numeros = TextoValoresNoLeidos(lectura); !numeros.empty())
    Mensaje(ruta + ":\n" + numeros, "Aviso");
  // The project keeps the name it was opened under (accented letters included), so it
  // is saved where it was opened.
  TS_EDITOR->SG_EDITOR->ClearCells();
  TS_EDITOR->SG_EDITOR->SetColCount(0);
  TS_EDITOR->SG_EDITOR->SetRowCount(0);
  setWindowTitle(AUnicode("Vorlant. " + proyecto->name));
  CompruebaLocales();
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
  Progreso progreso("Guardando el proyecto " + ruta + "...");
  std::string error;
  if (!EscribeFicheroProyecto(ruta, error, true)) {
    // The project file that was there is as it was.
    Mensaje(error, "Aviso");
    return false;
  }
  IndiceHijosAlDia(proyecto);
  proyecto->name = ruta;
  setWindowTitle(AUnicode("Vorlant. " + proyecto->name));
  return true;
}

bool TF_VORLANT::EscribeFicheroProyecto(const std::string& ruta, std::string& error, bool marca) {
  ActualizaDerivados(proyecto);
  const SinHorariosDefecto sin_defecto(proyecto, listas_3d);
  OBJ2XML escritura(ruta, proyecto);
  const plataforma::Resultado escrito = escritura.escribir();
  error = escrito.mensaje;
  // What was written is what the project is now: its fingerprint comes from that text.
  if (escrito.correcto && marca) huella_guardada = escritura.huella();
  return escrito.correcto;
}

void TF_VORLANT::MarcaProyectoGuardado() { huella_guardada = Huella(proyecto, listas_3d); }

bool TF_VORLANT::ProyectoCambiado() { return proyecto && Huella(proyecto, listas_3d) != huella_guardada; }

bool TF_VORLANT::PreguntaGuardarCambios() {
  if (!ProyectoCambiado()) return true;
  switch (Mensaje(Utf8AAnsi("El proyecto ha cambiado desde que se guardó. ¿Desea guardar los cambios?"),
                  "Aviso", Botones::SiNoCancelar)) {
    case Respuesta::Si: return SBGuardarClick();
    case Respuesta::No: return true;
    default: return false;
  }
}
