// The text dialog: text in the dot font from a column, replacing the drawing
// or added to its marked cells, with the core's notes on what does not fit
// or has no glyph.
'use strict';

(function () {
  const { $, drawing, showError } = ledPage;
  const textDialog = $('textDialog');

  function textLayout() {
    const column = Math.min(drawing.kColumns, Math.max(1, Number($('textColumn').value) || 1));
    return ledPage.core.textPattern($('textInput').value, column - 1);
  }

  function showTextNote() {
    const layout = textLayout();
    $('textNote').textContent = layout.error ? layout.message : layout.notes.join(' ');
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
    drawing.apply(choice === 'add' ? ledPage.core.addedPattern(drawing.cells(), layout.cells) : layout.cells);
  });

  ledPage.textDialog = {
    open() {
      showTextNote();
      textDialog.showModal();
    },
  };
})();
