// The core's WebAssembly, kept deflated in the page beside its script.
async function coreBinary() {
  const packed = Uint8Array.from(atob(document.getElementById('core-wasm').textContent),
    (c) => c.charCodeAt(0));
  const out = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  return new Response(out).arrayBuffer();
}

// The core, as WebAssembly: every rule and figure comes from it. Each call takes and gives
// text in the plan-file format or the answers format of kelpra-predict --plan.
export async function startCore() {
  // eslint-disable-next-line no-undef
  // What the core prints for a terminal (where it found its data files) is no error of the
  // page's: kept out of the console's errors, at the debug level.
  const module = await KelpraCore({
    print: (line) => console.debug(line),
    printErr: (line) => console.debug(line),
    wasmBinary: await coreBinary(),
  });
  // Every call answers with a view of the core's memory holding UTF-8 text, valid until the
  // next call: decoded at once.
  const decoder = new TextDecoder();
  const text = (view) => decoder.decode(view);
  // A plan or file text goes in the same way round: the browser's encoder writes it straight
  // into room the core makes for it (at most three UTF-8 bytes for each UTF-16 code unit);
  // the call is given its length in bytes.
  const encoder = new TextEncoder();
  const hand = (t) => {
    const room = t.length * 3;
    const at = module.textRoom(room);
    return encoder.encodeInto(t, module.HEAPU8.subarray(at, at + room)).written;
  };
  const json = (view) => JSON.parse(text(view));
  // An edit's answer: {error}, or its line {notice, edit} and then the plan file's text.
  const edited = (view) => {
    const all = text(view);
    const end = all.indexOf('\n');
    if (end < 0) return JSON.parse(all);
    return { ...JSON.parse(all.slice(0, end)), plan: all.slice(end + 1) };
  };
  return {
    // {plan, notice, plan_file} or {error}
    openText: (fileText, planName = false) => json(module.openText(hand(fileText), planName)),
    // The answers text, exactly as kelpra-predict --plan prints it.
    evaluateText: (planText) => text(module.evaluate(hand(planText))),
    evaluate: (planText) => json(module.evaluate(hand(planText))),
    fit: (planText, what) => json(module.fit(hand(planText), what)),
    // {plan, notice} or {error}: the changes a fit proposes, applied as every edit is.
    applyFit: (planText, changes) => edited(module.applyFit(hand(planText), JSON.stringify(changes))),
    startPlan: (start) => text(module.startPlan(start)),
    // "2026-12-15T08:00": the next full hour after the local time `date`.
    nextFullHour: (date) => text(module.nextFullHour(date.getFullYear(), date.getMonth() + 1,
      date.getDate(), date.getHours())),
    settings: () => json(module.settings()),
    // {number, hint, not_a_number}: what `text` typed into the box of setting `key` (of a tab
    // when `inTab`) holds, what the box says while it is typed and what is said when an edit
    // ends with a text that is no number; `kept` is the value the plan holds.
    typed: (inTab, key, text, kept) => json(module.typed(inTab, key, text, JSON.stringify(kept ?? null))),
    // {plan, notice} or {error}: a setting of tab `tab` (-1: the panel) set to `valueJson`.
    setValue: (planText, tab, key, valueJson) => edited(module.setValue(hand(planText), tab, key, valueJson)),
    // {plan} or {error}: what "add", "clone" or "close".
    tabs: (planText, what, tab, code) => edited(module.tabs(hand(planText), what, tab, code)),
    // {plan, notice, edit, needed_cei_s, needed_cei_text} or {error}: LOAD of the recommended
    // setup `setup` into tab `tab`; needed_cei_s where its averaging needs a longer interval.
    loadSetup: (planText, tab, setup) => edited(module.loadSetup(hand(planText), tab, setup)),
    // {answers, profiles, view} of one evaluation, for tab `tab` (every tab when -1): the
    // answers as evaluate gives them (the other tabs with their code and label only), the water
    // column as the tab's profile diagram draws it and what the forms show disabled and offer
    // (null for the other tabs), and the verdict's tone.
    show: (planText, tab = -1) => json(module.show(hand(planText), tab)),
    writePlan: (planText) => text(module.writePlan(hand(planText))),
    // Whether a LOAD's offer of the interval `neededCei` still stands for the plan.
    intervalOfferStands: (planText, neededCei) => json(module.intervalOfferStands(hand(planText), neededCei)),
    // The desktop report's texts ({title, facts, verdict, ..., tabs, command_lines}) or {error}.
    report: (planText, planFile, date) => json(module.report(hand(planText), planFile, date)),
  };
}
