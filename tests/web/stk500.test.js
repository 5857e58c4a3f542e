// The page's flashing code (web/page/stk500.js) in Node against the simulated
// Uno (tests/firmware/SimulatedUno.cpp: an ATmega328P running Debian's
// optiboot behind a pseudo-terminal): the display program the web module
// makes ends up in the board's flash, and a board without a bootloader, one
// with another chip and one pulled out while writing each end in bounded
// time with their own kind of failure. An in-memory bootloader shows the
// reset's signals and a flash read back wrong.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { loadModule } = require('./WebModule.js');
const { openPtyPort } = require('./PtyPort.js');
const { startUno } = require('./SimulatedUno.js');
const stk500 = require('../../web/page/stk500.js');

// Where a sketch may go on the Uno: below the bootloader (the dump's length).
const kApplicationFlash = 0x7e00;
// A whole run: the display program takes a few seconds to write and verify;
// a silent board is given up after two resets of five sync tries.
const kRunTimeoutMs = 60000;

// The display program for the worked example on the Uno.
async function displayHex() {
  const module = await loadModule();
  const cells = '#.#.....#' + '.'.repeat(271);
  const program = module.displayFirmware('1500', '50', '.', cells, 'uno', 16000000, 'int0', '0', false);
  assert.strictEqual(program.error, undefined, program.message);
  return program.hex;
}

// What the protocol checks and writes the Uno's chip by, as the core hands it to the page.
async function unoChip() {
  return (await loadModule()).flashChip('ATmega328P');
}

// Flashes hex into a simulated Uno started with options; returns what the
// run ended in (the result or the failure) and the board's flash dump.
async function flashUno(hex, options) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ledcodegen-stk500-'));
  const dump = path.join(folder, 'flash.bin');
  const uno = startUno(dump, options);
  let port = null;
  const progress = [];
  try {
    port = openPtyPort(await uno.port);
    let outcome;
    try {
      outcome = await stk500.flash({ port, hex, chip: await unoChip(), onProgress: (p) => progress.push(p) });
    } catch (failure) {
      outcome = failure;
    }
    await uno.stop();
    const flash = fs.existsSync(dump) ? fs.readFileSync(dump) : null;
    return { outcome, flash, progress };
  } finally {
    if (port) port.close();
    await uno.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

test('the Intel HEX reader puts each record at its address with the gaps erased', () => {
  const image = stk500.flashImage(':020000000102FB\r\n:020004000304F3\n:00000001FF\n');
  assert.deepStrictEqual(Array.from(image), [0x01, 0x02, 0xff, 0xff, 0x03, 0x04]);
  assert.throws(() => stk500.flashImage(':0200000001025D\n'), /checksum/);
});

// The page lists the bootloader rows the core offers; the protocol takes the
// signature and page size of each chip from the core, as the data sheets
// give them (in the order the bootloader sends the signature).
test('every chip the core offers a bootloader for has its settings from the core', async () => {
  const module = await loadModule();
  const offered = module.firmwareChoices().chips.filter((chip) => module.bootloaderProgrammers(chip).length > 0);
  assert.deepStrictEqual(offered, ['ATmega168', 'ATmega328P']);
  const dataSheets = {
    ATmega8: { signature: [0x1e, 0x93, 0x07], pageBytes: 64 },
    ATmega88: { signature: [0x1e, 0x93, 0x0a], pageBytes: 64 },
    ATmega168: { signature: [0x1e, 0x94, 0x06], pageBytes: 128 },
    ATmega328P: { signature: [0x1e, 0x95, 0x0f], pageBytes: 128 },
  };
  for (const chip of module.firmwareChoices().chips) {
    assert.deepStrictEqual(module.flashChip(chip), { name: chip, ...dataSheets[chip] }, chip);
  }
  assert.strictEqual(module.flashChip('ATmega2560'), null);
});

test('the display program is written and verified into the simulated Uno', { timeout: kRunTimeoutMs }, async () => {
  const hex = await displayHex();
  const { outcome, flash, progress } = await flashUno(hex, []);
  assert.strictEqual(outcome.ok, true, String(outcome));
  const expected = Buffer.alloc(kApplicationFlash, 0xff);
  Buffer.from(stk500.flashImage(hex)).copy(expected);
  assert.ok(flash, 'the board dumped no flash');
  assert.strictEqual(flash.length, kApplicationFlash);
  assert.ok(flash.equals(expected), 'the flash differs from the .hex');
  // Every page is reported written, then verified, in order.
  const pages = Math.ceil(stk500.flashImage(hex).length / (await unoChip()).pageBytes);
  assert.deepStrictEqual(progress.map((p) => `${p.phase} ${p.done}/${p.total}`), [
    ...Array.from({ length: pages }, (_, i) => `writing ${i + 1}/${pages}`),
    ...Array.from({ length: pages }, (_, i) => `verifying ${i + 1}/${pages}`),
  ]);
});

test('boards that cannot be flashed end with their own kind of failure', { timeout: 3 * kRunTimeoutMs }, async () => {
  const hex = await displayHex();
  const cases = [
    { name: 'no bootloader', options: ['--no-bootloader'], kind: stk500.Kinds.noAnswer },
    { name: 'an ATmega328 without the P', options: ['--signature', '1e9514'], kind: stk500.Kinds.signatureMismatch,
      found: '1e9514' },
    { name: 'pulled out while writing', options: ['--gone-after', '600'], kind: stk500.Kinds.portGone },
  ];
  for (const c of cases) {
    const { outcome } = await flashUno(hex, c.options);
    assert.ok(outcome instanceof stk500.Stk500Failure, `${c.name}: ${outcome && outcome.stack}`);
    assert.strictEqual(outcome.kind, c.kind, c.name);
    if (c.found) assert.strictEqual(outcome.found, c.found, c.name);
  }
});

test('a cancelled run stops before the board is touched', async () => {
  const written = [];
  const port = { write: async (b) => written.push(b), read: async () => new Uint8Array(0), setSignals: async () => {} };
  await assert.rejects(stk500.flash({ port, hex: ':00000001FF\n', chip: await unoChip(), cancelled: () => true }),
    (failure) => failure.kind === stk500.Kinds.cancelled);
  assert.deepStrictEqual(written, []);
});

// An in-memory optiboot that answers each command as the real one does, with
// a flash that changes one byte in what it reads back when told to.
function fakeBootloader({ corruptAt = -1 } = {}) {
  const flash = new Uint8Array(0x8000).fill(0xff);
  const answers = [];
  const signals = [];
  let address = 0;
  const ok = (...payload) => answers.push(0x14, ...payload, 0x10);
  return {
    signals,
    flash,
    setSignals: async (s) => signals.push(`${s.dataTerminalReady}/${s.requestToSend}`),
    read: async (count) => Uint8Array.from(answers.splice(0, count)),
    write: async (bytes) => {
      const [command] = bytes;
      if (command === 0x55) address = (bytes[1] | (bytes[2] << 8)) * 2;
      if (command === 0x75) return ok(0x1e, 0x95, 0x0f);
      if (command === 0x64) flash.set(bytes.subarray(4, bytes.length - 1), address);
      if (command === 0x74) {
        const length = (bytes[1] << 8) | bytes[2];
        const page = Array.from(flash.subarray(address, address + length));
        if (corruptAt >= address && corruptAt < address + length) page[corruptAt - address] ^= 0x01;
        return ok(...page);
      }
      return ok();
    },
  };
}

test('the board is reset as avrdude resets it, and a page read back wrong is a verify mismatch', async () => {
  const hex = ':10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF\n';
  const good = fakeBootloader();
  assert.strictEqual((await stk500.flash({ port: good, hex, chip: await unoChip() })).ok, true);
  assert.deepStrictEqual(good.signals.slice(0, 2), ['false/false', 'true/true']);
  assert.deepStrictEqual(Array.from(good.flash.subarray(0, 17)), [...Array.from({ length: 16 }, (_, i) => i), 0xff]);

  const bad = fakeBootloader({ corruptAt: 5 });
  await assert.rejects(stk500.flash({ port: bad, hex, chip: await unoChip() }),
    (failure) => failure.kind === stk500.Kinds.verifyMismatch && failure.address === 5);
});
