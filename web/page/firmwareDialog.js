// The firmware dialog: the display program for the drawing, made by the core
// from the chip's built-in image (no compiler), downloaded as its .hex and as
// its C source. The choices are the window's: the mode (every turn measured
// by the sensor on PD2, or one pass a turn at the typed speed), the sensor's
// angle, the direction, and the board from the core's table (the Uno unless
// changed), which fixes the chip and its clock, or a bare chip with its clock
// chosen here. What the chip cannot show is refused in the core's Russian
// sentence, and nothing can be downloaded then. Where the browser has Web
// Serial, Прошить… writes the .hex through the board's Arduino bootloader
// (stk500.js), at the speed of the bootloader row chosen (the board's own
// first); elsewhere the button stays disabled and says why, pointing to the
// .hex download.
'use strict';

(function () {
  const { $, drawing } = ledPage;
  const firmwareDialog = $('firmwareDialog');
  const opener = $('firmware');
  const hexButton = $('firmwareHex');
  const sourceButton = $('firmwareSource');
  const note = $('firmwareNote');
  const flashButton = $('firmwareFlash');
  const cancelButton = $('firmwareFlashCancel');
  const bootloader = $('firmwareBootloader');
  const flashProgress = $('firmwareFlashProgress');
  const flashHint = $('firmwareFlashHint');
  const boardChoice = $('firmwareBoard');
  const clockChoice = $('firmwareClock');
  const boardNote = $('firmwareBoardNote');
  const webSerial = typeof navigator !== 'undefined' && 'serial' in navigator;
  let flashing = false;
  let cancelRequested = false;
  // The program for the current choices: { hex, source, hexName, sourceName }, or null when refused.
  let program = null;
  let focusAfterClose = null;

  // The core's board rows by name, once the dialog has first opened; the
  // row whose clock and bootloader rows the dialog shows; and the clock last
  // chosen for a bare chip, given back when a bare chip is chosen again.
  let boards = null;
  let shownBoard = null;
  let bareClock = null;

  function fillChoices() {
    if (boards) return;
    const choices = ledPage.core.firmwareChoices();
    boards = new Map(choices.boards.map((row) => [row.name, row]));
    for (const row of choices.boards) boardChoice.add(new Option(row.caption, row.name));
    for (const clock of choices.clocks) clockChoice.add(new Option(clock.caption, String(clock.hz)));
    boardChoice.value = choices.defaultBoard;
    bareClock = clockChoice.value;
  }

  const board = () => boards.get(boardChoice.value);
  const measured = () => $('firmwareMeasured').checked;

  // A board shows its clock greyed and the core's sentence that it fixes the
  // chip and the clock; a bare chip's clock is chosen. The bootloader rows
  // are those the core offers for the chip, the board's own bootloader
  // chosen (for a bare chip, the row chosen before where it is offered).
  function showBoard() {
    const chosen = board();
    if (shownBoard && shownBoard.bare) bareClock = clockChoice.value;
    clockChoice.value = chosen.bare ? bareClock : String(chosen.clockHz);
    clockChoice.disabled = !chosen.bare;
    boardNote.textContent = chosen.note;
    boardNote.hidden = chosen.note === '';
    const rows = ledPage.core.bootloaderProgrammers(chosen.chip);
    const before = bootloader.selectedOptions.length > 0 ? bootloader.selectedOptions[0].dataset.programmer : '';
    bootloader.replaceChildren(...rows.map((row) => {
      const option = new Option(row.caption, String(row.baudRate));
      option.dataset.programmer = row.name;
      return option;
    }));
    const wanted = chosen.bare ? before : chosen.bootloader;
    const index = rows.findIndex((row) => row.name === wanted);
    if (index >= 0) bootloader.selectedIndex = index;
    shownBoard = chosen;
  }

  // The sensor's angle counts only when the sensor times the turns; the
  // typed speed (the page's speed field) in both modes, which refuse a speed
  // they cannot show. The note says why nothing can be downloaded, or what
  // the program warns of.
  function refresh() {
    if (board() !== shownBoard) showBoard();
    $('firmwareSensorAngle').disabled = !measured();
    const result = ledPage.core.displayFirmware($('speed').value, $('radius').value, ledPage.separator,
      drawing.cells(), boardChoice.value, Number(clockChoice.value), measured() ? 'int0' : 'none',
      $('firmwareSensorAngle').value, $('firmwareAnticlockwise').checked);
    program = result.error ? null : result;
    note.textContent = result.error ? result.message : result.warnings.join(' ');
    hexButton.disabled = program === null;
    sourceButton.disabled = program === null;
    refreshFlashing();
  }

  // The core's hint says why nothing can be flashed here (no Web Serial, no
  // bootloader on the chip's boards), or how to start.
  function refreshFlashing() {
    const offered = bootloader.options.length > 0;
    flashHint.textContent = ledPage.core.flashHint(webSerial, board().chip);
    bootloader.disabled = flashing || !webSerial || !offered;
    flashButton.disabled = flashing || !webSerial || !offered || program === null;
  }

  // How the page names a port Web Serial gives no path for: its USB ids.
  function portName(serialPort) {
    const info = serialPort.getInfo ? serialPort.getInfo() : {};
    const id = (n) => n.toString(16).padStart(4, '0');
    return info.usbVendorId !== undefined ? `USB ${id(info.usbVendorId)}:${id(info.usbProductId)}` : 'USB';
  }

  function showProgress({ phase, done, total }) {
    flashProgress.value = (phase === 'writing' ? done : total + done) / (2 * total);
  }

  function setFlashing(on) {
    flashing = on;
    cancelRequested = false;
    cancelButton.hidden = !on;
    flashProgress.hidden = !on;
    flashProgress.value = 0;
    refreshFlashing();
  }

  async function flashBoard() {
    if (!program || flashing) return;
    let serialPort;
    try {
      serialPort = await navigator.serial.requestPort();
    } catch (error) {
      return; // no port chosen
    }
    const { chip } = board();
    const name = portName(serialPort);
    setFlashing(true);
    cancelButton.focus();
    let port = null;
    try {
      port = await ledPage.openWebSerialPort(serialPort, Number(bootloader.value));
      await ledPage.stk500.flash({ port, hex: program.hex, chip: ledPage.core.flashChip(chip),
        onProgress: showProgress, cancelled: () => cancelRequested });
      note.textContent = ledPage.core.flashOutcome('done', chip, name, '');
    } catch (failure) {
      const kind = port === null ? 'portGone' : failure.kind || 'other';
      note.textContent = ledPage.core.flashOutcome(kind, chip, name, failure.found ? `0x${failure.found}` : '');
    } finally {
      if (port) await port.close();
      setFlashing(false);
      flashButton.focus();
    }
  }
  flashButton.addEventListener('click', flashBoard);
  cancelButton.addEventListener('click', () => {
    cancelRequested = true;
  });
  firmwareDialog.querySelector('form').addEventListener('input', refresh);
  firmwareDialog.querySelector('form').addEventListener('change', refresh);

  hexButton.addEventListener('click', () => {
    if (program) ledPage.downloadFile(program.hexName, program.hex, 'application/octet-stream');
  });
  sourceButton.addEventListener('click', () => {
    if (program) ledPage.downloadFile(program.sourceName, program.source, 'text/x-csrc');
  });

  function open() {
    if (!ledPage.core) return;
    focusAfterClose = document.activeElement;
    fillChoices();
    // The direction the disc view shows, until changed here.
    const anticlockwise = $('anticlockwise').checked;
    $('firmwareAnticlockwise').checked = anticlockwise;
    $('firmwareClockwise').checked = !anticlockwise;
    refresh();
    firmwareDialog.showModal();
  }
  opener.addEventListener('click', open);
  // Escape does not walk away from a board half written: Отмена stops first.
  firmwareDialog.addEventListener('cancel', (event) => {
    if (flashing) event.preventDefault();
  });
  firmwareDialog.addEventListener('close', () => {
    if (focusAfterClose && focusAfterClose.focus) focusAfterClose.focus();
  });

  ledPage.firmwareDialog = { open };
})();
