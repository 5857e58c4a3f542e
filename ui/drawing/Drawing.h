#pragma once
// The drawing on the grid: the 7 × 40 pattern and its undo history for the
// session. It is the one place the grid is held; the window's check boxes
// show it, and every command and view reads it from here.
//
// Every change is one step (a click, a Space, a stroke of the mouse, a
// command), and every step can be undone and redone; the history is
// unlimited. A step keeps the grid before and after it, so undoing it puts
// back exactly what the user saw. The QUndoStack is made with the first step,
// not at start-up.

#include "core/pattern/LedPattern.h"

#include <QObject>
#include <QString>

class QUndoStack;

namespace led::ui {

class Drawing : public QObject {
    Q_OBJECT

public:
    explicit Drawing(QObject* parent);
    ~Drawing() override;

    const led::LedPattern& pattern() const { return pattern_; }

    // Makes pattern the drawing as one step named stepName (for "Undo
    // stepName"). Nothing happens when nothing changes; while a step is open
    // the change becomes part of that step.
    void apply(const led::LedPattern& pattern, const QString& stepName);
    // Lights or darkens cell k (1 ... 280): a step of its own named stepName,
    // or part of the open step.
    void setCellLit(int k, bool lit, const QString& stepName);

    // Changes between these two calls are one step, such as a stroke.
    void openStep();
    void closeStep(const QString& stepName);

    bool canUndo() const;
    bool canRedo() const;
    // The name of the step that undo or redo would take back, or an empty text.
    QString undoText() const;
    QString redoText() const;
    // Both do nothing while a step is open, or when there is nothing to do.
    void undo();
    void redo();

signals:
    // The pattern changed: once per applied step, per cell set, per undo or redo.
    void patternChanged();
    // What undo and redo can do has changed.
    void historyChanged();

private:
    // Records the change since the last step, unless a step is open.
    void record(const QString& stepName);
    void putBack(const led::LedPattern& pattern);

    led::LedPattern pattern_;
    // The pattern as of the last step.
    led::LedPattern recorded_;
    bool stepOpen_ = false;
    QUndoStack* stack_ = nullptr;
};

} // namespace led::ui
