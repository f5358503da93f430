/*
 * Opens, pools, updates and closes UI forms that live in named, depth-ordered groups. OpenUIForm
 * only queues a request under a new serial id; the form opens later in Complete, reached from the
 * load callback for a new copy or from OnFrameworkUpdate for a pooled one. Closing takes the form
 * out of its group and hands its copy back to the pool, which capacity and idle time both shrink.
 * Form hooks and events can call back into this component, so requests are taken off their queue
 * first, lists are walked as snapshots, and references are tested again after hooks.
 */
#include "platform/framework/UIComponent.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/UIFormEventArgs.h"
#include "platform/framework/UIFormLogic.h"

namespace framework {

namespace {

// Anchors at opposite corners with no offset and no extra size make the rectangle follow its
// parent's. A transform that is not a RectTransform is left alone.
void Stretch(engine::Transform* t) {
  if (!t->IsA<engine::RectTransform>()) return;
  auto* rt = static_cast<engine::RectTransform*>(t);
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta({0, 0});
}

}  // namespace

UIComponent::UIComponent() = default;

// Copies only the configuration that RegisterType exposes as fields. Groups, pooled copies and
// pending requests belong to one component and are not carried over.
UIComponent::UIComponent(const UIComponent& other)
    : FrameworkComponent(other),
      m_InstanceRoot(other.m_InstanceRoot),
      m_UIGroupHelperTypeName(other.m_UIGroupHelperTypeName),
      m_UIGroups(other.m_UIGroups),
      m_InstanceCapacity(other.m_InstanceCapacity),
      m_InstanceExpireTime(other.m_InstanceExpireTime) {}

UIComponent::~UIComponent() = default;

// Turns the configured entries into live groups. An entry that is refused, for example a repeated
// name, is logged and the rest are still added.
void UIComponent::Start() {
  for (const UIGroupEntry& entry : m_UIGroups)
    if (!AddUIGroup(entry.name, entry.depth)) Log::Warning("Add UI group '{0}' failure.", entry.name);
}

// Created on first need and again if the referenced object is gone. It is the parent of the group
// objects and of the pooled copies.
engine::Transform* UIComponent::InstanceRoot() {
  if (engine::Transform* root = m_InstanceRoot.Get()) return root;
  // Forms need a rectangle to lay out in: a root canvas of their own.
  engine::GameObject* go = engine::GameObject::CreateUI("UI Form Instances", gameObject()->scene());
  go->transform()->SetParent(transform(), false);
  go->AddComponent<engine::Canvas>();
  m_InstanceRoot = engine::Ref<engine::Transform>(go->transform());
  return go->transform();
}

void UIComponent::SetInstanceCapacity(int capacity) {
  // A negative capacity counts as 0, which keeps no idle copies. The trim applies a smaller limit
  // at once.
  m_InstanceCapacity = capacity < 0 ? 0 : capacity;
  TrimPool();
}

bool UIComponent::AddUIGroup(const std::string& name, int depth) {
  // Names must be unique because requests and lookups find a group by name alone.
  if (name.empty() || HasUIGroup(name) || m_ShutDown) return false;
  engine::Transform* root = InstanceRoot();
  engine::GameObject* go = engine::GameObject::CreateUI("UI Group - " + name, root->gameObject()->scene());
  go->transform()->SetParent(root, false);
  Stretch(go->transform());
  UIGroupHelperBase* helper = nullptr;
  // The helper class is chosen by its registered name. A component of the wrong type is never
  // attached and is destroyed with the unique_ptr.
  if (std::unique_ptr<engine::Component> made = engine::ComponentTypes::Create(m_UIGroupHelperTypeName)) {
    if (made->IsA<UIGroupHelperBase>())
      helper = static_cast<UIGroupHelperBase*>(go->AddComponent(std::move(made)));
  }
  if (helper == nullptr) {
    Log::Error("UI group helper type '{0}' is not a UI group helper; the default one is used.",
               m_UIGroupHelperTypeName);
    helper = go->AddComponent<DefaultUIGroupHelper>();
  }
  auto group = std::make_unique<UIGroup>(name, depth, go, helper);
  group->m_Owner = this;
  if (helper != nullptr) helper->SetDepth(depth);
  m_Groups.push_back(std::move(group));
  OrderGroupObjects();
  return true;
}

UIGroup* UIComponent::GetUIGroup(const std::string& name) const {
  for (const auto& g : m_Groups)
    if (g->Name() == name) return g.get();
  return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const {
  std::vector<UIGroup*> out;
  out.reserve(m_Groups.size());
  for (const auto& g : m_Groups) out.push_back(g.get());
  return out;
}

void UIComponent::OrderGroupObjects() {
  std::vector<UIGroup*> sorted = GetAllUIGroups();
  // Stable, so groups of equal depth keep the order they were added in: depths 10, 0, 10 get
  // sibling indexes 1, 0, 2.
  std::stable_sort(sorted.begin(), sorted.end(), [](UIGroup* a, UIGroup* b) { return a->Depth() < b->Depth(); });
  int index = 0;
  for (UIGroup* g : sorted)
    if (engine::GameObject* go = g->GetGameObject()) go->transform()->SetSiblingIndex(index++);
}

// Returns a new serial id even when the request cannot succeed; failures found here are queued and
// reported by a later update, so the caller has the id before the event arrives. After shutdown an
// id is still returned, but nothing is queued.
int UIComponent::OpenUIForm(const std::string& assetName, const std::string& groupName, int /*priority*/,
                            bool pauseCoveredUIForm, UserData userData) {
  const int serialId = ++m_Serial;
  Loading loading;
  loading.serialId = serialId;
  loading.assetName = assetName;
  loading.groupName = groupName;
  loading.pauseCoveredUIForm = pauseCoveredUIForm;
  loading.userData = std::move(userData);
  loading.askedInUpdate = FrameworkEntry::UpdateCount();
  loading.startedAt = engine::Time::unscaledTime();
  if (m_ShutDown) return serialId;
  ResourceComponent* resource = FrameworkEntry::GetComponent<ResourceComponent>();
  if (assetName.empty()) {
    loading.kind = LoadKind::Fail;
    loading.error = "UI form asset name is invalid.";
  } else if (GetUIGroup(groupName) == nullptr) {
    loading.kind = LoadKind::Fail;
    loading.error = Log::Format("UI group '{0}' does not exist.", groupName);
  } else {
    // The newest idle copy of the path, so the oldest are the first to expire.
    Instance* idle = nullptr;
    for (const auto& inst : m_Instances)
      if (!inst->inUse && inst->assetName == assetName && inst->object.Get() != nullptr &&
          (idle == nullptr || inst->releasedOrder > idle->releasedOrder))
        idle = inst.get();
    if (idle != nullptr) {
      idle->inUse = true;  // reserved: neither trimmed nor handed out twice
      loading.kind = LoadKind::Reuse;
      loading.reuse = idle;
    } else if (resource == nullptr) {
      loading.kind = LoadKind::Fail;
      loading.error = "Resource component is invalid.";
    }
  }
  // Read before the move on the next line, after which loading must not be used.
  const LoadKind kind = loading.kind;
  // Queued before the load starts, so a callback finds its entry however soon it comes.
  m_Loading.push_back(std::move(loading));
  if (kind == LoadKind::Load) {
    LoadAssetCallbacks callbacks;
    // The callbacks carry the serial id, not a pointer to the entry, because the queue can change
    // while the asset loads.
    callbacks.success = [this, serialId](const std::string&, const std::shared_ptr<engine::Asset>& asset, float,
                                         const UserData&) { OnLoadSuccess(serialId, asset); };
    callbacks.failure = [this, serialId](const std::string&, LoadResourceStatus, const std::string& message,
                                         const UserData&) { OnLoadFailure(serialId, message); };
    resource->LoadAsset<engine::ObjectTemplate>(assetName, std::move(callbacks));
  }
  return serialId;
}

// The pointer is meant for immediate use: callers move the entry out or finish with it before the
// queue changes.
UIComponent::Loading* UIComponent::FindLoading(int serialId) {
  for (Loading& l : m_Loading)
    if (l.serialId == serialId) return &l;
  return nullptr;
}

void UIComponent::RemoveLoading(int serialId) {
  std::erase_if(m_Loading, [serialId](const Loading& l) { return l.serialId == serialId; });
}

void UIComponent::OnLoadSuccess(int serialId, const std::shared_ptr<engine::Asset>& asset) {
  ResourceComponent* resource = FrameworkEntry::GetComponent<ResourceComponent>();
  auto tpl = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset);
  Loading* found = FindLoading(serialId);
  if (found == nullptr || m_ShutDown || tpl == nullptr) {
    // No copy will be made to hold this asset, so it is handed back right away.
    if (resource != nullptr) resource->UnloadAsset(asset);
    return;
  }
  // Taken off the queue before any hook or event runs, since those can open and close other forms.
  Loading loading = std::move(*found);
  RemoveLoading(serialId);
  engine::GameObject* original = tpl->root();
  // The template is checked before copying: a form needs a RectTransform for layout and a
  // UIFormLogic on its root object.
  if (original == nullptr || !original->transform()->IsA<engine::RectTransform>() ||
      original->GetComponent<UIFormLogic>() == nullptr) {
    if (resource != nullptr) resource->UnloadAsset(asset);
    // The text is built first because the call to Fail moves loading away. A request closed in the
    // meantime fails silently.
    const std::string message = Log::Format("UI form '{0}' is not a UI form template.", loading.assetName);
    if (!loading.closed) Fail(std::move(loading), message);
    return;
  }
  engine::Transform* root = InstanceRoot();
  engine::GameObject* copy = engine::Instantiate(*tpl, root);
  if (copy == nullptr) {
    if (resource != nullptr) resource->UnloadAsset(asset);
    const std::string message = Log::Format("UI form '{0}' is not a UI form template.", loading.assetName);
    if (!loading.closed) Fail(std::move(loading), message);
    return;
  }
  if (copy->GetComponent<UIForm>() == nullptr) copy->AddComponent<UIForm>();
  auto instance = std::make_unique<Instance>();
  instance->object = engine::Ref<engine::GameObject>(copy);
  // Each copy keeps the template it came from, and DestroyInstance unloads it, which pairs one
  // unload with each load.
  instance->tpl = std::move(tpl);
  instance->assetName = loading.assetName;
  Instance* raw = instance.get();
  m_Instances.push_back(std::move(instance));
  if (loading.closed) {
    // Closed while it loaded: straight to the pool, never opened, no event.
    copy->SetActive(false);
    Release(raw);
    // With capacity 0 this can destroy the copy just released, so raw must not be used afterwards.
    TrimPool();
    return;
  }
  // Set before Complete so that a trim or expiry triggered from a hook does not take this copy for
  // an idle one.
  raw->inUse = true;
  Complete(std::move(loading), raw);
}

void UIComponent::OnLoadFailure(int serialId, const std::string& errorMessage) {
  Loading* found = FindLoading(serialId);
  if (found == nullptr || m_ShutDown) return;
  Loading loading = std::move(*found);
  RemoveLoading(serialId);
  if (loading.closed) return;
  const std::string message =
      Log::Format("Load UI form failure, asset name '{0}', error message '{1}'.", loading.assetName, errorMessage);
  Fail(std::move(loading), message);
}

// Takes the request by value because its user data moves into the event. Without an event
// component the message goes to the log instead.
void UIComponent::Fail(Loading loading, const std::string& message) {
  if (EventComponent* events = FrameworkEntry::GetComponent<EventComponent>()) {
    events->Fire(this, OpenUIFormFailureEventArgs::Create(loading.serialId, loading.assetName, loading.groupName,
                                                          loading.pauseCoveredUIForm, message,
                                                          std::move(loading.userData)));
  } else {
    Log::Warning("Open UI form failure with error message '{0}'.", message);
  }
}

// Final step of opening, shared by new and pooled copies. The order is attach, fill in the form's
// fields, OnInit on first use, join the group, OnOpen, refresh, success event.
void UIComponent::Complete(Loading loading, Instance* instance) {
  UIGroup* group = GetUIGroup(loading.groupName);
  engine::GameObject* go = instance->object.Get();
  // The group was checked when the form was requested, but it and the copy are looked up again
  // because time has passed since. A copy that still exists goes back to the pool.
  if (group == nullptr || go == nullptr || group->GetGameObject() == nullptr) {
    if (go != nullptr) {
      Release(instance);
      TrimPool();
    }
    const std::string message = Log::Format("UI group '{0}' does not exist.", loading.groupName);
    Fail(std::move(loading), message);
    return;
  }
  go->transform()->SetParent(group->GetGameObject()->transform(), false);
  auto* form = go->GetComponent<UIForm>();
  // These are filled in before OnInit and OnOpen so that the hooks can already read the form's id,
  // group and asset name.
  form->m_SerialId = loading.serialId;
  form->m_UIFormAssetName = loading.assetName;
  form->m_UIGroup = group;
  form->m_DepthInUIGroup = 0;
  form->m_GroupDepth = group->Depth();
  form->m_PauseCoveredUIForm = loading.pauseCoveredUIForm;
  // The hooks below may destroy the form. This reference then yields null, where the plain pointer
  // would dangle.
  const engine::Ref<UIForm> handle(form);
  // OnInit runs once in the life of a copy; a pooled copy that is opened again goes straight to
  // OnOpen.
  if (!instance->initialized) {
    instance->initialized = true;
    form->OnInit(loading.userData);
  }
  if (handle.Get() == nullptr) return;
  // The form joins the group before OnOpen, so the hook can close it. A close attempted in OnInit
  // is still refused as not open.
  group->AddUIForm(form);
  form->OnOpen(loading.userData);
  // IndexOf answers the list size for a form that is not in the group.
  if (handle.Get() == nullptr || group->IndexOf(form) == group->m_Forms.size()) return;  // closed in OnOpen
  group->Refresh();
  // Measured from the request, not from the end of the load: asked at 10.0 and opened at 10.25
  // gives 0.25 seconds of unscaled time.
  const float duration = static_cast<float>(engine::Time::unscaledTime() - loading.startedAt);
  if (EventComponent* events = FrameworkEntry::GetComponent<EventComponent>())
    events->Fire(this, OpenUIFormSuccessEventArgs::Create(form, duration, std::move(loading.userData)));
}

// Looks among the pending requests first, then among the open forms. Cancelling a pending request
// fires no event and calls no hook.
void UIComponent::CloseUIForm(int serialId, const UserData& userData) {
  if (Loading* loading = FindLoading(serialId)) {
    if (loading->kind == LoadKind::Load) {
      // The entry has to stay until the load answers, because OnLoadSuccess treats an unknown id
      // as an asset to unload rather than a copy to pool.
      loading->closed = true;  // the copy goes to the pool when it arrives
    } else {
      // Only the reservation is lifted. The release order and time are unchanged, so the copy
      // expires as if it had never been asked for.
      if (loading->kind == LoadKind::Reuse && loading->reuse != nullptr) loading->reuse->inUse = false;
      RemoveLoading(serialId);
    }
    return;
  }
  UIForm* form = GetUIForm(serialId);
  if (form == nullptr) {
    Log::Warning("UI form '{0}' is not open.", serialId);
    return;
  }
  CloseUIForm(form, userData);
}

void UIComponent::CloseUIForm(UIForm* form, const UserData& userData) {
  // IsAlive is tested before any other member is used. A null group marks a form that is already
  // closed or pooled.
  if (form == nullptr || !form->IsAlive() || form->GetUIGroup() == nullptr) {
    Log::Warning("UI form '{0}' is not open.", form != nullptr && form->IsAlive() ? form->SerialId() : 0);
    return;
  }
  UIGroup* group = form->GetUIGroup();
  if (group->IndexOf(form) == group->m_Forms.size()) {
    Log::Warning("UI form '{0}' is not open.", form->SerialId());
    return;
  }
  const engine::Ref<UIForm> handle(form);
  // Copied now because the completion event needs them after hooks and trimming may have destroyed
  // the form.
  const int serialId = form->SerialId();
  const std::string assetName = form->UIFormAssetName();
  // Leaving the group before OnClose means a second close made from inside the hook is refused
  // instead of running twice.
  group->RemoveUIForm(form);
  form->m_UIGroup = nullptr;
  form->OnClose(false, userData);
  group->Refresh();
  if (handle.Get() != nullptr) {
    if (Instance* instance = FindInstance(form->gameObject())) {
      Release(instance);
      // OnRecycle has to run between Release and TrimPool: the copy is already idle by then, and
      // the trim may destroy it.
      form->OnRecycle();
      TrimPool();
    }
  }
  if (EventComponent* events = FrameworkEntry::GetComponent<EventComponent>())
    events->Fire(this, CloseUIFormCompleteEventArgs::Create(serialId, assetName, group->Name(), userData));
}

// Makes a copy idle: detached from its group, inactive and parented to the instance root. The
// caller runs TrimPool afterwards, since this can push the pool over its capacity.
void UIComponent::Release(Instance* instance) {
  engine::GameObject* go = instance->object.Get();
  if (go == nullptr) return;
  UIForm* form = go->GetComponent<UIForm>();
  if (form != nullptr) {
    form->m_UIGroup = nullptr;
    form->m_DepthInUIGroup = 0;
  }
  go->SetActive(false);
  go->transform()->SetParent(InstanceRoot(), false);
  instance->inUse = false;
  // The counter orders releases strictly, even when several happen at the same time stamp.
  instance->releasedOrder = ++m_ReleaseOrder;
  instance->releasedAt = engine::Time::unscaledTime();
}

// Destroys the longest idle copies until the count fits. With capacity 2 and idle release orders
// 4, 6 and 9, the copy with 4 goes. Each pass scans afresh because destroying one changes the
// list.
void UIComponent::TrimPool() {
  for (;;) {
    int idle = 0;
    Instance* oldest = nullptr;
    for (const auto& inst : m_Instances) {
      if (inst->inUse) continue;
      ++idle;
      if (oldest == nullptr || inst->releasedOrder < oldest->releasedOrder) oldest = inst.get();
    }
    if (idle <= m_InstanceCapacity || oldest == nullptr) return;
    DestroyInstance(oldest);
  }
}

// The entry leaves m_Instances before its object is destroyed, so a lookup made during the
// destruction cannot find it. The template is unloaded last, and also when the object was already
// gone.
void UIComponent::DestroyInstance(Instance* instance) {
  std::unique_ptr<Instance> owned;
  for (auto& inst : m_Instances)
    if (inst.get() == instance) owned = std::move(inst);
  std::erase_if(m_Instances, [](const auto& inst) { return inst == nullptr; });
  if (owned == nullptr) return;
  if (engine::GameObject* go = owned->object.Get()) engine::DestroyImmediate(go);
  if (ResourceComponent* resource = FrameworkEntry::GetComponent<ResourceComponent>())
    resource->UnloadAsset(owned->tpl);
}

UIComponent::Instance* UIComponent::FindInstance(const engine::GameObject* object) const {
  for (const auto& inst : m_Instances)
    if (inst->object.Get() == object) return inst.get();
  return nullptr;
}

void UIComponent::RefocusUIForm(UIForm* form, const UserData& userData) {
  if (form == nullptr || !form->IsAlive() || form->GetUIGroup() == nullptr) {
    Log::Warning("UI form '{0}' is not open.", form != nullptr && form->IsAlive() ? form->SerialId() : 0);
    return;
  }
  UIGroup* group = form->GetUIGroup();
  group->RefocusUIForm(form, userData);
  group->Refresh();
}

// Searches open forms only; pending requests and pooled copies are not found. The overload by
// asset name gives the match from the earliest added group when several are open.
UIForm* UIComponent::GetUIForm(int serialId) const {
  for (const auto& g : m_Groups)
    if (UIForm* f = g->GetUIForm(serialId)) return f;
  return nullptr;
}

UIForm* UIComponent::GetUIForm(const std::string& assetName) const {
  for (const auto& g : m_Groups)
    if (UIForm* f = g->GetUIForm(assetName)) return f;
  return nullptr;
}

bool UIComponent::IsLoadingUIForm(int serialId) const {
  for (const Loading& l : m_Loading)
    if (l.serialId == serialId && !l.closed) return true;
  return false;
}

bool UIComponent::IsLoadingUIForm(const std::string& assetName) const {
  for (const Loading& l : m_Loading)
    if (l.assetName == assetName && !l.closed) return true;
  return false;
}

int UIComponent::LoadingUIFormCount() const {
  int n = 0;
  for (const Loading& l : m_Loading) n += l.closed ? 0 : 1;
  return n;
}

// Copies reserved for a pending reopen are marked in use and so are not counted.
int UIComponent::IdleInstanceCount() const {
  int n = 0;
  for (const auto& inst : m_Instances) n += inst->inUse ? 0 : 1;
  return n;
}

// Works on a snapshot of references, because closing a form changes the group lists and its hooks
// may close or destroy others. Requests still loading are not touched.
void UIComponent::CloseAllLoadedUIForms(const UserData& userData) {
  std::vector<engine::Ref<UIForm>> open;
  for (const auto& g : m_Groups)
    for (UIForm* f : g->GetAllUIForms()) open.emplace_back(f);
  for (auto& ref : open)
    if (UIForm* f = ref.Get(); f != nullptr && f->GetUIGroup() != nullptr) CloseUIForm(f, userData);
}

// Runs in three stages: finish queued reuses and failures, destroy expired idle copies, then
// update the open forms.
void UIComponent::OnFrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
  if (m_ShutDown) return;
  // Reuses and early failures asked before this update complete now; those asked inside it wait.
  const std::int64_t now = FrameworkEntry::UpdateCount();
  m_DueWalk.clear();
  for (auto it = m_Loading.begin(); it != m_Loading.end();) {
    // A request made in update 7 is skipped during update 7, since 7 < 7 is false, and completes
    // in update 8. Due entries are moved out first, so hooks can change m_Loading freely.
    if (it->kind != LoadKind::Load && it->askedInUpdate < now) {
      m_DueWalk.push_back(std::move(*it));
      it = m_Loading.erase(it);
    } else {
      ++it;
    }
  }
  for (Loading& due : m_DueWalk) {
    if (due.kind == LoadKind::Fail) {
      // Copied because the next call moves due, including the text inside it.
      const std::string message = due.error;
      Fail(std::move(due), message);
    } else if (due.reuse != nullptr) {
      Instance* inst = due.reuse;
      // A reserved copy stays in m_Instances; it may have been destroyed from outside.
      if (inst->object.Get() == nullptr) {
        DestroyInstance(inst);
        const std::string message = Log::Format("UI form '{0}' is not a UI form template.", due.assetName);
        Fail(std::move(due), message);
      } else {
        Complete(std::move(due), inst);
      }
    }
  }
  m_DueWalk.clear();

  const double unscaledNow = engine::Time::unscaledTime();
  // A copy goes once it has been idle for longer than the limit; exactly at the limit it stays.
  // The scan restarts after each removal because the list has changed.
  for (;;) {
    Instance* expired = nullptr;
    for (const auto& inst : m_Instances)
      if (!inst->inUse && unscaledNow - inst->releasedAt > m_InstanceExpireTime &&
          (expired == nullptr || inst->releasedOrder < expired->releasedOrder))
        expired = inst.get();
    if (expired == nullptr) break;
    DestroyInstance(expired);
  }

  // Groups in add order, forms top down, over a snapshot: hooks may open and close forms.
  m_UpdateWalk.clear();
  for (const auto& g : m_Groups)
    for (auto it = g->m_Forms.rbegin(); it != g->m_Forms.rend(); ++it) m_UpdateWalk.push_back(it->form);
  for (std::size_t i = 0; i < m_UpdateWalk.size(); ++i) {
    UIForm* f = m_UpdateWalk[i].Get();
    // Skips forms destroyed or closed by an earlier hook in this walk. A form opened during the
    // walk is not in the snapshot and gets its first OnUpdate in the next update.
    if (f == nullptr || f->GetUIGroup() == nullptr) continue;
    f->OnUpdate(elapseSeconds, realElapseSeconds);
  }
  m_UpdateWalk.clear();
}

// Closes everything without firing close events or calling OnRecycle. The flag goes up first, so
// hooks that run from here on cannot open forms or add groups, and late load callbacks only hand
// their asset back.
void UIComponent::OnShutdown() {
  if (m_ShutDown) return;
  m_ShutDown = true;
  m_Loading.clear();
  for (const auto& g : m_Groups) {
    std::vector<UIForm*> forms = g->GetAllUIForms();
    // Emptied before the hooks run, so a form closed by shutdown no longer appears open to them.
    g->m_Forms.clear();
    for (UIForm* f : forms) {
      f->m_UIGroup = nullptr;
      f->OnClose(true, {});
    }
  }
  while (!m_Instances.empty()) DestroyInstance(m_Instances.back().get());
  // Group objects go after the copies: open forms are children of a group, and each needs its own
  // DestroyInstance to unload its template.
  for (const auto& g : m_Groups)
    if (engine::GameObject* go = g->GetGameObject()) engine::DestroyImmediate(go);
  m_Groups.clear();
}

void UIComponent::RegisterType() {
  engine::ComponentTypes::Register<UIComponent>("framework.UIComponent")
      .Field("m_InstanceRoot", &UIComponent::m_InstanceRoot)
      .Field("m_UIGroupHelperTypeName", &UIComponent::m_UIGroupHelperTypeName)
      .Field("m_UIGroups", &UIComponent::m_UIGroups)
      .Field("m_InstanceCapacity", &UIComponent::m_InstanceCapacity)
      .Field("m_InstanceExpireTime", &UIComponent::m_InstanceExpireTime);
  engine::ComponentTypes::Register<UIForm>("framework.UIForm");
  engine::ComponentTypes::Register<UIFormLogic>("framework.UIFormLogic");
  engine::ComponentTypes::Register<UIGroupHelperBase>("framework.UIGroupHelperBase");
  engine::ComponentTypes::Register<DefaultUIGroupHelper>("framework.DefaultUIGroupHelper");
}

}  // namespace framework

namespace engine {
// Reads one group entry from JSON and returns an empty string on success or the reason for
// refusal. It fills a local entry, so out is unchanged on an error, and a key left out keeps the
// default of UIGroupEntry.
std::string FieldCodec<framework::UIGroupEntry>::Read(const nlohmann::json& v, FieldContext&,
                                                      framework::UIGroupEntry& out) {
  if (!v.is_object()) return "expected {\"name\": text, \"depth\": integer}";
  framework::UIGroupEntry entry;
  for (const auto& [key, value] : v.items()) {
    std::string error;
    if (key == "name") {
      error = fields::ReadString(value, entry.name);
    } else if (key == "depth") {
      std::int64_t d = 0;
      // The bounds make the cast to int below lossless.
      error = fields::ReadInteger(value, INT32_MIN, INT32_MAX, d);
      entry.depth = static_cast<int>(d);
    } else {
      // Unknown keys are refused rather than ignored, so a misspelt "dept" is reported instead of
      // silently leaving the depth at its default.
      error = "unknown key \"" + key + "\"";
    }
    if (!error.empty()) return key + ": " + error;
  }
  out = std::move(entry);
  return {};
}
}  // namespace engine
