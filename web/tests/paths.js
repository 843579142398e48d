// Where the browser tests find the page and the desktop's programs.
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const root = path.resolve(__dirname, '..', '..');
module.exports = {
  root,
  page: process.env.KELPRA_PAGE || path.join(root, 'build-web', 'kelpra.html'),
  build: process.env.KELPRA_BUILD || path.join(root, 'build'),
  // Runs a program of the desktop build and gives its standard output; a program that hangs
  // is stopped after a minute and fails the test instead of holding the run.
  run(program, args, env = process.env) {
    return execFileSync(program, args, { env, stdio: ['ignore', 'pipe', 'ignore'], timeout: 60000 });
  },
  pageUrl(hash = '') {
    return 'file://' + module.exports.page + hash;
  },
};
