// The file section of the grid's menu: patterns opened and saved, a code file
// read back, a picture imported, and the code copied or saved elsewhere.

#include "ui/commands/GridMenu.h"

#include "ui/app/LabelCaption.h"
#include "ui/commands/PatternFiles.h"

#include <QAction>

namespace led::ui {

QList<QAction*> GridMenu::makeFileCommands()
{
    auto* files = new PatternFiles(drawing_, numbers_, application_, window_);
    const auto command = [this, files](const QString& text, void (PatternFiles::*run)(),
                                       const QList<QKeySequence>& shortcuts = {}) {
        QAction* action = addCommand(text, shortcuts);
        connect(action, &QAction::triggered, files, run);
        return action;
    };
    return {
        command(labelCaption(led::Label::OpenPatternCommand), &PatternFiles::openPattern, {QKeySequence::Open}),
        command(labelCaption(led::Label::SavePatternCommand), &PatternFiles::savePatternAs, {QKeySequence::Save}),
        command(labelCaption(led::Label::OpenCodeFileCommand), &PatternFiles::openCodeFile),
        command(labelCaption(led::Label::ImportPictureCommand), &PatternFiles::importImage),
        command(labelCaption(led::Label::CopyCode), &PatternFiles::copyCode, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}),
        command(QStringLiteral("Сохранить код как…"), &PatternFiles::saveCodeAs),
    };
}

} // namespace led::ui
