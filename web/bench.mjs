// A benchmark of the page (not a test): how soon it is ready from file://, what a value
// change costs with 16 tabs on the tab shown (the core's edit, its evaluation and the page's
// drawing), what a switch of tabs costs, and a
// 16-tab evaluation in the page against the desktop's (kelpra-bench, when built).
//   node bench.mjs [PAGE.html]
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const page = process.argv[2] || join(root, 'build-web', 'kelpra.html');
const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const browser = await chromium.launch({
  executablePath: process.env.KELPRA_CHROMIUM || '/usr/bin/chromium',
  args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
});
const ready = [];
for (let i = 0; i < 5; ++i) {
  const tab = await browser.newPage();
  const t0 = Date.now();
  await tab.goto('file://' + page);
  await tab.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  ready.push(Date.now() - t0);
  await tab.close();
}
const tab = await browser.newPage({ viewport: { width: 1366, height: 768 } });
await tab.goto('file://' + page);
await tab.waitForFunction(() => document.documentElement.dataset.ready === 'true');
const figures = await tab.evaluate(() => {
  const page = window.kelpraPage;
  const core = window.kelpra;
  page.plan = core.startPlan('2026-12-15T08:00');
  for (let i = 0; i < 16; ++i) page.take(core.tabs(page.plan, 'add', -1, '3'), 'Add');
  const setting = page.settings.tab.find((s) => s.key === 'cwpbn');
  const time = (f, n) => {
    const xs = [];
    for (let i = 0; i < n; ++i) {
      const t0 = performance.now();
      f(i);
      xs.push(performance.now() - t0);
    }
    return xs.sort((a, b) => a - b)[Math.floor(n / 2)];
  };
  // Two plans in turn, so that each evaluation reads its plan file as the native case does.
  const plans = [page.plan, core.setValue(page.plan, 0, 'cwpbn', '12').plan];
  for (let i = 0; i < 200; ++i) core.evaluateText(plans[i % 2]);  // warm up: the optimising tier
  // The changed tab is the one shown, so that its drawing counts.
  page.activeTab = 3;
  page.render();
  return {
    change: time((i) => page.setValue(3, setting, 10 + (i % 50)), 40),
    switchTab: time((i) => page.showTab((i * 5) % 16), 40),
    evaluate: time((i) => core.evaluateText(plans[i % 2]), 60),
  };
});
await browser.close();

console.log(`page ready from file://: median ${median(ready)} ms of ${ready.length}`);
console.log(`16 tabs, a value change in the page (edit, evaluation, drawing): median ${figures.change.toFixed(2)} ms`);
console.log(`16 tabs, a switch to another tab: median ${figures.switchTab.toFixed(2)} ms`);
console.log(`16 tabs, a plan file read, evaluated and answered in the page: median ${figures.evaluate.toFixed(2)} ms`);
const bench = join(root, 'build', 'kelpra-bench');
if (existsSync(bench)) {
  const out = execFileSync(bench, ['--benchmark_filter=plan_answers_16', '--benchmark_format=json']).toString();
  const native = JSON.parse(out).benchmarks.find((b) => b.aggregate_name === 'median');
  console.log(`16 tabs, the same natively (kelpra-bench BM_plan_answers_16_tabs): ${(native.real_time / 1e6).toFixed(2)} ms`);
}
