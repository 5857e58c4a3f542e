#pragma once
// "a, b or c": the names of a table's rows as the help and the errors of
// ledcodegen-cli list them.

#include <cstddef>
#include <string>
#include <string_view>

namespace led::cli {

// "a, b or c" of a table's names; lastJoin stands before the last.
template <typename Rows, typename NameOf>
std::string alternatives(const Rows& rows, NameOf nameOf, std::string_view lastJoin = " or ")
{
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += std::string(i == 0 ? "" : i + 1 == rows.size() ? lastJoin : ", ") + nameOf(rows[i]);
    }
    return text;
}

} // namespace led::cli
