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

  // How a save's work on the files is run, so that a folder that does not answer (a share
  // gone quiet) can be shown and given up: `trabajo` is run and true answered once it has
  // ended, or false when the user gave up waiting for it (it then ends on its own, later,
  // holding what it uses; it touches nothing of the caller's). `que` (Windows-1252) says
  // what is waited for. Without one, the work runs in place.
  using Ejecutor = std::function<bool(const std::string& que, std::function<void()> trabajo)>;

  // Writes the user elements (usuario) or the program elements (to a numbered copy) with
  // what they reference, and the list of what was saved, "guarda_bd.txt". A failure says
  // why (its message empty when the user file could not be read at start: that was said
  // then); the file that was there is as it was. A user file without permission to write
  // it is refused by name. The user file is written under the program folder's lock
  // (plataforma::CerrojoCarpeta: another Vorlant, on this machine or another, saves one at a
  // time), and what another program saved in it since this one last read or wrote it joins
  // the catalogue first (Une): what the join told (renames, elements both changed, elements
  // kept that this window had taken out) comes in the message of its result, whether the
  // save worked or not. What was written is then what this window read: its fingerprint
  // and its elements are taken from the bytes written, never read back. Its files are
  // those of the program folder `dir_programa`. `ejecuta` runs the work on the files
  // (waiting for the lock included); given up, the save fails saying so.
  plataforma::Resultado Guarda(const std::string& dir_programa, bool usuario,
                               const Ejecutor& ejecuta = nullptr);
  // The next free "database/bd_programa<n>.xml" (the file itself when free).
  static std::string NombreCopia(const std::string& dir_programa);
  // The element and what it references join the catalogue (an element whose id it holds
  // already stays out) and the user's elements are written.
  plataforma::Resultado AnadeUsuario(XML_BASE* elemento, const std::string& dir_programa,
                                     const Ejecutor& ejecuta = nullptr);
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

  // What the join of a save told.
  struct UNION {
    // This window's elements named apart ("_1", "_2"… appended, REGLA_CATALOGO) because the
    // other's, saved under that name, hold other values: old name and new.
    std::vector<std::pair<std::string, std::string>> renombrados;
    // Elements both changed, each its own way, kept both under the names each gave them:
    // this window's name, the other's.
    std::vector<std::pair<std::string, std::string>> ambos;
    // Elements this window had taken out, changed by the other since: kept, by name.
    std::vector<std::string> recuperados;
    bool vacia() const { return renombrados.empty() && ambos.empty() && recuperados.empty(); }
  };
  // What another program saved in the user file since this one last read or wrote it
  // (`otra`, that file as read now) joins the catalogue: a join of three, what this program
  // read or wrote last (its elements as they were then), what it holds now and what the
  // file holds now. An element is one across the three by its name, or by its values when
  // renamed. An element this program did not change since follows the file: it takes the
  // other's values and name (the very object, so the open project follows too), and goes
  // when the other took it out (unless a catalogue element still uses it). One only this
  // program changed, or took out, stays as it is here. Only one both changed, each its own
  // way, is kept twice: the other's under the name it was saved under, this program's
  // renamed when the names meet (told); one taken out here and changed there comes back
  // (told). A new element of the other's joins, and a user element of the catalogue that
  // bears its name with other values is renamed (told). One that the catalogue holds with
  // the same name and values is the catalogue's. Time in step with the elements, whatever
  // their names. `otra` keeps (and frees) what did not join.
  UNION Une(XML_PROYECTO& otra);

  // Called with each user element a join takes out of the catalogue (the other took it
  // out), once nothing of the catalogue refers to it: the caller decides what becomes of
  // it. Without one, the catalogue keeps it, unlisted, until it is emptied.
  std::function<void(XML_BASE*)> al_quitar;
  // Called with each element of the catalogue that took the other's values in a join, once
  // what it references is in the catalogue (elements that just joined among them): a
  // project that holds it is to hold those too.
  std::function<void(XML_BASE*)> al_seguir;

 private:
  struct Recuerdo {
    XML_BASE* elemento;
    uint64_t serie;  // the object's own number: a new one made where it was is not it
    std::unique_ptr<XML_BASE> copia;
    std::string nombre, id;
  };
  std::vector<Recuerdo> recuerdos_;
  // The user elements as this program last read or wrote them (the base of a join): the
  // object, its name and fingerprints of its values as a file holds them, with its name
  // and without.
  struct Base {
    XML_BASE* elemento;
    uint64_t serie;
    std::string tipo, nombre;
    uint64_t firma, firma_sin_nombre;
  };
  std::vector<Base> base_;
  std::string ruta_usuario_;  // the user file they are of
  void TomaBase();
  // Elements a join took out with no one to hand them to.
  std::vector<std::unique_ptr<XML_BASE>> retirados_;
};

// What a read file held that the project cannot keep, as paragraphs of a message ("" for
// none): numbers no number variable can hold, references to no element they can name, and
// the project's own values given more than once.
std::string TextoValoresNoLeidos(const XML2OBJ& lectura);
