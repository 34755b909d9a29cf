#include "ejecucion.h"

#include "avisos_plantas.h"
#include "cerramientos.h"
#include "colectores.h"
#include "dobles_alturas_cte.h"
#include "escritores.h"
#include "espacios.h"
#include "forjados.h"
#include "geometria.h"
#include "importa_planta.h"
#include "informe.h"
#include "nombres_zona.h"
#include "opciones_proceso.h"
#include "polilinea_dxf.h"
#include "registro.h"
#include "revisa_capas.h"
#include "revisa_plano.h"
#include "salidas.h"
#include "sismo.h"
#include "vertices_comunes.h"

#include "os/files.h"
#include "os/huella_fichero.h"
#include "os/nombres_bloques.h"
#include "os/nombres_propios.h"
#include "os/limites.h"
#include "os/nombres_idf.h"
#include "os/texto.h"

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/entities/dxfMtext.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace {

const char* const SEPARADOR = "||===========================================================||";
const char* const PLANTILLA = PLANTILLA_DXF;
// A storey stands at its plan's level within this (m), as the storeys are found.
constexpr double TOLERANCIA_COTA_PLANO = 0.1;
// Area (m²) under an exterior roof from which a storey is taken as covered in part only.
constexpr double AREA_DESCUBIERTA_ENTREPLANTA = 1.0;
// A storey lower than this (m, floor to floor) is one no one can stand in: a crawl space
// or a void under a slab, never a room, unless its rooms are one with those above.
constexpr double ALTURA_MINIMA_ESTANCIA = 1.5;

// A DXF read or write that failed because the library found no memory (it says so by its
// count of failed allocations) stops the run as running out of memory anywhere else does:
// it is no bad file, nor a disk that takes no more.
void SinMemoriaSiFalto(unsigned long faltas_antes) {
  if (dxfFaltasDeMemoria() != faltas_antes) throw std::bad_alloc();
}

// Reads a DXF file into a new model; null when it cannot be read, with the reader's
// outcome (the line it stopped at) in `resultado` when given.
std::unique_ptr<dxfModel> LeeModelo(const std::string& ruta, plataforma::Resultado* resultado = nullptr) {
  const unsigned long faltas = dxfFaltasDeMemoria();
  auto modelo = std::make_unique<dxfModel>();
  dxfInput entrada;
  entrada.openFile(ruta.c_str());
  plataforma::Resultado leido = modelo->read(entrada);
  if (!leido) SinMemoriaSiFalto(faltas);
  if (resultado) *resultado = leido;
  return leido ? std::move(modelo) : nullptr;
}

// A path (the control file's, a project's) as the run reads it: from the folder the run works
// in when relative.
std::string RutaCompleta(const std::string& ruta) {
  std::error_code ec;
  const std::filesystem::path local = plataforma::RutaLocal(ruta);
  if (local.is_absolute()) return ruta;
  const std::filesystem::path actual = std::filesystem::current_path(ec);
  return ec ? ruta : (actual / ruta).string();
}

// What the run says of a project among its outputs that it does not replace (not as the
// last run left it: saved since, in Vorlant or by hand, or never written by a run): the
// project and the control file, by their full paths, and the key that names the project.
// `durante`: found as the output was to be put in place, the run having begun with it as
// it was left.
std::string TextoProyectoNoSustituido(const std::string& proyecto, const char* clave,
                                      const std::string& archivoControl, bool durante) {
  const std::string guardado =
      durante
          ? " (SE HA GUARDADO MIENTRAS TRAZOR TRABAJABA, EN VORLANT O A MANO): NO SE SUSTITUYE Y NO SE "
            "ESCRIBE NADA MAS"
          : " (SE HA GUARDADO DESPUES, EN VORLANT O A MANO, O NO LO ESCRIBIO TRAZOR): NO SE SUSTITUYE Y NO "
            "SE ESCRIBE NADA";
  return "ERROR: EL PROYECTO " + plataforma::Entrecomilla(RutaCompleta(proyecto)) +
         plataforma::PROYECTO_NO_REGISTRADO + guardado + ". EL ARCHIVO DE CONTROL " +
         plataforma::Entrecomilla(RutaCompleta(archivoControl)) + " LO PIDE EN " + clave +
         ": DELE OTRA RUTA, O QUITE EL PROYECTO DE SU CARPETA SI QUIERE UNO NUEVO EN SU LUGAR";
}

// Whether the output `ruta` would replace a project that is not as the last run left it:
// the project output (`proyecto`) whenever it is there, any other output only when its
// file holds a project.
bool SustituiriaProyecto(const std::string& ruta, bool proyecto) {
  return (proyecto || ContieneProyecto(ruta)) && !plataforma::ProyectoComoRegistrado(ruta);
}

// Watches the run's outputs as each is put in place: the last check, just before the
// rename, refuses one that would replace a project saved since the run began (the run
// then writes nothing more), and what each output put in place is kept for its record.
class GUARDA_PROYECTOS final : public plataforma::ESCRITURAS_VIGILADAS {
 public:
  GUARDA_PROYECTOS(EJECUCION& ej, const SALIDAS& salidas, const std::string& archivoControl)
      : ej_(ej), salidas_(salidas), archivoControl_(archivoControl) {}

  plataforma::Resultado AntesDeSustituir(const std::string& destino) override {
    for (const SALIDA_CON_CLAVE& s : SalidasConClave(salidas_)) {
      if (s.ruta->empty() || !MismoArchivo(*s.ruta, destino)) continue;
      if (ej_.alEscribir) ej_.alEscribir(EJECUCION::MOMENTO_ESCRITURA::ANTES_DE_SUSTITUIR, *s.ruta);
      if (!SustituiriaProyecto(*s.ruta, s.ruta == &salidas_.xmlVorlant)) return plataforma::Resultado::Bien();
      rechazo = TextoProyectoNoSustituido(*s.ruta, s.clave, archivoControl_, true);
      return plataforma::Resultado::Fallo("el proyecto ha cambiado en el disco durante la ejecucion");
    }
    return plataforma::Resultado::Bien();
  }

  std::string rechazo;  // why the last output was refused, "" when none was

 private:
  EJECUCION& ej_;
  const SALIDAS& salidas_;
  const std::string& archivoControl_;
};

// The state of one run, said through the run object `ej`. Everything lives until the run
// ends; the building's records (declared after the models) are freed then, before the DXF
// model whose entities they point at, and the report forgets where the merged model's
// copies come from before that model goes.
struct ESTADO {
  explicit ESTADO(EJECUCION& ejecucion) : ej(ejecucion) {}
  ~ESTADO() { ej.informe.OlvidaOrigenes(); }
  ESTADO(const ESTADO&) = delete;
  ESTADO& operator=(const ESTADO&) = delete;

  EJECUCION& ej;

  std::string archivoControl;
  OPCIONES_PROCESO op;
  SALIDAS salidas;
  std::unique_ptr<dxfModel> plantilla;  // read at start-up; the first accepted plan makes
  std::unique_ptr<dxfModel> modelo;     // it the combined model
  REGISTROS_EDIFICIO registros;         // owns every space and storey the stages made
  std::vector<ESPACIO*> espacios;       // the space list (a space joined into a namesake leaves it)
  std::vector<PLANTA*> plantas;         // the storey list

  // The spaces with a window cut at its wall's top.
  std::set<const ESPACIO*> ventanasRecortadas;
  ELEMENTOS_SISMO sismo;
  EDIFICIO edificio;
  bool todoEscrito = true;          // every output asked for was written
  std::vector<std::string> faltan;  // plans that could not be found or opened
  // Per plan of the list: whether it was read, and why it draws no outline ("" when it
  // draws one).
  std::vector<bool> leidos;
  std::vector<std::string> sinContornos;
  // Per storey: the windows cut at its top or left out above it.
  std::vector<int> ventanasCortadas;
  // The double-height rooms the LIDER and CE3 texts write as one SPACE.
  DOBLES_ALTURAS_CTE dobles;
  // Watches the outputs from the check of the projects among them on; once it refused
  // one (a project saved during the run), nothing more is written.
  std::optional<GUARDA_PROYECTOS> guarda;
  bool proyectoCambiado = false;
  // The room tags' codes and the texts on other layers, kept by the import for naming.
  TEXTOS_DE_PLANOS textos;
  // The rooms kept a room per storey that might be one, told once their pieces bear the
  // names the project gives them: each one's pieces and what is said of it.
  struct REPETIDO_POR_DECIR {
    std::vector<const ESPACIO*> piezas;
    std::string plantas;  // "(PLANTAS 1 A 2, 48.00 m2)"
  };
  std::vector<REPETIDO_POR_DECIR> repetidos;
  double sueloRepetidos = 0;
};

// Why a plan that is no file cannot be used: missing, or the system's reason.
std::string MotivoPlanoAusente(const std::string& ruta) {
  struct stat st;
  errno = 0;
  if (::stat(plataforma::RutaLocal(ruta).c_str(), &st) == 0 || errno == ENOENT) return "no existe!";
  switch (errno) {
    case ENAMETOOLONG: return "no se puede usar: el nombre es mas largo de lo que admite el sistema!";
    case EACCES: return "no se puede leer: no hay permiso para llegar a el!";
    case ENOTDIR: return "no existe: una parte de la ruta no es una carpeta!";
    case ELOOP: return "no se puede usar: la ruta tiene demasiados enlaces!";
    default: return "no se puede usar: " + std::string(std::strerror(errno)) + "!";
  }
}

// Every run ends here, the stopped ones too.
int Termina(ESTADO& r, int codigo) {
  r.ej.consola.Escribe("\n");
  if (!r.ej.registro.Cierra() && codigo == SALIDA_CORRECTA) codigo = SALIDA_DETENIDA;
  return codigo;
}

// The template must be readable and hold what the run relies on: a LAYER table for the
// layers and, first in OBJECTS, the root dictionary with "ACAD_GROUP".
bool LeePlantilla(ESTADO& r) {
  // A FIFO or a device in its place would be read for ever.
  if (plataforma::ClaseDeRuta(PLANTILLA) == plataforma::CLASE_RUTA::FICHERO)
    r.plantilla = LeeModelo(PLANTILLA);
  dxfModel* p = r.plantilla.get();
  const char* grupos = nullptr;
  if (p && p->tableByName("LAYER") && p->rootDictionary() &&
      p->findInDictionary(p->rootDictionary(), "ACAD_GROUP", grupos))
    return true;
  r.ej.consola.Vacia();
  std::cerr << "Trazor: la plantilla \"" << PLANTILLA
            << "\" de la carpeta del programa no se puede leer o le falta la tabla de "
               "capas o el diccionario de grupos."
            << std::endl;
  return false;
}

// The control file, then the log when it asks for one. False: the run stops. Which file
// is read is said first, and what it reads otherwise than written, line by line.
bool LeeControl(ESTADO& r) {
  r.ej.MensajePantalla("ARCHIVO DE CONTROL: " + RutaCompleta(r.archivoControl));
  if (!plataforma::ExisteRuta(r.archivoControl))
    r.ej.MensajePantalla("EL ARCHIVO DE CONTROL " + plataforma::Entrecomilla(r.archivoControl) +
                         " NO EXISTE");
  // A folder, a FIFO or a device in its place would be read as nothing, or for ever.
  const plataforma::CLASE_RUTA clase = plataforma::ClaseDeRuta(r.archivoControl);
  if (clase == plataforma::CLASE_RUTA::CARPETA || clase == plataforma::CLASE_RUTA::OTRA) {
    r.ej.Mensaje("EL ARCHIVO DE CONTROL " + plataforma::Entrecomilla(r.archivoControl) +
                 " NO ES UN ARCHIVO NORMAL");
    return false;
  }
  // A file that cannot be read is read as no lines: the run then finds no plan to process.
  std::string texto;
  if (!plataforma::LeeFichero(r.archivoControl, texto)) texto.clear();
  std::vector<std::string> avisos;
  const plataforma::Resultado leido = LeeArchivoControl(texto, r.op, &avisos);
  for (const std::string& aviso : avisos) r.ej.MensajePantalla(aviso);
  if (!leido) {
    r.ej.MensajePantalla(leido.mensaje);
    return false;
  }
  if (r.op.escribeRegistro) {
    // The log is written through a link as every output is, so it may not replace a plan
    // or a file of the program either: the run stops before anything is written.
    for (const bool planos : {true, false})
      if (const std::string propio = ArchivoProtegido(r.op, r.archivoControl, ARCHIVO_REGISTRO, planos);
          !propio.empty()) {
        r.ej.MensajePantalla(propio);
        return false;
      }
    r.ej.registro.Abre();
  }
  return true;
}

enum class PLANO { ACEPTADO, AUSENTE, PARADA };

// Reads plan i and merges it into the combined model, made from the template with the
// first accepted plan.
PLANO ImportaPlano(ESTADO& r, int i) {
  const std::string& ruta = r.op.archivos[i];
  r.ej.Mensaje(SEPARADOR);
  r.ej.Mensaje("INICIO PROCESO ARCHIVO (" + std::to_string(i + 1) + " de " +
               std::to_string(r.op.archivos.size()) + "): " + ruta);
  r.ej.consola.Vacia();
  switch (plataforma::ClaseDeRuta(ruta)) {
    case plataforma::CLASE_RUTA::NINGUNA:
      r.ej.Mensaje("El archivo " + plataforma::Entrecomilla(ruta) + " " + MotivoPlanoAusente(ruta));
      // A relative path is read from the program's folder, not the control file's: say
      // where it was looked for.
      if (const std::string completa = RutaCompleta(ruta); completa != ruta)
        r.ej.Mensaje(
            "SE HA BUSCADO EN " + plataforma::Entrecomilla(completa) +
            " (UNA RUTA RELATIVA SE LEE DESDE LA CARPETA DE TRAZOR, RECURSOS EN LA CARPETA DEL PROGRAMA)");
      r.faltan.push_back(ruta);
      return PLANO::AUSENTE;
    case plataforma::CLASE_RUTA::CARPETA:
      r.ej.Mensaje("Error en la lectura del archivo:" + ruta + ". Es una carpeta, no un plano!");
      return PLANO::PARADA;
    case plataforma::CLASE_RUTA::OTRA:  // a FIFO or a device: reading it would never end
      r.ej.Mensaje("Error en la lectura del archivo:" + ruta + ". No es un archivo normal!");
      return PLANO::PARADA;
    case plataforma::CLASE_RUTA::FICHERO: break;
  }
  plataforma::Resultado leido;
  std::unique_ptr<dxfModel> plano = LeeModelo(ruta, &leido);
  if (!plano) {
    r.ej.Mensaje("Error en la lectura del archivo:" + ruta + ". Error linea: " + std::to_string(leido.linea));
    return PLANO::PARADA;
  }
  if (ContieneEdificio(plano.get())) {
    r.ej.Mensaje("El archivo " + plataforma::Entrecomilla(ruta) + " ya contiene un edificio!");
    return PLANO::PARADA;
  }
  r.ej.informe.PlanoEnCurso(ruta);
  RevisaPlano(r.ej, plano.get(), ruta);
  RevisaCapas(r.ej, plano.get());
  if (!r.modelo) {
    r.modelo = std::move(r.plantilla);
    for (const CAPA_COLOR& c : CAPAS_INICIALES) AseguraCapa(r.modelo.get(), c.nombre, c.color);
  }
  ImportaPlanta(r.ej, r.modelo.get(), plano.get(), r.op.cotas[i], ruta, &r.textos);
  r.leidos[static_cast<size_t>(i)] = true;
  std::vector<dxfLWPolyline*> contornos;
  RecogePolilineas(plano.get(), CAPAS_ENTRADA::LIDER, contornos);
  if (std::none_of(contornos.begin(), contornos.end(),
                   [](dxfLWPolyline* c) { return !std::strstr(c->getLayerName(), CAPAS_ENTRADA::V_LIDER); }))
    r.sinContornos[static_cast<size_t>(i)] = MotivoPlanoSinEspacios(plano.get());
  return PLANO::ACEPTADO;
}

// The plans, one after another, into the combined model. False: the run stops (no plans,
// a name that cannot be derived, a plan unreadable or already a building, none accepted).
bool FusionaPlanos(ESTADO& r) {
  const std::vector<std::string>& planos = r.op.archivos;
  if (planos.empty()) {
    r.ej.Mensaje("NO HAY ARCHIVOS PARA PROCESAR");
    return false;
  }
  r.ej.Mensaje("ARCHIVOS PARA PROCESAR (" + std::to_string(planos.size()) + ")");
  for (const std::string& ruta : planos) r.ej.MensajePantalla(ruta);
  r.ej.MensajePantalla("");
  if (const plataforma::Resultado derivadas = DerivaSalidas(r.op, r.archivoControl, r.salidas); !derivadas) {
    r.ej.Mensaje(derivadas.mensaje);
    return false;
  }
  // A project saved since a run wrote it (in Vorlant, or by hand) holds the user's work:
  // the run replaces none, whichever output names it, and writes nothing. The check is
  // made again as each output is put in place.
  for (const SALIDA_CON_CLAVE& s : SalidasConClave(r.salidas))
    if (!s.ruta->empty() && SustituiriaProyecto(*s.ruta, s.ruta == &r.salidas.xmlVorlant)) {
      r.ej.Mensaje(TextoProyectoNoSustituido(*s.ruta, s.clave, r.archivoControl, false));
      return false;
    }
  r.guarda.emplace(r.ej, r.salidas, r.archivoControl);
  r.leidos.assign(planos.size(), false);
  r.sinContornos.assign(planos.size(), std::string());
  for (size_t i = 0; i < planos.size(); ++i)
    if (ImportaPlano(r, static_cast<int>(i)) == PLANO::PARADA) return false;
  r.ej.Mensaje(SEPARADOR);
  r.ej.Mensaje("");
  if (r.modelo) return true;
  r.ej.Mensaje("ERROR: NO SE HA PODIDO LEER NINGUN PLANO: NO SE ESCRIBE EL EDIFICIO");
  return false;
}

// Notes what became of an output. One the last check refused (a project saved during the
// run) is said so, and the run writes nothing more. A writer's failure is printed with its
// reason, then, when the reason was another (a template it could not read), the line
// saying the file was not written. An output written over a project (the project output,
// or any output where a run's record lies) is recorded as the bytes written were, so a
// later run replaces it only as this one left it. True when the output was written.
bool Comprueba(ESTADO& r, const plataforma::Resultado& escrito, const std::string& ruta) {
  if (r.guarda && !r.guarda->rechazo.empty()) {
    r.ej.Mensaje(r.guarda->rechazo);
    r.guarda->rechazo.clear();
    r.proyectoCambiado = true;
    r.todoEscrito = false;
    return false;
  }
  if (!escrito) {
    r.ej.Mensaje(escrito.mensaje);
    if (escrito.mensaje.rfind(TextoNoEscrito(ruta), 0) != 0) r.ej.Mensaje(TextoNoEscrito(ruta));
    r.todoEscrito = false;
    return false;
  }
  if (r.ej.alEscribir) r.ej.alEscribir(EJECUCION::MOMENTO_ESCRITURA::SUSTITUIDO, ruta);
  const bool proyecto = ruta == r.salidas.xmlVorlant;
  if (r.guarda && (proyecto || plataforma::ExisteRuta(plataforma::RutaRegistroProyecto(ruta))))
    if (const plataforma::Resultado registrado = plataforma::RegistraProyecto(ruta, r.guarda->Escrita(ruta));
        !registrado)
      r.ej.Mensaje("AVISO: NO SE HA PODIDO ESCRIBIR " +
                   plataforma::Entrecomilla(plataforma::RutaRegistroProyecto(ruta)) + " (" +
                   registrado.mensaje + "): UNA NUEVA EJECUCION NO SUSTITUIRA " +
                   (proyecto ? "ESTE PROYECTO" : "ESTE ARCHIVO"));
  return true;
}

void EscribeDefinicion(ESTADO& r) {
  if (!r.op.dxfIntermedio) return;
  r.modelo->prepareForWrite();
  if (Comprueba(r, EscribeDxf(r.ej, *r.modelo, r.salidas.definicion), r.salidas.definicion))
    r.ej.Mensaje("ARCHIVO DE DATOS INTERMEDIO ESCRITO: " + r.salidas.definicion);
}

// The output layers, the coordinates floored to the millimetre, and every outline turned
// counter-clockwise.
void PreparaContornos(ESTADO& r) {
  dxfModel* m = r.modelo.get();
  for (const CAPA_COLOR& c : CAPAS_SALIDA) AseguraCapa(m, c.nombre, c.color);
  RedondeaCoordenadas(m);
  std::vector<dxfLWPolyline*> contornos;
  RecogePolilineas(m, CAPAS_ENTRADA::LIDER, contornos);
  HALLAZGOS hallazgos;
  for (dxfLWPolyline* p : contornos)
    if (AreaPolilinea(p) < 0.0) {
      InviertePolilinea(p, &hallazgos);
      r.ej.Dice(hallazgos);
    }
}

// The spaces, the storeys they form, and each storey's plan when they pair one to one.
void CreaEspaciosYPlantas(ESTADO& r) {
  r.ej.Mensaje("CREANDO ESPACIOS...");
  r.ej.consola.Vacia();
  r.espacios = r.registros.Toma(CreaEspacios(r.ej, r.modelo.get()));
  r.ej.Mensaje("BUSCANDO PLANTAS...");
  r.plantas = r.registros.Toma(BuscaPlantas(r.espacios));
  if (r.plantas.size() == r.op.archivos.size())
    for (size_t i = 0; i < r.plantas.size(); ++i) r.plantas[i]->dxfFile = r.op.archivos[i];
}

// A zone text that names no space: inside none of its storey, or inside a space that an
// earlier text already names.
// A void label left unused this close (m) to a space without a name is told with it: the
// label of that void, drawn just outside its outline, perhaps.
constexpr double DISTANCIA_ETIQUETA_VECINA = 1.0;

// The space without a name of its own nearest the text, within DISTANCIA_ETIQUETA_VECINA at
// its level, and how far; none when there is none.
std::pair<const ESPACIO*, double> SinNombreJunto(const dxfMtext* t,
                                                 const std::vector<const ESPACIO*>& sinNombre) {
  std::pair<const ESPACIO*, double> r{nullptr, DISTANCIA_ETIQUETA_VECINA};
  const dxfVec3f* p = t->getCoords(0);
  if (!p) return {nullptr, 0};
  for (const ESPACIO* e : sinNombre) {
    if (std::fabs(p->z - e->contorno->getElevation()) >= 0.1) continue;
    const std::vector<plataforma::PUNTO_PLANO> v = VerticesPlano(e->contorno);
    for (size_t k = 0; k < v.size(); ++k) {
      const plataforma::PUNTO_PLANO a = v[k], b = v[(k + 1) % v.size()];
      const double d = DistanciaPuntoTramo(p->x, p->y, a.x, a.y, b.x, b.y);
      if (d <= r.second) r = {e, d};
    }
  }
  return r.first ? r : std::pair<const ESPACIO*, double>{nullptr, 0};
}

void InformaTextosSinUso(ESTADO& r, const std::vector<dxfMtext*>& textos,
                         const std::vector<ESPACIO*>& nombrado, const std::vector<ESPACIO*>& contenido,
                         const std::vector<const ESPACIO*>& sinNombre) {
  dxfModel* m = r.modelo.get();
  for (size_t k = 0; k < textos.size(); ++k) {
    if (nombrado[k]) continue;
    const std::string nombre = NombreDeTextoZona(textos[k]->getText());
    const std::string texto = plataforma::NombreVisible(nombre);
    std::string junto;
    if (EsNombreDeVacio(nombre))
      if (const auto [e, d] = SinNombreJunto(textos[k], sinNombre); e)
        junto = ". EL ESPACIO SIN NOMBRE " + plataforma::NombreVisible(e->nombre) + ", A " +
                plataforma::FormateaReal2(d) + " m DEL TEXTO, SE CREA COMO UN ESPACIO CON SU SUELO (" +
                plataforma::FormateaReal2(std::fabs(AreaPolilinea(e->contorno))) +
                " m2) Y SUS CARGAS: SI ES EL HUECO QUE ROTULA " + texto +
                ", PONGA EL TEXTO DENTRO DE SU CONTORNO; SI NO, DELE SU NOMBRE";
    if (ESPACIO* e = contenido[k])
      r.ej.Informa(INCIDENCIA::TEXTO_REPETIDO, m, textos[k],
                   "EL TEXTO " + texto + " ESTA EN EL ESPACIO " + plataforma::NombreVisible(e->nombre) +
                       ", QUE YA NOMBRA OTRO TEXTO ANTERIOR: NO SE USA" + junto);
    else
      r.ej.Informa(
          INCIDENCIA::TEXTO_FUERA_DE_ESPACIO, m, textos[k],
          "EL TEXTO " + texto + " NO ESTA DENTRO DE NINGUN ESPACIO DE SU PLANTA: NO NOMBRA NINGUNO" + junto);
  }
}

// The spaces no zone text names, told per plan: each by its default name and where its
// outline is, with what lies inside it that names nothing (texts of the name layers that
// give only an area, a finish or a height; texts and tags on other layers) and how to
// name them; counted among what the run changes.
struct SIN_NOMBRE {
  ESPACIO* espacio;
  std::vector<std::string> dentro;
};
void InformaEspaciosSinNombre(ESTADO& r, const std::vector<SIN_NOMBRE>& sinNombre) {
  std::vector<std::string> orden;
  std::map<std::string, std::vector<const SIN_NOMBRE*>> porPlano;
  for (const SIN_NOMBRE& s : sinNombre) {
    const std::string plano = r.ej.informe.PlanoYCapaDe(r.modelo.get(), s.espacio->contorno);
    auto [it, nuevo] = porPlano.try_emplace(plano);
    if (nuevo) orden.push_back(plano);
    it->second.push_back(&s);
  }
  constexpr size_t EJEMPLOS = 5;
  for (const std::string& plano : orden) {
    const std::vector<const SIN_NOMBRE*>& lista = porPlano[plano];
    std::string espacios, dentro;
    size_t conDentro = 0, conAjenos = 0;
    for (size_t k = 0; k < lista.size(); ++k) {
      const SIN_NOMBRE& s = *lista[k];
      if (k < EJEMPLOS)
        espacios += (k ? ", " : "") + plataforma::NombreVisible(s.espacio->nombre) + " (" +
                    r.ej.informe.SituacionBreve(r.modelo.get(), s.espacio->contorno) + ")";
      if (s.dentro.empty()) continue;
      if (conDentro++ < EJEMPLOS) {
        dentro += std::string(dentro.empty() ? "" : "; ") + "EN " +
                  plataforma::NombreVisible(s.espacio->nombre) + ": ";
        for (size_t j = 0; j < s.dentro.size() && j < 3; ++j) dentro += (j ? ", " : "") + s.dentro[j];
        if (s.dentro.size() > 3) dentro += "...";
      }
      for (const std::string& d : s.dentro)
        if (d.rfind("TEXTO ", 0) != 0) {
          ++conAjenos;
          break;
        }
    }
    const size_t n = lista.size();
    std::string linea =
        "AVISO: " + plano + ": " + std::to_string(n) +
        (n == 1 ? " ESPACIO SIN NOMBRE (NINGUN TEXTO DE UNA CAPA \"TEXTO_LIDER\" DENTRO DE EL LO "
                  "NOMBRA), LLAMADO P<PLANTA>_E<ESPACIO>: "
                : " ESPACIOS SIN NOMBRE (NINGUN TEXTO DE UNA CAPA \"TEXTO_LIDER\" DENTRO DE ELLOS LOS "
                  "NOMBRA), LLAMADOS P<PLANTA>_E<ESPACIO>: ") +
        espacios + (n > EJEMPLOS ? "..." : "") + ".";
    if (!dentro.empty()) linea += " DENTRO HAY: " + dentro + (conDentro > EJEMPLOS ? "..." : "") + ".";
    if (conAjenos)
      linea +=
          " LOS TEXTOS Y ETIQUETAS DE OTRAS CAPAS NO NOMBRAN: PARA NOMBRAR CON ELLOS, PASELOS (O LOS "
          "ATRIBUTOS DE LAS ETIQUETAS) A UNA "
          "CAPA CUYO NOMBRE CONTENGA \"TEXTO_LIDER\", O INSERTE LAS ETIQUETAS EN UNA DE ELLAS CON SUS "
          "ATRIBUTOS EN LA CAPA \"0\".";
    else linea += " PARA NOMBRARLO, ESCRIBA SU NOMBRE EN UN TEXTO DE UNA CAPA \"TEXTO_LIDER\" DENTRO DE EL.";
    r.ej.InformaLinea(INCIDENCIA::ESPACIO_SIN_NOMBRE, linea, static_cast<int>(n));
  }
}

void NombraZonas(ESTADO& r) {
  r.ej.Mensaje("IDENTIFICANDO NOMBRE ZONAS...");
  r.ej.consola.Vacia();
  std::vector<dxfMtext*> textos;
  RecogeTextos(r.modelo.get(), CAPAS_ENTRADA::TEXTO_LIDER, textos);
  const INDICE_ESPACIAL indice = IndiceDeTextos(textos);
  std::vector<dxfMtext*> ajenos;
  for (const auto& t : r.textos.ajenos) ajenos.push_back(t.get());
  const INDICE_ESPACIAL indiceAjenos = IndiceDeTextos(ajenos);
  // Each text read once: its name and code, and whether it names.
  std::vector<LECTURA_NOMBRE> lecturas;
  lecturas.reserve(textos.size());
  for (dxfMtext* t : textos) {
    lecturas.push_back(LeeNombreDeZona(t->getText() ? t->getText() : ""));
    if (const auto c = r.textos.codigos.find(t); c != r.textos.codigos.end())
      lecturas.back().codigo = c->second;
  }
  std::vector<int> candidatos, dentro;
  std::vector<SIN_NOMBRE> sinNombre;
  // Per text: the space it names (or gives its code), and the first space it lies in.
  std::vector<ESPACIO*> nombrado(textos.size(), nullptr), contenido(textos.size(), nullptr);
  for (size_t i = 0; i < r.plantas.size(); ++i)
    for (size_t j = 0; j < r.plantas[i]->espacios.size(); ++j) {
      ESPACIO* e = r.plantas[i]->espacios[j];
      TextosDeZona(e, textos, indice, candidatos, dentro);
      // Among the space's texts, the first whose words name it; else the first named by
      // its code alone; whatever order the stamp's pieces were drawn in.
      const auto primero = [&](bool porCodigo) {
        return std::find_if(dentro.begin(), dentro.end(), [&](int t) {
          const LECTURA_NOMBRE& l = lecturas[static_cast<size_t>(t)];
          return l.nombra && l.porCodigo == porCodigo;
        });
      };
      auto elegido = primero(false);
      if (elegido == dentro.end()) elegido = primero(true);
      if (elegido != dentro.end()) {
        std::rotate(dentro.begin(), elegido, elegido + 1);
        const LECTURA_NOMBRE& l = lecturas[static_cast<size_t>(dentro[0])];
        e->nombre = l.nombre;
        e->codigo = l.codigo;
        nombrado[static_cast<size_t>(dentro[0])] = e;
        // A code drawn apart ("0.01" exploded from the stamp) is the room's code.
        if (e->codigo.empty() && !l.porCodigo)
          for (size_t k = 1; k < dentro.size(); ++k)
            if (const LECTURA_NOMBRE& c = lecturas[static_cast<size_t>(dentro[k])]; c.porCodigo) {
              e->codigo = c.nombre;
              nombrado[static_cast<size_t>(dentro[k])] = e;
              break;
            }
      } else {
        e->nombre = std::string("P").append(std::to_string(i + 1)).append("_E").append(std::to_string(j + 1));
        SIN_NOMBRE s{e, {}};
        for (int t : dentro)
          if (const std::string& m = lecturas[static_cast<size_t>(t)].mostrado; !m.empty())
            s.dentro.push_back("TEXTO " + plataforma::NombreVisible(m) + " (NO NOMBRA)");
        std::vector<int> fuera;
        TextosDeZona(e, ajenos, indiceAjenos, candidatos, fuera);
        for (int t : fuera) s.dentro.push_back(r.textos.queAjenos[static_cast<size_t>(t)]);
        sinNombre.push_back(std::move(s));
        // A text that names nothing is told with its space: it is not told again.
        for (int t : dentro) nombrado[static_cast<size_t>(t)] = e;
      }
      for (int t : dentro)
        if (!contenido[static_cast<size_t>(t)]) contenido[static_cast<size_t>(t)] = e;
    }
  std::vector<const ESPACIO*> espaciosSinNombre;
  for (const SIN_NOMBRE& s : sinNombre) espaciosSinNombre.push_back(s.espacio);
  InformaTextosSinUso(r, textos, nombrado, contenido, espaciosSinNombre);
  InformaEspaciosSinNombre(r, sinNombre);
}

// The window lines no opening was made of and no stage has reported: too short, or at a
// level without spaces.
void InformaVentanasSinUso(ESTADO& r, const std::vector<dxfLine*>& lineas,
                           const std::unordered_set<const dxfLine*>& usadas) {
  for (dxfLine* l : lineas) {
    if (usadas.count(l) || std::strstr(l->getLayerName(), "ERROR_V_LIDER")) continue;
    const dxfVec3f& a = l->getCoords(0);
    const dxfVec3f& b = l->getCoords(1);
    const bool corta =
        std::fabs(a.x - b.x) < 0.01 && std::fabs(a.y - b.y) < 0.01 && std::fabs(a.z - b.z) < 0.01;
    r.ej.Informa(INCIDENCIA::VENTANA_NO_USADA, r.modelo.get(), l,
                 corta ? std::string("LINEA DE VENTANA DE MENOS DE 1 cm: NO SE USA")
                       : "NO HAY ESPACIOS A SU COTA (" + plataforma::FormateaReal3(a.z) + "): NO SE USA");
  }
}

// The outlines, as the shared vertices leave them, with two vertices closer than the
// unified tool's full geometry takes: named now, so that the plan is mended before the
// export refuses them.
void InformaVerticesCercanosHU(ESTADO& r) {
  std::vector<PUNTO3> puntos;
  for (PLANTA* p : r.plantas)
    for (ESPACIO* e : p->espacios) {
      puntos.clear();
      PuntosDePolilinea(e->contorno, puntos);
      size_t i = 0, j = 0;
      if (!PrimerParCercano(puntos, plataforma::DISTANCIA_VERTICES_HU, i, j)) continue;
      auto punto = [](const PUNTO3& q) {
        return "(" + plataforma::FormateaReal3(q.x) + ", " + plataforma::FormateaReal3(q.y) + ")";
      };
      r.ej.Informa(INCIDENCIA::CONTORNO_VERTICES_HULC, r.modelo.get(), e->contorno,
                   "EL CONTORNO DEL ESPACIO " + plataforma::NombreVisible(e->nombre) +
                       " TIENE LOS VERTICES " + punto(puntos[i]) + " Y " + punto(puntos[j]) + " A " +
                       plataforma::FormateaReal3(Longitud(puntos[i] - puntos[j])) +
                       " m (CONTANDO LOS QUE TOMA DE SUS VECINOS), A MENOS DE " +
                       plataforma::FormateaNumero(plataforma::DISTANCIA_VERTICES_HU) +
                       " m: NO PASA A HULC CON LA GEOMETRIA COMPLETA");
    }
}

// The shared vertices of every storey and between storeys, the storeys' heights; then per
// storey: the openings, the neighbour walls and the vertical walls of each space. The
// window lines are gathered once: the stages add none (a line on no wall moves to
// "ERROR_V_LIDER", which the gathering still takes, in its place).
void CreaCerramientos(ESTADO& r) {
  const int n = static_cast<int>(r.plantas.size());
  std::vector<dxfLine*> lineas;
  RecogeLineas(r.modelo.get(), CAPAS_ENTRADA::V_LIDER, lineas);
  // The outlines that made no space: window lines drawn along them are named with them.
  const std::vector<dxfLWPolyline*> rechazados = ContornosSinEspacio(r.modelo.get(), r.espacios);
  std::vector<const dxfLine*> unidas;
  std::unordered_set<const dxfLine*> usadas;
  for (PLANTA* p : r.plantas) AnadeVerticesComunes(p);
  for (int i = 0; i + 1 < n; ++i) AnadeVerticesEntrePlantas(r.plantas[i], r.plantas[i + 1]);
  InformaVerticesCercanosHU(r);
  AsignaAlturas(r.plantas, r.op.alturaUltimaPlanta);
  for (int i = 0; i < n; ++i) {
    PLANTA* p = r.plantas[i];
    CreaHuecos(r.ej, r.modelo.get(), p, lineas, rechazados, unidas);
    for (ESPACIO* e : p->espacios)
      for (HUECO* h : e->huecos) usadas.insert(h->dibujada);
    BuscaCerramientosVecinos(p);
    r.ej.Mensaje("CREANDO CERRAMIENTOS VERTICALES PLANTA " + std::to_string(i));
    const auto cortadas = [&r] {
      return r.ej.informe.Incidencias(INCIDENCIA::VENTANA_RECORTADA_EN_ALTURA) +
             r.ej.informe.Incidencias(INCIDENCIA::VENTANA_SOBRE_SU_MURO);
    };
    const int antes = cortadas();
    for (size_t j = 0; j < p->espacios.size(); ++j) {
      r.ej.Mensaje("...ESPACIO " + std::to_string(j));
      const int recortadas = r.ej.informe.Incidencias(INCIDENCIA::VENTANA_RECORTADA_EN_ALTURA);
      CreaCerramientosVerticales(r.ej, r.modelo.get(), p->espacios[j], i, static_cast<int>(j), p->altura,
                                 r.op.elevacionHuecos, r.op.alturaHuecos);
      if (r.ej.informe.Incidencias(INCIDENCIA::VENTANA_RECORTADA_EN_ALTURA) > recortadas)
        r.ventanasRecortadas.insert(p->espacios[j]);
    }
    r.ventanasCortadas.push_back(cortadas() - antes);
  }
  usadas.insert(unidas.begin(), unidas.end());
  InformaVentanasSinUso(r, lineas, usadas);
}

// The floor of the lowest storey, the roof of the top one, and the slabs between storeys.
void CreaForjados(ESTADO& r) {
  r.ej.Mensaje("CREANDO INTERSECCIONES ENTRE PLANTAS");
  r.ej.consola.Vacia();
  const int n = static_cast<int>(r.plantas.size());
  HALLAZGOS hallazgos;
  for (int i = 0; i < n; ++i) {
    r.ej.MensajePantalla("...PLATA BASE: PLANTA " + std::to_string(i + 1));
    if (i == 0) CreaForjadosSuelo(r.modelo.get(), r.plantas[0]);
    if (i == n - 1) CreaForjadosCubierta(r.modelo.get(), r.plantas[i]);
    else
      CreaForjadosEntrePlantas(r.modelo.get(), r.plantas[i], r.plantas[i + 1], BUSQUEDA::INDICE, &hallazgos);
    r.ej.Dice(hallazgos);
  }
}

// The spaces of one name on consecutive storeys with slabs between them, which the run
// takes as one double-height space (all of them when joined, else those the double
// heights' rule takes as one room): each pair, a lower piece and the piece over it, is
// named once, with the upper piece, and the upper piece's floor that does not count.
// Nothing is left out or changed by it: the lines are not counted with what is.
void InformaDoblesAlturas(ESTADO& r) {
  for (size_t i = 1; i < r.plantas.size(); ++i) {
    std::map<const FORJADO*, const ESPACIO*> deTecho;
    for (const ESPACIO* e : r.plantas[i - 1]->espacios)
      for (const FORJADO* f : e->forjados) deTecho[f] = e;
    for (ESPACIO* e : r.plantas[i]->espacios) {
      // The pieces below, in the order their floors come, with the floor over each.
      std::vector<std::pair<const ESPACIO*, double>> debajo;
      for (const FORJADO* f : e->forjados) {
        if (f->tipo != TIPO_SUELO_INTERIOR || f->espacioVecino != e->nombre ||
            (!r.op.unirEspacios && f->activo))
          continue;
        const auto d = deTecho.find(f->hermano);
        const ESPACIO* abajo = d == deTecho.end() ? nullptr : d->second;
        auto it =
            std::find_if(debajo.begin(), debajo.end(), [abajo](const auto& p) { return p.first == abajo; });
        if (it == debajo.end()) it = debajo.insert(debajo.end(), {abajo, 0.0});
        if (f->poligono) it->second += std::fabs(AreaPolilinea(f->poligono));
      }
      const auto planta = [&](size_t k) {
        return "PLANTA " + std::to_string(k + 1) + " (COTA " + plataforma::FormateaReal3(r.plantas[k]->cota) +
               ")";
      };
      for (const auto& [abajo, suelo] : debajo)
        r.ej.Informa(
            INCIDENCIA::ESPACIO_DOBLE_ALTURA, r.modelo.get(), e->contorno,
            "LOS ESPACIOS " + plataforma::NombreVisible(e->nombre) + " DE LA " + planta(i - 1) + " Y DE LA " +
                planta(i) + " SE TOMAN COMO UN SOLO ESPACIO DE DOBLE ALTURA (" +
                plataforma::FormateaReal2(suelo) + " m2 DE SUELO DE LA PLANTA " + std::to_string(i + 1) +
                " NO CUENTAN): " +
                (r.op.unirEspacios
                     ? std::string("SE UNEN Y EL FORJADO ENTRE ELLOS NO SE CREA (")
                     : std::string("EL FORJADO ENTRE ELLOS NO CUENTA PARA LAS PLANTAS SISMICAS Y SU SUELO "
                                   "CUENTA UNA VEZ, CON EL ESPACIO DE ABAJO (EN LOS TEXTOS LIDER Y CE3, UN "
                                   "SOLO ESPACIO CUANDO SUS MUROS LO PERMITEN; ")) +
                "PARA PISOS DISTINTOS, UN NOMBRE POR PLANTA)");
    }
  }
}

// The plan of the list drawn at that level ("" when none is).
std::string PlanoDeCota(const ESTADO& r, double cota) {
  for (size_t i = 0; i < r.op.archivos.size(); ++i)
    if (std::fabs(r.op.cotas[i] - cota) < TOLERANCIA_COTA_PLANO) return r.op.archivos[i];
  return std::string();
}

// The plans read that gave no storey, each with why, and what the storeys' heights
// became without it (`conAlturas`: the heights are set).
void InformaPlanosSinEspacios(ESTADO& r, bool conAlturas) {
  for (size_t i = 0; i < r.op.archivos.size(); ++i) {
    const double cota = r.op.cotas[i];
    if (!r.leidos[i] || std::any_of(r.plantas.begin(), r.plantas.end(), [cota](const PLANTA* p) {
          return std::fabs(p->cota - cota) < TOLERANCIA_COTA_PLANO;
        }))
      continue;
    const std::string motivo =
        r.sinContornos[i].empty() ? std::string("NINGUN CONTORNO DE SUS CAPAS CON \"LIDER\" FORMA UN ESPACIO")
                                  : r.sinContornos[i];
    std::string alturas;
    if (conAlturas) {
      const PLANTA* debajo = nullptr;
      for (const PLANTA* p : r.plantas)
        if (p->cota < cota) debajo = p;
      alturas = debajo
                    ? ": LA PLANTA DE COTA " + plataforma::FormateaReal3(debajo->cota) +
                          " LLEGA HASTA LA COTA " + plataforma::FormateaReal3(debajo->cota + debajo->altura) +
                          " (" + plataforma::FormateaReal3(debajo->altura) + " m DE ALTO)"
                    : std::string(": NO HAY PLANTA DEBAJO DE ESA COTA");
    }
    r.ej.InformaLinea(INCIDENCIA::PLANO_SIN_ESPACIOS,
                      "AVISO: EL PLANO " + plataforma::Entrecomilla(r.op.archivos[i]) + " (COTA " +
                          plataforma::FormateaReal3(cota) + ") NO DA NINGUN ESPACIO: " + motivo + alturas);
  }
}

// A storey whose top is the level of a plan that covers only part of it (a mezzanine
// drawn alone), with windows cut at that top: said once, with the plan, the area left
// under an exterior roof there and the guide's way to draw it.
void InformaEntreplantas(ESTADO& r) {
  for (size_t i = 0; i + 1 < r.plantas.size() && i < r.ventanasCortadas.size(); ++i) {
    const PLANTA* p = r.plantas[i];
    if (r.ventanasCortadas[i] == 0) continue;
    double planta = 0, descubierta = 0;
    for (const ESPACIO* e : p->espacios) {
      for (const dxfLWPolyline* c : e->contornos) planta += std::fabs(AreaPolilinea(c));
      for (const FORJADO* f : e->forjados)
        if (f->tipo == TIPO_TECHO_EXTERIOR) descubierta += std::fabs(AreaPolilinea(f->poligono));
    }
    if (descubierta < AREA_DESCUBIERTA_ENTREPLANTA) continue;
    const PLANTA* encima = r.plantas[i + 1];
    const std::string plano = PlanoDeCota(r, encima->cota);
    r.ej.InformaLinea(
        INCIDENCIA::ENTREPLANTA,
        "AVISO: LA PLANTA " + std::to_string(i + 1) + " (COTA " + plataforma::FormateaReal3(p->cota) +
            ") MIDE " + plataforma::FormateaReal3(p->altura) + " m DE ALTO, HASTA LA COTA " +
            plataforma::FormateaReal3(encima->cota) + " DEL PLANO " + plataforma::Entrecomilla(plano) +
            ", QUE SOLO CUBRE " + plataforma::FormateaReal2(planta - descubierta) + " DE SUS " +
            plataforma::FormateaReal2(planta) + " m2: SE RECORTAN O NO SE CREAN " +
            std::to_string(r.ventanasCortadas[i]) + " DE SUS VENTANAS Y LOS " +
            plataforma::FormateaReal2(descubierta) +
            " m2 SIN CUBRIR QUEDAN CON CUBIERTA EXTERIOR A ESA COTA. SI ESE PLANO ES UNA ENTREPLANTA, DIBUJE "
            "EN EL TAMBIEN LOS ESPACIOS DE LA PLANTA " +
            std::to_string(i + 1) +
            " QUE NO CUBRE, CON SUS MISMOS NOMBRES: CADA UNO SE TOMA COMO UN SOLO "
            "ESPACIO DE DOBLE ALTURA");
  }
}

// A storey lower than anyone can stand in (a crawl space drawn as a plan of its own) whose
// rooms are no part of a room above: built as rooms like any other, with floor, loads and
// walls, counted among the building's storeys and floor. Said once per storey, with its
// rooms' floor and the guide's way.
void InformaPlantasSinAltura(ESTADO& r) {
  for (size_t i = 0; i < r.plantas.size(); ++i) {
    const PLANTA* p = r.plantas[i];
    if (p->altura <= 0 || p->altura >= ALTURA_MINIMA_ESTANCIA) continue;
    double suelo = 0;
    std::string nombres;
    size_t n = 0;
    for (const ESPACIO* e : p->espacios) {
      // A piece of a room that goes on up is that room's.
      const bool sube = std::any_of(e->forjados.begin(), e->forjados.end(), [](const FORJADO* f) {
        return f->tipo == TIPO_TECHO_INTERIOR && !f->activo;
      });
      if (sube) continue;
      suelo += std::fabs(AreaPolilinea(e->contorno));
      if (++n <= 3) nombres += (nombres.empty() ? "" : ", ") + plataforma::NombreVisible(e->nombre);
    }
    if (n == 0) continue;
    if (n > 3) nombres += "...";
    r.ej.InformaLinea(
        INCIDENCIA::PLANTA_SIN_ALTURA_DE_ESTANCIA,
        "AVISO: LA PLANTA " + std::to_string(i + 1) + " (COTA " + plataforma::FormateaReal3(p->cota) +
            ") MIDE " + plataforma::FormateaReal3(p->altura) + " m DE ALTO, MENOS DE " +
            plataforma::FormateaReal2(ALTURA_MINIMA_ESTANCIA) +
            " m: NADIE CABE DE PIE EN ELLA, Y SUS ESPACIOS (" + nombres + ", " +
            plataforma::FormateaReal2(suelo) +
            " m2) SE CREAN COMO ESPACIOS CON SU SUELO, SUS CARGAS Y SUS MUROS, Y LA PLANTA CUENTA EN LA "
            "SUPERFICIE "
            "Y EN LAS PLANTAS DEL EDIFICIO. SI ES UNA CAMARA O UN FORJADO SANITARIO, NO LA DIBUJE COMO "
            "PLANTA: "
            "QUITE SU PLANO DE LA LISTA, Y LA PLANTA DE ENCIMA QUEDA SOBRE EL AIRE EXTERIOR (DELE LA "
            "COMPOSICION DEL FORJADO SANITARIO EN VORLANT; GUIA, 2.2)");
  }
}

// The pillars, load-bearing walls and beams of the plans that got no seismic element.
void InformaSismoSinPlanta(ESTADO& r, const std::vector<SISMO_SIN_PLANTA>& sinPlanta) {
  for (const SISMO_SIN_PLANTA& s : sinPlanta) {
    const std::string cota = plataforma::FormateaReal3(s.cota);
    const std::string motivo = s.planta ? "SU PLANTA (COTA " + cota + ") ACABA EN LA COTA " +
                                              plataforma::FormateaReal3(s.planta->cota + s.planta->altura) +
                                              ", NO POR ENCIMA DE LA COTA 0"
                                        : "ESTA A LA COTA " + cota + ", QUE NO ES LA DE NINGUNA PLANTA";
    r.ej.Informa(INCIDENCIA::SISMO_SIN_PLANTA_SISMICA, r.modelo.get(), s.entidad,
                 std::string(s.clase) + " SIN PLANTA SISMICA: " + motivo + ": NO SE CREA");
  }
}

// Which spaces of one name on consecutive storeys are one room (their slab between them
// inactive), unless they are to be joined; the names kept a room per storey that might
// have been one are told in one line, with the storeys and the floor at stake.
// A room labelled as a void not drawn over exactly one room below: what it was taken as,
// and its floor of its own.
void InformaVacio(ESTADO& r, const VACIO_DICHO& v) {
  const auto m2 = [](double a) { return plataforma::FormateaReal2(a) + " m2"; };
  const std::string etiqueta = "EL ESPACIO ROTULADO " + plataforma::NombreVisible(v.etiqueta) +
                               " (HUECO DE DOBLE ALTURA) DE LA PLANTA " + std::to_string(v.planta + 1);
  if (v.unido.empty()) {
    r.ej.Informa(INCIDENCIA::VACIO_SIN_UN_ESPACIO_DEBAJO, r.modelo.get(), v.espacio->contorno,
                 etiqueta + (v.planta == 0 ? " ESTA EN EL PLANO MAS BAJO Y" : "") +
                     " NO TIENE DEBAJO NINGUN ESPACIO: ES UN HUECO SOBRE NADA. SE CREA COMO UN ESPACIO DE "
                     "ESE NOMBRE, CON SU SUELO (" +
                     m2(v.alAire) +
                     ") Y SUS CARGAS. SI ES UN ESPACIO, DELE SU NOMBRE; SI ES EL HUECO DE UNA DOBLE ALTURA, "
                     "DIBUJELO SOBRE EL ESPACIO QUE ABRE");
    return;
  }
  double propio = v.alAire;
  std::string donde;
  for (const auto& [nombre, area] : v.otros) {
    propio += area;
    donde += (donde.empty() ? "" : ", ") + std::string("SOBRE ") + plataforma::NombreVisible(nombre) + " " +
             m2(area);
  }
  if (v.alAire > 0)
    donde += (donde.empty() ? "" : ", ") + std::string("SOBRE EL AIRE EXTERIOR O EL TERRENO ") + m2(v.alAire);
  const bool desliz = v.desvio <= plataforma::DESVIO_CASI_MISMO_CONTORNO;
  r.ej.Informa(
      INCIDENCIA::VACIO_SIN_UN_ESPACIO_DEBAJO, r.modelo.get(), v.espacio->contorno,
      etiqueta +
          (desliz ? " SE DESVIA " + plataforma::FormateaReal3(v.desvio) + " m DEL ESPACIO " +
                        plataforma::NombreVisible(v.unido) +
                        " DE DEBAJO: SE TOMA COMO DIBUJADO SOBRE EL, UN SOLO ESPACIO DE DOBLE ALTURA CON EL"
                  : " NO ESTA SOBRE UN SOLO ESPACIO: SE UNE A " + plataforma::NombreVisible(v.unido) +
                        ", QUE TIENE DEBAJO LA MAYOR PARTE DE SU SUELO (" + m2(v.sueloUnido) +
                        "), COMO UN SOLO ESPACIO DE DOBLE ALTURA") +
          ". LE QUEDAN " + m2(propio) + " DE SUELO PROPIO, CON SUS CARGAS (" + donde +
          "): SI ESE SUELO NO ES DEL EDIFICIO, DIBUJE EL HUECO CON EL CONTORNO DEL ESPACIO QUE ABRE");
}

void DecideEspaciosRepetidos(ESTADO& r) {
  if (r.op.unirEspacios) return;
  std::vector<VACIO_DICHO> vacios;
  std::vector<std::vector<const ESPACIO*>> piezas;
  const std::vector<plataforma::REPETIDO_DICHO> dichos =
      LimpiaForjadosMismoEspacio(r.plantas, &vacios, &piezas).dichos;
  for (const VACIO_DICHO& v : vacios) InformaVacio(r, v);
  const auto numero = [](size_t k) { return plataforma::FormateaEntero(static_cast<long long>(k + 1)); };
  for (size_t i = 0; i < dichos.size(); ++i) {
    const plataforma::REPETIDO_DICHO& d = dichos[i];
    r.sueloRepetidos += d.suelo;
    // The lowest piece kept may be the top of a room the run took as one with the pieces
    // below it: the storeys are then said from that room's lowest, and whose floor is at
    // stake.
    size_t base = d.desde;
    while (base > 0 && base < r.plantas.size() &&
           std::any_of(
               r.plantas[base]->espacios.begin(), r.plantas[base]->espacios.end(), [&](const ESPACIO* e) {
                 return e->nombre == d.nombre &&
                        std::any_of(e->forjados.begin(), e->forjados.end(), [&](const FORJADO* f) {
                          return f->tipo == TIPO_SUELO_INTERIOR && !f->activo && f->espacioVecino == d.nombre;
                        });
               }))
      --base;
    r.repetidos.push_back(
        {piezas[i],
         "(PLANTAS " + numero(base) + " A " + numero(d.hasta) +
             (base < d.desde ? ", DE LA " + numero(base) + " A LA " + numero(d.desde) + " UN SOLO ESPACIO"
                             : "") +
             ", " + plataforma::FormateaReal2(d.suelo) + " m2" +
             (base < d.desde ? " DE LAS PLANTAS " + numero(d.desde + 1) + " A " + numero(d.hasta) : "") +
             ")"});
  }
}

// The rooms kept a room per storey that might have been one, in one line, each by its
// pieces as numbered (as the project and Vorlant's grid name them), with the storeys and
// the floor at stake.
void InformaRepetidos(ESTADO& r) {
  if (r.repetidos.empty()) return;
  std::string lista;
  for (const ESTADO::REPETIDO_POR_DECIR& d : r.repetidos) {
    std::string nombres;
    for (size_t k = 0; k < d.piezas.size(); ++k)
      nombres += (k == 0                     ? ""
                  : k + 1 == d.piezas.size() ? " Y "
                                             : ", ") +
                 plataforma::NombreVisible(d.piezas[k]->nombre);
    lista += (lista.empty() ? "" : ", ") + nombres + " " + d.plantas;
  }
  const size_t n = r.repetidos.size();
  r.ej.Mensaje(
      "AVISO: " + plataforma::FormateaEntero(static_cast<long long>(n)) +
      (n == 1 ? " NOMBRE SE REPITE" : " NOMBRES SE REPITEN") +
      " EN PLANTAS CONSECUTIVAS, UN ESPACIO SOBRE OTRO, SIN QUE EL DIBUJO DIGA SI ES UNA DOBLE "
      "ALTURA: SE TOMA UN ESPACIO POR PLANTA, CADA UNO CON SU SUELO (" +
      plataforma::FormateaReal2(r.sueloRepetidos) +
      " m2 QUE UNA DOBLE ALTURA CONTARIA UNA SOLA VEZ): " + lista +
      ". SI ALGUNO ES UN SOLO ESPACIO DE DOBLE ALTURA, NOMBRE \"DOBLE ALTURA\" SU HUECO EN EL PLANO DE "
      "ARRIBA, O ELIJALO EN VORLANT (\"Doble altura con\")");
}

// Where each numbered name is: per name as drawn, the numbers of each storey, in runs
// ("\"SALON\": [[1]] A [[4]] EN LA PLANTA 1 (COTA 0.000), [[5]] A [[8]] EN LA PLANTA 2
// (COTA 3.000)"); the results DXF labels each on its room (layer NOMBRES_OSTREL).
void InformaNumerados(ESTADO& r, const std::map<const ESPACIO*, std::string>& comoDibujado) {
  std::vector<std::string> orden;
  std::map<std::string, std::map<size_t, std::vector<int>>> numeros;  // name, storey, numbers
  for (size_t i = 0; i < r.plantas.size(); ++i)
    for (const ESPACIO* e : r.plantas[i]->espacios) {
      if (e->homonimo <= 0) continue;
      const auto d = comoDibujado.find(e);
      if (d == comoDibujado.end()) continue;
      auto [it, nuevo] = numeros.try_emplace(d->second);
      if (nuevo) orden.push_back(d->second);
      it->second[i].push_back(e->homonimo);
    }
  if (orden.empty()) return;
  r.ej.Mensaje(
      "ESPACIOS DE UN MISMO NOMBRE, NUMERADOS POR ORDEN DE PLANTA (EL DXF DE RESULTADOS ROTULA CADA "
      "UNO SOBRE SU ESPACIO, EN LA CAPA " +
      std::string(CAPA_NOMBRES_ESPACIOS) + "):");
  const auto numero = [](int k) { return "[[" + std::to_string(k) + "]]"; };
  for (const std::string& nombre : orden) {
    std::string linea;
    for (auto& [planta, lista] : numeros[nombre]) {
      std::sort(lista.begin(), lista.end());
      std::string tramos;
      for (size_t a = 0; a < lista.size();) {
        size_t b = a;
        while (b + 1 < lista.size() && lista[b + 1] == lista[b] + 1) ++b;
        tramos += (tramos.empty() ? "" : ", ") + numero(lista[a]) +
                  (b == a ? "" : (b == a + 1 ? ", " : " A ") + numero(lista[b]));
        a = b + 1;
      }
      linea += (linea.empty() ? "" : "; ") + tramos + " EN LA PLANTA " + std::to_string(planta + 1) +
               " (COTA " + plataforma::FormateaReal3(r.plantas[planta]->cota) + ")";
    }
    r.ej.Mensaje("  " + plataforma::NombreVisible(nombre) + ": " + linea);
  }
}

// Spaces of equal name are numbered, or, with UNIR_ESPACIOS, joined into the first.
void TrataEspaciosIguales(ESTADO& r) {
  if (!r.op.unirEspacios) {
    r.ej.MensajePantalla("AVISO: PARA PODER PASAR LA GEOMETRIA A LIDER NO SE VAN A UNIR LOS ESPACIOS");
    std::map<const ESPACIO*, std::string> comoDibujado;
    for (const ESPACIO* e : r.espacios) comoDibujado[e] = e->nombre;
    NumeraEspaciosIguales(r.espacios);
    InformaNumerados(r, comoDibujado);
    return;
  }
  r.ej.MensajePantalla("UNIENDO ESPACIOS");
  r.ej.consola.Vacia();
  std::vector<ESPACIO*> unidos;
  UneEspaciosIguales(r.espacios, r.plantas, r.modelo.get(), unidos);
}

void CreaGruposDeEspacios(ESTADO& r) {
  r.ej.MensajePantalla("CREANDO GRUPOS");
  r.ej.consola.Vacia();
  for (PLANTA* p : r.plantas)
    for (ESPACIO* e : p->espacios) CreaGrupos(r.modelo.get(), e);
}

void LlenaEdificio(ESTADO& r) {
  r.ej.MensajePantalla(
      "A\xD1"
      "ADIENDO PLANTAS AL EDIFICIO");
  r.edificio.plantas = r.plantas;
}

// The spaces the project file and the EnergyPlus file name otherwise than their name
// reads (NombresEscritos): a name that would read back like another's, or that holds
// control characters XML cannot hold; and those the LIDER text names otherwise
// (NombresLider): a name holding a double quote, a line break or another control
// character; and those whose zone the EnergyPlus file names otherwise (NombresZonasEplus):
// a name it cannot hold as it is, or one another zone or a surface takes. Each is named
// with what it becomes, once for each file, before any file is written.
void InformaNombresEscritos(ESTADO& r) {
  using plataforma::NombreVisible;
  const OPCIONES_PROCESO& op = r.op;
  if (op.escribeXml || op.escribeDormiket || op.escribeVorlant || op.geometriaEplus) {
    const std::map<const ESPACIO*, std::string> escritos = NombresEscritos(r.plantas);
    // A room by its name as drawn: a namesake's pieces are one room, named without their
    // number, which the run gave them.
    const auto dibujado = [](const ESPACIO* e) {
      std::string base = e->nombre;
      if (e->homonimo > 0) plataforma::BaseDeHomonimo(e->nombre, base);
      return base;
    };
    // The rooms each name reads back as: another room reads back as the same name, or only
    // letter case tells them apart, or the name is one of the building's own in EnergyPlus.
    std::unordered_map<std::string, std::set<std::string>> dibujadosDe;
    for (const PLANTA* p : r.plantas)
      for (const ESPACIO* e : p->espacios) dibujadosDe[TextoEnXmlProyecto(dibujado(e))].insert(dibujado(e));
    std::unordered_set<std::string> delEdificio;
    for (const std::string& n : NombresDelEdificioEnEplus(r.plantas))
      delEdificio.insert(plataforma::Minusculas(n));
    for (const PLANTA* p : r.plantas)
      for (const ESPACIO* e : p->espacios) {
        const std::string& escrito = escritos.at(e);
        const std::string leido = TextoEnXmlProyecto(e->nombre);
        if (escrito == leido && leido == plataforma::SinAcentos(e->nombre)) continue;
        const std::string nombre = dibujado(e);
        const std::string leidoSala = TextoEnXmlProyecto(nombre);
        std::string base;
        const bool comoPieza = e->homonimo == 0 && plataforma::BaseDeHomonimo(leido, base);
        const std::string pieza =
            e->homonimo > 0 ? " (PIEZA " + plataforma::FormateaEntero(e->homonimo) + " DE LAS DE ESE NOMBRE)"
                            : std::string();
        std::string motivo;
        if (escrito == leido) motivo = " TIENE CARACTERES DE CONTROL QUE EL XML NO ADMITE";
        else if (comoPieza)
          motivo = " SE LEERIA EN EL PROYECTO COMO EL DE UNA PIEZA DE LOS ESPACIOS LLAMADOS " +
                   NombreVisible(base) + ", NUMERADOS [[1]], [[2]]...";
        else if (delEdificio.count(plataforma::Minusculas(leidoSala)))
          motivo = " ES EN ENERGYPLUS EL DE UNA LISTA DE ZONAS DEL EDIFICIO";
        else if (dibujadosDe[leidoSala].size() > 1)
          motivo = " SE ESCRIBIRIA EN EL PROYECTO COMO EL DE OTRO ESPACIO (" + NombreVisible(leidoSala) + ")";
        else if (e->homonimo > 0) motivo = " SE LEERIA EN EL PROYECTO COMO EL DE OTRO ESPACIO";
        else motivo = " SOLO SE DISTINGUE POR MAYUSCULAS DEL DE OTRO ESPACIO, Y ENERGYPLUS NO LAS DISTINGUE";
        motivo = "EL NOMBRE DEL ESPACIO " + NombreVisible(nombre) + pieza + motivo + ": SE ESCRIBE " +
                 NombreVisible(escrito);
        r.ej.Informa(INCIDENCIA::NOMBRE_ESPACIO_CAMBIADO, r.modelo.get(), e->contorno, motivo);
      }
  }
  if (op.geometriaEplus) {
    const std::map<const ESPACIO*, std::string> escritos = NombresEscritos(r.plantas);
    const std::map<const ESPACIO*, std::string> zonas = NombresZonasEplus(r.plantas);
    for (const PLANTA* p : r.plantas)
      for (const ESPACIO* e : p->espacios) {
        const std::string& escrito = escritos.at(e);
        const std::string& zona = zonas.at(e);
        if (zona == escrito) continue;
        const std::string limpio = plataforma::NombreIdfLimpio(escrito);
        const std::string motivo =
            limpio != escrito
                ? std::string(" TIENE CARACTERES QUE EL ARCHIVO DE ENERGYPLUS NO ADMITE")
                : std::string(" SERIA EN EL ARCHIVO DE ENERGYPLUS EL DE OTRA ZONA O SUPERFICIE");
        r.ej.Informa(INCIDENCIA::NOMBRE_ZONA_CAMBIADO_EPLUS, r.modelo.get(), e->contorno,
                     "EL NOMBRE DEL ESPACIO " + NombreVisible(escrito) + motivo + ": SU ZONA SE LLAMA " +
                         NombreVisible(zona));
      }
  }
  if (!op.plantillaLider.empty()) {
    const plataforma::NOMBRES_ESCRITOS lider = NombresLider(r.plantas, r.dobles);
    for (const PLANTA* p : r.plantas)
      for (const ESPACIO* e : p->espacios) {
        if (!r.dobles.TieneBloque(e)) continue;
        const std::string& nombre = r.dobles.NombreEspacio(e);
        const std::string& escrito = lider.Escrito(nombre);
        if (escrito == nombre) continue;
        r.ej.Informa(INCIDENCIA::NOMBRE_ESPACIO_CAMBIADO_LIDER, r.modelo.get(), e->contorno,
                     "EL NOMBRE DEL ESPACIO " + NombreVisible(nombre) +
                         " NO CABE ENTRE COMILLAS EN EL TEXTO LIDER: SE ESCRIBE " + NombreVisible(escrito));
      }
  }
}

// The double-height rooms the LIDER and CE3 texts write as one SPACE, decided once for
// both; those kept as a SPACE per piece are named, each with why and the floor the
// unified tool counts more than once, in one message.
void DecideDoblesAlturasTextos(ESTADO& r) {
  if (r.op.plantillaLider.empty() && r.op.plantillaCE3.empty()) return;
  r.dobles = DecideDoblesAlturas(r.plantas);
  const std::vector<std::string> aviso = AvisoDoblesAlturasNoUnidas(r.dobles, r.plantas);
  if (aviso.empty()) return;
  r.ej.InformaLinea(INCIDENCIA::DOBLE_ALTURA_POR_PIEZAS_CTE, aviso.front(),
                    static_cast<int>(r.dobles.NoUnidas().size()));
  for (size_t k = 1; k < aviso.size(); ++k) r.ej.Mensaje(aviso[k]);
}

// The writers the control file asks for, in their order, until one is refused.
void EscribeSalidasPedidas(ESTADO& r) {
  dxfModel* m = r.modelo.get();
  const OPCIONES_PROCESO& op = r.op;
  const SALIDAS& s = r.salidas;
  // A project saved while the building was made stops the run before its first output.
  if (r.ej.alEscribir) r.ej.alEscribir(EJECUCION::MOMENTO_ESCRITURA::ANTES_DE_ESCRIBIR, s.xmlVorlant);
  for (const SALIDA_CON_CLAVE& salida : SalidasConClave(s))
    if (!salida.ruta->empty() && SustituiriaProyecto(*salida.ruta, salida.ruta == &s.xmlVorlant)) {
      r.ej.Mensaje(TextoProyectoNoSustituido(*salida.ruta, salida.clave, r.archivoControl, true));
      r.proyectoCambiado = true;
      r.todoEscrito = false;
      return;
    }
  if (!op.plantillaLider.empty() && !r.proyectoCambiado) {
    r.ej.MensajePantalla("CREANDO ARCHIVO LIDER");
    r.ej.consola.Vacia();
    Comprueba(r, EscribeLider(r.ej, *m, r.plantas, op.plantillaLider, s.lider, op.liderCompleto, &r.dobles),
              s.lider);
  }
  if (!op.plantillaCE3.empty() && !r.proyectoCambiado) {
    r.ej.MensajePantalla("CREANDO ARCHIVO CE3");
    r.ej.consola.Vacia();
    Comprueba(r, EscribeCE3(*m, r.plantas, op.plantillaCE3, s.ce3, &r.dobles), s.ce3);
  }
  if (op.geometriaEplus && !r.proyectoCambiado) {
    r.ej.MensajePantalla("ESCRIBIENDO EPLUS");
    r.ej.consola.Vacia();
    Comprueba(r, EscribeEplus(*m, r.plantas, s.eplus), s.eplus);
  }
  if (op.escribeXml && !r.proyectoCambiado) {
    r.ej.MensajePantalla("ESCRIBIENDO XML");
    r.ej.consola.Vacia();
    Comprueba(r, EscribeXmlBasico(r.ej, s.xmlBasico, *m, r.plantas, r.sismo), s.xmlBasico);
  }
  if (op.escribeDormiket && !r.proyectoCambiado) {
    r.ej.MensajePantalla("ESCRIBIENDO XML DORMIKET");
    r.ej.consola.Vacia();
    Comprueba(r, EscribeXmlDormiket(r.ej, s.xmlDormiket, *m, r.plantas, r.sismo), s.xmlDormiket);
  }
  if (op.escribeVorlant && !r.proyectoCambiado) {
    r.ej.MensajePantalla("ESCRIBIENDO XML VORLANT");
    r.ej.consola.Vacia();
    // What was written is recorded beside it: a later run replaces it only as it is now.
    Comprueba(r, EscribeXmlVorlant(r.ej, s.xmlVorlant, *m, r.plantas, op.unirEspacios), s.xmlVorlant);
  }
}

void EscribeResultados(ESTADO& r) {
  if (r.proyectoCambiado) return;
  const std::string& ruta = r.salidas.resultados;
  r.ej.MensajePantalla("ESCRIBIENDO ARCHIVO DXF RESULTADOS...");
  r.ej.consola.Vacia();
  r.modelo->prepareForWrite();
  if (!Comprueba(r, EscribeDxf(r.ej, *r.modelo, ruta, false), ruta)) return;
  r.ej.MensajePantalla("...EDIFICIO CAD ESCRITO EN EL ARCHIVO: " + ruta);
  r.ej.MensajeRegistro("EDIFICIO CAD ESCRITO EN EL ARCHIVO: " + ruta);
}

}  // namespace

double RedondeaMilimetro(double valor) { return RedondeaDecimales(valor, 3); }

bool ContieneEdificio(dxfModel* modelo) {
  std::vector<dxfLWPolyline*> lista;
  for (const char* capa : CAPAS_EDIFICIO) {
    lista.clear();
    RecogePolilineas(modelo, capa, lista);
    if (!lista.empty()) return true;
  }
  return false;
}

void RedondeaPolilinea(dxfLWPolyline* p) {
  int n = p->getNumVertices();
  auto* x = p->getXCoords();
  auto* y = p->getYCoords();
  if (!x || !y) return;
  for (int i = 0; i < n; ++i) {
    x[i] = RedondeaMilimetro(x[i]);
    y[i] = RedondeaMilimetro(y[i]);
  }
}

void RedondeaLinea(dxfLine* l) {
  for (int k = 0; k < 2; ++k) {
    dxfVec3f& p = l->getCoords(k);
    p.setValue(RedondeaMilimetro(p.x), RedondeaMilimetro(p.y), RedondeaMilimetro(p.z));
  }
}

void RedondeaCoordenadas(dxfModel* modelo) {
  std::vector<dxfLWPolyline*> contornos;
  RecogePolilineas(modelo, CAPAS_ENTRADA::LIDER, contornos);
  for (dxfLWPolyline* p : contornos) RedondeaPolilinea(p);
  std::vector<dxfLine*> ventanas;
  RecogeLineas(modelo, CAPAS_ENTRADA::V_LIDER, ventanas);
  for (dxfLine* l : ventanas) RedondeaLinea(l);
}

plataforma::Resultado EscribeDxf(EJECUCION& ejecucion, const dxfModel& modelo, const std::string& ruta,
                                 bool lineaEnRegistro) {
  const unsigned long faltas = dxfFaltasDeMemoria();
  dxfOutput salida;
  const bool escrito = salida.openFile(ruta.c_str()) && modelo.writePrepared(salida) && salida.close();
  if (!escrito) SinMemoriaSiFalto(faltas);
  if (lineaEnRegistro) ejecucion.Mensaje("");
  else ejecucion.MensajePantalla("");
  return escrito ? plataforma::Resultado::Bien()
                 : plataforma::Resultado::Fallo(TextoNoEscrito(ruta, salida.error()));
}

void EscribeResumenElementos(EJECUCION& ejecucion, const std::vector<PLANTA*>& plantas) {
  ejecucion.MensajeRegistro("");
  ejecucion.MensajeRegistro("ELEMENTOS GENERADOS");
  for (size_t p = 0; p < plantas.size(); ++p) {
    const std::string planta = "PLANTA_" + std::to_string(p);
    const std::vector<ESPACIO*>& espacios = plantas[p]->espacios;
    for (size_t e = 0; e < espacios.size(); ++e) {
      int exteriores = 0, interiores = 0;
      for (const CERRAMIENTO* c : espacios[e]->cerramientos) {
        if (c->tipo == TIPO_MURO_EXTERIOR) ++exteriores;
        if (c->tipo == TIPO_MURO_INTERIOR) ++interiores;
      }
      ejecucion.MensajeRegistro(planta + " ESPACIO_" + std::to_string(e));
      ejecucion.MensajeRegistro("CERRAMIENTOS: " + std::to_string(espacios[e]->cerramientos.size()));
      ejecucion.MensajeRegistro("MUROS_EXT: " + std::to_string(exteriores));
      ejecucion.MensajeRegistro("MUROS_INT: " + std::to_string(interiores));
      ejecucion.MensajeRegistro("FORJADOS: " + std::to_string(espacios[e]->forjados.size()));
      ejecucion.MensajeRegistro("");
    }
    for (size_t e = 0; e < espacios.size(); ++e) {
      ejecucion.MensajeRegistro(planta + " ESPACIO_" + std::to_string(e));
      ejecucion.MensajeRegistro("HUECOS: " + std::to_string(espacios[e]->huecos.size()));
      ejecucion.MensajeRegistro("");
    }
  }
}

std::string NombreDeTextoZona(const char* texto) { return LeeNombreDeZona(texto ? texto : "").nombre; }

void NumeraEspaciosIguales(std::vector<ESPACIO*>& espacios) {
  std::unordered_map<std::string, std::vector<ESPACIO*>> porNombre;
  std::vector<std::string> orden;
  plataforma::NOMBRES_PROPIOS tomados(plataforma::REGLA_PIEZA);
  for (ESPACIO* e : espacios) {
    std::vector<ESPACIO*>& iguales = porNombre[e->nombre];
    if (iguales.empty()) orden.push_back(e->nombre);
    iguales.push_back(e);
    tomados.Toma(e->nombre);
  }
  for (const std::string& nombre : orden) {
    const std::vector<ESPACIO*>& iguales = porNombre[nombre];
    if (iguales.size() < 2) continue;
    for (ESPACIO* e : iguales) {
      long long k = 0;
      e->nombre = tomados.Numerado(nombre, &k);
      e->homonimo = static_cast<int>(k);
    }
  }
}

int EjecutaTrazor(EJECUCION& ejecucion, const std::string& archivoControl) {
  ESTADO r(ejecucion);
  r.archivoControl = archivoControl;
  if (!LeePlantilla(r)) return SALIDA_SIN_PLANTILLA;
  if (!LeeControl(r) || !FusionaPlanos(r)) return Termina(r, SALIDA_DETENIDA);
  dxfModel* m = r.modelo.get();

  EscribeDefinicion(r);
  PreparaContornos(r);
  CreaEspaciosYPlantas(r);
  if (r.espacios.empty()) {
    // Nothing to build on: the results DXF still shows the outlines set apart.
    InformaPlanosSinEspacios(r, false);
    r.ej.Mensaje("ERROR: NINGUN CONTORNO DE LOS PLANOS FORMA UN ESPACIO: NO SE ESCRIBE EL EDIFICIO");
    EscribeResultados(r);
    return Termina(r, SALIDA_DETENIDA);
  }
  NombraZonas(r);
  CreaCerramientos(r);
  InformaPlanosSinEspacios(r, true);
  CreaForjados(r);
  InformaVerticesCercanosForjados(r.ej, m, r.plantas);
  InformaMurosContraTerreno(r.ej, m, r.plantas);
  InformaSueloSobreElAire(r.ej, r.plantas);
  InformaMurosFrenteAEspacios(r.ej, r.plantas);
  EscribeResumenElementos(r.ej, r.plantas);
  DecideEspaciosRepetidos(r);
  InformaPlantasPartidas(r.ej, m, r.plantas, r.ventanasRecortadas, r.op.unirEspacios);
  InformaDoblesAlturas(r);
  InformaEntreplantas(r);
  InformaPlantasSinAltura(r);
  TrataEspaciosIguales(r);
  InformaRepetidos(r);
  HALLAZGOS hallazgos;
  std::vector<SISMO_SIN_PLANTA> sinPlanta;
  CreaElementosSismo(m, r.plantas, r.sismo.plantas, r.sismo.pilares, r.sismo.muros, r.sismo.vigas, &hallazgos,
                     &sinPlanta);
  r.ej.Dice(hallazgos);
  InformaSismoSinPlanta(r, sinPlanta);
  CreaGruposDeEspacios(r);
  LlenaEdificio(r);
  DecideDoblesAlturasTextos(r);
  InformaNombresEscritos(r);
  r.ej.EscribeResumenIncidencias();
  EscribeSalidasPedidas(r);
  EscribeResultados(r);
  // A building without one of its storeys is no success, whatever was written.
  for (const std::string& plano : r.faltan)
    r.ej.Mensaje("ERROR: FALTA EL PLANO " + plataforma::Entrecomilla(plano) +
                 ": EL EDIFICIO ESTA INCOMPLETO");
  return Termina(r, r.todoEscrito && r.faltan.empty() ? SALIDA_CORRECTA : SALIDA_DETENIDA);
}
