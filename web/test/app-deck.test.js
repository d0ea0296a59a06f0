import assert from 'node:assert/strict';
import { test } from 'node:test';
import { groupFields, localProblem, replaceValue } from '../src/app/deck.js';

const deck = [
  'TITLE ONE',
  '* PILE PROPERTIES',
  '60 15.0 1                            60 increments, 15 m, driven',
  '2000.0,150.0 -300.0',
].join('\n');

test('a value is replaced in place, the rest of the line kept', () => {
  const cases = [
    [{ kind: 'real', line: 3, column: 4, text: '15.0' }, '25', '60 25 1                            60 increments, 15 m, driven'],
    [{ kind: 'integer', line: 3, column: 1, text: '60' }, '120', '120 15.0 1                            60 increments, 15 m, driven'],
    // A comma ends a value: only the first is replaced.
    [{ kind: 'real', line: 4, column: 1, text: '2000.0' }, '3000', '3000,150.0 -300.0'],
    [{ kind: 'text', line: 1, column: 1, text: 'TITLE ONE' }, 'NEW', 'NEW'],
  ];
  for (const [field, value, line] of cases) {
    const out = replaceValue(deck, field, value).split('\n');
    assert.equal(out[field.line - 1], line);
    assert.equal(out.length, 4);
  }
  // A number written with a thousands separator is one value to the form;
  // a comma before other than three digits separates values.
  const fx = { kind: 'real', line: 1, column: 1, text: '3' };
  assert.equal(replaceValue('3,000 200.0', fx, '3000'), '3000 200.0');
  assert.equal(replaceValue('1,250,000.5 7', fx, '1250000.5'), '1250000.5 7');
  assert.equal(replaceValue('3,0001 2', fx, '4'), '4,0001 2');
  assert.equal(replaceValue('3,00 2', fx, '4'), '4,00 2');
  // What the form wrote last is replaced whole, comma and all.
  const field = { kind: 'real', line: 4, column: 1, text: '2000.0' };
  const typed = replaceValue(deck, field, '3,00', '2000.0');
  assert.equal(typed.split('\n')[3], '3,00,150.0 -300.0');
  assert.equal(replaceValue(typed, field, '3,000', '3,00').split('\n')[3], '3,000,150.0 -300.0');
  assert.equal(replaceValue(typed, field, '3000', '3,00').split('\n')[3], '3000,150.0 -300.0');
});

test('fields are grouped by section, record and line', () => {
  const fields = [
    { kind: 'header', section: 'CONTROL', place: '', line: 1 },
    { kind: 'integer', section: 'CONTROL', place: 'control record', line: 2 },
    { kind: 'integer', section: 'CONTROL', place: 'control record', line: 2 },
    { kind: 'header', section: 'PILE CAP', place: '', line: 3 },
    { kind: 'real', section: 'PILE CAP', place: 'cap', line: 4 },
    { kind: 'real', section: 'PILE CAP', place: 'cap', line: 5 },
  ];
  const sections = groupFields(fields);
  assert.deepEqual(sections.map((s) => s.name), ['CONTROL', 'PILE CAP']);
  assert.equal(sections[0].records[0].lines[0].fields.length, 2);
  assert.deepEqual(sections[1].records[0].lines.map((l) => l.line), [4, 5]);
});

test('a value typed into a field is checked before the server is asked', () => {
  const code = { kind: 'integer', codes: [{ code: 1 }, { code: 2 }], otherwise: 'taken as 1' };
  assert.match(localProblem({ kind: 'real' }, '3,000'), /thousands separator/);
  assert.match(localProblem({ kind: 'real' }, '12a'), /number/);
  assert.match(localProblem({ kind: 'integer' }, '1.5'), /whole number/);
  assert.match(localProblem(code, '7'), /taken as 1/);
  for (const ok of ['1.0E-04', '-2.5', '.5', '3D+2']) assert.equal(localProblem({ kind: 'real' }, ok), null);
  assert.equal(localProblem(code, '2'), null);
});
