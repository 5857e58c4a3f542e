// What every part of the page shares: the core (the WebAssembly module of
// ledcodegen.js, set once it has loaded), the decimal separator, the error
// box, and the news that the drawing changed. Each dialog's script adds its
// own part to ledPage; index.html loads them in order, as classic scripts so
// that the page opens from disk (file://) as well.
'use strict';

const ledPage = {
  core: null,
  separator: '.',
  $: (id) => document.getElementById(id),
  // Called with no arguments after every change of the drawing.
  drawingListeners: [],
};

(function () {
  const { $ } = ledPage;

  // The dialogs and the hidden file pickers wait in templates, out of the
  // first frame's way; they are put in the page, where they stand, before
  // the scripts that run them.
  for (const template of document.querySelectorAll('template.later')) template.replaceWith(template.content);

  // ---- the error box, as the window's: the message, an OK button ----
  const errorBox = $('errorBox');
  let focusAfterError = null;
  // The focus goes back where it was when the box closes, or to
  // focusAfterwards, the field to correct.
  ledPage.showError = (message, focusAfterwards) => {
    focusAfterError = focusAfterwards || document.activeElement;
    $('errorMessage').textContent = message;
    if (!errorBox.open) errorBox.showModal();
  };
  errorBox.addEventListener('close', () => {
    if (focusAfterError && focusAfterError.focus) focusAfterError.focus();
  });

  ledPage.errorText = (error) => `${error && error.message ? error.message : error}`;

  // What a command tells when it is done ("Код скопирован: 14 строк"), in a
  // status line a screen reader reads out.
  ledPage.announce = (text) => {
    $('status').textContent = text;
  };

  // Hands text to the browser as a download named name.
  ledPage.downloadFile = (name, text, type = 'text/plain') => {
    const url = URL.createObjectURL(new Blob([text], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  };

  ledPage.drawingChanged = () => {
    for (const listener of ledPage.drawingListeners) listener();
  };

  // One text per item of list.
  ledPage.listItems = (list, texts) => {
    list.textContent = '';
    for (const text of texts) {
      const item = document.createElement('li');
      item.textContent = text;
      list.appendChild(item);
    }
  };
})();
