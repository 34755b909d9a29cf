// Text of DXF files and text of the program. The program holds Windows-1252 bytes; DXF
// files of AutoCAD 2007 (AC1021) and later hold UTF-8, older ones the drawing's code page
// (Windows-1252 here). "\U+XXXX" escapes of characters that Windows-1252 has become
// those characters; characters it lacks stay, or become, such escapes.
#pragma once

#include <string>

// The blanks the reader of ASCII files skips at the start of a value (and of a group code).
inline bool dxfIsBlank(int c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Converts a value read from a file in place. False when nothing had to change.
bool dxfTextFromFile(std::string& text, bool utf8File);
// The text to write for a program text so that reading it gives the text back: a blank
// at its start (the reader skips those), a line break (it would end the line) and a
// backslash that begins an escape are written as "\U+XXXX" escapes. False when none is.
bool dxfTextEscaped(const char* text, size_t n, std::string& out);
// The bytes to write for a program text (UTF-8 for AC1021 and later).
bool dxfTextForFile(const char* text, size_t n, bool utf8File, std::string& out);
// Whether a $ACADVER value names AC1021 or a later version.
bool dxfVersionUsesUtf8(const char* version);
