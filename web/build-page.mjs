// Builds the one offline page: the core (WebAssembly inside its script), the page's script
// bundled by esbuild and its styles, all inlined in one HTML file.
//   node build-page.mjs CORE.js OUT.html
import { build } from 'esbuild';
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateRawSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [coreJs, outHtml] = process.argv.slice(2);
if (!coreJs || !outHtml) {
  console.error('usage: node build-page.mjs CORE.js OUT.html');
  process.exit(2);
}

// A script's text inside <script>...</script>: nothing in it may close the element.
const inline = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');

const page = await build({
  entryPoints: [join(here, 'src', 'main.js')],
  bundle: true,
  format: 'iife',
  minify: true,
  write: false,
  target: ['chrome100', 'firefox100', 'safari15'],
  legalComments: 'none',
});
// The core's WebAssembly, which the core's script carries as base64, is taken out and kept
// deflated beside it (a third of the bytes): the page the browser must read before it can
// start is that much smaller. The page inflates it with the browser's own DecompressionStream.
const coreText = readFileSync(coreJs, 'utf8');
const embedded = /(wasmBinaryFile=")data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)"/;
const found = coreText.match(embedded);
if (!found) {
  console.error(`${coreJs}: no WebAssembly found in it`);
  process.exit(1);
}
const wasm = deflateRawSync(Buffer.from(found[2], 'base64'), { level: 9 }).toString('base64');
const core = coreText.replace(embedded, '$1"');
const template = readFileSync(join(here, 'src', 'index.html'), 'utf8');
const html = template
  .replace('/*STYLE*/', () => readFileSync(join(here, 'src', 'style.css'), 'utf8'))
  .replace('<!--CORE-->', () => `<script type="application/octet-stream" id="core-wasm">${wasm}</script>`
    + `<script>${inline(core)}</script>`)
  .replace('<!--PAGE-->', () => `<script>${inline(page.outputFiles[0].text)}</script>`);
writeFileSync(outHtml, html);
console.log(`${outHtml}: ${(html.length / 1024 / 1024).toFixed(2)} MB`);
