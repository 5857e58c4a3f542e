/*
 * Each check writes, imports or formats a value, repeats the step by another route and compares
 * the two results. All of them end in failCheck, which aborts the process, so a check that returns
 * has held and callers need no result from it. The picture check builds on the text-art one,
 * calling it last with the pattern it imported. The code-file check goes through a real file in a
 * folder shared by the whole run, while the others work in memory alone.
 */
#include "FuzzChecks.h"

#include "core/Errors.h"
#include "core/files/CodeFileReader.h"
#include "host/files/CodeFileOutput.h"
#include "host/files/TextFiles.h"
#include "core/numbers/NumberText.h"
#include "core/pattern/PatternText.h"
#include "core/pattern/PictureImport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdlib.h> // mkdtemp

namespace led::fuzz {

namespace {

// Rounding to 18 digits and then half up to 15 moves a value by at most
// 0.5005 units of its 15th digit, which is 5.005E-15 of a value whose first
// digit is 1; the margin covers reading the text back in extended precision.
constexpr Extended kShownRelativeError = 5.01e-15L;

// The point period of the code files written back: the worked example's.
constexpr double kPointPeriod = 407.643312101911;

// A folder of this process's own for the code files written back, made on
// first use and removed when the process exits; libFuzzer exits so at the
// end of a run. Only a crash, which libFuzzer reports anyway, leaves it.
class CodeFileFolder {
public:
    CodeFileFolder()
    {
        // mkdtemp overwrites the six X's in place, so the name has to be a writable string and
        // holds the real path only after the call.
        std::string name = (std::filesystem::temp_directory_path() / "ledcodegen-fuzz-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) failCheck("a temporary folder can be made", name);
        path_ = name;
    }
    ~CodeFileFolder()
    {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, or while the other object still uses it.
    CodeFileFolder(const CodeFileFolder&) = delete;
    CodeFileFolder& operator=(const CodeFileFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& codeFileFolder()
{
    static const CodeFileFolder folder;
    return folder.path();
}

} // namespace

// The try block catches only a refusal by the parser or writer: a failed check aborts instead of
// throwing, so it is never mistaken for one.
void checkPatternTextReadsBack(const LedPattern& pattern)
{
    const std::string written = patternText(pattern);
    try {
        const LedPattern readBack = parsePatternText(written, "written");
        check(readBack == pattern, "text art reads back to the same pattern", written);
        check(patternText(readBack) == written, "text art read back writes the same text", written);
    } catch (const Exception& error) {
        failCheck("text art this program wrote reads back", error.message());
    }
}

namespace {

// Of importSettingsOf's second byte: bit 0 inverts, bits 1 to 6 choose the
// column and bit 7 the side the picture is fitted to.
constexpr int kColumnBits = 0x3F;
constexpr int kFitBit = 0x80;

// Opacity is kept and only brightness is mirrored, 0 becoming 255 and 200 becoming 55.
GreyImage negativeOf(const GreyImage& image)
{
    constexpr int kWhite = 255;
    GreyImage negative(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const GreyPixel pixel = image.at(x, y);
            negative.set(x, y, {static_cast<std::uint8_t>(kWhite - pixel.grey), pixel.alpha});
        }
    }
    return negative;
}

// Cells are numbered from 1 to kCellCount inclusive. Equal patterns pass, and a dark pattern lies
// within any other.
bool isWithin(const LedPattern& pattern, const LedPattern& outer)
{
    for (int k = 1; k <= kCellCount; ++k) {
        if (pattern.isLit(k) && !outer.isLit(k)) return false;
    }
    return true;
}

} // namespace

// The remainders bring every byte into range, so no input is rejected here. A second byte of 0x85
// gives invert on, column 2 (0x42 masked to six bits) and the fit to the width.
ImageImportSettings importSettingsOf(const unsigned char* bytes)
{
    ImageImportSettings settings;
    settings.thresholdPercent = bytes[0] % (kMaxThresholdPercent + 1);
    settings.invert = (bytes[1] & 1) != 0;
    settings.firstColumn = ((bytes[1] >> 1) & kColumnBits) % kColumnCount;
    settings.fit = (bytes[1] & kFitBit) != 0 ? PictureFit::Width : PictureFit::Height;
    return settings;
}

void checkImageImport(const GreyImage& image, const ImageImportSettings& settings)
{
    const LedPattern pattern = imageToPattern(image, settings);
    const std::string art = patternText(pattern);
    check(imageToPattern(image, settings) == pattern, "the same picture imports to the same pattern", art);

    // Only the fitted side has an exact size; the other follows from the picture's shape and is
    // merely required not to vanish.
    const ScaledSize size = fittedSize(image.width(), image.height(), settings.fit);
    check(settings.fit == PictureFit::Height ? size.rows == kRowCount && size.columns >= 1
                                             : size.columns == kColumnCount && size.rows >= 1,
          "the scaled picture fills the side it is fitted to", art);
    const int firstRow = firstRowInGrid(size.rows);
    ImageImportSettings atFirstColumn = settings;
    atFirstColumn.firstColumn = 0;
    const LedPattern unmoved = imageToPattern(image, atFirstColumn);
    for (int column = 0; column < kColumnCount; ++column) {
        for (int row = 0; row < kRowCount; ++row) {
            // With the first column at 3, grid column 5 has offset 2 and must match column 2 of
            // the unmoved import. Columns left of the first have a negative offset and must be
            // dark; the && below keeps that offset from reaching cellAt.
            const int offset = column - settings.firstColumn;
            const bool inPlace = offset >= 0 && offset < size.columns && row >= firstRow && row < firstRow + size.rows;
            const bool lit = pattern.isLit(cellAt(column, row));
            check(!lit || inPlace, "only cells in the picture's place light", art);
            check(lit == (offset >= 0 && unmoved.isLit(cellAt(offset, row))),
                  "a picture placed further right is the same picture moved", art);
        }
    }

    // Mirroring the brightness and flipping invert must cancel out, whatever the threshold.
    ImageImportSettings otherWay = settings;
    otherWay.invert = !settings.invert;
    check(imageToPattern(negativeOf(image), otherWay) == pattern,
          "the negative imported the other way round is the same pattern", art);

    // The comparison is with the highest threshold only, so two thresholds in between are never
    // compared with each other.
    ImageImportSettings everything = settings;
    everything.thresholdPercent = kMaxThresholdPercent;
    check(isWithin(pattern, imageToPattern(image, everything)), "a higher threshold lights no fewer cells", art);

    const PictureImport whole = importPicture(image, {.scaling = settings, .keepMargins = true});
    check(whole.pattern == pattern, "a picture imported with its margins is the picture scaled", art);
    // No particular pattern is expected of the cropped import, only that its ink counts are
    // consistent.
    const PictureImport cropped = importPicture(image, {.scaling = settings});
    check(cropped.litInkPixels >= 0 && cropped.litInkPixels <= cropped.inkPixels,
          "no more ink pixels lit than there are", patternText(cropped.pattern));

    checkPatternTextReadsBack(pattern);
}

void checkCodeFileReadsBack(const LedPattern& pattern)
{
    // Every input reuses this one name, so each write has to replace the file left by the one
    // before.
    const std::filesystem::path path = codeFileFolder() / "input.txt";
    try {
        writeCodeFile(pattern, kPointPeriod, DecimalSeparator::dot(), path);
        const LedPattern readBack = readCodeFilePattern(readWholeFile(path), path.string());
        check(readBack == pattern, "a code file reads back to the same pattern", patternText(pattern));
    } catch (const Exception& error) {
        failCheck("a code file this program wrote reads back", error.message());
    }
}

// The index must be from 0 to kFixedSeparatorCount - 1 and is not checked here; callers take a
// remainder first.
DecimalSeparator fixedSeparator(int index)
{
    static const DecimalSeparator separators[kFixedSeparatorCount] = {
        DecimalSeparator("."), DecimalSeparator(","), DecimalSeparator("\u066B")};
    return separators[index];
}

void failCheck(std::string_view what, std::string_view detail)
{
    // A string_view need not end in a null byte, hence the explicit lengths. Printing still stops
    // early at a null byte inside the text.
    std::fprintf(stderr, "check failed: %.*s [%.*s]\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// The value must be finite, since a NaN would fail the last comparison. For 0 the tolerance is 0
// too, so it has to read back exactly, which <= allows.
void checkShownTextReadsBack(Extended value, const DecimalSeparator& separator)
{
    const std::string shown = formatNumber(value, separator);
    Extended readBack = 0;
    try {
        readBack = parseNumber(shown, separator);
    } catch (const EConvertError&) {
        failCheck("a shown number reads back", shown);
    }
    check(formatNumber(readBack, separator) == shown, "a shown number read back shows the same", shown);
    check(std::fabs(readBack - value) <= kShownRelativeError * std::fabs(value),
          "a shown number lies within 15 digits of the value", shown);
}

} // namespace led::fuzz
