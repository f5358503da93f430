// The demo's script bundle: one module, started by the launch with require('bundle').
const { TSBridge, ApplicationEvent } = host.HuntGame;

console.log('bundle: started');
console.log('bundle: CheckGunShotRange(1, 2) = ' + TSBridge.CheckGunShotRange(1, 2));

TSBridge.GetCheckGunShotRange = (hg, id) => 20 + id;
console.log('bundle: CheckGunShotRange(1, 2) = ' + TSBridge.CheckGunShotRange(1, 2));

try {
  TSBridge.GetFightVal(2);
  console.log('bundle: GetFightVal(2) did not throw');
} catch (e) {
  console.log('bundle: GetFightVal(2) threw ' + e.message);
}

queueMicrotask(() => console.log('bundle: microtask ran'));
setTimeout(() => console.log('bundle: timeout fired'), 500);
ApplicationEvent.AddListener_OnDisposeTsEnv(() => console.log('bundle: dispose event'));
