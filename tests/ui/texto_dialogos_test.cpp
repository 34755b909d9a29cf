#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <clocale>
#include <functional>
#include <cstdio>

#include "ui/aplicacion.h"
#include "ui/dialogos.h"
#include "ui/rutas.h"
#include "ui/texto.h"

using namespace plataforma::ui;

TEST(TextoWidgets, EveryWindows1252ByteRoundTripsAndUnmappableBecomesQuestionMark) {
  for (int b = 1; b < 256; ++b) {
    const std::string uno(1, static_cast<char>(b));
    EXPECT_EQ(AAnsi(AUnicode(uno)), uno) << b;
  }
  EXPECT_EQ(AUnicode("A\xF1o \x80"), QString::fromUtf8("Año €"));
  EXPECT_EQ(AAnsi(QString::fromUtf8("Año 中")), "A\xF1o ?");
}

// What is typed in a box keeps what a number needs: the minus sign, the dashes that stand
// for it and full-width digits read as the plain ones; what the code page holds stays.
TEST(TextoWidgets, TypedTextTakesThePlainFormOfSignsAndDigits) {
  const std::pair<const char*, std::string> casos[] = {
      {"\u22125", "-5"},      {"\uFF15\uFF0E\uFF15", "5.5"},  {"\u20122,5", "-2,5"},
      {"\uFF0D\uFF11", "-1"}, {"\u2013 \u2014", "\x96 \x97"}, {"A\u00F1o \u4E2D", "A\xF1o ?"},
  };
  for (const auto& [tecleado, ansi] : casos)
    EXPECT_EQ(AAnsiTecleado(QString::fromUtf8(tecleado)), ansi) << ansi;
}

TEST(Aplicacion, NumbersStayInTheCLocaleAndDialogsSpeakSpanish) {
  if (!std::setlocale(LC_ALL, "es_ES.UTF-8")) GTEST_SKIP() << "the locale es_ES.UTF-8 is not installed";
  // The application object of the test main took the locale before; a library may
  // change it again at any time.
  NumerosEnLocaleC();
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.2f", 1.5);
  EXPECT_STREQ(texto, "1.50");
  std::setlocale(LC_ALL, "C");

  QMessageBox caja;
  caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (caja.button(QMessageBox::Cancel)->text().contains("Cancel") &&
      !caja.button(QMessageBox::Cancel)->text().contains("Cancelar"))
    GTEST_SKIP() << "Qt's Spanish translations (qt6-translations-l10n) are not installed";
  EXPECT_TRUE(caja.button(QMessageBox::Cancel)->text().contains("Cancelar"));
  EXPECT_TRUE(caja.button(QMessageBox::Yes)->text().contains(QString::fromUtf8("Sí")));
  // The file dialog's type column, which Qt's own translation leaves in English.
  QFileIconProvider iconos;
  EXPECT_EQ(iconos.type(QFileInfo(QDir::tempPath())), "Carpeta");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), "&Abrir");
}

// A line longer than a message shows is cut there with its whole length said; the other
// lines, and the line ends, stay as they were.
TEST(TextoWidgets, LongLinesAreCutWithTheirLength) {
  const qsizetype N = LARGO_LINEA_MOSTRADA;
  const QString a(N, u'a'), b(N + 1, u'b'), c(1 << 20, u'c');
  auto corte = [](QChar letra, qsizetype largo) {
    return QString(LARGO_LINEA_MOSTRADA, letra) +
           QString::fromUtf8("... (línea de %1 caracteres, cortada)").arg(largo);
  };
  // A character beyond the first plane (two halves) across the cut is not split.
  const QString sol = QString(N - 1, u'x') + QString::fromUtf8("😀") + "y";
  struct Caso {
    const char* que;
    QString texto, mostrado;
  } casos[] = {
      {"empty", "", ""},
      {"short lines", "uno\ndos\n", "uno\ndos\n"},
      {"exactly the longest", a, a},
      {"one over", b, corte(u'b', N + 1)},
      {"a megabyte between short lines", "antes\n" + c + "\ndespues\n",
       "antes\n" + corte(u'c', 1 << 20) + "\ndespues\n"},
      {"two long lines", b + "\n" + c, corte(u'b', N + 1) + "\n" + corte(u'c', 1 << 20)},
      {"a pair at the cut", sol,
       QString(N - 1, u'x') + QString::fromUtf8("... (línea de %1 caracteres, cortada)").arg(N + 2)},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    QString t = caso.texto;
    EXPECT_EQ(AcotaLineas(t), caso.texto != caso.mostrado);
    EXPECT_EQ(t, caso.mostrado);
  }
  // A message box, the recorded text and the one shown.
  RespuestasPrevistas previstas;
  const std::string larga = "Servidor " + std::string(1 << 20, 'h') + ": no es un nombre de servidor";
  Mensaje(larga + "\nOtra l\xEDnea", "Aviso");
  ASSERT_EQ(previstas.mensajes.size(), 1u);
  EXPECT_EQ(previstas.mensajes[0].texto, larga.substr(0, static_cast<size_t>(N)) + "... (l\xEDnea de " +
                                             std::to_string(larga.size()) +
                                             " caracteres, cortada)\nOtra l\xEDnea");
}

TEST(Mensajes, AnsweredInAdvanceAreRecordedWithTheirCaption) {
  RespuestasPrevistas previstas;
  previstas.Responde(Respuesta::No);
  EXPECT_EQ(Mensaje("\xBF"
                    "Borrar?",
                    "AVISO", Botones::SiNo),
            Respuesta::No);
  // Without answers left, the first button.
  EXPECT_EQ(Mensaje("Otra", "", Botones::SiNo), Respuesta::Si);
  MuestraMensaje("Falta el archivo de Acerca de.");
  ASSERT_EQ(previstas.mensajes.size(), 3u);
  EXPECT_EQ(previstas.mensajes[0].titulo, "AVISO");
  EXPECT_EQ(previstas.mensajes[0].texto,
            "\xBF"
            "Borrar?");
  EXPECT_EQ(previstas.mensajes[0].botones, Botones::SiNo);
  EXPECT_EQ(previstas.mensajes[1].titulo, "Vorlant");
  EXPECT_EQ(previstas.mensajes[2].titulo, "Vorlant");
  EXPECT_EQ(previstas.mensajes[2].botones, Botones::Aceptar);

  QDialog ventana;
  ventana.setObjectName("F_INICIOWEB");
  EXPECT_EQ(EjecutaModal(ventana), 0);
  EXPECT_EQ(previstas.modales, std::vector<std::string>{"F_INICIOWEB"});
}

// A message's own words are Windows-1252; a path in it is shown as the window's title shows
// a path, whichever way the program holds it: in the code page, in the system's UTF-8
// (letters the code page lacks, or a name taken from the system as it is), or in the
// Latin-1 bytes of a name made on another system. Messages and progress texts take that
// one rule.
TEST(Mensajes, PathsInATextAreShownAsTheirNames) {
  const QString palabras = QString::fromUtf8("El archivo ");
  const struct {
    const char* que;
    std::string ruta;  // as the program holds it
    QString mostrada;
  } casos[] = {
      {"code page",
       "/d/A\xF1o 2026/Edificio \xD1 & C\xED"
       "a (v2)/Casa.xml",
       QString::fromUtf8("/d/A\xC3\xB1o 2026/Edificio \xC3\x91 & C\xC3\xAD"
                         "a (v2)/Casa.xml")},
      {"UTF-8 of the code page's letters",
       "/d/A\xC3\xB1o 2026/Edificio \xC3\x91 & C\xC3\xAD"
       "a (v2)/Casa.xml",
       QString::fromUtf8("/d/A\xC3\xB1o 2026/Edificio \xC3\x91 & C\xC3\xAD"
                         "a (v2)/Casa.xml")},
      {"Cyrillic", "/d/\xD0\x94\xD0\xBE\xD0\xBC/Casa.xml",
       QString::fromUtf8("/d/\xD0\x94\xD0\xBE\xD0\xBC/Casa.xml")},
      {"Chinese", "/d/\xE6\x88\xBF\xE5\xAD\x90/Casa.xml",
       QString::fromUtf8("/d/\xE6\x88\xBF\xE5\xAD\x90/Casa.xml")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(RutaAUnicode(c.ruta), c.mostrada);
    const std::string texto = "El archivo " + c.ruta +
                              " ya existe. \xBF"
                              "Desea reemplazarlo?";
    const QString esperado = palabras + c.mostrada +
                             QString::fromUtf8(
                                 " ya existe. \xC2\xBF"
                                 "Desea reemplazarlo?");
    EXPECT_EQ(TextoConRutasAUnicode(texto), esperado);
    RespuestasPrevistas previstas;
    Mensaje(texto, "Aviso", Botones::SiNo);
    MensajeLista({texto, "otra"}, "Aviso");
    {
      Progreso progreso(texto);
      progreso.Paso(1, texto);
    }
    ASSERT_EQ(previstas.mensajes.size(), 2u);
    EXPECT_EQ(previstas.mensajes[0].mostrado, esperado);
    EXPECT_EQ(previstas.mensajes[1].mostrado, esperado + "\notra");
    EXPECT_EQ(previstas.progresos, (std::vector<QString>{esperado, esperado}));
  }
}

TEST(Mensajes, ShownBoxHasTheDefaultCaptionAndGivesTheButtonPressed) {
  QString titulo, texto;
  QTimer::singleShot(0, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    titulo = caja->windowTitle();
    texto = caja->text();
    caja->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(Mensaje("\xBF"
                    "Seguro?",
                    "", Botones::SiNo),
            Respuesta::No);
  EXPECT_EQ(titulo, "Vorlant");
  EXPECT_EQ(texto, QString::fromUtf8("¿Seguro?"));
}

TEST(DialogosFichero, ScriptedAnswersAndWhatWasAsked) {
  RespuestasPrevistas previstas;
  previstas.EligeFichero("/p/obra.xml");
  previstas.CancelaDialogo();
  DialogoFichero d{"", "/p/proyectos", "Proyecto Vorlant (*.xml)|*.XML", "actual.xml"};
  EXPECT_TRUE(DialogoAbrir(d));
  EXPECT_EQ(d.nombre, "/p/obra.xml");
  DialogoFichero g{"", "", "Text files (*.xml)|*.XML", ""};
  EXPECT_FALSE(DialogoGuardar(g));
  EXPECT_FALSE(DialogoGuardar(g));  // nothing left: cancelled
  ASSERT_EQ(previstas.dialogos.size(), 3u);
  EXPECT_FALSE(previstas.dialogos[0].guardar);
  EXPECT_EQ(previstas.dialogos[0].dialogo.carpeta_inicial, "/p/proyectos");
  EXPECT_EQ(previstas.dialogos[0].dialogo.nombre, "actual.xml");
  EXPECT_TRUE(previstas.dialogos[1].guardar);
}

TEST(DialogosFichero, PatternsMatchWithoutRegardToCase) {
  const QStringList f = FiltrosQt("Proyecto Vorlant (*.xml)|*.XML|Planos|*.dxf;*.Dwg");
  ASSERT_EQ(f.size(), 2);
  EXPECT_EQ(f[0], "Proyecto Vorlant (*.xml) (*.[xX][mM][lL])");
  EXPECT_EQ(f[1], "Planos (*.[dD][xX][fF] *.[dD][wW][gG])");
  auto coincide = [](const QString& patron, const QString& nombre) {
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(PatronSinCaso(patron)))
        .match(nombre)
        .hasMatch();
  };
  struct Caso {
    const char* patron;
    const char* nombre;
    bool sale;
  } casos[] = {
      {"*.XML", "obra.xml", true},        {"*.XML", "OBRA.XML", true},  {"*.xml", "Obra.Xml", true},
      {"*.XML", "obra.xmlx", false},      {"*.XML", "obra.txt", false}, {"*.*", "a.b", true},
      {"plano?.dxf", "PLANO1.DXF", true},
  };
  for (const Caso& c : casos) EXPECT_EQ(coincide(c.patron, c.nombre), c.sale) << c.patron << " " << c.nombre;
  EXPECT_TRUE(FiltrosQt("").isEmpty());
}

TEST(DialogosFichero, RealDialogStartsInTheFolderWithTheFilterAndGivesTheChosenPath) {
  const QString carpeta =
      QDir::tempPath() + "/vorlant_dialogo_" + QString::number(QCoreApplication::applicationPid());
  QDir().mkpath(carpeta);
  QStringList filtros, ficheros_vistos;
  QString dir_visto, titulo;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    filtros = d->nameFilters();
    dir_visto = d->directory().absolutePath();
    titulo = d->windowTitle();
    d->selectFile(carpeta + QString::fromUtf8("/año.XML"));
    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
  });
  DialogoFichero g{"Guardar proyecto", carpeta.toStdString(), "Text files (*.xml)|*.XML", ""};
  ASSERT_TRUE(DialogoGuardar(g));
  EXPECT_EQ(titulo, "Guardar proyecto");
  EXPECT_EQ(dir_visto, carpeta);
  EXPECT_EQ(filtros, QStringList{"Text files (*.xml) (*.[xX][mM][lL])"});
  EXPECT_EQ(g.nombre, carpeta.toStdString() + "/a\xF1o.XML");  // back in Windows-1252
  QDir(carpeta).removeRecursively();
}

// Saving over the file the dialog offered is not questioned; another file that exists is,
// and "No" leaves the dialog open for another name.
TEST(DialogosFichero, SaveAsksOnlyBeforeReplacingAnotherFile) {
  const QString carpeta =
      QDir::tempPath() + "/vorlant_reemplazo_" + QString::number(QCoreApplication::applicationPid());
  QDir().mkpath(carpeta);
  for (const char* f : {"/obra.xml", "/otra.xml"}) {
    QFile fichero(carpeta + f);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
  }
  const std::string obra = (carpeta + "/obra.xml").toStdString();
  // The file offered, chosen as it is: saved without a question (a box that came up would
  // be counted and answered by the watch).
  int cajas = 0;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ++cajas;
      caja->button(QMessageBox::Yes)->click();
    }
  });
  vigia.start(20);
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
  });
  DialogoFichero propio{"Guardar", carpeta.toStdString(), "Text files (*.xml)|*.XML", obra};
  ASSERT_TRUE(DialogoGuardar(propio));
  vigia.stop();
  EXPECT_EQ(cajas, 0);
  EXPECT_EQ(propio.nombre, obra);
  // Another file that exists: asked; "No" keeps the dialog, "Sí" then replaces it.
  QStringList preguntas;
  std::function<void(QMessageBox::StandardButton)> responde = [&](QMessageBox::StandardButton boton) {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    preguntas << caja->text();
    caja->button(boton)->click();
  };
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->selectFile(carpeta + "/otra.xml");
    QTimer::singleShot(0, [&] { responde(QMessageBox::No); });
    QMetaObject::invokeMethod(d, "accept");
    EXPECT_TRUE(d->isVisible());
    QTimer::singleShot(0, [&] { responde(QMessageBox::Yes); });
    QMetaObject::invokeMethod(d, "accept");
  });
  DialogoFichero otro{"Guardar", carpeta.toStdString(), "Text files (*.xml)|*.XML", obra};
  ASSERT_TRUE(DialogoGuardar(otro));
  EXPECT_EQ(otro.nombre, (carpeta + "/otra.xml").toStdString());
  EXPECT_EQ(preguntas,
            QStringList(2, QString::fromUtf8("El fichero otra.xml ya existe. ¿Desea reemplazarlo?")));
  QDir(carpeta).removeRecursively();
}

// A question asked in the middle of lasting work is not covered by the work's progress
// window, however long the user takes; the next step shows the progress again.
TEST(Mensajes, AQuestionIsNotCoveredByTheProgressWindow) {
  const auto progreso_visible = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) return true;
    return false;
  };
  Progreso progreso("Abriendo el proyecto...");
  int vistas = 0;
  const auto responde = [&] {
    // The user reads the question for over a second.
    QTimer::singleShot(1100, [&] {
      auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(caja, nullptr);
      if (progreso_visible()) ++vistas;
      caja->button(QMessageBox::Ok)->click();
    });
  };
  responde();
  Mensaje("El proyecto tiene nuevos elementos.", "Aviso");
  EXPECT_EQ(vistas, 0);
  progreso.Paso(0, "Preparando el edificio...");  // past a second: on show
  EXPECT_TRUE(progreso_visible());
  responde();
  Mensaje("Otro aviso.", "Aviso");
  EXPECT_EQ(vistas, 0);
}

// The warnings of one action: one message whose text holds every line. Shown, the box
// lists the first lines and keeps them all under its details.
TEST(Mensajes, ListaDeAvisosEnUnaSolaCaja) {
  std::vector<std::string> lineas;
  for (int i = 0; i < 30; ++i) lineas.push_back("Aviso " + std::to_string(i));
  {
    RespuestasPrevistas previstas;
    MensajeLista({"uno", "dos"}, "AVISO");
    ASSERT_EQ(previstas.mensajes.size(), 1u);
    EXPECT_EQ(previstas.mensajes[0].titulo, "AVISO");
    EXPECT_EQ(previstas.mensajes[0].texto, "uno\ndos");
    // A long one is recorded as the box shows it.
    MensajeLista(lineas, "AVISO");
    ASSERT_EQ(previstas.mensajes.size(), 2u);
    EXPECT_EQ(previstas.mensajes[1].texto.substr(previstas.mensajes[1].texto.size() - 17),
              "Aviso 28\nAviso 29");
    EXPECT_TRUE(previstas.mensajes[1].mostrado.endsWith(QString::fromUtf8("Aviso 19\n... (10 más)")));
  }
  QString texto, detalle;
  QTimer::singleShot(0, [&] {
    auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(caja, nullptr);
    texto = caja->text();
    detalle = caja->detailedText();
    caja->button(QMessageBox::Ok)->click();
  });
  MensajeLista(lineas, "AVISO");
  EXPECT_TRUE(texto.startsWith("Aviso 0\nAviso 1\n"));
  EXPECT_FALSE(texto.contains("Aviso 29"));
  EXPECT_TRUE(texto.contains(QString::fromUtf8("(10 más)")));
  EXPECT_TRUE(detalle.endsWith("Aviso 28\nAviso 29"));
}
