// The plan in a link: "#plan=" and the plan file's bytes (UTF-8) as base64url, unpadded.

export function encodePlanLink(planText) {
  const bytes = new TextEncoder().encode(planText);
  let binary = '';
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The plan text of a location hash; null when it holds none or not a readable one.
export function decodePlanLink(hash) {
  const m = /^#plan=([A-Za-z0-9_-]*)$/.exec(hash || '');
  if (!m) return null;
  try {
    const binary = atob(m[1].replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    return '';
  }
}
