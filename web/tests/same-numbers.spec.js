// The page evaluates plans with the desktop's own core: its answers equal kelpra-predict's,
// text for text, on the fixture plans and command files and on random plans.
const { test, expect } = require('@playwright/test');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const paths = require('./paths');

const predict = path.join(paths.build, 'kelpra-predict');

async function openPage(page) {
  await page.goto(paths.pageUrl());
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
}

test('fixture plans and command files: the page answers as kelpra-predict --plan', async ({ page }) => {
  await openPage(page);
  const corpus = path.join(paths.root, 'fuzz', 'corpus');
  const files = [
    ...fs.readdirSync(path.join(corpus, 'plan_file')).map((f) => path.join(corpus, 'plan_file', f)),
    ...fs.readdirSync(path.join(corpus, 'command_import')).map((f) => path.join(corpus, 'command_import', f)),
  ];
  let compared = 0;
  for (const file of files) {
    let expected;
    try {
      expected = execFileSync(predict, ['--plan', file], { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
    } catch {
      // Refused by the desktop: the page refuses it too.
      const opened = await page.evaluate(
        ([text, name]) => window.kelpra.openText(text, name),
        [fs.readFileSync(file, 'utf8'), file.endsWith('.kelpra')],
      );
      expect(opened.error, file).toBeTruthy();
      continue;
    }
    const got = await page.evaluate(
      ([text, name]) => {
        const opened = window.kelpra.openText(text, name);
        return opened.error ? opened.error : window.kelpra.evaluateText(opened.plan);
      },
      [fs.readFileSync(file, 'utf8'), file.endsWith('.kelpra')],
    );
    expect(got, file).toBe(expected);
    ++compared;
  }
  expect(compared).toBeGreaterThan(10);
});

test('random plans: the page answers as the desktop core, digit for digit', async ({ page }) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelpra-web-'));
  try {
    const samples = path.join(dir, 'samples.json');
    execFileSync(path.join(paths.build, 'web_samples'), [samples, '1200', '2026']);
    const { plans, answers } = JSON.parse(fs.readFileSync(samples, 'utf8'));
    // A few of them through the real kelpra-predict as well, so both sides are the program's.
    for (const i of [0, 1, 2, 3, 4, 5, 6, 7]) {
      fs.writeFileSync(path.join(dir, 'p.kelpra'), plans[i]);
      const printed = execFileSync(predict, ['--plan', path.join(dir, 'p.kelpra')], {
        stdio: ['ignore', 'pipe', 'ignore'],
      }).toString();
      expect(printed, `plan ${i}`).toBe(answers[i]);
    }
    await openPage(page);
    // The first lines that differ, of the first plans that differ.
    const differences = await page.evaluate(
      ([plans, answers]) => {
        const out = [];
        plans.forEach((plan, i) => {
          const got = window.kelpra.evaluateText(plan);
          if (got === answers[i] || out.length >= 5) return;
          const a = got.split('\n');
          const b = answers[i].split('\n');
          const k = a.findIndex((line, n) => line !== b[n]);
          out.push(`plan ${i}, line ${k + 1}: ${a[k]} | desktop: ${b[k]}`);
        });
        return out;
      },
      [plans, answers],
    );
    expect(differences).toEqual([]);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
