// What the two EnergyPlus writers (Trazor's geometry file and the IDF composed from a
// project) share: the rule that turns a name of the building into an IDF name, the open
// boundary between a double height's pieces and the copy of a template's lines. The names are kept unique by nombres_propios.h (REGLA_IDF,
// REGLA_SUPERFICIE_IDF).
#pragma once

#include <string>
#include <string_view>

namespace plataforma {

// EnergyPlus keeps names up to this length; a longer one could make two objects one.
inline constexpr size_t LARGO_NOMBRE_IDF = 100;

// The one rule that makes a letter plain, kept here for every writer that does: each
// Windows-1252 Latin letter with a mark (grave, acute, circumflex, diaeresis, ring,
// cedilla, tilde, caron, stroke: À Á Â Ã Ä Å Ç È É Ê Ë Ì Í Î Ï Ñ Ò Ó Ô Õ Ö Ø Ù Ú Û Ü Ý
// Š Ž Ÿ Ð and their small letters) gives its plain letter, each letter that stands for
// two (Æ Œ Þ ß, æ œ þ) gives those two (AE OE TH ss, ae oe th), and the ordinal
// indicators º ª give o and a. Any other byte gives "". A plain form may be longer than
// the letter: a writer never takes it for one byte.
std::string_view LetraPlana(unsigned char c);

// The text with every letter LetraPlana knows made plain, so that one building has one
// set of names in every file; every other byte as it is.
std::string SinAcentos(std::string_view texto);

// A name as an IDF holds it: letters made plain as above; the field and object
// separators, the comment mark and control characters (',', ';', '!', below 0x20, DEL)
// turned into '_', and so is every other byte above 0x7F (a sign such as "€" or "–" has
// no plain letter, and EnergyPlus versions read such bytes differently), so every
// version holds the same ASCII name; blanks around it dropped (the reader drops them);
// at most LARGO_NOMBRE_IDF bytes.
std::string NombreIdfLimpio(std::string_view nombre);

// The open boundary between the pieces of a double height, as both writers give it: the
// construction the slab between them takes, of one infrared-transparent layer (long-wave
// radiation and sunlight go through), ...
inline constexpr const char* FRONTERA_ABIERTA_IDF = "Frontera_abierta_doble_altura";
// ... that layer and that construction, ...
std::string TextoFronteraAbiertaIdf();
// ... and the `n`-th pair of pieces' air mixed both ways on the schedule `horario` (0.5
// air changes an hour of the upper piece, what EnergyPlus mixes through an air boundary
// unless told).
std::string TextoMezclaDobleAlturaIdf(int n, std::string_view arriba, std::string_view abajo,
                                      std::string_view horario);

// The template's lines, each ended by a line feed (a CR LF counts as one; a last line
// without its line end gets one).
std::string CopiaLineasIdf(std::string_view datos);

}  // namespace plataforma
