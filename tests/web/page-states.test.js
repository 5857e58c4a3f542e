// The page in headless Chromium as a newcomer, a phone and a hostile tester
// find it: the first load, a failed Generate, the phone's touch grid, a
// paste too long for a field, invisible characters in a number (against
// ledcodegen-cli's own message), and what the commands tell when done. One
// table of scenarios, each on a fresh page.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFile } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const { launchChromium } = require('./Chromium.js');
const { webBuild, cli } = require('./WebModule.js');

// Bounds every wait; a scenario takes well under a second of it.
const kWaitMs = 30000;
const kScenarioTimeoutMs = 120000;
const kPageUrl = pathToFileURL(path.join(webBuild, 'index.html')).href;
// The page's limit on a field's text (fields.js).
const kLongestFieldText = 1000;
// The smallest target a fingertip hits (style.css).
const kFingerPx = 44;
const kDesktop = { width: 1400, height: 900 };
const kPhone = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

let browser;

test.before(async () => {
  browser = await launchChromium('en-US', kWaitMs);
});

test.after(async () => {
  if (browser) await browser.close();
});

async function openPage(viewport) {
  const page = await browser.newPage();
  page.setDefaultTimeout(kWaitMs);
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'en-US' });
    Object.defineProperty(window, 'showSaveFilePicker', { value: undefined, writable: true });
  });
  await page.goto(kPageUrl);
  await page.waitForSelector('html[data-ready="true"]');
  return page;
}

// A field set as a paste would leave it, with the input event the page listens to.
async function setField(page, id, text) {
  await page.$eval(`#${id}`, (field, value) => {
    field.value = value;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
}

async function generateError(page) {
  await page.click('#generate');
  await page.waitForSelector('#errorBox[open]');
  const message = await page.$eval('#errorMessage', (e) => e.textContent);
  await page.keyboard.press('Enter');
  await page.waitForSelector('#errorBox:not([open])');
  return message;
}

// What ledcodegen-cli writes to stderr for a Generate with these fields.
function cliMessage(speed, radius) {
  const output = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-states-')), 'input.txt');
  return new Promise((resolve) => {
    const child = execFile(cli, [`--speed=${speed}`, `--radius=${radius}`, '--separator=.', '--pattern', '-',
      '--output', output], { timeout: kWaitMs, encoding: 'buffer' }, (error, stdout, stderr) => {
      fs.rmSync(path.dirname(output), { recursive: true, force: true });
      resolve(stderr.toString('utf8').split('\n').filter((line) => line && !line.startsWith('warning: ')).join('\n'));
    });
    child.stdin.end(`${'.'.repeat(40)}\n`.repeat(7));
  });
}

const cellBox = async (page, k) => (await page.$(`#chk${k}`)).boundingBox();
const isLit = (page, k) => page.$eval(`#chk${k}`, (cell) => cell.getAttribute('aria-selected') === 'true');
const isRed = (page) => page.evaluate(() => document.querySelector('#discWarnings').children.length > 0 ||
  document.querySelector('#fieldNote').textContent !== '' || document.querySelector('[aria-invalid="true"]') !== null);

// Two fingers on the grid at y, moved together by dx in steps, through the
// DevTools protocol (puppeteer's touchscreen has one finger).
async function twoFingerSwipe(page, session, x, y, dx) {
  const steps = 8;
  const points = (offset) => [{ x: x + offset, y: y - 10, id: 1 }, { x: x + offset, y: y + 10, id: 2 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0) });
  for (let step = 1; step <= steps; ++step) {
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points((dx * step) / steps) });
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const kScenarios = [
  {
    name: 'the first load is calm: no red, the hint of what to type, empty fields',
    viewport: kDesktop,
    async run(page) {
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      assert.strictEqual(await isRed(page), false);
      assert.strictEqual(await page.$eval('#speed', (e) => e.value), '');
      assert.strictEqual(await page.$eval('#radius', (e) => e.value), '');
      assert.match(await page.$eval('#discHint', (e) => (e.hidden ? '' : e.textContent)), /^Введите обороты/);
      await page.type('#speed', '1500');
      await page.type('#radius', '50');
      await page.waitForSelector('#discPicture svg');
      assert.strictEqual(await page.$eval('#discHint', (e) => e.hidden), true);
    },
  },
  {
    name: 'a failed Generate keeps the core\'s message and sends the user to the field',
    viewport: kDesktop,
    async run(page) {
      assert.strictEqual(await generateError(page), "'' is not a valid floating point value.");
      assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'speed');
      assert.strictEqual(await page.$eval('#speed', (e) => e.getAttribute('aria-invalid')), 'true');
      await page.type('#speed', '1500');
      assert.strictEqual(await page.$eval('#speed', (e) => e.getAttribute('aria-invalid')), null);
      await page.type('#radius', '0');
      assert.strictEqual(await generateError(page), 'Floating point division by zero.');
      assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'radius');
      assert.strictEqual(await page.$eval('#radius', (e) => e.getAttribute('aria-invalid')), 'true');
    },
  },
  {
    name: 'a phone: finger-sized cells, fields, grid and Generate on the first screen, one finger paints, two pan',
    viewport: kPhone,
    async run(page) {
      const first = await cellBox(page, 1);
      assert.ok(first.width >= kFingerPx && first.height >= kFingerPx, `cell ${first.width} × ${first.height}`);
      const bottoms = await page.evaluate(() => ['#speed', '#radius', '#grid', '#generate']
        .map((s) => document.querySelector(s).getBoundingClientRect().bottom));
      for (const bottom of bottoms) assert.ok(bottom <= kPhone.height, `bottoms ${bottoms}`);
      const width = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.strictEqual(width, kPhone.width, 'nothing wider than the phone');

      // One finger across row 1, columns 1 to 3.
      const third = await cellBox(page, 15);
      await page.touchscreen.touchStart(first.x + first.width / 2, first.y + first.height / 2);
      await page.touchscreen.touchMove(third.x + third.width / 2, third.y + third.height / 2);
      await page.touchscreen.touchEnd();
      for (const k of [1, 8, 15]) assert.strictEqual(await isLit(page, k), true, `cell ${k}`);

      // Two fingers swipe left until column 40 shows; a tap there paints it.
      const session = await page.target().createCDPSession();
      const y = first.y + first.height * 3;
      for (let swipe = 0; swipe < 20 && (await cellBox(page, 280)).x + kFingerPx > kPhone.width; ++swipe) {
        await twoFingerSwipe(page, session, kPhone.width / 2, y, -150);
      }
      const last = await cellBox(page, 280);
      assert.ok(last.x >= 0 && last.x + last.width <= kPhone.width, `column 40 at ${last.x}`);
      await page.touchscreen.tap(last.x + last.width / 2, last.y + last.height / 2);
      assert.strictEqual(await isLit(page, 280), true);
      // The swipes painted nothing: cells 1, 8, 15 and 280 are all that is lit.
      assert.strictEqual(await page.$$eval('#grid [aria-selected="true"]', (cells) => cells.length), 4);
    },
  },
  {
    name: 'a paste too long for a field is refused at once, and a long text never reaches the core',
    viewport: kDesktop,
    async run(page) {
      await page.focus('#speed');
      const session = await page.target().createCDPSession();
      await session.send('Input.insertText', { text: '9'.repeat(10 * 1000 * 1000) });
      assert.strictEqual(await page.$eval('#speed', (e) => e.value), '');
      assert.strictEqual(await page.$eval('#speed', (e) => e.getAttribute('aria-invalid')), 'true');
      const refusal = `Поле «Кол-во оборов в мин.» принимает не больше ${kLongestFieldText} символов; этот текст не принят.`;
      assert.strictEqual(await page.$eval('#fieldNote', (e) => e.textContent), refusal);
      // Past the field's own guard (set by a script): Generate refuses it the same way.
      await page.type('#radius', '50');
      await page.$eval('#speed', (field, n) => { field.value = '1'.repeat(n); }, kLongestFieldText + 1);
      await page.click('#generate');
      assert.strictEqual(await page.$eval('#fieldNote', (e) => e.textContent), refusal);
      assert.strictEqual(await page.$eval('#errorBox', (e) => e.open), false);
      assert.strictEqual(await page.$eval('#pointPeriod', (e) => e.value), '');
      // A figure of 300 digits wraps in its box: neither pane widens.
      await setField(page, 'speed', '1e300');
      await page.waitForFunction(() => Array.from(document.querySelectorAll('#discFigures li'))
        .some((item) => item.textContent.length > 300));
      const panes = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        drawing: document.querySelector('.drawing').getBoundingClientRect().width,
        grid: document.querySelector('#grid').getBoundingClientRect().width,
      }));
      assert.strictEqual(panes.page, kDesktop.width);
      assert.ok(panes.grid > 0 && panes.grid <= panes.drawing, JSON.stringify(panes));
    },
  },
  {
    name: 'invisible characters in a number show as the command line writes them',
    viewport: kDesktop,
    async run(page) {
      await page.type('#radius', '50');
      for (const speed of ['1500\x7f', '1500\u200b', '15\u202e00', `${'1'.repeat(60)}\u202e`]) {
        await setField(page, 'speed', speed);
        const shown = await generateError(page);
        assert.strictEqual(shown, await cliMessage(speed, '50'), JSON.stringify(speed));
        assert.ok(!/[\x7f\u200b\u202e]/.test(shown), shown);
      }
    },
  },
  {
    name: 'a file name in a message is cut at 40 bytes and written out',
    viewport: kDesktop,
    async run(page) {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-names-'));
      const cases = [
        { name: 'txt.\u202eexe', shown: 'txt.\\u202eexe' },
        { name: `${'я'.repeat(25)}.txt`, shown: `${'я'.repeat(20)}...` },
      ];
      try {
        for (const c of cases) {
          const file = path.join(folder, c.name);
          fs.writeFileSync(file, 'not a code file\n');
          const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('[data-command="openCode"]')]);
          await chooser.accept([file]);
          await page.waitForSelector('#errorBox[open]');
          const message = await page.$eval('#errorMessage', (e) => e.textContent);
          assert.ok(message.startsWith(`${c.shown}, строка 1: `), message);
          await page.keyboard.press('Enter');
          await page.waitForSelector('#errorBox:not([open])');
        }
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'the commands tell what they did: undo and redo greyed, copy counts lines, Generate names its file',
    viewport: kDesktop,
    async run(page) {
      const greyed = (command) => page.$eval(`[data-command="${command}"]`,
        (b) => [b.disabled, b.getAttribute('aria-disabled')]);
      assert.deepStrictEqual([await greyed('undo'), await greyed('redo')], [[true, 'true'], [true, 'true']]);
      await page.click('#chk1');
      assert.deepStrictEqual([await greyed('undo'), await greyed('redo')], [[false, 'false'], [true, 'true']]);
      await page.click('[data-command="undo"]');
      assert.deepStrictEqual([await greyed('undo'), await greyed('redo')], [[true, 'true'], [false, 'false']]);
      // The toolbar keeps one Tab stop, on a button that can be pressed.
      const stops = await page.$$eval('.toolbar button', (buttons) => buttons.filter((b) => b.tabIndex === 0)
        .map((b) => b.disabled));
      assert.deepStrictEqual(stops, [false]);
      await page.click('[data-command="redo"]');

      await page.type('#speed', '1500');
      await page.type('#radius', '50');
      await page.evaluate(() => {
        navigator.clipboard.writeText = async (text) => { window.copied = text; };
      });
      await page.click('[data-command="copyCode"]');
      await page.waitForFunction(() => document.querySelector('#status').textContent !== '');
      const lines = (await page.evaluate(() => window.copied)).split('\n').length - 1;
      assert.strictEqual(await page.$eval('#status', (e) => e.textContent), `Код скопирован: ${lines} строк`);

      // A file the user picked, with a name that would turn the sentence round.
      await page.evaluate(() => {
        window.showSaveFilePicker = async () => ({
          name: 'код\u202etxt.exe',
          createWritable: async () => ({ write: async () => {}, close: async () => {} }),
        });
      });
      await page.click('#generate');
      await page.waitForFunction(() => document.querySelector('#status').textContent.startsWith('Код записан'));
      assert.strictEqual(await page.$eval('#status', (e) => e.textContent), 'Код записан в файл код\\u202etxt.exe.');
    },
  },
  {
    name: 'Применить waits for a picture',
    viewport: kDesktop,
    async run(page) {
      await page.click('[data-command="picture"]');
      await page.waitForSelector('#pictureDialog[open]');
      assert.strictEqual(await page.$eval('#pictureApply', (b) => b.disabled), true);
      const input = await page.$('#pictureFile');
      await input.uploadFile(path.join(__dirname, 'fixtures', 'bar-transparent-end.png'));
      await page.waitForSelector('#pictureApply:not([disabled])');
    },
  },
];

for (const scenario of kScenarios) {
  test(scenario.name, { timeout: kScenarioTimeoutMs }, async () => {
    const page = await openPage(scenario.viewport);
    try {
      await scenario.run(page);
    } finally {
      await page.close();
    }
  });
}
