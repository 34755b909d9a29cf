// A control of a window or page reached as a test reaches it: by the object name it was
// made with, as a user finds it by what it shows. Null when none of that name and kind.
#pragma once

#include <QObject>
#include <QString>

template <class T>
T* Control(const QObject* raiz, const char* nombre) {
  return dynamic_cast<T*>(raiz->findChild<QObject*>(QString::fromLatin1(nombre)));
}
