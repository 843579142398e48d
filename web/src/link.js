// The plan in a link. Two forms, both the plan file's bytes (UTF-8) as base64url, unpadded:
//   #z=    deflated (raw deflate, the browser's own CompressionStream), as Copy Link makes it:
//          a 3-tab plan fits a link of well under 2,000 characters, which messages carry;
//   #plan= as they are, as older links hold them.
// Standard base64 and padding are read too, since a link may pass through tools that write them.

const toBase64url = (bytes) => {
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
};

async function pipe(bytes, stream) {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(out).arrayBuffer());
}

export function encodePlanLink(planText) {
  return toBase64url(new TextEncoder().encode(planText));
}

// The compressed form of a plan's link, without the '#'.
export async function encodeCompressedLink(planText) {
  const packed = await pipe(new TextEncoder().encode(planText), new CompressionStream('deflate-raw'));
  return `z=${toBase64url(packed)}`;
}

// The plan text a location hash holds: {text}, or {error} saying what is wrong with the link;
// null when the hash holds no plan at all.
export async function decodePlanLink(hash) {
  const m = /^#(plan|z)=(.*)$/s.exec(hash || '');
  if (!m) return null;
  const data = m[2].replace(/=+$/, '').replace(/\+/g, '-').replace(/\//g, '_');
  if (!/^[A-Za-z0-9_-]*$/.test(data)) {
    return { error: 'the link is damaged: it holds characters that no plan link has.' };
  }
  if (data.length % 4 === 1) return { error: 'the link is cut short.' };
  let bytes;
  try {
    const binary = atob(data.replace(/-/g, '+').replace(/_/g, '/'));
    bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  } catch {
    return { error: 'the link is damaged.' };
  }
  if (m[1] === 'z') {
    try {
      bytes = await pipe(bytes, new DecompressionStream('deflate-raw'));
    } catch {
      return { error: 'the link is cut short or damaged: its plan cannot be unpacked.' };
    }
  }
  try {
    return { text: new TextDecoder('utf-8', { fatal: true }).decode(bytes) };
  } catch {
    return { error: 'the link is cut short or damaged: its plan is not text.' };
  }
}
