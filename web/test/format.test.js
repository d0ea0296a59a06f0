// The number format of the page's scripts against the table of cases that
// the Python package's tests also read.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { formatText, floorOf } from '../src/format.js';

const cases = JSON.parse(readFileSync(new URL('./format-cases.json', import.meta.url)));

test('every case of the table', () => {
  for (const c of cases.numbers) {
    assert.equal(formatText(c.value, c.floor ?? 0), c.text, `value ${c.value}`);
  }
});

test('the floor is a millionth of the largest magnitude', () => {
  for (const c of cases.floors) assert.equal(floorOf(c.values), c.floor);
});
