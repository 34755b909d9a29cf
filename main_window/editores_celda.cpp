// The in-cell editors of the property grids: a text box, a pick list or a date picker
// opened over the double-clicked cell, chosen from the variable's type, flags and key,
// and the commit of what the user gave to the cell's element or to every element of
// the selection set.
#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <cmath>
#include <optional>
#include <set>

#include "Cabecera.h"
#include "Utiles.h"
#include "XML_BD_LOCALIDADES.h"
#include "XML_CATALOGO.h"
#include "XML_PROYECTO.h"
#include "XML_PLANTA_LOCAL.h"
#include "cargas_sala.h"
#include "doble_altura.h"
#include "editores_celda.h"
#include "horarios_local.h"
#include "estado_vorlant.h"
#include "os/limites.h"
#include "os/nombres_bloques.h"
#include "pagina_editor.h"
#include "rangos_valores.h"
#include "rejillas_propiedades.h"
#include "ui/controles.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

const char* const NINGUNO = "--Ninguno--";
// The short date of the Spanish system settings the dates are written in.
const QString FORMATO_FECHA = QStringLiteral("dd/MM/yyyy");

bool Vacio(const std::string& t) { return t.empty() || t == " "; }

}  // namespace

bool EsNumerico(const std::string& tipo) {
  return tipo == "XML_INT" || tipo == "XML_BOOL" || tipo == "XML_DOUBLE" || tipo == "XML_DOUBLE3";
}

bool NumeroEditado(const std::string& texto, const std::string& tipo, std::string& normal) {
  size_t a = 0, b = texto.size();
  while (a < b && plataforma::EsBlanco(texto[a])) ++a;
  while (b > a && plataforma::EsBlanco(texto[b - 1])) --b;
  const std::string t = ComaAPunto(texto.substr(a, b - a));
  const plataforma::RealLeido r = plataforma::LeeReal(t);
  if (t.empty() || r.largo != t.size() || r.desborde) return false;
  if (tipo == "XML_DOUBLE" || tipo == "XML_DOUBLE3") {
    // No measure of a building (a coordinate, a length, a property) lies beyond this.
    if (std::fabs(r.valor) > plataforma::MEDIDA_MAXIMA_PROYECTO) return false;
    normal = t;
    return true;
  }
  if (r.valor != static_cast<double>(static_cast<long long>(r.valor)) || r.valor > INT32_MAX ||
      r.valor < INT32_MIN)
    return false;
  normal = FormateaEntero(static_cast<long long>(r.valor));
  return true;
}

std::string RechazoValor(const XML_BASE& e, const XML_VBLE& v, const std::string& texto,
                         std::string& normal) {
  if (!EsNumerico(v.tipo)) {
    normal = texto;
    return "";
  }
  if (!NumeroEditado(texto, v.tipo, normal))
    return AvisoNoNumero(texto, v.tipo == "XML_INT" || v.tipo == "XML_BOOL");
  const std::optional<RANGO_VALOR> rango = RangoDeValor(e, v.name);
  if (!rango || rango->contiene(TextoAReal(normal))) return "";
  return AvisoFueraDeRango(texto, v.etiquetas.size() > 1 ? v.etiquetas[1] : v.name, *rango);
}

std::vector<XML_BASE*> CandidatosReferencia(XML_PROYECTO* registro, const std::string& tipo,
                                            const XML_BASE* elemento, const std::string& clave) {
  std::vector<XML_BASE*> candidatos;
  if (!registro) return candidatos;
  registro->objetos_de_tipo(tipo, candidatos);
  if (EsRanuraDeHorario(elemento, clave)) {
    std::erase_if(candidatos, [&](const XML_BASE* c) { return !CabeEnHorario(elemento, clave, c); });
    return candidatos;
  }
  const bool de_cerramiento =
      tipo == "COMPOSICION_CERRAMIENTO" && elemento && elemento->tipo == "CERRAMIENTO";
  const bool de_hueco = tipo == "COMPOSICION_HUECO" && elemento && elemento->tipo == "HUECO";
  if (!de_cerramiento && !de_hueco) return candidatos;
  std::erase_if(candidatos, [&](const XML_BASE* c) { return !ComposicionDeSuClase(elemento, c); });
  return candidatos;
}

bool EsPuertaHueco(const XML_BASE* hueco) { return hueco && hueco->subtipo.rfind("Puerta", 0) == 0; }

bool ComposicionDePuerta(const XML_BASE* composicion) {
  const auto* c = dynamic_cast<const XML_COMPOSICION_HUECO*>(composicion);
  return c && c->ISDOOR == "YES";
}

bool ComposicionDeSuClase(const XML_BASE* cerramiento, const XML_BASE* composicion) {
  // A window is given no door's composition (all frame, it would leave it no glass).
  if (cerramiento->tipo == "HUECO") return EsPuertaHueco(cerramiento) || !ComposicionDePuerta(composicion);
  // "Muro", "Techo" or "Suelo": the part of the kind before its '_'.
  const auto familia = [](const std::string& subtipo) { return subtipo.substr(0, subtipo.find('_')); };
  const std::string propia = familia(cerramiento->subtipo);
  return propia.empty() || composicion->subtipo.empty() || familia(composicion->subtipo) == propia;
}

XML_BASE* CandidatoElegido(XML_PROYECTO* registro, const std::string& tipo, int elegida,
                           const XML_BASE* elemento, const std::string& clave) {
  if (!registro || elegida < 1) return nullptr;
  const std::vector<XML_BASE*> candidatos = CandidatosReferencia(registro, tipo, elemento, clave);
  return static_cast<size_t>(elegida) <= candidatos.size() ? candidatos[static_cast<size_t>(elegida) - 1]
                                                           : nullptr;
}

PosicionRejilla::PosicionRejilla(RejillaCadenas* r)
    : rejilla(r),
      columna(r->Col()),
      fila(r->Row()),
      horizontal(r->horizontalScrollBar()->value()),
      vertical(r->verticalScrollBar()->value()) {}

void PosicionRejilla::Restaura() const {
  rejilla->SetCurrentCell(columna, fila);
  rejilla->horizontalScrollBar()->setValue(horizontal);
  rejilla->verticalScrollBar()->setValue(vertical);
  rejilla->setFocus();
}

double NumeroTecleado(const std::string& texto) { return TextoAReal(ComaAPunto(texto)); }

std::string AvisoNoNumero(const std::string& texto, bool entero) {
  return Utf8AAnsi("El valor \"") + texto +
         Utf8AAnsi(entero ? "\" no es un número entero." : "\" no es un número.") +
         Utf8AAnsi(" No se ha cambiado.");
}

namespace {

// Places an editor exactly over the grid's selected cell. The offsets place it when
// the editor's parent does not hold the grid.
void Coloca(QWidget* control, const RejillaCadenas* rejilla, int arriba, int izquierda) {
  // Only the part of the cell the grid shows: a cell wider than the grid, or scrolled
  // partly out, never puts its editor over the panels beside the grid.
  QRect r = rejilla->CellRect(rejilla->Col(), rejilla->Row());
  const QRect visible = rejilla->viewport()->rect();
  if (!visible.isEmpty() && r.intersects(visible)) r = r.intersected(visible);
  QWidget* padre = control->parentWidget();
  QPoint p;
  if (padre && padre->isAncestorOf(rejilla)) p = rejilla->viewport()->mapTo(padre, r.topLeft());
  else p = r.topLeft() + rejilla->pos() + QPoint(izquierda, arriba);
  control->setGeometry(p.x(), p.y(), r.width(), r.height());
  control->raise();
}

void Muestra(QWidget* control) {
  control->show();
  control->setFocus();
}

}  // namespace

void RejillasPropiedades::CreaEditoresCelda() {
  E_VBLES = new QLineEdit(ventana_);
  E_VBLES->setObjectName("E_VBLES");
  E_VBLES->hide();
  CB_VBLES = new ListaDesplegable(ventana_);
  CB_VBLES->setObjectName("CB_VBLES");
  CB_VBLES->hide();
  DTP_VBLES = new QDateEdit(ventana_);
  DTP_VBLES->setObjectName("DTP_VBLES");
  DTP_VBLES->setDisplayFormat(FORMATO_FECHA);
  DTP_VBLES->setCalendarPopup(true);
  DTP_VBLES->hide();
}

// ---- Opening an editor ----------------------------------------------------------------------

bool RejillasPropiedades::EditaCelda(RejillaCadenas* rejilla, QLineEdit* texto, ListaDesplegable* lista,
                                     XML_PROYECTO* registro, XML_PROYECTO* registro_referencias, int arriba,
                                     int izquierda) {
  proyecto_edicion = registro_referencias;
  if (!rejilla) return false;
  XML_BASE* e = ElementoCeldaSeleccionada(rejilla, registro);
  XML_VBLE* v = VariableCeldaSeleccionada(rejilla, registro);
  if (e && v && e->tipo == "PLANTA" && (v->name == "cota" || v->name == "altura")) {
    // The storeys come from the plans: a change to one is a new project.
    Mensaje(Utf8AAnsi("La cota y la altura de una planta vienen de su plano y no se cambian aquí. Para "
                      "cambiarlas, cree un proyecto nuevo con los planos de todas las plantas (\"Proyecto "
                      "nuevo\") y vuelva a hacer en él sus cambios."),
            "Aviso");
    return false;
  }
  if (!e || !v || !(v->flags & VBLE_EDITABLE)) return false;
  // Catalogue elements are read-only but for the variable that says where they belong.
  if (!(e->flags & VBLE_EDITABLE) && v->name != "basedatos") return false;
  // The editor starts from the variable's value (what the cell was filled with).
  const std::string celda = v->valor_a_nombre();
  const std::string& clave = v->name;

  auto abre_lista = [&](const std::vector<std::string>& entradas) {
    if (!lista) return false;
    lista->ClearItems();
    for (const std::string& t : entradas) lista->AddItem(t);
    Coloca(lista, rejilla, arriba, izquierda);
    lista->SetText(celda);
    Muestra(lista);
    return true;
  };

  if (e->tipo == "LOCAL" && clave == "name") {
    // Spaces joined under one name are told apart by "[[n]]"; renaming one unties it.
    const size_t marca = e->name.find("[[");
    const std::string base = marca == std::string::npos ? e->name + "[[" : e->name.substr(0, marca);
    std::vector<XML_BASE*> locales;
    if (estado.Proyecto()) estado.Proyecto()->objetos_de_tipo("LOCAL", locales);
    bool unido = false;
    for (const XML_BASE* l : locales) unido = unido || (l != e && l->name.find(base) != std::string::npos);
    if (unido &&
        Mensaje(
            Utf8AAnsi("Si modifica el nombre de este local se desvinculará de otros a los que está unido. "
                      "¿Desea continuar?"),
            "Aviso", Botones::AceptarCancelar) == Respuesta::Cancelar)
      return false;
  }

  if (v->tipo == "XML_STRING" && (clave == "comunidad" || clave == "provincia" || clave == "poblacion")) {
    if (e->tipo != "DATOS_HU") return false;
    const bool hay_localidades = estado.localidades && !estado.localidades->comunidades.empty();
    if (!hay_localidades) Mensaje("No se encuetra el archivo de localidades en la base de datos", "Aviso");
    auto valor = [&](const char* k) {
      const XML_VBLE* w = e->buscar_variable(k, 0);
      return w ? w->valor_a_texto() : std::string();
    };
    // The list only offers: what depends on the choice is emptied when a new one is made
    // (CB_VBLESExit), so a list closed without a choice changes nothing.
    std::vector<std::string> entradas;
    if (clave == "comunidad") {
      if (hay_localidades)
        for (const XML_LIB_COMUNIDAD& c : estado.localidades->comunidades) entradas.push_back(c.nombre);
      return abre_lista(entradas);
    }
    if (!hay_localidades) return false;
    const std::string comunidad = valor("comunidad");
    if (Vacio(comunidad)) return false;
    const XML_LIB_COMUNIDAD* com = &estado.localidades->comunidades.front();
    for (const XML_LIB_COMUNIDAD& c : estado.localidades->comunidades)
      if (c.nombre == comunidad) com = &c;
    if (clave == "provincia") {
      for (const XML_LIB_PROVINCIA& p : com->provincias) entradas.push_back(p.nombre);
      return abre_lista(entradas);
    }
    const std::string provincia = valor("provincia");
    if (Vacio(provincia) || com->provincias.empty()) return false;
    const XML_LIB_PROVINCIA* prov = &com->provincias.front();
    for (const XML_LIB_PROVINCIA& p : com->provincias)
      if (p.nombre == provincia) prov = &p;
    for (const XML_LIB_LOCALIDAD& l : prov->localidades) entradas.push_back(l.nombre);
    return abre_lista(entradas);
  }

  if (v->tipo == "XML_STRING" && (clave == "imgEdif" || clave == "imgPlano")) {
    OpenDialog1.carpeta_inicial = estado.dir_programa;
    OpenDialog1.nombre.clear();
    OpenDialog1.filtro = "Imagenes (*bmp)|*.BMP";
    if (!DialogoAbrir(OpenDialog1)) return false;
    if (OpenDialog1.nombre.empty() || !ExisteFichero(OpenDialog1.nombre)) return false;
    v->asignar_texto(OpenDialog1.nombre);
    anfitrion_.MuestraNodoElegido();
    return false;
  }

  if (v->tipo == "XML_STRING" && clave == "Fecha") {
    const QDate fecha = QDate::fromString(AUnicode(celda), FORMATO_FECHA);
    DTP_VBLES->setDate(fecha.isValid() ? fecha : QDate::currentDate());
    Coloca(DTP_VBLES, rejilla, arriba, izquierda);
    Muestra(DTP_VBLES);
    return true;
  }

  if (v->flags & VBLE_OPCIONES) return abre_lista(v->opciones ? *v->opciones : std::vector<std::string>());

  if (EsNumerico(v->tipo) || v->tipo == "XML_STRING") {
    if (!texto) return false;
    Coloca(texto, rejilla, arriba, izquierda);
    texto->setText(AUnicode(celda));
    texto->selectAll();
    Muestra(texto);
    return true;
  }

  // A reference: the elements of its kind in the registry it may point into.
  if (!registro_referencias) return false;
  const std::vector<XML_BASE*> candidatos = CandidatosReferencia(registro_referencias, v->tipo, e, clave);
  std::vector<std::string> entradas{NINGUNO};
  for (const XML_BASE* c : candidatos) entradas.push_back(c->name);
  return abre_lista(entradas);
}

bool RejillasPropiedades::CancelaEdicionCelda(QObject* editor) {
  QWidget* w = qobject_cast<QWidget*>(editor);
  if (!w || w->isHidden() || (w != E_VBLES && w != CB_VBLES && w != DTP_VBLES)) return false;
  // Hidden first: the focus leaving it then commits nothing.
  w->hide();
  if (rejilla_activa) rejilla_activa->setFocus();
  return true;
}

void RejillasPropiedades::SG_EDITORDblClick(RejillaCadenas* rejilla) {
  rejilla_activa = rejilla;
  EditaCelda(rejilla, E_VBLES, CB_VBLES, estado.Proyecto(), estado.basedatos.proyecto.get(),
             PC_GENERAL->y() + 30, PC_GENERAL->x() + 5);
  MuestraElemento();
}

// ---- Commits --------------------------------------------------------------------------------

namespace {

using Par = std::pair<XML_BASE*, XML_VBLE*>;

// The (element, variable) pairs a commit writes: every element of the selection set
// (when the set is on) with its variable of the cell's key, or the cell's own.
std::vector<Par> Destinos(const RejillasPropiedades& f, RejillaCadenas* rejilla, XML_PROYECTO* proyecto,
                          bool conjunto, const std::vector<XML_BASE*>& seleccion) {
  XML_BASE* e = f.ElementoCeldaSeleccionada(rejilla, proyecto);
  XML_VBLE* v = f.VariableCeldaSeleccionada(rejilla, proyecto);
  if (!conjunto) return {{e, v}};
  std::vector<Par> pares;
  for (XML_BASE* s : seleccion) pares.emplace_back(s, s && v ? s->buscar_variable(v->name, 0) : nullptr);
  return pares;
}

// A load written on the upper piece of a room joined over storeys with no floor of its own
// is the room's, written on its lowest piece too (cargas_sala.h): the pairs that adds
// (each element once, those the commit writes already left out) and each such piece as
// the commit's message names it, "Aula[[2]] (en Aula[[1]])".
struct CARGAS_A_LA_SALA {
  std::vector<Par> pares;
  std::vector<std::string> piezas;
};

CARGAS_A_LA_SALA CargasALaSala(const XML_PROYECTO* proyecto, const std::vector<Par>& pares) {
  CARGAS_A_LA_SALA r;
  if (!proyecto) return r;
  std::optional<DOBLES_ALTURAS_PROYECTO> dobles;  // worked out for a space's load only
  std::set<const XML_BASE*> escritos;
  for (const Par& p : pares) escritos.insert(p.first);
  for (const Par& p : pares) {
    const auto* l = dynamic_cast<const XML_LOCAL*>(p.first);
    if (!l || !p.second || !(p.second->flags & VBLE_EDITABLE) || !EsCargaDeLocal(p.second->name)) continue;
    if (!dobles) dobles = DoblesAlturasDeProyecto(*proyecto);
    XML_LOCAL* sala = PiezaDeCargas(*dobles, *l);
    if (!sala) continue;
    r.piezas.push_back(l->name + " (en " + sala->name + ")");
    if (!escritos.insert(sala).second) continue;
    if (XML_VBLE* w = sala->buscar_variable(p.second->name, 0); w && (w->flags & VBLE_EDITABLE))
      r.pares.emplace_back(sala, w);
  }
  return r;
}

std::string AvisoCargasALaSala(const std::vector<std::string>& piezas) {
  std::string lista;
  for (const std::string& p : piezas) lista += (lista.empty() ? "" : ", ") + p;
  return Utf8AAnsi(
             "Las cargas de un espacio de doble altura son las de su pieza más baja, sobre el suelo de "
             "todo el espacio: el valor dado a ") +
         lista + Utf8AAnsi(" se ha puesto también en ella.");
}

// Whether a commit changed what decides which spaces are one room: a space's name or its
// double-height record.
bool CambiaDoblesAlturas(const std::vector<Par>& pares) {
  for (const Par& p : pares)
    if (p.first && p.second && p.first->tipo == "LOCAL" &&
        (p.second->name == "name" || p.second->name == plataforma::ATRIBUTO_DOBLE_ALTURA))
      return true;
  return false;
}

}  // namespace

void RejillasPropiedades::E_VBLESExit() {
  if (E_VBLES->isHidden() || !rejilla_activa) return;
  E_VBLES->hide();
  const PosicionRejilla posicion(rejilla_activa);
  std::vector<Par> pares = Destinos(*this, rejilla_activa, estado.Proyecto(),
                                    TS_EDITOR->ConstruyendoConjunto(), anfitrion_.Seleccion());
  const CARGAS_A_LA_SALA a_la_sala = CargasALaSala(estado.Proyecto(), pares);
  pares.insert(pares.end(), a_la_sala.pares.begin(), a_la_sala.pares.end());
  const std::string texto = AAnsiTecleado(E_VBLES->text());
  auto escribible = [](const Par& p) { return p.first && p.second && (p.second->flags & VBLE_EDITABLE); };
  // A control character (pasted) cannot be saved: the value takes '_' in its place, said.
  if (const std::string admitido = plataforma::TextoXmlAdmitido(texto); admitido != texto)
    Mensaje(Utf8AAnsi("El texto tiene caracteres de control que un archivo XML no admite: se escribe ") +
                plataforma::NombreVisible(admitido),
            "Aviso");

  // A number that does not read as one, or lies outside its field's range, is refused
  // whole: no element takes it.
  std::string normal;
  for (const Par& p : pares) {
    if (!escribible(p)) continue;
    if (const std::string rechazo = RechazoValor(*p.first, *p.second, texto, normal); !rechazo.empty()) {
      Mensaje(rechazo, "Aviso");
      posicion.Restaura();
      return;
    }
  }

  // A piece of a double height renamed is a room of its own from then on: what that
  // undoes is told once the record follows.
  const bool dobles = estado.Proyecto() && CambiaDoblesAlturas(pares);
  const std::vector<UNIDA_DOBLE_ALTURA> unidasAntes =
      dobles ? UnidasDobleAltura(DoblesAlturasDeProyecto(*estado.Proyecto()))
             : std::vector<UNIDA_DOBLE_ALTURA>{};

  // Copies the construction year between the general data and the seismic data.
  auto acopla = [&](const char* tipo, const char* clave) {
    if (!estado.Proyecto()) return;
    XML_BASE* otro = estado.Proyecto()->objeto_de_tipo(tipo, 0);
    XML_VBLE* w = otro ? otro->buscar_variable(clave, 0) : nullptr;
    if (!w) return;
    if (!EsNumerico(w->tipo)) w->asignar_texto(texto);
    else if (NumeroEditado(texto, w->tipo, normal)) w->asignar_texto(normal);
  };
  for (const Par& p : pares) {
    if (!escribible(p)) continue;
    XML_VBLE* v = p.second;
    if (EsNumerico(v->tipo) && NumeroEditado(texto, v->tipo, normal)) v->asignar_texto(normal);
    else v->asignar_texto(texto);
    if (p.first->tipo == "DATOS_HU" && v->name == "anio") acopla("SISMO_DATOS_GENERALES", "anyo_contruccion");
    if (p.first->tipo == "SISMO_DATOS_GENERALES" && v->name == "anyo_contruccion") acopla("DATOS_HU", "anio");
  }
  // A renamed space may stand over a namesake no more, or now: the record and the grid's
  // lines follow at once.
  std::vector<std::string> avisos;
  if (dobles) {
    RegistraDoblesAlturasYCargas(*estado.Proyecto(), true);
    avisos = DoblesAlturasDeshechas(unidasAntes, DoblesAlturasDeProyecto(*estado.Proyecto()));
  }
  anfitrion_.RotulosCambiados();
  anfitrion_.SeleccionCambiada();
  posicion.Restaura();
  MuestraElemento();
  if (!a_la_sala.piezas.empty()) avisos.insert(avisos.begin(), AvisoCargasALaSala(a_la_sala.piezas));
  if (avisos.size() == 1) Mensaje(avisos[0], "Aviso");
  else if (!avisos.empty()) MensajeLista(avisos, "Aviso");
}

void RejillasPropiedades::CB_VBLESExit() {
  if (CB_VBLES->isHidden() || !rejilla_activa) return;
  RejillaCadenas* rejilla = rejilla_activa;
  const PosicionRejilla posicion(rejilla);
  const int elegida = CB_VBLES->ItemIndex();
  const std::string texto = CB_VBLES->Item(elegida);
  // The list offered was the one of the element whose cell opened it.
  const XML_BASE* abierto = ElementoCeldaSeleccionada(rejilla, estado.Proyecto());
  // What the choice could not do, or leaves contradictory, told once it is applied.
  std::vector<std::string> avisos;
  std::vector<Par> destinos =
      Destinos(*this, rejilla, estado.Proyecto(), TS_EDITOR->ConstruyendoConjunto(), anfitrion_.Seleccion());
  const CARGAS_A_LA_SALA a_la_sala = CargasALaSala(estado.Proyecto(), destinos);
  destinos.insert(destinos.end(), a_la_sala.pares.begin(), a_la_sala.pares.end());
  if (!a_la_sala.piezas.empty() && elegida >= 0) avisos.push_back(AvisoCargasALaSala(a_la_sala.piezas));
  for (const Par& p : destinos) {
    XML_BASE* e = p.first;
    XML_VBLE* v = p.second;
    if (elegida < 0 || !e || !v || !(v->flags & VBLE_EDITABLE)) {
      CB_VBLES->hide();
      rejilla->setFocus();
      return;
    }
    if (v->flags & VBLE_OPCIONES) {
      const std::string antes = v->valor_a_texto();
      v->asignar_texto(texto);
      // Another community or province: the town and what follows it are chosen anew.
      if (e->tipo == "DATOS_HU" && v->valor_a_texto() != antes &&
          (v->name == "comunidad" || v->name == "provincia"))
        for (const char* k : {"provincia", "poblacion", "zonaClimatica", "altitud"})
          if (XML_VBLE* w = e->buscar_variable(k, 0); w && w != v) w->asignar_texto("");
    } else if (elegida == 0 && EsHorarioDeLocal(e, v->name)) {
      // A space without one of its schedules has no meaning in any output.
      avisos.push_back(AvisoHorarioNecesario(*e, v->etiquetas.size() > 1 ? v->etiquetas[1] : v->name));
    } else if (elegida == 0) {
      v->enlazar(nullptr);
    } else if (proyecto_edicion) {
      if (XML_BASE* elegido = CandidatoElegido(proyecto_edicion, v->tipo, elegida, abierto, v->name)) {
        // The catalogue's own element (not a copy) joins the project with what it uses.
        if (estado.Proyecto()) estado.Proyecto()->agregar_objeto_y_referencias(elegido, false);
        v->enlazar(elegido);
      } else {
        v->enlazar(nullptr);
        CB_VBLES->hide();
        rejilla->setFocus();
      }
    }
    if (EsConsigna(v->name))
      if (const auto* local = dynamic_cast<const XML_LOCAL*>(e))
        if (std::string cruzadas = AvisoConsignasCruzadas(*local); !cruzadas.empty())
          avisos.push_back(std::move(cruzadas));
    if (e->tipo == "DATOS_HU" && v->name == "poblacion" && estado.localidades) {
      // Climate zone and altitude follow the town; among namesakes the last one counts.
      const std::string poblacion = v->valor_a_texto();
      for (const XML_LIB_COMUNIDAD& c : estado.localidades->comunidades)
        for (const XML_LIB_PROVINCIA& pr : c.provincias)
          for (const XML_LIB_LOCALIDAD& l : pr.localidades) {
            if (l.nombre != poblacion) continue;
            if (XML_VBLE* z = e->buscar_variable("zonaClimatica", 0)) z->asignar_texto(l.zonaClimatica);
            if (XML_VBLE* a = e->buscar_variable("altitud", 0)) a->asignar_texto(FormateaReal2(l.altitud));
          }
    }
  }
  CB_VBLES->hide();
  if (estado.Proyecto() && CambiaDoblesAlturas(destinos))
    RegistraDoblesAlturasYCargas(*estado.Proyecto(), true);
  anfitrion_.RotulosCambiados();
  anfitrion_.SeleccionCambiada();
  posicion.Restaura();
  MuestraElemento();
  if (!avisos.empty()) MensajeLista(avisos, "Aviso");
}

void RejillasPropiedades::CB_VBLESChange() { CB_VBLESExit(); }

void RejillasPropiedades::DTP_VBLESExit() {
  if (DTP_VBLES->isHidden() || !rejilla_activa) return;
  DTP_VBLES->hide();
  const PosicionRejilla posicion(rejilla_activa);
  if (XML_VBLE* v = VariableCeldaSeleccionada(rejilla_activa, estado.Proyecto()))
    v->asignar_texto(AAnsi(DTP_VBLES->text()));
  anfitrion_.MuestraNodoElegido();
  anfitrion_.SeleccionCambiada();
  posicion.Restaura();
  MuestraElemento();
}
