// The web module and ledcodegen-cli, given the same random Generate runs,
// show the same two numbers, fail with the same messages and write the same
// bytes.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFile } = require('node:child_process');
const { cli, loadModule } = require('./WebModule.js');
const { randomCases, textArt } = require('./RandomCases.js');

const kCases = 1000;
const kSeed = 20261216;
// Runs of the command line at once: the machine's cores are few and shared.
const kParallelRuns = 4;
// Bounds one run of the command line, which takes milliseconds.
const kRunTimeoutMs = 30000;

function runCli(c, output) {
  return new Promise((resolve) => {
    const child = execFile(cli, [`--speed=${c.speed}`, `--radius=${c.radius}`, `--separator=${c.separator}`,
      '--pattern', '-', '--output', output], { timeout: kRunTimeoutMs, encoding: 'buffer' },
    (error, stdout, stderr) => {
      // The display's warnings are no part of the Generate command's result.
      const message = stderr.toString('utf8').split('\n').filter((line) => !line.startsWith('warning: ')).join('\n');
      resolve({ status: error ? error.code : 0, stdout: stdout.toString('utf8'), stderr: message });
    });
    child.stdin.end(textArt(c.cells));
  });
}

// A message as a terminal gets it from the command line: its control
// characters written out (the cases hold no other kind).
function terminalText(message) {
  const named = { '\t': '\\t', '\n': '\\n', '\r': '\\r' };
  return message.replace(/[\x00-\x1f\x7f]/g,
    (c) => named[c] || `\\x${c.charCodeAt(0).toString(16).padStart(2, '0')}`);
}

// What the command line should have done, by the web module's result.
function differences(web, run, fileBytes) {
  const found = [];
  const shown = web.pointPeriod === undefined ? '' : `${web.pointPeriod}\n${web.pointCount}\n`;
  if (run.stdout !== shown) found.push(`printed ${JSON.stringify(run.stdout)}, the page shows ${JSON.stringify(shown)}`);
  if (web.error) {
    if (run.status !== 1) found.push(`exit status ${run.status}, the page fails with ${web.error}`);
    if (run.stderr !== `${terminalText(web.message)}\n`) found.push(`message ${JSON.stringify(run.stderr)}, the page's ${JSON.stringify(web.message)}`);
  } else {
    if (run.status !== 0) found.push(`exit status ${run.status} (${run.stderr.trim()}), the page succeeds`);
    const code = Buffer.from(web.code, 'utf8');
    if (fileBytes === null || !code.equals(fileBytes)) found.push('the code file differs from the page\'s');
  }
  return found;
}

test('the web module and ledcodegen-cli agree on 1,000 random runs', { timeout: 15 * 60 * 1000 }, async () => {
  const module = await loadModule();
  const cases = randomCases(kCases, kSeed);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-web-'));
  const report = [];
  let failures = 0;
  let next = 0;
  const worker = async () => {
    while (next < cases.length) {
      const index = next++;
      const c = cases[index];
      const output = path.join(scratch, `case-${index}.txt`);
      const web = module.generate(c.speed, c.radius, c.separator, c.cells);
      const run = await runCli(c, output);
      const fileBytes = fs.existsSync(output) ? fs.readFileSync(output) : null;
      if (web.error) ++failures;
      const found = differences(web, run, fileBytes);
      if (found.length > 0) report.push(`case ${index} ${JSON.stringify(c)}: ${found.join('; ')}`);
    }
  };
  try {
    await Promise.all(Array.from({ length: kParallelRuns }, worker));
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  assert.deepStrictEqual(report.slice(0, 10), [], `${report.length} of ${kCases} runs differ`);
  // The cases reach both ways out: most succeed, and many fail.
  assert.ok(failures > kCases / 10 && failures < kCases * 0.9, `${failures} of ${kCases} runs failed`);
});
