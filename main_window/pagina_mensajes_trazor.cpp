// The page "Mensajes de TRAZOR": what Trazor printed in the last run of "CREA 3D" (its
// progress, every entity of the plans it left out or changed, and their count per kind),
// kept to be read again after the plan page has given way to the tree.
#include "pagina_mensajes_trazor.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cstring>
#include <regex>
#include <sstream>
#include <vector>

#include "Utiles.h"
#include "construccion.h"
#include "os/codepage.h"
#include "os/texto.h"
#include "ui/dialogos.h"
#include "ui/rutas.h"
#include "ui/texto.h"

using namespace plataforma::ui;

namespace {

// Trazor's summary line: "<RESUMEN>: <n>", or "NINGUNA".
const char* const RESUMEN = "ENTIDADES DE LOS PLANOS DEJADAS FUERA O CAMBIADAS: ";

// The number of entities the run left out or changed, from its summary line; 0 without one.
long EntidadesDejadas(const std::string& salida) {
  const size_t i = salida.rfind(RESUMEN);
  if (i == std::string::npos) return 0;
  return plataforma::TextoAEntero(std::string_view(salida).substr(i + std::strlen(RESUMEN)));
}

}  // namespace

PaginaMensajesTrazor::PaginaMensajesTrazor() {
  setObjectName("TS_TRAZOR");
  QWidget* p = this;
  auto* capas = new QVBoxLayout(p);
  L_MENSAJESTRAZOR = construccion::Etiqueta(p, "L_MENSAJESTRAZOR", "TRAZOR no se ha ejecutado todavía.");
  L_MENSAJESTRAZOR->setWordWrap(true);
  M_MENSAJESTRAZOR = construccion::Con(new QPlainTextEdit(p), "M_MENSAJESTRAZOR");
  M_MENSAJESTRAZOR->setReadOnly(true);
  M_MENSAJESTRAZOR->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QFont fija("monospace");
  fija.setStyleHint(QFont::TypeWriter);
  M_MENSAJESTRAZOR->setFont(fija);
  capas->addWidget(L_MENSAJESTRAZOR);
  capas->addWidget(M_MENSAJESTRAZOR, 1);
}

void PaginaMensajesTrazor::Muestra(const std::string& salida, const std::string& proyecto) {
  QString texto = plataforma::EsUtf8Valido(salida)
                      ? QString::fromUtf8(salida.data(), static_cast<qsizetype>(salida.size()))
                      : AUnicode(salida);
  AcotaLineas(texto);
  M_MENSAJESTRAZOR->setPlainText(texto);
  const long dejadas = EntidadesDejadas(salida);
  std::string titulo = Utf8AAnsi("Mensajes de la última ejecución de TRAZOR (") +
                       AAnsi(QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm")) + ")";
  if (!proyecto.empty()) titulo += ", proyecto " + proyecto;
  titulo += dejadas ? Utf8AAnsi(". Entidades de los planos dejadas fuera o cambiadas: ") +
                          plataforma::FormateaEntero(dejadas) +
                          Utf8AAnsi(" (cada una nombrada abajo con «AVISO»).")
                    : std::string(".");
  QString mostrado = plataforma::ui::TextoConRutasAUnicode(titulo);
  AcotaLineas(mostrado);
  L_MENSAJESTRAZOR->setText(mostrado);
}

namespace {

// Trazor's line of a double height it joined: the pair, its storeys and the upper
// piece's floor that does not count.
const std::regex UNIDA(
    R"(LOS ESPACIOS (.*) DE LA PLANTA (\d+) \(COTA [^)]*\) Y DE LA PLANTA (\d+) \(COTA [^)]*\) )"
    R"(SE TOMAN COMO UN SOLO ESPACIO DE DOBLE ALTURA \(([0-9.]+) m2)");
// Trazor's line of the names kept a room per storey that might be one room.
const char* const REPETIDOS = " EN PLANTAS CONSECUTIVAS, UN ESPACIO SOBRE OTRO, SIN QUE EL DIBUJO DIGA";

// The run's lines, as bytes of the program's code page.
std::vector<std::string> Lineas(const std::string& salida) {
  const std::string texto = plataforma::EsUtf8Valido(salida) ? Utf8AAnsi(salida) : salida;
  std::vector<std::string> lineas;
  std::istringstream flujo(texto);
  for (std::string l; std::getline(flujo, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lineas.push_back(l);
  }
  return lineas;
}

std::string M2(double m2) { return plataforma::FormateaReal2(m2) + Utf8AAnsi(" m²"); }

// Trazor's line of a lowest storey above level 0, whose floor the level rule writes over
// the outside air: "AVISO: LA PLANTA 1 (COTA 0.450), LA MAS BAJA, ESTA SOBRE EL NIVEL 0: EL
// SUELO DE SUS n ESPACIOS, s m2, SE ESCRIBE SOBRE EL AIRE EXTERIOR ...". What the notice
// says of it; "" without one.
std::string SueloAlAire(const std::vector<std::string>& lineas) {
  static const std::regex AIRE(
      R"(LA PLANTA (\d+) \(COTA ([-0-9.]+)\), LA MAS BAJA, ESTA SOBRE EL NIVEL 0: )"
      R"(EL SUELO DE SUS (\d+) ESPACIOS?, ([0-9.]+) m2, SE ESCRIBE SOBRE EL AIRE EXTERIOR)");
  for (const std::string& l : lineas) {
    std::smatch m;
    if (!std::regex_search(l, m, AIRE)) continue;
    return Utf8AAnsi("La planta ") + m[1].str() + " (cota " + m[2].str() +
           Utf8AAnsi("), la más baja, está sobre el nivel 0: el suelo de sus espacios (") +
           M2(plataforma::TextoAReal(m[4].str())) +
           Utf8AAnsi(
               ") se escribe sobre el aire exterior. Si es una planta baja elevada sobre el terreno o "
               "un forjado sanitario, la guía (apartado 2.2) dice cómo darlo.");
  }
  return std::string();
}

}  // namespace

void PaginaMensajesTrazor::AvisaResultado(const std::string& salida) {
  std::vector<std::string> partes;
  if (const long dejadas = EntidadesDejadas(salida))
    partes.push_back(Utf8AAnsi("TRAZOR ha dejado fuera o cambiado ") + plataforma::FormateaEntero(dejadas) +
                     (dejadas == 1 ? " entidad" : " entidades") +
                     Utf8AAnsi(" de los planos. La página «Mensajes de TRAZOR» nombra cada una (plano, "
                               "capa, handle y posición) con su motivo."));
  std::string unidas, repetidos;
  int pares = 0;
  double suelo = 0;
  for (const std::string& l : Lineas(salida)) {
    std::smatch m;
    if (std::regex_search(l, m, UNIDA)) {
      const double m2 = plataforma::TextoAReal(m[4].str());
      ++pares, suelo += m2;
      unidas += "\n  " + m[1].str() + ": plantas " + m[2].str() + " y " + m[3].str() + ", " + M2(m2) +
                " de la planta " + m[3].str();
    } else if (const size_t i = l.find(REPETIDOS); i != std::string::npos && repetidos.empty()) {
      // "AVISO: n NOMBRES SE REPITEN ... (s m2 QUE ...): "A" (PLANTAS 1 A 3, 24.00 m2), .... SI ..."
      const size_t lista = l.find("UNA SOLA VEZ): ", i), fin = l.rfind(". SI ALGUNO ES UN SOLO ESPACIO");
      const size_t total = l.find(" (", i), m2 = l.find(" m2 QUE UNA DOBLE ALTURA", i);
      if (lista == std::string::npos || fin == std::string::npos || fin < lista ||
          total == std::string::npos || m2 == std::string::npos || m2 < total)
        continue;
      const std::string nombres = l.substr(lista + 15, fin - lista - 15);
      const long n = plataforma::TextoAEntero(std::string_view(l).substr(l.find(' ') + 1));
      repetidos = Utf8AAnsi("Ha dejado un espacio por planta, cada uno con su suelo, en ") +
                  plataforma::FormateaEntero(n) + (n == 1 ? " nombre" : " nombres") +
                  Utf8AAnsi(
                      " que se repiten en plantas consecutivas y podrían ser un solo espacio de doble "
                      "altura (") +
                  M2(plataforma::TextoAReal(l.substr(total + 2, m2 - total - 2))) +
                  Utf8AAnsi(" que una doble altura contaría una sola vez): ") + nombres + ".";
    }
  }
  if (pares)
    partes.push_back(
        Utf8AAnsi("Ha tomado como un solo espacio de doble altura ") + plataforma::FormateaEntero(pares) +
        (pares == 1 ? " par" : " pares") +
        Utf8AAnsi(" de espacios de un mismo nombre, uno sobre otro; el suelo de sus piezas altas (") +
        M2(suelo) + ") no cuenta:" + unidas);
  if (!repetidos.empty()) partes.push_back(repetidos);
  if (const std::string aire = SueloAlAire(Lineas(salida)); !aire.empty()) partes.push_back(aire);
  if (partes.empty()) return;
  std::string texto;
  for (const std::string& p : partes) texto += (texto.empty() ? "" : "\n\n") + p;
  Mensaje(texto, "Aviso");
}
