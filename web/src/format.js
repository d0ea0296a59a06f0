// Numbers as the calculation report writes them: five significant digits,
// plain decimals from 0.001 to under a million, engineering notation (a
// mantissa from 1 to under 1000 times a power of ten that is a multiple of
// 3) outside; a value below the noise floor of its quantity is 0. The
// report's tables are written by the Python package with the same rules
// (python/zanto/report/numbers.py); both are checked against
// test/format-cases.json.

export const SIGNIFICANT_DIGITS = 5;
// A value below this fraction of its quantity's largest magnitude is noise.
export const RELATIVE_FLOOR = 1e-6;

// The noise floor of a quantity whose values are `values`.
export function floorOf(values) {
  let scale = 0;
  for (const v of values) {
    if (v !== null && v !== undefined && Number.isFinite(v)) scale = Math.max(scale, Math.abs(v));
  }
  return RELATIVE_FLOOR * scale;
}

// {mantissa, power}: the text of the mantissa and the power of ten (null
// for plain decimals). toExponential rounds half away from zero on the
// exact binary value, as the Python side does.
export function numberParts(value, floor = 0, digits = SIGNIFICANT_DIGITS) {
  if (value === null || value === undefined || !Number.isFinite(value)) {
    return { mantissa: '\u2013', power: null };
  }
  if (value === 0 || Math.abs(value) < floor) return { mantissa: '0', power: null };
  const [d, e] = Math.abs(value).toExponential(digits - 1).split('e');
  const all = d.replace('.', '');
  const exponent = Number(e);
  const sign = value < 0 ? '-' : '';
  if (exponent >= -3 && exponent <= 5) {
    let text;
    if (exponent >= digits - 1) text = all + '0'.repeat(exponent - digits + 1);
    else if (exponent >= 0) text = all.slice(0, exponent + 1) + '.' + all.slice(exponent + 1);
    else text = '0.' + '0'.repeat(-exponent - 1) + all;
    return { mantissa: sign + text, power: null };
  }
  const power = 3 * Math.floor(exponent / 3);
  const k = exponent - power;
  const mantissa = all.slice(0, k + 1) + (k + 1 < all.length ? '.' + all.slice(k + 1) : '');
  return { mantissa: sign + mantissa, power };
}

// The number as the page's text holds it: "0.0032904", "14.936×10-6".
export function formatText(value, floor = 0, digits = SIGNIFICANT_DIGITS) {
  const { mantissa, power } = numberParts(value, floor, digits);
  return power === null ? mantissa : `${mantissa}\u00d710${power}`;
}

// The number for a line of plain text (a tooltip, an axis): the power as
// superscript characters, "14.936×10⁻⁶".
const SUPERSCRIPT = { '-': '\u207b', 0: '\u2070', 1: '\u00b9', 2: '\u00b2', 3: '\u00b3',
  4: '\u2074', 5: '\u2075', 6: '\u2076', 7: '\u2077', 8: '\u2078', 9: '\u2079' };
export function formatPlain(value, floor = 0, digits = SIGNIFICANT_DIGITS) {
  const { mantissa, power } = numberParts(value, floor, digits);
  if (power === null) return mantissa;
  return `${mantissa}\u00d710${String(power).replace(/./g, (c) => SUPERSCRIPT[c])}`;
}

// An HTML element with the number, the power as a superscript.
export function numberElement(value, floor = 0, digits = SIGNIFICANT_DIGITS) {
  const span = document.createElement('span');
  const { mantissa, power } = numberParts(value, floor, digits);
  span.textContent = power === null ? mantissa : `${mantissa}\u00d710`;
  if (power !== null) {
    const sup = document.createElement('sup');
    sup.textContent = String(power);
    span.append(sup);
  }
  return span;
}

// Short numbers for chart axes: three significant digits, no trailing
// zeros ("2", "0.001", "50×10⁻⁶").
export function formatTick(value) {
  if (Math.abs(value) < 1e-12) return '0';
  const { mantissa, power } = numberParts(value, 0, 3);
  const short = mantissa.includes('.') ? mantissa.replace(/\.?0+$/, '') : mantissa;
  return power === null ? short : formatPlain(Number(`${short}e${power}`), 0, short.replace(/[-.]/g, '').length);
}
