// Random but repeatable Generate runs: the number texts as people type them
// and as the reader's grammar has its edges, several separators, and
// patterns from empty to full.
'use strict';

// A small seeded generator (mulberry32), so that a failing case can be run again.
function generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const below = (n) => Math.floor(next() * n);
  const pick = (items) => items[below(items.length)];
  return { next, below, pick };
}

// The separators a locale may give: the dot, the comma, the Arabic decimal
// separator (two bytes in UTF-8) and the middle dot.
const separators = ['.', ',', '\u066b', '\u00b7'];

// Texts written with S where the separator goes.
const edgeTexts = [
  '', ' ', 'S', '0', '-0', '+7', '1E', '1e3', '1E+3', '1e-3', 'S5', '5S', ' 12S5 ', '1 000', '\t1', 'E5', '0x10',
  'inf', 'nan', 'abc', '1e500', '1e5000', '1e4999', '1e-400', '1E-5', '99999999999999999999', '1e15', '1e19',
  '9.9e18', '2S5', '12,5', '12.5', '--5', '+-5', '1e+', '1eS', '-1500', '-50', '1E-320', '0S0001', '600', '16',
  '3000', '40', '1500', '50',
];

function digits(random, count) {
  let text = '';
  for (let i = 0; i < count; ++i) text += String(random.below(10));
  return text;
}

function numberText(random, separator) {
  const kind = random.below(10);
  let text;
  if (kind < 3) {
    text = random.pick(edgeTexts);
  } else if (kind < 7) {
    text = digits(random, 1 + random.below(5));
    if (random.below(2)) text += 'S' + digits(random, random.below(8));
  } else if (kind < 9) {
    text = random.pick(['', '-', '+']) + digits(random, random.below(4)) + 'S' + digits(random, 1 + random.below(20)) +
      random.pick(['', 'e' + random.pick(['', '-', '+']) + digits(random, 1 + random.below(3))]);
  } else {
    text = ' '.repeat(random.below(3)) + digits(random, 1 + random.below(3)) + ' '.repeat(random.below(3));
  }
  return text.replaceAll('S', separator);
}

// 280 cells in cell order, '#' lit.
function cells(random) {
  const kind = random.below(8);
  if (kind === 0) return '.'.repeat(280);
  if (kind === 1) return '#'.repeat(280);
  if (kind === 2) {
    const only = random.pick([1, 7, 14, 279, 280]);
    return '.'.repeat(only - 1) + '#' + '.'.repeat(280 - only);
  }
  const density = random.next();
  let text = '';
  for (let k = 0; k < 280; ++k) text += random.next() < density ? '#' : '.';
  return text;
}

function randomCases(count, seed) {
  const random = generator(seed);
  const cases = [];
  for (let i = 0; i < count; ++i) {
    const separator = random.pick(separators);
    cases.push({ speed: numberText(random, separator), radius: numberText(random, separator), separator, cells: cells(random) });
  }
  return cases;
}

// The pattern as text art, as ledcodegen-cli reads it.
function textArt(cellText) {
  let art = '';
  for (let row = 0; row < 7; ++row) {
    for (let column = 0; column < 40; ++column) art += cellText[column * 7 + row];
    art += '\n';
  }
  return art;
}

module.exports = { randomCases, textArt };
