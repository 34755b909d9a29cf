#include "U_3dviewer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <memory>

#include "XML_GEOMETRIA.h"
#include "Utiles.h"
#include "XML_PROYECTO.h"
#include "ui/dialogos.h"

using plataforma_gl::BotonRaton;
using plataforma_gl::EstadoTeclas;

TForm3D* Form3D = nullptr;

namespace {

bool Contiene(const std::string& nombre, std::initializer_list<const char*> textos) {
  for (const char* t : textos)
    if (nombre.find(t) != std::string::npos) return true;
  return false;
}

// Tessellator callbacks.
void GLAPIENTRY tess_inicio(GLenum tipo) { glBegin(tipo); }
void GLAPIENTRY tess_fin() { glEnd(); }
void GLAPIENTRY tess_vertice(void* datos) { glVertex3dv(static_cast<const GLdouble*>(datos)); }
void GLAPIENTRY tess_error(GLenum codigo) { (void)gluErrorString(codigo); }

}  // namespace

vector3D ColorDeNombre(const std::string& n) {
  if (Contiene(n,
               {"Ventana_Exterior", "Puerta_Exterior", "Ventana_Interior", "Puerta_Interior", "Claraboya"}))
    return {112.0f / 255.0f, 219.0f / 255.0f, 147.0f / 255.0f};
  if (Contiene(n, {"SOMBRA_HORA_", "SOMBRA"})) return {0.0f, 0.0f, 0.0f};
  if (Contiene(n, {"Muro_Exterior"})) return {0.4f, 0.1f, 0.0f};
  if (Contiene(n, {"Techo_Exterior"})) return {192.0f / 255.0f, 192.0f / 255.0f, 192.0f / 255.0f};
  if (Contiene(n, {"Suelo_Exterior"})) return {0.45f, 0.6f, 0.3f};
  if (Contiene(n, {"Muro_Interior", "Techo_Interior", "Suelo_Interior"})) return {1.0f, 1.0f, 0.0f};
  if (Contiene(n, {"SISMO_PLANTA"})) return {0.0f, 0.0f, 1.0f};
  if (Contiene(n, {"SISMO_VIGA", "SISMO_PILAR"})) return {1.0f, 1.0f, 0.0f};
  if (Contiene(n, {"SISMO_MURO"})) return {0.4f, 0.1f, 0.0f};
  return {0.0f, 1.0f, 0.0f};
}

unsigned TeclaVirtual(int k, bool teclado_numerico) {
  if (teclado_numerico && k >= Qt::Key_0 && k <= Qt::Key_9) return 96u + static_cast<unsigned>(k - Qt::Key_0);
  switch (k) {
    case Qt::Key_Space: return 32;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Clear: return 12;  // numeric 5 without NumLock
    default: break;
  }
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<unsigned>(k);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<unsigned>(k);
  return 0;
}

// The starting view: q(-10 deg, Y) . q(145 deg, Z) . q(85 deg, X), made unit.
static unitquaternion RotacionInicial() {
  const unitquaternion a(static_cast<float>(grados_a_radianes(-10.0)), vector3D::EJE_Y);
  const unitquaternion b(static_cast<float>(grados_a_radianes(145.0)), vector3D::EJE_Z);
  const unitquaternion c(static_cast<float>(grados_a_radianes(85.0)), vector3D::EJE_X);
  return unitquaternion(a * b * c);
}

TForm3D::TForm3D(QWidget* padre)
    : QWidget(padre, Qt::Window | Qt::WindowStaysOnTopHint), bola(0.8f, RotacionInicial()) {
  setWindowTitle("3d view");
  setGeometry(756, 270, 515, 491);
  setFocusPolicy(Qt::StrongFocus);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  OpenGLAPPanel1 = new plataforma_gl::TOpenGLAPPanel(Panel1);
  OpenGLAPPanel1->setObjectName("OpenGLAPPanel1");
  OpenGLAPPanel1->hide();
  Button1 = new QPushButton("Guardar", Panel1);
  Button1->setObjectName("Button1");
  Button1->hide();
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->hide();

  Conecta();

  dir_programa = DirectorioDe(RutaEjecutable());

  bola.SetBallColour(0xFF0000);
  bola.SetShowConstraints(true);
  // Floating-point exceptions are masked by default on this platform: nothing to do.
  OpenGLAPPanel1->show();
  FormResize();
  dibujar_escena();
}

void TForm3D::Conecta() {
  OpenGLAPPanel1->OnInit = [this] { OpenGLAPPanel1Init(); };
  OpenGLAPPanel1->OnResize = [this] { OpenGLAPPanel1Resize(); };
  OpenGLAPPanel1->OnPaint = [this] { OpenGLAPPanel1Paint(); };
  OpenGLAPPanel1->OnMouseDown = [this](BotonRaton b, EstadoTeclas e, int x, int y) {
    OpenGLAPPanel1MouseDown(b, e, x, y);
  };
  OpenGLAPPanel1->OnMouseMove = [this](EstadoTeclas e, int x, int y) { OpenGLAPPanel1MouseMove(e, x, y); };
  OpenGLAPPanel1->OnMouseUp = [this](BotonRaton b, EstadoTeclas e, int x, int y) {
    OpenGLAPPanel1MouseUp(b, e, x, y);
  };
  QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TForm3D::~TForm3D() {
  if (Form3D == this) Form3D = nullptr;
}

void TForm3D::OpenGLAPPanel1Init() {
  bola.ContextoNuevo();
  glShadeModel(GL_SMOOTH);
  // White. The panel's picture is composed into the window with its alpha, which a
  // Windows window ignored: an alpha below 1 would show the white as grey.
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void TForm3D::OpenGLAPPanel1Resize() {
  const int ancho = OpenGLAPPanel1->width();
  const int alto = OpenGLAPPanel1->height() == 0 ? 1 : OpenGLAPPanel1->height();
  if (OpenGLAPPanel1->EsOpenGL()) {
    const int ancho_px = OpenGLAPPanel1->AnchoPixeles();
    const int alto_px = OpenGLAPPanel1->AltoPixeles() == 0 ? 1 : OpenGLAPPanel1->AltoPixeles();
    glViewport(0, 0, ancho_px, alto_px);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(ancho_px) / alto_px, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  bola.SetWindowSize(ancho, alto);
}

void TForm3D::FormResize() {
  Panel1->setGeometry(rect());
  OpenGLAPPanel1->setGeometry(5, 5, std::max(0, Panel1->width() - 10), std::max(0, Panel1->height() - 10));
  Button1->move(0, Panel1->height() - Button1->height());
  dibujar_escena();
}

void TForm3D::resizeEvent(QResizeEvent*) { FormResize(); }

// A frame is drawn when the panel paints, so that a resize or an uncovered window
// never leaves it blank; asking for one is asking the panel to paint.
void TForm3D::dibujar_escena() {
  if (poligonos.empty()) return;
  OpenGLAPPanel1->Repaint();
}

void TForm3D::OpenGLAPPanel1Paint() {
  if (poligonos.empty()) {
    // Nothing to show: the window is hidden in that case, but a paint may still come.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  pintar_escena();
}

void TForm3D::pintar_escena() {
  // Qt sets the viewport to the whole panel before painting; keep the resize's.
  glViewport(0, 0, OpenGLAPPanel1->AnchoPixeles(), std::max(1, OpenGLAPPanel1->AltoPixeles()));
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glOrtho(-200.0, 200.0, -200.0, 200.0, 0.0, -200.0);
  glTranslated(desplazamiento_x, desplazamiento_y, 0.0);
  glTranslated(0.0, 0.0, zoom_vista);
  bola.ApplyRotation();

  glLineWidth(1.0f);
  glBegin(GL_LINES);
  glColor3f(1.0f, 0.0f, 0.0f);
  glVertex3d(0.0, 0.0, 0.0);
  glVertex3d(100.0, 0.0, 0.0);
  glColor3f(0.0f, 1.0f, 0.0f);
  glVertex3d(0.0, 0.0, 0.0);
  glVertex3d(0.0, 100.0, 0.0);
  glColor3f(0.0f, 0.0f, 1.0f);
  glVertex3d(0.0, 0.0, 0.0);
  glVertex3d(0.0, 0.0, 100.0);
  glEnd();

  glColor3f(0.0f, 0.3f, 0.0f);
  glBegin(GL_POLYGON);
  glVertex3d(-50.0, -50.0, -0.1);
  glVertex3d(50.0, -50.0, -0.1);
  glVertex3d(50.0, 50.0, -0.1);
  glVertex3d(-50.0, 50.0, -0.1);
  glEnd();

  static const std::string sin_nombre;
  for (size_t i = 0; i < poligonos.size(); ++i)
    dibujar_poligono(poligonos[i], i < nombres.size() ? nombres[i] : sin_nombre);
  for (XML_POLYGON* p : contornos) dibujar_polilinea(p);

  bola.DrawOverlay();
}

void TForm3D::dibujar_poligono(XML_POLYGON* p, const std::string& nombre) {
  if (!p || p->vertices.empty()) return;
  const std::unique_ptr<XML_VERTEX> n = p->normal();
  if (!n || n->modulo() == 0.0 || !(n->modulo() == n->modulo())) return;

  const vector3D color = ColorDeNombre(nombre);
  glColor3f(color.x, color.y, color.z);

  // Every vertex gets its own triple, alive until the tessellation ends.
  size_t total = p->vertices.size();
  for (const XML_POLYGON* h : p->poligonos_interiores)
    if (h) total += h->vertices.size();
  std::vector<std::array<GLdouble, 3>> copias;
  copias.reserve(total);

  GLUtesselator* tess = gluNewTess();
  if (tess) {
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&tess_inicio));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&tess_fin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&tess_vertice));
    gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&tess_error));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, n->x, n->y, n->z);
    gluTessBeginPolygon(tess, nullptr);
    auto contorno = [&](const XML_POLYGON* q) {
      gluTessBeginContour(tess);
      for (const auto& v : q->vertices) {
        copias.push_back({v->x, v->y, v->z});
        gluTessVertex(tess, copias.back().data(), copias.back().data());
      }
      gluTessEndContour(tess);
    };
    contorno(p);
    for (const XML_POLYGON* h : p->poligonos_interiores)
      if (h && !h->vertices.empty()) contorno(h);
    gluTessEndPolygon(tess);
  }

  glBegin(GL_LINE_LOOP);
  for (const auto& v : p->vertices) glVertex3d(v->x, v->y, v->z);
  glEnd();

  glLineWidth(1.5f);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_LINES);
  for (size_t i = 0; i + 1 < p->vertices.size(); i += 2) {
    glVertex3d(p->vertices[i]->x, p->vertices[i]->y, p->vertices[i]->z);
    glVertex3d(p->vertices[i + 1]->x, p->vertices[i + 1]->y, p->vertices[i + 1]->z);
  }
  glEnd();

  if (tess) gluDeleteTess(tess);
}

void TForm3D::dibujar_polilinea(XML_POLYGON* p) {
  if (!p || p->vertices.empty()) return;
  glLineWidth(1.5f);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_LINE_STRIP);
  for (const auto& v : p->vertices) glVertex3d(v->x, v->y, v->z);
  glVertex3d(p->vertices[0]->x, p->vertices[0]->y, p->vertices[0]->z);
  glEnd();
}

void TForm3D::OpenGLAPPanel1MouseDown(BotonRaton boton, EstadoTeclas estado, int x, int y) {
  boton_raton = boton;
  raton_x = x;
  raton_y = y;
  modo_desplazamiento = false;
  if (estado.ctrl && estado.shift) {
    modo_desplazamiento = true;
  } else {
    bola.SetConstraintSet(estado.ctrl ? 1 : estado.shift ? 2 : 0);
    bola.BeginDrag(x, y);
  }
  OpenGLAPPanel1->CapturaRaton();
  dibujar_escena();
}

void TForm3D::OpenGLAPPanel1MouseMove(EstadoTeclas estado, int x, int y) {
  if (!modo_desplazamiento && boton_raton == BotonRaton::Derecho && OpenGLAPPanel1->TieneCaptura()) {
    zoom_vista += 0.3 * (x - raton_x) + 0.3 * (y - raton_y);
    raton_x = x;
    raton_y = y;
  }
  if (!modo_desplazamiento && boton_raton == BotonRaton::Izquierdo) bola.Drag(x, y);
  if (modo_desplazamiento && boton_raton == BotonRaton::Izquierdo && OpenGLAPPanel1->TieneCaptura()) {
    desplazamiento_x += 0.3 * (x - raton_x);
    desplazamiento_y -= 0.3 * (y - raton_y);
    raton_x = x;
    raton_y = y;
  }
  if (estado.izquierdo || estado.derecho) dibujar_escena();
}

void TForm3D::OpenGLAPPanel1MouseUp(BotonRaton boton, EstadoTeclas, int x, int y) {
  boton_raton = boton;
  bola.EndDrag(x, y);
  OpenGLAPPanel1->SueltaRaton();
  dibujar_escena();
}

void TForm3D::FormKeyDown(unsigned tecla) {
  if (tecla == 32) bola.ToggleProjection();
  bola.HandleKey(tecla);
  dibujar_escena();
}

void TForm3D::keyPressEvent(QKeyEvent* e) {
  const unsigned tecla = TeclaVirtual(e->key(), e->modifiers() & Qt::KeypadModifier);
  if (tecla == 0) {
    QWidget::keyPressEvent(e);
    return;
  }
  FormKeyDown(tecla);
}

void TForm3D::FormClose() {
  if (AlCerrar) AlCerrar();
}

void TForm3D::closeEvent(QCloseEvent* e) {
  FormClose();
  e->accept();
}

std::string TForm3D::Button1Click() {
  // The program folder first; a folder the program cannot write to is passed over.
  std::vector<std::string> carpetas;
  if (!dir_programa.empty()) carpetas.push_back(dir_programa);
  const std::string casa = QDir::homePath().toStdString();
  if (!casa.empty()) carpetas.push_back(casa);
  const std::string temporal = QDir::tempPath().toStdString();  // "" when it does not exist
  if (!temporal.empty()) carpetas.push_back(temporal);

  std::string error, ruta;
  for (const std::string& carpeta : carpetas) {
    const std::string intento = carpeta + "/edificio.bmp";
    std::string motivo;
    if (OpenGLAPPanel1->GuardaBMP(intento, &motivo)) {
      ruta = intento;
      break;
    }
    if (error.empty()) error = intento + ": " + motivo;
  }
  if (ruta.empty()) {
    if (error.empty()) error = "edificio.bmp: no hay carpeta donde escribir";
    const std::string texto = "No se ha podido guardar la imagen " + error;
    plataforma::ui::Mensaje(texto, "Aviso");
    return "";
  }
  QImage imagen(QString::fromStdString(ruta), "BMP");
  Image1->setPixmap(QPixmap::fromImage(imagen));
  Image1->resize(OpenGLAPPanel1->width(), OpenGLAPPanel1->height());
  if (QClipboard* portapapeles = QGuiApplication::clipboard()) portapapeles->setImage(imagen);
  return ruta;
}

// Feed of the main window.

static bool EsElementoDeEdificio(const std::string& tipo, bool con_sombra) {
  static const char* const tipos[] = {"LOCAL",        "CERRAMIENTO", "HUECO",      "PLANTA",
                                      "SISMO_PLANTA", "SISMO_PILAR", "SISMO_VIGA", "SISMO_MUROCARGA"};
  for (const char* t : tipos)
    if (tipo == t) return true;
  return con_sombra && tipo == "SOMBRA";
}

bool PoligonosSeleccion3D(const std::vector<XML_BASE*>& seleccion, XML_PROYECTO* proyecto,
                          LISTAS_VISTA3D& l) {
  if (seleccion.empty() || !proyecto) return false;
  proyecto->poligonos_3d(proyecto, l.nombres_3d, l.poligonos_edificio, true);
  l.poligonos_seleccion.clear();
  l.nombres_3d.clear();
  if (!seleccion.front() || !EsElementoDeEdificio(seleccion.front()->tipo, true)) {
    proyecto->poligonos_3d(proyecto, l.nombres_3d, l.poligonos_seleccion, true);
  } else {
    for (XML_BASE* e : seleccion) proyecto->poligonos_3d(e, l.nombres_3d, l.poligonos_seleccion, false);
  }
  return !l.poligonos_edificio.empty();
}

bool PoligonosProyecto3D(XML_BASE* elemento, XML_PROYECTO* proyecto, LISTAS_VISTA3D& l) {
  if (!elemento || !proyecto) return false;
  proyecto->poligonos_3d(proyecto, l.nombres_3d, l.poligonos_edificio, true);
  if (!EsElementoDeEdificio(elemento->tipo, false)) elemento = proyecto;
  proyecto->poligonos_3d(elemento, l.nombres_3d, l.poligonos_seleccion, true);
  return !l.poligonos_edificio.empty();
}

bool ActualizaVista3D(TForm3D& vista, bool vista3d_marcada, const LISTAS_VISTA3D& l) {
  if (vista3d_marcada && !l.poligonos_seleccion.empty()) {
    vista.show();
    vista.contornos = l.poligonos_edificio;
    vista.poligonos = l.poligonos_seleccion;
    vista.nombres = l.nombres_3d;
    vista.dibujar_escena();
    return true;
  }
  vista.hide();
  return false;
}

Colocacion3D ColocaVista3D(bool modo_editor, int ancho, int alto, int editor_top, int editor_width,
                           int editor_height, int general_top, int general_width) {
  if (modo_editor) return {ancho / 2, alto / 2, ancho / 2 - 10, alto / 2 - 10};
  const int left = editor_width + 30;
  return {left, editor_top + general_top + 50, general_width - left, editor_height};
}
