/*
 * Converts paths and texts between the program's bytes and QString through the code-page helpers.
 * When Qt could not decode a name (U+FFFD), its bytes are found again by listing the folder.
 */
#include "rutas.h"

#include <dirent.h>

#include <QPixmap>
#include <QStringList>
#include <memory>

#include "os/codepage.h"
#include "os/files.h"
#include "texto.h"

namespace plataforma::ui {

namespace {

QString DeUtf8(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

// The name in `carpeta` (file system bytes) whose Qt reading is `nombre`; "" for none.
std::string NombreEnCarpeta(const std::string& carpeta, const QString& nombre) {
  // The deleter closes the listing on every return; an empty folder means the current one.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(carpeta.empty() ? "." : carpeta.c_str()), ::closedir);
  if (!dir) return std::string();
  while (const dirent* e = ::readdir(dir.get()))
    if (DeUtf8(e->d_name) == nombre) return e->d_name;
  return std::string();
}

}  // namespace

QString RutaAUnicode(std::string_view ruta) { return TextoConRutasAUnicode(RutaLocal(ruta)); }

QString TextoConRutasAUnicode(std::string_view texto) { return DeUtf8(MixtoAUtf8(texto)); }

std::string RutaDeUnicode(const QString& ruta) {
  if (!ruta.contains(QChar::ReplacementCharacter)) {
    const QByteArray utf8 = ruta.toUtf8();
    return RutaDelSistema(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
  }
  // Folder by folder, each undecodable name taken from its folder's listing.
  std::string bytes;
  const QStringList partes = ruta.split(u'/');
  for (qsizetype i = 0; i < partes.size(); ++i) {
    if (i > 0) bytes += '/';
    const QString& parte = partes[i];
    std::string nombre;
    if (parte.contains(QChar::ReplacementCharacter)) nombre = NombreEnCarpeta(i == 0 ? "." : bytes, parte);
    // When no entry matches, the part's own UTF-8 is kept, replacement characters and all.
    if (nombre.empty()) nombre = parte.toUtf8().toStdString();
    bytes += nombre;
  }
  return RutaDelSistema(bytes);
}

bool CargaImagen(QPixmap& imagen, const std::string& ruta) {
  std::string datos;
  // The bytes are read with the program's own file call, so that a path Qt could not open still
  // loads.
  if (ruta.empty() || !LeeFichero(ruta, datos)) return false;
  QPixmap leida;
  if (!leida.loadFromData(reinterpret_cast<const uchar*>(datos.data()), static_cast<uint>(datos.size())))
    return false;
  // `imagen` is assigned only after a decode succeeds.
  imagen = leida;
  return true;
}

}  // namespace plataforma::ui
