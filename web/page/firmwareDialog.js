// The firmware dialog: the display program for the drawing, made by the core
// from the chip's built-in image (no compiler), downloaded as its .hex and as
// its C source. The choices are the window's: the mode (every turn measured
// by the sensor on PD2, or one pass a turn at the typed speed), the sensor's
// angle, the direction, the chip and its clock. What the chip cannot show is
// refused in the core's Russian sentence, and nothing can be downloaded then.
'use strict';

(function () {
  const { $, drawing } = ledPage;
  const firmwareDialog = $('firmwareDialog');
  const opener = $('firmware');
  const hexButton = $('firmwareHex');
  const sourceButton = $('firmwareSource');
  const note = $('firmwareNote');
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
  // typed speed only without it (the page's speed field).
  function refresh() {
    $('firmwareSensorAngle').disabled = !measured();
    const result = ledPage.core.displayFirmware($('speed').value, $('radius').value, ledPage.separator,
      drawing.cells(), $('firmwareChip').value, Number($('firmwareClock').value), measured() ? 'int0' : 'none',
      $('firmwareSensorAngle').value, $('firmwareAnticlockwise').checked);
    program = result.error ? null : result;
    note.textContent = result.error ? result.message : '';
    hexButton.disabled = program === null;
    sourceButton.disabled = program === null;
  }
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
  firmwareDialog.addEventListener('close', () => {
    if (focusAfterClose && focusAfterClose.focus) focusAfterClose.focus();
  });

  ledPage.firmwareDialog = { open };
})();
