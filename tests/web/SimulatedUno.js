// The simulated Uno (tests/firmware/SimulatedUno.cpp, built as simulated-uno
// in the native build folder unless LEDCODEGEN_SIMULATED_UNO names another)
// started from a test: its pseudo-terminal's path, and its end, which dumps
// the board's flash into a file.
'use strict';
const path = require('node:path');
const { spawn } = require('node:child_process');
const { top } = require('./WebModule.js');

const simulatedUno = process.env.LEDCODEGEN_SIMULATED_UNO
  || path.join(top, 'build', 'tests', 'firmware', 'simulated-uno');

// The simulated Uno as a child process; stop() ends it and it dumps its flash.
function startUno(dump, options) {
  const child = spawn(simulatedUno, ['--dump', dump, ...options], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /port (\/dev\/\S+)\n/.exec(text);
      if (found) resolve(found[1]);
    });
    child.on('exit', () => reject(new Error(`the simulated Uno ended before naming its port: ${text}`)));
    child.on('error', reject);
  });
  const ended = new Promise((resolve) => child.on('exit', resolve));
  return {
    port,
    stop: async () => {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      await ended;
    },
  };
}

module.exports = { startUno };
