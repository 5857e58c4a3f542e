// The page in headless Chromium, driven as a person would: typing, clicking,
// dragging, keys, a picture file, the download of input.txt, and what a
// screen reader is given. One browser for every scenario.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { launchChromium } = require('./Chromium.js');
const { closeDialog } = require('./Dialogs.js');
const { top, webBuild, loadModule } = require('./WebModule.js');
const { framedDrawing } = require('./TestPictures.js');

// Bounds every wait; a scenario takes well under a second of it.
const kWaitMs = 30000;
const kScenarioTimeoutMs = 120000;
// The page as a user opens it from a folder, not from a server.
const kPageUrl = pathToFileURL(path.join(webBuild, 'index.html')).href;

const kWorkedExampleCode = [
  '//1', 'PORTB.4=1;', '//3', 'PORTB.2=1;', 'delay_us(407);', 'PORTB=0;', 'PORTD=0;', '//9', 'PORTB.3=1;',
  '//end', 'delay_us(1421);', 'PORTB=0;', 'PORTD=0;', 'delay_ms(5);',
].map((line) => `${line}\r\n`).join('');

let browser;
let downloads;

test.before(async () => {
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-downloads-'));
  browser = await launchChromium('en-US', kWaitMs, downloads);
});

test.after(async () => {
  if (browser) await browser.close();
  fs.rmSync(downloads, { recursive: true, force: true });
});

// A fresh page, ready for input. language sets the browser's language as the
// page reads it; withoutFilePicker takes the File System Access API away, so
// that Generate downloads input.txt.
async function openPage({ language = 'en-US', withoutFilePicker = true } = {}) {
  const page = await browser.newPage();
  page.setDefaultTimeout(kWaitMs);
  await page.setViewport({ width: 1600, height: 1000 });
  await page.evaluateOnNewDocument((lang, noPicker) => {
    Object.defineProperty(navigator, 'language', { get: () => lang });
    if (noPicker) Object.defineProperty(window, 'showSaveFilePicker', { value: undefined });
  }, language, withoutFilePicker);
  await page.goto(kPageUrl);
  await page.waitForSelector('html[data-ready="true"]');
  return page;
}

async function litCells(page) {
  return page.$$eval('#grid [role="gridcell"][aria-selected="true"]', (cells) => cells.map((c) => Number(c.dataset.k)).sort((a, b) => a - b));
}

async function waitForDownload(name) {
  const file = path.join(downloads, name);
  const deadline = Date.now() + kWaitMs;
  while (!fs.existsSync(file)) {
    if (Date.now() > deadline) throw new Error(`waited for the download of ${name}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return fs.readFileSync(file);
}

function clearDownloads() {
  for (const name of fs.readdirSync(downloads)) fs.rmSync(path.join(downloads, name), { force: true });
}

test('the worked example typed and clicked downloads its input.txt and shows both numbers', { timeout: kScenarioTimeoutMs }, async () => {
  clearDownloads();
  const page = await openPage();
  await page.type('#speed', '1500');
  await page.type('#radius', '50');
  for (const k of [1, 3, 9]) await page.click(`#chk${k}`);
  assert.deepStrictEqual(await litCells(page), [1, 3, 9]);
  await page.click('#generate');
  const bytes = await waitForDownload('input.txt');
  assert.strictEqual(bytes.toString('latin1'), kWorkedExampleCode);
  assert.strictEqual(await page.$eval('#pointPeriod', (e) => e.value), '407.643312101911');
  assert.strictEqual(await page.$eval('#pointCount', (e) => e.value), '98.125');
  await page.close();
});

test('a file picked once is replaced by every Generate', { timeout: kScenarioTimeoutMs }, async () => {
  const page = await openPage({ withoutFilePicker: false });
  // A stand-in for the browser's file picker that keeps what is written.
  await page.evaluate(() => {
    window.pickerCalls = 0;
    window.writtenFile = null;
    window.showSaveFilePicker = async () => {
      window.pickerCalls += 1;
      return {
        createWritable: async () => {
          const parts = [];
          return {
            write: async (bytes) => { parts.push(...bytes); },
            close: async () => { window.writtenFile = String.fromCharCode(...parts); },
          };
        },
      };
    };
  });
  await page.type('#speed', '1500');
  await page.type('#radius', '50');
  await page.click('#generate');
  await page.waitForFunction(() => window.writtenFile !== null);
  await page.evaluate(() => { window.writtenFile = null; });
  for (const k of [1, 3, 9]) await page.click(`#chk${k}`);
  await page.click('#generate');
  await page.waitForFunction(() => window.writtenFile !== null);
  assert.strictEqual(await page.evaluate(() => window.writtenFile), kWorkedExampleCode);
  assert.strictEqual(await page.evaluate(() => window.pickerCalls), 1);
  await page.close();
});

test('one quick drag across the grid lights every cell it passes, by mouse and by touch', { timeout: kScenarioTimeoutMs }, async () => {
  const pointers = {
    mouse: async (page, from, to) => {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps: 1 });
      await page.mouse.up();
    },
    touch: async (page, from, to) => {
      await page.touchscreen.touchStart(from.x, from.y);
      await page.touchscreen.touchMove(to.x, to.y);
      await page.touchscreen.touchEnd();
    },
  };
  for (const [name, drag] of Object.entries(pointers)) {
    const page = await openPage();
    if (name === 'touch') await page.setViewport({ width: 1600, height: 1000, hasTouch: true });
    const centre = async (k) => {
      const box = await (await page.$(`#chk${k}`)).boundingBox();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    };
    // Row 4, from the first column to the last, in a single move event.
    await drag(page, await centre(4), await centre(39 * 7 + 4));
    assert.deepStrictEqual(await litCells(page), Array.from({ length: 40 }, (_, column) => column * 7 + 4), name);
    await page.close();
  }
});

test('a diagonal drag lights the window\'s line: one cell a column, no corners filled in', { timeout: kScenarioTimeoutMs }, async () => {
  const page = await openPage();
  const centre = async (k) => {
    const box = await (await page.$(`#chk${k}`)).boundingBox();
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  };
  const from = await centre(1); // column 1, row 1
  const to = await centre(6 * 7 + 7); // column 7, row 7
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 1 });
  await page.mouse.up();
  assert.deepStrictEqual(await litCells(page), Array.from({ length: 7 }, (_, i) => i * 7 + i + 1));
  await page.close();
});

test('undo takes back a whole stroke and an edit, redo brings them again', { timeout: kScenarioTimeoutMs }, async () => {
  const page = await openPage();
  await page.click('#chk8');
  const box8 = await (await page.$('#chk8')).boundingBox();
  const box10 = await (await page.$('#chk10')).boundingBox();
  await page.mouse.move(box8.x + 5, box8.y + box8.height + 5); // cell 9
  await page.mouse.down();
  await page.mouse.move(box10.x + 5, box10.y + box10.height + 5, { steps: 1 }); // cell 11
  await page.mouse.up();
  assert.deepStrictEqual(await litCells(page), [8, 9, 10, 11]);
  await page.click('[data-edit="mirror"]');
  assert.deepStrictEqual(await litCells(page), [267, 268, 269, 270]);
  await page.click('[data-command="undo"]');
  assert.deepStrictEqual(await litCells(page), [8, 9, 10, 11]);
  await page.click('#chk1');
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  assert.deepStrictEqual(await litCells(page), [8]);
  await page.keyboard.down('Control');
  await page.keyboard.press('y');
  await page.keyboard.up('Control');
  assert.deepStrictEqual(await litCells(page), [8, 9, 10, 11]);
  await page.close();
});

// The dot font's letters, as the example file draws them.
function examplePattern(name) {
  const rows = fs.readFileSync(path.join(top, 'examples', name), 'utf8').split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith(';'));
  const lit = [];
  for (let column = 0; column < 40; ++column) {
    for (let row = 0; row < 7; ++row) if (rows[row][column] === '#') lit.push(column * 7 + row + 1);
  }
  return lit;
}

test('text typed in the text dialog is drawn in the dot font', { timeout: kScenarioTimeoutMs }, async () => {
  const page = await openPage();
  await page.click('#chk280');
  await page.click('[data-command="text"]');
  await page.waitForSelector('#textDialog[open]');
  await page.type('#textInput', 'HELLO');
  const note = () => page.$eval('#textNote', (e) => e.textContent);
  // Five glyphs five columns wide with a gap between each two.
  assert.strictEqual(await note(), 'Столбцов: 29 из 40.');
  // Past the grid's edge and without a glyph, noted in the window's words and order.
  await page.$eval('#textColumn', (e) => { e.value = '36'; e.dispatchEvent(new Event('input')); });
  await page.type('#textInput', '\u263a');
  assert.strictEqual(await note(), 'Текст шире сетки: нужно столбцов — 35, до края — 5; не поместилось: «ELLO\u263a». ' +
    'Нет знака для «\u263a»: вместо него рамка.');
  await page.$eval('#textColumn', (e) => { e.value = '1'; });
  await page.$eval('#textInput', (e) => { e.value = 'HELLO'; });
  await closeDialog(page, 'textDialog', () => page.click('#textDialog button[value="replace"]'));
  assert.deepStrictEqual(await litCells(page), examplePattern('hello.txt'));
  await page.close();
});

test('text art and a code file open into the grid', { timeout: kScenarioTimeoutMs }, async () => {
  const page = await openPage();
  const codeFile = path.join(downloads, 'worked-example-code.txt');
  fs.writeFileSync(codeFile, kWorkedExampleCode, 'latin1');
  const open = async (command, file) => {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(`[data-command="${command}"]`)]);
    await chooser.accept([file]);
  };
  await open('openPattern', path.join(top, 'examples', 'hello.txt'));
  await page.waitForFunction(() => document.querySelectorAll('#grid [aria-selected="true"]').length > 0);
  assert.deepStrictEqual(await litCells(page), examplePattern('hello.txt'));
  await open('openCode', codeFile);
  await page.waitForFunction(() => document.querySelectorAll('#grid [aria-selected="true"]').length === 3);
  assert.deepStrictEqual(await litCells(page), [1, 3, 9]);
  // A text art file is no code file: the window's message, the grid kept.
  await open('openCode', path.join(top, 'examples', 'hello.txt'));
  await page.waitForSelector('#errorBox[open]');
  assert.match(await page.$eval('#errorMessage', (e) => e.textContent), /^hello\.txt/);
  assert.deepStrictEqual(await litCells(page), [1, 3, 9]);
  await page.close();
});

test('a PNG picture is imported through the preview', { timeout: kScenarioTimeoutMs }, async () => {
  const page = await openPage();
  await page.click('[data-command="picture"]');
  await page.waitForSelector('#pictureDialog[open]');
  const input = await page.$('#pictureFile');
  await input.uploadFile(path.join(__dirname, 'fixtures', 'bar-transparent-end.png'));
  // Ten black columns of seven; the transparent end counts as white paper.
  await page.waitForFunction(() => document.querySelectorAll('#picturePreview span.lit').length === 70);
  await closeDialog(page, 'pictureDialog', () => page.click('#pictureApply'));
  assert.deepStrictEqual(await litCells(page), Array.from({ length: 70 }, (_, i) => i + 1));
  await page.close();
});

test('the picture import\'s choices: fit, margins, and the notes the module gives', { timeout: kScenarioTimeoutMs }, async () => {
  const module = await loadModule();
  const file = path.join(downloads, 'framed-drawing.png');
  fs.writeFileSync(file, framedDrawing.png);
  const page = await openPage();
  await page.click('[data-command="picture"]');
  await page.waitForSelector('#pictureDialog[open]');
  await (await page.$('#pictureFile')).uploadFile(file);
  const shown = () => page.$$eval('#pictureNotes p', (notes) => notes.map((n) => n.textContent));
  const moduleImport = (fitWidth, keepMargins) => {
    const result = module.picturePattern(framedDrawing.width, framedDrawing.height, framedDrawing.rgba, 50, false, 0,
      fitWidth, keepMargins, '.');
    return { cells: result.cells, notes: [result.scaleNote, result.inkNote].filter((note) => note !== '') };
  };
  await page.waitForFunction(() => document.querySelectorAll('#pictureNotes p').length > 0);
  // Cropped to the ink and fitted to 7 rows, as the window starts.
  assert.deepStrictEqual(await shown(), ['Масштаб 1 : 11.43 — 28 × 7 клеток.']);
  await page.click('#fitWidth');
  await page.waitForFunction(() => document.querySelector('#pictureNotes').textContent.includes('40 ×'));
  assert.deepStrictEqual(await shown(), moduleImport(true, false).notes);
  await page.click('#fitHeight');
  await page.click('#keepMargins');
  const keptNotes = moduleImport(false, true).notes;
  await page.waitForFunction((text) => document.querySelector('#pictureNotes').textContent === text, {}, keptNotes.join(''));
  assert.deepStrictEqual(await shown(), keptNotes);
  // The whole picture shrinks the frame away: the ink lost, as a warning.
  assert.strictEqual(keptNotes.length, 2);
  assert.deepStrictEqual(await page.$$eval('#pictureNotes p.warning', (notes) => notes.map((n) => n.textContent)),
    [keptNotes[1]]);
  await closeDialog(page, 'pictureDialog', () => page.click('#pictureApply'));
  const expected = Array.from(moduleImport(false, true).cells).flatMap((c, i) => (c === '#' ? [i + 1] : []));
  assert.ok(expected.length > 0);
  assert.deepStrictEqual(await litCells(page), expected);
  await page.close();
});

test('the disc view redraws on an edit', { timeout: kScenarioTimeoutMs }, async () => {
  const page = await openPage();
  await page.type('#speed', '1500');
  await page.type('#radius', '50');
  const litArcs = () => page.$$eval('#discPicture .lit', (arcs) => arcs.map((a) => a.getAttribute('data-cell')));
  await page.waitForFunction(() => document.querySelector('#discPicture svg') !== null);
  assert.deepStrictEqual(await litArcs(), []);
  await page.click('#chk9');
  await page.waitForFunction(() => document.querySelectorAll('#discPicture .lit').length === 1);
  assert.deepStrictEqual(await litArcs(), ['9']);
  await page.click('#chk9');
  await page.waitForFunction(() => document.querySelectorAll('#discPicture .lit').length === 0);
  await page.close();
});

test('a bad number shows its message, under the separator of the browser\'s language', { timeout: kScenarioTimeoutMs }, async () => {
  const cases = [
    { language: 'en-US', speed: 'abc', radius: '50', message: "'abc' is not a valid floating point value." },
    { language: 'ru-RU', speed: '1500', radius: '2.5', message: "'2.5' is not a valid floating point value." },
    { language: 'en-US', speed: '0', radius: 'x', message: 'Floating point division by zero.' },
  ];
  for (const c of cases) {
    const page = await openPage({ language: c.language });
    await page.type('#speed', c.speed);
    await page.type('#radius', c.radius);
    await page.click('#generate');
    await page.waitForSelector('#errorBox[open]');
    assert.strictEqual(await page.$eval('#errorMessage', (e) => e.textContent), c.message, c.speed);
    assert.strictEqual(await page.$eval('#pointPeriod', (e) => e.value), '');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#errorBox:not([open])');
    await page.close();
  }
  const page = await openPage({ language: 'ru-RU' });
  await page.type('#speed', '1500');
  await page.type('#radius', '50');
  await page.click('#generate');
  await page.waitForFunction(() => document.querySelector('#pointCount').value !== '');
  assert.strictEqual(await page.$eval('#pointCount', (e) => e.value), '98,125');
  await page.close();
});

test('the worked example done by keyboard alone', { timeout: kScenarioTimeoutMs }, async () => {
  clearDownloads();
  const page = await openPage();
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
  await page.keyboard.press('Tab');
  assert.strictEqual(await focused(), 'speed');
  await page.keyboard.type('1500');
  await page.keyboard.press('Tab');
  await page.keyboard.type('50');
  await page.keyboard.press('Tab'); // the toolbar, one stop
  await page.keyboard.press('Tab'); // the grid, one stop
  assert.strictEqual(await focused(), 'chk1');
  await page.keyboard.press('Space'); // cell 1
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Space'); // cell 3
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Space'); // cell 9
  await page.keyboard.press('Tab');
  assert.strictEqual(await focused(), 'generate');
  await page.keyboard.press('Enter');
  const bytes = await waitForDownload('input.txt');
  assert.strictEqual(bytes.toString('latin1'), kWorkedExampleCode);
  assert.strictEqual(await page.$eval('#pointPeriod', (e) => e.value), '407.643312101911');
  await page.close();
});

function findNodes(node, predicate, found = []) {
  if (predicate(node)) found.push(node);
  for (const child of node.children || []) findNodes(child, predicate, found);
  return found;
}

test('a screen reader is told the fields, the cells and the results', { timeout: kScenarioTimeoutMs }, async () => {
  const page = await openPage();
  await page.type('#speed', '1500');
  await page.type('#radius', '50');
  await page.click('#chk1');
  await page.click('#generate');
  await page.waitForFunction(() => document.querySelector('#pointPeriod').value !== '');
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const named = (role, name) => findNodes(tree, (n) => n.role === role && n.name === name);
  assert.strictEqual(named('textbox', 'Кол-во оборов в мин.:').length, 1);
  assert.strictEqual(named('textbox', 'R до среднего светодиода (мм):').length, 1);
  assert.strictEqual(named('grid', 'Ячейки рисунка, 7 строк по 40 столбцов').length, 1);
  const cells = findNodes(tree, (n) => n.role === 'gridcell');
  assert.strictEqual(cells.length, 280);
  assert.deepStrictEqual(cells.filter((c) => c.selected).map((c) => c.name), ['Ячейка 1: столбец 1, строка 1, вывод PORTB.4']);
  assert.strictEqual(named('gridcell', 'Ячейка 280: столбец 40, строка 7, вывод PORTD.6').length, 1);
  const period = named('status', 'Таймаут между рядами:');
  const count = named('status', 'Количество точек по окружности:');
  assert.strictEqual(period.length, 1);
  assert.strictEqual(count.length, 1);
  const texts = (node) => findNodes(node, (n) => n.role === 'StaticText').map((n) => n.name).join('');
  assert.strictEqual(texts(period[0]), '407.643312101911');
  assert.strictEqual(texts(count[0]), '98.125');
  assert.strictEqual(named('button', 'Сгенирировать').length, 1);
  await page.close();
});
