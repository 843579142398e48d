// The water column of a tab as SVG, drawn from the core's geometry: depths below the surface,
// the ADCP, the blank, each bin (hatched when the profile does not reach it, crossed when it
// lies past the surface or seabed), the ranges and the boundary.
const NS = 'http://www.w3.org/2000/svg';

function node(tag, attrs, text) {
  const n = document.createElementNS(NS, tag);
  for (const [k, v] of Object.entries(attrs)) n.setAttribute(k, v);
  if (text !== undefined) n.textContent = text;
  return n;
}

const W = 340;
const H = 260;

// The drawing's elements after its patterns, as [tag, attributes, text] in the order they are
// drawn, in parts whose length may change from one water column to the next.
function parts(g) {
  const top = 18;
  const bottom = H - 8;
  const axisX = 46;
  const colX = axisX + 8;
  const colW = 50;
  const span = Math.max(g.axis_bottom_m - g.axis_top_m, 1e-9);
  const y = (d) => top + ((d - g.axis_top_m) / span) * (bottom - top);
  const frame = [
    ['text', { x: 0, y: 12, class: 'axis-title' }, 'Depth (m)'],
    ['line', { x1: axisX, y1: top, x2: axisX, y2: bottom, class: 'axis' }],
  ];
  g.ticks_m.forEach((t, i) => {
    frame.push(['line', { x1: axisX - 4, y1: y(t), x2: axisX, y2: y(t), class: 'axis' }]);
    frame.push(['text', { x: axisX - 6, y: y(t) + 4, 'text-anchor': 'end', class: 'tick' }, g.tick_texts[i]]);
  });
  const waterEnd = g.boundary_m !== null ? y(g.boundary_m) : g.looking_up ? top : bottom;
  const ty = y(g.transducer_m);
  const water = [['rect', { x: colX, y: Math.min(ty, waterEnd), width: colW, height: Math.abs(waterEnd - ty), class: 'water' }]];
  if (g.boundary_m !== null && g.clean_end_m !== null) {
    const a = y(g.clean_end_m);
    const b = y(g.boundary_m);
    water.push(['rect', { x: colX, y: Math.min(a, b), width: colW, height: Math.abs(b - a), class: 'sidelobe' }]);
  }
  const cells = [];
  for (const [topM, bottomM, reachable, beyond] of g.cells) {
    if (beyond && !(bottomM > topM)) continue;
    const h = Math.max(y(bottomM) - y(topM), 0.5);
    const cls = beyond ? 'cell beyond' : reachable ? 'cell' : 'cell unreachable';
    cells.push(['rect', { x: colX, y: y(topM), width: colW, height: h, class: cls }]);
  }
  const back = g.looking_up ? 6 : -6;
  const marks = [['path', { d: `M${colX - 4} ${ty + back}L${colX + colW + 4} ${ty + back}L${colX + colW / 2} ${ty}Z`, class: 'adcp' }]];
  // The lines the labels name; the labels' texts and places come from the core, which
  // places them for a plot of this height with labels 13 units apart.
  const line = (depth, cls) => {
    if (depth === null) return;
    marks.push(['line', { x1: colX - 3, y1: y(depth), x2: colX + colW + 6, y2: y(depth), class: `mark ${cls}` }]);
  };
  if (g.boundary_m !== null) {
    line(g.boundary_m, 'ink');
    if (g.clean_end_m !== null && g.clean_end_m !== g.boundary_m) line(g.clean_end_m, 'clean');
  }
  line(g.configured_end_m, 'ink');
  line(g.wp_range_end_m, 'range');
  line(g.bt_range_end_m, 'bt');
  line(g.obstacle_m ?? null, 'ink obstacle');
  const labelX = colX + colW + 14;
  const labels = [];
  for (const l of g.labels) {
    const at = y(l.at_m);
    const from = y(l.line_m);
    // A label moved off its line is joined to it.
    if (Math.abs(at - from) > 1) {
      labels.push(['line', { x1: colX + colW + 6, y1: from, x2: labelX - 2, y2: at, class: 'leader' }]);
    }
    labels.push(['text', { x: labelX, y: at + 4, class: `label ${l.mark}` }, l.text]);
  }
  return [frame, water, cells, marks, labels];
}

// A drawing with nothing drawn yet: the patterns of unreached and crossed bins.
export function emptyProfile() {
  const svg = node('svg', { viewBox: `0 0 ${W} ${H}`, class: 'profile-svg', role: 'img', 'aria-label': 'Profile' });
  const hatch = node('pattern', { id: 'hatch', width: 6, height: 6, patternUnits: 'userSpaceOnUse', patternTransform: 'rotate(45)' });
  hatch.append(node('line', { x1: 0, y1: 0, x2: 0, y2: 6, class: 'hatch' }));
  const cross = node('pattern', { id: 'cross', width: 6, height: 6, patternUnits: 'userSpaceOnUse' });
  cross.append(node('path', { d: 'M0 0L6 6M6 0L0 6', class: 'cross' }));
  const defs = node('defs', {});
  defs.append(hatch, cross);
  svg.append(defs);
  svg.drawn = [];
  return svg;
}

// An element drawn before given the attributes and text of `shape`: only what differs is set,
// so a bin added leaves the other bins, the axis and the labels as they are.
function redraw(n, [, attrs, text]) {
  for (const [k, v] of Object.entries(attrs)) if (n.attrs[k] !== v) n.setAttribute(k, v);
  for (const k of Object.keys(n.attrs)) if (!(k in attrs)) n.removeAttribute(k);
  n.attrs = attrs;
  if (text !== undefined && n.textContent !== text) n.textContent = text;
}

// Draws the water column `g` into `svg`, a drawing emptyProfile or profileSvg made, keeping every element
// that stays: the same drawing as a new one, made with a fraction of the work.
export function drawProfile(svg, g) {
  let last = svg.firstChild;
  svg.drawn = parts(g).map((shapes, p) => {
    const before = svg.drawn[p] || [];
    const nodes = shapes.map((shape, i) => {
      let n = before[i];
      if (n?.localName === shape[0]) {
        redraw(n, shape);
      } else {
        const made = node(...shape);
        made.attrs = shape[1];
        if (n) n.replaceWith(made);
        else last.after(made);
        n = made;
      }
      last = n;
      return n;
    });
    for (const n of before.slice(shapes.length)) n.remove();
    return nodes;
  });
  return svg;
}

export function profileSvg(g) {
  return drawProfile(emptyProfile(), g);
}
