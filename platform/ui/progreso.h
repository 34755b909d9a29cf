// Work that may take a while (composing a file, reading a large one) runs through here:
// the window shows the busy cursor at once and, when the work lasts over a second, a
// small modal window with what is being done, so the program never looks hung. The
// work runs on a thread of its own while the windows keep painting; it must not touch
// a widget, and the user cannot act on the windows until it ends. (Work done in steps
// of its own, in the window's thread, shows them through `Progreso`, dialogos.h.)
#pragma once

#include <functional>
#include <string>

namespace plataforma::ui {

// Runs `trabajo` and returns when it has ended. `texto` (Windows-1252) says what is
// being done; the window comes up once the work has lasted `mostrar_tras_ms`.
void EjecutaConProgreso(const std::string& texto, const std::function<void()>& trabajo,
                        int mostrar_tras_ms = 1000);

// As EjecutaConProgreso, for work that waits on something outside (a shared folder that
// may stop answering, another program's lock): the window (shown, as that one, once the
// work has lasted `mostrar_tras_ms`) has a "Cancelar" button, and it and its button are
// the only things the user can act on meanwhile. True once the work has ended; false when
// the user cancelled: the work is then left to end on its own thread, so it must hold
// (by value, or shared) everything it uses and touch nothing of the caller's.
bool EjecutaCancelable(const std::string& texto, std::function<void()> trabajo, int mostrar_tras_ms = 1000);

}  // namespace plataforma::ui
