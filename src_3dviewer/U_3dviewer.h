// The 3D view window: the outlines of the whole building as black lines, the polygons
// of the current selection filled in the colour of their kind, axes, a green ground
// square at level 0 and an arcball to turn the view; the mouse pans and zooms. The main
// window feeds it (the feed helpers below); the window never changes the project.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "3dmath.h"
#include "ArcballController.h"
#include "gl/panel_gl.h"

class QLabel;
class QPushButton;
class XML_BASE;
class XML_POLYGON;
class XML_PROYECTO;

// Whether the polygon of that name is an opening (a window, a door, a skylight): drawn
// in front of the wall it lies on.
bool EsHueco3D(const std::string& nombre);

// Fill colour of a polygon from its name: the first row of the colour table whose texts
// occur in the name (case-sensitive); green when none does.
vector3D ColorDeNombre(const std::string& nombre);

class TForm3D : public QWidget {
 public:
  CArcballController bola;
  std::vector<XML_POLYGON*> poligonos;  // drawn filled; the project's
  std::vector<std::string> nombres;     // one per entry of poligonos: picks its colour
  std::vector<XML_POLYGON*> contornos;  // drawn as black closed outlines

  QWidget* Panel1 = nullptr;
  plataforma_gl::TOpenGLAPPanel* OpenGLAPPanel1 = nullptr;
  QPushButton* Button1 = nullptr;     // "Guardar imagen": the snapshot
  QPushButton* B_ENCUADRA = nullptr;  // "Encuadrar": frames the selection
  QLabel* L_RATON = nullptr;          // what the mouse and the keys do in the view
  QLabel* Image1 = nullptr;           // receives the snapshot, hidden

  // View state: kept across shows and projects. The camera looks at `centro_vista`
  // from the distance that frames a sphere of `radio_vista` (the framed polygons),
  // divided by `zoom_vista` (1 framed, more is closer; bounded); the pan moves the view
  // plane by `desplazamiento_x`, `desplazamiento_y` (model units at the centre).
  double zoom_vista = 1.0;
  double desplazamiento_x = 0.0, desplazamiento_y = 0.0;
  double centro_vista[3] = {0.0, 0.0, 0.0};
  double radio_vista = 50.0;
  static constexpr double ZOOM_MINIMO = 0.05, ZOOM_MAXIMO = 50.0;
  // A right drag of one pixel multiplies the zoom by exp(FACTOR_ZOOM).
  static constexpr double FACTOR_ZOOM = 0.005;
  // A notch of the wheel away from the user multiplies the zoom by exp(FACTOR_RUEDA).
  static constexpr double FACTOR_RUEDA = 0.1;
  bool modo_desplazamiento = false;
  plataforma_gl::BotonRaton boton_raton = plataforma_gl::BotonRaton::Izquierdo;
  int raton_x = 0, raton_y = 0;

  // Folder where the snapshot "edificio.bmp" goes first (the program folder).
  std::string dir_programa;
  // Run when the window is closed: the main window unticks CB_VISTA3D.
  std::function<void()> AlCerrar;

  explicit TForm3D(QWidget* padre = nullptr);
  ~TForm3D() override;

  // Frames the filled polygons (the building's outlines when there are none): the
  // camera looks at their centre from where they fit the panel, without pan or zoom.
  // The rotation stays. Also the key F.
  void Encuadra();
  // The camera's matrices, column-major as OpenGL takes them; without the centre, for
  // vertices given relative to it.
  void MatricesVista(double proyeccion[16], double modelo[16], bool con_centro = true) const;
  // Where a point of the model lands in the panel (pixels from its top left); false
  // when it is behind the camera.
  bool PuntoEnPanel(double x, double y, double z, double& px, double& py) const;
  // Model units per pixel of the panel in the plane of the centre (for the pan).
  double UnidadesPorPixel() const;

  // Draws one frame (nothing at all when there is no polygon to fill).
  void dibujar_escena();
  void dibujar_poligono(XML_POLYGON* p, const std::string& nombre);
  void dibujar_polilinea(XML_POLYGON* p);

  void OpenGLAPPanel1Init();
  void OpenGLAPPanel1Resize();
  void OpenGLAPPanel1MouseDown(plataforma_gl::BotonRaton boton, plataforma_gl::EstadoTeclas estado, int x,
                               int y);
  void OpenGLAPPanel1MouseMove(plataforma_gl::EstadoTeclas estado, int x, int y);
  void OpenGLAPPanel1MouseUp(plataforma_gl::BotonRaton boton, plataforma_gl::EstadoTeclas estado, int x,
                             int y);
  // The wheel brings the model closer (away from the user) or takes it further.
  void OpenGLAPPanel1MouseWheel(plataforma_gl::EstadoTeclas estado, int octavos, int x, int y);
  void OpenGLAPPanel1Paint();
  // Windows virtual-key code of the key pressed.
  void FormKeyDown(unsigned tecla);
  void FormResize();
  void FormClose();
  // The snapshot: "edificio.bmp" in the program folder (or, when that cannot be
  // written, the home folder, then the temporary folder), into Image1 and onto the
  // clipboard. Returns the path written, "" after a failure (which is shown).
  std::string Button1Click();

 protected:
  // The window's signal connections, all of them.
  void Conecta();
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // Tab goes to the arcball (it cycles the guide axis), not to the focus chain.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void pintar_escena();
  // A vertex of the model, sent relative to the centre of the view.
  void vertice(double x, double y, double z) const;
};

// Windows virtual-key code of a Qt key (0 for keys the view does not know).
unsigned TeclaVirtual(int tecla_qt, bool teclado_numerico);

// The main window's side of the feed. TF_VORLANT keeps the three lists and calls these
// from PoligonosSeleccion, PoligonosProyecto, ActualizaVista3D and CB_VISTA3DClick.
// The building's outlines are gathered once per project and kept while the project keeps
// its elements and references (a click only gathers what it selects).
struct LISTAS_VISTA3D {
  std::vector<std::string> nombres_3d;
  std::vector<XML_POLYGON*> poligonos_seleccion;
  std::vector<XML_POLYGON*> poligonos_edificio;
  // What poligonos_edificio was gathered from: the project, its count of additions and
  // removals and the count of reference writes at that moment.
  const XML_PROYECTO* origen_edificio = nullptr;
  uint64_t cambios_edificio = 0, referencias_edificio = 0;
  void vaciar() {
    nombres_3d.clear();
    poligonos_seleccion.clear();
    poligonos_edificio.clear();
    origen_edificio = nullptr;
  }
};

// Lists for the current selection: the whole building as outlines; the selected
// elements filled, or the whole building when the first one is no building element.
// True when the view must be refreshed (ActualizaVista3D).
bool PoligonosSeleccion3D(const std::vector<XML_BASE*>& seleccion, XML_PROYECTO* proyecto,
                          LISTAS_VISTA3D& listas);
// Lists for a freshly loaded project (the element is usually the project itself).
bool PoligonosProyecto3D(XML_BASE* elemento, XML_PROYECTO* proyecto, LISTAS_VISTA3D& listas);
// Shows the window with copies of the lists when the box is ticked and there is a
// selection to fill, drawing a frame; hides it otherwise. True when it was shown (the
// main window then runs its FormResize).
bool ActualizaVista3D(TForm3D& vista, bool vista3d_marcada, const LISTAS_VISTA3D& listas);

// Where CB_VISTA3DClick puts the window: in editor mode the lower right quarter of the
// main window; otherwise beside the editor.
struct Colocacion3D {
  int left, top, width, height;
};
Colocacion3D ColocaVista3D(bool modo_editor, int ancho_principal, int alto_principal, int editor_top,
                           int editor_width, int editor_height, int general_top, int general_width);
