// Make it fit: the core's proposal shown as the window shows it, applied as one edit.
import { el, clear } from './dom.js';

const titles = {
  interval: 'Shortest ensemble interval that lasts',
  pings: 'Most pings that last',
  lag: 'Lag for the water expected',
};

export function fit(page, what) {
  const result = page.core.fit(page.plan, what);
  const dialog = document.getElementById('fit');
  clear(dialog);
  if (result.error) {
    dialog.append(el('p', {}, result.error), el('button', { onclick: () => dialog.close() }, 'Close'));
  } else {
    // The verdict of the proposed plan first, then the core's preview as the window shows
    // it (what moves, packs, card, each tab), its rows scrolling within the dialog.
    const rows = result.preview.map((r) =>
      el('tr', {}, el('td', {}, r.name), el('td', {}, r.before), el('td', {}, '→'), el('td', {}, r.after)));
    dialog.append(
      el('h2', {}, titles[what]),
      el('p', { id: 'fit-verdict' }, result.answers.verdict),
      el('div', { class: 'fit-rows' }, el('table', { class: 'fit-preview' }, ...rows)),
      el('div', { class: 'buttons' },
        el('button', { id: 'fit-apply', onclick: () => {
          dialog.close();
          page.take(page.core.applyFit(page.plan, result.changes), `Make it fit: ${what}`);
          document.querySelector('#tab-bar [aria-selected="true"]')?.focus();
        } }, 'Apply'),
        el('button', { onclick: () => dialog.close() }, 'Cancel')),
    );
  }
  dialog.showModal();
}
