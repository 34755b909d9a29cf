// The page "Mensajes de TRAZOR": what Trazor printed in the last run of "CREA 3D" (its
// progress, every entity of the plans it left out or changed, and their count per kind),
// kept to be read again after the plan page has given way to the tree.
#include "pagina_mensajes_trazor.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cstring>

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

void PaginaMensajesTrazor::AvisaEntidadesDejadas(const std::string& salida) {
  const long dejadas = EntidadesDejadas(salida);
  if (!dejadas) return;
  Mensaje(Utf8AAnsi("TRAZOR ha dejado fuera o cambiado ") + plataforma::FormateaEntero(dejadas) +
              (dejadas == 1 ? " entidad" : " entidades") +
              Utf8AAnsi(" de los planos. La página «Mensajes de TRAZOR» nombra cada una (plano, "
                        "capa, handle y posición) con su motivo."),
          "Aviso");
}
