// The pictures of the element trees: the project tree, the catalogue browser's tree and
// the systems tree show them by an element's tipo and subtipo.
#pragma once

#include <string>
#include <vector>

#include <QIcon>

// The image index of a node of an element of that tipo and subtipo.
int IconoNodo(const std::string& tipo, const std::string& subtipo);
// The node pictures by image index (indices 0 to 54).
std::vector<QIcon> ImagenesArbol();
