// The server's JSON API (python/zanto/serve): every call answers an object;
// a refused request throws an Error that carries the server's message and
// its HTTP status.

async function call(method, url, body) {
  const init = { method, headers: {} };
  if (body !== undefined) {
    init.headers['Content-Type'] = 'application/json';
    init.body = JSON.stringify(body);
  }
  const response = await fetch(url, init);
  let data = null;
  try {
    data = await response.json();
  } catch (error) {
    data = { error: `${response.status} ${response.statusText}` };
  }
  if (!response.ok) {
    const error = new Error((data && data.error) || response.statusText);
    error.status = response.status;
    error.data = data;
    throw error;
  }
  return data;
}

const path = (p) => p.split('/').map(encodeURIComponent).join('/');

export const api = {
  check: (text) => call('POST', '/api/check', { text }),
  preview: (text) => call('POST', '/api/preview', { text }),
  models: () => call('GET', '/api/models'),
  openModel: (p) => call('GET', `/api/models/${path(p)}`),
  statModel: (p) => call('GET', `/api/models/${path(p)}?stat=1`),
  saveModel: (p, text, version, overwrite = false) =>
    call('PUT', `/api/models/${path(p)}`, { text, version, overwrite }),
  templates: () => call('GET', '/api/templates'),
  example: (name) => call('GET', `/api/templates/${encodeURIComponent(name)}`),
  wizard: (values) => call('POST', '/api/wizard', values),
  startRun: (text, name) => call('POST', '/api/runs', { text, name }),
  runs: () => call('GET', '/api/runs'),
  run: (id) => call('GET', `/api/runs/${encodeURIComponent(id)}`),
  stop: (id) => call('POST', `/api/runs/${encodeURIComponent(id)}/stop`),
};

export const runUrl = (id, what) => `/api/runs/${encodeURIComponent(id)}/${what}`;
