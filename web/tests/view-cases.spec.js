// The table of plans every front end shows alike (tests/view_cases.json), through the page's
// own controls: each tab added with ADD, each setting changed in its own field as a user
// changes it, then what the page shows read back.
const { test, expect } = require('@playwright/test');
const fs = require('node:fs');
const path = require('node:path');
const paths = require('./paths');

const { cases } = JSON.parse(fs.readFileSync(path.join(paths.root, 'tests', 'view_cases.json'), 'utf8'));
const toneClass = { good: null, caution: 'caution', short: 'warning' };

async function open(page) {
  await page.goto(paths.pageUrl());
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
}

// Puts `value` into the field of `key` as a user does.
async function enter(page, key, value) {
  const input = page.locator(`[data-key="${key}"]`);
  if (typeof value === 'boolean') {
    await input.setChecked(value);
  } else if (await input.evaluate((e) => e.tagName === 'SELECT')) {
    await input.selectOption(String(value));
  } else {
    await input.fill(String(value));
    await input.press('Enter');
    await input.blur();
  }
}

for (const c of cases) {
  test(`the page shows what the evaluation says: ${c.case}`, async ({ page }) => {
    await open(page);
    for (const code of c.tabs) {
      await page.locator('#add-code').selectOption(code);
      await page.locator('#add-tab').click();
    }
    for (const s of c.set) {
      if (s.tab !== null) await page.locator(`#tab-${s.tab}`).click();
      await enter(page, `${s.tab === null ? 'panel' : 'tab'}.${s.key}`, s.value);
    }
    if (c.tabs.length > 0) await page.locator('#tab-0').click();

    const settings = await page.evaluate(() => window.kelpraPage.settings);
    const shown = async (key) => (await page.locator(`[data-key="${key}"]`).count()) > 0;
    for (const s of settings.panel) {
      if (!(await shown(`panel.${s.key}`))) continue;
      await expect(page.locator(`[data-key="panel.${s.key}"]`), s.key)
        .toBeEnabled({ enabled: !c.panel_disabled.includes(s.key) });
    }
    if (c.tabs.length > 0) {
      for (const s of settings.tab) {
        await expect(page.locator(`[data-key="tab.${s.key}"]`), s.key)
          .toBeEnabled({ enabled: !c.tab_disabled.includes(s.key) });
      }
      const fit = page.locator('#fit-bins');
      await expect(fit).toHaveCount(c.fit_bins === null ? 0 : 1);
      if (c.fit_bins !== null) {
        await expect(fit).toHaveAttribute('title', new RegExp(`^Set the number of bins to ${c.fit_bins},`));
      }
      const tone = toneClass[c.tone];
      const verdict = page.locator('#verdict');
      for (const name of ['caution', 'warning']) {
        if (name === tone) await expect(verdict).toHaveClass(new RegExp(`\\b${name}\\b`));
        else await expect(verdict).not.toHaveClass(new RegExp(`\\b${name}\\b`));
      }
    }

    if (c.saves) {
      const download = page.waitForEvent('download');
      await page.locator('#save-commands').click();
      expect((await download).suggestedFilename()).toMatch(/\.txt$/);
    } else {
      await page.locator('#save-commands').click();
      await expect(page.locator('#messages')).toContainText('Command file not saved: add a subsystem first.');
    }
  });
}

// A setup whose averaging needs a longer interval: offered after LOAD, as in the window, until
// the interval in effect is long enough.
test('LOAD offers the interval the setup needs until the plan has it', async ({ page }) => {
  await open(page);
  await page.locator('#add-code').selectOption('4');
  await page.locator('#add-tab').click();
  await page.locator('[data-key="tab.recommended_setup"]').selectOption('Seafloor Mount');
  await page.locator('#load-setup').click();
  const offer = page.locator('#interval-offer');
  await expect(offer).toContainText('Its averaging needs an ensemble interval of at least 60.0 s.');
  await offer.getByRole('button', { name: 'Use 60.0 s' }).click();
  await expect(page.locator('[data-key="panel.cei_s"]')).toHaveValue('60.00');
  await expect(offer).toHaveCount(0);
  await enter(page, 'panel.cei_s', '30');
  await expect(offer).toHaveCount(0);
});

// The table of typed texts every front end answers alike (tests/typed_cases.json), typed into
// the page's own boxes: the hint while typing, then Enter, what is said and what the plan holds.
const typed = JSON.parse(fs.readFileSync(path.join(paths.root, 'tests', 'typed_cases.json'), 'utf8'));
for (const c of typed.cases) {
  test(`the page says of a typed text what the core says: ${c.case}`, async ({ page }) => {
    await open(page);
    await page.locator('#add-code').selectOption('3');
    await page.locator('#add-tab').click();
    if (c.tab !== null) await page.locator(`#tab-${c.tab}`).click();
    const box = page.locator(`[data-key="${c.tab === null ? 'panel' : 'tab'}.${c.key}"]`);
    const messages = await page.locator('#messages').innerText();
    await box.click();
    await box.fill('');
    await page.keyboard.type(c.typed);
    if (c.hint) await expect(box).toHaveAttribute('aria-description', c.hint);
    else await expect(box).not.toHaveAttribute('aria-description', /.*/);
    await page.keyboard.press('Enter');
    if (c.said) await expect(page.locator('#messages')).toContainText(c.said);
    else expect(await page.locator('#messages').innerText()).toBe(messages);
    const plan = JSON.parse(await page.evaluate(() => window.kelpraPage.plan));
    const held = c.tab === null ? plan.panel[c.key] : plan.tabs[c.tab][c.key];
    expect(held ?? null).toBe(c.kept);
    // The box shows what the plan took.
    const shown = await box.inputValue();
    expect(shown === '' ? null : Number(shown)).toBe(c.kept);
    await expect(box).not.toHaveAttribute('aria-description', /.*/);
  });
}
