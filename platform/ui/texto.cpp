#include "texto.h"

#include "os/codepage.h"

namespace plataforma::ui {

QString AUnicode(std::string_view ansi) {
  const std::string utf8 = Cp1252AUtf8(ansi);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string AAnsi(const QString& texto) {
  const QByteArray utf8 = texto.toUtf8();
  return Utf8ACp1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

std::string AAnsiTecleado(const QString& texto) {
  QString llano;
  llano.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    // U+2010..U+2015 (hyphens and dashes) and U+2212 (minus sign) are no letters of
    // Windows-1252 ('-' is what they stand for in a number); en and em dashes are.
    if (c.unicode() == 0x2212 || c.unicode() == 0x2010 || c.unicode() == 0x2011 || c.unicode() == 0x2012 ||
        c.unicode() == 0x2015 || c.unicode() == 0xFE63 || c.unicode() == 0xFF0D) {
      llano += u'-';
    } else if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) {
      // The full-width forms of the ASCII characters.
      llano += QChar(static_cast<char16_t>(c.unicode() - 0xFF01 + 0x21));
    } else {
      llano += c;
    }
  }
  return AAnsi(llano);
}

bool AcotaLineas(QString& texto) {
  // Nothing is made unless a line is too long: most texts pass as they are.
  bool larga = false;
  for (qsizetype i = 0; i < texto.size() && !larga;) {
    qsizetype fin = texto.indexOf(u'\n', i);
    if (fin < 0) fin = texto.size();
    larga = fin - i > LARGO_LINEA_MOSTRADA;
    i = fin + 1;
  }
  if (!larga) return false;
  QString acotado;
  acotado.reserve(texto.size());
  for (qsizetype i = 0; i <= texto.size();) {
    qsizetype fin = texto.indexOf(u'\n', i);
    if (fin < 0) fin = texto.size();
    const qsizetype largo = fin - i;
    if (largo > LARGO_LINEA_MOSTRADA) {
      // Not between the two halves of a character beyond the first plane.
      const qsizetype corte =
          LARGO_LINEA_MOSTRADA - (texto[i + LARGO_LINEA_MOSTRADA - 1].isHighSurrogate() ? 1 : 0);
      acotado += QStringView(texto).mid(i, corte);
      acotado += QStringLiteral("... (l\u00EDnea de %1 caracteres, cortada)").arg(largo);
    } else {
      acotado += QStringView(texto).mid(i, largo);
    }
    if (fin < texto.size()) acotado += u'\n';
    i = fin + 1;
  }
  texto = acotado;
  return true;
}

}  // namespace plataforma::ui
