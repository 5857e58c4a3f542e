/*
 * Turns the core's Russian sentences and figure lines from UTF-8 into QString for the view's
 * labels.
 */
#include "ui/disc/DiscViewText.h"

#include "core/display/DiscFigureText.h"

#include <QStringList>

namespace led::ui {

QString undrawableRadiusText(double radius, const led::DecimalSeparator& separator)
{
    return QString::fromStdString(led::undrawableRadiusSentence(radius, led::Language::Russian, separator));
}

QString figuresText(const led::DisplayModel& model, const led::DecimalSeparator& separator)
{
    QStringList lines;
    for (const std::string& line : led::discFigureLines(model, led::Language::Russian, separator)) {
        lines.append(QString::fromStdString(line));
    }
    // No line break follows the last figure, and a model without figure lines gives an empty text.
    return lines.join(u'\n');
}

} // namespace led::ui
