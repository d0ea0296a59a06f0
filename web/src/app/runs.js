// Runs: each started from the deck being edited, in its own run folder on
// the server; the list and the progress of the chosen one are polled, so
// that a run survives a reload of the page. A finished run shows its
// results: the report's views in a frame, and the downloads.

import { api, runUrl } from './api.js';
import { el, fill } from './dom.js';

const POLL_MS = 500;
const STATE_TEXT = { running: 'running', completed: 'completed', stopped: 'stopped', failed: 'failed' };

function progressText(run) {
  const p = run.progress;
  if (!p) return run.state === 'running' ? 'starting' : '';
  if (p.kind === 'run started') return 'reading the model';
  const what = `${p.combination ? 'load combination' : 'load case'} ${p.number}/${p.total}`;
  if (p.kind !== 'iteration') return `${what} ${p.kind.replace('analysis ', '')}`;
  const est = p.estimation ? ` ${p.estimation.kind} ${p.estimation.index}/${p.estimation.count}` : '';
  return `${what}${est}: step ${p.step}, TCUR ${p.tcur.toFixed(4)}, iteration ${p.iteration}`;
}

export class RunsPanel {
  constructor(root, results, getDeck) {
    this.root = root;
    this.results = results;
    this.getDeck = getDeck;
    this.selected = window.localStorage.getItem('zanto.run') || null;
    this.list = el('ul', { class: 'runs', 'data-zanto': 'runs' });
    this.detail = el('div', { class: 'run-detail', 'data-zanto': 'run-detail' });
    this.message = el('p', { class: 'error' });
    fill(root,
      el('div', { class: 'toolbar' },
        el('button', { type: 'button', class: 'primary', 'data-zanto': 'run', text: 'Run the model', onclick: () => this.start() }),
        this.message),
      el('div', { class: 'run-columns' }, this.list, this.detail));
    this.timer = null;
  }

  async start() {
    this.message.textContent = '';
    const deck = this.getDeck();
    if (!deck) {
      this.message.textContent = 'Open or create a model first.';
      return;
    }
    try {
      const { id } = await api.startRun(deck.text, deck.name);
      this.select(id);
    } catch (error) {
      this.message.textContent = error.message;
    }
  }

  select(id) {
    this.selected = id;
    window.localStorage.setItem('zanto.run', id);
    this.results.show(null);
    this.refresh();
  }

  watch() {
    if (this.timer === null) this.timer = window.setInterval(() => this.refresh(), POLL_MS);
    return this.refresh();
  }

  async refresh() {
    let runs;
    try {
      ({ runs } = await api.runs());
    } catch (error) {
      this.message.textContent = `The server does not answer: ${error.message}`;
      return;
    }
    fill(this.list, ...runs.map((r) => el('li', {
      class: `run-item ${r.state}${r.id === this.selected ? ' selected' : ''}`, 'data-run': r.id,
      onclick: () => this.select(r.id),
    }, el('strong', { text: STATE_TEXT[r.state] || r.state }), ` ${r.source} `, el('span', { class: 'note', text: r.started }))));
    if (!this.selected || !runs.some((r) => r.id === this.selected)) {
      fill(this.detail, el('p', { class: 'note', text: 'No run chosen.' }));
      return;
    }
    const run = await api.run(this.selected);
    if (run.id !== this.selected) return;
    this.drawDetail(run);
    if (run.state !== 'running') this.results.show(run);
  }

  drawDetail(run) {
    const fraction = run.fraction === null ? null : Math.round(run.fraction * 1000) / 10;
    const bar = el('progress', { max: 100, 'data-zanto': 'progress-bar' });
    if (fraction !== null) bar.value = fraction;
    const status = run.exit_status === null ? '' : ` (status ${run.exit_status})`;
    fill(this.detail,
      el('h3', {}, el('span', { 'data-zanto': 'run-state', text: run.state }), status),
      el('p', { class: 'note', text: `${run.source}; started ${run.started}${run.ended ? `, ended ${run.ended}` : ''}` }),
      run.state === 'running' ? el('div', {},
        bar, el('span', { text: fraction === null ? '' : ` ${fraction} %` }),
        el('p', { 'data-zanto': 'progress', text: progressText(run) }),
        el('button', {
          type: 'button', 'data-zanto': 'stop', text: run.stop_requested ? 'Stopping…' : 'Stop',
          disabled: run.stop_requested, onclick: () => api.stop(run.id).then(() => this.refresh()),
        })) : null,
      run.message ? el('p', { class: 'error', text: run.message }) : null,
      run.analyses.length ? el('table', { class: 'statuses' },
        el('tr', {}, el('th', { text: 'Analysis' }), el('th', { text: 'Status' })),
        run.analyses.map((a) => el('tr', { class: a.status === 1 ? '' : 'failed' },
          el('td', { text: `${a.id} ${a.name}` }), el('td', { text: a.text || '' })))) : null,
      run.warnings.length ? el('div', {}, el('h4', { text: 'Warnings' }),
        el('ul', { 'data-zanto': 'run-warnings' }, run.warnings.map((w) => el('li', { text: `${w.analysis ? `${w.analysis}: ` : ''}${w.text}` })))) : null);
  }
}

export class ResultsPanel {
  constructor(root) {
    this.root = root;
    this.shown = null;
    this.show(null);
  }

  show(run) {
    const key = run ? `${run.id}:${run.state}` : null;
    if (key === this.shown) return;
    this.shown = key;
    if (!run) {
      fill(this.root, el('p', { class: 'note', text: 'The results of a finished run show here.' }));
      return;
    }
    const link = (what, text, download) => el('a', {
      href: runUrl(run.id, what), download: download || null, 'data-zanto': `download-${text.split(' ')[0].toLowerCase()}`, text,
    });
    const frame = el('iframe', { class: 'report-frame', 'data-zanto': 'report-frame', title: 'Calculation report', src: runUrl(run.id, 'report') });
    fill(this.root,
      el('div', { class: 'toolbar downloads' }, 'Download: ',
        link('deck', 'Deck'), link('results', 'JSON results', `${run.id}.json`), link('csv.zip', 'CSV tables (zip)'),
        link('report?download=1', 'HTML report'), link('report.pdf', 'PDF report')),
      frame);
  }
}
