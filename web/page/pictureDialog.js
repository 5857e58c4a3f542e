// The picture import dialog: a picture file read by the browser into
// pixels, then imported by the core as the window and the command line
// import it (cropped to the ink unless the margins are kept, fitted to 7
// rows or 40 columns, a threshold, inverted or not, from a column), with a
// preview of the grid and the core's notes on what the import did.
'use strict';

(function () {
  const { $, drawing, showError } = ledPage;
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

  // Применить has nothing to apply until a picture is read.
  function setPicture(read) {
    picture = read;
    $('pictureApply').disabled = !picture;
  }

  // An SVG is text whose first markup is XML; the formats that state their
  // size up front are told by the core from their first bytes.
  function looksLikeSvg(file, firstBytes) {
    if (file.type === 'image/svg+xml') return true;
    const start = new TextDecoder().decode(firstBytes).replace(/^\uFEFF/, '').trimStart();
    return start.startsWith('<');
  }

  // A gzip stream, the wrapping of a compressed SVG (SVGZ).
  function isGzip(firstBytes) {
    return firstBytes.length >= 2 && firstBytes[0] === 0x1f && firstBytes[1] === 0x8b;
  }

  // The file's bytes a small slice at a time, each read only when the reader
  // asks for it: a slice of a gzip bomb inflates to at most about a thousand
  // times its length (deflate's best ratio) before the next is read.
  const kInflateSliceBytes = 8 * 1024;
  function slicesOf(file) {
    let at = 0;
    return new ReadableStream({
      async pull(controller) {
        if (at >= file.size) {
          controller.close();
          return;
        }
        const slice = new Uint8Array(await file.slice(at, at + kInflateSliceBytes).arrayBuffer());
        at += kInflateSliceBytes;
        controller.enqueue(slice);
      },
    }, { highWaterMark: 0 });
  }

  // The SVG text of a compressed file, inflated by the browser's own gzip
  // (which runs nothing), as the desktop's decoder inflates it: at most
  // limit bytes, else refused as it refuses it; a damaged stream refused too.
  async function inflatedSvg(file, limit) {
    const reader = slicesOf(file).pipeThrough(new DecompressionStream('gzip')).getReader();
    const chunks = [];
    let length = 0;
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        length += value.length;
        if (length > limit) {
          reader.cancel().catch(() => {});
          return { refusal: ledPage.core.svgzRefusal(file.name, 'tooLarge') };
        }
        chunks.push(value);
      }
    } catch (error) {
      return { refusal: ledPage.core.svgzRefusal(file.name, 'damaged') };
    }
    const text = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      text.set(chunk, at);
      at += chunk.length;
    }
    return { text };
  }

  // The picture drawn by the browser, as an <img> of the file's blob: for an
  // SVG this runs no script and fetches nothing, and it is rasterised at
  // the size the canvas asks for, as the desktop renders it at its working
  // size straight away.
  function imageOf(blob) {
    return new Promise((resolve, reject) => {
      const url = URL.createObjectURL(blob);
      const image = new Image();
      image.onload = () => {
        URL.revokeObjectURL(url);
        resolve(image);
      };
      image.onerror = () => {
        URL.revokeObjectURL(url);
        reject(new Error('not decoded'));
      };
      image.src = url;
    });
  }

  // The refusal of file before its pixels are decoded, or '' for none: its
  // length as the command line limits it, the size its header states, an SVG
  // (a compressed one inflated first) that refers outside itself. Then the decoded picture, at most the
  // working size, or a refusal.
  async function readPicture(file) {
    const core = ledPage.core;
    const limits = core.limits();
    const lengthRefusal = core.fileLengthRefusal(file.name, file.size, 'picture');
    if (lengthRefusal) return { refusal: lengthRefusal };
    const firstBytes = new Uint8Array(await file.slice(0, limits.pictureHeaderBytes).arrayBuffer());
    const headerRefusal = core.pictureHeaderRefusal(file.name, firstBytes);
    if (headerRefusal) return { refusal: headerRefusal };
    let source;
    let svgSize = null; // the size the desktop draws an SVG at, where the browser's default would differ
    let svgText = null;
    if (isGzip(firstBytes)) {
      const inflated = await inflatedSvg(file, limits.largestInflatedSvg);
      if (inflated.refusal) return inflated;
      svgText = inflated.text;
    } else if (!core.statesPictureSize(firstBytes) && looksLikeSvg(file, firstBytes)) {
      svgText = new Uint8Array(await file.arrayBuffer());
    }
    if (svgText) {
      const svgRefusal = core.svgRefusal(file.name, svgText);
      if (svgRefusal) return { refusal: svgRefusal };
      svgSize = core.svgDefaultSize(svgText);
      source = await imageOf(new Blob([svgText], { type: 'image/svg+xml' }));
    } else {
      source = await createImageBitmap(file);
    }
    const width = svgSize ? svgSize.width : source.naturalWidth || source.width;
    const height = svgSize ? svgSize.height : source.naturalHeight || source.height;
    const sizeRefusal = core.pictureSizeRefusal(file.name, width, height);
    if (sizeRefusal) return { refusal: sizeRefusal };
    // The size the core works a picture at, as the desktop's decoder scales it.
    const size = core.pictureWorkingSize(width, height);
    const canvas = document.createElement('canvas');
    canvas.width = size.width;
    canvas.height = size.height;
    const context = canvas.getContext('2d');
    context.imageSmoothingQuality = 'high';
    context.drawImage(source, 0, 0, size.width, size.height);
    if (source.close) source.close();
    const data = context.getImageData(0, 0, size.width, size.height).data;
    return { picture: { width: size.width, height: size.height, rgba: new Uint8Array(data.buffer) } };
  }

  async function loadPicture(file) {
    setPicture(null);
    showNotes([]);
    showPreview(null);
    let result;
    try {
      result = await readPicture(file);
    } catch (error) {
      // The browser could not read the file or decode its picture; its own
      // words would be English.
      result = { refusal: ledPage.core.pictureReadRefusal(file.name) };
    }
    if (result.refusal) {
      showNotes([warning(result.refusal)]);
      return;
    }
    setPicture(result.picture);
    showImport();
  }

  $('pictureFile').addEventListener('change', () => {
    const file = $('pictureFile').files[0];
    if (file) loadPicture(file).catch(() => {}); // loadPicture shows its own refusals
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
