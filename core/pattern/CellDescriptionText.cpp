/*
 * Looks up the sentences that describe a cell in the requested language, filling in the cell's
 * number, position and port bit.
 */
#include "core/pattern/CellDescriptionText.h"

#include "core/pattern/LedPattern.h"
#include "core/pattern/PinMap.h"
#include "core/sentences/Catalogue.h"

namespace led {

std::string cellDescription(int k, Language language)
{
    const int row = rowOfCell(k);
    // The port bit is looked up from the zero-based row, before the display adds 1.
    return sentence(SentenceKey::CellDescription, language,
                    {std::to_string(k), std::to_string(columnOfCell(k) + 1), std::to_string(row + 1),
                     portBitOfRow(row)});
}

std::string cellMenuHint(Language language) { return sentence(SentenceKey::CellMenuHint, language); }

std::string cellHint(Language language)
{
    return sentence(SentenceKey::CellWhatsThis, language, {cellMenuHint(language)});
}

} // namespace led
