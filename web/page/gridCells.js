// The grid's 280 cells as markup, written into index.html when the page is
// built (web/pageWithGrid.js), so that the first frame needs no script:
// grid.js adopts these cells. Cell 1 is the grid's tab stop and its active
// cell, as grid.js keeps them afterwards.
'use strict';

(function () {
  const { kRows, kColumns, cellIndex } = ledPage.drawing;
  const kFirstActiveCell = 1;

  function cellMarkup(column, row) {
    const k = cellIndex(column, row);
    const active = k === kFirstActiveCell;
    return `<div class="${active ? 'cell active' : 'cell'}" id="chk${k}" role="gridcell" ` +
      `aria-colindex="${column + 1}" aria-selected="false" tabindex="${active ? 0 : -1}" data-k="${k}"></div>`;
  }

  ledPage.gridCellsMarkup = () => {
    let markup = '';
    for (let row = 0; row < kRows; ++row) {
      markup += `<div class="row" role="row" aria-rowindex="${row + 1}">`;
      for (let column = 0; column < kColumns; ++column) markup += cellMarkup(column, row);
      markup += '</div>';
    }
    return markup;
  };
})();
