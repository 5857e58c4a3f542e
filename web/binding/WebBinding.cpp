// The core as the web page reaches it: plain values in and out (texts,
// numbers, a pattern as 280 characters), every failure turned into an error
// kind and the message the window's error box shows. Nothing here decides
// anything the core does not.
//
// Each subject has a file of its own, as the page's scripts have (Results,
// Fields, Drawing, Files, TextPattern, PictureImport, Disc, Firmware,
// Flashing, Labels); this file binds their functions under the names the page
// calls.

#include "web/binding/Disc.h"
#include "web/binding/Drawing.h"
#include "web/binding/Fields.h"
#include "web/binding/Files.h"
#include "web/binding/Firmware.h"
#include "web/binding/Flashing.h"
#include "web/binding/Labels.h"
#include "web/binding/PictureImport.h"
#include "web/binding/TextPattern.h"

#include <emscripten/bind.h>

using namespace web;

EMSCRIPTEN_BINDINGS(ledcodegen)
{
    emscripten::function("generate", &generate);
    emscripten::function("decimalSeparatorFor", &decimalSeparatorFor);
    emscripten::function("codeCopiedNotice", &codeCopiedNotice);
    emscripten::function("codeWrittenNotice", &codeWrittenNotice);
    emscripten::function("fieldTooLongNotice", &fieldTooLongNotice);
    emscripten::function("echoText", &echoText);
    emscripten::function("cellDescription", &cellDescription);
    emscripten::function("editedPattern", &editedPattern);
    emscripten::function("addedPattern", &addedPattern);
    emscripten::function("strokeLine", &strokeLine);
    emscripten::class_<History>("History")
        .constructor<const std::string&>()
        .function("current", &History::current)
        .function("apply", &History::apply)
        .function("canUndo", &History::canUndo)
        .function("canRedo", &History::canRedo)
        .function("undo", &History::undo)
        .function("redo", &History::redo);
    emscripten::function("limits", &limits);
    emscripten::function("labels", &labels);
    emscripten::function("pictureWorkingSize", &pictureWorkingSize);
    emscripten::function("pictureSizeRefusal", &pictureSizeRefusal);
    emscripten::function("pictureReadRefusal", &pictureReadRefusal);
    emscripten::function("fileLengthRefusal", &fileLengthRefusal);
    emscripten::function("pictureHeaderRefusal", &pictureHeaderRefusal);
    emscripten::function("statesPictureSize", &statesPictureSize);
    emscripten::function("svgRefusal", &svgRefusal);
    emscripten::function("svgDefaultSize", &svgDefaultSize);
    emscripten::function("svgzRefusal", &svgzRefusal);
    emscripten::function("fileReadRefusal", &fileReadRefusal);
    emscripten::function("fileWriteRefusal", &fileWriteRefusal);
    emscripten::function("flashOutcome", &flashOutcome);
    emscripten::function("bootloaderProgrammers", &bootloaderProgrammers);
    emscripten::function("flashHint", &flashHint);
    emscripten::function("clipboardRefusal", &clipboardRefusal);
    emscripten::function("textPattern", &textPattern);
    emscripten::function("picturePattern", &picturePattern);
    emscripten::function("patternFromText", &patternFromText);
    emscripten::function("textOfPattern", &textOfPattern);
    emscripten::function("patternFromCodeFile", &patternFromCodeFile);
    emscripten::function("disc", &disc);
    emscripten::function("firmware", &firmware);
    emscripten::function("firmwareChoices", &firmwareChoices);
    emscripten::function("flashChip", &flashChip);
    emscripten::function("displayFirmware", &displayFirmware);
}
