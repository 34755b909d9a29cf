// The page "Mensajes de TRAZOR": what Trazor printed in the last run of "CREA 3D" (its
// progress, every entity of the plans it left out or changed, and their count per kind),
// kept to be read again after the plan page has given way to the tree.
#include "pagina_mensajes_trazor.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cstring>
#include <map>
#include <vector>

#include "Utiles.h"
#include "XML_CERRAMIENTO.h"
#include "XML_PLANTA_LOCAL.h"
#include "XML_PROYECTO.h"
#include "construccion.h"
#include "doble_altura.h"
#include "os/nombres_bloques.h"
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

std::string M2(double m2) { return plataforma::FormateaReal2(m2) + Utf8AAnsi(" m²"); }

// A lowest storey above level 0, whose floor the level rule writes over the outside air,
// as the project holds it: what the notice says of it; "" without one.
std::string SueloAlAire(const XML_PROYECTO& proyecto) {
  const XML_PLANTA* baja = nullptr;
  for (const XML_BASE* o : proyecto.objetos)
    if (const auto* p = dynamic_cast<const XML_PLANTA*>(o); p && (!baja || p->cota < baja->cota)) baja = p;
  if (!baja || !(baja->cota > 0.0)) return std::string();
  double suelo = 0;
  for (const XML_BASE* o : proyecto.objetos)
    if (const auto* c = dynamic_cast<const XML_CERRAMIENTO*>(o);
        c && c->subtipo == "Suelo_Exterior" && c->local && c->local->planta == baja)
      suelo += c->Superficie;
  if (!(suelo > 0)) return std::string();
  // The lowest storey is the first in level order, as every notice numbers storeys.
  return Utf8AAnsi("La planta 1 (cota ") + plataforma::FormateaReal3(baja->cota) +
         Utf8AAnsi("), la más baja, está sobre el nivel 0: el suelo de sus espacios (") + M2(suelo) +
         Utf8AAnsi(
             ") se escribe sobre el aire exterior. Si es una planta baja elevada sobre el terreno o "
             "un forjado sanitario, la guía (apartado 2.2) dice cómo darlo.");
}

}  // namespace

void PaginaMensajesTrazor::AvisaResultado(const std::string& salida, const XML_PROYECTO& proyecto) {
  std::vector<std::string> partes;
  if (const long dejadas = EntidadesDejadas(salida))
    partes.push_back(Utf8AAnsi("TRAZOR ha dejado fuera o cambiado ") + plataforma::FormateaEntero(dejadas) +
                     (dejadas == 1 ? " entidad" : " entidades") +
                     Utf8AAnsi(" de los planos. La página «Mensajes de TRAZOR» nombra cada una (plano, "
                               "capa, handle y posición) con su motivo."));
  // What the project records of rooms named alike one over the other, as every writer reads it.
  const DOBLES_ALTURAS_PROYECTO dobles = DoblesAlturasDeProyecto(proyecto);
  std::map<const XML_PLANTA*, size_t> nivel;
  for (size_t k = 0; k < dobles.plantas.size(); ++k) nivel[dobles.plantas[k]] = k + 1;
  std::string unidas;
  int pares = 0;
  double suelo = 0;
  for (const PAR_DOBLE_ALTURA& p : dobles.pares) {
    if (!p.una()) continue;
    const std::string abajo = plataforma::FormateaEntero(static_cast<long long>(nivel[p.abajo->planta]));
    const std::string arriba = plataforma::FormateaEntero(static_cast<long long>(nivel[p.arriba->planta]));
    ++pares, suelo += p.suelo;
    unidas += "\n  " + plataforma::NombreVisible(p.abajo->name) + " y " +
              plataforma::NombreVisible(p.arriba->name) + ": plantas " + abajo + " y " + arriba + ", " +
              M2(p.suelo) + " de la planta " + arriba;
  }
  if (pares)
    partes.push_back(
        Utf8AAnsi("Ha tomado como un solo espacio de doble altura ") + plataforma::FormateaEntero(pares) +
        (pares == 1 ? " par" : " pares") +
        Utf8AAnsi(" de espacios de un mismo nombre, uno sobre otro; el suelo de sus piezas altas (") +
        M2(suelo) + ") no cuenta:" + unidas);
  const std::vector<DICHO_DOBLE_ALTURA> dichos = DichosDobleAltura(dobles);
  if (!dichos.empty()) {
    double enJuego = 0;
    std::string nombres;
    for (const DICHO_DOBLE_ALTURA& d : dichos) {
      enJuego += d.suelo;
      nombres += (nombres.empty() ? "" : ", ") + TextoDichoDobleAltura(d);
    }
    const size_t n = dichos.size();
    partes.push_back(Utf8AAnsi("Ha dejado un espacio por planta, cada uno con su suelo, en ") +
                     plataforma::FormateaEntero(static_cast<long long>(n)) +
                     (n == 1 ? " nombre" : " nombres") +
                     Utf8AAnsi(" que se repiten en plantas consecutivas y podrían ser un solo espacio de "
                               "doble altura (") +
                     M2(enJuego) + Utf8AAnsi(" que una doble altura contaría una sola vez): ") + nombres +
                     ". " + ConsejoDobleAltura() + ".");
  }
  if (const std::string aire = SueloAlAire(proyecto); !aire.empty()) partes.push_back(aire);
  if (partes.empty()) return;
  std::string texto;
  for (const std::string& p : partes) texto += (texto.empty() ? "" : "\n\n") + p;
  Mensaje(texto, "Aviso");
}
