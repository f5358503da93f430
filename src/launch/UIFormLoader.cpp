/*
 * Opens forms for named senders and hands each one its form when the framework reports success.
 * OpenUIForm files the callback in _HandlerDict under asset path and sender and sends the sender
 * along as user data; the success and failure handlers use that text to find and remove the entry.
 * Init must have subscribed the handlers before a request can be answered.
 */
#include "launch/UIFormLoader.h"

#include "launch/TsUIForm.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEntry.h"
#include "platform/framework/Log.h"
#include "platform/framework/UIComponent.h"
#include "platform/framework/UIFormEventArgs.h"

namespace HuntGame {

namespace {
// Passed with each open request made here.
constexpr int kPriority = 100000;
}  // namespace

void UIFormLoader::Init() {
  if (auto* events = framework::FrameworkEntry::GetComponent<framework::EventComponent>()) {
    using framework::EventHandler;
    events->Subscribe(framework::OpenUIFormSuccessEventArgs::EventId,
                      EventHandler::Of(this, &UIFormLoader::OnOpenUIFormSuccess));
    events->Subscribe(framework::OpenUIFormFailureEventArgs::EventId,
                      EventHandler::Of(this, &UIFormLoader::OnOpenUIFormFailure));
    events->Subscribe(framework::CloseUIFormCompleteEventArgs::EventId,
                      EventHandler::Of(this, &UIFormLoader::OnCloseUIFormComplete));
  }
  m_Initialized = true;
}

void UIFormLoader::OnDestroy() {
  if (m_Initialized) {
    if (auto* events = framework::FrameworkEntry::GetComponent<framework::EventComponent>()) {
      using framework::EventHandler;
      // The handlers are built again from the same object and methods as in Init. Check skips
      // those that are not subscribed, as when Init found no event component but still set
      // m_Initialized.
      for (auto [id, handler] :
           {std::pair{framework::OpenUIFormSuccessEventArgs::EventId,
                      EventHandler::Of(this, &UIFormLoader::OnOpenUIFormSuccess)},
            std::pair{framework::OpenUIFormFailureEventArgs::EventId,
                      EventHandler::Of(this, &UIFormLoader::OnOpenUIFormFailure)},
            std::pair{framework::CloseUIFormCompleteEventArgs::EventId,
                      EventHandler::Of(this, &UIFormLoader::OnCloseUIFormComplete)}})
        if (events->Check(id, handler)) events->Unsubscribe(id, handler);
    }
  }
  FrameworkComponent::OnDestroy();
}

// Looks up with find, since operator[] would leave an empty entry behind for each path asked
// about.
bool UIFormLoader::IsWaiting(const std::string& assetPath, const std::string& sender) const {
  auto it = _HandlerDict.find(assetPath);
  return it != _HandlerDict.end() && it->second.count(sender) != 0;
}

void UIFormLoader::OpenUIForm(const std::string& assetPath, const std::string& groupName, bool pauseCoveredUIForm,
                              const std::string& sender, Complete complete) {
  auto* ui = framework::FrameworkEntry::GetComponent<framework::UIComponent>();
  if (ui == nullptr) {
    framework::Log::Error("OpenUIForm Error-> assetPath: {0} message: {1}", assetPath, "UI component is invalid.");
    return;
  }
  if (sender.empty()) {
    // The success event ignores empty user data, so such a request would wait forever and block the next.
    framework::Log::Warning("OpenUIForm without a sender gets no callback: {0}", assetPath);
    ui->OpenUIForm(assetPath, groupName, kPriority, pauseCoveredUIForm);
    return;
  }
  // A repeated request is dropped along with its new callback while the first is pending. If `A`
  // asks twice for one path and `B` once, two requests go out.
  if (IsWaiting(assetPath, sender)) return;
  // Stored before the call below, so a success event raised during that call already finds its
  // entry.
  _HandlerDict[assetPath][sender] = std::move(complete);
  ui->OpenUIForm(assetPath, groupName, kPriority, pauseCoveredUIForm, framework::UserData(sender));
}

void UIFormLoader::CloseUIForm(TsUIForm* form) {
  if (form == nullptr || !form->IsAlive() || form->GetUIForm() == nullptr) {
    framework::Log::Error("CloseUIForm: the form is null or destroyed.");
    return;
  }
  if (auto* ui = framework::FrameworkEntry::GetComponent<framework::UIComponent>())
    ui->CloseUIForm(form->GetUIForm());
}

void UIFormLoader::OnOpenUIFormSuccess(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::OpenUIFormSuccessEventArgs&>(e);
  const framework::UserData& data = args.GetUserData();
  if (!data.isText() || data.text().empty()) return;  // not opened through this loader
  framework::UIForm* form = args.GetUIForm();
  if (form == nullptr || !form->IsAlive()) return;
  auto path = _HandlerDict.find(form->UIFormAssetName());
  if (path == _HandlerDict.end()) return;
  // The path alone is not enough, as several senders may wait for the same form; the text sent
  // with the request selects the one to answer.
  auto entry = path->second.find(std::string(data.text()));
  if (entry == path->second.end()) return;
  // Taken out and erased before it is called, so the callback can request the same path for the
  // same sender again without IsWaiting turning it away. No iterator is used after the call, which
  // may change the dictionary.
  Complete complete = std::move(entry->second);
  path->second.erase(entry);
  // An inner map is removed with its last sender, so a path stays in the dictionary only while
  // someone waits for it.
  if (path->second.empty()) _HandlerDict.erase(path);
  framework::UIFormLogic* logic = form->Logic();
  // A form with no logic, or with logic of another type, still completes the request, but the
  // callback receives null and must check for it.
  TsUIForm* tsForm = logic != nullptr && logic->IsA<TsUIForm>() ? static_cast<TsUIForm*>(logic) : nullptr;
  if (complete) complete(tsForm);
}

void UIFormLoader::OnOpenUIFormFailure(const void*, framework::GameEventArgs& e) {
  auto& args = static_cast<framework::OpenUIFormFailureEventArgs&>(e);
  framework::Log::Error("OpenUIForm Error-> assetPath: {0} message: {1}", args.UIFormAssetName(), args.ErrorMessage());
  const framework::UserData& data = args.GetUserData();
  if (!data.isText()) return;
  auto path = _HandlerDict.find(args.UIFormAssetName());
  if (path == _HandlerDict.end()) return;
  // The callback is discarded without being called, so a sender learns of a failure only from the
  // log.
  path->second.erase(std::string(data.text()));  // the sender may ask again
  if (path->second.empty()) _HandlerDict.erase(path);
}

void UIFormLoader::OnCloseUIFormComplete(const void*, framework::GameEventArgs&) {
  framework::Log::Error("CloseUIFormComplete");
}

}  // namespace HuntGame
