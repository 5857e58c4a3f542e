/*
 * Words a file failure in two steps: the reason sentence is filled with its figures, and the
 * result becomes the last figure of the frame sentence that names the place. The constructor does
 * this once in English for the base class and keeps the parts. fileLineErrorText runs the same
 * steps on those parts, so the wordings differ only by language.
 */
#include "core/FileLineError.h"

#include <utility>

namespace led {

namespace {

std::string reasonText(SentenceKey reason, const std::vector<std::string>& f, Language language)
{
    // The number of figures is known only at run time, while each braced list has a fixed length,
    // hence one call per count. Figures after the third are ignored.
    switch (f.size()) {
    case 0: return sentence(reason, language);
    case 1: return sentence(reason, language, {f[0]});
    case 2: return sentence(reason, language, {f[0], f[1]});
    default: return sentence(reason, language, {f[0], f[1], f[2]});
    }
}

std::string wordedText(SentenceKey frame, const FileLinePlace& place, SentenceKey reason,
                       const std::vector<std::string>& figures, Language language)
{
    const std::string line = std::to_string(place.line);
    const std::string why = reasonText(reason, figures, language);
    // Only this frame is given the column, as its third figure; the reason then moves to fourth
    // place.
    if (frame == SentenceKey::PatternFileCell) {
        return sentence(frame, language, {place.sourceName, line, std::to_string(place.column), why});
    }
    // The other frames get three figures, and place.column is left out even when it is set.
    return sentence(frame, language, {place.sourceName, line, why});
}

} // namespace

// The base is given the English wording before the members take the
// arguments over.
FileLineError::FileLineError(SentenceKey frame, FileLinePlace place, SentenceKey reason, std::vector<std::string> figures)
    : Exception(wordedText(frame, place, reason, figures, Language::English)),
      frame_(frame),
      place_(std::move(place)),
      reason_(reason),
      figures_(std::move(figures))
{
}

std::string fileLineErrorText(const FileLineError& error, Language language)
{
    return wordedText(error.frame(), error.place(), error.reason(), error.figures(), language);
}

} // namespace led
