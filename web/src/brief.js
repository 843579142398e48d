// The printed brief: what, where, until when, whether it lasts, each subsystem.
import { el, clear } from './dom.js';
import { profileSvg } from './profile.js';

// The printed brief: what, where, until when, whether it lasts, each subsystem.
export function renderBrief(page, plan, answers, profiles) {
  const brief = document.getElementById('brief');
  clear(brief);
  const p = plan.panel;
  brief.append(
    el('h1', {}, p.name || page.fileName || 'Kelpra deployment plan'),
    el('p', {}, [p.site, p.deployment_start && `Start ${p.deployment_start}`].filter(Boolean).join(' · ')),
    el('p', { class: 'verdict' }, answers.answers.verdict, ' ', answers.answers.dates),
    el('p', {}, answers.answers.turns || ''),
    el('p', {}, answers.answers.reserve),
    el('table', {},
      el('tr', {}, ...['Subsystem', 'Energy', 'Batteries', 'Data', 'Range', 'Accuracy'].map((h) => el('th', {}, h))),
      ...answers.tabs.map((t) => el('tr', {}, ...[t.label, t.texts.power, t.texts.num_batteries, t.texts.data_usage, t.texts.wp_range, t.texts.std].map((c) => el('td', {}, c))))),
    ...answers.tabs.map((t, i) => el('section', { class: 'brief-tab' },
      el('h2', {}, t.label),
      el('pre', {}, t.texts.summary),
      el('pre', {}, t.texts.warnings + t.texts.profile_warning),
      profileSvg(profiles[i]))),
  );
}
