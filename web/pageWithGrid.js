// Writes the page's index.html with the grid's cells and the labels in it,
// so that the browser draws the first frame from the markup alone:
// - the cells in place of the comment that marks their place, from
//   page/gridCells.js, run here as the page would run it, on
//   page/drawing.js's geometry;
// - each "{{name}}" replaced by the core's label of that name
//   (core/sentences/Labels.h, through the built module's labels()), written
//   as HTML text. A name the core does not know stops the build.
//   node pageWithGrid.js PAGE_DIR OUTPUT_HTML MODULE_JS
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const kCellsPlace = '<!-- the cells, written here when the page is built -->';
const kLabelPlace = /\{\{([A-Za-z]+)\}\}/g;

function gridCellsMarkup(pageDir) {
  const context = vm.createContext({ ledPage: {} });
  for (const script of ['drawing.js', 'gridCells.js']) {
    const file = path.join(pageDir, script);
    vm.runInContext(fs.readFileSync(file, 'utf8'), context, { filename: file });
  }
  return context.ledPage.gridCellsMarkup();
}

// Text as it may stand in an element or in a quoted attribute.
function htmlText(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

function withLabels(html, labels) {
  const filled = html.replace(kLabelPlace, (place, name) => {
    if (!Object.hasOwn(labels, name)) throw new Error(`index.html places ${place}, which is no label of the core`);
    return htmlText(labels[name]);
  });
  if (filled.includes('{{')) throw new Error('index.html holds a "{{" that is no label\'s place');
  return filled;
}

async function main() {
  const [pageDir, output, moduleFile] = process.argv.slice(2);
  if (!pageDir || !output || !moduleFile) throw new Error('usage: node pageWithGrid.js PAGE_DIR OUTPUT_HTML MODULE_JS');
  const html = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8');
  const parts = html.split(kCellsPlace);
  if (parts.length !== 2) throw new Error(`index.html must mark the cells' place once with ${kCellsPlace}`);
  const createLedModule = require(path.resolve(moduleFile));
  const core = await createLedModule();
  fs.writeFileSync(output, withLabels(parts[0], core.labels()) + gridCellsMarkup(pageDir) + withLabels(parts[1], core.labels()));
}

main().catch((error) => {
  console.error(`pageWithGrid.js: ${error.message}`);
  process.exit(1);
});
