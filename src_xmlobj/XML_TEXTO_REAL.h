// The text of a real of the project model, as files hold it and ids are made of.
#pragma once

#include <charconv>
#include <string>

// A real of the model (XML_DOUBLE with 2 decimals, XML_DOUBLE3 with 3) as text:
// FormateaFijo's text when it reads back as the same value (so every value read from
// such a text is written as it was), else the shortest text that does, plain from 1e-5
// to 1e15 ("2.401", "0.0005") and with an exponent beyond ("1e-07"), so that a save never
// moves a value. XML_VBLE::valor_a_texto, the project
// file and the ids (SigueHashReal) give this text; a value the user cannot edit is shown
// in the grid with its type's decimals.
std::to_chars_result FormateaRealModelo(char* inicio, char* fin, double valor, int decimales);
std::string TextoRealModelo(double valor, int decimales);
// The same text made afresh: nothing remembered is taken or left (XML_CALCULO::EXACTO).
std::to_chars_result FormateaRealModeloSinRecordar(char* inicio, char* fin, double valor, int decimales);
