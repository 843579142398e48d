// Where the browser tests find the page and the desktop's programs.
const path = require('node:path');

const root = path.resolve(__dirname, '..', '..');
module.exports = {
  root,
  page: process.env.KELPRA_PAGE || path.join(root, 'build-web', 'kelpra.html'),
  build: process.env.KELPRA_BUILD || path.join(root, 'build'),
  pageUrl(hash = '') {
    return 'file://' + module.exports.page + hash;
  },
};
