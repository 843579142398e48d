// The page as a planner uses it, in headless Chromium from file://: every figure it shows is
// kelpra-predict's for the plan it holds.
const { test, expect } = require('@playwright/test');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const paths = require('./paths');

const corpus = path.join(paths.root, 'fuzz', 'corpus');
let dir;

test.beforeAll(() => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kelpra-page-'));
});
test.afterAll(() => fs.rmSync(dir, { recursive: true, force: true }));

// kelpra-predict's answers for a plan text.
function predict(planText) {
  const file = path.join(dir, 'plan.kelpra');
  fs.writeFileSync(file, planText);
  return JSON.parse(paths.run(path.join(paths.build, 'kelpra-predict'), ['--plan', file]).toString());
}

async function open(page, hash = '') {
  await page.goto(paths.pageUrl(hash));
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
}

const planOf = (page) => page.evaluate(() => window.kelpraPage.plan);

// Types `text` into the field of `key` and leaves it, as a user does.
async function type(page, key, text) {
  const input = page.locator(`[data-key="${key}"]`);
  await input.fill(text);
  await input.press('Enter');
  await input.blur();
}

// Adds a tab of each subsystem code in turn, as a user does.
async function addTabs(page, ...codes) {
  for (const code of codes) {
    await page.selectOption('#add-code', code);
    await page.click('#add-tab');
  }
}

async function openFile(page, file) {
  const chooser = page.waitForEvent('filechooser');
  await page.click('#open');
  await (await chooser).setFiles(file);
}

// What the page shows of a tab and the verdict equals kelpra-predict's answers.
async function expectShownAs(page, answers, tab = 0) {
  await expect(page.locator('#verdict')).toContainText(answers.answers.verdict);
  await expect(page.locator('.predictions')).toContainText(answers.tabs[tab].texts.wp_range);
  await expect(page.locator('.predictions')).toContainText(answers.tabs[tab].texts.power);
  await expect(page.locator('#commands')).toHaveText(answers.command_file, { useInnerText: false });
}

test('start page: no tabs, the start state, and at a laptop size the answers in view', async ({ page }) => {
  await open(page);
  await expect(page.locator('#verdict')).toHaveText('Add a subsystem to begin configuring...');
  await expect(page.locator('.tab')).toHaveCount(0);
  const answers = predict(await planOf(page));
  expect(await page.locator('#commands').textContent()).toBe(answers.command_file);

  await page.click('#add-tab');
  for (const selector of ['#verdict', '.totals', '.predictions']) {
    const box = await page.locator(selector).boundingBox();
    expect(box, selector).not.toBeNull();
    expect(box.y + box.height, selector).toBeLessThanOrEqual(768);
  }
});

test('tabs and values: the figures are kelpra-predict\'s, a comma is a point', async ({ page }) => {
  await open(page);
  await addTabs(page, '3', '4');
  await expect(page.locator('.tab')).toHaveCount(2);
  await expect(page.locator('#turns')).toHaveText(/The 2 subsystems take turns/);
  await type(page, 'panel.cei_s', '600,5');
  await type(page, 'panel.deployment_duration_days', '180');
  await type(page, 'tab.cwpbn', '12');
  const plan = JSON.parse(await planOf(page));
  expect(plan.panel.cei_s).toBe(600.5);
  expect(plan.tabs[1].cwpbn).toBe(12);
  await expectShownAs(page, predict(await planOf(page)), 1);

  // A value outside the box is kept within it and said; a text that is no number is refused.
  await type(page, 'panel.salinity_ppt', '-5');
  expect(JSON.parse(await planOf(page)).panel.salinity_ppt).toBe(0);
  await expect(page.locator('#messages')).not.toBeEmpty();
  await type(page, 'panel.cei_s', 'ten');
  expect(JSON.parse(await planOf(page)).panel.cei_s).toBe(600.5);
  await expect(page.locator('#messages')).toContainText('is not a number');
});

test('undo and redo of every edit, by name and by key', async ({ page }) => {
  await open(page);
  await page.click('#add-tab');
  const before = await planOf(page);
  await type(page, 'tab.cwpbn', '12');
  await expect(page.locator('#undo')).toHaveAttribute('title', 'Undo Number of Bins');
  await page.keyboard.press('Control+z');
  expect(await planOf(page)).toBe(before);
  await page.keyboard.press('Control+y');
  expect(JSON.parse(await planOf(page)).tabs[0].cwpbn).toBe(12);
  await page.keyboard.press('Control+z');
  await page.keyboard.press('Control+Shift+Z');
  expect(JSON.parse(await planOf(page)).tabs[0].cwpbn).toBe(12);
});

test('open and save: a plan the desktop saved comes back byte for byte', async ({ page }) => {
  await open(page);
  const file = path.join(corpus, 'plan_file', 'saved-3.kelpra');
  await openFile(page, file);
  await expect(page.locator('#file-name')).toHaveText('saved-3.kelpra');
  const download = page.waitForEvent('download');
  await page.click('#save');
  const saved = path.join(dir, 'saved.kelpra');
  await (await download).saveAs(saved);
  expect(fs.readFileSync(saved, 'utf8')).toBe(fs.readFileSync(file, 'utf8'));
  await expectShownAs(page, predict(fs.readFileSync(file, 'utf8')));
});

test('import a command file, and damaged files refused with the plan kept', async ({ page }) => {
  await open(page);
  page.on('dialog', (d) => d.accept());
  await openFile(page, path.join(corpus, 'command_import', 'saved-1.txt'));
  await expect(page.locator('#undo')).toHaveAttribute('title', 'Undo Import Command File');
  const imported = await planOf(page);
  const file = path.join(corpus, 'command_import', 'saved-1.txt');
  const expected = JSON.parse(paths.run(path.join(paths.build, 'kelpra-predict'), ['--plan', file]).toString());
  expect(await page.locator('#commands').textContent()).toBe(expected.command_file);

  for (const damaged of [path.join(corpus, 'plan_file', 'truncated.kelpra'),
    path.join(corpus, 'plan_file', 'newer-version.kelpra'),
    path.join(corpus, 'command_import', 'no-cepo.txt')]) {
    await openFile(page, damaged);
    await expect(page.locator('#messages')).toContainText(`${path.basename(damaged)} was not opened`);
    expect(await planOf(page)).toBe(imported);
  }
});

test('Make it fit proposes the plan that lasts, and Apply takes it', async ({ page }) => {
  await open(page);
  await page.click('#add-tab');
  await type(page, 'panel.deployment_duration_days', '180');
  await expect(page.locator('#verdict')).toHaveClass(/warning/);
  await page.click('#fit-interval');
  await expect(page.locator('#fit')).toBeVisible();
  // The preview the window shows: the interval now and then, the accuracy, packs and card.
  const rows = await page.locator('#fit tr').allTextContents();
  expect(rows[0]).toMatch(/^Ensemble interval1\.0 s→[0-9.]+ s$/);
  expect(await page.locator('#fit tr td:first-child').allTextContents()).toEqual(
    ['Ensemble interval', 'Battery packs', 'Card', '[2] - 1200 kHz accuracy']);
  await page.click('#fit-apply');
  const answers = predict(await planOf(page));
  expect(answers.answers.fits).toBe(true);
  await expect(page.locator('#verdict')).not.toHaveClass(/warning/);
  await expect(page.locator('#undo')).toHaveAttribute('title', 'Undo Make it fit: interval');
});

test('the water expected: typed in the form, cautioned as kelpra-predict does, mended by the lag', async ({ page }) => {
  await open(page);
  await page.click('#add-tab');
  const maxVelocity = predict(await planOf(page)).tabs[0].predictions.max_velocity_m_s;
  const current = (Math.ceil(maxVelocity * 10) / 10 + 0.5).toFixed(1);
  await type(page, 'panel.water_depth_m', '40');
  await type(page, 'panel.expected_current_m_s', current.replace('.', ','));
  await type(page, 'panel.wave_height_m', '1.5');
  await type(page, 'panel.wave_period_s', '8');
  await type(page, 'panel.obstacle_distance_m', '12');
  const planText = await planOf(page);
  const plan = JSON.parse(planText);
  expect(plan.panel.expected_current_m_s).toBe(Number(current));
  expect(plan.panel.obstacle_distance_m).toBe(12);
  const answers = predict(planText);
  expect(answers.answers.cautions.length).toBeGreaterThan(0);
  await expect(page.locator('#conditions')).toHaveText(answers.answers.conditions);
  expect(await page.locator('.caution-line').allTextContents()).toEqual(answers.answers.cautions);
  await expect(page.locator('pre.errors').first()).toContainText('VELOCITIES WOULD WRAP');
  await expect(page.locator('pre.errors').first()).toContainText('AT OR BEYOND THE OBSTACLE AT 12.0 m');
  await page.click('#fit-lag');
  await expect(page.locator('#fit')).toBeVisible();
  expect(await page.locator('#fit tr td:first-child').allTextContents()).toEqual(
    ['Battery packs', '[2] - 1200 kHz lag', '[2] - 1200 kHz maximum velocity', '[2] - 1200 kHz accuracy']);
  await page.click('#fit-apply');
  const after = predict(await planOf(page));
  expect(after.answers.velocities_wrap).toBe(false);
  await expect(page.locator('.caution-line')).toHaveCount(after.answers.cautions.length);
  await expect(page.locator('#fit-lag')).toHaveCount(0);
  await expect(page.locator('#undo')).toHaveAttribute('title', 'Undo Make it fit: lag');
  // An emptied field is no longer checked.
  await type(page, 'panel.expected_current_m_s', '');
  expect(JSON.parse(await planOf(page)).panel.expected_current_m_s).toBeUndefined();
});

test('the plan in the link opens that plan; a broken link keeps the start', async ({ page }) => {
  const planText = fs.readFileSync(path.join(corpus, 'plan_file', 'saved-2.kelpra'), 'utf8');
  const link = Buffer.from(planText, 'utf8').toString('base64url');
  await open(page, `#plan=${link}`);
  expect(await planOf(page)).toBe(planText);
  await expectShownAs(page, predict(planText));

  await open(page, '#plan=AAAA');
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await expect(page.locator('#messages')).toContainText('The plan in the link was not opened');
});

test('unsaved work survives a reload and is offered back', async ({ page }) => {
  await open(page);
  await page.click('#add-tab');
  await type(page, 'tab.cwpbn', '17');
  const edited = await planOf(page);
  page.on('dialog', (d) => d.accept());
  await page.reload();
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await expect(page.locator('#recover')).toBeVisible();
  await page.click('#recover-yes');
  expect(await planOf(page)).toBe(edited);
});

test('LOAD a recommended setup, clone and close tabs, each one undo step', async ({ page }) => {
  await open(page);
  await page.click('#add-tab');
  await page.selectOption('[data-key="tab.recommended_setup"]', 'WM1');
  await page.click('#load-setup');
  await expect(page.locator('#messages')).toContainText('Loaded General Purpose [WM1] into [2] - 1200 kHz.');
  await expect(page.locator('#undo')).toHaveAttribute('title', 'Undo Load General Purpose [WM1]');
  await page.click('#clone-tab');
  await expect(page.locator('.tab')).toHaveCount(2);
  await expect(page.locator('#undo')).toHaveAttribute('title', 'Undo Clone [2] - 1200 kHz');
  await page.click('#close-tab');
  await expect(page.locator('.tab')).toHaveCount(1);
  // Two tabs of one caption are told apart by their position, as in the window.
  await expect(page.locator('#undo')).toHaveAttribute('title', 'Undo Close tab 1, [2] - 1200 kHz');
  await page.keyboard.press('Control+z');
  await expect(page.locator('.tab')).toHaveCount(2);
});

test('LOAD where a code has no setups changes nothing, and says what the window says', async ({ page }) => {
  await open(page);
  await page.selectOption('#add-code', '6');
  await page.click('#add-tab');
  const before = await planOf(page);
  const undoBefore = await page.locator('#undo').getAttribute('title');
  // Choosing alone is no edit.
  await page.selectOption('[data-key="tab.recommended_setup"]', 'Waves');
  expect(await planOf(page)).toBe(before);
  await page.click('#load-setup');
  await expect(page.locator('#messages')).toContainText(
    'Recommended setups exist only for the 1200, 600 and 300 kHz subsystems (codes 2, 3 and 4); nothing was loaded.');
  expect(await planOf(page)).toBe(before);
  expect(JSON.parse(before).tabs[0].recommended_setup).toBe('Default');
  await expect(page.locator('#undo')).toHaveAttribute('title', undoBefore);
  await expect(page.locator('[data-key="tab.recommended_setup"]')).toHaveValue('Waves');
});

test('the profile shows the core\'s label texts, none over another; both switches off are warned of', async ({ page }) => {
  await open(page);
  await page.selectOption('#add-code', '4');
  await page.click('#add-tab');
  await page.selectOption('[data-key="panel.orientation"]', 'up');
  await type(page, 'panel.adcp_depth_m', '80');
  await type(page, 'tab.cwpbn', '17');
  await page.click('[data-key="tab.cbton"]');
  const core = await page.evaluate(() => window.kelpra.show(window.kelpraPage.plan, 0).profiles[0]);
  const svg = page.locator('.profile-svg').first();
  await expect(svg.locator('text.label')).toHaveText(core.labels.map((l) => l.text));
  await expect(svg.locator('text.tick')).toHaveText(core.tick_texts);
  expect(core.labels.map((l) => l.text)).toContain('Surface 80.0 m from ADCP');
  const boxes = await svg.locator('text.label').evaluateAll((ts) => ts.map((t) => t.getBBox()).map((b) => [b.y, b.y + b.height]));
  for (let i = 1; i < boxes.length; ++i) expect(boxes[i][0]).toBeGreaterThanOrEqual(boxes[i - 1][1] - 0.5);

  await page.click('[data-key="tab.cbton"]');
  await page.click('[data-key="tab.cwpon"]');
  await expect(page.locator('.errors').first()).toContainText('WATER PROFILE AND BOTTOM TRACK ARE BOTH OFF');
});

// The tab's drawing and the answers are redrawn in place, only what changed; after every edit
// and switch of tabs the drawing is the one the printed brief makes anew for that tab,
// element for element, and the answers are the core's, line for line.
test('the profile and the answers, redrawn in place after each edit, are those made anew and the core\'s', async ({ page }) => {
  await open(page);
  await addTabs(page, '4', '2');
  // [tab, key (panel. or tab.), value]: bins past the axis and back, the column looked up,
  // a known seabed and its clean range, bottom track, an obstacle, then the other tab; water
  // too fast for the lag and waves (cautions, Make it fit by the lag), cold water (one caution
  // more), a deployment too long, no interval between ensembles (nothing recorded).
  const steps = [
    [1, 'tab.cwpbn', 60], [1, 'tab.cwpbn', 3], [1, 'tab.cwpbs_m', 4], [1, 'panel.water_depth_m', 30],
    [1, 'panel.orientation', 'up'], [1, 'panel.adcp_depth_m', 25], [1, 'tab.cbton', true],
    [1, 'panel.obstacle_distance_m', 12], [1, 'tab.cwpbn', 40], [1, 'panel.orientation', 'down'],
    [0, 'tab.cwpbl_m', 5], [0, 'tab.cwpbn', 1], [1, 'panel.water_depth_m', null],
    [0, 'panel.expected_current_m_s', 9], [0, 'panel.wave_height_m', 2], [0, 'panel.wave_period_s', 8],
    [0, 'panel.temperature_c', 4], [0, 'panel.temperature_c', 15],
    [0, 'panel.deployment_duration_days', 400], [0, 'panel.expected_current_m_s', null],
    [1, 'panel.cei_s', 0], [1, 'panel.deployment_duration_days', 30], [1, 'panel.wave_height_m', null],
    [1, 'panel.cei_s', 600],
  ];
  const seen = new Set();
  for (const [tab, key, value] of steps) {
    const drawn = await page.evaluate(([tab, key, value]) => {
      const p = window.kelpraPage;
      const [part, name] = key.split('.');
      if (p.activeTab !== tab) p.showTab(tab);
      p.setValue(part === 'panel' ? -1 : tab, p.settings[part].find((s) => s.key === name), value);
      window.dispatchEvent(new Event('beforeprint'));
      // Each element as its tag, its attributes in name order and its own text.
      const flat = (svg) => [...svg.querySelectorAll('*')].map((n) => [n.localName,
        ...[...n.attributes].map((a) => `${a.name}=${a.value}`).sort(),
        n.children.length ? '' : n.textContent].join(' '));
      const answers = document.getElementById('answers');
      const { answers: a, totals: t } = window.kelpra.evaluate(p.plan);
      const lines = (box) => [...box.querySelectorAll('.totals > span, p, button')]
        .map((n) => `${n.id || n.className}: ${n.textContent}`);
      const tone = { good: 'verdict ', caution: 'verdict caution', short: 'verdict warning' }[window.kelpra.show(p.plan).view.tone];
      return {
        tab: flat(document.querySelector('#tab-body .profile-svg')),
        brief: flat(document.querySelectorAll('#brief .profile-svg')[tab]),
        answers: [...lines(answers), answers.querySelector('#battery-total').title,
          answers.querySelector('#verdict').className],
        // The core's answers, as the page words them.
        core: [
          `: Total Power Usage: ${t.power}`,
          `battery-total: Total Num Batteries: ${t.num_batteries_text} (${t.battery_bar_percent}%)`,
          `: Total Data Usage: ${t.data_usage} (${t.data_bar_percent}%)`, `: ${t.recording}`, `: ${t.salinity}`,
          `verdict: ${a.verdict} ${a.dates}`,
          ...(a.turns ? [`turns: ${a.turns}`] : []),
          ...(a.idle_note ? [`idle-note: ${a.idle_note}`] : []),
          `reserve: ${a.reserve}`,
          ...(a.conditions ? [`conditions: ${a.conditions}`] : []),
          ...a.cautions.map((c) => `verdict caution caution-line: ${c}`),
          'fit-interval: Make it fit: interval', 'fit-pings: Make it fit: pings',
          ...(a.velocities_wrap ? ['fit-lag: Make it fit: lag'] : []),
          `Battery bar: ${a.battery_bar}\n${a.derating}`, tone,
        ],
      };
    }, [tab, key, value]);
    const what = `${key} ${value} on tab ${tab}`;
    expect(drawn.tab, what).toEqual(drawn.brief);
    expect(drawn.tab.length).toBeGreaterThan(10);
    expect(drawn.answers, what).toEqual(drawn.core);
    drawn.answers.forEach((line) => seen.add(line.split(':')[0]));
  }
  // The steps met every line the answers can have.
  for (const line of ['conditions', 'fit-lag', 'idle-note', 'turns', 'verdict caution caution-line']) {
    expect(seen.has(line), line).toBe(true);
  }
});

test('Make it fit: the new verdict first and in view with 16 tabs, packs needed and fitted', async ({ page }) => {
  await page.setViewportSize({ width: 1366, height: 768 });
  await open(page);
  for (let i = 0; i < 16; ++i) await page.click('#add-tab');
  await type(page, 'panel.deployment_duration_days', '180');
  await page.click('#fit-interval');
  const verdict = page.locator('#fit-verdict');
  await expect(verdict).toBeVisible();
  const answers = await page.evaluate(() => window.kelpra.fit(window.kelpraPage.plan, 'interval'));
  await expect(verdict).toHaveText(answers.answers.verdict);
  await expect(verdict).toBeInViewport();
  await expect(page.locator('#fit-apply')).toBeInViewport();
  await expect(page.locator('#fit tr').nth(1)).toHaveText(/^Battery packsneeded \d+, fitted \d+→needed \d+, fitted \d+$/);
  await page.screenshot({ path: path.join(dir, 'fit-16-tabs.png') });
});

test('the page works alone: copied to another folder with nothing beside it', async ({ page }) => {
  const alone = path.join(dir, 'elsewhere');
  fs.mkdirSync(alone);
  fs.copyFileSync(paths.page, path.join(alone, 'kelpra.html'));
  const requests = [];
  page.on('request', (r) => { if (!r.url().startsWith('file://') && !r.url().startsWith('data:')) requests.push(r.url()); });
  await page.goto('file://' + path.join(alone, 'kelpra.html'));
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  await page.click('#add-tab');
  await expectShownAs(page, predict(await planOf(page)));
  expect(requests).toEqual([]);
});

// The page says of a damaged file what the window and kelpra-predict say (one table of cases
// for all of them): the core reader's sentence after the file's name.
test('damaged files are told in the core reader\'s words', async ({ page }) => {
  await open(page);
  page.on('dialog', (d) => d.accept());  // opening over changed values asks first
  const rows = JSON.parse(fs.readFileSync(path.join(paths.root, 'tests', 'reader_messages.json')));
  for (const row of rows.filter((r) => r.front_ends)) {
    const file = path.join(dir, row.name);
    fs.writeFileSync(file, row.latin1 ? Buffer.from(row.text, 'latin1') : row.text);
    await openFile(page, file);
    const said = row.error ? `${row.name} was not opened: ${row.error}` : row.notice;
    await expect(page.locator('#messages'), row.what).toContainText(said);
  }
});
