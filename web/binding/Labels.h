#pragma once
// The core's labels, for the page's build to write into index.html and for a
// script that words a control itself.

#include <emscripten/val.h>

namespace web {

// Every label by its name, { speedField: "Кол-во оборов в мин.:", ... }.
emscripten::val labels();

} // namespace web
