// The disc view: the core's picture of the spinning display and its
// sentences (the figures, the warnings, or why the disc cannot be drawn),
// redrawn once a frame after any change.
'use strict';

(function () {
  const { $, drawing, listItems } = ledPage;
  const speedField = $('speed');
  const radiusField = $('radius');

  function drawDisc() {
    const result = ledPage.core.disc(speedField.value, radiusField.value, ledPage.separator, drawing.cells(),
      $('anticlockwise').checked);
    const pictureElement = $('discPicture');
    if (result.svg === undefined) {
      pictureElement.textContent = '';
      listItems($('discFigures'), []);
      listItems($('discWarnings'), [result.error ? result.message : result.undrawableRadius]);
      return;
    }
    // The picture is the core's own SVG: numbers and fixed texts only.
    pictureElement.innerHTML = result.svg;
    listItems($('discFigures'), result.figures);
    listItems($('discWarnings'), result.warnings);
  }

  let pending = false;
  function scheduleDisc() {
    if (pending || !ledPage.core) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      drawDisc();
    });
  }
  ledPage.drawingListeners.push(scheduleDisc);
  speedField.addEventListener('input', scheduleDisc);
  radiusField.addEventListener('input', scheduleDisc);
  $('anticlockwise').addEventListener('change', scheduleDisc);

  ledPage.disc = { schedule: scheduleDisc };
})();
