// The start page's text as it comes from the host: the first line is the answer's
// Content-Type, the rest its page. What is kept must read back as what was shown.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "fuzz_util.h"
#include "pagina_inicio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
  const std::string_view todo(reinterpret_cast<const char*>(datos), n);
  const size_t salto = todo.find('\n');
  const std::string campo(todo.substr(0, salto));
  const std::string cuerpo(salto == std::string_view::npos ? std::string_view() : todo.substr(salto + 1));
  std::string tipo, codificacion;
  pagina_inicio::TipoYCodificacion(campo, tipo, codificacion);
  std::string guardada;
  if (!pagina_inicio::ConCodificacion(cuerpo, codificacion, guardada)) return 0;
  if (guardada.size() < cuerpo.size() ||
      guardada.compare(guardada.size() - cuerpo.size(), cuerpo.size(), cuerpo) != 0)
    fuzz::falla("the kept copy does not end with the page sent");
  QString texto;
  const QByteArray bytes(guardada.data(), static_cast<qsizetype>(guardada.size()));
  if (guardada.size() - cuerpo.size() > pagina_inicio::kMayorCopia - pagina_inicio::kMayorPagina)
    fuzz::falla("more is put in front of the page than the copy's bound leaves");
  if (pagina_inicio::RevisaPagina(bytes, texto) &&
      bytes.size() > static_cast<qsizetype>(pagina_inicio::kMayorCopia))
    fuzz::falla("a page over the bound was taken");
  return 0;
}
