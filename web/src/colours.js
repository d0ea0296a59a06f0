// Colour scales of the report: signed quantities on a diverging scale
// centred on 0, magnitudes on a sequential one, ratios (demand over
// capacity, utilization) from 0 to 1 with everything above 1 in one alarm
// colour; and a colour per soil model.

const DIVERGING = ['#2c7bb6', '#abd9e9', '#f2f2f2', '#fdae61', '#d7191c'];
// The halves of the diverging scale, for values of one sign only.
const POSITIVE = ['#fde0c5', '#fdae61', '#f46d43', '#d7191c', '#8c0d0f'];
const NEGATIVE = ['#d1e5f0', '#92c5de', '#4393c3', '#2166ac', '#0b3c6e'];
const SEQUENTIAL = ['#440154', '#3b528b', '#21918c', '#5ec962', '#fde725'];
const RATIO = ['#1a9850', '#91cf60', '#fee08b', '#fc8d59', '#d73027'];
export const OVER_ONE = '#7f0000';
export const NO_VALUE = '#9a9a9a';

function hexToRgb(hex) {
  const n = parseInt(hex.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

function rgbToHex(rgb) {
  return '#' + rgb.map((c) => Math.round(c).toString(16).padStart(2, '0')).join('');
}

// The colour at t (0 to 1) along the stops.
function along(stops, t) {
  const s = Math.min(Math.max(t, 0), 1) * (stops.length - 1);
  const i = Math.min(Math.floor(s), stops.length - 2);
  const a = hexToRgb(stops[i]);
  const b = hexToRgb(stops[i + 1]);
  const f = s - i;
  return rgbToHex(a.map((c, k) => c + (b[k] - c) * f));
}

// A scale for `values` of a quantity of kind `scale` ("diverging",
// "sequential" or "ratio"): {colour(v), min, max, stops, kind}.
export function colourScale(scale, values) {
  const finite = values.filter((v) => v !== null && v !== undefined && Number.isFinite(v));
  let min = finite.length ? Math.min(...finite) : 0;
  let max = finite.length ? Math.max(...finite) : 0;
  if (scale === 'ratio') {
    min = 0;
    max = 1;
    return {
      kind: scale, min, max, stops: RATIO, over: OVER_ONE,
      colour: (v) => (v === null || v === undefined ? NO_VALUE : v > 1 ? OVER_ONE : along(RATIO, v)),
    };
  }
  if (scale === 'diverging' && finite.length && (min >= 0 || max <= 0) && min !== max) {
    // One sign only (every pile in compression): the half of the scale of
    // that sign, from the smallest value to the largest, so that the
    // differences between the piles show.
    const stops = min >= 0 ? POSITIVE : [...NEGATIVE].reverse();
    return {
      kind: scale, min, max, stops,
      colour: (v) => (v === null || v === undefined ? NO_VALUE : along(stops, (v - min) / (max - min))),
    };
  }
  if (scale === 'diverging') {
    const m = Math.max(Math.abs(min), Math.abs(max)) || 1;
    return {
      kind: scale, min: -m, max: m, stops: DIVERGING,
      colour: (v) => (v === null || v === undefined ? NO_VALUE : along(DIVERGING, 0.5 + v / (2 * m))),
    };
  }
  if (min === max) {
    min -= Math.abs(min) * 0.5 || 1;
    max += Math.abs(max) * 0.5 || 1;
  }
  return {
    kind: scale, min, max, stops: SEQUENTIAL,
    colour: (v) => (v === null || v === undefined ? NO_VALUE : along(SEQUENTIAL, (v - min) / (max - min))),
  };
}

// A colour per soil model code (1 to 11): clays in browns, sands in
// yellows, rock in greys, user curves in violet.
const SOIL = {
  1: '#b08d6a', 2: '#8f6b4a', 3: '#7a5a3c', 4: '#e3c76b', 5: '#a58fc9', 6: '#9aa5a8',
  7: '#c9a97a', 8: '#d9b54a', 9: '#7e8a8f', 10: '#6b4d33', 11: '#9fc6d9',
};
export function soilColour(code) {
  return SOIL[code] || SOIL[1];
}
