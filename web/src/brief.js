// The printed brief: the desktop report's content (the core's report_of_plan), laid out for
// the browser's Print: what, where, until when, whether it lasts, the subsystems, each tab's
// settings, predictions, texts and water column, and the command file.
import { el, clear } from './dom.js';
import { profileSvg } from './profile.js';
import { localTime } from './plans.js';

const rowsTable = (rows, cls) => el('table', { class: cls },
  ...rows.map(([name, value]) => el('tr', {}, el('th', { scope: 'row' }, name), el('td', {}, value))));

const section = (title, ...content) => el('section', {}, el('h2', {}, title), ...content);

export function renderBrief(page, profiles) {
  const brief = document.getElementById('brief');
  clear(brief);
  const r = page.core.report(page.plan, page.fileName, localTime(new Date().toISOString()));
  if (r.error) {
    brief.append(el('p', {}, r.error));
    return;
  }
  const s = r.subsystems;
  brief.append(
    el('h1', {}, r.title),
    el('p', { class: 'brief-meta' }, `${r.plan_file} · ${r.date}`),
    rowsTable(r.facts, 'brief-facts'),
    ...r.verdict.map((line) => el('p', { class: `verdict ${r.verdict_tone}` }, line)),
    ...[r.reserve, r.turns, r.derating].filter(Boolean).map((line) => el('p', {}, line)),
    el('table', { class: 'brief-subsystems' },
      el('tr', {}, ...s.columns.map((h) => el('th', { scope: 'col' }, h))),
      ...s.rows.map((row) => el('tr', {}, ...row.map((c) => el('td', {}, c)))),
      s.totals.length ? el('tr', { class: 'totals' }, ...s.totals.map((c) => el('td', {}, c))) : null),
    r.warnings.length ? el('pre', { class: 'errors' }, r.warnings.join('\n')) : null,
    r.notes.length ? section('Notes', el('p', {}, r.notes.join('\n'))) : null,
    section('Deployment', rowsTable(r.deployment), rowsTable(r.totals)),
    ...r.tabs.map((t, i) => el('section', { class: 'brief-tab' },
      el('h2', {}, t.label),
      rowsTable(t.settings),
      rowsTable(t.predictions),
      el('pre', {}, t.summary.join('\n')),
      t.warnings.length ? el('pre', { class: 'errors' }, t.warnings.join('\n')) : null,
      profiles[i] ? profileSvg(profiles[i]) : null,
      t.energy.length ? rowsTable(t.energy) : null)),
    el('section', { class: 'brief-tab' }, el('h2', {}, 'Command file'),
      el('pre', { class: 'brief-commands' }, r.command_lines.join('\n'))),
  );
}
