#include "editor_compo_comun.h"

#include <QFontMetrics>
#include <algorithm>
#include <memory>
#include <vector>

#include "U_bd.h"
#include "Unit1.h"
#include "Utiles.h"
#include "XML_PROYECTO.h"
#include "os/texto.h"
#include "ui/dialogos.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace editor_compo {

void Aviso(const std::string& texto) { Mensaje(texto, "Aviso"); }

void Aviso(Texto texto) {
  switch (texto) {
    case Texto::NoModificable:
      Aviso(Utf8AAnsi(
          "Las composiciones de la base de datos no se pueden modificar. Para modificarla debe crear "
          "una nueva"));
      break;
    case Texto::NombreNoValido: Aviso(Utf8AAnsi("Nombre de composición no válido.")); break;
    case Texto::NoEliminable:
      Aviso(Utf8AAnsi("Los elementos de la base de datos del programa no se pueden eliminar."));
      break;
    case Texto::Referenciado:
      Aviso(
          Utf8AAnsi("El elemento no se puede eliminar del proyecto porque esta referenciado por otros "
                    "elmementos."));
      break;
    case Texto::NoSeAnade:
      Aviso(Utf8AAnsi(
          "Los elementos de la base de datos del programa no se añaden a la base de datos de usuario."));
      break;
  }
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto_utf8) {
  auto* b = new QPushButton(QString::fromUtf8(texto_utf8), padre);
  b->setObjectName(nombre);
  b->adjustSize();
  return b;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto_utf8) {
  auto* l = new QLabel(QString::fromUtf8(texto_utf8), padre);
  l->setObjectName(nombre);
  l->adjustSize();
  return l;
}

bool DeUsuario(const XML_BASE* e) {
  const XML_VBLE* u = e ? e->buscar_variable("usuario", 0) : nullptr;
  return u && u->valor_a_texto() != "0";
}

XML_PROYECTO* Catalogo() {
  return F_VORLANT && F_VORLANT->basedatos ? F_VORLANT->basedatos->proyecto : nullptr;
}

namespace {

bool Registrado(const XML_PROYECTO* registro, const XML_BASE* e) {
  return registro &&
         std::find(registro->objetos.begin(), registro->objetos.end(), e) != registro->objetos.end();
}

}  // namespace

XML_BASE* BuscaComposicion(XML_PROYECTO* catalogo, XML_PROYECTO* proyecto, const std::string& id,
                           const std::string& tipo) {
  if (!catalogo) return nullptr;
  XML_BASE* e = catalogo->buscar_por_hash(id);
  if (e && e->tipo == tipo) return e;
  // A composition of the project alone joins the catalogue and is the one shown, so
  // that "Aceptar" gives back what the user saw.
  if (XML_BASE* p = proyecto ? proyecto->buscar_por_hash(id) : nullptr; p && p->tipo == tipo) {
    catalogo->agregar_objeto_y_referencias(p, true);
    if (Registrado(catalogo, p)) return p;
  }
  if (XML_BASE* primera = catalogo->objeto_de_tipo(tipo, 0)) return primera;
  XML_BASE* nueva = catalogo->crear_objeto(tipo, "");
  if (!nueva) return nullptr;
  nueva->name = "Nueva_Composicion";
  if (XML_VBLE* g = nueva->buscar_variable("GROUP", 0)) g->asignar_texto("Otras");
  if (XML_VBLE* u = nueva->buscar_variable("usuario", 0)) u->asignar_texto("1");
  nueva->basedatos = "No";
  nueva->actualizar_hash();
  if (!catalogo->agregar_objeto(nueva, true)) {
    delete nueva;
    return nullptr;
  }
  return nueva;
}

bool QuitaDelCatalogo(XML_BASE* e) {
  XML_PROYECTO* catalogo = Catalogo();
  if (!e || !catalogo) return false;
  if (e->basedatos == "Si") {
    Aviso(Texto::NoEliminable);
    return false;
  }
  // Only the catalogue's own references count: the project keeps what it uses.
  if (catalogo->contar_referencias(e) >= 1) {
    Aviso(Texto::Referenciado);
    return false;
  }
  if (!catalogo->quitar_objeto(e)) return false;
  XML_PROYECTO* proyecto = F_VORLANT->proyecto;
  if (Registrado(proyecto, e)) return true;  // the project owns it now
  if (proyecto && proyecto->contar_referencias(e) > 0) {
    proyecto->agregar_objeto(e, false);
    if (Registrado(proyecto, e)) return true;
  }
  // Nothing registered holds it any more. Other windows may still have shown it, so it
  // is kept to the end of the program rather than freed under them.
  static std::vector<std::unique_ptr<XML_BASE>> quitados;
  quitados.emplace_back(e);
  return true;
}

void IdsAlDia(XML_BASE* c) {
  if (!c) return;
  for (const XML_VBLE* v : c->variables)
    if (XML_BASE* r = v->es_referencia() ? v->referencia() : nullptr; r && DeUsuario(r)) r->actualizar_hash();
  if (DeUsuario(c)) c->actualizar_hash();
}

bool AnadeNuevo(XML_BASE* e, const std::string& nombre) {
  XML_PROYECTO* catalogo = Catalogo();
  if (!e) return false;
  e->name = nombre;
  if (XML_VBLE* u = e->buscar_variable("usuario", 0)) u->asignar_texto("1");
  e->basedatos = "No";
  e->actualizar();
  e->actualizar_hash();
  if (!catalogo || !catalogo->agregar_objeto(e, false)) {
    delete e;
    return false;
  }
  return true;
}

bool TextoParaVariable(const std::string& texto, const std::string& tipo, std::string& valor) {
  const bool entero = tipo == "XML_INT" || tipo == "XML_BOOL";
  if (!entero && tipo != "XML_DOUBLE" && tipo != "XML_DOUBLE3") {
    valor = texto;
    return true;
  }
  size_t a = 0, b = texto.size();
  while (a < b && plataforma::EsBlanco(texto[a])) ++a;
  while (b > a && plataforma::EsBlanco(texto[b - 1])) --b;
  const std::string t = ComaAPunto(texto.substr(a, b - a));
  const plataforma::RealLeido r = plataforma::LeeReal(t);
  bool bien = !t.empty() && r.largo == t.size() && !r.desborde;
  if (bien && entero) bien = r.valor == static_cast<double>(static_cast<long long>(r.valor));
  if (!bien) {
    Mensaje(Utf8AAnsi("El valor \"") + texto +
                Utf8AAnsi(entero ? "\" no es un número entero." : "\" no es un número.") +
                Utf8AAnsi(" No se ha cambiado."),
            "Aviso");
    return false;
  }
  valor = entero ? FormateaEntero(static_cast<long long>(r.valor)) : t;
  return true;
}

void AnchoColumnasTexto(RejillaCadenas* rejilla) {
  if (!rejilla) return;
  const QFontMetrics medida(rejilla->font());
  for (int c = 1; c < rejilla->ColCount(); ++c) {
    int ancho = 0;
    for (int f = 0; f < rejilla->RowCount(); ++f)
      ancho = std::max(ancho, medida.horizontalAdvance(AUnicode(rejilla->Cell(c, f))));
    rejilla->SetColWidth(c, ancho + 5);
  }
}

void AnchoMinimoColumnas(RejillaCadenas* rejilla, int desde, int hasta, int minimo) {
  if (!rejilla) return;
  const QFontMetrics medida(rejilla->font());
  for (int c = desde; c <= hasta && c < rejilla->ColCount(); ++c) {
    int ancho = minimo;
    for (int f = 0; f < rejilla->RowCount(); ++f)
      ancho = std::max(ancho, medida.horizontalAdvance(AUnicode(rejilla->Cell(c, f))) + 5);
    rejilla->SetColWidth(c, ancho);
  }
}

void AnchoListaComposiciones(ListaDesplegable* lista, int minimo, int maximo) {
  if (!lista) return;
  lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  lista->resize(std::max(minimo, std::min(maximo, lista->sizeHint().width())), lista->height());
}

void TeclasEdicion(QLineEdit* texto, const std::function<void()>& acepta,
                   const std::function<void()>& cancela) {
  QObject::connect(texto, &QLineEdit::returnPressed, texto, acepta);
  OnKeyPress(texto, [cancela](char& tecla) {
    if (tecla != 27) return;
    tecla = 0;
    cancela();
  });
}

}  // namespace editor_compo
