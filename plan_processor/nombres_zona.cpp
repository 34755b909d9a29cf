#include "nombres_zona.h"

#include "os/huella_fichero.h"
#include "os/nombres_idf.h"
#include "os/texto.h"
#include "reglas/palabras_nombre.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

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

// The line made plain, in small letters, a non-breaking space as a space, without the
// blanks before and after it.
std::string Plana(std::string_view linea) {
  std::string s = plataforma::Minusculas(plataforma::SinAcentos(linea));
  for (char& c : s)
    if (c == '\xA0') c = ' ';
  return plataforma::Recorta(s);
}

bool EsLetra(char c) { return c >= 'a' && c <= 'z'; }
bool EsCifra(char c) { return c >= '0' && c <= '9'; }
bool EsEspacio(char c) { return plataforma::EsBlanco(c) || c == '\xA0'; }

// Whether a text shows anything: a character that is neither a blank nor a non-breaking
// space.
bool Visible(std::string_view texto) {
  for (char c : texto)
    if (!EsEspacio(c)) return true;
  return false;
}

std::string RecortaVisible(std::string_view texto) {
  size_t i = 0, j = texto.size();
  while (i < j && EsEspacio(texto[i])) ++i;
  while (j > i && EsEspacio(texto[j - 1])) --j;
  return std::string(texto.substr(i, j - i));
}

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

std::string SinCorchetes(std::string s) {
  while (s.size() >= 2 && (s.front() == '(' || s.front() == '[') && (s.back() == ')' || s.back() == ']'))
    s = plataforma::Recorta(s.substr(1, s.size() - 2));
  return s;
}

// A room's number or code: one short word of letters, digits and ".,-/_#" with a digit
// and at most three letters ("0.01", "1.02", "A1", "P1-03", "H101"), between brackets or
// not.
bool EsCodigo(std::string s) {
  s = SinCorchetes(std::move(s));
  if (s.empty() || s.size() > 12) return false;
  int letras = 0, cifras = 0;
  for (char c : s) {
    if (EsLetra(c)) ++letras;
    else if (EsCifra(c)) ++cifras;
    else if (!std::strchr(".,-/_#", c)) return false;
  }
  return cifras > 0 && letras <= 3;
}

bool Empieza(std::string_view palabra, std::initializer_list<const char*> raices) {
  for (const char* r : raices)
    if (palabra.compare(0, std::strlen(r), r) == 0) return true;
  return false;
}
bool Es(std::string_view palabra, std::initializer_list<const char*> palabras) {
  for (const char* r : palabras)
    if (palabra == r) return true;
  return false;
}

// What the first word of a stamp line's key says the line gives, by its root, so that an
// abbreviation reads as the word ("Sup.", "Superf.", "S. const.", "Alt.", "Pav.",
// "Revest.", "F.T.").
enum class CLAVE { NINGUNA, SUPERFICIE, ALTURA, ACABADO, USO, CODIGO };
CLAVE ClaveDe(const std::string& primera, const std::string& entera) {
  if (Es(primera, {"s", "su", "sc", "st", "sut", "a", "sup", "supu", "supc"}) ||
      Empieza(primera, {"superf", "area", "util", "const", "m2"}))
    return CLAVE::SUPERFICIE;
  if (Es(primera, {"h", "hl", "hlibre", "hu"}) || Empieza(primera, {"alt", "cota"})) return CLAVE::ALTURA;
  if (Empieza(entera, {"ft", "fs"}) ||
      Empieza(primera,
              {"suel",  "sol",   "pav",  "tech",  "falso", "cielo", "par",    "revest", "rev",   "acab",
               "alic",  "rodap", "zoc",  "carp",  "pint",  "tabiq", "enluc",  "enfosc", "guarn", "chap",
               "aplac", "mamp",  "fach", "puert", "vent",  "clima", "instal", "ilum",   "mobil", "equip"}))
    return CLAVE::ACABADO;
  if (Es(primera, {"uso", "usos"}) || Empieza(primera, {"activ", "destino", "ocup"})) return CLAVE::USO;
  if (Es(primera, {"n", "no", "nr", "nro", "num", "numero", "cod", "codigo", "ref", "id", "number", "code"}))
    return CLAVE::CODIGO;
  return CLAVE::NINGUNA;
}

// An area's unit right at `i` ("m2", "m²", "m^2", "m\U+00B2", "mq", "m.2", "metros2",
// "metros cuadrados"); its length, 0 when there is none.
size_t UnidadDeSuperficie(std::string_view s, size_t i) {
  for (const char* u :
       {"metros cuadrados", "metros2", "m\\u+00b2", "m^2", "m.2", "m 2", "m2", "m\xB2", "mq"}) {
    const size_t n = std::strlen(u);
    if (s.compare(i, n, u) == 0 && (i + n >= s.size() || !EsLetra(s[i + n]))) return n;
  }
  return 0;
}
// A length's unit right at `i` ("m", "cm", "mts"), alone as a word.
size_t UnidadDeAltura(std::string_view s, size_t i) {
  for (const char* u : {"mts", "cm", "m"}) {
    const size_t n = std::strlen(u);
    if (s.compare(i, n, u) == 0 && (i + n >= s.size() || !(EsLetra(s[i + n]) || EsCifra(s[i + n])))) return n;
  }
  return 0;
}

size_t SaltaBlancos(std::string_view s, size_t i) {
  while (i < s.size() && EsEspacio(s[i])) ++i;
  return i;
}

// What a value that begins with a number gives: an area when a unit of area follows it, a
// length when "m" does; NINGUNA when neither.
CLAVE ClaseDeCantidad(std::string_view s, size_t i) {
  if (i < s.size() && (s[i] == '(' || s[i] == '[')) i = SaltaBlancos(s, i + 1);
  const size_t n = LargoDeNumero(s, i);
  if (n == 0) return CLAVE::CODIGO;
  i = SaltaBlancos(s, i + n);
  if (UnidadDeSuperficie(s, i)) return CLAVE::SUPERFICIE;
  if (UnidadDeAltura(s, i)) return CLAVE::ALTURA;
  return CLAVE::NINGUNA;
}

// The finishes a stamp writes without a key, as the first of two words or more
// ("Alicatado hasta techo", "Pintura plástica lisa", "Tarima flotante").
bool EsAcabadoSinClave(const std::string& s) {
  const size_t blanco = s.find(' ');
  if (blanco == std::string::npos) return false;
  const std::string primera = s.substr(0, blanco);
  return Empieza(primera, {"alicatad", "pintura",    "enlucid",  "enfoscad",    "tarima",   "gres",
                           "parquet",  "terrazo",    "escayola", "moqueta",     "laminado", "vinilic",
                           "linoleo",  "porcelanic", "azulejo",  "solado",      "soleria",  "pavimento",
                           "falso",    "guarnecid",  "yeso",     "microcemento"});
}

struct LINEA_LEIDA {
  CLASE_LINEA clase = CLASE_LINEA::NOMBRE;
  std::string valor;  // a code's, or a use's value
};

// A stamp line read by its form: a key (words and dots, no digit, perhaps a unit in
// brackets) with ':' or '=' and a value, or with a number right after it; a number with
// its unit; a code; otherwise a name.
LINEA_LEIDA LeeLinea(std::string_view linea) {
  LINEA_LEIDA r;
  const std::string s = Plana(linea);
  if (!Visible(s)) return {CLASE_LINEA::VACIA, {}};
  // A number first: an area, a length, or a code.
  const std::string sinCorchetes = SinCorchetes(s);
  if (!s.empty() && (EsCifra(s[0]) || ((s[0] == '(' || s[0] == '[') && s.size() > 1))) {
    const CLAVE c = ClaseDeCantidad(s, 0);
    if (c == CLAVE::SUPERFICIE) return {CLASE_LINEA::SUPERFICIE, {}};
    if (c == CLAVE::ALTURA && s.find_first_of("abcdefghijklnopqrstuvwxyz") == std::string::npos)
      return {CLASE_LINEA::ALTURA, {}};
  }
  // A number with a decimal comma alone is a quantity ("24,50", an area's value on the
  // line under its key), not a code.
  if (const size_t n = LargoDeNumero(sinCorchetes, 0);
      n && n == sinCorchetes.size() && sinCorchetes.find(',') != std::string::npos)
    return {CLASE_LINEA::SUPERFICIE, {}};
  // A code is one word ("WC 1" is a name); "Nº 12", "Ref. 0.01": a code after its key.
  if (sinCorchetes.find(' ') == std::string::npos && EsCodigo(sinCorchetes))
    return {CLASE_LINEA::CODIGO, SinCorchetes(RecortaVisible(linea))};
  if (const size_t blanco = s.find_first_of(" .:");
      blanco != std::string::npos && ClaveDe(s.substr(0, blanco), s.substr(0, blanco)) == CLAVE::CODIGO) {
    size_t k = blanco;
    while (k < s.size() && (s[k] == ' ' || s[k] == '.' || s[k] == ':')) ++k;
    const std::string resto = SinCorchetes(s.substr(k));
    // The plain line and the line written end alike: the marks made plain, which a key
    // of a code alone holds ("Nº"), give one letter each.
    if (!resto.empty() && resto.find(' ') == std::string::npos && EsCodigo(resto) &&
        s.size() - k <= linea.size())
      return {CLASE_LINEA::CODIGO, SinCorchetes(RecortaVisible(linea.substr(linea.size() - (s.size() - k))))};
  }
  // The key: words of letters and dots.
  size_t i = 0;
  while (i < s.size() && (EsLetra(s[i]) || s[i] == '.' || s[i] == ' ')) ++i;
  std::string clave = plataforma::Recorta(s.substr(0, i));
  if (!clave.empty() && i < s.size() && EsCifra(s[i]) && EsLetra(s[i - 1])) clave.clear();  // "H101"
  if (clave.size() > 30) clave.clear();
  if (!clave.empty()) {
    std::string primera, entera;
    for (char c : clave) {
      if (c == '.') continue;
      if (c != ' ') entera += c;
    }
    for (char c : clave) {
      if (c == '.' || c == ' ') {
        if (!primera.empty()) break;
        continue;
      }
      primera += c;
    }
    const CLAVE k = ClaveDe(primera, entera);
    size_t j = i;
    if (j < s.size() && s[j] == '(') {  // a unit in brackets: "Sup. útil (m²): 9,00"
      const size_t fin = s.find(')', j);
      if (fin != std::string::npos && fin - j < 12) j = SaltaBlancos(s, fin + 1);
    }
    const bool separada = j < s.size() && (s[j] == ':' || s[j] == '=');
    size_t v = SaltaBlancos(s, separada ? j + 1 : j);
    if (v + 1 < s.size() && (s[v] == '+' || s[v] == '-') && EsCifra(s[v + 1])) ++v;  // "cota +0,45"
    const bool numero =
        v < s.size() && (EsCifra(s[v]) || s[v] == '(') && LargoDeNumero(s, s[v] == '(' ? v + 1 : v);
    // A number with a decimal comma is a quantity, not a name's number ("S.Ú. 8,20").
    const bool decimal = numero && s.find(',', v) < v + LargoDeNumero(s, s[v] == '(' ? v + 1 : v) + 1;
    if (separada || numero) {
      const CLAVE cantidad = numero ? ClaseDeCantidad(s, v) : CLAVE::NINGUNA;
      // Without ':' or '=' the number needs its unit: "S.U.M. 1" is a name.
      if (k == CLAVE::SUPERFICIE && (separada || decimal || cantidad == CLAVE::SUPERFICIE))
        return {CLASE_LINEA::SUPERFICIE, {}};
      if (k == CLAVE::ALTURA && (separada || decimal || cantidad == CLAVE::ALTURA))
        return {CLASE_LINEA::ALTURA, {}};
      if (k == CLAVE::ACABADO && separada) return {CLASE_LINEA::ACABADO, {}};
      if (k == CLAVE::USO && separada)
        return {CLASE_LINEA::USO,
                RecortaVisible(linea.substr(std::min(linea.size(), linea.find_first_of(":=") + 1)))};
      if (k == CLAVE::CODIGO && numero)
        return {CLASE_LINEA::CODIGO, SinCorchetes(RecortaVisible(linea.substr(v)))};
      if (separada && cantidad == CLAVE::SUPERFICIE) return {CLASE_LINEA::SUPERFICIE, {}};
      if (separada && numero && entera.size() <= 2) return {CLASE_LINEA::SUPERFICIE, {}};  // "S = 48,20"
      // Any other key with a number is the stamp's data ("Aforo: 20 personas"); a key
      // with words may be a name ("Sala: juntas").
      if (separada && numero) return {CLASE_LINEA::ACABADO, {}};
    }
  }
  if (EsAcabadoSinClave(s)) return {CLASE_LINEA::ACABADO, {}};
  return r;
}

// The first word of a name line, when it is a code before the name ("0.01 VESTÍBULO",
// "H101 HABITACION DOBLE", "(0.01) ASEO"): a code with something other than digits
// (a dot, a dash, a letter, brackets) followed by a word. Its length in `linea`.
size_t CodigoDelante(std::string_view linea, std::string& codigo) {
  const size_t i = SaltaBlancos(linea, 0);
  size_t fin = i;
  while (fin < linea.size() && !EsEspacio(linea[fin])) ++fin;
  const size_t siguiente = SaltaBlancos(linea, fin);
  if (fin == i || siguiente >= linea.size()) return 0;
  const std::string palabra = Plana(linea.substr(i, fin - i));
  if (!EsCodigo(palabra) || palabra.find_first_not_of("0123456789") == std::string::npos) return 0;
  const std::string resto = Plana(linea.substr(siguiente));
  if (resto.empty() || !EsLetra(resto[0]) || LeeLinea(linea.substr(siguiente)).clase != CLASE_LINEA::NOMBRE)
    return 0;
  codigo = SinCorchetes(std::string(linea.substr(i, fin - i)));
  return siguiente;
}

// Where an area or a height written after the name on its line begins ("TRASTERO 5,40 m²",
// "COCINA Sup. constr.: 11,20 m²"): the first word from which the rest reads as one.
size_t DatosDetras(std::string_view linea) {
  int palabras = 0;
  for (size_t i = 0; i < linea.size() && palabras < 40; ++i) {
    if (!EsEspacio(linea[i]) || i + 1 >= linea.size() || EsEspacio(linea[i + 1])) continue;
    ++palabras;
    const CLASE_LINEA c = LeeLinea(linea.substr(i + 1)).clase;
    if ((c == CLASE_LINEA::SUPERFICIE || c == CLASE_LINEA::ALTURA) && Visible(Plana(linea.substr(0, i))))
      return i + 1;
  }
  return std::string_view::npos;
}

// Lines joined by one space; a line that ends in a hyphen joins the next without one
// ("SALÓN-" and "COMEDOR" are "SALÓN-COMEDOR").
std::string Junta(const std::vector<std::string>& lineas) {
  std::string nombre;
  for (const std::string& l : lineas) {
    if (!nombre.empty() && nombre.back() != ' ' &&
        !(nombre.back() == '-' && nombre.size() >= 2 && !EsEspacio(nombre[nombre.size() - 2])))
      nombre += ' ';
    nombre += l;
  }
  while (!nombre.empty() && EsEspacio(nombre.back())) nombre.pop_back();
  return nombre;
}

}  // namespace

CLASE_LINEA ClaseDeLinea(std::string_view linea) { return LeeLinea(linea).clase; }

bool EsLineaDeDatos(std::string_view linea) {
  const CLASE_LINEA c = ClaseDeLinea(linea);
  return c == CLASE_LINEA::CODIGO || c == CLASE_LINEA::SUPERFICIE;
}

bool EsLineaDeSello(std::string_view linea) {
  const CLASE_LINEA c = ClaseDeLinea(linea);
  return c == CLASE_LINEA::ALTURA || c == CLASE_LINEA::ACABADO || c == CLASE_LINEA::USO;
}

LECTURA_NOMBRE LeeNombreDeZona(std::string_view texto) {
  LECTURA_NOMBRE r;
  const bool conCodigos = texto.find_first_of("\\{}") != std::string_view::npos;
  const std::vector<std::string> lineas =
      conCodigos ? LineasDeMtext(texto) : std::vector<std::string>{std::string(texto)};
  std::vector<std::string> nombre;
  std::string uso;
  bool tras = false;       // past the name's lines
  bool trasSello = false;  // right after a finish, height or use line

  for (const std::string& l : lineas) {
    const std::string recortada = RecortaVisible(l);
    if (!recortada.empty()) r.mostrado += (r.mostrado.empty() ? "" : " / ") + recortada;
    const LINEA_LEIDA leida = LeeLinea(l);
    switch (leida.clase) {
      case CLASE_LINEA::VACIA: continue;
      case CLASE_LINEA::NOMBRE:
        // A finish's words wrapped onto the next line go with it ("Suelo: tarima flotante"
        // then "sobre lámina").
        if (trasSello && EsLetra(RecortaVisible(l)[0])) {
          ++r.sello;
          continue;
        }
        trasSello = false;
        if (tras) {
          ++r.sello;
          continue;
        }
        nombre.push_back(l);
        continue;
      case CLASE_LINEA::CODIGO:
        if (r.codigo.empty()) r.codigo = leida.valor;
        ++r.datos;
        break;
      case CLASE_LINEA::SUPERFICIE: ++r.datos; break;
      case CLASE_LINEA::USO:
        if (uso.empty()) uso = leida.valor;
        ++r.sello;
        break;
      case CLASE_LINEA::ALTURA:
      case CLASE_LINEA::ACABADO: ++r.sello; break;
    }
    trasSello = leida.clase == CLASE_LINEA::ACABADO || leida.clase == CLASE_LINEA::ALTURA ||
                leida.clase == CLASE_LINEA::USO;
    tras = tras || !nombre.empty();
  }
  // On the name's lines: a code before the name, an area or a height after it.
  bool cambiada = false;
  if (!nombre.empty()) {
    std::string codigo;
    if (const size_t n = CodigoDelante(nombre.front(), codigo)) {
      nombre.front() = nombre.front().substr(n);
      if (r.codigo.empty()) r.codigo = codigo;
      ++r.datos, cambiada = true;
    }
    for (std::string& l : nombre)
      if (const size_t d = DatosDetras(l); d != std::string::npos) {
        l = RecortaVisible(l.substr(0, d));
        ++r.datos, cambiada = true;
      }
  }
  if (!nombre.empty()) {
    r.nombra = true;
    // A plain line that names as it stands is its name as written.
    r.nombre = !conCodigos && !cambiada ? std::string(texto) : Junta(nombre);
  } else if (!uso.empty() && LeeLinea(uso).clase == CLASE_LINEA::NOMBRE) {
    r.nombra = true;
    r.nombre = uso;
  } else if (!r.codigo.empty()) {
    // A code with nothing else that names ("C-1", "0.01\P432,00 m²") is the room's name.
    r.nombra = r.porCodigo = true;
    r.nombre = r.codigo;
    r.codigo.clear();
    --r.datos;
  }
  if (!Visible(r.nombre)) {
    r.nombre.clear();
    r.nombra = r.porCodigo = false;
  }
  if (r.nombre.size() > LARGO_NOMBRE_ZONA) {
    // Cut at a word's end, with a mark of the whole name after it: names cut alike from
    // different texts stay different.
    char marca[16];
    std::snprintf(marca, sizeof marca, "~%06llX",
                  static_cast<unsigned long long>(plataforma::HashContenido(r.nombre) & 0xFFFFFFULL));
    const size_t cabe = LARGO_NOMBRE_ZONA - std::strlen(marca);
    size_t corte = r.nombre.rfind(' ', cabe);
    if (corte == std::string::npos || corte < cabe / 2) corte = cabe;
    r.nombre.resize(corte);
    while (!r.nombre.empty() && EsEspacio(r.nombre.back())) r.nombre.pop_back();
    r.nombre += marca;
    r.cortado = true;
  }
  if (r.codigo.size() > LARGO_NOMBRE_ZONA) r.codigo.resize(LARGO_NOMBRE_ZONA);
  return r;
}

namespace {

// What an attribute's tag says it holds, by its words ("NOMBRE_LOCAL", "ROOM_NAME",
// "NOMBRE_PLANTA", "SUP_UTIL"), each read by its root.
enum class TAG { NOMBRE, USO, OTRO, AJENO, DATO, CODIGO };
TAG TagDe(const std::string& etiqueta) {
  const std::vector<std::string> palabras = plataforma::PalabrasDeNombre(etiqueta);
  // A tag of what holds the room (its storey, its flat, its department) names no room.
  for (const std::string& w : palabras)
    if (Empieza(w, {"planta", "piso", "nivel", "viv", "departament", "dpto", "depto", "edific", "bloque",
                    "portal", "proyect", "plano", "floor", "level", "storey", "building", "unit", "apart"}))
      return TAG::AJENO;
  bool nombre = false, uso = false;
  for (const std::string& w : palabras) {
    nombre = nombre || Empieza(w, {"nombre", "name", "denomin", "design", "titulo", "rotulo"}) || w == "nom";
    uso =
        uso || Es(w, {"uso", "use", "local", "room", "sala", "tipo"}) ||
        Empieza(w, {"estancia", "recinto", "dependencia", "descrip", "desc", "espacio", "habitac", "pieza"});
  }
  if (nombre) return TAG::NOMBRE;
  if (uso) return TAG::USO;
  for (const std::string& w : palabras) {
    const CLAVE k = ClaveDe(w, w);
    if (k == CLAVE::CODIGO) return TAG::CODIGO;
    if (k != CLAVE::NINGUNA) return TAG::DATO;
  }
  return TAG::OTRO;
}

}  // namespace

LECTURA_ETIQUETA LeeEtiqueta(const std::vector<ATRIBUTO_ETIQUETA>& atributos) {
  LECTURA_ETIQUETA r;
  int rangoMejor = 4;
  std::vector<TAG> tags;
  std::vector<LECTURA_NOMBRE> lecturas;
  for (const ATRIBUTO_ETIQUETA& a : atributos) {
    tags.push_back(TagDe(a.etiqueta));
    lecturas.push_back(LeeNombreDeZona(a.valor));
  }
  for (size_t i = 0; i < atributos.size(); ++i) {
    const LECTURA_NOMBRE& l = lecturas[i];
    if (!l.nombra || l.porCodigo) continue;
    int rango = 4;
    switch (tags[i]) {
      case TAG::NOMBRE: rango = 0; break;
      case TAG::USO: rango = 1; break;
      case TAG::OTRO: rango = 2; break;
      default: break;
    }
    if (rango < rangoMejor) r.nombra = static_cast<int>(i), rangoMejor = rango;
  }
  // The code: a numbering tag's value, else the first value that is only a code.
  for (size_t i = 0; i < atributos.size() && r.codigo.empty(); ++i)
    if (tags[i] == TAG::CODIGO && static_cast<int>(i) != r.nombra && Visible(atributos[i].valor))
      r.codigo = RecortaVisible(lecturas[i].porCodigo ? lecturas[i].nombre : atributos[i].valor);
  for (size_t i = 0; i < atributos.size() && r.codigo.empty(); ++i)
    if (tags[i] != TAG::AJENO && static_cast<int>(i) != r.nombra && lecturas[i].porCodigo)
      r.codigo = lecturas[i].nombre;
  if (r.nombra < 0)  // nothing names: a code, then any value that shows something
    for (size_t i = 0; i < atributos.size() && r.nombra < 0; ++i)
      if (tags[i] != TAG::AJENO && lecturas[i].porCodigo) r.nombra = static_cast<int>(i), r.codigo.clear();
  if (r.nombra >= 0 && r.codigo.empty()) r.codigo = lecturas[static_cast<size_t>(r.nombra)].codigo;
  return r;
}

int AtributoQueNombra(const std::vector<ATRIBUTO_ETIQUETA>& atributos) {
  return LeeEtiqueta(atributos).nombra;
}

bool EsNombreDeVacio(const std::string& nombre) { return plataforma::EsEtiquetaDeVacio(nombre); }
