// The page evaluates plans with the desktop's own core: its answers equal kelpra-predict's,
// text for text, on the fixture plans and command files and on random plans.
const { test, expect } = require('@playwright/test');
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
      expected = paths.run(predict, ['--plan', file]).toString();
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
    paths.run(path.join(paths.build, 'web_samples'), [samples, '1200', '2026']);
    const { plans, answers } = JSON.parse(fs.readFileSync(samples, 'utf8'));
    // A few of them through the real kelpra-predict as well, so both sides are the program's.
    for (const i of [0, 1, 2, 3, 4, 5, 6, 7]) {
      fs.writeFileSync(path.join(dir, 'p.kelpra'), plans[i]);
      const printed = paths.run(predict, ['--plan', path.join(dir, 'p.kelpra')]).toString();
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

// The page asks the core for one tab at a time: what it gets of the tab shown is that tab of
// the whole evaluation (answers, water column, what is disabled and offered), whichever tab it
// is, and of the other tabs their code and label only.
test('random plans: one tab shown is that tab of the whole evaluation', async ({ page }) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelpra-web-'));
  try {
    const samples = path.join(dir, 'samples.json');
    paths.run(path.join(paths.build, 'web_samples'), [samples, '200', '2027']);
    const { plans } = JSON.parse(fs.readFileSync(samples, 'utf8'));
    await openPage(page);
    const differences = await page.evaluate((plans) => {
      const out = [];
      const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
      plans.forEach((plan, i) => {
        const all = window.kelpra.show(plan, -1);
        if (!same(all.answers, window.kelpra.evaluate(plan))) out.push(`plan ${i}: every tab`);
        all.answers.tabs.forEach((whole, k) => {
          const one = window.kelpra.show(plan, k);
          const tabs = all.answers.tabs.map((t, j) => (j === k ? t : { code: t.code, label: t.label }));
          const nulls = (list) => list.map((x, j) => (j === k ? x : null));
          const expected = {
            answers: { ...all.answers, tabs },
            profiles: nulls(all.profiles),
            view: { ...all.view, tabs: nulls(all.view.tabs) },
          };
          if (!same(one, expected)) out.push(`plan ${i}, tab ${k} of ${tabs.length}`);
        });
      });
      return out.slice(0, 5);
    }, plans);
    expect(differences).toEqual([]);
    expect(plans.filter((p) => JSON.parse(p).tabs.length > 1).length).toBeGreaterThan(50);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// Dates past the end of 32-bit time, in a zone with summer time: the page shows the dates
// kelpra-predict prints, on its verdict line and in its answers.
test.describe('dates in Berlin', () => {
  test.use({ timezoneId: 'Europe/Berlin' });
  const env = { ...process.env, TZ: 'Europe/Berlin' };

  function predictPlan(dir, plan) {
    const file = path.join(dir, 'p.kelpra');
    const text = JSON.stringify(plan, null, 2) + '\n';
    fs.writeFileSync(file, text);
    const printed = paths.run(predict, ['--plan', file], env).toString();
    return { text, printed, answers: JSON.parse(printed).answers };
  }

  // "2169-06-21T12:00" less `days` (to the minute), as a start text.
  function startBefore(iso, days) {
    const d = new Date(Date.parse(`${iso}:00Z`) - Math.round(days * 1440) * 60000);
    const two = (n) => String(n).padStart(2, '0');
    return `${d.getUTCFullYear()}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())}T${two(d.getUTCHours())}:${two(d.getUTCMinutes())}`;
  }

  test('a start in December 2037 and a card full in 2169: the page shows kelpra-predict\'s dates', async ({ page }) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelpra-web-'));
    try {
      const base = JSON.parse(fs.readFileSync(path.join(paths.root, 'fuzz', 'corpus', 'plan_file', 'saved-7.kelpra'), 'utf8'));
      base.panel.recording = true;
      base.panel.cei_s = 60;
      base.panel.deployment_duration_days = 60;
      base.panel.deployment_start = '2037-12-20T08:00';
      const late = predictPlan(dir, base);
      expect(late.answers.dates).toContain('Recovery on 2038-02-18 08:00');

      // A card that lasts until 2169: the card's days set by its size, the start before them.
      const perGb = late.answers.card_days / base.panel.storage_gb;
      const card = structuredClone(base);
      card.panel.storage_gb = Math.min(99999, Math.max(1, Math.round(52230 / perGb)));
      const days = predictPlan(dir, card).answers.card_days;
      card.panel.deployment_start = startBefore('2169-06-21T12:00', days);
      const full = predictPlan(dir, card);
      expect(full.answers.dates).toMatch(/card full on 2169-06-2\d /);

      for (const plan of [late, full]) {
        // A plan link opens in a new load of the page, as in a new tab.
        const tab = await page.context().newPage();
        await tab.goto(paths.pageUrl(`#plan=${Buffer.from(plan.text, 'utf8').toString('base64url')}`));
        await tab.waitForFunction(() => document.documentElement.dataset.ready === 'true');
        await expect(tab.locator('#verdict .dates')).toHaveText(plan.answers.dates);
        await expect(tab.locator('#reserve')).toHaveText(plan.answers.reserve);
        const got = await tab.evaluate((text) => window.kelpra.evaluateText(window.kelpra.openText(text, true).plan), plan.text);
        expect(got).toBe(plan.printed);
        await tab.close();
      }
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});

// Random plans with random starts from 1970 to 9999, in a zone with summer time: the
// page's answers, dates included, are the desktop core's.
test.describe('random starts in New York', () => {
  test.use({ timezoneId: 'America/New_York' });

  test('the page answers as the desktop core, dates included', async ({ page }) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelpra-web-'));
    try {
      const samples = path.join(dir, 'samples.json');
      paths.run(path.join(paths.build, 'web_samples'), [samples, '400', '2038'],
        { ...process.env, TZ: 'America/New_York' });
      const { plans, answers } = JSON.parse(fs.readFileSync(samples, 'utf8'));
      expect(answers.filter((a) => JSON.parse(a).answers.dates !== '').length).toBeGreaterThan(100);
      await openPage(page);
      const differences = await page.evaluate(
        ([plans, answers]) => plans.flatMap((plan, i) => {
          const got = window.kelpra.evaluateText(plan);
          return got === answers[i] ? [] : [`plan ${i}: ${JSON.parse(got).answers.dates} | desktop: ${JSON.parse(answers[i]).answers.dates}`];
        }).slice(0, 5),
        [plans, answers],
      );
      expect(differences).toEqual([]);

      // What the page shows keeps the relations every plan keeps: no nan, inf or negative
      // figure; below the reserve exactly when the reserve shown is below it; the recovery
      // and "batteries out" the start plus the days, to the minute, by the browser's clock.
      const broken = await page.evaluate((plans) => {
        const two = (n) => String(n).padStart(2, '0');
        const local = (d) => `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
        const bad = /(^|[^0-9A-Za-z_])-[0-9]|\b(nan|inf)\b/i;
        const out = [];
        plans.forEach((text, i) => {
          const plan = JSON.parse(text);
          const shown = JSON.parse(window.kelpra.evaluateText(text));
          const a = shown.answers;
          const texts = [a.verdict, a.dates, a.reserve, a.turns, a.derating, a.battery_bar,
            shown.totals.power, shown.totals.num_batteries_text, ...shown.tabs.map((t) => t.texts.summary)];
          for (const t of texts) if (bad.test(t)) out.push(`plan ${i}: ${t}`);
          if (a.fits && a.reserve_pct > 0 && a.battery_days !== null) {
            const left = /: ([0-9.]+) % left/.exec(a.reserve);
            if ((left ? Number(left[1]) : 0) < a.reserve_pct !== a.below_reserve) out.push(`plan ${i}: ${a.reserve} / ${a.verdict}`);
          }
          const start = plan.panel.deployment_start;
          if (!start || !a.dates) return;
          const [y, mo, d, h, mi] = start.split(/[-T:]/).map(Number);
          const t0 = new Date(y, mo - 1, d, h, mi).getTime();
          const after = (days) => local(new Date(t0 + Math.round(days * 1440) * 60000));
          if (!a.dates.startsWith(`Recovery on ${after(plan.panel.deployment_duration_days)}`)) out.push(`plan ${i}: ${start} ${a.dates}`);
          if (a.dates.includes('batteries out on ') && !a.dates.includes(`batteries out on ${after(a.battery_days)}`)) out.push(`plan ${i}: ${start} ${a.dates}`);
        });
        return out.slice(0, 5);
      }, plans);
      expect(broken).toEqual([]);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});
