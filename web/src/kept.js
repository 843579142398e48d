// Unsaved work kept in the browser's storage, so that a page closed, reloaded or crashed
// loses nothing. Each page tab keeps its own entry (its id lives in the tab's session storage,
// which a reload keeps), and says it is alive while open; an entry whose page is gone is
// offered back, whichever tab finds it. An entry goes only when its work is saved, discarded
// or undone back to the saved plan.
const PREFIX = 'kelpra.autosave.';
// Where the page kept its one entry before each tab had its own: still offered.
const LEGACY_KEY = 'kelpra.autosave';
const ALIVE = 'kelpra.alive.';
const BEAT_MS = 2000;
const GONE_MS = 3 * BEAT_MS;

const newId = () => `${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}`;

function read(storage, key) {
  try {
    const entry = JSON.parse(storage.getItem(key) || 'null');
    return entry && typeof entry.plan === 'string' ? entry : null;
  } catch {
    return null;
  }
}

// Storage full or refused: the page goes on; nothing else depends on it.
function quietly(f) {
  try {
    return f();
  } catch {
    return undefined;
  }
}

export class KeptWork {
  constructor(storage = window.localStorage, session = window.sessionStorage) {
    this.storage = storage;
    this.id = quietly(() => session.getItem('kelpra.tab')) || newId();
    quietly(() => session.setItem('kelpra.tab', this.id));
    this.key = PREFIX + this.id;
    // What this tab kept before it was reloaded is offered like the work of any page that is
    // gone, under a key of its own, so that the new page's work does not replace it.
    const own = quietly(() => storage.getItem(this.key));
    if (own) {
      quietly(() => {
        storage.setItem(`${PREFIX}${newId()}`, own);
        storage.removeItem(this.key);
      });
    }
    this.beat();
    this.timer = setInterval(() => this.beat(), BEAT_MS);
    // A page closed or reloaded on purpose marks its work so; a crash cannot.
    window.addEventListener('pagehide', () => {
      this.flush();
      const entry = read(storage, this.key);
      quietly(() => {
        if (entry) storage.setItem(this.key, JSON.stringify({ ...entry, closed: true }));
        storage.removeItem(ALIVE + this.id);
      });
    });
  }

  beat() {
    quietly(() => this.storage.setItem(ALIVE + this.id, String(Date.now())));
  }

  // Keeps `entry` ({plan, file, time}) as this tab's work, or drops it (null). The storage is
  // written once the edit is drawn, not while the planner waits for it; a page closing
  // before then writes it at once.
  keep(entry) {
    this.pending = { entry };
    if (this.writing === undefined) this.writing = setTimeout(() => this.flush(), 0);
  }

  flush() {
    clearTimeout(this.writing);
    this.writing = undefined;
    if (!this.pending) return;
    const { entry } = this.pending;
    this.pending = null;
    quietly(() => {
      if (entry) this.storage.setItem(this.key, JSON.stringify(entry));
      else this.storage.removeItem(this.key);
    });
  }

  // The work of pages that are gone, oldest first: [{key, entry}].
  offers() {
    const now = Date.now();
    const found = [];
    const keys = quietly(() => Object.keys(this.storage)) || [];
    for (const key of keys) {
      if (key !== LEGACY_KEY && (!key.startsWith(PREFIX) || key === this.key)) continue;
      const id = key.slice(PREFIX.length);
      const alive = Number(quietly(() => this.storage.getItem(ALIVE + id)) || 0);
      if (key !== LEGACY_KEY && now - alive < GONE_MS) continue;
      const entry = read(this.storage, key);
      if (entry) found.push({ key, entry });
    }
    return found.sort((a, b) => String(a.entry.time).localeCompare(String(b.entry.time)));
  }

  remove(key) {
    quietly(() => this.storage.removeItem(key));
  }
}
