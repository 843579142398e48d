// The page: starts the core, then shows the plan.
import { startCore } from './core.js';

startCore().then((core) => {
  window.kelpra = core;
  document.getElementById('app').textContent = 'Kelpra';
  document.documentElement.dataset.ready = 'true';
});
