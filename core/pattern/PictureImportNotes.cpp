/*
 * Puts the figures of a PictureImport into sentences from the catalogue. In Russian the scale note
 * always appears, with what fell beyond the grid joined on, and lost ink gets a note of its own.
 * In any other language there is a note only for something left out or lost, and each opens with
 * the scale. The list can therefore be empty in English but not in Russian.
 */
#include "core/pattern/PictureImportNotes.h"

#include "core/RussianPlural.h"
#include "core/numbers/FigureText.h"
#include "core/sentences/Catalogue.h"

namespace led {

namespace {

// The three forms of each noun go with 1, 2 and 5: 1 клетка, 2 клетки, 5 клеток.
constexpr RussianNoun kCells{"клетка", "клетки", "клеток"};
constexpr RussianNoun kColumns{"колонка", "колонки", "колонок"};
constexpr RussianNoun kRows{"строка", "строки", "строк"};
// Enough to tell 8.71 pixels a cell from 8.75.
constexpr int kScaleDecimals = 2;
constexpr std::int64_t kPercent = 100;

// "1 : 7,14" for a picture shrunk, "4 : 1" for one enlarged.
std::string russianRatio(double pixelsPerCell, const DecimalSeparator& separator)
{
    if (pixelsPerCell >= 1) return "1 : " + figureText(pixelsPerCell, kScaleDecimals, separator);
    // Inverted so that the figure stays above 1: 0.25 pixels a cell is 4 cells a pixel.
    return figureText(1 / pixelsPerCell, kScaleDecimals, separator) + " : 1";
}

// "7.14 pixels", "1 pixel".
std::string englishPixels(double pixelsPerCell, const DecimalSeparator& separator)
{
    const std::string pixels = figureText(pixelsPerCell, kScaleDecimals, separator);
    // The singular is chosen from the text the reader sees, not from the number, so the two cannot
    // disagree.
    return pixels + (pixels == "1" ? " pixel" : " pixels");
}

std::string scaleSentence(const PictureImport& result, Language language, const DecimalSeparator& separator)
{
    const std::string columns = std::to_string(result.size.columns);
    if (language == Language::Russian) {
        // The noun agrees with the row count; the column count goes in as a bare number.
        return sentence(SentenceKey::ImportScale, language,
                        {columns, russianCount(result.size.rows, kCells), russianRatio(result.pixelsPerCell, separator)});
    }
    return sentence(SentenceKey::ImportScale, language,
                    {columns, std::to_string(result.size.rows), englishPixels(result.pixelsPerCell, separator)});
}

std::string inkPercent(const PictureImport& result)
{
    // A whole percentage, rounded down: 1 of 3 pixels gives 100 / 3 = 33. Multiplying first
    // matters, as 1 / 3 in integers is already 0. inkPixels must not be 0.
    return std::to_string(result.litInkPixels * kPercent / result.inkPixels);
}


} // namespace

std::string pictureScaleNote(const PictureImport& result, Language language, const DecimalSeparator& separator)
{
    std::string note = scaleSentence(result, language, separator);
    // Outside Russian the scale is returned alone, without the overflow figures or a closing full
    // stop.
    if (language != Language::Russian) return note;
    if (result.columnsBeyondGrid > 0) {
        note += "; " + sentence(SentenceKey::ImportColumnsBeyondGrid, language,
                                {russianCount(result.columnsBeyondGrid, kColumns)});
    }
    if (result.rowsBeyondGrid > 0) {
        note += "; " + sentence(SentenceKey::ImportRowsBeyondGrid, language,
                                {russianCount(result.rowsBeyondGrid, kRows)});
    }
    return note + ".";
}

std::string pictureInkNote(const PictureImport& result, Language language)
{
    // This also keeps inkPercent from dividing by zero: with no ink pixels 0 < 0 is false, so
    // nothing counts as lost.
    if (!result.mostInkLost()) return {};
    return sentence(SentenceKey::ImportInkLost, language, {inkPercent(result)});
}

std::vector<std::string> pictureImportNotes(const PictureImport& result, Language language,
                                            const DecimalSeparator& separator)
{
    std::vector<std::string> notes;
    if (language == Language::Russian) {
        notes.push_back(pictureScaleNote(result, language, separator));
        if (result.mostInkLost()) notes.push_back(pictureInkNote(result, language));
        return notes;
    }
    const std::string scale = scaleSentence(result, language, separator);
    if (result.columnsBeyondGrid > 0) {
        notes.push_back(scale + "; " + sentence(SentenceKey::ImportColumnsBeyondGrid, language,
                                                {std::to_string(result.columnsBeyondGrid)}));
    }
    // Both overflow notes can appear: a tall picture fitted to the width from first column 5 loses
    // 5 columns as well as its rows beyond 7.
    if (result.rowsBeyondGrid > 0) {
        notes.push_back(scale + "; " + sentence(SentenceKey::ImportRowsBeyondGrid, language,
                                                {std::to_string(result.rowsBeyondGrid)}));
    }
    // The ink sentence continues the scale here but stands alone in pictureInkNote, so its wording
    // has to suit both.
    if (result.mostInkLost()) notes.push_back(scale + ", and " + pictureInkNote(result, language));
    return notes;
}

} // namespace led
