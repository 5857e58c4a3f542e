// The web module writes the same firmware program as ledcodegen-cli, byte
// for byte, for each target and option, and refuses what the command line
// refuses.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { cli, loadModule } = require('./WebModule.js');

// Cells 1, 3 and 9 lit: the worked example, whose last column smears.
const workedExampleCells = '#.#.....#' + '.'.repeat(271);
const everyCell = '#'.repeat(280);

const cases = [
  { name: 'C program for an ATmega8, free-running', speed: '1500', radius: '50', cells: workedExampleCells,
    target: 'c', chip: 'ATmega8', clock: 16000000, sync: 'none', close: false },
  { name: 'sketch for an Uno at 8 MHz on index pulses', speed: '1500', radius: '50', cells: workedExampleCells,
    target: 'arduino', chip: 'ATmega328P', clock: 8000000, sync: 'int0', close: false },
  { name: 'last column closed, every cell lit', speed: '3000', radius: '40', cells: everyCell,
    target: 'c', chip: 'ATmega168', clock: 20000000, sync: 'none', close: true },
];

function cliFirmware(c, folder) {
  const art = path.join(folder, 'art.txt');
  const program = path.join(folder, c.target === 'c' ? 'main.c' : 'sketch.ino');
  let text = '';
  for (let row = 0; row < 7; ++row) {
    for (let column = 0; column < 40; ++column) text += c.cells[column * 7 + row] === '#' ? '#' : '.';
    text += '\n';
  }
  fs.writeFileSync(art, text);
  const args = [`--speed=${c.speed}`, `--radius=${c.radius}`, '--pattern', art, '--output', path.join(folder, 'input.txt'),
    '--firmware', program, '--target', c.target, '--mcu', c.chip, '--f-cpu', String(c.clock), '--sync', c.sync];
  if (c.close) args.push('--close-last-column');
  execFileSync(cli, args, { stdio: ['ignore', 'ignore', 'ignore'], timeout: 30000 });
  return fs.readFileSync(program, 'utf8');
}

test('the web module writes the firmware ledcodegen-cli writes', async () => {
  const module = await loadModule();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-firmware-'));
  try {
    for (const c of cases) {
      const web = module.firmware(c.speed, c.radius, '.', c.cells, c.target, c.chip, c.clock, c.sync, c.close);
      assert.strictEqual(web.error, undefined, `${c.name}: ${web.message}`);
      assert.strictEqual(web.text, cliFirmware(c, folder), c.name);
    }
    const smeared = module.firmware('1500', '50', '.', workedExampleCells, 'c', 'ATmega8', 16000000, 'none', false);
    assert.ok(smeared.warnings.some((w) => w.includes('1421')), JSON.stringify(smeared.warnings));
    const closed = module.firmware('1500', '50', '.', workedExampleCells, 'c', 'ATmega8', 16000000, 'none', true);
    assert.ok(!closed.warnings.some((w) => w.includes('1421')), JSON.stringify(closed.warnings));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('a timing the chip cannot wait is refused, as by the command line', async () => {
  const module = await loadModule();
  const refused = { ...cases[0], speed: '-1500' };
  const web = module.firmware(refused.speed, refused.radius, '.', refused.cells, refused.target, refused.chip,
    refused.clock, refused.sync, refused.close);
  assert.strictEqual(web.error, 'FirmwareRefusal');
  assert.ok(web.message.includes('-407'), web.message);
  assert.strictEqual(web.text, undefined);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-firmware-'));
  try {
    assert.throws(() => cliFirmware(refused, folder), (error) => error.status === 1);
    assert.ok(!fs.existsSync(path.join(folder, 'main.c')));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
