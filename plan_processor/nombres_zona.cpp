#include "nombres_zona.h"

#include "os/nombres_idf.h"
#include "os/texto.h"
#include "reglas/palabras_nombre.h"

#include <array>
#include <cctype>
#include <cstring>

namespace {

// The lines of an MTEXT as a drawing program shows them: format codes and group braces
// resolved or dropped, a paragraph, line or column break starting a new line.
std::vector<std::string> LineasDeMtext(std::string_view escrito) {
  std::vector<std::string> lineas(1);
  // A non-breaking space is one space between words, never two.
  auto espacio = [&lineas] {
    std::string& l = lineas.back();
    if (!l.empty() && l.back() != ' ') l += ' ';
  };
  for (size_t i = 0; i < escrito.size(); ++i) {
    const char c = escrito[i];
    if (c == '{' || c == '}') continue;  // a group's braces
    if (c != '\\' || i + 1 >= escrito.size()) {
      lineas.back() += c;
      continue;
    }
    const char codigo = escrito[i + 1];
    switch (codigo) {
      case '\\':
      case '{':
      case '}': lineas.back() += codigo, ++i; continue;
      case 'P':  // paragraph, column and line breaks
      case 'N':
      case 'X': lineas.emplace_back(), ++i; continue;
      case '~': espacio(), ++i; continue;
      case 'L':  // underline, overline and strike-through on and off
      case 'l':
      case 'O':
      case 'o':
      case 'K':
      case 'k': ++i; continue;
      default: break;
    }
    // Font, height, width, oblique angle, tracking, alignment, colour, paragraph and
    // stacking codes run to their ';'. A stacked fraction shows its two parts.
    if (std::strchr("fFHWQTACcpS", codigo) == nullptr) {
      lineas.back() += c;  // "\U+XXXX" of a character the code page lacks, or an unknown code
      continue;
    }
    const size_t fin = escrito.find(';', i + 2);
    if (fin == std::string_view::npos) {  // a code without its end: the rest as written
      lineas.back() += escrito.substr(i);
      break;
    }
    if (codigo == 'S')
      for (size_t k = i + 2; k < fin; ++k)
        lineas.back() += escrito[k] == '^' || escrito[k] == '#' ? '/' : escrito[k];
    i = fin;
  }
  return lineas;
}

// The line made plain, in small letters, without the blanks before and after it.
std::string Plana(std::string_view linea) {
  return plataforma::Minusculas(plataforma::SinAcentos(plataforma::Recorta(linea)));
}

// The line without any blank.
std::string SinBlancos(std::string_view linea) {
  std::string r;
  for (char c : linea)
    if (!plataforma::EsBlanco(c) && c != '\xA0') r += c;
  return r;
}

bool EsLetra(char c) { return c >= 'a' && c <= 'z'; }
bool EsCifra(char c) { return c >= '0' && c <= '9'; }

// A number as plans write areas and levels: digits, with '.' or ',' between groups of them.
size_t LargoDeNumero(std::string_view s, size_t desde) {
  size_t i = desde;
  while (i < s.size() && EsCifra(s[i])) ++i;
  if (i == desde) return 0;
  while (i + 1 < s.size() && (s[i] == '.' || s[i] == ',') && EsCifra(s[i + 1])) {
    ++i;
    while (i < s.size() && EsCifra(s[i])) ++i;
  }
  return i - desde;
}

// A room's number or code: one short word of letters, digits and ".,-/_" with a digit and
// at most three letters ("0.01", "1.02", "A1", "P1-03"), between brackets or not.
bool EsCodigo(std::string s) {
  while (s.size() >= 2 && (s.front() == '(' || s.front() == '[') && (s.back() == ')' || s.back() == ']'))
    s = s.substr(1, s.size() - 2);
  if (s.empty() || s.size() > 12) return false;
  int letras = 0, cifras = 0;
  for (char c : s) {
    if (EsLetra(c)) ++letras;
    else if (EsCifra(c)) ++cifras;
    else if (!std::strchr(".,-/_#", c)) return false;
  }
  return cifras > 0 && letras <= 3;
}

// Whether `s` (plain, small letters, no blanks) is a label from `etiquetas` (its dots
// aside), then ':' or '=' or nothing, a number, and then a unit from `unidades` or none.
template <size_t N, size_t M>
bool EsValorEtiquetado(std::string_view s, const std::array<const char*, N>& etiquetas,
                       const std::array<const char*, M>& unidades, bool sinEtiquetaConUnidad) {
  size_t i = 0;
  std::string etiqueta;
  while (i < s.size() && (EsLetra(s[i]) || s[i] == '.')) {
    if (s[i] != '.') etiqueta += s[i];
    ++i;
  }
  bool conEtiqueta = false;
  for (const char* e : etiquetas) conEtiqueta = conEtiqueta || etiqueta == e;
  if (!etiqueta.empty() && !conEtiqueta) return false;
  if (i < s.size() && (s[i] == ':' || s[i] == '=')) ++i;
  const size_t numero = LargoDeNumero(s, i);
  if (numero == 0) return false;
  std::string_view resto = s.substr(i + numero);
  if (!resto.empty() && resto.back() == '.') resto.remove_suffix(1);
  if (resto.empty()) return conEtiqueta;
  for (const char* u : unidades)
    if (resto == u) return conEtiqueta || sinEtiquetaConUnidad;
  return false;
}

// The labels of an area and of a height, without their dots.
constexpr std::array<const char*, 19> ETIQUETAS_SUPERFICIE{"s",
                                                           "su",
                                                           "sup",
                                                           "superficie",
                                                           "superf",
                                                           "superficieutil",
                                                           "suputil",
                                                           "sutil",
                                                           "area",
                                                           "areautil",
                                                           "sc",
                                                           "superficieconstruida",
                                                           "supconstruida",
                                                           "supconst",
                                                           "supc",
                                                           "supu",
                                                           "sut",
                                                           "util",
                                                           "construida"};
constexpr std::array<const char*, 8> UNIDADES_SUPERFICIE{"m2",        "m\xB2", "m^2", "m2/",
                                                         "m\\u+00b2", "mq",    "m.2", "metros2"};
constexpr std::array<const char*, 7> ETIQUETAS_ALTURA{"h",      "alt", "altura",    "alturalibre",
                                                      "hlibre", "hl",  "alturautil"};
constexpr std::array<const char*, 1> UNIDADES_ALTURA{"m"};

// The finishes a room stamp gives, each before a ':'.
constexpr const char* ACABADOS[] = {"suelo",  "pavimento", "solado",        "techo",      "falso techo",
                                    "pared",  "paramento", "revestimiento", "acabado",    "rodapie",
                                    "zocalo", "alicatado", "carpinteria",   "cielo raso", "cielorraso"};

bool EmpiezaPorPalabras(const std::string& texto, std::string_view palabras) {
  return texto.compare(0, palabras.size(), palabras) == 0 &&
         (texto.size() == palabras.size() || !EsLetra(texto[palabras.size()]));
}

std::string Junta(const std::vector<std::string>& lineas) {
  std::string nombre;
  for (const std::string& l : lineas) {
    if (!nombre.empty() && nombre.back() != ' ') nombre += ' ';
    nombre += l;
  }
  while (!nombre.empty() && nombre.back() == ' ') nombre.pop_back();
  return nombre;
}

}  // namespace

bool EsLineaDeDatos(std::string_view linea) {
  const std::string s = SinBlancos(Plana(linea));
  if (s.empty()) return false;
  return EsCodigo(s) || EsValorEtiquetado(s, ETIQUETAS_SUPERFICIE, UNIDADES_SUPERFICIE, true);
}

bool EsLineaDeSello(std::string_view linea) {
  const std::string plana = Plana(linea);
  if (EsValorEtiquetado(SinBlancos(plana), ETIQUETAS_ALTURA, UNIDADES_ALTURA, false)) return true;
  const size_t dos = plana.find(':');
  if (dos == std::string::npos || dos > 40) return false;
  const std::string antes = plataforma::PalabrasJuntas(plana.substr(0, dos));
  for (const char* a : ACABADOS)
    if (EmpiezaPorPalabras(antes, a) || antes.compare(0, std::strlen(a), a) == 0) return true;
  return false;
}

LECTURA_NOMBRE LeeNombreDeZona(std::string_view texto) {
  LECTURA_NOMBRE r;
  if (texto.find_first_of("\\{}") == std::string_view::npos) {
    // A text without codes is one line, its name as it stands.
    r.nombre = std::string(texto);
    r.mostrado = plataforma::Recorta(texto);
  } else {
    const std::vector<std::string> lineas = LineasDeMtext(texto);
    std::vector<std::string> nombre;
    bool enSello = false;
    for (const std::string& l : lineas) {
      const std::string recortada = plataforma::Recorta(l);
      if (!recortada.empty()) r.mostrado += (r.mostrado.empty() ? "" : " / ") + recortada;
      if (lineas.size() > 1 && !recortada.empty()) {
        enSello = enSello || EsLineaDeSello(l);
        if (enSello) {
          ++r.sello;
          continue;
        }
        if (EsLineaDeDatos(l)) {
          ++r.datos;
          continue;
        }
      }
      nombre.push_back(l);
    }
    r.nombre = Junta(nombre);
    // A text whose every line would go keeps them all.
    if (plataforma::Recorta(r.nombre).empty() && (r.datos || r.sello)) {
      r.nombre = Junta(lineas);
      r.datos = r.sello = 0;
    }
  }
  if (r.nombre.size() > LARGO_NOMBRE_ZONA) {
    size_t corte = r.nombre.rfind(' ', LARGO_NOMBRE_ZONA);
    if (corte == std::string::npos || corte < LARGO_NOMBRE_ZONA / 2) corte = LARGO_NOMBRE_ZONA;
    r.nombre.resize(corte);
    while (!r.nombre.empty() && r.nombre.back() == ' ') r.nombre.pop_back();
    r.cortado = true;
  }
  return r;
}

int AtributoQueNombra(const std::vector<ATRIBUTO_ETIQUETA>& atributos) {
  static const char* const NOMBRAN[] = {"nombre", "name", "denominacion", "designacion"};
  static const char* const USOS[] = {"uso", "estancia", "local", "recinto", "dependencia", "descripcion"};
  int mejor = -1, rangoMejor = 4;
  for (size_t i = 0; i < atributos.size(); ++i) {
    if (plataforma::Recorta(atributos[i].valor).empty()) continue;
    const std::string tag = plataforma::PalabrasJuntas(atributos[i].etiqueta);
    int rango = 3;
    for (const char* n : NOMBRAN)
      if (tag.find(n) != std::string::npos) rango = 0;
    const bool datos = EsLineaDeDatos(atributos[i].valor);
    for (const char* u : USOS)
      if (rango > 1 && tag == u && !datos) rango = 1;
    if (rango == 3 && !datos) rango = 2;
    if (rango < rangoMejor) mejor = static_cast<int>(i), rangoMejor = rango;
  }
  return mejor;
}

bool EsNombreDeVacio(const std::string& nombre) { return plataforma::EsEtiquetaDeVacio(nombre); }
