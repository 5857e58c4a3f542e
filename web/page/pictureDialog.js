// The picture import dialog: a picture file read by the browser into
// pixels, then imported by the core as the window and the command line
// import it (cropped to the ink unless the margins are kept, fitted to 7
// rows or 40 columns, a threshold, inverted or not, from a column), with a
// preview of the grid and the core's notes on what the import did.
'use strict';

(function () {
  const { $, drawing, showError, errorText } = ledPage;
  const pictureDialog = $('pictureDialog');
  let picture = null; // { width, height, rgba }, at most the working size on its long side

  function importResult() {
    if (!picture) return null;
    const column = Math.min(drawing.kColumns, Math.max(1, Number($('pictureColumn').value) || 1));
    return ledPage.core.picturePattern(picture.width, picture.height, picture.rgba, Number($('threshold').value),
      $('invert').checked, column - 1, $('fitWidth').checked, $('keepMargins').checked, ledPage.separator);
  }

  // Each note a paragraph; a warning in the warning colour.
  function showNotes(notes) {
    const list = $('pictureNotes');
    list.textContent = '';
    for (const note of notes) {
      if (!note.text) continue;
      const paragraph = document.createElement('p');
      paragraph.textContent = note.text;
      if (note.warning) paragraph.className = 'warning';
      list.appendChild(paragraph);
    }
  }
  const warning = (text) => ({ text, warning: true });

  function showPreview(result) {
    const preview = $('picturePreview');
    preview.textContent = '';
    const cells = result && !result.error ? result.cells : '';
    const fragment = document.createDocumentFragment();
    for (let row = 0; row < drawing.kRows; ++row) {
      for (let column = 0; column < drawing.kColumns; ++column) {
        const dot = document.createElement('span');
        if (cells[drawing.cellIndex(column, row) - 1] === '#') dot.className = 'lit';
        fragment.appendChild(dot);
      }
    }
    preview.appendChild(fragment);
  }

  function showImport() {
    $('thresholdValue').value = `${$('threshold').value} %`;
    if (!picture) return;
    const result = importResult();
    showPreview(result);
    showNotes(result.error ? [warning(result.message)] : [{ text: result.scaleNote }, warning(result.inkNote)]);
  }

  // The size the picture is worked with: its long side at most the working
  // size, the aspect kept (rounded down, at least a pixel), as the desktop's
  // decoder scales a large picture.
  function workingSizeOf(width, height, workingSize) {
    if (Math.max(width, height) <= workingSize) return { width, height };
    if (width >= height) return { width: workingSize, height: Math.max(1, Math.floor((height * workingSize) / width)) };
    return { width: Math.max(1, Math.floor((width * workingSize) / height)), height: workingSize };
  }

  // Применить has nothing to apply until a picture is read.
  function setPicture(read) {
    picture = read;
    $('pictureApply').disabled = !picture;
  }

  async function loadPicture(file) {
    setPicture(null);
    showNotes([]);
    showPreview(null);
    const limits = ledPage.core.limits();
    try {
      const bitmap = await createImageBitmap(file);
      const refusal = ledPage.core.pictureSizeRefusal(file.name, bitmap.width, bitmap.height);
      if (refusal) {
        showNotes([warning(refusal)]);
        return;
      }
      const size = workingSizeOf(bitmap.width, bitmap.height, limits.pictureWorkingSize);
      const canvas = document.createElement('canvas');
      canvas.width = size.width;
      canvas.height = size.height;
      const context = canvas.getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(bitmap, 0, 0, size.width, size.height);
      const data = context.getImageData(0, 0, size.width, size.height).data;
      setPicture({ width: size.width, height: size.height, rgba: new Uint8Array(data.buffer) });
    } catch (error) {
      showNotes([warning(ledPage.core.pictureReadRefusal(file.name, errorText(error)))]);
      return;
    }
    showImport();
  }

  $('pictureFile').addEventListener('change', () => {
    const file = $('pictureFile').files[0];
    if (file) loadPicture(file);
  });
  for (const id of ['threshold', 'invert', 'pictureColumn', 'fitHeight', 'fitWidth', 'keepMargins']) {
    $(id).addEventListener('input', showImport);
  }
  pictureDialog.addEventListener('close', () => {
    if (pictureDialog.returnValue !== 'apply') return;
    const result = importResult();
    if (!result) return;
    if (result.error) showError(result.message);
    else drawing.apply(result.cells);
  });

  ledPage.pictureDialog = {
    // The threshold's range from the core, once it has loaded.
    start() {
      const limits = ledPage.core.limits();
      $('threshold').max = String(limits.maxThresholdPercent);
      $('threshold').value = String(limits.defaultThresholdPercent);
      $('pictureColumn').max = String(drawing.kColumns);
      showImport();
    },
    open() {
      pictureDialog.showModal();
    },
  };
})();
