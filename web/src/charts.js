// The charts of the report, drawn with Chart.js from the view data
// (python/zanto/report/data.py): the profiles of a pile (deflection, slope,
// moment, shear, soil reaction and axial force against depth, the soil
// layers shaded behind, the envelopes beside), the load-settlement,
// torque-rotation and p-y curves, and the soil profile of the model. Each
// function draws into a given element and returns {update, destroy,
// charts}.

import {
  Chart, Legend, LinearScale, LineElement, PointElement, ScatterController, Title, Tooltip,
} from 'chart.js';
import annotationPlugin from 'chartjs-plugin-annotation';
import { soilColour } from './colours.js';
import { formatPlain, formatTick, RELATIVE_FLOOR } from './format.js';

Chart.register(ScatterController, LineElement, PointElement, LinearScale, Legend, Title,
  Tooltip, annotationPlugin);

const DIRECTION_STYLE = {
  y: { colour: '#1f5fa8', dash: [] },
  z: { colour: '#d35400', dash: [6, 3] },
  '': { colour: '#1f5fa8', dash: [] },
};
const ENVELOPE_COLOUR = '#8c8c8c';

function el(tag, cls, text) {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  if (text !== undefined) e.textContent = text;
  return e;
}

function hexAlpha(hex, alpha) {
  const n = parseInt(hex.slice(1), 16);
  return `rgba(${(n >> 16) & 255}, ${(n >> 8) & 255}, ${n & 255}, ${alpha})`;
}

function baseOptions(xTitle, yTitle) {
  return {
    animation: false,
    responsive: true,
    maintainAspectRatio: false,
    devicePixelRatio: Math.max(window.devicePixelRatio || 1, 2),
    plugins: {
      legend: { display: false },
      tooltip: {
        callbacks: {
          label: (ctx) => `${ctx.dataset.label}: ${formatPlain(ctx.parsed.x)}, ${formatPlain(ctx.parsed.y)}`,
        },
      },
      annotation: { annotations: {} },
    },
    scales: {
      x: { type: 'linear', title: { display: true, text: xTitle }, ticks: { callback: formatTick, maxTicksLimit: 5 } },
      y: { type: 'linear', title: { display: !!yTitle, text: yTitle }, ticks: { callback: formatTick } },
    },
  };
}

// The soil layers between `top` and `bottom` (depth X) as shaded bands.
function soilBands(data, top, bottom, labels) {
  const out = {};
  for (const layer of data.soil || []) {
    if (layer.bottom <= top || layer.top >= bottom) continue;
    out[`layer${layer.layer}`] = {
      type: 'box', yMin: Math.max(layer.top, top), yMax: Math.min(layer.bottom, bottom),
      backgroundColor: hexAlpha(soilColour(layer.model), 0.22), borderWidth: 0, drawTime: 'beforeDatasetsDraw',
      label: labels ? { display: true, content: layer.name, position: { x: 'start', y: 'start' },
        font: { size: 10 }, color: '#5a4a35' } : undefined,
    };
  }
  return out;
}

function seriesPoints(depth, values) {
  const out = [];
  for (let i = 0; i < depth.length; i += 1) {
    if (values[i] !== null && values[i] !== undefined) out.push({ x: values[i], y: depth[i] });
  }
  return out;
}

function largest(values) {
  let m = 0;
  for (const v of values || []) if (v !== null && Number.isFinite(v)) m = Math.max(m, Math.abs(v));
  return m;
}

// The profiles of one pile in one analysis: six charts side by side.
export function profileCharts(element, data, options = {}) {
  const charts = [];
  const title = el('div', 'zanto-profile-title');
  const grid = el('div', 'zanto-profile-grid');
  const note = el('div', 'zanto-profile-note');
  element.replaceChildren(title, grid, note);

  function destroy() {
    while (charts.length) charts.pop().destroy();
    grid.replaceChildren();
  }

  function update(opts) {
    Object.assign(options, opts);
    destroy();
    const a = data.analyses.find((x) => x.id === options.analysis);
    const noun = data.dimensions === 2 ? 'Row' : 'Pile group';
    title.textContent = a ? `${noun} ${options.pile} \u2013 ${a.title}` : `${noun} ${options.pile}`;
    const p = a && a.piles.find((x) => x.group === options.pile);
    if (!p || !p.profile) {
      note.textContent = a && a.plate
        ? 'The engine writes no tables along the piles for a flexible cap: the head forces are in the results above.'
        : 'This analysis has no results along this pile.';
      return;
    }
    note.textContent = data.dimensions === 3
      ? 'Pile axes: y solid, z dashed (a direction whose values are all below a millionth of the largest is left out); envelopes dotted grey; soil layers shaded.'
      : 'Envelopes dotted grey; soil layers shaded.';
    const depth = p.profile.depth;
    const top = Math.min(...depth);
    const bottom = Math.max(...depth);
    const envelopes = (a.envelopes || []).map((id) => data.analyses.find((x) => x.id === id))
      .map((e) => e && e.piles.find((x) => x.group === options.pile)).filter((e) => e && e.profile);
    data.profile_quantities.forEach((q, index) => {
      const keys = q.key === 'axial_force' ? [['axial_force', '']]
        : (data.dimensions === 3 ? ['y', 'z'] : ['y']).map((d) => [`${q.key}.${d}`, d]);
      const present = keys.filter(([k]) => p.profile.series[k]);
      const scale = Math.max(0, ...present.map(([k]) => largest(p.profile.series[k])));
      const datasets = [];
      for (const [k, d] of present) {
        const values = p.profile.series[k];
        if (d === 'z' && largest(values) < RELATIVE_FLOOR * scale) continue;
        const style = DIRECTION_STYLE[d];
        datasets.push({ label: d ? `${q.label}, ${d}` : q.label, data: seriesPoints(depth, values),
          showLine: true, borderColor: style.colour, borderDash: style.dash, borderWidth: 2, pointRadius: 0 });
        for (const env of envelopes) {
          const ev = env.profile.series[k];
          if (!ev) continue;
          datasets.push({ label: `envelope, ${d || 'axial'}`, data: seriesPoints(env.profile.depth, ev),
            showLine: true, borderColor: ENVELOPE_COLOUR, borderDash: [2, 3], borderWidth: 1, pointRadius: 0 });
        }
      }
      const box = el('div', 'zanto-chart');
      const canvas = el('canvas');
      box.append(canvas);
      grid.append(box);
      const opts = baseOptions(`${q.label} [${q.unit}]`, index === 0 ? `Depth X [${data.units.length}]` : '');
      opts.scales.y.reverse = true;
      opts.scales.y.min = top;
      opts.scales.y.max = bottom;
      // The key of the lines once, under the first chart.
      opts.plugins.legend = { display: index === 0 && datasets.length > 1, position: 'bottom',
        labels: { boxWidth: 18, font: { size: 10 } } };
      opts.plugins.annotation.annotations = {
        ...soilBands(data, top, bottom, index === 0),
        zero: { type: 'line', xMin: 0, xMax: 0, borderColor: '#999', borderWidth: 1 },
      };
      charts.push(new Chart(canvas, { type: 'scatter', data: { datasets }, options: opts }));
    });
  }

  update(options);
  return { update, destroy, charts };
}

// A curve chart: the points of a curve and, when given, the point the
// analysis reached on it.
function curveChart(box, curve, point, xTitle, yTitle, label) {
  const canvas = el('canvas');
  box.replaceChildren(canvas);
  const datasets = [{ label, data: curve.x.map((x, i) => ({ x, y: curve.y[i] })), showLine: true,
    borderColor: '#1f5fa8', borderWidth: 2, pointRadius: 2 }];
  if (point) {
    datasets.push({ label: 'this analysis', data: [point], showLine: false, pointRadius: 5,
      pointBackgroundColor: '#c0392b', borderColor: '#c0392b' });
  }
  const opts = baseOptions(xTitle, yTitle);
  opts.plugins.legend.display = !!point;
  return new Chart(canvas, { type: 'scatter', data: { datasets }, options: opts });
}

function curveFor(curves, pile) {
  return curves.find((c) => c.group === pile.group) || curves.find((c) => c.property === pile.property);
}

// The load-settlement and torque-rotation curves of a pile with the point of
// the analysis, and the p-y curves of the run at a chosen depth.
export function curveCharts(element, data, options = {}) {
  const charts = [];
  const row = el('div', 'zanto-curve-grid');
  const py = el('div', 'zanto-py');
  element.replaceChildren(row, py);
  const pyChoice = el('select', 'zanto-py-choice');
  pyChoice.setAttribute('aria-label', 'p-y curve');
  const pyBox = el('div', 'zanto-chart');
  const pyNote = el('p', 'zanto-profile-note');

  function destroy() {
    while (charts.length) charts.pop().destroy();
  }

  function drawPy() {
    const c = data.curves.py[Number(pyChoice.value)];
    if (!c) return;
    charts.push(curveChart(pyBox, { x: c.y, y: c.p }, null, `Deflection y [${data.units.length}]`,
      `Soil resistance p [${data.units.force_per_length}]`, `p-y curve at X = ${c.depth}`));
  }

  function update(opts) {
    Object.assign(options, opts);
    destroy();
    row.replaceChildren();
    const pile = data.piles.find((x) => x.group === options.pile);
    const a = data.analyses.find((x) => x.id === options.analysis);
    const entry = a && a.piles.find((x) => x.group === options.pile);
    if (pile) {
      const ls = curveFor(data.curves.load_settlement, pile);
      if (ls) {
        const box = el('div', 'zanto-chart');
        row.append(box);
        const d = entry && entry.head.local_displacement;
        const point = d ? { x: d.ux, y: entry.head.pile.fx } : null;
        charts.push(curveChart(box, ls, point, `Axial displacement of the head [${data.units.length}]`,
          `Axial force, compression + [${data.units.force}]`, 'load-settlement curve'));
      }
      const tr = data.dimensions === 3 ? curveFor(data.curves.torque_rotation, pile) : null;
      if (tr) {
        const box = el('div', 'zanto-chart');
        row.append(box);
        const d = entry && entry.head.local_displacement;
        const point = d && d.rx !== undefined ? { x: d.rx, y: entry.head.pile.mx } : null;
        charts.push(curveChart(box, tr, point, 'Twist of the head [rad]',
          `Torque [${data.units.moment}]`, 'torque-rotation curve'));
      }
    }
    const curves = data.curves.py;
    py.replaceChildren();
    if (!curves.length) {
      py.append(el('p', 'zanto-profile-note', 'No p-y curves in this run: the model asks for none to '
        + 'be printed (docs/input.md, section 11.1, printed p-y curves).'));
      return;
    }
    pyChoice.replaceChildren(...curves.map((c, i) => {
      const o = el('option', '', `Pile group ${c.group}, X = ${formatPlain(c.depth)} ${data.units.length}`);
      o.value = String(i);
      return o;
    }));
    const own = curves.findIndex((c) => c.group === options.pile);
    pyChoice.value = String(own >= 0 ? own : 0);
    pyNote.textContent = 'The p-y curves the engine printed (with the group reduction factors of the pile).';
    py.append(el('label', '', 'p-y curve: '), pyChoice, pyBox, pyNote);
    drawPy();
  }

  pyChoice.addEventListener('change', () => {
    const keep = charts.filter((c) => c.canvas.parentNode !== pyBox);
    for (const c of charts) if (c.canvas.parentNode === pyBox) c.destroy();
    charts.length = 0;
    charts.push(...keep);
    drawPy();
  });
  update(options);
  return { update, destroy, charts };
}

// The soil profile: per key parameter a chart of its value against depth,
// the layers shaded by soil model and named.
export function soilProfile(element, data) {
  const charts = [];
  element.replaceChildren();
  if (!data.soil || !data.soil.length) {
    element.append(el('p', 'zanto-profile-note', 'The model has no soil layers.'));
    return { update() {}, destroy() {}, charts };
  }
  const top = Math.min(data.soil[0].top, ...data.piles.map((p) => p.head.x));
  const bottom = data.soil[data.soil.length - 1].bottom;
  const grid = el('div', 'zanto-profile-grid');
  element.append(grid);
  const params = [
    ['unit_weight', "Effective unit weight \u03b3\u2032", data.units.unit_weight],
    ['cohesion', 'Cohesion c (rock: q\u1d64)', data.units.stress],
    ['friction_angle', 'Friction angle \u03c6', '\u00b0'],
    ['k', 'Subgrade modulus k', data.units.subgrade_modulus],
  ];
  params.forEach(([key, label, unit], index) => {
    const points = [];
    for (const layer of data.soil) {
      const v = layer.values && layer.values[key];
      if (!v) continue;
      points.push({ x: v[0], y: layer.top }, { x: v[1], y: layer.bottom }, { x: NaN, y: NaN });
    }
    if (!points.some((p) => Number.isFinite(p.x))) return;
    const box = el('div', 'zanto-chart');
    const canvas = el('canvas');
    box.append(canvas);
    grid.append(box);
    const opts = baseOptions(`${label} [${unit}]`, charts.length === 0 ? `Depth X [${data.units.length}]` : '');
    opts.scales.y.reverse = true;
    opts.scales.y.min = top;
    opts.scales.y.max = bottom;
    opts.scales.x.beginAtZero = true;
    opts.plugins.annotation.annotations = soilBands(data, top, bottom, charts.length === 0);
    for (const p of data.piles) {
      opts.plugins.annotation.annotations[`tip${p.group}`] = {
        type: 'line', yMin: p.tip.x, yMax: p.tip.x, borderColor: '#555', borderDash: [4, 4], borderWidth: 1,
      };
    }
    charts.push(new Chart(canvas, { type: 'scatter', data: { datasets: [{ label, data: points,
      showLine: true, spanGaps: false, borderColor: '#1f5fa8', borderWidth: 2, pointRadius: 2 }] },
    options: opts }));
    void index;
  });
  return { update() {}, destroy() { while (charts.length) charts.pop().destroy(); }, charts };
}
