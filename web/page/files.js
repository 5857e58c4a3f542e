// Generate and the files: input.txt written where the browser lets a page
// write one, else downloaded; text art and code files opened into the grid
// and text art saved; the code copied.
'use strict';

(function () {
  const { $, drawing, fields, showError, errorText, announce } = ledPage;
  const kCodeFileName = 'input.txt';
  const kPatternFileName = 'pattern.txt';
  const speedField = $('speed');
  const radiusField = $('radius');
  // The file the user picked once for Generate, where the browser lets a page
  // write to one (File System Access API); each Generate replaces its bytes.
  let codeFileHandle = null;

  function generateResult() {
    return ledPage.core.generate(speedField.value, radiusField.value, ledPage.separator, drawing.cells());
  }

  // Writes code and gives the name of the file it went to.
  async function writeCodeFile(code) {
    if (!window.showSaveFilePicker) {
      ledPage.downloadFile(kCodeFileName, code);
      return kCodeFileName;
    }
    if (!codeFileHandle) {
      codeFileHandle = await window.showSaveFilePicker({
        suggestedName: kCodeFileName,
        types: [{ description: ledPage.core.labels().codeFiles, accept: { 'text/plain': ['.txt'] } }],
      });
    }
    const writable = await codeFileHandle.createWritable();
    await writable.write(new TextEncoder().encode(code));
    await writable.close();
    return codeFileHandle.name || kCodeFileName;
  }

  async function generate() {
    if (!ledPage.core || fields.refusedField()) return;
    const result = generateResult();
    if (result.pointPeriod !== undefined) {
      $('pointPeriod').value = result.pointPeriod;
      $('pointCount').value = result.pointCount;
    }
    if (result.error) {
      showError(result.message, fields.failed(result.field));
      return;
    }
    try {
      announce(ledPage.core.codeWrittenNotice(await writeCodeFile(result.code)));
    } catch (error) {
      if (error && error.name === 'AbortError') return; // the user closed the file picker
      codeFileHandle = null;
      showError(ledPage.core.fileWriteRefusal(kCodeFileName));
    }
  }
  $('generate').addEventListener('click', generate);

  async function copyCode() {
    if (fields.refusedField()) return;
    const result = generateResult();
    if (result.error) {
      showError(result.message, fields.failed(result.field));
      return;
    }
    try {
      await navigator.clipboard.writeText(result.code);
      announce(ledPage.core.codeCopiedNotice(result.code));
    } catch (error) {
      showError(ledPage.core.clipboardRefusal()); // the browser's own words are English
    }
  }

  // The file's bytes as they are (the core reads UTF-8 and names any byte
  // that is not), after its size is checked against the command line's limit
  // for a pattern or code file: a file far too long is never read.
  async function readInto(file, read) {
    const refusal = ledPage.core.fileLengthRefusal(file.name, file.size, 'patternOrCode');
    if (refusal) return { error: 'EInOutError', message: refusal };
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      return { error: 'EInOutError', message: ledPage.core.fileReadRefusal(file.name) };
    }
    return read(bytes, file.name);
  }

  function openInto(input, read) {
    input.value = '';
    input.onchange = async () => {
      const file = input.files[0];
      if (!file) return;
      const result = await readInto(file, read);
      if (result.error) showError(result.message);
      else drawing.apply(result.cells);
    };
    input.click();
  }

  ledPage.files = {
    copyCode,
    readInto,
    openPattern: () => openInto($('openPatternFile'), ledPage.core.patternFromText),
    savePattern: () => ledPage.downloadFile(kPatternFileName, ledPage.core.textOfPattern(drawing.cells())),
    openCode: () => openInto($('openCodeFile'), ledPage.core.patternFromCodeFile),
  };
})();
