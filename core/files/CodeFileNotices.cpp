/*
 * Each notice is a catalogue sentence in the asked language with one figure filled in, a counted
 * noun or the echoed file name.
 */
#include "core/files/CodeFileNotices.h"

#include "core/EchoText.h"
#include "core/RussianPlural.h"
#include "core/sentences/Catalogue.h"

#include <algorithm>
#include <cstdint>

namespace led {

namespace {

constexpr RussianNoun kRussianLines{"строка", "строки", "строк"};

std::string lineCount(std::int64_t lines, Language language)
{
    if (language == Language::Russian) return russianCount(lines, kRussianLines);
    // Any language but Russian gets the English form, where 1 alone is singular: "0 lines".
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

} // namespace

std::string codeCopiedNotice(std::string_view code, Language language)
{
    // Counts LF characters, so text after the last one adds nothing and empty code gives 0.
    const auto lines = static_cast<std::int64_t>(std::count(code.begin(), code.end(), '\n'));
    return sentence(SentenceKey::CodeCopied, language, {lineCount(lines, language)});
}

std::string codeWrittenNotice(std::string_view fileName, Language language)
{
    return sentence(SentenceKey::CodeWritten, language, {echoText(fileName)});
}

} // namespace led
