// Text at the widget boundary: the program holds Windows-1252 bytes, the widgets
// Unicode. Every text that goes into or comes out of a widget passes through here.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace plataforma::ui {

// Windows-1252 bytes to a widget's text (every byte has its character).
QString AUnicode(std::string_view ansi);

// A widget's text to Windows-1252; a character the code page lacks becomes '?'.
std::string AAnsi(const QString& texto);

// What the user typed in a box, to Windows-1252: a character the code page lacks is taken
// by its compatibility form first (full-width digits and signs as the plain ones), and the
// minus sign and the dashes as '-', so that a number typed with them reads, and is shown
// in a refusal, as typed; only what has no such form becomes '?'.
std::string AAnsiTecleado(const QString& texto);

// The longest line a message box, the progress window or an output panel shows. The
// widgets lay a line out in time that grows with the square of its length (a line of
// 250,000 characters held the start for 19 s); one of this length takes no time.
inline constexpr qsizetype LARGO_LINEA_MOSTRADA = 2000;
// Cuts every line of `texto` longer than LARGO_LINEA_MOSTRADA characters there and says
// its whole length after it: "... (línea de <n> caracteres, cortada)". False, and the
// text as it was, when no line is that long.
bool AcotaLineas(QString& texto);

}  // namespace plataforma::ui
