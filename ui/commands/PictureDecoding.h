#pragma once
// A picture file read and decoded for the import without freezing the
// window: the picture decoder program (host/process/PictureDecoderRun.h) runs
// from a thread of its own while the window keeps painting, and a progress
// dialog, shown once the decoding outlasts a moment, offers to cancel it.
// The dialog is modal to the window, so no other command starts meanwhile.

#include "host/process/PictureDecoderRun.h"

#include <QString>

#include <optional>

class QWidget;

namespace led::ui {

// The picture at path (named name in messages), or nothing when the user
// cancelled. Throws as readWholeFile and decodePictureInProgram do, and
// led::Exception for a FIFO, whose opening would wait beyond any cancel.
std::optional<led::DecodedPicture> decodePictureInBackground(const QString& path, const QString& name,
                                                             QWidget* window);

} // namespace led::ui
