/*
 * Writes a file through led::writeWholeFile and shows the note it returns, if there is one, in a
 * box that does not block the caller.
 */
#include "ui/app/SaveNote.h"

#include "host/files/TextFiles.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <string>

namespace led::ui {

void saveWholeFile(const std::filesystem::path& path, std::string_view bytes, QWidget* parent)
{
    const std::string note = led::writeWholeFile(path, bytes, led::Language::Russian);
    if (note.empty()) return;
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Сохранение"), QString::fromStdString(note),
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("saveNote"));
    // open() returns at once, so the box deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace led::ui
