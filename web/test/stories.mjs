// The headless stories under node against the WebAssembly build, each beside the desktop build's run
// of the same story: both must pass, and print the same lines, numbers allowed to differ in the
// sixth significant digit (the physics' floating point is not bit for bit the same on the two).
//
//   node stories.mjs TOVREL_NODE_JS DESKTOP_TOVREL STORY...
import { spawn } from "node:child_process";
import { availableParallelism } from "node:os";
import { basename } from "node:path";

const [wasm, native, ...stories] = process.argv.slice(2);

function run(cmd, args) {
  return new Promise((resolve) => {
    const child = spawn(cmd, args, { stdio: ["ignore", "pipe", "pipe"] });
    let out = "", err = "";
    child.stdout.on("data", (d) => (out += d));
    child.stderr.on("data", (d) => (err += d));
    child.on("exit", (code) => resolve({ code, out, err }));
  });
}

const number = /-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g;
// Whether two lines say the same, their numbers within the tolerance.
export function sameLine(a, b, tolerance = 1e-5) {
  if (a === b) return true;
  if (a.replace(number, "#") !== b.replace(number, "#")) return false;
  const x = a.match(number) || [], y = b.match(number) || [];
  return x.every((v, i) => {
    const p = Number(v), q = Number(y[i]);
    return Math.abs(p - q) <= tolerance * Math.max(1, Math.abs(p), Math.abs(q));
  });
}

// The first line where the two outputs part, or -1.
function firstDifference(a, b) {
  const x = a.split("\n"), y = b.split("\n");
  for (let i = 0; i < Math.max(x.length, y.length); i++)
    if (x[i] === undefined || y[i] === undefined || !sameLine(x[i], y[i])) return i;
  return -1;
}

async function one(story) {
  // One after the other: some stories read the real wall clock between two lines.
  const w = await run(process.execPath, ["--no-experimental-fetch", wasm, "--headless", "--script", story]);
  const n = await run(native, ["--headless", "--script", story]);
  const name = basename(story);
  if (w.code !== 0) return `FAIL ${name}: exit ${w.code} under node\n${(w.out + w.err).split("\n").slice(-12).join("\n")}`;
  if (n.code !== 0) return `FAIL ${name}: exit ${n.code} on the desktop`;
  const at = firstDifference(w.out, n.out);
  if (at >= 0) {
    const x = w.out.split("\n")[at], y = n.out.split("\n")[at];
    return `FAIL ${name}: line ${at + 1} differs\n  node:    ${x}\n  desktop: ${y}`;
  }
  return w.out === n.out ? `ok   ${name}` : `ok   ${name} (numbers within the tolerance)`;
}

if (process.argv[1] && import.meta.url.endsWith(basename(process.argv[1]))) {
  const queue = [...stories], results = [];
  const workers = Array.from({ length: Math.max(1, availableParallelism()) }, async () => {
    while (queue.length) {
      const r = await one(queue.shift());
      console.log(r);
      results.push(r);
    }
  });
  await Promise.all(workers);
  const failed = results.filter((r) => r.startsWith("FAIL")).length;
  const exact = results.filter((r) => r.startsWith("ok") && !r.includes("tolerance")).length;
  console.log(`stories under node: ${results.length - failed} of ${results.length} pass, ${exact} print exactly the desktop's lines`);
  process.exit(failed ? 1 : 0);
}
