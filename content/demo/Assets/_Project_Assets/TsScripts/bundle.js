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
// The tree's script actions share one slot: each part registers its actions by name. A handler another part put
// in the slot directly still gets the names nobody registered.
const tsActions = {};
let tsFallback = null;
const tsDispatch = (name, task) => {
  const run = tsActions[name];
  if (run) run(name, task);
  else if (tsFallback) tsFallback(name, task);
};
const tsAction = (name, run) => {
  const current = TSBridge.TsScriptAction;
  if (typeof current === 'function' && current !== tsDispatch) tsFallback = current;
  tsActions[name] = run;
  TSBridge.TsScriptAction = tsDispatch;
};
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
  tsAction('HunterAct.Shoot', (name, task) => {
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
  });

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

// Ground 3's hunters: a hunter with its dog and a car hunter, three animals (one born in a box). The ground's
// search lists no animals here, so the script gives the dog its target; the circle's end kills it as the
// animal's reaction would. Every slot call is printed with its frame.
part('hunters', () => {
  world();
  const G = 3;
  const text = a => (typeof a === 'number' ? (Number.isInteger(a) ? String(a) : a.toFixed(3)) : String(a));
  const say = (slot, ...args) => console.log('hunters f=' + E.Time.frameCount + ' ' + slot +
                                              (args.length ? ' ' + args.map(text).join(' ') : ''));
  let paid = 0;
  let tuning = 0;
  const finished = [];
  // Each slot keeps the handler another part set for the calls that are not this part's.
  const own = (slot, mine, run, otherwise) => {
    const earlier = TSBridge[slot];
    TSBridge[slot] = (...args) => {
      if (mine(...args)) return run(...args);
      return typeof earlier === 'function' ? earlier(...args) : otherwise;
    };
  };
  // This ground's animals carry their own table id, so the meat slots know their calls.
  const ANIMAL_ID = 31;
  const onGround = hg => hg === G;
  const ourAnimal = id => id === ANIMAL_ID;
  const always = () => true;
  const tune = (slot, value) => {
    own(slot, onGround, (hg, attr) => {
      tuning++;
      say(slot, hg, attr);
      return value;
    });
  };
  tune('HunterSpeed', 5);
  tune('ChaseAnimalSpeed', 8);
  tune('AimTime', 1.5);
  tune('HuntRange', 20);
  tune('ChaseRange', 30);
  tune('PickTime', 1);
  tune('EscapeSpeed', 6);
  tune('HunterMoveAnimationSpeed', 1);
  tune('PickAnimalSpeed', 3);
  own('HuntGroundRank', onGround, hg => {
    say('HuntGroundRank', hg);
    return 2;
  });
  own('GetMeatCount', ourAnimal, (id, stars) => {
    say('GetMeatCount', id, stars);
    return 3;
  }, 1);
  own('GetMeatModel', ourAnimal, id => {
    say('GetMeatModel', id);
    return 'Animals/meat/DeerMeat';
  }, '');
  own('GetCollectBodyMoneyRate', ourAnimal, id => {
    say('GetCollectBodyMoneyRate', id);
    return 0.8;
  }, 0.8);
  // One hit point each, so the kill is one hit paying the shot's share; the pieces are paid after it.
  own('QueryBloodFunc', ourAnimal, () => 1, 0);
  own('GetGunShotMoneyRate', ourAnimal, id => {
    say('GetGunShotMoneyRate', id);
    return 0.2;
  }, 0.2);
  let killing = false;
  own('AddAnimalProfitAction', p => p.HuntGroundId === G, p => {
    if (!killing) paid++;
    say('AddAnimalProfitAction', killing ? 'kill' : 'piece', p.ProfitType, p.ProfitPercent, 'uid', p.AnimalUid,
        'reason', p.DeathReason);
  });
  own('NotifyAnimalDisappeared', onGround, (hg, id, uid) => say('NotifyAnimalDisappeared', hg, id, uid));
  own('collectMeatCallback', always, () => say('collectMeatCallback'));
  // The guide holds the hunter's first step for four ticks.
  let pauses = 0;
  own('GuideStateAction', always, (guide, step, index) => say('GuideStateAction', guide, step, index));
  own('GuidePauseAction', always, index => {
    const pause = pauses++ < 4;
    say('GuidePauseAction', index, pause);
    return pause;
  });

  const navFinder = E.GameObject.Find('Game1NavMesh/NavPathFinder').GetComponent(S.NavPathFinder);
  navFinder.SetHgRank(G, 2);
  const at = (go, x, z) => go.GetComponent(S.MoveAgent).Warp(new E.Vector3(x, -0.5, z));
  const record = (type, actor, acting) => {
    const r = new S.BehaviorInfo();
    r.actorType = type;
    r.HuntGroundId = G;
    r.player = actor;
    r.behaviorTypePreparing = 'NoNeedStartBehavior';
    r.behaviorTypeActing = acting;
    r.TotalFinish = cr => {
      console.log('hunters f=' + E.Time.frameCount + ' TotalFinish ' + type + ' ' + r.UID + ' "' + cr + '"');
      if (type === 'Hunter') finished.push(cr);
      if (finished.length === 2)
        console.log('hunters summary: pieces paid ' + paid + ', dog hunts ' + dog.dogHuntCurrentTimes +
                    ', tuning calls ' + tuning);
    };
    R.AddActorToHuntGroundNoStartBehavior(r, S.HgState.Preparing);
    return r;
  };

  // Animals: the boxed one stands nearest to the dog, so the dog's pick has to pass over it.
  const animals = [[-97, 1, true], [-93, 6, false], [-108, -6, false]].map(([x, z, boxed]) => {
    const a = E.Object.Instantiate(prefab('Animals/Deer')).GetComponent(S.AnimalActor);
    at(a.gameObject, x, z);
    a.IsBornInBox = boxed;
    const r = record('Animal', a, 'HuntAnimalIdle');
    a.Uid = r.UID;
    a.HuntGroundId = G;
    a.Id = ANIMAL_ID;
    return a;
  });

  const hunter = E.Object.Instantiate(prefab('Hunters/Hunter3')).GetComponent(S.HunterActor);
  at(hunter.gameObject, -100, -8);
  const dogObj = E.Object.Instantiate(prefab('Hunters/HuntDog'));
  dogObj.name = 'HuntersDemoDog';
  at(dogObj, -100, 0);
  const dog = dogObj.GetComponent(S.HuntDog);
  record('Hunter', hunter, 'HuntHunterDog');

  const car = E.Object.Instantiate(prefab('Vehicles/DemoCar'));
  car.name = 'HuntersDemoCar';
  const move = car.GetComponent(host.pkg.SplineMove);
  const carHunter = E.Object.Instantiate(prefab('Hunters/Hunter3')).GetComponent(S.HunterActor);
  record('Hunter', carHunter, 'HuntCarHunter');
  carHunter.transform.SetParent(car.transform.Find('Seat'), false);

  // Closest free animal to the dog: not marked, not born in a box, not dying or dead.
  tsAction('HuntersDemo.DogTarget', (name, task) => {
    const from = dogObj.transform.position;
    let best = null;
    let bestDistance = Infinity;
    const passed = [];
    for (const a of animals) {
      const d = E.Vector3.Distance(from, a.transform.position);
      if (a.IsMarked || a.IsBornInBox || a.state === S.AnimalState.Dying || a.state === S.AnimalState.Dead) {
        passed.push(a.gameObject.name + ' ' + text(d));
        continue;
      }
      if (d < bestDistance) {
        bestDistance = d;
        best = a;
      }
    }
    if (!best) {
      say('DogTarget none');
      task.Status = host.bt.TaskStatus.Failure;
      return;
    }
    say('DogTarget', best.gameObject.name, bestDistance, 'passing over [' + passed.join(', ') + ']');
    // The dog's tree finds its target by this name.
    best.gameObject.name = 'HuntersDemoPrey';
    dog.Target = best;
    task.Status = host.bt.TaskStatus.Success;
  });
  // The aim circle's end: the finish, then the dog's kill and the meat.
  const aimsHere = param => {
    const point = param.Follow;
    const owner = point && point.parent && point.parent.parent;
    return !!owner && owner.gameObject.name === hunter.gameObject.name;
  };
  own('CircleAction', aimsHere, param => {
    say('CircleAction', param.Time);
    setTimeout(() => {
      const prey = hunter.Target;
      say('CircleFinish', prey ? prey.gameObject.name : 'none');
      param.Finish();
      if (!prey) return;
      prey.DeathReason = S.DeathReason.Dog;
      killing = true;
      prey.HP_Zero();
      killing = false;
      prey.ShowMeat(2, 3.5);
    }, param.Time * 1000);
  });
  // The car wakes after the trees start, so its mover steps after the car hunter's tree within a frame.
  car.SetActive(false);
  R.ActionHuntGround(G);
  car.SetActive(true);
  let lastHooked = false;
  const hookLast = () => {
    const events = move.events;
    if (events.length === 0) return setTimeout(hookLast, 0);
    if (lastHooked) return;
    lastHooked = true;
    events[events.length - 1].AddListener(() => say('car last waypoint', move.currentPoint));
  };
  setTimeout(hookLast, 0);
});

// Ground 2's version-2 round: two customers and three animals on tags and slots alone. Every call into the
// scripts prints one line with the game time; the summary closes the round once all eight trees are done.
part('v2hunt', () => {
  world();
  const G = 2;
  const HARD = 0;
  const ITEM = 1;
  const f3 = v => v.toFixed(3);
  const show = a => {
    if (a === null || a === undefined) return 'null';
    if (typeof a === 'number') return Number.isInteger(a) ? String(a) : f3(a);
    if (typeof a === 'string') return '"' + a + '"';
    if (typeof a === 'boolean') return String(a);
    if (a.x !== undefined && a.z !== undefined && a.y !== undefined) return '(' + [a.x, a.y, a.z].map(f3).join(', ') + ')';
    if (a.name !== undefined) return a.name;
    return String(a);
  };
  const rec = (o, fields) => '{' + fields.map(k => k + ': ' + show(o[k])).join(', ') + '}';
  const say = (name, ...args) =>
    console.log('v2 t=' + f3(E.Time.time) + ' ' + name + (args.length ? ' ' + args.join(' ') : ''));
  const sum = { kills: 0, misses: 0, vanished: 0, picked: 0, money: 0, trees: 0 };

  const poses = E.Object.Instantiate(prefab('V2/Hunt/HuntVer2BehaviorPoses'));
  poses.name = 'HuntVer2BehaviorPoses';
  S.HuntTuning.SetExtraHitRate(0.1);

  // Each slot keeps the handler another part set for the calls that are not this round's.
  const own = (holder, slot, mine, run) => {
    const earlier = holder[slot];
    holder[slot] = (...args) => {
      if (mine(...args)) return run(...args);
      return typeof earlier === 'function' ? earlier(...args) : undefined;
    };
  };
  const onGround = hg => hg === G;
  // A label's point is a child of the actor it follows; actors are known by the names the ground gave them.
  const follows = (point, names) => {
    const owner = point && point.parent;
    return !!owner && names.includes(owner.gameObject.name);
  };
  const customerNames = [];
  const animalNames = [];
  const BLOOD = 'props/blood01';

  own(TSBridge, 'LockAnimalAction', (at, animal) => !!animal && animal.HuntGroundId === G,
      (at, animal) => say('LockAnimalAction', show(animal)));
  own(TSBridge, 'CircleAction', c => follows(c.Follow && c.Follow.parent, customerNames),
      c => say('CircleAction', rec(c, ['Time', 'Offset'])));
  own(TSBridge, 'AnimalHurtOrKilledAudio', onGround, (hg, at, a, b) => say('AnimalHurtOrKilledAudio', hg, a, b));
  own(TSBridge, 'CustomerFireAudio', onGround, (hg, at, weapon, hit) => say('CustomerFireAudio', hg, weapon, hit));
  own(TSBridge, 'AddAnimalProfitAction', p => p.HuntGroundId === G, p => {
    sum.money += p.ProfitPercent;
    say('AddAnimalProfitAction', rec(p, ['HuntGroundId', 'AttributeId', 'AnimalUid', 'ProfitPercent', 'UiDelay',
                                         'ProfitType']));
  });
  own(S.AnimalDeathEvents, 'OnAnimalDead', onGround, (hg, attr) => {
    sum.kills++;
    say('OnAnimalDead', hg, attr);
  });
  own(TSBridge, 'CustomStrUiAction', p => follows(p.Target, animalNames), p => {
    sum.misses++;
    say('CustomStrUiAction', show(p.Str));
  });
  own(TSBridge, 'HgFightingNotEnoughTip', p => p.hgSerial === G,
      p => say('HgFightingNotEnoughTip', rec(p, ['hgSerial', 'reasion', 'animalId', 'target'])));
  own(TSBridge, 'TryGenerateHgRaityLoot', onGround, (hg, at, attr, uid) => say('TryGenerateHgRaityLoot', hg, attr, uid));
  // A small pool of blood marks.
  const marks = [];
  own(TSBridge, 'GetBloodObj', name => name === BLOOD, name => {
    const mark = marks.pop() || E.Object.Instantiate(prefab(name));
    mark.SetActive(true);
    say('GetBloodObj', show(name));
    return mark;
  });
  own(TSBridge, 'RecycleBloodObj', name => name === BLOOD, (name, mark) => {
    say('RecycleBloodObj', show(name));
    if (mark) {
      mark.SetActive(false);
      marks.push(mark);
    }
  });

  const remove = r => R.RemoveActorByUidFromHuntGround(G, r.UID);
  let prepared = 0;
  let acting = false;
  const finish = (r, type) => cr => {
    sum.trees++;
    say('TotalFinish', type, r.UID, show(cr));
    if (cr === 'PrepareToAction') {
      // The hunt starts once every animal stands on its prepare point.
      if (++prepared === 3 && !acting) {
        acting = true;
        R.ActionHuntGround(G);
        say('ActionHuntGround', G);
      }
      return;
    }
    if (cr === 'Vanish') sum.vanished++;
    if (cr === 'BodyPickUp') sum.picked++;
    remove(r);
    if (sum.trees === 8)
      console.log('v2 summary: kills ' + sum.kills + ', misses ' + sum.misses + ', vanished ' + sum.vanished +
                  ', picked ' + sum.picked + ', money ' + f3(sum.money) + ', trees finished ' + sum.trees + '/8');
  };
  const record = (type, actor, preparing, acting) => {
    const r = new S.BehaviorInfo();
    r.actorType = type;
    r.HuntGroundId = G;
    r.player = actor;
    r.behaviorTypePreparing = preparing;
    r.behaviorTypeActing = acting;
    r.TotalFinish = finish(r, type);
    return r;
  };
  const place = (go, x, z) => {
    const agent = go.GetComponent(S.MoveAgent);
    const at = new E.Vector3(x, -0.5, 120 + z);
    if (agent) agent.Warp(at);
    else go.transform.position = at;
  };

  // Customers first: 2 bullets each, and the second has one bullet item besides.
  const customers = [[-6, -22], [6, -22]].map(([x, z], i) => {
    const c = E.Object.Instantiate(prefab('V2/Hunt/Customer')).GetComponent(S.HunterActor);
    place(c.gameObject, x, z);
    c.PlayWeaponEffect = at => say('PlayWeaponEffect', c.name, show(at));
    const r = record('Customer', c, 'NoNeedStartBehavior', 'V2CustomerAct');
    r.AttributeId = 10 + i;
    const t = r.tags;
    t.Set('int', 'WeaponBulletAmount', 2);
    if (i === ITEM) t.Set('int', 'ItemBulletAmount', 1);
    t.Set('float', 'AimTime', 1);
    t.Set('float', 'ShotTime', 2.5);
    t.Set('string', 'AimAnim', 'RifleAim');
    t.Set('string', 'ShotAnim', 'RifleShot');
    t.Set('action', 'OnBulletChange', () => say('OnBulletChange', c.name, 'used', t.Get('int', 'WeaponBulletUsed', 0)));
    R.AddActorToHuntGroundNoStartBehavior(r, S.HgState.Preparing);
    customerNames.push(c.gameObject.name);
    return r;
  });
  // Animals: the first one is hard to hit (chance 0.3), the others easy (0.9).
  const animals = [[-10, 30], [0, 34], [10, 30]].map(([x, z], i) => {
    const a = E.Object.Instantiate(prefab('V2/Hunt/V2Deer')).GetComponent(S.AnimalActor);
    place(a.gameObject, x, z);
    const r = record('Animal', a, 'V2AnimalPrepare', 'V2AnimalAct');
    r.AttributeId = 20 + i;
    const t = r.tags;
    t.Set('string', 'PreparePos', 'HuntVer2BehaviorPoses/HuntGround2/PreparePoses/' + i);
    t.Set('float', 'PrepareWaitTime', 0.5);
    if (i === HARD) t.Set('float', 'HitRate', 100);
    t.Set('float', 'AnimalPriceRateByKill', 0.5);
    t.Set('float', 'AnimalPriceRateByPickUp', 0.25);
    t.Set('string', 'BodyBloodPfb', BLOOD);
    t.Set('action', 'OnAnimalPrepareMoveFinish', () => say('OnAnimalPrepareMoveFinish', a.name));
    a.OnCloseLockUI = () => say('OnCloseLockUI', a.name);
    R.AddActorToHuntGroundNoStartBehavior(r, S.HgState.Preparing);
    animalNames.push(a.gameObject.name);
    a.Uid = r.UID;
    a.HuntGroundId = G;
    a.Id = 20 + i;
    return r;
  });

  // The customer's script picks the body it shot and nobody has carried off yet.
  tsAction('v2.pickUp', (name, task) => {
    const self = task.Behavior.Info;
    const body = R.FindBehavoirInfo(G, r => r.actorType === 'Animal' && !r.tags.Get('bool', 'BodyPickUp', false) &&
                                            r.tags.Get('int', 'LastShotMe', -1) === self.UID && !r.isFree);
    self.tags.Set('int', 'WillPickUpBody', body ? body.UID : -1);
    say('TSAction', show(name), self.UID, '->', body ? body.UID : -1);
    task.Status = body ? host.bt.TaskStatus.Success : host.bt.TaskStatus.Failure;
  });
  tsAction('v2.noBullets', (name, task) => {
    const self = task.Behavior.Info;
    say('TSAction', show(name), self.UID);
    task.Status = host.bt.TaskStatus.Failure;
  });

  R.RunAnimalPrepareBehavior(G);
  say('RunAnimalPrepareBehavior', G, customers.length + animals.length);
});
