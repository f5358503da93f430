// The demo's script bundle: one module, started by the launch with require('bundle').
// It runs in named parts; a data folder's bundle may set globalThis.DEMO_PARTS first to run only some.
const { TSBridge, ApplicationEvent, ResourceLoader, AssetUtility } = host.HuntGame;
const E = host.engine;
const S = host.HuntSim;
const R = S.HuntGroundRegistry;
const prefab = name => ResourceLoader.LoadAsset(AssetUtility.GetPrefabAsset(name), 'ObjectTemplate');
const part = (name, run) => {
  if (!globalThis.DEMO_PARTS || globalThis.DEMO_PARTS.includes(name)) run();
};
// The world stands in for the hunting scene and brings its own tree manager, so the launch scene's demo
// manager gives way to it; every ground's part shares the one world.
let worldMade = false;
const world = () => {
  if (worldMade) return;
  worldMade = true;
  E.Object.DestroyImmediate(E.GameObject.Find('BehaviorTrees'));
  E.Object.Instantiate(prefab('HuntWorld'));
};

part('bridge', () => {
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

  // Texts by key in the language chosen at the start; a missing key shows itself with a marker.
  const { LocalizationRead } = host.HuntGame;
  console.log('bundle: language ' + LocalizationRead.GetLanguage());
  console.log('bundle: Game.Name = ' + LocalizationRead.GetText('Game.Name'));
  console.log('bundle: Missing.Key = ' + LocalizationRead.GetText('Missing.Key'));

});

queueMicrotask(() => console.log('bundle: microtask ran'));
part('services', () => {
  // After the timeout: a rewarded video once one is ready, then a sign-in and the player's category.
  const services = () => {
    const { AdMediator, ThirdOAuthOperation, UserCategoryManager } = host.HuntGame;
    const signIn = () =>
      ThirdOAuthOperation.OAuth(
        'Facebook',
        agent => {
          console.log('bundle: signed in as ' + agent.name);
          const category = UserCategoryManager.instantiate.userCategory.Value;
          console.log('bundle: category ' + UserCategoryManager.GetUserCategoryStr(category));
        },
        () => console.log('bundle: sign-in failed'));
    const showWhenReady = () => {
      if (!AdMediator.IsRewardedVideoReady()) {
        setTimeout(showWhenReady, 100);
        return;
      }
      AdMediator.ShowRewardedVideo(
        () => {
          console.log('bundle: rewarded');
          signIn();
        },
        () => console.log('bundle: rewarded video canceled'));
    };
    showWhenReady();
  };
  setTimeout(() => {
    console.log('bundle: timeout fired');
    services();
  }, 500);
});
ApplicationEvent.AddListener_OnDisposeTsEnv(() => console.log('bundle: dispose event'));

// One round on hunting ground 1.
part('ground1', () => {
  const hunt = text => console.log('hunt: ' + text);
  world();

  TSBridge.QueryBloodFunc = id => 2;
  TSBridge.BloodProgressAction = (op, at, max, cur) => hunt('blood bar ' + op + ' ' + cur + '/' + max);
  TSBridge.LockAnimalAction = (at, animal) => hunt('lock marker on ' + animal.name);
  TSBridge.AddAnimalProfitAction = p =>
    hunt('profit ' + p.ProfitType + ' ' + p.ProfitPercent.toFixed(2) + ' from UID ' + p.AnimalUid);
  TSBridge.NotifyAnimalDisappeared = (hg, id, uid) => hunt('animal ' + uid + ' disappeared from ground ' + hg);

  const record = (type, actor, preparing, acting) => {
    const r = new S.BehaviorInfo();
    r.actorType = type;
    r.HuntGroundId = 1;
    r.player = actor;
    r.behaviorTypePreparing = preparing;
    r.behaviorTypeActing = acting;
    r.TotalFinish = cr => {
      hunt(type + ' ' + r.UID + ' finished "' + cr + '"');
      if (cr === '') return;
      if (type === 'Animal') actor.HandleBody();
      R.RemoveActorByUidFromHuntGround(1, r.UID);
    };
    return r;
  };
  const deer = E.Object.Instantiate(prefab('Animals/Deer')).GetComponent(S.AnimalActor);
  const hunter = E.Object.Instantiate(prefab('Hunters/Hunter')).GetComponent(S.HunterActor);
  // Ground 1's rank 2 opens its inner rings; the actors are made off the ground and warped onto its mesh, the
  // animal at the centre (it wanders from there) and the hunter 30 m away (it walks up to the animal).
  E.GameObject.Find('Game1NavMesh/NavPathFinder').GetComponent(S.NavPathFinder).SetHgRank(1, 2);
  const deerStart = new E.Vector3(100, -0.5, 0);
  deer.gameObject.GetComponent(S.MoveAgent).Warp(deerStart);
  hunter.gameObject.GetComponent(S.MoveAgent).Warp(new E.Vector3(100, -0.5, 30));
  const deerRec = record('Animal', deer, 'DeerPrepare', 'DeerAct');
  const hunterRec = record('Hunter', hunter, 'NoNeedStartBehavior', 'HunterAct');

  // The hunter's script aims at the ground's animal, hits it twice and sets it no longer free.
  TSBridge.TsScriptAction = (name, task) => {
    const self = task.Behavior.Info.player;
    const prey = R.FindBehavoirInfo(1, r => r.actorType === 'Animal');
    const at = p => p.transform.position;
    console.log('bundle: hunter reached the animal at t=' + E.Time.time.toFixed(3) + ', distance ' +
                E.Vector3.Distance(at(self), at(prey.player)).toFixed(2) + ', animal ' +
                E.Vector3.Distance(deerStart, at(prey.player)).toFixed(2) + ' m from its start');
    hunt(name + ' started by ' + self.name + ' on ' + prey.player.name);
    self.Target = prey.player;
    self.ShowShotLine(true);
    prey.player.HP_Decrease(1, '');
    prey.player.HP_Decrease(1, '');
    prey.isFree = false;
    task.Status = host.bt.TaskStatus.Success;
  };

  R.AddActorToHuntGroundNoStartBehavior(deerRec, S.HgState.Preparing);
  R.AddActorToHuntGroundNoStartBehavior(hunterRec, S.HgState.Preparing);
  deer.Uid = deerRec.UID;
  deer.HuntGroundId = 1;
  deer.Id = 1;
  R.RunAnimalPrepareBehavior(1);
  hunt('ground 1 is ' + (R.GetHgState(1) === S.HgState.Acting ? 'Acting' : 'Preparing'));
  R.ActionHuntGround(1);
  hunt('ground 1 is ' + (R.GetHgState(1) === S.HgState.Acting ? 'Acting' : 'Preparing'));
  setTimeout(() => {
    const acting = [];
    const ended = [];
    R.ProcessBehavoirInfos(1, r => acting.push(r.UID));
    R.ProcessBehavoirInfos(1, r => ended.push(r.UID), 2);  // any other state lists the ended records
    hunt('after 1 s: acting [' + acting.join() + '], ended [' + ended.join() + ']');
  }, 1000);
});

part('forms', () => {
  // Forms and scenes: the demo's form in a group "Main", the demo ground loaded beside the launch scene with a
  // floating text over its target, and a run count kept in the preferences across restarts.
  const { GameEntry, PrefsIntProperty } = host.HuntGame;
  // The launch runs this one file; the labels module is content beside it, read through the resources.
  const worldlabels = (() => {
    const path = 'Assets/_Project_Assets/TsScripts/worldlabels.js';
    const module = { exports: {} };
    new Function('module', 'exports', ResourceLoader.LoadAsset(path, 'TextAsset').text)(module, module.exports);
    return module.exports;
  })();
  worldlabels.install();
  GameEntry.UI.AddUIGroup('Main');
  GameEntry.UIFormLoader.OpenUIForm(AssetUtility.GetUIFormAsset('DemoForm'), 'Main', false, 'bundle', form => {
    const ui = form.UIForm;
    const panel = form.transform.Find('FrontPanel');
    console.log('bundle: form ' + ui.UIFormAssetName + ' open as ' + ui.SerialId + (panel ? ' with FrontPanel' : ''));
});
const runs = new PrefsIntProperty('demo.runs');
runs.Value = runs.Value + 1;
GameEntry.SceneLoader.LoadScene(
  'DemoGround',
  () => {
    console.log('bundle: scene DemoGround OK');
    // Scene files carry no tags.
    E.GameObject.Find('Main Camera').tag = 'MainCamera';
    const target = E.GameObject.Find('Target').transform;
    TSBridge.ShowCustomStrUi('Hit', new E.Color(1, 1, 1, 1), new E.Color(0, 0, 0, 1), target);
    // The label takes its place in LateUpdate, after this frame's timers; a later frame reads it.
    setTimeout(() => {
      const label = E.GameObject.Find('WorldUICanvas').transform.GetChild(0);
      const c = label.GetWorldCorners();
      const at = v => v.toFixed(1);
      console.log('bundle: label centre (' + at((c[0].x + c[2].x) / 2) + ', ' + at((c[0].y + c[2].y) / 2) + ')');
      console.log('bundle: runs ' + runs.Value);
    }, 250);
  },
  message => console.log('bundle: scene DemoGround failed: ' + message),
  progress => console.log('bundle: scene DemoGround progress ' + (progress * 100).toFixed(2) + '%'));
});
