// The grid of cells: one tab stop with the arrow keys inside (the ARIA grid
// pattern), painted by a stroke of the mouse or one finger, and panned by
// two fingers (on a phone the grid is wider than the screen). It shows the
// drawing and hands every change to it.
'use strict';

(function () {
  const { $, drawing } = ledPage;
  const { kRows, kColumns, cellIndex, columnOf, rowOf, isLit } = drawing;
  const gridElement = $('grid');
  const scroller = gridElement.parentElement;
  let cellElements = [];
  let activeCell = 1;

  // The cells are in the page's markup, written there when the page is
  // built (gridCells.js), so that the first frame needs no script; here they
  // are only taken up.
  function adoptGrid() {
    cellElements = new Array(kRows * kColumns + 1);
    for (const cell of gridElement.querySelectorAll('.cell')) cellElements[Number(cell.dataset.k)] = cell;
    setActiveCell(activeCell, false);
  }

  // Each cell as the window describes it, in the core's words.
  function describeCells() {
    for (let k = 1; k < cellElements.length; ++k) {
      cellElements[k].setAttribute('aria-label', ledPage.core.cellDescription(k));
    }
  }

  function setActiveCell(k, focus) {
    cellElements[activeCell].tabIndex = -1;
    cellElements[activeCell].classList.remove('active');
    activeCell = k;
    cellElements[k].tabIndex = 0;
    cellElements[k].classList.add('active');
    if (focus) cellElements[k].focus();
  }

  function showCells() {
    for (let k = 1; k < cellElements.length; ++k) {
      const lit = isLit(k) ? 'true' : 'false';
      if (cellElements[k].getAttribute('aria-selected') !== lit) cellElements[k].setAttribute('aria-selected', lit);
    }
  }
  ledPage.drawingListeners.push(showCells);

  // A stroke: the first cell toggles, every cell passed over takes the same
  // state, and the cells between two pointer positions are filled in by the
  // core's line, so a quick drag leaves no gaps. The whole stroke is one
  // undo step.
  let stroke = null;

  // The grid position under a point; outside the grid it lies outside
  // 0 ... 39, 0 ... 6.
  function gridPointAt(x, y) {
    const box = gridElement.getBoundingClientRect();
    return {
      column: Math.floor(((x - box.left) / box.width) * kColumns),
      row: Math.floor(((y - box.top) / box.height) * kRows),
    };
  }
  const isInGrid = (at) => at.column >= 0 && at.column < kColumns && at.row >= 0 && at.row < kRows;

  function paintLine(from, to) {
    stroke.cells = ledPage.core.strokeLine(stroke.cells, from.column, from.row, to.column, to.row, stroke.lit);
  }

  // Two fingers on the grid pan it: the grid sideways inside its box, the
  // page up and down. The second finger takes back what the first began to
  // paint, since it was the start of a pan, not a stroke.
  const fingers = new Map(); // pointerId -> { x, y } of each touch on the grid
  let pan = null; // the fingers' midpoint when last moved, while panning

  function midpoint() {
    const points = Array.from(fingers.values()).slice(0, 2);
    return { x: (points[0].x + points[1].x) / 2, y: (points[0].y + points[1].y) / 2 };
  }

  function startPan() {
    if (stroke) {
      drawing.show(stroke.before);
      stroke = null;
    }
    pan = midpoint();
  }

  function movePan() {
    const now = midpoint();
    scroller.scrollLeft -= now.x - pan.x;
    window.scrollBy(0, -(now.y - pan.y));
    pan = now;
  }

  function liftFinger(event) {
    fingers.delete(event.pointerId);
    if (fingers.size < 2) pan = null;
  }

  gridElement.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || !ledPage.core) return;
    event.preventDefault();
    if (event.pointerType === 'touch') {
      fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
      if (fingers.size >= 2) {
        if (!pan) startPan();
        return;
      }
    }
    const at = gridPointAt(event.clientX, event.clientY);
    if (!isInGrid(at)) return;
    const k = cellIndex(at.column, at.row);
    stroke = { lit: !isLit(k), before: drawing.cells(), cells: drawing.cells(), last: at, pointer: event.pointerId };
    gridElement.setPointerCapture(event.pointerId);
    setActiveCell(k, true);
    paintLine(at, at);
    drawing.show(stroke.cells);
  });

  gridElement.addEventListener('pointermove', (event) => {
    if (fingers.has(event.pointerId)) fingers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pan) {
      if (fingers.has(event.pointerId)) movePan();
      return;
    }
    if (!stroke || event.pointerId !== stroke.pointer) return;
    const events = event.getCoalescedEvents ? event.getCoalescedEvents() : [event];
    for (const e of events.length ? events : [event]) {
      // Outside the grid nothing is painted; coming back, the stroke goes
      // on from the cell where it enters.
      const at = gridPointAt(e.clientX, e.clientY);
      if (isInGrid(at)) paintLine(stroke.last || at, at);
      stroke.last = isInGrid(at) ? at : null;
    }
    drawing.show(stroke.cells);
  });

  function endStroke(event) {
    liftFinger(event);
    if (!stroke || event.pointerId !== stroke.pointer) return;
    const painted = stroke.cells;
    stroke = null;
    drawing.apply(painted);
  }
  gridElement.addEventListener('pointerup', endStroke);
  gridElement.addEventListener('pointercancel', endStroke);

  gridElement.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    let column = columnOf(activeCell);
    let row = rowOf(activeCell);
    switch (event.key) {
    case 'ArrowLeft': column = Math.max(0, column - 1); break;
    case 'ArrowRight': column = Math.min(kColumns - 1, column + 1); break;
    case 'ArrowUp': row = Math.max(0, row - 1); break;
    case 'ArrowDown': row = Math.min(kRows - 1, row + 1); break;
    case 'Home': column = 0; break;
    case 'End': column = kColumns - 1; break;
    case 'PageUp': row = 0; break;
    case 'PageDown': row = kRows - 1; break;
    case ' ':
    case 'Enter':
      if (ledPage.core) drawing.setCell(activeCell, !isLit(activeCell));
      event.preventDefault();
      return;
    default:
      return;
    }
    event.preventDefault();
    setActiveCell(cellIndex(column, row), true);
  });

  ledPage.grid = { adopt: adoptGrid, describeCells };
})();
