// Every word the page shows of its own is the core's: its markup and its
// scripts hold no Russian text (comments aside), the build writes the core's
// labels (core/sentences/Labels.h) where index.html places them, and every
// label of the core is placed there or taken by a script.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { top, webBuild, loadModule } = require('./WebModule.js');

const pageDir = path.join(top, 'web', 'page');
const kCyrillicLine = /.*[\u0400-\u04ff].*/;
const kLabelPlace = /\{\{([A-Za-z]+)\}\}/g;
// Where a script takes a label from the core: ledPage.core.labels().name.
const kLabelTaken = /labels\(\)\.([A-Za-z]+)/g;

const scripts = fs.readdirSync(pageDir).filter((name) => name.endsWith('.js'));
const pageSource = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8');

function withoutScriptComments(code) {
  return code.replace(/\/\*[\s\S]*?\*\//g, '').split('\n').map((line) => line.replace(/^\s*\/\/.*$/, '')).join('\n');
}

const withoutHtmlComments = (html) => html.replace(/<!--[\s\S]*?-->/g, '');

test('the page\'s markup and scripts hold no Russian text of their own', () => {
  const sources = [{ name: 'index.html', code: withoutHtmlComments(pageSource) }, ...scripts.map((name) => ({
    name,
    code: withoutScriptComments(fs.readFileSync(path.join(pageDir, name), 'utf8')),
  }))];
  assert.ok(scripts.includes('main.js') && scripts.includes('firmwareDialog.js'), scripts.join(' '));
  for (const { name, code } of sources) {
    const russian = code.match(kCyrillicLine);
    assert.strictEqual(russian, null, `${name}: ${russian && russian[0].trim()}`);
  }
});

test('the built page holds the core\'s labels, and every label of the core has its place', async () => {
  const labels = (await loadModule()).labels();
  const built = fs.readFileSync(path.join(webBuild, 'index.html'), 'utf8');
  assert.ok(!built.includes('{{'), 'a place left unfilled in the built index.html');
  const placed = new Set([...pageSource.matchAll(kLabelPlace)].map((match) => match[1]));
  const taken = new Set(scripts.flatMap((name) =>
    [...fs.readFileSync(path.join(pageDir, name), 'utf8').matchAll(kLabelTaken)].map((match) => match[1])));
  for (const name of [...placed, ...taken]) assert.ok(Object.hasOwn(labels, name), `${name} is no label of the core`);
  for (const [name, text] of Object.entries(labels)) {
    assert.ok(placed.has(name) || taken.has(name), `the core's label ${name} ("${text}") is shown nowhere on the page`);
    if (placed.has(name)) assert.ok(built.includes(text), `the built page lacks ${name}: "${text}"`);
  }
});
