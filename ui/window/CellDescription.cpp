#include "ui/window/CellDescription.h"

#include "core/pattern/LedPattern.h"
#include "core/pattern/PinMap.h"

#include <QStringBuilder>

namespace led::ui {

QString cellDescription(int k)
{
    // Joined in one allocation by QStringBuilder: QString::arg would scan the
    // whole text for its markers once per number, and for 280 cells that is
    // a visible part of the window's start-up.
    const int row = led::rowOfCell(k);
    const std::string_view portBit = led::portBitOfRow(row);
    return QStringLiteral("Ячейка ") % QString::number(k) % QStringLiteral(": столбец ") %
           QString::number(led::columnOfCell(k) + 1) % QStringLiteral(", строка ") % QString::number(row + 1) %
           QStringLiteral(", вывод ") % QLatin1StringView(portBit.data(), static_cast<qsizetype>(portBit.size()));
}

QString cellMenuHint() { return QStringLiteral("Правая кнопка или Shift+F10 — меню рисования"); }

QString cellHint()
{
    return QStringLiteral("Отметка зажигает светодиод в этой точке изображения. ") % cellMenuHint();
}

} // namespace led::ui
