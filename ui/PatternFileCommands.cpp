/*
 * Binds the menu's file and code commands to one PatternFiles object, made here with the window
 * and shared by them all. Each command simply runs one of its methods.
 */
#include "ui/GridCommands.h"

#include "ui/PatternFiles.h"

#include <QAction>

QList<QAction*> GridCommands::makePatternFileCommands()
{
    auto* files = new PatternFiles(window_);
    // Taking the method as a pointer lets connect use files as the receiver, so the connection
    // ends with that object.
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
