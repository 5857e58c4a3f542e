/*
 * Copies the core's label rows into one JavaScript object, keyed by name; a repeated name would
 * keep its last text.
 */
#include "web/binding/Labels.h"

#include "core/sentences/Labels.h"

#include <string>

using emscripten::val;

namespace web {

val labels()
{
    val result = val::object();
    for (const led::LabelRow& row : led::labelRows()) result.set(std::string(row.name), std::string(row.text));
    return result;
}

} // namespace web
