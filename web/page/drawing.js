// The drawing: the pattern as 280 characters in cell order ("#" lit, "."
// dark) and its undo history, which is the core's (every step kept, as in
// the window). Every change goes through apply, one step each; the
// operations on the whole grid are the core's.
'use strict';

(function () {
  const kDark = '.';
  const kLit = '#';
  // The grid the page lays out (index.html and style.css draw 7 × 40).
  const kRows = 7;
  const kColumns = 40;

  let cells = kDark.repeat(kRows * kColumns);
  let history = null; // the core's History, made once the core has loaded

  const drawing = {
    kRows,
    kColumns,
    cells: () => cells,
    isLit: (k) => cells[k - 1] === kLit,
    cellIndex: (column, row) => column * kRows + row + 1, // cell number k
    columnOf: (k) => Math.floor((k - 1) / kRows),
    rowOf: (k) => (k - 1) % kRows,

    // Starts the history from the drawing as it stands.
    start() {
      history = new ledPage.core.History(cells);
    },

    // next becomes the drawing as one step; nothing happens when nothing changes.
    apply(next) {
      if (!history.apply(next)) return;
      cells = history.current();
      ledPage.drawingChanged();
    },

    // Cell k lit or dark, as one step.
    setCell(k, lit) {
      drawing.apply(cells.slice(0, k - 1) + (lit ? kLit : kDark) + cells.slice(k));
    },

    // Whether there is a step to take back or to bring again; none before
    // the core has loaded.
    canUndo: () => history !== null && history.canUndo(),
    canRedo: () => history !== null && history.canRedo(),

    undo() {
      history.undo();
      drawing.show(history.current());
    },

    redo() {
      history.redo();
      drawing.show(history.current());
    },

    // An edit of the whole grid by name (clear, invert, shiftLeft ... flip).
    edit(operation) {
      drawing.apply(ledPage.core.editedPattern(operation, cells));
    },

    // Shows next without a step, as a stroke does while it lasts.
    show(next) {
      if (next === cells) return;
      cells = next;
      ledPage.drawingChanged();
    },
  };
  ledPage.drawing = drawing;
})();
