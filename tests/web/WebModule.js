// Where the tests find the web build, the command line and the display
// program as the core writes it natively (tests/web/DisplayHexReference.cpp):
// the folders the test command builds them in, unless LEDCODEGEN_WEB_BUILD,
// LEDCODEGEN_CLI and LEDCODEGEN_DISPLAY_HEX_REFERENCE name others.
'use strict';
const path = require('node:path');

const top = path.resolve(__dirname, '..', '..');
const webBuild = process.env.LEDCODEGEN_WEB_BUILD || path.join(top, 'build-web');
const cli = process.env.LEDCODEGEN_CLI || path.join(top, 'build', 'ledcodegen-cli');
const displayHexReference = process.env.LEDCODEGEN_DISPLAY_HEX_REFERENCE
  || path.join(top, 'build', 'tests', 'web', 'display-hex-reference');

async function loadModule() {
  const createLedModule = require(path.join(webBuild, 'ledcodegen.js'));
  return createLedModule();
}

module.exports = { top, webBuild, cli, displayHexReference, loadModule };
