// Closing a page dialog in a test. The dialog loses its open attribute at
// once, but the page acts on the choice (applies an import, gives the focus
// back) in its close handler, which runs a task later; a test that reads the
// page after waiting only for the attribute races that handler.
'use strict';

// Runs close (a click or a key that closes the dialog with id dialogId) and
// waits until the dialog's close event has been handled: this listener is
// added after the page's own, so it runs after it.
async function closeDialog(page, dialogId, close) {
  await page.$eval(`#${dialogId}`, (dialog) => {
    dialog.dataset.closeHandled = 'no';
    dialog.addEventListener('close', () => { dialog.dataset.closeHandled = 'yes'; }, { once: true });
  });
  await close();
  await page.waitForSelector(`#${dialogId}[data-close-handled="yes"]`);
}

module.exports = { closeDialog };
