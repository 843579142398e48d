// The answers always in view: the toolbar's state, the totals and verdict, the messages.
import { el, clear } from './dom.js';

export function renderToolbar(page) {
  document.getElementById('undo').disabled = !page.history.canUndo();
  document.getElementById('redo').disabled = !page.history.canRedo();
  document.getElementById('undo').title = page.history.canUndo() ? `Undo ${page.history.undoName()}` : 'Undo';
  document.getElementById('redo').title = page.history.canRedo() ? `Redo ${page.history.redoName()}` : 'Redo';
  document.getElementById('file-name').textContent =
    `${page.fileName || 'Untitled plan'}${page.modified() ? ' (modified)' : ''}`;
}

// The verdict's look for each tone the core gives.
const toneClass = { good: '', caution: 'caution', short: 'warning' };

export function renderAnswers(page, plan, answers, view) {
  const a = answers.answers;
  const t = answers.totals;
  const box = document.getElementById('answers');
  clear(box);
  const tone = toneClass[view.tone];
  box.append(
    el('div', { class: 'totals' },
      el('span', {}, el('b', {}, 'Total Power Usage: '), t.power),
      el('span', { id: 'battery-total', title: `Battery bar: ${a.battery_bar}\n${a.derating}` },
        el('b', {}, 'Total Num Batteries: '), t.num_batteries_text, ` (${t.battery_bar_percent}%)`),
      el('span', {}, el('b', {}, 'Total Data Usage: '), t.data_usage, ` (${t.data_bar_percent}%)`),
      el('span', {}, t.recording),
      el('span', {}, t.salinity)),
  );
  if (plan.tabs.length > 0) {
    box.append(el('p', { id: 'verdict', class: `verdict ${tone}` }, a.verdict, ' ', el('span', { class: 'dates' }, a.dates)));
    if (a.turns) box.append(el('p', { id: 'turns' }, a.turns));
    if (a.idle_note) box.append(el('p', { id: 'idle-note', class: 'verdict caution' }, a.idle_note));
    box.append(el('p', { id: 'reserve' }, a.reserve));
    // The water expected, and every caution the core gives, in its words.
    if (a.conditions) box.append(el('p', { id: 'conditions' }, a.conditions));
    for (const c of a.cautions) box.append(el('p', { class: 'verdict caution caution-line' }, c));
    box.append(el('div', { class: 'buttons' },
      el('button', { id: 'fit-interval', onclick: () => page.fit('interval') }, 'Make it fit: interval'),
      el('button', { id: 'fit-pings', onclick: () => page.fit('pings') }, 'Make it fit: pings'),
      a.velocities_wrap ? el('button', { id: 'fit-lag', onclick: () => page.fit('lag') }, 'Make it fit: lag') : null));
  } else {
    box.append(el('p', { id: 'verdict' }, 'Add a subsystem to begin configuring...'));
  }
  const verdict = document.getElementById('verdict').textContent;
  const bar = document.getElementById('verdict-bar');
  bar.textContent = verdict;
  const away = bar.classList.contains('away');
  bar.className = `verdict ${plan.tabs.length > 0 ? tone : ''}`;
  bar.classList.toggle('away', away);
  if (verdict !== page.verdictSaid) {
    page.verdictSaid = verdict;
    document.getElementById('verdict-live').textContent = verdict;
  }
}

// The narrow screen's verdict bar shows only while the answers are scrolled out of view.
export function watchVerdict() {
  const bar = document.getElementById('verdict-bar');
  const answers = document.getElementById('answers');
  new IntersectionObserver(([entry]) => bar.classList.toggle('away', !entry.isIntersecting))
    .observe(answers);
}

export function renderMessages(page) {
  const bar = document.getElementById('messages');
  clear(bar);
  for (const [n, { text }] of page.messages.entries()) {
    bar.append(el('div', { class: 'message' }, el('span', {}, text),
      el('button', { 'aria-label': 'Dismiss', onclick: () => {
        page.messages.splice(n, 1);
        page.renderMessages();
        // On to the next message, else back to the tabs.
        const dismiss = bar.querySelectorAll('button');
        (dismiss[Math.min(n, dismiss.length - 1)]
          || document.querySelector('#tab-bar [aria-selected="true"]')
          || document.getElementById('add-tab'))?.focus();
      } }, '×')));
  }
}
