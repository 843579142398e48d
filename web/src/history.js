// Undo and redo: the page's state before each edit (the plan text, and the file it came from
// and was last saved as), with the edit's name. It only remembers; every plan in it came from
// the core.
export class History {
  constructor() {
    this.undos = [];
    this.redos = [];
  }

  push(before, name) {
    this.undos.push({ state: before, name });
    this.redos = [];
  }

  canUndo() { return this.undos.length > 0; }
  canRedo() { return this.redos.length > 0; }
  undoName() { return this.undos.at(-1)?.name ?? ''; }
  redoName() { return this.redos.at(-1)?.name ?? ''; }

  // The state before the last edit (null when there is none); `current` goes to redo.
  undo(current) {
    const step = this.undos.pop();
    if (!step) return null;
    this.redos.push({ state: current, name: step.name });
    return step.state;
  }

  redo(current) {
    const step = this.redos.pop();
    if (!step) return null;
    this.undos.push({ state: current, name: step.name });
    return step.state;
  }
}
