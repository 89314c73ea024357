#!/usr/bin/env node
// Word timings from narration, by forced alignment: SoundSwallower's recogniser (its en-US
// acoustic model) is told the words a clip speaks and finds where each one is heard.
//
//   node tools/align/align.mjs CLIP TEXT [OUT]    one clip (MP3 or WAV) speaking TEXT; writes OUT,
//                                                 by default the clip's name with .words.txt
//   node tools/align/align.mjs --compare DIR [--json FILE] [--max-mean MS] [--max-worst MS]
//                                                 aligns every clip of DIR/voice_id that has word
//                                                 timings and measures how far the aligner's word
//                                                 starts are from them
//   --dict FILE   more pronunciations (a word and its phones a line, as tools/align/book.dict)
//
// OUT is an Audacity label track: start, end and the word as written, tab-separated, a line per
// word (assets/README.md). MP3 is decoded with lame, the sound resampled with sox.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { alignLine, decoderConfig, labelTrack } from "./alignment.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const usage = `usage: node tools/align/align.mjs [--dict FILE] CLIP TEXT [OUT]
       node tools/align/align.mjs [--dict FILE] --compare DIR [--json FILE] [--max-mean MS] [--max-worst MS]`;

function fail(why, status = 2) {
  process.stderr.write(`align: ${why}\n`);
  process.exit(status);
}

// The clip's sound as 16 kHz mono 32-bit floats.
function pcmOf(clip) {
  let wav = clip;
  let tmp = null;
  if (/\.mp3$/i.test(clip)) {
    tmp = path.join(fs.mkdtempSync(path.join(process.env.TMPDIR || "/tmp", "align-")), "clip.wav");
    execFileSync("lame", ["--quiet", "--decode", clip, tmp]);
    wav = tmp;
  }
  try {
    const raw = execFileSync("sox", [wav, "-t", "raw", "-r", "16000", "-c", "1", "-b", "32", "-e", "floating-point", "-"],
                             { maxBuffer: 1 << 28 });
    return new Float32Array(raw.buffer, raw.byteOffset, raw.byteLength / 4);
  } finally {
    if (tmp) fs.rmSync(path.dirname(tmp), { recursive: true, force: true });
  }
}

function readDict(file) {
  const words = [];
  for (const line of fs.readFileSync(file, "utf8").split("\n")) {
    const parts = line.trim().split(/\s+/);
    if (parts.length >= 2 && !line.startsWith("#")) words.push([parts[0], parts.slice(1).join(" ")]);
  }
  return words;
}

export async function makeAligner(dicts = []) {
  let createModule;
  try {
    ({ default: createModule } = await import("soundswallower"));
  } catch {
    fail("no SoundSwallower in tools/align/node_modules (scripts/setup.sh installs it)");
  }
  const modelBase = path.join(here, "node_modules", "soundswallower", "model") + "/";
  const ss = await createModule({ modelBase });
  const decoder = new ss.Decoder(decoderConfig);
  await decoder.initialize();
  const extra = dicts.flatMap(readDict);
  if (extra.length) decoder.add_words(...extra);
  return {
    // [{start, end, text}] for the words of `text` (as written) in `pcm`.
    align(pcm, text) {
      try {
        return alignLine(decoder, pcm, text);
      } catch (e) {
        if (/no pronunciation/.test(e.message)) e.message += " (add it with --dict)";
        throw e;
      }
    },
  };
}

function readLabels(file) {
  return fs.readFileSync(file, "utf8").split("\n").filter(Boolean).map((line) => {
    const [start, end, text] = line.split("\t");
    return { start: Number(start), end: Number(end), text };
  });
}

async function compare(dir, options, dicts) {
  const folder = path.join(dir, "voice_id");
  if (!fs.existsSync(folder)) fail(`no voice_id folder in ${dir}`);
  const aligner = await makeAligner(dicts);
  const errors = [];
  let clips = 0, worst = { ms: 0 };
  for (const name of fs.readdirSync(folder).filter((n) => n.endsWith(".words.txt")).sort()) {
    const truth = readLabels(path.join(folder, name));
    if (!truth.length) continue;
    const clip = path.join(folder, name.replace(/\.words\.txt$/, ".mp3"));
    const found = aligner.align(pcmOf(clip), truth.map((w) => w.text).join(" "));
    truth.forEach((w, i) => {
      const ms = Math.abs(found[i].start - w.start) * 1000;
      errors.push(ms);
      if (ms > worst.ms) worst = { ms, clip: name, word: w.text };
    });
    clips += 1;
  }
  if (!errors.length) fail(`no word timings in ${folder}`);
  const mean = errors.reduce((a, b) => a + b, 0) / errors.length;
  const result = { clips, words: errors.length, mean_start_error_ms: mean, worst_start_error_ms: worst.ms,
                   worst_clip: worst.clip, worst_word: worst.word };
  console.log(`align: ${errors.length} words of ${clips} clips: word starts ${mean.toFixed(1)} ms off on average, ` +
              `${worst.ms.toFixed(0)} ms at worst ("${worst.word}" in ${worst.clip})`);
  if (options.json) fs.writeFileSync(options.json, JSON.stringify(result, null, 2) + "\n");
  let status = 0;
  if (options.maxMean !== undefined && mean > options.maxMean) {
    console.error(`align: the mean start error ${mean.toFixed(1)} ms is over ${options.maxMean} ms`);
    status = 1;
  }
  if (options.maxWorst !== undefined && worst.ms > options.maxWorst) {
    console.error(`align: the worst start error ${worst.ms.toFixed(0)} ms is over ${options.maxWorst} ms`);
    status = 1;
  }
  return status;
}

async function main(argv) {
  const rest = [];
  const options = {};
  const dicts = [path.join(here, "book.dict")];
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const value = () => (i + 1 < argv.length ? argv[++i] : fail(`${a} needs a value`));
    if (a === "-h" || a === "--help") {
      console.log(usage);
      return 0;
    } else if (a === "--dict") dicts.push(value());
    else if (a === "--compare") options.compare = value();
    else if (a === "--json") options.json = value();
    else if (a === "--max-mean") options.maxMean = Number(value());
    else if (a === "--max-worst") options.maxWorst = Number(value());
    else if (a.startsWith("--")) fail(`unknown option ${a}\n${usage}`);
    else rest.push(a);
  }
  for (const d of dicts) if (!fs.existsSync(d)) fail(`no such dictionary: ${d}`);
  if (options.compare) return compare(options.compare, options, dicts);
  if (rest.length < 2 || rest.length > 3) fail(usage);
  const [clip, text] = rest;
  if (!fs.existsSync(clip)) fail(`no such clip: ${clip}`);
  const out = rest[2] || clip.replace(/\.(mp3|wav)$/i, "") + ".words.txt";
  const aligner = await makeAligner(dicts);
  let words;
  try {
    words = aligner.align(pcmOf(clip), text);
  } catch (e) {
    fail(`${clip}: ${e.message}`, 1);
  }
  fs.writeFileSync(out, labelTrack(words));
  console.log(`align: ${out}: ${words.length} words`);
  return 0;
}

process.exitCode = await main(process.argv.slice(2));
