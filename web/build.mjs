// Bundles the report's scripts (src/index.js, with three.js and Chart.js)
// into one script that a report inlines, and copies its style sheet; and
// bundles the browser application of zanto serve (src/app/main.js, which
// shares the report's 3D view) with its style sheet:
//   node build.mjs --outdir DIR     writes DIR/zanto-report.js and .css,
//                                   DIR/zanto-app.js and .css
import { build } from 'esbuild';
import { copyFileSync, mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const at = process.argv.indexOf('--outdir');
const outdir = resolve(at > 0 ? process.argv[at + 1] : join(here, 'dist'));
mkdirSync(outdir, { recursive: true });

await build({
  entryPoints: [join(here, 'src', 'index.js')],
  outfile: join(outdir, 'zanto-report.js'),
  bundle: true,
  format: 'iife',
  globalName: 'Zanto',
  minify: true,
  target: ['es2020'],
  legalComments: 'inline',
  charset: 'utf8',
  logLevel: 'warning',
});
copyFileSync(join(here, 'src', 'report.css'), join(outdir, 'zanto-report.css'));

await build({
  entryPoints: [join(here, 'src', 'app', 'main.js')],
  outfile: join(outdir, 'zanto-app.js'),
  bundle: true,
  format: 'iife',
  minify: true,
  target: ['es2020'],
  legalComments: 'inline',
  charset: 'utf8',
  logLevel: 'warning',
});
copyFileSync(join(here, 'src', 'app', 'app.css'), join(outdir, 'zanto-app.css'));
