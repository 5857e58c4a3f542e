#pragma once
// The undo history of the grid for the session: every change of the cells is
// one step (a click, a Space, a stroke of the mouse, a command), and every
// step can be undone and redone. The history is unlimited.
//
// A step keeps the grid before and after it, so undoing it puts back exactly
// what the user saw. The QUndoStack is made with the first step, not at
// start-up.

#include "core/pattern/LedPattern.h"

#include <QObject>
#include <QString>

#include <functional>

class QUndoStack;

class GridUndo : public QObject {
    Q_OBJECT

public:
    // Puts a pattern into the grid without recording it.
    using ShowPattern = std::function<void(const led::LedPattern&)>;

    // current: the grid as it stands.
    GridUndo(const led::LedPattern& current, ShowPattern show, QObject* parent);
    ~GridUndo() override;

    // The grid now shows pattern: the change since the last step becomes a
    // step named stepName (for "Undo stepName"). Nothing happens when nothing
    // changed, or while a step is open.
    void record(const led::LedPattern& pattern, const QString& stepName);
    // Changes between these two calls are one step, such as a stroke.
    void openStep();
    void closeStep(const led::LedPattern& pattern, const QString& stepName);
    bool isStepOpen() const { return stepOpen_; }

    bool canUndo() const;
    bool canRedo() const;
    // The name of the step that undo or redo would take back, or an empty text.
    QString undoText() const;
    QString redoText() const;
    // Both do nothing while a step is open, or when there is nothing to do.
    void undo();
    void redo();

signals:
    // What undo and redo can do has changed.
    void stateChanged();

private:
    void putBack(const led::LedPattern& pattern);

    ShowPattern show_;
    // The grid as of the last step.
    led::LedPattern recorded_;
    bool stepOpen_ = false;
    QUndoStack* stack_ = nullptr;
};
