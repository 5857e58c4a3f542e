/*
 * Runs the Generate command on a view without widgets, which feeds it the given inputs and records
 * what it shows.
 */
#include "ReferenceRun.h"

#include "core/Errors.h"
#include "host/GenerateCommand.h"

namespace {

// Keeps references only, so inputs and outcome must outlive the view.
class RecordingView : public led::MainWindowView {
public:
    RecordingView(const ReferenceInputs& inputs, ReferenceOutcome& outcome) : inputs_(inputs), outcome_(outcome) {}

    std::string readSpeedText() override { return inputs_.speedText; }
    std::string readRadiusText() override { return inputs_.radiusText; }
    void showPointPeriod(const std::string& text) override { outcome_.pointPeriod = text; }
    void showPointCount(const std::string& text) override { outcome_.pointCount = text; }
    // Cells count from 1: k = 1 reads lit[0], and k = 0 wraps to a huge index, so at() throws.
    bool isCellLit(int k) override { return inputs_.lit.at(static_cast<std::size_t>(k - 1)); }

private:
    const ReferenceInputs& inputs_;
    ReferenceOutcome& outcome_;
};

} // namespace

ReferenceOutcome runReference(const ReferenceInputs& inputs, const led::DecimalSeparator& separator,
                              const std::filesystem::path& codeFilePath)
{
    ReferenceOutcome outcome;
    RecordingView view(inputs, outcome);
    try {
        led::GenerateCommand(separator, codeFilePath).run(view);
    } catch (const led::Exception& error) {
        // Texts shown before the error stay in outcome, so pointPeriod and errorMessage can both
        // be set.
        outcome.errorMessage = error.message();
    }
    return outcome;
}
