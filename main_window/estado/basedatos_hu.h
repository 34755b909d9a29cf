// The element catalogue: the program's library elements (marked "Si") and the user's, in
// one registry, read from the catalogue files of the program folder and the user's
// elements written back. Nothing here knows of windows: they show what it answers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "guardado_proyecto.h"
#include "os/resultado.h"

class XML2OBJ;
class XML_BASE;
class XML_PROYECTO;

class basedatosHU {
 public:
  basedatosHU();
  ~basedatosHU();
  basedatosHU(const basedatosHU&) = delete;
  basedatosHU& operator=(const basedatosHU&) = delete;

  // The catalogue's registry: made empty with the holder, freed with it (with every
  // element it owns).
  const std::unique_ptr<XML_PROYECTO> proyecto;
  // Whether the user file was read whole at start (or was not there): one that could
  // not be is never written over, not on closing, not when an element is added to it.
  bool usuario_leida = true;
  // The user file as last read or written here (its size and a hash of its bytes):
  // another program that saved it since is told apart by it.
  HUELLA_DISCO huella_usuario;

  // Empties the catalogue and fills it from the folder's program catalogue (its elements
  // marked "Si"), then the user's. What went wrong with either file, one paragraph each
  // (Windows-1252); none when both were read.
  std::vector<std::string> Carga(const std::string& dir_programa);

  // Writes the user elements (usuario) or the program elements (to a numbered copy) with
  // what they reference, and the list of what was saved, "guarda_bd.txt". A failure says
  // why (its message empty when the user file could not be read at start: that was said
  // then); the file that was there is as it was. The user file is written under the
  // program folder's lock, and what another program saved in it since it was read here
  // joins the catalogue first, by name (Une): a save that had to rename elements of its own
  // to do so says which in the message of its result, whether it worked or not. Its files
  // are those of the program folder `dir_programa`.
  // While another program holds the lock, `esperando` (when given) is called again and
  // again, so the wait can be shown; without it the wait is a plain one.
  plataforma::Resultado Guarda(const std::string& dir_programa, bool usuario,
                               const std::function<void()>& esperando = nullptr);
  // The next free "database/bd_programa<n>.xml" (the file itself when free).
  static std::string NombreCopia(const std::string& dir_programa);
  // The element and what it references join the catalogue (an element whose id it holds
  // already stays out) and the user's elements are written.
  plataforma::Resultado AnadeUsuario(XML_BASE* elemento, const std::string& dir_programa,
                                     const std::function<void()>& esperando = nullptr);
  // Adds the elements and what they reference to the catalogue file at `ruta` (made when
  // missing). No elements, or a file that cannot be read or written, give a failure that
  // says why, and the file as it was. The elements stay their owners'.
  static plataforma::Resultado AnadeFichero(const std::vector<XML_BASE*>& elementos, const std::string& ruta);

  // The project's elements of those tags the catalogue does not know: none of its
  // namesakes holds the same values. `omite` leaves out what is no news.
  std::vector<XML_BASE*> NoConocidos(const XML_PROYECTO& proyecto, const std::vector<std::string>& etiquetas,
                                     const std::function<bool(const XML_BASE*)>& omite) const;
  // The element joins the catalogue with what it references; a reference to an object
  // the catalogue refused (it held one of that id) is bound to the catalogue's own, so
  // the catalogue never points at an object it does not hold.
  void Incorpora(XML_BASE* elemento);
  // An element the user made is one element: a library element of the project (read from
  // its file) whose namesake the catalogue holds with the same values is replaced, in every
  // reference of the project, by the catalogue's own object, which joins the project, so
  // that an edit of it reaches every element that uses it. Returns the project's copies
  // that went (out of the project and unreferenced: the caller frees them).
  std::vector<XML_BASE*> Comparte(XML_PROYECTO& proyecto) const;
  // One name names one element of the catalogue: a user's element about to join it (the
  // element and what it references) that the catalogue does not hold, whose name a user's
  // element of its tag in the catalogue bears with other values, is named apart first
  // ("_1", "_2"… appended, as the registry renames). Its id and those of the elements
  // visited are made again. What was renamed, with the name it had.
  std::vector<std::pair<std::string, XML_BASE*>> NombraAparte(XML_BASE* elemento) const;
  // Whether this very object is registered in the catalogue.
  bool Tiene(const XML_BASE* elemento) const;

  // The user's elements of the catalogue as they are now (their values and names): what a
  // project's elements go back to when the user declines to save it. Taken when the user
  // file is read or written, and by the window when a project is opened or saved.
  void Recuerda();
  // Declining to save `proyecto` declines its edits of the catalogue too: each user element
  // of the catalogue that the project holds and that changed since Recuerda takes back the
  // values and name it had then (one that refers to an element the catalogue no longer
  // holds stays as it is). What went back.
  std::vector<XML_BASE*> Deshaz(const XML_PROYECTO& proyecto);
  // Whether a user element of the catalogue that `proyecto` holds changed since Recuerda.
  bool Cambiados(const XML_PROYECTO& proyecto) const;
  // The catalogue's own objects taken out of the project (before it is freed); a
  // namesake of the project's (same id, another object) stays with the project.
  void SueltaDe(XML_PROYECTO& proyecto) const;

  // Why an element may not leave the catalogue.
  enum class Quita { Quitado, DePrograma, Referenciado, NoEsta };
  // The element out of the catalogue's list, unless it is a program element or other
  // catalogue elements refer to it. The caller decides what becomes of it.
  Quita Saca(XML_BASE* elemento);

  // Every element freed (those a project also holds stay with it).
  void Vacia();

  // What another program saved in the user file since this one last read or wrote it
  // (`otra`, that file as read now) joins the catalogue, one element per name: an element of
  // the other's that the catalogue holds with the same values is the catalogue's; one whose
  // very version this program read or wrote and has changed (or taken out) since is this
  // program's to say; any other joins, and when a user element of the catalogue bears its
  // name with other values, the catalogue's (and with it the open project's) is renamed
  // ("_1", "_2"… appended, REGLA_CATALOGO), the other's keeping the name it was saved
  // under. What was renamed, old name and new. `otra` keeps (and frees) what did not join.
  std::vector<std::pair<std::string, std::string>> Une(XML_PROYECTO& otra);

 private:
  struct Recuerdo {
    XML_BASE* elemento;
    uint64_t serie;  // the object's own number: a new one made where it was is not it
    std::unique_ptr<XML_BASE> copia;
    std::string nombre, id;
  };
  std::vector<Recuerdo> recuerdos_;
  // The ids of the elements the user file held when this program last read or wrote it.
  std::unordered_set<std::string> ids_en_disco_;
};

// What a read file held that the project cannot keep, as paragraphs of a message ("" for
// none): numbers no number variable can hold, references to no element they can name, and
// the project's own values given more than once.
std::string TextoValoresNoLeidos(const XML2OBJ& lectura);
