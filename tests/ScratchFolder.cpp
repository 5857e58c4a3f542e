#include "ScratchFolder.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

void ScratchFolder::SetUp()
{
    previous_ = fs::current_path();
    std::string name = (fs::temp_directory_path() / "ledcodegen-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    folder_ = name;
    fs::current_path(folder_);
}

void ScratchFolder::TearDown()
{
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string ScratchFolder::readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> ScratchFolder::readLines(const fs::path& path)
{
    const std::string text = readFile(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line has no CR LF: " << text.substr(start);
            break;
        }
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "bare LF in " << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

void ScratchFolder::writeFile(const fs::path& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
    out.close();
    // A fixture file that is not there as written would make the test check
    // something else than it says.
    if (!out) ADD_FAILURE() << "cannot write the fixture file " << path;
}

std::string crlfText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}
