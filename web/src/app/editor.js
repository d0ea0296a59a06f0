// The editor: the deck as forms built from the values the engine's reader
// took (names, units of the model's system, codes by name), and as text;
// the checks of `zanto check` beside each line as you type; undo; save
// without overwriting a file changed on disk unless the user says so.

import { api } from './api.js';
import {
  diagnosticsByLine, editable, groupFields, localProblem, replaceValue, splitLines, valueExtent,
} from './deck.js';
import { debounce, el, fill } from './dom.js';

const CHECK_DELAY_MS = 250;
const HISTORY_LIMIT = 200;

export class Editor {
  constructor(root, onChange) {
    this.root = root;
    this.onChange = onChange;
    this.model = null;
    this.check = null;
    this.history = [];
    this.view = 'forms';
    this.checking = 0;
    this.inFlight = 0;
    this.scheduled = false;
    const later = debounce(() => { this.scheduled = false; this.runCheck(); }, CHECK_DELAY_MS);
    this.scheduleCheck = () => { this.scheduled = true; later(); };
  }

  // True when no check is waiting or under way (the page shows the deck's
  // latest diagnostics).
  idle() { return !this.scheduled && this.inFlight === 0; }

  open(model) {
    this.model = { ...model };
    this.saved = model.path ? model.text : null;
    this.history = [];
    this.check = null;
    this.draw();
    return this.runCheck(true);
  }

  get text() { return this.model ? this.model.text : ''; }

  // A new text: kept for undo once per committed edit.
  setText(text, commit) {
    if (text === this.model.text) return;
    if (commit) {
      this.history.push(this.model.text);
      if (this.history.length > HISTORY_LIMIT) this.history.shift();
    }
    this.model.text = text;
    this.status();
    this.onChange();
    this.scheduleCheck();
  }

  undo() {
    if (!this.history.length) return;
    this.model.text = this.history.pop();
    this.onChange();
    this.runCheck(true);
  }

  async runCheck(redraw = false) {
    const ticket = ++this.checking;
    const text = this.model.text;
    let check;
    this.inFlight += 1;
    try {
      check = await api.check(text);
    } catch (error) {
      check = { fields: [], warnings: [], error: { line: 0, text: error.message }, read: false };
    } finally {
      this.inFlight -= 1;
    }
    if (ticket !== this.checking) return; // a later check is on its way
    this.check = check;
    const focused = this.root.contains(document.activeElement) ? document.activeElement : null;
    if (redraw || !focused || focused.dataset.zanto !== 'field') this.drawForms();
    this.drawTextView(redraw);
    this.drawDiagnostics();
    this.status();
  }

  // Layout ------------------------------------------------------------------

  draw() {
    this.pathInput = el('input', {
      type: 'text', 'data-zanto': 'save-path', size: 30,
      value: this.model.path || (this.model.name || 'model.dat').replace(/[^\w.-]+/g, '_'),
    });
    this.statusLine = el('span', { class: 'status', 'data-zanto': 'check-status' });
    this.forms = el('div', { class: 'forms', 'data-zanto': 'forms' });
    this.textarea = el('textarea', {
      class: 'deck-text', 'data-zanto': 'deck-text', spellcheck: 'false', wrap: 'off',
      onfocus: () => { this.before = this.text; },
      oninput: () => this.setText(this.textarea.value, false),
      onchange: () => this.commit(),
    });
    this.textDiagnostics = el('ol', { class: 'diagnostics', 'data-zanto': 'text-diagnostics' });
    this.textPane = el('div', { class: 'text-pane' }, this.textarea, this.textDiagnostics);
    const tab = (name, label) => el('button', {
      type: 'button', class: 'view-tab', 'data-view': name, text: label,
      onclick: () => { this.view = name; this.showView(); },
    });
    fill(this.root,
      el('div', { class: 'toolbar' },
        tab('forms', 'Forms'), tab('text', 'Text'),
        el('button', { type: 'button', 'data-zanto': 'undo', text: 'Undo', onclick: () => this.undo() }),
        el('label', {}, 'Save as ', this.pathInput),
        el('button', { type: 'button', 'data-zanto': 'save', text: 'Save', onclick: () => this.save() }),
        this.statusLine),
      this.forms, this.textPane);
    this.showView();
  }

  showView() {
    this.forms.hidden = this.view !== 'forms';
    this.textPane.hidden = this.view !== 'text';
    for (const b of this.root.querySelectorAll('.view-tab')) b.classList.toggle('active', b.dataset.view === this.view);
    if (this.view === 'text') this.drawTextView(true);
  }

  // The edits of a field or of the text view, from its focus to its change,
  // become one undo step.
  commit() {
    if (this.before !== undefined && this.before !== this.text) {
      this.history.push(this.before);
      if (this.history.length > HISTORY_LIMIT) this.history.shift();
    }
    this.before = this.text;
    this.runCheck(true);
  }

  status() {
    if (!this.statusLine) return;
    const c = this.check;
    const parts = [];
    if (c) {
      parts.push(c.error ? `error at line ${c.error.line}` : 'read');
      parts.push(`${c.warnings.length} warning${c.warnings.length === 1 ? '' : 's'}`);
    }
    if (this.model.path && this.saved !== this.model.text) parts.push('not saved');
    this.statusLine.textContent = parts.join(', ');
    this.statusLine.classList.toggle('bad', Boolean(c && (c.error || c.warnings.length)));
  }

  // Forms --------------------------------------------------------------------

  drawForms() {
    const check = this.check;
    if (!check) return;
    this.rowDiagnostics = new Map();
    const sections = groupFields(check.fields);
    fill(this.forms,
      check.fields.length ? null : el('p', { class: 'note', text: 'Nothing of the deck could be read; see the text view.' }),
      ...sections.map((s) => el('details', { open: true, class: 'deck-section', 'data-section': s.name },
        el('summary', { text: s.name }),
        s.records.map((r) => el('div', { class: 'record' },
          r.place ? el('div', { class: 'place', text: r.place }) : null,
          r.lines.map((row) => this.drawRow(row)))))));
    this.drawDiagnostics();
  }

  drawRow(row) {
    const notes = el('ul', { class: 'row-diagnostics', 'data-line': row.line });
    this.rowDiagnostics.set(row.line, notes);
    return el('div', { class: 'row', 'data-line': row.line },
      el('span', { class: 'line-number', text: `line ${row.line}` }),
      el('div', { class: 'row-fields' }, row.fields.map((f) => this.drawField(f))),
      notes);
  }

  drawField(field) {
    const label = field.field + (field.note ? ` [${field.note}]` : '');
    const problem = el('span', { class: 'field-problem' });
    let input;
    let written = splitLines(this.text)[field.line - 1] ?? '';
    const [start, end] = valueExtent(written, field);
    written = written.slice(start, end);
    const change = (value, commit) => {
      const message = localProblem(field, value);
      problem.textContent = message || '';
      input.classList.toggle('invalid', Boolean(message));
      const next = replaceValue(this.text, field, value, written);
      written = field.kind === 'text' ? value : value.trim() || '0';
      this.setText(next, commit);
      if (commit) this.runCheck(true);
    };
    if (field.codes && field.codes.length && editable(field)) {
      const known = field.codes.some((c) => String(c.code) === field.text);
      input = el('select', { 'data-zanto': 'field', onchange: (e) => change(e.target.value, true) },
        field.codes.map((c) => el('option', { value: c.code, selected: String(c.code) === field.text, text: `${c.code}: ${c.meaning}` })),
        known ? null : el('option', { value: field.text, selected: true, text: `${field.text}: not a documented code` }));
    } else {
      input = el('input', {
        type: 'text', 'data-zanto': 'field', value: field.kind === 'text' ? field.text : written,
        readonly: !editable(field),
        size: field.kind === 'text' ? 60 : 10,
        onfocus: () => { this.before = this.text; },
        oninput: (e) => change(e.target.value, false),
        onchange: () => this.commit(),
      });
    }
    input.dataset.field = field.field;
    input.dataset.line = field.line;
    input.dataset.section = field.section;
    return el('label', { class: `field field-${field.kind}`, title: field.meaning || '' },
      el('span', { class: 'field-name', text: label }), input,
      field.unit ? el('span', { class: 'unit', text: field.unit }) : null,
      this.drawReset(field, input, change), problem);
  }

  // The builder's value of a field the user has not set: shown as the
  // field's hint, and one click puts it back.
  drawReset(field, input, change) {
    if (field.default === undefined || !editable(field)) return null;
    if (input.tagName === 'INPUT') input.placeholder = field.default;
    const hint = `default ${field.default}${field.unit ? ` ${field.unit}` : ''}`;
    input.title = hint;
    const button = el('button', {
      type: 'button', class: 'reset', 'data-zanto': 'reset', title: `Reset to the ${hint}`, text: '↺',
      onclick: (e) => {
        e.preventDefault();
        input.value = field.default;
        change(field.default, true);
      },
    });
    button.disabled = field.text === field.default;
    return button;
  }

  drawDiagnostics() {
    if (!this.check || !this.rowDiagnostics) return;
    const byLine = diagnosticsByLine(this.check);
    for (const [line, list] of this.rowDiagnostics) {
      const items = byLine.get(line) || [];
      fill(list, ...items.map((d) => el('li', { class: d.level, 'data-zanto': 'diagnostic', text: `${d.level}: ${d.text}` })));
    }
    // Lines the forms have no row for (past the reader's stop, an error).
    const unplaced = [...byLine].filter(([line]) => !this.rowDiagnostics.has(line));
    let extra = this.forms.querySelector('.unplaced');
    if (!extra) {
      extra = el('ul', { class: 'unplaced row-diagnostics' });
      this.forms.prepend(extra);
    }
    fill(extra, ...unplaced.flatMap(([line, items]) => items.map((d) => el('li', {
      class: d.level, 'data-zanto': 'diagnostic', text: `line ${line}: ${d.level}: ${d.text}`,
    }))));
  }

  // Text view ------------------------------------------------------------------

  drawTextView(replaceText) {
    if (replaceText && this.textarea.value !== this.text) this.textarea.value = this.text;
    if (!this.check) return;
    const byLine = [...diagnosticsByLine(this.check)].sort((a, b) => a[0] - b[0]);
    fill(this.textDiagnostics, ...byLine.flatMap(([line, items]) => items.map((d) => el('li', {
      class: d.level, 'data-zanto': 'diagnostic', 'data-line': line,
      onclick: () => this.selectLine(line),
    }, el('a', { href: '#', text: `line ${line}` }), `: ${d.level}: ${d.text}`))));
  }

  selectLine(line) {
    const lines = splitLines(this.textarea.value);
    const start = lines.slice(0, line - 1).reduce((n, l) => n + l.length + 1, 0);
    this.textarea.focus();
    this.textarea.setSelectionRange(start, start + (lines[line - 1] || '').length);
  }

  // Saving ------------------------------------------------------------------------

  async save() {
    const path = this.pathInput.value.trim();
    if (!path) return;
    const version = path === this.model.path ? this.model.version : null;
    let saved;
    try {
      const onDisk = await api.statModel(path);
      let overwrite = false;
      if (onDisk.version !== version && onDisk.exists) {
        const why = version ? `${path} changed on disk since it was opened` : `${path} exists already`;
        if (!window.confirm(`${why}. Overwrite it?`)) return;
        overwrite = true;
      }
      saved = await api.saveModel(path, this.text, version, overwrite);
    } catch (error) {
      window.alert(`Not saved: ${error.message}`);
      return;
    }
    this.model.path = path;
    this.model.version = saved.version;
    this.saved = this.text;
    this.status();
  }
}
