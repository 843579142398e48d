// The page's frame: the header's actions, the deployment panel, the answers, the tabs.
import { el, clear } from './dom.js';

export function layout() {
  const app = document.getElementById('app');
  clear(app);
  app.append(
    el('header', {},
      el('h1', {}, 'Kelpra'),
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
    // Said to a screen reader when the verdict changes (the answers redraw at every edit).
    el('div', { id: 'verdict-live', class: 'sr-only', 'aria-live': 'polite' }),
    el('main', {},
      // On a narrow screen, where the answers scroll away, the verdict stays at the top.
      el('div', { id: 'verdict-bar', 'aria-hidden': 'true' }),
      el('aside', { id: 'panel', 'aria-label': 'Deployment' }),
      el('div', { id: 'right' },
        el('section', { id: 'answers', 'aria-label': 'Answers' }),
        el('div', { class: 'tab-strip' },
          el('div', { id: 'tab-bar', role: 'tablist', 'aria-label': 'Subsystems' }),
          el('div', { id: 'tab-add' })),
        el('div', { id: 'tab-scroll' },
          el('div', { id: 'tab-body' }),
          el('details', {}, el('summary', {}, 'Command File'), el('pre', { id: 'commands' }))),
        // Below the tabs: a message said when an edit ends (the box left by a click on a
        // tab or a button) moves nothing the click was aimed at.
        el('div', { id: 'messages' }))),
    el('div', { id: 'brief', class: 'brief' }),
    el('dialog', { id: 'fit' }),
  );
}
