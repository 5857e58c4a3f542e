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

// The longest task and the longest input event (Event Timing: from the
// input to the frame that shows its effect) over a session of input as a
// user gives it: typing, clicks, a stroke, edits, Generate, a 10 MB paste
// refused and a 300-digit figure, in ms. Chromium reports a long task from
// 50 ms and an event from 16 ms; none at all is reported as 0.
async function inputSession(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 900 });
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'showSaveFilePicker', { value: undefined });
    window.benchLongest = { task: 0, event: 0, eventName: '' };
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.benchLongest.task = Math.max(window.benchLongest.task, entry.duration);
    }).observe({ type: 'longtask', buffered: true });
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (entry.duration > window.benchLongest.event) {
          window.benchLongest.event = entry.duration;
          window.benchLongest.eventName = entry.name;
        }
      }
    }).observe({ type: 'event', durationThreshold: 16, buffered: true });
  });
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  // The load itself is no input event: only what follows counts.
  await page.evaluate(() => { window.benchLongest = { task: 0, event: 0, eventName: '' }; });
  await page.type('#speed', '1500');
  await page.type('#radius', '50');
  for (const k of [1, 3, 9, 100, 280]) await page.click(`#chk${k}`);
  const from = await (await page.$('#chk4')).boundingBox();
  const to = await (await page.$('#chk277')).boundingBox();
  await page.mouse.move(from.x + 2, from.y + 2);
  await page.mouse.down();
  await page.mouse.move(to.x + 2, to.y + 2, { steps: 20 });
  await page.mouse.up();
  for (const edit of ['invert', 'shiftLeft', 'mirror', 'flip', 'clear']) await page.click(`[data-edit="${edit}"]`);
  await page.click('[data-command="undo"]');
  await page.click('[data-command="redo"]');
  await page.click('#generate');
  await page.focus('#radius');
  const session = await page.target().createCDPSession();
  await session.send('Input.insertText', { text: '9'.repeat(10 * 1000 * 1000) });
  await page.click('#speed', { clickCount: 3 });
  await page.type('#speed', '1e-300');
  await page.click('#generate');
  // Two frames, so that the last events are reported.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await new Promise((resolve) => setTimeout(resolve, 500));
  const longest = await page.evaluate(() => window.benchLongest);
  await page.close();
  return longest;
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
    const sessions = [];
    for (let run = 0; run < Math.min(kRuns, 5); ++run) sessions.push(await inputSession(browser, pageUrl));

    console.log(`Module build-web/ledcodegen.js: ${moduleBytes.length} bytes, ${gzipped} gzipped (${(gzipped / 1024).toFixed(1)} KiB)`);
    for (const what of ['drawn', 'ready']) {
      const page = median(pageTimes.map((t) => t[what]));
      const plain = median(plainTimes.map((t) => t[what]));
      console.log(`Navigation to the grid ${what === 'drawn' ? 'drawn' : 'taking input'}, median of ${kRuns}: ` +
        `page ${page.toFixed(1)} ms, plain-HTML grid ${plain.toFixed(1)} ms, ratio ${(page / plain).toFixed(2)}`);
    }
    console.log(`Generate in the page (all 280 cells lit, median of ${kRuns} x ${kGenerateCalls} calls): ` +
      `${(median(generateTimes) * 1000).toFixed(0)} us a call`);
    console.log(`Input session, ${sessions.length} runs: longest task ${sessions.map((s) => s.task.toFixed(0)).join(' ')} ms; ` +
      `longest input event ${sessions.map((s) => `${s.event.toFixed(0)} (${s.eventName || 'none'})`).join(' ')} ms`);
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
