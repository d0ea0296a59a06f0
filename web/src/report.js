// The calculation report's page: reads the view data embedded in the page
// (<script type="application/json" id="zanto-data">), fills the choices of
// analysis, quantity and pile, and mounts the 3D view and the charts into
// the elements marked data-zanto="...". window.zantoReport gives the page's
// state to a printer (prepareForPrint) and to tests.

import { createViewer } from './viewer3d.js';
import { curveCharts, profileCharts, soilProfile } from './charts.js';

function options(select, items) {
  select.replaceChildren(...items.map(([value, text, cls]) => {
    const o = document.createElement('option');
    o.value = String(value);
    o.textContent = text;
    if (cls) o.className = cls;
    return o;
  }));
}

function all(name) {
  return [...document.querySelectorAll(`[data-zanto="${name}"]`)];
}

export function mountReport(data) {
  const noun = data.dimensions === 2 ? 'Row' : 'Pile group';
  const state = {
    analysis: data.default.analysis,
    quantity: data.default.quantity,
    pile: data.default.pile ?? (data.piles[0] && data.piles[0].group),
  };
  const withPiles = data.analyses.filter((a) => a.piles.length);
  const analysisChoices = withPiles.map((a) => [a.id, a.title + (a.status.ok ? '' : ` (case status ${a.status.code})`),
    a.status.ok ? '' : 'failed']);
  for (const s of all('analysis-choice')) {
    options(s, analysisChoices);
    s.value = state.analysis;
  }
  for (const s of all('quantity-choice')) {
    options(s, data.quantities.map((q) => [q.key, q.label]));
    s.value = state.quantity;
  }
  for (const s of all('pile-choice')) {
    options(s, data.piles.map((p) => [p.group, `${noun} ${p.group}`]));
    s.value = String(state.pile);
  }

  const viewerElement = all('viewer')[0];
  const profilesElement = all('profiles')[0];
  const curvesElement = all('curves')[0];
  const soilElement = all('soil-profile')[0];
  let profiles = null;
  let curves = null;

  function showPile(group, scroll) {
    state.pile = group;
    for (const s of all('pile-choice')) s.value = String(group);
    if (profiles) profiles.update({ pile: group, analysis: state.analysis });
    if (curves) curves.update({ pile: group, analysis: state.analysis });
    if (scroll && profilesElement) profilesElement.scrollIntoView({ behavior: 'auto', block: 'start' });
  }

  const viewer = viewerElement ? createViewer(viewerElement, data, {
    analysis: state.analysis, quantity: state.quantity, onPick: (group) => showPile(group, true),
  }) : null;
  if (profilesElement) profiles = profileCharts(profilesElement, data, { analysis: state.analysis, pile: state.pile });
  if (curvesElement) curves = curveCharts(curvesElement, data, { analysis: state.analysis, pile: state.pile });
  const soil = soilElement ? soilProfile(soilElement, data) : null;

  function setAnalysis(id) {
    state.analysis = id;
    for (const s of all('analysis-choice')) s.value = id;
    if (viewer) viewer.setAnalysis(id);
    if (profiles) profiles.update({ analysis: id });
    if (curves) curves.update({ analysis: id });
  }
  for (const s of all('analysis-choice')) s.addEventListener('change', () => setAnalysis(s.value));
  for (const s of all('quantity-choice')) {
    s.addEventListener('change', () => {
      state.quantity = s.value;
      if (viewer) viewer.setQuantity(s.value);
    });
  }
  for (const s of all('pile-choice')) s.addEventListener('change', () => showPile(Number(s.value), false));
  for (const b of document.querySelectorAll('[data-zanto-view]')) {
    b.addEventListener('click', () => viewer && viewer.view(b.dataset.zantoView));
  }
  for (const r of all('scale')) {
    // 0 draws the undeformed shape; 60 the automatic factor; each 20 a
    // factor of ten.
    r.addEventListener('input', () => {
      if (!viewer) return;
      const v = Number(r.value);
      if (v === 0) viewer.setScale(0);
      else if (v === 60) viewer.setScale(null);
      else viewer.setScale(viewer.autoScale() * 10 ** ((v - 60) / 20));
    });
  }

  // Printing: the 3D view becomes a picture of its current view, and the
  // page takes the width of a printed page so that the charts are drawn at
  // the size they print.
  let snapshot = null;
  function everyChart() {
    return [...(profiles ? profiles.charts : []), ...(curves ? curves.charts : []),
      ...(soil ? soil.charts : [])];
  }
  // Called by a printer before it prints, and again by the browser's own
  // beforeprint: the second call keeps the first one's picture.
  function prepareForPrint() {
    if (document.documentElement.classList.contains('print-layout')) {
      return Promise.resolve(true);
    }
    document.documentElement.classList.add('print-layout');
    for (const c of everyChart()) c.resize();
    if (viewer && viewer.canvas) {
      viewer.resize();
      const url = viewer.snapshot();
      if (url) {
        snapshot = document.createElement('img');
        snapshot.className = 'zanto-viewer-snapshot';
        snapshot.alt = '3D view of the foundation';
        snapshot.src = url;
        viewer.canvas.after(snapshot);
      }
    }
    return new Promise((resolve) => {
      if (!snapshot || snapshot.complete) resolve(true);
      else snapshot.onload = () => resolve(true);
    });
  }
  function finishPrint() {
    document.documentElement.classList.remove('print-layout');
    if (snapshot) snapshot.remove();
    snapshot = null;
    for (const c of everyChart()) c.resize();
    if (viewer) viewer.resize();
  }
  window.addEventListener('beforeprint', () => { prepareForPrint(); });
  window.addEventListener('afterprint', finishPrint);

  const api = { data, viewer, state, setAnalysis, showPile, prepareForPrint, finishPrint,
    profiles: () => profiles, curves: () => curves, ready: true };
  window.zantoReport = api;
  return api;
}

export function mountFromPage() {
  const source = document.getElementById('zanto-data');
  if (!source) return null;
  return mountReport(JSON.parse(source.textContent));
}
