// The subsystem tabs: the tab list, and the tab in view with its form, predictions,
// texts and water column.
import { el, clear } from './dom.js';
import { formRow } from './form.js';
import { profileSvg } from './profile.js';

// Shows tab `i` and puts the focus on it, as a tab list does.
export function showTab(page, i) {
  page.activeTab = i;
  page.render();
  document.querySelector('#tab-bar [aria-selected="true"]')?.focus();
}

export function renderTabs(page, plan, answers, profiles, view) {
  const bar = document.getElementById('tab-bar');
  const focused = bar.contains(document.activeElement);
  clear(bar);
  // The tabs alone form the tab list: the arrow keys move between them, Tab leaves it.
  const count = plan.tabs.length;
  plan.tabs.forEach((tab, i) => {
    const label = answers.tabs[i].label;
    const selected = i === page.activeTab;
    bar.append(el('button', {
      class: selected ? 'tab active' : 'tab', id: `tab-${i}`,
      role: 'tab', 'aria-selected': String(selected), 'aria-controls': 'tab-body',
      tabindex: selected ? '0' : '-1',
      onclick: () => page.showTab(i),
      onkeydown: (e) => {
        const to = { ArrowRight: i + 1, ArrowLeft: i - 1, Home: 0, End: count - 1 }[e.key];
        if (to === undefined) return;
        e.preventDefault();
        page.showTab((to + count) % count);
      },
    }, label));
  });
  if (focused) bar.querySelector('[aria-selected="true"]')?.focus();
  const codes = page.settings.panel.find((s) => s.key === 'subsystem_choice');
  const adding = document.getElementById('tab-add');
  const choiceFocused = adding.contains(document.activeElement) ? document.activeElement.id : null;
  clear(adding);
  const choice = el('select', { id: 'add-code', 'aria-label': 'Subsystem' },
    ...codes.choices.map((c) => el('option', { value: c.value, selected: c.value === plan.panel.subsystem_choice ? '' : null }, c.label)));
  choice.onchange = () => page.setValue(-1, codes, choice.value);
  adding.append(choice, el('button', { id: 'add-tab', onclick: () => {
    const label = codes.choices.find((c) => c.value === choice.value)?.label || choice.value;
    if (page.take(page.core.tabs(page.plan, 'add', -1, choice.value), `Add ${label}`)) {
      page.showTab(JSON.parse(page.plan).tabs.length - 1);
    }
  } }, 'ADD'));
  if (choiceFocused) document.getElementById(choiceFocused)?.focus();

  const body = document.getElementById('tab-body');
  if (plan.tabs.length === 0) {
    clear(body);
    page.tabView = null;
    return;
  }
  const i = page.activeTab;
  const tab = plan.tabs[i];
  const out = answers.tabs[i];
  const x = out.texts;
  const valueOf = (s) => (s.key.startsWith('output_flags.') ? tab.output_flags[s.key.slice(13)] : tab[s.key]);
  const identity = `${i}/${plan.tabs.length}/${tab.code}`;
  if (!page.tabView || page.tabView.identity !== identity) {
    clear(body);
    const rows = new Map();
    const results = el('section', { class: 'predictions' });
    const texts = el('div', { class: 'texts' });
    const form = el('div', { class: 'tab-form' });
    let group = null;
    let box = null;
    for (const s of page.settings.tab) {
      if (s.group !== group) {
        group = s.group;
        box = el('fieldset', {}, el('legend', {}, group));
        form.append(box);
      }
      // A choice that waits for its edit (the recommended setup) changes nothing until LOAD
      // takes it; the core says what was loaded, or why nothing was.
      const send = s.waits_for_edit ? () => {} : (v) => page.setValue(page.activeTab, s, v);
      const row = formRow(s, valueOf(s), send, page.say.bind(page), `tab.${s.key}`);
      rows.set(s.key, row);
      box.append(row);
      if (s.waits_for_edit) {
        const list = row.querySelector('select');
        box.append(el('button', { id: 'load-setup', onclick: () => {
          const chosen = s.choices.find((c) => String(c.value) === list.value);
          const loaded = page.core.loadSetup(page.plan, page.activeTab, chosen.value);
          // The interval the setup's averaging needs, offered while the core says it stands.
          if (!loaded.error) page.intervalOffer = loaded.needed_cei_s ? { ...loaded, tab: page.activeTab } : null;
          page.take(loaded, `Load ${chosen.label}`);
        } }, 'LOAD'));
      }
    }
    const label = () => page.shown.answers.tabs[page.activeTab].label;
    const afterwards = (done) => {
      if (!done) return;
      const tabs = JSON.parse(page.plan).tabs.length;
      if (tabs > 0) page.showTab(Math.min(page.activeTab, tabs - 1));
      else document.getElementById('add-tab')?.focus();
    };
    body.append(results, texts, form, el('div', { class: 'buttons' },
      el('button', { id: 'clone-tab', onclick: () => afterwards(page.take(page.core.tabs(page.plan, 'clone', page.activeTab, ''), `Clone ${label()}`)) }, 'Clone'),
      el('button', { id: 'close-tab', onclick: () => afterwards(page.take(page.core.tabs(page.plan, 'close', page.activeTab, ''), `Close ${label()}`)) }, 'Close')));
    page.tabView = { identity, rows, results, texts };
  }
  for (const s of page.settings.tab) {
    // A choice waiting for its edit shows the plan's only where the plan's changed.
    const row = page.tabView.rows.get(s.key);
    row.enable(!view.tabs[i].disabled.includes(s.key));
    if (s.waits_for_edit && row.planValue === valueOf(s)) continue;
    row.planValue = valueOf(s);
    row.update(valueOf(s));
  }
  const { results, texts } = page.tabView;
  clear(results);
  results.append(
    el('h2', {}, 'Predictions'),
    el('dl', {},
      ...[['Power Usage', x.power], ['Number of Batteries', x.num_batteries], ['Data Usage', x.data_usage],
        ['First Bin Position', x.first_bin], ['Water Profile Range', x.wp_range], ['Bottom Track Range', x.bt_range],
        ['Maximum Velocity', x.max_velocity], ['Standard Deviation', x.std]]
        .flatMap(([k, v]) => [el('dt', {}, k), el('dd', {}, v)])));
  clear(texts);
  texts.append(
    el('section', {}, el('h2', {}, 'Status'), el('pre', { class: 'status' }, x.summary)),
    el('section', {}, el('h2', {}, 'Warnings and advice'), el('pre', { class: 'errors' }, x.warnings)),
    el('section', { class: 'profile' }, el('h2', {}, 'Profile'), profileSvg(profiles[i]),
      el('pre', { class: 'errors' }, x.profile_warning)));
  // Once it no longer stands the offer goes for good, as in the window.
  if (page.intervalOffer && !page.core.intervalOfferStands(page.plan, page.intervalOffer.needed_cei_s)) {
    page.intervalOffer = null;
  }
  const offer = page.intervalOffer;
  if (offer?.tab === i) {
    texts.append(el('p', { id: 'interval-offer' }, offer.notice, ' ', el('button', { onclick: () => page.take(
      page.core.setValue(page.plan, -1, 'cei_s', JSON.stringify(offer.needed_cei_s)), 'Ensemble Interval') },
    `Use ${offer.needed_cei_text} s`)));
  }
  // The core's offer of the bins that end within the clean range.
  const { fit_bins: bins, fit_bins_tooltip: tip } = view.tabs[i];
  if (bins !== null) {
    texts.append(el('button', { id: 'fit-bins', title: tip, onclick: () => page.take(
      page.core.setValue(page.plan, i, 'cwpbn', JSON.stringify(bins)), 'Fit Bins') }, 'Fit Bins'));
  }
}
