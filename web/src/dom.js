// Small helpers for building the page's elements.

// An element with attributes (on... are handlers; null leaves one out) and children.
export function el(tag, attrs = {}, ...children) {
  const node = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v === null || v === undefined) continue;
    if (k.startsWith('on')) node[k] = v;
    else node.setAttribute(k, v);
  }
  for (const c of children.flat()) {
    if (c === null || c === undefined || c === false) continue;
    node.append(c instanceof Node ? c : document.createTextNode(String(c)));
  }
  return node;
}

export function clear(node) {
  node.replaceChildren();
}

// Offers `text` as a file to download.
export function download(name, text, type) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const a = el('a', { href: url, download: name });
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// Lets the user choose a file; its name and text, or null when none was chosen.
export function pickFile(accept) {
  return new Promise((resolve) => {
    const input = el('input', { type: 'file', accept, id: 'file-input', hidden: '' });
    input.onchange = async () => {
      const file = input.files[0];
      input.remove();
      resolve(file ? { name: file.name, text: await file.text() } : null);
    };
    input.oncancel = () => { input.remove(); resolve(null); };
    document.body.append(input);
    input.click();
  });
}
