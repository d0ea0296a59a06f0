// The start page: a model of the workspace, an uploaded deck, a bundled
// example, or the rectangular-group wizard (built by the server with the
// model builder).

import { api } from './api.js';
import { el, fill } from './dom.js';

const WIZARD_FIELDS = [
  ['title', 'Title', 'text', ''],
  ['rows', 'Rows along Y', 'number', ''],
  ['columns', 'Columns along Z', 'number', ''],
  ['spacing', 'Spacing', 'number', 'm'],
  ['pile_length', 'Pile length', 'number', 'm'],
  ['diameter', 'Pipe diameter', 'number', 'm'],
  ['wall', 'Wall thickness', 'number', 'm'],
  ['E', 'Young\'s modulus', 'number', 'kN/m2'],
  ['yield_strength', 'Yield strength', 'number', 'kN/m2'],
  ['cap_thickness', 'Cap thickness', 'number', 'm'],
  ['vertical', 'Vertical load V (down)', 'number', 'kN'],
  ['horizontal', 'Horizontal load H along +Y', 'number', 'kN'],
  ['moment', 'Moment M about Z', 'number', 'kN-m'],
];
const LAYER_FIELDS = [
  ['thickness', 'Thickness', 'm'], ['unit_weight', 'Unit weight', 'kN/m3'],
  ['friction_angle', 'Friction angle', 'deg'], ['cohesion', 'Cohesion', 'kN/m2'],
  ['k', 'k', 'kN/m3'], ['e50', 'e50', ''],
];

function wizardForm(info, onModel) {
  const values = structuredClone(info.defaults);
  const inputs = WIZARD_FIELDS.map(([key, label, type, unit]) => el('label', { class: 'wizard-field' },
    el('span', { text: label }),
    el('input', {
      type, name: key, value: values[key], step: 'any',
      oninput: (e) => { values[key] = type === 'number' ? Number(e.target.value) : e.target.value; },
    }),
    el('span', { class: 'unit', text: unit })));
  const layers = el('tbody');
  const drawLayers = () => {
    fill(layers, ...values.layers.map((layer, i) => el('tr', {},
      el('td', {}, el('select', {
        name: `layer-${i}-soil`, onchange: (e) => { layer.soil = e.target.value; },
      }, info.soils.map((s) => el('option', { value: s, selected: s === layer.soil, text: s })))),
      LAYER_FIELDS.map(([key]) => el('td', {}, el('input', {
        type: 'number', step: 'any', name: `layer-${i}-${key}`, value: layer[key] ?? 0,
        oninput: (e) => { layer[key] = Number(e.target.value); },
      }))),
      el('td', {}, el('button', {
        type: 'button', text: 'Remove', disabled: values.layers.length === 1,
        onclick: () => { values.layers.splice(i, 1); drawLayers(); },
      })))));
  };
  drawLayers();
  const message = el('p', { class: 'error', 'data-zanto': 'wizard-error' });
  return el('form', {
    class: 'wizard', 'data-zanto': 'wizard',
    onsubmit: async (e) => {
      e.preventDefault();
      message.textContent = '';
      try {
        const { text } = await api.wizard(values);
        onModel({ text, path: null, version: null, name: 'new model' });
      } catch (error) {
        message.textContent = error.message;
      }
    },
  },
  el('h3', { text: 'A rectangular group' }),
  el('p', { class: 'note', text: 'Steel pipe piles below a rigid cap, in kilonewtons and metres; every value can be changed afterwards.' }),
  el('div', { class: 'wizard-grid' }, inputs),
  el('h4', { text: 'Soil layers, from the ground surface down' }),
  el('table', { class: 'layers' },
    el('thead', {}, el('tr', {}, el('th', { text: 'Soil' }),
      LAYER_FIELDS.map(([, label, unit]) => el('th', { text: unit ? `${label} (${unit})` : label })), el('th'))),
    layers),
  el('button', {
    type: 'button', text: 'Add a layer',
    onclick: () => { values.layers.push({ ...values.layers[values.layers.length - 1] }); drawLayers(); },
  }),
  message,
  el('button', { type: 'submit', class: 'primary', 'data-zanto': 'wizard-create', text: 'Create the model' }));
}

export async function startPage(root, onModel) {
  const [models, templates] = await Promise.all([api.models(), api.templates()]);
  const upload = el('input', {
    type: 'file', accept: '.dat,.txt', 'data-zanto': 'upload',
    onchange: async (e) => {
      const file = e.target.files[0];
      if (file) onModel({ text: await file.text(), path: null, version: null, name: file.name });
    },
  });
  fill(root,
    el('div', { class: 'start' },
      el('section', {},
        el('h3', { text: 'Models of the workspace' }),
        el('p', { class: 'note', text: models.workspace }),
        models.models.length ? el('ul', { class: 'models', 'data-zanto': 'models' }, models.models.map((m) => el('li', {},
          el('a', {
            href: '#', text: m.path,
            onclick: async (e) => {
              e.preventDefault();
              const opened = await api.openModel(m.path);
              onModel({ text: opened.text, path: m.path, version: opened.version, name: m.path });
            },
          }))))
          : el('p', { class: 'note', text: 'No .dat file in the workspace yet.' }),
        el('h3', { text: 'Upload a deck' }), upload,
        el('h3', { text: 'Examples' }),
        el('ul', { class: 'models' }, templates.examples.map((x) => el('li', {},
          el('a', {
            href: '#', text: x.name,
            onclick: async (e) => {
              e.preventDefault();
              const { text } = await api.example(x.name);
              onModel({ text, path: null, version: null, name: `${x.name}.dat` });
            },
          }), ` ${x.title}`)))),
      el('section', {}, wizardForm(templates.wizard, onModel))));
}
