import { launchWebKit } from './engines.js';
import { serveSite, kPhone, toLobby, phonePage } from './site.js';
const wait = Number(process.argv[2] ?? 0);
const site = await serveSite();
const browser = await launchWebKit();
for (let round = 0; round < 3; ++round) {
  const t0 = Date.now();
  const { context, page } = await phonePage(browser);
  console.log(`round ${round}: context in ${Date.now() - t0} ms`);
  await toLobby(page, site.url + '?seed=5&ads=on');
  await new Promise((ok) => setTimeout(ok, wait));
  await context.close();
}
await browser.close();
await site.close();
