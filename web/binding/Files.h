#pragma once
// Generate and the files, as files.js handles them: the code file's text
// and the notices after it, text art and code files read into the grid and
// text art written, and the refusals of files the browser will not read or
// write.

#include <emscripten/val.h>

#include <string>

namespace web {

// The Generate command: the two numbers as the window shows them, then the
// bytes of input.txt. A failing file stage comes after both numbers, as in
// the window. A failure names the field to correct ("speed" or "radius").
emscripten::val generate(const std::string& speedText, const std::string& radiusText, const std::string& separatorText,
                         const std::string& cells);

// What the page tells after Копировать код and Generate, as the window does.
std::string codeCopiedNotice(const std::string& code);
std::string codeWrittenNotice(const std::string& fileName);

// The sentence that refuses a file of size bytes (File.size, which may pass
// 2^32) named sourceName, read as role ("patternOrCode" or "picture"), before
// it is read, as the command line refuses it; empty within the limit.
std::string fileLengthRefusal(const std::string& sourceName, double size, const std::string& role);

// The page's own refusals: a file the browser would not read or write, the
// clipboard it would not give.
std::string fileReadRefusal(const std::string& sourceName);
std::string fileWriteRefusal(const std::string& fileName);
std::string clipboardRefusal();

// The cells of a file of text art or of a code file this program wrote,
// named sourceName; a file that does not read is told in the page's
// language, its name echoed as fileLengthRefusal echoes it.
emscripten::val patternFromText(const std::string& text, const std::string& sourceName);
emscripten::val patternFromCodeFile(const std::string& text, const std::string& sourceName);

// The pattern as text art, as a save writes it.
std::string textOfPattern(const std::string& cells);

} // namespace web
