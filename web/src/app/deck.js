// The deck as the forms see it: the values `zanto check --json` read, each
// at its line and column, so that a form field edits exactly the characters
// the engine reads and nothing else of the file (comments and layout stay).

const TEXT_WIDTH = 80; // a text line is read from its first 80 columns
const SEPARATORS = /[\s,]/;
const THOUSANDS = /^,\d{3}(?!\d)/;
const DIGIT_GROUPS = /^[-+]?\d+(,\d{3})*$/; // only whole digits come before a thousands comma

export function splitLines(text) {
  return text.split('\n');
}

// Where the value of `field` lies on its line: [start, end) in characters.
// A comma ends a value for the engine, but "3,000" is one number to the
// one who typed it: the form shows and replaces it whole, so that fixing
// it leaves no ",000" behind.
export function valueExtent(line, field) {
  if (field.kind === 'text') return [0, Math.min(line.length, TEXT_WIDTH)];
  const start = field.column - 1;
  let end = start;
  for (;;) {
    while (end < line.length && !SEPARATORS.test(line[end])) end += 1;
    if (!DIGIT_GROUPS.test(line.slice(start, end)) || !THOUSANDS.test(line.slice(end))) break;
    end += 4;
  }
  return [start, end];
}

// True when a form may edit the field in place: a plain number or code, or
// a text line; quoted words and repeated values ("25*1") go through the
// text view.
export function editable(field) {
  if (field.kind === 'header' || field.kind === 'word') return false;
  return !field.text.includes('*');
}

// The deck with the value of `field` replaced by `value`. `previous` is
// what the form last wrote there: while a user types "3,000" the value no
// longer ends at the first comma, and the whole of it must be replaced.
export function replaceValue(text, field, value, previous) {
  const lines = splitLines(text);
  const i = field.line - 1;
  if (i < 0 || i >= lines.length) return text;
  const line = lines[i];
  let [start, end] = valueExtent(line, field);
  if (previous !== undefined && field.kind !== 'text' && line.startsWith(previous, start)) {
    end = start + previous.length;
  }
  let replacement = String(value);
  if (field.kind === 'text') {
    replacement = replacement.slice(0, TEXT_WIDTH);
    if (line.length > TEXT_WIDTH) replacement = replacement.padEnd(TEXT_WIDTH);
  } else {
    replacement = replacement.trim();
    if (replacement === '') replacement = '0';
  }
  lines[i] = line.slice(0, start) + replacement + line.slice(end);
  return lines.join('\n');
}

// The fields by section, then record ("place"), then line: what the forms
// show, in file order.
export function groupFields(fields) {
  const sections = [];
  let section = null;
  let record = null;
  for (const f of fields) {
    if (f.kind === 'header' || !section || section.name !== f.section) {
      section = { name: f.section, header: f.kind === 'header' ? f : null, records: [] };
      sections.push(section);
      record = null;
      if (f.kind === 'header') continue;
    }
    if (!record || record.place !== f.place) {
      record = { place: f.place, lines: [] };
      section.records.push(record);
    }
    let row = record.lines[record.lines.length - 1];
    if (!row || row.line !== f.line) {
      row = { line: f.line, fields: [] };
      record.lines.push(row);
    }
    row.fields.push(f);
  }
  return sections;
}

// The diagnostics of a check by line: warnings, and the reader's error.
export function diagnosticsByLine(check) {
  const out = new Map();
  const add = (line, level, text) => {
    if (!out.has(line)) out.set(line, []);
    out.get(line).push({ level, text });
  };
  for (const w of check.warnings || []) add(w.line, 'warning', w.text);
  if (check.error) add(check.error.line, 'error', check.error.text);
  return out;
}

// What is wrong with a value typed into a field, before the server is
// asked: a comma (it separates values), a number that is not one, a code
// that is not documented.
export function localProblem(field, value) {
  if (field.kind === 'text') return value.length > TEXT_WIDTH ? `more than ${TEXT_WIDTH} characters` : null;
  const v = value.trim();
  if (v.includes(',')) return 'a comma separates values: write the number without a thousands separator';
  if (field.kind === 'integer' && !/^[-+]?\d+$/.test(v)) return 'a whole number is needed';
  if (field.kind === 'real' && !/^[-+]?(\d+\.?\d*|\.\d+)([EeDd][-+]?\d+)?$/.test(v)) return 'a number is needed';
  if (field.codes && field.codes.length && !field.codes.some((c) => String(c.code) === v)) {
    return `not a documented code: ${field.otherwise || 'the engine takes another'}`;
  }
  return null;
}
