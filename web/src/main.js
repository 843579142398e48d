// The page: one view of the core. It keeps the plan as plan-file text, sends every edit to
// the core and shows what the core's evaluation gives back. No rule is decided here.
import { startCore } from './core.js';
import { profileSvg } from './profile.js';
import { formRow, parseNumber } from './form.js';
import { History } from './history.js';
import { decodePlanLink, encodeCompressedLink } from './link.js';
import { el, clear, download, pickFile } from './dom.js';
import { KeptWork } from './kept.js';

class Page {
  constructor(core) {
    this.core = core;
    this.settings = core.settings();
    this.history = new History();
    this.fileName = '';
    this.saved = '';
    this.activeTab = 0;
    this.messages = [];  // [{cause, text}]: one message a cause
    this.kept = new KeptWork();
    this.plan = core.startPlan(nextFullHour());
    this.saved = this.plan;
  }

  // What an undo step brings back: the plan, and the file it came from and was saved as.
  state() {
    return { plan: this.plan, fileName: this.fileName, saved: this.saved };
  }

  restore(state) {
    this.plan = state.plan;
    this.fileName = state.fileName;
    this.saved = state.saved;
  }

  // --- The plan and its changes -------------------------------------------------------

  // A changed plan from the core, as one undo step named as the core names it, else `name`.
  take(result, name) {
    if (result.error) {
      this.say(result.error);
      this.render();
      return false;
    }
    if (result.notice) this.say(result.notice);
    if (result.plan !== this.plan) {
      this.history.push(this.state(), result.edit || name);
      this.plan = result.plan;
    }
    this.render();
    return true;
  }

  setValue(tab, setting, value) {
    const label = tab < 0 ? setting.edit : setting.edit;
    this.take(this.core.setValue(this.plan, tab, setting.key, JSON.stringify(value)), label);
  }

  // Another plan altogether: what was said of the one before goes with it.
  replacePlan(planText, name, fileName, asSaved) {
    if (planText !== this.plan || fileName !== this.fileName) this.history.push(this.state(), name);
    this.messages = [];
    this.plan = planText;
    if (fileName !== undefined) this.fileName = fileName;
    if (asSaved) this.saved = planText;
    this.activeTab = 0;
    this.render();
  }

  undo() {
    const step = this.history.undo(this.state());
    if (step === null) return;
    this.restore(step);
    this.render();
  }

  redo() {
    const step = this.history.redo(this.state());
    if (step === null) return;
    this.restore(step);
    this.render();
  }

  modified() {
    return this.plan !== this.saved;
  }

  // Asks before unsaved work is replaced; true when the caller may go on.
  mayDiscard() {
    return !this.modified() || window.confirm('The plan has unsaved changes. Discard them?');
  }

  // Shows `text` until dismissed; a later message of the same cause (by default the same
  // text) replaces it, so that messages never pile up.
  say(text, cause = text) {
    const at = this.messages.findIndex((m) => m.cause === cause);
    if (at >= 0) this.messages[at] = { cause, text };
    else this.messages.push({ cause, text });
  }

  // --- Files ----------------------------------------------------------------------------

  async open() {
    const file = await pickFile('.kelpra,.txt,application/json,text/plain');
    if (!file || !this.mayDiscard()) return;
    const opened = this.core.openText(file.text, file.name.endsWith('.kelpra'));
    if (opened.error) {
      this.say(`${file.name} was not opened: ${opened.error}`, 'open');
      this.render();
      return;
    }
    // An imported command file has no plan file yet; a plan whose values had to be brought
    // within the limits is not what its file holds.
    this.replacePlan(opened.plan, opened.plan_file ? 'Open Plan' : 'Import Command File',
      opened.plan_file ? file.name : '', !(opened.plan_file && opened.notice));
    if (opened.notice) this.flash(opened.notice, 'open');
  }

  save() {
    const name = this.fileName || `${this.planName() || 'plan'}.kelpra`;
    download(name, this.core.writePlan(this.plan), 'application/json');
    this.fileName = name;
    this.saved = this.plan;
    this.render();
  }

  saveCommandFile() {
    const answers = this.core.evaluate(this.plan);
    const base = this.planName() || this.fileName.replace(/\.kelpra$/, '') || 'commands';
    download(`${base}.txt`, answers.command_file + '\n', 'text/plain');
  }

  planName() {
    return planNameOf(this.plan);
  }

  async copyLink() {
    const url = `${location.href.replace(/#.*$/, '')}#${await encodeCompressedLink(this.plan)}`;
    this.lastLink = url;
    // The address stays as it is: a reload later keeps the work, not the link.
    navigator.clipboard?.writeText(url).then(
      () => this.flash('Link copied.', 'link'),
      () => this.flash(url, 'link'),
    );
  }

  fit(what) {
    const titles = {
      interval: 'Shortest ensemble interval that lasts',
      pings: 'Most pings that last',
      lag: 'Lag for the water expected',
    };
    const result = this.core.fit(this.plan, what);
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
            this.take(this.core.applyFit(this.plan, result.changes), `Make it fit: ${what}`);
            document.querySelector('#tab-bar [aria-selected="true"]')?.focus();
          } }, 'Apply'),
          el('button', { onclick: () => dialog.close() }, 'Cancel')),
      );
    }
    dialog.showModal();
  }

  flash(text, cause) {
    this.say(text, cause);
    this.render();
  }

  // --- Nothing lost ---------------------------------------------------------------------

  autosave() {
    this.kept.keep(this.modified()
      ? { plan: this.plan, file: this.fileName, time: new Date().toISOString() } : null);
  }

  // Unsaved work of pages that are gone (closed, reloaded or crashed), offered back one at a
  // time: Recover makes it this page's plan, Discard deletes it. Nothing is deleted unasked.
  offerRecovery() {
    const bar = document.getElementById('recover');
    clear(bar);
    bar.hidden = true;
    const offer = this.kept.offers().find(({ entry }) => !this.core.openText(entry.plan, true).error);
    if (!offer) return;
    const { key, entry } = offer;
    const opened = this.core.openText(entry.plan, true);
    const what = `${planNameOf(opened.plan) || entry.file || 'Untitled plan'}, last changed ${localTime(entry.time)}`;
    const next = () => {
      this.kept.remove(key);
      this.offerRecovery();
      document.getElementById('tab-bar').querySelector('[aria-selected="true"]')?.focus();
    };
    bar.append(
      el('span', { id: 'recover-text' }, entry.closed
        ? `A page was closed or reloaded with unsaved changes: ${what}.`
        : `Kelpra did not close normally while a plan had unsaved changes: ${what}.`),
      el('button', { id: 'recover-yes', onclick: () => {
        if (!this.mayDiscard()) return;
        this.replacePlan(opened.plan, 'Recover', entry.file || '');
        next();
      } }, 'Recover'),
      el('button', { id: 'recover-no', onclick: next }, 'Discard'),
    );
    bar.hidden = false;
  }

  // --- Showing the plan -----------------------------------------------------------------

  render() {
    const plan = JSON.parse(this.plan);
    this.activeTab = Math.min(this.activeTab, Math.max(plan.tabs.length - 1, 0));
    // Only the tab in view draws its water column.
    const { answers, profiles } = this.core.show(this.plan, this.activeTab);
    document.title = `${this.fileName || 'Untitled plan'}${this.modified() ? ' *' : ''} - Kelpra`;
    this.renderToolbar();
    this.renderPanel(plan);
    this.renderAnswers(plan, answers);
    this.renderTabs(plan, answers, profiles);
    this.renderMessages();
    document.getElementById('commands').textContent = answers.command_file;
    this.shown = { plan, answers, profiles };
    this.autosave();
  }

  renderToolbar() {
    document.getElementById('undo').disabled = !this.history.canUndo();
    document.getElementById('redo').disabled = !this.history.canRedo();
    document.getElementById('undo').title = this.history.canUndo() ? `Undo ${this.history.undoName()}` : 'Undo';
    document.getElementById('redo').title = this.history.canRedo() ? `Redo ${this.history.redoName()}` : 'Redo';
    document.getElementById('file-name').textContent =
      `${this.fileName || 'Untitled plan'}${this.modified() ? ' (modified)' : ''}`;
  }

  // The forms are built once (the tab's again when another tab is shown) and then only
  // shown the plan's values.
  renderPanel(plan) {
    if (!this.panelRows) {
      const panel = document.getElementById('panel');
      clear(panel);
      this.panelRows = new Map();
      let group = null;
      let box = null;
      for (const s of this.settings.panel) {
        if (s.key === 'subsystem_choice') continue;
        if (s.group !== group) {
          group = s.group;
          box = el('fieldset', {}, el('legend', {}, group));
          panel.append(box);
        }
        const row = formRow(s, plan.panel[s.key] ?? s.default, (v) => this.setValue(-1, s, v), this.say.bind(this), `panel.${s.key}`);
        this.panelRows.set(s.key, row);
        box.append(row);
      }
    }
    for (const s of this.settings.panel) this.panelRows.get(s.key)?.update(plan.panel[s.key] ?? s.default);
  }

  renderAnswers(plan, answers) {
    const a = answers.answers;
    const t = answers.totals;
    const box = document.getElementById('answers');
    clear(box);
    const tone = !a.fits ? 'warning' : a.below_reserve ? 'caution' : '';
    box.append(
      el('div', { class: 'totals' },
        el('span', {}, el('b', {}, 'Total Power Usage: '), t.power),
        el('span', {}, el('b', {}, 'Total Num Batteries: '), t.num_batteries_text, ` (${t.battery_bar_percent}%)`),
        el('span', {}, el('b', {}, 'Total Data Usage: '), t.data_usage, ` (${t.data_bar_percent}%)`),
        el('span', {}, t.recording),
        el('span', {}, t.salinity)),
    );
    if (plan.tabs.length > 0) {
      box.append(el('p', { id: 'verdict', class: `verdict ${tone}` }, a.verdict, ' ', el('span', { class: 'dates' }, a.dates)));
      if (a.turns) box.append(el('p', { id: 'turns' }, a.turns));
      // The water expected, and every caution the core gives, in its words.
      if (a.conditions) box.append(el('p', { id: 'conditions' }, a.conditions));
      for (const c of a.cautions) box.append(el('p', { class: 'verdict caution caution-line' }, c));
      box.append(el('div', { class: 'buttons' },
        el('button', { id: 'fit-interval', onclick: () => this.fit('interval') }, 'Make it fit: interval'),
        el('button', { id: 'fit-pings', onclick: () => this.fit('pings') }, 'Make it fit: pings'),
        a.velocities_wrap ? el('button', { id: 'fit-lag', onclick: () => this.fit('lag') }, 'Make it fit: lag') : null));
    } else {
      box.append(el('p', { id: 'verdict' }, 'Add a subsystem to begin configuring...'));
    }
  }

  // Shows tab `i` and puts the focus on it, as a tab list does.
  showTab(i) {
    this.activeTab = i;
    this.render();
    document.querySelector('#tab-bar [aria-selected="true"]')?.focus();
  }

  renderTabs(plan, answers, profiles) {
    const bar = document.getElementById('tab-bar');
    const focused = bar.contains(document.activeElement);
    clear(bar);
    // The tabs alone form the tab list: the arrow keys move between them, Tab leaves it.
    const count = plan.tabs.length;
    plan.tabs.forEach((tab, i) => {
      const label = answers.tabs[i].label;
      const selected = i === this.activeTab;
      bar.append(el('button', {
        class: selected ? 'tab active' : 'tab', id: `tab-${i}`,
        role: 'tab', 'aria-selected': String(selected), 'aria-controls': 'tab-body',
        tabindex: selected ? '0' : '-1',
        onclick: () => this.showTab(i),
        onkeydown: (e) => {
          const to = { ArrowRight: i + 1, ArrowLeft: i - 1, Home: 0, End: count - 1 }[e.key];
          if (to === undefined) return;
          e.preventDefault();
          this.showTab((to + count) % count);
        },
      }, label));
    });
    if (focused) bar.querySelector('[aria-selected="true"]')?.focus();
    const codes = this.settings.panel.find((s) => s.key === 'subsystem_choice');
    const adding = document.getElementById('tab-add');
    const choiceFocused = adding.contains(document.activeElement) ? document.activeElement.id : null;
    clear(adding);
    const choice = el('select', { id: 'add-code', 'aria-label': 'Subsystem' },
      ...codes.choices.map((c) => el('option', { value: c.value, selected: c.value === plan.panel.subsystem_choice ? '' : null }, c.label)));
    choice.onchange = () => this.setValue(-1, codes, choice.value);
    adding.append(choice, el('button', { id: 'add-tab', onclick: () => {
      const label = codes.choices.find((c) => c.value === choice.value)?.label || choice.value;
      if (this.take(this.core.tabs(this.plan, 'add', -1, choice.value), `Add ${label}`)) {
        this.showTab(JSON.parse(this.plan).tabs.length - 1);
      }
    } }, 'ADD'));
    if (choiceFocused) document.getElementById(choiceFocused)?.focus();

    const body = document.getElementById('tab-body');
    if (plan.tabs.length === 0) {
      clear(body);
      this.tabView = null;
      return;
    }
    const i = this.activeTab;
    const tab = plan.tabs[i];
    const out = answers.tabs[i];
    const x = out.texts;
    const valueOf = (s) => (s.key.startsWith('output_flags.') ? tab.output_flags[s.key.slice(13)] : tab[s.key]);
    const identity = `${i}/${plan.tabs.length}/${tab.code}`;
    if (!this.tabView || this.tabView.identity !== identity) {
      clear(body);
      const rows = new Map();
      const results = el('section', { class: 'predictions' });
      const texts = el('div', { class: 'texts' });
      const form = el('div', { class: 'tab-form' });
      let group = null;
      let box = null;
      for (const s of this.settings.tab) {
        if (s.group !== group) {
          group = s.group;
          box = el('fieldset', {}, el('legend', {}, group));
          form.append(box);
        }
        // A choice that waits for its edit (the recommended setup) changes nothing until LOAD
        // takes it; the core says what was loaded, or why nothing was.
        const send = s.waits_for_edit ? () => {} : (v) => this.setValue(this.activeTab, s, v);
        const row = formRow(s, valueOf(s), send, this.say.bind(this), `tab.${s.key}`);
        rows.set(s.key, row);
        box.append(row);
        if (s.waits_for_edit) {
          const list = row.querySelector('select');
          box.append(el('button', { id: 'load-setup', onclick: () => {
            const chosen = s.choices.find((c) => String(c.value) === list.value);
            this.take(this.core.loadSetup(this.plan, this.activeTab, chosen.value), `Load ${chosen.label}`);
          } }, 'LOAD'));
        }
      }
      const label = () => this.shown.answers.tabs[this.activeTab].label;
      const afterwards = (done) => {
        if (!done) return;
        const tabs = JSON.parse(this.plan).tabs.length;
        if (tabs > 0) this.showTab(Math.min(this.activeTab, tabs - 1));
        else document.getElementById('add-tab')?.focus();
      };
      body.append(results, texts, form, el('div', { class: 'buttons' },
        el('button', { id: 'clone-tab', onclick: () => afterwards(this.take(this.core.tabs(this.plan, 'clone', this.activeTab, ''), `Clone ${label()}`)) }, 'Clone'),
        el('button', { id: 'close-tab', onclick: () => afterwards(this.take(this.core.tabs(this.plan, 'close', this.activeTab, ''), `Close ${label()}`)) }, 'Close')));
      this.tabView = { identity, rows, results, texts };
    }
    for (const s of this.settings.tab) {
      // A choice waiting for its edit shows the plan's only where the plan's changed.
      const row = this.tabView.rows.get(s.key);
      if (s.waits_for_edit && row.planValue === valueOf(s)) continue;
      row.planValue = valueOf(s);
      row.update(valueOf(s));
    }
    const { results, texts } = this.tabView;
    clear(results);
    results.append(
      el('h3', {}, 'Predictions'),
      el('dl', {},
        ...[['Power Usage', x.power], ['Number of Batteries', x.num_batteries], ['Data Usage', x.data_usage],
          ['First Bin Position', x.first_bin], ['Water Profile Range', x.wp_range], ['Bottom Track Range', x.bt_range],
          ['Maximum Velocity', x.max_velocity], ['Standard Deviation', x.std]]
          .flatMap(([k, v]) => [el('dt', {}, k), el('dd', {}, v)])));
    clear(texts);
    texts.append(
      el('section', {}, el('h3', {}, 'Status'), el('pre', { class: 'status' }, x.summary)),
      el('section', {}, el('h3', {}, 'Errors'), el('pre', { class: 'errors' }, x.warnings)),
      el('section', { class: 'profile' }, el('h3', {}, 'Profile'), profileSvg(profiles[i]),
        el('pre', { class: 'errors' }, x.profile_warning)));
  }

  renderMessages() {
    const bar = document.getElementById('messages');
    clear(bar);
    for (const [n, { text }] of this.messages.entries()) {
      bar.append(el('div', { class: 'message' }, el('span', {}, text),
        el('button', { 'aria-label': 'Dismiss', onclick: () => {
          this.messages.splice(n, 1);
          this.renderMessages();
          // On to the next message, else back to the tabs.
          const dismiss = bar.querySelectorAll('button');
          (dismiss[Math.min(n, dismiss.length - 1)]
            || document.querySelector('#tab-bar [aria-selected="true"]')
            || document.getElementById('add-tab'))?.focus();
        } }, '×')));
    }
  }

  // The printed brief: what, where, until when, whether it lasts, each subsystem.
  renderBrief(plan, answers, profiles) {
    const brief = document.getElementById('brief');
    clear(brief);
    const p = plan.panel;
    brief.append(
      el('h1', {}, p.name || this.fileName || 'Kelpra deployment plan'),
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
}

// The deployment name a plan file holds; empty when none.
function planNameOf(planText) {
  try {
    return JSON.parse(planText).panel.name || '';
  } catch {
    return '';
  }
}

const two = (n) => String(n).padStart(2, '0');

// A moment as local date and time, "2026-12-15 18:58".
function localTime(iso) {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return 'at an unknown time';
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
}

function nextFullHour() {
  const d = new Date();
  d.setMinutes(0, 0, 0);
  d.setHours(d.getHours() + 1);
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}T${two(d.getHours())}:00`;
}

function layout() {
  const app = document.getElementById('app');
  clear(app);
  app.append(
    el('header', {},
      el('strong', {}, 'Kelpra'),
      el('span', { id: 'file-name' }),
      el('nav', {},
        el('button', { id: 'new' }, 'New'),
        el('button', { id: 'open' }, 'Open…'),
        el('button', { id: 'save' }, 'Save'),
        el('button', { id: 'save-commands' }, 'Save Command File'),
        el('button', { id: 'copy-link' }, 'Copy Link'),
        el('button', { id: 'undo', title: 'Undo' }, 'Undo'),
        el('button', { id: 'redo', title: 'Redo' }, 'Redo'),
        el('button', { id: 'print' }, 'Print'))),
    el('div', { id: 'recover', class: 'recover', hidden: '' }),
    el('main', {},
      el('aside', { id: 'panel', 'aria-label': 'Deployment' }),
      el('div', { id: 'right' },
        el('section', { id: 'answers', 'aria-live': 'polite' }),
        el('div', { id: 'messages' }),
        el('div', { class: 'tab-strip' },
          el('div', { id: 'tab-bar', role: 'tablist', 'aria-label': 'Subsystems' }),
          el('div', { id: 'tab-add' })),
        el('div', { id: 'tab-scroll' },
          el('div', { id: 'tab-body' }),
          el('details', {}, el('summary', {}, 'Command File'), el('pre', { id: 'commands' }))))),
    el('div', { id: 'brief', class: 'brief' }),
    el('dialog', { id: 'fit' }),
  );
}

startCore().then(async (core) => {
  window.kelpra = core;
  layout();
  const page = new Page(core);
  window.kelpraPage = page;
  const on = (id, f) => { document.getElementById(id).onclick = f; };
  on('new', () => {
    if (!page.mayDiscard()) return;
    page.replacePlan(core.startPlan(nextFullHour()), 'New Plan', '', true);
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
    const { plan, answers } = page.shown;
    page.renderBrief(plan, answers, page.core.show(page.plan, -1).profiles);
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

export { parseNumber };
