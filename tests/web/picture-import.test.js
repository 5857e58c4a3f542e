// A picture imports into the same cells through the web module as through
// `ledcodegen-cli --image FILE --print-pattern`, for each of the import's
// choices, and the module gives the window's notes on what the import did.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { cli, loadModule } = require('./WebModule.js');
const { framedDrawing, thinLines } = require('./TestPictures.js');

// Bounds one run of the command line, which decodes in a helper program.
const kRunTimeoutMs = 30000;

// The import's choices as the command line takes them and as the module does.
const kChoices = [
  { name: 'defaults', args: [], threshold: 50, invert: false, fitWidth: false, keepMargins: false },
  { name: 'fit width', args: ['--fit', 'width'], threshold: 50, invert: false, fitWidth: true, keepMargins: false },
  { name: 'margins kept', args: ['--keep-margins'], threshold: 50, invert: false, fitWidth: false, keepMargins: true },
  { name: 'high threshold', args: ['--threshold', '60'], threshold: 60, invert: false, fitWidth: false, keepMargins: false },
  { name: 'inverted', args: ['--invert', '--fit', 'width'], threshold: 50, invert: true, fitWidth: true, keepMargins: false },
];

function importThroughModule(module, picture, choice) {
  return module.picturePattern(picture.width, picture.height, picture.rgba, choice.threshold, choice.invert, 0,
    choice.fitWidth, choice.keepMargins, '.');
}

test('a PNG with white margins gives the same cells through the module and through ledcodegen-cli', { timeout: 120000 }, async () => {
  const module = await loadModule();
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-picture-'));
  const distinctGrids = {};
  try {
    for (const [pictureName, picture] of Object.entries({ framedDrawing, thinLines })) {
      const file = path.join(scratch, `${pictureName}.png`);
      fs.writeFileSync(file, picture.png);
      const grids = new Set();
      for (const choice of kChoices) {
        const printed = execFileSync(cli, ['--image', file, '--print-pattern', ...choice.args],
          { timeout: kRunTimeoutMs, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
        const result = importThroughModule(module, picture, choice);
        assert.strictEqual(result.error, undefined, `${pictureName}, ${choice.name}: ${result.message}`);
        assert.strictEqual(module.textOfPattern(result.cells), printed, `${pictureName}, ${choice.name}`);
        grids.add(result.cells);
      }
      distinctGrids[pictureName] = grids.size;
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  // On the framed drawing each choice tells, so the comparison covers each;
  // the thin lines mostly average away, whatever the choice.
  assert.deepStrictEqual(distinctGrids, { framedDrawing: kChoices.length, thinLines: distinctGrids.thinLines });
  assert.ok(distinctGrids.thinLines >= 2);
});

test('the module gives the window\'s notes on the scale, what is left out and ink lost', async () => {
  const module = await loadModule();
  const notes = (picture, choice, separator = '.') => {
    const result = module.picturePattern(picture.width, picture.height, picture.rgba, choice.threshold, choice.invert,
      0, choice.fitWidth, choice.keepMargins, separator);
    return [result.scaleNote, result.inkNote].filter((note) => note !== '');
  };
  const [defaults, fitWidth, marginsKept] = kChoices;
  // The ink is 320 × 80 pixels: 7 rows of 80 / 7 = 11.43 pixels, 28 columns.
  assert.deepStrictEqual(notes(framedDrawing, defaults, ','), ['Масштаб 1 : 11,43 — 28 × 7 клеток.']);
  // Fitted to 40 columns of 8 pixels: 10 rows, 3 of them past the grid.
  assert.deepStrictEqual(notes(framedDrawing, fitWidth),
    ['Масштаб 1 : 8 — 40 × 10 клеток; не поместились сверху и снизу: 3 строки.']);
  // The whole 400 × 160 picture: 7 rows of 22.86 pixels, 18 columns, where
  // the frame, 10 pixels thick, mostly averages away.
  const kept = notes(framedDrawing, marginsKept);
  assert.strictEqual(kept[0], 'Масштаб 1 : 22.86 — 18 × 7 клеток.');
  assert.match(kept[1], /^При таком уменьшении рисунок теряется: в светящиеся клетки попало лишь \d+ % тёмных пикселей, меньше половины\. Поднимите порог или впишите по высоте\.$/);
  const thin = notes(thinLines, defaults);
  assert.strictEqual(thin.length, 2);
  assert.match(thin[1], /^При таком уменьшении рисунок теряется: в светящиеся клетки попало лишь \d+ % тёмных пикселей/);
});

