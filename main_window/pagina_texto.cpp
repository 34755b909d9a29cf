// The page's text as the start page reads it: its tags, its encoding, and the copy kept.
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "Utiles.h"
#include "pagina_inicio.h"
#include "pagina_texto.h"

namespace pagina_inicio {

using plataforma::Resultado;

namespace {

// ---- The page's tags, read as the text browser's parser reads them ------------------------
// There every '<' starts a tag, an end tag or a comment ("<!--" to "-->"; any other "<!"
// to the next '>'); a tag's name and its attribute values are words, quoted with " or '
// or running to a blank, '=', '<', '>' or "/>"; attributes are read only when a blank
// follows the name, and the tag ends at the next '>' (a '/' before it closes it at
// once). Reading the same way, the count of elements here is the browser's, and the
// nesting counted (an end tag closes up to the nearest open element of its name, and
// nothing else closes) is never below the browser's, which also closes by implication.
class LectorEtiquetas {
 public:
  explicit LectorEtiquetas(const QString& texto) : t_(texto), n_(texto.size()) {}

  Resultado Lee() {
    while (pos_ < n_) {
      if (t_[pos_++] != u'<') continue;
      Blancos();
      if (Hay(u'!')) {
        Exclamacion();
        continue;
      }
      bool entidad = false;
      if (Hay(u'/')) {
        ++pos_;
        const QString nombre = Palabra(&entidad).toLower().trimmed();
        while (pos_ < n_ && t_[pos_++] != u'>') {}
        if (entidad) return Ilegible(nombre);
        Cierra(nombre);
        continue;
      }
      const QString nombre = Palabra(&entidad).toLower();
      if (entidad) return Ilegible(nombre);
      if (++elementos_ > kMasElementos)
        return Resultado::Fallo("tiene m\xE1s de " + std::to_string(kMasElementos) + " elementos");
      if (pos_ < n_ && t_[pos_].isSpace()) Atributos();
      bool cerrada = false;
      while (pos_ < n_ && t_[pos_] != u'>') {
        if (t_[pos_] == u'/') cerrada = true;
        ++pos_;
      }
      ++pos_;
      if (cerrada || nombre == QLatin1String("img") || nombre == QLatin1String("br") ||
          nombre == QLatin1String("hr") || nombre == QLatin1String("meta"))
        continue;
      abiertos_.push_back(nombre);
      if (static_cast<int>(abiertos_.size()) > kMayorProfundidad)
        return Resultado::Fallo("anida m\xE1s de " + std::to_string(kMayorProfundidad) + " elementos");
      if (nombre == QLatin1String("table") && ++tablas_ > kMasTablasAnidadas)
        return Resultado::Fallo("anida m\xE1s de " + std::to_string(kMasTablasAnidadas) + " tablas");
    }
    return Resultado::Bien();
  }

 private:
  bool Hay(char16_t c, qsizetype mas = 0) const { return pos_ + mas < n_ && t_[pos_ + mas] == c; }
  void Blancos() {
    while (pos_ < n_ && t_[pos_].isSpace()) ++pos_;
  }
  static Resultado Ilegible(const QString& nombre) {
    return Resultado::Fallo("tiene una etiqueta que no se lee (" + Muestra(nombre.toStdString()) + ")");
  }
  // A word; `entidad` is set when it was quoted or holds a character reference (a name
  // written so is read by the browser as another, and no page needs one).
  QString Palabra(bool* entidad) {
    const qsizetype desde = pos_;
    if (Hay(u'"') || Hay(u'\'')) {
      const char16_t comilla = t_[pos_++].unicode();
      while (pos_ < n_) {
        const QChar c = t_[pos_++];
        if (comilla == u'\'' && c == u'\\' && Hay(u'\'')) {
          ++pos_;
          continue;
        }
        if (c == comilla) break;
      }
      if (entidad) *entidad = true;
      return t_.mid(desde, pos_ - desde);
    }
    while (pos_ < n_) {
      const QChar c = t_[pos_];
      if (c == u'>' || (c == u'/' && Hay(u'>', 1)) || c == u'<' || c == u'=' || c.isSpace()) break;
      if (c == u'&' && entidad) *entidad = true;
      ++pos_;
    }
    return t_.mid(desde, pos_ - desde);
  }
  void Atributos() {
    while (pos_ < n_) {
      Blancos();
      if (Hay(u'>') || Hay(u'/')) break;
      if (Palabra(nullptr).isEmpty()) break;
      Blancos();
      if (Hay(u'=')) {
        ++pos_;
        Blancos();
        Palabra(nullptr);
      }
    }
  }
  void Exclamacion() {
    ++pos_;
    if (Hay(u'-') && Hay(u'-', 1)) {
      const qsizetype fin = t_.indexOf(QStringLiteral("-->"), pos_ + 2);
      pos_ = fin >= 0 ? fin + 3 : n_;
      return;
    }
    while (pos_ < n_ && t_[pos_++] != u'>') {}
  }
  void Cierra(const QString& nombre) {
    const auto it = std::find(abiertos_.rbegin(), abiertos_.rend(), nombre);
    if (it == abiertos_.rend()) return;
    const auto desde = std::next(it).base();
    tablas_ -= static_cast<int>(std::count(desde, abiertos_.end(), QStringLiteral("table")));
    abiertos_.erase(desde, abiertos_.end());
  }

  const QString& t_;
  const qsizetype n_;
  qsizetype pos_ = 0;
  int elementos_ = 0, tablas_ = 0;
  std::vector<QString> abiertos_;
};

// What the page's own bytes say they are written in: its mark or its declaration, UTF-8
// for none or one the program cannot read.
QStringDecoder DecodificadorDe(const QByteArray& bytes) {
  QStringDecoder decodificador = QStringDecoder::decoderForHtml(bytes);
  if (!decodificador.isValid()) decodificador = QStringDecoder(QStringDecoder::Utf8);
  return decodificador;
}

}  // namespace

void TipoYCodificacion(const std::string& valor, std::string& tipo, std::string& codificacion) {
  size_t pos = valor.find(';');
  tipo = Minusculas(Recorta(valor.substr(0, pos)));
  codificacion.clear();
  while (pos != std::string::npos) {
    const size_t desde = pos + 1;
    pos = valor.find(';', desde);
    const std::string parametro = Recorta(valor.substr(desde, pos == std::string::npos ? pos : pos - desde));
    const size_t igual = parametro.find('=');
    if (igual == std::string::npos || Minusculas(Recorta(parametro.substr(0, igual))) != "charset") continue;
    codificacion = Recorta(parametro.substr(igual + 1));
    if (codificacion.size() >= 2 && codificacion.front() == '"' && codificacion.back() == '"')
      codificacion = codificacion.substr(1, codificacion.size() - 2);
  }
}

Resultado RevisaPagina(const QByteArray& bytes, QString& texto) {
  texto.clear();
  if (bytes.size() > static_cast<qsizetype>(kMayorCopia))
    return Resultado::Fallo(Utf8AAnsi("la página es demasiado grande (") +
                            Kb(static_cast<unsigned long long>(bytes.size())) + "; se muestran hasta " +
                            Kb(kMayorCopia) + ")");
  QString leido = Decodifica(bytes);
  if (Resultado r = LectorEtiquetas(leido).Lee(); !r)
    return Resultado::Fallo(Utf8AAnsi("la página ") + r.mensaje);
  texto = std::move(leido);
  return Resultado::Bien();
}

Resultado ConCodificacion(const std::string& cuerpo, const std::string& codificacion, std::string& guardada) {
  guardada = cuerpo;
  if (codificacion.empty()) return Resultado::Bien();
  const QByteArray bytes = QByteArray::fromRawData(cuerpo.data(), static_cast<qsizetype>(cuerpo.size()));
  if (QStringConverter::encodingForData(bytes)) return Resultado::Bien();  // its byte-order mark says it
  const std::string nombre_dado = Muestra(codificacion);
  QStringDecoder dicha(nombre_dado.c_str());
  if (!dicha.isValid()) return Resultado::Fallo(Utf8AAnsi("codificación desconocida (") + nombre_dado + ")");
  // A decoder Qt takes from ICU may have no name of its own: null, read as "".
  const auto nombre_de = [](const QStringDecoder& d) { return std::string(d.name() ? d.name() : ""); };
  const std::string nombre = Minusculas(nombre_de(dicha));
  if (!nombre.empty() && Minusculas(nombre_de(DecodificadorDe(bytes))) == nombre) return Resultado::Bien();
  const std::map<std::string, std::string> marcas = {
      {"utf-16", "\xFE\xFF"},          {"utf-16be", "\xFE\xFF"},          {"utf-16le", "\xFF\xFE"},
      {"utf-32", {"\0\0\xFE\xFF", 4}}, {"utf-32be", {"\0\0\xFE\xFF", 4}}, {"utf-32le", {"\xFF\xFE\0\0", 4}}};
  if (const auto marca = marcas.find(nombre); marca != marcas.end()) {
    guardada = marca->second + cuerpo;
    return Resultado::Bien();
  }
  // The declaration goes in front, where the reader looks first; it is read right only in
  // an encoding that writes ASCII as ASCII.
  const std::string declarada = nombre.empty() ? nombre_dado : nombre_de(dicha);
  const std::string declaracion = "<meta charset=\"" + declarada + "\">\n";
  QStringEncoder codificador(declarada.c_str());
  const QByteArray codificada = codificador.encode(QString::fromLatin1(declaracion.c_str()));
  if (codificador.hasError() || codificada.toStdString() != declaracion)
    return Resultado::Fallo(Utf8AAnsi("codificación no admitida (") + nombre_dado + ")");
  guardada = declaracion + cuerpo;
  return Resultado::Bien();
}

QString Decodifica(const QByteArray& bytes) { return DecodificadorDe(bytes).decode(bytes); }

}  // namespace pagina_inicio
