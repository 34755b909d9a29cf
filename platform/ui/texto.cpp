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
