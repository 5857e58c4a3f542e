#include "cli/HelpText.h"
#include "cli/OptionTable.h"
#include "cli/ProgramTargets.h"
#include "core/numbers/FigureText.h"
#include "core/firmware/Boards.h"
#include "core/firmware/DisplayTable.h"
#include "core/firmware/FirmwareOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using led::cli::helpText;
using led::cli::Option;
using led::cli::optionTable;

namespace {

std::string manualPage()
{
    std::ifstream file(LEDCODEGEN_CLI_MANPAGE);
    EXPECT_TRUE(file) << LEDCODEGEN_CLI_MANPAGE;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// roff writes a dash that must stay a hyphen-minus as "\-", the ones inside
// a name ("--text-column") too.
std::string roffDashed(const Option& option)
{
    std::string dashed = "\\-\\-";
    for (char c : option.name) dashed += c == '-' ? std::string("\\-") : std::string(1, c);
    return dashed;
}

TEST(OptionTable, EveryOptionIsInTheHelpAndTheManualPage)
{
    const std::string help = helpText();
    const std::string page = manualPage();
    for (const Option& option : optionTable()) {
        EXPECT_NE(help.find("--" + std::string(option.name)), std::string::npos) << option.name;
        EXPECT_NE(page.find(roffDashed(option)), std::string::npos) << option.name;
        if (option.shortName != '\0') {
            EXPECT_NE(help.find(std::string("-") + option.shortName + ","), std::string::npos) << option.name;
            EXPECT_NE(page.find(std::string("\\-") + option.shortName), std::string::npos) << option.name;
        }
    }
}

// The firmware settings take their choices from the core's tables, and so
// does the help; the manual page, written by hand, must name them all too.
TEST(OptionTable, TheHelpAndTheManualPageNameEveryFirmwareChoice)
{
    std::vector<std::string> choices;
    for (const std::string& target : led::cli::programTargetNames()) choices.push_back(target);
    for (const auto& row : led::chips()) choices.emplace_back(row.name);
    for (const auto& row : led::clocks()) choices.push_back(std::to_string(row.hz));
    for (const auto& row : led::passStarts()) choices.emplace_back(row.name);
    const std::string help = helpText();
    const std::string page = manualPage();
    for (const std::string& choice : choices) {
        EXPECT_NE(help.find(choice), std::string::npos) << choice;
        EXPECT_NE(page.find(choice), std::string::npos) << choice;
    }
}

// The boards are the core's table: the help lists them from it, the manual
// page by hand (its dashes as roff writes them).
TEST(OptionTable, TheHelpAndTheManualPageNameEveryBoard)
{
    const std::string help = helpText();
    const std::string page = manualPage();
    for (const led::BoardChoice& board : led::arduinoBoards()) {
        std::string roffName;
        for (const char c : board.name) roffName += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(help.find("  " + std::string(board.name) + " "), std::string::npos) << board.name;
        EXPECT_NE(help.find(board.english), std::string::npos) << board.name;
        EXPECT_NE(page.find("\n" + roffName + "\t"), std::string::npos) << board.name;
    }
}

// text with its line breaks as spaces, as a reader takes a paragraph.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The display program's speed limits are the core's; the manual page
// states them by hand.
TEST(OptionTable, TheHelpAndTheManualPageGiveTheDisplayProgramsSpeedLimits)
{
    const std::string limits = led::shortestText(led::kSlowestShownRpm) + " to " +
                               led::shortestText(led::kFastestShownRpm) + " rpm";
    EXPECT_NE(oneLine(helpText()).find(limits), std::string::npos) << limits;
    EXPECT_NE(oneLine(manualPage()).find(limits), std::string::npos) << limits;
}

TEST(OptionTable, EveryRowIsComplete)
{
    for (const Option& option : optionTable()) {
        EXPECT_FALSE(option.help.empty()) << option.name;
        EXPECT_EQ(option.help.find('\n'), std::string::npos) << option.name;
        if (option.takesValue()) {
            EXPECT_NE(option.value, nullptr) << option.name;
        } else if (option.use != led::cli::OptionUse::Mode) {
            EXPECT_NE(option.flag, nullptr) << option.name;
        }
    }
}

} // namespace
