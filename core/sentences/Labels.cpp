/*
 * Keeps the fixed captions of the interface, in Russian, in one constant table that ties each
 * label to a textual name, to the front ends that show it and to its wording. A caption is found
 * without a search: the label's numeric value is the index of its row. That holds only while the
 * rows stand in the order of the enumerators, so a check run by the compiler compares the two and
 * stops the build when they part. The table needs no set-up call, and what is handed out from it
 * stays valid for the whole run of the program.
 */
#include "core/sentences/Labels.h"

#include <cstddef>
#include <iterator>

namespace led {

namespace {

using L = Label;
// Short names for the two marks used below, so that most rows fit on one line. The mark is only
// data here: the lookup by label ignores it and returns a page-only caption like any other.
constexpr LabelShownBy kBoth = LabelShownBy::WindowAndPage;
constexpr LabelShownBy kPage = LabelShownBy::Page;

// The window's title ends in a space, as it always has; the page's title
// and heading show it too.
constexpr LabelRow kLabels[] = {
    {L::WindowTitle, "windowTitle", kBoth, "Генератор кода "},
    {L::SpeedField, "speedField", kBoth, "Кол-во оборов в мин.:"},
    {L::RadiusField, "radiusField", kBoth, "R до среднего светодиода (мм):"},
    {L::PointPeriod, "pointPeriod", kBoth, "Таймаут между рядами:"},
    {L::PointCount, "pointCount", kBoth, "Количество точек по окружности:"},
    {L::Generate, "generate", kBoth, "Сгенирировать"},
    {L::Credit, "credit", kBoth, "© создатели ledcodegen"},
    {L::Undo, "undo", kBoth, "Отменить"},
    {L::Redo, "redo", kBoth, "Повторить"},
    {L::Clear, "clear", kBoth, "Очистить"},
    {L::Invert, "invert", kBoth, "Инвертировать"},
    {L::ShiftLeft, "shiftLeft", kBoth, "Сдвинуть влево"},
    {L::ShiftRight, "shiftRight", kBoth, "Сдвинуть вправо"},
    {L::ShiftUp, "shiftUp", kBoth, "Сдвинуть вверх"},
    {L::ShiftDown, "shiftDown", kBoth, "Сдвинуть вниз"},
    {L::MirrorLeftRight, "mirror", kBoth, "Отразить по горизонтали"},
    {L::FlipTopBottom, "flip", kBoth, "Отразить по вертикали"},
    {L::TextCommand, "textCommand", kBoth, "Текст…"},
    {L::ImportPictureCommand, "importPictureCommand", kBoth, "Импорт изображения…"},
    {L::OpenPatternCommand, "openPatternCommand", kBoth, "Открыть рисунок…"},
    {L::SavePatternCommand, "savePatternCommand", kBoth, "Сохранить рисунок как…"},
    {L::OpenCodeFileCommand, "openCodeFileCommand", kBoth, "Открыть файл кода…"},
    {L::CopyCode, "copyCode", kBoth, "Копировать код"},
    {L::DiscView, "discView", kBoth, "Вид диска"},
    {L::Clockwise, "clockwise", kBoth, "По часовой стрелке"},
    {L::Anticlockwise, "anticlockwise", kBoth, "Против часовой стрелки"},
    {L::TextDialog, "textDialog", kBoth, "Текст"},
    {L::TextField, "textField", kBoth, "Текст:"},
    {L::TextColumn, "textColumn", kBoth, "С какого столбца:"},
    {L::TextReplacesDrawing, "textReplacesDrawing", kBoth, "Заменить рисунок"},
    {L::TextAddsToDrawing, "textAddsToDrawing", kBoth, "Добавить к отмеченным ячейкам"},
    {L::GridPreview, "gridPreview", kBoth, "Как будет выглядеть сетка"},
    {L::Cancel, "cancel", kBoth, "Отмена"},
    {L::ImportPicture, "importPicture", kBoth, "Импорт изображения"},
    {L::Threshold, "threshold", kBoth, "Порог яркости:"},
    {L::InvertPicture, "invertPicture", kBoth, "Светлое на тёмном (инвертировать)"},
    {L::PictureColumn, "pictureColumn", kBoth, "С колонки:"},
    {L::Fit, "fit", kBoth, "Вписать:"},
    {L::FitHeight, "fitHeight", kBoth, "по высоте: 7 строк"},
    {L::FitWidth, "fitWidth", kBoth, "по ширине: 40 колонок"},
    {L::KeepMargins, "keepMargins", kBoth, "Сохранить поля (не обрезать по рисунку)"},
    {L::Apply, "apply", kBoth, "Применить"},
    {L::FirmwareDialog, "firmwareDialog", kBoth, "Прошивка"},
    {L::DisplayMode, "displayMode", kBoth, "Режим:"},
    {L::Board, "board", kBoth, "Плата:"},
    {L::Clock, "clock", kBoth, "Тактовая частота:"},
    {L::Flash, "flash", kBoth, "Прошить…"},
    {L::DrawingSection, "drawingSection", kPage, "Рисование"},
    {L::DrawingToolbar, "drawingToolbar", kPage, "Команды рисования"},
    {L::GridCells, "gridCells", kPage, "Ячейки рисунка, 7 строк по 40 столбцов"},
    {L::GridHint, "gridHint", kPage,
     "Отметка зажигает светодиод в этой точке изображения. Стрелки — переход, пробел — отметка."},
    {L::FirmwareCommand, "firmwareCommand", kPage, "Прошивка…"},
    {L::DiscHint, "discHint", kPage,
     "Введите обороты в минуту и радиус до среднего светодиода — здесь появится вид диска."},
    {L::DiscFigures, "discFigures", kPage, "Результат"},
    {L::DiscWarnings, "discWarnings", kPage, "Предупреждения"},
    {L::PictureFile, "pictureFile", kPage, "Изображение:"},
    {L::FirmwareAbout, "firmwareAbout", kPage,
     "Программа дисплея: готовый .hex для микроконтроллера и её текст на C. Скорость и радиус берутся из полей "
     "страницы."},
    {L::MeasuredMode, "measuredMode", kPage, "Измерять каждый оборот (датчик на PD2)"},
    {L::TypedSpeedMode, "typedSpeedMode", kPage, "Заданная скорость, без датчика"},
    {L::SensorAngle, "sensorAngle", kPage, "Угол датчика (градусы):"},
    {L::Direction, "direction", kPage, "Направление вращения:"},
    {L::Bootloader, "bootloader", kPage, "Загрузчик Arduino:"},
    {L::DownloadHex, "downloadHex", kPage, "Скачать .hex"},
    {L::DownloadSource, "downloadSource", kPage, "Скачать программу на C"},
    {L::Close, "close", kPage, "Закрыть"},
    {L::CodeFiles, "codeFiles", kPage, "Файлы кода"},
    {L::ModuleMissing, "moduleMissing", kPage, "Не удаётся загрузить ledcodegen.js: страница не может работать без него."},
};

// Proves what the lookup by index relies on, in two steps: each row present sits at its label's
// value, and no row is missing at the end. Being constexpr, it can run inside the static_assert
// and costs nothing at run time.
constexpr bool rowsFollowTheLabels()
{
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        // With the rows of Undo (7) and Redo (8) swapped, i = 7 meets the value 8 and the check
        // fails; a row left out or doubled in the middle shifts its followers and fails likewise.
        if (static_cast<std::size_t>(kLabels[i].label) != i) return false;
    }
    // The loop sees only rows that exist, so a row dropped from the end would pass it.
    // ModuleMissing is 66, hence 67 rows are required. A label added after it must take its place
    // here.
    return static_cast<std::size_t>(Label::ModuleMissing) + 1 == std::size(kLabels);
}
static_assert(rowsFollowTheLabels(), "a row for every label, in the order of Label");

} // namespace

// The label must be one of the enumerators, since the index is not checked at run time.
std::string_view labelText(Label label) { return kLabels[static_cast<std::size_t>(label)].text; }

// Gives the whole table in label order, page-only rows included, so a caller that serves one front
// end has to choose by the mark itself. The span refers to the table and copies nothing.
std::span<const LabelRow> labelRows() { return kLabels; }

} // namespace led
