// File paths between the program and the widgets, by one rule. The program holds a path
// in its own text (plataforma::RutaDelSistema: Windows-1252 where the code page holds the
// name, the file system's own bytes otherwise); a widget shows it, and Qt's file calls
// take it, as the name the file system holds (plataforma::RutaLocal) decoded as Qt decodes
// file names. Every path that goes into or comes out of a widget passes through here.
#pragma once

#include <QString>
#include <string>
#include <string_view>

class QPixmap;

namespace plataforma::ui {

// A path the program holds, for a widget: shown as the user named it, and for Qt's file
// calls. A name in bytes that are not UTF-8 (made on a system of another encoding) is
// shown as Windows-1252 reads them (Qt's file calls cannot reach such a name).
QString RutaAUnicode(std::string_view ruta);

// A text the program shows that may name files (a message, a question, a progress step):
// its own words in Windows-1252, and each path in it as RutaAUnicode shows a path, by the
// same rule (plataforma::MixtoAUtf8): a path held in the file system's UTF-8 (its letters
// outside the code page, or taken from the system as it is) is shown as its letters.
QString TextoConRutasAUnicode(std::string_view texto);

// A path a widget gives (a file dialog, the command line), in the program's own text. A
// name Qt could not decode (its letters U+FFFD) is found in its folder among the names
// that decode to it, so a folder named in Latin-1 bytes is reached as it is.
std::string RutaDeUnicode(const QString& ruta);

// The picture of a file, whatever bytes its path holds; false, and `imagen` as it was,
// when it cannot be read or is no picture.
bool CargaImagen(QPixmap& imagen, const std::string& ruta);

}  // namespace plataforma::ui
