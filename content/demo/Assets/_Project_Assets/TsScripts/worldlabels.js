// The demo's world labels. install() answers the bridge's label requests: a request takes a label of its
// kind from a free list (else instantiates the kind's template under "WorldUICanvas"), follows the record's
// target and writes its text. At the end it calls the record's finish, plays the close animation and frees
// the label after CloseDuration(); a lost target frees it at once.
const E = host.engine;
const H = host.HuntGame;

const templates = {};
const free = {};
const live = new Set();

const zero = { x: 0, y: 0, z: 0 };
// The floating texts have no time of their own.
const kStrSeconds = 1;

function take(kind) {
  const list = free[kind] || (free[kind] = []);
  if (list.length > 0) return list.pop();
  if (!templates[kind])
    templates[kind] = H.ResourceLoader.LoadAsset(H.AssetUtility.GetPrefabAsset('WorldUI/' + kind), 'ObjectTemplate');
  const canvas = E.GameObject.Find('WorldUICanvas');
  const go = E.Object.Instantiate(templates[kind], canvas ? canvas.transform : null);
  const label = go.GetComponent(kind === 'AimUI' ? H.WorldUIComponentCsAimUi : H.WorldUIComponentCs);
  const textOf = name => {
    const child = go.transform.Find(name);
    return child ? child.gameObject.GetComponent(E.Text) : null;
  };
  return { kind, go, label, text: textOf('Text'), outline: textOf('Outline'), write: null, onEnd: null, closing: -1 };
}

function release(entry) {
  if (!live.delete(entry)) return;
  entry.go.SetActive(false);
  free[entry.kind].push(entry);
}

// Shows a label over `target` + `offset` for `seconds`; write(entry, left) refreshes its text each frame.
function show(kind, target, offset, seconds, write, onEnd) {
  const entry = take(kind);
  const label = entry.label;
  entry.go.SetActive(false);
  label.target = target;
  label.followType = H.WorldUIComponentCs.followTarget;
  label.TranslationIncrement = offset || zero;
  label.time = seconds;
  label.curTime = 0;
  label.onTargetNullEvent = () => release(entry);
  entry.write = write;
  entry.onEnd = onEnd;
  entry.closing = -1;
  live.add(entry);
  entry.go.SetActive(true);
  write(entry, seconds);
  return entry;
}

function close(entry) {
  if (!live.has(entry) || entry.closing >= 0) return;
  entry.closing = entry.label.CloseDuration();
  entry.label.PlayCloseAnim();
}

function update(deltaTime) {
  for (const entry of Array.from(live)) {
    const label = entry.label;
    if (!label.isContinue) continue;
    if (entry.closing >= 0) {
      entry.closing -= deltaTime;
      if (entry.closing <= 0) release(entry);
      continue;
    }
    const left = Math.max(0, label.time - label.curTime);
    entry.write(entry, left);
    if (left > 0) continue;
    if (entry.onEnd) entry.onEnd();
    close(entry);
  }
}

const seconds = left => Math.ceil(left) + 's';

function install() {
  const B = H.TSBridge;
  const circle = kind => p => {
    show(kind, p.Follow, p.Offset, p.Time, (e, left) => (e.text.text = seconds(left)), () => p.Finish());
  };
  B.CircleAction = circle('CircleUI');
  B.CircleIconAction = circle('CircleIconUI');
  B.ProgressBarAction = p => {
    const t = p.Time;
    show('ProgressBarUI', p.Follow, zero, t,
         (e, left) => (e.text.text = Math.round(t > 0 ? 100 * (1 - left / t) : 100) + '%'), () => p.Finish());
  };
  B.EmotionAction = p => {
    show('EmotionUI', p.Follow, zero, p.Time, e => (e.text.text = p.Emo), () => p.Finish());
  };
  B.AimUIAction = p => {
    const entry = show('AimUI', p.Follow, p.Offset, p.Time, e => (e.text.text = String(p.AnimalCardId)), null);
    p.OnClose = () => close(entry);
  };
  B.FightSliderAction = (p, selfVal, targetVal) => {
    const entry = show('FightSliderUI', p.Follow, p.Offset, p.Time,
                       e => (e.text.text = selfVal + ' : ' + targetVal), () => p.OnClose && p.OnClose());
    return entry.go;
  };
  B.CustomStrUiAction = p => {
    show('CustomStrUI', p.Target, p.Deviation, kStrSeconds, e => {
      e.text.text = p.Str;
      e.text.color = p.TextCol;
      if (e.outline) {
        e.outline.text = p.Str;
        e.outline.color = p.OutlineCol;
      }
    }, null);
  };
  H.ApplicationEvent.AddListener_OnUpdate(update);
}

module.exports = { install, liveCount: () => live.size };
