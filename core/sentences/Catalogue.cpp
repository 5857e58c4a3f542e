/*
 * Turns a sentence key, a language and a few figures into finished text. A switch holds the
 * English and Russian templates side by side; sentenceTemplate picks one of the pair and
 * fillPlaces puts the figures where the template has places such as {1}, while sentence does both
 * in one call. The templates are string literals and nothing is stored between calls. A caller has
 * to pass figures in the order a key's numbers give them, since nothing checks their count or
 * meaning.
 */
#include "core/sentences/Catalogue.h"

namespace led {

namespace {

// The two templates of one key share one numbering of figures. A template may leave a figure out,
// repeat it or take the figures in another order. The views point at string literals, which last
// as long as the program.
struct Texts {
    std::string_view english;
    std::string_view russian;
};

// There is no default label, so a compiler that checks switches over enumerations can point out a
// key without a text. A new key needs both languages here, with the same number meaning the same
// figure in each.
Texts textsOf(SentenceKey key)
{
    using K = SentenceKey;
    switch (key) {
    // Russian sets the percent sign apart, English does not.
    case K::UnitPercent: return {"{1}%", "{1} %"};
    // A unit template wraps a bare number: "2.5" becomes "2.5 ms". The result can then serve as a
    // figure in a sentence that names no unit itself, such as WarningPassLongerThanTurn.
    case K::UnitMilliseconds: return {"{1} ms", "{1} мс"};
    case K::UnitMicroseconds: return {"{1} us", "{1} мкс"};
    case K::UnitMegahertz: return {"{1} MHz", "{1} МГц"};

    // {2} counts turns, so it is above 1 whenever this warning is true: an image of 1.2 turns lies
    // over its own first 0.2.
    case K::WarningImageOverlaps:
        return {"Only {1} columns fit in a turn and the image takes {2} of it, so it overlaps itself.",
                "Столбцов по окружности помещается лишь {1}, а изображение занимает {2} оборота: "
                "оно накладывается само на себя."};
    case K::WarningPassLongerThanTurn:
        return {"One pass of the code takes {1}, longer than a turn ({2}), so the display misses index pulses and "
                "the image jumps.",
                "Один проход кода длится {1}, дольше оборота ({2}): дисплей пропускает метки датчика, "
                "и изображение скачет."};
    case K::WarningZeroColumnDelay:
        return {"Each column is shown for {1} (delay_us(0)), so the columns fall on one another.",
                "Столбец показывается {1} (delay_us(0)): столбцы ложатся друг на друга."};
    // No figures here or in the next text, so the template is already the finished sentence. Each
    // tells apart what the code file gets, the value as given, and what the picture shows.
    case K::WarningNegativeSpeed:
        return {"The speed is negative: the code is written with it as given, but the display cannot show it; "
                "the picture shows the positive speed.",
                "Скорость отрицательная: код записывается с ней как есть, но дисплей так не покажет; "
                "рисунок дан для положительной скорости."};
    case K::WarningNegativeRadius:
        return {"The radius is negative: the code is written with it as given, but the display cannot show it; "
                "the picture puts the bar past the axis.",
                "Радиус отрицательный: код записывается с ним как есть, но дисплей так не покажет; "
                "на рисунке планка лежит за осью."};
    case K::WarningFlicker:
        return {"Only {1} turns a second, fewer than {2}: the image flickers.",
                "Оборотов в секунду всего {1}, меньше {2}: изображение мерцает."};
    // Russian joins the ordinal ending to the figure, "40-й", so {1} has to be a bare number,
    // while {2} brings its unit. This text suits a closing block longer than the column's own
    // delay, the next one a shorter block: with a block of 1421 us, a delay of 407 us smears and
    // one of 2000 us is cut short.
    case K::WarningLastColumnSmeared:
        return {"The last column, column {1}, has no closing of its own: its LEDs stay lit through the closing "
                "block's {2}, so it smears along the disc.",
                "Последний столбец, {1}-й, не гасится после своей задержки: его светодиоды горят ещё {2} "
                "заключительного блока, и он тянется по диску."};
    case K::WarningLastColumnCutShort:
        return {"The last column, column {1}, has no closing of its own: the closing block ends it after {2}, "
                "before its own {3}, so it is cut short.",
                "Последний столбец, {1}-й, не гасится после своей задержки: заключительный блок гасит его уже "
                "через {2}, раньше его {3}, и он обрезан."};
    case K::WarningsNone: return {"nothing spoils the image.", "изображению ничего не мешает."};
    // Kept apart from WarningsNone so that a delay too large for the code file's number is not
    // reported as an image that nothing spoils.
    case K::WarningsUnjudged:
        return {"the image cannot be judged: the column delay is beyond the code file's number.",
                "судить об изображении нельзя: задержка столбца не помещается в число кода."};

    // The disc facts carry their units in the template, so their figures are bare numbers; passing
    // a UnitMicroseconds text here would show the unit twice.
    case K::DiscColumn: return {"Column: {1} us, {2}°", "Столбец: {1} мкс, {2}°"};
    case K::DiscColumnsPerTurn: return {"Columns around the circle: {1}", "Столбцов по окружности: {1}"};
    case K::DiscTurnsPerSecond: return {"Turns a second: {1}", "Оборотов в секунду: {1}"};
    case K::DiscDotArc:
        return {"Dot arc: {1} mm at the inner LED, {2} mm at the outer",
                "Дуга точки: {1} мм у внутреннего светодиода, {2} мм у внешнего"};
    case K::DiscImageShare: return {"The image takes {1}% of the circle", "Изображение занимает {1} % окружности"};
    case K::DiscPassAndTurn: return {"Code pass: {1} ms, turn: {2} ms", "Проход кода: {1} мс, оборот: {2} мс"};
    case K::DiscUndrawableRadius:
        return {"The preview is drawn for radii from {1} to {2} mm, not {3}",
                "Диск рисуется для радиусов от {1} до {2} мм, а не {3}."};

    case K::CellDescription: return {"Cell {1}: column {2}, row {3}, pin {4}", "Ячейка {1}: столбец {2}, строка {3}, вывод {4}"};
    case K::CellMenuHint:
        return {"Right button or Shift+F10: the drawing menu", "Правая кнопка или Shift+F10 — меню рисования"};
    case K::CellWhatsThis:
        return {"A tick lights the LED at this point of the image. {1}",
                "Отметка зажигает светодиод в этой точке изображения. {1}"};

    // {1} the columns the text needs, {2} the columns from its start to the
    // edge, {3} what did not fit (quoted), {4} the start column, {5} the
    // columns missing; each language names what it needs of them.
    case K::TextColumnsUsed: return {"Columns: {1} of {2}.", "Столбцов: {1} из {2}."};
    // A text of 5 columns started in column 39 of 40 has the figures 5, 2, the quoted rest, 39 and
    // 3. English uses 5, 39 and 3, Russian 5 and 2; both say the same, as 5 − 2 = 3. Renumbering a
    // place for one language would break the other.
    case K::TextWiderThanGrid:
        return {"the text needs {1} columns from column {4}, {5} more than there are; {3} does not fit",
                "Текст шире сетки: нужно столбцов — {1}, до края — {2}; не поместилось: {3}."};
    case K::TextUnknownCharacters:
        return {"no glyph for {1}; drawn as a box", "Нет знака для {1}: вместо него рамка."};

    // {1} the columns, {2} the rows, {3} the scale, each as the language
    // writes it (PictureImportNotes).
    case K::ImportScale: return {"the picture is scaled to {1} x {2} cells, {3} to a cell", "Масштаб {3} — {1} × {2}"};
    // English puts its own noun after {1} and needs a bare number such as 44. Russian has no noun,
    // so its figure has to bring one in the right form, "44 колонки". The Russian text also starts
    // small and has no full stop, which lets it join the scale after a semicolon.
    case K::ImportColumnsBeyondGrid:
        return {"the {1} columns past the grid's right edge are left out (--fit width fits them in)",
                "не поместились справа: {1}"};
    case K::ImportRowsBeyondGrid:
        return {"{1} rows above and below the grid are left out (--fit height fits them in)",
                "не поместились сверху и снизу: {1}"};
    // The two texts advise different things: English names the command line's --threshold, Russian
    // speaks of the threshold and of fitting by height. The word half is fixed in both, so moving
    // the limit at which the ink counts as lost means editing them too.
    case K::ImportInkLost:
        return {"only {1}% of its ink falls in cells that light, less than half: its strokes are too thin at this "
                "size (a higher --threshold lights more)",
                "При таком уменьшении рисунок теряется: в светящиеся клетки попало лишь {1} % тёмных пикселей, "
                "меньше половины. Поднимите порог или впишите по высоте."};

    // The 1421 us is written into both texts and is no place to fill, so it has to be changed here
    // by hand if the closing block's length ever changes.
    case K::LastColumnLitThroughClosingBlock:
        return {"leave the last column lit through the closing block's 1421 us, as the code file does",
                "Оставлять последний столбец гореть ещё 1421 мкс заключительного блока, как в input.txt"};
    case K::LastColumnClosed:
        return {"end the last column after its own delay, not after the closing block's",
                "Гасить последний столбец после его задержки"};

    case K::RefusalNotFinite:
        return {"The column time is not finite: no chip can wait it.",
                "Время столбца не конечно: такую задержку микроконтроллер не выдержит."};
    case K::RefusalNegativeDelay:
        return {"The column delay is negative ({1}): a chip cannot wait a negative time.",
                "Задержка столбца отрицательна ({1}): микроконтроллер не может ждать отрицательное время."};
    // The exact limit of _delay_us depends on the clock, so {3} makes sense only together with the
    // clock in {2}. All three figures bring their units.
    case K::RefusalBeyondExactDelay:
        return {"The column delay of {1} is longer than avr-libc's _delay_us waits exactly at {2}: at most {3}.",
                "Задержка столбца {1} длиннее, чем _delay_us из avr-libc выдерживает точно на {2}: не больше {3}."};
    case K::RefusalClockTooFast:
        return {"The {1} runs at up to {2}, not {3}.", "{1} работает на частоте не выше {2}, а не {3}."};

    case K::HexToolchainMissing:
        return {"avr-gcc or avr-objcopy is not installed: install the Debian packages gcc-avr, binutils-avr and "
                "avr-libc.",
                "Для сборки .hex нужны avr-gcc и avr-objcopy: установите пакеты Debian gcc-avr, binutils-avr и "
                "avr-libc."};
    case K::HexArduinoCoreMissing:
        return {"the sketch is built with Debian's Arduino core, which is not installed: install the package "
                "arduino-core-avr.",
                "Скетч собирается с ядром Arduino из Debian, а его нет: установите пакет arduino-core-avr."};
    case K::HexCompilerFailed:
        return {"the compiler failed; its messages say why.",
                "Компилятор не собрал .hex; почему, сказано в его сообщениях."};
    case K::HexBuildCancelled: return {"the build was cancelled.", "Сборка .hex отменена."};

    case K::DisplayNoImage:
        return {"The display program was not built for this chip.",
                "Программа дисплея для этого микроконтроллера не собрана."};
    case K::DisplayBadRadius:
        return {"The radius must be a positive number of millimetres.",
                "Радиус должен быть положительным числом миллиметров."};
    case K::DisplayBadSensorAngle:
        return {"The sensor angle {1} degrees must lie from 0 up to 360 degrees.",
                "Угол датчика {1}° должен быть от 0° до 360°."};
    // The allowed angles have a gap: if {2} were 5, both 0 and 5 would do but 3 would not. Both
    // texts must therefore keep naming 0 next to the lower bound.
    case K::DisplaySensorAngleTooSmall:
        return {"A sensor angle of {1} degrees leaves the program too little time after the pulse: use 0 or at least "
                "{2} degrees.",
                "При угле датчика {1}° программе не хватает времени после импульса: задайте 0° или не меньше {2}°."};
    case K::DisplayBadSpeed:
        return {"The typed speed {1} rpm must lie within {2} ... {3} rpm.",
                "Скорость {1} об/мин должна быть в пределах {2} ... {3} об/мин."};
    case K::DisplayWiderThanTurn:
        return {"The drawing's {1} columns take {2} degrees, more than one turn (360): enlarge the radius or narrow "
                "the drawing.",
                "Рисунок из {1} столбцов занимает {2}°, больше оборота (360°): увеличьте радиус или сузьте рисунок."};
    // Each figure alone may be within a turn: 300 and 80 are, but their sum of 380 passes 360.
    // Hence a sentence of its own beside DisplayWiderThanTurn.
    case K::DisplayPastFullTurn:
        return {"The sensor angle {1} degrees plus the drawing's {2} degrees pass 360: the picture would run into the "
                "next turn.",
                "Угол датчика {1}° и ширина рисунка {2}° вместе больше 360°: рисунок зайдёт на следующий оборот."};
    // {3} follows from {4} and {5}: 1600 cycles at 16 MHz last 100 us, so a column of 80 us would
    // be too short. {6} turns the same limit into a speed. The remedies match: a lower speed or a
    // smaller radius lengthens the column, a faster clock shortens what the interrupts need.
    case K::DisplayColumnTooShort:
        return {"At {1} rpm a column lasts {2}, shorter than the {3} ({4} cycles at {5}) the program's interrupts "
                "need: at this radius and clock it shows up to {6} rpm; lower the speed or the radius, or raise the "
                "clock.",
                "При {1} об/мин столбец длится {2}, меньше {3} ({4} тактов при {5}), нужных прерываниям программы: "
                "при этом радиусе и частоте она показывает не быстрее {6} об/мин; уменьшите скорость или радиус "
                "либо повысьте частоту."};
    case K::WarningProgramWiderThanTurn:
        return {"The drawing's {1} columns take {2} degrees, more than one turn: the display program refuses it; "
                "enlarge the radius or narrow the drawing.",
                "Рисунок из {1} столбцов занимает {2}°, больше оборота: программа дисплея его не примет; увеличьте "
                "радиус или сузьте рисунок."};
    case K::WarningProgramPastFullTurn:
        return {"The sensor angle {1} degrees and the drawing's {2} degrees together pass a turn: the display program "
                "refuses them; lower the sensor angle.",
                "Угол датчика {1}° и ширина рисунка {2}° вместе больше оборота: программа дисплея их не примет; "
                "уменьшите угол датчика."};
    case K::WarningProgramSpeedOutsideRange:
        return {"At {1} rpm the display program shows nothing: it draws from {2} to {3} rpm at this radius and clock.",
                "При {1} об/мин программа дисплея ничего не покажет: она рисует от {2} до {3} об/мин при этом "
                "радиусе и частоте."};
    case K::WarningProgramFastestBelowRequired:
        return {"At this radius and clock the display program shows turns up to {1} rpm, below {2} rpm: a column "
                "must last at least {3}. Faster turns stay dark; a smaller radius or a faster clock shows them.",
                "При этом радиусе и частоте программа дисплея показывает обороты не быстрее {1} об/мин, меньше {2} "
                "об/мин: столбец должен длиться не меньше {3}. При более быстром вращении светодиоды не горят; "
                "уменьшите радиус или повысьте частоту, чтобы его показать."};

    // Says written and verified, so it fits a run in which reading back also succeeded;
    // FlashCancelledUnverified covers a write without that check.
    case K::FlashDone:
        return {"The {1}'s flash was written and verified.", "Флеш-память {1} записана и проверена."};
    case K::FlashAvrdudeMissing:
        return {"avrdude, which writes the chip, is not installed: install it (on Debian: sudo apt install avrdude).",
                "Не установлена программа avrdude, которая прошивает микроконтроллер: установите её "
                "(в Debian: sudo apt install avrdude)."};
    case K::FlashPortPermission:
        return {"No permission to open the port {1}: on Debian add yourself to the dialout group "
                "(sudo adduser $USER dialout), then log out and in again.",
                "Нет прав на порт {1}: в Debian добавьте себя в группу dialout (sudo adduser $USER dialout), "
                "затем выйдите из системы и войдите снова."};
    case K::FlashPortUnusable:
        return {"The port {1} is missing, busy or gone: check that the board is plugged in, that no other program "
                "(a serial monitor) holds the port, and pick the port again.",
                "Порт {1} отсутствует, занят или пропал: проверьте, что плата подключена и порт не занят другой "
                "программой (монитором порта), и выберите порт заново."};
    // {2} the old bootloader's programmer, named as the front end lists it.
    case K::FlashNoAnswer:
        return {"The board on {1} does not answer: check the port and the board chosen; a Nano sold before 2018 has "
                "the old bootloader: try {2}.",
                "Плата на порту {1} не отвечает: проверьте порт и выбранную плату; у Nano, проданных до 2018 г., "
                "старый загрузчик: попробуйте {2}."};
    case K::FlashProgrammerNotFound:
        return {"The programmer {1} was not found: plug it in and check its cable.",
                "Программатор {1} не найден: подключите его и проверьте кабель."};
    // A signature of no chip known here; {1} the chip of the .hex.
    case K::FlashSignatureMismatch:
        // It promises that nothing was written, so it is right only when the signature was
        // compared before writing began. Chips that can be named have FlashSignatureOfBoards,
        // FlashSignatureOfBareChip and FlashSignatureOfOtherChip.
        return {"The board has another chip (signature {2}), not the {1} the .hex is built for, and none this "
                "program knows: nothing was written; check the board and its wiring.",
                "На плате другой микроконтроллер (сигнатура {2}), а не {1}, для которого собран .hex, и не из "
                "известных программе: ничего не записано; проверьте плату и её подключение."};
    case K::FlashVerifyMismatch:
        return {"The flash read back differs from the .hex: flash it again; if it keeps failing, check the cable "
                "and the board's power.",
                "Прочитанная флеш-память не совпадает с .hex: прошейте ещё раз; если ошибка повторяется, "
                "проверьте кабель и питание платы."};
    // Cancelling has three texts, by how far the run came: FlashCancelledUntouched before writing,
    // this one while writing, FlashCancelledUnverified while reading back. Mixing them up would
    // misstate what the chip now holds.
    case K::FlashCancelled:
        return {"Flashing was cancelled; the chip may hold a partly written program until it is flashed again.",
                "Прошивка отменена; в микроконтроллере может остаться частично записанная программа, пока его "
                "не прошьют снова."};
    case K::FlashFailed:
        return {"avrdude could not flash the board; its own messages tell why.",
                "avrdude не смогла прошить плату; причина — в её собственных сообщениях."};
    case K::FlashPortNeeded:
        return {"The programmer {1} talks through a serial port: name it.",
                "Программатор {1} работает через последовательный порт: укажите его."};
    // {1} is a count with its noun: "14 lines", "14 строк".
    case K::CodeCopied: return {"Code copied: {1}", "Код скопирован: {1}"};
    case K::CodeWritten: return {"Code written to {1}.", "Код записан в файл {1}."};
    case K::FieldTooLong:
        return {"The field \"{1}\" takes at most {2} characters; this text was not taken.",
                "Поле «{1}» принимает не больше {2} символов; этот текст не принят."};

    case K::FileTooLongForPattern:
        return {"Cannot read {1}: it is longer than {2} bytes, far more than a pattern or code file holds",
                "Не удаётся прочитать {1}: файл длиннее {2} байт, намного больше, чем бывает в файле рисунка или кода"};
    case K::FileTooLongForPicture:
        return {"Cannot read {1}: it is longer than {2} bytes, far more than a picture to import needs",
                "Не удаётся прочитать {1}: файл длиннее {2} байт, намного больше, чем нужно изображению для импорта"};
    case K::FileNotReadByBrowser:
        return {"Cannot read {1}: the browser could not read the file",
                "Не удаётся прочитать {1}: браузер не смог прочитать файл"};
    case K::FileNotWrittenByBrowser:
        return {"Cannot write {1}: the browser did not let the page write the file",
                "Не удаётся записать {1}: браузер не дал странице записать файл"};
    // pictureRefusal fills this with the file's name and a reason that can itself be a catalogue
    // text. Such reasons start small and have no full stop, so that they read on after the colon:
    // "Cannot read logo.png as a picture: the compressed picture is damaged".
    case K::PictureRefused:
        return {"Cannot read {1} as a picture: {2}", "Не удаётся прочитать {1} как изображение: {2}"};
    // oversizeReason passes width, height and limit in this order, as plain digits. The × is
    // written as an escape and gives the same character as the one typed in ImportScale's Russian.
    case K::PictureTooManyPixels:
        return {"{1} \u00d7 {2} pixels, more than {3}", "{1} \u00d7 {2} пикселей, больше предела в {3}"};
    case K::PictureNotDecodedByBrowser:
        return {"the browser finds no picture in it that it can decode",
                "браузер не находит в нём изображения, которое умеет декодировать"};
    case K::SvgRefersOutside:
        return {"the SVG refers to {1} outside itself; only pictures inside it (data: addresses) are read",
                "SVG ссылается на {1} вне себя; читаются только изображения внутри него (адреса data:)"};
    case K::SvgEmbedsTooDeep:
        return {"the SVG embeds pictures more than {1} deep", "SVG вкладывает изображения друг в друга глубже {1} раз"};
    // The limit holds for all embedded pictures together: with a limit of 100 pixels, two pictures
    // of 60 exceed it although neither does alone.
    case K::SvgEmbedsTooManyPixels:
        return {"the SVG embeds pictures of more than {1} pixels in all, the limit",
                "SVG содержит изображения, в которых вместе больше {1} пикселей, — это предел"};
    // An XML entity can be declared with the address of another file, which a parser would then
    // put into the document; that is the reading the text refers to.
    case K::SvgDeclaresEntities:
        return {"the SVG declares entities or a document type of its own, which could read other files",
                "SVG объявляет сущности или собственный тип документа, через которые можно прочитать другие файлы"};
    case K::SvgNamesStyleSheet: return {"the SVG names a style sheet", "SVG ссылается на таблицу стилей"};
    case K::SvgImportsStyleSheet: return {"the SVG imports a style sheet", "SVG импортирует таблицу стилей"};
    // Each direction has a whole sentence of its own, as the direction is a word and not a figure;
    // passing it as one would leave an untranslated word or need a further key.
    case K::DiscTitleClockwise:
        return {"LED display: middle ring {1} mm, {2} dot columns around the circle, {3} us a column, clockwise",
                "Светодиодный дисплей: среднее кольцо {1} мм, {2} столбцов точек по окружности, {3} мкс на столбец, "
                "по часовой стрелке"};
    case K::DiscTitleAnticlockwise:
        return {"LED display: middle ring {1} mm, {2} dot columns around the circle, {3} us a column, anticlockwise",
                "Светодиодный дисплей: среднее кольцо {1} мм, {2} столбцов точек по окружности, {3} мкс на столбец, "
                "против часовой стрелки"};
    case K::ClipboardRefused:
        return {"The code was not copied: the browser did not let the page use the clipboard.",
                "Код не скопирован: браузер не дал странице доступ к буферу обмена."};
    case K::FlashChipUnknownToAvrdude: return {"avrdude does not flash the {1}.", "avrdude не прошивает {1}."};
    case K::FlashHexNotWritten:
        return {"Cannot write the .hex for avrdude to the temporary folder.",
                "Не удалось записать .hex для avrdude во временную папку."};

    // {1} the file's name, {2} the line, then the column ({3}) where one
    // character is at fault; the reason last.
    case K::PatternFileLine: return {"{1}, line {2}: {3}", "{1}, строка {2}: {3}"};
    // The extra column figure moves the reason from {3} to {4}, so a caller switching between this
    // key and PatternFileLine has to change its list as well.
    case K::PatternFileCell: return {"{1}, line {2}, column {3}: {4}", "{1}, строка {2}, столбец {3}: {4}"};
    case K::CodeFileLine:
        return {"{1}, line {2}: {3} (not a code file of this program)",
                "{1}, строка {2}: {3} (это не файл кода этой программы)"};
    case K::PatternMalformedByte:
        return {"the byte {1} is not part of a UTF-8 character", "байт {1} не входит ни в один символ UTF-8"};
    case K::PatternWrongCharacter:
        return {"\"{1}\" is neither \"#\" (lit) nor \".\" (dark)",
                "«{1}» — не «#» (горит) и не «.» (не горит)"};
    case K::PatternRowWidth:
        return {"the row has {1} cells instead of {2}", "клеток в ряду {1}, а не {2}"};
    case K::PatternRowTooMany:
        return {"one row too many; a pattern has {1} rows", "лишний ряд: в рисунке {1} рядов"};
    case K::PatternTooFewRows:
        return {"the file ends after {1} rows; a pattern has {2} rows",
                "файл кончается, а рядов в нём лишь {1}; в рисунке их {2}"};
    case K::CodeLastLineUnended:
        return {"the last line has no line end", "последняя строка не кончается переводом строки"};
    // The texts that say the file ends are for input that stops too soon, the ones that say
    // expected are for a line that is there but differs. {1} is the awaited line, quoted by the
    // template.
    case K::CodeEndsBeforeLine:
        return {"the file ends where \"{1}\" should follow", "файл кончается там, где должна идти строка «{1}»"};
    case K::CodeEndsBeforeColumnClosing:
        return {"the file ends where a column closing should follow",
                "файл кончается там, где должно идти завершение столбца"};
    case K::CodeEndsBeforeCell:
        return {"the file ends where a cell should follow", "файл кончается там, где должна идти ячейка"};
    case K::CodeExpectedLine: return {"expected \"{1}\"", "ожидалась строка «{1}»"};
    case K::CodeExpectedColumnClosing:
        return {"expected a column closing \"delay_us(...);\"", "ожидалось завершение столбца «delay_us(...);»"};
    // delay_us(407); is an example inside the message and sets no limit. A value such as 407.5
    // does not qualify, as the words ask for whole microseconds.
    case K::CodeExpectedWholeDelay:
        return {"expected a column delay of whole microseconds, as \"delay_us(407);\"",
                "ожидалась задержка столбца в целых микросекундах, как «delay_us(407);»"};
    case K::CodeDelayDiffers:
        return {"the delay differs from the earlier columns' {1}",
                "задержка не та, что у прежних столбцов: у них {1}"};
    case K::CodeExpectedCellNumber:
        return {"expected a cell number from 1 to {1} after \"//\"", "после «//» ожидался номер ячейки от 1 до {1}"};
    case K::CodeCellOutOfOrder: return {"cell {1} comes after cell {2}", "ячейка {1} идёт после ячейки {2}"};
    // Sets the column the cell lies in against the closings counted so far, so a forgotten or a
    // doubled closing can show up at the next cell.
    case K::CodeCellInLaterColumn:
        return {"cell {1} lies in column {2} but {3} columns were closed before it",
                "ячейка {1} лежит в столбце {2}, а до неё завершено столбцов: {3}"};
    case K::CodeClosingsMiscounted:
        return {"{1} column closings come before \"//end\" where {2} belong",
                "завершений столбцов перед «//end» {1}, а должно быть {2}"};
    // Together with the next text this makes the "//end" block the last thing in the file: too
    // early an end and a line after the block are both faults.
    case K::CodeEndsBeforeClosingBlock:
        return {"the file ends before the closing block \"//end\"",
                "файл кончается раньше заключительного блока «//end»"};
    case K::CodeLineAfterClosingBlock:
        return {"a line after the closing block", "строка после заключительного блока"};
    // The limit is on the inflated size, since a small compressed file can inflate to many times
    // its own length. {1} is that limit in bytes.
    case K::SvgzInflatesTooFar:
        return {"the compressed picture inflates to more than {1} bytes, the limit",
                "сжатое изображение распаковывается больше чем в {1} байт — это предел"};
    case K::SvgzDamaged: return {"the compressed picture is damaged", "сжатое изображение повреждено"};
    case K::FlashBootloaderOfChip:
        return {"Arduino bootloader ({1}), {2} baud", "Загрузчик Arduino ({1}), {2} бод"};
    case K::FlashPageNeedsWebSerial:
        return {"The page can flash a board only in a browser with Web Serial (Chrome, Edge, Opera on a computer). "
                "Here, download the .hex and write it with avrdude.",
                "Прошить из страницы можно только в браузере с Web Serial (Chrome, Edge, Opera на компьютере). "
                "Здесь скачайте .hex и запишите его avrdude."};
    case K::FlashPageNoBootloader:
        return {"Boards with the {1} have no Arduino bootloader: download the .hex and write it with a programmer.",
                "У плат с {1} нет загрузчика Arduino: скачайте .hex и запишите его программатором."};
    case K::FlashPageConnectBoard:
        return {"Connect the board by USB: the browser will ask which port to open.",
                "Подключите плату по USB: браузер спросит, какой порт открыть."};
    case K::BoardFixesChipAndClock:
        return {"The board fixes the chip and its clock: {1}, {2}.",
                "Микроконтроллер и частоту задаёт плата: {1}, {2}."};
    case K::WiringBoardHeading: return {"Wiring to the {1}:", "Подключение к плате {1}:"};
    case K::WiringChipHeading:
        return {"Wiring to the {1} in its 28-pin DIP package:", "Подключение к микроконтроллеру {1} в корпусе DIP-28:"};
    // The order is the two supply pins, then the two ground pins, and {2} has to be the AVCC pin,
    // as the template labels it.
    case K::WiringChipPower:
        return {"Power: VCC to pins {1} and {2} (AVCC), GND to pins {3} and {4}.",
                "Питание: VCC — на выводы {1} и {2} (AVCC), GND — на выводы {3} и {4}."};
    // The sensor input rests high through the pull-up and goes low on the pulse. An open-collector
    // output can only pull down, so it works with no outside resistor because the program supplies
    // the high level.
    case K::WiringSensor:
        return {"Sensor (Hall or optical): its output to {1}; it pulls the input to GND as the magnet or the mark "
                "passes. The program turns the input's pull-up on, so an open-collector output needs no resistor.",
                "Датчик (Холла или оптический): выход — на {1}; когда проходит магнит или метка, он замыкает вход на "
                "GND. Подтяжку входа к питанию включает программа, так что выходу с открытым коллектором резистор не "
                "нужен."};
    case K::WiringNoSensor:
        return {"No sensor: each pass is timed by the typed speed, and {1} stays free.",
                "Датчик не нужен: проход идёт по набранной скорости, {1} остаётся свободным."};
    // The pin feeds the anode, so an LED lights when its pin is high. The resistor limits the
    // current, and each LED needs its own.
    case K::WiringLeds:
        return {"LEDs, a {1} Ω resistor each: from the pin through the resistor to the LED's anode, its cathode to "
                "GND.",
                "Светодиоды, каждый через свой резистор {1} Ом: от вывода через резистор к аноду, катод — на GND."};
    case K::WiringRow: return {"Row {1}: {2}", "Строка {1}: {2}"};
    // The top, middle and bottom rows have their own keys because they tell the reader which end
    // of the bar faces the axis; WiringRow says nothing about position. All four take the row
    // number and then the connection.
    case K::WiringRowTop: return {"Row {1}, top (farthest from the axis): {2}", "Строка {1}, верхняя (дальше всех от оси): {2}"};
    case K::WiringRowMiddle: return {"Row {1}, middle (at the radius): {2}", "Строка {1}, средняя (на радиусе): {2}"};
    case K::WiringRowBottom:
        return {"Row {1}, bottom (nearest the axis): {2}", "Строка {1}, нижняя (ближе всех к оси): {2}"};
    case K::WiringChipPin: return {"pin {1} ({2})", "вывод {1} ({2})"};

    // {1} the chip found, {2} its signature, {3} the chip of the .hex; {4} the boards with the chip found and {5}
    // its bare row, or {4} its bare row alone, each named as the front end lists them.
    case K::FlashSignatureOfBoards:
        // {1} appears twice, which fillPlaces allows, as it looks figures up by number and does
        // not use them up. The three texts for a recognised chip differ in what can be done next:
        // pick a board, pick the bare chip, or nothing.
        return {"The board has an {1} (signature {2}), not the {3} the .hex is built for: nothing was written. "
                "Boards with the {1}: {4}; choose yours (a bare chip: {5}) and build the .hex again.",
                "На плате {1} (сигнатура {2}), а не {3}, для которого собран .hex: ничего не записано. Платы с {1}: "
                "{4}; выберите свою (отдельный микроконтроллер: {5}) и соберите .hex заново."};
    case K::FlashSignatureOfBareChip:
        return {"The board has an {1} (signature {2}), not the {3} the .hex is built for: nothing was written; "
                "choose {4} and build the .hex again.",
                "На плате {1} (сигнатура {2}), а не {3}, для которого собран .hex: ничего не записано; выберите "
                "{4} и соберите .hex заново."};
    case K::FlashSignatureOfOtherChip:
        return {"The board has an {1} (signature {2}), not the {3} the .hex is built for: nothing was written; "
                "this program builds nothing for the {1}.",
                "На плате {1} (сигнатура {2}), а не {3}, для которого собран .hex: ничего не записано; для {1} эта "
                "программа ничего не собирает."};
    // A Pro Mini has no USB of its own, and its bootloader runs just after a reset, which the
    // adapter gives through DTR. Without that wire the chosen port can be right and the board
    // still silent.
    case K::FlashNoAnswerOldBootloader:
        return {"The board on {1} does not answer: check the port and the board chosen; a Pro Mini starts its "
                "bootloader only when the adapter's DTR pin is wired to the board's DTR.",
                "Плата на порту {1} не отвечает: проверьте порт и выбранную плату; Pro Mini запускает загрузчик, "
                "только если вывод DTR адаптера соединён с выводом DTR платы."};
    case K::FlashNoAnswerBootloader:
        return {"The board on {1} does not answer: check the port and that the board has the Arduino bootloader.",
                "Плата на порту {1} не отвечает: проверьте порт и что на плате есть загрузчик Arduino."};
    case K::FlashNoAnswerProgrammer:
        return {"The chip on the programmer {1} does not answer: check the ISP cable and the chip's power.",
                "Микроконтроллер на программаторе {1} не отвечает: проверьте кабель ISP и питание микроконтроллера."};
    case K::FlashCancelledUntouched:
        return {"Flashing was cancelled before anything was written: the board keeps the program it had.",
                "Прошивка отменена до записи: в плате осталась прежняя программа."};
    case K::FlashCancelledUnverified:
        return {"Flashing was cancelled while the written program was read back: it is written but not verified; "
                "flash it again to be sure.",
                "Прошивка отменена во время проверки: программа записана, но не проверена; прошейте ещё раз, "
                "чтобы быть уверенным."};
    case K::FlashNoPort:
        return {"No serial port is plugged in: plug the board in by USB (a Pro Mini through its USB-serial "
                "adapter). On Debian the port belongs to the dialout group: sudo adduser $USER dialout, then log "
                "out and in again.",
                "Ни один последовательный порт не подключён: подключите плату по USB (Pro Mini — через его "
                "USB-UART адаптер). В Debian порт принадлежит группе dialout: sudo adduser $USER dialout, затем "
                "выйдите из системы и войдите снова."};
    // {1} the whole seconds left of avrdude's tries.
    case K::FlashPhaseConnectingBootloader:
        // The phase texts are short labels without a full stop. This one alone has a figure, a
        // number of seconds to count down, so it has to be filled again as the time passes.
        return {"Waiting for the bootloader: {1} s left", "Ожидание загрузчика: ещё {1} с"};
    case K::FlashPhaseConnectingProgrammer:
        return {"Connecting to the programmer", "Подключение к программатору"};
    case K::FlashPhaseWriting: return {"Writing", "Запись"};
    case K::FlashPhaseVerifying: return {"Verifying", "Проверка"};
    // {1} the file's name; {2} why it is not Intel HEX, or how far its program reaches into the flash; {3} the
    // chip or board, {4} the bytes a program may take there, {5} what the bootloader keeps.
    case K::FlashHexNotIntelHex:
        return {"Cannot flash {1}: it is not an Intel HEX file ({2}).",
                "Не удаётся прошить {1}: это не файл Intel HEX ({2})."};
    case K::FlashHexEmpty:
        return {"Cannot flash {1}: it holds no program.", "Не удаётся прошить {1}: в нём нет программы."};
    // This limit is the whole flash; the next text has the smaller one left beside a bootloader.
    // With 32768 bytes of flash and 512 kept, {4} there is 32256 and {5} is 512, so a program
    // reaching 32400 bytes fits the chip but cannot go through the bootloader.
    case K::FlashHexPastFlash:
        return {"Cannot flash {1}: its program reaches {2} bytes into the flash, more than the {3}'s {4} bytes.",
                "Не удаётся прошить {1}: его программа занимает {2} байт флеш-памяти, больше, чем есть у {3} "
                "({4} байт)."};
    case K::FlashHexIntoBootloader:
        return {"Cannot flash {1}: its program reaches {2} bytes into the flash, but through the {3}'s bootloader "
                "a program takes at most {4} bytes (the bootloader keeps the top {5}).",
                "Не удаётся прошить {1}: его программа занимает {2} байт флеш-памяти, а через загрузчик {3} можно "
                "записать не больше {4} байт (остальные {5} занимает загрузчик)."};
    // Why the picture decoder gave no picture; each follows PictureRefused's
    // "Cannot read NAME as a picture: ". {1} a limit's figure or the program's name.
    case K::PictureNotHandedToDecoder:
        return {"cannot hand it to the decoder: {1}", "не удаётся передать его декодеру: {1}"};
    case K::PictureDecoderNotStarted:
        return {"the decoder {1} could not be started", "не удаётся запустить декодер {1}"};
    // This limit is time on the clock, the next one processor time. A decoder that waits uses up
    // the first without the second, so each needs its own words.
    case K::PictureDecodingTooLong:
        return {"decoding it took longer than {1} s, the limit", "декодирование шло дольше {1} с — это предел"};
    case K::PictureDecodingTooMuchProcessorTime:
        return {"decoding it needs more than {1} s of processor time, the limit",
                "декодированию нужно больше {1} с процессорного времени — это предел"};
    case K::PictureDecodingTooMuchMemory:
        return {"decoding it needs more than {1} MiB of memory, the limit",
                "декодированию нужно больше {1} МиБ памяти — это предел"};
    // {1} the signal's number, {2} the memory limit in MiB.
    case K::PictureDecoderStoppedBySignal:
        return {"the decoder stopped with signal {1}, as it does past its limit of {2} MiB of memory",
                "декодер остановлен сигналом {1}, как бывает, когда он выходит за предел памяти в {2} МиБ"};
    case K::PictureDecoderAnswerTooLong:
        return {"the decoder gave more than a picture", "декодер выдал больше, чем изображение"};
    case K::PictureDecoderGaveNoPicture:
        return {"the decoder gave no picture", "декодер не выдал изображения"};
    case K::PictureDecodingOutOfMemory: return {"not enough memory", "не хватает памяти"};
    // {1} the file's name.
    case K::PictureEndsEarly:
        return {"{1} ends early; the part it holds is imported",
                "Файл {1} обрывается раньше, чем кончается изображение; импортирована только его часть."};
    case K::PictureFileIsAPipe:
        return {"Cannot read {1}: it is a pipe (FIFO), not a picture file",
                "Не удаётся прочитать {1}: это канал (FIFO), а не файл изображения"};
    // {1} the file's path; {2} how many names (hard links) the file has.
    case K::SavedInPlaceForHardLinks:
        // Replacing a file atomically means writing a new one and renaming it over the old name.
        // The other hard links would then keep the old content, so a file with several names is
        // written in place.
        return {"{1} was written in place, not atomically: it has {2} hard links, which keep sharing it",
                "Файл {1} записан на месте, не целиком заново: у него несколько имён (жёстких ссылок: {2}), "
                "и все они по-прежнему ведут к нему."};
    case K::SavedInPlaceForFolder:
        return {"{1} was written in place, not atomically: its folder cannot be written",
                "Файл {1} записан на месте, не целиком заново: в его папке нельзя создавать файлы."};
    // {1} the tool; {2} its limit, in seconds or in bytes.
    case K::HexToolTookTooLong:
        return {"{1} ran longer than {2} s, the limit, and was stopped.",
                "{1} работал дольше {2} с — это предел — и был остановлен."};
    case K::HexToolWroteTooMuch:
        return {"{1} wrote more than {2} bytes of messages, the limit, and was stopped.",
                "{1} выдал больше {2} байт сообщений — это предел — и был остановлен."};
    case K::HexNoTemporaryFolder:
        return {"Cannot make a temporary folder for the build.", "Не удаётся создать временную папку для сборки."};
    case K::HexNotBuiltForDisplayProgram:
        return {"The display program is not built: its .hex is ready at once.",
                "Программа дисплея не собирается: её .hex готов сразу."};
    case K::HexReadyWithoutBuild:
        return {"The .hex is ready: no build is needed.", ".hex готов: сборка не нужна."};
    case K::OptionOffSensorAngleWithoutSensor:
        return {"Without a sensor each pass starts by itself, once a turn: there is no sensor angle.",
                "Без датчика проход начинается сам, раз в оборот: угла датчика нет."};
    case K::OptionOffPassStartForDisplayProgram:
        return {"The display program starts each pass by its mode: at the sensor or by the speed.",
                "Программа дисплея начинает проход по своему режиму: по датчику или по скорости."};
    case K::OptionOffLastColumnForDisplayProgram:
        return {"The display program ends every column, the last one too, after the column's own time.",
                "Программа дисплея гасит каждый столбец, и последний, после его собственного времени."};
    }
    // Reached for a value that is none of the keys above. Both views are then empty and sentence
    // returns an empty string, so a caller gets a blank message and no error.
    return {};
}

} // namespace

// Gives the template with its places still open. Any language other than Russian gets English. The
// view points at a literal, so it may be kept without copying.
std::string_view sentenceTemplate(SentenceKey key, Language language)
{
    const Texts texts = textsOf(key);
    return language == Language::Russian ? texts.russian : texts.english;
}

// Goes through the text once, replacing {1} to {9} by the figure of that number and copying the
// rest byte by byte. Figures go straight to the output and are not searched for places. With "{2}
// of {1}" and the figures 7 and 40 it gives "40 of 7".
std::string fillPlaces(std::string_view text, std::initializer_list<std::string_view> figures)
{
    std::string filled;
    filled.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length is tested before text[i + 1] and text[i + 2] are read, which keeps a brace at
        // the end of the text within bounds. One digit is all a place can have, so "{0}" and
        // "{10}" are copied as they stand.
        const bool isPlace = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' &&
                             text[i + 1] <= '9';
        // Anything that is no place gets the index one past the last figure, so a single test
        // below sends it to plain copying. A place without a figure goes the same way: {3} with
        // two figures has index 2, which is not below 2, and stays visible as {3}.
        const std::size_t index = isPlace ? static_cast<std::size_t>(text[i + 1] - '1') : figures.size();
        if (index < figures.size()) {
            filled += figures.begin()[index];
            // A place is three characters long: two are skipped here and the third by the loop's
            // own step.
            i += 2;
        } else {
            // Copying single bytes keeps Cyrillic whole, since in UTF-8 no byte of a longer
            // character equals a brace or a digit.
            filled += text[i];
        }
    }
    return filled;
}

// The figures are views and need to last just for the call, as the result owns its text.
// Temporaries such as std::to_string(width) in the argument list therefore live long enough.
std::string sentence(SentenceKey key, Language language, std::initializer_list<std::string_view> figures)
{
    return fillPlaces(sentenceTemplate(key, language), figures);
}

} // namespace led
