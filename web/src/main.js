// The page: one view of the core. It keeps the plan as plan-file text, sends every edit to
// the core and shows what the core's evaluation gives back. No rule is decided here. This file
// starts it and connects the header, the keys and the links; page.js holds the plan.
import { startCore } from './core.js';
import { decodePlanLink } from './link.js';
import { watchVerdict } from './answers.js';
import { layout } from './layout.js';
import { Page } from './page.js';
import { newPlan } from './plans.js';

startCore().then(async (core) => {
  window.kelpra = core;
  layout();
  const page = new Page(core);
  window.kelpraPage = page;
  const on = (id, f) => { document.getElementById(id).onclick = f; };
  on('new', () => {
    if (!page.mayDiscard()) return;
    page.replacePlan(newPlan(core), 'New Plan', '', true);
  });
  on('open', () => page.open());
  on('save', () => page.save());
  on('save-commands', () => page.saveCommandFile());
  on('copy-link', () => page.copyLink());
  on('undo', () => page.undo());
  on('redo', () => page.redo());
  on('print', () => window.print());
  document.addEventListener('keydown', (e) => {
    const key = e.key.toLowerCase();
    if (!(e.ctrlKey || e.metaKey)) return;
    // A box holding typing the plan has not taken yet undoes that typing itself; otherwise
    // the keys undo the plan's last edit, never an older text of the box.
    if ((key === 'z' || key === 'y') && e.target.pendingTyping?.()) return;
    if (key === 'z' && !e.shiftKey) { e.preventDefault(); page.undo(); }
    if ((key === 'z' && e.shiftKey) || key === 'y') { e.preventDefault(); page.redo(); }
    if (key === 's') { e.preventDefault(); page.save(); }
    if (key === 'o') { e.preventDefault(); page.open(); }
  });
  // The printed brief is laid out only for printing.
  window.addEventListener('beforeprint', () => {
    page.renderBrief(page.core.show(page.plan, -1).profiles);
  });
  window.addEventListener('beforeunload', (e) => {
    if (page.modified()) e.preventDefault();
  });

  // A plan in the link opens; unsaved work kept from pages that are gone is offered beside
  // it, never deleted by it.
  const link = await decodePlanLink(location.hash);
  if (link?.error) page.say(`The plan in the link was not opened: ${link.error}`, 'link');
  const linked = link?.text ?? null;
  if (linked !== null) {
    const opened = core.openText(linked, true);
    if (opened.error) {
      page.say(`The plan in the link was not opened: ${opened.error}`, 'link');
    } else {
      page.plan = opened.plan;
      // Values brought within their limits: said, and the plan is not the link's any more.
      page.saved = opened.notice ? linked : opened.plan;
      if (opened.notice) page.say(`The plan in the link: ${opened.notice}`, 'link');
    }
  }
  page.offerRecovery();
  page.render();
  watchVerdict();
  // A link pasted into this page's address bar changes only the hash: open its plan too.
  window.addEventListener('hashchange', async () => {
    const changed = await decodePlanLink(location.hash);
    if (!changed) return;
    if (changed.error) {
      page.flash(`The plan in the link was not opened: ${changed.error}`, 'link');
      return;
    }
    const opened = core.openText(changed.text, true);
    if (opened.error) {
      page.flash(`The plan in the link was not opened: ${opened.error}`, 'link');
      return;
    }
    if (!page.mayDiscard()) return;
    page.replacePlan(opened.plan, 'Open Link', '', true);
    if (opened.notice) {
      page.saved = changed.text;
      page.flash(`The plan in the link: ${opened.notice}`, 'link');
    }
  });
  document.documentElement.dataset.ready = 'true';
});

