// The speed and radius fields: the longest text they take, a paste that
// would pass it refused at once (a 10 MB paste must not reach the core, nor
// be echoed), and the field a failed Generate sends the user back to.
'use strict';

(function () {
  const { $ } = ledPage;
  // The longest text a field takes. The longest number worth typing is far
  // shorter (the largest double written out has 309 digits); beyond this a
  // paste has gone wrong, and the page refuses it instead of parsing it.
  const kLongestFieldText = 1000;
  const fieldElements = [$('speed'), $('radius')];
  const labelOf = (field) => document.querySelector(`label[for="${field.id}"]`).textContent.replace(/:$/, '');

  function markInvalid(field, invalid) {
    if (invalid) field.setAttribute('aria-invalid', 'true');
    else field.removeAttribute('aria-invalid');
  }

  // The refusal of a text too long for field; '' once the module has not
  // loaded, since its words are the core's.
  const tooLongNotice = (field) =>
    ledPage.core ? ledPage.core.fieldTooLongNotice(labelOf(field), kLongestFieldText) : '';

  function showRefusal(field) {
    markInvalid(field, true);
    $('fieldNote').textContent = tooLongNotice(field);
  }

  // The length the field's text would have after event, an edit about to
  // happen: the selection replaced by what is typed, pasted or dropped.
  function lengthAfter(field, event) {
    const inserted = event.data !== null && event.data !== undefined ? event.data
      : event.dataTransfer ? event.dataTransfer.getData('text/plain') : '';
    const selected = (field.selectionEnd ?? field.value.length) - (field.selectionStart ?? field.value.length);
    return field.value.length - selected + inserted.length;
  }

  for (const field of fieldElements) {
    // The browser would cut a long paste short without a word: the
    // maxlength is the last guard, the check below tells the user.
    field.maxLength = kLongestFieldText;
    field.addEventListener('beforeinput', (event) => {
      if (!event.inputType.startsWith('insert') || lengthAfter(field, event) <= kLongestFieldText) return;
      event.preventDefault();
      showRefusal(field);
    });
    field.addEventListener('input', () => {
      markInvalid(field, false);
      $('fieldNote').textContent = '';
    });
  }

  ledPage.fields = {
    // The first field too long to hand to the core, marked and told, or null.
    refusedField() {
      const field = fieldElements.find((f) => f.value.length > kLongestFieldText) || null;
      if (field) showRefusal(field);
      return field;
    },
    // Both fields still empty: nothing typed yet, nothing to complain of.
    bothEmpty: () => fieldElements.every((f) => f.value === ''),
    // The field a failed Generate names ("speed" or "radius"): marked, and
    // focused once the error box closes.
    failed(fieldId) {
      const field = $(fieldId);
      if (field) markInvalid(field, true);
      return field;
    },
  };
})();
