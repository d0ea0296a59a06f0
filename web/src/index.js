// The browser side of ZANTO's report, as one bundle (window.Zanto): the 3D
// view and the charts as modules that draw into a given element, and the
// report's page, which mounts them from the data embedded in it.

export { createViewer } from './viewer3d.js';
export { curveCharts, profileCharts, soilProfile } from './charts.js';
export { colourScale, soilColour } from './colours.js';
export { floorOf, formatPlain, formatText, numberElement } from './format.js';
export { mountFromPage, mountReport } from './report.js';

import { mountFromPage } from './report.js';

if (typeof document !== 'undefined' && document.getElementById('zanto-data')) {
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', mountFromPage);
  else mountFromPage();
}
