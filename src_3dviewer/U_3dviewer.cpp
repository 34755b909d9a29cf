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
#include <cmath>
#include <memory>

#include "XML_GEOMETRIA.h"
#include "Utiles.h"
#include "XML_PROYECTO.h"
#include "ui/dialogos.h"

using plataforma_gl::BotonRaton;
using plataforma_gl::EstadoTeclas;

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

constexpr double CAMPO_VISION = 45.0;  // vertical field of view, degrees
// The ground lies at level 0 (levels are metres above ground), 0.1 m under it so that a
// floor on the ground is drawn over it: a basement shows below the ground.
constexpr double COTA_SUELO = -0.1;
constexpr double PI = 3.14159265358979323846;

void Identidad(double m[16]) {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

// Column-major product r := a . b.
void Multiplica(const double a[16], const double b[16], double r[16]) {
  for (int c = 0; c < 4; ++c)
    for (int f = 0; f < 4; ++f) {
      double suma = 0.0;
      for (int k = 0; k < 4; ++k) suma += a[4 * k + f] * b[4 * c + k];
      r[4 * c + f] = suma;
    }
}

void Traslacion(double x, double y, double z, double m[16]) {
  Identidad(m);
  m[12] = x;
  m[13] = y;
  m[14] = z;
}

// The box of the polygons' vertices; false when there is no vertex.
bool Caja(const std::vector<XML_POLYGON*>& lista, double minimo[3], double maximo[3]) {
  bool hay = false;
  for (const XML_POLYGON* p : lista) {
    if (!p) continue;
    for (const auto& v : p->vertices) {
      const double c[3] = {v->x, v->y, v->z};
      if (!(c[0] == c[0] && c[1] == c[1] && c[2] == c[2])) continue;  // NaN
      for (int i = 0; i < 3; ++i) {
        minimo[i] = hay ? std::min(minimo[i], c[i]) : c[i];
        maximo[i] = hay ? std::max(maximo[i], c[i]) : c[i];
      }
      hay = true;
    }
  }
  return hay;
}

double Aspecto(const QWidget* panel) {
  return panel->height() > 0 && panel->width() > 0 ? static_cast<double>(panel->width()) / panel->height()
                                                   : 1.0;
}

// The camera's distance from the centre: the framed sphere fits the narrower of the
// two fields of view, divided by the zoom.
double Distancia(double radio, double zoom, double aspecto) {
  const double vertical = CAMPO_VISION * PI / 180;
  const double horizontal = 2 * std::atan(std::tan(vertical / 2) * aspecto);
  return radio / std::sin(std::min(vertical, horizontal) / 2) * 1.05 / zoom;
}

}  // namespace

bool EsHueco3D(const std::string& n) {
  return Contiene(
      n, {"Ventana_Exterior", "Puerta_Exterior", "Ventana_Interior", "Puerta_Interior", "Claraboya"});
}

vector3D ColorDeNombre(const std::string& n) {
  if (EsHueco3D(n)) return {112.0f / 255.0f, 219.0f / 255.0f, 147.0f / 255.0f};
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

TForm3D::TForm3D(QWidget* padre) : QWidget(padre, Qt::Tool), bola(0.8f, RotacionInicial()) {
  // A tool window of the main window: above it, never above dialogs or other programs.
  setWindowTitle("Vista 3D");
  setGeometry(756, 270, 515, 491);
  setFocusPolicy(Qt::StrongFocus);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  OpenGLAPPanel1 = new plataforma_gl::TOpenGLAPPanel(Panel1);
  OpenGLAPPanel1->setObjectName("OpenGLAPPanel1");
  OpenGLAPPanel1->hide();
  Button1 = new QPushButton("Guardar imagen", Panel1);
  Button1->setObjectName("Button1");
  Button1->setToolTip(QString::fromUtf8("Guarda la vista como edificio.bmp y la copia al portapapeles"));
  B_ENCUADRA = new QPushButton("Encuadrar", Panel1);
  B_ENCUADRA->setObjectName("B_ENCUADRA");
  B_ENCUADRA->setToolTip(QString::fromUtf8("Ajusta la vista a la selección (tecla F)"));
  for (QPushButton* b : {Button1, B_ENCUADRA}) b->setFocusPolicy(Qt::NoFocus);
  L_RATON = new QLabel(QString::fromUtf8("Botón izquierdo: girar · derecho o rueda: acercar y alejar · "
                                         "Ctrl+Mayús+izquierdo: desplazar · F: encuadrar"),
                       Panel1);
  L_RATON->setObjectName("L_RATON");
  L_RATON->setWordWrap(true);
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
  OpenGLAPPanel1->OnMouseWheel = [this](EstadoTeclas e, int octavos, int x, int y) {
    OpenGLAPPanel1MouseWheel(e, octavos, x, y);
  };
  QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  QObject::connect(B_ENCUADRA, &QPushButton::clicked, this, [this] {
    Encuadra();
    dibujar_escena();
  });
}

TForm3D::~TForm3D() = default;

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
  }
  bola.SetWindowSize(ancho, alto);
}

void TForm3D::FormResize() {
  Panel1->setGeometry(rect());
  // The buttons in a row along the bottom, what the mouse does beside them (below them
  // when the window is narrow); the panel above.
  const int alto_botones = std::max(Button1->sizeHint().height(), B_ENCUADRA->sizeHint().height());
  const int ancho_botones = B_ENCUADRA->sizeHint().width() + 5 + Button1->sizeHint().width();
  const int ancho_al_lado = Panel1->width() - 5 - ancho_botones - 10 - 5;
  const bool al_lado = ancho_al_lado >= 250;
  const int ancho_ayuda = al_lado ? ancho_al_lado : std::max(0, Panel1->width() - 10);
  const int alto_ayuda = L_RATON->heightForWidth(ancho_ayuda);
  const int abajo =
      Panel1->height() - 5 - (al_lado ? std::max(alto_botones, alto_ayuda) : alto_botones + 5 + alto_ayuda);
  B_ENCUADRA->setGeometry(5, abajo, B_ENCUADRA->sizeHint().width(), alto_botones);
  Button1->setGeometry(B_ENCUADRA->x() + B_ENCUADRA->width() + 5, abajo, Button1->sizeHint().width(),
                       alto_botones);
  if (al_lado)
    L_RATON->setGeometry(Button1->x() + Button1->width() + 10, abajo, ancho_ayuda,
                         std::max(alto_botones, alto_ayuda));
  else L_RATON->setGeometry(5, abajo + alto_botones + 5, ancho_ayuda, alto_ayuda);
  OpenGLAPPanel1->setGeometry(5, 5, std::max(0, Panel1->width() - 10), std::max(0, abajo - 10));
  dibujar_escena();
}

void TForm3D::Encuadra() {
  double minimo[3], maximo[3];
  if (!Caja(poligonos, minimo, maximo) && !Caja(contornos, minimo, maximo)) return;
  double diagonal = 0.0;
  for (int i = 0; i < 3; ++i) {
    centro_vista[i] = (minimo[i] + maximo[i]) / 2;
    diagonal += (maximo[i] - minimo[i]) * (maximo[i] - minimo[i]);
  }
  // A point or a line still gets a sphere to frame.
  radio_vista = std::max(std::sqrt(diagonal) / 2, 0.5);
  zoom_vista = 1.0;
  desplazamiento_x = desplazamiento_y = 0.0;
}

void TForm3D::vertice(double x, double y, double z) const {
  glVertex3d(x - centro_vista[0], y - centro_vista[1], z - centro_vista[2]);
}

void TForm3D::MatricesVista(double proyeccion[16], double modelo[16], bool con_centro) const {
  const double aspecto = Aspecto(OpenGLAPPanel1);
  const double distancia = Distancia(radio_vista, zoom_vista, aspecto);
  // The model reaches 3 radii from the centre, and its ground as far again as the level
  // 0 lies from the centre.
  const double alcance = 3 * radio_vista + std::abs(centro_vista[2] - COTA_SUELO);
  const double lejos = distancia + alcance;
  const double cerca = std::max(distancia - alcance, lejos * 1e-4);
  const double f = 1 / std::tan(CAMPO_VISION * PI / 360);
  for (int i = 0; i < 16; ++i) proyeccion[i] = 0.0;
  proyeccion[0] = f / aspecto;
  proyeccion[5] = f;
  proyeccion[10] = (lejos + cerca) / (cerca - lejos);
  proyeccion[11] = -1.0;
  proyeccion[14] = 2 * lejos * cerca / (cerca - lejos);

  // Pan in the view plane, the camera back from the centre, the turn, the centre to
  // the origin.
  double delante[16], giro[16], centro[16], parcial[16];
  Traslacion(desplazamiento_x, desplazamiento_y, -distancia, delante);
  const tmatrix r = bola.rotation.matriz();
  for (int i = 0; i < 16; ++i) giro[i] = r.datos()[i];
  if (con_centro) Traslacion(-centro_vista[0], -centro_vista[1], -centro_vista[2], centro);
  else Identidad(centro);
  Multiplica(delante, giro, parcial);
  Multiplica(parcial, centro, modelo);
}

bool TForm3D::PuntoEnPanel(double x, double y, double z, double& px, double& py) const {
  double p[16], m[16];
  MatricesVista(p, m);
  const double punto[4] = {x, y, z, 1.0};
  double ojo[4], recorte[4];
  for (int f = 0; f < 4; ++f) {
    ojo[f] = 0.0;
    for (int k = 0; k < 4; ++k) ojo[f] += m[4 * k + f] * punto[k];
  }
  for (int f = 0; f < 4; ++f) {
    recorte[f] = 0.0;
    for (int k = 0; k < 4; ++k) recorte[f] += p[4 * k + f] * ojo[k];
  }
  if (recorte[3] <= 0.0) return false;
  px = (recorte[0] / recorte[3] + 1) / 2 * OpenGLAPPanel1->width();
  py = (1 - recorte[1] / recorte[3]) / 2 * OpenGLAPPanel1->height();
  return true;
}

double TForm3D::UnidadesPorPixel() const {
  const double distancia = Distancia(radio_vista, zoom_vista, Aspecto(OpenGLAPPanel1));
  return 2 * distancia * std::tan(CAMPO_VISION * PI / 360) / std::max(1, OpenGLAPPanel1->height());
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

  // The vertices go to OpenGL relative to the centre (vertice), computed in double
  // precision: a building drawn far from the origin keeps its detail in OpenGL's floats.
  double proyeccion[16], modelo[16];
  MatricesVista(proyeccion, modelo, false);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(proyeccion);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelo);

  // The ground at level 0 under the whole building with a margin of half its size, and
  // the axes at the building's lowest corner.
  double minimo[3], maximo[3];
  if (!Caja(contornos, minimo, maximo) && !Caja(poligonos, minimo, maximo)) {
    for (int i = 0; i < 3; ++i) minimo[i] = maximo[i] = centro_vista[i];
  }
  const double margen = std::max({maximo[0] - minimo[0], maximo[1] - minimo[1], 1.0}) / 2;
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  glColor3f(1.0f, 0.0f, 0.0f);
  vertice(minimo[0], minimo[1], minimo[2]);
  vertice(minimo[0] + margen, minimo[1], minimo[2]);
  glColor3f(0.0f, 1.0f, 0.0f);
  vertice(minimo[0], minimo[1], minimo[2]);
  vertice(minimo[0], minimo[1] + margen, minimo[2]);
  glColor3f(0.0f, 0.0f, 1.0f);
  vertice(minimo[0], minimo[1], minimo[2]);
  vertice(minimo[0], minimo[1], minimo[2] + margen);
  glEnd();

  glColor3f(0.0f, 0.3f, 0.0f);
  glBegin(GL_POLYGON);
  vertice(minimo[0] - margen, minimo[1] - margen, COTA_SUELO);
  vertice(maximo[0] + margen, minimo[1] - margen, COTA_SUELO);
  vertice(maximo[0] + margen, maximo[1] + margen, COTA_SUELO);
  vertice(minimo[0] - margen, maximo[1] + margen, COTA_SUELO);
  glEnd();

  // Openings lie on their walls (or a few centimetres off them): their fill is drawn
  // nearer the viewer than the walls' by the depth offset, so that they never fight with
  // their wall for the same pixels, whatever their distance to it and the view's angle.
  // The outlines, drawn without offset, stay over both.
  static const std::string sin_nombre;
  glEnable(GL_POLYGON_OFFSET_FILL);
  for (const bool huecos : {false, true}) {
    glPolygonOffset(huecos ? -1.0f : 1.0f, huecos ? -1.0f : 1.0f);
    for (size_t i = 0; i < poligonos.size(); ++i) {
      const std::string& nombre = i < nombres.size() ? nombres[i] : sin_nombre;
      if (EsHueco3D(nombre) == huecos) dibujar_poligono(poligonos[i], nombre);
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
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
        copias.push_back({v->x - centro_vista[0], v->y - centro_vista[1], v->z - centro_vista[2]});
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
  for (const auto& v : p->vertices) vertice(v->x, v->y, v->z);
  glEnd();

  glLineWidth(1.5f);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_LINES);
  for (size_t i = 0; i + 1 < p->vertices.size(); i += 2) {
    vertice(p->vertices[i]->x, p->vertices[i]->y, p->vertices[i]->z);
    vertice(p->vertices[i + 1]->x, p->vertices[i + 1]->y, p->vertices[i + 1]->z);
  }
  glEnd();

  if (tess) gluDeleteTess(tess);
}

void TForm3D::dibujar_polilinea(XML_POLYGON* p) {
  if (!p || p->vertices.empty()) return;
  glLineWidth(1.5f);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_LINE_STRIP);
  for (const auto& v : p->vertices) vertice(v->x, v->y, v->z);
  vertice(p->vertices[0]->x, p->vertices[0]->y, p->vertices[0]->z);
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
    // Right or down brings the model closer, by the same proportion for each pixel.
    zoom_vista = std::clamp(zoom_vista * std::exp(FACTOR_ZOOM * ((x - raton_x) + (y - raton_y))), ZOOM_MINIMO,
                            ZOOM_MAXIMO);
    raton_x = x;
    raton_y = y;
  }
  if (!modo_desplazamiento && boton_raton == BotonRaton::Izquierdo) bola.Drag(x, y);
  if (modo_desplazamiento && boton_raton == BotonRaton::Izquierdo && OpenGLAPPanel1->TieneCaptura()) {
    // The model follows the pointer in the view plane.
    const double unidades = UnidadesPorPixel();
    desplazamiento_x += unidades * (x - raton_x);
    desplazamiento_y -= unidades * (y - raton_y);
    raton_x = x;
    raton_y = y;
  }
  if (estado.izquierdo || estado.derecho) dibujar_escena();
}

void TForm3D::OpenGLAPPanel1MouseWheel(EstadoTeclas, int octavos, int, int) {
  zoom_vista = std::clamp(zoom_vista * std::exp(FACTOR_RUEDA * octavos / 120.0), ZOOM_MINIMO, ZOOM_MAXIMO);
  dibujar_escena();
}

void TForm3D::OpenGLAPPanel1MouseUp(BotonRaton boton, EstadoTeclas, int x, int y) {
  boton_raton = boton;
  bola.EndDrag(x, y);
  OpenGLAPPanel1->SueltaRaton();
  dibujar_escena();
}

void TForm3D::FormKeyDown(unsigned tecla) {
  if (tecla == 'F') {
    Encuadra();
    dibujar_escena();
    return;
  }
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
    const plataforma::Resultado guardada = OpenGLAPPanel1->GuardaBMP(intento);
    if (guardada) {
      ruta = intento;
      break;
    }
    if (error.empty()) error = intento + ": " + guardada.mensaje;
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
  // The user is told where the picture went.
  plataforma::ui::Mensaje("La imagen se ha guardado en " + ruta + " y se ha copiado al portapapeles.",
                          "Aviso");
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

// The building's outlines, gathered again only when the project is another one or has
// gained, lost or re-pointed elements since they were.
static void PoligonosEdificio3D(XML_PROYECTO* proyecto, LISTAS_VISTA3D& l) {
  if (l.origen_edificio == proyecto && l.cambios_edificio == proyecto->cambios() &&
      l.referencias_edificio == GeneracionReferencias())
    return;
  std::vector<std::string> nombres;
  proyecto->poligonos_3d(proyecto, nombres, l.poligonos_edificio, true);
  l.origen_edificio = proyecto;
  l.cambios_edificio = proyecto->cambios();
  l.referencias_edificio = GeneracionReferencias();
}

bool PoligonosSeleccion3D(const std::vector<XML_BASE*>& seleccion, XML_PROYECTO* proyecto,
                          LISTAS_VISTA3D& l) {
  if (seleccion.empty() || !proyecto) return false;
  PoligonosEdificio3D(proyecto, l);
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
  l.origen_edificio = nullptr;  // a load: gathered afresh
  PoligonosEdificio3D(proyecto, l);
  if (!EsElementoDeEdificio(elemento->tipo, false)) elemento = proyecto;
  proyecto->poligonos_3d(elemento, l.nombres_3d, l.poligonos_seleccion, true);
  return !l.poligonos_edificio.empty();
}

bool ActualizaVista3D(TForm3D& vista, bool vista3d_marcada, const LISTAS_VISTA3D& l) {
  if (vista3d_marcada && !l.poligonos_seleccion.empty()) {
    vista.show();
    // A view that showed nothing frames what it is given (a project opened or built).
    const bool nueva = vista.poligonos.empty();
    vista.contornos = l.poligonos_edificio;
    vista.poligonos = l.poligonos_seleccion;
    vista.nombres = l.nombres_3d;
    if (nueva) vista.Encuadra();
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
