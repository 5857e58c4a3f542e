#pragma once
// Every sentence that states a fact of the core, once, in each language a
// front end speaks. A sentence is looked up by its key and written with its
// figures: "{1}" in its text is the first figure, "{2}" the second, up to
// "{9}". The figures are finished texts (numbers with their separator and
// unit, quoted names), so the same key reads alike in the window, the
// command line and the web page.

#include "core/sentences/Language.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace led {

enum class SentenceKey {
    // Units that follow a figure.
    UnitPercent,
    UnitMilliseconds,
    UnitMicroseconds,
    UnitMegahertz,

    // What would spoil the image of a run (core/display/DisplayWarningText).
    WarningImageOverlaps,
    WarningPassLongerThanTurn,
    WarningZeroColumnDelay,
    WarningNegativeSpeed,
    WarningNegativeRadius,
    WarningFlicker,
    WarningLastColumnSmeared,
    WarningLastColumnCutShort,
    WarningsNone,
    WarningsUnjudged,

    // The disc's figures and the radii it is drawn for (core/display/DiscFigureText).
    DiscColumn,
    DiscColumnsPerTurn,
    DiscTurnsPerSecond,
    DiscDotArc,
    DiscImageShare,
    DiscPassAndTurn,
    DiscUndrawableRadius,

    // One cell of the grid (core/pattern/CellDescriptionText).
    CellDescription,
    CellMenuHint,
    CellWhatsThis,

    // A text set in the dot font (core/pattern/TextLayoutNotes).
    TextColumnsUsed,
    TextWiderThanGrid,
    TextUnknownCharacters,

    // A picture fitted to the grid (core/pattern/PictureImportNotes).
    ImportScale,
    ImportColumnsBeyondGrid,
    ImportRowsBeyondGrid,
    ImportInkLost,

    // How the firmware program closes the last column (core/firmware/FirmwareOptions).
    LastColumnLitThroughClosingBlock,
    LastColumnClosed,

    // Column timings a chip cannot wait (core/firmware/FirmwareProgram).
    RefusalNotFinite,
    RefusalNegativeDelay,
    RefusalBeyondExactDelay,
    RefusalClockTooFast,

    // Why a .hex was not built.
    HexToolchainMissing,
    HexArduinoCoreMissing,
    HexCompilerFailed,
    HexBuildCancelled,

    // What the display program cannot draw (core/firmware/DisplayTable).
    DisplayNoImage,
    DisplayBadRadius,
    DisplayBadSensorAngle,
    DisplaySensorAngleTooSmall,
    DisplayBadSpeed,
    DisplayWiderThanTurn,
    DisplayPastFullTurn,
    DisplayColumnTooShort,

    // What the display program's disc warns of (core/firmware/DisplayProgramModel).
    WarningProgramWiderThanTurn,
    WarningProgramPastFullTurn,
    WarningProgramSpeedOutsideRange,
    WarningProgramFastestBelowRequired,
    // Flashing a .hex through avrdude (core/flashing/FlashFailureText).
    FlashDone,
    FlashAvrdudeMissing,
    FlashPortPermission,
    FlashPortUnusable,
    FlashNoAnswer,
    FlashProgrammerNotFound,
    FlashSignatureMismatch,
    FlashVerifyMismatch,
    FlashCancelled,
    FlashFailed,
    FlashPortNeeded,
    // What the code file's commands tell when done (core/files/CodeFileNotices), and a field refused for its
    // length (the web page).
    CodeCopied,
    CodeWritten,
    FieldTooLong,
    // A file refused for its length before it is read (core/files/FileLimits).
    FileTooLongForPattern,
    FileTooLongForPicture,
    // A file the web page's browser could not read, or write.
    FileNotReadByBrowser,
    FileNotWrittenByBrowser,
    // A picture file refused (core/pattern/PictureLimits), and why.
    PictureRefused,
    PictureTooManyPixels,
    PictureNotDecodedByBrowser,
    // An SVG that refers outside itself (core/files/SvgReferences).
    SvgRefersOutside,
    SvgEmbedsTooDeep,
    SvgEmbedsTooManyPixels,
    SvgDeclaresEntities,
    SvgNamesStyleSheet,
    SvgImportsStyleSheet,
    // The disc picture's title (core/display/DiscSvg).
    DiscTitleClockwise,
    DiscTitleAnticlockwise,
    // The web page's clipboard, when the browser refuses it.
    ClipboardRefused,
    // Flashing that cannot start: a chip avrdude is not asked about here (core/flashing/Programmers), and the
    // .hex avrdude reads not written to the temporary folder.
    FlashChipUnknownToAvrdude,
    FlashHexNotWritten,
    // Where a pattern or code file fails to read, and why (core/FileLineError): a frame holding the
    // file's name, the line (and column) and the reason.
    PatternFileLine,
    PatternFileCell,
    CodeFileLine,
    PatternMalformedByte,
    PatternWrongCharacter,
    PatternRowWidth,
    PatternRowTooMany,
    PatternTooFewRows,
    CodeLastLineUnended,
    CodeEndsBeforeLine,
    CodeEndsBeforeColumnClosing,
    CodeEndsBeforeCell,
    CodeExpectedLine,
    CodeExpectedColumnClosing,
    CodeExpectedWholeDelay,
    CodeDelayDiffers,
    CodeExpectedCellNumber,
    CodeCellOutOfOrder,
    CodeCellInLaterColumn,
    CodeClosingsMiscounted,
    CodeEndsBeforeClosingBlock,
    CodeLineAfterClosingBlock,
    // A compressed SVG (SVGZ) that is not inflated for reading.
    SvgzInflatesTooFar,
    SvgzDamaged,
    // A flashing dialog's row for the Arduino bootloader of a chip other than
    // the ATmega328P (core/flashing/ProgrammerOffers), and the web page's
    // hints beside its Прошить… button.
    FlashBootloaderOfChip,
    FlashPageNeedsWebSerial,
    FlashPageNoBootloader,
    FlashPageConnectBoard,
    // How the display is wired to the board chosen (core/firmware/BoardWiring).
    WiringBoardHeading,
    WiringChipHeading,
    WiringChipPower,
    WiringSensor,
    WiringNoSensor,
    WiringLeds,
    WiringRow,
    WiringRowTop,
    WiringRowMiddle,
    WiringRowBottom,
    WiringChipPin,
    // A board that fixes the chip and its clock, beside a firmware dialog's
    // board list (core/firmware/BoardText).
    BoardFixesChipAndClock,
    // Flashing in plain sight: the chip a wrong signature belongs to and what to choose for it, why a board does
    // not answer, what a cancel left in the chip (core/flashing/FlashFailureText), no serial port plugged in, the
    // phases of a run (core/flashing/FlashProgressText), and a .hex file refused before avrdude runs
    // (core/flashing/FlashableHex).
    FlashSignatureOfBoards,
    FlashSignatureOfBareChip,
    FlashSignatureOfOtherChip,
    FlashNoAnswerOldBootloader,
    FlashNoAnswerBootloader,
    FlashNoAnswerProgrammer,
    FlashCancelledUntouched,
    FlashCancelledUnverified,
    FlashNoPort,
    FlashPhaseConnectingBootloader,
    FlashPhaseConnectingProgrammer,
    FlashPhaseWriting,
    FlashPhaseVerifying,
    FlashHexNotIntelHex,
    FlashHexEmpty,
    FlashHexPastFlash,
    FlashHexIntoBootloader,
    // Sentences the front ends and the host once wrote by hand: why the
    // picture decoder gave no picture (host/process/PictureDecoderRun), a
    // picture file that ends early or is a pipe, a save made in place
    // (host/files/TextFiles), a toolchain stopped at its limit
    // (firmware/HexBuild), and what the display program needs no choice
    // for (the window's firmware dialog).
    PictureNotHandedToDecoder,
    PictureDecoderNotStarted,
    PictureDecodingTooLong,
    PictureDecodingTooMuchProcessorTime,
    PictureDecodingTooMuchMemory,
    PictureDecoderStoppedBySignal,
    PictureDecoderAnswerTooLong,
    PictureDecoderGaveNoPicture,
    PictureDecodingOutOfMemory,
    PictureEndsEarly,
    PictureFileIsAPipe,
    SavedInPlaceForHardLinks,
    SavedInPlaceForFolder,
    HexToolTookTooLong,
    HexToolWroteTooMuch,
    HexNoTemporaryFolder,
    HexNotBuiltForDisplayProgram,
    HexReadyWithoutBuild,
    OptionOffSensorAngleWithoutSensor,
    OptionOffPassStartForDisplayProgram,
    OptionOffLastColumnForDisplayProgram,
};

// The last key above, so that a test can go through them all; a key added
// after it moves this along.
inline constexpr SentenceKey kLastSentenceKey = SentenceKey::OptionOffLastColumnForDisplayProgram;

// The sentence of key in language with its places still in it.
std::string_view sentenceTemplate(SentenceKey key, Language language);

// The sentence of key in language, each "{n}" replaced by the n-th figure. A
// place without a figure stays as it is, so a missing figure shows.
std::string sentence(SentenceKey key, Language language, std::initializer_list<std::string_view> figures = {});

// Any text with "{n}" places filled, for the templates above.
std::string fillPlaces(std::string_view text, std::initializer_list<std::string_view> figures);

} // namespace led
