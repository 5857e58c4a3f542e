// The file section of the grid's menu: patterns opened and saved, a code file
// read back, a picture imported, and the code copied or saved elsewhere.

#include "ui/commands/GridMenu.h"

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
        command(tr("Открыть рисунок…"), &PatternFiles::openPattern, {QKeySequence::Open}),
        command(tr("Сохранить рисунок как…"), &PatternFiles::savePatternAs, {QKeySequence::Save}),
        command(tr("Открыть файл кода…"), &PatternFiles::openCodeFile),
        command(tr("Импорт изображения…"), &PatternFiles::importImage),
        command(tr("Копировать код"), &PatternFiles::copyCode, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}),
        command(tr("Сохранить код как…"), &PatternFiles::saveCodeAs),
    };
}

} // namespace led::ui
