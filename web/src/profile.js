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

function fmt(v, decimals) {
  return (Math.round(v * 10 ** decimals) / 10 ** decimals).toFixed(decimals);
}

export function profileSvg(g) {
  const W = 320;
  const H = 260;
  const top = 18;
  const bottom = H - 8;
  const axisX = 46;
  const colX = axisX + 8;
  const colW = 60;
  const span = Math.max(g.axis_bottom_m - g.axis_top_m, 1e-9);
  const y = (d) => top + ((d - g.axis_top_m) / span) * (bottom - top);
  const svg = node('svg', { viewBox: `0 0 ${W} ${H}`, class: 'profile-svg', role: 'img', 'aria-label': 'Profile' });
  const defs = node('defs', {});
  defs.append(
    Object.assign(node('pattern', { id: 'hatch', width: 6, height: 6, patternUnits: 'userSpaceOnUse', patternTransform: 'rotate(45)' }), {}),
  );
  defs.firstChild.append(node('line', { x1: 0, y1: 0, x2: 0, y2: 6, class: 'hatch' }));
  const cross = node('pattern', { id: 'cross', width: 6, height: 6, patternUnits: 'userSpaceOnUse' });
  cross.append(node('path', { d: 'M0 0L6 6M6 0L0 6', class: 'cross' }));
  defs.append(cross);
  svg.append(defs);
  svg.append(node('text', { x: 0, y: 12, class: 'axis-title' }, 'Depth (m)'));
  svg.append(node('line', { x1: axisX, y1: top, x2: axisX, y2: bottom, class: 'axis' }));
  const step = g.ticks_m.length > 1 ? g.ticks_m[1] - g.ticks_m[0] : 1;
  const decimals = step >= 1 ? 0 : Math.ceil(-Math.log10(step) - 1e-9);
  for (const t of g.ticks_m) {
    svg.append(node('line', { x1: axisX - 4, y1: y(t), x2: axisX, y2: y(t), class: 'axis' }));
    svg.append(node('text', { x: axisX - 6, y: y(t) + 4, 'text-anchor': 'end', class: 'tick' }, fmt(t, decimals)));
  }
  const waterEnd = g.boundary_m !== null ? y(g.boundary_m) : g.looking_up ? top : bottom;
  const ty = y(g.transducer_m);
  svg.append(node('rect', { x: colX, y: Math.min(ty, waterEnd), width: colW, height: Math.abs(waterEnd - ty), class: 'water' }));
  if (g.boundary_m !== null && g.clean_end_m !== null) {
    const a = y(g.clean_end_m);
    const b = y(g.boundary_m);
    svg.append(node('rect', { x: colX, y: Math.min(a, b), width: colW, height: Math.abs(b - a), class: 'sidelobe' }));
  }
  for (const [topM, bottomM, reachable, beyond] of g.cells) {
    if (beyond && !(bottomM > topM)) continue;
    const h = Math.max(y(bottomM) - y(topM), 0.5);
    const cls = beyond ? 'cell beyond' : reachable ? 'cell' : 'cell unreachable';
    svg.append(node('rect', { x: colX, y: y(topM), width: colW, height: h, class: cls }));
  }
  const back = g.looking_up ? 6 : -6;
  svg.append(node('path', { d: `M${colX - 4} ${ty + back}L${colX + colW + 4} ${ty + back}L${colX + colW / 2} ${ty}Z`, class: 'adcp' }));
  const labels = [[ty, `ADCP ${fmt(g.transducer_m, 2)} m`, 'ink']];
  const mark = (depth, length, name, cls) => {
    svg.append(node('line', { x1: colX - 3, y1: y(depth), x2: colX + colW + 6, y2: y(depth), class: `mark ${cls}` }));
    labels.push([y(depth), `${name} ${fmt(length, 2)} m`, cls]);
  };
  if (g.boundary_m !== null) {
    mark(g.boundary_m, Math.abs(g.boundary_m - g.transducer_m), g.looking_up ? 'Surface' : 'Seabed', 'ink');
  }
  if (g.configured_end_m !== null) mark(g.configured_end_m, g.configured_m, 'Configured', 'ink');
  if (g.wp_range_end_m !== null) mark(g.wp_range_end_m, g.wp_range_m, 'Profile', 'range');
  if (g.bt_range_end_m !== null) mark(g.bt_range_end_m, g.bt_range_m, 'Bottom track', 'bt');
  if (g.unreachable_bins > 0) {
    labels.push([bottom - 14, `${g.unreachable_bins} ${g.unreachable_bins === 1 ? 'bin' : 'bins'} unreachable`, 'unreach']);
  }
  if (g.beyond_boundary_bins > 0) {
    labels.push([bottom, `${g.beyond_boundary_bins} ${g.beyond_boundary_bins === 1 ? 'bin' : 'bins'} past ${g.looking_up ? 'surface' : 'seabed'}`, 'ink']);
  }
  // Labels in depth order, a line apart.
  labels.sort((a, b) => a[0] - b[0]);
  let last = -Infinity;
  for (const l of labels) {
    l[0] = Math.max(l[0], last + 13);
    last = l[0];
  }
  const over = last - bottom;
  for (const l of labels) {
    const yy = over > 0 ? l[0] - over : l[0];
    svg.append(node('text', { x: colX + colW + 10, y: yy + 4, class: `label ${l[2]}` }, l[1]));
  }
  return svg;
}
