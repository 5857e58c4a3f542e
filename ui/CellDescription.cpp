/*
 * Words a cell for the user as its number, column, row and port bit, adding 1 to the column and
 * row the core returns.
 */
#include "ui/CellDescription.h"

#include "core/LedPattern.h"
#include "core/PinMap.h"

QString cellDescription(int k)
{
    const int row = led::rowOfCell(k);
    const std::string_view portBit = led::portBitOfRow(row);
    return QStringLiteral("Ячейка %1: столбец %2, строка %3, вывод %4")
        .arg(k)
        .arg(led::columnOfCell(k) + 1)
        .arg(row + 1)
        .arg(QString::fromUtf8(portBit.data(), static_cast<qsizetype>(portBit.size())));
}
