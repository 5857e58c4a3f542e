#pragma once
// What stands where a folder's code file goes: nothing, the file itself, or
// one of the faults a test puts there to make the file stage fail, all of
// which fail for root too.

#include <filesystem>
#include <string>

enum class CodeFileFault {
    None,                 // the place is free, or holds a file
    Directory,            // a folder in the file's place: creating it fails
    LinkToFullDevice,     // a link to /dev/full: creating works, writing fails
    LinkIntoMissingFolder // a link into a folder that does not exist: creating fails
};

// Removes whatever stands in the code file's place in folder and puts the
// fault there (nothing for None).
void placeCodeFileFault(const std::filesystem::path& folder, CodeFileFault fault);

CodeFileFault codeFileFaultIn(const std::filesystem::path& folder);

// The code file's bytes, or a description in angle brackets of whatever else
// stands in its place ("<no file>", "<directory>", "<link to ...>").
std::string codeFilePlaceContent(const std::filesystem::path& folder);

// Makes the code file's place in to the same as in from.
void copyCodeFilePlace(const std::filesystem::path& from, const std::filesystem::path& to);

// Replaces the code file in folder with a file of the given content.
void writeCodeFilePlace(const std::filesystem::path& folder, const std::string& content);
