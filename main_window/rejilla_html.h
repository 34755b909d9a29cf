// A string grid as an HTML table, and as a page a browser opens.
#pragma once

#include <string>

namespace plataforma::ui {
class RejillaCadenas;
}

// The table of every cell of the grid, fixed ones included: one table row per grid
// row, `grupo` consecutive cells of a row sharing one table cell (joined by "<BR>";
// a group a row leaves short is closed at the row's end, so every table cell is
// closed; a group size below 1 counts as 1). Tabs and line feeds lay it out.
// Cell texts are written with "&", "<", ">" and '"' escaped, so any name reads back as
// it stands.
std::string grid_a_html(const plataforma::ui::RejillaCadenas* rejilla, int grupo);

// A whole page around the table, declaring its character set (Windows-1252, the
// bytes of the texts).
std::string pagina_html(const std::string& titulo, const std::string& tabla);
