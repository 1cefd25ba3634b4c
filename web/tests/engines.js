// The two engines besides Chromium that phones use, behind the part of playwright's page the
// browser tests use, so that one test runs on all three: Gecko (Debian's firefox-esr, through
// puppeteer-core over WebDriver BiDi) and WebKit (Debian's WebKitGTK, through its own
// WebKitWebDriver, spoken to as plain W3C WebDriver over HTTP). Neither downloads a browser.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:net';

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

/** Something the tests wait on: resolves to `check()`'s first truthy answer, polled every
 *  `polling` ms, or fails after `timeout` ms naming `what`. */
async function until(check, { timeout = 30000, polling = 100, what = 'a condition' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await sleep(polling);
  }
}

/** The few listeners a page has ('console', 'pageerror', 'dialog', 'load'), as playwright's. */
class Events {
  constructor() { this.listeners = new Map(); }
  on(name, fn) {
    if (!this.listeners.has(name)) this.listeners.set(name, []);
    this.listeners.get(name).push({ fn, once: false });
    return this;
  }
  once(name, fn) {
    this.on(name, fn);
    this.listeners.get(name).at(-1).once = true;
    return this;
  }
  has(name) { return (this.listeners.get(name) ?? []).length > 0; }
  emit(name, ...args) {
    const list = this.listeners.get(name) ?? [];
    this.listeners.set(name, list.filter((l) => !l.once));
    for (const l of list) l.fn(...args);
  }
  waitFor(name, timeout) {
    return new Promise((ok, fail) => {
      const timer = setTimeout(() => fail(new Error(`no '${name}' in ${timeout} ms`)), timeout);
      this.once(name, (v) => { clearTimeout(timer); ok(v); });
    });
  }
}

/** playwright's locator, the part the tests use, over a page's `evaluate`. */
function locatorOf(page, selector) {
  const visible = () => page.evaluate((s) => {
    const e = document.querySelector(s);
    return !!e && e.checkVisibility();
  }, selector);
  return {
    isVisible: visible,
    count: () => page.evaluate((s) => document.querySelectorAll(s).length, selector),
    textContent: () => page.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector),
    async waitFor({ state = 'visible', timeout = 30000 } = {}) {
      const attached = () => page.evaluate((s) => !!document.querySelector(s), selector);
      await until(state === 'attached' ? attached : visible, { timeout, what: selector });
    },
  };
}

// ---------------------------------------------------------------------------------------------
// Gecko: Debian's firefox-esr through puppeteer-core over WebDriver BiDi.

/** A sound server with one null sink, for this run alone: without one Firefox keeps every
 *  AudioContext suspended. Resolves to { env, close }. */
async function startSoundServer() {
  const dir = mkdtempSync(join(tmpdir(), 'pachinko-pulse-'));
  const socket = join(dir, 'native');
  const env = { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir, PULSE_RUNTIME_PATH: dir };
  const server = spawn('pulseaudio', [
    '--daemonize=no', '--exit-idle-time=-1', '-n', '--use-pid-file=no', '--disallow-exit',
    '--load=module-null-sink', `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
  ], { env, stdio: 'ignore' });
  const { existsSync } = await import('node:fs');
  await until(() => existsSync(socket) || server.exitCode !== null, { timeout: 10000, polling: 50,
                                                                        what: 'pulseaudio' });
  if (server.exitCode !== null) throw new Error(`pulseaudio stopped with ${server.exitCode}`);
  return {
    env: { PULSE_SERVER: `unix:${socket}` },
    close: async () => {
      server.kill();
      await new Promise((ok) => (server.exitCode !== null ? ok() : server.once('exit', ok)));
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

/** puppeteer's console types in playwright's words. */
const kConsoleType = { warn: 'warning' };

/** A puppeteer page as the tests speak to a playwright page. */
class GeckoPage extends Events {
  constructor(context, page) {
    super();
    this.ctx = context;
    this.raw = page;
    page.on('console', (m) => {
      const type = kConsoleType[m.type()] ?? m.type();
      this.emit('console', { type: () => type, text: () => m.text() });
    });
    page.on('pageerror', (e) => this.emit('pageerror', e));
    page.on('dialog', (d) => this.emit('dialog', d));
    page.on('load', () => this.emit('load'));
    this.touchscreen = {
      tap: (x, y) => page.touchscreen.tap(x, y),
      down: (x, y) => page.touchscreen.touchStart(x, y),
      up: () => page.touchscreen.touchEnd(),
    };
  }
  /** site.js's touches: fingers by number, each a touch source of its own (no cancel: WebDriver
   *  BiDi has none). */
  fingers() {
    const down = new Map();
    return {
      press: async (id, p) => { down.set(id, await this.raw.touchscreen.touchStart(p.x, p.y)); },
      lift: async (id) => {
        const touch = down.get(id);
        down.delete(id);
        await touch.end();
      },
      close: async () => {},
    };
  }
  context() { return this.ctx; }
  // An address Firefox could not reach shows as its error page, which names the address.
  url() {
    const url = this.raw.url();
    return url.startsWith('about:neterror?') ? new URL(url).searchParams.get('u') : url;
  }
  async goto(url, { waitUntil = 'load' } = {}) { await this.raw.goto(url, { waitUntil }); }
  async reload({ waitUntil = 'load' } = {}) { await this.raw.reload({ waitUntil }); }
  evaluate(fn, arg) { return this.raw.evaluate(fn, arg); }
  async waitForFunction(fn, arg, { timeout = 30000, polling = 100 } = {}) {
    await this.raw.waitForFunction(fn, { timeout, polling }, arg);
  }
  waitForTimeout(ms) { return sleep(ms); }
  waitForEvent(name, { timeout = 30000 } = {}) { return this.waitFor(name, timeout); }
  // A tab the page opened has its address once it is loaded: here that is the browser's error
  // page for an address that goes nowhere (launchGecko), where no script waits.
  async waitForLoadState() {
    await until(() => this.raw.url() !== 'about:blank', { what: 'the tab\'s address' });
  }
  async addInitScript(fn, arg) { await this.raw.evaluateOnNewDocument(fn, arg); }
  screenshot({ path }) { return this.raw.screenshot({ path }); }
  locator(selector) { return locatorOf(this, selector); }
  click(selector) { return this.raw.click(selector); }
  bringToFront() { return this.raw.bringToFront(); }
  close() { return this.raw.close(); }
}

class GeckoContext extends Events {
  constructor(browser, context, options) {
    super();
    this.raw = context;
    this.options = options;
    this.initScripts = [];
    this.open = new Map();
    browser.on('targetcreated', async (target) => {
      if (target.browserContext() !== context || target.type() !== 'page') return;
      const page = await target.page();
      if (!page || this.open.has(page)) return;
      // A tab the page opened (a link): the tests see it as playwright's context 'page'.
      this.emit('page', this.wrap(page));
    });
  }
  wrap(page) {
    let p = this.open.get(page);
    if (!p) {
      p = new GeckoPage(this, page);
      this.open.set(page, p);
      page.once('close', () => this.open.delete(page));
    }
    return p;
  }
  async newPage() {
    const page = await this.raw.newPage();
    const p = this.wrap(page);
    const { viewport, deviceScaleFactor } = this.options;
    await page.setViewport({ ...viewport, deviceScaleFactor });
    for (const [fn, arg] of this.initScripts) await page.evaluateOnNewDocument(fn, arg);
    return p;
  }
  async addInitScript(fn, arg) {
    this.initScripts.push([fn, arg]);
    for (const p of this.open.values()) await p.addInitScript(fn, arg);
  }
  pages() { return [...this.open.values()]; }
  waitForEvent(name, { timeout = 30000 } = {}) { return this.waitFor(name, timeout); }
  close() { return this.raw.close(); }
}

export async function launchGecko({ webgl = true } = {}) {
  const { default: puppeteer } = await import('puppeteer-core');
  const sound = await startSoundServer();
  // On an X display of its own, as a phone's Firefox draws: headless Firefox without one has
  // no WebGL (the game would draw in software).
  const screen = await startDisplay();
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
      headless: false,
      env: { ...process.env, ...sound.env, DISPLAY: screen.display },
      extraPrefsFirefox: {
        // The studio's pages out on the web (the lobby's links) are never fetched from here.
        'network.dns.localDomains': 'example.com',
        'webgl.disabled': !webgl,
      },
    });
  } catch (e) {
    await sound.close();
    await screen.close();
    throw e;
  }
  return {
    newContext: async (options) => new GeckoContext(browser, await browser.createBrowserContext(),
                                                    options),
    close: async () => {
      await browser.close();
      await sound.close();
      await screen.close();
    },
  };
}

// ---------------------------------------------------------------------------------------------
// WebKit: Debian's WebKitGTK through WebKitWebDriver (which starts WebKitGTK's MiniBrowser) on an
// X display of the run's own, spoken to as W3C WebDriver over HTTP. One driver and session per
// context (a session is one browser profile); each page a window of it.

const kMiniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

/** A free port on 127.0.0.1 for a driver to listen on. */
function freePort() {
  return new Promise((ok, fail) => {
    const s = createServer().once('error', fail).listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
}

/** Xvfb on a display number it picks itself; resolves to { display, close }. */
async function startDisplay() {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x3200x24', '-nolisten', 'tcp'],
                  { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((ok, fail) => {
    x.once('exit', (code) => fail(new Error(`Xvfb stopped with ${code}`)));
    x.stdio[3].once('data', (d) => ok(':' + String(d).trim()));
  });
  return {
    display,
    close: async () => {
      x.kill();
      await new Promise((ok) => (x.exitCode !== null ? ok() : x.once('exit', ok)));
    },
  };
}

// Installed in each new document the driver finds: its console lines and uncaught errors kept
// for the harness to collect. WebDriver has no way to hear the console, and WebKitWebDriver none
// to run a script before the page's own, so this comes once the document is parsed: the page's
// scripts have run, the game (an async script, then its data) has not yet started.
function recordConsole() {
  if (window.pachinkoHarness) return false;
  const kept = [];
  window.pachinkoHarness = kept;
  const text = (args) => args.map((a) => (a instanceof Error ? a.message : String(a))).join(' ');
  for (const [name, type] of [['log', 'log'], ['info', 'info'], ['debug', 'debug'],
                              ['warn', 'warning'], ['error', 'error']]) {
    const real = console[name].bind(console);
    console[name] = (...args) => {
      kept.push([type, text(args)]);
      real(...args);
    };
  }
  window.addEventListener('error', (e) => kept.push(['pageerror', e.message]));
  window.addEventListener('unhandledrejection', (e) => kept.push(['pageerror', String(e.reason)]));
  return true;
}

const kElement = 'element-6066-11e4-a6c4-4fb6e8b7a0e1';

class WebKitPage extends Events {
  constructor(context, handle) {
    super();
    this.ctx = context;
    this.handle = handle;
    this.initScripts = [];
    this.closed = false;
    // WebKitWebDriver takes touch actions but delivers them as mouse events (a press, a move,
    // a release: no touchstart or touchend), so the nearest real input is the mouse, said so.
    this.touchscreen = {
      tap: (x, y) => this.pointer([{ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }], x, y),
      hold: (x, y, ms) => this.pointer([{ type: 'pointerDown', button: 0 }, { type: 'pause', duration: ms },
                                        { type: 'pointerUp', button: 0 }], x, y),
    };
  }
  send(method, path, body) { return this.ctx.send(this.handle, method, path, body); }
  async pointer(steps, x, y) {
    await this.send('POST', '/actions', { actions: [{
      type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' }, ...steps],
    }] });
  }
  context() { return this.ctx; }
  url() { return this.lastUrl; }
  async goto(url) { await this.navigate('POST', '/url', { url }); }
  async reload() { await this.navigate('POST', '/refresh', {}); }

  // The driver is asked not to wait for the load ("none": it would wait for the game's data as
  // well): the new document is the one without the old one's mark, once it is parsed.
  async navigate(method, path, body) {
    await this.evaluate(() => { window.pachinkoLeft = true; });
    await this.send(method, path, body);
    await until(() => this.evaluate(() => !window.pachinkoLeft && document.readyState !== 'loading')
      .catch(() => false), { timeout: 60000, polling: 20, what: 'the new document' });
    await this.collect();
  }
  async evaluate(fn, arg) {
    const script = `return (${fn}).apply(null, arguments)`;
    return this.send('POST', '/execute/sync', { script, args: arg === undefined ? [] : [arg] });
  }
  // A document being replaced (a new window's blank one by its page) is no frame to the driver
  // for a moment: asked again.
  async waitForFunction(fn, arg, { timeout = 30000, polling = 100 } = {}) {
    await until(() => this.evaluate(fn, arg).catch((e) => {
      if (e.code === 'no such frame') return false;
      throw e;
    }), { timeout, polling, what: String(fn) });
  }
  waitForTimeout(ms) { return sleep(ms); }
  waitForEvent(name, { timeout = 30000 } = {}) { return this.waitFor(name, timeout); }
  async waitForLoadState() {
    await until(() => this.evaluate(() => document.readyState === 'complete'), { what: 'a load' });
    this.lastUrl = await this.send('GET', '/url');
  }
  async addInitScript(fn, arg) { this.initScripts.push([fn, arg]); }
  async screenshot({ path }) {
    const png = await this.send('GET', '/screenshot');
    writeFileSync(path, Buffer.from(png, 'base64'));
  }
  locator(selector) { return locatorOf(this, selector); }
  async click(selector) {
    const element = await this.send('POST', '/element', { using: 'css selector', value: selector });
    await this.send('POST', `/element/${element[kElement]}/click`, {});
  }
  async bringToFront() {}  // the window the driver speaks to is in front already
  async close() { await this.ctx.closePage(this); }

  /** The console lines and errors the document kept since the last look; in a new document,
   *  the recorder and the init scripts first. */
  collect() {
    if (!this.collecting) this.collecting = this.collectOnce().finally(() => { this.collecting = null; });
    return this.collecting;
  }
  async collectOnce() {
    const got = await this.send('POST', '/execute/sync', {
      script: 'const k = window.pachinkoHarness; return k ? k.splice(0) : null', args: [] });
    if (got === null) {
      this.lastUrl = await this.send('GET', '/url');
      if (!(await this.evaluate(recordConsole))) return;
      for (const [fn, arg] of [...this.ctx.initScripts, ...this.initScripts]) await this.evaluate(fn, arg);
      this.emit('load');
      return;
    }
    for (const [type, text] of got) {
      if (type === 'pageerror') this.emit('pageerror', new Error(text));
      else this.emit('console', { type: () => type, text: () => text });
    }
  }

  /** A question of the page's (alert, confirm), handed to a 'dialog' listener as playwright's,
   *  or dismissed as playwright dismisses one nobody listens for. */
  async answerDialog() {
    const message = await this.ctx.command('GET', '/alert/text').catch(() => null);
    if (message === null) return false;
    const dialog = {
      message: () => message,
      accept: () => this.ctx.command('POST', '/alert/accept', {}),
      dismiss: () => this.ctx.command('POST', '/alert/dismiss', {}),
    };
    if (this.has('dialog')) this.emit('dialog', dialog);
    else await dialog.dismiss();
    return true;
  }
}

class WebKitContext extends Events {
  constructor(driver, session, base, viewport) {
    super();
    this.driver = driver;
    this.viewport = viewport;
    this.session = session;
    this.base = base;
    this.initScripts = [];
    this.open = [];
    this.queue = Promise.resolve();
    this.current = null;
    this.spare = null;  // the session's first window, or one kept so that closing a page ends no session
    this.timer = setInterval(() => this.look(), 100);
    this.timer.unref();  // a test that failed before closing its context still lets the run end
  }

  /** One WebDriver command of the session, as it stands. */
  async command(method, path, body) {
    // A browser that died leaves its driver answering nothing: the test fails, it does not hang.
    const r = await fetch(`${this.base}/session/${this.session}${path}`, {
      method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(120000),
    });
    const { value } = await r.json();
    if (!r.ok) {
      const e = new Error(`${method} ${path}: ${value.error}: ${value.message}`);
      e.code = value.error;
      throw e;
    }
    return value;
  }

  /** A command to one page's window, after the commands before it. */
  send(handle, method, path, body) {
    const run = this.queue.then(async () => {
      if (handle && this.current !== handle) {
        await this.command('POST', '/window', { handle });
        this.current = handle;
      }
      return this.command(method, path, body);
    });
    this.queue = run.catch(() => {});
    return run;
  }

  /** Every 100 ms: each page's console lines, and a question a page asks. */
  async look() {
    if (this.looking) return;
    this.looking = true;
    try {
      for (const page of [...this.open]) {
        try {
          await page.collect();
        } catch (e) {
          if (e.code === 'unexpected alert open') await page.answerDialog();
          else if (e.code !== 'no such window' && e.code !== 'javascript error') throw e;
        }
      }
    } catch {
      // A context being closed: its next look will not come.
    } finally {
      this.looking = false;
    }
  }

  async newPage() {
    let handle = this.spare;
    this.spare = null;
    // A window of its own: MiniBrowser opens a new tab behind the one in front, hidden, where
    // the game would draw no frame.
    if (!handle) ({ handle } = await this.send(null, 'POST', '/window/new', { type: 'window' }));
    await this.fit(handle);
    const page = new WebKitPage(this, handle);
    this.open.push(page);
    return page;
  }

  async closePage(page) {
    if (page.closed) return;
    page.closed = true;
    this.open = this.open.filter((p) => p !== page);
    // The last window closed would end the session: a blank one is kept for the next page.
    const handles = await this.send(page.handle, 'GET', '/window/handles');
    if (handles.length === 1) ({ handle: this.spare } = await this.send(page.handle, 'POST', '/window/new',
                                                                        { type: 'window' }));
    await this.send(page.handle, 'DELETE', '/window');
    this.current = null;
  }

  /** The window sized so that its page is the phone's (the browser's bar above it). The page
   *  hears of a new size a moment after the driver has answered: each size waited for. */
  async fit(handle) {
    const { width, height } = this.viewport;
    const inner = () => this.send(handle, 'POST', '/execute/sync', {
      script: 'return [innerWidth, innerHeight]', args: [] });
    const resize = async (w, h, done) => {
      await this.send(handle, 'POST', '/window/rect', { width: w, height: h });
      return until(async () => { const i = await inner(); return done(i) && i; },
                   { timeout: 10000, what: `a window of ${w} x ${h}` });
    };
    const first = await resize(width, height, ([w]) => w === width);
    const bar = height - first[1];
    await resize(width, height + bar, ([w, h]) => w === width && h === height);
  }

  async addInitScript(fn, arg) { this.initScripts.push([fn, arg]); }
  pages() { return [...this.open]; }

  /** A window the page opened (a link), as playwright's context 'page' event. */
  async waitForEvent(name, { timeout = 30000 } = {}) {
    if (name !== 'page') return this.waitFor(name, timeout);
    const known = new Set([...this.open.map((p) => p.handle), this.spare]);
    const handle = await until(async () => {
      const handles = await this.send(this.open[0].handle, 'GET', '/window/handles');
      return handles.find((h) => !known.has(h));
    }, { timeout, what: 'a new window' });
    const page = new WebKitPage(this, handle);
    this.open.push(page);
    return page;
  }

  async close() {
    if (this.closed) return;
    this.closed = true;
    clearInterval(this.timer);
    await this.queue;
    await this.command('DELETE', '').catch(() => {});
    await this.driver.stop();
  }
}

/** A phone's screen as near as WebKitGTK's MiniBrowser gets: its device pixels are whole
 *  multiples of CSS pixels (GDK_SCALE). 2, not an iPhone's 3: on a software GL, 3 ran the game at
 *  a fifth of real time, 2 at three quarters. */
export const kWebKitScale = 2;

// The browser window's own bar (address, buttons) at its smallest: at GTK's usual sizes its
// window goes no narrower than 447 CSS px, wider than the phone.
const kSmallBar = 'headerbar, toolbar, toolbar *, entry, button ' +
                  '{ min-width: 0; min-height: 0; padding: 0; margin: 0; font-size: 1px; }\n';

export async function launchWebKit({ webgl = true, indexedDB = true } = {}) {
  const screen = await startDisplay();
  const config = mkdtempSync(join(tmpdir(), 'pachinko-gtk-'));
  mkdirSync(join(config, 'gtk-3.0'));
  writeFileSync(join(config, 'gtk-3.0', 'gtk.css'), kSmallBar);
  const env = { DISPLAY: screen.display, GDK_SCALE: String(kWebKitScale), XDG_CONFIG_HOME: config };
  const args = [...(webgl ? [] : ['--enable-webgl=false']), ...(indexedDB ? [] : ['--features=-IndexedDBAPI'])];
  const contexts = new Set();
  return {
    async newContext(options) {
      const context = await newWebKitContext(env, args, options);
      contexts.add(context);
      return context;
    },
    async close() {
      for (const context of contexts) await context.close();
      await screen.close();
      rmSync(config, { recursive: true, force: true });
    },
  };
}

/** WebKitWebDriver on a port of its own, in a process group of its own: the browser it starts
 *  (and the browser's own processes) end with it, whatever state the session is in. Resolves,
 *  once the driver says it is ready, to { base, stop }. */
async function startWebKitDriver(env) {
  const port = await freePort();
  const driver = spawn(process.env.WEBKIT_DRIVER ?? 'WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, ...env },
    stdio: 'ignore',
    detached: true,
  });
  const exited = new Promise((ok) => driver.once('exit', ok));
  const stop = async () => {
    try {
      process.kill(-driver.pid, 'SIGKILL');
    } catch {
      // the group has ended already
    }
    await exited;
  };
  const base = `http://127.0.0.1:${port}`;
  try {
    await until(() => driver.exitCode === null && fetch(`${base}/status`, { signal: AbortSignal.timeout(5000) })
      .then((r) => r.json()).then((r) => r.value?.ready).catch(() => false),
    { timeout: 30000, polling: 50, what: 'WebKitWebDriver' });
  } catch (e) {
    await stop();
    throw e;
  }
  return { base, stop };
}

// How long a new session may take: seconds normally (the browser's start), on a loaded machine
// more. A driver that let the time go by had started no browser, or one that never came up.
const kSessionMs = 30000;

async function newWebKitContext(env, args, options) {
  for (let attempt = 1; ; ++attempt) {
    const driver = await startWebKitDriver(env);
    try {
      return await newWebKitSession(driver, args, options);
    } catch (e) {
      await driver.stop();
      if (attempt === 3) throw e;
      console.error(`# WebKit: ${e.message}; a new driver, try ${attempt + 1}`);
    }
  }
}

async function newWebKitSession(driver, args, { viewport }) {
  const { base } = driver;
  const created = await fetch(base + '/session', {
    method: 'POST', headers: { 'content-type': 'application/json' },
    signal: AbortSignal.timeout(kSessionMs),
    body: JSON.stringify({ capabilities: { alwaysMatch: {
      pageLoadStrategy: 'none',
      unhandledPromptBehavior: 'ignore',
      // The studio's pages out on the web (the lobby's links) go to a port where nothing
      // listens, never past this machine.
      proxy: { proxyType: 'manual', httpProxy: '127.0.0.1:9', sslProxy: '127.0.0.1:9',
               noProxy: ['127.0.0.1', 'localhost'] },
      'webkitgtk:browserOptions': {
        binary: process.env.MINIBROWSER ?? kMiniBrowser,
        args: ['--automation',
               // As on a phone: no sound before the player's first gesture.
               '--media-playback-requires-user-gesture=true', ...args],
      },
    } } }),
  }).then((r) => r.json()).catch((e) => ({ error: e.name === 'TimeoutError' ? `no answer in ${kSessionMs} ms` : e.message }));
  if (!created.value?.sessionId) throw new Error(`no WebKit session: ${JSON.stringify(created)}`);
  const context = new WebKitContext(driver, created.value.sessionId, base, viewport);
  [context.spare] = await context.command('GET', '/window/handles');
  return context;
}
