// Writes the page's index.html with the grid's cells in it, in place of the
// comment that marks their place, so that the browser draws the grid from
// the markup alone. The cells come from page/gridCells.js, run here as the
// page would run it, on page/drawing.js's geometry.
//   node pageWithGrid.js PAGE_DIR OUTPUT_HTML
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const kCellsPlace = '<!-- the cells, written here when the page is built -->';

function gridCellsMarkup(pageDir) {
  const context = vm.createContext({ ledPage: {} });
  for (const script of ['drawing.js', 'gridCells.js']) {
    const file = path.join(pageDir, script);
    vm.runInContext(fs.readFileSync(file, 'utf8'), context, { filename: file });
  }
  return context.ledPage.gridCellsMarkup();
}

function main() {
  const [pageDir, output] = process.argv.slice(2);
  if (!pageDir || !output) throw new Error('usage: node pageWithGrid.js PAGE_DIR OUTPUT_HTML');
  const html = fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8');
  const parts = html.split(kCellsPlace);
  if (parts.length !== 2) throw new Error(`index.html must mark the cells' place once with ${kCellsPlace}`);
  fs.writeFileSync(output, parts[0] + gridCellsMarkup(pageDir) + parts[1]);
}

main();
