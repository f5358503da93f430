// Laid over the demo package by HostCase.cmake, whose launch scene gains the "AnimationDemo" objects: eases,
// an animator on its controller, a timeline director, a waypoint mover, a material and the effect records, each
// reported as the scripts see them. Numbers are rounded so that the lines compare exactly.
const { TweenFuns, AnimatorExtension, PlayableDirectorUtil, AssetUtility } = host.HuntGame;
const E = host.engine;
const P = host.pkg;

const n = (x, digits = 3) => (Math.round(x * 10 ** digits) / 10 ** digits).toFixed(digits);
const v3 = v => '(' + n(v.x, 2) + ', ' + n(v.y, 2) + ', ' + n(v.z, 2) + ')';
const rgba = c => [c.r, c.g, c.b, c.a].map(x => n(x, 2)).join(' ');
const find = path => {
  const go = E.GameObject.Find(path);
  if (go === null) throw new Error('no object ' + path);
  return go;
};

// Easing functions, each family through TweenFuns.
console.log('ease: Linear(0.5, 2, 4, 1) = ' + n(TweenFuns.Linear(0.5, 2, 4, 1)));
console.log('ease: GetTime(3, 2) = ' + n(TweenFuns.GetTime(3, 2)));
console.log('ease: Quad.easeInOut(0.25, 0, 10, 1) = ' + n(TweenFuns.Quad.easeInOut(0.25, 0, 10, 1)));
console.log('ease: Bounce.easeOut(0.5, 0, 1, 1) = ' + n(TweenFuns.Bounce.easeOut(0.5, 0, 1, 1)));
console.log('ease: Back.easeIn(0.5, 0, 1, 1) = ' + n(TweenFuns.Back.easeIn(0.5, 0, 1, 1)));
console.log('ease: Elastic.easeOut(0.3, 0, 1, 1) = ' + n(TweenFuns.Elastic.easeOut(0.3, 0, 1, 1)));
console.log('ease: Sine.easeIn(1, 0, 1, 1) = ' + n(TweenFuns.Sine.easeIn(1, 0, 1, 1)));

const deer = find('AnimationDemo/Deer');
const animator = deer.GetComponent('engine.Animator');
const state = () => {
  const i = animator.GetCurrentAnimatorStateInfo(0);
  const name = ['Idle', 'Walk', 'Aim'].find(s => i.IsName(s)) || '?';
  return name + ' normalizedTime=' + n(i.normalizedTime) + ' length=' + n(i.length) + ' loop=' + i.loop;
};
const clips = animator.runtimeAnimatorController.animationClips.map(c => c.name + ':' + n(c.length, 2));
console.log('anim: clips ' + clips.join(', ') + '; Aim lasts ' + n(AnimatorExtension.AnimationTime(animator, 'Aim'), 2));
// From the start of Idle, so that the lines do not depend on how many frames the launch took.
animator.Play('Idle', 0, 0);
console.log('anim: ' + state());
deer.GetComponent('HuntSim.HumanAnimatorEvent').AddShotEvent(() => console.log('anim: clip event Shot in ' + state()));
animator.SetFloat('Speed', 1);

// Materials: the template's shared material from its .mat asset, then the renderer's own copy.
const renderer = deer.GetComponent('engine.MeshRenderer');
const shared = renderer.sharedMaterial;
console.log('material: ' + shared.name + ' renderQueue=' + shared.renderQueue + ' _BaseColor=' +
            rgba(shared.GetColor('_BaseColor')) + ' color=' + rgba(shared.color) + ' _Smoothness=' +
            n(shared.GetFloat('_Smoothness'), 2) + ' _NORMALMAP=' + shared.IsKeywordEnabled('_NORMALMAP'));
const own = renderer.material;
own.SetColor('_BaseColor', new E.Color(0, 1, 0, 1));
console.log('material: ' + own.name + ' _BaseColor=' + rgba(own.GetColor('_BaseColor')) + ', shared kept ' +
            rgba(shared.GetColor('_BaseColor')));

// The timeline, its animation track bound to the deer; the director reports its stop.
const director = find('AnimationDemo/Cutscene').GetComponent('engine.PlayableDirector');
console.log('timeline: asset ' + AssetUtility.GetTimelineAsset('DeerIntro'));
PlayableDirectorUtil.SetBindAnimator(director, 'Deer Track', animator);
director.stopped.AddListener(d => console.log('timeline: stopped, time=' + n(d.time, 2) + ' playing=' +
                                              (d.state === E.PlayState.Playing) + ' same=' + (d === director)));
director.Play();
console.log('timeline: playing=' + (director.state === E.PlayState.Playing) + ' duration=' + n(director.duration, 2));

// The mover on its path: one event per waypoint once it has started.
const truck = find('AnimationDemo/Truck');
const mover = truck.GetComponent('pkg.SplineMove');
const path = P.WaypointPath.Get('TruckPath');
console.log('waypoint: path ' + path.name + ' with ' + path.waypoints.length + ' waypoints');
mover.SetPath(path);
mover.events.forEach((e, i) =>
  e.AddListener(() => console.log('waypoint: reached ' + i + ' at ' + v3(truck.transform.position) +
                                  ' currentPoint=' + mover.currentPoint + ' moving=' + mover.IsMoving())));
console.log('waypoint: moving=' + mover.IsMoving() + ' events=' + mover.events.length);

// Effect and audio records.
const particles = deer.GetComponent('engine.ParticleSystem');
const audio = deer.GetComponent('engine.AudioSource');
console.log('fx: particles playing=' + particles.isPlaying + ' audio playing=' + audio.isPlaying);
particles.Play();
audio.Play();
console.log('fx: after Play particles playing=' + particles.isPlaying + ' audio playing=' + audio.isPlaying +
            ' volume=' + n(audio.volume, 2));

setTimeout(() => {
  console.log('anim: at 0.5 s ' + state());
  animator.SetFloat('Speed', 0);
  animator.SetTrigger('Shoot');
  console.log('timeline: at 0.5 s time=' + n(director.time, 2));
}, 500);
setTimeout(() => console.log('anim: at 0.75 s ' + state()), 750);
setTimeout(() => {
  console.log('anim: at 1.5 s ' + state());
  console.log('fx: at 1.5 s particles playing=' + particles.isPlaying + ' stopped=' + particles.isStopped +
              ' audio playing=' + audio.isPlaying);
  audio.Stop();
  console.log('fx: audio stopped playing=' + audio.isPlaying);
}, 1500);
setTimeout(() => {
  animator.Rebind();
  console.log('anim: after Rebind ' + state() + ' Speed=' + n(animator.GetFloat('Speed'), 2));
  console.log('done: truck at ' + v3(truck.transform.position) + ' moving=' + mover.IsMoving() +
              ' director playing=' + (director.state === E.PlayState.Playing));
}, 2500);
