// The labels' table: every label worded, under a name of its own that the
// page's build can place ("{{name}}": letters alone).

#include "core/sentences/Labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace {

bool isPlaceName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

TEST(Labels, EveryLabelIsWordedUnderANameOfItsOwn)
{
    std::set<std::string_view> names;
    for (const led::LabelRow& row : led::labelRows()) {
        EXPECT_TRUE(isPlaceName(row.name)) << "\"" << row.name << "\"";
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " names two labels";
        EXPECT_FALSE(row.text.empty()) << row.name;
        // The build fills "{{name}}" once; a text that held a place would be filled again.
        EXPECT_EQ(row.text.find("{{"), std::string_view::npos) << row.name;
        EXPECT_EQ(led::labelText(row.label), row.text) << row.name;
    }
}

} // namespace
