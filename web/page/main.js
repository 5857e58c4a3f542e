// The page's start and its commands: the toolbar and the window's keys, the
// separator of the browser's language, and the module loaded after the
// page's scripts.
'use strict';

(function () {
  const { drawing, grid, files, textDialog, pictureDialog, disc, showError, errorText } = ledPage;

  // The decimal separator of the browser's language, under the rule every
  // front end shares (the core's): its first character if it can serve,
  // else the dot.
  function browserSeparator() {
    let localeText = '';
    try {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
      localeText = part ? part.value : '';
    } catch (e) {
      localeText = '';
    }
    return ledPage.core.decimalSeparatorFor(localeText);
  }

  const commands = {
    undo: drawing.undo,
    redo: drawing.redo,
    text: textDialog.open,
    picture: pictureDialog.open,
    openPattern: files.openPattern,
    savePattern: files.savePattern,
    openCode: files.openCode,
    copyCode: files.copyCode,
  };
  document.querySelector('.toolbar').addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button || !ledPage.core) return;
    if (button.dataset.edit) drawing.edit(button.dataset.edit);
    else if (button.dataset.command) commands[button.dataset.command]();
  });

  // The toolbar is one tab stop; the arrow keys move along it (the ARIA
  // toolbar pattern), over the buttons that can be pressed.
  const toolbarButtons = Array.from(document.querySelectorAll('.toolbar button'));
  let toolbarStop = toolbarButtons[0];
  function setToolbarStop(button) {
    toolbarStop = button;
    for (const b of toolbarButtons) b.tabIndex = b === button ? 0 : -1;
  }
  document.querySelector('.toolbar').addEventListener('keydown', (event) => {
    const enabled = toolbarButtons.filter((b) => !b.disabled);
    const current = enabled.indexOf(document.activeElement);
    if (current < 0 || event.ctrlKey || event.altKey || event.metaKey) return;
    const last = enabled.length - 1;
    const next = { ArrowRight: Math.min(last, current + 1), ArrowLeft: Math.max(0, current - 1), Home: 0, End: last }[event.key];
    if (next === undefined) return;
    event.preventDefault();
    setToolbarStop(enabled[next]);
    enabled[next].focus();
  });

  // The button last focused, since a button that greys drops its focus.
  let lastFocused = null;
  document.addEventListener('focusin', (event) => { lastFocused = event.target; });

  // Undo and redo greyed while there is nothing to take back or bring
  // again; the tab stop leaves a button that greys.
  function showHistoryButtons() {
    for (const [command, possible] of [['undo', drawing.canUndo()], ['redo', drawing.canRedo()]]) {
      const button = document.querySelector(`.toolbar [data-command="${command}"]`);
      button.disabled = !possible;
      button.setAttribute('aria-disabled', String(!possible));
    }
    if (!toolbarStop.disabled) return;
    const hadFocus = lastFocused === toolbarStop;
    setToolbarStop(toolbarButtons.find((b) => !b.disabled));
    if (hadFocus) toolbarStop.focus();
  }
  showHistoryButtons();
  ledPage.drawingListeners.push(showHistoryButtons);

  const kShortcuts = [
    { key: 'z', ctrl: true, shift: false, run: drawing.undo },
    { key: 'y', ctrl: true, shift: false, run: drawing.redo },
    { key: 'z', ctrl: true, shift: true, run: drawing.redo },
    { key: 'Delete', ctrl: true, shift: false, run: () => drawing.edit('clear') },
    { key: 'i', ctrl: true, shift: false, run: () => drawing.edit('invert') },
    { key: 'ArrowLeft', ctrl: true, shift: true, run: () => drawing.edit('shiftLeft') },
    { key: 'ArrowRight', ctrl: true, shift: true, run: () => drawing.edit('shiftRight') },
    { key: 'ArrowUp', ctrl: true, shift: true, run: () => drawing.edit('shiftUp') },
    { key: 'ArrowDown', ctrl: true, shift: true, run: () => drawing.edit('shiftDown') },
    { key: 'h', ctrl: true, shift: true, run: () => drawing.edit('mirror') },
    { key: 'v', ctrl: true, shift: true, run: () => drawing.edit('flip') },
    { key: 't', ctrl: true, shift: false, run: commands.text },
  ];
  document.addEventListener('keydown', (event) => {
    if (!ledPage.core || document.querySelector('dialog[open]')) return;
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
  // The page's scripts come after its first frame (index.html); the mark
  // below lets a benchmark tell when the page takes input.
  grid.adopt();
  // The module (ledcodegen.js, the core with its WebAssembly inside), in a
  // task of its own after these scripts. A classic script, since Chromium
  // refuses module scripts from file://.
  const moduleLoaded = new Promise((resolve, reject) => {
    setTimeout(() => {
      const moduleScript = document.createElement('script');
      moduleScript.src = 'ledcodegen.js';
      moduleScript.onload = resolve;
      // Without the module there is no core to word it: the page's build wrote it into index.html.
      moduleScript.onerror = () => reject(new Error(document.getElementById('moduleMissing').content.textContent));
      document.head.appendChild(moduleScript);
    }, 0);
  });
  moduleLoaded.then(() => window.createLedModule()).then((module) => {
    ledPage.core = module;
    ledPage.separator = browserSeparator();
    drawing.start();
    grid.describeCells();
    pictureDialog.start();
    window.addEventListener('languagechange', () => {
      ledPage.separator = browserSeparator();
      disc.schedule();
    });
    document.documentElement.dataset.ready = 'true';
    performance.mark('ledcodegen-ready');
    disc.schedule();
  }).catch((error) => showError(errorText(error)));
})();
