// The forced alignment itself, shared by the Node tool (align.mjs) and the web page's worker
// (platform/web/align_worker.mjs): how the recogniser is set up, how a line becomes its grammar, and
// how the words it finds become timings. Nothing here reads a file or knows where it runs.

// The recogniser's settings: 16 kHz sound, and silence as likely between words as not.
export const decoderConfig = { loglevel: "FATAL", samprate: 16000, silprob: 1.0 };

// The recogniser's words: lower case, the punctuation around them gone.
export function plainWord(word) {
  return word.replace(/^[^\p{L}\p{N}]+|[^\p{L}\p{N}]+$/gu, "").toLowerCase();
}

// The words of a line as written, without what has nothing to say ("-", "...").
export function writtenWords(text) {
  return text.split(/\s+/).filter((w) => plainWord(w));
}

// The recogniser's frames are 10 ms. Now and then it lets a clip's first word begin in the quiet
// before the voice: a word that begins with at least 50 ms of near silence (44 dB under the
// clip's loud parts) is taken to start where that silence ends. A quiet stretch further into a
// word is a stop's closure or a soft "th", part of the word, and is left alone.
const kFrame = 160;  // 10 ms at 16 kHz
const kPauseFrames = 5;
export function startAtSound(pcm, words) {
  const frames = [];
  for (let i = 0; i + kFrame <= pcm.length; i += kFrame) {
    let sum = 0;
    for (let j = i; j < i + kFrame; ++j) sum += pcm[j] * pcm[j];
    frames.push(Math.sqrt(sum / kFrame));
  }
  const sorted = [...frames].sort((a, b) => a - b);
  const quiet = (sorted[Math.floor(sorted.length * 0.9)] || 0) * Math.pow(10, -44 / 20);
  return words.map((w) => {
    const end = Math.min(frames.length, Math.round(w.end * 100));
    let f = Math.round(w.start * 100);
    const first = f;
    while (f < end && frames[f] <= quiet) ++f;
    return f - first >= kPauseFrames && f < end ? { ...w, start: f / 100 } : w;
  });
}

// [{start, end, text}] for the words of `text` (as written) in `pcm` (16 kHz mono floats), by an
// initialised decoder. Throws when a word has no pronunciation or the words are not all found.
export function alignLine(decoder, pcm, text) {
  const written = writtenWords(text);
  for (const w of written) {
    if (!decoder.lookup_word(plainWord(w))) throw new Error(`"${w}" has no pronunciation`);
  }
  // The line as a grammar of one sentence: unlike the plain alignment text, its search lets a
  // pause (after a comma, say) be silence rather than part of the next word.
  decoder.set_grammar(`#JSGF V1.0;\ngrammar line;\npublic <line> = ${written.map(plainWord).join(" ")};\n`);
  decoder.start();
  decoder.process_audio(pcm, false, true);
  decoder.stop();
  const found = (decoder.get_alignment().w || []).filter((w) => !/^<|^\[|^\(NULL\)$/.test(w.t));
  if (found.length !== written.length) throw new Error(`found ${found.length} of the ${written.length} words`);
  return startAtSound(pcm, found.map((w, i) => ({ start: w.b, end: w.b + w.d, text: written[i] })));
}

// The timings as an Audacity label track (assets/README.md).
export function labelTrack(words) {
  return words.map((w) => `${w.start.toFixed(3)}\t${w.end.toFixed(3)}\t${w.text}\n`).join("");
}
