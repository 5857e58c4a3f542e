// The firmware dialog: the display program for the drawing, made by the core
// from the chip's built-in image (no compiler), downloaded as its .hex and as
// its C source. The choices are the window's: the mode (every turn measured
// by the sensor on PD2, or one pass a turn at the typed speed), the sensor's
// angle, the direction, the chip and its clock. What the chip cannot show is
// refused in the core's Russian sentence, and nothing can be downloaded then.
// Where the browser has Web Serial, Прошить… writes the .hex through the
// board's Arduino bootloader (stk500.js); elsewhere the button stays disabled
// and says why, pointing to the .hex download.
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
  const webSerial = typeof navigator !== 'undefined' && 'serial' in navigator;
  let flashing = false;
  let cancelRequested = false;
  // The program for the current choices: { hex, source, hexName, sourceName }, or null when refused.
  let program = null;
  let focusAfterClose = null;

  function fillChoices() {
    if ($('firmwareChip').options.length > 0) return;
    const { chips, clocks } = ledPage.core.firmwareChoices();
    for (const chip of chips) $('firmwareChip').add(new Option(chip, chip));
    for (const clock of clocks) $('firmwareClock').add(new Option(clock.caption, String(clock.hz)));
  }

  const measured = () => $('firmwareMeasured').checked;

  // The sensor's angle counts only when the sensor times the turns; the
  // typed speed (the page's speed field) in both modes, which refuse a speed
  // they cannot show. The note says why nothing can be downloaded, or what
  // the program warns of.
  function refresh() {
    $('firmwareSensorAngle').disabled = !measured();
    const result = ledPage.core.displayFirmware($('speed').value, $('radius').value, ledPage.separator,
      drawing.cells(), $('firmwareChip').value, Number($('firmwareClock').value), measured() ? 'int0' : 'none',
      $('firmwareSensorAngle').value, $('firmwareAnticlockwise').checked);
    program = result.error ? null : result;
    note.textContent = result.error ? result.message : result.warnings.join(' ');
    hexButton.disabled = program === null;
    sourceButton.disabled = program === null;
    refreshFlashing();
  }

  // The Arduino bootloader rows the core offers for the chip, at the speed
  // its boards' bootloader listens; the core's hint says why nothing can be
  // flashed here, or how to start.
  function refreshFlashing() {
    const chip = $('firmwareChip').value;
    const choices = ledPage.core.bootloaderProgrammers(chip);
    const wanted = bootloader.value;
    bootloader.replaceChildren(...choices.map((c) => new Option(c.caption, String(c.baudRate))));
    if (choices.some((c) => String(c.baudRate) === wanted)) bootloader.value = wanted;
    flashHint.textContent = ledPage.core.flashHint(webSerial, chip);
    bootloader.disabled = flashing || !webSerial || choices.length === 0;
    flashButton.disabled = flashing || !webSerial || choices.length === 0 || program === null;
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
    const chip = $('firmwareChip').value;
    const name = portName(serialPort);
    setFlashing(true);
    cancelButton.focus();
    let port = null;
    try {
      port = await ledPage.openWebSerialPort(serialPort, Number(bootloader.value));
      await ledPage.stk500.flash({ port, hex: program.hex, chip, onProgress: showProgress,
        cancelled: () => cancelRequested });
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
