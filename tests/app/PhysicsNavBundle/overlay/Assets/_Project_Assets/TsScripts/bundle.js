// Laid over a copy of the demo by HostCase.cmake, whose launch scene gains colliders on two layers, a
// camera, a navigation surface over the demo's point file and an agent. Prints what the queries and the agent
// answer, numbers to two places.
const E = host.engine;
const { Vector3Extension } = host.HuntGame;
const f = n => n.toFixed(2);
const v = p => '(' + f(p.x) + ', ' + f(p.y) + ', ' + f(p.z) + ')';
const names = list => list.map(c => (c === null ? '-' : c.name)).join(' ');
const hits = list => list.map(h => (h.collider === null ? '-' : h.collider.name + '@' + f(h.distance))).join(' ');
const say = line => console.log('physnav: ' + line);
const targetable = 1 << 8;

E.GameObject.Find('MainCamera').tag = 'MainCamera';
const cam = E.Camera.main;
const ray = cam.ScreenPointToRay(new E.Vector3(cam.pixelWidth / 2, cam.pixelHeight / 2, 0));
say('camera ray ' + v(ray.origin) + ' -> ' + v(ray.direction));
say('ray all: ' + hits(E.Physics.RaycastAll(ray, 100)));
say('ray targetable: ' + hits(E.Physics.RaycastAll(ray, 100, targetable)));
const rayBuffer = [null, null];
say('ray buffer of 2: ' + E.Physics.RaycastNonAlloc(ray, rayBuffer, 100) + ' ' + hits(rayBuffer));
const first = E.Physics.Raycast(ray, 100);
say('ray first: ' + first.collider.name + ' at ' + v(first.point) + ' normal ' + v(first.normal));

const centre = new E.Vector3(0, 0.5, 7.5);
say('sphere: ' + names(E.Physics.OverlapSphere(centre, 3)));
say('sphere targetable: ' + names(E.Physics.OverlapSphere(centre, 3, targetable)));
const slots = [null, null, null, null];
say('sphere buffer of 4: ' + E.Physics.OverlapSphereNonAlloc(centre, 10, slots) + ' ' + names(slots));
const gate = E.Physics.OverlapSphere(new E.Vector3(0, 0.5, 15), 0.1)[0];
say('gate trigger=' + gate.isTrigger + ' bounds ' + v(gate.bounds.center) + ' size ' + v(gate.bounds.size));
const nearestSlot = [null];
const nearest = Vector3Extension.GetNearestNonAlloc(centre, 5, nearestSlot, targetable);
say('nearest targetable, 1 slot: ' + nearest.name + ', slot ' + names(nearestSlot));
const twoSlots = [null, null];
const nearer = Vector3Extension.GetNearestNonAlloc(centre, 5, twoSlots, targetable);
say('nearest targetable, 2 slots: ' + nearer.name + ', slots ' + names(twoSlots));

say('circle: ' + names(E.Physics2D.OverlapCircleAll(new E.Vector2(29, 0), 2)));
const circleSlot = [null, null];
say('circle buffer of 2: ' + E.Physics2D.OverlapCircleNonAlloc(new E.Vector2(29, 0), 2, circleSlot) + ' ' +
    names(circleSlot));
say('point: ' + names(E.Physics2D.OverlapPointAll(new E.Vector2(30.5, 0))) + '; outside: ' +
    E.Physics2D.OverlapPointAll(new E.Vector2(32, 0)).length);

const near = E.NavMesh.SamplePosition(new E.Vector3(3, 1, 9), 2, E.NavMesh.AllAreas);
say('sample: hit=' + near.hit + ' at ' + v(near.position) + ' distance ' + f(near.distance));
const strip = E.NavMesh.SamplePosition(new E.Vector3(7, -0.5, 0), 0.5, E.NavMesh.AllAreas);
say('sample on the unwalkable strip: hit=' + strip.hit);
const path = new E.NavMeshPath();
const found =
  E.NavMesh.CalculatePath(new E.Vector3(3, -0.5, 9), new E.Vector3(11, -0.5, 9), E.NavMesh.AllAreas, path);
say('path: ' + found + ', complete=' + (path.status === E.NavMeshPathStatus.PathComplete) + ', ' + path.corners.length + ' corners: ' +
    path.corners.map(v).join(' '));

const agent = E.GameObject.Find('Hunter').GetComponent('engine.NavMeshAgent');
say('agent on mesh=' + agent.isOnNavMesh + ' at ' + v(agent.transform.position));
say('destination set=' + agent.SetDestination(new E.Vector3(11, -0.5, 9)) + ', pending=' + agent.pathPending +
    ', remaining ' + agent.remainingDistance);
const report = label => () =>
  say(label + ': at ' + v(agent.transform.position) + ', remaining ' + f(agent.remainingDistance) + ', hasPath=' +
      agent.hasPath + ', speed ' + f(agent.velocity.magnitude));
setTimeout(report('after 1 s'), 1000);
setTimeout(report('after 6 s'), 6000);
