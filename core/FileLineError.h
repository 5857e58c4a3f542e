#pragma once
// A pattern or code file that does not read: where it fails (the file's name,
// the line and, where one character is at fault, its column) and why, kept
// as sentences of the catalogue with their figures, so that each front end
// words the failure in the language it speaks. message() is the English
// wording, which the command line shows; the window and the web page show
// the Russian one.

#include "core/Errors.h"
#include "core/sentences/Catalogue.h"
#include "core/sentences/Language.h"

#include <cstddef>
#include <string>
#include <vector>

namespace led {

// Where in a file a reader stopped. Lines and columns count from 1, as an
// editor shows them; column 0 when the whole line is at fault.
struct FileLinePlace {
    std::string sourceName;
    std::size_t line = 0;
    std::size_t column = 0;
};

class FileLineError : public Exception {
public:
    // frame is the sentence that places the failure (PatternFileLine,
    // PatternFileCell or CodeFileLine); reason, with its figures (at most
    // three, finished texts), says what is wrong there.
    FileLineError(SentenceKey frame, FileLinePlace place, SentenceKey reason, std::vector<std::string> figures = {});

    SentenceKey frame() const { return frame_; }
    const FileLinePlace& place() const { return place_; }
    SentenceKey reason() const { return reason_; }
    const std::vector<std::string>& figures() const { return figures_; }

private:
    SentenceKey frame_;
    FileLinePlace place_;
    SentenceKey reason_;
    std::vector<std::string> figures_;
};

// "art.txt, line 9: one row too many; a pattern has 7 rows" in language,
// without a closing period (messageForDisplay adds it).
std::string fileLineErrorText(const FileLineError& error, Language language);

} // namespace led
