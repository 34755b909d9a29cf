// Texts the user reads come out in Spanish letters: every literal with accented letters
// in the forms' sources goes through one of the conversions from UTF-8 (so no UTF-8
// bytes are joined to a Windows-1252 text), and no text on the forms once they are
// built reads as UTF-8 shown as Windows-1252 ("Ã" followed by a letter).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "U_3dviewer.h"
#include "carpeta_programa.h"
#include "ui/controles.h"
#include "ui/texto.h"

namespace fs = std::filesystem;

namespace {

// Calls that turn a UTF-8 literal into the program's text or a widget's: the conversion
// itself and the form helpers that convert their texts.
const std::set<std::string> CONVERSIONES = {
    "Utf8AAnsi", "U",     "fromUtf8",    "QStringLiteral", "tr",      "Etiqueta",
    "Casilla",   "Boton", "BotonRapido", "GrupoOpciones",  "Edicion", "FormularioSecundario"};

struct Literal {
  int linea;
  std::string texto;
  bool convertido;
};

// The string literals of a C++ source with the line each starts on and whether some
// call around it converts it. Comments, character literals and raw strings are skipped.
std::vector<Literal> Literales(const std::string& s) {
  std::vector<Literal> r;
  std::vector<std::string> llamadas;  // the callee of every open parenthesis
  int linea = 1;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\n') {
      ++linea;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      ++linea;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      for (i += 2; i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/'); ++i)
        if (s[i] == '\n') ++linea;
      ++i;
    } else if (c == '\'') {
      for (++i; i < s.size() && s[i] != '\''; ++i)
        if (s[i] == '\\') ++i;
    } else if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"') {
      const size_t abre = s.find('(', i);
      const std::string fin = ")" + s.substr(i + 2, abre - i - 2) + "\"";
      const size_t cierra = s.find(fin, abre);
      for (size_t k = i; k < cierra; ++k)
        if (s[k] == '\n') ++linea;
      i = cierra + fin.size() - 1;
    } else if (c == '"') {
      Literal l{linea, "", false};
      for (++i; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] == '\\') l.texto += s[i++];
        l.texto += s[i];
      }
      for (const std::string& f : llamadas) l.convertido = l.convertido || CONVERSIONES.count(f) != 0;
      r.push_back(l);
    } else if (c == '(') {
      size_t b = i;
      while (b > 0 && (s[b - 1] == ' ' || s[b - 1] == '\n')) --b;
      size_t a = b;
      while (a > 0 && (std::isalnum(static_cast<unsigned char>(s[a - 1])) || s[a - 1] == '_')) --a;
      llamadas.push_back(s.substr(a, b - a));
    } else if (c == ')') {
      if (!llamadas.empty()) llamadas.pop_back();
    }
  }
  return r;
}

bool TieneNoAscii(const std::string& t) {
  for (unsigned char c : t)
    if (c >= 0x80) return true;
  return false;
}

// UTF-8 bytes read as Windows-1252: "Ã" followed by a letter ("Ã³", "Ãº", "Ã±"...).
bool Garabato(const QString& t) {
  for (qsizetype i = 0; i + 1 < t.size(); ++i)
    if (t[i] == QChar(0xC3) && t[i + 1].isLetter()) return true;
  return false;
}

}  // namespace

TEST(Textos, EveryAccentedLiteralOfTheFormsIsConverted) {
  std::vector<std::string> malos;
  for (const char* carpeta : {"main_window", "src_3dviewer"}) {
    for (const auto& entrada : fs::directory_iterator(fs::path(SOURCE_DIR) / carpeta)) {
      const std::string ext = entrada.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      for (const Literal& l : Literales(Lee(entrada.path())))
        if (TieneNoAscii(l.texto) && !l.convertido)
          malos.push_back(entrada.path().filename().string() + ":" + std::to_string(l.linea) + " \"" +
                          l.texto + "\"");
    }
  }
  std::string lista;
  for (const std::string& m : malos) lista += "\n  " + m;
  EXPECT_TRUE(malos.empty()) << "literals joined to Windows-1252 texts without conversion:" << lista;
}

TEST(Textos, TheScanSeesWhatIsNotConverted) {
  const auto l = Literales(
      "a = Utf8AAnsi(\"El valor \\\"\") + t + \"\\\" no es un n\xC3\xBAmero\";\n"
      "// \"comentario ñ\"\n"
      "b = Utf8AAnsi(x ? \"s\xC3\xAD\" : \"no\");\nc = '\"'; d = \"\xC3\xB1\";");
  std::vector<std::pair<int, bool>> vistos;
  for (const Literal& x : l)
    if (TieneNoAscii(x.texto)) vistos.push_back({x.linea, x.convertido});
  EXPECT_EQ(vistos, (std::vector<std::pair<int, bool>>{{1, false}, {3, true}, {4, false}}));
  EXPECT_TRUE(Garabato(QString::fromLatin1("n\xC3\xBAmero")));
  EXPECT_FALSE(Garabato(QString::fromUtf8("n\xC3\xBAmero")));
}

class TextosFormularios : public CarpetaPrograma {};

// Every text on every form once built: labels, buttons, hints, titles, tabs, lists, the
// tree and the grids.
TEST_F(TextosFormularios, NoFormShowsUtf8ReadAsWindows1252) {
  Arranca();
  std::vector<QWidget*> ventanas{F_VORLANT};
  for (QObject* o : F_VORLANT->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) ventanas.push_back(w);
  std::vector<std::string> malos;
  auto mira = [&](const QWidget* w, const QString& t) {
    if (Garabato(t)) malos.push_back(w->objectName().toStdString() + ": " + t.toStdString());
  };
  for (QWidget* ventana : ventanas) {
    QList<QWidget*> todos = ventana->findChildren<QWidget*>();
    todos.push_back(ventana);
    for (QWidget* w : todos) {
      mira(w, w->windowTitle());
      mira(w, w->toolTip());
      if (auto* l = qobject_cast<QLabel*>(w)) mira(w, l->text());
      if (auto* b = qobject_cast<QAbstractButton*>(w)) mira(w, b->text());
      if (auto* g = qobject_cast<QGroupBox*>(w)) mira(w, g->title());
      if (auto* t = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i) mira(w, t->tabText(i));
      if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) mira(w, c->itemText(i));
      if (auto* a = qobject_cast<QTreeWidget*>(w))
        for (QTreeWidgetItem* n : a->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
          mira(w, n->text(0));
      if (auto* g = dynamic_cast<plataforma::ui::RejillaCadenas*>(w))
        for (int c = 0; c < g->ColCount(); ++c)
          for (int f = 0; f < g->RowCount(); ++f) mira(w, plataforma::ui::AUnicode(g->Cell(c, f)));
    }
  }
  std::string lista;
  for (const std::string& m : malos) lista += "\n  " + m;
  EXPECT_TRUE(malos.empty()) << lista;
}
