// The game's browser tests: the built page (build-web/) in headless Chromium from a loopback server.
//
//   node run.mjs PAGE_DIR [--native TOVREL] [--shots DIR] [--stories DIR NAME...]
//
// --native names the desktop build: its home menu's picture (after 120 frames of 1/60 s) and the time
// from its start to the menu drawn (the median of three first launches) are taken in the same run;
// it needs a display (Xvfb will do).
//
// The home menu's pixels are held against the desktop build's picture of it; level 1 is played with
// key events to the level-complete screen; a reload finds the progress kept; stories run in the page.
// Prints one line per check and exits non-zero when any fails.
import { spawn, spawnSync } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { compare, davServer, launch, open, serve, waitForBody } from "./browser.mjs";

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 ? argv[i + 1] : fallback;
};
const pageDir = argv[0];
const native = option("--native");
const shots = option("--shots", "/tmp");
const storiesDir = option("--stories");
const storyNames = storiesDir ? argv.slice(argv.indexOf("--stories") + 2) : [];
mkdirSync(shots, { recursive: true });

let failures = 0;
const check = (ok, what, detail = "") => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  if (!ok) failures++;
};

// The desktop build from its start to the line it prints once the home menu is drawn, on a new data folder.
function nativeMenuMs() {
  return new Promise((resolve, reject) => {
    const data = mkdtempSync(join(tmpdir(), "tovrel-native-"));
    const start = performance.now();
    const child = spawn(native, ["--size", "1280x720", "--data-dir", data],
                        { env: { ...process.env, SDL_AUDIODRIVER: "dummy" }, stdio: ["ignore", "ignore", "pipe"] });
    let text = "";
    child.stderr.on("data", (d) => {
      text += d;
      if (text.includes("home menu shown")) {
        resolve(performance.now() - start);
        child.kill();
      }
    });
    child.on("exit", () => {
      rmSync(data, { recursive: true, force: true });
      reject(new Error("the desktop build ended before its menu: " + text));
    });
  });
}

// Drives the level's car straight into the bay ahead with the arrow keys, as a player who watches the
// bay come nearer: the gas while the car is slower than it may be with the road left to the bay's
// centre, the brake when it is faster, and the brake held once it stands in the bay, until the level
// counts it parked ("PARKED!", the level-complete screen). The page tells where the car stands against
// the bay each frame (Module.tovrelCar); a pedal that answers slowly or softly is followed all the same.
async function driveIntoBay(page, { timeoutMs = 120000, log = process.env.TOVREL_WEB_DRIVE_LOG } = {}) {
  const held = { ArrowUp: false, ArrowDown: false };
  const hold = async (key, down) => {
    if (held[key] === down) return;
    held[key] = down;
    await (down ? page.keyboard.down(key) : page.keyboard.up(key));
  };
  // Slowing at this rate (m/s²) or softer, the car stops a little short of the bay's centre (a late look,
  // on a busy machine or a frame the page spent waiting, carries it further); never faster than cruise.
  const slowing = 1.0, cruise = 3.0, margin = 0.3;
  const until = Date.now() + timeoutMs;
  let last = null;
  try {
    for (;;) {
      // One look per frame of the page.
      const seen = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
        resolve({ car: Module.tovrelCar, screen: document.body.dataset.screen, time: Module.tovrelTime }))));
      if (seen.screen === "LevelUpScreen") return { ok: true, why: "" };
      if (seen.screen !== "GameScreen" || Date.now() > until)
        return { ok: false, why: `screen ${seen.screen}` + (last ? `, the car ${JSON.stringify(last)}` : "") };
      const car = seen.car;
      if (!car || car.frozen) continue;  // the level's opening sweep holds the car
      last = car;
      const left = car.ahead - margin;
      const allowed = Math.min(cruise, Math.sqrt(2 * slowing * Math.max(0, left)));
      const stopping = car.inside && Math.abs(car.ahead) < 0.6 || left < 0;
      const gas = !stopping && car.speed < allowed - 0.2;
      const brake = stopping || car.speed > allowed + 0.2;
      if (log) console.log(`  t ${seen.time.toFixed(2)} ahead ${car.ahead.toFixed(2)} speed ${car.speed.toFixed(2)} ` +
                           `inside ${car.inside} stood ${car.stood.toFixed(2)} ${gas ? "gas" : ""}${brake ? "brake" : ""}`);
      await hold("ArrowUp", gas);
      await hold("ArrowDown", brake);
    }
  } finally {
    await hold("ArrowUp", false);
    await hold("ArrowDown", false);
  }
}

// Level 1 with the mouse and the keyboard, as a player: START, the first pack, level 1 (its picture in
// `shot`), then the arrow keys, pressed by how far the bay still lies ahead and how fast the car goes.
async function playLevel1(page, shot, { drive = true } = {}) {
  await tap(page, 640, 330, "PackSelectCanvas");
  await tap(page, 640, 180, "LevelSelectScreen");
  await tap(page, 108, 178, "GameScreen");
  await page.focus("#canvas");
  if (shot) await page.screenshot({ path: shot });
  return drive ? driveIntoBay(page) : null;
}

// Types into the game's focused field a key at a time, each once the game has drawn a frame since the
// last (the game reads its keys once a frame, and a Tab among letters of one frame would move on late).
// "/" and "-" are the main keyboard's keys (puppeteer would send the keypad's, which type nothing).
async function typeInGame(page, text) {
  await nextFrames(page);
  for (const ch of text) {
    if (ch === "\t") await page.keyboard.press("Tab");
    else if (ch === "/") await page.keyboard.press("Slash");
    else if (ch === "-") await page.keyboard.press("Minus");
    else await page.keyboard.type(ch);
    await nextFrames(page);
  }
}
const nextFrames = (page) =>
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// A click where a person would, then the screen it opens.
async function tap(page, x, y, screen) {
  await page.mouse.click(x, y);
  await waitForBody(page, "screen", screen, 30000);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
let nativeMs = 0, nativeMenu = null, nativeMenuDe = null;
// The desktop build's home menu after 120 frames of 1/60 s on a new data folder, in the system's language.
function nativePicture(file, language) {
  const data = mkdtempSync(join(tmpdir(), "tovrel-native-"));
  const env = { ...process.env, SDL_AUDIODRIVER: "dummy", LANGUAGE: language, LANG: "C.UTF-8" };
  delete env.LC_ALL;
  delete env.LC_MESSAGES;
  const r = spawnSync(native, ["--size", "1280x720", "--data-dir", data, "--screenshot", file, "--frames", "120"],
                      { env, stdio: "inherit" });
  rmSync(data, { recursive: true, force: true });
  if (r.status !== 0) throw new Error("the desktop build took no picture of its menu");
  return file;
}
if (native) {
  const times = [];
  for (let i = 0; i < 3; i++) times.push(await nativeMenuMs());
  nativeMs = median(times);
  nativeMenu = nativePicture(join(shots, "native-menu.png"), "en");
  nativeMenuDe = nativePicture(join(shots, "native-menu-de.png"), "de");
}

// Takes pictures of the page's home menu until one matches the desktop's `want` (its entrance and
// pulse move), for a while; the best is kept in `file`.
async function menuPicture(page, want, file) {
  let best = null;
  for (let i = 0; i < 40; i++) {
    const shot = await page.screenshot();
    if (!want) {
      best = { shot };
      break;
    }
    const d = await compare(page.browser(), shot, want);
    if (!best || d.mean < best.mean) best = { ...d, shot };
    if (d.mean <= 4 && d.far <= 0.01) break;
  }
  writeFileSync(file, best.shot);
  return best;
}
const looksAlike = (d) => d.mean <= 4 && d.far <= 0.01;
const apart = (d) => `mean difference ${d.mean.toFixed(2)}/255, ${(100 * d.far).toFixed(2)}% of pixels far apart`;

// The stories are served beside the page, as a player's own would be.
if (storiesDir) cpSync(storiesDir, join(pageDir, "stories"), { recursive: true });

const { url, server } = await serve(pageDir);
const { browser, close } = await launch();
try {
  // The home menu, against the desktop build's picture of it; the time from the page's start to the
  // menu drawn, beside the desktop's from its start.
  {
    const { page, lines } = await open(browser, url + "index.html");
    await waitForBody(page, "tovrel", "menu");
    const menuMs = await page.evaluate(() => Number(document.body.dataset.menuMs));
    const want = nativeMenu ? readFileSync(nativeMenu) : null;
    const best = await menuPicture(page, want, join(shots, "web-menu.png"));
    if (want) check(looksAlike(best), "the home menu looks as on the desktop", apart(best));
    console.log(`menu ready: browser ${menuMs.toFixed(0)} ms from the page's start` +
                (nativeMs ? `, desktop ${nativeMs.toFixed(0)} ms from its start (${(menuMs / nativeMs).toFixed(1)}x)` : ""));
    check(!lines.some((l) => l.startsWith("pageerror")), "the page runs without errors", lines.filter((l) => l.startsWith("pageerror")).join("; "));

    const parked = await playLevel1(page, join(shots, "web-level.png"));
    check(parked.ok, "level 1 is parked with the arrow keys", parked.why);
    if (parked.ok) {
      // The level-complete screen's entrance: the picture once its banner has come in.
      await page.waitForFunction(() => performance.now() - Number(document.body.dataset.screenAt) > 1500, { polling: 100 });
      await page.screenshot({ path: join(shots, "web-parked.png") });
    }

    // A reload starts the game again from IndexedDB: level 1 is done and level 2 open.
    await page.reload();
    await waitForBody(page, "tovrel", "menu");
    const record = await page.evaluate(() => {
      const prefs = JSON.parse(new TextDecoder().decode(FS.readFile("/data/prefs.json")));
      return JSON.parse(prefs.entries.JSON_DATA.value);
    });
    const levels = record.packData[0].levelData;
    console.log(`menu ready again after the reload (the assets from the browser's cache): ` +
                `${(await page.evaluate(() => Number(document.body.dataset.menuMs))).toFixed(0)} ms`);
    check(levels[0].levelstatus === 3 && levels[1].levelstatus >= 1, "a reload finds the progress kept",
          `level 1 status ${levels[0].levelstatus}, level 2 status ${levels[1].levelstatus}`);
    await page.screenshot({ path: join(shots, "web-menu-after-reload.png") });
    await page.close();
  }

  // Another language, as a player picks it: SETTINGS, then LANGUAGE until it says DEUTSCH, on a new
  // profile; the page started again shows its home menu in German, as the desktop does in German.
  {
    const context = await browser.createBrowserContext();
    const { page, lines } = await open(context, url + "index.html");
    await waitForBody(page, "tovrel", "menu");
    await page.mouse.click(868, 470);
    await waitForBody(page, "screen", "SettingsScreen", 30000);
    await page.mouse.click(640, 566);
    const chosen = await page.waitForFunction(() => {
      try {
        const prefs = JSON.parse(new TextDecoder().decode(FS.readFile("/data/prefs.json")));
        return prefs.entries.LANGUAGE?.value === "de";
      } catch {
        return false;
      }
    }, { polling: 100, timeout: 30000 }).then(() => true, () => false);
    check(chosen, "LANGUAGE on the settings panel picks German");
    await page.screenshot({ path: join(shots, "web-settings-de.png") });
    await page.reload();
    await waitForBody(page, "tovrel", "menu");
    const want = nativeMenuDe ? readFileSync(nativeMenuDe) : null;
    const best = await menuPicture(page, want, join(shots, "web-menu-de.png"));
    if (want) check(looksAlike(best), "the home menu in German looks as on the desktop in German", apart(best));
    const errors = lines.filter((l) => l.startsWith("pageerror"));
    check(!errors.length, "the page runs in German without errors", errors.join("; "));
    await context.close();
  }

  // Touch, as on a phone: a finger on the gas pedal drives the car, one turning the wheel meanwhile
  // takes it off its straight line, and a finger on the brake stops it.
  {
    const context = await browser.createBrowserContext();
    try {
      const { page } = await open(context, url + "index.html");
      await page.setViewport({ width: 1280, height: 720, hasTouch: true });
      await waitForBody(page, "tovrel", "menu");
      await playLevel1(page, null, { drive: false });
      const car = () => page.evaluate(() => Module.tovrelCar);
      await page.waitForFunction(() => Module.tovrelCar && !Module.tovrelCar.frozen, { polling: "raf", timeout: 30000 });
      const start = await car();
      const wheel = await page.touchscreen.touchStart(219, 470);  // the wheel's top
      await wheel.move(300, 545);  // a quarter turn clockwise
      const gas = await page.touchscreen.touchStart(1166, 583);
      const moved = await page.waitForFunction((a) => Math.abs(Module.tovrelCar.across - a) > 0.3 ||
                                                      Module.tovrelCar.ahead < 2,
                                               { polling: "raf", timeout: 30000 }, start.across).then(() => true, () => false);
      await gas.end();
      const turned = await car();
      check(moved && turned.speed > 0.5 && Math.abs(turned.across - start.across) > 0.3,
            "the gas pedal and the wheel work by touch",
            `from ${start.across.toFixed(2)} m across to ${turned.across.toFixed(2)} m at ${turned.speed.toFixed(2)} m/s`);
      await wheel.end();
      const brake = await page.touchscreen.touchStart(996, 583);
      const stopped = await page.waitForFunction(() => Math.abs(Module.tovrelCar?.speed ?? 0) < 0.05,
                                                 { polling: "raf", timeout: 30000 }).then(() => true, () => false);
      await brake.end();
      check(stopped, "the brake pedal stops the car by touch");
      await page.screenshot({ path: join(shots, "web-touch.png") });
    } finally {
      await context.close();
    }
  }

  // Reminders are the browser's notifications: with the page out of sight (another tab in front) the
  // game schedules them, and withdraws them when the page is in front again.
  {
    const context = await browser.createBrowserContext();
    try {
      await context.overridePermissions(url.replace(/\/$/, ""), ["notifications"]);
      const { page, lines } = await open(context, url + "index.html");
      await waitForBody(page, "tovrel", "menu");
      const waiting = () => page.evaluate(() => Module.tovrelReminders?.timers.size ?? 0);
      const other = await context.newPage();
      await other.bringToFront();
      const scheduled = await page.waitForFunction(() => (Module.tovrelReminders?.timers.size ?? 0) > 0,
                                                   { polling: 100, timeout: 30000 }).then(() => true, () => false);
      check(scheduled, "the page out of sight schedules the reminders as notifications", `${await waiting()} waiting`);
      await page.bringToFront();
      const withdrawn = await page.waitForFunction(() => Module.tovrelReminders?.timers.size === 0,
                                                   { polling: 100, timeout: 30000 }).then(() => true, () => false);
      check(withdrawn, "the page in front again withdraws them", `${await waiting()} waiting`);
      check(!lines.some((l) => l.startsWith("pageerror")), "the page runs without errors out of sight");
    } finally {
      await context.close();
    }
  }

  // A link (RATE) opens in a new tab, and the game stays where it was in its own.
  {
    const context = await browser.createBrowserContext();
    try {
      const { page } = await open(context, url + "index.html");
      await waitForBody(page, "tovrel", "menu");
      // The new tab is closed as soon as it is there: this machine has no way out to the link's site.
      const opened = new Promise((resolve) => context.once("targetcreated", async (t) => {
        const tab = await t.page();
        if (tab) await tab.close();
        resolve(t.url());
      }));
      await page.mouse.click(588, 624);
      const link = await Promise.race([opened, page.waitForFunction(() => false, { timeout: 30000 }).catch(() => null)]);
      check(typeof link === "string" && link.startsWith("https://"), "RATE opens its link in a new tab", String(link));
      await nextFrames(page);
      const still = await page.evaluate(() => [location.href, document.body.dataset.screen, document.body.dataset.tovrel]);
      check(still[0] === url + "index.html" && still[2] === "menu", "the game stays in its own tab", still.join(", "));
    } finally {
      await context.close();
    }
  }

  // The cloud copy on a WebDAV server that allows the page: the player signs in through the game's
  // dialog (server, user, password), plays level 1, and the saved game is at the server.
  {
    const store = mkdtempSync(join(tmpdir(), "tovrel-dav-"));
    const password = "c0rrect-h0rse";
    const dav = await davServer(store, url.replace(/\/$/, ""), "anna", password);
    const context = await browser.createBrowserContext();
    try {
      const { page, lines } = await open(context, url + "index.html");
      await waitForBody(page, "tovrel", "menu");
      await tap(page, 484, 624, "GamesServiceScreen");  // AWARDS asks to sign in first
      // The dialog takes taps once it has come in (half a second of the game's clock).
      const now = await page.evaluate(() => Module.tovrelTime);
      await page.waitForFunction((t) => Module.tovrelTime > t, { polling: "raf" }, now + 0.6);
      await page.mouse.click(776, 187);  // WEBDAV SERVER
      await page.mouse.click(640, 356);  // its address
      await typeInGame(page, dav.url);
      await typeInGame(page, "\t");
      await typeInGame(page, "anna");
      await typeInGame(page, "\t");
      await typeInGame(page, password);
      await page.screenshot({ path: join(shots, "web-sign-in.png") });
      await page.mouse.click(510, 581);  // SIGN IN
      // The game says so in its log once the server has answered.
      let signedIn = false;
      for (const until = Date.now() + 30000; Date.now() < until && !(signedIn = lines.some((l) => l.includes("cloud: signed in")));)
        await nextFrames(page);
      check(signedIn, "the page signs in to a WebDAV server",
            signedIn ? "" : lines.filter((l) => /cloud|sign|webdav/i.test(l)).slice(-4).join("; "));
      if (signedIn) {
        await page.keyboard.press("Escape");
        await waitForBody(page, "screen", "HomeScreen", 30000);
        const parked = await playLevel1(page);
        check(parked.ok, "level 1 is parked signed in", parked.why);
        const saved = () => readdirSync(store, { recursive: true }).filter((f) => !/\.tmp-/.test(f) &&
          statSync(join(store, f)).isFile() && statSync(join(store, f)).size > 0);
        let files = saved();
        for (const until = Date.now() + 30000; !files.length && Date.now() < until; files = saved())
          await nextFrames(page);
        check(files.length > 0, "the level's saved game is stored at the WebDAV server", files.join(", "));
      }
      check(!lines.some((l) => l.includes(password)), "the password reaches no log of the page");
    } finally {
      await context.close();
      await dav.stop();
      rmSync(store, { recursive: true, force: true });
    }
  }

  // Stories in the page: each prints its lines and "EXIT <code>".
  for (const name of storyNames) {
    const { page, lines } = await open(browser, `${url}index.html?script=stories/${name}`);
    await page.waitForFunction(() => document.body.dataset.tovrel === "exit", { timeout: 300000, polling: 100 })
      .catch(() => {});
    const exit = lines.find((l) => /^EXIT \d+$/.test(l));
    check(exit === "EXIT 0", `the story ${name} in the page`, exit || "no EXIT line");
    if (exit !== "EXIT 0") console.log(lines.slice(-15).map((l) => "    " + l).join("\n"));
    await page.close();
  }
} finally {
  await close();
  server.close();
}
process.exit(failures ? 1 : 0);
