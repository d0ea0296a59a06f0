// The 3D view of a pile group: createViewer(element, data, options) draws
// the foundation of the view data (python/zanto/report/data.py) into
// `element`: cap (or the plate of a flexible cap), piles along their batter
// to their tips, soil layers, the load at the origin; for a chosen analysis
// the deflected shape, scaled, and the piles coloured by a chosen quantity.
// Orbit with the mouse, zoom with the wheel; hovering a pile names it with
// its head forces, clicking it calls options.onPick(group).

import * as THREE from 'three';
import { OrbitControls } from 'three/addons/controls/OrbitControls.js';
import { colourScale, NO_VALUE } from './colours.js';
import { formatPlain } from './format.js';
import {
  axesObjects, capBox, capCorners, extent, loadArrow, loadObjects, pilePositions, rigidMotion,
  soilObjects, textSprite, toScene,
} from './scene.js';

const PASSIVE_COLOUR = 0x16a085;

// A round factor (1, 2 or 5 times a power of ten) near `value`.
function niceFactor(value) {
  if (!(value > 0) || !Number.isFinite(value)) return 1;
  const p = 10 ** Math.floor(Math.log10(value));
  const m = value / p;
  return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * p;
}

function el(tag, cls, text) {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  if (text !== undefined) e.textContent = text;
  return e;
}

export function createViewer(element, data, options = {}) {
  const analyses = new Map(data.analyses.map((a) => [a.id, a]));
  const box = extent(data);
  const state = {
    analysis: options.analysis || (data.default && data.default.analysis) || null,
    quantity: options.quantity || (data.default && data.default.quantity) || null,
    scale: null, // deflection factor; null: the automatic one of the analysis
    hovered: null,
    colours: {},
  };
  element.classList.add('zanto-viewer');
  element.replaceChildren();
  const stage = el('div', 'zanto-viewer-stage');
  const legend = el('div', 'zanto-viewer-legend');
  const tooltip = el('div', 'zanto-viewer-tooltip');
  tooltip.hidden = true;
  element.append(stage, legend, tooltip);

  let renderer;
  try {
    renderer = new THREE.WebGLRenderer({ antialias: true, preserveDrawingBuffer: true });
  } catch (error) {
    stage.append(el('p', 'zanto-viewer-unavailable',
      'The 3D view needs WebGL, which this browser does not offer. The tables and charts ' +
      'of the report hold every result.'));
    return unavailableViewer(state);
  }
  renderer.setPixelRatio(Math.min(window.devicePixelRatio || 1, 2));
  renderer.setClearColor(0xffffff, 1);
  stage.append(renderer.domElement);

  const scene = new THREE.Scene();
  scene.add(new THREE.AmbientLight(0xffffff, 1.6));
  const sun = new THREE.DirectionalLight(0xffffff, 1.8);
  sun.position.set(1, 2, 1.5);
  scene.add(sun);
  const camera = new THREE.PerspectiveCamera(40, 1, box.size * 0.01, box.size * 50);
  const controls = new OrbitControls(camera, renderer.domElement);
  controls.enableDamping = false;
  controls.addEventListener('change', () => render());

  // The view turns about a point two fifths of the way down the piles: the
  // cap and the upper piles, where the forces are, fill the view.
  const centre = toScene(box.min[0] + 0.4 * (box.max[0] - box.min[0]), (box.min[1] + box.max[1]) / 2,
    (box.min[2] + box.max[2]) / 2);
  scene.add(soilObjects(data, box));
  scene.add(axesObjects(box));
  const undeformed = new THREE.Group();
  scene.add(undeformed);
  const dynamic = new THREE.Group();
  scene.add(dynamic);
  const pickable = [];

  // The piles as they stand: thin grey lines, and their numbers at the heads.
  const positions = pilePositions(data);
  {
    const line = [];
    for (const p of positions) {
      const a = toScene(...p.head);
      const b = toScene(...p.tip);
      line.push(a.x, a.y, a.z, b.x, b.y, b.z);
      if (p.index === 0) {
        // The number of the pile above its head, over the cap.
        const tag = textSprite(String(p.group), 0.045 * box.size);
        const above = data.cap && data.cap.thickness > 0 ? data.cap.thickness : 0;
        tag.position.copy(toScene(p.head[0] - above - 0.03 * box.size, p.head[1], p.head[2]));
        undeformed.add(tag);
      }
    }
    const g = new THREE.BufferGeometry();
    g.setAttribute('position', new THREE.Float32BufferAttribute(line, 3));
    undeformed.add(new THREE.LineSegments(g, new THREE.LineBasicMaterial({ color: 0xaaaaaa })));
  }
  if (data.cap && data.cap.kind !== 'flexible' && data.cap.length > 0 && data.cap.width > 0) {
    undeformed.add(capBox(capCorners(data.cap), 0xcccccc, 0.15));
  }

  function analysis() {
    return analyses.get(state.analysis) || null;
  }

  function quantity() {
    return data.quantities.find((q) => q.key === state.quantity) || data.quantities[0] || null;
  }

  // The largest displacement of the analysis (cap, pile nodes, plate).
  function largestDisplacement(a) {
    let m = 0;
    if (!a) return m;
    for (const p of a.piles) {
      const s = p.profile && p.profile.shape;
      if (s) {
        for (let i = 0; i < s.dx.length; i += 1) {
          m = Math.max(m, Math.hypot(s.dx[i] || 0, s.dy[i] || 0, s.dz[i] || 0));
        }
      }
    }
    if (a.plate) {
      const d = a.plate.displacement;
      for (let i = 0; i < d.ux.length; i += 1) m = Math.max(m, Math.hypot(d.ux[i], d.uy[i], d.uz[i]));
    } else if (a.displacement) {
      for (const p of data.cap && data.cap.length > 0 ? capCorners(data.cap) : [[0, 0, 0]]) {
        m = Math.max(m, Math.hypot(...rigidMotion(a.displacement, p)));
      }
    }
    return m;
  }

  function autoScale(a) {
    const m = largestDisplacement(a);
    return m > 0 ? niceFactor((0.05 * box.size) / m) : 1;
  }

  function factor() {
    const a = analysis();
    return state.scale === null ? autoScale(a) : state.scale;
  }

  function clear(group) {
    for (const child of [...group.children]) {
      group.remove(child);
      child.traverse((o) => {
        if (o.geometry) o.geometry.dispose();
        if (o.material) {
          if (o.material.map) o.material.map.dispose();
          o.material.dispose();
        }
      });
    }
  }

  function pileColour(scale, p) {
    if (!p || !scale) return NO_VALUE;
    return scale.colour(p.values[scale.key]);
  }

  function build() {
    clear(dynamic);
    pickable.length = 0;
    state.colours = {};
    const a = analysis();
    const q = quantity();
    const f = factor();
    const values = a && q ? a.piles.map((p) => p.values[q.key]) : [];
    const scale = q ? Object.assign(colourScale(q.scale, values), { key: q.key }) : null;
    const entries = new Map(a ? a.piles.map((p) => [p.group, p]) : []);
    const radiusFloor = 0.006 * box.size;
    for (const pos of positions) {
      const p = entries.get(pos.group);
      const colour = pileColour(scale, p);
      state.colours[pos.group] = colour;
      const points = [];
      const shape = p && p.profile && p.profile.shape;
      const dir = new THREE.Vector3(pos.tip[0] - pos.head[0], pos.tip[1] - pos.head[1],
        pos.tip[2] - pos.head[2]);
      if (shape && p.profile.x.length > 1) {
        const length = p.profile.x[p.profile.x.length - 1] || 1;
        for (let i = 0; i < shape.dx.length; i += 1) {
          const t = p.profile.x[i] / length;
          points.push(toScene(pos.head[0] + dir.x * t + f * shape.dx[i],
            pos.head[1] + dir.y * t + f * shape.dy[i], pos.head[2] + dir.z * t + f * shape.dz[i]));
        }
      } else {
        // No profile (a flexible cap): the pile moves with its head.
        const d = p && p.head.displacement ? p.head.displacement : {};
        const u = [d.ux || 0, d.uy || 0, d.uz || 0];
        points.push(toScene(pos.head[0] + f * u[0], pos.head[1] + f * u[1], pos.head[2] + f * u[2]));
        points.push(toScene(...pos.tip));
      }
      const curve = new THREE.CatmullRomCurve3(points);
      const radius = Math.max((pos.diameter || 0) / 2, radiusFloor);
      const tube = new THREE.Mesh(new THREE.TubeGeometry(curve, Math.max(8, points.length * 2), radius, 10),
        new THREE.MeshStandardMaterial({ color: colour, roughness: 0.6, metalness: 0.05 }));
      tube.userData.group = pos.group;
      tube.userData.curve = curve;
      dynamic.add(tube);
      pickable.push(tube);
    }
    if (a && a.plate) dynamic.add(plateMesh(a.plate, f));
    else if (a && a.displacement && data.cap && data.cap.length > 0 && data.cap.width > 0) {
      const corners = capCorners(data.cap).map((c) => {
        const u = rigidMotion(a.displacement, c);
        return [c[0] + f * u[0], c[1] + f * u[1], c[2] + f * u[2]];
      });
      dynamic.add(capBox(corners, 0x6d8fb3, 0.35));
    }
    if (a) dynamic.add(loadObjects(a.load, data, box));
    if (a && a.passive) dynamic.add(passiveObjects(a));
    showLegend(q, scale, a, f);
    render();
  }

  // The plate of a flexible cap at mid-thickness, displaced, coloured by its
  // settlement; its element edges drawn.
  function plateMesh(plate, f) {
    const group = new THREE.Group();
    const mid = data.cap.bottom - data.cap.thickness / 2;
    const n = plate.nodes.y.length;
    const d = plate.displacement;
    const settle = colourScale('sequential', d.ux);
    const pos = [];
    const col = [];
    for (let i = 0; i < n; i += 1) {
      const v = toScene(mid + f * d.ux[i], plate.nodes.y[i] + f * d.uy[i], plate.nodes.z[i] + f * d.uz[i]);
      pos.push(v.x, v.y, v.z);
      const c = new THREE.Color(settle.colour(d.ux[i]));
      col.push(c.r, c.g, c.b);
    }
    const index = [];
    const edges = [];
    for (const e of plate.elements) {
      const [c1, c2, c3, c4, m1, m2, m3, m4] = e;
      index.push(c1, m1, m4, m1, c2, m2, m2, c3, m3, m3, c4, m4, m1, m2, m3, m1, m3, m4);
      for (const [a, b] of [[c1, m1], [m1, c2], [c2, m2], [m2, c3], [c3, m3], [m3, c4], [c4, m4], [m4, c1]]) {
        edges.push(...pos.slice(3 * a, 3 * a + 3), ...pos.slice(3 * b, 3 * b + 3));
      }
    }
    const g = new THREE.BufferGeometry();
    g.setAttribute('position', new THREE.Float32BufferAttribute(pos, 3));
    g.setAttribute('color', new THREE.Float32BufferAttribute(col, 3));
    g.setIndex(index);
    g.computeVertexNormals();
    group.add(new THREE.Mesh(g, new THREE.MeshStandardMaterial({
      vertexColors: true, side: THREE.DoubleSide, roughness: 0.8,
    })));
    const eg = new THREE.BufferGeometry();
    eg.setAttribute('position', new THREE.Float32BufferAttribute(edges, 3));
    group.add(new THREE.LineSegments(eg, new THREE.LineBasicMaterial({ color: 0x303030 })));
    group.userData.settlement = settle;
    return group;
  }

  // The passive resistance of an embedded cap: arrows against the cap's
  // movement, at the height of its resultant, on the face it pushes.
  function passiveObjects(a) {
    const group = new THREE.Group();
    const u = a.displacement || {};
    const cap = data.cap;
    const X = a.passive.position;
    const label = 0.035 * box.size;
    const parts = [['y', 'uy', [0, 1, 0], cap.length], ['z', 'uz', [0, 0, 1], cap.width]];
    // A component below a millionth of the larger is noise, not a force.
    const floor = 1e-6 * Math.max(Math.abs(a.passive.y || 0), Math.abs(a.passive.z || 0));
    for (const [k, uk, axis, extentAlong] of parts) {
      const v = a.passive[k];
      if (!v || !(k in a.passive) || Math.abs(v) <= floor) continue;
      const sign = (u[uk] || 0) >= 0 ? -1 : 1; // against the movement
      const dir = toScene(...axis).normalize().multiplyScalar(sign);
      const face = [X, cap.centre.y, cap.centre.z];
      face[axis.indexOf(1)] += (-sign * extentAlong) / 2;
      const length = 0.2 * box.size;
      group.add(loadArrow(toScene(...face), dir, length, PASSIVE_COLOUR, false,
        `passive ${k.toUpperCase()} ${formatPlain(sign * v)} ${data.units.force}`, label));
    }
    return group;
  }

  function showLegend(q, scale, a, f) {
    legend.replaceChildren();
    if (q && scale) {
      const title = el('div', 'zanto-legend-title', `${q.label}${q.unit ? ` [${q.unit}]` : ''}`);
      const bar = el('div', 'zanto-legend-bar');
      bar.style.background = `linear-gradient(to right, ${scale.stops.join(', ')})`;
      const ends = el('div', 'zanto-legend-ends');
      ends.append(el('span', '', formatPlain(scale.min)), el('span', '', formatPlain(scale.max)));
      legend.append(title, bar, ends);
      if (scale.kind === 'ratio') legend.append(el('div', 'zanto-legend-note', 'dark red: above 1'));
    }
    if (a && a.plate) {
      const d = a.plate.displacement.ux;
      const s = colourScale('sequential', d);
      const bar = el('div', 'zanto-legend-bar');
      bar.style.background = `linear-gradient(to right, ${s.stops.join(', ')})`;
      const ends = el('div', 'zanto-legend-ends');
      ends.append(el('span', '', formatPlain(s.min)), el('span', '', formatPlain(s.max)));
      legend.append(el('div', 'zanto-legend-title', `Settlement of the plate [${data.units.length}]`), bar, ends);
    }
    // A model before any run, or an analysis where nothing moved, has no
    // deflections: a drawing factor would only puzzle.
    if (largestDisplacement(a) <= 0) return;
    const scaleText = f > 0 ? `Deflections drawn × ${formatPlain(f)}` : 'Undeformed';
    legend.append(el('div', 'zanto-legend-scale', scaleText));
  }

  function render() {
    renderer.render(scene, camera);
  }

  function resize() {
    const width = stage.clientWidth || 640;
    const height = stage.clientHeight || 420;
    renderer.setSize(width, height, false);
    renderer.domElement.style.width = '100%';
    renderer.domElement.style.height = '100%';
    camera.aspect = width / height;
    camera.updateProjectionMatrix();
    render();
  }

  // Camera positions: an oblique view, the plan seen from above (Z down the
  // page, as the layout figures), the elevation seen along -Z (Y to the
  // right, X down).
  function view(which) {
    const distance = 1.32 * box.size;
    controls.target.copy(centre);
    if (which === 'plan') {
      camera.up.set(0, 0, -1);
      camera.position.copy(centre).add(new THREE.Vector3(0, distance, 0));
    } else if (which === 'elevation') {
      camera.up.set(0, 1, 0);
      camera.position.copy(centre).add(new THREE.Vector3(0, 0, distance));
    } else {
      camera.up.set(0, 1, 0);
      camera.position.copy(centre).add(new THREE.Vector3(0.9 * distance, 0.5 * distance, 1.2 * distance));
    }
    camera.lookAt(centre);
    controls.update();
    render();
  }

  const raycaster = new THREE.Raycaster();
  function pileAt(event) {
    const rect = renderer.domElement.getBoundingClientRect();
    const pointer = new THREE.Vector2(((event.clientX - rect.left) / rect.width) * 2 - 1,
      -((event.clientY - rect.top) / rect.height) * 2 + 1);
    raycaster.setFromCamera(pointer, camera);
    const hit = raycaster.intersectObjects(pickable, false)[0];
    return hit ? hit.object.userData.group : null;
  }

  function describe(group) {
    const a = analysis();
    const p = a && a.piles.find((e) => e.group === group);
    const lines = [`${data.dimensions === 2 ? 'Row' : 'Pile group'} ${group}`];
    if (p) {
      const h = p.head.pile;
      const F = data.units.force;
      const M = data.units.moment;
      lines.push(`N ${formatPlain(h.fx)} ${F} (compression +)`);
      if (data.dimensions === 2) {
        lines.push(`V ${formatPlain(h.fy)} ${F}, M ${formatPlain(h.mz)} ${M}`);
      } else {
        lines.push(`Vy ${formatPlain(h.fy)}, Vz ${formatPlain(h.fz)} ${F}`);
        lines.push(`T ${formatPlain(h.mx)}, My ${formatPlain(h.my)}, Mz ${formatPlain(h.mz)} ${M}`);
      }
      const q = quantity();
      if (q && p.values[q.key] !== undefined) {
        lines.push(`${q.label}: ${formatPlain(p.values[q.key])}${q.unit ? ` ${q.unit}` : ''}`);
      }
    }
    return lines;
  }

  let down = null;
  renderer.domElement.addEventListener('pointerdown', (event) => {
    down = [event.clientX, event.clientY];
  });
  renderer.domElement.addEventListener('pointermove', (event) => {
    const group = pileAt(event);
    state.hovered = group;
    if (group === null) {
      tooltip.hidden = true;
      renderer.domElement.style.cursor = '';
      return;
    }
    renderer.domElement.style.cursor = 'pointer';
    tooltip.replaceChildren(...describe(group).map((t) => el('div', '', t)));
    const rect = element.getBoundingClientRect();
    tooltip.style.left = `${event.clientX - rect.left + 12}px`;
    tooltip.style.top = `${event.clientY - rect.top + 12}px`;
    tooltip.hidden = false;
  });
  renderer.domElement.addEventListener('pointerleave', () => {
    tooltip.hidden = true;
  });
  renderer.domElement.addEventListener('click', (event) => {
    // A drag that orbits the view is no click on a pile.
    if (down && Math.hypot(event.clientX - down[0], event.clientY - down[1]) > 4) return;
    const group = pileAt(event);
    if (group !== null && options.onPick) options.onPick(group);
  });

  const observer = typeof ResizeObserver !== 'undefined' ? new ResizeObserver(() => resize()) : null;
  if (observer) observer.observe(stage);

  resize();
  view('reset');
  build();

  return {
    setAnalysis(id) {
      state.analysis = id;
      build();
    },
    setQuantity(key) {
      state.quantity = key;
      build();
    },
    // The factor on the displacements; null: the automatic one, which
    // draws the largest displacement at 5 % of the foundation's size.
    setScale(value) {
      state.scale = value;
      build();
    },
    autoScale: () => autoScale(analysis()),
    view,
    resize,
    render,
    // Where a pile, as drawn, lies on the element (a point a third of the
    // way down), in CSS pixels.
    screenPositionOf(group) {
      const tube = pickable.find((t) => t.userData.group === group);
      if (!tube) return null;
      const mid = tube.userData.curve.getPoint(0.3).project(camera);
      const rect = renderer.domElement.getBoundingClientRect();
      return { x: ((mid.x + 1) / 2) * rect.width, y: ((1 - mid.y) / 2) * rect.height };
    },
    snapshot() {
      render();
      return renderer.domElement.toDataURL('image/png');
    },
    state: () => ({ analysis: state.analysis, quantity: state.quantity, scale: factor(),
      colours: { ...state.colours } }),
    canvas: renderer.domElement,
    dispose() {
      if (observer) observer.disconnect();
      controls.dispose();
      clear(dynamic);
      renderer.dispose();
      element.replaceChildren();
    },
  };
}

function unavailableViewer(state) {
  const nothing = () => {};
  return {
    setAnalysis(id) { state.analysis = id; },
    setQuantity(key) { state.quantity = key; },
    setScale: nothing, autoScale: () => 1, view: nothing, resize: nothing, render: nothing,
    screenPositionOf: () => null, snapshot: () => null,
    state: () => ({ analysis: state.analysis, quantity: state.quantity, scale: 0, colours: {} }),
    canvas: null, dispose: nothing,
  };
}
