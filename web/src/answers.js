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

// The answers' elements for the lines the answers `a` have (null before the first tab), each
// text an empty text node in `slots`, by name: made again only when the lines change.
function buildAnswers(page, box, a) {
  clear(box);
  const slots = {};
  const slot = (name) => { slots[name] = document.createTextNode(''); return slots[name]; };
  slots.batteries = el('span', { id: 'battery-total' },
    el('b', {}, 'Total Num Batteries: '), slot('num_batteries_text'), slot('battery_bar_percent'));
  box.append(
    el('div', { class: 'totals' },
      el('span', {}, el('b', {}, 'Total Power Usage: '), slot('power')),
      slots.batteries,
      el('span', {}, el('b', {}, 'Total Data Usage: '), slot('data_usage'), slot('data_bar_percent')),
      el('span', {}, slot('recording')),
      el('span', {}, slot('salinity'))),
  );
  if (!a) {
    box.append(el('p', { id: 'verdict' }, 'Add a subsystem to begin configuring...'));
    return slots;
  }
  slots.verdictLine = el('p', { id: 'verdict' }, slot('verdict'), ' ', el('span', { class: 'dates' }, slot('dates')));
  box.append(slots.verdictLine);
  if (a.turns) box.append(el('p', { id: 'turns' }, slot('turns')));
  if (a.idle_note) box.append(el('p', { id: 'idle-note', class: 'verdict caution' }, slot('idle_note')));
  box.append(el('p', { id: 'reserve' }, slot('reserve')));
  // The water expected, and every caution the core gives, in its words.
  if (a.conditions) box.append(el('p', { id: 'conditions' }, slot('conditions')));
  a.cautions.forEach((c, i) => box.append(el('p', { class: 'verdict caution caution-line' }, slot(`caution ${i}`))));
  box.append(el('div', { class: 'buttons' },
    el('button', { id: 'fit-interval', onclick: () => page.fit('interval') }, 'Make it fit: interval'),
    el('button', { id: 'fit-pings', onclick: () => page.fit('pings') }, 'Make it fit: pings'),
    a.velocities_wrap ? el('button', { id: 'fit-lag', onclick: () => page.fit('lag') }, 'Make it fit: lag') : null));
  return slots;
}

// A text node or attribute given a text only when it changed.
const put = (node, text) => {
  if (node.data !== text) node.data = text;
};
const attr = (node, name, text) => {
  if (node.getAttribute(name) !== text) node.setAttribute(name, text);
};

export function renderAnswers(page, plan, answers, view) {
  const a = plan.tabs.length > 0 ? answers.answers : null;
  const t = answers.totals;
  const box = document.getElementById('answers');
  // The elements stay while the plan has the same lines; only their texts follow the plan.
  const shape = a && [!!a.turns, !!a.idle_note, !!a.conditions, a.cautions.length, a.velocities_wrap].join();
  if (!page.answerSlots || page.answerShape !== shape) {
    page.answerShape = shape;
    page.answerSlots = buildAnswers(page, box, a);
  }
  const slots = page.answerSlots;
  const tone = toneClass[view.tone];
  const texts = {
    power: t.power, num_batteries_text: t.num_batteries_text, battery_bar_percent: ` (${t.battery_bar_percent}%)`,
    data_usage: t.data_usage, data_bar_percent: ` (${t.data_bar_percent}%)`, recording: t.recording, salinity: t.salinity,
  };
  attr(slots.batteries, 'title', `Battery bar: ${answers.answers.battery_bar}\n${answers.answers.derating}`);
  if (a) {
    Object.assign(texts, { verdict: a.verdict, dates: a.dates, turns: a.turns, idle_note: a.idle_note,
      reserve: a.reserve, conditions: a.conditions });
    a.cautions.forEach((c, i) => { texts[`caution ${i}`] = c; });
    attr(slots.verdictLine, 'class', `verdict ${tone}`);
  }
  for (const [name, text] of Object.entries(texts)) if (slots[name]) put(slots[name], String(text ?? ''));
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
