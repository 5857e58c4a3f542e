/*
 * Builds the list in one pass; the comma goes in front of an item once the list holds text, so
 * none leads or trails.
 */
#include "core/QuotedList.h"

namespace led {

std::string quotedList(const std::vector<std::string>& items, QuoteMarks marks)
{
    std::string list;
    for (const std::string& item : items) {
        if (!list.empty()) list += ", ";
        list.append(marks.open).append(item).append(marks.close);
    }
    return list;
}

} // namespace led
