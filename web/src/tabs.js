// The subsystem tabs: the tab list, and the tab in view with its form, predictions,
// texts and water column. Each part is built once and then only given what changed, so a
// value typed or another tab shown redraws no more than it must.
import { el, clear } from './dom.js';
import { formRow } from './form.js';
import { drawProfile, emptyProfile } from './profile.js';

// Shows tab `i` and puts the focus on it, as a tab list does.
export function showTab(page, i) {
  page.activeTab = i;
  page.render();
  document.querySelector('#tab-bar [aria-selected="true"]')?.focus();
}

// The tabs alone form the tab list: the arrow keys move between them, Tab leaves it.
function renderTabBar(page, plan, answers) {
  const bar = document.getElementById('tab-bar');
  const labels = answers.tabs.map((t) => t.label);
  const count = plan.tabs.length;
  if (bar.shownLabels !== labels.join('\n')) {
    const focused = bar.contains(document.activeElement);
    bar.shownLabels = labels.join('\n');
    clear(bar);
    labels.forEach((label, i) => bar.append(el('button', {
      class: 'tab', id: `tab-${i}`, role: 'tab', 'aria-controls': 'tab-body',
      onclick: () => page.showTab(i),
      onkeydown: (e) => {
        const to = { ArrowRight: i + 1, ArrowLeft: i - 1, Home: 0, End: count - 1 }[e.key];
        if (to === undefined) return;
        e.preventDefault();
        page.showTab((to + count) % count);
      },
    }, label)));
    bar.shownTab = -1;
    if (focused) bar.focusAfter = true;
  }
  if (bar.shownTab !== page.activeTab) {
    bar.shownTab = page.activeTab;
    [...bar.children].forEach((button, i) => {
      const selected = i === page.activeTab;
      button.className = selected ? 'tab active' : 'tab';
      button.setAttribute('aria-selected', String(selected));
      button.tabIndex = selected ? 0 : -1;
    });
  }
  if (bar.focusAfter) {
    bar.focusAfter = false;
    bar.querySelector('[aria-selected="true"]')?.focus();
  }
}

// The list of subsystems a new tab may have, and ADD.
function renderAdding(page, plan) {
  const codes = page.settings.panel.find((s) => s.key === 'subsystem_choice');
  const adding = document.getElementById('tab-add');
  let choice = document.getElementById('add-code');
  if (!choice) {
    choice = el('select', { id: 'add-code', 'aria-label': 'Subsystem' },
      ...codes.choices.map((c) => el('option', { value: c.value }, c.label)));
    choice.onchange = () => page.setValue(-1, codes, choice.value);
    adding.append(choice, el('button', { id: 'add-tab', onclick: () => {
      const label = codes.choices.find((c) => c.value === choice.value)?.label || choice.value;
      if (page.take(page.core.tabs(page.plan, 'add', -1, choice.value), `Add ${label}`)) {
        page.showTab(JSON.parse(page.plan).tabs.length - 1);
      }
    } }, 'ADD'));
  }
  if (choice.value !== plan.panel.subsystem_choice) choice.value = plan.panel.subsystem_choice;
}

// The tab's form, its predictions and its texts, built once for every tab alike.
function buildTabView(page, body) {
  clear(body);
  const rows = new Map();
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
    const row = formRow(s, undefined, send, page.say.bind(page), `tab.${s.key}`,
      (text, kept) => page.core.typed(true, s.key, text, kept));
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
  const figures = new Map();
  const predictions = el('dl', {});
  for (const [name, key] of PREDICTIONS) {
    const dd = el('dd', {});
    figures.set(key, dd);
    predictions.append(el('dt', {}, name), dd);
  }
  const pre = (cls) => el('pre', { class: cls });
  const texts = { summary: pre('status'), warnings: pre('errors'), profile_warning: pre('errors') };
  const drawing = emptyProfile();
  // The core's offers for the tab: the interval a LOAD needs, the bins that fit.
  const offers = el('div', { class: 'offers' });
  body.append(
    el('section', { class: 'predictions' }, el('h2', {}, 'Predictions'), predictions),
    el('div', { class: 'texts' },
      el('section', {}, el('h2', {}, 'Status'), texts.summary),
      el('section', {}, el('h2', {}, 'Warnings and advice'), texts.warnings),
      el('section', { class: 'profile' }, el('h2', {}, 'Profile'), drawing, texts.profile_warning),
      offers),
    form,
    el('div', { class: 'buttons' },
      el('button', { id: 'clone-tab', onclick: () => afterwards(page.take(page.core.tabs(page.plan, 'clone', page.activeTab, ''), `Clone ${label()}`)) }, 'Clone'),
      el('button', { id: 'close-tab', onclick: () => afterwards(page.take(page.core.tabs(page.plan, 'close', page.activeTab, ''), `Close ${label()}`)) }, 'Close')));
  return { rows, figures, texts, drawing, offers, shownTab: -1, profile: '' };
}

const PREDICTIONS = [['Power Usage', 'power'], ['Number of Batteries', 'num_batteries'],
  ['Data Usage', 'data_usage'], ['First Bin Position', 'first_bin'], ['Water Profile Range', 'wp_range'],
  ['Bottom Track Range', 'bt_range'], ['Maximum Velocity', 'max_velocity'], ['Standard Deviation', 'std']];

// A text shown only when it changed: a node given the same text is left alone.
const put = (node, text) => {
  if (node.textContent !== text) node.textContent = text;
};

// `decided`: what the evaluation says the forms disable and offer.
export function renderTabs(page, plan, answers, profiles, decided) {
  renderTabBar(page, plan, answers);
  renderAdding(page, plan);
  const body = document.getElementById('tab-body');
  if (plan.tabs.length === 0) {
    clear(body);
    page.tabView = null;
    return;
  }
  if (!page.tabView) page.tabView = buildTabView(page, body);
  const view = page.tabView;
  const i = page.activeTab;
  const tab = plan.tabs[i];
  const x = answers.tabs[i].texts;
  // Another tab shown: every box shows its value, whatever was typed or chosen for the last.
  const switched = view.shownTab !== i;
  view.shownTab = i;
  const valueOf = (s) => (s.key.startsWith('output_flags.') ? tab.output_flags[s.key.slice(13)] : tab[s.key]);
  for (const s of page.settings.tab) {
    // A choice waiting for its edit shows the plan's only where the plan's changed.
    const row = view.rows.get(s.key);
    const value = valueOf(s);
    row.enable(!decided.tabs[i].disabled.includes(s.key));
    if (s.waits_for_edit && !switched && row.planValue === value) continue;
    row.planValue = value;
    row.update(value, switched);
  }
  for (const [, key] of PREDICTIONS) put(view.figures.get(key), x[key]);
  for (const key of Object.keys(view.texts)) put(view.texts[key], x[key]);
  // The drawing is drawn again only when the water column changed, and then only what changed.
  const profile = JSON.stringify(profiles[i]);
  if (profile !== view.profile) {
    view.profile = profile;
    drawProfile(view.drawing, profiles[i]);
  }
  renderOffers(page, i, decided, view.offers);
}

function renderOffers(page, i, decided, offers) {
  clear(offers);
  // Once it no longer stands the offer goes for good, as in the window.
  if (page.intervalOffer && !page.core.intervalOfferStands(page.plan, page.intervalOffer.needed_cei_s)) {
    page.intervalOffer = null;
  }
  const offer = page.intervalOffer;
  if (offer?.tab === i) {
    offers.append(el('p', { id: 'interval-offer' }, offer.notice, ' ', el('button', { onclick: () => page.take(
      page.core.setValue(page.plan, -1, 'cei_s', JSON.stringify(offer.needed_cei_s)), 'Ensemble Interval') },
    `Use ${offer.needed_cei_text} s`)));
  }
  // The core's offer of the bins that end within the clean range.
  const { fit_bins: bins, fit_bins_tooltip: tip } = decided.tabs[i];
  if (bins !== null) {
    offers.append(el('button', { id: 'fit-bins', title: tip, onclick: () => page.take(
      page.core.setValue(page.plan, i, 'cwpbn', JSON.stringify(bins)), 'Fit Bins') }, 'Fit Bins'));
  }
}
