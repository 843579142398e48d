// Nothing typed or kept is lost in the page: the undo keys in text boxes, kept work beside
// links and across reloads and tabs, messages that do not pile up, and where the focus goes.
const { test, expect } = require('@playwright/test');
const fs = require('node:fs');
const path = require('node:path');
const paths = require('./paths');

const savedPlan = fs.readFileSync(path.join(paths.root, 'fuzz', 'corpus', 'plan_file', 'saved-2.kelpra'), 'utf8');
const linkOf = (text) => `#plan=${Buffer.from(text, 'utf8').toString('base64url')}`;

async function open(page, hash = '') {
  await page.goto(paths.pageUrl(hash));
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
}

const planOf = (page) => page.evaluate(() => window.kelpraPage.plan);
const panelOf = async (page) => JSON.parse(await planOf(page)).panel;
const kept = (page) => page.evaluate(() => Object.keys(localStorage)
  .filter((k) => k.startsWith('kelpra.autosave')).map((k) => JSON.parse(localStorage.getItem(k)).plan));

test('Ctrl+Z undoes typing the plan has not taken, else the plan\'s last edit', async ({ page }) => {
  await open(page);
  await page.click('#add-tab');
  const name = page.locator('[data-key="panel.name"]');
  const cases = [
    // [what, keys typed, Enter before Ctrl+Z, the box after Ctrl+Z, the plan's name after]
    ['typing not yet taken: the typing goes, the plan stays', 'North', false, '', ''],
    ['typing taken: the plan\'s edit is undone, the box follows', 'North', true, '', ''],
  ];
  for (const [what, keys, enter, box, planName] of cases) {
    const steps = await page.evaluate(() => window.kelpraPage.history.undos.length);
    await name.click();
    await page.keyboard.type(keys);
    if (enter) await page.keyboard.press('Enter');
    await page.keyboard.press('Control+z');
    await expect(name, what).toHaveValue(box);
    expect((await panelOf(page)).name ?? '', what).toBe(planName);
    // Never an edit of its own: the typing taken was one step, and the undo took it.
    expect(await page.evaluate(() => window.kelpraPage.history.undos.length), what).toBe(steps);
    await name.blur();
  }
  // The tab added before is the plan's last edit now: undone from a box that holds no typing.
  await name.click();
  await page.keyboard.press('Control+z');
  await expect(page.locator('.tab')).toHaveCount(0);
});

test('a link opens beside kept work, which stays and is offered', async ({ browser }) => {
  const context = await browser.newContext();
  const first = await context.newPage();
  await open(first);
  await first.click('#add-tab');
  const mine = await planOf(first);
  await first.close();  // a page closed with unsaved work

  const second = await context.newPage();
  await open(second, linkOf(savedPlan));
  expect(await planOf(second)).toBe(savedPlan);
  await expect(second.locator('#recover')).toBeVisible();
  await expect(second.locator('#recover-text')).toContainText('A page was closed or reloaded with unsaved changes');
  expect(await kept(second)).toContain(mine);
  await second.click('#recover-yes');
  expect(await planOf(second)).toBe(mine);
  await context.close();
});

test('each page tab keeps its own work; Copy Link leaves the address as it is', async ({ browser }) => {
  const context = await browser.newContext();
  const a = await context.newPage();
  const b = await context.newPage();
  await open(a);
  await open(b);
  await a.click('#add-tab');
  await b.selectOption('#add-code', '4');
  await b.click('#add-tab');
  const plans = await kept(a);
  expect(plans).toContain(await planOf(a));
  expect(plans).toContain(await planOf(b));
  // Neither is offered to the other while both are open.
  await expect(a.locator('#recover')).toBeHidden();

  const address = a.url();
  await a.click('#copy-link');
  expect(a.url()).toBe(address);
  // A reload keeps the edits and says what happened.
  a.on('dialog', (d) => d.accept());
  const edited = await planOf(a);
  await a.reload();
  await a.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await expect(a.locator('#recover-text')).toContainText('closed or reloaded');
  await a.click('#recover-yes');
  expect(await planOf(a)).toBe(edited);
  await context.close();
});

test('work kept by an older page is still offered', async ({ page }) => {
  await open(page);
  await page.evaluate((plan) => localStorage.setItem('kelpra.autosave',
    JSON.stringify({ plan, file: 'old.kelpra', time: '2026-12-01T10:00:00Z' })), savedPlan);
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await expect(page.locator('#recover-text')).toContainText('Kelpra did not close normally');
  await page.click('#recover-no');
  expect(await kept(page)).toEqual([]);
});

test('values limited on the way in through a link are said and the plan is modified', async ({ page }) => {
  const plan = JSON.parse(savedPlan);
  plan.panel.salinity_ppt = -5;
  await open(page, linkOf(JSON.stringify(plan, null, 2)));
  expect((await panelOf(page)).salinity_ppt).toBe(0);
  await expect(page.locator('#messages')).toContainText('The plan in the link:');
  await expect(page.locator('#file-name')).toContainText('(modified)');
});

test('undo after Open brings back the file name as well as the plan', async ({ page }) => {
  await open(page);
  const chooser = page.waitForEvent('filechooser');
  await page.click('#open');
  await (await chooser).setFiles(path.join(paths.root, 'fuzz', 'corpus', 'plan_file', 'saved-2.kelpra'));
  await expect(page.locator('#file-name')).toHaveText('saved-2.kelpra');
  await page.keyboard.press('Control+z');
  await expect(page.locator('#file-name')).toHaveText('Untitled plan');
});

test('one message a cause, and messages never push the form away', async ({ page }) => {
  await open(page);
  await page.click('#add-tab');
  await page.selectOption('[data-key="tab.recommended_setup"]', 'WM1');
  await page.click('#load-setup');
  await page.click('#load-setup');
  await expect(page.locator('#messages .message')).toHaveCount(1);
  for (let i = 0; i < 16; i++) {
    await page.evaluate((n) => window.kelpraPage.flash(`refused file ${n}`), i);
  }
  const box = await page.locator('#messages').boundingBox();
  expect(box.height).toBeLessThan(150);
  await expect(page.locator('.tab').first()).toBeInViewport();
});

test('focus goes where the user acts next; the arrow keys move between tabs', async ({ page }) => {
  await open(page);
  await page.click('#add-tab');
  await expect(page.locator('#tab-0')).toBeFocused();
  await page.selectOption('#add-code', '4');
  await page.click('#add-tab');
  await expect(page.locator('#tab-1')).toBeFocused();
  await page.keyboard.press('ArrowLeft');
  await expect(page.locator('#tab-0')).toBeFocused();
  await expect(page.locator('#tab-0')).toHaveAttribute('aria-selected', 'true');
  await page.keyboard.press('ArrowLeft');
  await expect(page.locator('#tab-1')).toHaveAttribute('aria-selected', 'true');
  // The tab list holds the tabs alone.
  expect(await page.locator('#tab-bar > :not([role="tab"])').count()).toBe(0);
  await page.click('#close-tab');
  await expect(page.locator('#tab-0')).toBeFocused();
});

test('a number outside its range: said while typed, and box and plan agree once the edit ends', async ({ page }) => {
  await open(page);
  await page.click('#add-tab');
  const bins = page.locator('[data-key="tab.cwpbn"]');
  await bins.click();
  await bins.fill('');
  await page.keyboard.type('1000');
  await expect(bins).toHaveAttribute('aria-description',
    'Number of Bins: 1000 is above 200; 200 will be used when the edit ends.');
  await page.keyboard.press('Enter');
  await expect(bins).toHaveValue('200');
  expect(JSON.parse(await planOf(page)).tabs[0].cwpbn).toBe(200);
  await expect(bins).not.toHaveAttribute('aria-description', /.*/);
});

test('a name longer than the plan keeps is cut at the limit and said', async ({ page }) => {
  await open(page);
  const name = page.locator('[data-key="panel.name"]');
  await name.fill('x'.repeat(250));
  await name.press('Enter');
  expect((await panelOf(page)).name).toBe('x'.repeat(200));
  await expect(page.locator('#messages')).toContainText('Name: longer than 200 characters; the first 200 are kept.');
});

test('each tab shows its own values: typing left in one tab goes to that tab, and the next shows its own', async ({ page }) => {
  await open(page);
  await page.click('#add-tab');
  await page.click('#add-tab');
  await page.click('#tab-0');
  const bins = page.locator('[data-key="tab.cwpbn"]');
  await bins.fill('17');
  await bins.press('Enter');
  // Half-typed beyond the range in the second tab, then the first tab is chosen.
  await page.click('#tab-1');
  await bins.fill('900');
  await page.click('#tab-0');
  const plan = JSON.parse(await planOf(page));
  expect(plan.tabs.map((t) => t.cwpbn)).toEqual([17, 200]);
  await expect(bins).toHaveValue('17');
  await expect(bins).not.toHaveClass(/will-limit/);
  await page.click('#tab-1');
  await expect(bins).toHaveValue('200');
  // Another plan altogether: the tab shown gives its values, not what the boxes held.
  await page.click('#undo');
  await page.click('#undo');
  await expect(bins).toHaveValue(String(JSON.parse(await planOf(page)).tabs[1].cwpbn));
});
