// One row of a form, built from the settings catalogue: the control its kind asks for, its
// limits and list items from the catalogue. The row sends the value typed or picked; the
// core checks it, keeps it within the limits and says so, and says what a box shows while a
// number is typed and what an edit that ends with no number is told.
import { el } from './dom.js';

function shown(setting, value) {
  if (value === null || value === undefined) return '';
  if (setting.kind === 'decimal') return Number(value).toFixed(setting.decimals);
  if (setting.kind === 'position') return String(value);
  return String(value);
}

// The row has update(value), which shows a new value unless the user is typing in it.
// `typed(text, kept)` is the core's word on a text typed into a number box while the plan
// holds `kept` ({number, hint, not_a_number}).
export function formRow(setting, value, send, say, key, typed) {
  const id = `in-${key.replace(/[^a-z0-9]+/gi, '-')}`;
  const label = el('label', { for: id, title: setting.tooltip || null }, setting.label);
  let input;
  switch (setting.kind) {
    case 'flag':
      input = el('input', { type: 'checkbox', id });
      input.checked = !!value;
      input.onchange = () => send(input.checked);
      break;
    case 'choice':
      input = el('select', { id },
        ...setting.choices.map((c) => el('option', { value: String(c.value), selected: c.value === value ? '' : null }, c.label)));
      input.onchange = () => {
        const c = setting.choices.find((x) => String(x.value) === input.value);
        send(c.value);
      };
      break;
    case 'text':
      input = setting.key === 'notes' ? el('textarea', { id, rows: '3' }) : el('input', { type: 'text', id });
      input.value = value ?? '';
      // Longer than the plan keeps: the core cuts it at the limit, and says so.
      input.onchange = () => send(input.value);
      break;
    case 'start':
      input = el('input', { type: 'datetime-local', id });
      input.value = value ?? '';
      input.onchange = () => send(input.value || null);
      break;
    default: {
      // Numbers: a text box, so a comma and a point both mean the decimal point.
      input = el('input', { type: 'text', inputmode: 'decimal', id, autocomplete: 'off' });
      input.value = shown(setting, value);
      input.onchange = () => {
        if (setting.kind === 'position' && input.value.trim() === '') {
          send(null);
          return;
        }
        const t = typed(input.value, value);
        if (t.number === null) {
          if (input.value.trim() !== '') say(t.not_a_number);
          input.value = shown(setting, value);
          send(value);
          return;
        }
        send(t.number);
      };
      input.onkeydown = (e) => {
        if (e.key === 'Escape') input.value = shown(setting, value);
      };
      // While typing, a number outside the range is said to be limited when the edit ends.
      input.oninput = () => {
        const hint = typed(input.value, value).hint;
        input.classList.toggle('will-limit', hint !== '');
        if (hint) input.setAttribute('aria-description', hint);
        else input.removeAttribute('aria-description');
        input.title = hint || setting.tooltip || '';
      };
    }
  }
  input.dataset.key = key;
  if (setting.tooltip) input.title = setting.tooltip;
  // Typing the plan has not taken yet: the box shows other than the plan's value.
  const showsValue = () => {
    if (setting.kind === 'flag' || setting.kind === 'choice') return true;
    if (setting.kind === 'text' || setting.kind === 'start') return input.value === (value ?? '');
    return input.value === shown(setting, value);
  };
  input.pendingTyping = () => !showsValue();
  const row = el('div', { class: `row ${setting.kind}` }, label, input);
  // The edit of the box itself has ended: it shows what the plan took, limited or not.
  let committing = false;
  const sent = input.onchange;
  if (sent) {
    input.onchange = () => {
      committing = true;
      try {
        sent();
      } finally {
        committing = false;
      }
      input.oninput?.();
    };
  }
  // The core says whether the setting can be changed now.
  row.enable = (on) => {
    if (input.disabled === on) input.disabled = !on;
  };
  // `another` is a value of another plan or tab, which replaces any typing.
  row.update = (v, another = false) => {
    // A box being typed in keeps the typing; one that shows the plan follows it (an undo).
    const typing = !another && !committing && document.activeElement === input && !showsValue();
    value = v;
    if (typing) return;
    if (setting.kind === 'flag') {
      if (input.checked !== !!v) input.checked = !!v;
      return;
    }
    // A box given its own text again would lose its caret and selection for nothing.
    const text = setting.kind === 'choice' ? String(v)
      : setting.kind === 'text' || setting.kind === 'start' ? v ?? '' : shown(setting, v);
    if (input.value !== text) input.value = text;
    if (another) input.oninput?.();
  };
  return row;
}
