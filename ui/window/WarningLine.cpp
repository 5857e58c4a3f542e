#include "ui/window/WarningLine.h"

#include "core/sentences/Catalogue.h"

#include <QFontMetrics>

#include <limits>

namespace led::ui {

namespace {

// The free area right of the fields and the result labels and above the
// grid, which starts at y 184; the right margin is the left one of the
// window's captions.
const QRect kArea{320, 8, 679 - 320 - 8, 176 - 8};

const QString kHeading = QStringLiteral("Последняя генерация:");
const QString kMore = QStringLiteral("…");

QString headed(led::SentenceKey key)
{
    return kHeading + u' ' + QString::fromStdString(led::sentence(key, led::Language::Russian));
}

} // namespace

WarningLine::WarningLine(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("warningLine"));
    setGeometry(kArea);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setTextFormat(Qt::PlainText);
    setAccessibleName(QString());
}

bool WarningLine::fits(const QString& text) const
{
    const QRect room(0, 0, width(), std::numeric_limits<int>::max() / 2);
    return fontMetrics().boundingRect(room, Qt::TextWordWrap, text).height() <= height();
}

void WarningLine::showWarnings(const QStringList& warnings)
{
    QString shown = headed(led::SentenceKey::WarningsNone);
    if (!warnings.isEmpty()) {
        shown = kHeading;
        for (qsizetype i = 0; i < warnings.size(); ++i) {
            const QString longer = shown + u'\n' + warnings[i];
            const bool last = i + 1 == warnings.size();
            // Room is kept for the "…" line unless this is the last warning.
            if (!fits(last ? longer : longer + u'\n' + kMore)) {
                shown += u'\n' + kMore;
                break;
            }
            shown = longer;
        }
    }
    setText(shown);
    setAccessibleDescription(warnings.isEmpty() ? QString() : kHeading + u' ' + warnings.join(u' '));
    setAccessibleName(shown);
}

void WarningLine::showUnjudged()
{
    const QString shown = headed(led::SentenceKey::WarningsUnjudged);
    setText(shown);
    setAccessibleDescription(QString());
    setAccessibleName(shown);
}

} // namespace led::ui
