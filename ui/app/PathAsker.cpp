/*
 * Sets up a Qt file dialog from the request, runs it and returns the first chosen path. For a save
 * it also keeps the default suffix in step with the chosen filter.
 */
#include "ui/app/PathAsker.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace led::ui {

namespace {

// The suffix of a filter's first pattern: "txt" for "Рисунки (*.txt)", empty
// for "Все файлы (*)".
QString firstSuffixOf(const QString& filter)
{
    // Captures from after "(*." up to a space or ")": "Pictures (*.png *.jpg)" gives "png".
    // Without a match captured(1) is empty, which sends the caller to its fallback.
    static const QRegularExpression suffixPattern(QStringLiteral(R"(\(\*\.([^\s)]+))"));
    return suffixPattern.match(filter).captured(1);
}

} // namespace

QString askWithFileDialog(QWidget* parent, const PathRequest& request)
{
    QFileDialog dialog(parent, request.caption, request.folder, request.nameFilters);
    dialog.setAcceptMode(request.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (request.saving) {
        const QString fallback = firstSuffixOf(request.nameFilters.section(QStringLiteral(";;"), 0, 0));
        const auto takeSuffixOf = [&dialog, fallback](const QString& filter) {
            const QString suffix = firstSuffixOf(filter);
            dialog.setDefaultSuffix(suffix.isEmpty() ? fallback : suffix);
        };
        // filterSelected tells only of later choices, so the filter the dialog opens with is
        // handled by this direct call.
        takeSuffixOf(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeSuffixOf);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace led::ui
