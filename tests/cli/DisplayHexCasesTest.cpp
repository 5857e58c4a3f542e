// The same .hex from every front end: tests/fixtures/display-hex-cases.json
// lists drawings with their settings and the .hex the display program gets
// for them, and the built ledcodegen-cli must write each byte for byte. The
// window's and the page's tests can read the same cases.
//
// The stored .hex files hold the display program as avr-gcc built it, so a
// change to firmware/display/ or to the compiler changes them all: run this
// test with LEDCODEGEN_UPDATE_DISPLAY_HEX=1 to write them anew from the
// command line, and review the difference.

#include "ProgramRun.h"
#include "ScratchFolder.h"

#include "core/firmware/DisplayProgram.h"
#include "core/pattern/PatternText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kCasesFile = fs::path(LEDCODEGEN_FIXTURES_PATH) / "display-hex-cases.json";

// One case as the fixture states it, in the terms of any front end.
struct HexCase {
    std::string name;
    std::string art;          // text art, as a pattern file holds it
    std::string speed;        // as typed
    std::string radius;       // as typed
    bool measured = false;    // "measured" or "typed"
    double sensorAngle = 0;   // degrees
    bool anticlockwise = false;
    std::string chip;
    std::string clockHz;
    fs::path hexPath;         // the expected .hex
};

std::string text(const QJsonObject& object, const char* key) { return object.value(key).toString().toStdString(); }

std::vector<HexCase> readCases()
{
    QFile file(QString::fromStdString(kCasesFile.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kCasesFile;
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).object().value("cases").toArray();
    std::vector<HexCase> read;
    for (const QJsonValue& value : cases) {
        const QJsonObject c = value.toObject();
        HexCase one;
        one.name = text(c, "name");
        for (const QJsonValue& row : c.value("art").toArray()) one.art += row.toString().toStdString() + "\n";
        one.speed = text(c, "speed");
        one.radius = text(c, "radius");
        one.measured = text(c, "mode") == "measured";
        one.sensorAngle = c.value("sensorAngle").toDouble();
        one.anticlockwise = text(c, "rotation") == "anticlockwise";
        one.chip = text(c, "chip");
        one.clockHz = std::to_string(c.value("clockHz").toInteger());
        one.hexPath = kCasesFile.parent_path() / text(c, "hex");
        read.push_back(one);
    }
    return read;
}

std::string quoted(const std::string& argument) { return "'" + argument + "'"; }

// The command line a user would type for the case.
std::string argumentsFor(const HexCase& c)
{
    std::string arguments = "--speed " + quoted(c.speed) + " --radius " + quoted(c.radius) +
                            " --pattern art.txt --target display --hex d.hex --mcu " + c.chip + " --f-cpu " +
                            c.clockHz + " --sync " + (c.measured ? "int0" : "none");
    if (c.sensorAngle != 0) arguments += " --sensor-angle " + QString::number(c.sensorAngle, 'g', 17).toStdString();
    if (c.anticlockwise) arguments += " --anticlockwise";
    return arguments;
}

// A number written with '.', whatever the locale.
double numberOf(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The case as the core takes it.
led::DisplaySettings settingsOf(const HexCase& c)
{
    led::DisplaySettings settings;
    settings.chip = led::findChip(c.chip);
    settings.clockHz = static_cast<std::uint32_t>(numberOf(c.clockHz));
    settings.mode = c.measured ? led::DisplayMode::Measured : led::DisplayMode::TypedSpeed;
    settings.typedRpm = numberOf(c.speed);
    settings.radiusMm = numberOf(c.radius);
    settings.sensorAngleDegrees = c.sensorAngle;
    settings.rotation = c.anticlockwise ? led::Rotation::Anticlockwise : led::Rotation::Clockwise;
    return settings;
}

class DisplayHexCases : public ScratchFolder {};

TEST_F(DisplayHexCases, TheCommandLineWritesEachStoredHex)
{
    const std::vector<HexCase> cases = readCases();
    ASSERT_GE(cases.size(), 3u);
    const bool update = std::getenv("LEDCODEGEN_UPDATE_DISPLAY_HEX") != nullptr;
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("art.txt", c.art);
        fs::remove("d.hex");
        ASSERT_EQ(runProgram(argumentsFor(c), ">out 2>err"), 0) << readFile("err");
        if (update) {
            fs::copy_file("d.hex", c.hexPath, fs::copy_options::overwrite_existing);
            continue;
        }
        EXPECT_EQ(readFile("d.hex"), readFile(c.hexPath)) << c.hexPath;
        // What the stored file means: the core's .hex for the case.
        EXPECT_EQ(readFile(c.hexPath), led::displayHex(led::parsePatternText(c.art, c.name), settingsOf(c)));
    }
}

} // namespace
