// Прошить… in the page's firmware dialog, in headless Chromium: with a
// stand-in Web Serial port wired to the simulated Uno's pseudo-terminal it
// writes the display program into the board and says so in the catalogue's
// Russian sentence; a board without a bootloader ends in the no-answer
// sentence; and in a browser without Web Serial the button is disabled and
// says why, the .hex download still offered. A board with another chip ends
// in the core's signature sentence; the port is opened at the speed of the
// chosen board's bootloader. The bootloader list and the hints are the
// core's, chip by chip; the flashing scripts hold no Russian sentence of
// their own.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { launchChromium } = require('./Chromium.js');
const { webBuild, loadModule } = require('./WebModule.js');
const { openPtyPort } = require('./PtyPort.js');
const { startUno } = require('./SimulatedUno.js');
const stk500 = require('../../web/page/stk500.js');
const { kBoards, bareRowOf } = require('./Boards.js');

const kWaitMs = 60000;
const kScenarioTimeoutMs = 180000;
const kPageUrl = pathToFileURL(path.join(webBuild, 'index.html')).href;
// Where a sketch may go on the Uno: below the bootloader (the dump's length).
const kApplicationFlash = 0x7e00;

let browser;
let folder;

test.before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-page-flash-'));
  browser = await launchChromium('ru-RU', kWaitMs, folder);
});

test.after(async () => {
  if (browser) await browser.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

// The page, with navigator.serial as setUp leaves it.
async function openPage(setUp) {
  const page = await browser.newPage();
  page.setDefaultTimeout(kWaitMs);
  await page.evaluateOnNewDocument(setUp);
  await page.goto(kPageUrl);
  await page.waitForSelector('html[data-ready="true"]');
  return page;
}

// A Web Serial stand-in whose one port (an Uno's USB ids) carries its bytes
// to and from the functions the test exposes.
function standInSerial() {
  const port = {
    getInfo: () => ({ usbVendorId: 0x2341, usbProductId: 0x0043 }),
    open: async () => {
      port.readable = new ReadableStream({
        async pull(controller) {
          const bytes = await window.unoRead();
          if (bytes === null) controller.error(new Error('gone'));
          else controller.enqueue(Uint8Array.from(bytes));
        },
      });
      port.writable = new WritableStream({
        async write(chunk) {
          if (!(await window.unoWrite(Array.from(chunk)))) throw new Error('gone');
        },
      });
    },
    setSignals: async () => {},
    close: async () => {},
  };
  Object.defineProperty(navigator, 'serial', { value: { requestPort: async () => port }, configurable: true });
}

// The page's dialog opened on a drawing (the first cell lit, 1500 rpm, 50 mm unless radius says) for the Uno.
async function openDialogForUno(page, radius = '50') {
  await page.type('#speed', '1500');
  await page.type('#radius', radius);
  await page.click('#grid [role="gridcell"]');
  await page.click('#firmware');
  await page.waitForSelector('#firmwareDialog[open]');
  await page.select('#firmwareBoard', 'uno');
}

// Flashes from the page into a simulated Uno started with options; returns
// the dialog's last sentence, the board's flash and the .hex the page offers.
async function flashFromPage(options) {
  const dump = path.join(folder, `flash-${options.join('')}.bin`);
  const uno = startUno(dump, options);
  const pty = openPtyPort(await uno.port);
  try {
    const page = await openPage(standInSerial);
    await page.exposeFunction('unoRead', async () => {
      try {
        // A short wait, so the page's own timeouts decide.
        for (;;) {
          const bytes = await pty.read(256, 20);
          if (bytes.length > 0) return Array.from(bytes);
        }
      } catch (error) {
        return null;
      }
    });
    await page.exposeFunction('unoWrite', async (bytes) => {
      try {
        await pty.write(Uint8Array.from(bytes));
        return true;
      } catch (error) {
        return false;
      }
    });
    await openDialogForUno(page);
    assert.strictEqual(await page.$eval('#firmwareFlash', (e) => e.disabled), false);
    await page.click('#firmwareFlash');
    await page.waitForSelector('#firmwareFlashCancel:not([hidden])');
    await page.waitForSelector('#firmwareFlashCancel[hidden]');
    const sentence = await page.$eval('#firmwareNote', (e) => e.textContent);
    await page.click('#firmwareHex');
    const hexFile = path.join(folder, 'display.hex');
    while (!fs.existsSync(hexFile)) await new Promise((resolve) => setTimeout(resolve, 50));
    const hex = fs.readFileSync(hexFile, 'latin1');
    fs.rmSync(hexFile);
    await page.close();
    await uno.stop();
    return { sentence, hex, flash: fs.existsSync(dump) ? fs.readFileSync(dump) : null };
  } finally {
    pty.close();
    await uno.stop();
  }
}

test('Прошить… writes the display program into the board and says so', { timeout: kScenarioTimeoutMs }, async () => {
  const { sentence, hex, flash } = await flashFromPage([]);
  assert.strictEqual(sentence, 'Флеш-память ATmega328P записана и проверена.');
  const expected = Buffer.alloc(kApplicationFlash, 0xff);
  Buffer.from(stk500.flashImage(hex)).copy(expected);
  assert.ok(flash && flash.equals(expected), 'the flash differs from the .hex the page offers');
});

test('a board without a bootloader ends in the no-answer sentence', { timeout: kScenarioTimeoutMs }, async () => {
  const { sentence } = await flashFromPage(['--no-bootloader']);
  assert.match(sentence, /^Плата на порту USB 2341:0043 не отвечает/);
});

// The sentence that ends a run on a board with another chip is the core's,
// told the signature the board answered with.
test('a board with another chip ends in the core\'s signature sentence', { timeout: kScenarioTimeoutMs }, async () => {
  const { sentence } = await flashFromPage(['--signature', '1e9514']);
  const module = await loadModule();
  assert.strictEqual(sentence, module.flashOutcome('signatureMismatch', 'ATmega328P', 'USB 2341:0043', '0x1e9514'));
  assert.notStrictEqual(sentence, module.flashOutcome('signatureMismatch', 'ATmega328P', 'USB 2341:0043', ''));
});

// A Web Serial stand-in whose port notes the speed it is opened at, then
// cannot be opened.
function serialThatNotesItsSpeed() {
  window.openedAt = [];
  const port = {
    getInfo: () => ({ usbVendorId: 0x1a86, usbProductId: 0x7523 }),
    open: async ({ baudRate }) => {
      window.openedAt.push(baudRate);
      throw new Error('busy');
    },
    close: async () => {},
  };
  Object.defineProperty(navigator, 'serial', { value: { requestPort: async () => port }, configurable: true });
}

// Each board's bootloader listens at its own speed; a bare chip's at its
// boards' (the ATmega168's at 19200); a bootloader row chosen by hand wins.
const kSpeedCases = [
  ...kBoards.map((b) => ({ board: b.name, baud: b.baud })),
  { board: bareRowOf('ATmega168'), baud: 19200 },
  { board: 'uno', row: '57600', baud: 57600 },
];

test('Прошить… opens the port at the speed of the board\'s bootloader', { timeout: kScenarioTimeoutMs }, async () => {
  const module = await loadModule();
  const page = await openPage(serialThatNotesItsSpeed);
  // A radius that every board's chip and clock can show.
  await openDialogForUno(page, '25');
  for (const [i, c] of kSpeedCases.entries()) {
    await page.select('#firmwareBoard', c.board);
    if (c.row) await page.select('#firmwareBootloader', c.row);
    assert.strictEqual(await page.$eval('#firmwareFlash', (e) => e.disabled), false, c.board);
    await page.click('#firmwareFlash');
    // Done when the port was asked for and the button is back.
    await page.waitForFunction((opened) => window.openedAt.length === opened
      && !document.getElementById('firmwareFlash').disabled, {}, i + 1);
    assert.strictEqual(await page.evaluate(() => window.openedAt.at(-1)), c.baud, c.board);
    const chip = module.firmwareChoices().boards.find((row) => row.name === c.board).chip;
    assert.strictEqual(await page.$eval('#firmwareNote', (e) => e.textContent),
      module.flashOutcome('portGone', chip, 'USB 1a86:7523', ''), c.board);
  }
  await page.close();
});

// The Arduino bootloader rows the window lists for each chip, and the hint
// the page shows beside Прошить… with Web Serial at hand.
const kConnectHint = 'Подключите плату по USB: браузер спросит, какой порт открыть.';
const kBootloaderCases = [
  {
    chip: 'ATmega328P',
    rows: [
      { caption: 'Загрузчик Arduino (Uno, Nano), 115200 бод', baudRate: 115200 },
      { caption: 'Загрузчик Arduino (Pro Mini, Nano до 2018 г.), 57600 бод', baudRate: 57600 },
    ],
    hint: kConnectHint,
  },
  { chip: 'ATmega168', rows: [{ caption: 'Загрузчик Arduino (ATmega168), 19200 бод', baudRate: 19200 }], hint: kConnectHint },
  { chip: 'ATmega88', rows: [], hint: 'У плат с ATmega88 нет загрузчика Arduino: скачайте .hex и запишите его программатором.' },
  { chip: 'ATmega8', rows: [], hint: 'У плат с ATmega8 нет загрузчика Arduino: скачайте .hex и запишите его программатором.' },
];

test('the bootloader list and the hint are the core\'s for every chip', { timeout: kScenarioTimeoutMs }, async () => {
  const module = await loadModule();
  const page = await openPage(standInSerial);
  await openDialogForUno(page);
  assert.deepStrictEqual([...module.firmwareChoices().chips].sort(), kBootloaderCases.map((c) => c.chip).sort());
  for (const c of kBootloaderCases) {
    const core = module.bootloaderProgrammers(c.chip).map(({ caption, baudRate }) => ({ caption, baudRate }));
    assert.deepStrictEqual(core, c.rows, `the core's rows for ${c.chip}`);
    assert.strictEqual(module.flashHint(true, c.chip), c.hint, `the core's hint for ${c.chip}`);
    await page.select('#firmwareBoard', bareRowOf(c.chip));
    const shown = await page.$$eval('#firmwareBootloader option', (options) =>
      options.map((o) => ({ caption: o.textContent, baudRate: Number(o.value) })));
    assert.deepStrictEqual(shown, c.rows, `the page's rows for ${c.chip}`);
    assert.strictEqual(await page.$eval('#firmwareFlashHint', (e) => e.textContent), c.hint);
    assert.strictEqual(await page.$eval('#firmwareFlash', (e) => e.disabled), c.rows.length === 0, c.chip);
    assert.strictEqual(await page.$eval('#firmwareBootloader', (e) => e.disabled), c.rows.length === 0, c.chip);
  }
  await page.close();
});

// Every sentence the flashing shows comes from the core's catalogue: the
// scripts' code (comments aside) has no Cyrillic letter.
test('the flashing scripts hold no Russian sentence of their own', () => {
  for (const name of ['firmwareDialog.js', 'stk500.js', 'webSerialPort.js']) {
    const code = fs.readFileSync(path.join(__dirname, '..', '..', 'web', 'page', name), 'utf8')
      .replace(/\/\*[\s\S]*?\*\//g, '')
      .split('\n')
      .map((line) => line.replace(/^\s*\/\/.*$/, ''))
      .join('\n');
    const russian = code.match(/.*[\u0400-\u04ff].*/);
    assert.strictEqual(russian, null, `${name}: ${russian && russian[0].trim()}`);
  }
});

test('without Web Serial the button is disabled, says why and leaves the .hex download', { timeout: kScenarioTimeoutMs }, async () => {
  const page = await openPage(() => {
    delete Navigator.prototype.serial;
  });
  await openDialogForUno(page);
  assert.strictEqual(await page.evaluate(() => 'serial' in navigator), false);
  assert.strictEqual(await page.$eval('#firmwareFlash', (e) => e.disabled), true);
  const why = await page.$eval('#firmwareFlash', (e) =>
    document.getElementById(e.getAttribute('aria-describedby')).textContent);
  assert.match(why, /Web Serial/);
  assert.match(why, /скачайте \.hex/);
  assert.strictEqual(why, (await loadModule()).flashHint(false, 'ATmega328P'));
  assert.strictEqual(await page.$eval('#firmwareHex', (e) => e.disabled), false);
  await page.close();
});
