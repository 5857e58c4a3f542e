#pragma once
// What a front end tells once the code file's text has gone where the user
// asked: copied ("Код скопирован: 14 строк") or written to a file.

#include "core/sentences/Language.h"

#include <string>
#include <string_view>

namespace led {

// The notice for code put on the clipboard, with its number of lines (its
// line ends).
std::string codeCopiedNotice(std::string_view code, Language language);

// The notice for code written to the file named fileName, the name cut and
// its invisible characters written out (echoText).
std::string codeWrittenNotice(std::string_view fileName, Language language);

} // namespace led
