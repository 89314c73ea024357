// The web page's word aligner, in a worker of its own so the book never waits on it: SoundSwallower's
// recogniser (its web build) with its en-US model, told the words of a line and finding where each
// is heard in the grown-up's take. The alignment is the Node tool's (tools/align/alignment.mjs).
//
// The page (web_aligner.js) first sends { init: { cache, base, files } }: the Cache API's cache that
// holds the aligner's files, already checked against their digests, the folder they are served
// from and their names in it. Each job is then { job, pcm, text } (16 kHz mono floats and the line
// as written); the answer is { job, labels } (an Audacity label track) or { job, error }, with
// `broken` when the recogniser could not be started at all.
import { alignLine, decoderConfig, labelTrack } from "./alignment.mjs";

const networkFetch = self.fetch.bind(self);
let decoder = null;

// The recogniser reads its model and its WebAssembly with fetch: each comes from the checked copy
// in the cache (the network only when this browser has no cache). A file the aligner does not
// carry (the optional parts of a model it does not have) is answered here, never asked for.
function fetchFromCache(cacheName, known) {
  return async (input, options) => {
    const url = new URL(typeof input === "string" ? input : input.url, self.location.href).href;
    if (!known.has(url)) return new Response(null, { status: 404, statusText: "not part of the aligner" });
    if (self.caches) {
      const hit = await caches.open(cacheName).then((c) => c.match(url)).catch(() => null);
      if (hit) return hit;
    }
    return networkFetch(input, options);
  };
}

async function start({ cache, base, files }) {
  self.fetch = fetchFromCache(cache, new Set(files.map((f) => new URL(f, base).href)));
  const { default: createModule } = await import("./soundswallower.web.js");
  const ss = await createModule({ modelBase: new URL("model/", base).href });
  const d = new ss.Decoder(decoderConfig);
  await d.initialize();
  return d;
}

let ready = null;
self.onmessage = (event) => {
  const message = event.data;
  if (message.init) {
    ready = start(message.init).then((d) => (decoder = d));
    ready.catch(() => {});
    return;
  }
  const { job, pcm, text } = message;
  if (!ready) {
    self.postMessage({ job, error: "the aligner was not started", broken: true });
    return;
  }
  ready.then(
    () => {
      try {
        self.postMessage({ job, labels: labelTrack(alignLine(decoder, pcm, text)) });
      } catch (e) {
        self.postMessage({ job, error: String((e && e.message) || e) });
      }
    },
    (e) => self.postMessage({ job, error: "the recogniser cannot start: " + String((e && e.message) || e), broken: true }));
};
