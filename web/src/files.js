// Files: opening plans and command files, saving plans and command files, the plan's link.
import { download, pickFile } from './dom.js';
import { encodeCompressedLink } from './link.js';

export async function open(page) {
  const file = await pickFile('.kelpra,.txt,application/json,text/plain');
  if (!file || !page.mayDiscard()) return;
  const opened = page.core.openText(file.text, file.name.endsWith('.kelpra'));
  if (opened.error) {
    page.say(`${file.name} was not opened: ${opened.error}`, 'open');
    page.render();
    return;
  }
  // An imported command file has no plan file yet; a plan whose values had to be brought
  // within the limits is not what its file holds.
  page.replacePlan(opened.plan, opened.plan_file ? 'Open Plan' : 'Import Command File',
    opened.plan_file ? file.name : '', !(opened.plan_file && opened.notice));
  if (opened.notice) page.flash(opened.notice, 'open');
}

export function save(page) {
  const name = page.fileName || `${page.planName() || 'plan'}.kelpra`;
  download(name, page.core.writePlan(page.plan), 'application/json');
  page.fileName = name;
  page.saved = page.plan;
  page.render();
}

export function saveCommandFile(page) {
  const refusal = page.shown.view.command_file_refusal;
  if (refusal) {
    page.flash(refusal, 'commands');
    return;
  }
  const answers = page.core.evaluate(page.plan);
  const base = page.planName() || page.fileName.replace(/\.kelpra$/, '') || 'commands';
  download(`${base}.txt`, answers.command_file + '\n', 'text/plain');
}

export async function copyLink(page) {
  const url = `${location.href.replace(/#.*$/, '')}#${await encodeCompressedLink(page.plan)}`;
  page.lastLink = url;
  // The address stays as it is: a reload later keeps the work, not the link.
  navigator.clipboard?.writeText(url).then(
    () => page.flash('Link copied.', 'link'),
    () => page.flash(url, 'link'),
  );
}
