// The page's front end: it maps events to the core (the WebAssembly module
// of ledcodegen.js) and shows what the core returns. It decides nothing the
// core does not: numbers, messages, code bytes, pattern edits, text, picture
// import and the disc all come from there.
'use strict';

(function () {
  const kRows = 7;
  const kColumns = 40;
  const kCells = kRows * kColumns;
  const kLit = '#';
  const kDark = '.';
  // Steps kept for undo; far more than anyone takes back.
  const kUndoLimit = 1000;
  // Pictures larger than this many pixels are refused, as the window refuses
  // them: 4096 x 4096, about a phone photo's, far more than 7 x 40 cells need.
  const kMostPicturePixels = 4096 * 4096;
  const kCodeFileName = 'input.txt';
  const kPatternFileName = 'pattern.txt';

  const $ = (id) => document.getElementById(id);
  const speedField = $('speed');
  const radiusField = $('radius');
  const gridElement = $('grid');

  let core = null;
  let separator = '.';
  let cells = kDark.repeat(kCells);
  const undoStack = [];
  const redoStack = [];
  let cellElements = [];
  let activeCell = 1;
  // The file the user picked once for Generate, where the browser lets a page
  // write to one (File System Access API); each Generate replaces its bytes.
  let codeFileHandle = null;

  const cellIndex = (column, row) => column * kRows + row + 1; // cell number k
  const columnOf = (k) => Math.floor((k - 1) / kRows);
  const rowOf = (k) => (k - 1) % kRows;
  const isLit = (k) => cells[k - 1] === kLit;

  // The decimal separator of the browser's language, under the desktop's rule
  // (the core's): the locale's separator if it can serve, else the dot.
  function browserSeparator() {
    let localeText = '';
    try {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
      // The desktop takes the first character of its locale's separator.
      localeText = part ? Array.from(part.value)[0] || '' : '';
    } catch (e) {
      localeText = '';
    }
    return core.decimalSeparatorFor(localeText);
  }

  // ---- the error box, as the window's: the message, an OK button ----
  const errorBox = $('errorBox');
  let focusAfterError = null;
  function showError(message) {
    focusAfterError = document.activeElement;
    $('errorMessage').textContent = message;
    if (!errorBox.open) errorBox.showModal();
  }
  errorBox.addEventListener('close', () => {
    if (focusAfterError && focusAfterError.focus) focusAfterError.focus();
  });

  // ---- the grid: one tab stop, arrow keys inside (the ARIA grid pattern) ----
  function buildGrid() {
    const fragment = document.createDocumentFragment();
    cellElements = new Array(kCells + 1);
    for (let row = 0; row < kRows; ++row) {
      const rowElement = document.createElement('div');
      rowElement.className = 'row';
      rowElement.setAttribute('role', 'row');
      rowElement.setAttribute('aria-rowindex', String(row + 1));
      for (let column = 0; column < kColumns; ++column) {
        const k = cellIndex(column, row);
        const cell = document.createElement('div');
        cell.className = 'cell';
        cell.id = `chk${k}`;
        cell.setAttribute('role', 'gridcell');
        cell.setAttribute('aria-colindex', String(column + 1));
        cell.setAttribute('aria-selected', 'false');
        cell.tabIndex = -1;
        cell.dataset.k = String(k);
        cellElements[k] = cell;
        rowElement.appendChild(cell);
      }
      fragment.appendChild(rowElement);
    }
    gridElement.appendChild(fragment);
    setActiveCell(1, false);
  }

  // As the window describes a cell: its number, column, row and port bit.
  function describeCells() {
    for (let k = 1; k <= kCells; ++k) {
      cellElements[k].setAttribute('aria-label',
        `Ячейка ${k}: столбец ${columnOf(k) + 1}, строка ${rowOf(k) + 1}, вывод ${core.portBitOfRow(rowOf(k))}`);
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
    for (let k = 1; k <= kCells; ++k) {
      const lit = isLit(k) ? 'true' : 'false';
      if (cellElements[k].getAttribute('aria-selected') !== lit) cellElements[k].setAttribute('aria-selected', lit);
    }
    scheduleDisc();
  }

  // Every change of the pattern goes through here, one undo step each.
  function applyCells(next) {
    if (next === cells) return;
    undoStack.push(cells);
    if (undoStack.length > kUndoLimit) undoStack.shift();
    redoStack.length = 0;
    cells = next;
    showCells();
  }

  function withCell(text, k, lit) {
    return text.slice(0, k - 1) + (lit ? kLit : kDark) + text.slice(k);
  }

  function undo() {
    if (undoStack.length === 0) return;
    redoStack.push(cells);
    cells = undoStack.pop();
    showCells();
  }

  function redo() {
    if (redoStack.length === 0) return;
    undoStack.push(cells);
    cells = redoStack.pop();
    showCells();
  }

  function edit(operation) {
    applyCells(core.editedPattern(operation, cells));
  }

  // A stroke: the first cell toggles, every cell passed over takes the same
  // state, and the cells between two pointer positions are filled in, so a
  // quick drag leaves no gaps. The whole stroke is one undo step.
  let stroke = null;

  // The cell under a point, or null outside the grid.
  function cellAtPoint(x, y) {
    const box = gridElement.getBoundingClientRect();
    const column = Math.floor(((x - box.left) / box.width) * kColumns);
    const row = Math.floor(((y - box.top) / box.height) * kRows);
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return null;
    return { column, row };
  }

  function paintLine(from, to) {
    // Steps through every cell on the line, one column or row at a time.
    let { column, row } = from;
    const stepColumn = Math.sign(to.column - column);
    const stepRow = Math.sign(to.row - row);
    const dx = Math.abs(to.column - column);
    const dy = Math.abs(to.row - row);
    let error = dx - dy;
    for (;;) {
      stroke.cells = withCell(stroke.cells, cellIndex(column, row), stroke.lit);
      if (column === to.column && row === to.row) break;
      const twice = 2 * error;
      if (twice > -dy) { error -= dy; column += stepColumn; } else { error += dx; row += stepRow; }
    }
  }

  function showStroke() {
    const saved = cells;
    cells = stroke.cells;
    showCells();
    cells = saved;
  }

  gridElement.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    const at = cellAtPoint(event.clientX, event.clientY);
    if (!at) return;
    const k = cellIndex(at.column, at.row);
    stroke = { lit: !isLit(k), cells, last: at, pointer: event.pointerId };
    gridElement.setPointerCapture(event.pointerId);
    setActiveCell(k, true);
    paintLine(at, at);
    showStroke();
  });

  gridElement.addEventListener('pointermove', (event) => {
    if (!stroke || event.pointerId !== stroke.pointer) return;
    const events = event.getCoalescedEvents ? event.getCoalescedEvents() : [event];
    for (const e of events.length ? events : [event]) {
      // Outside the grid nothing is painted; coming back, the stroke goes
      // on from the cell where it enters.
      const at = cellAtPoint(e.clientX, e.clientY);
      if (at) paintLine(stroke.last || at, at);
      stroke.last = at;
    }
    showStroke();
  });

  function endStroke(event) {
    if (!stroke || event.pointerId !== stroke.pointer) return;
    const painted = stroke.cells;
    stroke = null;
    applyCells(painted);
    showCells();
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
      applyCells(withCell(cells, activeCell, !isLit(activeCell)));
      event.preventDefault();
      return;
    default:
      return;
    }
    event.preventDefault();
    setActiveCell(cellIndex(column, row), true);
  });

  // ---- Generate ----
  function generateResult() {
    return core.generate(speedField.value, radiusField.value, separator, cells);
  }

  function downloadFile(name, text) {
    const url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  async function writeCodeFile(code) {
    if (!window.showSaveFilePicker) {
      downloadFile(kCodeFileName, code);
      return;
    }
    if (!codeFileHandle) {
      codeFileHandle = await window.showSaveFilePicker({
        suggestedName: kCodeFileName,
        types: [{ description: 'Файлы кода', accept: { 'text/plain': ['.txt'] } }],
      });
    }
    const writable = await codeFileHandle.createWritable();
    await writable.write(new TextEncoder().encode(code));
    await writable.close();
  }

  async function generate() {
    if (!core) return;
    const result = generateResult();
    if (result.pointPeriod !== undefined) {
      $('pointPeriod').value = result.pointPeriod;
      $('pointCount').value = result.pointCount;
    }
    if (result.error) {
      showError(result.message);
      return;
    }
    try {
      await writeCodeFile(result.code);
    } catch (error) {
      if (error && error.name === 'AbortError') return; // the user closed the file picker
      codeFileHandle = null;
      showError(`${error && error.message ? error.message : error}`);
    }
  }
  $('generate').addEventListener('click', generate);

  async function copyCode() {
    const result = generateResult();
    if (result.error) {
      showError(result.message);
      return;
    }
    try {
      await navigator.clipboard.writeText(result.code);
    } catch (error) {
      showError(`${error && error.message ? error.message : error}`);
    }
  }

  // ---- text art and code files ----
  function openInto(input, read) {
    input.value = '';
    input.onchange = async () => {
      const file = input.files[0];
      if (!file) return;
      // The bytes as they are: the core reads UTF-8 and names any byte that is not.
      const result = read(new Uint8Array(await file.arrayBuffer()), file.name);
      if (result.error) showError(result.message);
      else applyCells(result.cells);
    };
    input.click();
  }

  // ---- text in the dot font ----
  const textDialog = $('textDialog');
  function textLayout() {
    const column = Math.min(kColumns, Math.max(1, Number($('textColumn').value) || 1));
    return core.textPattern($('textInput').value, column - 1);
  }
  function showTextNote() {
    const layout = textLayout();
    const notes = [];
    if (layout.unknownCharacters && layout.unknownCharacters.length) {
      notes.push(`Нет знака для ${layout.unknownCharacters.join(', ')}: вместо него рамка.`);
    }
    if (layout.clippedColumns > 0) {
      notes.push(`Текст шире сетки: нужно столбцов — ${layout.neededColumns}, до края — ` +
        `${layout.neededColumns - layout.clippedColumns}; не поместилось: ${layout.clippedText}.`);
    }
    $('textNote').textContent = notes.join(' ');
  }
  $('textInput').addEventListener('input', showTextNote);
  $('textColumn').addEventListener('input', showTextNote);
  textDialog.addEventListener('close', () => {
    const choice = textDialog.returnValue;
    if (choice !== 'replace' && choice !== 'add') return;
    const layout = textLayout();
    if (layout.error) {
      showError(layout.message);
      return;
    }
    let next = layout.cells;
    if (choice === 'add') {
      next = Array.from(next, (c, i) => (c === kLit || cells[i] === kLit ? kLit : kDark)).join('');
    }
    applyCells(next);
  });

  // ---- picture import: canvas -> pixels -> the core's conversion ----
  const pictureDialog = $('pictureDialog');
  let picture = null; // { width, height, rgba }

  function pictureResult() {
    if (!picture) return null;
    const column = Math.min(kColumns, Math.max(1, Number($('pictureColumn').value) || 1));
    return core.picturePattern(picture.width, picture.height, picture.rgba, Number($('threshold').value),
      $('invert').checked, column - 1);
  }

  function showPicturePreview() {
    const preview = $('picturePreview');
    const result = pictureResult();
    preview.textContent = '';
    if (!result) return;
    if (result.error) {
      $('pictureNote').textContent = result.message;
      return;
    }
    const fragment = document.createDocumentFragment();
    for (let row = 0; row < kRows; ++row) {
      for (let column = 0; column < kColumns; ++column) {
        const dot = document.createElement('span');
        if (result.cells[cellIndex(column, row) - 1] === kLit) dot.className = 'lit';
        fragment.appendChild(dot);
      }
    }
    preview.appendChild(fragment);
  }

  async function loadPicture(file) {
    picture = null;
    $('pictureNote').textContent = '';
    try {
      const bitmap = await createImageBitmap(file);
      if (bitmap.width * bitmap.height > kMostPicturePixels) {
        throw new Error(`${bitmap.width} × ${bitmap.height} pixels, more than ${kMostPicturePixels}`);
      }
      const canvas = document.createElement('canvas');
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      picture = { width: bitmap.width, height: bitmap.height, rgba: new Uint8Array(data.buffer) };
    } catch (error) {
      $('pictureNote').textContent =
        `Cannot read ${file.name} as a picture: ${error && error.message ? error.message : error}`;
    }
    showPicturePreview();
  }

  $('pictureFile').addEventListener('change', () => {
    const file = $('pictureFile').files[0];
    if (file) loadPicture(file);
  });
  for (const id of ['threshold', 'invert', 'pictureColumn']) $(id).addEventListener('input', showPicturePreview);
  $('threshold').addEventListener('input', () => { $('thresholdValue').value = `${$('threshold').value} %`; });
  pictureDialog.addEventListener('close', () => {
    if (pictureDialog.returnValue !== 'apply') return;
    const result = pictureResult();
    if (!result) return;
    if (result.error) showError(result.message);
    else applyCells(result.cells);
  });

  // ---- the disc view, redrawn on every edit ----
  function listItems(list, texts) {
    list.textContent = '';
    for (const text of texts) {
      const item = document.createElement('li');
      item.textContent = text;
      list.appendChild(item);
    }
  }

  function drawDisc() {
    const result = core.disc(speedField.value, radiusField.value, separator, cells, $('anticlockwise').checked);
    const pictureElement = $('discPicture');
    if (result.svg === undefined) {
      pictureElement.textContent = '';
      listItems($('discFigures'), []);
      const text = result.error ? result.message
        : `Диск рисуется для радиусов от ${result.smallestRadius} до ${result.largestRadius} мм, а не ${result.undrawableRadius}.`;
      listItems($('discWarnings'), [text]);
      return;
    }
    // The picture is the core's own SVG: numbers and fixed texts only.
    pictureElement.innerHTML = result.svg;
    const f = result.figures;
    listItems($('discFigures'), [
      `Столбец: ${f.columnMicroseconds} мкс, ${f.columnDegrees}°`,
      `Столбцов по окружности: ${f.columnsPerTurn}`,
      `Оборотов в секунду: ${f.turnsPerSecond}`,
      `Дуга точки: ${f.innerDotArcMm} мм у внутреннего светодиода, ${f.outerDotArcMm} мм у внешнего`,
      `Изображение занимает ${f.imagePercent} % окружности`,
      `Проход кода: ${f.passMilliseconds} мс, оборот: ${f.turnMilliseconds} мс`,
    ]);
    listItems($('discWarnings'), result.warnings);
  }

  let discPending = false;
  function scheduleDisc() {
    if (discPending || !core) return;
    discPending = true;
    requestAnimationFrame(() => {
      discPending = false;
      drawDisc();
    });
  }
  speedField.addEventListener('input', scheduleDisc);
  radiusField.addEventListener('input', scheduleDisc);
  $('anticlockwise').addEventListener('change', scheduleDisc);

  // ---- commands: toolbar and shortcuts ----
  const commands = {
    undo,
    redo,
    text: () => { showTextNote(); textDialog.showModal(); },
    picture: () => { pictureDialog.showModal(); },
    openPattern: () => openInto($('openPatternFile'), core.patternFromText),
    savePattern: () => downloadFile(kPatternFileName, core.textOfPattern(cells)),
    openCode: () => openInto($('openCodeFile'), core.patternFromCodeFile),
    copyCode,
  };
  document.querySelector('.toolbar').addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button || !core) return;
    if (button.dataset.edit) edit(button.dataset.edit);
    else if (button.dataset.command) commands[button.dataset.command]();
  });

  // The toolbar is one tab stop; the arrow keys move along it (the ARIA
  // toolbar pattern).
  const toolbarButtons = Array.from(document.querySelectorAll('.toolbar button'));
  toolbarButtons.forEach((button, i) => { button.tabIndex = i === 0 ? 0 : -1; });
  document.querySelector('.toolbar').addEventListener('keydown', (event) => {
    const current = toolbarButtons.indexOf(document.activeElement);
    if (current < 0 || event.ctrlKey || event.altKey || event.metaKey) return;
    const last = toolbarButtons.length - 1;
    const next = { ArrowRight: Math.min(last, current + 1), ArrowLeft: Math.max(0, current - 1), Home: 0, End: last }[event.key];
    if (next === undefined) return;
    event.preventDefault();
    toolbarButtons[current].tabIndex = -1;
    toolbarButtons[next].tabIndex = 0;
    toolbarButtons[next].focus();
  });

  const kShortcuts = [
    { key: 'z', ctrl: true, shift: false, run: undo },
    { key: 'y', ctrl: true, shift: false, run: redo },
    { key: 'z', ctrl: true, shift: true, run: redo },
    { key: 'Delete', ctrl: true, shift: false, run: () => edit('clear') },
    { key: 'i', ctrl: true, shift: false, run: () => edit('invert') },
    { key: 'ArrowLeft', ctrl: true, shift: true, run: () => edit('shiftLeft') },
    { key: 'ArrowRight', ctrl: true, shift: true, run: () => edit('shiftRight') },
    { key: 'ArrowUp', ctrl: true, shift: true, run: () => edit('shiftUp') },
    { key: 'ArrowDown', ctrl: true, shift: true, run: () => edit('shiftDown') },
    { key: 'h', ctrl: true, shift: true, run: () => edit('mirror') },
    { key: 'v', ctrl: true, shift: true, run: () => edit('flip') },
    { key: 't', ctrl: true, shift: false, run: commands.text },
  ];
  document.addEventListener('keydown', (event) => {
    if (!core || document.querySelector('dialog[open]')) return;
    // In a text field the editing keys are the field's own.
    const inField = event.target instanceof HTMLInputElement;
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    for (const shortcut of kShortcuts) {
      if (shortcut.key === key && shortcut.ctrl === (event.ctrlKey || event.metaKey) && shortcut.shift === event.shiftKey) {
        if (inField && (key === 'z' || key === 'y' || key === 'Delete' || key.startsWith('Arrow'))) return;
        event.preventDefault();
        shortcut.run();
        return;
      }
    }
  });

  // ---- start ----
  // The marks let a benchmark tell when the grid is first drawn and when the
  // page takes input; they cost nothing else.
  buildGrid();
  requestAnimationFrame(() => performance.mark('ledcodegen-grid-drawn'));
  // The module (ledcodegen.js, the core with its WebAssembly inside) is
  // loaded after the grid is drawn, so the page shows at once; a classic
  // script, since Chromium refuses module scripts from file://.
  const moduleScript = document.createElement('script');
  moduleScript.src = 'ledcodegen.js';
  const moduleLoaded = new Promise((resolve, reject) => {
    moduleScript.onload = resolve;
    moduleScript.onerror = () => reject(new Error('ledcodegen.js could not be loaded'));
  });
  document.head.appendChild(moduleScript);
  moduleLoaded.then(() => window.createLedModule()).then((module) => {
    core = module;
    separator = browserSeparator();
    describeCells();
    window.addEventListener('languagechange', () => {
      separator = browserSeparator();
      scheduleDisc();
    });
    document.documentElement.dataset.ready = 'true';
    performance.mark('ledcodegen-ready');
    scheduleDisc();
  }).catch((error) => showError(`${error && error.message ? error.message : error}`));
})();
