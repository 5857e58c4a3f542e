// Files a hostile tester opens in the page, in headless Chromium: each is
// refused before it is read or decoded where its size or its header tells,
// in the core's Russian sentence, never with an uncaught exception; a plain
// SVG imports into the cells the command line gives it, one that refers
// outside itself is refused as the command line refuses it. One table, one
// browser.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const { launchChromium } = require('./Chromium.js');
const { closeDialog } = require('./Dialogs.js');
const { webBuild, cli, loadModule } = require('./WebModule.js');

const kWaitMs = 30000;
const kPageUrl = pathToFileURL(path.join(webBuild, 'index.html')).href;
// Bounds one run of the command line, which decodes in a helper program.
const kRunTimeoutMs = 30000;
// A file far past every limit: sparse, so that it takes no room on the disk
// and shows whether the page reads it.
const kHugeFileBytes = 1.1e9;

// A PNG signature and IHDR chunk stating width × height, and nothing after:
// only the header can refuse it, since no browser would decode it.
function pngHeaderOnly(width, height) {
  const header = Buffer.alloc(33);
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]).copy(header, 0);
  header.writeUInt32BE(13, 8);
  header.write('IHDR', 12, 'latin1');
  header.writeUInt32BE(width, 16);
  header.writeUInt32BE(height, 20);
  header[24] = 8;
  header[25] = 6;
  return header;
}

// Shapes only, on whole pixels, so that every renderer's antialiasing agrees:
// an L of two bars and a square, on a transparent ground.
const kPlainSvg = `<svg xmlns="http://www.w3.org/2000/svg" width="80" height="70">
  <rect x="0" y="0" width="10" height="70" fill="#000"/>
  <rect x="0" y="60" width="50" height="10" fill="#000"/>
  <rect x="60" y="20" width="20" height="20" fill="black"/>
</svg>`;
// Sized in millimetres: 4074 pixels square at the desktop's 90 dots an
// inch, within the pixel limit, but 4346 (past it) at a browser's 96.
const kMillimetreSvg = `<svg xmlns="http://www.w3.org/2000/svg" width="1150mm" height="1150mm" viewBox="0 0 80 80">
  <rect x="0" y="0" width="10" height="70" fill="#000"/><rect x="40" y="20" width="30" height="30" fill="#000"/>
</svg>`;
// The same, with a script that would mark the page if it ever ran.
const kScriptSvg = kPlainSvg.replace('</svg>',
  '<script>parent.document.documentElement.dataset.scriptRan = "yes"</script></svg>');
const kOutsideSvg = `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="40" height="40">
  <image width="40" height="40" xlink:href="file:///etc/hostname"/></svg>`;
const kStyleSvg = `<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <style>rect { fill: url('https://example.com/paint') }</style><rect width="4" height="4"/></svg>`;

// Compressed SVGs (SVGZ), which the command line inflates before it scans
// them: the plain one, the one that reads a file, one that inflates past the
// limit of 16 MiB from a few KiB, and one whose stream is damaged.
const kPlainSvgz = zlib.gzipSync(kPlainSvg);
const kOutsideSvgz = zlib.gzipSync(kOutsideSvg);
const kInflatingFarSvgz = zlib.gzipSync(`<svg xmlns="http://www.w3.org/2000/svg"><!--${' '.repeat(17 * 1024 * 1024)}--></svg>`);
const kDamagedSvgz = Buffer.concat([kPlainSvgz.subarray(0, 20), Buffer.from('not deflate at all')]);

// A text-art file of eight rows, under a name with a right-to-left override,
// and a text that is no code file of this program.
const kArtName = 'art\u202e.txt';
const kEightRows = `${'.'.repeat(40)}\n`.repeat(7) + `\n${'#'.repeat(40)}\n`;
const kNotCode = 'Shopping list\r\n';

let browser;
let scratch;
let core;

test.before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-hostile-'));
  core = await loadModule();
  browser = await launchChromium('ru-RU', kWaitMs);
});

test.after(async () => {
  if (browser) await browser.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

function scratchFile(name, contents) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, contents);
  return file;
}

function sparseFile(name, size) {
  const file = path.join(scratch, name);
  fs.closeSync(fs.openSync(file, 'w'));
  fs.truncateSync(file, size);
  return file;
}

// The lit cells (1 ... 280) of a pattern's text, as the core reads it.
function litCellsOfText(text) {
  const result = core.patternFromText(text, 'printed');
  assert.strictEqual(result.error, undefined, result.message);
  return Array.from(result.cells).flatMap((c, i) => (c === '#' ? [i + 1] : []));
}

function cliCells(file) {
  const printed = execFileSync(cli, ['--image', file, '--print-pattern'],
    { timeout: kRunTimeoutMs, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  return litCellsOfText(printed);
}

// A page in Russian, with every uncaught exception and failed promise kept.
async function openPage() {
  const page = await browser.newPage();
  page.setDefaultTimeout(kWaitMs);
  await page.setViewport({ width: 1400, height: 900 });
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'ru-RU' });
  });
  const uncaught = [];
  page.on('pageerror', (error) => uncaught.push(String(error)));
  await page.goto(kPageUrl);
  await page.waitForSelector('html[data-ready="true"]');
  return { page, uncaught };
}

async function litCells(page) {
  return page.$$eval('#grid [role="gridcell"][aria-selected="true"]',
    (cells) => cells.map((c) => Number(c.dataset.k)).sort((a, b) => a - b));
}

// The picture dialog given file: its notes once it has any, or the preview's
// lit cells once Применить has put them in the grid. A refused picture
// leaves Применить greyed, so the dialog is then closed with Отмена.
async function importPicture(page, file) {
  await page.click('[data-command="picture"]');
  await page.waitForSelector('#pictureDialog[open]');
  await (await page.$('#pictureFile')).uploadFile(file);
  await page.waitForFunction(() => document.querySelector('#pictureNotes p') !== null
    || document.querySelector('#picturePreview span.lit') !== null);
  const notes = await page.$$eval('#pictureNotes p.warning', (list) => list.map((p) => p.textContent));
  const refused = await page.$eval('#pictureApply', (button) => button.disabled);
  await closeDialog(page, 'pictureDialog',
    () => page.click(refused ? '#pictureDialog button[value="cancel"]' : '#pictureApply'));
  return notes;
}

// A text file opened by a toolbar command: the error box's message, if any.
async function openTextFile(page, command, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(`[data-command="${command}"]`)]);
  await chooser.accept([file]);
  await page.waitForSelector('#errorBox[open]');
  const message = await page.$eval('#errorMessage', (e) => e.textContent);
  await page.click('#errorBox button');
  return message;
}

const kCases = [
  {
    name: 'a 1.1 GB picture is refused by its length, unread',
    file: () => sparseFile('huge.png', kHugeFileBytes),
    run: (page, file) => importPicture(page, file),
    expected: () => [core.fileLengthRefusal('huge.png', kHugeFileBytes, 'picture')],
  },
  {
    name: 'a 1.1 GB pattern file is refused by its length, unread',
    file: () => sparseFile('huge.txt', kHugeFileBytes),
    run: (page, file) => openTextFile(page, 'openPattern', file),
    expected: () => core.fileLengthRefusal('huge.txt', kHugeFileBytes, 'patternOrCode'),
  },
  {
    name: 'a code file one byte past the command line\'s limit is refused',
    file: () => sparseFile('long-input.txt', 1024 * 1024 + 1),
    run: (page, file) => openTextFile(page, 'openCode', file),
    expected: () => core.fileLengthRefusal('long-input.txt', 1024 * 1024 + 1, 'patternOrCode'),
  },
  {
    name: 'a PNG whose header states 20000 × 20000 pixels is refused before decoding',
    file: () => scratchFile('wide.png', pngHeaderOnly(20000, 20000)),
    run: (page, file) => importPicture(page, file),
    expected: () => [core.pictureSizeRefusal('wide.png', 20000, 20000)],
  },
  {
    name: 'an SVG with an <image> of a file on the disk is refused as the command line refuses it',
    file: () => scratchFile('outside.svg', kOutsideSvg),
    run: (page, file) => importPicture(page, file),
    expected: () => [core.svgRefusal('outside.svg', kOutsideSvg)],
  },
  {
    name: 'an SVG whose style paints from a web address is refused',
    file: () => scratchFile('style.svg', kStyleSvg),
    run: (page, file) => importPicture(page, file),
    expected: () => [core.svgRefusal('style.svg', kStyleSvg)],
  },
  {
    name: 'a file that is no picture is refused in a sentence of the page\'s own',
    file: () => scratchFile('noise.png', Buffer.from('no picture at all')),
    run: (page, file) => importPicture(page, file),
    expected: () => [core.pictureReadRefusal('noise.png')],
  },
  {
    name: 'a text-art file with a row too many is told in Russian, its name escaped',
    file: () => scratchFile(kArtName, kEightRows),
    run: (page, file) => openTextFile(page, 'openPattern', file),
    expected: () => 'art\\u202e.txt, строка 9: лишний ряд: в рисунке 7 рядов.',
    sentence: /^art\\u202e\.txt, строка 9: /,
  },
  {
    name: 'a text file that is no code file is told in Russian',
    file: () => scratchFile('notes.txt', kNotCode),
    run: (page, file) => openTextFile(page, 'openCode', file),
    expected: () => 'notes.txt, строка 1: ожидалось завершение столбца «delay_us(...);» (это не файл кода этой программы)',
    sentence: /^notes\.txt, строка 1: /,
  },
  {
    name: 'a compressed SVG that inflates past the limit is refused as the command line refuses it',
    file: () => scratchFile('far.svgz', kInflatingFarSvgz),
    run: (page, file) => importPicture(page, file),
    expected: () => [core.svgzRefusal('far.svgz', 'tooLarge')],
    sentence: /^Не удаётся прочитать far\.svgz как изображение: сжатое изображение распаковывается больше чем в 16777216 байт/,
  },
  {
    name: 'a damaged compressed SVG is refused in a sentence of the page\'s own',
    file: () => scratchFile('damaged.svgz', kDamagedSvgz),
    run: (page, file) => importPicture(page, file),
    expected: () => [core.svgzRefusal('damaged.svgz', 'damaged')],
    sentence: /: сжатое изображение повреждено$/,
  },
  {
    name: 'a compressed SVG with an <image> of a file on the disk is refused as its plain text is',
    file: () => scratchFile('outside.svgz', kOutsideSvgz),
    run: (page, file) => importPicture(page, file),
    expected: () => [core.svgRefusal('outside.svgz', kOutsideSvg)],
  },
  {
    name: 'a compressed SVG imports into the command line\'s cells',
    file: () => scratchFile('plain.svgz', kPlainSvgz),
    run: async (page, file) => ((await importPicture(page, file)).length ? 'refused' : litCells(page)),
    expected: (file) => cliCells(file),
  },
  {
    name: 'a plain SVG imports into the command line\'s cells',
    file: () => scratchFile('plain.svg', kPlainSvg),
    run: async (page, file) => ((await importPicture(page, file)).length ? 'refused' : litCells(page)),
    expected: (file) => cliCells(file),
  },
  {
    name: 'an SVG sized in millimetres is drawn at the command line\'s size, within the limit, and gives its cells',
    file: () => scratchFile('millimetres.svg', kMillimetreSvg),
    run: async (page, file) => ((await importPicture(page, file)).length ? 'refused' : litCells(page)),
    expected: (file) => cliCells(file),
  },
  {
    name: 'an SVG with a script imports as the command line imports it, the script never run',
    file: () => scratchFile('script.svg', kScriptSvg),
    run: async (page, file) => {
      const cells = (await importPicture(page, file)).length ? 'refused' : await litCells(page);
      return { cells, scriptRan: await page.evaluate(() => document.documentElement.dataset.scriptRan || 'no') };
    },
    expected: (file) => ({ cells: cliCells(file), scriptRan: 'no' }),
  },
];

test('hostile files are refused before reading, in Russian, and SVGs import as the command line imports them', { timeout: 300000 }, async () => {
  for (const c of kCases) {
    const { page, uncaught } = await openPage();
    const file = c.file();
    const shown = await c.run(page, file);
    const expected = c.expected(file);
    assert.deepStrictEqual(shown, expected, c.name);
    for (const text of [expected].flat()) {
      if (typeof text === 'string') assert.match(text, c.sentence || /^Не удаётся прочитать/, `${c.name}: ${text}`);
    }
    if (Array.isArray(expected.cells || expected)) assert.ok((expected.cells || expected).length > 0, c.name);
    assert.deepStrictEqual(uncaught, [], c.name);
    await page.close();
  }
});

test('the clipboard\'s refusal and the disc\'s tooltip are sentences of the page, in Russian', { timeout: 120000 }, async () => {
  const { page, uncaught } = await openPage();
  await page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', {
      value: { writeText: () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError')) },
    });
  });
  await page.type('#speed', '1500');
  await page.type('#radius', '50');
  await page.click('[data-command="copyCode"]');
  await page.waitForSelector('#errorBox[open]');
  assert.strictEqual(await page.$eval('#errorMessage', (e) => e.textContent), core.clipboardRefusal());
  assert.match(core.clipboardRefusal(), /буфер/);
  await page.click('#errorBox button');
  await page.waitForSelector('#discPicture svg title');
  assert.match(await page.$eval('#discPicture svg title', (e) => e.textContent),
    /^Светодиодный дисплей: среднее кольцо 50 мм, 98\.125 столбцов точек по окружности, \d+ мкс на столбец, по часовой стрелке$/);
  assert.deepStrictEqual(uncaught, []);
  await page.close();
});
