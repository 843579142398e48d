// The page for every planner: the accessibility audit (axe-core) in light and dark, with and
// without the Make it fit dialog, and the layout on a phone, a tablet and a laptop.
const { test, expect } = require('@playwright/test');
const path = require('node:path');
const paths = require('./paths');

const axePath = path.join(__dirname, '..', 'node_modules', 'axe-core', 'axe.min.js');

async function open(page, hash = '') {
  await page.goto(paths.pageUrl(hash));
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
}

// The audit's violations, as "rule: the first element's selector" lines.
async function audit(page) {
  await page.addScriptTag({ path: axePath });
  const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')}`);
}

for (const scheme of ['light', 'dark']) {
  test(`no accessibility violation in ${scheme}, with and without Make it fit`, async ({ page }) => {
    await page.emulateMedia({ colorScheme: scheme });
    await open(page);
    expect(await audit(page), 'the start page').toEqual([]);
    await page.click('#add-tab');
    await page.selectOption('#add-code', '4');
    await page.click('#add-tab');
    await page.fill('[data-key="panel.deployment_duration_days"]', '180');
    await page.press('[data-key="panel.deployment_duration_days"]', 'Enter');
    expect(await audit(page), 'two tabs, a plan that does not fit').toEqual([]);
    await page.click('#fit-interval');
    await expect(page.locator('#fit')).toBeVisible();
    expect(await audit(page), 'the Make it fit dialog').toEqual([]);
  });
}

// No sideways scrolling anywhere, and the verdict and totals in the first screen.
for (const [what, width, height] of [['a phone', 390, 844], ['a tablet upright', 768, 1024],
  ['a tablet on its side', 1024, 768], ['a laptop', 1366, 768]]) {
  test(`on ${what} (${width}x${height}) the answers come first and nothing scrolls sideways`, async ({ page }) => {
    await page.setViewportSize({ width, height });
    await open(page);
    await page.click('#add-tab');
    await page.selectOption('#add-code', '4');
    await page.click('#add-tab');
    for (const selector of ['#verdict', '.totals']) {
      const box = await page.locator(selector).boundingBox();
      expect(box.y + box.height, selector).toBeLessThanOrEqual(height);
    }
    const wide = await page.evaluate(() => [...document.querySelectorAll('body *')]
      .filter((e) => e.getBoundingClientRect().right > window.innerWidth + 1 && e.getClientRects().length
        && getComputedStyle(e).position !== 'fixed' && !e.closest('dialog, .sr-only, #brief'))
      .map((e) => e.id || e.className || e.tagName).slice(0, 5));
    expect(wide).toEqual([]);
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(width);
  });
}

// A laptop at 200 % zoom: the verdict stays in view while a field far down a tab is edited.
test('at 200 % zoom the verdict stays in view while a tab is edited', async ({ browser }) => {
  const context = await browser.newContext({ viewport: { width: 683, height: 384 }, deviceScaleFactor: 2 });
  const page = await context.newPage();
  await open(page);
  await page.click('#add-tab');
  const field = page.locator('[data-key="tab.cwpbn"]');
  await field.scrollIntoViewIfNeeded();
  await field.fill('40');
  await field.press('Enter');
  await expect(page.locator('#verdict-bar')).toBeInViewport();
  await expect(page.locator('#verdict-bar')).toHaveText(await page.locator('#verdict').textContent());
  await context.close();
});
