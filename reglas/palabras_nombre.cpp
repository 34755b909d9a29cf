/*
 * Reads names as words: accents are removed, letters lowered, and each run of a-z or 0-9 becomes a
 * word. Dotted single letters are joined into one word, and the articles are dropped.
 * PalabrasJuntas and MismaEtiqueta work on that word list. EsEtiquetaDeVacio matches the leading
 * words against the void phrases, and rejects a name whose second word names an opening or a
 * chamber.
 */
#include "palabras_nombre.h"

#include "os/nombres_idf.h"
#include "os/texto.h"

#include <algorithm>
#include <initializer_list>

namespace plataforma {

namespace {

bool EsLetra(char c) { return c >= 'a' && c <= 'z'; }
bool EsAlfanumerico(char c) { return EsLetra(c) || (c >= '0' && c <= '9'); }

bool Empieza(const std::vector<std::string>& w, std::initializer_list<std::string_view> palabras,
             size_t& tras) {
  // Matches palabras against the first words of w, in order. On success, tras is set to the number
  // of words matched; on failure it is left unchanged.
  if (w.size() < palabras.size()) return false;
  size_t i = 0;
  for (const std::string_view p : palabras)
    if (w[i++] != p) return false;
  tras = i;
  return true;
}

}  // namespace

std::vector<std::string> PalabrasDeNombre(std::string_view nombre) {
  const std::string plano = Minusculas(SinAcentos(nombre));
  std::vector<std::string> r;
  std::string w;
  bool sigla = false;  // the word so far is letters joined by dots
  const auto corta = [&] {
    sigla = false;
    if (!w.empty() && w != "de" && w != "del" && w != "la" && w != "las" && w != "el" && w != "los")
      r.push_back(w);
    w.clear();
  };
  for (size_t i = 0; i < plano.size(); ++i) {
    const char c = plano[i];
    // A dot joins only when the word so far is one letter or an abbreviation already, and the next
    // character is a lone letter. "S.U.M." gives "sum". "HAB." has three letters before its dot,
    // so the dot splits and gives "hab".
    if (EsAlfanumerico(c)) {
      w += c;
    } else if (c == '.' && (w.size() == 1 || sigla) && EsLetra(w.back()) && i + 1 < plano.size() &&
               EsLetra(plano[i + 1]) && (i + 2 >= plano.size() || !EsLetra(plano[i + 2]))) {
      // An abbreviation's letters ("D.A.", "S.U.M."): one word.
      sigla = true;
    } else {
      // Any other character ends the word; corta drops an empty word or an article and clears the
      // abbreviation state.
      corta();
    }
  }
  // Flushes the last word, which has no separator after it.
  corta();
  return r;
}

std::string PalabrasJuntas(std::string_view nombre) {
  std::string r;
  for (const std::string& w : PalabrasDeNombre(nombre)) r += (r.empty() ? "" : " ") + w;
  return r;
}

bool EsEtiquetaDeVacio(std::string_view nombre) {
  const std::vector<std::string> w = PalabrasDeNombre(nombre);
  size_t tras = 0;
  if (Empieza(w, {"hueco"}, tras))
    return w.size() == 1 || !(w[1] == "chimenea" || w[1] == "chimeneas" || w[1] == "paso" ||
                              w[1] == "puerta" || w[1] == "ventana" || w[1] == "ventanas");
  if (Empieza(w, {"vacio"}, tras)) return w.size() == 1 || !(w[1] == "sanitario" || w[1] == "sanitaria");
  if (!w.empty() && w[0] == "espacio") {
    // The optional "a" shifts the match: "espacio a doble altura" needs w[2]=="doble" and w[3] as
    // "altura" or "alt".
    const size_t a = w.size() > 1 && w[1] == "a" ? 2 : 1;
    return w.size() > a + 1 && w[a] == "doble" && (w[a + 1] == "altura" || w[a + 1] == "alt");
  }
  // "da" counts only as the whole name, so "DA Salon" is no void label.
  return Empieza(w, {"doble", "altura"}, tras) || Empieza(w, {"doble", "alt"}, tras) ||
         Empieza(w, {"doble", "espacio"}, tras) || (w.size() == 1 && w[0] == "da");
}

bool MismaEtiqueta(std::string_view a, std::string_view b) {
  return PalabrasDeNombre(a) == PalabrasDeNombre(b);
}

}  // namespace plataforma
