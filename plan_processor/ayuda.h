// What `Trazor --help` (or -h) and `Trazor --version` print.
#pragma once

#include <string>

constexpr const char* VERSION_TRAZOR = "2.1.11";

// The usage, as UTF-8 text for the console.
std::string TextoAyuda();
// "Trazor <version>".
std::string TextoVersion();
// True, with the text to print in `texto`, when the only argument asks for the usage or
// the version. Any other argument is the control file's path.
bool PideAyuda(int argc, char** argv, std::string& texto);
