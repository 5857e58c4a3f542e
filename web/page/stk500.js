// The Arduino bootloader's serial protocol (STK500 version 1, the subset
// optiboot answers and avrdude's `arduino` programmer speaks): reset the
// board, sync within the bootloader's wait, check the chip's signature, write
// the .hex page by page, read it back to verify, and leave. It talks to a port
// given as { write(bytes), read(count, timeoutMs), setSignals(signals) }, so
// the same code runs in the page (over Web Serial) and in Node (over a
// pseudo-terminal). Every run ends in `{ ok: true }` or throws a
// Stk500Failure whose kind names what went wrong.
'use strict';

(function () {
  // STK500 version 1 command and answer bytes (Atmel AVR061).
  const Cmnd = {
    getSync: 0x30, enterProgmode: 0x50, leaveProgmode: 0x51, loadAddress: 0x55,
    progPage: 0x64, readPage: 0x74, readSign: 0x75,
  };
  const kCrcEop = 0x20;
  const kInSync = 0x14;
  const kOk = 0x10;
  const kFlashMemory = 0x46; // 'F'

  // The reset avrdude gives an Arduino: DTR and RTS off for a moment, then on;
  // the board's serial chip turns the edge into a pulse on the reset pin.
  const kResetLowMs = 250;
  const kAfterResetMs = 50;
  // optiboot waits about a second after a reset; GET_SYNC is repeated within
  // that wait, and the whole reset-and-sync is tried a second time before the
  // board counts as silent.
  const kSyncAnswerMs = 200;
  const kSyncTriesPerReset = 5;
  const kResets = 2;
  // An answer to any other command: a page write takes a few milliseconds,
  // a page read back at 57600 baud about 25 ms.
  const kAnswerMs = 1000;

  // The ways a run ends short of a written, verified board.
  const Kinds = {
    noAnswer: 'noAnswer',
    signatureMismatch: 'signatureMismatch',
    verifyMismatch: 'verifyMismatch',
    portGone: 'portGone',
    cancelled: 'cancelled',
  };

  class Stk500Failure extends Error {
    constructor(kind, detail = {}) {
      super(`${kind}${detail.found ? ` (found ${detail.found})` : ''}`);
      this.kind = kind;
      Object.assign(this, detail);
    }
  }

  // Raised by a port whose device went away (a read or write that fails).
  class PortGone extends Error {}

  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const hex2 = (byte) => byte.toString(16).padStart(2, '0');

  // The bytes an Intel HEX text puts in flash, as one image from address 0
  // with the gaps erased (0xFF). Throws on a record that does not add up.
  function flashImage(hexText) {
    const bytes = new Map();
    let base = 0;
    let end = 0;
    for (const raw of hexText.split(/\r?\n/)) {
      const line = raw.trim();
      if (line === '') continue;
      if (!/^:([0-9A-Fa-f]{2})+$/.test(line)) throw new Error(`not an Intel HEX record: ${line}`);
      const record = [];
      for (let i = 1; i < line.length; i += 2) record.push(parseInt(line.slice(i, i + 2), 16));
      const count = record[0];
      if (record.length !== count + 5) throw new Error(`wrong record length: ${line}`);
      if (record.reduce((sum, b) => sum + b, 0) % 256 !== 0) throw new Error(`wrong checksum: ${line}`);
      const offset = (record[1] << 8) | record[2];
      const type = record[3];
      const data = record.slice(4, 4 + count);
      if (type === 0x00) {
        data.forEach((b, i) => bytes.set(base + offset + i, b));
        end = Math.max(end, base + offset + count);
      } else if (type === 0x01) {
        break;
      } else if (type === 0x02) {
        base = ((data[0] << 8) | data[1]) * 16;
      } else if (type === 0x04) {
        base = ((data[0] << 8) | data[1]) * 65536;
      }
    }
    const image = new Uint8Array(end).fill(0xff);
    for (const [address, b] of bytes) image[address] = b;
    return image;
  }

  class Session {
    constructor(port, cancelled) {
      this.port = port;
      this.cancelled = cancelled || (() => false);
    }

    checkCancelled() {
      if (this.cancelled()) throw new Stk500Failure(Kinds.cancelled);
    }

    async write(bytes) {
      this.checkCancelled();
      try {
        await this.port.write(Uint8Array.from(bytes));
      } catch (error) {
        throw new Stk500Failure(Kinds.portGone, { cause: error });
      }
    }

    // Up to count bytes, fewer when the time runs out.
    async read(count, timeoutMs) {
      try {
        return await this.port.read(count, timeoutMs);
      } catch (error) {
        throw new Stk500Failure(Kinds.portGone, { cause: error });
      }
    }

    // Whatever the board sent before: a stray answer would shift the next.
    async drain() {
      while ((await this.read(256, 20)).length > 0) this.checkCancelled();
    }

    async reset() {
      try {
        await this.port.setSignals({ dataTerminalReady: false, requestToSend: false });
        await sleep(kResetLowMs);
        await this.port.setSignals({ dataTerminalReady: true, requestToSend: true });
        await sleep(kAfterResetMs);
      } catch (error) {
        throw new Stk500Failure(Kinds.portGone, { cause: error });
      }
    }

    async sync() {
      for (let reset = 0; reset < kResets; ++reset) {
        await this.reset();
        for (let attempt = 0; attempt < kSyncTriesPerReset; ++attempt) {
          this.checkCancelled();
          await this.drain();
          await this.write([Cmnd.getSync, kCrcEop]);
          const answer = await this.read(2, kSyncAnswerMs);
          if (answer.length === 2 && answer[0] === kInSync && answer[1] === kOk) {
            await this.drain();
            return;
          }
        }
      }
      throw new Stk500Failure(Kinds.noAnswer);
    }

    // Sends a command and returns the answer's payload of payloadLength bytes
    // between INSYNC and OK.
    async command(bytes, payloadLength = 0) {
      await this.write([...bytes, kCrcEop]);
      const answer = await this.read(payloadLength + 2, kAnswerMs);
      if (answer.length !== payloadLength + 2 || answer[0] !== kInSync || answer[payloadLength + 1] !== kOk) {
        throw new Stk500Failure(Kinds.noAnswer);
      }
      return answer.slice(1, payloadLength + 1);
    }

    async loadAddress(byteAddress) {
      const word = byteAddress >> 1;
      await this.command([Cmnd.loadAddress, word & 0xff, word >> 8]);
    }
  }

  // Flashes the Intel HEX text `hex` for `chip` through `port`: chip is the
  // core's { signature: [three bytes], pageBytes } (ledPage.core.flashChip).
  // onProgress({ phase: 'writing' | 'verifying', done, total }) is called
  // after each page; cancelled() is asked between commands.
  async function flash({ port, hex, chip, onProgress = () => {}, cancelled }) {
    const { signature: expected, pageBytes } = chip;
    const image = flashImage(hex);
    const session = new Session(port, cancelled);
    session.checkCancelled();
    await session.sync();
    await session.command([Cmnd.enterProgmode]);

    const signature = Array.from(await session.command([Cmnd.readSign], 3));
    if (signature.some((b, i) => b !== expected[i])) {
      throw new Stk500Failure(Kinds.signatureMismatch, { found: signature.map(hex2).join('') });
    }

    const pages = Math.ceil(image.length / pageBytes);
    const pageAt = (page) => {
      const bytes = new Uint8Array(pageBytes).fill(0xff);
      bytes.set(image.subarray(page * pageBytes, (page + 1) * pageBytes));
      return bytes;
    };
    const size = [pageBytes >> 8, pageBytes & 0xff];
    for (let page = 0; page < pages; ++page) {
      await session.loadAddress(page * pageBytes);
      await session.command([Cmnd.progPage, ...size, kFlashMemory, ...pageAt(page)]);
      onProgress({ phase: 'writing', done: page + 1, total: pages });
    }
    for (let page = 0; page < pages; ++page) {
      await session.loadAddress(page * pageBytes);
      const read = await session.command([Cmnd.readPage, ...size, kFlashMemory], pageBytes);
      const expected = pageAt(page);
      const wrong = expected.findIndex((b, i) => read[i] !== b);
      if (wrong >= 0) {
        throw new Stk500Failure(Kinds.verifyMismatch, { address: page * pageBytes + wrong });
      }
      onProgress({ phase: 'verifying', done: page + 1, total: pages });
    }
    // Leaving starts the program (optiboot resets through its watchdog).
    await session.command([Cmnd.leaveProgmode]);
    return { ok: true, pages };
  }

  const stk500 = { flash, flashImage, Kinds, Stk500Failure, PortGone };
  if (typeof module !== 'undefined' && module.exports) module.exports = stk500;
  else ledPage.stk500 = stk500; // eslint-disable-line no-undef
})();
