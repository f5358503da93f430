// Laid over the demo package by HostTree.cmake: starts the demo's one-task tree "DemoDeer" through the
// launch scene's BTManager and reports what its script task and the record hear.
const { TSBridge } = host.HuntGame;
const S = host.HuntSim;

TSBridge.TsScriptAction = (name, task) => {
  console.log('tree: ' + name + ' started on ' + task.Behavior.name + ' below ' + task.BehaviorNode.name);
  let grazed = 0;
  task.UpdateAction = dt => {
    grazed += dt;
    if (grazed < 0.5) return;
    console.log('tree: ' + name + ' grazed ' + grazed + ' s');
    task.Behavior.Info.CompletedResult = 'Grazed';
    task.ForceFinish();
  };
  task.Status = host.bt.TaskStatus.Running;
};

const rec = new S.BehaviorInfo();
rec.actorType = 'Deer';
rec.UID = 1;
rec.behaviorTypeActing = 'DemoDeer';
rec.TotalFinish = cr => console.log('tree: finished with ' + cr);
S.BTManager.Instance.StartHg2Behavior(rec, S.HgState.Acting);
console.log('tree: running=' + !rec.behaviorActing.IsFinished());
setTimeout(() => {
  console.log('tree: finished=' + rec.behaviorActing.IsFinished());
  S.BTManager.Instance.RecycleHg2Behavior(rec, S.HgState.Acting);
  console.log('tree: recycled, slot empty=' + (rec.behaviorActing.Get() === null));
}, 2000);
