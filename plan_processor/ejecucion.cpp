#include "ejecucion.h"

#include "cerramientos.h"
#include "colectores.h"
#include "escritores.h"
#include "espacios.h"
#include "forjados.h"
#include "importa_planta.h"
#include "opciones_proceso.h"
#include "polilinea_dxf.h"
#include "registro.h"
#include "sismo.h"
#include "vertices_comunes.h"

#include "dxf/dxfInput.h"
#include "dxf/dxfModel.h"
#include "dxf/dxfOutput.h"
#include "dxf/entities/dxfLWPolyline.h"
#include "dxf/entities/dxfLine.h"
#include "dxf/entities/dxfMtext.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <unordered_map>

namespace {

const char* const SEPARADOR = "||===========================================================||";
const char* const PLANTILLA = "vacio.dxf";

std::string Entre(const std::string& ruta) { return "\"" + ruta + "\""; }

// True when the two paths name the same file (the same text, or one file reached by two
// paths).
bool MismoArchivo(const std::string& a, const std::string& b) {
  if (a == b) return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

// Reads a DXF file into a new model; null when it cannot be read.
std::unique_ptr<dxfModel> LeeModelo(const std::string& ruta, int* lineaError = nullptr) {
  auto modelo = std::make_unique<dxfModel>(false);
  dxfInput entrada;
  entrada.openFile(ruta.c_str());
  if (!modelo->read(entrada)) {
    if (lineaError) *lineaError = entrada.getLineNumber();
    return nullptr;
  }
  return modelo;
}

// The outputs this run will write besides the results DXF, with their paths as they will
// be derived. False, with a message, when a name cannot be derived or an output would
// overwrite one of the plans, or a file the program itself reads (the template, the
// control file, the log and the LIDER and CE3 templates).
bool CompruebaSalidas(const OPCIONES_PROCESO& op, const std::string& archivoControl) {
  const std::string& base = op.archivoSalida;
  std::vector<std::string> salidas{base};
  bool sinNombre = false;
  auto deriva = [&](SALIDA_DERIVADA tipo) {
    std::string nombre;
    if (NombreDerivado(base, tipo, nombre)) salidas.push_back(nombre);
    else sinNombre = true;
  };
  if (op.dxfIntermedio) deriva(SALIDA_DERIVADA::DEFINICION);
  if (!op.plantillaLider.empty()) {
    if (op.salidaLider.empty()) deriva(SALIDA_DERIVADA::LIDER);
    else salidas.push_back(op.salidaLider);
  }
  if (!op.plantillaCE3.empty()) {
    if (op.salidaCE3.empty()) deriva(SALIDA_DERIVADA::CE3);
    else salidas.push_back(op.salidaCE3);
  }
  if (op.geometriaEplus) deriva(SALIDA_DERIVADA::EPLUS);
  if (op.escribeXml || op.escribeDormiket || op.escribeVorlant) {
    if (!op.rutaXml.empty()) salidas.push_back(op.rutaXml);
    else deriva(op.escribeXml ? SALIDA_DERIVADA::BASICO
                              : op.escribeDormiket ? SALIDA_DERIVADA::DORMIKET
                                                   : SALIDA_DERIVADA::VORLANT);
  }
  if (sinNombre) {
    Mensaje("El archivo de salida " + Entre(base) +
            " no contiene \".dxf\": no se pueden formar los nombres de salida!");
    return false;
  }
  for (const std::string& salida : salidas)
    for (const std::string& plano : op.archivos)
      if (MismoArchivo(salida, plano)) {
        Mensaje("El archivo de salida " + Entre(salida) +
                " es uno de los planos: no se sobrescribe!");
        return false;
      }
  std::vector<std::string> propios{PLANTILLA, archivoControl, "PROCESS_FILE.txt"};
  if (!op.plantillaLider.empty()) propios.push_back(op.plantillaLider);
  if (!op.plantillaCE3.empty()) propios.push_back(op.plantillaCE3);
  for (const std::string& salida : salidas)
    for (const std::string& propio : propios)
      if (MismoArchivo(salida, propio)) {
        Mensaje("El archivo de salida " + Entre(salida) +
                " es un archivo del programa: no se sobrescribe!");
        return false;
      }
  return true;
}

void MensajeNoEscrito(const std::string& ruta) {
  Mensaje("ERROR: NO SE HA PODIDO ESCRIBIR EL ARCHIVO: " + ruta);
}

// Frees the building's records at the end of the run. The spaces joined into others
// are no longer in the space list and come in `unidos`.
void LiberaEdificio(std::vector<PLANTA*>& plantas, std::vector<ESPACIO*>& espacios,
                    std::vector<ESPACIO*>& unidos) {
  for (std::vector<ESPACIO*>* lista : {&espacios, &unidos})
    for (ESPACIO* e : *lista) {
      for (CERRAMIENTO* c : e->cerramientos) {
        delete c->linea;  // the edge line belongs to the wall: it is in no model
        delete c;
      }
      for (HUECO* h : e->huecos) delete h;
      for (FORJADO* f : e->forjados) delete f;
      delete e;
    }
  for (PLANTA* p : plantas) delete p;
  plantas.clear();
  espacios.clear();
  unidos.clear();
}

}  // namespace

double RedondeaMilimetro(double valor) {
  double mm = valor * 1000.0;
  // The product of a value that lies on a millimetre may fall a few bits short of the
  // whole number (4.35 * 1000 = 4349.999...): such a value is taken as lying on it.
  double tolerancia = std::max(1e-6, std::fabs(mm) * 8 * DBL_EPSILON);
  double entero = std::floor(mm);
  if (mm - entero > 1.0 - tolerancia) entero += 1.0;
  return entero / 1000.0;
}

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

bool EscribeDxf(dxfModel* modelo, const std::string& ruta) {
  dxfOutput salida;
  bool escrito = salida.openFile(ruta.c_str());
  if (escrito && !modelo->write(salida)) salida.markFailed();
  escrito = escrito && salida.close();
  Mensaje("");
  if (!escrito) MensajeNoEscrito(ruta);
  return escrito;
}

void EscribeResumenElementos(const std::vector<PLANTA*>& plantas) {
  MensajeRegistro("");
  MensajeRegistro("ELEMENTOS GENERADOS");
  for (size_t p = 0; p < plantas.size(); ++p) {
    const std::string planta = "PLANTA_" + std::to_string(p);
    const std::vector<ESPACIO*>& espacios = plantas[p]->espacios;
    for (size_t e = 0; e < espacios.size(); ++e) {
      int exteriores = 0, interiores = 0;
      for (const CERRAMIENTO* c : espacios[e]->cerramientos) {
        if (c->tipo == TIPO_MURO_EXTERIOR) ++exteriores;
        if (c->tipo == TIPO_MURO_INTERIOR) ++interiores;
      }
      MensajeRegistro(planta + " ESPACIO_" + std::to_string(e));
      MensajeRegistro("CERRAMIENTOS: " + std::to_string(espacios[e]->cerramientos.size()));
      MensajeRegistro("MUROS_EXT: " + std::to_string(exteriores));
      MensajeRegistro("MUROS_INT: " + std::to_string(interiores));
      MensajeRegistro("FORJADOS: " + std::to_string(espacios[e]->forjados.size()));
      MensajeRegistro("");
    }
    for (size_t e = 0; e < espacios.size(); ++e) {
      MensajeRegistro(planta + " ESPACIO_" + std::to_string(e));
      MensajeRegistro("HUECOS: " + std::to_string(espacios[e]->huecos.size()));
      MensajeRegistro("");
    }
  }
}

std::string NombreDeTextoZona(const char* texto) {
  std::string nombre = texto ? texto : "";
  if (nombre.find("{\\f") == std::string::npos) return nombre;
  size_t desde = nombre.find(';');
  size_t hasta = nombre.find('}');
  // Without a ';' before a '}' the text is taken whole.
  if (desde == std::string::npos || hasta == std::string::npos || hasta <= desde) return nombre;
  return nombre.substr(desde + 1, hasta - desde - 1);
}

void NumeraEspaciosIguales(std::vector<ESPACIO*>& espacios) {
  // The positions of each name as the names stand; a renamed space moves to its new
  // name, where a later position may then find it.
  std::unordered_map<std::string, std::set<size_t>> posiciones;
  for (size_t i = 0; i < espacios.size(); ++i) posiciones[espacios[i]->nombre].insert(i);
  auto renombra = [&](size_t j, const std::string& sufijo) {
    posiciones[espacios[j]->nombre].erase(j);
    espacios[j]->nombre += sufijo;
    posiciones[espacios[j]->nombre].insert(j);
  };
  for (size_t i = 0; i < espacios.size(); ++i) {
    const std::set<size_t>& iguales = posiciones[espacios[i]->nombre];
    std::vector<size_t> despues(iguales.upper_bound(i), iguales.end());
    int k = 2;
    for (size_t j : despues) renombra(j, "[[" + std::to_string(k++) + "]]");
    if (k > 2) renombra(i, "[[1]]");
  }
}

int EjecutaTrazor(const std::string& archivoControl) {
  // The template must be readable and hold what the run relies on: a LAYER table for
  // the layers and, first in OBJECTS, the root dictionary with "ACAD_GROUP".
  std::unique_ptr<dxfModel> plantilla = LeeModelo(PLANTILLA);
  const char* grupos = nullptr;
  if (!plantilla || !plantilla->tableByName("LAYER") || !plantilla->rootDictionary() ||
      !plantilla->findInDictionary(plantilla->rootDictionary(), "ACAD_GROUP", grupos)) {
    std::cerr << "Trazor: la plantilla \"" << PLANTILLA
              << "\" de la carpeta del programa no se puede leer o le falta la tabla de "
                 "capas o el diccionario de grupos."
              << std::endl;
    return SALIDA_SIN_PLANTILLA;
  }

  OPCIONES_PROCESO op;
  std::ifstream control(archivoControl, std::ios::binary);
  bool sigue = LeeArchivoControl(control, op, std::cout);
  if (sigue && op.escribeRegistro) registro.open("PROCESS_FILE.txt", std::ios::binary | std::ios::trunc);

  // Every run ends here: the stopped ones with SALIDA_DETENIDA.
  auto termina = [&](int codigo) {
    control.close();
    std::cout << std::endl;
    if (op.escribeRegistro) registro.close();
    return codigo;
  };
  if (!sigue) return termina(SALIDA_DETENIDA);

  if (op.archivos.empty()) {
    Mensaje("NO HAY ARCHIVOS PARA PROCESAR");
    return termina(SALIDA_DETENIDA);
  }

  const int numPlanos = static_cast<int>(op.archivos.size());
  Mensaje("ARCHIVOS PARA PROCESAR (" + std::to_string(numPlanos) + ")");
  for (const std::string& ruta : op.archivos) MensajePantalla(ruta);
  MensajePantalla("");

  std::unique_ptr<dxfModel> modelo;  // the combined model
  for (int i = 0; i < numPlanos; ++i) {
    const std::string& ruta = op.archivos[i];
    if (i == 0) {
      if (op.archivoSalida.empty() &&
          !NombreDerivado(ruta, SALIDA_DERIVADA::CAD, op.archivoSalida)) {
        Mensaje("El archivo " + Entre(ruta) +
                " no contiene \".dxf\": no se puede formar el nombre del archivo de resultados!");
        return termina(SALIDA_DETENIDA);
      }
      if (!CompruebaSalidas(op, archivoControl)) return termina(SALIDA_DETENIDA);
    }
    Mensaje(SEPARADOR);
    Mensaje("INICIO PROCESO ARCHIVO (" + std::to_string(i + 1) + " de " +
            std::to_string(numPlanos) + "): " + ruta);
    if (!ExisteArchivo(ruta)) {
      Mensaje("El archivo " + Entre(ruta) + " no existe!");
      continue;
    }
    int linea = 0;
    std::unique_ptr<dxfModel> plano = LeeModelo(ruta, &linea);
    if (!plano) {
      Mensaje("Error en la lectura del archivo:" + ruta + ". Error linea: " +
              std::to_string(linea));
      return termina(SALIDA_DETENIDA);
    }
    if (ContieneEdificio(plano.get())) {
      Mensaje("El archivo " + Entre(ruta) + " ya contiene un edificio!");
      return termina(SALIDA_DETENIDA);
    }
    if (!modelo) {
      modelo = std::move(plantilla);
      for (const CAPA_COLOR& c : CAPAS_INICIALES) AseguraCapa(modelo.get(), c.nombre, c.color);
    }
    ImportaPlanta(modelo.get(), plano.get(), op.cotas[i]);
  }
  Mensaje(SEPARADOR);
  Mensaje("");
  // No plan accepted: the missing ones have been reported.
  if (!modelo) return termina(SALIDA_DETENIDA);
  dxfModel* m = modelo.get();
  bool todoEscrito = true;

  if (op.dxfIntermedio) {
    std::string definicion;
    NombreDerivado(op.archivoSalida, SALIDA_DERIVADA::DEFINICION, definicion);
    if (EscribeDxf(m, definicion))
      Mensaje("ARCHIVO DE DATOS INTERMEDIO ESCRITO: " + definicion);
    else
      todoEscrito = false;
  }

  for (const CAPA_COLOR& c : CAPAS_SALIDA) AseguraCapa(m, c.nombre, c.color);
  RedondeaCoordenadas(m);

  // Outlines run counter-clockwise from here on.
  std::vector<dxfLWPolyline*> contornos;
  RecogePolilineas(m, CAPAS_ENTRADA::LIDER, contornos);
  for (dxfLWPolyline* p : contornos)
    if (AreaPolilinea(p) < 0.0) InviertePolilinea(p);

  std::vector<ESPACIO*> espacios, unidos;
  std::vector<PLANTA*> plantas;
  Mensaje("CREANDO ESPACIOS...");
  CreaEspacios(m, espacios);
  Mensaje("BUSCANDO PLANTAS...");
  BuscaPlantas(espacios, plantas);

  if (plantas.size() == op.archivos.size())
    for (size_t i = 0; i < plantas.size(); ++i) plantas[i]->dxfFile = op.archivos[i];

  Mensaje("IDENTIFICANDO NOMBRE ZONAS...");
  std::vector<dxfMtext*> textos;
  RecogeTextos(m, CAPAS_ENTRADA::TEXTO_LIDER, textos);
  for (size_t i = 0; i < plantas.size(); ++i)
    for (size_t j = 0; j < plantas[i]->espacios.size(); ++j) {
      ESPACIO* e = plantas[i]->espacios[j];
      dxfMtext* texto = IdentificaNombreZona(m, e, textos);
      // A zone text without any text names nothing: the space gets its default name.
      if (texto && texto->getText() && *texto->getText())
        e->nombre = NombreDeTextoZona(texto->getText());
      else
        e->nombre = std::string("P").append(std::to_string(i + 1)).append("_E").append(std::to_string(j + 1));
    }

  const int numPlantas = static_cast<int>(plantas.size());
  for (int i = 0; i < numPlantas; ++i) {
    PLANTA* p = plantas[i];
    p->altura = i < numPlantas - 1 ? plantas[i + 1]->cota - p->cota : op.alturaUltimaPlanta;
    AnadeVerticesComunes(p);
    CreaHuecos(m, p);
    BuscaCerramientosVecinos(p);
    Mensaje("CREANDO CERRAMIENTOS VERTICALES PLANTA " + std::to_string(i));
    for (size_t j = 0; j < p->espacios.size(); ++j) {
      Mensaje("...ESPACIO " + std::to_string(j));
      CreaCerramientosVerticales(m, p->espacios[j], i, static_cast<int>(j), p->altura,
                                 op.elevacionHuecos, op.alturaHuecos);
    }
  }

  Mensaje("CREANDO INTERSECCIONES ENTRE PLANTAS");
  for (int i = 0; i < numPlantas; ++i) {
    MensajePantalla("...PLATA BASE: PLANTA " + std::to_string(i + 1));
    if (i == 0) CreaForjadosSuelo(m, plantas[0]);
    if (i == numPlantas - 1)
      CreaForjadosCubierta(m, plantas[i], op.alturaUltimaPlanta);
    else
      CreaForjadosEntrePlantas(m, plantas[i], plantas[i + 1]);
  }

  EscribeResumenElementos(plantas);

  if (!op.unirEspacios) {
    LimpiaForjadosMismoEspacio(plantas);
    MensajePantalla("AVISO: PARA PODER PASAR LA GEOMETRIA A LIDER NO SE VAN A UNIR LOS ESPACIOS");
    NumeraEspaciosIguales(espacios);
  } else {
    MensajePantalla("UNIENDO ESPACIOS");
    UneEspaciosIguales(espacios, plantas, m, unidos);
  }

  ELEMENTOS_SISMO sismo;
  CreaElementosSismo(m, plantas, sismo.plantas, sismo.pilares, sismo.muros, sismo.vigas);

  MensajePantalla("CREANDO GRUPOS");
  for (PLANTA* p : plantas)
    for (ESPACIO* e : p->espacios) CreaGrupos(m, e);

  MensajePantalla("A\xD1" "ADIENDO PLANTAS AL EDIFICIO");
  EDIFICIO edificio;
  edificio.plantas = plantas;
  edificio.alturaUltimaPlanta = op.alturaUltimaPlanta;

  auto informa = [&](bool escrito, const std::string& ruta) {
    if (!escrito) {
      MensajeNoEscrito(ruta);
      todoEscrito = false;
    }
  };
  if (!op.plantillaLider.empty()) {
    MensajePantalla("CREANDO ARCHIVO LIDER");
    if (op.salidaLider.empty()) NombreDerivado(op.archivoSalida, SALIDA_DERIVADA::LIDER, op.salidaLider);
    informa(EscribeLider(m, plantas, op.plantillaLider, op.salidaLider, op.alturaUltimaPlanta,
                         op.liderCompleto),
            op.salidaLider);
  }
  if (!op.plantillaCE3.empty()) {
    MensajePantalla("CREANDO ARCHIVO CE3");
    if (op.salidaCE3.empty()) NombreDerivado(op.archivoSalida, SALIDA_DERIVADA::CE3, op.salidaCE3);
    informa(EscribeCE3(m, plantas, op.plantillaCE3, op.salidaCE3, op.alturaUltimaPlanta),
            op.salidaCE3);
  }
  if (op.geometriaEplus) {
    std::string eplus;
    NombreDerivado(op.archivoSalida, SALIDA_DERIVADA::EPLUS, eplus);
    MensajePantalla("ESCRIBIENDO EPLUS");
    informa(EscribeEplus(m, plantas, eplus), eplus);
  }
  auto rutaXml = [&](SALIDA_DERIVADA tipo) {
    if (op.rutaXml.empty()) NombreDerivado(op.archivoSalida, tipo, op.rutaXml);
    return op.rutaXml;
  };
  if (op.escribeXml) {
    MensajePantalla("ESCRIBIENDO XML");
    informa(EscribeXmlBasico(rutaXml(SALIDA_DERIVADA::BASICO), m, plantas, sismo), op.rutaXml);
  }
  if (op.escribeDormiket) {
    MensajePantalla("ESCRIBIENDO XML DORMIKET");
    informa(EscribeXmlDormiket(rutaXml(SALIDA_DERIVADA::DORMIKET), m, plantas, sismo),
            op.rutaXml);
  }
  if (op.escribeVorlant) {
    MensajePantalla("ESCRIBIENDO XML VORLANT");
    informa(EscribeXmlVorlant(rutaXml(SALIDA_DERIVADA::VORLANT), m, plantas), op.rutaXml);
  }

  // The results DXF.
  {
    dxfOutput salida;
    bool escrito = salida.openFile(op.archivoSalida.c_str());
    MensajePantalla("ESCRIBIENDO ARCHIVO DXF RESULTADOS...");
    if (escrito && !m->write(salida)) salida.markFailed();
    escrito = escrito && salida.close();
    MensajePantalla("");
    if (escrito) {
      MensajePantalla("...EDIFICIO CAD ESCRITO EN EL ARCHIVO: " + op.archivoSalida);
      MensajeRegistro("EDIFICIO CAD ESCRITO EN EL ARCHIVO: " + op.archivoSalida);
    } else {
      informa(false, op.archivoSalida);
    }
  }

  LiberaElementosSismo(sismo);
  LiberaEdificio(plantas, espacios, unidos);
  return termina(todoEscrito ? SALIDA_CORRECTA : SALIDA_DETENIDA);
}
