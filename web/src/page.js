// The page's state: the plan as plan-file text, its undo history, the file it came from, the
// messages shown. Every edit goes to the core; what the page shows comes from the core's
// evaluation (what is disabled, offered and how the verdict looks included), drawn by the
// modules of each part of the page. No rule is decided here.
import { History } from './history.js';
import { KeptWork } from './kept.js';
import { newPlan, planNameOf } from './plans.js';
import * as filesPart from './files.js';
import * as fitPart from './fit.js';
import * as recoveryPart from './recovery.js';
import * as answersPart from './answers.js';
import * as tabsPart from './tabs.js';
import * as panelPart from './panel.js';
import * as briefPart from './brief.js';

export class Page {
  constructor(core) {
    this.core = core;
    this.settings = core.settings();
    this.history = new History();
    this.fileName = '';
    this.saved = '';
    this.activeTab = 0;
    this.messages = [];  // [{cause, text}]: one message a cause
    this.kept = new KeptWork();
    this.plan = newPlan(core);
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
    this.take(this.core.setValue(this.plan, tab, setting.key, JSON.stringify(value)), setting.edit);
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

  async open() { return filesPart.open(this); }

  save() { return filesPart.save(this); }

  saveCommandFile() { return filesPart.saveCommandFile(this); }

  planName() {
    return planNameOf(this.plan);
  }

  async copyLink() { return filesPart.copyLink(this); }

  fit(what) { return fitPart.fit(this, what); }

  flash(text, cause) {
    this.say(text, cause);
    this.render();
  }

  // --- Nothing lost ---------------------------------------------------------------------

  autosave() { return recoveryPart.autosave(this); }

  offerRecovery() { return recoveryPart.offerRecovery(this); }

  // --- Showing the plan -----------------------------------------------------------------

  render() {
    const plan = JSON.parse(this.plan);
    this.activeTab = Math.min(this.activeTab, Math.max(plan.tabs.length - 1, 0));
    // Only the tab in view draws its water column.
    const { answers, profiles, view } = this.core.show(this.plan, this.activeTab);
    document.title = `${this.fileName || 'Untitled plan'}${this.modified() ? ' *' : ''} - Kelpra`;
    this.renderToolbar();
    this.renderPanel(plan, view);
    this.renderAnswers(plan, answers, view);
    this.renderTabs(plan, answers, profiles, view);
    this.renderMessages();
    document.getElementById('commands').textContent = answers.command_file;
    this.shown = { plan, answers, profiles, view };
    this.autosave();
  }

  renderToolbar() { return answersPart.renderToolbar(this); }

  renderPanel(plan, view) { return panelPart.renderPanel(this, plan, view); }

  renderAnswers(plan, answers, view) { return answersPart.renderAnswers(this, plan, answers, view); }

  showTab(i) { return tabsPart.showTab(this, i); }

  renderTabs(plan, answers, profiles, view) {
    return tabsPart.renderTabs(this, plan, answers, profiles, view);
  }

  renderMessages() { return answersPart.renderMessages(this); }

  renderBrief(profiles) { return briefPart.renderBrief(this, profiles); }
}
