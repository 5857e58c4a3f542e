// The page's first frame needs no script: opened with JavaScript off, the
// built index.html already holds the grid, every cell numbered as the
// drawing numbers it (k = column × 7 + row + 1) and laid out where its row
// and column put it, with cell 1 the grid's one tab stop.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { launchChromium } = require('./Chromium.js');
const { webBuild } = require('./WebModule.js');

const kWaitMs = 30000;
const kPageUrl = pathToFileURL(path.join(webBuild, 'index.html')).href;
const kRows = 7;
const kColumns = 40;

test('the built page draws the numbered grid with JavaScript off', { timeout: 120000 }, async () => {
  const browser = await launchChromium('ru-RU', kWaitMs);
  try {
    const page = await browser.newPage();
    page.setDefaultTimeout(kWaitMs);
    await page.setViewport({ width: 1600, height: 1000 });
    await page.setJavaScriptEnabled(false);
    await page.goto(kPageUrl);
    const cells = await page.$$eval('#grid > [role="row"] > [role="gridcell"]', (elements) => elements.map((cell) => {
      const box = cell.getBoundingClientRect();
      return {
        id: cell.id,
        k: Number(cell.dataset.k),
        row: Number(cell.parentElement.getAttribute('aria-rowindex')) - 1,
        column: Number(cell.getAttribute('aria-colindex')) - 1,
        selected: cell.getAttribute('aria-selected'),
        tabIndex: cell.tabIndex,
        x: box.left,
        y: box.top,
        width: box.width,
      };
    }));
    assert.strictEqual(cells.length, kRows * kColumns);
    assert.strictEqual(await page.$$eval('#grid [role="gridcell"]', (all) => all.length), kRows * kColumns);
    const first = cells.find((cell) => cell.k === 1);
    for (const cell of cells) {
      const where = JSON.stringify(cell);
      assert.strictEqual(cell.k, cell.column * kRows + cell.row + 1, where);
      assert.strictEqual(cell.id, `chk${cell.k}`, where);
      assert.strictEqual(cell.selected, 'false', where);
      assert.strictEqual(cell.tabIndex, cell.k === 1 ? 0 : -1, where);
      // Drawn in its place: the cells are squares of one size in rows and columns.
      assert.ok(cell.width >= 16, where);
      assert.ok(Math.abs(cell.x - first.x - cell.column * first.width) < 1, where);
      assert.ok(Math.abs(cell.y - first.y - cell.row * first.width) < 1, where);
    }
    assert.strictEqual(new Set(cells.map((cell) => cell.k)).size, kRows * kColumns);
    await page.close();
  } finally {
    await browser.close();
  }
});
