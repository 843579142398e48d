// Undo and redo: the plan texts before each edit, with the edit's name. It only remembers;
// every plan in it came from the core.
export class History {
  constructor() {
    this.undos = [];
    this.redos = [];
  }

  push(before, name) {
    this.undos.push({ plan: before, name });
    this.redos = [];
  }

  canUndo() { return this.undos.length > 0; }
  canRedo() { return this.redos.length > 0; }
  undoName() { return this.undos.at(-1)?.name ?? ''; }
  redoName() { return this.redos.at(-1)?.name ?? ''; }

  // The plan before the last edit (null when there is none); `current` goes to redo.
  undo(current) {
    const step = this.undos.pop();
    if (!step) return null;
    this.redos.push({ plan: current, name: step.name });
    return step.plan;
  }

  redo(current) {
    const step = this.redos.pop();
    if (!step) return null;
    this.undos.push({ plan: current, name: step.name });
    return step.plan;
  }
}
