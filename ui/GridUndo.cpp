#include "ui/GridUndo.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace {

// One change of the grid, kept as the whole grid before and after it: 280
// cells take 40 bytes, no more than a list of the cells that changed.
class PatternStep : public QUndoCommand {
public:
    using PutBack = std::function<void(const led::LedPattern&)>;

    PatternStep(const led::LedPattern& before, const led::LedPattern& after, const QString& name, PutBack putBack)
        : QUndoCommand(name), before_(before), after_(after), putBack_(std::move(putBack))
    {
    }

    void undo() override { putBack_(before_); }

    void redo() override
    {
        // The first redo is the push: the grid shows the change already.
        if (pushed_) putBack_(after_);
        pushed_ = true;
    }

private:
    led::LedPattern before_;
    led::LedPattern after_;
    PutBack putBack_;
    bool pushed_ = false;
};

} // namespace

GridUndo::GridUndo(const led::LedPattern& current, ShowPattern show, QObject* parent)
    : QObject(parent), show_(std::move(show)), recorded_(current)
{
}

GridUndo::~GridUndo() = default;

void GridUndo::record(const led::LedPattern& pattern, const QString& stepName)
{
    if (stepOpen_ || pattern == recorded_) return;
    if (!stack_) {
        stack_ = new QUndoStack(this); // no limit: the whole session can be undone
        connect(stack_, &QUndoStack::indexChanged, this, &GridUndo::stateChanged);
    }
    const led::LedPattern before = recorded_;
    recorded_ = pattern;
    stack_->push(new PatternStep(before, pattern, stepName, [this](const led::LedPattern& p) { putBack(p); }));
}

void GridUndo::openStep() { stepOpen_ = true; }

void GridUndo::closeStep(const led::LedPattern& pattern, const QString& stepName)
{
    stepOpen_ = false;
    record(pattern, stepName);
}

bool GridUndo::canUndo() const { return stack_ && stack_->canUndo(); }

bool GridUndo::canRedo() const { return stack_ && stack_->canRedo(); }

QString GridUndo::undoText() const { return stack_ ? stack_->undoText() : QString(); }

QString GridUndo::redoText() const { return stack_ ? stack_->redoText() : QString(); }

void GridUndo::undo()
{
    if (!stepOpen_ && canUndo()) stack_->undo();
}

void GridUndo::redo()
{
    if (!stepOpen_ && canRedo()) stack_->redo();
}

void GridUndo::putBack(const led::LedPattern& pattern)
{
    recorded_ = pattern;
    show_(pattern);
}
