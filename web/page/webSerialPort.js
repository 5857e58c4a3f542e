// A Web Serial port as the port the STK500 code (stk500.js) talks to:
// write(bytes), read(count, timeoutMs) that returns what came in time, and
// setSignals for the board's reset. A read left waiting when its time ran out
// is kept for the next call, so no byte is lost between commands.
'use strict';

(function () {
  const sleep = (ms) => new Promise((resolve) => setTimeout(() => resolve(null), ms));

  // Opens serialPort at baudRate; close() hands the port back.
  async function openWebSerialPort(serialPort, baudRate) {
    const { PortGone } = ledPage.stk500;
    await serialPort.open({ baudRate });
    const reader = serialPort.readable.getReader();
    const writer = serialPort.writable.getWriter();
    const received = [];
    let pending = null;

    async function write(bytes) {
      try {
        await writer.write(bytes);
      } catch (error) {
        throw new PortGone(String(error));
      }
    }

    async function read(count, timeoutMs) {
      const deadline = Date.now() + timeoutMs;
      while (received.length < count) {
        const left = deadline - Date.now();
        if (left <= 0) break;
        if (!pending) pending = reader.read();
        let chunk;
        try {
          chunk = await Promise.race([pending, sleep(left)]);
        } catch (error) {
          throw new PortGone(String(error));
        }
        if (chunk === null) break;
        pending = null;
        if (chunk.done) throw new PortGone('the port was closed');
        received.push(...chunk.value);
      }
      return Uint8Array.from(received.splice(0, count));
    }

    async function setSignals(signals) {
      await serialPort.setSignals(signals);
    }

    async function close() {
      try {
        await reader.cancel();
      } catch (error) {
        // a port already gone has nothing left to cancel
      }
      reader.releaseLock();
      writer.releaseLock();
      try {
        await serialPort.close();
      } catch (error) {
        // nor to close
      }
    }

    return { write, read, setSignals, close };
  }

  ledPage.openWebSerialPort = openWebSerialPort;
})();
