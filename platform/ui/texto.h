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

}  // namespace plataforma::ui
