// The deployment panel's form, built from the settings catalogue.
import { el, clear } from './dom.js';
import { formRow } from './form.js';

// The forms are built once (the tab's again when another tab is shown) and then only
// shown the plan's values.
export function renderPanel(page, plan, view) {
  if (!page.panelRows) {
    const panel = document.getElementById('panel');
    clear(panel);
    page.panelRows = new Map();
    let group = null;
    let box = null;
    for (const s of page.settings.panel) {
      if (s.key === 'subsystem_choice') continue;
      if (s.group !== group) {
        group = s.group;
        box = el('fieldset', {}, el('legend', {}, group));
        panel.append(box);
      }
      const row = formRow(s, plan.panel[s.key] ?? s.default, (v) => page.setValue(-1, s, v), page.say.bind(page), `panel.${s.key}`,
        (text, kept) => page.core.typed(false, s.key, text, kept));
      page.panelRows.set(s.key, row);
      box.append(row);
    }
  }
  for (const s of page.settings.panel) {
    const row = page.panelRows.get(s.key);
    row?.update(plan.panel[s.key] ?? s.default);
    row?.enable(!view.disabled.includes(s.key));
  }
}
