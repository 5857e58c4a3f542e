// Measures the web page in headless Chromium; bench/web runs it. Every figure
// is a median of interleaved runs, the page and its floor taking turns, since
// the machines this runs on are shared and noisy.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { pathToFileURL } = require('node:url');
const puppeteer = require('../tests/web/node_modules/puppeteer-core');

const top = path.resolve(__dirname, '..');
const webBuild = path.join(top, 'build-web');
const runsArgument = process.argv.indexOf('--runs');
const kRuns = runsArgument > 0 ? Number(process.argv[runsArgument + 1]) : 15;
const kGenerateCalls = 200;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// The floor: the page's grid written out in plain HTML with the same style
// sheet, and no script. Its time is a browser's least for such a grid.
function writePlainGridPage(folder) {
  let rows = '';
  for (let row = 0; row < 7; ++row) {
    let cells = '';
    for (let column = 0; column < 40; ++column) {
      const k = column * 7 + row + 1;
      cells += `<div class="cell" role="gridcell" id="chk${k}" tabindex="-1" aria-selected="false"></div>`;
    }
    rows += `<div class="row" role="row">${cells}</div>\n`;
  }
  fs.copyFileSync(path.join(webBuild, 'style.css'), path.join(folder, 'style.css'));
  fs.writeFileSync(path.join(folder, 'index.html'), `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8">
<title>grid</title><link rel="stylesheet" href="style.css"></head><body><main><div class="grid-scroller">
<div id="grid" role="grid">${rows}</div></div></main>
<script>requestAnimationFrame(() => {
  performance.mark('ledcodegen-grid-drawn');
  performance.mark('ledcodegen-ready');
  document.documentElement.dataset.ready = 'true';
});</script></body></html>`);
  return path.join(folder, 'index.html');
}

// From navigation start to the first frame with the grid drawn, and to the
// page taking input (the module loaded), in ms.
async function timeToDrawnGrid(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
  await page.waitForFunction(() => performance.getEntriesByName('ledcodegen-grid-drawn').length > 0, { timeout: 30000 });
  const times = await page.evaluate(() => ({
    drawn: performance.getEntriesByName('ledcodegen-grid-drawn')[0].startTime,
    ready: performance.getEntriesByName('ledcodegen-ready')[0].startTime,
  }));
  await page.close();
  return times;
}

async function main() {
  const moduleFile = path.join(webBuild, 'ledcodegen.js');
  const moduleBytes = fs.readFileSync(moduleFile);
  const gzipped = zlib.gzipSync(moduleBytes, { level: 9 }).length;

  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-bench-'));
  const plainUrl = pathToFileURL(writePlainGridPage(scratch)).href;
  const pageUrl = pathToFileURL(path.join(webBuild, 'index.html')).href;
  const browser = await puppeteer.launch({
    executablePath: process.env.LEDCODEGEN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu'],
  });
  const pageTimes = [];
  const plainTimes = [];
  try {
    // One run of each first, to warm the caches.
    await timeToDrawnGrid(browser, pageUrl);
    await timeToDrawnGrid(browser, plainUrl);
    for (let run = 0; run < kRuns; ++run) {
      const pageFirst = run % 2 === 0;
      if (pageFirst) pageTimes.push(await timeToDrawnGrid(browser, pageUrl));
      plainTimes.push(await timeToDrawnGrid(browser, plainUrl));
      if (!pageFirst) pageTimes.push(await timeToDrawnGrid(browser, pageUrl));
    }
    // Generate in the page: the worked example's numbers with all 280 cells
    // lit, the largest code file, through the module as the page calls it.
    const page = await browser.newPage();
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready="true"]');
    const generateTimes = await page.evaluate(async (calls, runs) => {
      const core = await window.createLedModule();
      const cells = '#'.repeat(280);
      const times = [];
      for (let run = 0; run < runs; ++run) {
        const start = performance.now();
        for (let i = 0; i < calls; ++i) core.generate('1500', '50', '.', cells);
        times.push((performance.now() - start) / calls);
      }
      return times;
    }, kGenerateCalls, kRuns);
    await page.close();

    console.log(`Module build-web/ledcodegen.js: ${moduleBytes.length} bytes, ${gzipped} gzipped (${(gzipped / 1024).toFixed(1)} KiB)`);
    for (const what of ['drawn', 'ready']) {
      const page = median(pageTimes.map((t) => t[what]));
      const plain = median(plainTimes.map((t) => t[what]));
      console.log(`Navigation to the grid ${what === 'drawn' ? 'drawn' : 'taking input'}, median of ${kRuns}: ` +
        `page ${page.toFixed(1)} ms, plain-HTML grid ${plain.toFixed(1)} ms, ratio ${(page / plain).toFixed(2)}`);
    }
    console.log(`Generate in the page (all 280 cells lit, median of ${kRuns} x ${kGenerateCalls} calls): ` +
      `${(median(generateTimes) * 1000).toFixed(0)} us a call`);
    console.log(`page times (drawn/ready): ${pageTimes.map((t) => `${t.drawn.toFixed(0)}/${t.ready.toFixed(0)}`).join(' ')}`);
    console.log(`plain times: ${plainTimes.map((t) => t.drawn.toFixed(0)).join(' ')}`);
  } finally {
    await browser.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
