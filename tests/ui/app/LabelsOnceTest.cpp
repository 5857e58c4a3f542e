// The window takes every label it shares with the web page from the core's
// table (core/sentences/Labels.h): no source of ui/ writes one of them out
// again, as a string ("Отмена", or "&Плата:" with its mnemonic) or as a
// caption in a form (<string>Сгенирировать</string>). A label written by
// hand would drift from the page's.

#include "core/sentences/Labels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Source {
    fs::path path;
    std::string text;
};

std::vector<Source> windowSources()
{
    std::vector<Source> sources;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(LEDCODEGEN_SOURCE_DIR) / "ui")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h" && extension != ".ui")) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        sources.push_back({entry.path(), std::string(std::istreambuf_iterator<char>(file), {})});
    }
    return sources;
}

TEST(WindowLabels, AreTakenFromTheCoreNotWrittenAgain)
{
    const std::vector<Source> sources = windowSources();
    ASSERT_GT(sources.size(), 20u);
    for (const led::LabelRow& row : led::labelRows()) {
        if (row.shownBy != led::LabelShownBy::WindowAndPage) continue;
        const std::string text(row.text);
        for (const std::string& written : {"\"" + text + "\"", "\"&" + text + "\"", "<string>" + text + "</string>"}) {
            for (const Source& source : sources) {
                EXPECT_EQ(source.text.find(written), std::string::npos)
                    << source.path.string() << " writes the label " << row.name << " out: " << written;
            }
        }
    }
}

} // namespace
