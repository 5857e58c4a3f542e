// A pattern or code file that does not read is told in either language from
// the same error: the English wording is the one the command line and the
// window have always shown, the Russian one the web page shows.

#include "ScratchFolder.h"

#include "core/files/CodeFileReader.h"
#include "core/FileLineError.h"
#include "core/pattern/PatternText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using led::FileLineError;
using led::Language;
using led::SentenceKey;

namespace {

std::string rows(int count, const std::string& row = std::string(40, '.'))
{
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

// Cells 1 and 3 are lit in column 1, which the lines from delay_us(407) to PORTD=0 close, and cell
// 9 in column 2, which the block after "//end" closes. Index i here is line i + 1 of the file,
// which is how the cases arrive at their line numbers.
const std::vector<std::string> kWorkedExample = {
    "//1", "PORTB.4=1;", "//3", "PORTB.2=1;", "delay_us(407);", "PORTB=0;", "PORTD=0;",
    "//9", "PORTB.3=1;", "//end", "delay_us(1421);", "PORTB=0;", "PORTD=0;", "delay_ms(5);",
};

// Puts any number of lines in place of line i, counted from 0 and below 14: an empty replacement
// drops the line, a longer one moves the rest down. Works on a copy, so the cases do not disturb
// one another.
std::string workedExampleWith(std::size_t i, const std::vector<std::string>& replacement)
{
    std::vector<std::string> lines = kWorkedExample;
    lines.erase(lines.begin() + static_cast<long>(i));
    // begin() is asked for again because erase invalidated the earlier iterators. If the last line
    // was erased, this position is the end, where insert still works.
    lines.insert(lines.begin() + static_cast<long>(i), replacement.begin(), replacement.end());
    return crlfText(lines);
}

using Read = std::function<void()>;

Read art(const std::string& text)
{
    // Holds its own copy of the text, since it runs long after the argument is gone. Parsing waits
    // until the test calls it, so the error is thrown inside the test's try block and not while
    // the cases are being built.
    return [text] { led::parsePatternText(text, "art.txt"); };
}

Read code(const std::string& text)
{
    // Deferred and copied as in art; the pattern read is dropped, as only the error matters here.
    return [text] { led::readCodeFilePattern(text, "input.txt"); };
}

// An error no file can give (the reader checks the end before), worded all the same.
Read thrown(SentenceKey reason)
{
    return [reason] { throw FileLineError(SentenceKey::CodeFileLine, {"input.txt", 3}, reason); };
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// Both wordings are written out in full, place included, so a change to either sentence must be
// made here too.
struct WordingCase {
    std::string name;
    Read read;
    std::string english;
    std::string russian;
};

// Keeps failure output to the case's name; the struct holds a function and has no readable form of
// its own.
void PrintTo(const WordingCase& c, std::ostream* out) { *out << c.name; }

class FileLineWording : public ::testing::TestWithParam<WordingCase> {};

TEST_P(FileLineWording, IsTheSameFactInEitherLanguage)
{
    const WordingCase& c = GetParam();
    try {
        // Only a FileLineError is caught below. A read that succeeds fails here, and an exception
        // of another type leaves the test body and is reported by GoogleTest as a failure.
        c.read();
        FAIL() << "read without an error";
    } catch (const FileLineError& error) {
        // The error's own message must equal the English text, and both languages are worded from
        // the same error object, so it has to carry the facts (place, numbers, quoted text) and
        // not just a finished sentence.
        EXPECT_EQ(error.message(), c.english);
        EXPECT_EQ(led::fileLineErrorText(error, Language::English), c.english);
        EXPECT_EQ(led::fileLineErrorText(error, Language::Russian), c.russian);
    }
}

// Ends the messages about code files; those about pattern files go without it.
const std::string kNotOurs = " (not a code file of this program)";
const std::string kNotOursRu = " (это не файл кода этой программы)";

INSTANTIATE_TEST_SUITE_P(
    Cases, FileLineWording,
    ::testing::Values(
        WordingCase{"TooFewRows", art(rows(6)), "art.txt, line 7: the file ends after 6 rows; a pattern has 7 rows",
                    "art.txt, строка 7: файл кончается, а рядов в нём лишь 6; в рисунке их 7"},
        WordingCase{"RowTooMany", art(rows(7) + "\n" + rows(1)), "art.txt, line 9: one row too many; a pattern has 7 rows",
                    "art.txt, строка 9: лишний ряд: в рисунке 7 рядов"},
        WordingCase{"RowTooLong", art(rows(6) + std::string(41, '#') + "\n"),
                    "art.txt, line 7, column 41: the row has 41 cells instead of 40",
                    "art.txt, строка 7, столбец 41: клеток в ряду 41, а не 40"},
        // A lone CR inside a row is the character itself, raw, as the front
        // end escapes the whole message.
        WordingCase{"WrongCharacter", art(std::string(40, '.') + "\r\r\n" + rows(6)),
                    "art.txt, line 1, column 41: \"\r\" is neither \"#\" (lit) nor \".\" (dark)",
                    "art.txt, строка 1, столбец 41: «\r» — не «#» (горит) и не «.» (не горит)"},
        WordingCase{"MalformedByte", art(rows(3) + "#\x80" + std::string(38, '.') + "\n" + rows(3)),
                    "art.txt, line 4, column 2: the byte \\x80 is not part of a UTF-8 character",
                    "art.txt, строка 4, столбец 2: байт \\x80 не входит ни в один символ UTF-8"},
        WordingCase{"NoLastLineEnd", code("//1"), "input.txt, line 1: the last line has no line end" + kNotOurs,
                    "input.txt, строка 1: последняя строка не кончается переводом строки" + kNotOursRu},
        WordingCase{"CutShort", code(workedExampleWith(13, {})),
                    "input.txt, line 14: the file ends where \"delay_ms(5);\" should follow" + kNotOurs,
                    "input.txt, строка 14: файл кончается там, где должна идти строка «delay_ms(5);»" + kNotOursRu},
        WordingCase{"WrongLine", code(workedExampleWith(3, {"PORTB.1=1;"})),
                    "input.txt, line 4: expected \"PORTB.2=1;\"" + kNotOurs,
                    "input.txt, строка 4: ожидалась строка «PORTB.2=1;»" + kNotOursRu},
        WordingCase{"NoColumnClosing", code("hello\r\n"),
                    "input.txt, line 1: expected a column closing \"delay_us(...);\"" + kNotOurs,
                    "input.txt, строка 1: ожидалось завершение столбца «delay_us(...);»" + kNotOursRu},
        WordingCase{"NotAWholeDelay", code(workedExampleWith(4, {"delay_us(407.5);"})),
                    "input.txt, line 5: expected a column delay of whole microseconds, as \"delay_us(407);\"" + kNotOurs,
                    "input.txt, строка 5: ожидалась задержка столбца в целых микросекундах, как «delay_us(407);»" +
                        kNotOursRu},
        WordingCase{"DelaysDiffer",
                    code(crlfText({"delay_us(407);", "PORTB=0;", "PORTD=0;", "delay_us(408);", "PORTB=0;",
                                   "PORTD=0;", "//15", "PORTB.4=1;", "//end", "delay_us(1421);", "PORTB=0;",
                                   "PORTD=0;", "delay_ms(5);"})),
                    "input.txt, line 4: the delay differs from the earlier columns' 407" + kNotOurs,
                    "input.txt, строка 4: задержка не та, что у прежних столбцов: у них 407" + kNotOursRu},
        WordingCase{"CellOutOfRange", code(workedExampleWith(0, {"//281"})),
                    "input.txt, line 1: expected a cell number from 1 to 280 after \"//\"" + kNotOurs,
                    "input.txt, строка 1: после «//» ожидался номер ячейки от 1 до 280" + kNotOursRu},
        WordingCase{"CellsOutOfOrder", code(workedExampleWith(2, {"//1"})),
                    "input.txt, line 3: cell 1 comes after cell 1" + kNotOurs,
                    "input.txt, строка 3: ячейка 1 идёт после ячейки 1" + kNotOursRu},
        WordingCase{"CellInAnUnclosedColumn", code(crlfText({"//9", "PORTB.3=1;", "//end"})),
                    "input.txt, line 1: cell 9 lies in column 2 but 0 columns were closed before it" + kNotOurs,
                    "input.txt, строка 1: ячейка 9 лежит в столбце 2, а до неё завершено столбцов: 0" + kNotOursRu},
        WordingCase{"ClosingBeyondTheLastCell",
                    code(workedExampleWith(9, {"delay_us(407);", "PORTB=0;", "PORTD=0;", "//end"})),
                    "input.txt, line 13: 2 column closings come before \"//end\" where 1 belong" + kNotOurs,
                    "input.txt, строка 13: завершений столбцов перед «//end» 2, а должно быть 1" + kNotOursRu},
        WordingCase{"Empty", code(""), "input.txt, line 1: the file ends before the closing block \"//end\"" + kNotOurs,
                    "input.txt, строка 1: файл кончается раньше заключительного блока «//end»" + kNotOursRu},
        WordingCase{"LineAfterTheEnd", code(crlfText(kWorkedExample) + "\r\n"),
                    "input.txt, line 15: a line after the closing block" + kNotOurs,
                    "input.txt, строка 15: строка после заключительного блока" + kNotOursRu},
        WordingCase{"EndsBeforeColumnClosing", thrown(SentenceKey::CodeEndsBeforeColumnClosing),
                    "input.txt, line 3: the file ends where a column closing should follow" + kNotOurs,
                    "input.txt, строка 3: файл кончается там, где должно идти завершение столбца" + kNotOursRu},
        WordingCase{"EndsBeforeCell", thrown(SentenceKey::CodeEndsBeforeCell),
                    "input.txt, line 3: the file ends where a cell should follow" + kNotOurs,
                    "input.txt, строка 3: файл кончается там, где должна идти ячейка" + kNotOursRu}),
    [](const auto& info) { return info.param.name; });

} // namespace
