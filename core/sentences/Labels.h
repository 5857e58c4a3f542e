#pragma once
// The captions of the controls the window and the web page both show, and
// the page's own, once. The window takes each from here; the page's build
// writes each into index.html where "{{name}}" stands (web/pageWithGrid.js),
// so that the page's first frame holds them without a script. Both front
// ends speak Russian alone (the command line shows no control), so a label
// has that one wording. The main window's own captions are among them,
// exactly as the window has always shown them ("Кол-во оборов в мин.:",
// "Сгенирировать").

#include <span>
#include <string_view>

namespace led {

enum class Label {
    // The main window's own captions, which the page repeats.
    WindowTitle,
    SpeedField,
    RadiusField,
    PointPeriod,
    PointCount,
    Generate,
    Credit,
    // The drawing commands: the window's grid menu, the page's toolbar.
    Undo,
    Redo,
    Clear,
    Invert,
    ShiftLeft,
    ShiftRight,
    ShiftUp,
    ShiftDown,
    MirrorLeftRight,
    FlipTopBottom,
    TextCommand,
    ImportPictureCommand,
    OpenPatternCommand,
    SavePatternCommand,
    OpenCodeFileCommand,
    CopyCode,
    // The disc view, and the direction the bar turns.
    DiscView,
    Clockwise,
    Anticlockwise,
    // The text dialog; a dialog's Cancel.
    TextDialog,
    TextField,
    TextColumn,
    TextReplacesDrawing,
    TextAddsToDrawing,
    GridPreview,
    Cancel,
    // The picture import dialog.
    ImportPicture,
    Threshold,
    InvertPicture,
    PictureColumn,
    Fit,
    FitHeight,
    FitWidth,
    KeepMargins,
    Apply,
    // The firmware dialog.
    FirmwareDialog,
    DisplayMode,
    Board,
    Clock,
    Flash,
    // The page's own.
    DrawingSection,
    DrawingToolbar,
    GridCells,
    GridHint,
    FirmwareCommand,
    DiscHint,
    DiscFigures,
    DiscWarnings,
    PictureFile,
    FirmwareAbout,
    MeasuredMode,
    TypedSpeedMode,
    SensorAngle,
    Direction,
    Bootloader,
    DownloadHex,
    DownloadSource,
    Close,
    CodeFiles,
    ModuleMissing,
};

// Who shows a label.
enum class LabelShownBy { WindowAndPage, Page };

struct LabelRow {
    Label label;
    std::string_view name; // the page's: "{{name}}" in index.html
    LabelShownBy shownBy;
    std::string_view text;
};

// The label's wording.
std::string_view labelText(Label label);

// Every label, in the order of Label.
std::span<const LabelRow> labelRows();

} // namespace led
