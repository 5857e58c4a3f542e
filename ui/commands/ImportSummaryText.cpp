/*
 * Fetches the import's scale and ink notes from the core in Russian and converts them to QString;
 * only the scale note needs the decimal separator.
 */
#include "ui/commands/ImportSummaryText.h"

#include "core/pattern/PictureImportNotes.h"

namespace led::ui {

QString importScaleText(const led::PictureImport& result, const led::DecimalSeparator& separator)
{
    return QString::fromStdString(led::pictureScaleNote(result, led::Language::Russian, separator));
}

QString importWarningText(const led::PictureImport& result)
{
    return QString::fromStdString(led::pictureInkNote(result, led::Language::Russian));
}

} // namespace led::ui
