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

}  // namespace plataforma::ui
