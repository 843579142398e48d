// Unsaved work kept in the browser and offered back (see kept.js).
import { el, clear } from './dom.js';
import { planNameOf, localTime } from './plans.js';

// Kept again only when the plan, its file or whether it is saved changed (not when another
// tab is shown), so the time kept is when the work last changed.
export function autosave(page) {
  const modified = page.modified();
  const what = `${modified}\n${page.fileName}\n${page.plan}`;
  if (what === page.keptWhat) return;
  page.keptWhat = what;
  page.kept.keep(modified
    ? { plan: page.plan, file: page.fileName, time: new Date().toISOString() } : null);
}

// Unsaved work of pages that are gone (closed, reloaded or crashed), offered back one at a
// time: Recover makes it page page's plan, Discard deletes it. Nothing is deleted unasked.
export function offerRecovery(page) {
  const bar = document.getElementById('recover');
  clear(bar);
  bar.hidden = true;
  const offer = page.kept.offers().find(({ entry }) => !page.core.openText(entry.plan, true).error);
  if (!offer) return;
  const { key, entry } = offer;
  const opened = page.core.openText(entry.plan, true);
  const what = `${planNameOf(opened.plan) || entry.file || 'Untitled plan'}, last changed ${localTime(entry.time)}`;
  const next = () => {
    page.kept.remove(key);
    page.offerRecovery();
    document.getElementById('tab-bar').querySelector('[aria-selected="true"]')?.focus();
  };
  bar.append(
    el('span', { id: 'recover-text' }, entry.closed
      ? `A page was closed or reloaded with unsaved changes: ${what}.`
      : `Kelpra did not close normally while a plan had unsaved changes: ${what}.`),
    el('button', { id: 'recover-yes', onclick: () => {
      if (!page.mayDiscard()) return;
      page.replacePlan(opened.plan, 'Recover', entry.file || '');
      next();
    } }, 'Recover'),
    el('button', { id: 'recover-no', onclick: next }, 'Discard'),
  );
  bar.hidden = false;
}
