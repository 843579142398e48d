// The plan in a link: Copy Link's compressed form fits a message, both forms open the plan
// byte for byte, and a broken link says what is wrong and leaves the planner as it was.
const { test, expect } = require('@playwright/test');
const fs = require('node:fs');
const path = require('node:path');
const paths = require('./paths');

const corpus = path.join(paths.root, 'fuzz', 'corpus', 'plan_file');
const start = 'Add a subsystem to begin configuring...';

async function open(page, hash = '') {
  await page.goto(paths.pageUrl(hash));
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
}

const planOf = (page) => page.evaluate(() => window.kelpraPage.plan);

test('Copy Link makes a short link that opens the same plan', async ({ browser }) => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await open(page);
  for (const name of ['saved-3.kelpra', 'saved-2.kelpra']) {
    const text = fs.readFileSync(path.join(corpus, name), 'utf8');
    // Pasted into the address bar of the open page: only the hash changes.
    page.once('dialog', (d) => d.accept());
    await page.evaluate((h) => { location.hash = h; }, `#plan=${Buffer.from(text, 'utf8').toString('base64url')}`);
    await page.waitForFunction((t) => window.kelpraPage.plan === t, text);
    await page.evaluate(() => { window.kelpraPage.lastLink = undefined; });
    await page.click('#copy-link');
    await page.waitForFunction(() => window.kelpraPage.lastLink);
    const link = await page.evaluate(() => window.kelpraPage.lastLink);
    expect(link).toMatch(/#z=[A-Za-z0-9_-]+$/);
    expect(link.length, name).toBeLessThan(2000);
    const other = await context.newPage();
    await open(other, link.slice(link.indexOf('#')));
    expect(await planOf(other)).toBe(text);
    await other.close();
  }
  await context.close();
});

test('links in other spellings open, broken ones say why and change nothing', async ({ browser }) => {
  const context = await browser.newContext();
  const text = fs.readFileSync(path.join(corpus, 'saved-2.kelpra'), 'utf8');
  const standard = Buffer.from(text, 'utf8').toString('base64');  // with + / and padding
  const cases = [
    // [what, hash, the plan opens, what the message says]
    ['standard base64 with padding', `#plan=${standard}`, true, ''],
    ['characters no link has', '#plan=%%%!!', false, 'it holds characters that no plan link has'],
    ['cut short by one character', `#plan=${standard.slice(0, 4 * 10 + 1)}`, false, 'cut short'],
    ['a compressed link cut short', '#z=q1ZKy0xOUbJSUEpU', false, 'cannot be unpacked'],
    ['a plan link whose text is no plan', `#plan=${Buffer.from('{"format": "kelpra-plan"').toString('base64url')}`, false, 'The plan in the link was not opened'],
  ];
  for (const [what, hash, opens, said] of cases) {
    const page = await context.newPage();
    await open(page, hash);
    if (opens) {
      expect(await planOf(page), what).toBe(text);
    } else {
      await expect(page.locator('#verdict'), what).toHaveText(start);
      await expect(page.locator('#messages'), what).toContainText(said);
    }
    await page.close();
  }
  await context.close();
});

test('the page says nothing to the console but what goes wrong', async ({ page }) => {
  const said = [];
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning' || m.type() === 'log') said.push(m.text()); });
  page.on('pageerror', (e) => said.push(e.message));
  await open(page);
  await page.click('#add-tab');
  await page.selectOption('[data-key="tab.recommended_setup"]', 'WM1');
  await page.click('#load-setup');
  expect(said).toEqual([]);
});

// The printed brief has what the desktop report has, dates as the window writes them, and
// prints dark text on white from a dark screen.
test('print briefs as the desktop report does, light on any screen', async ({ page }) => {
  const text = fs.readFileSync(path.join(corpus, 'saved-2.kelpra'), 'utf8');
  await page.emulateMedia({ colorScheme: 'dark' });
  await open(page, `#plan=${Buffer.from(text, 'utf8').toString('base64url')}`);
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  await page.emulateMedia({ media: 'print', colorScheme: 'dark' });
  const brief = page.locator('#brief');
  const plan = JSON.parse(text);
  for (const shown of ['Ensemble interval', 'Duration', 'Orientation', 'Command file', 'CEI ']) {
    await expect(brief).toContainText(shown);
  }
  if (plan.panel.deployment_start) {
    await expect(brief).toContainText(plan.panel.deployment_start.replace('T', ' '));
    await expect(brief).not.toContainText(plan.panel.deployment_start);
  }
  const colours = await page.evaluate(() => {
    const b = document.getElementById('brief');
    const svgText = b.querySelector('svg text');
    return [getComputedStyle(b).color, svgText ? getComputedStyle(svgText).fill : 'rgb(0, 0, 0)'];
  });
  expect(colours).toEqual(['rgb(0, 0, 0)', 'rgb(0, 0, 0)']);
});
