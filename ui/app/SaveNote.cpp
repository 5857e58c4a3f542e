#include "ui/app/SaveNote.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace led::ui {

void showSaveNote(const std::string& note, QWidget* parent)
{
    if (note.empty()) return;
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Сохранение"),
                                QStringLiteral("Файл записан на месте, не целиком заново: %1")
                                    .arg(QString::fromStdString(note)),
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("saveNote"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace led::ui
