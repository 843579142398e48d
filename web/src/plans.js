// Texts of plans and moments as the page shows them.

// The deployment name a plan file holds; empty when none.
export function planNameOf(planText) {
  try {
    return JSON.parse(planText).panel.name || '';
  } catch {
    return '';
  }
}

const two = (n) => String(n).padStart(2, '0');

// A moment as local date and time, "2026-12-15 18:58".
export function localTime(iso) {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return 'at an unknown time';
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
}

// A new plan: the start state, its deployment starting at the core's next full hour from now.
export function newPlan(core) {
  return core.startPlan(core.nextFullHour(new Date()));
}
