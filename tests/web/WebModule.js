// Where the tests find the web build and the command line: the folders the
// test command builds them in, unless LEDCODEGEN_WEB_BUILD and LEDCODEGEN_CLI
// name others.
'use strict';
const path = require('node:path');

const top = path.resolve(__dirname, '..', '..');
const webBuild = process.env.LEDCODEGEN_WEB_BUILD || path.join(top, 'build-web');
const cli = process.env.LEDCODEGEN_CLI || path.join(top, 'build', 'ledcodegen-cli');

async function loadModule() {
  const createLedModule = require(path.join(webBuild, 'ledcodegen.js'));
  return createLedModule();
}

module.exports = { top, webBuild, cli, loadModule };
