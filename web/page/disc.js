// The disc view: the core's picture of the spinning display and its
// sentences (the figures, the warnings, or why the disc cannot be drawn),
// redrawn once a frame after any change; before anything is typed, the
// hint of what to type.
'use strict';

(function () {
  const { $, drawing, listItems } = ledPage;
  const speedField = $('speed');
  const radiusField = $('radius');

  // The disc area before anything is typed, or with both fields emptied:
  // the hint of what to type, in place of the picture and of any complaint.
  function showHint(shown) {
    $('discHint').hidden = !shown;
  }

  function clearDisc(warnings) {
    $('discPicture').textContent = '';
    listItems($('discFigures'), []);
    listItems($('discWarnings'), warnings);
  }

  function drawDisc() {
    showHint(ledPage.fields.bothEmpty());
    if (ledPage.fields.bothEmpty() || ledPage.fields.refusedField()) {
      clearDisc([]);
      return;
    }
    const result = ledPage.core.disc(speedField.value, radiusField.value, ledPage.separator, drawing.cells(),
      $('anticlockwise').checked);
    const pictureElement = $('discPicture');
    if (result.svg === undefined) {
      clearDisc([result.error ? result.message : result.undrawableRadius]);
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
