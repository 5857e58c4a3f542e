// A pseudo-terminal as the port the page's STK500 code talks to in Node:
// the same write / read / setSignals a Web Serial port is wrapped in on the
// page. A pty has no DTR or RTS, so setSignals does nothing; the simulated
// Uno resets into its bootloader when the pty is opened instead.
'use strict';
const fs = require('node:fs');
const { execFileSync } = require('node:child_process');
const { PortGone } = require('../../web/page/stk500.js');

// How often a read with nothing to read looks again.
const kPollMs = 2;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function openPtyPort(path) {
  // Raw bytes both ways: no echo, no line editing, no CR/LF mapping.
  execFileSync('stty', ['-F', path, 'raw', '-echo', '115200']);
  const fd = fs.openSync(path, fs.constants.O_RDWR | fs.constants.O_NOCTTY | fs.constants.O_NONBLOCK);

  function gone(error) {
    return new PortGone(`${path}: ${error ? error.code || error.message : 'hung up'}`);
  }

  async function write(bytes) {
    let at = 0;
    while (at < bytes.length) {
      try {
        at += fs.writeSync(fd, bytes, at, bytes.length - at);
      } catch (error) {
        if (error.code !== 'EAGAIN') throw gone(error);
        await sleep(kPollMs);
      }
    }
  }

  async function read(count, timeoutMs) {
    const buffer = Buffer.alloc(count);
    let got = 0;
    const deadline = Date.now() + timeoutMs;
    while (got < count) {
      try {
        const n = fs.readSync(fd, buffer, got, count - got, null);
        if (n === 0) throw gone(null); // the other end hung up
        got += n;
        continue;
      } catch (error) {
        if (error instanceof PortGone) throw error;
        if (error.code !== 'EAGAIN') throw gone(error);
      }
      if (Date.now() >= deadline) break;
      await sleep(kPollMs);
    }
    return new Uint8Array(buffer.subarray(0, got));
  }

  return {
    write,
    read,
    setSignals: async () => {},
    close: () => fs.closeSync(fd),
  };
}

module.exports = { openPtyPort };
