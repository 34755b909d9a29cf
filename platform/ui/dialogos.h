// Every message box, question, file dialog and modal window of the program goes
// through these calls. While a `RespuestasPrevistas` exists, nothing is shown: each
// call is recorded and answered from the answers given in advance, so every path
// that asks the user runs without a display and a test can check what was asked.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

class QDialog;

namespace plataforma::ui {

enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar };
enum class Respuesta { Aceptar, Cancelar, Si, No };

// Title a message box gets when the caller gives none.
inline constexpr const char* TITULO_POR_DEFECTO = "Vorlant";

// A modal message box; texts in Windows-1252. Returns the button chosen; closing the
// box without choosing gives Cancelar (or No when there is no Cancelar button).
Respuesta Mensaje(const std::string& texto, const std::string& titulo = "",
                  Botones botones = Botones::Aceptar);

// The plain informative message (title "Vorlant", OK button).
void MuestraMensaje(const std::string& texto);

// The warnings of one action as one message (OK button), one line each. A list too
// long for the screen shows its first lines and the whole list under the box's details
// button. Recorded (while answers are given in advance) as one message whose text is
// the lines joined by line feeds.
void MensajeLista(const std::vector<std::string>& lineas, const std::string& titulo = "");

// Progress of work the user waits for: a window with the step's text, shown only when
// the work lasts over a second, and the main window repainted at every step. Nothing is
// shown while answers are given in advance. It closes when destroyed.
class Progreso {
 public:
  // `total` steps (0: no count known, the bar just moves).
  explicit Progreso(const std::string& titulo, int total = 0);
  ~Progreso();
  Progreso(const Progreso&) = delete;
  Progreso& operator=(const Progreso&) = delete;
  // The step reached and what is being done (Windows-1252; "" keeps the text).
  void Paso(int valor, const std::string& texto = "");
  // Lets the windows repaint without moving the bar (during a wait).
  void Refresca();

 private:
  struct Datos;
  Datos* d_;
};

// An open or save dialog. `filtro` is written as the forms write it: pairs of
// description and patterns separated by '|' ("Proyecto Vorlant (*.xml)|*.XML"),
// patterns separated by ';'. Patterns match without regard to case, as on Windows.
// Texts in Windows-1252; `nombre` is the preset file name and, when the dialog is
// accepted, the chosen path.
struct DialogoFichero {
  std::string titulo;
  std::string carpeta_inicial;
  std::string filtro;
  std::string nombre;
};
bool DialogoAbrir(DialogoFichero& dialogo);
bool DialogoGuardar(DialogoFichero& dialogo);
// An open dialog where several existing files may be chosen at once: false when
// cancelled; else `elegidos` holds them in the order the dialog gives (and `nombre` the
// first).
bool DialogoAbrirVarios(DialogoFichero& dialogo, std::vector<std::string>& elegidos);

// Qt name filters for a filter written as the forms write it. Each pattern becomes
// one that ignores case ("*.XML" → "*.[xX][mM][lL]"); the description keeps its text.
QStringList FiltrosQt(const std::string& filtro);
// A pattern that matches without regard to case under Qt's case-sensitive matching.
QString PatronSinCaso(const QString& patron);

// Runs a window modally. Returns the dialog's result (0 when answered in advance).
int EjecutaModal(QDialog& ventana);

// What a call asked, as recorded while answers are given in advance.
struct MensajeVisto {
  std::string titulo;
  std::string texto;
  Botones botones;
  QString mostrado;  // the text as the box would show it
};
struct DialogoVisto {
  bool guardar;  // save dialog (else open)
  DialogoFichero dialogo;
};

class RespuestasPrevistas {
 public:
  RespuestasPrevistas();
  ~RespuestasPrevistas();
  RespuestasPrevistas(const RespuestasPrevistas&) = delete;
  RespuestasPrevistas& operator=(const RespuestasPrevistas&) = delete;

  // Answers in the order the calls come. A message without an answer left gets its
  // first button; a file dialog without one is cancelled.
  void Responde(Respuesta respuesta) { respuestas_.push_back(respuesta); }
  void EligeFichero(const std::string& ruta) { ficheros_.push_back(ruta); }
  void CancelaDialogo() { ficheros_.push_back(std::nullopt); }
  // Several files chosen in one dialog (one file for a dialog that takes one).
  void EligeFicheros(const std::vector<std::string>& rutas) {
    std::string juntas;
    for (const std::string& r : rutas) juntas += (juntas.empty() ? "" : "\n") + r;
    ficheros_.push_back(juntas);
  }

  std::vector<MensajeVisto> mensajes;
  std::vector<DialogoVisto> dialogos;
  std::vector<std::string> modales;  // object names of the windows run modally
  std::vector<QString> progresos;    // the progress windows' texts, as they would show them

  // The answer given in advance for the current message or dialog (used by the calls).
  std::optional<Respuesta> SiguienteRespuesta();
  std::optional<std::optional<std::string>> SiguienteFichero();

 private:
  std::deque<Respuesta> respuestas_;
  std::deque<std::optional<std::string>> ficheros_;
};

}  // namespace plataforma::ui
