// The display program from the web page: the WebAssembly module writes the
// same .hex and source as the core built natively (display-hex-reference)
// and as ledcodegen-cli --target display, for each board at its own chip and
// clock and for the bare chips at the clock chosen, refuses what the core
// refuses in its Russian sentence, and the page's firmware dialog, driven by
// keyboard and mouse in headless Chromium, lists the core's boards, the Uno
// first and chosen, and downloads those bytes.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { execFileSync } = require('node:child_process');
const { launchChromium } = require('./Chromium.js');
const { closeDialog } = require('./Dialogs.js');
const { webBuild, cli, displayHexReference, loadModule } = require('./WebModule.js');
const { kBoards, bareRowOf } = require('./Boards.js');

const kWaitMs = 30000;
const kScenarioTimeoutMs = 120000;
const kPageUrl = pathToFileURL(path.join(webBuild, 'index.html')).href;

// The page's cells: cell k (1 ... 280) at k - 1, column by column, 7 to a column.
const kRows = 7;
const cellsWhere = (lit) => Array.from({ length: 280 }, (_, i) => (lit(Math.floor(i / kRows), i % kRows) ? '#' : '.')).join('');
const workedExample = '#.#.....#' + '.'.repeat(271);
const firstTwelveColumns = cellsWhere((column) => column < 12);
const everyCell = '#'.repeat(280);
const checker = cellsWhere((column, row) => column < 30 && (column + row) % 2 === 0);

// Each drawing with settings, the numbers as the page's fields hold them
// with the separator given; board is the row of the board table (a bare
// chip's is named for it), chip and clock what it is made for.
const cases = [
  { name: 'worked example, measured, ATmega8 at 16 MHz', cells: workedExample, board: 'atmega8', chip: 'ATmega8',
    clock: 16000000, sync: 'int0', speed: '1500', radius: '50', angle: '0', anticlockwise: false, separator: '.' },
  { name: 'twelve full columns, typed 1500 rpm, ATmega328P at 8 MHz, anticlockwise', cells: firstTwelveColumns,
    board: 'atmega328p', chip: 'ATmega328P', clock: 8000000, sync: 'none', speed: '1500', radius: '40', angle: '0',
    anticlockwise: true, separator: '.' },
  { name: 'every cell, measured, sensor at 90,5°, ATmega168 at 20 MHz, anticlockwise', cells: everyCell,
    board: 'atmega168', chip: 'ATmega168', clock: 20000000, sync: 'int0', speed: '1500', radius: '50', angle: '90,5',
    anticlockwise: true, separator: ',' },
  { name: 'checker, typed 3000 rpm at radius 62,5, ATmega88 at 12 MHz', cells: checker, board: 'atmega88',
    chip: 'ATmega88', clock: 12000000, sync: 'none', speed: '3000', radius: '62,5', angle: '', anticlockwise: false,
    separator: ',' },
];

// The worked example on each board, measured at a radius every board's
// chip and clock can show: the board's own chip and clock make the program.
const boardCases = kBoards.map((b) => ({
  name: `worked example on the ${b.name}`, cells: workedExample, board: b.name, chip: b.chip, clock: b.clock,
  sync: 'int0', speed: '1500', radius: '25', angle: '0', anticlockwise: false, separator: '.',
}));

// The core's own output for c, or { status, stderr } when it refuses.
function nativeDisplay(c, what) {
  const dotted = (text) => text.replace(',', '.');
  const args = [c.cells, c.board, String(c.clock), c.sync, dotted(c.speed), dotted(c.radius), dotted(c.angle),
    c.anticlockwise ? 'anticlockwise' : 'clockwise', what];
  try {
    return execFileSync(displayHexReference, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], timeout: 30000 });
  } catch (error) {
    return { status: error.status, stderr: error.stderr };
  }
}

// How the command line is told the chip and the clock c's program is made
// for: a board by its name, a bare chip by the chip and its clock.
function cliChipArguments(c) {
  return kBoards.some((b) => b.name === c.board) ? ['--board', c.board] : ['--mcu', c.chip, '--f-cpu', String(c.clock)];
}

// The .hex and source ledcodegen-cli writes for c (it writes input.txt as well).
function cliDisplay(c, folder) {
  const art = path.join(folder, 'art.txt');
  let text = '';
  for (let row = 0; row < kRows; ++row) {
    for (let column = 0; column < 40; ++column) text += c.cells[column * kRows + row];
    text += '\n';
  }
  fs.writeFileSync(art, text);
  const hex = path.join(folder, 'display.hex');
  const source = path.join(folder, 'display.c');
  const args = [`--speed=${c.speed}`, `--radius=${c.radius}`, '--pattern', art, '--output', path.join(folder, 'input.txt'),
    '--target', 'display', ...cliChipArguments(c), '--sync', c.sync, '--hex', hex,
    '--firmware', source, '--separator', c.separator];
  // The command line takes an angle only where it means something: in the measured mode.
  if (c.sync === 'int0') args.push(`--sensor-angle=${c.angle}`);
  if (c.anticlockwise) args.push('--anticlockwise');
  execFileSync(cli, args, { stdio: ['ignore', 'ignore', 'pipe'], timeout: 30000 });
  return { hex: fs.readFileSync(hex, 'utf8'), source: fs.readFileSync(source, 'utf8') };
}

// clock: the clock the page's list would hand over (for a board, the board's own counts).
function moduleDisplay(module, c, clock = c.clock) {
  return module.displayFirmware(c.speed, c.radius, c.separator, c.cells, c.board, clock, c.sync, c.angle,
    c.anticlockwise);
}

test('the web module writes the display program the core writes natively', async () => {
  const module = await loadModule();
  const hexes = new Set();
  for (const c of cases) {
    const web = moduleDisplay(module, c);
    assert.strictEqual(web.error, undefined, `${c.name}: ${web.message}`);
    assert.strictEqual(web.hex, nativeDisplay(c, 'hex'), c.name);
    assert.strictEqual(web.source, nativeDisplay(c, 'source'), c.name);
    assert.strictEqual(web.hexName, 'display.hex');
    assert.strictEqual(web.sourceName, 'display.c');
    assert.match(web.hex, /^(:[0-9A-F]+\r?\n)+$/, c.name);
    hexes.add(web.hex);
  }
  // The settings reach the bytes: no two cases write the same .hex.
  assert.strictEqual(hexes.size, cases.length);
});

test('the web module writes the display program ledcodegen-cli writes', async () => {
  const module = await loadModule();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-display-cli-'));
  try {
    for (const c of cases) {
      const web = moduleDisplay(module, c);
      const written = cliDisplay(c, folder);
      assert.strictEqual(web.hex, written.hex, c.name);
      assert.strictEqual(web.source, written.source, c.name);
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('the web module lists the core\'s boards, the Uno first and the default, then each chip bare', async () => {
  const module = await loadModule();
  const choices = module.firmwareChoices();
  assert.strictEqual(choices.defaultBoard, 'uno');
  const withoutTexts = ({ name, chip, bare, clockHz, bootloader }) => ({ name, chip, bare, clockHz, bootloader });
  assert.deepStrictEqual(choices.boards.map(withoutTexts), [
    ...kBoards.map((b) => ({ name: b.name, chip: b.chip, bare: false, clockHz: b.clock, bootloader: b.bootloader })),
    ...choices.chips.map((chip) => ({ name: bareRowOf(chip), chip, bare: true, clockHz: 0, bootloader: '' })),
  ]);
  // In Russian: a board under its caption, with the chip and clock it fixes; a bare chip under its name, with nothing fixed.
  for (const [i, b] of kBoards.entries()) {
    assert.strictEqual(choices.boards[i].caption, b.caption);
    assert.ok(choices.boards[i].note.endsWith(`${b.chip}, ${b.clock / 1e6} МГц.`), choices.boards[i].note);
  }
  for (const row of choices.boards.filter((r) => r.bare)) {
    assert.match(row.caption, new RegExp(`^${row.chip}, [а-я]`));
    assert.strictEqual(row.note, '');
  }
});

test('each board makes the program for its own chip and clock, as the core and ledcodegen-cli make it', async () => {
  const module = await loadModule();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-display-board-'));
  const hexOf = {};
  try {
    for (const c of boardCases) {
      const web = moduleDisplay(module, c);
      assert.strictEqual(web.error, undefined, `${c.name}: ${web.message}`);
      assert.strictEqual(web.hex, nativeDisplay(c, 'hex'), c.name);
      assert.strictEqual(web.source, nativeDisplay(c, 'source'), c.name);
      const written = cliDisplay(c, folder);
      assert.strictEqual(web.hex, written.hex, c.name);
      assert.strictEqual(web.source, written.source, c.name);
      // A board runs at its own clock, whatever the clock list holds.
      assert.strictEqual(moduleDisplay(module, c, 1000000).hex, web.hex, c.name);
      hexOf[c.board] = web.hex;
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  // The Uno's program is the bare ATmega328P's at 16 MHz; the 3.3 V Pro Mini's, at 8 MHz, is another.
  const bare328 = { ...boardCases[0], board: bareRowOf('ATmega328P') };
  assert.strictEqual(hexOf.uno, moduleDisplay(module, bare328, 16000000).hex);
  assert.strictEqual(hexOf['pro-mini-3v3'], moduleDisplay(module, bare328, 8000000).hex);
  assert.notStrictEqual(hexOf['pro-mini-3v3'], hexOf.uno);
});

test('what the chip cannot show is refused in Russian, as the core refuses it natively', async () => {
  const module = await loadModule();
  const base = cases[0];
  const refusals = [
    { name: 'wider than a turn', c: { ...base, cells: everyCell, radius: '5' }, words: 'больше оборота (360°)' },
    { name: 'sensor angle past the turn', c: { ...base, cells: everyCell, angle: '300' }, words: 'зайдёт на следующий оборот' },
    { name: 'column shorter than the interrupts need', c: { ...base, clock: 1000000, speed: '3000' },
      words: 'нужных прерываниям' },
    { name: 'typed speed too slow', c: { ...base, sync: 'none', speed: '100' }, words: 'Скорость 100,0 об/мин' },
    { name: 'measured speed too slow', c: { ...base, speed: '100' }, words: 'Скорость 100,0 об/мин' },
  ];
  for (const { name, c, words } of refusals) {
    const web = moduleDisplay(module, c);
    assert.strictEqual(web.error, 'DisplayRefused', name);
    assert.ok(web.message.includes(words), `${name}: ${web.message}`);
    assert.strictEqual(web.hex, undefined, name);
    assert.strictEqual(nativeDisplay(c, 'hex').status, 1, name);
  }
  // A field that holds no number fails as Generate says it, the speed in
  // both modes; the sensor angle, which the typed-speed mode does not use, is
  // not read then.
  const notNumber = moduleDisplay(module, { ...base, radius: '5o' });
  assert.strictEqual(notNumber.error, 'EConvertError');
  assert.ok(notNumber.message.includes('5o'), notNumber.message);
  assert.strictEqual(moduleDisplay(module, { ...base, sync: 'int0', speed: 'fast' }).error, 'EConvertError');
  assert.strictEqual(moduleDisplay(module, { ...base, sync: 'none', angle: 'north' }).error, undefined);
});

test('the display program warns in Russian of the fastest turn it shows, and is written all the same', async () => {
  const module = await loadModule();
  const longBar = { ...cases[0], chip: 'ATmega328P', speed: '3000', radius: '400' };
  const web = moduleDisplay(module, longBar);
  assert.strictEqual(web.error, undefined, web.message);
  assert.strictEqual(web.hex, nativeDisplay(longBar, 'hex'));
  assert.ok(web.warnings.some((w) => w.includes('показывает обороты не быстрее 3822 об/мин')), JSON.stringify(web.warnings));
  assert.deepStrictEqual(moduleDisplay(module, cases[0]).warnings, []);
});

// ---- the dialog in Chromium ----

let browser;
let downloads;

test.before(async () => {
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-display-'));
  browser = await launchChromium('ru-RU', kWaitMs, downloads);
});

test.after(async () => {
  if (browser) await browser.close();
  fs.rmSync(downloads, { recursive: true, force: true });
});

// The page as opened from its folder, the browser's language Russian (a decimal comma).
async function openPage() {
  const page = await browser.newPage();
  page.setDefaultTimeout(kWaitMs);
  await page.setViewport({ width: 1600, height: 1000 });
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'ru-RU' });
  });
  await page.goto(kPageUrl);
  await page.waitForSelector('html[data-ready="true"]');
  return page;
}

// The file once downloaded, taken out of the folder so that the next
// download of that name is saved under it again.
async function waitForDownload(name) {
  const file = path.join(downloads, name);
  const deadline = Date.now() + kWaitMs;
  // Chromium writes a .crdownload first and renames it when done.
  while (!fs.existsSync(file)) {
    if (Date.now() > deadline) throw new Error(`waited for the download of ${name}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const bytes = fs.readFileSync(file);
  fs.rmSync(file);
  return bytes;
}

const activeId = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

test('the firmware dialog, worked by keyboard, downloads the .hex and the source the core writes', { timeout: kScenarioTimeoutMs }, async () => {
  const page = await openPage();
  const c = cases[2]; // every cell, measured, sensor at 90,5°, ATmega168 at 20 MHz, anticlockwise
  await page.type('#speed', c.speed);
  await page.type('#radius', c.radius);
  // Every cell lit: the empty grid inverted with the window's key.
  await page.focus('#grid');
  await page.keyboard.down('Control');
  await page.keyboard.press('i');
  await page.keyboard.up('Control');
  assert.strictEqual(await page.$$eval('#grid [aria-selected="true"]', (cells) => cells.length), 280);

  // Opened from the keyboard; the disc view's direction is the dialog's first.
  await page.click('#anticlockwise');
  await page.focus('#firmware');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#firmwareDialog[open]');
  assert.strictEqual(await page.$eval('#firmwareAnticlockwise', (e) => e.checked), true);
  // Every field is named for a screen reader.
  const unnamed = await page.$$eval('#firmwareDialog input, #firmwareDialog select', (fields) =>
    fields.filter((f) => !(f.labels && f.labels.length > 0 && f.labels[0].textContent.trim())).map((f) => f.id));
  assert.deepStrictEqual(unnamed, []);
  assert.deepStrictEqual(await page.$$eval('#firmwareBoard option', (o) => o.map((e) => e.value)),
    (await loadModule()).firmwareChoices().boards.map((row) => row.name));

  // A sensor angle past the turn: the Russian refusal, and nothing to download.
  await page.click('#firmwareSensorAngle', { clickCount: 3 });
  await page.keyboard.type('300');
  assert.match(await page.$eval('#firmwareNote', (e) => e.textContent), /зайдёт на следующий оборот/);
  assert.strictEqual(await page.$eval('#firmwareHex', (e) => e.disabled), true);
  assert.strictEqual(await page.$eval('#firmwareSource', (e) => e.disabled), true);

  await page.click('#firmwareSensorAngle', { clickCount: 3 });
  await page.keyboard.type(c.angle);
  await page.select('#firmwareBoard', c.board);
  await page.select('#firmwareClock', String(c.clock));
  assert.strictEqual(await page.$eval('#firmwareNote', (e) => e.textContent), '');
  await page.focus('#firmwareHex');
  await page.keyboard.press('Enter');
  assert.strictEqual((await waitForDownload('display.hex')).toString('latin1'), nativeDisplay(c, 'hex'));
  await page.click('#firmwareSource');
  assert.strictEqual((await waitForDownload('display.c')).toString('utf8'), nativeDisplay(c, 'source'));

  // At 1 MHz the sensor's mode shows turns up to 1911 rpm: the note says so, and the program is written.
  await page.select('#firmwareClock', '1000000');
  assert.match(await page.$eval('#firmwareNote', (e) => e.textContent), /не быстрее 1911 об\/мин/);
  assert.strictEqual(await page.$eval('#firmwareHex', (e) => e.disabled), false);
  // The typed speed leaves the sensor angle out, and warns of no sensor's turn.
  await page.click('#firmwareTyped');
  assert.strictEqual(await page.$eval('#firmwareSensorAngle', (e) => e.disabled), true);
  assert.strictEqual(await page.$eval('#firmwareNote', (e) => e.textContent), '');

  // Escape closes it and gives the focus back to the button that opened it.
  await closeDialog(page, 'firmwareDialog', () => page.keyboard.press('Escape'));
  assert.strictEqual(await activeId(page), 'firmware');
  await page.close();
});

// The drawing the board scenarios put in the page: cell 1 lit, 1500 rpm
// measured at 25 mm (within every board's reach), the sensor at 0°.
const firstCell = { cells: '#' + '.'.repeat(279), sync: 'int0', speed: '1500', radius: '25', angle: '0',
  anticlockwise: false, separator: '.' };

async function openDialogOnFirstCell(page) {
  await page.type('#speed', firstCell.speed);
  await page.type('#radius', firstCell.radius);
  await page.click('#grid [role="gridcell"]');
  await page.click('#firmware');
  await page.waitForSelector('#firmwareDialog[open]');
}

// What the dialog shows of the board chosen.
const boardShown = (page) => page.evaluate(() => {
  const $ = (id) => document.getElementById(id);
  const bootloader = $('firmwareBootloader');
  return {
    board: $('firmwareBoard').value,
    clock: Number($('firmwareClock').value),
    clockGreyed: $('firmwareClock').disabled,
    note: $('firmwareBoardNote').textContent,
    noteHidden: $('firmwareBoardNote').hidden,
    bootloaders: Array.from(bootloader.options, (o) => o.dataset.programmer),
    bootloader: bootloader.selectedOptions.length > 0 ? bootloader.selectedOptions[0].dataset.programmer : '',
  };
});

test('the dialog offers the core\'s boards, the Uno chosen; a board fixes the chip and clock, a bare chip offers the clock; each downloads the core\'s .hex', { timeout: 2 * kScenarioTimeoutMs }, async () => {
  const module = await loadModule();
  const { boards, defaultBoard } = module.firmwareChoices();
  const page = await openPage();
  await openDialogOnFirstCell(page);
  assert.deepStrictEqual(await page.$$eval('#firmwareBoard option', (o) => o.map((e) => [e.value, e.textContent])),
    boards.map((row) => [row.name, row.caption]));
  assert.strictEqual((await boardShown(page)).board, defaultBoard);

  for (const row of boards) {
    await page.select('#firmwareBoard', row.name);
    const shown = await boardShown(page);
    // A board shows its own clock greyed and says that it fixes both; a bare chip's clock is chosen.
    assert.strictEqual(shown.clockGreyed, !row.bare, row.name);
    if (!row.bare) assert.strictEqual(shown.clock, row.clockHz, row.name);
    assert.strictEqual(shown.note, row.note, row.name);
    assert.strictEqual(shown.noteHidden, row.bare, row.name);
    // The chip's bootloader rows from the core, a board's own chosen.
    assert.deepStrictEqual(shown.bootloaders, module.bootloaderProgrammers(row.chip).map((offer) => offer.name), row.name);
    if (!row.bare) assert.strictEqual(shown.bootloader, row.bootloader, row.name);
    await page.click('#firmwareHex');
    assert.strictEqual((await waitForDownload('display.hex')).toString('latin1'),
      nativeDisplay({ ...firstCell, board: row.name, clock: shown.clock }, 'hex'), row.name);
  }

  // A bare chip keeps the clock chosen for it while a board is shown.
  await page.select('#firmwareBoard', 'atmega8');
  await page.select('#firmwareClock', '12000000');
  await page.select('#firmwareBoard', 'uno');
  assert.deepStrictEqual(await boardShown(page).then(({ clock, clockGreyed }) => ({ clock, clockGreyed })),
    { clock: 16000000, clockGreyed: true });
  await page.select('#firmwareBoard', 'atmega8');
  assert.deepStrictEqual(await boardShown(page).then(({ clock, clockGreyed }) => ({ clock, clockGreyed })),
    { clock: 12000000, clockGreyed: false });
  await page.click('#firmwareHex');
  assert.strictEqual((await waitForDownload('display.hex')).toString('latin1'),
    nativeDisplay({ ...firstCell, board: 'atmega8', clock: 12000000 }, 'hex'));
  await page.close();
});

// Tab until the element with that id has the focus.
async function tabTo(page, id) {
  for (let presses = 0; presses < 20 && (await activeId(page)) !== id; ++presses) await page.keyboard.press('Tab');
  assert.strictEqual(await activeId(page), id);
}

test('a board chosen by keyboard makes the .hex: the 3.3 V Pro Mini at its 8 MHz', { timeout: kScenarioTimeoutMs }, async () => {
  const page = await openPage();
  await page.type('#speed', firstCell.speed);
  await page.type('#radius', firstCell.radius);
  // Cell 1, the grid's tab stop, marked with its key; the dialog opened with Enter.
  await page.focus('#grid [role="gridcell"][tabindex="0"]');
  await page.keyboard.press('Space');
  await page.focus('#firmware');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#firmwareDialog[open]');

  await tabTo(page, 'firmwareBoard');
  const order = (await loadModule()).firmwareChoices().boards.map((row) => row.name);
  for (let row = order.indexOf('uno'); row < order.indexOf('pro-mini-3v3'); ++row) await page.keyboard.press('ArrowDown');
  const shown = await boardShown(page);
  assert.strictEqual(shown.board, 'pro-mini-3v3');
  assert.strictEqual(shown.clock, 8000000);
  assert.strictEqual(shown.clockGreyed, true);
  assert.match(shown.note, /ATmega328P, 8 МГц/);
  assert.strictEqual(shown.bootloader, 'arduino-old');

  await tabTo(page, 'firmwareHex');
  await page.keyboard.press('Enter');
  const hex = (await waitForDownload('display.hex')).toString('latin1');
  assert.strictEqual(hex, nativeDisplay({ ...firstCell, board: 'pro-mini-3v3', clock: 0 }, 'hex'));
  // Not the Uno's program: the clock reached the bytes.
  assert.notStrictEqual(hex, nativeDisplay({ ...firstCell, board: 'uno', clock: 0 }, 'hex'));
  await page.close();
});
