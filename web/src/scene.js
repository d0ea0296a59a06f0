// The objects of the 3D view, built from the report's view data (the JSON
// of python/zanto/report/data.py). Model axes: X down, Y and Z horizontal;
// the scene's y is up, so a model point (X, Y, Z) sits at (Y, -X, Z), which
// keeps the axes right-handed.

import * as THREE from 'three';
import { soilColour } from './colours.js';
import { formatPlain } from './format.js';

export function toScene(X, Y, Z) {
  return new THREE.Vector3(Y, -X, Z);
}

// The box that holds the foundation: pile heads and tips, the cap, in model
// coordinates, {min: [X, Y, Z], max: [...], size}.
export function extent(data) {
  const min = [Infinity, Infinity, Infinity];
  const max = [-Infinity, -Infinity, -Infinity];
  const add = (p) => {
    for (let i = 0; i < 3; i += 1) {
      min[i] = Math.min(min[i], p[i]);
      max[i] = Math.max(max[i], p[i]);
    }
  };
  for (const pile of pilePositions(data)) {
    add(pile.head);
    add(pile.tip);
  }
  const cap = data.cap;
  if (cap && cap.length > 0 && cap.width > 0) {
    add([cap.bottom - cap.thickness, cap.centre.y - cap.length / 2, cap.centre.z - cap.width / 2]);
    add([cap.bottom, cap.centre.y + cap.length / 2, cap.centre.z + cap.width / 2]);
  }
  if (!Number.isFinite(min[0])) {
    min.fill(-1);
    max.fill(1);
  }
  const size = Math.max(max[0] - min[0], max[1] - min[1], max[2] - min[2], 1e-6);
  return { min, max, size };
}

// Every pile drawn: a pile group of a three-dimensional model is one pile;
// a row of a two-dimensional one is its number of piles, spread across the
// plane (along Z) at its spacing.
export function pilePositions(data) {
  const out = [];
  for (const g of data.piles) {
    const head = [g.head.x, g.head.y, g.head.z || 0];
    const tip = [g.tip.x, g.tip.y, g.tip.z || 0];
    const n = data.dimensions === 2 ? Math.max(1, g.piles || 1) : 1;
    const spacing = data.dimensions === 2 ? g.spacing || g.diameter * 3 || 1 : 0;
    for (let k = 0; k < n; k += 1) {
      const dz = (k - (n - 1) / 2) * spacing;
      out.push({ group: g.group, index: k, head: [head[0], head[1], head[2] + dz],
        tip: [tip[0], tip[1], tip[2] + dz], diameter: g.diameter, axes: g.axes });
    }
  }
  return out;
}

// A text label that faces the camera, drawn into the canvas (it appears in
// a snapshot of the view).
export function textSprite(text, height, colour = '#1b1b1b') {
  const canvas = document.createElement('canvas');
  const ctx = canvas.getContext('2d');
  const px = 48;
  ctx.font = `${px}px sans-serif`;
  const width = Math.ceil(ctx.measureText(text).width) + 16;
  canvas.width = width;
  canvas.height = px + 16;
  ctx.font = `${px}px sans-serif`;
  ctx.fillStyle = 'rgba(255,255,255,0.75)';
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  ctx.fillStyle = colour;
  ctx.textBaseline = 'middle';
  ctx.fillText(text, 8, canvas.height / 2);
  const texture = new THREE.CanvasTexture(canvas);
  texture.colorSpace = THREE.SRGBColorSpace;
  const material = new THREE.SpriteMaterial({ map: texture, depthTest: false, transparent: true });
  const sprite = new THREE.Sprite(material);
  sprite.scale.set((height * canvas.width) / canvas.height, height, 1);
  sprite.renderOrder = 10;
  return sprite;
}

// The soil layers as translucent horizontal slabs under the piles, with the
// ground surface as a grid.
export function soilObjects(data, box) {
  const group = new THREE.Group();
  const margin = 0.25 * box.size;
  const y0 = box.min[1] - margin;
  const y1 = box.max[1] + margin;
  const z0 = box.min[2] - margin;
  const z1 = box.max[2] + margin;
  const deepest = box.max[0];
  for (const layer of data.soil) {
    if (layer.top > deepest + margin) break;
    const bottom = Math.min(layer.bottom, deepest + margin);
    const geometry = new THREE.BoxGeometry(y1 - y0, bottom - layer.top, z1 - z0);
    const material = new THREE.MeshBasicMaterial({
      color: soilColour(layer.model), transparent: true, opacity: 0.12, depthWrite: false,
    });
    const slab = new THREE.Mesh(geometry, material);
    slab.position.copy(toScene((layer.top + bottom) / 2, (y0 + y1) / 2, (z0 + z1) / 2));
    slab.renderOrder = -1;
    group.add(slab);
    const edges = new THREE.LineSegments(new THREE.EdgesGeometry(geometry),
      new THREE.LineBasicMaterial({ color: soilColour(layer.model), transparent: true, opacity: 0.45 }));
    edges.position.copy(slab.position);
    group.add(edges);
    const tag = textSprite(`${layer.name}`, 0.035 * box.size, '#4a3b2a');
    tag.position.copy(toScene(layer.top + 0.02 * box.size, y0, z1));
    tag.center.set(0, 1);
    group.add(tag);
  }
  if (data.ground !== null && data.ground !== undefined) {
    const grid = new THREE.GridHelper(Math.max(y1 - y0, z1 - z0), 12, 0x8a7a60, 0xb5a78d);
    grid.position.copy(toScene(data.ground, (y0 + y1) / 2, (z0 + z1) / 2));
    grid.material.transparent = true;
    grid.material.opacity = 0.5;
    group.add(grid);
  }
  return group;
}

// The global axes at a corner of the view: X down, Y, Z.
export function axesObjects(box) {
  const group = new THREE.Group();
  const at = [box.min[0], box.min[1] - 0.3 * box.size, box.max[2] + 0.3 * box.size];
  const origin = toScene(...at);
  const length = 0.15 * box.size;
  const axes = [['X', [1, 0, 0], 0xb03030], ['Y', [0, 1, 0], 0x2f8f2f], ['Z', [0, 0, 1], 0x2f4fb0]];
  for (const [name, d, colour] of axes) {
    const dir = toScene(...d).normalize();
    group.add(new THREE.ArrowHelper(dir, origin, length, colour, 0.25 * length, 0.12 * length));
    const tag = textSprite(name, 0.04 * box.size, '#' + colour.toString(16).padStart(6, '0'));
    tag.position.copy(origin.clone().addScaledVector(dir, length * 1.2));
    group.add(tag);
  }
  return group;
}

// An arrow of a force (one cone) or a moment (two cones, right-hand rule)
// whose tip is at `at`, pointing along `dir` (scene), `length` long.
export function loadArrow(at, dir, length, colour, moment, text, labelHeight) {
  const group = new THREE.Group();
  const tail = at.clone().addScaledVector(dir, -length);
  const head = 0.18 * length;
  group.add(new THREE.ArrowHelper(dir, tail, length, colour, head, 0.45 * head));
  if (moment) {
    group.add(new THREE.ArrowHelper(dir, tail, length - head * 0.9, colour, head, 0.45 * head));
  }
  const tag = textSprite(text, labelHeight, '#' + new THREE.Color(colour).getHexString());
  // Beyond the tail, clear of the cap the arrow points at.
  tag.position.copy(at).addScaledVector(dir, -1.12 * length);
  group.add(tag);
  return group;
}

// The loads at the origin of an analysis as arrows: forces in red, moments
// (double heads) in violet; each component its own arrow, the largest force
// (moment) a quarter of the model's size, and every arrow long enough to
// reach out of the cap, where its label is read.
export function loadObjects(load, data, box) {
  const group = new THREE.Group();
  if (!load) return group;
  const origin = toScene(0, 0, 0);
  const forces = ['fx', 'fy', 'fz'].filter((k) => k in load);
  const moments = ['mx', 'my', 'mz'].filter((k) => k in load);
  const fmax = Math.max(0, ...forces.map((k) => Math.abs(load[k] || 0)));
  const mmax = Math.max(0, ...moments.map((k) => Math.abs(load[k] || 0)));
  const axis = { x: [1, 0, 0], y: [0, 1, 0], z: [0, 0, 1] };
  const cap = data.cap || { length: 0, width: 0, thickness: 0, bottom: 0, centre: { y: 0, z: 0 } };
  // How far the cap reaches from the origin along each axis.
  const reach = {
    x: Math.abs(cap.bottom - cap.thickness),
    y: Math.abs(cap.centre.y) + cap.length / 2,
    z: Math.abs(cap.centre.z) + cap.width / 2,
  };
  const label = 0.034 * box.size;
  const place = (keys, max, base, colour, moment, unit, prefix) => {
    const floor = 1e-6 * Math.max(max, 1e-300);
    for (const k of keys) {
      const v = load[k] || 0;
      if (Math.abs(v) <= floor) continue;
      const dir = toScene(...axis[k[1]]).normalize().multiplyScalar(Math.sign(v));
      const length = Math.max(base * box.size * Math.max(Math.abs(v) / max, 0.25),
        reach[k[1]] + 0.12 * box.size);
      group.add(loadArrow(origin, dir, length, colour, moment,
        `${prefix}${k[1].toUpperCase()} ${formatPlain(v)} ${unit}`, label));
    }
  };
  place(forces, fmax, 0.28, 0xc0392b, false, data.units.force, 'F');
  place(moments, mmax, 0.22, 0x8e44ad, true, data.units.moment, 'M');
  return group;
}

// The corners of a cap box in model coordinates.
export function capCorners(cap) {
  const out = [];
  for (const X of [cap.bottom - cap.thickness, cap.bottom]) {
    for (const Y of [cap.centre.y - cap.length / 2, cap.centre.y + cap.length / 2]) {
      for (const Z of [cap.centre.z - cap.width / 2, cap.centre.z + cap.width / 2]) out.push([X, Y, Z]);
    }
  }
  return out;
}

// The displacement of the model point p of a rigid cap whose origin moves
// by `u` (ux ... rz, small rotations).
export function rigidMotion(u, p) {
  const r = [u.rx || 0, u.ry || 0, u.rz || 0];
  return [
    (u.ux || 0) + r[1] * p[2] - r[2] * p[1],
    (u.uy || 0) + r[2] * p[0] - r[0] * p[2],
    (u.uz || 0) + r[0] * p[1] - r[1] * p[0],
  ];
}

// A cap as a box through eight model points (in the order of capCorners).
export function capBox(points, colour, opacity) {
  const group = new THREE.Group();
  const v = points.map((p) => toScene(...p));
  // Faces as two triangles each, indices into the corners.
  const faces = [[0, 1, 3, 2], [4, 6, 7, 5], [0, 4, 5, 1], [2, 3, 7, 6], [0, 2, 6, 4], [1, 5, 7, 3]];
  const positions = [];
  for (const [a, b, c, d] of faces) {
    for (const i of [a, b, c, a, c, d]) positions.push(v[i].x, v[i].y, v[i].z);
  }
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute('position', new THREE.Float32BufferAttribute(positions, 3));
  geometry.computeVertexNormals();
  group.add(new THREE.Mesh(geometry, new THREE.MeshStandardMaterial({
    color: colour, transparent: true, opacity, side: THREE.DoubleSide, depthWrite: false,
  })));
  const edges = [[0, 1], [1, 3], [3, 2], [2, 0], [4, 5], [5, 7], [7, 6], [6, 4], [0, 4], [1, 5], [2, 6], [3, 7]];
  const line = [];
  for (const [a, b] of edges) line.push(v[a].x, v[a].y, v[a].z, v[b].x, v[b].y, v[b].z);
  const lg = new THREE.BufferGeometry();
  lg.setAttribute('position', new THREE.Float32BufferAttribute(line, 3));
  group.add(new THREE.LineSegments(lg, new THREE.LineBasicMaterial({ color: 0x333333 })));
  return group;
}
