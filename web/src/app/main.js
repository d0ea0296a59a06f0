// The browser application of `zanto serve`: start, edit, preview, run and
// read a model. Its state is that of the server: a reload keeps the runs.

import { createViewer } from '../viewer3d.js';
import { api } from './api.js';
import { el, fill } from './dom.js';
import { Editor } from './editor.js';
import { ResultsPanel, RunsPanel } from './runs.js';
import { startPage } from './start.js';

const PAGES = [['start', 'Start'], ['edit', 'Edit'], ['preview', 'Preview'], ['run', 'Run'], ['results', 'Results']];

function mount(root) {
  const pages = new Map(PAGES.map(([key]) => [key, el('section', { class: 'page', 'data-page': key })]));
  const title = el('span', { class: 'model-name', 'data-zanto': 'model-name', text: 'no model' });
  const nav = el('nav', {}, PAGES.map(([key, label]) => el('button', {
    type: 'button', 'data-tab': key, text: label, onclick: () => show(key),
  })));
  fill(root, el('header', {}, el('h1', { text: 'ZANTO' }), nav, title), ...pages.values());

  let viewer = null;
  const editor = new Editor(pages.get('edit'), () => {});
  const results = new ResultsPanel(pages.get('results'));
  const runs = new RunsPanel(pages.get('run'), results, () => editor.model);

  async function preview() {
    const page = pages.get('preview');
    if (viewer) viewer.dispose();
    viewer = null;
    if (!editor.model) {
      fill(page, el('p', { class: 'note', text: 'Open or create a model first.' }));
      return;
    }
    const answer = await api.preview(editor.text);
    if (answer.error) {
      fill(page, el('p', { class: 'error', 'data-zanto': 'preview-error', text: answer.error }));
      return;
    }
    const holder = el('div', { 'data-zanto': 'preview' });
    // The load of each load case and combination, one at a time.
    const choice = el('select', {
      'data-zanto': 'preview-analysis', onchange: (e) => viewer && viewer.setAnalysis(e.target.value),
    }, answer.view.analyses.map((a) => el('option', { value: a.id, text: a.title })));
    fill(page, el('div', { class: 'toolbar' }, el('label', {}, 'Load shown: ', choice)), holder);
    viewer = createViewer(holder, answer.view);
  }

  function show(key) {
    for (const [k, page] of pages) page.hidden = k !== key;
    for (const b of nav.children) b.classList.toggle('active', b.dataset.tab === key);
    if (key === 'preview') preview();
    if (key === 'run' || key === 'results') runs.watch();
  }

  async function openModel(model) {
    title.textContent = model.name || model.path || 'new model';
    show('edit');
    await editor.open(model);
  }

  startPage(pages.get('start'), openModel);
  show('start');
  window.zantoApp = { editor, runs, results, show, openModel, viewer: () => viewer };
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', () => mount(document.getElementById('app')));
else mount(document.getElementById('app'));
