#include "ui/drawing/Drawing.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <functional>
#include <utility>

namespace led::ui {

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
        // The first redo is the push: the drawing holds the change already.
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

Drawing::Drawing(QObject* parent) : QObject(parent) {}

Drawing::~Drawing() = default;

void Drawing::apply(const led::LedPattern& pattern, const QString& stepName)
{
    if (pattern == pattern_) return;
    pattern_ = pattern;
    emit patternChanged();
    record(stepName);
}

void Drawing::setCellLit(int k, bool lit, const QString& stepName)
{
    if (pattern_.isLit(k) == lit) return;
    pattern_.setLit(k, lit);
    emit patternChanged();
    record(stepName);
}

void Drawing::openStep() { stepOpen_ = true; }

void Drawing::closeStep(const QString& stepName)
{
    stepOpen_ = false;
    record(stepName);
}

bool Drawing::canUndo() const { return stack_ && stack_->canUndo(); }

bool Drawing::canRedo() const { return stack_ && stack_->canRedo(); }

QString Drawing::undoText() const { return stack_ ? stack_->undoText() : QString(); }

QString Drawing::redoText() const { return stack_ ? stack_->redoText() : QString(); }

void Drawing::undo()
{
    if (!stepOpen_ && canUndo()) stack_->undo();
}

void Drawing::redo()
{
    if (!stepOpen_ && canRedo()) stack_->redo();
}

void Drawing::record(const QString& stepName)
{
    if (stepOpen_ || pattern_ == recorded_) return;
    if (!stack_) {
        stack_ = new QUndoStack(this); // no limit: the whole session can be undone
        connect(stack_, &QUndoStack::indexChanged, this, &Drawing::historyChanged);
    }
    const led::LedPattern before = std::exchange(recorded_, pattern_);
    stack_->push(new PatternStep(before, pattern_, stepName, [this](const led::LedPattern& p) { putBack(p); }));
}

void Drawing::putBack(const led::LedPattern& pattern)
{
    recorded_ = pattern;
    pattern_ = pattern;
    emit patternChanged();
}

} // namespace led::ui
