/*
 * Turns a finished text layout into catalogue sentences: one about the width, either used or
 * exceeded, then one about characters without a glyph when there are any.
 */
#include "core/pattern/TextLayoutNotes.h"

#include "core/QuotedList.h"
#include "core/pattern/LedPattern.h"
#include "core/sentences/Catalogue.h"

namespace led {

std::vector<std::string> textLayoutNotes(const TextLayout& layout, int startColumn, Language language)
{
    const QuoteMarks marks = language == Language::Russian ? kGuillemets : kApostrophes;
    const std::string needed = std::to_string(layout.neededColumns);
    const std::string toEdge = std::to_string(kColumnCount - startColumn);
    std::vector<std::string> notes;
    if (layout.clippedText.empty()) {
        notes.push_back(sentence(SentenceKey::TextColumnsUsed, language, {needed, toEdge}));
    } else {
        // Both languages get the same five figures and each template picks its own. startColumn
        // counts from 0 while the sentence counts from 1, hence the added 1.
        notes.push_back(sentence(SentenceKey::TextWiderThanGrid, language,
                                 {needed, toEdge, quotedList({layout.clippedText}, marks),
                                  std::to_string(startColumn + 1), std::to_string(layout.clippedColumns)}));
    }
    if (!layout.unknownCharacters.empty()) {
        notes.push_back(
            sentence(SentenceKey::TextUnknownCharacters, language, {quotedList(layout.unknownCharacters, marks)}));
    }
    return notes;
}

} // namespace led
