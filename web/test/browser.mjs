// What the browser tests share: a static server on loopback for the built page, and Debian's
// Chromium, headless, drawing WebGL 2 in software (SwiftShader), driven through puppeteer-core.
import { createServer, request } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { execFileSync, spawn } from "node:child_process";
import puppeteer from "puppeteer-core";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".story": "text/plain; charset=utf-8", ".png": "image/png",
  ".json": "application/json",
};

// Serves `dir` on 127.0.0.1 at a free port, as any static web server would. Resolves to its address.
export function serve(dir) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    let file = join(dir, path);
    try {
      if (statSync(file).isDirectory()) file = join(file, "index.html");
      const body = readFileSync(file);
      res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end("not found");
    }
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve({ url: `http://127.0.0.1:${server.address().port}/`, server }));
  });
}

function findChromium() {
  if (process.env.TOVREL_CHROMIUM) return process.env.TOVREL_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error("no Chromium found on PATH (set TOVREL_CHROMIUM)");
}

// A headless Chromium with a profile of its own (removed by close()).
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "tovrel-chromium-"));
  const args = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
    "--autoplay-policy=no-user-gesture-required", `--user-data-dir=${profile}`, "--window-size=1280,720",
  ];
  // Chromium's sandbox does not start as root (a CI container); a player's browser keeps it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), args, headless: true,
                                           defaultViewport: { width: 1280, height: 720 } });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Opens `url` in a new tab; its console lines are kept in `lines` as they come.
export async function open(browser, url) {
  const page = await browser.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message + (process.env.TOVREL_WEB_STACKS ? "\n" + e.stack : "")));
  await page.goto(url);
  return { page, lines };
}

// Waits until the page's body says `attribute` is `value` (the game reports its state and its screen).
export async function waitForBody(page, attribute, value, timeout = 120000) {
  await page.waitForFunction((a, v) => document.body.dataset[a] === v, { timeout, polling: 50 }, attribute, value);
}

// How far two PNG pictures of the same size are apart, worked out in the browser's own canvas:
// the mean difference of the colour channels (0 to 255) and the share of pixels where a channel
// differs by more than 48.
export async function compare(browser, pngA, pngB) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b) => {
      const load = async (b64) => {
        const img = new Image();
        img.src = "data:image/png;base64," + b64;
        await img.decode();
        const c = document.createElement("canvas");
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext("2d");
        g.drawImage(img, 0, 0);
        return g.getImageData(0, 0, c.width, c.height);
      };
      const x = await load(a), y = await load(b);
      if (x.width !== y.width || x.height !== y.height)
        return { sizes: `${x.width}x${x.height} and ${y.width}x${y.height}`, mean: 255, far: 1 };
      let sum = 0, far = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        let most = 0;
        for (let k = 0; k < 3; ++k) {
          const d = Math.abs(x.data[i + k] - y.data[i + k]);
          sum += d;
          most = Math.max(most, d);
        }
        if (most > 48) ++far;
      }
      const n = x.data.length / 4;
      return { mean: sum / (3 * n), far: far / n };
    }, pngA.toString("base64"), pngB.toString("base64"));
  } finally {
    await page.close();
  }
}

// A WebDAV server on loopback for the page's cloud copy: rclone serving `dir` with Basic authentication,
// behind a front that allows the page's origin `origin` as a player's server set up for the browser game
// does (it answers the browser's CORS questions itself and hands every other request on as it came).
// Resolves to its address and a stop().
export async function davServer(dir, origin, user, password) {
  const inner = await new Promise((resolve) => {
    const probe = createServer();
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
  const rclone = spawn("rclone", ["serve", "webdav", dir, "--addr", `127.0.0.1:${inner}`, "--user", user,
                                  "--pass", password, "--config", "/dev/null"], { stdio: ["ignore", "ignore", "pipe"] });
  await new Promise((resolve, reject) => {
    let said = "";
    rclone.stderr.on("data", (d) => {
      said += d;
      if (/WebDav Server started|Serving on|listening/i.test(said)) resolve();
    });
    rclone.on("exit", (code) => reject(new Error(`rclone serve webdav ended (${code}): ${said}`)));
  });
  const allow = {
    "Access-Control-Allow-Origin": origin,
    "Access-Control-Allow-Methods": "GET, HEAD, PUT, DELETE, MKCOL, MOVE, PROPFIND, OPTIONS",
    "Access-Control-Allow-Headers": "Authorization, Content-Type, Depth, Destination, Overwrite, If-Match, If-None-Match",
    "Access-Control-Expose-Headers": "ETag",
    "Vary": "Origin",
  };
  const front = createServer((req, res) => {
    if (req.method === "OPTIONS" && req.headers["access-control-request-method"]) {
      res.writeHead(204, allow);
      res.end();
      return;
    }
    const on = request({ host: "127.0.0.1", port: inner, method: req.method, path: req.url, headers: req.headers }, (answer) => {
      res.writeHead(answer.statusCode, { ...answer.headers, ...allow });
      answer.pipe(res);
    });
    on.on("error", () => {
      res.writeHead(502, allow);
      res.end();
    });
    req.pipe(on);
  });
  await new Promise((resolve) => front.listen(0, "127.0.0.1", resolve));
  const stop = async () => {
    front.close();
    rclone.kill();
    await new Promise((resolve) => (rclone.exitCode !== null ? resolve() : rclone.on("exit", resolve)));
  };
  return { url: `http://127.0.0.1:${front.address().port}/tovrel`, stop };
}
